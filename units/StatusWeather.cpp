// StatusWeather.cpp: the weather lines of a unit's status panel.
#include "units/StatusWeather.h"

#include <cstddef>
#include <cstdio>

#include "world/Environment.h"

namespace {

// The cloud cover and precipitation texts by code; any other code reads
// "Clear".
const char* const CLOUD_TEXTS[] = {"Clear", "Scattered", "Partly Cloudy", "Overcast"};
const char* const PRECIPITATION_TEXTS[] = {"Clear",      "Light Fog", "Fog",        "Heavy Fog", "Light Rain",
                                           "Rain",       "Heavy Rain", "Light Snow", "Snow",      "Heavy Snow"};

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

int PutWeatherLines(UnitStatus& status, int line, const LatLonPoint& point)
{
    WeatherReport weather;
    if (gEnvironment != nullptr)
        weather = gEnvironment->GetWeather(point);
    char sea[UnitStatus::LINE_SIZE] = {};
    std::snprintf(sea, sizeof sea, "%u", unsigned{weather.seaState});
    for (const char* text : {static_cast<const char*>(sea), CloudCoverText(weather.cloudCover),
                             PrecipitationText(weather.weatherCode)}) {
        if (line < UnitStatus::LINE_COUNT)
            std::snprintf(status.lines[line++], UnitStatus::LINE_SIZE, "%.32s", text);
    }
    return line;
}
