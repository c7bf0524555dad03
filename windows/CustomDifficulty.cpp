// CustomDifficulty.cpp: the pending difficulty settings.
#include "windows/CustomDifficulty.h"

#include "simulation/IniFile.h"
#include "units/DetectionOptions.h"
#include "windows/PictureMessageBox.h"

namespace custom_difficulty {

// The settings chosen and not yet applied: the Difficulty Level window's
// preset or the Custom Difficulty Settings' answer, whichever came last;
// back to unset when the Difficulty Level window goes.
CustomDifficulty gPending;

}  // namespace custom_difficulty

CustomDifficulty GetCustomDifficulty()
{
    return custom_difficulty::gPending;
}

void SetCustomDifficulty(uint16_t realismLevel, uint16_t staffHandles, uint8_t enforceRealTime)
{
    custom_difficulty::gPending = {realismLevel, staffHandles, enforceRealTime};
}

void ResetCustomDifficulty()
{
    SetCustomDifficulty(DIFFICULTY_UNSET, DIFFICULTY_UNSET, 0);
}

uint16_t GameRealismLevel()
{
    return DetectionOptions::GetRealismLevel();
}

uint16_t GameStaffHandles()
{
    return gIniSettings.executiveOfficerAssistance;
}

void ApplyCustomDifficulty()
{
    const CustomDifficulty& pending = custom_difficulty::gPending;
    if (pending.staffHandles != DIFFICULTY_UNSET)
        gIniSettings.executiveOfficerAssistance = pending.staffHandles;
    uint16_t realism = pending.realismLevel != DIFFICULTY_UNSET ? pending.realismLevel : GameRealismLevel();
    if (pending.enforceRealTime != 0)
        realism |= REALISM_REAL_TIME;
    else
        realism &= static_cast<uint16_t>(~REALISM_REAL_TIME);
    DetectionOptions::SetChosenRealismLevel(realism);
}
