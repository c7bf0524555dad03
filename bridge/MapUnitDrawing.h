// MapUnitDrawing.h: game2ui::DrawUnits, the drawing of every unit, reference
// point and contact symbol the player may see on the main map window, with
// the units' range rings, data-link lines and paths; and the seven range
// figures of a unit that the rings show.
#pragma once

#include <array>
#include <cstdint>

#include "core/XYRect.h"

class Unit;

// Range-ring bits of a map window (the unit-drawing option word).
namespace RangeRing {
constexpr uint32_t ANTI_SURFACE = 0x01;
constexpr uint32_t ANTI_SUBMARINE = 0x02;
constexpr uint32_t ANTI_AIR = 0x04;
constexpr uint32_t SURFACE_SEARCH = 0x08;
constexpr uint32_t AIR_SEARCH = 0x10;
constexpr uint32_t SONAR = 0x20;
constexpr uint32_t ENDURANCE = 0x40;
}  // namespace RangeRing

// Display flags the drawing reads besides the selection's.
namespace DisplayFlag {
constexpr uint32_t NAMES = 0x20;
constexpr uint32_t PATHS = 0x80;
constexpr uint32_t SELECTED_NAME = 0x400;
constexpr uint32_t DATA_LINKS = 0x10000;
}  // namespace DisplayFlag

namespace game2ui {

// The seven ranges (nautical miles) the rings show, R1 to R7: surface
// search, air search, passive sonar, subsurface search, and the weapon
// reaches against surface, subsurface and air targets.
std::array<uint16_t, 7> UnitRanges(const Unit& unit);

// The endurance ring of an aircraft, in nautical miles: speed x endurance /
// 3600 kept to 16 bits, times 45 / 100.
uint16_t EnduranceRange(uint16_t speed, int32_t endurance);

// Draws every symbol (see the .cpp) unless the scenario-edit flag is set:
// `view` is the visible part of the map, `ringBits` the RangeRing bits,
// `selectedID` the selected unit, `displayFlags` the map window's flags and
// `pointNames` whether reference points carry their names.
void DrawUnits(const XYRect& view, uint32_t ringBits, uint16_t selectedID, uint32_t displayFlags,
               bool pointNames);

}  // namespace game2ui
