// ScenarioStart.cpp: opening and saving scenario files from the windows.
#include "bridge/ScenarioStart.h"

#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowTypes.h"
#include "core/AfterActionLog.h"
#include "core/ScenarioAdmin.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"
#include "world/game2ui.h"

namespace scenario_start {

void SetPointer(int32_t image)
{
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->SendToDevice(UI_MOUSE_EVENT, image);
}

} // namespace scenario_start

namespace ui2map {

int32_t TimeItemText()
{
    return Game2UI2::IsTimeStopped() ? TEXT_TIME_STOPPED : TEXT_TIME_RUNNING;
}

bool StartScenario(const char* path, int)
{
    if (path == nullptr || path[0] == '\0')
        return false;

    // Read before it is cleared, so that a failed load can put the player's setting back.
    const bool showAll = game2ui::GetShowAll();
    game2ui::SetShowAll(false);
    game2ui::SetScenarioEditFlag(1);
    scenario_start::SetPointer(UI_POINTER_BUSY);

    // Notices are delivered before PostNotice returns, so the loading flag stands before the
    // loader runs. The closing 0 is posted ahead of the result test, so a failed load ends the
    // loading state too.
    PostNotice(NoticeCode::LOADING, 1);
    const bool loaded = LoadScenarioFile(path);
    PostNotice(NoticeCode::LOADING, 0);

    if (!loaded) {
        game2ui::SetScenarioEditFlag(0);
        game2ui::SetShowAll(showAll);   // the running game goes on as it was
        scenario_start::SetPointer(UI_POINTER_NORMAL);
        return false;
    }

    AfterActionLog::SetUpAALog();
    scenario_start::SetPointer(UI_POINTER_NORMAL);
    // Without gAdmin the file is treated like a saved game and needs no side set-up.
    if (gAdmin == nullptr || gAdmin->HasFullHeader()) {
        game2ui::SetScenarioEditFlag(0);
        PostNotice(NoticeCode::UPDATE_WINDOWS, 1);
    } else {
        // The notice lives on the stack and borrows the INI string's characters, which suffices
        // because the windows read it during PostNotice. The time text is chosen after the load,
        // so it follows the loaded game's clock.
        const ScenarioStartNotice start{gIniSettings.saveList.c_str(), TimeItemText()};
        PostNotice(NoticeCode::SET_UP_SCENARIO_START, &start);
    }
    return true;
}

bool SaveGame(const char* name)
{
    return name != nullptr && name[0] != '\0' && SaveScenarioFile(name);
}

} // namespace ui2map
