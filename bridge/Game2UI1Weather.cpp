// Game2UI1Weather.cpp: the weather texts of the Game2UI1 bridge, from the
// same tables as the weather lines of a unit's status panel.
#include "bridge/Game2UI1.h"

#include <cstdio>

#include "core/ErrorReport.h"
#include "units/StatusWeather.h"

namespace Game2UI1 {

namespace game2ui1_weather {

// The text cut to size - 1 characters, and its zero.
void CopyText(char* buffer, const char* text, int16_t bufferSize)
{
    std::snprintf(buffer, static_cast<size_t>(bufferSize), "%s", text);
}

}  // namespace game2ui1_weather

void GetPrecipitationText(char* buffer, int8_t code, int16_t bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0)
        return;
    game2ui1_weather::CopyText(buffer, PrecipitationText(code), bufferSize);
}

void GetCloudCoverText(char* buffer, int8_t code, int16_t bufferSize)
{
    if (buffer == nullptr) {
        FatalError("Game2UI1::GetCloudCoverText: theBuffer is NULL");
        return;
    }
    if (bufferSize <= 0) {
        FatalError("Game2UI1::GetCloudCoverText: bufferSize <= 0");
        return;
    }
    game2ui1_weather::CopyText(buffer, CloudCoverText(code), bufferSize);
}

}  // namespace Game2UI1
