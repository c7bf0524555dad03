// PatrolTypeDialogsTest.cpp: the four patrol-type dialogs: the choice shown
// for each current patrol type, the fatal report without a formation
// window, OK writing the window's axis, sector and the choice into the
// member's station (for the unit the dialog was opened for), OK doing
// nothing once the window has closed, Cancel changing nothing, and the
// aircraft dialog handing its choice to the sensor dialog in its patrol
// mode, which ends in the air operations window's station mode; and the
// two titles in the sample resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatrolWorld.h"
#include "bridge/gam2grp.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "support/SampleResources.h"
#include "support/WindowsCallsGroups.h"
#include "units/StationRecord.h"
#include "windows/PatrolTypeDialogs.h"
#include "windows/SensorDialog.h"
#include "windows/WindowsCalls.h"

namespace {

using namespace patrolworld;

constexpr int32_t DEGREE = 245760;
constexpr int32_t NM = 4096;
constexpr uint16_t LONER = 60;   // in no group: no patrol type

using Opener = void (*)(uint16_t, uint16_t);

class PatrolTypeDialogs : public PatrolWorld {
protected:
    PatrolTypeDialogs() { AddUnit(new SensorUnit('P'), LONER, PLAYER, 0, 0, true); }
    StationRecord& Station(uint16_t id = SHIP) { return *group->GetMemberStation(id); }
    bool MoveQueued(uint16_t id = SHIP) const
    {
        return gam2arena::FindUnitEvent(id, nullptr, EventCode::STATION_MOVE) != nullptr;
    }
    // Takes the formation window off the desktop, as when the user closes it.
    void CloseFormation()
    {
        session.desktop.Remove(formation);
        delete formation;
        formation = nullptr;
    }
};

TEST_F(PatrolTypeDialogs, EachShowsTheChoiceOfTheCurrentPatrolType)
{
    struct Row {
        const char* dialog;
        Opener open;
        uint16_t code;
        uint8_t current;   // 0: a unit in no group
        std::vector<int> shown;
    };
    const Row rows[] = {
        {"ship", &ShipPatrolType, 30, 2, {1, 0, 0}},
        {"ship", &ShipPatrolType, 30, 4, {0, 1, 0}},   // not a ship's type: Station Keep
        {"ship", &ShipPatrolType, 30, 5, {0, 0, 1}},
        {"ship", &ShipPatrolType, 30, 0, {0, 1, 0}},
        {"aircraft", &ACPatrolType, 31, 0, {1, 0, 0, 0, 0}},
        {"aircraft", &ACPatrolType, 31, 7, {0, 1, 0, 0, 0}},
        {"aircraft", &ACPatrolType, 31, 6, {0, 0, 1, 0, 0}},
        {"aircraft", &ACPatrolType, 31, 8, {0, 0, 0, 1, 0}},
        {"aircraft", &ACPatrolType, 31, 11, {0, 0, 0, 0, 1}},
        {"plane", &PlanePatrolType, 32, 0, {1, 0, 0}},
        {"plane", &PlanePatrolType, 32, 7, {0, 1, 0}},
        {"plane", &PlanePatrolType, 32, 11, {0, 0, 1}},
        {"plane", &PlanePatrolType, 32, 6, {1, 0, 0}},
        {"helicopter", &HeloPatrolType, 33, 0, {0, 1, 0, 0}},   // Dipping Sonar
        {"helicopter", &HeloPatrolType, 33, 7, {1, 0, 0, 0}},
        {"helicopter", &HeloPatrolType, 33, 8, {0, 0, 1, 0}},
        {"helicopter", &HeloPatrolType, 33, 11, {0, 0, 0, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.dialog) + " " + std::to_string(r.current));
        uint16_t unit = LONER;
        if (r.current != 0) {
            Station().kind = r.current;
            unit = SHIP;
        }
        r.open(FORMATION, unit);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(Dialog()->WindowId(), r.code);
        EXPECT_EQ(Title(Dialog()), "Patrol Type");
        EXPECT_EQ(Toggles(), r.shown);
        CloseDialogs();
    }
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(PatrolTypeDialogs, WithoutTheFormationWindowEachReportsItsFatalText)
{
    CloseFormation();
    ShipPatrolType(FORMATION, SHIP);
    PlanePatrolType(FORMATION, SHIP);
    HeloPatrolType(FORMATION, SHIP);
    ACPatrolType(FORMATION, SHIP);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{
                                  "patrltyp.cpp::ShipPatrolType: no window",
                                  "patrltyp.cpp::PlanePatrolType: no window",
                                  "patrltyp.cpp::HeloPatrolType: no window",
                                  "patrltyp.cpp::ACPatrolType: no window",
                              }));
}

TEST_F(PatrolTypeDialogs, OkGivesTheMemberTheWindowsAxisSectorAndTheChoice)
{
    group->SetAxisBearing(1, 100 * DEGREE);
    formation->mCurrentAxis = 1;
    formation->mDragStart = NavVector(20 * NM, 130 * DEGREE);
    formation->mDragCurrent = NavVector(5 * NM, 100 * DEGREE);
    Station().kind = StationKind::KEEP;
    gam2arena::RemoveUnitEvents(SHIP, EventCode::STATION_MOVE);
    gCurrentObjectID = SHIP;
    ShipPatrolType(FORMATION, SHIP);
    ASSERT_NE(Dialog(), nullptr);
    ClickItem(2);   // Random
    Press("&Ok");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(gam2grp::GetPatrolType(SHIP), StationKind::RANDOM);
    EXPECT_EQ(gam2grp::GetStationAxis(SHIP), 1);
    NavVector first, second;
    ASSERT_TRUE(gam2grp::GetStationRange(SHIP, first, second));
    EXPECT_EQ(first, NavVector(5 * NM, 100 * DEGREE));
    EXPECT_EQ(second, NavVector(20 * NM, 130 * DEGREE));
    EXPECT_EQ(Station().option, 1);
    EXPECT_TRUE(MoveQueued());
}

TEST_F(PatrolTypeDialogs, OkAppliesToTheUnitTheDialogWasOpenedFor)
{
    Station(SHIP).kind = StationKind::KEEP;
    Station(CARRIER).kind = StationKind::KEEP;
    gCurrentObjectID = SHIP;
    HeloPatrolType(FORMATION, SHIP);
    ASSERT_NE(Dialog(), nullptr);
    gCurrentObjectID = CARRIER;   // the selection changed meanwhile
    ClickItem(2);                 // Sonobuoy
    Press("&Ok");
    EXPECT_EQ(gam2grp::GetPatrolType(SHIP), StationKind::SONOBUOY);
    EXPECT_EQ(gam2grp::GetPatrolType(CARRIER), StationKind::KEEP);
}

TEST_F(PatrolTypeDialogs, OkOnceTheWindowHasClosedAndCancelChangeNothing)
{
    Station().kind = StationKind::KEEP;
    gam2arena::RemoveUnitEvents(SHIP, EventCode::STATION_MOVE);
    PlanePatrolType(FORMATION, SHIP);
    ASSERT_NE(Dialog(), nullptr);
    Press("&Cancel");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(gam2grp::GetPatrolType(SHIP), StationKind::KEEP);

    PlanePatrolType(FORMATION, SHIP);
    ASSERT_NE(Dialog(), nullptr);
    CloseFormation();
    Press("&Ok");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(gam2grp::GetPatrolType(SHIP), StationKind::KEEP);
    EXPECT_FALSE(MoveQueued());
}

TEST_F(PatrolTypeDialogs, TheAircraftDialogOpensTheSensorDialogInItsPatrolMode)
{
    WindowsCallsSeam().Set(WithoutToolCommands(WindowsCallsSeam().Get()));   // not through the tool buttons' hook
    Station().kind = StationKind::KEEP;
    gCurrentObjectID = SHIP;
    ACPatrolType(FORMATION, SHIP);
    ASSERT_NE(Dialog(), nullptr);
    ClickItem(1);   // AEW
    Press("&Ok");
    ASSERT_EQ(DialogCount(), 1u);
    EXPECT_EQ(Dialog()->WindowId(), SENSOR_DIALOG_CODE);
    EXPECT_EQ(Title(Dialog()), "Sensor Settings");
    EXPECT_EQ(OpenerValues(), (std::vector<int32_t>{3, FORMATION, StationKind::AEW}));
    EXPECT_EQ(gam2grp::GetPatrolType(SHIP), StationKind::KEEP);   // the station is the launch's
    Press("&Ok");
    EXPECT_EQ(Dialog(), nullptr);
    ASSERT_EQ(Reached().airOperations.size(), 1u);
    EXPECT_EQ(Reached().airOperations[0].mode, 3);
    EXPECT_EQ(Reached().airOperations[0].stationKind, StationKind::AEW);
}

TEST(PatrolDialogSampleTexts, TheSensorAndPatrolTypeTitlesAreThere)
{
    SampleResources sample;
    EXPECT_EQ(ResourceString(SENSOR_DIALOG_TITLE_TEXT), "Sensor Settings");
    EXPECT_EQ(ResourceString(0x7B006D), "Patrol Type");
}

}  // namespace
