// ErrorServices.cpp: the fatal report, the error box and the message log
// line as the windows show them.
#include "windows/ErrorServices.h"

#include <cstdio>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/ui2game.h"
#include "core/AfterActionLog.h"
#include "platform/Exit.h"
#include "platform/StopSignal.h"
#include "simulation/IniFile.h"
#include "simulation/StartupCalls.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/MessageLogWindow.h"
#include "windows/WindowLookup.h"

namespace error_services {

// The kind the reports' game messages carry in their reply word; no reply
// routine is given, so nothing reads it back.
constexpr uint16_t REPORT_MESSAGE_KIND = 0x20;

// True while a fatal report runs its closing loop.
bool gFatalRunning = false;

// The activation event to the front game message window under root, which
// redraws it above whatever the report left on the screen.
void ActivateGameMessageWindow(UI_WINDOW* root)
{
    UI_WIDGET* messageWindow = nullptr;
    if (!FindWindowByType(root, WINDOW_GAME_MESSAGE, messageWindow))
        return;
    UI_MESSAGE activate(UI_CODE_DRAW_CURRENT);
    messageWindow->Event(&activate);
}

void PostReport(const std::string& composed, uint8_t modal)
{
    ui2game::PostGameMessage(0, 0, composed.c_str(), REPORT_MESSAGE_KIND, MESSAGE_CLASS_ALWAYS, 0, nullptr, modal);
}

MessageLogWindow* FindMessageLog(UI_WINDOW* root)
{
    UI_WIDGET* log = nullptr;
    if (!FindWindowByType(root, WINDOW_MESSAGE_LOG, log))
        return nullptr;
    return dynamic_cast<MessageLogWindow*>(log);
}

}  // namespace error_services

namespace WindowReports {

void FatalError(const char* text)
{
    if (text == nullptr)
        text = "";
    if (UI_WIDGET::desktop == nullptr) {
        std::printf("%s\n", text);
        std::fflush(stdout);
        return;
    }
    if (error_services::gFatalRunning) {
        PostToMessageLogOf(UI_WIDGET::desktop, text);
        return;
    }
    error_services::gFatalRunning = true;

    std::string composed = "\n**** Fatal Error ****\n";
    composed += text;
    composed += "\nPlease Quit Tessarn3 now.\n";
    error_services::PostReport(composed, 0);
    error_services::ActivateGameMessageWindow(UI_WIDGET::desktop);

    // The simulation stands still: only the interface runs until the user
    // quits (Step also answers true once the desktop is gone), or a stop
    // signal comes, which ends the box as it ends every modal loop.
    while (!platform::StopRequested() && !Interface::Step())
        fg_refresh_screen();

    StartupCall::SavePaletteFile(gIniSettings.palette.c_str());
    StartupCall::ExitAllegro();
    StartupCall::ShutdownWorld();
    std::printf("%s\n", FATAL_ERROR_LAST_LINE);
    std::fflush(stdout);
    error_services::gFatalRunning = false;
    // A stop signal's run ends with the code a shell gives a program that
    // signal ends (130 after Ctrl-C, 143 after SIGTERM), as the main loop's.
    platform::ExitProgram(platform::StopRequested() ? STOP_SIGNAL_EXIT_BASE + platform::StopSignalNumber()
                                                    : FATAL_ERROR_EXIT_CODE);
}

void ErrorBox(const char* text)
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    // Standard error keeps every report the player is shown, as a run
    // without a screen's does: the box goes when it is answered.
    const std::string line = text != nullptr ? text : "";
    std::fflush(stdout);
    std::fprintf(stderr, !line.empty() && line.back() == '\n' ? "%s" : "%s\n", line.c_str());
    std::fflush(stderr);
    ErrorBoxOf(UI_WIDGET::desktop, text);
}

void PostToMessageLog(const char* text)
{
    PostToMessageLogOf(UI_WIDGET::desktop, text);
}

}  // namespace WindowReports

bool ErrorBoxOf(UI_WINDOW* root, const char* text)
{
    if (root == nullptr)
        return false;
    std::string composed = "\n**** Error ****\n";
    composed += text != nullptr ? text : "";
    composed += "\n";
    error_services::PostReport(composed, 1);
    error_services::ActivateGameMessageWindow(root);
    // The event that closed the box may have a twin behind it (the release
    // of the click, the key's repeat): it is taken and dropped here.
    if (UI_WIDGET::inputManager != nullptr) {
        UI_MESSAGE dropped;
        UI_WIDGET::inputManager->Get(&dropped, 0);
    }
    return true;
}

bool PostToMessageLogOf(UI_WINDOW* root, const char* text)
{
    if (root == nullptr || text == nullptr)
        return false;
    MessageLogWindow* const log = error_services::FindMessageLog(root);
    if (log == nullptr) {
        // The player closed the log: the line waits for it, and the
        // after-action log has it as ever.
        MessageLogWindow::KeepLine(text);
        AfterActionLog::AddToAALogIfEnabled(text);
        return false;
    }
    log->AddLine(text);
    fg_refresh_screen();
    AfterActionLog::AddToAALogIfEnabled(text);
    return true;
}

void ClearMessageLog()
{
    MessageLogWindow::ForgetKeptLines();
    if (MessageLogWindow* const log = error_services::FindMessageLog(UI_WIDGET::desktop))
        log->Clear();
}
