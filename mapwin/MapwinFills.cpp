// MapwinFills.cpp: every call the map windows fill into the layers below
// them, in one list.
#include "mapwin/MapwinFills.h"

#include "bridge/ScenarioStart.h"
#include "bridge/WindowCalls.h"
#include "engagement/EngagementCalls.h"
#include "mapwin/FormationLayout.h"
#include "mapwin/FormationPrefs.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapPrefs.h"
#include "mapwin/MapWindowAnswers.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MenuCommands.h"
#include "mapwin/TimedMapMark.h"
#include "mapwin/ZoomwinLayout.h"
#include "windows/FileDialog.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"
#include "world/Nav2Game.h"

void InstallMapScreenSeams()
{
    InstallScreenSeams();
    InstallMapWindowSeams();
}

void InstallMapWindowSeams()
{
    WindowsCalls calls = WindowsCallsSeam().Get();
    // Whether a map window is active.
    calls.isMapWindowActive = &AnyMapWindowActive;
    WindowCalls windows = WindowCallsSeam().Get();
    // The bridge's map cues. The redraw: a marked reference point takes its
    // marked icon (the map icons and rings come to the main window as
    // notices); the timed marks.
    windows.isInMapIdList = &IsMarkedOnMainWindow;
    EngagementCalls weaponRun = EngagementCallsSeam().Get();
    weaponRun.addTimedMapRing = &AddTimedMapRing;
    EngagementCallsSeam().Set(weaponRun);

    // The zoom windows: their layout records (InstallZoomwinLayoutCalls,
    // below, fills them into the installed calls), and the overview of a
    // loaded game whose layout made none.
    WindowsCallsSeam().Set(calls);
    InstallZoomwinLayoutCalls();
    calls = WindowsCallsSeam().Get();
    calls.openOverviewWindow = &OpenMissingOverviewWindow;

    // The main window. (Its window menu, its pause item's text, the
    // screenshot, the map tool's cancel and the pause switch reach it as
    // notices, like the object leaving the game.)
    calls.makeMainWindow = &MakeMainWindow;

    // The settings windows: Map Preferences.
    calls.mapPrefs = &OpenMapPreferences;

    // The menu commands: the Load File road.
    calls.openLoadFileDialog = &OpenGameFileRoad;

    // The formation windows: the window. The bridge's formation pick and
    // formation unit are the windows layer's (InstallPatrolSetup), which
    // read every formation window's drag corners and followed unit.
    calls.openFormationWindow = &OpenFormationWindowOver;
    // The formation windows: preferences and layout record (as the zoom
    // windows' above).
    WindowsCallsSeam().Set(calls);
    InstallFormationLayoutCalls();
    calls = WindowsCallsSeam().Get();
    calls.openFormationPreferences = &OpenFormationPreferencesFor;

    WindowsCallsSeam().Set(calls);
    WindowCallsSeam().Set(windows);
}

void InstallZoomwinLayoutCalls()
{
    WindowsCalls calls = WindowsCallsSeam().Get();
    // The zoom windows' layout records: the reader, the window, the writer.
    calls.readZoomLayout = &ReadZoomwinLayout;
    calls.buildZoomLayout = &BuildZoomwinFromLayout;
    calls.saveZoomLayout = &SaveZoomwinLayout;
    WindowsCallsSeam().Set(calls);
}

void InstallFormationLayoutCalls()
{
    WindowsCalls calls = WindowsCallsSeam().Get();
    // The formation windows' layout records: the reader, the window, the
    // writer.
    calls.readFormationLayout = &ReadFormationLayout;
    calls.buildFormationLayout = &BuildFormationFromLayout;
    calls.saveFormationLayout = &SaveFormationLayout;
    WindowsCallsSeam().Set(calls);
}

MenuFileCalls DefaultMenuFileCalls()
{
    MenuFileCalls calls{};
    // The file commands' dialogs, the save, the scenario selection and the
    // Load File road.
    calls.askForFileName = &AskForFileName;
    calls.runFileDialog = &RunFileDialog;
    calls.saveGame = &ui2map::SaveGame;
    calls.startScenarioSelection = &StartScenarioSelection;
    calls.openLoadFileDialog = &MapWindowCall::OpenLoadFileDialog;
    return calls;
}
