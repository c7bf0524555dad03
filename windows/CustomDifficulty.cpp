// CustomDifficulty.cpp: the pending difficulty settings.
#include "windows/CustomDifficulty.h"

#include "simulation/IniFile.h"
#include "units/UnitDetectionCalls.h"
#include "windows/PictureMessageBox.h"

uint16_t gPendingRealismLevel = DIFFICULTY_UNSET;
uint16_t gPendingStaffHandles = DIFFICULTY_UNSET;
uint8_t gPendingEnforceRealTime = 0;

CustomDifficulty GetCustomDifficulty()
{
    return {gPendingRealismLevel, gPendingStaffHandles, gPendingEnforceRealTime};
}

void SetCustomDifficulty(uint16_t realismLevel, uint16_t staffHandles, uint8_t enforceRealTime)
{
    gPendingRealismLevel = realismLevel;
    gPendingStaffHandles = staffHandles;
    gPendingEnforceRealTime = enforceRealTime;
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
    if (gPendingStaffHandles != DIFFICULTY_UNSET)
        gIniSettings.executiveOfficerAssistance = gPendingStaffHandles;
    uint16_t realism = gPendingRealismLevel != DIFFICULTY_UNSET ? gPendingRealismLevel : GameRealismLevel();
    if (gPendingEnforceRealTime != 0)
        realism |= REALISM_REAL_TIME;
    else
        realism &= static_cast<uint16_t>(~REALISM_REAL_TIME);
    DetectionOptions::SetRealismLevel(realism);
}
