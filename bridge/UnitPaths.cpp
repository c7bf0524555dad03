// UnitPaths.cpp: a unit's new planned path, the check of a path against the
// zones, a side's zone change, a unit's speed order and the contact report.
#include "bridge/UnitPaths.h"

#include <new>
#include <optional>

#include "bridge/MapObjectCalls.h"
#include "bridge/PlayerSide.h"
#include "bridge/ThreatZones.h"
#include "bridge/ui2game.h"
#include "core/AllocationCheck.h"
#include "core/Chain.h"
#include "core/ErrorReport.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "simulation/MissionEvents.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/UnitOrderEvents.h"
#include "units/Game2UI.h"
#include "units/Game2UI2.h"
#include "units/Group.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/game2ui.h"
#include "world/Nav2Game.h"
#include "world/NavPath.h"

namespace unit_paths {

// The game option bit that lets a refused player path still be planned.
constexpr uint16_t NAVIGATION_HELP = 0x01;
// Where a missing path starts, for the start-changed test.
constexpr LatLonPoint NO_START(0x7FFFFFFF, 0x7FFFFFFF);

// Takes the mission-unit notices off a path point and deletes them.
void DropMissionNotices(PositionNode& node)
{
    auto& events = const_cast<Chain<Event>&>(node.GetEvents());
    for (Event* e = events.First(); e != nullptr;) {
        Event* const next = e->GetNext();
        if (e->TypeCode() == Game2UI::MISSION_NOTICE_CODE) {
            events.Remove(e);
            delete e;
        }
        e = next;
    }
}

// A refused path of a unit the player commands by hand is not planned for
// it: one of the current record's units, in no group, without the executive
// officer's navigation help.
bool PlayerKeepsRefusedPath(const Unit& unit)
{
    const SideContacts* const current = gam2arena::GetCurrentSide();
    return current != nullptr && unit.sideEntryID == current->GetKey() &&
           (game2ui_calls::GetGameOptions() & NAVIGATION_HELP) == 0 && unit.GetParentID() == 0;
}

// A group's path-changed step: its stations are laid again, aimed anew when
// the path's start moved.
void TellGroupPathChanged(Unit& unit, bool startChanged)
{
    if (!unit.IsGroup())
        return;
    if (auto* const group = dynamic_cast<Group*>(&unit))
        group->UpdateStations(startChanged);
}

void PostMissionNotice(uint16_t unitID)
{
    auto* const notice = new (std::nothrow) MissionUnitEvent(unitID);
    AllocationCheck(notice);
    PostOrDrop(notice);
}

}  // namespace unit_paths

namespace Game2UI_calls {

bool BuildNavPath(uint16_t unitID, PositionNode* points)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || points == nullptr)
        return false;
    const int16_t medium = ProcessUnitPathEvent::PathValueOf(*unit);
    if (medium == 0)
        return false;
    Nav_Path request;
    request.unitID = unit->GetID();
    request.sideID = static_cast<uint8_t>(unit->GetSideID() & 0xFF);
    request.threatMask = unit->defaultThreats;
    request.navType = medium;
    bool made = request.AddPoint(unit->GetPosition());
    for (const PositionNode* node = points; node != nullptr && made; node = node->GetNext())
        made = request.AddPoint(node->GetPosition());
    AllocationCheck(made ? &request : nullptr);
    return made && Nav2Game::CheckPath(&request, request.threatMask);
}

}  // namespace Game2UI_calls

namespace Game2UI_calls {

void SetUnitPath(uint16_t unitID, const PositionNode* path)
{
    PositionNode* copy = PositionNode::CopyChain(path);
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr) {
        DeletePositionNodes(&copy);
        return;
    }
    const LatLonPoint oldStart = unit->GetPath() != nullptr ? unit->GetPath()->GetPosition() : unit_paths::NO_START;
    const LatLonPoint newStart = copy != nullptr ? copy->GetPosition() : unit_paths::NO_START;
    bool startChanged = !(oldStart == newStart);

    // The old path goes with its events, the mission-unit notices on its
    // last point among them: nothing of it is touched after this.
    unit->ClearPath();
    Nav2Game::StopUnit(unitID);

    bool notify = copy == nullptr;
    if (copy != nullptr) {
        if (Game2UI_calls::BuildNavPath(unitID, copy)) {
            unit_paths::DropMissionNotices(*copy->LastOfChain());
            unit->SetPath(copy);
            ui2game::SelectedPathChanged(unitID);
            unit_paths::TellGroupPathChanged(*unit, startChanged);
            startChanged = false;
            notify = true;
        } else if (unit_paths::PlayerKeepsRefusedPath(*unit)) {
            DeletePositionNodes(&copy);
            return;
        } else {
            auto* const here = new (std::nothrow) PositionNode(unit->GetPosition());
            AllocationCheck(here);
            Chain<PositionNode> points;
            points.Append(copy);
            if (here != nullptr)
                points.Prepend(here);
            auto* const planning = new (std::nothrow) ProcessUnitPathEvent(unitID, points);
            AllocationCheck(planning);
            if (planning != nullptr)
                PostOrDrop(planning);
            else
                points.DeleteAll();
        }
    }
    unit_paths::TellGroupPathChanged(*unit, startChanged);
    if (notify)
        unit_paths::PostMissionNotice(unitID);
    unit->UpdateLabel();
    Game2UI2_calls::RefreshUnit(unitID);
}

int16_t SetThreatPoly(uint16_t id, PositionNode* chain, uint32_t type, uint16_t sideID)
{
    AreaPolygonList* const zones = Game2UI2_calls::GetThreatZoneList(sideID);
    if (zones == nullptr)
        return 0;
    const std::optional<int16_t> answer = Game2UI::ChangeThreatZone(*zones, id, chain, type);
    if (!answer)
        return 0;
    // The missions plan again around the changed zones.
    Game2UI2::UpdateSideMissions(sideID);
    return *answer;
}

}  // namespace Game2UI_calls

namespace Game2UI {

void SetUnitSpeed(uint16_t unitID, uint16_t knots)
{
    if (gam2arena::FindUnit(unitID) == nullptr)
        return;
    gam2arena::RemoveUnitEvents(unitID, EventCode::SET_SPEED);
    auto* const order = new (std::nothrow) SetSpeedEvent(unitID, knots);
    AllocationCheck(order);
    PostOrDrop(order);
}

void ReportContact(uint16_t contactID)
{
    const SideContacts* const current = gam2arena::GetCurrentSide();
    const Contact* const contact = current != nullptr ? current->GetContact(contactID) : nullptr;
    if (contact == nullptr)
        return;
    char line[32] = {};
    contact->GetDisplayLine(line);
    line[sizeof line - 1] = '\0';
    PostToMessageLog(line);
}

}  // namespace Game2UI
