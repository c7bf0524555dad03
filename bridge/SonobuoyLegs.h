// SonobuoyLegs.h: the bridge's sonobuoy legs: which loaded sonobuoy a unit
// (or a group's members) would drop for a wanted class, and the laying of a
// leg of buoys along a path: a new SonobuoyLine and a drop event at the
// leg's start and at each point inserted along the leg at the buoy spacing.
// The unit model and the missions reach the two bodies (Game2UI2_calls)
// through UnitsCalls (units/Game2UI2.h: CreateSonobuoyLeg, FindSonobuoyType),
// installed by InstallSonobuoyLegCalls (BridgeFills.h).
#pragma once

#include <cstdint>

class PositionNode;
class Unit;
struct SonobuoyLegLaid;

namespace Game2UI2 {

// Weapon kind of a sonobuoy.
constexpr uint32_t SONOBUOY_KIND = 0x100;
// The class bound before any buoy was taken: above every class.
constexpr uint8_t NO_BUOY_CLASS = 4;

// The class of a sonobuoy weapon record from its sensors, the last one
// deciding: 3 for a sonar of type 5 or 17, else 0, with 1 added (bit 0) when the
// sensor record carries flag 0x20. 0 without sensors or a sensor table.
uint8_t SonobuoyClassOf(uint16_t weaponID);

// The same from a unit id; 0 when the unit is missing.
uint16_t FindSonobuoyTypeOf(uint16_t unitID, uint8_t kind);

// The spacing of the launcher's buoys of that kind in range units: the reach
// (nautical miles: the longest sensor range of a temporary weapon of the
// chosen type) x 4096, doubled below 3 nm; 10 nm without a type; 5 nm for a
// reach of 0.
uint32_t SonobuoySpacing(const Unit& launcher, uint16_t kind);

}  // namespace Game2UI2

namespace Game2UI2_calls {

// The weapon.dat id of the sonobuoy the unit (a group: its members in turn,
// from the first) would drop for the wanted kind: over every mount and
// loaded magazine entry of weapon kind 0x100, the one whose class lies
// between the wanted class (kind & 0xF) and the best class so far (from 4),
// a later entry of an equal class winning. 0 when none.
uint16_t FindSonobuoyType(const Unit& unit, uint16_t kind);

// Lays a leg of buoys from `legPoint` toward the next point of its path (see
// the .cpp) and answers the first point of the path. Null for a null point;
// a point with no next point is left alone; a missing launcher is reported
// ("CreateSonobuoyLeg:: unit nonexistant") and the path left alone. `laid`,
// when given, receives the new line's id and the buoy spacing, both 0 when
// no leg was laid: the station that laid the line ends it later should no
// buoy ever join it.
PositionNode* CreateSonobuoyLeg(uint16_t launcherID, PositionNode* legPoint, uint16_t kind,
                                SonobuoyLegLaid* laid = nullptr);

}  // namespace Game2UI2_calls
