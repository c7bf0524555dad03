// Tests of the air group: naming, joining, the speed and fuel spread over
// the aircraft, forming, landing and the mission report, and the saved
// record by file version and through the unit list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "StationTestSupport.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "support/StatusRows.h"
#include "units/AirGroup.h"
#include "units/Plane.h"
#include "units/PropulsionPlant.h"
#include "units/UnitsCalls.h"

using namespace stationtest;

namespace {

// An aircraft that flies no faster than its cap and takes all the fuel it
// is offered, noting each offer.
class Flier : public TestUnit {
public:
    // Gives the group a plant to fly by. The four rows run at a quarter, half, full and full cap,
    // so a cap of 500 gives 125, 250, 500 and 500 knots for settings 0 to 3. The speeds array has
    // four entries and is indexed by setting, so SETTINGS must not grow past four without another
    // entry here.
    explicit Flier(uint16_t capKnots) : TestUnit('P'), cap(capKnots)
    {
        auto* plant = new PropulsionPlant;
        plant->SetKey(1);
        plant->hasFuel = 1;
        const uint16_t speeds[] = {static_cast<uint16_t>(cap / 4), static_cast<uint16_t>(cap / 2), cap, cap};
        for (int row = 0; row < PropulsionPlant::SETTINGS; ++row) {
            // Every band of a row gets the same figures, so altitude has no effect on the speeds
            // the tests expect.
            for (auto& band : plant->speedTable[row])
                band = {30000, -3, speeds[row]};
        }
        plants.Insert(plant);
    }
    uint16_t SetSpeed(uint16_t wanted, int16_t) override
    {
        // The altitude argument is ignored. The return value is the speed reached, not the one
        // asked for, which is how a caller learns that the cap cut it: 600 asked of a cap of 400
        // gives 400.
        speed = std::min(wanted, cap);
        return speed;
    }
    uint32_t DrainFuel(uint32_t amount, uint32_t) override
    {
        // Returning the whole amount means nothing is carried over from a refusal, so the group's
        // total is the sum of the offers noted here.
        offers.push_back(amount);
        return amount;
    }
    void OnMissionOrder(int32_t order) override { orders.push_back(order); }
    // Matches one kind by equality. With capableOf left at 0, a query for kind 2 is false until a
    // test sets it.
    bool HasSensorReach(uint32_t kind) const override { return kind == capableOf; }
    uint16_t cap;
    uint32_t capableOf = 0;
    std::vector<uint32_t> offers;
    std::vector<int32_t> orders;
};

// Holds what the tests check of one mission report; NoteMissionReport drops the three 16-bit
// arguments between these two.
struct MissionReport {
    uint16_t groupID;
    int32_t lost;
};
// Global because the seam holds plain function pointers, which cannot carry a fixture pointer. The
// fixture's constructor clears it, so counts start from zero in each test.
std::vector<MissionReport> gReports;
// The answer NoteMissionReport gives: true stands for the mission taking the aircraft over.
bool gMissionTakes = false;

bool NoteMissionReport(uint16_t groupID, uint16_t, uint16_t, uint16_t, int32_t lost)
{
    gReports.push_back({groupID, lost});
    return gMissionTakes;
}

uint16_t LandDestinationOf(const Event& e)
{
    // The cast is unchecked, so every event that reaches this function must be a TestEvent. Those
    // from MakeLanding are, and so is the order the landing test builds by hand.
    return static_cast<const TestEvent&>(e).Value();
}

Event* MakeMissionEvent(uint16_t unit, GameTime due)
{
    auto* e = new TestEvent(EventCode::MISSION_UNIT, unit);
    e->SetDueTime(due);
    return e;
}

Event* MakeLanding(uint16_t unit, uint16_t base, GameTime due)
{
    // The base travels as the event's value, the same place LandDestinationOf reads it from, so a
    // destination can be followed from the order into each member's landing.
    auto* e = new TestEvent(EventCode::LAND, unit, base);
    e->SetDueTime(due);
    return e;
}

// Puts one empty air group, id 200, at Home and altitude 300 in the world's unit list, and routes
// its mission and landing calls to the functions above. Tests then add aircraft with Join and act
// on air directly.
class AirGroupTest : public StationWorld {
protected:
    static constexpr uint16_t AIR_ID = 200;

    AirGroupTest()
    {
        UnitsCalls events = UnitsCallsSeam().Get();
        events.makeMissionUnitEvent = &MakeMissionEvent;
        events.makeLandEvent = &MakeLanding;
        previousAirEvents.emplace(UnitsCallsSeam(), events);
        // Fetched again after the first override is in place, so this table already holds the two
        // event makers. A copy taken earlier would put the old makers back when it is installed.
        UnitsCalls bridge = UnitsCallsSeam().Get();
        bridge.missionUnitEvent = &NoteMissionReport;
        bridge.getLandDestination = &LandDestinationOf;
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        gReports.clear();
        gMissionTakes = false;
        air = new AirGroup;
        air->SetKey(AIR_ID);
        air->SetPosition(Home());
        air->SetAltitude(300);
        units.Insert(air);
    }
    ~AirGroupTest() override
    {
        // The overrides are taken off in the reverse of the order they were laid, since the second
        // was built on top of the first.
        previousBridge.reset();
        previousAirEvents.reset();
    }

    // The aircraft must be in the unit list before AddMember runs, because the group is given only
    // an id and an id with no unit behind it does not join. The first aircraft joined becomes the
    // lead. The returned pointer lets a test set or read the aircraft's own state.
    Flier* Join(uint16_t id, uint16_t cap = 500)
    {
        auto* flier = new Flier(cap);
        flier->SetKey(id);
        flier->sideEntryID = 1;
        flier->SetPosition(Home());
        units.Insert(flier);
        air->AddMember(id, nullptr);
        return flier;
    }

    AirGroup* air = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousAirEvents;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
};

TEST_F(AirGroupTest, StatusRowsShowTheLeadMembersAndLoadout)
{
    Join(201);
    Join(202);
    air->SetName("Wolf");
    // Speed and course are written straight to the fields, so no member's cap or speed table has a
    // say in the rows expected below.
    air->speed = 350;
    air->course = 45 * ANGLE_PER_DEGREE;
    air->SetFlags(UnitFlag::ENGINE_FAILURE | UnitFlag::ON_FIRE | UnitFlag::AIR_OPS_DAMAGE);
    char band[PositionObject::BAND_NAME_SIZE] = {};
    // Altitude and band are read back after the joins because the first aircraft to join sets the
    // group's altitude; the 300 from the fixture cannot be relied on here.
    air->GetAltitudeBandName(band);
    // The speed row's wording depends on the plant setting, so the test stops here if it is not 0
    // rather than failing later on the text.
    ASSERT_EQ(air->GetPlantSetting(), 0);
    const StatusNames names;
    struct Case {
        const char* what;
        bool lead;
        std::string name;
        const char* loadout;   // null: no loadout row
    };
    const Case cases[] = {
        {"led by an aircraft", true, "Wolf (Hawk 1)", "Minimal"},
        {"no lead: no loadout", false, "Wolf ()", nullptr},
    };
    // The lead is a real Plane that is put in the unit list but never joined. The plane count
    // therefore stays at 2 while leadID is switched by hand between 210 and none.
    auto* lead = new Plane;
    lead->SetKey(210);
    lead->SetName("Hawk 1");
    units.Insert(lead);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        air->leadID = c.lead ? 210 : 0;
        // The altitude row is the stored number with a 0 appended, so 250 would read "2500m".
        std::map<int, std::string> rows = {
            {UnitStatus::ROW_NAME, c.name},
            {UnitStatus::ROW_SIDE, STATUS_SIDE},
            {UnitStatus::ROW_COURSE, "45"},
            {UnitStatus::ROW_SPEED, "350 " + ResourceString(0x7B019A)},   // setting 0
            {UnitStatus::ROW_ALTITUDE, std::to_string(air->GetAltitude()) + "0m (" + band + ")"},
            {UnitStatus::ROW_PLANE_COUNT, "2"},
            {UnitStatus::ROW_MISSION, STATUS_MISSION},
            {UnitStatus::ROW_SEA_STATE, "0"},
            {UnitStatus::ROW_CLOUDS, "Clear"},
            {UnitStatus::ROW_PRECIPITATION, "Clear"},
        };
        if (c.loadout != nullptr)
            rows[UnitStatus::ROW_LOADOUT] = c.loadout;
        UnitStatus status;
        air->GetStatus(status);
        ExpectStatusRows(status, rows);
        // lineCount is held to one fixed word in both cases, although 11 rows are expected with a
        // lead and 10 without, so it must not be read as a row count here.
        EXPECT_EQ(status.lineCount, UnitStatus::KIND_WORD_AIR_GROUP);
        ExpectDamageReport(status, *air);
    }
}

TEST_F(AirGroupTest, TheCounterTheGroupConstructorAdvancedNamesTheAirGroup)
{
    // The counter is shared by all groups, so the test keeps its value and puts it back at the
    // end.
    const uint8_t saved = Group::GetNameCounter();
    const std::string prefix = ResourceString(AirGroup::NAME_PREFIX_TEXT);
    ASSERT_FALSE(prefix.empty());
    struct Row { uint8_t before; const char* number; };
    // The constructor steps the counter before using it: 0 gives "01" and 9 gives "10". Past a
    // hundred the number is short and unpadded, 105 giving "5" and 200 giving "0".
    for (const Row& r : {Row{0, "01"}, Row{8, "09"}, Row{9, "10"}, Row{104, "5"}, Row{199, "0"}}) {
        Group::SetNameCounter(r.before);
        AirGroup g;
        EXPECT_EQ(std::string(g.GetName().Text()), prefix + r.number) << int{r.before};
        EXPECT_EQ(g.GetTypeLetter(), 'A');
    }
    Group::SetNameCounter(saved);
}

TEST_F(AirGroupTest, OnlyAircraftJoinOnAWholeCircleStationAtTheGroup)
{
    // The letter serves as both type and id, which gives the two units distinct keys, 83 and 70.
    // Neither may become a member or the lead.
    for (char letter : {'S', 'F'}) {
        auto* other = new TestUnit(letter);
        other->SetKey(letter);
        other->sideEntryID = 1;
        units.Insert(other);
        air->AddMember(letter, nullptr);
    }
    air->AddMember(99, nullptr);   // no such unit
    EXPECT_EQ(air->members.First(), nullptr);
    EXPECT_EQ(air->leadID, 0);

    auto* flier = new Flier(500);
    flier->SetKey(7);
    flier->sideEntryID = 1;
    // Starts 20 nm away and at 250 instead of 300, so the checks can tell the direction of each
    // copy: position goes from group to aircraft, altitude from aircraft to group.
    flier->SetPosition(NavMath::Get_LatLonPoint_From_Vector(Home(), 20 * RANGE_PER_NM, 0));
    flier->SetAltitude(250);
    units.Insert(flier);
    air->AddMember(7, nullptr);
    EXPECT_EQ(air->leadID, 7);
    EXPECT_EQ(flier->GetPosition(), Home());           // placed at the group
    EXPECT_EQ(air->GetAltitude(), 250);                // the first aircraft's altitude
    const StationRecord* station = air->GetMemberStation(7);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->kind, StationKind::FORMATION);
    EXPECT_EQ(station->rightBearing, 88473599);
    EXPECT_EQ(station->leftBearing, 1);
    EXPECT_EQ(station->maxRange, 4096);
    EXPECT_EQ(station->minRange, 0);
    // the group flies by the first aircraft's speed table
    EXPECT_EQ(air->plants.First()->speedTable[2][1].speed, 500);
}

TEST_F(AirGroupTest, SpeedSettlesOnTheSlowestAircraftExceptThoseSteering)
{
    Flier* fast = Join(1, 500);
    Flier* slow = Join(2, 400);
    // The 600 asked for is above both caps. Alone the two would reach 500 and 400, so the fast one
    // must be brought down to 400 to keep the group together.
    EXPECT_EQ(air->SetSpeed(600, air->GetAltitude()), 400);
    EXPECT_EQ(air->speed, 400);
    EXPECT_EQ(fast->speed, 400);
    EXPECT_EQ(slow->speed, 400);

    // Mode 'S' leaves the second aircraft out of the group's speed orders. The 123 is a marker:
    // 200 is within its cap, so any order reaching it would overwrite the value.
    air->GetMemberStation(2)->mode = 'S';
    slow->speed = 123;
    air->SetSpeed(200, air->GetAltitude());
    EXPECT_EQ(fast->speed, 200);
    EXPECT_EQ(slow->speed, 123);   // steering: its own speed
}

TEST_F(AirGroupTest, FuelIsSpreadInSharesRoundedUpCountingMissingMembers)
{
    struct Row { const char* what; bool dropMiddle; std::vector<uint32_t> offers; uint32_t total; };
    // Each share is the fuel left divided by the members left, rounded up. For 10 among three:
    // 10/3 gives 4, 6/2 gives 3, 3/1 gives 3. With the middle one gone, the first still gets 4,
    // the gap takes nothing, and the last gets 6/1 = 6.
    const Row rows[] = {{"three members", false, {4, 3, 3}, 10},
                        {"the middle one gone", true, {4, 6}, 10}};
    for (const Row& r : rows) {
        AirGroup* const g = new AirGroup;
        g->SetKey(300);
        units.Insert(g);
        std::vector<Flier*> fliers;
        for (uint16_t id : {11, 12, 13}) {
            auto* f = new Flier(500);
            f->SetKey(id);
            f->sideEntryID = 1;
            units.Insert(f);
            g->AddMember(id, nullptr);
            fliers.push_back(f);
        }
        // The aircraft leaves the unit list but the group is not told, so its member entry remains
        // with no unit behind it. Had the entry gone too, the split would be 5 and 5.
        if (r.dropMiddle) {
            units.Remove(fliers[1]);
            delete fliers[1];
            fliers.erase(fliers.begin() + 1);
        }
        EXPECT_EQ(g->DrainFuel(10, 1), r.total) << r.what;
        std::vector<uint32_t> offers;
        for (Flier* f : fliers)
            offers.insert(offers.end(), f->offers.begin(), f->offers.end());
        EXPECT_EQ(offers, r.offers) << r.what;
        // Both rows use the same ids, so the aircraft and the group must leave the unit list
        // before the next row inserts new ones. Each is removed before it is deleted, so the list
        // never holds a dead pointer.
        for (Flier* f : fliers) {
            units.Remove(f);
            delete f;
        }
        units.Remove(g);
        delete g;
    }
}

TEST_F(AirGroupTest, FormingOffWithoutMembersPostsItsOrderThenItsDeletion)
{
    struct Row { const char* what; bool path; uint8_t order; };
    for (const Row& r : {Row{"no waypoint", false, EventCode::MISSION_UNIT},
                         Row{"a waypoint", true, EventCode::SET_SPEED}}) {
        // Empties the queue, so that the codes gathered below come from this row alone and not
        // from the setup or the row before.
        while (Event* e = world.arena.Queue().First()) {
            world.arena.Queue().Remove(e);
            delete e;
        }
        if (r.path)
            air->SetPath(new PositionNode(NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 0)));
        air->SetForming(true);
        EXPECT_TRUE(air->IsForming());
        // Leaving the forming state is what posts the events. With no members to fly, the group
        // gives its one order and then arranges its own deletion.
        air->SetForming(false);
        EXPECT_FALSE(air->IsForming());
        std::vector<uint8_t> codes;
        for (Event* e = world.arena.Queue().First(); e != nullptr; e = e->GetNext()) {
            // Station events are passed over, as are those for other subjects. The codes keep
            // queue order, so the comparison also proves that the order comes ahead of the
            // deletion.
            if (e->GetSubject() == AIR_ID && e->TypeCode() != EventCode::STATION_SET)
                codes.push_back(e->TypeCode());
        }
        EXPECT_EQ(codes, (std::vector<uint8_t>{r.order, EventCode::DELETE_UNIT})) << r.what;
    }
}

TEST_F(AirGroupTest, LandingMembersReturnTheGroupOnceAndTheMissionMayTakeThem)
{
    Join(1);
    Join(2);
    air->RecallMember(1);
    // A landed aircraft stays a member: its station turns FREE and leg keeps the kind it had
    // before.
    EXPECT_EQ(air->GetMemberStation(1)->kind, StationKind::FREE);
    EXPECT_EQ(air->GetMemberStation(1)->leg, StationKind::FORMATION);
    air->RecallMember(1);   // already landed, the group still flying
    EXPECT_TRUE(gReports.empty());
    EXPECT_FALSE(air->HasReturned());

    air->RecallMember(2);   // the last one down
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_EQ(gReports[0].lost, 0);
    EXPECT_TRUE(air->HasReturned());
    EXPECT_NE(air->members.First(), nullptr);   // the mission did not take them

    // From here the mission accepts the aircraft. The path is set only so that its removal can be
    // seen afterwards.
    gMissionTakes = true;
    air->SetPath(new PositionNode(NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 0)));
    air->RecallMember(2);   // returned: asked again; now taken
    // One report came from the first landing of the group, and this call adds two: the repeated
    // landed report, then one with lost at 1 when the members are released.
    ASSERT_EQ(gReports.size(), 3u);   // the landed report, then the last one leaving
    EXPECT_EQ(gReports[2].lost, 1);
    EXPECT_EQ(air->members.First(), nullptr);
    EXPECT_EQ(air->GetPath(), nullptr);
    EXPECT_TRUE(air->HasReturned());
}

TEST_F(AirGroupTest, LandAllSendsEveryMemberToTheEventsDestination)
{
    Join(1);
    Join(2);
    const TestEvent order(EventCode::LAND, AIR_ID, 77);
    // The 77 is read from the order through LandDestinationOf and handed to MakeLanding once per
    // member, which gives the two queued events.
    air->LandAll(&order);
    const auto landings = world.Queued(EventCode::LAND);
    ASSERT_EQ(landings.size(), 2u);
    for (const TestEvent* e : landings)
        EXPECT_EQ(e->Value(), 77);
    // The first landings must go, or their 77 would be found again by the loop below.
    ClearQueued(EventCode::LAND);
    air->LandAll(nullptr);   // home bases: none for these aircraft
    for (const TestEvent* e : world.Queued(EventCode::LAND))
        EXPECT_EQ(e->Value(), 0);
}

TEST_F(AirGroupTest, TheGroupFollowsItsLeadWithoutAPathOfItsOwn)
{
    Flier* lead = Join(1);
    const LatLonPoint ahead = NavMath::Get_LatLonPoint_From_Vector(Home(), 3 * RANGE_PER_NM, 90 * ANGLE_PER_DEGREE);
    lead->SetPosition(ahead);
    lead->course = 90 * ANGLE_PER_DEGREE;
    lead->speed = 250;
    // The lead's position, course and speed were set by hand above, so only this call can have
    // carried them to the group, which has no path to steer by.
    air->Move(10);
    EXPECT_EQ(air->GetPosition(), ahead);
    EXPECT_EQ(air->course, 90 * ANGLE_PER_DEGREE);
    EXPECT_EQ(air->speed, 250);
    // Nine characters from index 4: the course padded to three digits, then the speed, with a
    // space around each.
    EXPECT_EQ(std::string(air->GetLabel()).substr(4, 9), " 090 250 ");
}

// The group holds no fuel of its own: whether it can fly to a point is its
// lead's answer. A strike's air group once answered from its own empty
// tanks, was refused every target and idled by the carrier it took off from.
TEST_F(AirGroupTest, TheLeadAnswersWhetherTheGroupReachesAPoint)
{
    // At 400 knots, 100 nm takes a quarter of an hour and 600 nm an hour and a half; the lead's
    // endurance falls between the two. At no speed even 10 nm is out of reach.
    struct Row { const char* what; int32_t nm; uint16_t knots; bool reaches; };
    const Row rows[] = {{"within the lead's endurance", 100, 400, true},
                        {"beyond it", 600, 400, false},
                        {"at no speed", 10, 0, false}};
    // The point is the group's own position, so distance cannot be the cause of the refusal; only
    // the missing lead can.
    EXPECT_FALSE(air->CanReachPoint(Home(), 400, 61)) << "without a lead";
    class Tanked : public Flier {
    public:
        Tanked() : Flier(500) {}
        // A fixed endurance makes the answer depend on distance and speed alone.
        int32_t GetEndurance() const override { return 3600; }
    };
    auto* lead = new Tanked;
    lead->SetKey(1);
    lead->SetPosition(Home());
    units.Insert(lead);
    air->AddMember(1, nullptr);
    for (const Row& r : rows) {
        const LatLonPoint point =
            NavMath::Get_LatLonPoint_From_Vector(Home(), r.nm * RANGE_PER_NM, 45 * ANGLE_PER_DEGREE);
        EXPECT_EQ(air->CanReachPoint(point, r.knots, 61), r.reaches) << r.what;
    }
}

// Orders that reach the group as a unit (the path, the task word, the
// placement and the capability query) are the air group's own.
TEST_F(AirGroupTest, UnitOrdersReachTheAirGroupsOwnOperations)
{
    // Calling through the base reference proves that AirGroup overrides these operations. A method
    // that merely hid the base one would pass when called on air but fail here.
    Unit& unit = *air;
    EXPECT_FALSE(unit.HasSensorReach(2));   // no lead
    Flier* lead = Join(1, 500);
    Flier* wing = Join(2, 500);
    // Only the lead gets the capability, so a true answer must come from it.
    lead->capableOf = 2;
    EXPECT_TRUE(unit.HasSensorReach(2));
    EXPECT_FALSE(unit.HasSensorReach(3));

    unit.OnMissionOrder(0x20);
    EXPECT_EQ(lead->orders, std::vector<int32_t>{0x20});
    EXPECT_EQ(wing->orders, std::vector<int32_t>{0x20});

    // Forming: the path turns the group but leaves its speed.
    const LatLonPoint east = NavMath::Get_LatLonPoint_From_Vector(Home(), 50 * RANGE_PER_NM, 90 * ANGLE_PER_DEGREE);
    air->SetForming(true);
    unit.SetPath(new PositionNode(east));
    // Compared with the bearing worked out from the two points, not with 90 degrees, so rounding
    // in placing the point does not matter.
    EXPECT_EQ(air->course, NavMath::Get_Vector(Home(), east).bearing);
    EXPECT_EQ(air->speed, 0);
    // Flying: setting 1 (250 knots for these aircraft), then setting 0 (125)
    // when the path is taken away.
    air->SetForming(false);
    unit.SetPath(new PositionNode(east));
    EXPECT_EQ(air->speed, 250);
    EXPECT_EQ(lead->speed, 250);
    unit.SetPath(nullptr);
    EXPECT_EQ(air->GetPath(), nullptr);
    EXPECT_EQ(air->speed, 125);

    const LatLonPoint north = NavMath::Get_LatLonPoint_From_Vector(Home(), 10 * RANGE_PER_NM, 0);
    // Both aircraft must arrive with the group in the same call, without waiting for a Move.
    unit.TryMoveTo(north);
    EXPECT_EQ(air->GetPosition(), north);
    EXPECT_EQ(lead->GetPosition(), north);
    EXPECT_EQ(wing->GetPosition(), north);
}

// The saved record after its type letter.
std::string Fields(const AirGroup& g)
{
    // SaveFields writes the type letter first, while LoadFields starts after it, so the letter is
    // cut off to make the two fit.
    std::ostringstream out;
    g.SaveFields(out);
    return out.str().substr(1);
}

TEST_F(AirGroupTest, TheFlagsByteIsReadOnlyFromTheFileVersionsThatHoldIt)
{
    // The two flags together make the 5 expected after loading.
    air->airGroupFlags = AirGroup::FORMING | AirGroup::STATIONS_FAILED;
    const std::string saved = Fields(*air);
    struct Row { VersionNumber version; bool flags; bool airStations; };
    const Row rows[] = {{VersionNumber(2, 0, 2, 0), false, false}, {VersionNumber(2, 0, 1, 0), false, false},
                        {VersionNumber(2, 0, 0, 5), false, false}, {VersionNumber(2, 0, 1, 5), true, false},
                        {VersionNumber(2, 1, 0, 0), true, true}};
    for (const Row& r : rows) {
        std::string bytes = saved;
        if (!r.flags)
            bytes.pop_back();
        // Removes two bytes that lie ahead of the last ten and the flags byte. For a saved record
        // of N bytes the offset is N - 13 either way: with the flags byte already popped the size
        // is N - 1 and only 12 is taken off. The pop must therefore come first.
        if (!r.airStations)
            bytes.erase(bytes.size() - 10 - (r.flags ? 1 : 0) - 2, 2);
        bytes += '\xEE';   // what follows the record
        admin.SetFileVersion(r.version);
        AirGroup copy;
        std::istringstream in(bytes);
        ASSERT_TRUE(copy.LoadFields(in));
        EXPECT_EQ(copy.airGroupFlags, r.flags ? 5 : 0);
        // The marker must be the next byte, which proves the load took exactly its own record: one
        // byte too many or too few would throw off everything after it in a file.
        EXPECT_EQ(in.get(), 0xEE);
    }
}

TEST_F(AirGroupTest, ARecordCutBeforeItsFlagsLeavesTheNameCounterAlone)
{
    const uint8_t saved = Group::GetNameCounter();
    Group::SetNameCounter(7);   // the counter the record holds
    std::string bytes = Fields(*air);
    bytes.pop_back();           // the flags byte
    admin.SetFileVersion(VersionNumber(2, 1, 0, 0));
    Group::SetNameCounter(40);
    AirGroup copy;              // its own step: 41
    std::istringstream in(bytes);
    EXPECT_FALSE(copy.LoadFields(in));
    // Only the last byte is missing, so the 7 has been there to read by the time the load fails.
    // It must not replace 41, which means the shared counter may change only once the whole record
    // is in.
    EXPECT_EQ(Group::GetNameCounter(), 41);
    Group::SetNameCounter(saved);
}

TEST_F(AirGroupTest, RoundTripsThroughTheUnitListAndRefusesDamagedForms)
{
    // Register hands back the maker it replaces, so registering null is a way to fetch the current
    // one for restoring at the end.
    const UnitFactory::Maker previous = UnitFactory::Register('A', nullptr);
    RegisterAirGroupClass();
    Join(1);
    Join(2);
    air->airGroupFlags = AirGroup::STATIONS_FAILED;
    UnitList list;
    // The group moves to a list of its own, so the saved text holds it without its aircraft.
    // Members are therefore checked by station and id, not by unit.
    units.Remove(air);
    list.Insert(air);
    std::ostringstream out;
    list.Save(out);
    const std::string saved = out.str();
    list.Remove(air);
    units.Insert(air);

    UnitList copy;
    std::istringstream in(saved);
    ASSERT_TRUE(copy.Load(in));
    // The cast fails unless the maker for 'A' built a real AirGroup, which finding the id alone
    // would not show.
    auto* loaded = dynamic_cast<AirGroup*>(copy.Find(AIR_ID));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->airGroupFlags, AirGroup::STATIONS_FAILED);
    EXPECT_EQ(loaded->leadID, 1);
    EXPECT_NE(loaded->GetMemberStation(2), nullptr);
    EXPECT_EQ(std::string(loaded->GetName().Text()), air->GetName().Text());
    // Frees the loaded group, so loaded must not be used after this.
    copy.DeleteAll();

    // Tries every shorter length, from empty to one byte missing. A failed load must also leave no
    // half-read unit in the list.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        UnitList damaged;
        std::istringstream part(saved.substr(0, cut));
        EXPECT_FALSE(damaged.Load(part)) << cut;
        EXPECT_EQ(damaged.First(), nullptr) << cut;
    }
    UnitFactory::Register('A', previous);
}

}  // namespace
