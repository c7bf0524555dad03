// Nav2Game.cpp: the leg test of a unit through UnitsCalls, the stop of a
// unit's navigation and whether it has a course.
#include "units/Nav2Game.h"

#include <algorithm>

#include "core/Event.h"
#include "core/gam2arena.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "world/Nav2Game.h"

namespace Nav2Game {

bool LegValidForUnit(uint16_t unitID, const LatLonPoint& from, const LatLonPoint& to)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.legValidForUnit != nullptr && calls.legValidForUnit(unitID, from, to);
}

bool PointValidForUnit(uint16_t unitID, const LatLonPoint& point)
{
    return LegValidForUnit(unitID, point, point);
}

namespace nav2game_file {
// The navigation orders of a unit on the way to its route.
constexpr uint8_t ROUTE_EVENTS[] = {EventCode::REQUEST_PATH, EventCode::PROCESS_UNIT_PATH, EventCode::PATH_RETURN};
}  // namespace nav2game_file

void StopUnit(uint16_t unitID)
{
    CancelPathRequests(unitID);
    gam2arena::RemoveUnitEvents(unitID, nav2game_file::ROUTE_EVENTS, 3);
    if (Unit* const unit = gam2arena::FindUnit(unitID)) {
        unit->ClearFlags(ROUTE_PENDING);
        unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() & ~SimObject::PATH_REQUESTED));
    }
}

namespace {
// HasCourse's answer from the unit alone: a path, or a route on its way.
bool HasRouteMarks(const Unit& unit)
{
    return unit.GetPath() != nullptr || unit.TestFlags(ROUTE_PENDING)
           || (unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0;
}
}  // namespace

bool HasCourse(const Unit& unit)
{
    if (HasRouteMarks(unit))
        return true;
    for (const uint8_t code : nav2game_file::ROUTE_EVENTS)
        if (gam2arena::FindUnitEvent(unit.GetID(), nullptr, code) != nullptr)
            return true;
    return false;
}

std::vector<uint16_t> UnitsWithRouteOrders()
{
    // The queue's list of each order holds exactly the queued events the
    // walk for that order meets, in another order: the ids are sorted.
    std::vector<uint16_t> ids;
    std::vector<Event*> events;
    for (const uint8_t code : nav2game_file::ROUTE_EVENTS) {
        gam2arena::CollectEvents(code, events);
        for (const Event* event : events)
            ids.push_back(event->GetSubject());
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

bool HasCourse(const Unit& unit, const std::vector<uint16_t>& routeOrdered)
{
    return HasRouteMarks(unit) || std::binary_search(routeOrdered.begin(), routeOrdered.end(), unit.GetID());
}

}  // namespace Nav2Game
