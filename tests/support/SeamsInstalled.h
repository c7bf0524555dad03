// SeamsInstalled.h: the window seams of a start with a screen installed for
// as long as a SeamsInstalled lives; everything they replace (start-up,
// window and arena calls, the program background, the scenario hooks, the
// report handlers, the compression dialog's opener and the close of the
// viewer tables' windows, the scenario files' movie maker calls, the tool
// buttons' windows) is put back.
#pragma once

#include "annex/PlatformList.h"
#include "bridge/WindowCalls.h"
#include "core/CoreCalls.h"
#include "simulation/Arena.h"
#include "simulation/ScenarioFile.h"
#include "simulation/StartupCalls.h"
#include "simulation/TimeCompression.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/ScreenSeams.h"
#include "windows/ToolCommandCalls.h"

class SeamsInstalled {
public:
    SeamsInstalled()
        : startup_(GetStartupCalls()), windows_(WindowCallsSeam().Get()), arena_(GetArenaCalls()),
          background_(UI_FG_DISPLAY::programBackground), core_(CoreCallsSeam(), CoreCallsSeam().Get()),
          opener_(SetCompressionDialogOpener(nullptr)),
          viewersClose_(Annex::SetViewerTablesUsersClose(nullptr)), files_(SetScenarioFileCalls({})),
          toolCommands_(ToolCommandCallsSeam().Get())
    {
        SetScenarioFileCalls(files_);
        Annex::SetViewerTablesUsersClose(viewersClose_);
        SetCompressionDialogOpener(opener_);
        InstallWindowSeams();
    }
    ~SeamsInstalled()
    {
        ToolCommandCallsSeam().Set(toolCommands_);
        SetScenarioFileCalls(files_);
        Annex::SetViewerTablesUsersClose(viewersClose_);
        SetCompressionDialogOpener(opener_);
        SetStartupCalls(startup_);
        WindowCallsSeam().Set(windows_);
        SetArenaCalls(arena_);
        UI_FG_DISPLAY::programBackground = background_;
    }
    SeamsInstalled(const SeamsInstalled&) = delete;
    SeamsInstalled& operator=(const SeamsInstalled&) = delete;

private:
    StartupCalls startup_;
    WindowCalls windows_;
    ArenaCalls arena_;
    const UI_COLOUR_ENTRY* background_;
    Seam<CoreCalls>::Override core_;   // the scenario hooks and the report handlers
    CompressionDialogOpener opener_;
    Annex::ViewerTablesUsersClose viewersClose_;
    ScenarioFileCalls files_;
    ToolCommandCalls toolCommands_;
};
