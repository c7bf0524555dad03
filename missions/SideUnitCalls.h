// SideUnitCalls.h: what a side reads of the scenario, its flag and mode
// words. The bridge's unit reset is unit2gam.h's.
#pragma once

#include <cstdint>

// Bit of the scenario flag word that keeps the units' orders when a side's
// orders are cleared.
constexpr uint16_t SCENARIO_KEEP_ORDERS = 0x40;

// The scenario's flag and mode words. No scenario file keeps them, so a game
// runs with both 0; a test sets them (tests/support/ScenarioWordsSet.h) to
// take the roads other values open.
struct ScenarioWords {
    uint16_t flags = 0;
    uint16_t mode = 0;
};
ScenarioWords& TheScenarioWords();

namespace gam2arena {
// The scenario flag word (TheScenarioWords).
uint16_t GetScenarioFlags();
// The scenario mode word, which a side hands its units when it offers them a
// new unit (TheScenarioWords).
uint16_t GetScenarioMode();
}  // namespace gam2arena
