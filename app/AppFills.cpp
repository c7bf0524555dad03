// AppFills.cpp: every call the program fills into the layers below it, in
// one list.
#include "app/AppFills.h"

#include <chrono>
#include <thread>

#include "annex/AnnexTables.h"
#include "app/MainLoop.h"
#include "app/ProgramMain.h"
#include "bridge/BridgeFills.h"
#include "bridge/ScenarioStart.h"
#include "core/AllocationCheck.h"
#include "engagement/Contact.h"
#include "engagement/EngagementFills.h"
#include "engagement/SensorClasses.h"
#include "engagement/UnitDetection.h"
#include "engagement/WeaponRun.h"
#include "mapwin/MapwinFills.h"
#include "missions/MissionCalls.h"
#include "missions/MissionsFills.h"
#include "missions/unit2gam.h"
#include "simulation/AirOrders.h"
#include "simulation/AircraftEvents.h"
#include "simulation/Arena.h"
#include "simulation/AttackEvents.h"
#include "simulation/ContactEvents.h"
#include "simulation/EventFactory.h"
#include "simulation/MissionEvents.h"
#include "simulation/MultiActionEvent.h"
#include "simulation/PathReturnHandling.h"
#include "simulation/ReloadEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/TankerEvent.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "units/UnitClasses.h"
#include "units/UnitCreation.h"
#include "units/UnitsCalls.h"
#include "units/UnitsFills.h"
#include "widgets/GraphicsSetup.h"
#include "windows/AnimationWindow.h"
#include "windows/MountReport.h"
#include "windows/RecordLookup.h"
#include "windows/WindowLayout.h"
#include "windows/WindowsFills.h"

namespace app_fills {

// The pacing phase waits for the next real second: the time slice goes to
// the rest of the machine for a millisecond.
void YieldTimeslice()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace app_fills

void InstallStartupSeams(bool autoSaveOn)
{
    // The unit model's derived figures and sensors, before any unit is built.
    RegisterUnitClasses();
    InstallAircraftFigures();
    InstallEngagementSeams();

    // Events: the factory of saved event lists and the makers of the layers
    // below; a unit's side contact records and sides.
    InstallSimulationSeams();

    // The bridge: the Arena accessors, the sound manager's play, the window
    // services, the player side and view, the leg test and the map objects.
    InstallBridgeSeams();

    // Sides, missions and victory (a unit's records and sides are the
    // simulation's, InstallUnitRecordAnswers above): the unit model's and
    // the contact records' mission calls, then the victory entry points.
    InstallSideMissionCalls();
    InstallVictoryBridge();

    // The Arena's outward calls (the empty-entry maker is the removal events').
    SimulationCalls arena = SimulationCallsSeam().Get();
    arena.saveGame = &ui2map::SaveGame;
    arena.yieldTimeslice = &app_fills::YieldTimeslice;
    SimulationCallsSeam().Set(arena);
    SetAutoSave(autoSaveOn);

    // The database lookups: record name copies, the contacts' sensor roles
    // and the mounts' status tables.
    InstallRecordLookups();
    UnitsCalls unitBridge = UnitsCallsSeam().Get();
    unitBridge.getMountStatusText = &MountStatusText;
    UnitsCallsSeam().Set(unitBridge);
}

void InstallShutdownWorld()
{
    // The world's shutdown, for the failure paths of start-up.
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.shutdownWorld = &ShutdownWorld;
    SimulationCallsSeam().Set(calls);
}

void LeaveOutTheScreen()
{
    // No Allegro, keyboard, mouse or palette file, and no wait for a key.
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.startAllegro = nullptr;
    calls.installKeyboard = nullptr;
    calls.installMouse = nullptr;
    calls.exitAllegro = nullptr;
    calls.clearKeyboardBuffer = nullptr;
    calls.waitForConsoleKey = &program_main::SkipConsoleWait;
    calls.setMouseSpeed = nullptr;
    calls.loadPaletteFile = nullptr;
    calls.savePaletteFile = nullptr;
    SimulationCallsSeam().Set(calls);
}

void InstallHeadlessLayoutReaders()
{
    // Saved games of a run with a screen carry window records: without a
    // desktop they are read and dropped; the zoom and formation windows'
    // records only their own readers know the length of.
    InstallWindowLayoutHooks();
    InstallZoomwinLayoutCalls();
    InstallFormationLayoutCalls();
}

void InstallOutOfMemoryExit()
{
    // The allocator's purge and last resort.
    InstallOutOfMemoryHandler(&PurgeResourceCache, &OutOfMemoryExit);
}

MainLoopSteps WorldLoopSteps(bool (*interfaceStep)())
{
    // The animation, the Interface, the screen, the world objects' steps and
    // the Arena's idle question.
    MainLoopSteps steps;
    steps.animationStep = &AnimationWindow::PlayDueFrame;
    steps.interfaceStep = interfaceStep;
    steps.refreshScreen = &fg_refresh_screen;
    steps.arenaStep = &main_loop::StepArena;
    steps.navigatorStep = &main_loop::StepNavigator;
    steps.environmentStep = &main_loop::StepEnvironment;
    steps.idleBetweenSteps = &IdleBetweenWindowedPasses;
    return steps;
}
