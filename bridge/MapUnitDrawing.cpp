// MapUnitDrawing.cpp: the unit, reference point and contact symbols of the
// main map window.
//
// Units first, in key order: a unit is drawn when the selection test takes
// it under the display flags and it belongs to the player's current record
// (any unit while everything is shown); its symbol when it lies in view, its
// rings in the order the window has always drawn them, its data-link line
// and its path. Then the player side's reference points, then (unless
// everything is shown) the current record's contacts: a contact out of view
// shows only its uncertainty area; one in view its symbol, with the speed
// and course that are known of it, taken fresh from its unit when the
// contact is less than 31 game seconds old and exact.
#include "bridge/MapUnitDrawing.h"

#include "bridge/ArenaAccessors.h"
#include "bridge/MapIconTable.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/PlayerSide.h"
#include "bridge/ui2game.h"
#include "core/Geometry.h"
#include "core/MapPen.h"
#include "core/NameString.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "units/PositionNode.h"
#include "units/ReferencePoint.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "world/Game2UI2.h"
#include "world/UncertainPoly.h"
#include "world/game2ui.h"

namespace map_unit_drawing {

// Map colours of the rings, the data-link line and the path.
constexpr int16_t COLOUR_SURFACE_SEARCH = 39;
constexpr int16_t COLOUR_AIR_SEARCH = 40;
constexpr int16_t COLOUR_SONAR = 41;
constexpr int16_t COLOUR_SONAR_RINGS = 42;
constexpr int16_t COLOUR_ANTI_SURFACE = 28;
constexpr int16_t COLOUR_ANTI_AIR = 27;
constexpr int16_t COLOUR_ANTI_SUBMARINE = 29;
constexpr int16_t COLOUR_ENDURANCE = 21;
constexpr int16_t STYLE_LINK_ACTIVE = 47;
constexpr int16_t STYLE_LINK = 25;
constexpr int16_t STYLE_PATH = 20;
// A contact younger than this (game seconds) follows its unit.
constexpr uint32_t FRESH_CONTACT_SECONDS = 31;
constexpr uint16_t PATH_FLAG = 0x20;
// Contact knowledge bits.
constexpr uint16_t SPEED_KNOWN = 1;
constexpr uint16_t COURSE_KNOWN = 2;

void Ring(uint16_t unitID, uint16_t miles, const XYRect& view, int16_t colour)
{
    if (miles != 0)
        ui2game::DrawRangeArc(unitID, int32_t{miles} * RANGE_PER_NM, view, colour);
}

void DrawRings(const Unit& unit, uint32_t bits, uint16_t spacing, const XYRect& view)
{
    if ((bits & 0x7F) == 0)
        return;
    const std::array<uint16_t, 7> r = game2ui::UnitRanges(unit);
    const uint16_t id = unit.GetID();
    if (bits & RangeRing::AIR_SEARCH)
        Ring(id, r[1], view, COLOUR_AIR_SEARCH);
    if (bits & RangeRing::SURFACE_SEARCH)
        Ring(id, r[0], view, COLOUR_SURFACE_SEARCH);
    if (bits & RangeRing::SONAR) {
        Ring(id, r[2], view, COLOUR_SONAR);
        Ring(id, r[3], view, COLOUR_SONAR_RINGS);
        const uint16_t count = unit.GetSonarRingCount();
        for (uint32_t n = 1; n <= count; ++n)
            Ring(id, static_cast<uint16_t>(n * spacing), view, COLOUR_SONAR_RINGS);
    }
    if (bits & RangeRing::ANTI_SURFACE)
        Ring(id, r[4], view, COLOUR_ANTI_SURFACE);
    if (bits & RangeRing::ANTI_AIR)
        Ring(id, r[6], view, COLOUR_ANTI_AIR);
    if (bits & RangeRing::ANTI_SUBMARINE)
        Ring(id, r[5], view, COLOUR_ANTI_SUBMARINE);
    if ((bits & RangeRing::ENDURANCE) && unit.GetTypeLetter() == 'P')
        Ring(id, game2ui::EnduranceRange(unit.speed, unit.GetEndurance()), view, COLOUR_ENDURANCE);
}

const NameString* LabelOf(const NameString& name, uint16_t id, uint16_t selectedID, uint32_t flags)
{
    const bool shown = (flags & DisplayFlag::NAMES) != 0 || ((flags & DisplayFlag::SELECTED_NAME) != 0 && id == selectedID);
    return shown ? &name : nullptr;
}

void DrawUnit(Unit& unit, const XYRect& view, uint32_t ringBits, uint16_t selectedID, uint32_t flags,
              uint16_t spacing)
{
    XYPoint point;
    unit.GetXY(point, true);
    if (Geometry::Point_In_XYRect(view, point)) {
        const uint8_t icon =
            game2ui::GetIconIndex(unit.GetStateFlags(), static_cast<uint8_t>(unit.GetSideID()), false);
        if (icon < game2ui::ICON_LIMIT) {
            MapSymbolRecord record;
            record.icon = icon;
            record.point = point;
            record.typeWord = unit.GetStateFlags();
            record.name = LabelOf(unit.GetName(), unit.GetID(), selectedID, flags);
            record.speed = unit.speed;
            record.course = unit.course;
            record.id = unit.GetID();
            ui2game::DrawMapIcon(record);
        }
    }
    DrawRings(unit, ringBits, spacing, view);
    // The line's far end is the unit this one is attached to in the data
    // link; the style tells whether the link's record is active.
    if ((flags & DisplayFlag::DATA_LINKS) != 0 && unit.attachedID != 0) {
        if (Unit* const partner = gam2arena::FindUnit(unit.attachedID)) {
            XYPoint to;
            partner->GetXY(to, true);
            Nav2Game::MapMoveTo(point);
            Nav2Game::MapStyledLineTo(to, unit.TestFlags(UnitFlag::LINK_ACTIVE) ? STYLE_LINK_ACTIVE : STYLE_LINK);
        }
    }
    if ((flags & DisplayFlag::PATHS) != 0 && unit.GetPath() != nullptr) {
        Nav2Game::MapMoveTo(point);
        for (PositionNode* node = unit.GetPath(); node != nullptr; node = node->GetNext()) {
            XYPoint at;
            node->GetXY(at, true);
            Nav2Game::MapStyledLineTo(at, STYLE_PATH);
        }
    }
}

void DrawReferencePoints(const XYRect& view, bool pointNames)
{
    const Side* const side = gam2arena::GetSide(Game2UI2_calls::GetCurrentSideID());
    if (side == nullptr)
        return;
    for (ReferencePoint* point = side->GetFirstPoint(); point != nullptr; point = point->GetNext()) {
        XYPoint at;
        point->GetXY(at, true);
        if (!Geometry::Point_In_XYRect(view, at))
            continue;
        MapSymbolRecord record;
        record.icon = ui2game::IsInMapIdList(point->GetKey()) ? game2ui::SELECTED_REFERENCE_POINT_ICON
                                                              : game2ui::REFERENCE_POINT_ICON;
        record.point = at;
        record.typeWord = point->GetStateFlags();
        record.name = pointNames ? &point->name : nullptr;
        record.id = point->GetKey();
        ui2game::DrawMapIcon(record);
    }
}

void DrawContact(Contact& contact, const XYRect& view, uint16_t selectedID, uint32_t flags)
{
    XYPoint point;
    contact.GetXY(point, true);
    if (!Geometry::Point_In_XYRect(view, point)) {
        if (Uncertain_Poly* const area = contact.GetArea())
            area->Draw(view);
        return;
    }
    if (!Game2UI2::IsSelectableContact(&contact, flags))
        return;
    const uint8_t icon = game2ui::GetIconIndex(contact.bandWord, contact.sideId, contact.hostileAct != 0);
    if (icon >= game2ui::ICON_LIMIT)
        return;
    const uint16_t id = contact.GetKey();
    const uint32_t age = gam2arena::GetGameTime() - contact.lastDetection.Get();
    if (age < FRESH_CONTACT_SECONDS && contact.GetArea() == nullptr) {
        if (const Unit* const unit = gam2arena::FindUnit(id)) {
            if (contact.knownBits & SPEED_KNOWN)
                contact.speed = unit->speed;
            if (contact.knownBits & COURSE_KNOWN)
                contact.course = static_cast<uint16_t>(unit->course / ANGLE_PER_DEGREE);
            contact.SetPosition(unit->PositionObject::GetPosition());
            contact.GetXY(point, true);
        }
    }
    MapSymbolRecord record;
    record.icon = icon;
    record.point = point;
    record.typeWord = contact.bandWord & ~PATH_FLAG;
    record.name = LabelOf(contact.name, id, selectedID, flags);
    record.area = contact.GetArea();
    // The leader is drawn only along a known course: a speed known alone
    // (a sonar's blade count) drew it due north, a course the contact never
    // showed.
    const bool leader = (contact.knownBits & SPEED_KNOWN) != 0 && (contact.knownBits & COURSE_KNOWN) != 0;
    record.speed = leader ? contact.speed : 0;
    record.course = (contact.knownBits & COURSE_KNOWN) ? int32_t{contact.course} * ANGLE_PER_DEGREE : 0;
    record.id = id;
    ui2game::DrawMapIcon(record);
}

}  // namespace map_unit_drawing

namespace game2ui {

std::array<uint16_t, 7> UnitRanges(const Unit& unit)
{
    return {unit.GetSensorReach(1),  unit.GetSensorReach(4), unit.passiveSonarReach, unit.GetSensorReach(2),
            unit.weaponReach1,       unit.weaponReach2,      unit.weaponReach4};
}

uint16_t EnduranceRange(uint16_t speed, int32_t endurance)
{
    const auto reach = static_cast<uint16_t>(static_cast<int64_t>(speed) * endurance / 3600);
    return static_cast<uint16_t>(uint32_t{reach} * 45 / 100);
}

void DrawUnits(const XYRect& view, uint32_t ringBits, uint16_t selectedID, uint32_t displayFlags,
               bool pointNames)
{
    UnitList* const units = gam2arena::GetUnitTable();
    const uint16_t spacing = units != nullptr && units->First() != nullptr ? units->First()->GetSonarRingSpacing() : 0;
    if (GetScenarioEditFlag() != 0)
        return;
    SideContacts* const record = gam2arena::GetCurrentSide();
    const uint16_t currentKey = record != nullptr ? record->GetKey() : 0;
    const bool showAll = GetShowAll();
    if (units != nullptr) {
        for (Unit* unit = units->First(); unit != nullptr; unit = unit->GetNext()) {
            if (Game2UI2::IsSelectableUnit(unit, displayFlags) && (unit->sideEntryID == currentKey || showAll))
                map_unit_drawing::DrawUnit(*unit, view, ringBits, selectedID, displayFlags, spacing);
        }
    }
    map_unit_drawing::DrawReferencePoints(view, pointNames);
    if (showAll || record == nullptr)
        return;
    for (Contact* contact = record->contacts.First(); contact != nullptr; contact = contact->GetNext())
        map_unit_drawing::DrawContact(*contact, view, selectedID, displayFlags);
}

}  // namespace game2ui
