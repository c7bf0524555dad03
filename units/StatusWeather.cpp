// StatusWeather.cpp: the weather rows of a unit's status panel.
#include "units/StatusWeather.h"

#include <cstddef>
#include <cstdio>

#include "units/Status.h"
#include "world/Environment.h"

namespace {

// The cloud cover and precipitation texts by code; any other code reads
// "Clear".
const char* const CLOUD_TEXTS[] = {"Clear", "Scattered", "Partly Cloudy", "Overcast"};
// The position in the table is the code, so the order of the entries must not change: code 4 reads
// "Light Rain".
const char* const PRECIPITATION_TEXTS[] = {"Clear",      "Light Fog", "Fog",        "Heavy Fog", "Light Rain",
                                           "Rain",       "Heavy Rain", "Light Snow", "Snow",      "Heavy Snow"};

// N is deduced from the array, so the bound follows the table when entries are added. The sign is
// tested before the cast, since -1 would otherwise turn into a huge index. Cloud code 3 gives
// "Overcast", code 4 falls back to "Clear".
template <size_t N>
const char* TableText(const char* const (&table)[N], int code)
{
    return code >= 0 && static_cast<size_t>(code) < N ? table[code] : "Clear";
}

}  // namespace

const char* CloudCoverText(int code)
{
    return TableText(CLOUD_TEXTS, code);
}

const char* PrecipitationText(int code)
{
    return TableText(PRECIPITATION_TEXTS, code);
}

void PutWeatherLines(UnitStatus& status, const LatLonPoint& point)
{
    // Without an environment the report keeps its initial values, and the rows are still written.
    WeatherReport weather;
    if (gEnvironment != nullptr)
        weather = gEnvironment->GetWeather(point);
    std::snprintf(status.lines[UnitStatus::ROW_SEA_STATE], UnitStatus::LINE_SIZE, "%u", unsigned{weather.seaState});
    SetStatusRow(status, UnitStatus::ROW_CLOUDS, CloudCoverText(weather.cloudCover));
    SetStatusRow(status, UnitStatus::ROW_PRECIPITATION, PrecipitationText(weather.weatherCode));
}
