// StandInMainWindow.cpp: the main window until the map windows install theirs.
#include "windows/StandInMainWindow.h"

#include "bridge/sndlink.h"
#include "core/CommandMessage.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "windows/AboutWindow.h"
#include "windows/ActiveMapWindow.h"
#include "windows/DatabaseViewer.h"
#include "windows/EditMissionsWindow.h"
#include "windows/GameBook.h"
#include "windows/GameClockWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/ScenarioInfoWindow.h"
#include "windows/UnitStatusWindow.h"
#include "world/ui2map.h"

namespace {

constexpr int32_t KEY_ALT_X = 0x2D00;
constexpr int32_t KEY_F12 = 0x8600;
constexpr int32_t KEY_CTRL_F12 = 0x8A00;   // the same from any window (Ctrl passes the key filter)
// The windows the main window's menus will open, until they come: Ctrl with
// a letter, known by its control character (the low byte), which the PC code
// (Ctrl-A 0x1E01) and the keyboard library's value (0x0101) share.
constexpr int32_t CTRL_A = 0x01;   // About Tessarn3
constexpr int32_t CTRL_B = 0x02;   // the Order of Battle
constexpr int32_t CTRL_D = 0x04;   // the platform database
constexpr int32_t CTRL_E = 0x05;   // Edit Missions
constexpr int32_t CTRL_I = 0x09;   // Scenario Info
constexpr int32_t CTRL_K = 0x0B;   // the game clock
constexpr int32_t CTRL_O = 0x0F;   // Orders
constexpr int32_t CTRL_T = 0x14;   // the tutorial
constexpr int32_t CTRL_U = 0x15;   // Unit Status
// Tab with Ctrl and Shift or Alt comes as its plain code, whose low byte is
// Ctrl-I's control character: it opens nothing.
constexpr int32_t KEY_TAB = 0x0F09;
const char* const TUTORIAL_TOPIC = "TABLE OF CONTENTS";
// The one key the main window answers without Alt or Ctrl.
constexpr int32_t NOT_USED = UI_KEY_EVENT;

const char* const LINE_TEXT = "Tessarn3  F12 pause  ^A about  ^T tutorial  ^I info  ^O orders  Alt-X quit";
const char* const EXIT_TITLE = "Exit Tessarn3";

// Opens the window of a Ctrl key; false for a key that opens none.
bool OpenWindowOfKey(int32_t code)
{
    if (code == KEY_TAB)
        return false;
    switch (code & 0xFF) {
    case CTRL_A:
        OpenAboutBox(0);
        return true;
    case CTRL_I:
        OpenScenarioInfoWindow();
        return true;
    case CTRL_O:
        OpenOrdersWindow();
        return true;
    case CTRL_T:
        OpenBook(TUTORIAL_BOOK, TUTORIAL_TOPIC);
        return true;
    case CTRL_B:
        OpenOrderOfBattleCommand();
        return true;
    case CTRL_D:
        OpenDatabaseWindowCommand(IsMapWindowActive());
        return true;
    case CTRL_E:
        // Only with a scenario loaded: the editor edits its missions.
        if (ui2map::HasMapBounds())
            OpenEditMissionsWindow(0);
        return true;
    case CTRL_K:
        OpenClockWindowCommand();
        return true;
    case CTRL_U:
        OpenUnitStatusWindowCommand();
        return true;
    default:
        return false;
    }
}

}  // namespace

StandInMainWindow::StandInMainWindow() : UI_WINDOW(0, 0, -1, 1)
{
    windowType = WINDOW_MAIN;
    Add(new UI_LABEL(0, 0, LINE_TEXT));
}

int32_t StandInMainWindow::Event(UI_MESSAGE* event)
{
    if (event->type == UI_KEY_EVENT) {
        const bool altOrCtrl = (event->keyData.shifts & (UI_SHIFT_ALT | UI_SHIFT_CTRL)) != 0;
        if (event->code == KEY_ALT_X && altOrCtrl) {
            auto* const command = new CommandMessage(CONFIRMATION_WINDOW, 0, 0, 0, &ConfirmExit, nullptr);
            OpenItemTableWindow(EXIT_TITLE, CONFIRMATION_WINDOW, command, 1);
            return UI_KEY_EVENT;
        }
        if (event->code == KEY_F12 || event->code == KEY_CTRL_F12) {
            MapWindowCall::TogglePause();
            return UI_KEY_EVENT;
        }
        if ((event->keyData.shifts & UI_SHIFT_CTRL) != 0 && OpenWindowOfKey(event->code))
            return UI_KEY_EVENT;
        if (altOrCtrl)
            return NOT_USED;
    }
    return UI_WINDOW::Event(event);
}

void ConfirmExit(CommandMessage* command)
{
    sndlink::Nop();
    UI_MESSAGE quit(UI_CODE_QUIT);
    quit.code = EXIT_REQUEST_CODE;
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->Put(&quit, UI_PUT_AT_TAIL);
    delete command;
}
