// SideUnitCalls.h: the forwarders of the scenario's flag and mode words (the
// Arena's), which a side reads, through the installed MissionsCalls
// (MissionsCalls.h). Until their owners install them both words are 0. The
// bridge's unit reset is unit2gam.h's.
#pragma once

#include <cstdint>

// Bit of the scenario flag word that keeps the units' orders when a side's
// orders are cleared.
constexpr uint16_t SCENARIO_KEEP_ORDERS = 0x40;

namespace gam2arena {
// The scenario flag word; 0 without the call.
uint16_t GetScenarioFlags();
// The scenario mode word, which a side hands its units when it offers them a
// new unit; 0 without the call.
uint16_t GetScenarioMode();
}  // namespace gam2arena
