// Tests of the group unit: naming, the member stations, joining and
// leaving, speed, the relays to the members, the threat axes, the station
// planning of aircraft, the aircraft hand-over and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StationTestSupport.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "support/StatusRows.h"
#include "units/Facility.h"
#include "units/PropulsionPlant.h"
#include "units/Ship.h"
#include "units/UnitStatus.h"
#include "units/UnitsCalls.h"
#include "world/WorldCalls.h"

using namespace stationtest;

namespace {

constexpr int32_t DEG = ANGLE_PER_DEGREE;

// A ship whose plant gives the four settings the speeds asked for.
class GroupTest : public StationWorld {
protected:
    // Only settings 1 to 3 get the cruise speed; setting 0 keeps what MakeDieselPlant gave it. The
    // ship is in the unit list on return but not in the group, so a test still has to call
    // AddMember with its id.
    TestUnit* Ship(uint16_t id, uint16_t cruise = 12, const LatLonPoint& at = Home())
    {
        auto* ship = new TestUnit('S');
        ship->SetKey(id);
        PropulsionPlant* plant = unittest::MakeDieselPlant(1);
        plant->hasFuel = 1;
        for (auto& band : plant->speedTable[1])
            band.speed = cruise;
        for (auto& band : plant->speedTable[2])
            band.speed = cruise;
        for (auto& band : plant->speedTable[3])
            band.speed = cruise;
        ship->plants.Insert(plant);
        ship->SetPosition(at);
        ship->sideEntryID = 1;
        units.Insert(ship);
        return ship;
    }

    // The record (key 1) of `count` aircraft on a new carrier, unit 50,
    // attached to the group (so that a launch toward a station gives the
    // launched record the station).
    PlaneRec* CarrierRecord(uint8_t count)
    {
        // The carrier's key is fixed at 50 and the record's unitID repeats it, so a test can call
        // this helper once only in the same unit list.
        auto* carrier = new Carrier;
        carrier->SetKey(50);
        carrier->attachedID = GROUP_ID;
        units.Insert(carrier);
        auto* record = new PlaneRec;
        record->SetKey(1);
        record->unitID = 50;
        record->count = count;
        carrier->records.Insert(record);
        return record;
    }

    // The stations of the records the queued launch events send, in the
    // order they were posted (a record no longer held gives none).
    std::vector<const StationRecord*> LaunchedStations()
    {
        // An event names only the holder, as its subject, and the record's key, as its value. Both
        // are looked up again here, and each step may find nothing: the unit, its record list, the
        // record or its station. Such an event is skipped, so the result can be shorter than the
        // queue.
        std::vector<const StationRecord*> stations;
        for (const TestEvent* e : world.Queued(EventCode::LAUNCH_AIRCRAFT)) {
            Unit* const holder = units.Find(e->GetSubject());
            PlaneRecList* const records = holder != nullptr ? holder->GetPlaneRecList() : nullptr;
            const PlaneRec* const record = records != nullptr ? records->Find(e->Value()) : nullptr;
            if (record != nullptr && record->GetStation() != nullptr)
                stations.push_back(record->GetStation());
        }
        return stations;
    }
};

// The counter is advanced before it is used, so 4 gives "05". Below 100 the number is padded to
// two digits; from 100 on it is the remainder without padding, so 104 becomes 105 and prints "5".
// 255 wraps to 0 and prints "00".
TEST(GroupNameTest, CounterNamesTheGroupWithTwoDigitsThenModulo100AndWrapsAt256)
{
    // The counter is shared by every Group, so it is put back at the end; otherwise the names in
    // later tests would depend on this one.
    const uint8_t saved = Group::GetNameCounter();
    const std::string prefix = ResourceString(Group::NAME_PREFIX_TEXT);
    struct Row { uint8_t before; const char* number; };
    const Row rows[] = {{4, "05"}, {9, "10"}, {104, "5"}, {141, "42"}, {255, "00"}, {0, "01"}};
    for (const Row& r : rows) {
        Group::SetNameCounter(r.before);
        Group g;
        EXPECT_EQ(std::string(g.GetName().Text()), prefix + r.number) << int{r.before};
    }
    Group::SetNameCounter(saved);
}

// With 245760 angle units to a degree, ship 1 has the sector from 39 to 51 degrees, 6 degrees
// either side of 45. Ship 8 is centred on 360, and ship 9 comes back to 45 one ring further out,
// at 8192 instead of 4096.
TEST_F(GroupTest, ShipsTakeSectorsFortyFiveDegreesApartMovingOutEveryCircle)
{
    for (uint16_t id = 1; id <= 9; ++id) {
        Ship(id);
        group->AddMember(id, nullptr);
    }
    const StationRecord* first = group->GetMemberStation(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->kind, StationKind::KEEP);
    EXPECT_EQ(first->rightBearing, 12533760);
    EXPECT_EQ(first->leftBearing, 9584640);
    EXPECT_EQ(first->maxRange, 4096);
    EXPECT_EQ(first->minRange, 2096);
    const StationRecord* eighth = group->GetMemberStation(8);
    // The right edge of the eighth sector is 366 degrees: a station's bearing may run past the
    // full circle and is not brought back into range here.
    EXPECT_EQ(eighth->rightBearing - 6 * DEG, ANGLE_FULL);
    EXPECT_EQ(eighth->maxRange, 4096);
    const StationRecord* ninth = group->GetMemberStation(9);
    EXPECT_EQ(ninth->rightBearing - 6 * DEG, 11059200);
    EXPECT_EQ(ninth->maxRange, 8192);
    // the chain stays in member order when a kind changes
    group->SetMemberStationKind(4, StationKind::SPRINT_DRIFT);
    // Starting from 0 and asking for a strictly greater id each time also rules out a second
    // station for member 4, which a change of kind could leave behind.
    uint16_t last = 0;
    for (const StationRecord* s = group->formation->stations.First(); s != nullptr; s = s->GetNext()) {
        EXPECT_GT(s->unitID, last);
        last = s->unitID;
    }
    EXPECT_EQ(group->GetMemberStation(4)->kind, StationKind::SPRINT_DRIFT);
}

// A station being steered to is not yet reached, so both calls answer false. The argument decides
// only whether the mode is judged afresh: without it STEERING stays, with it the mode becomes OUT.
TEST_F(GroupTest, OnStationCheckCountsSteeringAsOffAndKeepsItUnlessForced)
{
    EXPECT_TRUE(group->formation->CheckStations(false));   // no members
    Ship(7);
    group->AddMember(7, nullptr);
    StationRecord* s = group->GetMemberStation(7);
    s->mode = StationMode::STEERING;
    EXPECT_FALSE(group->CheckStations(false));
    EXPECT_EQ(s->mode, StationMode::STEERING);
    EXPECT_FALSE(group->CheckStations(true));
    EXPECT_EQ(s->mode, StationMode::OUT);
}

TEST_F(GroupTest, JoinLeaveAndLead)
{
    for (uint16_t id : {3, 30, 7, 12})
        Ship(id);
    auto* other = Ship(40);
    other->SetSideID(5);
    // The numbers are typed because a braced list must have one element type, and GROUP_ID is a
    // uint16_t. Unit 40 is on side 5, 99 names no unit, and GROUP_ID would make the group its own
    // member.
    for (uint16_t id : {uint16_t{3}, uint16_t{30}, uint16_t{7}, uint16_t{12}, uint16_t{40}, uint16_t{99}, GROUP_ID})
        group->AddMember(id, nullptr);
    group->AddMember(7, nullptr);   // twice
    int count = 0;
    for (const GroupEntry* e = group->members.First(); e != nullptr; e = e->GetNext())
        ++count;
    EXPECT_EQ(count, 4);   // another side, no unit and the group itself refused
    EXPECT_EQ(group->leadID, 3);
    EXPECT_EQ(units.Find(7)->GetParentID(), GROUP_ID);

    // Members 7, 12 and 30 remain, and the lowest id takes over rather than 30, which joined
    // before 7.
    group->RemoveMember(3);
    EXPECT_EQ(group->leadID, 7);   // the lowest id
    EXPECT_EQ(units.Find(3)->GetParentID(), 0);
    EXPECT_EQ(group->GetMemberStation(3), nullptr);
    group->RemoveMember(12);
    EXPECT_EQ(group->leadID, 7);   // not the lead: unchanged
    for (uint16_t id : {7, 30})
        group->RemoveMember(id);
    EXPECT_EQ(group->leadID, 0);
    // Emptying the group only queues its deletion, so the group object can still be read here
    // after its last member has left.
    EXPECT_EQ(world.Queued(EventCode::DELETE_UNIT).size(), 1u);   // the empty group goes
}

// The side record of a member need not match the group's: ship 9 with record 6 is accepted, unlike
// a ship of another side, and its joining does not overwrite the group's record 1 or its lead.
TEST_F(GroupTest, AMemberWithItsOwnSideRecordJoinsAndTheGroupKeepsTheFirst)
{
    Ship(4);
    Ship(9)->sideEntryID = 6;
    group->AddMember(4, nullptr);
    group->AddMember(9, nullptr);
    EXPECT_NE(group->members.Find(9), nullptr);
    EXPECT_EQ(group->sideEntryID, 1);
    EXPECT_EQ(group->leadID, 4);
    EXPECT_EQ(units.Find(9)->GetParentID(), GROUP_ID);
}

TEST_F(GroupTest, GroupFollowsItsLeadIntoAnotherSideRecordAndChecksLater)
{
    TestUnit* lead = Ship(4);
    group->AddMember(4, nullptr);
    // Joining can queue a member check as well. Those are dropped so that the two counted below
    // come from the two FollowLeadEntry calls, one with the record unchanged and one with it
    // changed to 6.
    ClearQueued(EventCode::GROUP_MEMBER_CHECK);
    for (uint16_t entry : {uint16_t{1}, uint16_t{6}}) {
        lead->sideEntryID = entry;
        group->FollowLeadEntry();
        EXPECT_EQ(group->sideEntryID, entry);
    }
    const auto checks = world.Queued(EventCode::GROUP_MEMBER_CHECK);
    ASSERT_EQ(checks.size(), 2u);   // unchanged or not, the check comes
    EXPECT_EQ(checks[0]->GetTime(), GameTime(gam2arena::GetGameTime() + Group::MEMBER_CHECK_DELAY));
    EXPECT_EQ(checks[0]->GetSubject(), GROUP_ID);
}

TEST_F(GroupTest, PlacedAsAUnitTheGroupTakesItsMembersAlong)
{
    for (uint16_t id : {3, 7})
        Ship(id);
    for (uint16_t id : {3, 7})
        group->AddMember(id, nullptr);
    const LatLonPoint east = NavMath::Get_LatLonPoint_From_Vector(Home(), 20 * RANGE_PER_NM, 90 * DEG);
    // The move is asked for through the base type, as by a caller that does not know it holds a
    // group, and the members must follow all the same.
    Unit& unit = *group;
    unit.TryMoveTo(east);
    EXPECT_EQ(group->GetPosition(), east);
    for (uint16_t id : {3, 7}) {
        // The group moves 20 nm, so a member left behind at Home would be about 20 nm off and fail
        // the 5 nm limit, while one laid at its station passes.
        const int32_t fromGroup = NavMath::Range_GreatCircle(east, units.Find(id)->GetPosition());
        EXPECT_LT(fromGroup, 5 * RANGE_PER_NM) << id;   // at its station round the new position
    }
}

TEST_F(GroupTest, SlowestMemberLimitsTheSpeedAndTheOrderSettles)
{
    // With no member there is nothing to limit the group, so every setting of its plant stands at
    // the ceiling. Joining lowers it: ships of 25 and 18 knots leave 18.
    group->RecomputeSpeedLimits();
    for (int s = 0; s < PropulsionPlant::SETTINGS; ++s)
        EXPECT_EQ(group->plants.First()->speedTable[s][0].speed, Group::SPEED_CEILING);
    Ship(1, 25);
    Ship(2, 18);
    group->AddMember(1, nullptr);
    group->AddMember(2, nullptr);
    EXPECT_EQ(group->plants.First()->speedTable[1][0].speed, 18);
    group->SetPath(new PositionNode(NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 0)));
    // The mode is set by hand because a group with a member off station holds part of its speed
    // back, and one without a path stops. With both ruled out, 30 knots ordered is cut to 18 by
    // the slower ship alone.
    for (StationRecord* s = group->formation->stations.First(); s != nullptr; s = s->GetNext())
        s->mode = StationMode::IN;
    group->speedCarry = 0;
    const uint16_t accepted = group->SetSpeed(30, 0);
    EXPECT_EQ(accepted, 18);
}

// Whether a group reaches a point is a question: its members keep the
// speeds they sail at and their stations are not laid again. Asking it used
// to order the speed to every member, then the group's former speed, and to
// post station events both times.
TEST_F(GroupTest, AReachQuestionLeavesTheMembersAndTheirStationsAlone)
{
    TestUnit* const fast = Ship(1, 25);
    TestUnit* const slow = Ship(2, 18);
    group->AddMember(1, nullptr);
    group->AddMember(2, nullptr);
    const LatLonPoint ahead = NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 0);
    group->SetPath(new PositionNode(ahead));
    for (StationRecord* s = group->formation->stations.First(); s != nullptr; s = s->GetNext())
        s->mode = StationMode::IN;
    // The members get speeds different from each other and from the group's 10, so a relayed order
    // would show on at least one of them. The group's own speed is written directly, since
    // SetSpeed would pass it on to the members.
    fast->SetSpeed(12, 0);
    slow->SetSpeed(9, 0);
    group->speed = 10;
    // Joining and the speed changes above may have queued station events. They are removed so that
    // any event found after the question was posted by the question.
    for (const uint16_t id : {uint16_t{1}, uint16_t{2}, GROUP_ID})
        for (const uint8_t code : {EventCode::STATION_SET, EventCode::STATION_MOVE})
            gam2arena::RemoveUnitEvents(id, code);

    // One speed is above the 18 knots of the slower ship and the other below the 10 the group
    // sails at, so both raising and lowering are tried.
    for (const uint16_t knots : {uint16_t{30}, uint16_t{5}}) {
        SCOPED_TRACE(testing::Message() << knots << " kn asked");
        group->CanReachAtSpeed(ahead, knots);
        EXPECT_EQ(fast->speed, 12);
        EXPECT_EQ(slow->speed, 9);
        EXPECT_EQ(group->speed, 10);
        for (const uint16_t id : {uint16_t{1}, uint16_t{2}, GROUP_ID})
            for (const uint8_t code : {EventCode::STATION_SET, EventCode::STATION_MOVE})
                EXPECT_EQ(gam2arena::FindUnitEvent(id, nullptr, code), nullptr) << id << " " << int{code};
    }
}

// Speed answers are counted; past the bound a member agrees with whatever
// it is offered, so that an order that would go round for ever ends and the
// test fails instead of hanging.
constexpr int SPEED_CALL_BOUND = 200;

// A ship as the scenarios build it: its sensor height above the surface band
// of its plant, which has one engine of the given type and the four speeds.
class CountedShip : public Ship {
public:
    CountedShip(uint16_t id, uint16_t height, uint32_t engine, std::array<uint16_t, 4> speeds)
    {
        SetKey(id);
        sensorHeight = height;
        sideEntryID = 1;
        auto* plant = new PropulsionPlant;
        plant->SetKey(1);
        plant->engineType = engine;
        plant->hasFuel = 1;
        // Only the first band is filled, with both its limits at 0, so the ship's sensor height of
        // 4 or 5 lies above it. The other bands keep what the plant's constructor gave them.
        for (int s = 0; s < PropulsionPlant::SETTINGS; ++s)
            plant->speedTable[s][0] = {0, 0, speeds[static_cast<size_t>(s)]};
        plants.Insert(plant);
    }
    uint16_t SetSpeed(uint16_t wanted, int16_t altitude) override
    {
        // Past the bound the wanted speed is returned without being set, which ends any haggling
        // between group and member. The call count keeps rising, so the check on it fails in that
        // case.
        if (++calls > SPEED_CALL_BOUND)
            return wanted;
        return Ship::SetSpeed(wanted, altitude);
    }
    int calls = 0;
};

// Neither ship is the slower one throughout, so the limit must be taken setting by setting: 8 of 8
// and 10, 18 of 18 and 18, 26 of 28 and 26, and 31 of 31 and 32.
TEST_F(GroupTest, ShipsOfDifferentPlantsSailAtTheSlowestOnesSpeed)
{
    auto* reactor = new CountedShip(1, 5, EngineType::NUCLEAR, {8, 18, 28, 31});
    auto* turbines = new CountedShip(2, 4, EngineType::GAS_TURBINE, {10, 18, 26, 32});
    for (CountedShip* ship : {reactor, turbines}) {
        ship->SetPosition(Home());
        units.Insert(ship);
    }
    group->AddMember(1, nullptr);
    group->AddMember(2, nullptr);
    const uint16_t limits[] = {8, 18, 26, 31};
    for (int s = 0; s < PropulsionPlant::SETTINGS; ++s)
        EXPECT_EQ(group->plants.First()->speedTable[s][0].speed, limits[s]) << "setting " << s;
    group->SetPath(new PositionNode(NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 0)));
    for (StationRecord* s = group->formation->stations.First(); s != nullptr; s = s->GetNext())
        s->mode = StationMode::IN;
    // 40 and 32 are both cut to 31, the limit of the top setting. 20 lies between two settings and
    // is still accepted as ordered, and 0 stops both ships.
    struct Row { uint16_t wanted; uint16_t accepted; };
    for (const Row& r : {Row{40, 31}, Row{32, 31}, Row{20, 20}, Row{5, 5}, Row{0, 0}}) {
        SCOPED_TRACE(testing::Message() << r.wanted << " kn ordered");
        group->speedCarry = 0;
        EXPECT_EQ(group->SetSpeed(r.wanted, 0), r.accepted);
        EXPECT_EQ(reactor->speed, r.accepted);
        EXPECT_EQ(turbines->speed, r.accepted);
    }
    // Five orders to two ships, and any calls made while joining, must take fewer than 50 answers.
    // That is far below the bound of 200 for one ship, so the speeds settled without its help.
    EXPECT_LT(reactor->calls + turbines->calls, 50);
}

// A member answering a speed order by a rule: no faster than `top`, no
// slower than `least`, and stopped when offered less than `stopBelow`. Its
// plant runs at `top` in every setting, which limits the group's speed.
class RuledMember : public TestUnit {
public:
    // The constructor expects least to be no greater than top, because std::clamp in SetSpeed
    // requires it. Every setting and band of the plant gets the top speed, so the altitude does
    // not matter.
    RuledMember(uint16_t top, uint16_t least, uint16_t stopBelow)
        : TestUnit('S'), top_(top), least_(least), stopBelow_(stopBelow)
    {
        PropulsionPlant* plant = unittest::MakeDieselPlant(1);
        for (auto& row : plant->speedTable)
            for (auto& band : row)
                band.speed = top;
        plants.Insert(plant);
    }
    uint16_t SetSpeed(uint16_t wanted, int16_t) override
    {
        if (++calls > SPEED_CALL_BOUND)
            return wanted;
        // Stopping comes before the clamp, so an offer under stopBelow gives 0 even where least is
        // higher. With top 150, least 0 and stopBelow 30, an offer of 20 gives 0 and an offer of
        // 100 gives 100.
        speed = wanted < stopBelow_ ? 0 : std::clamp(wanted, least_, top_);
        return speed;
    }
    int calls = 0;

private:
    uint16_t top_, least_, stopBelow_;
};

// In the first row the plants limit 300 to 180; offered that, one member answers 200 and the other
// 180, and the order must end at 180. In the fourth, a stop is answered by 0 and 100; offered 100,
// the first member can follow, so both agree there.
TEST_F(GroupTest, MembersThatCannotAgreeEndTheOrderAtTheSlowestAnswer)
{
    struct Member { uint16_t top, least, stopBelow; };
    struct Row { const char* what; std::vector<Member> members; uint16_t wanted, accepted; };
    const Row rows[] = {
        {"one cannot go as slow as the other can go fast", {{500, 200, 0}, {180, 0, 0}}, 300, 180},
        {"the same the other way round", {{180, 0, 0}, {500, 200, 0}}, 300, 180},
        {"a member's least speed raises a stop order", {{300, 100, 0}}, 0, 100},
        {"the rise settles once the others follow it", {{150, 0, 30}, {300, 100, 0}}, 0, 100},
        {"the slower top wins", {{25, 0, 0}, {18, 0, 0}}, 30, 18},
    };
    // Both counters run on from row to row, because the groups and members of earlier rows stay in
    // the unit list and their keys must not be used twice.
    uint16_t id = 1;
    uint16_t groupID = 200;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto* mixed = new Group;
        mixed->SetKey(groupID++);
        mixed->SetPosition(Home());
        units.Insert(mixed);
        std::vector<RuledMember*> added;
        for (const Member& m : r.members) {
            auto* member = new RuledMember(m.top, m.least, m.stopBelow);
            member->SetKey(id);
            member->sideEntryID = 1;
            member->SetPosition(Home());
            units.Insert(member);
            mixed->AddMember(id++, nullptr);
            added.push_back(member);
        }
        for (StationRecord* s = mixed->formation->stations.First(); s != nullptr; s = s->GetNext())
            s->mode = StationMode::IN;
        mixed->speed = 1;
        mixed->speedCarry = 0;
        EXPECT_EQ(mixed->SetSpeed(r.wanted, 0), r.accepted);
        // Twenty calls is well under SPEED_CALL_BOUND, so the order has to end by the group's own
        // doing and not because a member began to agree with everything.
        for (const RuledMember* member : added)
            EXPECT_LT(member->calls, 20);
    }
}

// The member is 40 nm away, so the group sails slower and keeps the rest in speedCarry; the two
// always add up to the total here. In these rows the part held back is half the total, rounded
// down and at most 10: 7 of 15, 10 of 30 and 0 of 1, so a group at 1 knot does not stop.
TEST_F(GroupTest, OffStationGroupHoldsSpeedBackAndAGroupWithoutPathStops)
{
    // a member far off its station
    Ship(7, 28, NavMath::Get_LatLonPoint_From_Vector(Home(), 40 * RANGE_PER_NM, 90 * DEG));
    group->AddMember(7, nullptr);
    group->SetPath(new PositionNode(NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 0)));
    struct Row { uint16_t total; uint16_t sails; int16_t carried; };
    for (const Row& r : {Row{15, 8, 7}, Row{30, 20, 10}, Row{1, 1, 0}}) {
        group->speed = r.total;
        group->speedCarry = 0;
        group->UpdateStations(false);
        EXPECT_EQ(group->speed, r.sails) << r.total;
        EXPECT_EQ(group->speedCarry, r.carried) << r.total;
    }
    // The qualified name runs Unit's version of ClearPath even if Group overrides it. Without a
    // path the whole 15 knots moves to speedCarry, so the ordered speed is not lost.
    group->Unit::ClearPath();
    group->speed = 15;
    group->speedCarry = 0;
    group->UpdateStations(false);
    EXPECT_EQ(group->speed, 0);
    EXPECT_EQ(group->speedCarry, 15);
}

// A member whose relayed answers the test sets.
class Answering : public TestUnit {
public:
    // The defaults below are refusals and zeros, so a test sets only the answers it needs and a
    // member left alone cannot tip a sum, a maximum or a first answer.
    explicit Answering(char letter) : TestUnit(letter) {}
    bool CanReachPoint(const LatLonPoint&, uint16_t, int32_t) override { return reach; }
    bool HasSensorReach(uint32_t) const override { return capable; }
    int32_t GetAircraftRoom(uint32_t) const override { return room; }
    uint32_t GetMaxAircraftSize(bool, bool) const override { return size; }
    int32_t GetSensorTypeState(uint8_t) const override { return state; }
    int32_t GetSeenDamagePercent() const override { return damage; }
    bool reach = false;
    int32_t damage = 0;
    bool capable = false;
    int32_t room = 0;
    uint32_t size = 0;
    int32_t state = 0;
};

// A new answering member of the side record 1 joined to the group.
Answering* JoinAnswering(UnitList& units, Group& group, uint16_t id, char letter, const LatLonPoint& at)
{
    auto* u = new Answering(letter);
    u->SetKey(id);
    u->SetPosition(at);
    u->sideEntryID = 1;
    // The unit must be in the list before AddMember, which refuses an id that names no unit. The
    // list takes the unit over, and the pointer returned is only for setting its answers.
    units.Insert(u);
    group.AddMember(id, nullptr);
    return u;
}

// Each relay gathers answers in its own way. Reach is decided by the lead, capability by the first
// member that has it with facilities passed over, room is added up over all three, and size and
// sensor state are the largest answer.
TEST_F(GroupTest, RelaysReachTheLeadTheFirstAnswerEveryMemberSumsAndMaxima)
{
    auto add = [this](uint16_t id, char letter) { return JoinAnswering(units, *group, id, letter, Home()); };
    Answering* lead = add(5, 'S');
    Answering* second = add(6, 'S');
    Answering* third = add(7, 'F');
    lead->reach = false;
    second->reach = true;
    EXPECT_FALSE(group->CanReachAndReturn(Home(), 10, 0));   // the lead alone answers
    lead->reach = true;
    EXPECT_TRUE(group->CanReachAndReturn(Home(), 10, 0));
    EXPECT_TRUE(group->CanReachAndReturnHalf(Home(), 10, 0));
    lead->reach = false;
    EXPECT_FALSE(group->CanReachAndReturnHalf(Home(), 10, 0));
    lead->reach = true;
    third->capable = true;   // a facility: not asked
    EXPECT_EQ(group->GetCapabilities(1), 0u);
    second->capable = true;
    EXPECT_EQ(group->GetCapabilities(1), 1u);   // the first ship answering
    lead->room = 3;
    second->room = 4;
    third->room = 5;
    // 3 + 4 + 5 = 12: the facility counts here, although it was not asked for capabilities.
    EXPECT_EQ(group->GetAircraftRoom(0), 12);
    second->size = 8;
    EXPECT_EQ(group->GetMaxAircraftSize(true, false), 8u);
    third->state = 0xFF;   // -1 as a signed byte
    second->state = 2;
    // The answers are 0, 2 and 0xFF. Compared as plain integers 255 would win; taken as a signed
    // byte it is -1, so 2 is the largest.
    EXPECT_EQ(group->GetSensorTypeState(1), 2);
    group->DisableDataLink();
    for (Unit* u : {static_cast<Unit*>(lead), static_cast<Unit*>(second), static_cast<Unit*>(third)})
        EXPECT_FALSE(u->TestFlags(UnitFlag::DATA_LINK));
}

// A member that notes the engagement order it receives.
class Engaging : public TestUnit {
public:
    Engaging() : TestUnit('S') {}
    void BuildEngagementList(uint32_t mask, uint16_t targetID, const NavVector& toTarget, Chain<TimedRecord>&,
                             uint32_t flags) override
    {
        // Orders are counted as well as noted, so that an order delivered twice to one member
        // shows up as clearly as one that never came.
        ++orders;
        gotMask = mask;
        gotTarget = targetID;
        gotVector = toTarget;
        gotFlags = flags;
    }
    int orders = 0;
    uint32_t gotMask = 0;
    uint16_t gotTarget = 0;
    NavVector gotVector{};
    uint32_t gotFlags = 0;
};

LatLonPoint& ContactSpot()
{
    static LatLonPoint spot;
    return spot;
}

TEST_F(GroupTest, EngagementOrderReachesEveryMemberAimedFromItsOwnPosition)
{
    UnitsCalls calls = UnitsCallsSeam().Get();
    // Only contact 77 of side record 1 is known. Any other pair answers false and leaves the
    // output alone, which sends the group to the range and bearing it was given.
    calls.findContact = [](uint16_t entry, uint16_t contact, LatLonPoint& out) {
        if (entry != 1 || contact != 77)
            return false;
        out = ContactSpot();
        return true;
    };
    const Seam<UnitsCalls>::Override previous(UnitsCallsSeam(), calls);
    ContactSpot() = NavMath::Get_LatLonPoint_From_Vector(Home(), 40 * RANGE_PER_NM, 45 * DEG);
    const LatLonPoint given = NavMath::Get_LatLonPoint_From_Vector(Home(), 20 * RANGE_PER_NM, 200 * DEG);
    std::vector<Engaging*> crew;
    // The two members stand at different places away from the group, so an order passed on with
    // the group's own vector would be wrong for both.
    const LatLonPoint spots[] = {
        NavMath::Get_LatLonPoint_From_Vector(Home(), 5 * RANGE_PER_NM, 0),
        NavMath::Get_LatLonPoint_From_Vector(Home(), 6 * RANGE_PER_NM, 90 * DEG)};
    for (uint16_t i = 0; i < 2; ++i) {
        auto* u = new Engaging;
        u->SetKey(static_cast<uint16_t>(5 + i));
        u->SetPosition(spots[i]);
        u->sideEntryID = 1;
        units.Insert(u);
        group->AddMember(u->GetID(), nullptr);
        crew.push_back(u);
    }
    {
        // a member no longer in play is passed over
        auto* gone = new Engaging;
        gone->SetKey(9);
        gone->sideEntryID = 1;
        units.Insert(gone);
        group->AddMember(9, nullptr);
        // The unit is taken out of the list before it is deleted, but its entry stays among the
        // group's members. The relay therefore meets an id with no unit behind it.
        units.Remove(gone);
        delete gone;
    }

    struct Row { const char* what; uint16_t sideEntry; uint16_t target; bool reaches; LatLonPoint reference; };
    const Row rows[] = {
        {"the side's contact", 1, 77, true, ContactSpot()},
        {"no contact: the given range and bearing", 1, 78, true, given},
        {"no side", 0, 77, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        group->sideEntryID = r.sideEntry;
        for (Engaging* u : crew)
            u->orders = 0;
        Chain<TimedRecord> out;
        // The vector passed is the same in every row. For contact 77 it must be ignored in favour
        // of the contact's position, 40 nm out at 45 degrees; for 78 it is laid off from the group
        // and gives the point 20 nm out at 200 degrees. Each member's vector is then measured from
        // its own position to that point.
        group->BuildEngagementList(4, r.target, NavVector{20 * RANGE_PER_NM, 200 * DEG}, out, 0x21);
        for (Engaging* u : crew) {
            ASSERT_EQ(u->orders, r.reaches ? 1 : 0);
            if (!r.reaches)
                continue;
            EXPECT_EQ(u->gotMask, 4u);
            EXPECT_EQ(u->gotTarget, r.target);
            EXPECT_EQ(u->gotFlags, 0x21u);
            const NavVector want = NavMath::Get_Vector(u->GetPosition(), r.reference);
            EXPECT_EQ(u->gotVector.range, want.range);
            EXPECT_EQ(u->gotVector.bearing, want.bearing);
        }
    }
}

// Members 5 and 6 are the two ships and 7 the submarine. Only member 6 reports damage, 40 percent,
// so one damaged unit is counted, and with no aircraft records the ready aircraft read 0/0.
TEST_F(GroupTest, StatusRowsCountTheMembersAndTheirAircraft)
{
    auto add = [this](uint16_t id, char letter) { return JoinAnswering(units, *group, id, letter, Home()); };
    add(5, 'S');
    add(6, 'S')->damage = 40;
    add(7, 'U');
    group->speed = 12;
    group->course = 90 * DEG;
    group->SetFlags(UnitFlag::STEERING_FAILURE | UnitFlag::SENSOR_DAMAGE | UnitFlag::FLOODING);
    const StatusNames names;
    UnitStatus status;
    group->GetStatus(status);
    const std::string setting = ResourceString(0x7B01EF);   // the group plant's setting 0
    ExpectStatusRows(status, {
                                 {UnitStatus::ROW_NAME, group->GetName().Text()},
                                 {UnitStatus::ROW_SIDE, STATUS_SIDE},
                                 {UnitStatus::ROW_COURSE, "90"},
                                 {UnitStatus::ROW_SPEED, "12 " + setting},
                                 {UnitStatus::ROW_SHIP_COUNT, "2"},
                                 {UnitStatus::ROW_SUB_COUNT, "1"},
                                 {UnitStatus::ROW_DAMAGED_UNITS, "1"},
                                 {UnitStatus::ROW_EMCON, ResourceString(0x7B01A0)},
                                 {UnitStatus::ROW_MISSION, STATUS_MISSION},
                                 {UnitStatus::ROW_READY_AIRCRAFT, "0/0"},
                                 {UnitStatus::ROW_SEA_STATE, "0"},
                                 {UnitStatus::ROW_CLOUDS, "Clear"},
                                 {UnitStatus::ROW_PRECIPITATION, "Clear"},
                             });
    // For this status lineCount carries a word of kind bits and not a number of rows, which is why
    // it is also tested with a mask.
    EXPECT_EQ(status.lineCount, UnitStatus::KIND_WORD_GROUP);
    EXPECT_NE(status.lineCount & UnitStatus::KIND_GROUP, 0);
    ExpectDamageReport(status, *group);

    // Lying stopped, the group reads so, whatever its plant's setting.
    group->speed = 0;
    // The same status object is filled a second time, so the speed row has to be replaced and not
    // added to.
    group->GetStatus(status);
    EXPECT_EQ(std::string(status.lines[UnitStatus::ROW_SPEED]), "0 " + ResourceString(0x7B01EE));
}

// The contacts the side of the axis tests holds, and the relations of sides:
// side 1 is the group's, 2 hostile, 3 friendly, anything else neutral.
std::vector<ThreatContact>& Contacts()
{
    static std::vector<ThreatContact> contacts;
    return contacts;
}

class AxisTest : public GroupTest {
protected:
    AxisTest()
    {
        UnitsCalls calls = UnitsCallsSeam().Get();
        calls.collectContacts = [](uint16_t, std::vector<ThreatContact>& out) {
            out = Contacts();
            return true;
        };
        calls.areHostile = [](uint16_t, uint16_t b) { return b == 2; };
        previous.emplace(UnitsCallsSeam(), calls);
        WorldCalls world = WorldCallsSeam().Get();
        // The player's side is 9 and the group's is 1, so the group counts as one the computer
        // runs. Within this constructor the local named world hides the fixture's member of that
        // name.
        world.getCurrentSideID = []() -> uint16_t { return 9; };
        previousWorld.emplace(WorldCallsSeam(), world);
        // This copy is taken after the first override is in place, so it keeps collectContacts and
        // areHostile and only adds areFriendly. Taken earlier, it would put the former calls back
        // in their place.
        UnitsCalls plane = UnitsCallsSeam().Get();
        plane.areFriendly = [](uint16_t a, uint16_t b) { return a == b || b == 3; };
        previousPlane.emplace(UnitsCallsSeam(), plane);
        group->SetSideID(1);
        group->sideEntryID = 1;
        group->needsStationPlan = 0;
        // The contacts are static and would otherwise carry over from the test before.
        Contacts().clear();
    }
    ~AxisTest() override
    {
        previousPlane.reset();
        previousWorld.reset();
        previous.reset();
    }

    // A contact at a bearing (degrees) and range (nm) from the group.
    static ThreatContact At(int degrees, int nm, uint16_t threat, uint16_t side, bool area = false)
    {
        ThreatContact c;
        c.position = NavMath::Get_LatLonPoint_From_Vector(Home(), nm * RANGE_PER_NM, degrees * DEG);
        c.typeFlags = 1;
        c.threat = threat;
        c.sideID = side;
        c.sideKnown = true;
        c.hasArea = area;
        return c;
    }
    // The expected bearing is measured from the stored position and not taken from the degrees
    // given to At, since turning a bearing into latitude and longitude and back can round it.
    static int32_t BearingTo(const ThreatContact& c) { return NavMath::Get_Vector(Home(), c.position).bearing; }

    std::optional<Seam<UnitsCalls>::Override> previous;
    std::optional<Seam<WorldCalls>::Override> previousWorld;
    std::optional<Seam<UnitsCalls>::Override> previousPlane;
};

// The contact with the winning weight gives axis 2 its bearing. In the first row a friendly threat
// of 500 loses to a hostile 10. In the last row the axis takes the bearing of the area contact
// itself, which wins through the neighbour 5 degrees away.
TEST_F(AxisTest, ContactWeightsMoveTheSecondAxis)
{
    struct Row { const char* what; std::vector<ThreatContact> contacts; int winner; };
    const Row rows[] = {
        {"a friendly weighs nothing", {At(180, 50, 10, 2), At(320, 50, 500, 3)}, 0},
        {"a neutral counts half: 100 -> 50 < 60", {At(180, 50, 100, 7), At(320, 50, 60, 2)}, 1},
        {"a neutral counts half: 100 -> 50 > 40", {At(180, 50, 100, 7), At(320, 50, 40, 2)}, 0},
        // beyond 1,100 nm an area contact weighs 0: were it negative it
        // would pull its neighbour's sum below the far contact's
        {"an area contact at 1,200 nm", {At(180, 1200, 1000, 2, true), At(185, 1200, 5, 2), At(320, 50, 4, 2)}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The axes are set back for every row, since the row before has moved them and the result
        // depends on which contacts they already cover.
        group->axes[2]->bearing = 240 * DEG;
        group->axes[1]->bearing = 120 * DEG;
        Contacts() = r.contacts;
        group->UpdateThreatAxes();
        EXPECT_EQ(group->axes[2]->bearing, BearingTo(r.contacts[r.winner]));
    }
}

TEST_F(AxisTest, NothingMovesAboveNinetyEightPercentOrForThePlayersOwnGroups)
{
    // Both contacts lie close to the 240 degrees of axis 2, so 20 of 20 is covered and no axis has
    // reason to move.
    Contacts() = {At(250, 50, 10, 2), At(255, 50, 10, 2)};   // both inside axis 2
    group->UpdateThreatAxes();
    EXPECT_EQ(group->axes[2]->bearing, 240 * DEG);
    EXPECT_EQ(group->axes[1]->bearing, 120 * DEG);

    Contacts() = {At(180, 50, 10, 2)};
    // Nothing but the side changes between this call and the one that moves the axis, so it is the
    // player's ownership that holds the axis still.
    group->SetSideID(9);   // the player's side, option 0x10 clear
    group->UpdateThreatAxes();
    EXPECT_EQ(group->axes[2]->bearing, 240 * DEG);
    group->SetSideID(1);
    group->UpdateThreatAxes();
    EXPECT_EQ(group->axes[2]->bearing, BearingTo(Contacts()[0]));
}

TEST_F(AxisTest, AxesMoveAtNinetyEightPercentCoveredButNotAtNinetyNine)
{
    // one contact inside axis 2, one outside both axes
    struct Row { uint16_t inside; uint16_t outside; bool moves; };
    const Row rows[] = {{98, 2, true}, {99, 1, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.inside);
        group->axes[2]->bearing = 240 * DEG;
        group->axes[1]->bearing = 120 * DEG;
        // The weights add up to 100, so the first one is the covered percentage. When the axes do
        // move, axis 2 goes to the heavier contact at 250 degrees, not to the uncovered one at
        // 180.
        Contacts() = {At(250, 50, r.inside, 2), At(180, 50, r.outside, 2)};
        group->UpdateThreatAxes();
        EXPECT_EQ(group->axes[2]->bearing, r.moves ? BearingTo(Contacts()[0]) : 240 * DEG);
    }
}

// A missing axis is a null pointer and reads as -1, the same as a slot that does not exist.
// Setting the width of a missing axis creates it, but slot 3 is past the last of the three and is
// ignored.
TEST_F(AxisTest, AxisSettersCreateAndRefreshAsAsked)
{
    delete group->axes[1];
    group->axes[1] = nullptr;
    EXPECT_EQ(group->GetAxisBearing(1), -1);
    EXPECT_EQ(group->GetAxisWidth(5), -1);
    group->SetAxisWidth(1, 10 * DEG);
    ASSERT_TRUE(group->HasAxis(1));
    EXPECT_EQ(group->GetAxisWidth(1), 10 * DEG);
    group->SetAxisWidth(3, DEG);   // ignored
    group->axes[2]->tracking = 1;
    group->SetAxisBearing(2, 77 * DEG);
    // A bearing set by hand ends the tracking and marks the axis as the user's.
    EXPECT_EQ(group->axes[2]->tracking, 0);
    EXPECT_EQ(group->axes[2]->userSet, 1);
}

TEST_F(GroupTest, SevenEarlyWarningAircraftGiveThreeStationsOnAxesTwoOneAndZero)
{
    PlaneRec* record = CarrierRecord(7);

    SummaryList summaries;
    auto* s = new PlaneTypeSummary(999);
    s->airSearch = 40;
    s->AddRecord(*record);
    // The number available is set by hand to match the record's count of 7, because the summary
    // was built here and not by the group's own survey.
    PlanTally::Available(*s) = 7;
    summaries.Insert(s);
    group->PlanKind7Stations(summaries);
    std::vector<std::pair<uint8_t, uint16_t>> launched;
    for (const StationRecord* station : LaunchedStations())
        launched.push_back({station->kind, station->axis});
    const std::vector<std::pair<uint8_t, uint16_t>> expected{
        {StationKind::AEW, 2}, {StationKind::AEW, 1}, {StationKind::AEW, 0}};
    EXPECT_EQ(launched, expected);
    // Three stations are launched, yet all seven aircraft count as assigned, so none is left over
    // for a later step of the planning.
    EXPECT_EQ(PlanTally::Assigned(*s), 7);
}

TEST_F(GroupTest, SonarHelicoptersShareAxisZeroAndASonobuoyTypeTakesOneStation)
{
    PlaneRec* record = CarrierRecord(10);
    const int32_t half = group->axes[0]->halfWidth;

    struct Row { const char* what; bool buoyType; size_t stations; uint8_t kind; };
    const Row rows[] = {
        {"ten sonar helicopters", false, 4, StationKind::DIPPING},
        {"a sonobuoy type beside them", true, 1, StationKind::SONOBUOY},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The launches and the plan mark of the row before are cleared, so what is checked below
        // comes from this row's planning alone.
        ClearQueued(EventCode::LAUNCH_AIRCRAFT);
        group->needsStationPlan = 0;
        SummaryList summaries;
        auto* helicopters = new PlaneTypeSummary(998);
        helicopters->hasSonar = 1;
        helicopters->AddRecord(*record);
        PlanTally::Available(*helicopters) = 10;
        summaries.Insert(helicopters);
        if (r.buoyType) {
            auto* patrol = new PlaneTypeSummary(999);
            patrol->sonobuoys = 40;
            patrol->AddRecord(*record);
            PlanTally::Available(*patrol) = 4;
            summaries.Insert(patrol);
        }
        group->PlanKind6Stations(summaries);
        EXPECT_EQ(group->needsStationPlan, 1);
        const std::vector<const StationRecord*> launched = LaunchedStations();
        ASSERT_EQ(launched.size(), r.stations);
        for (size_t j = 0; j < r.stations; ++j) {
            const StationRecord& st = *launched[j];
            EXPECT_EQ(st.kind, r.kind);
            EXPECT_EQ(st.axis, 0);
            if (r.buoyType) {
                EXPECT_EQ(st.rightBearing, half);
                // This sector is brought into the circle, with its left edge at 360 degrees less
                // the half-width and its right edge at the half-width. The sonar sectors are not,
                // and the last of them ends at 360 degrees plus the half-width.
                EXPECT_EQ(st.leftBearing, ANGLE_FULL - half);
                EXPECT_EQ(st.maxRange, 27 * RANGE_PER_NM);
                EXPECT_EQ(st.minRange, 20 * RANGE_PER_NM);
            } else {
                // a quarter of the arc each, from 360 degrees less the half-width
                const int32_t quarter = half / 2;
                // The arc is twice the half-width, so a quarter of it is half / 2. Station 0
                // starts at 360 degrees less the half-width and station 3 ends 4 x half / 2 = 2 x
                // half further on.
                EXPECT_EQ(st.leftBearing, ANGLE_FULL - half + static_cast<int32_t>(j) * quarter);
                EXPECT_EQ(st.rightBearing, st.leftBearing + quarter);
                EXPECT_EQ(st.maxRange, 22 * RANGE_PER_NM);
                EXPECT_EQ(st.minRange, 17 * RANGE_PER_NM);
            }
        }
        if (r.buoyType)
            EXPECT_EQ(PlanTally::Assigned(*helicopters), 0);
        else
            EXPECT_EQ(PlanTally::Assigned(*helicopters), 10);
    }
}

// Two candidates share the sector from 360 degrees to the half-width. With a third, the first one
// goes astern, between 175 and 185 degrees, and the other two keep the forward sector. In the
// rows, firstP1 is the right edge and firstP2 the left.
TEST_F(GroupTest, OnlyThreeScreenCandidatesGiveTheStationAstern)
{
    const int32_t half = group->axes[0]->halfWidth;
    struct Row { size_t candidates; int32_t firstP1; int32_t firstP2; };
    const Row rows[] = {
        {2, half, ANGLE_FULL},
        {3, 185 * DEG, 175 * DEG},
    };
    uint16_t id = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.candidates);
        // The pattern station differs from the screen in kind, axis and range, so values left over
        // from joining would fail the checks below. It stays the test's own and is deleted once
        // all have joined.
        StationRecord* keep = StationRecord::CreateStation(StationKind::KEEP);
        keep->axis = 1;
        keep->maxRange = 20 * RANGE_PER_NM;
        std::vector<uint16_t> ids;
        for (size_t i = 0; i < r.candidates; ++i, ++id) {
            Ship(id);
            group->AddMember(id, keep);
            ids.push_back(id);
        }
        delete keep;
        MemberList candidates;
        for (uint16_t c : ids) {
            GroupEntry* e = group->members.Find(c);
            // An entry is taken out of the group's list before it goes into the candidates'.
            // PlanScreenStations has to empty that list and give every entry back to the group,
            // which is checked afterwards.
            group->members.Remove(e);
            candidates.Insert(e);
        }
        group->PlanScreenStations(candidates);
        EXPECT_EQ(candidates.First(), nullptr);
        for (size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i]);
            ASSERT_NE(group->members.Find(ids[i]), nullptr);
            const StationRecord* st = group->GetMemberStation(ids[i]);
            ASSERT_NE(st, nullptr);
            EXPECT_EQ(st->kind, StationKind::SPRINT_DRIFT);
            EXPECT_EQ(st->axis, 0);
            EXPECT_EQ(st->maxRange, 8 * RANGE_PER_NM);
            EXPECT_EQ(st->minRange, 3 * RANGE_PER_NM);
            EXPECT_EQ(st->rightBearing, i == 0 ? r.firstP1 : half);
            EXPECT_EQ(st->leftBearing, i == 0 ? r.firstP2 : ANGLE_FULL);
        }
        for (uint16_t c : ids)
            group->RemoveMember(c);
    }
}

// With no member the hand-over leaves the record as it was, so it can be tried again later. With a
// member that cannot hold aircraft the record is gone afterwards, so the local pointer must not be
// used after the second call.
TEST_F(GroupTest, AircraftStayWithAMemberlessGroupAndARecordLosingItsLastAircraftGoes)
{
    auto* record = new PlaneRec;
    record->SetKey(1);
    record->unitID = GROUP_ID;
    record->count = 3;
    record->sizeFactor = 2;
    group->planeRecs.Insert(record);
    group->HandOverAircraft();   // no member: nothing can take them
    ASSERT_EQ(group->planeRecs.Find(1), record);
    EXPECT_EQ(record->count, 3);

    // a plane member can neither hold them nor serve as a fallback holder
    auto* plane = new Plane;
    plane->SetKey(30);
    plane->SetPosition(Home());
    plane->sideEntryID = 1;
    units.Insert(plane);
    group->AddMember(30, nullptr);
    group->HandOverAircraft();
    EXPECT_EQ(group->planeRecs.First(), nullptr);
}

// A facility whose room and largest aircraft size the test sets.
class RoomyFacility : public Facility {
public:
    int32_t GetAircraftRoom(uint32_t) const override { return room; }
    uint32_t GetMaxAircraftSize(bool, bool) const override { return 8; }
    int32_t room = 0;
};

// The arming delay and the launch re-addressing the hand-over asked for.
struct HandOverSeen {
    static HandOverSeen& Last() { static HandOverSeen seen; return seen; }
    uint16_t readyValue = 0;
    uint16_t launchHolder = 0;
    uint16_t launchRecord = 0;
};

TEST_F(GroupTest, AMemberWithRoomTakesTheRecordWithItsStationLaunchAndArming)
{
    UnitsCalls events = UnitsCallsSeam().Get();
    events.makeUnitReadyEvent = [](uint16_t, uint16_t, uint16_t, uint16_t ready) -> Event* {
        // Only the ready value is noted and no event is made. It is expected to be the delay still
        // to run, 1100 - 1000 = 100, and not the time at which the aircraft are ready.
        HandOverSeen::Last().readyValue = ready;
        return nullptr;
    };
    // The cast holds because the launch events in these tests are all posted as TestEvent.
    events.getLaunchRecordID = [](const Event& e) { return static_cast<const TestEvent&>(e).Value(); };
    events.readdressLaunchEvent = [](Event& e, uint16_t holder, uint16_t key) {
        HandOverSeen::Last().launchHolder = holder;
        HandOverSeen::Last().launchRecord = key;
        // By the time the record key is rewritten the event must already be addressed to the new
        // holder.
        EXPECT_EQ(e.GetSubject(), holder);
    };
    std::optional<Seam<UnitsCalls>::Override> previousEvents(std::in_place, UnitsCallsSeam(), events);
    world.arena.SetGameTime(1000);

    // free space before -> after taking 2 aircraft of size factor 3
    struct Row { uint16_t before; uint16_t after; };
    // The aircraft need 2 x 3 = 6. Space of 10 falls to 4 and 6 falls to 0, while 4 stops at 0
    // instead of going negative. The facility still accepts them in the last row because it
    // answers with its room of 20, whatever the space left.
    const Row rows[] = {{10, 4}, {6, 0}, {4, 0}};
    uint16_t facilityID = 60;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.before);
        HandOverSeen::Last() = {};
        auto* full = new Answering('S');   // first in key order, without room
        full->SetKey(facilityID - 10);
        full->SetPosition(Home());
        full->sideEntryID = 1;
        units.Insert(full);
        group->AddMember(full->GetID(), nullptr);
        auto* base = new RoomyFacility;
        base->SetKey(facilityID);
        base->SetPosition(Home());
        base->sideEntryID = 1;
        base->room = 20;
        base->aircraftSpace[0] = r.before;
        units.Insert(base);
        group->AddMember(facilityID, nullptr);

        auto* record = new PlaneRec;
        record->SetKey(1);
        record->unitID = GROUP_ID;
        record->planeAnnexID = 999;
        record->count = 2;
        record->sizeFactor = 3;
        record->loadoutID = 5;
        record->missionID = 7;
        record->readyTime = 1100;
        record->SetFlags(0x3);
        StationRecord patrol;
        patrol.kind = StationKind::KEEP;
        patrol.maxRange = 9;
        record->SetStation(&patrol);
        group->planeRecs.Insert(record);
        PostOrDrop(new TestEvent(EventCode::LAUNCH_AIRCRAFT, GROUP_ID, 1));

        group->HandOverAircraft();
        EXPECT_EQ(group->planeRecs.First(), nullptr);
        const PlaneRec* taken = base->planeRecs.First();
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(taken->unitID, facilityID);
        EXPECT_EQ(taken->planeAnnexID, 999);
        EXPECT_EQ(taken->count, 2);
        EXPECT_EQ(taken->loadoutID, 5);
        // The record was given flags 0x3 and arrives with the low fourteen bits clear: they do not
        // move with the aircraft.
        EXPECT_EQ(taken->GetFlags(0x3FFF), 0u);
        EXPECT_EQ(taken->sizeFactor, 3);
        EXPECT_EQ(taken->missionID, 7);
        EXPECT_EQ(HandOverSeen::Last().readyValue, 100);
        ASSERT_NE(taken->GetStation(), nullptr);
        EXPECT_EQ(taken->GetStation()->kind, StationKind::KEEP);
        EXPECT_EQ(taken->GetStation()->maxRange, 9);
        EXPECT_EQ(HandOverSeen::Last().launchHolder, facilityID);
        // The launch was queued for the group's record 1. It has to name the key the record has
        // with its new holder, or it would launch nothing or another record.
        EXPECT_EQ(HandOverSeen::Last().launchRecord, taken->GetKey());
        EXPECT_EQ(base->aircraftSpace[0], r.after);
        ClearQueued(EventCode::LAUNCH_AIRCRAFT);
        group->RemoveMember(full->GetID());
        group->RemoveMember(facilityID);
        // The units of earlier rows leave the group but stay in the unit list, so each row takes
        // fresh keys: 50 to 52 for the ships and 60 to 62 for the facilities.
        facilityID += 1;
    }
    previousEvents.reset();
}

// A record of two aircraft gives two stations that wait under the holder's id, with the record's
// key in leg. A launch turns one of them over to the new unit 31, by whose id it is found and
// later dropped, which leaves the waiting one. Releasing removes what remains.
TEST_F(GroupTest, AirStationsFollowTheAircraftFromLaunchToLoss)
{
    auto* carrier = new Carrier;
    carrier->SetKey(50);
    units.Insert(carrier);
    PlaneRec* record = new PlaneRec;
    record->SetKey(4);
    record->unitID = 50;
    record->count = 2;
    carrier->records.Insert(record);
    StationRecord patrol;
    patrol.kind = StationKind::KEEP;
    patrol.maxRange = 9;
    group->AddAirStations(*record, patrol);
    int n = 0;
    for (const StationRecord* s = group->airStations.First(); s != nullptr; s = s->GetNext(), ++n) {
        EXPECT_EQ(s->mode, StationMode::LAUNCHING);
        EXPECT_EQ(s->unitID, 50);
        EXPECT_EQ(s->leg, 4);
    }
    EXPECT_EQ(n, 2);
    group->LaunchAirStation(*record, 31);
    EXPECT_EQ(group->airStations.First()->mode, StationMode::FLYING);
    EXPECT_EQ(group->airStations.First()->unitID, 31);
    StationRecord probe;
    probe.unitID = 31;
    EXPECT_EQ(group->FindAirStation(probe), group->airStations.First());
    group->DropAirStation(31);
    EXPECT_EQ(group->airStations.First()->mode, StationMode::LAUNCHING);
    group->ReleaseAirStations();
    EXPECT_EQ(group->airStations.First(), nullptr);
}

// The saved record after its type letter.
std::string Fields(const Group& g)
{
    std::ostringstream out;
    g.SaveFields(out);
    // LoadFields reads from behind the type letter, so the letter is cut off to let the result be
    // loaded as it is.
    return out.str().substr(1);
}

bool LoadInto(Group& g, const std::string& bytes)
{
    std::istringstream in(bytes);
    return g.LoadFields(in);
}

TEST_F(GroupTest, RecordRoundTripsWithAxesStationsAndAircraft)
{
    Ship(7);
    group->AddMember(7, nullptr);
    delete group->axes[1];
    group->axes[1] = nullptr;   // never created: written 0, 2, 3
    group->axes[2]->bearing = 200 * DEG;
    group->axes[2]->weight = 50;
    group->axes[2]->userSet = 1;
    auto* record = new PlaneRec;
    record->SetKey(2);
    record->unitID = GROUP_ID;
    record->count = 1;
    group->planeRecs.Insert(record);
    StationRecord patrol;
    group->AddAirStations(*record, patrol);
    group->speedCarry = 6;
    group->needsStationPlan = 0;
    std::ostringstream out;
    group->SaveFields(out);
    ASSERT_TRUE(out.good());
    const std::string saved = out.str().substr(1);
    // The counter is read before copy is built, because building a group advances it. Loading has
    // to bring it back to this value.
    const uint8_t counter = Group::GetNameCounter();

    Group copy;
    ASSERT_TRUE(LoadInto(copy, saved));
    EXPECT_EQ(Group::GetNameCounter(), counter);
    EXPECT_NE(copy.members.Find(7), nullptr);
    EXPECT_NE(copy.GetMemberStation(7), nullptr);
    EXPECT_EQ(copy.axes[1]->bearing, Group::AXIS_STEP);   // its constructor values
    // The load leaves alone an axis the file does not mention, so copy still has the one from its
    // constructor. It is removed before the bytes are compared, or slot 1 would be written as
    // well.
    delete copy.axes[1];
    copy.axes[1] = nullptr;
    EXPECT_EQ(Fields(copy), saved);
    EXPECT_EQ(copy.axes[2]->weight, 50u);
    EXPECT_NE(copy.airStations.First(), nullptr);
    EXPECT_EQ(copy.speedCarry, 6);
    EXPECT_EQ(copy.needsStationPlan, 0);
}

TEST_F(GroupTest, FilesBefore2100HaveNoAirStations)
{
    group->airStations.DeleteAll();
    std::string saved = Fields(*group);
    // the air-station count sits before the closing ten bytes
    saved.erase(saved.size() - 12, 2);
    admin.SetFileVersion(VersionNumber(2, 0, 9, 0));
    Group copy;
    EXPECT_TRUE(LoadInto(copy, saved));
    EXPECT_EQ(copy.airStations.First(), nullptr);
    admin.SetFileVersion(VersionNumber(2, 1, 0, 0));
    Group newer;
    EXPECT_FALSE(LoadInto(newer, saved));   // now the block is expected
}

TEST_F(GroupTest, DamagedRecordsAreRefused)
{
    Ship(7);
    group->AddMember(7, nullptr);
    // With the chain empty the air-station block is exactly its count, which is what the offsets
    // worked out below rely on.
    group->airStations.DeleteAll();
    const std::string saved = Fields(*group);
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        Group copy;
        EXPECT_FALSE(LoadInto(copy, saved.substr(0, cut))) << cut;
    }
    // Offsets from the end: ten closing bytes, the air-station count, the
    // formation, then the axis list (three slots of 2 + 16 bytes and the
    // closing slot) after the one member entry (9 bytes) and its count.
    std::ostringstream formation;
    group->formation->Save(formation);
    const size_t airCount = saved.size() - 12;
    // All three axes exist here, so the list takes 3 x 18 + 2 = 56 bytes. The member count lies 9
    // + 2 = 11 bytes before it.
    const size_t axisList = airCount - formation.str().size() - (3 * 18 + 2);
    const size_t memberCount = axisList - 9 - 2;
    struct Row { const char* what; size_t at; };
    for (const Row& r : {Row{"axis slot 7", axisList}, Row{"65535 members", memberCount},
                         Row{"65535 air stations", airCount}}) {
        std::string bad = saved;
        // Both bytes of the field are replaced, low byte first: 07 00 is slot 7, beyond the
        // closing 3, and FF FF is a count of 65535 with far too few bytes behind it.
        bad[r.at] = r.at == axisList ? '\x07' : '\xFF';
        bad[r.at + 1] = r.at == axisList ? '\0' : '\xFF';
        Group copy;
        EXPECT_FALSE(LoadInto(copy, bad)) << r.what;
    }
    Group copy;
    EXPECT_TRUE(LoadInto(copy, saved));   // the offsets are the record's
}

}  // namespace
