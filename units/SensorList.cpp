// SensorList.cpp: making the search entries of a unit's sensor list.
#include "units/SensorList.h"

#include <cstdint>

// Whole miles of a range at most maxRange (range / 4096, truncating toward
// 0) holds exactly for the ranges up to maxRange x 4096 + 4095: a negative
// range has 0 whole miles or fewer, and passes either way.
SensorList::SearchEntry SensorList::SearchEntry::Of(Sensor& sensor)
{
    const uint8_t needs = sensor.GetSearchNeeds();
    SearchEntry entry{};
    entry.sensor = &sensor;
    entry.searchBands = sensor.searchBands;
    entry.nearest = (needs & Sensor::NEEDS_MIN_RANGE) != 0 ? 2 * int32_t{sensor.minRange} : INT32_MIN;
    entry.farthest = (needs & Sensor::NEEDS_MAX_RANGE) != 0 ? int32_t{sensor.maxRange} * 4096 + 4095 : INT32_MAX;
    entry.targetClasses = sensor.targetClasses;
    entry.flagsNeeded = static_cast<uint8_t>(needs & (Sensor::NEEDS_FLAG_A | Sensor::NEEDS_FLAG_B));
    entry.needsEmission = (needs & Sensor::NEEDS_EMISSION) != 0;
    const uint8_t code = sensor.GetClassCode();
    entry.sonar = code == SensorClass::SONAR || code == SensorClass::ACTIVE_SONAR;
    return entry;
}

void SensorList::MakeSearchEntries()
{
    entries_.clear();
    for (Sensor* sensor = First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (sensor->targetClasses == 0 || !sensor->MaySearchInState())
            continue;
        entries_.push_back(SearchEntry::Of(*sensor));
    }
    madeAtList_ = GetChangeCount();
    madeAtGates_ = Sensor::GateChanges();
    made_ = true;
}
