// UnitBridge.cpp: the installed bridge calls of the unit model, the stop of a
// unit's navigation and whether it has a course.
#include "units/UnitBridge.h"

#include "core/Event.h"
#include "core/gam2arena.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "world/Nav2Game.h"

namespace ui2game {
// Forwards the unit model's calls through the table of function pointers that the UnitsCalls seam
// holds, read again on each call. Where the table has no entry, a notification does nothing and a
// question answers false. StopUnit and HasCourse work on the model instead and share the same
// three event codes and two flags, so what one clears is what the other looks for.
void UnitDestroyed(uint16_t unitID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.unitDestroyed != nullptr)
        calls.unitDestroyed(unitID);
}
}  // namespace ui2game

namespace Game2UI {
void SetUnitPath(uint16_t unitID, const PositionNode* path)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.setUnitPath != nullptr)
        calls.setUnitPath(unitID, path);
}
}  // namespace Game2UI

namespace gam2grp {
void DetachFromGroup(uint16_t groupID, uint16_t unitID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.detachFromGroup != nullptr)
        calls.detachFromGroup(groupID, unitID);
}
}  // namespace gam2grp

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

namespace unit_bridge {
// The navigation orders of a unit on the way to its route.
constexpr uint8_t ROUTE_EVENTS[] = {EventCode::REQUEST_PATH, EventCode::PROCESS_UNIT_PATH, EventCode::PATH_RETURN};
}  // namespace unit_bridge

// The planned path is left alone, so HasCourse still answers true afterwards for a unit that has
// one.
void StopUnit(uint16_t unitID)
{
    CancelPathRequests(unitID);
    // The 3 is the length of ROUTE_EVENTS and must change with it: a code added only to the array
    // would count in HasCourse but stay queued here.
    gam2arena::RemoveUnitEvents(unitID, unit_bridge::ROUTE_EVENTS, 3);
    if (Unit* const unit = gam2arena::FindUnit(unitID)) {
        unit->ClearFlags(ROUTE_PENDING);
        unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() & ~SimObject::PATH_REQUESTED));
    }
}

bool HasCourse(const Unit& unit)
{
    if (unit.GetPath() != nullptr || unit.TestFlags(ROUTE_PENDING)
        || (unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0)
        return true;
    // A queued order counts even when neither flag is set.
    for (const uint8_t code : unit_bridge::ROUTE_EVENTS)
        if (gam2arena::FindUnitEvent(unit.GetID(), nullptr, code) != nullptr)
            return true;
    return false;
}

}  // namespace Nav2Game

bool GetMountStatusText(const Mount& mount, char* out, uint16_t size)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (out == nullptr || size == 0)
        return false;
    // Written before the table is tested, so a caller reads an empty text even without the call.
    out[0] = '\0';
    if (calls.getMountStatusText == nullptr)
        return false;
    const bool found = calls.getMountStatusText(mount, out, size);
    // Ends the text within the buffer whatever the call wrote; with size 1 this leaves it empty.
    out[size - 1] = '\0';
    return found;
}
