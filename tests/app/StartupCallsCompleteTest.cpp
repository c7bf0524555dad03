// StartupCallsCompleteTest.cpp: after a start without a screen, every call
// the lower layers declare for their owners above them has an answer, but
// for the calls listed below by name, which belong to the windows (they keep
// their answer of a run without a desktop until the windows install them) or
// are still to be built. A member that is empty and not listed fails, and so
// does a listed member that is installed (the list is to be shortened then)
// or that is no member of the walk;
// a call structure whose size no longer matches its walk fails too, so that a
// new member cannot slip past.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>

#include "annex/AnnexCalls.h"
#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "missions/MissionsCalls.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "units/UnitsCalls.h"
#include "world/WorldCalls.h"

namespace {

// The members that may stay empty after a start without a screen, and why.
// Shorten this table as their owners install them.
struct Exception {
    const char* member;   // "Structure.member"
    const char* owner;
};
const Exception kLeftEmpty[] = {
    // The screen: a start without one leaves these out (LeaveOutTheScreen).
    {"SimulationCalls.startAllegro", "screen"},
    {"SimulationCalls.installKeyboard", "screen"},
    {"SimulationCalls.installMouse", "screen"},
    {"SimulationCalls.exitAllegro", "screen"},
    {"SimulationCalls.clearKeyboardBuffer", "screen"},
    {"SimulationCalls.setMouseSpeed", "screen"},
    {"SimulationCalls.loadPaletteFile", "screen"},
    {"SimulationCalls.savePaletteFile", "screen"},
    {"SimulationCalls.buildSoundManager", "screen"},
    {"SimulationCalls.setGraphicsMode640x480", "screen"},
    {"SimulationCalls.showTitlePicture", "screen"},
    {"SimulationCalls.playIntroSample", "screen"},
    {"SimulationCalls.stopIntroSample", "screen"},
    {"SimulationCalls.playTitleAnimation", "screen"},

    // A start with a screen installs it with the windows (InstallScreenSeams):
    // without a desktop no window is open.
    {"SimulationCalls.isWindowKindOpen", "screen"},
    // The mission name lists: a start without a screen loads none.
    {"SimulationCalls.loadMissionNames", "screen"},
    // The map windows install the weapon's rings with their other seams.
    {"EngagementCalls.addTimedMapRing", "screen: map windows"},
    // A headless run installs it for its own length (RunHeadless): at start-up
    // the pair phase takes one pair a call.
    {"SimulationCalls.idleBetweenSteps", "headless run"},

    // The windows: their answer without a desktop stands until they are built.
    // The Attack Dialog: without it the simulation deletes the command.
    {"SimulationCalls.allocateWeapons", "windows: the Attack Dialog"},
    {"SimulationCalls.startMovieMaker", "windows: movie maker"},
    {"SimulationCalls.stopMovieMaker", "windows: movie maker"},
    // A start with a screen installs the time-compression dialog with the
    // windows (InstallWindowSeams); without one the dialog opens nothing.
    {"SimulationCalls.openCompressionDialog", "screen"},
    // The save's stream goes to the file itself; only a test filters it.
    {"SimulationCalls.filterSaveStream", "none: the save writes the file itself"},

    // Without them a weapon's lines go to the message log and the
    // after-action log themselves (WeaponRun::PostMessage, AddToAALog).
    {"EngagementCalls.addToAALog", "none: the after-action log itself"},

    // The reports keep standard output until the windows (or a headless
    // run, which main installs) install theirs.
    {"CoreCalls.fatal", "windows: reports"},
    {"CoreCalls.error", "windows: reports"},
    {"CoreCalls.post", "windows: reports"},
    // A headless run's tally watches the events handled while it lives.
    {"CoreCalls.watch", "headless run"},
    {"CoreCalls.handlingWatchContext", "headless run"},
    // The scenario file's hooks into the windows: without them the
    // stand-ins answer (main installs the layout ones for a headless run).
    {"CoreCalls.loadSymbolSet", "windows: symbol sets"},
    {"CoreCalls.symbolSet", "windows: symbol sets"},
    {"CoreCalls.saveWindowLayout", "windows: layout"},
    {"CoreCalls.loadWindowLayout", "windows: layout"},

    // The database viewers close with the annex tables they read; without a
    // desktop none is open.
    {"AnnexCalls.closeViewerTablesUsers", "windows: database viewers"},
    // The viewer loading sets its release when it makes its first table.
    {"AnnexCalls.releaseViewerTables", "viewer loading: its first table"},
    // Only tests and benchmarks watch the files a viewer load tries.
    {"AnnexCalls.tempAnnexOpened", "none: tests and benchmarks"},
};

struct Member {
    const char* name;
    bool installed;
};

#define MEMBER(field) Member{#field, now.field != nullptr}

const Exception* FindException(const std::string& member)
{
    for (const Exception& e : kLeftEmpty) {
        if (member == e.member)
            return &e;
    }
    return nullptr;
}

// Every member walked, as " Structure.member", to find listed members that
// name none (a member renamed or taken out leaves its line behind).
std::string gWalked;

void Check(const char* structure, size_t size, std::initializer_list<Member> members)
{
    using AnyCall = void (*)();
    EXPECT_EQ(size, members.size() * sizeof(AnyCall)) << structure << " has members this walk does not name";
    for (const Member& m : members) {
        const std::string name = std::string(structure) + "." + m.name;
        gWalked += " " + name;
        const Exception* const exception = FindException(name);
        if (exception == nullptr)
            EXPECT_TRUE(m.installed) << name << " is empty after start-up";
        else
            EXPECT_FALSE(m.installed) << name << " is installed now: take it off the list (" << exception->owner
                                      << ")";
    }
}

class StartupCallsComplete : public testing::Test {
protected:
    void SetUp() override
    {
        previousCalls = SimulationCallsSeam().Get();
        ResetArenaStepState();
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.shutdownWorld = &ShutdownWorld;
        SimulationCallsSeam().Set(calls);
        // The windows' scenario hooks, which an earlier headless run of main
        // leaves installed, are judged as a start leaves them.
        CoreCalls core = CoreCallsSeam().Get();
        core.saveWindowLayout = nullptr;
        core.loadWindowLayout = nullptr;
        previousCore.emplace(CoreCallsSeam(), core);
        // So are the windows' and the viewer tables' annex calls, which an
        // earlier test with a screen, or a table made, leaves installed.
        AnnexCalls annex = AnnexCallsSeam().Get();
        annex.closeViewerTablesUsers = nullptr;
        annex.releaseViewerTables = nullptr;
        annex.tempAnnexOpened = nullptr;
        previousAnnex.emplace(AnnexCallsSeam(), annex);
        LeaveOutTheScreen();
        ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
        InstallStartupSeams(false);
    }
    void TearDown() override
    {
        ShutdownWorld();
        ResetArenaStepState();
        SimulationCallsSeam().Set(previousCalls);
        previousAnnex.reset();
        previousCore.reset();
    }
    SimulationCalls previousCalls;
    std::optional<Seam<CoreCalls>::Override> previousCore;
    std::optional<Seam<AnnexCalls>::Override> previousAnnex;
};

TEST_F(StartupCallsComplete, EveryCallOfTheLowerLayersHasAnAnswer)
{
    gWalked.clear();
    {
        const AnnexCalls now = AnnexCallsSeam().Get();
        Check("AnnexCalls", sizeof now, {
            MEMBER(computeWeaponPerformance),
            MEMBER(usableRange),
            MEMBER(buildPerformanceTable),
            MEMBER(closeViewerTablesUsers),
            MEMBER(releaseViewerTables),
            MEMBER(tempAnnexOpened),
        });
    }
    {
        const CoreCalls now = CoreCallsSeam().Get();
        Check("CoreCalls", sizeof now, {
            MEMBER(fatal),
            MEMBER(error),
            MEMBER(post),
            MEMBER(watch),
            MEMBER(handlingWatchContext),
            MEMBER(loadSymbolSet),
            MEMBER(symbolSet),
            MEMBER(saveWindowLayout),
            MEMBER(loadWindowLayout),
            MEMBER(findSide),
            MEMBER(getCurrentSide),
            MEMBER(setCurrentSide),
            MEMBER(getSideList),
            MEMBER(makeEvent),
            MEMBER(playSound),
            MEMBER(findUnit),
        });
    }
    {
        const EngagementCalls now = EngagementCallsSeam().Get();
        Check("EngagementCalls", sizeof now, {
            MEMBER(makeContactUpdateEvent),
            MEMBER(makeRemoveEmptyEntryEvent),
            MEMBER(makeContactAreaEvent),
            MEMBER(setRelation),
            MEMBER(getRelation),
            MEMBER(canSelectUnit),
            MEMBER(onNewContact),
            MEMBER(getUnitContactFlags),
            MEMBER(getPlaneRecContactFlags),
            MEMBER(unitMayMarkContacts),
            MEMBER(planesMayMarkContacts),
            MEMBER(postGameMessage),
            MEMBER(getBaseName),
            MEMBER(findRecordName),
            MEMBER(getSensorRoleText),
            MEMBER(getFormationPick),
            MEMBER(getFormationUnit),
            MEMBER(openAirOperations),
            MEMBER(makeNewUnitEvent),
            MEMBER(makeGunFireEvent),
            MEMBER(makeReloadEvent),
            MEMBER(checkVictoryConditions2),
            MEMBER(recordViolation),
            MEMBER(recordUnitEvent),
            MEMBER(isContactOfPlayer),
            MEMBER(showWeaponFire),
            MEMBER(showWeaponAnimation),
            MEMBER(pointValidForType),
            MEMBER(makeWeaponTargetEvent),
            MEMBER(makeWeaponStepEvent),
            MEMBER(makeClearPathEvent),
            MEMBER(makeMultiActionEvent),
            MEMBER(showWeaponImpact),
            MEMBER(addTimedMapRing),
            MEMBER(addToAALog),
        });
    }
    {
        const MissionsCalls now = MissionsCallsSeam().Get();
        Check("MissionsCalls", sizeof now, {
            MEMBER(makeMissionEvent),
            MEMBER(makeSetSensorsEvent),
            MEMBER(makeAttackExecutionEvent),
            MEMBER(getSide),
            MEMBER(notifyParentUnit),
            MEMBER(makeShareContactsEvent),
            MEMBER(joinGroup),
            MEMBER(roleClass),
            MEMBER(removeMissionEvents),
            MEMBER(setPosture),
            MEMBER(getCapabilities),
            MEMBER(copyRecordName),
            MEMBER(copyPlaneRecordName),
            MEMBER(copySubRecordName),
            MEMBER(copyShipRecordName),
            MEMBER(copyFacilityRecordName),
            MEMBER(cancelAircraftLaunches),
            MEMBER(listSides),
            MEMBER(findSide),
            MEMBER(getSideText),
            MEMBER(showMessageWindow),
            MEMBER(runModalWindow),
            MEMBER(showEndOfGamePicture),
            MEMBER(showEvaluationText),
        });
    }
    {
        const SimulationCalls now = SimulationCallsSeam().Get();
        Check("SimulationCalls", sizeof now, {
            MEMBER(saveGame),
            MEMBER(refreshGameWindows),
            MEMBER(isWindowKindOpen),
            MEMBER(yieldTimeslice),
            MEMBER(resetCueCount),
            MEMBER(makeRemoveEmptyEntryEvent),
            MEMBER(loadMissionNames),
            MEMBER(idleBetweenSteps),
            MEMBER(updateClockWindow),
            MEMBER(allocateWeapons),
            MEMBER(openArmTargetWindow),
            MEMBER(showPlaneLaunchAnimation),
            MEMBER(showPlaneLandAnimation),
            MEMBER(unitDeleted),
            MEMBER(openReloadWeaponSelection),
            MEMBER(setBusyCursor),
            MEMBER(setNormalCursor),
            MEMBER(openCompressionDialog),
            MEMBER(startMovieMaker),
            MEMBER(stopMovieMaker),
            MEMBER(filterSaveStream),
            MEMBER(startAllegro),
            MEMBER(installKeyboard),
            MEMBER(installMouse),
            MEMBER(exitAllegro),
            MEMBER(clearKeyboardBuffer),
            MEMBER(waitForConsoleKey),
            MEMBER(setMouseSpeed),
            MEMBER(loadPaletteFile),
            MEMBER(savePaletteFile),
            MEMBER(buildSoundManager),
            MEMBER(setGraphicsMode640x480),
            MEMBER(showTitlePicture),
            MEMBER(playIntroSample),
            MEMBER(stopIntroSample),
            MEMBER(playTitleAnimation),
            MEMBER(shutdownWorld),
        });
    }
    {
        const UnitsCalls now = UnitsCallsSeam().Get();
        Check("UnitsCalls", sizeof now, {
            MEMBER(sideExists),
            MEMBER(isFocusUnit),
            MEMBER(clearFocus),
            MEMBER(tellMission),
            MEMBER(tellMissionChanged),
            MEMBER(tellPlaneRecSplit),
            MEMBER(tellLoadoutChanged),
            MEMBER(askMission),
            MEMBER(missionTest),
            MEMBER(addPlaneRecToMission),
            MEMBER(addPlaneRecID),
            MEMBER(checkVictoryConditions2),
            MEMBER(openSideRecord),
            MEMBER(addUnitToSide),
            MEMBER(processUnitMission),
            MEMBER(setUnitGroup),
            MEMBER(setPlaneMissions),
            MEMBER(areHostile),
            MEMBER(doctrineDecision),
            MEMBER(getGameOptions),
            MEMBER(pathChanged),
            MEMBER(collectContacts),
            MEMBER(findContact),
            MEMBER(entryAddMember),
            MEMBER(entryRemoveMember),
            MEMBER(missionUnitEvent),
            MEMBER(getLandDestination),
            MEMBER(postGameMessage),
            MEMBER(areFriendly),
            MEMBER(getBaseName),
            MEMBER(getUnitMissionInfo),
            MEMBER(missionReleaseUnit),
            MEMBER(checkVictoryConditions),
            MEMBER(computeIntercept),
            MEMBER(buildNavPath),
            MEMBER(createSonobuoyLeg),
            MEMBER(findSonobuoyType),
            MEMBER(refreshUnit),
            MEMBER(getUnitMissionID),
            MEMBER(canUnitEngage),
            MEMBER(findEngagingMount),
            MEMBER(userSetMissionUnitSensors),
            MEMBER(planeCapability),
            MEMBER(updateAllMissions),
            MEMBER(makeSetSpeedEvent),
            MEMBER(makeDeleteUnitEvent),
            MEMBER(dropQueuedAttacksOn),
            MEMBER(makeTowedArrayEvent),
            MEMBER(makeSetSensorsEvent),
            MEMBER(makeStationEvent),
            MEMBER(makeSetAltitudeEvent),
            MEMBER(makeLaunchAircraftEvent),
            MEMBER(getSensorSetting),
            MEMBER(makeMergeUnitEntriesEvent),
            MEMBER(makeSetCurrentEntryEvent),
            MEMBER(getMultiAction),
            MEMBER(switchesSensorType),
            MEMBER(makeLandEvent),
            MEMBER(makeMissionUnitEvent),
            MEMBER(makeUnitReadyEvent),
            MEMBER(getReadyRecordID),
            MEMBER(setReadyRecordID),
            MEMBER(makeMultiActionEvent),
            MEMBER(makeMultiActionAmounts),
            MEMBER(getLaunchRecordID),
            MEMBER(readdressLaunchEvent),
            MEMBER(makeDropSonobuoyEvent),
            MEMBER(makeLandOrRefuelEvent),
            MEMBER(unitDestroyed),
            MEMBER(setUnitPath),
            MEMBER(detachFromGroup),
            MEMBER(legValidForUnit),
            MEMBER(getMountStatusText),
        });
    }
    {
        const WorldCalls now = WorldCallsSeam().Get();
        Check("WorldCalls", sizeof now, {
            MEMBER(getCurrentSideID),
            MEMBER(getThreatZoneList),
            MEMBER(isVisibleToPlayer),
            MEMBER(isContactOfPlayer),
            MEMBER(handlePathReturn),
        });
    }

    // Every listed member is one of the walked ones.
    for (const Exception& e : kLeftEmpty)
        EXPECT_NE((gWalked + " ").find(" " + std::string(e.member) + " "), std::string::npos)
            << e.member << " names no walked member";
}

#undef MEMBER

}  // namespace
