// MapObjects.cpp: the player's view, the object searches and the small
// per-object questions of the game2ui bridge.
#include "bridge/MapObjects.h"

#include "annex/AnnexTables.h"
#include "bridge/ArenaAccessors.h"
#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "bridge/ThreatZones.h"
#include "bridge/ui2game.h"
#include "core/Geometry.h"
#include "core/IDList.h"
#include "core/LaunchListText.h"
#include "core/NameString.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "simulation/AirOrders.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/RequestPathEvent.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/game2ui.h"

namespace map_objects {

// The place of node in the chain from first (0 for the first); -1 when the
// node is not in it.
int IndexInPath(const PositionNode* first, const PositionNode* node)
{
    int index = 0;
    for (const PositionNode* at = first; at != nullptr; at = at->GetNext(), ++index)
        if (at == node)
            return index;
    return -1;
}

// The node at that place of the chain; null past its end.
PositionNode* NodeAtIndex(PositionNode* first, int index)
{
    PositionNode* at = first;
    for (; at != nullptr && index > 0; at = at->GetNext())
        --index;
    return at;
}

bool ContactInRect(Contact& contact, const XYRect& rect)
{
    XYPoint point;
    contact.GetXY(point, true);
    return Geometry::Point_In_XYRect(rect, point);
}

// Whether the unit is one the player may select in the rectangle: within it
// on the map, of the record's own units (any unit while everything is
// shown), and selectable by the flags.
bool IsSelectableOwnUnitIn(Unit& unit, const XYRect& rect, const SideContacts& record, bool showAll, uint32_t flags)
{
    XYPoint point;
    unit.GetXY(point, true);
    return unit.GetID() != 0 && Geometry::Point_In_XYRect(rect, point) &&
           (showAll || record.ownUnits.Find(unit.GetID()) != nullptr) && Game2UI2::IsSelectableUnit(&unit, flags);
}

// One scan of the search: units in key order after the start unit, then the
// contacts of the record whose units are gone. A start id that is such a
// contact continues that second scan after it, so that repeated calls reach
// every one of them.
uint16_t FindNextObjectInRect(const XYRect& rect, uint16_t startID, uint32_t flags)
{
    SideContacts* const record = gam2arena::GetCurrentSide();
    if (record == nullptr)
        return 0;
    const UnitList* const units = gam2arena::GetUnitTable();
    Unit* unit = nullptr;
    Contact* contact = record->contacts.First();
    bool scanUnits = true;
    if (Unit* const start = gam2arena::FindUnit(startID)) {
        unit = start->GetNext();
    } else if (Contact* const stale = startID != 0 ? record->GetContact(startID) : nullptr) {
        scanUnits = false;
        contact = stale->GetNext();
    } else {
        unit = units != nullptr ? units->First() : nullptr;
    }
    const bool showAll = game2ui::GetShowAll();
    for (; scanUnits && unit != nullptr; unit = unit->GetNext()) {
        const uint16_t id = unit->GetID();
        if (IsSelectableOwnUnitIn(*unit, rect, *record, showAll, flags))
            return id;
        Contact* const held = record->GetContact(id);
        if (held != nullptr && Game2UI2::IsSelectableContact(held, flags) && ContactInRect(*held, rect))
            return id;
    }
    for (; contact != nullptr; contact = contact->GetNext()) {
        if (!Game2UI2::UnitExists(contact->GetKey()) && Game2UI2::IsSelectableContact(contact, flags) &&
            ContactInRect(*contact, rect))
            return contact->GetKey();
    }
    return 0;
}

// The first of the player's own selectable units in the rectangle among
// the units from `from` on in key order; 0 when none.
uint16_t FirstOwnUnitFrom(Unit* from, const XYRect& rect, uint32_t flags)
{
    SideContacts* const record = gam2arena::GetCurrentSide();
    const bool showAll = game2ui::GetShowAll();
    for (Unit* unit = from; record != nullptr && unit != nullptr; unit = unit->GetNext()) {
        if (IsSelectableOwnUnitIn(*unit, rect, *record, showAll, flags))
            return unit->GetID();
    }
    return 0;
}

}  // namespace map_objects

namespace game2ui_calls {

bool IsVisibleToPlayer(uint16_t unitID)
{
    if (unitID == 0)
        return false;
    if (game2ui::GetShowAll())
        return true;
    const SideContacts* const record = gam2arena::GetCurrentSide();
    const Unit* const unit = record != nullptr ? gam2arena::FindUnit(unitID) : nullptr;
    return unit != nullptr && unit->sideEntryID == record->GetKey() &&
           unit->GetSideID() == Game2UI2_calls::GetCurrentSideID();
}

bool IsContactOfPlayer(uint16_t unitID)
{
    if (unitID == 0)
        return false;
    if (game2ui::GetShowAll())
        return true;
    const SideContacts* const record = gam2arena::GetCurrentSide();
    return record != nullptr && record->ownUnits.Find(unitID) != nullptr;
}

}  // namespace game2ui_calls

namespace game2ui {

uint16_t FindNearestObject(const XYRect& rect, uint16_t startID, uint32_t selectionFlags)
{
    const uint16_t found = map_objects::FindNextObjectInRect(rect, startID, selectionFlags);
    if (found != 0 || startID == 0)
        return found;
    return map_objects::FindNextObjectInRect(rect, 0, selectionFlags);
}

uint16_t FindObjectInRect(const XYRect& rect, uint16_t startID, uint32_t selectionFlags)
{
    return FindNearestObject(rect, startID, selectionFlags);
}

uint16_t FindNextOwnUnit(const XYRect& rect, uint16_t startID, uint32_t selectionFlags)
{
    if (gam2arena::GetCurrentSide() == nullptr)
        return 0;
    const UnitList* const units = gam2arena::GetUnitTable();
    Unit* const first = units != nullptr ? units->First() : nullptr;
    Unit* const start = gam2arena::FindUnit(startID);
    uint16_t found = map_objects::FirstOwnUnitFrom(start != nullptr ? start->GetNext() : first, rect, selectionFlags);
    if (found == 0)
        found = map_objects::FirstOwnUnitFrom(first, rect, selectionFlags);
    if (found == 0)
        found = FindNearestObject(rect, startID, selectionFlags);
    return found;
}

uint16_t FindReferencePointInRect(const XYRect& rect, uint16_t startID, uint16_t sideID)
{
    const Side* const side = gam2arena::GetSide(sideID);
    if (side == nullptr)
        return 0;
    ReferencePoint* point = side->GetFirstPoint();
    if (ReferencePoint* const start = startID != 0 ? side->FindReferencePoint(startID) : nullptr) {
        XYPoint at;
        start->GetXY(at, true);
        if (Geometry::Point_In_XYRect(rect, at))
            point = start->GetNext();
    }
    for (; point != nullptr; point = point->GetNext()) {
        XYPoint at;
        point->GetXY(at, true);
        if (Geometry::Point_In_XYRect(rect, at))
            return point->GetKey();
    }
    return 0;
}

int16_t FindThreatPolyInRect(const XYRect& rect, int16_t startID, uint16_t sideID)
{
    const AreaPolygonList* const zones = Game2UI2_calls::GetThreatZoneList(sideID);
    return zones != nullptr ? zones->PickMarker(rect, startID) : 0;
}

void DrawThreatPolys(const XYRect& view, uint32_t zoneBits, uint16_t sideID)
{
    if (GetScenarioEditFlag() != 0)
        return;
    if (AreaPolygonList* const zones = Game2UI2_calls::GetThreatZoneList(sideID))
        zones->Draw(view, zoneBits);
}

bool GetObjectXY(uint16_t id, XYPoint& out)
{
    Unit* const unit = gam2arena::FindUnit(id);
    SideContacts* const record = gam2arena::GetCurrentSide();
    Contact* const contact = record != nullptr ? record->GetContact(id) : nullptr;
    if (contact != nullptr) {
        contact->GetXY(out, true);
        return true;
    }
    // A formation of the player's side is known wherever its record stands:
    // the contact picture shown is one unit's record, and a group kept in
    // another (its lead's) would otherwise have no place for the windows
    // that follow it.
    const bool ownGroup = unit != nullptr && unit->IsGroup() && unit->GetSideID() != 0 &&
                          unit->GetSideID() == Game2UI2_calls::GetCurrentSideID();
    if (unit == nullptr || (!ownGroup && (record == nullptr || record->ownUnits.Find(id) == nullptr)))
        return false;
    unit->GetXY(out, true);
    return true;
}

bool IsFlaggedContact(uint16_t unitID)
{
    const SideContacts* const record = gam2arena::GetCurrentSide();
    const Unit* const unit = record != nullptr ? gam2arena::FindUnit(unitID) : nullptr;
    return unit != nullptr && record->GetContact(unitID) != nullptr && unit->IsJamming();
}

bool HasRecords(uint16_t unitID)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr && unit->TargetingRecords().First() != nullptr;
}

void RegisterPlayerUnits()
{
    const uint16_t player = Game2UI2_calls::GetCurrentSideID();
    Side* const side = gam2arena::GetSide(player);
    const UnitList* const units = gam2arena::GetUnitTable();
    if (side != nullptr && units != nullptr) {
        const SideContacts* const record = gam2arena::GetCurrentSide();
        const uint16_t key = record != nullptr ? record->GetKey() : 0;
        for (const Unit* unit = units->First(); unit != nullptr; unit = unit->GetNext()) {
            if (unit->GetSideID() == player && unit->sideEntryID != key)
                side->AddUnit(unit->GetID());
        }
    }
    ui2game_calls::RefreshGameWindows(0);
}

void GetLoadoutName(const Unit& unit, NameString& out)
{
    const Plane* plane = dynamic_cast<const Plane*>(&unit);
    if (plane == nullptr) {
        if (const auto* const group = dynamic_cast<const Group*>(&unit)) {
            const GroupEntry* const lead = group->members.First();
            plane = lead != nullptr ? dynamic_cast<const Plane*>(gam2arena::FindUnit(lead->GetKey())) : nullptr;
        }
    }
    const AnnexTable<LoadoutAnnex>* const loadouts = Annex::Tables().Loadouts();
    const LoadoutAnnex* const loadout =
        plane != nullptr && loadouts != nullptr ? loadouts->Find(plane->loadoutID) : nullptr;
    out.Set(loadout != nullptr ? loadout->name.Text() : "Minimal");
}

void SetMessageText(const char* text)
{
    LaunchListText::Set(text);
}

void AttachOrderToWaypoint(uint16_t unitID, const PositionObject* point, Event* order)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || point == nullptr || order == nullptr)
        return;   // the order stays the caller's
    const LatLonPoint at = point->GetPosition();
    for (PositionNode* node = unit->GetPath(); node != nullptr; node = node->GetNext()) {
        if (node->GetPosition() == at) {
            node->AddEvent(order);
            // The selected waypoint is found again at its place in the new copy.
            const int selected = unitID == gCurrentObjectID ? map_objects::IndexInPath(gCurrentPath, gCurrentWaypoint) : -1;
            ui2game::SelectedPathChanged(unitID);
            if (selected >= 0)
                gCurrentWaypoint = map_objects::NodeAtIndex(gCurrentPath, selected);
            return;
        }
    }
    gam2arena::PostEvent(order);
}

void UpdateSelection(uint16_t unitID, uint8_t withList)
{
    if (SideContacts* const record = gam2arena::GetCurrentSide()) {
        const IDList none;
        const IDList& listed = withList != 0 ? gSelectedObjects : none;
        record->SelectUnits(listed, unitID);
        record->SelectContacts(listed, unitID);
    }
    if (gSelectionWaiter != nullptr && gSelectionPending != 0) {
        ui2game::RefreshChildWindows(gSelectionWaiter);
        gSelectionWaiter = nullptr;
        gSelectionPending = 0;
    }
    gPendingRepaint = 0;
}

void FinishAirOrder(uint16_t clickedID, const IDList* selection)
{
    CompleteAirOrder(clickedID, selection);
    ui2game_calls::SetNormalCursor();   // the map's own pointer and mode again
}

}  // namespace game2ui

namespace Game2UI2 {

void StartAirOrder(const IDList* selection)
{
    if (gam2arena::GetCurrentSide() != nullptr)
        BeginAirOrder(0, selection);
}

}  // namespace Game2UI2
