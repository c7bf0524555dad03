// ScreenSeams.cpp: the calls a start with a screen installs.
#include "windows/ScreenSeams.h"

#include <string>

#include "annex/PlatformList.h"
#include "bridge/WindowCalls.h"
#include "bridge/sndlink.h"
#include "core/ResourceText.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/TimeCompression.h"
#include "widgets/AllegroStartup.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ARMTargetWindow.h"
#include "windows/AirOpsWindow.h"
#include "windows/DatabaseViewer.h"
#include "windows/DifficultyWindow.h"
#include "windows/EditMissionsWindow.h"
#include "windows/AnimationWindow.h"
#include "windows/ErrorServices.h"
#include "windows/EvaluationWindow.h"
#include "windows/FileDialog.h"
#include "windows/FliPlayer.h"
#include "windows/GameClockWindow.h"
#include "windows/GameMessageWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MissionNames.h"
#include "windows/MovieMaker.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/PanelButton.h"
#include "windows/PaletteFile.h"
#include "windows/PatrolSetup.h"
#include "windows/PcxPicture.h"
#include "windows/PictureMessageBox.h"
#include "windows/ReloadDialog.h"
#include "windows/ScenarioSelectionWindow.h"
#include "windows/SensorDialog.h"
#include "windows/SideSetupWindow.h"
#include "windows/SpeedDialog.h"
#include "windows/SymbolSet.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WeaponAllocationWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"

namespace {

// The item-table window of the time-compression dialog.
constexpr uint16_t TIME_COMPRESSION_WINDOW = 6;

// The introduction's sample, from the start of its play to its stop.
SAMPLE* gIntroSample = nullptr;

void ScreenSeamsBuildSoundManager()
{
    sndlink::build_sound_manager();
}

// Start-up names the sample by its path in the introduction folder;
// sndlink::PlayWavFile takes the name within that folder.
bool PlayIntroSample(const std::string& path)
{
    const std::string& folder = gIniSettings.introDir;
    const std::string name = path.compare(0, folder.size(), folder) == 0 ? path.substr(folder.size()) : path;
    sndlink::DestroySample(gIntroSample);
    gIntroSample = sndlink::PlayWavFile(name.c_str());
    return gIntroSample != nullptr;
}

void StopIntroSample()
{
    sndlink::DestroySample(gIntroSample);
    gIntroSample = nullptr;
}

void PlayTitleAnimation(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    FliPlayer::Play(path.c_str(), x, y, x + width, y + height);
}

bool IsWindowKindOpen(uint16_t kind)
{
    return HasWindowOfType(UI_WIDGET::desktop, kind);
}

UI_WIDGET* FirstWindowOfType(uint16_t type)
{
    UI_WIDGET* window = nullptr;
    return FindWindowByType(UI_WIDGET::desktop, type, window) ? window : nullptr;
}

void CloseGameWindows()
{
    Interface::CloseGameWindows();
}

// The time-compression dialog: item-table window 6, titled by the dialog's
// resource text, over the command (the window owns it from now on).
void OpenCompressionDialog(int32_t resourceID, CommandMessage* command)
{
    const std::string title = ResourceString(resourceID);
    OpenItemTableWindow(title.c_str(), TIME_COMPRESSION_WINDOW, command, 0);
}

// The loading flag as installed before the viewers' block (the interface's).
void (*setLoadingBeforeViewers)(bool loading) = nullptr;

// The loading flag, with the database viewers closed as a load starts.
void SetLoadingClosingViewers(bool loading)
{
    if (loading)
        CloseDatabaseViewers();
    if (setLoadingBeforeViewers != nullptr)
        setLoadingBeforeViewers(loading);
}

}  // namespace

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
    startup.buildSoundManager = &ScreenSeamsBuildSoundManager;
    startup.playIntroSample = &PlayIntroSample;
    startup.stopIntroSample = &StopIntroSample;
    startup.playTitleAnimation = &PlayTitleAnimation;
    // The title picture, shown while the sound manager is built.
    startup.showTitlePicture = &ShowTitlePicture;
    SimulationCallsSeam().Set(startup);

    // The window layout section of the scenario files, and the loading
    // flag that a scenario's start sets around the load.
    InstallWindowLayoutHooks();
    WindowCalls layoutCalls = WindowCallsSeam().Get();
    layoutCalls.setLoading = &Interface::SetLoading;
    WindowCallsSeam().Set(layoutCalls);

    WindowCalls windows = WindowCallsSeam().Get();
    windows.closeGameWindows = &CloseGameWindows;
    windows.updateWindows = &Interface::UpdateWindows;
    windows.postToMessageLog = &WindowReports::PostToMessageLog;
    windows.findWindowByType = &FirstWindowOfType;
    // The end-of-scenario picture boxes.
    windows.makePictureWindow = &MakeEndOfScenarioBox;
    WindowCallsSeam().Set(windows);

    // The scenario selection: at start-up without a file, and after a game ends.
    windows = WindowCallsSeam().Get();
    windows.startScenarioSelection = &StartScenarioSelection;
    WindowCallsSeam().Set(windows);

    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.isWindowKindOpen = &IsWindowKindOpen;
    SimulationCallsSeam().Set(arena);

    // The word lists of the proposed mission names, loaded with every Arena.
    arena = SimulationCallsSeam().Get();
    arena.loadMissionNames = &LoadMissionNameLists;
    SimulationCallsSeam().Set(arena);

    SetCompressionDialogOpener(&OpenCompressionDialog);

    InstallWindowReports();

    // The End of Scenario Evaluation window and the victory texts it shows.
    InstallEvaluationWindowCalls();
    // The animation window of the game's cues.
    InstallAnimationWindowCalls();

    // The attack order's dialogs: the ARM target window and the weapon
    // allocation window.
    InstallARMTargetWindow();
    InstallWeaponAllocationWindow();

    // The unit status window's record in the window layout section.
    InstallUnitStatusWindow();

    // The side set-up window, where a scenario still to be set up starts.
    InstallSideSetupCalls();

    // The Difficulty Level window behind the side set-up window's
    // "Difficulty" button.
    InstallDifficultyWindow();

    // The game clock window: the clock the bridge shows in it after every
    // game step, and its record of the window layout section.
    InstallGameClockWindow();

    // The Order of Battle window, rebuilt from its layout record.
    InstallOrderOfBattleLayout();

    // The file dialog: the Load File road of the scenario selection.
    InstallFileDialogCalls();

    // The speed dialog and the game message windows the bridge opens (the
    // fatal report's text among the messages).
    InstallGameMessageWindow();

    // The reload dialog a replenishment of one of the player's units opens.
    InstallReloadDialog();

    // The database viewers close before a load frees the tables they read,
    // and at the start of every load, accepted or refused.
    Annex::SetViewerTablesUsersClose(&CloseDatabaseViewers);
    WindowCalls loading = WindowCallsSeam().Get();
    if (loading.setLoading != &SetLoadingClosingViewers)
        setLoadingBeforeViewers = loading.setLoading;
    loading.setLoading = &SetLoadingClosingViewers;
    WindowCallsSeam().Set(loading);

    // The movie maker: stopped and started by every load, ticked after every
    // refresh of the game windows.
    InstallMovieMaker();

    // The Edit Missions window behind the Create Mission window's "Edit now".
    InstallEditMissionsWindow();
    // The sensor dialog behind the tool buttons, and the formation windows'
    // answers that the aircraft patrol set-up's sector launch reads.
    InstallSensorDialog();
    InstallPatrolSetup();
    // The picture buttons of the map windows: a pick that ends pops the
    // strip of its button back up.
    InstallPanelButtons();
    // The air operations window the launch lists open, one at a time (a list
    // refused while one is open is deleted).
    InstallAirOpsWindow();
}
