// PatrolSetupTest.cpp: the hand-over of an aircraft patrol set-up to the
// sector launch: the collected events pending for the formation window's
// sector and copied out with it, the station kind and pending group set, the
// air operations window opened in its station mode; a window that is not
// open or shows no group, where the events are dropped and nothing opens;
// and the formation windows' answers installed as the window calls.
#include <gtest/gtest.h>

#include <vector>

#include "PatrolWorld.h"
#include "bridge/WindowCalls.h"
#include "simulation/ScheduledEvents.h"
#include "support/SeamsInstalled.h"
#include "windows/WindowsFills.h"

namespace {

using namespace patrolworld;

constexpr int32_t DEGREE = 245760;
constexpr int32_t NM = 4096;

std::vector<uint16_t> Subjects(const Chain<Event>& events)
{
    std::vector<uint16_t> subjects;
    for (const Event* e = events.First(); e != nullptr; e = e->GetNext())
        subjects.push_back(e->GetSubject());
    return subjects;
}

class PatrolSetup : public PatrolWorld {
protected:
    void Collect(std::initializer_list<uint16_t> subjects)
    {
        for (uint16_t subject : subjects)
            gPatrolEvents.Append(new MissionSensorsEvent(subject));
    }
};

TEST_F(PatrolSetup, TheEventsJoinTheWindowsSectorAndTheStationModeOpens)
{
    formation->mCurrentAxis = 2;
    formation->mDragStart = NavVector(3 * NM, 10 * DEGREE);
    formation->mDragCurrent = NavVector(9 * NM, 40 * DEGREE);
    Collect({SHIP, CARRIER});
    ContinuePatrolSetup(FORMATION, 11);
    EXPECT_EQ(gPatrolEvents.First(), nullptr);
    ASSERT_EQ(Reached().airOperations.size(), 1u);
    EXPECT_EQ(Reached().airOperations[0].mode, 3);
    EXPECT_EQ(Reached().airOperations[0].entries, 2u);
    EXPECT_EQ(Reached().airOperations[0].groupPending, GROUP);
    EXPECT_EQ(gSectorLaunchGroup, GROUP);   // the group the launch turns the bearings by
    EXPECT_EQ(gSectorLaunchKind, 11);
    EXPECT_EQ(gLaunchWindowUnit, GROUP);
    EXPECT_EQ(gLaunchWindowFlag, 11);

    // Each reading, by the window or by the group it shows, copies the
    // sector and the events; the pending ones stay.
    for (uint16_t asked : {FORMATION, GROUP}) {
        SCOPED_TRACE(asked);
        SectorPick pick;
        ASSERT_TRUE(GetFormationWindowPick(asked, pick));
        EXPECT_EQ(pick.axis, 2);
        EXPECT_EQ(std::vector<int32_t>({pick.firstRange, pick.firstBearing, pick.secondRange, pick.secondBearing}),
                  std::vector<int32_t>({3 * NM, 10 * DEGREE, 9 * NM, 40 * DEGREE}));
        EXPECT_EQ(Subjects(pick.events), (std::vector<uint16_t>{SHIP, CARRIER}));
    }
    EXPECT_EQ(GetFormationWindowUnit(FORMATION), GROUP);

    // A sector drawn while the air operations window is open does not move
    // the pending launch.
    formation->mCurrentAxis = 0;
    formation->mDragStart = NavVector(1 * NM, 200 * DEGREE);
    formation->mDragCurrent = NavVector(4 * NM, 220 * DEGREE);
    {
        SectorPick pick;
        ASSERT_TRUE(GetFormationWindowPick(GROUP, pick));
        EXPECT_EQ(pick.axis, 2);
        EXPECT_EQ(std::vector<int32_t>({pick.firstRange, pick.firstBearing, pick.secondRange, pick.secondBearing}),
                  std::vector<int32_t>({3 * NM, 10 * DEGREE, 9 * NM, 40 * DEGREE}));
    }

    // A later set-up's events replace the pending ones.
    Collect({CARRIER});
    ContinuePatrolSetup(FORMATION, 4);
    SectorPick pick;
    ASSERT_TRUE(GetFormationWindowPick(FORMATION, pick));
    EXPECT_EQ(Subjects(pick.events), (std::vector<uint16_t>{CARRIER}));
}

TEST_F(PatrolSetup, WithoutAFormationWindowOfAGroupTheEventsAreDropped)
{
    struct Row {
        const char* why;
        uint16_t windowType;
        uint16_t shown;
    };
    const Row rows[] = {
        {"no window of the type", FORMATION + 1, GROUP},
        {"not a formation window's type", 1003, GROUP},
        {"a window showing a ship", FORMATION, SHIP},
        {"a window showing nothing", FORMATION, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.why);
        formation->unitID = r.shown;
        Collect({SHIP});
        ContinuePatrolSetup(r.windowType, 7);
        EXPECT_EQ(gPatrolEvents.First(), nullptr);
        EXPECT_TRUE(Reached().airOperations.empty());
        EXPECT_EQ(gSectorLaunchGroup, 0);
        SectorPick pick;
        if (GetFormationWindowPick(FORMATION, pick)) {
            EXPECT_EQ(pick.events.First(), nullptr);
        }
    }
    SectorPick untouched;
    untouched.axis = 9;
    EXPECT_FALSE(GetFormationWindowPick(FORMATION + 1, untouched));
    EXPECT_FALSE(GetFormationWindowPick(CARRIER, untouched));   // a unit no window shows
    EXPECT_EQ(untouched.axis, 9);
    EXPECT_EQ(GetFormationWindowUnit(FORMATION + 1), 0);
}

TEST_F(PatrolSetup, TheFormationWindowsAnswersAreInstalledAsWindowCalls)
{
    InstallPatrolSetup();
    EXPECT_EQ(WindowCallsSeam().Get().getFormationPick, &GetFormationWindowPick);
    EXPECT_EQ(WindowCallsSeam().Get().getFormationUnit, &GetFormationWindowUnit);
}

// A start with a screen installs the formation windows' answers; the test
// seams put the calls before them back.
TEST_F(PatrolSetup, AStartWithAScreenInstallsThem)
{
    WindowCalls withoutAnswers = WindowCallsSeam().Get();
    withoutAnswers.getFormationPick = nullptr;
    withoutAnswers.getFormationUnit = nullptr;
    const Seam<WindowCalls>::Override without(WindowCallsSeam(), withoutAnswers);
    {
        SeamsInstalled seams;
        EXPECT_EQ(WindowCallsSeam().Get().getFormationPick, &GetFormationWindowPick);
        EXPECT_EQ(WindowCallsSeam().Get().getFormationUnit, &GetFormationWindowUnit);
    }
    EXPECT_EQ(WindowCallsSeam().Get().getFormationPick, nullptr);
    EXPECT_EQ(WindowCallsSeam().Get().getFormationUnit, nullptr);
}

}  // namespace
