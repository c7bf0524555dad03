// WindowsFills.cpp: where every member the windows fill lands, installer by
// installer: the start with a screen's list first, then each installer in
// the order that list calls it.
#include "windows/WindowsFills.h"

#include "annex/AnnexCalls.h"
#include "bridge/WindowCalls.h"
#include "engagement/EngagementCalls.h"
#include "missions/MissionsCalls.h"
#include "simulation/SimulationCalls.h"
#include "widgets/WidgetsFills.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/ARMTargetWindow.h"
#include "windows/AirOpsWindow.h"
#include "windows/AnimationWindow.h"
#include "windows/CreateMissionWindow.h"
#include "windows/DatabaseViewer.h"
#include "windows/ErrorServices.h"
#include "windows/EvaluationWindow.h"
#include "windows/FileDialog.h"
#include "windows/GameMessageWindow.h"
#include "windows/Interface.h"
#include "windows/MissionNames.h"
#include "windows/MovieMaker.h"
#include "windows/PaletteFile.h"
#include "windows/PanelButton.h"
#include "windows/PatrolSetup.h"
#include "windows/PcxPicture.h"
#include "windows/PictureMessageBox.h"
#include "windows/RecordLookup.h"
#include "windows/ReloadDialog.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/ScreenSeams.h"
#include "windows/SideSetupWindow.h"
#include "windows/SymbolSet.h"
#include "windows/WeaponAllocationWindow.h"
#include "windows/WindowsCalls.h"

// ---- the start with a screen ----

void InstallScreenSeams()
{
    InstallAllegroStartupCalls();
    InstallWindowSeams();
}

void InstallWindowSeams()
{
    InstallPaletteFileCalls();
    InstallSymbolSetHooks();

    SimulationCalls startup = SimulationCallsSeam().Get();
    startup.buildSoundManager = &screen_seams::BuildSoundManager;
    startup.playIntroSample = &screen_seams::PlayIntroSample;
    startup.stopIntroSample = &screen_seams::StopIntroSample;
    startup.playTitleAnimation = &screen_seams::PlayTitleAnimation;
    // The title picture, shown while the sound manager is built.
    startup.showTitlePicture = &ShowTitlePicture;
    SimulationCallsSeam().Set(startup);

    // The window layout section of the scenario files.
    InstallWindowLayoutHooks();

    WindowCalls windows = WindowCallsSeam().Get();
    windows.findWindowByType = &screen_seams::FirstWindowOfType;
    // The end-of-scenario picture boxes.
    windows.makePictureWindow = &MakeEndOfScenarioBox;
    WindowCallsSeam().Set(windows);

    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.isWindowKindOpen = &screen_seams::IsWindowKindOpen;
    // The word lists of the proposed mission names, loaded with every Arena.
    arena.loadMissionNames = &LoadMissionNameLists;
    // The time-compression dialog of the speed commands.
    arena.openCompressionDialog = &screen_seams::OpenCompressionDialog;
    SimulationCallsSeam().Set(arena);

    InstallWindowReports();

    // The End of Scenario Evaluation window and the victory texts it shows.
    InstallEvaluationWindowCalls();
    // The animation window of the game's cues.
    InstallAnimationWindowCalls();

    // The attack order's dialogs: the ARM target window and the weapon
    // allocation window.
    InstallARMTargetWindow();
    InstallWeaponAllocationWindow();

    // The file dialog: the Load File road of the scenario selection.
    InstallFileDialogCalls();

    // The speed dialog and the game message windows the bridge opens (the
    // fatal report's text among the messages).
    InstallGameMessageWindow();

    // The reload dialog a replenishment of one of the player's units opens.
    InstallReloadDialog();

    // The database viewers close before a load frees the tables they read
    // (and at the start of every load, accepted or refused, by the main
    // window's loading notice).
    AnnexCalls viewerTables = AnnexCallsSeam().Get();
    viewerTables.closeViewerTablesUsers = &CloseDatabaseViewers;
    AnnexCallsSeam().Set(viewerTables);

    // The movie maker: stopped and started by every load (ticked after every
    // refresh of the game windows by the main window's notice).
    InstallMovieMaker();

    // The formation windows' answers that the aircraft patrol set-up's
    // sector launch reads.
    InstallPatrolSetup();
    // The air operations window the launch lists open, one at a time (a list
    // refused while one is open is deleted).
    InstallAirOpsWindow();
}

// ---- the installers, in the order InstallWindowSeams calls them ----

void InstallPaletteFileCalls()
{
    // The palette file, read at start-up and written at the end.
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.loadPaletteFile = &palette_file::LoadPaletteFromPath;
    calls.savePaletteFile = &palette_file::SavePaletteToPath;
    SimulationCallsSeam().Set(calls);
    UI_FG_DISPLAY::programBackground = &ScreenColourRecord;
}

void InstallSymbolSetHooks()
{
    // The map symbol set a scenario file switches and a save writes.
    CoreCalls calls = CoreCallsSeam().Get();
    calls.loadSymbolSet = &LoadSymbolSet;
    calls.symbolSet = &StoredSymbolSet;
    CoreCallsSeam().Set(calls);
}

void InstallWindowLayoutHooks()
{
    // The window layout section of the scenario files.
    CoreCalls calls = CoreCallsSeam().Get();
    calls.saveWindowLayout = &Interface::Save;
    calls.loadWindowLayout = &Interface::Load;
    CoreCallsSeam().Set(calls);
}

CoreCalls InstallWindowReports()
{
    // The fatal report, the error box and the message log line.
    CoreCalls calls = CoreCallsSeam().Get();
    calls.fatal = &WindowReports::FatalError;
    calls.error = &WindowReports::ErrorBox;
    calls.post = &WindowReports::PostToMessageLog;
    return CoreCallsSeam().Set(calls);
}

void InstallEvaluationWindowCalls()
{
    // The End of Scenario Evaluation window and its text.
    WindowCalls calls = WindowCallsSeam().Get();
    calls.makeEvaluationWindow = &evaluation_window::MakeEvaluationWindow;
    WindowCallsSeam().Set(calls);
}

void InstallAnimationWindowCalls()
{
    // The animation window of the game's cues.
    WindowCalls windows = WindowCallsSeam().Get();
    windows.animationsOn = &animation_window::AnimationsOn;
    windows.makeAnimationWindow = &animation_window::MakeAnimationWindow;
    windows.canPlayCue = &AnimationWindow::CanPlay;
    windows.cueSound = &AnimationWindow::SoundFor;
    WindowCallsSeam().Set(windows);
}

void InstallARMTargetWindow()
{
    // The attack order's ARM target selection.
    WindowCalls windows = WindowCallsSeam().Get();
    windows.openARMTargetSelection = &ARMTargetWindow::Open;
    WindowCallsSeam().Set(windows);
}

void InstallWeaponAllocationWindow()
{
    // The attack order's weapon allocation dialog, opened by the simulation.
    SimulationCalls attack = SimulationCallsSeam().Get();
    attack.allocateWeapons = &ui2game_calls::AllocateWeapons;
    SimulationCallsSeam().Set(attack);
}

void InstallFileDialogCalls()
{
    // The Load File road, unless the map windows' own is there.
    WindowsCalls calls = WindowsCallsSeam().Get();
    if (calls.openLoadFileDialog != nullptr)
        return;   // the map windows' own road stays
    calls.openLoadFileDialog = &OpenLoadFileDialog;
    WindowsCallsSeam().Set(calls);
}

void InstallGameMessageWindow()
{
    // The game message windows the bridge opens.
    WindowCalls windows = WindowCallsSeam().Get();
    windows.makeMessageWindow = &MakeGameMessageWindow;
    WindowCallsSeam().Set(windows);
}

void InstallReloadDialog()
{
    // The reload dialog of a replenishment.
    WindowCalls windows = WindowCallsSeam().Get();
    windows.openReloadWeaponSelection = &OpenReloadDialog;
    WindowCallsSeam().Set(windows);
}

void InstallMovieMaker()
{
    // The movie maker, stopped and started by every load.
    SimulationCalls files = SimulationCallsSeam().Get();
    files.startMovieMaker = &StartMovieMaker;
    files.stopMovieMaker = &StopMovieMaker;
    SimulationCallsSeam().Set(files);
}

void InstallPatrolSetup()
{
    // The formation windows' answers the sector launch reads.
    WindowCalls calls = WindowCallsSeam().Get();
    calls.getFormationPick = &GetFormationWindowPick;
    calls.getFormationUnit = &GetFormationWindowUnit;
    WindowCallsSeam().Set(calls);
}

void InstallAirOpsWindow()
{
    // The air operations window the launch lists open.
    WindowCalls windows = WindowCallsSeam().Get();
    windows.makeAirOperationsWindow = &MakeAirOpsWindow;
    WindowCallsSeam().Set(windows);
}

// ---- installed by the program's start-up, with a screen or without ----

void InstallRecordLookups()
{
    // The record names of the victory texts.
    MissionsCalls names = MissionsCallsSeam().Get();
    names.copyRecordName = &RecordLookup::CopyRecordName;
    names.copyPlaneRecordName = &RecordLookup::CopyPlaneRecordName;
    names.copySubRecordName = &RecordLookup::CopySubRecordName;
    names.copyShipRecordName = &RecordLookup::CopyShipRecordName;
    names.copyFacilityRecordName = &RecordLookup::CopyFacilityRecordName;
    MissionsCallsSeam().Set(names);

    // The sensor names and role words of a contact's sensor lines.
    EngagementCalls roles = EngagementCallsSeam().Get();
    roles.findRecordName = &FindRecordName;
    roles.getSensorRoleText = &GetSensorRoleText;
    EngagementCallsSeam().Set(roles);
}
