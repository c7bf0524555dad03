// PathReturnHandling.cpp: a returned route turned into the unit's path, the
// reversed retry, the stop, and the notice to the unit's mission.
#include "simulation/PathReturnHandling.h"

#include <algorithm>
#include <vector>

#include "core/AllocationCheck.h"
#include "core/gam2arena.h"
#include "simulation/MissionEvents.h"
#include "units/Group.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"
#include "world/Game2Nav.h"
#include "world/Nav2Game.h"
#include "world/NavPath.h"
#include "world/PathReturnEvent.h"

namespace {

// The mission-unit notice's code of a route that failed.
constexpr uint8_t ROUTE_FAILED = 1;

// Takes the mission-unit notices off a path node and deletes them: the new
// notice replaces them. The node belongs to the unit's live path, which the
// node's read-only view of its events leaves no other way to edit.
void DropMissionNotices(PositionNode& node)
{
    auto& events = const_cast<Chain<Event>&>(node.GetEvents());
    for (Event* e = events.First(); e != nullptr;) {
        Event* const next = e->GetNext();
        if (e->TypeCode() == EventCode::MISSION_UNIT) {
            events.Remove(e);
            delete e;
        }
        e = next;
    }
}

// The nodes of a found route at altitude 0, in the order the unit runs them
// (a reversed request's route turned round), leaving out the first point,
// the unit's present position; null when nothing is left.
PositionNode* BuildRoute(const Nav_Path& path)
{
    std::vector<const PathPoint*> points;
    for (const PathPoint* p = path.points.First(); p != nullptr; p = p->GetNext())
        points.push_back(p);
    if (path.reversed != 0)
        std::reverse(points.begin(), points.end());
    PositionNode* first = nullptr;
    PositionNode* previous = nullptr;
    for (size_t i = 1; i < points.size(); ++i) {
        auto* const node = new PositionNode(points[i]->pos, 0);
        AllocationCheck(node);
        if (previous != nullptr)
            previous->InsertChainAfter(node);
        else
            first = node;
        previous = node;
    }
    return first;
}

}  // namespace

bool HandlePathReturn(PathReturnEvent& event)
{
    Unit* const unit = gam2arena::FindUnit(event.GetSubject());
    if (unit == nullptr)
        return false;
    if (PositionNode* const last = unit->path.Last())
        DropMissionNotices(*last);

    const Nav_Path* const answer = event.GetPath();
    const int16_t count = answer != nullptr ? answer->numPoints : Nav_Path::ILLEGAL_REQUEST;
    bool failed = false;
    if (count > 0) {
        const bool hadPath = unit->GetPath() != nullptr;
        PositionNode* route = BuildRoute(*answer);
        if (hadPath) {
            PositionNode* const copy = PositionNode::CopyChain(unit->GetPath());
            if (route != nullptr)
                copy->LastOfChain()->InsertChainAfter(route);
            route = copy;
        }
        unit->SetPath(route);
        unit->ClearFlags(Nav2Game::ROUTE_PENDING);
        unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() & ~SimObject::PATH_REQUESTED));
        unit->UpdateLabel();
        ui2game::PathChanged(unit->GetID());
        if (!hadPath) {
            if (auto* const group = dynamic_cast<Group*>(unit))
                group->UpdateStations(true);
        }
    } else {
        if (count == Nav_Path::NO_ROUTE && answer->reversed == 0) {
            if (Nav_Path* const retry = event.TakeRetryRequest(unit->defaultThreats)) {
                if (Nav2Game::RequestPath(retry))
                    Game2Nav::ReturnPath(retry);   // answered at once: back through a new event
                return false;
            }
        }
        unit->ClearFlags(Nav2Game::ROUTE_PENDING);
        Nav2Game::StopUnit(unit->GetID());
        unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() & ~SimObject::PATH_REQUESTED));
        failed = true;
    }

    auto* const notice = new MissionUnitEvent(unit->GetID());
    AllocationCheck(notice);
    notice->SetCode(failed ? ROUTE_FAILED : 0);
    if (PositionNode* const last = unit->path.Last()) {
        last->AddEvent(notice);
    } else {
        notice->SetDueTime(GameTime(gam2arena::GetGameTime() + gam2arena::GetTimeCompression() + 1));
        PostOrDrop(notice);
    }
    return false;
}
