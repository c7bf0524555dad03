// TransitStepTest.cpp: the transit mission's unit step: travel legs and
// their share of the way, the destination draw (a deleted point, an empty
// list), which group members are stepped, joining an escorted unit, the
// intercept, shadow, closing, fighting, approach and search-hold steps, and
// the altitudes and speed rows the steps order.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/NavMath.h"
#include "engagement/Contact.h"
#include "missions/MissionsCalls.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "world/UncertainPoly.h"
#include "TransitWorld.h"

namespace {

using namespace transittest;
using recontest::LAND;
using recontest::MISSION_UNIT;
using recontest::SET_ALTITUDE;
using recontest::SET_SENSORS;
using recontest::SET_SPEED;

// The code that the buoy test gives its own drop event and then looks for at the front of the
// path's events.
constexpr uint8_t DROP_SONOBUOY = 0x45;

// A unit whose transit envelope and attack altitude pair the test sets.
class AltitudeUnit : public ReconUnit {
public:
    AltitudeUnit(uint16_t id, char letter) : ReconUnit(id, letter) {}
    void GetAltitudeEnvelope(int16_t setting, int16_t& low, int16_t& high) const override
    {
        asked = setting;
        low = envelopeLow;
        high = envelopeHigh;
    }
    // Ignores the target class, so a test sets the pair directly. The first value may be above the
    // second, as in the row with 160 and 150.
    void GetAttackAltitudes(uint32_t, int16_t& low, int16_t& high) const override
    {
        low = attackFirst;
        high = attackSecond;
    }
    int16_t envelopeLow = -30;
    int16_t envelopeHigh = 200;
    int16_t attackFirst = 20;
    int16_t attackSecond = 150;
    // The last setting the envelope was asked for, or -1 if it never was. It is mutable because
    // the overrides that are called are const.
    mutable int16_t asked = -1;
};

// Puts the path straight on the unit, past the path call that Notes records. A test can so start
// with a unit under way and still expect Notes to hold no path.
void GivePath(Unit& unit, const LatLonPoint& to)
{
    unit.SetPath(new PositionNode(to));
}

int32_t RangeOf(const LatLonPoint& from, const LatLonPoint& to) { return NavMath::Get_Vector(from, to).range; }

// The one reference point lies 100 nm north of the origin, where units are put by default. For a
// unit there, a leg of 20 percent of the way is 20 nm long, so percentages and miles can be read
// as the same number.
class TransitStep : public ::testing::Test, public TransitWorld {
protected:
    TransitStep() { MakeTransit({North(100 * NM)}); }
    // Does by hand what Put does, because the unit has to be an AltitudeUnit. The same ID goes
    // into the world's units, the side's own units and the mission's records, and the unit carries
    // the side's key.
    AltitudeUnit& PutAltitudeUnit(uint16_t id, char letter, int16_t state, const LatLonPoint& at = {})
    {
        auto* unit = new AltitudeUnit(id, letter);
        unit->SetPosition(at);
        unit->sideEntryID = record->GetKey();
        units.Insert(unit);
        record->ownUnits.Insert(new IDNode(id));
        auto* r = new MissionUnitRec(id);
        r->state = state;
        transit->units.Insert(r);
        return *unit;
    }
    // Empties the queue as it reads it, so a second call shows only what was posted since the
    // first.
    std::vector<uint8_t> Codes()
    {
        std::vector<uint8_t> codes;
        for (const auto& e : Taken())
            codes.push_back(std::get<0>(e));
        return codes;
    }
};

TEST_F(TransitStep, TravelLegsCoverTwentyToFiftyNinePercentOfTheWay)
{
    ReconUnit& ship = Put(5, 'S');
    int32_t shortest = INT32_MAX;
    int32_t longest = 0;
    // The path goes to Notes and not to the ship, so the ship stays at the origin and each leg is
    // measured from the same place. The share is a whole percent from 20 to 59, and 300 draws make
    // it very likely that both ends turn up.
    for (int leg = 0; leg < 300; ++leg) {
        Notes().paths.clear();
        transit->StepUnit(5, 0);
        ASSERT_EQ(Notes().paths.size(), 1u);
        const int32_t range = RangeOf(ship.GetPosition(), Notes().paths[0].second);
        shortest = std::min(shortest, range);
        longest = std::max(longest, range);
        Taken();
        // Wipes the marks the step left, so that the next leg starts from the same record as the
        // first.
        Item(5).markBits = 0;
    }
    EXPECT_NEAR(shortest, 20 * NM, 16);
    EXPECT_NEAR(longest, 59 * NM, 16);

    // The next leg starts over from where the last one ended.
    ship.SetPosition(North(60 * NM));
    Notes().paths.clear();
    transit->StepUnit(5, 0);
    ASSERT_EQ(Notes().paths.size(), 1u);
    const int32_t range = RangeOf(ship.GetPosition(), Notes().paths[0].second);
    // From 60 nm there are 40 nm left. 20 percent of that is 8 nm and 59 percent is 23.6 nm, hence
    // the bounds of 8 and 24.
    EXPECT_GE(range, 8 * NM - 16);
    EXPECT_LE(range, 24 * NM);
    EXPECT_EQ(Item(5).state, TransitState::TRAVEL);
}

TEST_F(TransitStep, LegPointSpreadIsHeldWithinTheWay)
{
    const LatLonPoint to = North(100 * NM);
    // The draw adds 0 to spread - 1 percent to low, so 20 and 40 reach 59. The spread is cut so
    // that the leg can't pass the destination: 90 with 40 leaves room for 10, giving 90 to 99, and
    // 100 leaves none. A spread of 0 must give low itself.
    const struct {
        uint16_t low;
        uint16_t spread;
        int32_t first;   // percent
        int32_t last;
    } rows[] = {{20, 40, 20, 59}, {90, 40, 90, 99}, {5, 10, 5, 14}, {100, 20, 100, 100}, {30, 0, 30, 30}};
    for (const auto& row : rows) {
        int32_t shortest = INT32_MAX;
        int32_t longest = 0;
        for (int draw = 0; draw < 400; ++draw) {
            const int32_t range = RangeOf({}, TransitMission::LegPoint({}, to, row.low, row.spread));
            shortest = std::min(shortest, range);
            longest = std::max(longest, range);
        }
        EXPECT_NEAR(shortest, row.first * NM, 16) << row.low << "+" << row.spread;
        EXPECT_NEAR(longest, row.last * NM, 16) << row.low << "+" << row.spread;
    }
}

TEST_F(TransitStep, TravelLegOrdersAndEmitters)
{
    Put(5, 'S', TransitState::NEW);
    transit->StepUnit(5, 0);
    EXPECT_NE(transit->missionFlags & TransitFlag::STARTED, 0u);
    const auto events = Taken();
    // Stops here on a wrong count, because the lines below index all five events. The order is
    // part of the check: altitude, speed, then the three emitters.
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0], std::make_tuple(SET_ALTITUDE, uint16_t{5}, uint16_t{0}));
    EXPECT_EQ(events[1], std::make_tuple(SET_SPEED, uint16_t{5}, uint16_t{12}));   // row 1
    // Radar, ECM and sonar silent: the new mission's flags.
    EXPECT_EQ(std::get<2>(events[2]), 3 << 8 | 1);
    // The argument holds 3 in the high byte and the emitter in the low one, so this is 0x307.
    // Shifting binds tighter than the bitwise or, so no brackets are needed.
    EXPECT_EQ(std::get<2>(events[3]), 3 << 8 | 7);
    EXPECT_EQ(std::get<2>(events[4]), 3 << 8 | 5);
    EXPECT_EQ(Item(5).markBits & UNIT_POSTURE_APPLIED, UNIT_POSTURE_APPLIED);
    // The step gives a new unit its first leg but leaves its state alone, so NEW doesn't mean that
    // the unit has no orders yet.
    EXPECT_EQ(Item(5).state, TransitState::NEW);
}

TEST_F(TransitStep, DeletedPointIsDroppedWhenDrawnAndAnEmptyListStopsTheRequeue)
{
    Put(5, 'S');
    // This is the mission's only point, so the draw is bound to hit it.
    side.DeletePoint(made[0]);
    // The first step only drops the point, brings the description up to date and queues the unit
    // again. It gives no leg and no report, since another point might have been left to draw.
    transit->StepUnit(5, 0);
    EXPECT_TRUE(Ids(transit->referencePoints).empty());
    EXPECT_EQ(std::string(transit->GetSavedName()), "Transit");
    EXPECT_EQ(transit->missionFlags & TransitFlag::NO_DESTINATION, 0u);
    EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});
    EXPECT_TRUE(Notes().paths.empty());
    EXPECT_TRUE(reports.posts.empty());

    // Now the list is empty. The step sets the flag and tells the player once, and it queues
    // nothing, as a unit queued again would find the same empty list each time.
    transit->StepUnit(5, 0);
    EXPECT_NE(transit->missionFlags & TransitFlag::NO_DESTINATION, 0u);
    EXPECT_EQ(reports.posts, std::vector<std::string>{"Run has no reference points left to travel to."});
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(Notes().paths.empty());
}

// A unit waiting for its path is left alone without a new event. One already under way gets its
// wake-up on the last node of its path and not in the general queue, so its next step is tied to
// the end of that path.
TEST_F(TransitStep, BusyOrUnderWayUnitsWait)
{
    ReconUnit& busy = Put(5, 'S');
    busy.SetStateFlags(SimObject::PATH_REQUESTED);
    transit->StepUnit(5, 0);
    EXPECT_TRUE(Codes().empty());
    EXPECT_TRUE(Notes().paths.empty());

    ReconUnit& going = Put(6, 'S');
    GivePath(going, North(NM));
    transit->StepUnit(6, 0);
    EXPECT_TRUE(Codes().empty());
    const Event* woken = going.GetPath()->LastOfChain()->GetEvents().First();
    ASSERT_NE(woken, nullptr);
    EXPECT_EQ(woken->TypeCode(), MISSION_UNIT);
    EXPECT_TRUE(Notes().paths.empty());

    transit->StepUnit(99, 0);   // not in the mission
    EXPECT_TRUE(Codes().empty());
}

TEST_F(TransitStep, GroupMembersAreSteppedOnlyWhileShadowing)
{
    ReconUnit& member = Put(5, 'S');
    member.SetParentID(30);
    for (const int16_t s : {0, 1, 2, 3, 6, 9, 11, 16, 17, 19, 26}) {
        // STARTED serves as the probe: it is cleared before each step and comes back only if the
        // step got past the check for group members. The state is set again too, because a step
        // may change it.
        transit->missionFlags &= ~TransitFlag::STARTED;
        Item(5).state = s;
        transit->StepUnit(5, 0);
        const bool stepped = (transit->missionFlags & TransitFlag::STARTED) != 0;
        EXPECT_EQ(stepped, s == 3 || s == 19) << s;
        Taken();
    }
}

TEST_F(TransitStep, AircraftWithAHomeBaseGoHomeFromTravelAndJoining)
{
    for (const int16_t s : {TransitState::TRAVEL, TransitState::JOINING}) {
        PutPlane(5, 40, s);
        // Unit 8 isn't in this world. Had the step looked for the escorted unit first, the plane
        // would have gone back to TRAVEL and been queued again. The lone LAND order shows that
        // going home is decided earlier.
        Item(5).savedLeaderID = s == TransitState::JOINING ? 8 : 0;
        transit->StepUnit(5, 0);
        EXPECT_EQ(Item(5).state, TransitState::RELEASED) << s;
        EXPECT_EQ(Taken(), (std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>{{LAND, 5, 40}})) << s;
        Drop(5);
    }
}

TEST_F(TransitStep, JoiningTheEscortedUnit)
{
    // A unit 20 nm off is close enough to join and one at 40 nm is not, so the joiner gets a leg
    // of 10 nm and stays in JOINING. On hold the escorted unit is not followed: the leg is 5 to 9
    // percent of the 100 nm to the reference point.
    const struct {
        int32_t distance;    // nm north of the joiner; 0: the escorted unit is gone
        uint8_t hold;
        bool joins;
        int32_t legLow;      // nm of the leg given, or -1 for none
        int32_t legHigh;
    } rows[] = {
        {10, 0, true, -1, -1},
        {20, 0, true, -1, -1},
        {40, 0, false, 10, 10},
        {0, 0, false, -1, -1},
        {40, 1, false, 5, 9},   // a short leg toward the reference point
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.distance);
        Joins().clear();
        Notes().paths.clear();
        Put(5, 'S', TransitState::JOINING);
        Item(5).savedLeaderID = 8;
        if (row.distance != 0)
            Put(8, 'S', TransitState::TRAVEL, North(row.distance * NM));
        transit->StepUnit(5, row.hold);
        if (row.joins) {
            // The escorted unit comes first in the call and the joiner second. Joining also clears
            // savedLeaderID, as otherwise the next travel step would start the joining over again.
            EXPECT_EQ(Joins(), (std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{{8, 5, 0}}));
            EXPECT_EQ(Item(5).state, TransitState::TRAVEL);
            EXPECT_EQ(Item(5).savedLeaderID, 0);
        } else {
            EXPECT_TRUE(Joins().empty());
        }
        if (row.legLow < 0) {
            EXPECT_TRUE(Notes().paths.empty());
        } else {
            ASSERT_EQ(Notes().paths.size(), 1u);
            const int32_t range = RangeOf({}, Notes().paths[0].second);
            EXPECT_GE(range, row.legLow * NM - 16);
            EXPECT_LE(range, row.legHigh * NM + 16);
            EXPECT_EQ(Item(5).state, TransitState::JOINING);
        }
        // With the escorted unit gone, the joiner gives up the target and is queued to travel, but
        // this step gives no leg.
        if (row.distance == 0) {
            EXPECT_EQ(Item(5).state, TransitState::TRAVEL);
            EXPECT_EQ(Item(5).savedLeaderID, 0);
            EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});
        }
        Taken();
        // The IDs 5 and 8 are used again by the next row, so both units have to go. Drop(8) also
        // runs for the row that never added unit 8.
        Drop(5);
        Drop(8);
    }
}

// This step only changes the state and queues the unit. The distance to the escorted unit is
// looked at by the next step, so no leg is given yet.
TEST_F(TransitStep, TravellingUnitWithAnEscortTargetStartsJoining)
{
    Put(5, 'S');
    Item(5).savedLeaderID = 8;
    transit->StepUnit(5, 0);
    EXPECT_EQ(Item(5).state, TransitState::JOINING);
    EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});
    EXPECT_TRUE(Notes().paths.empty());
}

// A missing contact and a hold end the same way: the target is cleared, the unit is back in TRAVEL
// and one event is queued to step it again.
TEST_F(TransitStep, InterceptWithoutPlanOrOnHoldGoesBackToTravel)
{
    for (const uint8_t hold : {0, 1}) {
        Put(5, 'P', TransitState::INTERCEPT);
        Item(5).targetID = 50;   // no such contact
        transit->StepUnit(5, hold);
        EXPECT_EQ(Item(5).state, TransitState::TRAVEL) << int(hold);
        EXPECT_EQ(Item(5).targetID, 0);
        EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});
        Drop(5);
    }
}

TEST_F(TransitStep, ShadowBegunTakesOneStepAndALostTargetEndsTheShadow)
{
    Put(5, 'S', TransitState::SHADOW_BEGUN);
    Item(5).targetID = 50;
    // The first step moves on to SHADOW without looking at the target, though contact 50 doesn't
    // exist. The missing contact is noticed only by the step after it.
    transit->StepUnit(5, 0);
    EXPECT_EQ(Item(5).state, TransitState::SHADOW);
    EXPECT_TRUE(Codes().empty());

    transit->StepUnit(5, 0);   // no contact 50
    EXPECT_EQ(Item(5).state, TransitState::TRAVEL);
    EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});

    // A member is left to its leader rather than stepped again.
    Put(6, 'S', TransitState::SHADOW).SetParentID(30);
    Item(6).leaderID = 30;
    transit->StepUnit(6, 0);
    EXPECT_EQ(Item(6).state, TransitState::TRAVEL);
    // No event is queued because a group member in TRAVEL wouldn't be stepped anyway, as the test
    // of group members shows.
    EXPECT_TRUE(Codes().empty());
}

TEST_F(TransitStep, ClosingFollowsTheContact)
{
    // Condition 0x8 ends the chase and takes the interceptor mark off the contact. A change leads
    // to INTERCEPT only if the contact has no area of uncertainty. In the other two rows the unit
    // goes on closing, with a new leg to the contact 10 nm away. The mark stays as long as the
    // contact is still being chased.
    const struct {
        uint32_t condition;
        uint16_t change;
        bool area;
        int16_t next;
        bool marked;   // interceptor mark left
    } rows[] = {
        {0x8, 0, false, TransitState::TRAVEL, false},
        {0, 1, false, TransitState::INTERCEPT, true},
        {0, 1, true, TransitState::CLOSING, true},   // not firm: stays
        {0, 0, false, TransitState::CLOSING, true},  // nothing new: stays
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.condition << " " << row.change << " " << row.area);
        Notes().paths.clear();
        Put(5, 'S', TransitState::CLOSING);
        Item(5).targetID = 50;
        Item(5).targetClass = 0x1;
        Contact& c = AddContact(50, 0x1, North(10 * NM));
        c.conditionBits = row.condition;
        c.changeBits = row.change;
        c.stickyFlags = TransitContact::INTERCEPTOR;
        if (row.area)
            c.SetArea(new Uncertain_Poly(North(10 * NM), 0));
        transit->StepUnit(5, 0);
        EXPECT_EQ(Item(5).state, row.next);
        EXPECT_EQ((c.stickyFlags & TransitContact::INTERCEPTOR) != 0, row.marked);
        if (row.next == TransitState::CLOSING) {
            ASSERT_EQ(Notes().paths.size(), 1u);
            EXPECT_NEAR(RangeOf({}, Notes().paths[0].second), 10 * NM, 16);
        } else {
            EXPECT_TRUE(Notes().paths.empty());
            EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});
        }
        Taken();
        Drop(5);
        // Taken out of the side's contacts before it is deleted, or the list would keep a dangling
        // pointer. The next row then adds contact 50 afresh.
        record->contacts.Remove(&c);
        delete &c;
    }
}

// The contact is 80 nm away but the leg ends 30 nm from the plane's start, leaving 50 nm for later
// steps. The ship in the test before closes the whole 10 nm in one leg.
TEST_F(TransitStep, AircraftClosingOnASubmarineStopAtThirtyMiles)
{
    Put(5, 'P', TransitState::CLOSING);
    Item(5).targetID = 50;
    Item(5).targetClass = 0x2;
    AddContact(50, 0x2, North(80 * NM));
    transit->StepUnit(5, 0);
    ASSERT_EQ(Notes().paths.size(), 1u);
    EXPECT_NEAR(RangeOf({}, Notes().paths[0].second), 30 * NM, 16);
    EXPECT_EQ(Item(5).state, TransitState::CLOSING);
}

TEST_F(TransitStep, FightingPullsBackOrReturnsToIntercept)
{
    ReconUnit& ship = Put(5, 'S', TransitState::FIGHTING);
    Item(5).targetID = 50;
    Item(5).targetClass = 0x1;
    // The contact belongs to the side. The ship itself holds none, and that is what sends it back
    // to the intercept.
    Contact& c = AddContact(50, 0x1, North(10 * NM));
    // No contacts of its own: back to the intercept.
    transit->StepUnit(5, 0);
    EXPECT_EQ(Item(5).state, TransitState::INTERCEPT);
    EXPECT_EQ(Codes(), std::vector<uint8_t>{MISSION_UNIT});
    // A finished target: back to travel.
    Item(5).state = TransitState::FIGHTING;
    c.conditionBits = TransitContact::NO_TARGET;
    // The ship still has no contacts of its own, yet it goes to TRAVEL and not to INTERCEPT. The
    // finished target must therefore be checked first.
    transit->StepUnit(5, 0);
    EXPECT_EQ(Item(5).state, TransitState::TRAVEL);
    (void)ship;
}

TEST_F(TransitStep, ApproachOnASubmarineDropsABuoyAtThePoint)
{
    Put(5, 'P', TransitState::APPROACH);
    Item(5).targetID = 50;
    Item(5).targetClass = 0x2;
    // On hold the leg goes toward a reference point instead of a plan.
    static uint8_t firstEvent = 0;
    UnitsCalls bridge = UnitsCallsSeam().Get();
    // Notes keeps only the end position, so this version also copies out the code of the first
    // event on the path, with 0 for none. It can't capture, hence the static variable.
    bridge.setUnitPath = [](uint16_t unitID, const PositionNode* path) {
        Notes().paths.emplace_back(unitID, path->GetPosition());
        firstEvent = path->GetEvents().First() ? path->GetEvents().First()->TypeCode() : 0;
    };
    std::optional<Seam<UnitsCalls>::Override> kept(std::in_place, UnitsCallsSeam(), bridge);
    // Copied after the first override is in place, so this set of calls keeps the path recorder
    // and adds the buoy maker to it.
    UnitsCalls events = UnitsCallsSeam().Get();
    events.makeDropSonobuoyEvent = [](uint16_t unitID, uint16_t, uint8_t) -> Event* {
        return new unittest::TestEvent(DROP_SONOBUOY, unitID);
    };
    std::optional<Seam<UnitsCalls>::Override> keptEvents(std::in_place, UnitsCallsSeam(), events);
    transit->StepUnit(5, 1);
    // The overrides are undone in the reverse order of their making, so that each one puts back
    // the calls it found. The optionals let them end here, before the second half of the test.
    keptEvents.reset();
    kept.reset();
    ASSERT_EQ(Notes().paths.size(), 1u);
    const int32_t range = RangeOf({}, Notes().paths[0].second);
    // The hold leg runs 5 to 14 percent of the 100 nm to the reference point, longer than the 5 to
    // 9 a joining unit gets on hold.
    EXPECT_GE(range, 5 * NM - 16);
    EXPECT_LE(range, 14 * NM + 16);
    EXPECT_EQ(firstEvent, DROP_SONOBUOY);
    EXPECT_EQ(Item(5).state, TransitState::BUOY_RUN);

    // Without a plan: back to travel, unless no destination is left.
    Put(6, 'S', TransitState::APPROACH);
    Item(6).targetID = 51;
    transit->StepUnit(6, 0);
    EXPECT_EQ(Item(6).state, TransitState::TRAVEL);
    Item(6).state = TransitState::APPROACH;
    transit->missionFlags |= TransitFlag::NO_DESTINATION;
    // Clears the event left by the step before, so that the count below covers only the step with
    // no destination.
    Taken();
    transit->StepUnit(6, 0);
    EXPECT_EQ(Item(6).state, TransitState::APPROACH);
    const auto codes = Codes();
    // Going back to TRAVEL would be pointless without a destination, so the unit keeps its state
    // and isn't queued again.
    EXPECT_EQ(std::count(codes.begin(), codes.end(), MISSION_UNIT), 0);
}

// While the plane still has a path, the wait is an event on the path's node with the hold time as
// its delay, and the state stays. Once the path is gone, the same step turns to CLOSING and queues
// the unit.
TEST_F(TransitStep, SearchHoldWaitsAtThePathEndThenCloses)
{
    ReconUnit& plane = Put(5, 'P', TransitState::SEARCH_HOLD);
    GivePath(plane, North(NM));
    transit->StepUnit(5, 0);
    const Event* waiting = plane.GetPath()->GetEvents().First();
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->TypeCode(), MISSION_UNIT);
    EXPECT_EQ(waiting->GetTime().Get(), TransitMission::SEARCH_HOLD_SECONDS);
    EXPECT_EQ(Item(5).state, TransitState::SEARCH_HOLD);

    plane.ClearPath();
    transit->StepUnit(5, 0);
    EXPECT_EQ(Item(5).state, TransitState::CLOSING);
    EXPECT_EQ(Codes().back(), MISSION_UNIT);
}

TEST_F(TransitStep, AltitudesByLetterAndTargetClass)
{
    // Letters S, G, B and F stay at 0 whatever the class. U travels at the low end of the
    // envelope, -30, and P at the high end, 200. For U against class 0x2 a first value of -30 is
    // raised to -10 for the target altitude, while -6 is kept. P takes the first value, 20,
    // against class 0x2 and the second, 150, against the others.
    const struct {
        char letter;
        uint32_t targetClass;
        int16_t attackFirst;
        int16_t transit;   // GetPatrolAltitude
        int16_t target;    // GetTargetAltitude
        int16_t attack;    // GetTaskAltitude (no contact known)
    } rows[] = {
        {'S', 0x2, 20, 0, 0, 0},
        {'G', 0x4, 20, 0, 0, 0},
        {'B', 0x1, 20, 0, 0, 0},
        {'F', 0x1, 20, 0, 0, 0},
        {'U', 0x2, -30, -30, -10, -30},
        {'U', 0x12, -6, -30, -6, -6},
        {'U', 0x1, -6, -30, -4, -4},
        {'P', 0x2, 20, 200, 20, 20},
        {'P', 0x1, 20, 200, 150, 20},
        {'P', 0x4, 20, 200, 150, 150},   // no contact: the second value
        {'P', 0x8, 160, 200, 150, 160},  // below the first: the first
    };
    uint16_t id = 5;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.letter << " " << row.targetClass);
        AltitudeUnit& unit = PutAltitudeUnit(id, row.letter, TransitState::TRAVEL);
        unit.attackFirst = row.attackFirst;
        Item(id).targetClass = row.targetClass;
        Item(id).targetID = 50;
        EXPECT_EQ(transit->GetPatrolAltitude(&unit, 0), row.transit);
        if (row.transit != 0) {
            // The envelope has to be asked for setting 1. Rows with altitude 0 leave this open.
            EXPECT_EQ(unit.asked, 1);
        }
        EXPECT_EQ(transit->GetTargetAltitude(unit, Item(id)), row.target);
        EXPECT_EQ(transit->GetTaskAltitude(&unit, 50, row.targetClass), row.attack);
        ++id;
    }
    // An air contact's altitude counts when known and not below the first value.
    AltitudeUnit& plane = PutAltitudeUnit(40, 'P', TransitState::TRAVEL);
    Contact& air = AddContact(50, 0x4);
    // With the contact on record the second value, 150, plays no part. A height of 90 is used as
    // it is, while 10 and 0 are raised to the first value, 20.
    for (const auto& [height, expected] : {std::pair<int16_t, int16_t>{90, 90}, {10, 20}, {0, 20}}) {
        air.SetAltitude(height);
        EXPECT_EQ(transit->GetTaskAltitude(&plane, 50, 0x4), expected) << height;
    }
}

TEST_F(TransitStep, SubmarinesMoveOnSpeedRowZero)
{
    AltitudeUnit& sub = PutAltitudeUnit(5, 'U', TransitState::TRAVEL);
    // Makes the ordered altitude 0. The event's argument is compared as a uint16_t, in which the
    // default of -30 would read as 65506.
    sub.envelopeLow = 0;
    transit->StepUnit(5, 0);
    const auto events = Taken();
    // Only the first two events matter here, so others may follow them. The submarine's speed is
    // 5, from row 0, where the ship's travel leg ordered 12 from row 1.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_tuple(SET_ALTITUDE, uint16_t{5}, uint16_t{0}));
    EXPECT_EQ(events[1], std::make_tuple(SET_SPEED, uint16_t{5}, uint16_t{5}));   // row 0
}

} // namespace
