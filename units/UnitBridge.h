// UnitBridge.h: the bridge calls through which the unit model tells the
// interface side about a unit and asks the map about a leg: the interface
// side of a changed or lost unit, a unit's planned path handed over, a unit
// detached from its group, and whether a leg suits a unit. The bridge
// installs them at start-up (UnitsCalls.h); until then nothing is shown
// and no leg suits. Nav2Game::StopUnit and HasCourse, which need only the
// model, are here too, and the platform database's status text of a mount, which the
// start-up installs.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class Mount;
class PositionNode;
class Unit;

namespace ui2game {
// The interface side of a unit whose path or state changed or that is lost.
void UnitDestroyed(uint16_t unitID);
}  // namespace ui2game

namespace Game2UI {
// Gives the unit a copy of the path as its planned path and shows it; the
// caller keeps its chain.
void SetUnitPath(uint16_t unitID, const PositionNode* path);
}  // namespace Game2UI

namespace gam2grp {
// Detaches the unit from its group, which the bridge reports.
void DetachFromGroup(uint16_t groupID, uint16_t unitID);
}  // namespace gam2grp

namespace Nav2Game {
// True when the straight leg suits a unit of that kind; false without the
// bridge.
bool LegValidForUnit(uint16_t unitID, const LatLonPoint& from, const LatLonPoint& to);
// True when the point suits the unit: the leg test with the point as both
// ends; false without the bridge.
bool PointValidForUnit(uint16_t unitID, const LatLonPoint& point);
// The bit of a unit's status flags (Unit::TestFlags) that is set while a
// route request of the unit is outstanding: from the request until the
// Navigator's answer has been handed to the unit, or the unit is stopped.
constexpr uint32_t ROUTE_PENDING = 0x1;
// Clears the unit's navigation orders: drops its requests queued with the
// Navigator, deletes its queued route requests (0x01), path following
// (0x07) and route answers (0x04), then, when the unit exists, clears its
// ROUTE_PENDING status bit and the PATH_REQUESTED bit of its state flags.
void StopUnit(uint16_t unitID);
// Whether the unit has a course to sail: a planned path, or a route on its
// way to one (ROUTE_PENDING or PATH_REQUESTED, or one of the navigation
// orders StopUnit deletes queued for it). A ship, a group of ships or a submarine moves
// only along its path: without a course a speed would be reported and
// paid for in fuel, never made.
bool HasCourse(const Unit& unit);
}  // namespace Nav2Game

// The status lines of one mount, magazine or loadout of a unit into out (at
// most size bytes, terminated); true when its record was found. Without the
// call (or with size 0) an empty text and false.
bool GetMountStatusText(const Mount& mount, char* out, uint16_t size);
