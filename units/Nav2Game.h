// Nav2Game.h: the unit model's navigation calls: whether a leg or a point
// suits a unit, which the map answers (a wrapper of a UnitsCalls member,
// UnitsCalls.h; until it is filled no leg suits), and Nav2Game::StopUnit and
// HasCourse, which need only the model. The world's own Nav2Game calls are
// world/Nav2Game.h's.
#pragma once

#include <cstdint>
#include <vector>

#include "core/LatLonPoint.h"

class PositionNode;
class Unit;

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
// The ids of the units with one of those navigation orders queued, sorted:
// a question of HasCourse for many units, the queue standing as it is
// between them, reads the queue's lists of those orders once instead of
// walking the whole queue for each unit and order.
std::vector<uint16_t> UnitsWithRouteOrders();
// HasCourse(unit), the queued orders read from routeOrdered (what
// UnitsWithRouteOrders answers of the queue as it stands).
bool HasCourse(const Unit& unit, const std::vector<uint16_t>& routeOrdered);
}  // namespace Nav2Game
