// UnitOrderEventsTest.cpp: the altitude, speed and sensor orders: the
// altitude's correction against the sea floor, the ground and the unit's
// floor, its steps and their timing, the speed carried over, a submarine's
// sensor orders; the sensor order for a group, for one unit, the cycle, the
// emitting and jamming state, the texts; the makers; and every saved form
// round-tripped and refused when cut.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "missions/MissionCalls.h"
#include "simulation/SimulationFills.h"
#include "simulation/UnitOrderEvents.h"
#include "support/MissionsCallsGroups.h"
#include "support/SampleMap.h"
#include "support/UnitsCallsGroups.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/StationRecord.h"
#include "units/Submarine.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "units/Weapon.h"
#include "world/Map.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace {

// Both points are used for their heights: GetAltitudeAt gives SEA_FLOOR at SEA and LAND_HEIGHT at
// LAND. SEA is also the default place of a unit added to OrderWorld.
const LatLonPoint SEA = samplemap::At(74.0, 0.0);
const LatLonPoint LAND = samplemap::At(72.0, 0.0);   // the mainland
// Heights and altitudes count tens of meters: the order texts turn an altitude of 30 into "300
// meters". The floor at -50 lies above the plants' own floor of -100, so an order to -80 is
// stopped by the sea and not by the plant.
constexpr int16_t SEA_FLOOR = -50;
constexpr int16_t LAND_HEIGHT = 300;

// A sensor that only keeps its state.
class StubSensor : public Sensor {
public:
    // The key is the number an order names in SetSensorID; the type decides which orders by type
    // reach the sensor. Tests may give both freely, as nothing is looked up here.
    StubSensor(uint8_t type, uint16_t key) : Sensor(type) { SetKey(key); }
    Contact* Detect(Unit&, Unit&, const NavVector&, int, int32_t, bool, bool, bool) override { return nullptr; }
    bool TrackTarget(Unit&, Unit&, const NavVector&, int, bool, const ChannelEntry&, int16_t, bool, bool) override
    {
        return false;
    }
    bool CanTrack(Unit&, Unit&, const NavVector&, int, const ChannelEntry&, bool, bool) override { return false; }
    uint8_t GetClassCode() const override { return GetSensorType(); }
    void SetContactSource(Contact&) const override {}
    void Save(std::ostream&) const override {}
    bool Load(std::istream&) override { return true; }
};

// A unit of any letter that carries sensors.
class SensorUnit : public Unit {
public:
    explicit SensorUnit(char letter = 'S') : letter_(letter) {}
    char GetTypeLetter() const override { return letter_; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

private:
    char letter_;
};

// A climbing weapon whose speed orders are noted and taken as given.
class Climber : public Weapon {
public:
    // Taking the wanted speed unchanged keeps the test's view clean of limits: what lands in
    // `speeds` is exactly what the altitude order asked for, in order of the calls.
    uint16_t SetSpeed(uint16_t wanted, int16_t) override
    {
        speeds.push_back(wanted);
        speed = wanted;
        return wanted;
    }
    std::vector<uint16_t> speeds;
};

// A group whose member `orderedMember` has a station with a sensor order.
class StationGroup : public Group {
public:
    StationRecord* GetMemberStation(uint16_t unitID) override
    {
        // Null for every other member means that it has no station. The pointer stays this group's
        // property, so callers must not delete it.
        return unitID == orderedMember ? &station : nullptr;
    }
    uint16_t orderedMember = 0;
    StationRecord station;
};

// A plant whose top speed in each setting row is `low` up to altitude 100
// and `high` above it; floors and ceilings as given.
PropulsionPlant* MakePlant(int16_t floor, int16_t ceiling, uint16_t low, uint16_t high)
{
    // The caller's unit takes the plant through plants.Insert. Key 1 is what a test puts in
    // plantKey to make this the plant in use.
    auto* plant = new PropulsionPlant();
    plant->SetKey(1);
    plant->setting = 1;
    for (auto& row : plant->speedTable) {
        // Each entry is top altitude, bottom altitude, speed. With a ceiling of 900 the bands are
        // floor to 100 and 101 to 900, so a move from 50 to 300 changes the top speed from `low`
        // to `high`. The last three entries are alike.
        row[0] = {100, floor, low};
        row[1] = {ceiling, 101, high};
        row[2] = {ceiling, 101, high};
        row[3] = {ceiling, 101, high};
    }
    return plant;
}

// Every test gets its own ArenaState and UnitList, installed by the constructor and taken out by
// the destructor. The map alone is shared by the whole suite, so a test must leave it as it found
// it.
class OrderWorld : public testing::Test {
protected:
    // Loading the map once for the suite spares a load per test. The ASSERT stops the set-up with
    // the loader's message if there is no map.
    static void SetUpTestSuite()
    {
        std::string error;
        // Grid cells hold the height in their bits above the low three.
        sea = samplemap::LoadSampleMap(error, [](bool land, bool, int32_t, int32_t) -> int16_t {
            // Multiplying by 8 leaves the low three bits clear: -50 becomes -400 and 300 becomes
            // 2400, both within int16_t.
            return static_cast<int16_t>((land ? LAND_HEIGHT : SEA_FLOOR) * 8);
        }).release();
        ASSERT_NE(sea, nullptr) << error;
    }
    static void TearDownTestSuite()
    {
        delete sea;
        sea = nullptr;
    }

    // The previous globals are kept as they are replaced, for the destructor to put back. The two
    // overrides start from the calls in force at that moment and take the event calls out of them.
    OrderWorld()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        previousEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
        missionCalls.emplace(MissionsCallsSeam(), WithoutMissionEventCalls(MissionsCallsSeam().Get()));
        InstallUnitOrderEventMakers();
        previousMap = gMap;
        gMap = sea;
        // The time stays at 1000 unless a test moves it, so the expected due times are written as
        // 1000 plus a wait.
        state.SetGameTime(GameTime(1000));
    }
    // Undoes the constructor from the last step back. The overrides are reset by hand because,
    // left to member destruction, they would outlive the restoring of the list and the state.
    ~OrderWorld() override
    {
        gMap = previousMap;
        game2ui::ClearVisibility();
        missionCalls.reset();
        previousEvents.reset();
        // The units go while this fixture's list and state are still the installed ones, so a
        // unit's destructor that reaches for either does not meet the previous world's.
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }

    // Key and position are set before the insertion, so the list receives a unit that is ready to
    // be found. The list owns it from then on; a test that wants it gone earlier must call Remove
    // and then delete it itself.
    template <class T>
    T& Add(T* unit, uint16_t id, const LatLonPoint& at = SEA)
    {
        unit->SetKey(id);
        unit->SetPosition(at);
        units.Insert(unit);
        return *unit;
    }

    // The queued events of a code, head first.
    std::vector<Event*> Queued(uint8_t code)
    {
        // The pointers still belong to the queue: they are good until the events are removed or
        // handled, and must not be deleted by the test.
        std::vector<Event*> found;
        for (Event* e = state.Queue().First(); e != nullptr; e = e->GetNext())
            if (e->TypeCode() == code)
                found.push_back(e);
        return found;
    }

    static Map* sea;
    ArenaState state;
    UnitList units;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
    Map* previousMap = nullptr;
};

Map* OrderWorld::sea = nullptr;

// The due time is left at its default of 0. The caller owns the event until it hands it to a queue
// or a station's list.
SetSensorsEvent* SensorOrder(uint16_t unit, uint32_t mode, uint32_t type)
{
    auto* order = new SetSensorsEvent();
    order->SetSubject(unit);
    order->SetMode(mode);
    order->SetValue(type);
    return order;
}

} // namespace

// ---- altitude ----

TEST_F(OrderWorld, AltitudeOrdersAreCorrectedIntoWhatTheUnitMayReach)
{
    // Checks the map first, so that a wrong height shows up here and not as a puzzling correction
    // in the rows below.
    ASSERT_EQ(Nav2Game::GetAltitudeAt(SEA), SEA_FLOOR);
    ASSERT_EQ(Nav2Game::GetAltitudeAt(LAND), LAND_HEIGHT);
    state.SetTimeCompression(1);
    struct Row {
        const char* what;
        bool plane;
        const LatLonPoint* at;
        int32_t ordered, corrected;
    };
    // The aircraft's floor is 4 above the surface: 0 + 4 = 4 over the sea, 300 + 4 = 304 over
    // land. An order below the ground itself gives 301 and not 304, so the two cases must stay
    // apart.
    const Row rows[] = {
        {"below the sea floor: one above it", false, &SEA, -80, SEA_FLOOR + 1},
        {"above the ceiling: the ceiling", false, &SEA, 2000, 900},
        {"within the limits: as ordered", false, &SEA, -20, -20},
        {"aircraft over the sea: its floor over 0", true, &SEA, 2, 4},
        {"aircraft over land: its floor over the ground", true, &LAND, 302, LAND_HEIGHT + 4},
        {"aircraft below the ground: one above it", true, &LAND, 200, LAND_HEIGHT + 1},
        {"aircraft well above its floor: as ordered", true, &SEA, 500, 500},
    };
    uint16_t id = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Unit* unit = nullptr;
        if (r.plane) {
            auto* plane = new Plane();
            plane->aircraftFlags = Plane::FLOOR_4;
            unit = &Add(plane, id, *r.at);
        } else {
            unit = &Add(new Climber(), id, *r.at);
            static_cast<Climber*>(unit)->secondCounterValue = 100;
        }
        // Limits of -100 and 900 put the ceiling case at 900, and leave the sea floor as the
        // tighter lower limit.
        unit->plants.Insert(MakePlant(-100, 900, 10, 20));
        unit->plantKey = 1;
        // The start differs from every ordered altitude, because an order to the present altitude
        // ends at once. The qualified call takes PositionObject's own setter, whatever the unit's
        // class declares under that name.
        unit->PositionObject::SetAltitude(r.plane ? 600 : 0);
        SetAltitudeEvent order(id, r.ordered, GameTime(0));
        order.HandleEvent();
        // The correction is written back into the order itself, so a later turn goes on from the
        // corrected altitude.
        EXPECT_EQ(order.GetAltitude(), r.corrected);
        // The units stay in the list until the fixture ends, so each row needs an id of its own.
        ++id;
    }
}

// A step is rate x compression / 10. Rate 25 at compression 1 gives 2.5, rounded up to 3; a dive
// doubles it to 50 / 10 = 5. At compression 60 the step would be 150, more than the 100 left, so
// the unit stops at 100 and the order is done.
TEST_F(OrderWorld, AltitudeStepsByRateAndCompression)
{
    struct Row {
        const char* what;
        uint16_t compression;
        int16_t from;
        int32_t ordered;
        int16_t after;
        bool again;
    };
    const Row rows[] = {
        // rate 25 a tenth of the compression, tenths rounded up
        {"climb of one step", 1, 0, 500, 3, true},
        {"dive (twice the rate)", 1, 0, -90, -5, true},
        {"the step that lands ends the order", 60, 0, 100, 100, false},
        {"compression 0: no step, back every second", 0, 0, 500, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        OrderWorld::state.SetTimeCompression(r.compression);
        Climber& unit = Add(new Climber(), 7);
        unit.secondCounterValue = 25;
        unit.plants.Insert(MakePlant(-100, 900, 10, 20));
        unit.plantKey = 1;
        unit.PositionObject::SetAltitude(r.from);
        // A due time other than 0 marks an order already on its way, so the handler does not clear
        // queued orders as it does for a fresh one.
        SetAltitudeEvent order(7, r.ordered, GameTime(5));
        EXPECT_EQ(order.HandleEvent(), r.again);
        EXPECT_EQ(unit.PositionObject::GetAltitude(), r.after);
        if (r.again) {
            // The next turn comes one second after the compression has passed: 1002 at compression
            // 1, and 1001 at compression 0, where the added second keeps the order from coming
            // back at the same instant.
            EXPECT_EQ(order.GetTime().Get(), 1000u + r.compression + 1);
        }
        // Id 7 is used again by the next row. Removing before deleting keeps the list from holding
        // a dead unit.
        units.Remove(&unit);
        delete &unit;
    }
}

TEST_F(OrderWorld, AltitudeOrdersThatEndAtOnce)
{
    state.SetTimeCompression(10);
    // The climb rate is left unset here; the second order relies on its being 0, which ends the
    // order instead of repeating it without progress.
    Climber& unit = Add(new Climber(), 7);
    unit.plants.Insert(MakePlant(-100, 900, 10, 20));
    unit.PositionObject::SetAltitude(40);
    EXPECT_FALSE(SetAltitudeEvent(7, 40).HandleEvent()) << "already there";
    EXPECT_FALSE(SetAltitudeEvent(7, 80).HandleEvent()) << "rate 0";
    EXPECT_EQ(unit.PositionObject::GetAltitude(), 40);
    // Unit 99 was not added. A unit may be gone by the time its order falls due, and the handler
    // must then drop the order.
    EXPECT_FALSE(SetAltitudeEvent(99, 80).HandleEvent()) << "no unit";
}

TEST_F(OrderWorld, AFreshAltitudeOrderReplacesTheQueuedOnes)
{
    state.SetTimeCompression(1);
    Climber& unit = Add(new Climber(), 7);
    unit.secondCounterValue = 10;
    unit.plants.Insert(MakePlant(-100, 900, 10, 20));
    // Two orders wait, one for unit 7 and one for unit 8, so the test can tell a removal by unit
    // from a removal of the whole kind.
    gam2arena::PostEvent(new SetAltitudeEvent(7, 300, GameTime(2000)));
    gam2arena::PostEvent(new SetAltitudeEvent(8, 300, GameTime(2000)));
    SetAltitudeEvent(7, 50, GameTime(1999)).HandleEvent();
    EXPECT_EQ(Queued(EventCode::SET_ALTITUDE).size(), 2u) << "an order with a due time is not fresh";
    // Without a due time the order is fresh and removes unit 7's older one. It is not in the queue
    // itself afterwards: the handler asks for another turn through its result and due time, and
    // leaves the queueing to its caller.
    SetAltitudeEvent(7, 50).HandleEvent();
    const std::vector<Event*> left = Queued(EventCode::SET_ALTITUDE);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetSubject(), 8);
}

TEST_F(OrderWorld, TheSpeedFollowsTheTopSpeedOfTheNewAltitude)
{
    // Rate 100 at compression 60 gives a step of 600, so each row's move of 250 ends in one turn
    // and the speed is judged at the final altitude.
    state.SetTimeCompression(60);
    struct Row {
        const char* what;
        uint16_t speed;
        int16_t from;
        int32_t to;
        std::vector<uint16_t> orders;
    };
    // Below 101 the top is 10, above it 20. Speed 10 at altitude 50 was the top, so it becomes 20
    // at 300; speed 8 was not and stays; speed 15 is over the top at 50 and drops to 10.
    const Row rows[] = {
        {"ran at the top speed: takes the new top", 10, 50, 300, {20}},
        {"slower than the new top: kept", 8, 50, 300, {}},
        {"faster than the new top: held to it", 15, 300, 50, {10}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Climber& unit = Add(new Climber(), 7);
        unit.secondCounterValue = 100;
        unit.plants.Insert(MakePlant(-100, 900, 10, 20));
        unit.plantKey = 1;
        unit.PositionObject::SetAltitude(r.from);
        unit.speed = r.speed;
        SetAltitudeEvent(7, r.to).HandleEvent();
        EXPECT_EQ(unit.PositionObject::GetAltitude(), r.to);
        // Comparing the whole list also proves that SetSpeed was not called when the speed is
        // kept, and was called just once when it changes.
        EXPECT_EQ(unit.speeds, r.orders);
        units.Remove(&unit);
        delete &unit;
    }
}

TEST_F(OrderWorld, ASubmarineOrdersItsSensorsAtEveryStep)
{
    state.SetTimeCompression(1);
    struct Row {
        const char* what;
        int16_t from;
        int32_t to;
        std::vector<uint32_t> types;
        uint32_t mode;
    };
    // Surfaced or submerged is judged by the altitude before the step: the second row starts at 0
    // and is at -1 afterwards, yet gets the surfaced orders. Those leave out type 1, so the radar
    // is not touched.
    const Row rows[] = {
        {"submerged: radar off and the others", -10, -20, {1, 2, 3, 6}, SetSensorsEvent::MODE_DEFAULT},
        {"surfaced: the passive kinds passive", 0, -20, {2, 3, 6}, SetSensorsEvent::MODE_PASSIVE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Submarine& sub = Add(new Submarine(), 9);
        // With a ceiling of 0 the upper bands have their bottom, 101, above their top, so no
        // altitude falls into them and the first band serves for the whole dive.
        sub.plants.Insert(MakePlant(-100, 0, 10, 20));
        sub.PositionObject::SetAltitude(r.from);
        EXPECT_TRUE(SetAltitudeEvent(9, r.to).HandleEvent());
        EXPECT_EQ(sub.PositionObject::GetAltitude(), r.from - 1);
        std::vector<uint32_t> types;
        for (Event* e : Queued(EventCode::SET_SENSORS)) {
            const auto* order = static_cast<const SetSensorsEvent*>(e);
            EXPECT_EQ(order->GetSubject(), 9);
            EXPECT_EQ(order->GetMode(), r.mode);
            EXPECT_EQ(order->GetTime().Get(), 0u);
            types.push_back(order->GetValue());
        }
        EXPECT_EQ(types, r.types);
        // Both rows use unit 9. Orders left from the first would be counted again in the second.
        gam2arena::RemoveUnitEvents(9, 0);
        units.Remove(&sub);
        delete &sub;
    }
}

// ---- sensors ----

TEST_F(OrderWorld, AGroupOrderIsCopiedToEachMemberReplacingTheirOlderOnes)
{
    auto* group = new StationGroup();
    group->orderedMember = 22;
    // This order sits in the station's own list and not in the arena queue, so Queued does not
    // return it.
    group->station.eventList.Append(SensorOrder(22, 2, 1));
    Add(group, 20);
    for (uint16_t member : {21, 22, 23}) {
        group->members.Insert(new GroupEntry(member));
        Add(new SensorUnit(), member);
    }
    // Older orders: a radar order of each member, a sonar order of 21 and a
    // radar order of a unit outside the group.
    for (uint16_t unit : {21, 22, 23, 30})
        gam2arena::PostEvent(SensorOrder(unit, 3, 1));
    gam2arena::PostEvent(SensorOrder(21, 3, 5));

    struct Row { const char* what; bool visible; std::vector<uint16_t> radarOrders; };
    // The second row starts from the queue the first one left. In the first, the old orders of 21
    // and 23 go and their copies join at the end, behind 22 and 30. In the second, all three
    // members lose theirs and get new ones behind 30.
    const Row rows[] = {
        // 22 keeps its older order and gets no copy: its station orders stand
        {"visible group", true, {22, 30, 21, 23}},
        {"unseen group: every member", false, {30, 21, 22, 23}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        game2ui::SetVisibleToPlayer(20, r.visible);
        SetSensorsEvent order;
        order.SetSubject(20);
        order.SetMode(2);
        order.SetValue(1);
        EXPECT_FALSE(order.HandleEvent());
        std::vector<uint16_t> radar;
        int sonar = 0;
        for (Event* e : Queued(EventCode::SET_SENSORS)) {
            const auto* o = static_cast<const SetSensorsEvent*>(e);
            if (o->GetValue() == 5) {
                ++sonar;
                continue;
            }
            radar.push_back(o->GetSubject());
            // Older orders were posted with mode 3 and the group order has mode 2, so the mode
            // tells a copy from a survivor. Unit 30 keeps its old order in both rows, member 22
            // only while the group is visible.
            if (o->GetSubject() != 30 && (o->GetSubject() != 22 || !r.visible)) {
                EXPECT_EQ(o->GetMode(), 2u);
            }
        }
        EXPECT_EQ(radar, r.radarOrders);
        EXPECT_EQ(sonar, 1) << "another type is left alone";
    }
}

// Two kinds of bits are checked. Those of 0x70000 follow the type ordered: 0x20000 radar, 0x10000
// sonar, 0x40000 ECM. Bit 0x2000 follows the sensors' states after the switch. So an order for
// sensor 3 alone sets 0x2000 but no type bit, and an order for type 10 sets 0x20000 but not
// 0x2000.
TEST_F(OrderWorld, SensorOrdersSwitchTheirSensorsAndTheEmitterBits)
{
    struct Row {
        const char* what;
        uint32_t type;
        uint16_t sensorID;
        uint32_t mode;
        std::vector<uint32_t> states;   // sensors 1..5, then the mount's sensor
        uint32_t flags;                 // of 0x70000 and 0x2000
        bool jamming;
    };
    // Sensors: 1 radar, 2 radar suite, 3 active sonar, 4 ECM, 5 ESM; the
    // mount's sensor 6 an active-only sonar. All start passive (3).
    const Row rows[] = {
        {"all sensors active", 0, 0, 2, {2, 2, 2, 2, 2, 2}, 0x72000, true},
        {"one sensor active", 0, 3, 2, {3, 3, 2, 3, 3, 3}, 0x2000, false},
        {"radars active", 1, 0, 2, {2, 2, 3, 3, 3, 3}, 0x22000, false},
        {"sonars active", 5, 0, 2, {3, 3, 2, 3, 3, 2}, 0x12000, false},
        {"jammer active", 7, 0, 2, {3, 3, 3, 2, 3, 3}, 0x42000, true},
        {"radar suite type: the radar bit, no sensor", 10, 0, 2, {3, 3, 3, 3, 3, 3}, 0x20000, false},
        {"visual type: no sensor, no bit", 2, 0, 2, {3, 3, 3, 3, 3, 3}, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SensorUnit& unit = Add(new SensorUnit(), 5);
        // The position gives the key, so sensor 3 has type 5. A radar order of type 1 also reaches
        // the type 10 sensor, while an order of type 10 reaches none: the match works in one
        // direction only.
        const uint8_t types[] = {1, 10, 5, 7, 6};
        for (uint16_t key = 1; key <= 5; ++key) {
            auto* s = new StubSensor(types[key - 1], key);
            s->SetState(3);
            unit.sensors.Insert(s);
        }
        auto* mount = new Mount(1);
        // This pointer is kept because the sensor hangs on the mount, and the walk over
        // unit.sensors below does not meet it. Sonar orders must reach it all the same.
        auto* deep = new StubSensor(17, 6);
        deep->SetState(3);
        mount->sensors.Insert(deep);
        unit.mounts.Insert(mount);
        SetSensorsEvent order;
        order.SetSubject(5);
        order.SetMode(r.mode);
        order.SetValue(r.type);
        order.SetSensorID(r.sensorID);
        EXPECT_FALSE(order.HandleEvent());
        std::vector<uint32_t> states;
        for (const Sensor* s = unit.sensors.First(); s != nullptr; s = s->GetNext())
            states.push_back(s->GetState());
        states.push_back(deep->GetState());
        EXPECT_EQ(states, r.states);
        EXPECT_EQ(unit.GetFlags() & 0x72000, r.flags);
        // State flag 0x100 must go with flag 0x2000 in every row; code that changes one has to
        // change the other.
        EXPECT_EQ((unit.GetStateFlags() & 0x100) != 0, (r.flags & 0x2000) != 0);
        EXPECT_EQ(unit.IsJamming(), r.jamming);
        units.Remove(&unit);
        delete &unit;
    }
}

TEST_F(OrderWorld, OrdersOfTheKindsNoSensorAnswersStillUpdateTheEmittingState)
{
    // A radar left on by hand: a visual, infrared or ESM order switches
    // nothing but sets the unit emitting and jamming from its sensors.
    for (uint32_t type : {2u, 3u, 6u}) {
        SCOPED_TRACE(type);
        SensorUnit& unit = Add(new SensorUnit(), 5);
        auto* jammer = new StubSensor(7, 1);
        jammer->SetState(2);
        unit.sensors.Insert(jammer);
        SetSensorsEvent order;
        order.SetSubject(5);
        // The order says passive, mode 3, while the sensor is in state 2. That the sensor is still
        // in state 2 afterwards shows that the order did not switch it.
        order.SetMode(3);
        order.SetValue(type);
        order.HandleEvent();
        EXPECT_EQ(jammer->GetState(), 2u);
        EXPECT_TRUE(unit.TestFlags(0x2000));
        EXPECT_TRUE(unit.IsJamming());
        // Now the sensor is passive, and handling the same order again must clear what the first
        // turn set: the state is worked out afresh each time and not only added to.
        jammer->SetState(3);
        order.HandleEvent();
        EXPECT_FALSE(unit.IsJamming());
        EXPECT_EQ(unit.GetStateFlags() & 0x100, 0);
        units.Remove(&unit);
        delete &unit;
        gam2arena::RemoveUnitEvents(5, 0);
    }
    // A silent sonobuoy loses the emitting bit; another unit keeps it.
    for (char letter : {'W', 'S'}) {
        Unit* unit = letter == 'W' ? static_cast<Unit*>(new Weapon()) : new SensorUnit();
        if (letter == 'W')
            static_cast<Weapon*>(unit)->weaponKind = 0x100;
        Add(unit, 6);
        // The bit is set by hand, as neither unit is given a sensor that could have set it.
        unit->SetFlags(0x2000);
        SetSensorsEvent order;
        order.SetSubject(6);
        order.SetMode(3);
        order.HandleEvent();
        EXPECT_EQ(unit->TestFlags(0x2000), letter == 'S') << letter;
        units.Remove(unit);
        delete unit;
    }
}

TEST_F(OrderWorld, AnIntermittentOrderFlipsItsModeAtEveryTurn)
{
    SensorUnit& unit = Add(new SensorUnit(), 5);
    auto* radar = new StubSensor(1, 1);
    unit.sensors.Insert(radar);
    SetSensorsEvent order;
    order.SetSubject(5);
    order.SetMode(2);
    order.SetValue(1);
    // The arguments are active period, active jitter, passive period and passive jitter. The
    // jitter is a percentage, hence the limit of 100.
    order.SetCycle(300, 0, 600, 250);   // the passive jitter is held to 100
    EXPECT_EQ(order.GetPassiveJitter(), 100);
    struct Row { uint32_t state, nextMode; bool jitterFree; uint32_t wait; };
    // A turn applies the present mode, flips it, and then takes the wait from the period of the
    // new mode. So the turn that switches to active waits by the passive period of 600, and the
    // next one by the active period of 300.
    const Row rows[] = {
        {2, 3, false, 0},      // active now, passive next for 600 +- the jitter
        {3, 2, true, 300},     // passive now, active next for 300 exactly
        {2, 3, false, 0},
    };
    for (const Row& r : rows) {
        EXPECT_TRUE(order.HandleEvent());
        EXPECT_EQ(radar->GetState(), r.state);
        EXPECT_EQ(order.GetMode(), r.nextMode);
        // The game time stays at 1000 through the loop, and the wait counts from the present time
        // and not from the order's previous due time.
        const uint32_t wait = order.GetTime().Get() - 1000;
        if (r.jitterFree) {
            EXPECT_EQ(wait, r.wait);
        } else {
            // 600 x 100 / d with d from 2 to 200
            EXPECT_GE(wait, 300u);
            // The divisor's range gives the bounds: 600 x 100 / 200 = 300 and 600 x 100 / 2 =
            // 30000. The long end is far above the period, so a test may not expect a wait close
            // to 600.
            EXPECT_LE(wait, 30000u);
        }
    }
    // A unit without a radar: the order runs once and goes.
    SensorUnit& bare = Add(new SensorUnit(), 6);
    // The only sensor is of type 5, so a radar order finds nothing to switch. The cycle then
    // stops: no further turn, and the mode is not flipped.
    bare.sensors.Insert(new StubSensor(5, 1));
    SetSensorsEvent once;
    once.SetSubject(6);
    once.SetMode(2);
    once.SetValue(1);
    once.SetCycle(300, 10, 300, 10);
    EXPECT_FALSE(once.HandleEvent());
    EXPECT_EQ(once.GetMode(), 2u);
}

TEST_F(OrderWorld, QueuedSensorOrdersAreReadBackForTheUnitModel)
{
    SensorUnit& unit = Add(new SensorUnit(), 5);
    unit.sensors.Insert(new StubSensor(10, 1));   // radar suite
    unit.sensors.Insert(new StubSensor(4, 2));    // passive sonar
    struct Row { uint32_t type; uint16_t sensorID; uint8_t asked; bool switches; };
    // Two things must hold: the unit carries a sensor of the type asked about, and the order
    // reaches that very sensor. The last row fails because sensor 1 is of type 10 and not 4.
    const Row rows[] = {
        {1, 0, 10, true},    // a radar order reaches the radar suite
        {1, 0, 1, false},    // no plain radar carried
        {5, 0, 4, false},    // a sonar order leaves the passive sonar
        {0, 0, 4, true},     // all sensors
        {0, 2, 4, true},     // that one sensor
        {0, 1, 4, false},
    };
    for (const Row& r : rows) {
        SetSensorsEvent order;
        order.SetSubject(5);
        order.SetValue(r.type);
        order.SetSensorID(r.sensorID);
        EXPECT_EQ(SwitchesSensorType(order, unit, r.asked), r.switches) << r.type << " " << r.sensorID;
        EXPECT_EQ(GetSensorSetting(order), r.type);
    }
    gam2arena::PostEvent(MakeSetSensorsEvent(5, 2, 1));
    // The order is only queued and has not been handled, so this answer comes from reading the
    // queue and not from a switched sensor.
    EXPECT_EQ(unit.GetSensorTypeState(10), 1);
}

TEST_F(OrderWorld, DescriptionsOfTheOrders)
{
    SensorUnit& unit = Add(new SensorUnit(), 5);
    auto* named = new StubSensor(1, 3);
    // Key 3 and annex number 44 differ on purpose: the order names the sensor by its key, and the
    // name comes from the annex record that the sensor's own number points to.
    named->SetSensorID(44);
    unit.sensors.Insert(named);
    Annex::Tables().Create();
    auto* record = new SensorAnnex(44);
    record->name.Set("SPS-9");
    Annex::Tables().Sensors()->Insert(record);

    struct Row { const char* what; uint32_t type; uint16_t sensor, unit; uint32_t mode; uint16_t period; bool ok; const char* text; };
    // A mode without a word of its own leaves the text open after "sensors ". A cycle puts its own
    // word in place of the mode. When the unit or sensor is gone, the answer is false and the text
    // stays empty.
    const Row rows[] = {
        {"all active", 0, 0, 5, 2, 0, true, "Set all sensors Active."},
        {"all, other mode", 0, 0, 5, 5, 0, true, "Set all sensors "},
        {"one sensor", 0, 3, 5, 3, 0, true, "Set SPS-9 Passive."},
        {"a sensor that is gone", 0, 9, 5, 3, 0, false, ""},
        {"a unit that is gone", 0, 3, 99, 3, 0, false, ""},
        {"by type", 7, 0, 5, 2, 0, true, "Set ECM Active."},
        {"cycle", 1, 0, 5, 2, 60, true, "Set Radar  intermittant."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetSensorsEvent order;
        order.SetSubject(r.unit);
        order.SetValue(r.type);
        order.SetSensorID(r.sensor);
        order.SetMode(r.mode);
        // A period of 0 makes a plain order; only the row with 60 describes a cycle.
        order.SetCycle(r.period, 0, r.period, 0);
        char text[64] = "";
        EXPECT_EQ(order.Describe(text, sizeof text), r.ok);
        EXPECT_STREQ(text, r.text);
    }
    // The annex tables are global and outlive the test unless deleted. The checks above are
    // EXPECTs, which go on after a failure, so this line is still reached.
    Annex::Tables().Delete();

    char text[64];
    EXPECT_TRUE(SetAltitudeEvent(5, 30).Describe(text, sizeof text));
    EXPECT_STREQ(text, "Set Altitude to 300 meters.");
    EXPECT_TRUE(SetAltitudeEvent(5, -12).Describe(text, sizeof text));
    EXPECT_STREQ(text, "Set Altitude to -120 meters.");
    EXPECT_TRUE(SetSpeedEvent(5, 25).Describe(text, sizeof text));
    EXPECT_STREQ(text, "Set Speed  to 25 knots.");
    // The size includes the closing zero: 10 leaves room for the nine letters of "Set Speed". A
    // text cut short still counts as success.
    EXPECT_TRUE(SetSpeedEvent(5, 25).Describe(text, 10));
    EXPECT_STREQ(text, "Set Speed");
}

TEST_F(OrderWorld, TheMakersGiveTheseClasses)
{
    const std::unique_ptr<Event> speed(MakeSetSpeedEvent(3, 12, GameTime(40)));
    const std::unique_ptr<Event> altitude(MakeSetAltitudeEvent(3, -7, GameTime(41)));
    const std::unique_ptr<Event> plain(MakeSetSensorsEvent(3, 2, 5));
    // The makers hand over plain owning pointers, hence the unique_ptr. Without periods the order
    // runs once; with them, the jitter of 180 passes through the same limit as in SetCycle and
    // becomes 100.
    const std::unique_ptr<Event> cycle(MakeSetSensorsEvent(3, 3, 1, 120, 20, 240, 180));
    ASSERT_NE(speed, nullptr);
    ASSERT_NE(altitude, nullptr);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(cycle, nullptr);
    EXPECT_EQ(static_cast<SetSpeedEvent&>(*speed).GetKnots(), 12);
    EXPECT_EQ(speed->GetTime().Get(), 40u);
    EXPECT_EQ(static_cast<SetAltitudeEvent&>(*altitude).GetAltitude(), -7);
    const auto& p = static_cast<SetSensorsEvent&>(*plain);
    EXPECT_EQ(p.GetSubject(), 3);
    EXPECT_EQ(p.GetMode(), 2u);
    EXPECT_EQ(p.GetValue(), 5u);
    EXPECT_EQ(p.GetActivePeriod(), 0);
    const auto& c = static_cast<SetSensorsEvent&>(*cycle);
    EXPECT_EQ(c.GetActivePeriod(), 120);
    EXPECT_EQ(c.GetActiveJitter(), 20);
    EXPECT_EQ(c.GetPassivePeriod(), 240);
    EXPECT_EQ(c.GetPassiveJitter(), 100);
}

// ---- saved forms ----

TEST(UnitOrderEvents, SavedFormsRoundTripCopyAndAreRefusedWhenCut)
{
    // Nearly every byte of a value differs from its neighbors, so a field saved in the wrong
    // order, width or byte order changes the result.
    SetAltitudeEvent altitude(0x0102, -0x03040506, GameTime(0x0708090A));
    SetSpeedEvent speed(0x0102, 0x0304, GameTime(0x05060708));
    SetSensorsEvent sensors;
    sensors.SetDueTime(GameTime(0x01020304));
    sensors.SetMode(2);
    sensors.SetValue(7);
    sensors.SetCycle(0x0506, 7, 0x0809, 10);
    sensors.SetSubject(0x0B0C);
    sensors.SetSensorID(0x0D0E);
    struct Row {
        const Event* event;
        std::string bytes;
        Event* (*fresh)();
    };
    // The lengths are given because the sensor form contains zero bytes, at the first of which a
    // plain C string would end. These bytes are the saved format: a change here means that older
    // saves no longer load.
    const Row rows[] = {
        {&altitude, std::string("\x3E\x02\x01\xFA\xFA\xFB\xFC\x0A\x09\x08\x07", 11),
         [] { return static_cast<Event*>(new SetAltitudeEvent); }},
        {&speed, std::string("\x3D\x02\x01\x04\x03\x08\x07\x06\x05", 9),
         [] { return static_cast<Event*>(new SetSpeedEvent); }},
        {&sensors,
         std::string("\x08\x04\x03\x02\x01\x02\x00\x00\x00\x07\x00\x00\x00\x06\x05\x07\x09\x08\x0A\x0C\x0B\x0E\x0D", 23),
         [] { return static_cast<Event*>(new SetSensorsEvent); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.event->TypeCode()));
        std::ostringstream out;
        r.event->Save(out);
        EXPECT_EQ(out.str(), r.bytes);
        std::unique_ptr<Event> back(r.fresh());
        // Save writes the type code first but Load does not read it, since the code must be known
        // before the right class can be created.
        std::istringstream in(r.bytes.substr(1));
        ASSERT_TRUE(back->Load(in));
        std::ostringstream again;
        back->Save(again);
        EXPECT_EQ(again.str(), r.bytes);
        std::unique_ptr<Event> copy(r.event->Clone());
        ASSERT_NE(copy, nullptr);
        std::ostringstream copied;
        copy->Save(copied);
        EXPECT_EQ(copied.str(), r.bytes) << "a copy keeps every field and the due time";
        // Tries every length from no bytes at all to one byte short of the whole, so a missing end
        // is noticed in each field.
        for (size_t cut = 1; cut < r.bytes.size(); ++cut) {
            std::unique_ptr<Event> partial(r.fresh());
            // The subject serves as a marker: a Load that fails must leave the object as it was,
            // so values may be stored only after everything has been read.
            partial->SetSubject(5);
            std::istringstream shortIn(r.bytes.substr(1, cut - 1));
            EXPECT_FALSE(partial->Load(shortIn)) << cut;
            EXPECT_EQ(partial->GetSubject(), 5) << cut;
            EXPECT_EQ(partial->GetTime().Get(), 0u) << cut;
        }
    }
    // A jitter above 100 in a file is held to 100.
    std::string wild = rows[2].bytes.substr(1);
    // Counted without the type code, byte 14 is the active jitter and byte 17 the passive one. 255
    // tests the largest value a byte can hold, 101 the first one over the limit; both must load as
    // 100, and the load must not fail.
    wild[14] = static_cast<char>(0xFF);
    wild[17] = static_cast<char>(101);
    SetSensorsEvent held;
    std::istringstream in(wild);
    ASSERT_TRUE(held.Load(in));
    EXPECT_EQ(held.GetActiveJitter(), 100);
    EXPECT_EQ(held.GetPassiveJitter(), 100);
}
