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
#include <string>

#include "app/ProgramMain.h"
#include "app/StartupSeams.h"
#include "core/gam2arena.h"
#include "engagement/ContactCalls.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/SensorRoleCalls.h"
#include "engagement/WeaponFireCalls.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/MissionCalls.h"
#include "missions/RecordNameCalls.h"
#include "missions/SideUnitCalls.h"
#include "missions/VictoryCalls.h"
#include "simulation/AircraftCues.h"
#include "simulation/Arena.h"
#include "simulation/AttackEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/ScenarioFile.h"
#include "simulation/StartupCalls.h"
#include "units/AirGroupBridge.h"
#include "units/GroupBridge.h"
#include "units/PlaneBridge.h"
#include "units/PlaneRecBridge.h"
#include "units/SideRecords.h"
#include "units/StationBridge.h"
#include "units/Status.h"
#include "units/ThreatPolyBridge.h"
#include "units/UnitBridge.h"
#include "units/UnitCreation.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"
#include "world/game2ui.h"

namespace {

// The members that may stay empty after a start without a screen, and why.
// Shorten this table as their owners install them.
struct Exception {
    const char* member;   // "Structure.member"
    const char* owner;
};
const Exception kLeftEmpty[] = {
    // The screen: a start without one leaves these out (LeaveOutTheScreen).
    {"StartupCalls.startAllegro", "screen"},
    {"StartupCalls.installKeyboard", "screen"},
    {"StartupCalls.installMouse", "screen"},
    {"StartupCalls.exitAllegro", "screen"},
    {"StartupCalls.clearKeyboardBuffer", "screen"},
    {"StartupCalls.setMouseSpeed", "screen"},
    {"StartupCalls.loadPaletteFile", "screen"},
    {"StartupCalls.savePaletteFile", "screen"},
    {"StartupCalls.buildSoundManager", "screen"},
    {"StartupCalls.setGraphicsMode640x480", "screen"},
    {"StartupCalls.showTitlePicture", "screen"},
    {"StartupCalls.playIntroSample", "screen"},
    {"StartupCalls.stopIntroSample", "screen"},
    {"StartupCalls.playTitleAnimation", "screen"},

    // A start with a screen installs it with the windows (InstallScreenSeams):
    // without a desktop no window is open.
    {"ArenaCalls.isWindowKindOpen", "screen"},
    // The mission name lists: a start without a screen loads none.
    {"ArenaCalls.loadMissionNames", "screen"},
    // A headless run installs it for its own length (RunHeadless): at start-up
    // the pair phase takes one pair a call.
    {"ArenaCalls.idleBetweenSteps", "headless run"},

    // The windows: their answer without a desktop stands until they are built.
    {"ScenarioFileCalls.startMovieMaker", "windows: movie maker"},
    {"ScenarioFileCalls.stopMovieMaker", "windows: movie maker"},

    // No file keeps the scenario's flag and mode words: the seam's own answer,
    // 0, is theirs (orders are cleared, allocation windows stay modal).
    {"SideUnitCalls.getScenarioFlags", "none: the scenario's flag word is 0"},
    {"SideUnitCalls.getScenarioMode", "none: the scenario's mode word is 0"},

    // No one answers it yet: a mount never sends itself to the magazines for
    // rounds on equal counters.
    {"UnitsCalls.roundCountersEqual", "none: still to be built"},
};

// What a seam holds now, leaving it as it is.
template <typename Calls>
Calls Peek(Calls (*set)(const Calls&))
{
    const Calls now = set(Calls{});
    set(now);
    return now;
}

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
        previousStartup = GetStartupCalls();
        ResetArenaStepState();
        StartupCalls calls = GetStartupCalls();
        calls.shutdownWorld = &ShutdownWorld;
        SetStartupCalls(calls);
        LeaveOutTheScreen();
        ASSERT_EQ(BuildWorld(), ExitCode::NORMAL);
        InstallStartupSeams(false);
    }
    void TearDown() override
    {
        ShutdownWorld();
        ResetArenaStepState();
        SetStartupCalls(previousStartup);
    }
    StartupCalls previousStartup;
};

TEST_F(StartupCallsComplete, EveryCallOfTheLowerLayersHasAnAnswer)
{
    gWalked.clear();
    {
        const gam2arena::SideListCalls now = Peek(&gam2arena::SetSideListCalls);
        Check("SideListCalls", sizeof now, {
            MEMBER(findSide),
            MEMBER(getCurrentSide),
            MEMBER(setCurrentSide),
            MEMBER(getSideList),
        });
    }
    {
        const ContactCalls now = Peek(&SetContactCalls);
        Check("ContactCalls", sizeof now, {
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
        });
    }
    {
        const LaunchWindowCalls now = Peek(&SetLaunchWindowCalls);
        Check("LaunchWindowCalls", sizeof now, {
            MEMBER(getFormationPick),
            MEMBER(getFormationUnit),
            MEMBER(openAirOperations),
        });
    }
    {
        const WeaponFireCalls now = Peek(&SetWeaponFireCalls);
        Check("WeaponFireCalls", sizeof now, {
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
            MEMBER(getArenaStateWord),
        });
    }
    {
        const MissionAircraftCalls now = Peek(&SetMissionAircraftCalls);
        Check("MissionAircraftCalls", sizeof now, {
            MEMBER(roleClass),
            MEMBER(removeMissionEvents),
            MEMBER(setPosture),
            MEMBER(getCapabilities),
        });
    }
    {
        const MissionCalls now = Peek(&SetMissionCalls);
        Check("MissionCalls", sizeof now, {
            MEMBER(makeMissionEvent),
            MEMBER(makeSetSensorsEvent),
            MEMBER(makeAttackExecutionEvent),
            MEMBER(getSide),
            MEMBER(notifyParentUnit),
            MEMBER(makeShareContactsEvent),
            MEMBER(joinGroup),
        });
    }
    {
        const RecordNameCalls now = Peek(&SetRecordNameCalls);
        Check("RecordNameCalls", sizeof now, {
            MEMBER(copyRecordName),
            MEMBER(copyPlaneRecordName),
            MEMBER(copySubRecordName),
            MEMBER(copyShipRecordName),
            MEMBER(copyFacilityRecordName),
        });
    }
    {
        const SideUnitCalls now = Peek(&SetSideUnitCalls);
        Check("SideUnitCalls", sizeof now, {
            MEMBER(getScenarioFlags),
            MEMBER(getScenarioMode),
            MEMBER(cancelAircraftLaunches),
        });
    }
    {
        const VictoryCalls now = Peek(&SetVictoryCalls);
        Check("VictoryCalls", sizeof now, {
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
        const AircraftCueCalls now = Peek(&SetAircraftCueCalls);
        Check("AircraftCueCalls", sizeof now, {
            MEMBER(showPlaneLaunchAnimation),
            MEMBER(showPlaneLandAnimation),
        });
    }
    {
        const ArenaCalls now = Peek(&SetArenaCalls);
        Check("ArenaCalls", sizeof now, {
            MEMBER(saveGame),
            MEMBER(refreshGameWindows),
            MEMBER(isWindowKindOpen),
            MEMBER(yieldTimeslice),
            MEMBER(resetCueCount),
            MEMBER(makeRemoveEmptyEntryEvent),
            MEMBER(loadMissionNames),
            MEMBER(idleBetweenSteps),
        });
    }
    {
        const AttackCalls now = Peek(&SetAttackCalls);
        Check("AttackCalls", sizeof now, {
            MEMBER(allocateWeapons),
            MEMBER(checkAttackAssignments),
            MEMBER(makeEmitterSelectionEvent),
        });
    }
    {
        const UnitRemovalCalls now = Peek(&SetUnitRemovalCalls);
        Check("UnitRemovalCalls", sizeof now, {
            MEMBER(deleteUnit),
            MEMBER(unitDeleted),
        });
    }
    {
        const ReplenishCalls now = Peek(&SetReplenishCalls);
        Check("ReplenishCalls", sizeof now, {
            MEMBER(openReloadWeaponSelection),
            MEMBER(setBusyCursor),
            MEMBER(setNormalCursor),
        });
    }
    {
        const ScenarioFileCalls now = Peek(&SetScenarioFileCalls);
        Check("ScenarioFileCalls", sizeof now, {
            MEMBER(startMovieMaker),
            MEMBER(stopMovieMaker),
        });
    }
    {
        const StartupCalls now = Peek(&SetStartupCalls);
        Check("StartupCalls", sizeof now, {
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
        const AirGroupBridgeCalls now = Peek(&SetAirGroupBridgeCalls);
        Check("AirGroupBridgeCalls", sizeof now, {
            MEMBER(missionUnitEvent),
            MEMBER(getLandDestination),
        });
    }
    {
        const GroupBridgeCalls now = Peek(&SetGroupBridgeCalls);
        Check("GroupBridgeCalls", sizeof now, {
            MEMBER(setUnitGroup),
            MEMBER(setPlaneMissions),
            MEMBER(areHostile),
            MEMBER(doctrineDecision),
            MEMBER(getCurrentSideID),
            MEMBER(getGameOptions),
            MEMBER(pathChanged),
            MEMBER(collectContacts),
            MEMBER(findContact),
            MEMBER(entryAddMember),
            MEMBER(entryRemoveMember),
        });
    }
    {
        const PlaneBridgeCalls now = Peek(&SetPlaneBridgeCalls);
        Check("PlaneBridgeCalls", sizeof now, {
            MEMBER(postGameMessage),
            MEMBER(areFriendly),
            MEMBER(getBaseName),
            MEMBER(getUnitMissionInfo),
            MEMBER(missionReleaseUnit),
            MEMBER(checkVictoryConditions),
            MEMBER(isOwnUnit),
            MEMBER(getClassification),
        });
    }
    {
        const PlaneRecCalls now = Peek(&SetPlaneRecCalls);
        Check("PlaneRecCalls", sizeof now, {
            MEMBER(tellMission),
            MEMBER(tellMissionChanged),
            MEMBER(tellPlaneRecSplit),
            MEMBER(tellLoadoutChanged),
            MEMBER(askMission),
            MEMBER(missionTest),
            MEMBER(addPlaneRecToMission),
            MEMBER(addPlaneRecID),
            MEMBER(sideExists),
            MEMBER(checkVictoryConditions2),
            MEMBER(canFireAt),
            MEMBER(launchStrike),
        });
    }
    {
        const SideCalls now = Peek(&SetSideCalls);
        Check("SideCalls", sizeof now, {
            MEMBER(getKey),
            MEMBER(addUnit),
            MEMBER(removeUnit),
            MEMBER(evaluateContact),
            MEMBER(getContact),
            MEMBER(getContactKey),
            MEMBER(getContactAim),
            MEMBER(addContactThreat),
            MEMBER(sideExists),
            MEMBER(isFocusUnit),
            MEMBER(clearFocus),
        });
    }
    {
        const StationBridgeCalls now = Peek(&SetStationBridgeCalls);
        Check("StationBridgeCalls", sizeof now, {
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
        });
    }
    {
        const UnitsCalls now = UnitsCallsSeam().Get();
        Check("UnitsCalls", sizeof now, {
            MEMBER(makeSetSpeedEvent),
            MEMBER(makeDeleteUnitEvent),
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
            MEMBER(reload),
            MEMBER(roundCountersEqual),
            MEMBER(transferFromMagazines),
            MEMBER(getLongestReach),
            MEMBER(getShortestReach),
            MEMBER(sumWeaponRatings),
            MEMBER(fireWeapon),
            MEMBER(launch),
            MEMBER(queryEngagements),
            MEMBER(pointDefenseShot),
            MEMBER(findGuidance),
            MEMBER(launchAtPosition),
            MEMBER(launchAtUnit),
            MEMBER(move),
            MEMBER(pairStep),
            MEMBER(missileAttack),
            MEMBER(resolveImpact),
            MEMBER(detonateWithoutTarget),
            MEMBER(pointDefense),
            MEMBER(buildEngagementList),
            MEMBER(detectUnit),
            MEMBER(updatePairDetection),
            MEMBER(updateDataLink),
            MEMBER(reportToBase),
            MEMBER(buildJammingEntry),
            MEMBER(leaveDataLink),
            MEMBER(noteHostileAct),
            MEMBER(getSonarRingSpacing),
            MEMBER(unitDestroyed),
            MEMBER(setUnitPath),
            MEMBER(detachFromGroup),
            MEMBER(legValidForUnit),
            MEMBER(getMountStatusText),
            MEMBER(getStatus),
            MEMBER(getSensorText),
        });
    }
    {
        const SensorRoleCalls now = Peek(&SetSensorRoleCalls);
        Check("SensorRoleCalls", sizeof now, {
            MEMBER(findRecordName),
            MEMBER(getSensorRoleText),
        });
    }
    {
        const ThreatPolyCalls now = Peek(&SetThreatPolyCalls);
        Check("ThreatPolyCalls", sizeof now, {
            MEMBER(updateAllMissions),
        });
    }
    {
        const UnitCreationCalls now = Peek(&SetUnitCreationCalls);
        Check("UnitCreationCalls", sizeof now, {
            MEMBER(openSideRecord),
            MEMBER(addUnit),
            MEMBER(processUnitMission),
        });
    }
    {
        const Game2UI2::PlayerSideCalls now = Peek(&Game2UI2::SetPlayerSideCalls);
        Check("PlayerSideCalls", sizeof now, {
            MEMBER(getCurrentSideID),
        });
    }
    {
        const Game2UI2::ThreatZoneCalls now = Peek(&Game2UI2::SetThreatZoneCalls);
        Check("ThreatZoneCalls", sizeof now, {
            MEMBER(getThreatZoneList),
        });
    }
    {
        const game2ui::PlayerViewCalls now = Peek(&game2ui::SetPlayerViewCalls);
        Check("PlayerViewCalls", sizeof now, {
            MEMBER(isVisibleToPlayer),
            MEMBER(isContactOfPlayer),
        });
    }

    // Every listed member is one of the walked ones.
    for (const Exception& e : kLeftEmpty)
        EXPECT_NE((gWalked + " ").find(" " + std::string(e.member) + " "), std::string::npos)
            << e.member << " names no walked member";
}

#undef MEMBER

}  // namespace
