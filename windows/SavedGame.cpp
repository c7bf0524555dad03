// SavedGame.cpp: the current game's save path and its not-yet-saved mark.
#include "windows/SavedGame.h"

#include "bridge/ScenarioStart.h"
#include "core/ScenarioAdmin.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"
#include "world/OpenedFilePath.h"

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

namespace saved_game {

// The folder of path with its closing separator; "" for a bare name.
std::string FolderWithSeparatorOf(const std::string& path)
{
    size_t cut = path.size();
    while (cut > 0 && !platform::IsSeparator(path[cut - 1]))
        --cut;
    return path.substr(0, cut);
}

}  // namespace saved_game

std::string SaveGameFolder()
{
    std::string folder;
    if (gSavePath[0] != '\0')
        folder = saved_game::FolderWithSeparatorOf(gSavePath);
    else if (gAdmin != nullptr && gAdmin->HasFullHeader())
        folder = saved_game::FolderWithSeparatorOf(GetOpenedFilePath());
    return folder.empty() ? platform::CurrentDirectory() : folder;
}

bool StartUnsavedGame(const char* path, int mode)
{
    if (!ui2map::StartScenario(path, mode))
        return false;
    MarkGameUnsaved();
    return true;
}
