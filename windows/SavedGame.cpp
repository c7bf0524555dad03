// SavedGame.cpp: the current game's save path and its not-yet-saved mark.
#include "windows/SavedGame.h"

#include "bridge/ScenarioStart.h"
#include "simulation/IniFile.h"

char gSavePath[256] = "";

void MarkGameUnsaved()
{
    gIniSettings.saveName = gIniSettings.saveList;
    gSavePath[0] = '\0';
}

bool GameUnsaved()
{
    return gIniSettings.saveName == gIniSettings.saveList;
}

bool StartUnsavedGame(const char* path, int mode)
{
    if (!ui2map::StartScenario(path, mode))
        return false;
    MarkGameUnsaved();
    return true;
}
