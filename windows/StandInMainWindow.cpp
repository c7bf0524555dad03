// StandInMainWindow.cpp: the main window until the map windows install theirs.
#include "windows/StandInMainWindow.h"

#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/sndlink.h"
#include "core/CommandMessage.h"
#include "simulation/TimeCompression.h"
#include "units/DetectionOptions.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "windows/ErrorServices.h"
#include "windows/EvaluationWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MovieMaker.h"
#include "windows/PanelButton.h"
#include "windows/PictureMessageBox.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/ScreenSeams.h"
#include "windows/SideSetupWindow.h"

namespace stand_in_main_window {

// The one key the main window answers without Alt or Ctrl.
constexpr int32_t NOT_USED = UI_KEY_EVENT;

const char* const LINE_TEXT = "Tessarn3  F12 pause  Alt-X quit";
const char* const EXIT_TITLE = "Exit Tessarn3";

}  // namespace stand_in_main_window

StandInMainWindow::StandInMainWindow() : UI_WINDOW(0, 0, -1, 1)
{
    windowType = WINDOW_MAIN;
    Add(new UI_LABEL(0, 0, stand_in_main_window::LINE_TEXT));
}

// An event is tried as a pause notice, then as one of the shared notices, then as a key; whatever
// none of these takes goes to UI_WINDOW::Event.
int32_t StandInMainWindow::Event(UI_MESSAGE* event)
{
    // TakeMainWindowNotice does not know TOGGLE_PAUSE and answers false for it, so a window that
    // relies on that function alone has to test for this notice itself.
    if (IsNotice(*event, NoticeCode::TOGGLE_PAUSE)) {
        SwitchGamePause();
        return event->code;
    }
    if (TakeMainWindowNotice(*event))
        return event->code;
    if (event->type == UI_KEY_EVENT) {
        const bool altOrCtrl = (event->keyData.shifts & (UI_SHIFT_ALT | UI_SHIFT_CTRL)) != 0;
        if (event->code == ALT_X_KEY_CODE && altOrCtrl) {
            // ConfirmExit deletes the command it is given, so nothing here may use or free it once
            // the confirmation window has it.
            auto* const command = new CommandMessage(CONFIRMATION_WINDOW, 0, 0, 0, &ConfirmExit, nullptr);
            OpenItemTableWindow(stand_in_main_window::EXIT_TITLE, CONFIRMATION_WINDOW, command, 1);
            return UI_KEY_EVENT;
        }
        // This test must stay ahead of the Alt/Ctrl return below, which would otherwise swallow
        // Ctrl-F12.
        if (event->code == F12_KEY_CODE || event->code == CTRL_F12_KEY_CODE) {
            MapWindowCall::TogglePause();
            return UI_KEY_EVENT;
        }
        // The remaining Alt and Ctrl combinations end here without reaching UI_WINDOW::Event;
        // plain keys go on to it.
        if (altOrCtrl)
            return stand_in_main_window::NOT_USED;
    }
    return UI_WINDOW::Event(event);
}

// True means the event is used up and the caller should stop, even when its payload led to no
// action; false leaves the event untouched for the caller.
bool TakeMainWindowNotice(const UI_MESSAGE& event)
{
    if (IsNotice(event, NoticeCode::UPDATE_WINDOWS)) {
        // The cast keeps the low eight bits: 0x102 would arrive as 2.
        Interface::UpdateWindows(static_cast<uint8_t>(event.data[0]));
        return true;
    }
    if (IsNotice(event, NoticeCode::MOVIE_MAKER_TICK)) {
        MovieMaker::Tick();
        return true;
    }
    if (IsNotice(event, NoticeCode::LOADING)) {
        screen_seams::SetLoadingClosingViewers(event.data[0] != 0);
        return true;
    }
    if (IsNotice(event, NoticeCode::CLOSE_GAME_WINDOWS)) {
        screen_seams::CloseGameWindows();
        return true;
    }
    if (IsNotice(event, NoticeCode::SET_UP_SCENARIO_START)) {
        // The pointer is untyped, so the notice code alone vouches for the cast. A null one opens
        // no window, yet the notice still counts as taken.
        if (const auto* const start = static_cast<const ScenarioStartNotice*>(event.pointer); start != nullptr)
            OpenSideSetup(start->savePattern, start->timeItemText);
        return true;
    }
    if (IsNotice(event, NoticeCode::SCENARIO_SELECTION)) {
        StartScenarioSelection();
        return true;
    }
    if (IsNotice(event, NoticeCode::EVALUATION_TEXT)) {
        evaluation_window::SetEvaluationText(static_cast<const char*>(event.pointer));
        return true;
    }
    if (IsNotice(event, NoticeCode::REFRESH_CHILD_WINDOWS)) {
        RefreshChildWindows(static_cast<UI_WIDGET*>(event.pointer));
        return true;
    }
    if (IsNotice(event, NoticeCode::MESSAGE_LOG_LINE)) {
        WindowReports::PostToMessageLog(static_cast<const char*>(event.pointer));
        return true;
    }
    return false;
}

void SwitchGamePause()
{
    // Read before the lock changes, since the new state is the opposite of the present one: with
    // time running, pausing is true and the lock goes on; with time stopped, it comes off.
    const bool pausing = !Game2UI2::IsTimeStopped();
    Game2UI2::SetTimeCompressionLock(pausing);
    // Under the real-time rule a pause is shown, and closing the box resumes.
    if (pausing && (DetectionOptions::GetRealismLevel() & REALISM_REAL_TIME) != 0)
        OpenGamePausedBox();
}

void ConfirmExit(CommandMessage* command)
{
    sndlink::Nop();
    UI_MESSAGE quit(UI_CODE_QUIT);
    // Set after construction, so the queued message carries EXIT_REQUEST_CODE as its code.
    quit.code = EXIT_REQUEST_CODE;
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->Put(&quit, UI_PUT_AT_TAIL);
    // Freed whether or not an input manager was there to take the quit message.
    delete command;
}
