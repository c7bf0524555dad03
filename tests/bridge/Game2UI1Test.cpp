// Game2UI1Test.cpp: the weather texts, the speed dialog's request and the
// orders made of its answer, and the unit orders with their delivery (now,
// at a path point, to a group member's station, into a chain), the pending
// settings the dialogs read back, the attacks and the rearming order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GroupWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/SpeedRequest.h"
#include "bridge/gam2side.h"
#include "bridge/ui2game.h"
#include "core/gam2arena.h"
#include "missions/MissionsFills.h"
#include "simulation/AttackEvents.h"
#include "simulation/OrderEvents.h"
#include "simulation/ProcessUnitPathEvent.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/SonobuoyEvents.h"
#include "simulation/UnitOrderEvents.h"
#include "support/ReportCapture.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/StationRecord.h"
#include "world/MapTestSupport.h"

namespace {

using namespace groupworld;
using maptest::At;

constexpr uint16_t SHIP = 5;
constexpr uint16_t SUB = 6;
constexpr uint16_t PLANE = 7;
constexpr uint16_t GROUP = 100;
constexpr uint16_t MEMBER = 1;

// ---- weather texts ----

TEST(Game2UI1Texts, CodesGiveTheirTextsAndOthersReadClear)
{
    struct Case {
        int8_t code;
        const char* precipitation;
        const char* cloud;
    };
    const Case cases[] = {
        {-1, "Clear", "Clear"},          {0, "Clear", "Clear"},       {1, "Light Fog", "Scattered"},
        {2, "Fog", "Partly Cloudy"},     {3, "Heavy Fog", "Overcast"}, {4, "Light Rain", "Clear"},
        {6, "Heavy Rain", "Clear"},      {9, "Heavy Snow", "Clear"},  {10, "Clear", "Clear"},
        {-128, "Clear", "Clear"},
    };
    for (const Case& c : cases) {
        char text[32] = {};
        Game2UI1::GetPrecipitationText(text, c.code, sizeof text);
        EXPECT_STREQ(text, c.precipitation) << int{c.code};
        Game2UI1::GetCloudCoverText(text, c.code, sizeof text);
        EXPECT_STREQ(text, c.cloud) << int{c.code};
    }
}

TEST(Game2UI1Texts, ShortBuffersAreCutAndNoBufferWritesNothing)
{
    ReportCapture reports;
    char text[8] = "xxxxxxx";
    Game2UI1::GetCloudCoverText(text, 3, 5);
    EXPECT_STREQ(text, "Over");
    Game2UI1::GetPrecipitationText(text, 3, 1);
    EXPECT_STREQ(text, "");

    std::strcpy(text, "xxxxxxx");
    Game2UI1::GetPrecipitationText(text, 3, 0);
    Game2UI1::GetPrecipitationText(text, 3, -4);
    Game2UI1::GetPrecipitationText(nullptr, 3, 8);
    EXPECT_STREQ(text, "xxxxxxx");
    EXPECT_TRUE(reports.fatals.empty());

    Game2UI1::GetCloudCoverText(text, 3, 0);
    Game2UI1::GetCloudCoverText(nullptr, 3, 8);
    EXPECT_STREQ(text, "xxxxxxx");
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"Game2UI1::GetCloudCoverText: bufferSize <= 0",
                                                        "Game2UI1::GetCloudCoverText: theBuffer is NULL"}));
}

// ---- the world of the orders ----

// A unit whose sensors stand at another altitude than its position, as a
// ship's stand at its sensor height and a submarine's 20 metres above its
// depth (tens of metres).
class SensorStandUnit : public KindUnit {
public:
    SensorStandUnit(char letter, int16_t stand) : KindUnit(letter), stand_(stand) {}
    int16_t GetAltitude() const override { return stand_; }

private:
    int16_t stand_;
};

// A ship (5), a submarine (6) and an aircraft (7) of the player's, each with
// a path through two points; a group (100) holding ship 1; the sides' calls
// of the bridge installed.
class Game2UI1Orders : public GroupWorld {
protected:
    Game2UI1Orders()
    {
        InstallSideCalls();
        InstallSideMissionCalls();
        ship = &Mover(SHIP, 0x1000, 'S', 0);
        sub = &Mover(SUB, 0x0600, 'U', -30);
        plane = &Mover(PLANE, 0x0400, 'P', 300);
        group = &AddGroup(GROUP, {MEMBER});
    }
    ~Game2UI1Orders() override
    {
        UninstallSideMissionCalls();
        UninstallSideCalls();
    }

    // A unit with a plant: setting 0 gives 10 knots, 1 gives 20, 2 and 3
    // nothing (so they take setting 1's), over -40 to 2000 (tens of metres).
    KindUnit& Mover(uint16_t id, uint16_t typeWord, char letter, int16_t altitude)
    {
        return Mover(new KindUnit(letter), id, typeWord, altitude);
    }
    KindUnit& Mover(KindUnit* made, uint16_t id, uint16_t typeWord, int16_t altitude)
    {
        KindUnit& unit = AddUnit(made, id, PLAYER, 0, 0, true, typeWord);
        auto* plant = new PropulsionPlant();
        plant->SetKey(1);
        plant->speedTable[0][0] = {2000, -40, 10};
        plant->speedTable[1][0] = {2000, -40, 20};
        unit.plants.Insert(plant);
        unit.SetAltitude(altitude);
        unit.speed = 12;
        unit.SetName(("Unit " + std::to_string(id)).c_str());
        auto* first = new PositionNode(At(10.6, 20.6));
        first->InsertChainAfter(new PositionNode(At(10.8, 20.8)));
        unit.SetPath(first);
        return unit;
    }
    static PositionNode* SecondPoint(const Unit& unit) { return unit.GetPath()->GetNext(); }

    static std::vector<Event*> Queued(uint16_t unitID, uint8_t code)
    {
        std::vector<Event*> found;
        for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, code); e != nullptr;
             e = gam2arena::FindUnitEvent(unitID, e, code))
            found.push_back(e);
        return found;
    }
    static std::vector<uint8_t> Codes(const Chain<Event>& events)
    {
        std::vector<uint8_t> codes;
        for (const Event* e = events.First(); e != nullptr; e = e->GetNext())
            codes.push_back(e->TypeCode());
        return codes;
    }
    static SetSensorsEvent* SensorOrder(uint16_t unitID, uint32_t value)
    {
        auto* order = new SetSensorsEvent();
        order->SetSubject(unitID);
        order->SetValue(value);
        return order;
    }

    KindUnit* ship = nullptr;
    KindUnit* sub = nullptr;
    KindUnit* plane = nullptr;
    Group* group = nullptr;
};

// ---- the speed dialog ----

TEST_F(Game2UI1Orders, SpeedRequestsOfTheThreeKinds)
{
    struct Case {
        uint16_t unit;
        const char* title;
        uint32_t kind;
        int32_t altitude;
        std::vector<int32_t> bands;
    };
    const Case cases[] = {
        {PLANE, "Set Speed/Alt For Unit 7", 'P', 3000, {10, 40, 610, 3510, 20010, 50010}},
        {SUB, "Set Speed/Depth For Unit 6", 'U', -300, {0, -20, -40, -100, -190, -370}},
        {SHIP, "Set Speed For Unit 5", 'S', 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpeedRequest* request = Game2UI1::MakeSpeedRequest(c.unit, nullptr);
        ASSERT_NE(request, nullptr);
        EXPECT_STREQ(request->title, c.title);
        EXPECT_EQ(request->kind, c.kind);
        EXPECT_EQ(request->unitID, c.unit);
        EXPECT_EQ(request->altitude, c.altitude);
        EXPECT_EQ(std::vector<int32_t>(request->altitudeBands, request->altitudeBands + 6), c.bands) << c.title;
        EXPECT_STREQ(request->altitudeRange, "-400..20000");
        EXPECT_EQ(request->speed, 12);
        EXPECT_EQ(std::vector<uint16_t>(request->speedBands, request->speedBands + 5),
                  (std::vector<uint16_t>{0, 10, 20, 20, 20}));
        EXPECT_STREQ(request->speedRange, "0..20");
        EXPECT_FALSE(request->atPoint);
        delete request;
    }
}

// The bands and the altitude field come from where the unit is, not from
// where its sensors stand.
TEST_F(Game2UI1Orders, SpeedRequestsGoByThePositionsAltitude)
{
    struct Case {
        const char* what;
        uint16_t id;
        uint16_t typeWord;
        char letter;
        int16_t altitude;   // tens of metres
        int16_t stand;      // tens of metres
        // A ship's plant covers the surface alone.
        PropulsionPlant::SpeedEntry idle, cruise;
        int32_t expectedAltitude;   // metres
        std::vector<uint16_t> expectedBands;
    };
    const Case cases[] = {
        // Read at its sensor height, the ship was offered 0 knots on every
        // button: bands {0, 0, 0, 0, 0}.
        {"ship", 20, 0x1000, 'S', 0, 3, {0, 0, 10}, {0, 0, 20}, 0, {0, 10, 20, 20, 20}},
        // Read at its sensors' altitude, the submarine's field said -80 and
        // its Ok ordered it up to 80 metres.
        {"submarine", 21, 0x0600, 'U', -10, -8, {0, -40, 10}, {0, -40, 20}, -100, {0, 10, 20, 20, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KindUnit& unit = Mover(new SensorStandUnit(c.letter, c.stand), c.id, c.typeWord, c.altitude);
        PropulsionPlant* plant = unit.plants.First();
        plant->speedTable[0][0] = c.idle;
        plant->speedTable[1][0] = c.cruise;
        ASSERT_EQ(unit.GetAltitude(), c.stand);
        SpeedRequest* request = Game2UI1::MakeSpeedRequest(c.id, nullptr);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->altitude, c.expectedAltitude);
        EXPECT_EQ(std::vector<uint16_t>(request->speedBands, request->speedBands + 5), c.expectedBands);
        delete request;
    }
}

TEST_F(Game2UI1Orders, NoRequestForAMissingUnitOrOneOfNoKindAndLongNamesAreCut)
{
    EXPECT_EQ(Game2UI1::MakeSpeedRequest(99, nullptr), nullptr);
    AddUnit(new KindUnit('F'), 8, PLAYER, 0, 0, true, 0x0800);
    EXPECT_EQ(Game2UI1::MakeSpeedRequest(8, nullptr), nullptr);

    plane->SetName("An aircraft with a name far too long");
    SpeedRequest* request = Game2UI1::MakeSpeedRequest(PLANE, SecondPoint(*plane));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(std::strlen(request->title), SpeedRequest::TITLE_SIZE - 1u);
    EXPECT_EQ(std::string(request->title), std::string("Set Speed/Alt For An aircraft w"));
    EXPECT_TRUE(request->atPoint);
    EXPECT_EQ(request->point.GetPosition(), At(10.8, 20.8));
    delete request;
}

TEST_F(Game2UI1Orders, AnAnswerAppliedNowReplacesThePendingOrders)
{
    gam2arena::PostEvent(new SetSpeedEvent(PLANE, 5));
    gam2arena::PostEvent(new SetAltitudeEvent(PLANE, 10));
    gam2arena::PostEvent(new SetSpeedEvent(SHIP, 5));
    SpeedRequest* request = Game2UI1::MakeSpeedRequest(PLANE, nullptr);
    request->speed = 18;
    request->altitude = 3510;
    Game2UI1::ApplySpeedDialog(request);
    const std::vector<Event*> speeds = Queued(PLANE, EventCode::SET_SPEED);
    const std::vector<Event*> altitudes = Queued(PLANE, EventCode::SET_ALTITUDE);
    ASSERT_EQ(speeds.size(), 1u);
    ASSERT_EQ(altitudes.size(), 1u);
    EXPECT_EQ(static_cast<SetSpeedEvent*>(speeds[0])->GetKnots(), 18);
    EXPECT_EQ(static_cast<SetAltitudeEvent*>(altitudes[0])->GetAltitude(), 351);

    // A ship's answer is a speed only.
    request = Game2UI1::MakeSpeedRequest(SHIP, nullptr);
    request->speed = 7;
    request->altitude = 500;
    Game2UI1::ApplySpeedDialog(request);
    ASSERT_EQ(Queued(SHIP, EventCode::SET_SPEED).size(), 1u);
    EXPECT_EQ(static_cast<SetSpeedEvent*>(Queued(SHIP, EventCode::SET_SPEED)[0])->GetKnots(), 7);
    EXPECT_TRUE(Queued(SHIP, EventCode::SET_ALTITUDE).empty());
}

TEST_F(Game2UI1Orders, AnAnswerAtAPointRidesOnThatPointOfThePath)
{
    SpeedRequest* request = Game2UI1::MakeSpeedRequest(SUB, SecondPoint(*sub));
    request->speed = 15;
    request->altitude = -190;
    Game2UI1::ApplySpeedDialog(request);
    EXPECT_TRUE(Queued(SUB, EventCode::SET_SPEED).empty());
    EXPECT_TRUE(Queued(SUB, EventCode::SET_ALTITUDE).empty());
    EXPECT_EQ(Codes(SecondPoint(*sub)->GetEvents()),
              (std::vector<uint8_t>{EventCode::SET_ALTITUDE, EventCode::SET_SPEED}));
    EXPECT_TRUE(sub->GetPath()->GetEvents().First() == nullptr);

    // The unit gone while the dialog was open: nothing is ordered.
    request = Game2UI1::MakeSpeedRequest(SHIP, nullptr);
    request->unitID = 99;
    Game2UI1::ApplySpeedDialog(request);
    EXPECT_TRUE(Queued(99, EventCode::SET_SPEED).empty());
}

// A ship or submarine moves only along its path: a speed ordered for one
// with no path, and none being planned, is not ordered, and the message log
// says she needs a course first; a submarine still gets its depth. Stop,
// an aircraft, and a unit whose route the Navigator is working out or whose
// plotted path waits to be led are ordered as before. Such a speed used to
// be ordered: the ship reported it and burnt fuel for it, and never moved.
TEST_F(Game2UI1Orders, ASpeedWithoutACourseIsRefusedWithAMessage)
{
    const std::string told = " needs a course first: plot her path, then set her speed.";
    struct Row {
        const char* what;
        uint16_t unit;
        uint16_t knots;
        bool routePending;
        bool pathLed;
        bool speedOrdered;
        bool altitudeOrdered;
    };
    const Row rows[] = {
        {"ship", SHIP, 7, false, false, false, false},
        {"ship stopped", SHIP, 0, false, false, true, false},
        {"ship, route pending", SHIP, 7, true, false, true, false},
        {"ship, plotted path waiting", SHIP, 7, false, true, true, false},
        {"submarine", SUB, 7, false, false, false, true},
        {"aircraft", PLANE, 7, false, false, true, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Unit* const unit = gam2arena::FindUnit(r.unit);
        ASSERT_NE(unit, nullptr);
        unit->ClearPath();
        if (r.routePending)
            unit->SetFlags(Nav2Game::ROUTE_PENDING);
        if (r.pathLed) {
            Chain<PositionNode> points;
            points.Append(new PositionNode(At(10.6, 20.6)));
            gam2arena::PostEvent(new ProcessUnitPathEvent(r.unit, points));
        }
        ReportCapture reports;
        SpeedRequest* const request = Game2UI1::MakeSpeedRequest(r.unit, nullptr);
        ASSERT_NE(request, nullptr);
        request->speed = r.knots;
        Game2UI1::ApplySpeedDialog(request);

        EXPECT_EQ(Queued(r.unit, EventCode::SET_SPEED).size(), r.speedOrdered ? 1u : 0u);
        EXPECT_EQ(Queued(r.unit, EventCode::SET_ALTITUDE).size(), r.altitudeOrdered ? 1u : 0u);
        EXPECT_EQ(reports.posts, r.speedOrdered ? std::vector<std::string>{}
                                                : std::vector<std::string>{unit->GetName().Text() + told});
        gam2arena::RemoveUnitEvents(r.unit, 0);
        unit->ClearFlags(Nav2Game::ROUTE_PENDING);
    }
}

// A plotted course is sailed: a ship or submarine lying stopped that has a
// course is ordered her cruise speed (setting 1 at her altitude: 20 knots
// here) at once, and the message log says so. A unit already under way, one
// with a speed order waiting, one without a course, an aircraft and a
// missing unit are given nothing. A stopped ship used to lie on her new
// path, never sailing it, with nothing to tell the player why.
TEST_F(Game2UI1Orders, AStoppedShipSailsHerPlottedCourseAtCruiseSpeed)
{
    const std::string told = " sails her course at cruise speed: 20 knots.";
    struct Row {
        const char* what;
        uint16_t unit;
        uint16_t speed;
        bool path;
        bool routePending;
        bool speedQueued;
        bool ordered;
    };
    const Row rows[] = {
        {"ship stopped on a path", SHIP, 0, true, false, false, true},
        {"ship stopped, route coming", SHIP, 0, false, true, false, true},
        {"submarine stopped on a path", SUB, 0, true, false, false, true},
        {"ship under way", SHIP, 12, true, false, false, false},
        {"ship stopped, her speed order waiting", SHIP, 0, true, false, true, false},
        {"ship stopped without a course", SHIP, 0, false, false, false, false},
        {"aircraft", PLANE, 0, true, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Unit* const unit = gam2arena::FindUnit(r.unit);
        ASSERT_NE(unit, nullptr);
        unit->speed = r.speed;
        if (!r.path)
            unit->ClearPath();
        if (r.routePending)
            unit->SetFlags(Nav2Game::ROUTE_PENDING);
        if (r.speedQueued)
            gam2arena::PostEvent(new SetSpeedEvent(r.unit, 5));
        ReportCapture reports;
        Game2UI1::SailPlottedCourse(r.unit);

        const std::vector<Event*> orders = Queued(r.unit, EventCode::SET_SPEED);
        ASSERT_EQ(orders.size(), r.ordered || r.speedQueued ? 1u : 0u);
        if (!orders.empty()) {
            EXPECT_EQ(static_cast<SetSpeedEvent*>(orders[0])->GetKnots(), r.ordered ? 20 : 5);
        }
        EXPECT_EQ(reports.posts, r.ordered ? std::vector<std::string>{unit->GetName().Text() + told}
                                           : std::vector<std::string>{});
        gam2arena::RemoveUnitEvents(r.unit, 0);
        unit->ClearFlags(Nav2Game::ROUTE_PENDING);
    }
    ReportCapture reports;
    Game2UI1::SailPlottedCourse(99);
    EXPECT_TRUE(Queued(99, EventCode::SET_SPEED).empty());
    EXPECT_TRUE(reports.posts.empty());
}

// ---- sensor and communications orders ----

TEST_F(Game2UI1Orders, ASensorOrderNowReplacesOnlyTheSameSensorValue)
{
    gam2arena::PostEvent(SensorOrder(SHIP, SetSensorsEvent::TYPE_RADAR));
    gam2arena::PostEvent(SensorOrder(SHIP, SetSensorsEvent::TYPE_SONAR));
    gam2arena::PostEvent(SensorOrder(SUB, SetSensorsEvent::TYPE_RADAR));
    Game2UI1::OrderSensors(1, 0, SHIP, nullptr, Game2UI1::DELIVER_NOW, nullptr, 300, 10, 60, 5);

    const std::vector<Event*> ship = Queued(SHIP, EventCode::SET_SENSORS);
    ASSERT_EQ(ship.size(), 2u);
    std::vector<uint32_t> values;
    for (Event* e : ship)
        values.push_back(static_cast<SetSensorsEvent*>(e)->GetValue());
    EXPECT_EQ(values, (std::vector<uint32_t>{SetSensorsEvent::TYPE_SONAR, SetSensorsEvent::TYPE_RADAR}));
    const auto* fresh = static_cast<SetSensorsEvent*>(ship[1]);
    EXPECT_EQ(fresh->GetMode(), SetSensorsEvent::MODE_ACTIVE);
    EXPECT_EQ(fresh->GetPassivePeriod(), 300);
    EXPECT_EQ(fresh->GetPassiveJitter(), 10);
    EXPECT_EQ(fresh->GetActivePeriod(), 60);
    EXPECT_EQ(fresh->GetActiveJitter(), 5);
    EXPECT_EQ(Queued(SUB, EventCode::SET_SENSORS).size(), 1u);
}

TEST_F(Game2UI1Orders, SensorModesAndValuesByKind)
{
    struct Case {
        uint8_t emission;
        uint8_t sensorKind;
        uint32_t mode;
        uint32_t value;
    };
    const Case cases[] = {
        {0, 0, SetSensorsEvent::MODE_PASSIVE, SetSensorsEvent::TYPE_RADAR},
        {1, 1, SetSensorsEvent::MODE_ACTIVE, SetSensorsEvent::TYPE_SONAR},
        {2, 2, SetSensorsEvent::MODE_ACTIVE, SetSensorsEvent::TYPE_ECM},
        {3, 3, SetSensorsEvent::MODE_DEFAULT, SetSensorsEvent::TYPE_ALL},
    };
    for (const Case& c : cases) {
        Chain<Event> chain;
        Game2UI1::OrderSensors(c.emission, c.sensorKind, SHIP, nullptr, 3, &chain, 0, 0, 0, 0);
        ASSERT_NE(chain.First(), nullptr);
        const auto* order = static_cast<const SetSensorsEvent*>(chain.First());
        EXPECT_EQ(order->GetMode(), c.mode) << int{c.emission};
        EXPECT_EQ(order->GetValue(), c.value) << int{c.sensorKind};
        EXPECT_EQ(order->GetSubject(), SHIP);
        chain.DeleteAll();
    }
    EXPECT_TRUE(Queued(SHIP, EventCode::SET_SENSORS).empty());
}

TEST_F(Game2UI1Orders, OrdersAtAPointInAChainOrWithNowhereToGo)
{
    Game2UI1::OrderSensors(1, 1, SUB, SecondPoint(*sub), Game2UI1::DELIVER_NOW, nullptr, 0, 0, 0, 0);
    Game2UI1::OrderCommunications(2, SUB, SecondPoint(*sub), Game2UI1::DELIVER_NOW, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(Codes(SecondPoint(*sub)->GetEvents()),
              (std::vector<uint8_t>{EventCode::SET_SENSORS, EventCode::SET_COMMUNICATIONS}));
    EXPECT_TRUE(Queued(SUB, EventCode::SET_SENSORS).empty());

    Chain<Event> chain;
    Game2UI1::OrderCommunications(0, SHIP, nullptr, 0, &chain, 0, 0, 0, 0);
    Game2UI1::OrderSensors(0, 0, SHIP, nullptr, 4, &chain, 0, 0, 0, 0);
    EXPECT_EQ(Codes(chain), (std::vector<uint8_t>{EventCode::SET_COMMUNICATIONS, EventCode::SET_SENSORS}));
    chain.DeleteAll();

    // No chain, no unit: nothing is kept (the leak check sees the orders deleted).
    Game2UI1::OrderSensors(0, 0, SHIP, nullptr, 3, nullptr, 0, 0, 0, 0);
    Game2UI1::OrderSensors(0, 0, 99, nullptr, Game2UI1::DELIVER_NOW, nullptr, 0, 0, 0, 0);
    Game2UI1::OrderCommunications(0, 99, nullptr, Game2UI1::DELIVER_NOW, nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(Queued(99, EventCode::ANY).empty());
    EXPECT_TRUE(Queued(SHIP, EventCode::SET_SENSORS).empty());
}

TEST_F(Game2UI1Orders, AMemberOrderReachesItsStationAndOneWithoutAStationIsDropped)
{
    StationRecord* station = group->GetMemberStation(MEMBER);
    ASSERT_NE(station, nullptr);
    gam2arena::RemoveUnitEvents(MEMBER, 0);
    Game2UI1::OrderSensors(1, 0, MEMBER, nullptr, Game2UI1::DELIVER_STATION, nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(station->HasSetSensorsEvent());
    EXPECT_EQ(Queued(MEMBER, EventCode::SET_SENSORS).size(), 1u);   // the station posts it for the member

    Game2UI1::OrderCommunications(1, SHIP, nullptr, Game2UI1::DELIVER_STATION, nullptr, 0, 0, 0, 0);
    Game2UI1::OrderSensors(1, 0, SHIP, nullptr, Game2UI1::DELIVER_STATION, nullptr, 0, 0, 0, 0);
    EXPECT_TRUE(Queued(SHIP, EventCode::SET_COMMUNICATIONS).empty());
    EXPECT_TRUE(Queued(SHIP, EventCode::SET_SENSORS).empty());
}

TEST_F(Game2UI1Orders, CommunicationsOrdersAndThePendingSettingsReadBack)
{
    Game2UI1::OrderCommunications(0, SHIP, nullptr, Game2UI1::DELIVER_NOW, nullptr, 300, 10, 60, 5);
    Game2UI1::OrderCommunications(1, SUB, nullptr, Game2UI1::DELIVER_NOW, nullptr, 300, 10, 60, 5);
    const auto* passive = static_cast<SetCommunicationsEvent*>(Queued(SHIP, EventCode::SET_COMMUNICATIONS).at(0));
    EXPECT_EQ(passive->GetMode(), SetCommunicationsEvent::MODE_PASSIVE);
    EXPECT_EQ(passive->GetPassivePeriod(), 0);   // the pairs only for kind 1
    const auto* cycling = static_cast<SetCommunicationsEvent*>(Queued(SUB, EventCode::SET_COMMUNICATIONS).at(0));
    EXPECT_EQ(cycling->GetMode(), SetCommunicationsEvent::MODE_ACTIVE);

    uint16_t second = 1, first = 2;
    uint8_t secondFlag = 3, firstFlag = 4;
    EXPECT_TRUE(Game2UI1::GetPendingSettings(3, SUB, second, secondFlag, first, firstFlag));
    EXPECT_EQ(std::vector<int>({second, secondFlag, first, firstFlag}), std::vector<int>({60, 5, 300, 10}));

    Game2UI1::OrderSensors(1, 1, SHIP, nullptr, Game2UI1::DELIVER_NOW, nullptr, 240, 20, 30, 0);
    EXPECT_TRUE(Game2UI1::GetPendingSettings(1, SHIP, second, secondFlag, first, firstFlag));
    EXPECT_EQ(std::vector<int>({second, secondFlag, first, firstFlag}), std::vector<int>({30, 0, 240, 20}));

    // None of the kind (radar), or a kind of no setting: nothing written.
    second = 1, first = 2, secondFlag = 3, firstFlag = 4;
    EXPECT_FALSE(Game2UI1::GetPendingSettings(0, SHIP, second, secondFlag, first, firstFlag));
    EXPECT_FALSE(Game2UI1::GetPendingSettings(7, SHIP, second, secondFlag, first, firstFlag));
    EXPECT_FALSE(Game2UI1::GetPendingSettings(3, PLANE, second, secondFlag, first, firstFlag));
    EXPECT_EQ(std::vector<int>({second, secondFlag, first, firstFlag}), std::vector<int>({1, 3, 2, 4}));
}

// ---- the other orders ----

TEST_F(Game2UI1Orders, AttacksNeedACurrentSide)
{
    IDList attackers;
    attackers.Insert(new IDNode(SHIP));
    Game2UI1::AttackPoint(attackers, SUB, At(11.0, 21.0));
    Event* attack = gam2arena::FindEvent(nullptr, EventCode::ATTACK);
    ASSERT_NE(attack, nullptr);
    EXPECT_EQ(static_cast<AttackEvent*>(attack)->GetAttackPoint(), At(11.0, 21.0));
    // The clicked unit attacks; the listed ones only when their side lets
    // the windows select them (held by a mission, which the ship is not).
    EXPECT_NE(static_cast<AttackEvent*>(attack)->GetAttackers().Find(SUB), nullptr);
    EXPECT_EQ(static_cast<AttackEvent*>(attack)->GetAttackers().Find(SHIP), nullptr);
    gam2arena::GetArenaAccess()->Queue().Remove(attack);
    delete attack;

    AddContact(40, 0, 0);
    IDList targets;
    targets.Insert(new IDNode(40));
    Game2UI1::AttackTargets(IDList(), 0);   // nothing to attack
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ATTACK), nullptr);
    Game2UI1::AttackTargets(targets, 0);
    attack = gam2arena::FindEvent(nullptr, EventCode::ATTACK);
    ASSERT_NE(attack, nullptr);
    EXPECT_NE(static_cast<AttackEvent*>(attack)->GetTargets().Find(40), nullptr);
    gam2arena::GetArenaAccess()->Queue().Remove(attack);
    delete attack;

    gam2arena::SetCurrentSide(nullptr);
    Game2UI1::AttackPoint(attackers, SUB, At(11.0, 21.0));
    Game2UI1::AttackTargets(targets, 40);
    EXPECT_EQ(gam2arena::FindEvent(nullptr, EventCode::ATTACK), nullptr);
}

TEST_F(Game2UI1Orders, DeletionsDropsAndTheRearmingOrder)
{
    Game2UI1::DeleteUnit(SHIP, SecondPoint(*ship));
    EXPECT_EQ(Codes(SecondPoint(*ship)->GetEvents()), (std::vector<uint8_t>{EventCode::DELETE_UNIT}));
    Game2UI1::DeleteUnit(SUB, nullptr);
    EXPECT_EQ(Queued(SUB, EventCode::DELETE_UNIT).size(), 1u);
    Game2UI1::DeleteUnit(99, nullptr);
    EXPECT_TRUE(Queued(99, EventCode::DELETE_UNIT).empty());

    Game2UI1::DropSonobuoyAt(PLANE, SecondPoint(*plane), 3);
    Game2UI1::DropSonobuoyAt(PLANE, nullptr, 3);
    ASSERT_EQ(Codes(SecondPoint(*plane)->GetEvents()), (std::vector<uint8_t>{EventCode::DROP_SONOBUOY}));
    const auto* atPoint = static_cast<const DropSonobuoyEvent*>(SecondPoint(*plane)->GetEvents().First());
    EXPECT_EQ(atPoint->GetBuoyKind(), 3);
    EXPECT_EQ(atPoint->GetLineID(), 0);
    Game2UI1::DropSonobuoyNow(PLANE, 1);
    Game2UI1::DropSonobuoyNow(0, 1);
    ASSERT_EQ(Queued(PLANE, EventCode::DROP_SONOBUOY).size(), 1u);
    EXPECT_TRUE(Queued(0, EventCode::DROP_SONOBUOY).empty());

    Game2UI1::PostUnitEvent(SHIP);
    const std::vector<Event*> rearm = Queued(SHIP, EventCode::REPLENISH);
    ASSERT_EQ(rearm.size(), 1u);
    EXPECT_EQ(static_cast<ReplenishEvent*>(rearm[0])->GetSupplierID(), 0);
}

}  // namespace
