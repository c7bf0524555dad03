// MissionCommandsTest.cpp: the windows' mission commands: without a player
// side each command with a text reports it once and answers its neutral
// value, the silent ones answer theirs, and a list or command handed over is
// deleted all the same; with the side, the settings of every mission, the
// standing mission's lists for any non-zero id, the refused checked merge,
// the side named by id, and a creation kind that makes nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MapWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/UI2SIDE.h"
#include "bridge/gam2side.h"
#include "core/CommandMessage.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsFills.h"
#include "missions/OpsStaff.h"
#include "missions/PlaneRecRef.h"
#include "units/UI2SIDE.h"
#include "units/UnitsCalls.h"

namespace {

using namespace mapworld;

// Commands whose deletion is counted.
int& Deleted()
{
    static int count = 0;
    return count;
}

CommandMessage* CountedCommand()
{
    return new CommandMessage(0, 0, 0, 0, nullptr, [](CommandMessage*) { ++Deleted(); });
}

class MissionCommands : public MapWorld {
protected:
    MissionCommands()
    {
        InstallSideCalls();
        InstallSideMissionCalls();
        Deleted() = 0;
    }
    ~MissionCommands() override
    {
        UninstallSideMissionCalls();
        UninstallSideCalls();
    }

    void DropPlayerSide() { arena->GetSideManager().SetPlayerSide(nullptr); }
    uint16_t MissionCount() const
    {
        uint16_t n = 0;
        for (const MissionRecord* m = player->GetOpsStaff()->First(); m; m = m->GetNext())
            ++n;
        return n;
    }
};

TEST_F(MissionCommands, WithoutASideEachCommandReportsItsTextOnceAndAnswersNeutrally)
{
    DropPlayerSide();
    const MissionNameRecord settings;
    IDList ids;
    struct Row {
        const char* text;
        std::function<bool()> neutral;   // true when the answer is the neutral one
    };
    const Row rows[] = {
        {"UI2SIDE::MissionNewName: no current side!", [] { UI2SIDE::MissionNewName("Cap", 3); return true; }},
        {"UI2SIDE::StopEditingMissions: no current side!", [] { UI2SIDE::StopEditingMissions(1); return true; }},
        {"UI2SIDE::GetUnAssigned: no current side!", [] { return UI2SIDE::GetUnAssigned(1) == nullptr; }},
        {"UI2SIDE::SetUnAssigned: no current side!", [] { UI2SIDE::SetUnAssigned(1, CountedCommand()); return true; }},
        {"UI2SIDE::GetAssigned: no current side!", [] { return UI2SIDE::GetAssigned(1) == nullptr; }},
        {"UI2SIDE::SetAssigned: no current side!", [] { UI2SIDE::SetAssigned(1, CountedCommand()); return true; }},
        {"UI2SIDE::GetMissionList: no current side!", [] { return UI2SIDE::GetMissionList() == nullptr; }},
        {"UI2SIDE::UserSetMissionUnitSensors: no current side!",
         [] { UI2SIDE::UserSetMissionUnitSensors(1); return true; }},
        {"UI2SIDE::DeleteMission: no current side!", [] { UI2SIDE::DeleteMission(9, 3); return true; }},
        {"UI2SIDE::CREATENEWMISSION: no current side!",
         [&] { return UI2SIDE::CREATENEWMISSION(9, "New", 1, settings, &ids) == 0; }},
        {"UI2SIDE::CREATENEWMISSION: no current side!",
         [&] { return UI2SIDE::CREATENEWMISSION(9, "New", 9, settings, 4, &ids) == 0; }},
    };
    for (const Row& row : rows) {
        reports.Clear();
        EXPECT_TRUE(row.neutral()) << row.text;
        EXPECT_EQ(reports.errors, std::vector<std::string>{row.text});
    }
    EXPECT_EQ(Deleted(), 2);   // both commands handed over

    // The silent forwarders.
    reports.Clear();
    UI2SIDE::MissionOperationA(3, &ids);
    UI2SIDE::MissionOperationB(3, &ids);
    UI2SIDE::SetMissionSetting(5, 0);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(0), 1);
    UI2SIDE::UpdateMissionPlanes(new PlaneRecRefList, 0);          // deleted
    UI2SIDE::UpdateMissionPlanesChecked(new PlaneRecRefList, 3);   // deleted
    EXPECT_EQ(UI2SIDE::GetMissionPlanes(1), nullptr);
    EXPECT_EQ(UI2SIDE::GetMissionInfo(1), "");
    EXPECT_EQ(UI2SIDE::GetMissionName(1), "");
    EXPECT_EQ(UI2SIDE::GetMissionSettings(1), nullptr);
    EXPECT_EQ(UI2SIDE::GetReferencePointText(1), nullptr);
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(MissionCommands, SettingMissionZeroChangesEveryMissionAndGettingItReadsTheHoldingMission)
{
    UI2SIDE::SetMissionSetting(1, 0);
    UI2SIDE::SetMissionSetting(7, 0);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION_ID), 7);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION2_ID), 7);
    UI2SIDE::SetMissionSetting(3, STANDING_MISSION2_ID);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(0), 3);
    EXPECT_EQ(UI2SIDE::GetMissionSetting(STANDING_MISSION_ID), 7);
}

TEST_F(MissionCommands, TheUnassignedListsAreTheStandingMissionsForAnyNonZeroId)
{
    EXPECT_EQ(UI2SIDE::GetUnAssigned(0), nullptr);
    CommandMessage* const units = UI2SIDE::GetUnAssigned(5);
    EXPECT_NE(units, nullptr);
    delete units;

    UI2SIDE::SetUnAssigned(0, CountedCommand());   // refused: deleted
    EXPECT_EQ(Deleted(), 1);
    UI2SIDE::SetUnAssigned(5, nullptr);            // nothing handed over
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(MissionCommands, TheCheckedMergeRefusesAMissingListOrMission)
{
    UI2SIDE::UpdateMissionPlanesChecked(new PlaneRecRefList, 0);   // refused: deleted
    UI2SIDE::UpdateMissionPlanesChecked(nullptr, STANDING_MISSION_ID);
    EXPECT_TRUE(reports.posts.empty());
}

// The game messages the missions post, by mission text.
std::vector<std::string>& Posted()
{
    static std::vector<std::string> texts;
    return texts;
}

TEST_F(MissionCommands, ThePointListsReachOnlyTheMissionNamed)
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.postGameMessage = [](uint16_t, uint16_t, const char* text, uint16_t, char) { Posted().push_back(text); };
    const Seam<UnitsCalls>::Override previous(UnitsCallsSeam(), calls);
    Posted().clear();
    IDList ids;
    ids.Insert(new IDNode(1));

    // The standing missions take no points: each call has the mission say so once.
    UI2SIDE::MissionOperationA(STANDING_MISSION_ID, &ids);
    EXPECT_EQ(Posted().size(), 1u);
    UI2SIDE::MissionOperationB(STANDING_MISSION2_ID, &ids);
    EXPECT_EQ(Posted().size(), 2u);
    UI2SIDE::MissionOperationA(77, &ids);   // no such mission
    UI2SIDE::MissionOperationB(77, &ids);
    EXPECT_EQ(Posted().size(), 2u);
    EXPECT_NE(ids.First(), nullptr);   // the list stays the caller's

    // A refused checked merge tells the player nothing.
    UI2SIDE::UpdateMissionPlanesChecked(new PlaneRecRefList, 0);
    EXPECT_EQ(Posted().size(), 2u);
}

TEST_F(MissionCommands, ASideNamedByIdMustExistEvenWithAPlayerSide)
{
    UI2SIDE::DeleteMission(9, STANDING_MISSION2_ID);
    EXPECT_EQ(reports.errors, std::vector<std::string>{"UI2SIDE::DeleteMission: no current side!"});
    EXPECT_EQ(MissionCount(), 2);
}

TEST_F(MissionCommands, CreationKindEightMakesNothing)
{
    IDList ids;
    ids.Insert(new IDNode(1));
    const MissionNameRecord settings;
    EXPECT_EQ(UI2SIDE::CREATENEWMISSION(PLAYER, "Eight", 8, settings, &ids), 0);
    EXPECT_EQ(UI2SIDE::CREATENEWMISSION(PLAYER, "Eight", 8, settings, 0, &ids), 0);
    EXPECT_EQ(MissionCount(), 2);
}

TEST_F(MissionCommands, TheMissionNameAndItsRenaming)
{
    UI2SIDE::MissionNewName("Northern screen", STANDING_MISSION2_ID);
    EXPECT_EQ(UI2SIDE::GetMissionName(STANDING_MISSION2_ID), "Northern screen");
    EXPECT_EQ(UI2SIDE::GetMissionName(77), "");
    EXPECT_TRUE(reports.errors.empty());
}

}  // namespace
