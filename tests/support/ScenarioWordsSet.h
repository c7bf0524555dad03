// ScenarioWordsSet.h: ScenarioWordsSet, the scenario's flag and mode words
// set for as long as it lives (a game runs with both 0), and the ones it
// found put back at its end.
#pragma once

#include <cstdint>

#include "missions/SideUnitCalls.h"

class ScenarioWordsSet {
public:
    explicit ScenarioWordsSet(uint16_t flags, uint16_t mode = 0) : previous_(TheScenarioWords())
    {
        TheScenarioWords() = ScenarioWords{flags, mode};
    }
    ~ScenarioWordsSet() { TheScenarioWords() = previous_; }
    ScenarioWordsSet(const ScenarioWordsSet&) = delete;
    ScenarioWordsSet& operator=(const ScenarioWordsSet&) = delete;

private:
    ScenarioWords previous_;
};
