// SensorList.cpp: making the search entries of a unit's sensor list.
#include "units/SensorList.h"

void SensorList::MakeSearchEntries()
{
    entries_.clear();
    for (Sensor* sensor = First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (sensor->targetClasses == 0 || !sensor->MaySearchInState())
            continue;
        entries_.push_back(SearchEntry{sensor, sensor->searchBands, sensor->targetClasses, sensor->maxRange,
                                       sensor->minRange, sensor->GetSearchNeeds()});
    }
    madeAtList_ = GetChangeCount();
    madeAtGates_ = Sensor::GateChanges();
    made_ = true;
}
