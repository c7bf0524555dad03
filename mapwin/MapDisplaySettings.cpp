// MapDisplaySettings.cpp: the valid grid increments and the start values of
// the map windows' display settings.
#include "mapwin/MapDisplaySettings.h"

#include "simulation/IniFile.h"

uint8_t ValidGridIncrement(uint8_t increment)
{
    switch (increment) {
    case GRID_NONE:
    case GRID_1_DEGREE:
    case GRID_5_DEGREES:
    case GRID_10_DEGREES:
        return increment;
    default:
        return GRID_NONE;
    }
}

uint32_t StartDisplayOptions()
{
    return gIniSettings.mapPreferences | MapOption::ALWAYS_AT_START;
}

uint8_t StartGridIncrement()
{
    return ValidGridIncrement(gIniSettings.latLonIncrement);
}
