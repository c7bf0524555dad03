// SensorDialogTest.cpp: the sensor dialog: the settings shown for a unit (an
// intermittent radar in minutes) and for a selection (the highest policy of
// its visible units), nothing opened without a visible unit, the orders of
// OK (periods only for intermittent rows, the unit's mission keeping the
// player's settings; at a waypoint with a mission-sensors event of the
// unit; to a member's station; for each visible unit of a list), the
// patrol mode continuing the set-up exactly
// once after OK or Cancel, the fatal texts, and the tool buttons' opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PatrolWorld.h"
#include "bridge/Game2UI1.h"
#include "core/CommandMessage.h"
#include "core/IDNode.h"
#include "core/gam2arena.h"
#include "engagement/ui2game.h"
#include "missions/MissionRecord.h"
#include "missions/MissionUnitRec.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "simulation/OrderEvents.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/UnitOrderEvents.h"
#include "units/StationRecord.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "windows/Interface.h"
#include "windows/SensorDialog.h"
#include "windows/ToolButton.h"

namespace {

using namespace patrolworld;

constexpr int32_t DEGREE = 245760;
constexpr int32_t NM = 4096;
constexpr uint16_t HIDDEN = 50;   // an enemy unit the player does not see

// The items of the dialog in argument order.
constexpr size_t PAS = 0;     // + row
constexpr size_t ACT = 4;
constexpr size_t INT = 8;
constexpr size_t NUMBERS = 12;   // active minutes, shares, passive minutes, shares

std::vector<Event*> Queued(uint16_t unitID, uint8_t code)
{
    std::vector<Event*> found;
    for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, code); e != nullptr;
         e = gam2arena::FindUnitEvent(unitID, e, code))
        found.push_back(e);
    return found;
}

const SetSensorsEvent* QueuedSensorOrder(uint16_t unitID, uint32_t value)
{
    for (Event* e : Queued(unitID, EventCode::SET_SENSORS))
        if (auto* order = dynamic_cast<const SetSensorsEvent*>(e); order != nullptr && order->GetValue() == value)
            return order;
    return nullptr;
}

size_t Count(const Chain<Event>& events)
{
    size_t count = 0;
    for (const Event* e = events.First(); e != nullptr; e = e->GetNext())
        ++count;
    return count;
}

class SensorDialog : public PatrolWorld {
protected:
    // Puts the unit in Blue's standing mission; its record there.
    MissionUnitRec& InStandingMission(uint16_t unitID)
    {
        EXPECT_TRUE(player->ProcessUnitMission(unitID, STANDING_MISSION_ID));
        return *player->GetOpsStaff()->Find(STANDING_MISSION_ID)->units.Find(unitID);
    }
    // Whether the unit's mission leaves its sensors as the player set them.
    static bool KeepsPlayersSensors(const MissionUnitRec& record)
    {
        return (record.markBits & UNIT_USER_SENSORS) != 0;
    }
    // The sixteen numbers as shown.
    std::vector<int32_t> Numbers()
    {
        std::vector<int32_t> numbers;
        for (const ItemTableWindow::Item& item : Dialog()->Items())
            if (item.kind == ITEM_KIND_INTEGER)
                numbers.push_back(*static_cast<UI_INTEGER_FIELD*>(item.object)->value);
        return numbers;
    }
};

TEST_F(SensorDialog, AnIntermittentRadarShowsItsMinutesAndActiveSendsNoPeriods)
{
    ship->states = {{1, 1}, {5, 2}, {7, 0}};
    ship->SetFlags(0x100);   // the link transmits
    const MissionUnitRec& inMission = InStandingMission(SHIP);
    Game2UI1::OrderSensors(1, 0, SHIP, nullptr, Game2UI1::DELIVER_NOW, nullptr, 300, 10, 120, 20);
    gCurrentObjectID = SHIP;
    Sensor1::OpenSensorDialog(1, 0, 0);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->WindowId(), 15);
    EXPECT_EQ(Title(Dialog()), "Sensor Settings");
    EXPECT_EQ(Toggles(), (std::vector<int>{/*Pas*/ 0, 0, 1, 0, /*Act*/ 0, 1, 0, 1, /*Int*/ 1, 0, 0, 0}));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{/*act*/ 2, 1, 1, 1, /*%*/ 20, 0, 0, 0,
                                               /*pas*/ 5, 5, 5, 5, /*%*/ 10, 0, 0, 0}));

    ClickItem(ACT + 0);
    EXPECT_EQ(Toggles()[INT + 0], 0);
    Press("&Ok");
    EXPECT_EQ(Dialog(), nullptr);
    const SetSensorsEvent* radar = QueuedSensorOrder(SHIP, SetSensorsEvent::TYPE_RADAR);
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->GetMode(), SetSensorsEvent::MODE_ACTIVE);
    EXPECT_EQ(std::vector<int>({radar->GetActivePeriod(), radar->GetActiveJitter(), radar->GetPassivePeriod(),
                                radar->GetPassiveJitter()}),
              std::vector<int>({0, 0, 0, 0}));
    EXPECT_EQ(Queued(SHIP, EventCode::SET_SENSORS).size(), 3u);   // the earlier radar order replaced
    ASSERT_EQ(Queued(SHIP, EventCode::SET_COMMUNICATIONS).size(), 1u);
    EXPECT_EQ(static_cast<SetCommunicationsEvent*>(Queued(SHIP, EventCode::SET_COMMUNICATIONS)[0])->GetMode(),
              SetCommunicationsEvent::MODE_ACTIVE);
    // Without a waypoint the unit's mission leaves its sensors to the player
    // from now on.
    EXPECT_TRUE(KeepsPlayersSensors(inMission));
}

TEST_F(SensorDialog, AnIntermittentRowSendsItsPeriodsInSeconds)
{
    gCurrentObjectID = SHIP;
    Sensor1::OpenSensorDialog(1, 0, 0);
    ASSERT_NE(Dialog(), nullptr);
    ClickItem(INT + 1);   // sonar intermittent, the defaults: active 1 min, passive 5 min
    Press("&Ok");
    const SetSensorsEvent* sonar = QueuedSensorOrder(SHIP, SetSensorsEvent::TYPE_SONAR);
    ASSERT_NE(sonar, nullptr);
    EXPECT_EQ(sonar->GetMode(), SetSensorsEvent::MODE_ACTIVE);
    EXPECT_EQ(sonar->GetActivePeriod(), 60);
    EXPECT_EQ(sonar->GetPassivePeriod(), 300);
    const SetSensorsEvent* radar = QueuedSensorOrder(SHIP, SetSensorsEvent::TYPE_RADAR);
    ASSERT_NE(radar, nullptr);
    EXPECT_EQ(radar->GetMode(), SetSensorsEvent::MODE_PASSIVE);
    EXPECT_EQ(radar->GetPassivePeriod(), 0);
}

TEST_F(SensorDialog, NothingOpensWithoutAUnitOrAVisibleOneInTheSelection)
{
    AddShip(HIDDEN, ENEMY, 0, 0, false);
    Sensor1::OpenSensorDialog(1, 0, 0);
    EXPECT_EQ(Dialog(), nullptr);
    gSelectedObjects.Insert(new IDNode(HIDDEN));
    Sensor1::OpenSensorDialog(1, 0, 0);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(SensorDialog, AListShowsTheHighestPolicyOfItsVisibleUnitsAndOrdersEachOfThem)
{
    ship->states = {{1, 0}, {5, 1}, {7, 0}};
    carrier->states = {{1, 0}, {5, 2}, {7, 1}};
    ship->ClearFlags(0x100);
    carrier->SetFlags(0x100);   // its link transmits
    const MissionUnitRec& shipInMission = InStandingMission(SHIP);
    const MissionUnitRec& carrierInMission = InStandingMission(CARRIER);
    auto& hidden = AddUnit(new SensorUnit('S'), HIDDEN, ENEMY, 0, 0, false);
    hidden.states = {{1, 2}, {5, 0}, {7, 0}};
    for (uint16_t id : {SHIP, CARRIER, HIDDEN})
        gSelectedObjects.Insert(new IDNode(id));
    Sensor1::OpenSensorDialog(1, 0, 0);
    ASSERT_NE(Dialog(), nullptr);
    // Radar: passive (the hidden unit's active one is not shown); sonar:
    // active over intermittent; jammer: intermittent; link: active.
    EXPECT_EQ(Toggles(), (std::vector<int>{1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0}));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{1, 1, 1, 1, 0, 0, 0, 0, 5, 5, 5, 5, 0, 0, 0, 0}));
    Press("&Ok");
    for (uint16_t id : {SHIP, CARRIER}) {
        EXPECT_EQ(Queued(id, EventCode::SET_SENSORS).size(), 3u) << id;
        EXPECT_EQ(Queued(id, EventCode::SET_COMMUNICATIONS).size(), 1u) << id;
    }
    EXPECT_TRUE(Queued(HIDDEN, EventCode::ANY).empty());
    EXPECT_FALSE(KeepsPlayersSensors(shipInMission));
    EXPECT_FALSE(KeepsPlayersSensors(carrierInMission));
    // The list copy went with the command; the selection itself stays.
    EXPECT_NE(gSelectedObjects.Find(HIDDEN), nullptr);
}

TEST_F(SensorDialog, FromAWaypointTheOrdersAndAMissionSensorsEventOfTheUnitRideOnIt)
{
    const MissionUnitRec& inMission = InStandingMission(SHIP);
    SelectSecondWaypoint(*ship);
    Sensor1::OpenSensorDialog(1, 0, 0);
    ASSERT_NE(Dialog(), nullptr);
    Press("&Ok");
    std::vector<uint8_t> codes;
    for (const Event* e = ship->GetPath()->GetNext()->GetEvents().First(); e != nullptr; e = e->GetNext()) {
        codes.push_back(e->TypeCode());
        if (e->TypeCode() == EventCode::MISSION_SENSORS) {
            EXPECT_EQ(e->GetSubject(), SHIP);
        }
    }
    using namespace EventCode;
    EXPECT_EQ(codes, (std::vector<uint8_t>{SET_SENSORS, MISSION_SENSORS, SET_SENSORS, MISSION_SENSORS, SET_SENSORS,
                                           MISSION_SENSORS, SET_COMMUNICATIONS}));
    EXPECT_TRUE(ship->GetPath()->GetEvents().First() == nullptr);
    EXPECT_TRUE(Queued(SHIP, SET_SENSORS).empty());
    EXPECT_FALSE(KeepsPlayersSensors(inMission));   // the events tell it at the waypoint
}

TEST_F(SensorDialog, TheStationModeGivesTheOrdersToTheMembersStation)
{
    StationRecord* station = group->GetMemberStation(SHIP);
    ASSERT_NE(station, nullptr);
    gCurrentObjectID = SHIP;
    Sensor1::OpenSensorDialog(2, 0, 0);
    ASSERT_NE(Dialog(), nullptr);
    Press("&Ok");
    EXPECT_TRUE(station->HasSetSensorsEvent());
    EXPECT_TRUE(Reached().airOperations.empty());
}

// The patrol mode hands the formation window's type and the patrol type on
// once, whichever way the dialog closes. OK used to continue twice: once
// from the clean-up routine as the command was deleted, once after it,
// opening the air operations window a second time over a second list.
TEST_F(SensorDialog, ThePatrolModeContinuesTheSetUpOnceAfterOkOrCancel)
{
    struct Row {
        const char* button;
        size_t pendingEvents;   // the events the sector launch is to carry
    };
    const Row rows[] = {
        {"&Ok", 4},       // the stale event dropped, one order per row collected
        {"&Cancel", 1},   // the collection as it stood
    };
    formation->mCurrentAxis = 1;
    formation->mDragStart = NavVector(2 * NM, 30 * DEGREE);
    formation->mDragCurrent = NavVector(8 * NM, 60 * DEGREE);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.button);
        Reached().airOperations.clear();
        gPatrolEvents.Append(new MissionSensorsEvent(SHIP));   // left from an earlier set-up
        gCurrentObjectID = SHIP;
        Sensor1::OpenSensorDialog(3, FORMATION, 7);
        ASSERT_NE(Dialog(), nullptr);
        EXPECT_EQ(OpenerValues(), (std::vector<int32_t>{3, FORMATION, 7}));
        Press(r.button);
        EXPECT_EQ(Dialog(), nullptr);
        ASSERT_EQ(Reached().airOperations.size(), 1u);
        const Seen::AirOperations& opened = Reached().airOperations[0];
        EXPECT_EQ(opened.mode, 3);
        EXPECT_EQ(opened.entries, 2u);
        EXPECT_EQ(opened.groupPending, GROUP);
        EXPECT_EQ(opened.stationKind, 7);
        EXPECT_EQ(gPatrolEvents.First(), nullptr);
        SectorPick pick;
        ASSERT_TRUE(ui2game::GetFormationPick(gSectorLaunchGroup, pick));
        EXPECT_EQ(Count(pick.events), r.pendingEvents);
        EXPECT_EQ(pick.axis, 1);
        EXPECT_EQ(pick.firstRange, 2 * NM);
        EXPECT_EQ(pick.secondBearing, 60 * DEGREE);
        // Nothing was ordered for the unit itself.
        EXPECT_TRUE(Queued(SHIP, EventCode::SET_SENSORS).empty());
    }
}

// A scenario's end closes the patrol set-up's dialog with the formation
// window: the set-up belongs to the game that is ending, and the air
// operations window must not open over it.
TEST_F(SensorDialog, ThePatrolModeEndsWithTheGameWindows)
{
    gCurrentObjectID = SHIP;
    Sensor1::OpenSensorDialog(3, FORMATION, 4);
    ASSERT_NE(Dialog(), nullptr);
    gPatrolEvents.Append(new MissionSensorsEvent(SHIP));
    Interface::CloseGameWindows();
    formation = nullptr;   // closed with the game windows
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(Reached().airOperations.empty());
    EXPECT_EQ(gSectorLaunchGroup, 0);
    EXPECT_EQ(gPatrolEvents.First(), nullptr);
}

TEST_F(SensorDialog, ANullCommandIsFatal)
{
    Sensor1::SensDial1Creator(nullptr);
    SensorDialog1CleanUp(nullptr);
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"Sensor1::SensDial1Creator: return_data is NULL",
                                                        "SensorDialog1CleanUp: data is NULL"}));
}

TEST_F(SensorDialog, TheToolButtonsOpenIt)
{
    gCurrentObjectID = SHIP;
    ToolButton button(0, 0, TOOL_STATION_SENSORS);
    UI_MESSAGE select(UI_CODE_SELECT);
    button.Event(&select);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(OpenerValues(), (std::vector<int32_t>{2, 0, 0}));
    Press("&Cancel");
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(Reached().airOperations.empty());
    EXPECT_TRUE(Queued(SHIP, EventCode::ANY).empty());
}

}  // namespace
