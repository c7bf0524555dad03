// SeamsInstalled.h: the window seams of a start with a screen installed for
// as long as a SeamsInstalled lives; everything they replace (start-up,
// window and arena calls, the program background, the scenario hooks, the
// report handlers, the compression dialog's opener and the close of the
// viewer tables' windows, the scenario files' movie maker calls, the tool
// buttons' windows, the layout builders) is put back.
#pragma once

#include "annex/AnnexCalls.h"
#include "bridge/WindowCalls.h"
#include "core/CoreCalls.h"
#include "simulation/Arena.h"
#include "simulation/ScenarioFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StartupCalls.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"

class SeamsInstalled {
public:
    SeamsInstalled()
        : simulation_(SimulationCallsSeam(), SimulationCallsSeam().Get()), windows_(WindowCallsSeam().Get()),
          background_(UI_FG_DISPLAY::programBackground), core_(CoreCallsSeam(), CoreCallsSeam().Get()),
          viewersClose_(AnnexCallsSeam().SetMember(&AnnexCalls::closeViewerTablesUsers, nullptr)),
          windowsCalls_(WindowsCallsSeam(), WindowsCallsSeam().Get())
    {
        AnnexCallsSeam().SetMember(&AnnexCalls::closeViewerTablesUsers, viewersClose_);
        InstallWindowSeams();
    }
    ~SeamsInstalled()
    {
        AnnexCallsSeam().SetMember(&AnnexCalls::closeViewerTablesUsers, viewersClose_);
        WindowCallsSeam().Set(windows_);
        UI_FG_DISPLAY::programBackground = background_;
    }
    SeamsInstalled(const SeamsInstalled&) = delete;
    SeamsInstalled& operator=(const SeamsInstalled&) = delete;

private:
    // The simulation's calls (start-up, the Arena's, the compression
    // dialog's opener, the movie maker's) as they were, put back when the
    // object ends.
    Seam<SimulationCalls>::Override simulation_;
    WindowCalls windows_;
    const UI_COLOUR_ENTRY* background_;
    Seam<CoreCalls>::Override core_;   // the scenario hooks and the report handlers
    decltype(AnnexCalls::closeViewerTablesUsers) viewersClose_;
    // Puts back all the windows calls, the tool buttons' windows and the
    // layout builders among them.
    Seam<WindowsCalls>::Override windowsCalls_;
};
