// DetectionOptions.cpp: the detection options word in force and the one the
// player chose, and the word read from the program's INI file.
#include "units/DetectionOptions.h"

#include "core/ConfigurationFileIO.h"
#include "units/Unit.h"
#include "world/Game2UI2.h"

namespace DetectionOptions {

namespace {
// The word the player chose (SetChosenRealismLevel).
uint16_t chosenRealismLevel = 0;
}  // namespace

void SetRealismLevel(uint16_t level)
{
    gRealismLevel = level;
}

uint16_t GetRealismLevel()
{
    return gRealismLevel;
}

void SetChosenRealismLevel(uint16_t level)
{
    chosenRealismLevel = level;
    gRealismLevel = level;
}

uint16_t GetChosenRealismLevel()
{
    return chosenRealismLevel;
}

uint16_t ReadRealismLevel(ConfigurationFileIO& ini)
{
    // Like the program's other word-sized settings, the low 16 bits of the
    // integer written there.
    const int32_t value = ini.GetLongInt("Tessarn3", "RealismLevel");
    if (value == CONFIG_NO_VALUE)
        return 0;
    return static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFF);
}

uint16_t ForPlayerSide(const Unit& unit)
{
    return unit.GetSideID() == Game2UI2::GetCurrentSideID() ? gRealismLevel : 0;
}

}  // namespace DetectionOptions
