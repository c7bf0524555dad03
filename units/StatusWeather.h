// StatusWeather.h: the weather rows of a unit's status panel (sea state,
// cloud cover, precipitation) and the emitting/silent texts, shared by the
// unit classes that show them.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"
#include "units/UnitStatus.h"

// Resource texts of the emitter line.
constexpr int32_t STATUS_EMITTING_TEXT = 0x7B019F;
constexpr int32_t STATUS_SILENT_TEXT = 0x7B01A0;

// The cloud cover and precipitation texts of a code; any code outside the
// tables (negative ones too) reads "Clear". The weather windows take the
// same texts through Game2UI1.
const char* CloudCoverText(int code);
const char* PrecipitationText(int code);

// Writes the weather at the point (the environment's weather; a clear report
// without one) into the sea state, clouds and precipitation rows.
void PutWeatherLines(UnitStatus& status, const LatLonPoint& point);
