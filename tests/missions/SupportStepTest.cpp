// SupportStepTest.cpp: the support mission's unit step: the delayed start,
// the group gate, travel legs among the points and the points that vanish,
// the path wait, shadowing, closing, watching, approaching and joining.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/PositionNode.h"
#include "world/UncertainPoly.h"
#include "SupportWorld.h"

namespace {

using namespace supporttest;
using Events = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>;

// Tests put a unit into a state with Join or its mission entry, call StepUnit, and read three
// results: the new state, the destinations in Notes().paths and the events left in the queue. A
// step that changes state usually queues MISSION_UNIT for the same unit so that the new state is
// handled at once, while a step that sends the unit somewhere records a path. Legs are measured
// from the origin, so the units have to stay there.
class SupportStep : public ::testing::Test, public SupportWorld {
protected:
    // The point of the mission is 100 nm north of the origin.
    SupportStep() { MakeSupport({North(100 * NM)}); }
    // The events queued, without the sensor orders, head first; the queue
    // is emptied.
    Events Moves()
    {
        // Sensor orders depend on posture and not on the movement under test, so they are left
        // out. Taken() empties the queue, which means a second call returns just what was queued
        // in between.
        Events moves;
        for (const auto& e : Taken())
            if (std::get<0>(e) != SET_SENSORS)
                moves.push_back(e);
        return moves;
    }
    // The share of the way (percent) from the origin to the point that the
    // unit's last path point lies at.
    int32_t LastLegPercent() const
    {
        // The product is formed in 64 bits, since a range times 100 may not fit in 32. The
        // division cuts the result short, so a leg of 20 percent may read as 19. At least one path
        // must have been recorded.
        return static_cast<int32_t>(int64_t{NavMath::Get_Vector({}, Notes().paths.back().second).range} * 100 /
                                    NavMath::Get_Vector({}, North(100 * NM)).range);
    }
};

TEST_F(SupportStep, DelayedMissionIdlesUntilItsStart)
{
    Join(7);
    Join(8, 'U', SupportState::ADDED);
    // The delay is 66136, whose low 16 bits are 600; the check below expects the start before 600
    // and not near 66136.
    support->delayTime = 0x10000 + 600;
    support->HandleMissionEvent(MissionEventCode::DELAYED_START);
    EXPECT_EQ(support->missionFlags & MissionFlag::DELAYED_START, MissionFlag::DELAYED_START);
    Event* start = gam2arena::FindEvent(nullptr, MISSION_EVENT);
    ASSERT_NE(start, nullptr);
    EXPECT_LT(start->GetTime().Get(), 600u);
    EXPECT_EQ(Taken(), (Events{{MISSION_EVENT, 5, MissionEventCode::START}}));

    // Both a travelling and a newly added unit are tried. While the mission is delayed a step
    // queues nothing, plans no path and does not even take over the emissions.
    support->StepUnit(7, 0);
    support->StepUnit(8, 0);
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(Notes().paths.empty());
    EXPECT_EQ(support->missionFlags & SupportMission::EMISSIONS_MANAGED, 0u);

    support->HandleMissionEvent(2);   // no such command
    EXPECT_TRUE(Taken().empty());
    // START clears the delay and queues one step for each of the two units in id order, without
    // moving them itself. The path appears once unit 8 is actually stepped.
    support->HandleMissionEvent(MissionEventCode::START);
    EXPECT_EQ(support->missionFlags & MissionFlag::DELAYED_START, 0u);
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 7, 0}, {MISSION_UNIT, 8, 0}}));
    support->StepUnit(8, 0);
    EXPECT_EQ(Notes().paths.size(), 1u);
}

// A unit in a group or at a base moves with it; only a shadowing member is
// stepped on its own.
TEST_F(SupportStep, GroupMembersSteppedOnlyWhileShadowing)
{
    const struct {
        int16_t state;
        bool stepped;
    } rows[] = {
        {SupportState::ADDED, false},    {SupportState::TRAVEL, false},     {SupportState::CLOSING, false},
        {SupportState::WATCHING, false}, {SupportState::APPROACHING, false}, {SupportState::JOINING, false},
        {SupportState::SHADOW, true},    {SupportState::SHADOW_BEGUN, true},
    };
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.state);
        SupportUnit& unit = Join(++id, 'S', row.state);
        // Membership is set on both sides, the unit's parent and the leader in its mission entry,
        // so that the two agree about the group.
        unit.SetParentID(50);
        Entry(id).leaderID = 50;
        // The flag serves as the sign that a step passed the group gate, so it must be clear
        // before each row.
        support->missionFlags = 0;
        support->StepUnit(id, 0);
        EXPECT_EQ(support->missionFlags & SupportMission::EMISSIONS_MANAGED,
                  row.stepped ? SupportMission::EMISSIONS_MANAGED : 0u);
        // Both stepped states move on at once: shadow begun becomes shadow, and a shadow without a
        // contact is given up.
        EXPECT_EQ(Entry(id).state != row.state, row.stepped);
        Taken();
    }
}

TEST_F(SupportStep, TravelGoesStraightToTheFirstPointThenPartWay)
{
    // The altitude and speed are those of transit by unit type: the submarine goes at -4 and 5
    // knots, the ship at 0 and the air group at 301, both with 12 knots.
    const struct {
        char letter;
        int16_t altitude;
        uint16_t speed;   // knots of the speed row: 5 at row 0, 12 at row 1
    } rows[] = {{'S', 0, 12}, {'U', -4, 5}, {'A', 301, 12}};
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.letter);
        Join(++id, row.letter, SupportState::ADDED);
        Notes().paths.clear();
        support->StepUnit(id, 0);
        EXPECT_EQ(Entry(id).state, SupportState::TRAVEL);
        ASSERT_EQ(Notes().paths.size(), 1u);
        // A newly added unit is sent the whole way to the point; the random part-way legs begin
        // with the next step.
        EXPECT_EQ(Notes().paths[0].second, North(100 * NM));
        auto events = Moves();
        std::sort(events.begin(), events.end());
        // Event values are unsigned 16-bit, so a depth of -4 is compared as 65532. The events were
        // sorted because their order in the queue does not matter here.
        EXPECT_EQ(events, (Events{{SET_SPEED, id, row.speed}, {SET_ALTITUDE, id, static_cast<uint16_t>(row.altitude)}}));

        // The extremes start at the wrong ends so that the first leg replaces both.
        int32_t lowest = 100, highest = 0;
        // Every step has to plan exactly one more path, hence 2 plus the leg index. The unit is
        // not moved between steps, so all 200 legs are drawn over the same way, and the extremes
        // should come close to 20 and 99 percent without having to hit them.
        for (int leg = 0; leg < 200; ++leg) {
            support->StepUnit(id, 0);
            ASSERT_EQ(Notes().paths.size(), 2u + leg);
            lowest = std::min(lowest, LastLegPercent());
            highest = std::max(highest, LastLegPercent());
        }
        EXPECT_EQ(Entry(id).state, SupportState::TRAVEL);
        EXPECT_GE(lowest, 19);   // the hundredths are cut short: 20 % less a unit
        EXPECT_LE(lowest, 25);
        EXPECT_GE(highest, 95);
        EXPECT_LE(highest, 99);
        Taken();
    }
}

TEST_F(SupportStep, LegPointSpreadStaysWithinTheWay)
{
    const LatLonPoint to = North(100 * NM);
    const int32_t whole = NavMath::Get_Vector({}, to).range;
    // The share is drawn from `low` upward, `span` values wide, and stops at 99: 20 with 80 gives
    // 20 to 99, 40 with 50 gives 40 to 89, and 90 with 50 is held to 90 to 99 instead of running
    // to 139. A low of 100 gives the destination itself.
    const struct {
        int32_t low, span, least, most;   // percent
    } rows[] = {{20, 80, 20, 99}, {90, 50, 90, 99}, {40, 50, 40, 89}, {100, 10, 100, 100}, {5, 5, 5, 9}};
    for (const auto& row : rows) {
        for (int draw = 0; draw < 100; ++draw) {
            const int32_t range = NavMath::Get_Vector({}, SupportMission::LegPoint({}, to, row.low, row.span)).range;
            // The slack of 2 range units absorbs the rounding of positions and ranges.
            EXPECT_GE(range, row.least * (whole / 100) - 2) << row.low << "+" << row.span;
            EXPECT_LE(range, row.most * (whole / 100) + 2) << row.low << "+" << row.span;
        }
    }
}

TEST_F(SupportStep, UnitOnItsPathIsSteppedAtItsLastPoint)
{
    SupportUnit& unit = Join(7);
    auto* first = new PositionNode(North(NM));
    // Two nodes are needed to tell the end of the path from its beginning.
    first->InsertChainAfter(new PositionNode(North(2 * NM)));
    unit.SetPath(first);
    for (const int16_t state : {SupportState::TRAVEL, SupportState::WATCHING, SupportState::APPROACHING,
                                SupportState::CLOSING, SupportState::JOINING}) {
        Entry(7).state = state;
        // Joining needs a group to return to. The other states get 0, since a saved leader would
        // turn a travelling unit back instead of letting it wait.
        Entry(7).savedLeaderID = state == SupportState::JOINING ? 60 : 0;
        support->StepUnit(7, 0);
    }
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(Notes().paths.empty());
    // A step that finds the unit under way queues nothing and hangs its next step on the last
    // node. Five states therefore leave five events there and none on the first node.
    EXPECT_EQ(unit.GetPath()->GetEvents().First(), nullptr);
    int attached = 0;
    for (const Event* e = unit.GetPath()->LastOfChain()->GetEvents().First(); e != nullptr; e = e->GetNext()) {
        EXPECT_EQ(e->TypeCode(), MISSION_UNIT);
        ++attached;
    }
    EXPECT_EQ(attached, 5);
}

TEST_F(SupportStep, PointGoneIsDroppedThenTheEmptyListEndsTheMission)
{
    Join(7);
    // The side loses the point while the mission still lists its id, which is the mismatch the
    // step has to notice.
    side.DeletePoint(1);
    // The first step just drops the dead id, builds the description again and queues another step.
    // The end of the mission is left to that second step, which finds the list empty.
    support->StepUnit(7, 0);
    EXPECT_EQ(support->SupportPoints.First(), nullptr);
    EXPECT_EQ(std::string(support->GetSavedName()), "Recon ship around reference points");
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 7, 0}}));
    EXPECT_TRUE(Notes().paths.empty());
    EXPECT_TRUE(reports.posts.empty());
    EXPECT_EQ(support->missionFlags & SupportMission::POINTS_USED_UP, 0u);

    support->StepUnit(7, 0);
    // POINTS_USED_UP is set together with the report and is what keeps it to one line, as further
    // units may step before the mission is deleted.
    EXPECT_EQ(support->missionFlags & SupportMission::POINTS_USED_UP, SupportMission::POINTS_USED_UP);
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Aid has no reference points left and ends."}));
    EXPECT_TRUE(Taken().empty());
    EXPECT_TRUE(Notes().paths.empty());

    // Units still stepping before the side pass deletes the mission add no
    // further lines.
    Join(8);
    Join(9, 'S', SupportState::WATCHING);
    AddContact(40, 0x1, North(20 * NM));
    // Unit 9 has a real contact to watch, so its lack of movement comes from the used-up points
    // and not from a missing target.
    Entry(9).ChangeState(SupportState::WATCHING, 40, 0x1);
    support->StepUnit(8, 0);
    support->StepUnit(9, 0);
    support->StepUnit(7, 0);
    EXPECT_EQ(reports.posts.size(), 1u);
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(Notes().paths.empty());
}

TEST_F(SupportStep, ShadowBegunBecomesShadowThenLosesAContactOutOfReach)
{
    SupportUnit& unit = Join(7, 'S', SupportState::SHADOW_BEGUN);
    // Contact 40 does not exist yet, and the change from shadow begun to shadow must work without
    // it.
    Entry(7).targetID = 40;
    support->StepUnit(7, 0);
    EXPECT_EQ(Entry(7).state, SupportState::SHADOW);
    EXPECT_TRUE(Moves().empty());

    // Within 30 nm and taken on: the base's engage state.
    AddContact(40, 0x1, North(20 * NM));
    // Being within reach is not enough; the unit also has to take the engagement on. The target
    // stays 40 when the state passes to ORDERED.
    unit.acceptsEngagement = true;
    support->StepUnit(7, 0);
    EXPECT_EQ(Entry(7).state, MissionUnitState::ORDERED);
    EXPECT_EQ(Entry(7).targetID, 40);
    Taken();

    // Beyond 30 nm: back to travel and stepped again.
    Entry(7).state = SupportState::SHADOW;
    record->GetContact(40)->SetPosition(North(31 * NM));
    support->StepUnit(7, 0);
    EXPECT_EQ(Entry(7).state, SupportState::TRAVEL);
    EXPECT_EQ(Entry(7).targetID, 0);
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 7, 0}}));
}

// The closing step's verdict on a contact placed without an area.
TEST_F(SupportStep, ClosingOnAPlacedContact)
{
    // The step sorts contacts into three outcomes. A hostile or identified contact is watched and
    // keeps its mark 0x2; a friendly one not yet identified is dropped and loses the mark. A
    // finished one is dropped without being shared and with its mark untouched.
    const struct {
        const char* name;
        uint8_t sideID;       // 2 hostile, 3 friendly
        uint8_t identified;
        uint32_t condition;
        int16_t next;
        bool shared;          // a share-contacts event for the unit
        uint8_t closingMark;  // the contact's mark afterwards
    } rows[] = {
        {"hostile", 2, 0, 0, SupportState::WATCHING, true, 0x2},
        {"friendly, not identified", 3, 0, 0, SupportState::TRAVEL, true, 0},
        {"friendly, identified", 3, 1, 0, SupportState::WATCHING, true, 0x2},
        {"identified, no side", 0, 1, 0, SupportState::WATCHING, true, 0x2},
        {"finished", 2, 0, 0x8, SupportState::TRAVEL, false, 0x2},
    };
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Join(++id, 'S', SupportState::CLOSING);
        Contact& c = AddContact(static_cast<uint16_t>(id + 100), 0x1, North(20 * NM), row.sideID);
        c.hostileAct = row.identified;
        c.conditionBits = row.condition;
        c.stickyFlags = 0x2;
        Entry(id).targetID = c.GetKey();
        support->StepUnit(id, 0);
        EXPECT_EQ(Entry(id).state, row.next);
        EXPECT_EQ(c.stickyFlags, row.closingMark);
        const auto events = Moves();
        Events expected;
        // The events are compared unsorted, so sharing the contact must come before the unit's
        // next step.
        if (row.shared)
            expected.emplace_back(SHARE_CONTACTS, id, 0);
        expected.emplace_back(MISSION_UNIT, id, 0);
        EXPECT_EQ(events, expected);
        EXPECT_TRUE(Notes().paths.empty());
    }
    // The contact gone from the picture: back to travel.
    Join(++id, 'S', SupportState::CLOSING);
    // Contact 999 was never added, so the lookup finds nothing and the unit must fall back to
    // travel.
    Entry(id).targetID = 999;
    support->StepUnit(id, 0);
    EXPECT_EQ(Entry(id).state, SupportState::TRAVEL);
}

// A contact still to be placed or identified: the unit is sent toward it by
// the approach plan and the contact is looked at again within a second; with
// an area and the plan's point within a mile it heads for the plot instead.
TEST_F(SupportStep, ClosingOnAnUnplacedContactPlansTheApproach)
{
    // The switch to approaching needs both an area and a distance under one mile. Half a mile
    // without an area stays closing, and so does exactly one mile with an area, so the limit
    // itself is not included.
    const struct {
        const char* name;
        int32_t range;     // north of the unit, in range units
        bool area;
        bool plannable;
        int16_t next;
    } rows[] = {
        {"far, no area", 20 * NM, false, true, SupportState::CLOSING},
        {"far, area", 20 * NM, true, true, SupportState::CLOSING},
        {"near, no area", NM / 2, false, true, SupportState::CLOSING},
        {"near, area", NM / 2, true, true, SupportState::APPROACHING},
        {"a mile off, area", NM, true, true, SupportState::CLOSING},
        {"no plan", 20 * NM, true, false, SupportState::TRAVEL},
    };
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Join(++id, 'S', SupportState::CLOSING);
        // Side 0 and no identification keep the contact unresolved; with a hostile side the step
        // would go to watching without planning anything.
        Contact& c = AddContact(static_cast<uint16_t>(id + 100), 0x1, North(row.range), 0);
        if (row.area)
            c.SetArea(new Uncertain_Poly(North(row.range), 0));
        // 600 is a long hold, so the value afterwards shows whether the contact was called up
        // early: a successful plan cuts it to 1, a failed one leaves it alone.
        c.pendingHold = 600;
        c.stickyFlags = 0x2;
        Entry(id).ChangeState(SupportState::CLOSING, c.GetKey(), 0x1);
        // This switch is shared by all rows and decides whether the approach plan gives a usable
        // result. It is set for every row and put back to true after the loop.
        Notes().legsValid = row.plannable;
        Notes().paths.clear();
        support->StepUnit(id, 0);
        EXPECT_EQ(Entry(id).state, row.next);
        EXPECT_EQ(c.stickyFlags, 0x2);
        if (!row.plannable) {
            // Without a plan the target is given up as well, and the unit is stepped again as a
            // traveller.
            EXPECT_EQ(Entry(id).targetID, 0);
            EXPECT_EQ(c.pendingHold, 600u);
            EXPECT_TRUE(Notes().paths.empty());
            EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, id, 0}}));
            continue;
        }
        EXPECT_EQ(Entry(id).targetID, c.GetKey());
        EXPECT_EQ(c.pendingHold, 1u);
        ASSERT_EQ(Notes().paths.size(), 1u);
        EXPECT_EQ(Notes().paths[0].second, North(row.range));
        auto events = Moves();
        std::sort(events.begin(), events.end());
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(std::get<0>(events[0]), SET_SPEED);
        EXPECT_EQ(events[1], (std::tuple<uint8_t, uint16_t, uint16_t>{SET_ALTITUDE, id, 0}));
    }
    Notes().legsValid = true;
}

// A step with a code turns the unit aside on a short leg toward the point;
// a given destination is taken, and a submarine closes at -2 one time in
// five.
TEST_F(SupportStep, ClosingLegsAndTheSubmarineDepth)
{
    SupportUnit& ship = Join(7, 'S', SupportState::CLOSING);
    // The entry names no contact, which would normally send the unit back to travel, yet with a
    // code it gets a short leg. The lower bound of 4 leaves room for a 5 percent leg that is cut
    // short.
    support->StepUnit(7, 1);
    ASSERT_EQ(Notes().paths.size(), 1u);
    EXPECT_GE(LastLegPercent(), 4);
    EXPECT_LE(LastLegPercent(), 14);
    Taken();

    SupportUnit& submarine = Join(8, 'U', SupportState::CLOSING);
    int shallow = 0;
    for (int step = 0; step < 500; ++step) {
        // The destination and the altitude are handed in directly, so each call must plan a path
        // to exactly that point, and -6 is the altitude unless the shallow depth is drawn.
        support->StepClose(&Entry(8), &submarine, North(5 * NM), -6, 0, 0);
        EXPECT_EQ(Notes().paths.back().second, North(5 * NM));
        for (const auto& [code, unitID, value] : Taken()) {
            if (code != SET_ALTITUDE)
                continue;
            const int16_t altitude = static_cast<int16_t>(value);
            EXPECT_TRUE(altitude == -6 || altitude == -2) << altitude;
            shallow += altitude == -2;
        }
    }
    // One in five of 500 steps means about 100 shallow ones, with a standard deviation near 9.
    // Bounds 40 away on either side are more than four deviations off, so chance will hardly fail
    // the test.
    EXPECT_GT(shallow, 60);
    EXPECT_LT(shallow, 140);
    for (int step = 0; step < 50; ++step) {
        // The same call for a ship shows that the shallow depth belongs to submarines: its
        // altitude order stays at 0 in all 50 steps.
        support->StepClose(&Entry(7), &ship, North(5 * NM), 0, 1, 0);
        for (const auto& [code, unitID, value] : Taken()) {
            if (code == SET_ALTITUDE) {
                EXPECT_EQ(value, 0);
            }
        }
    }
}

TEST_F(SupportStep, WatchClosesAgainOnAContactUnseenPastItsLimit)
{
    // The limit follows the class bits and is inclusive: 0x1 may be unseen for 2880 seconds and
    // 0x2 for 4320, and one second more sends the unit back to closing. For 0x4 with an area 19
    // seconds are already too long, but without an area it is watched on. Classes 0x8 and 0x800
    // have no limit within 100000 seconds.
    const struct {
        uint32_t classBits;
        bool area;
        uint32_t unseen;   // seconds since it was seen
        int16_t next;
    } rows[] = {
        {0x1, true, 2880, SupportState::WATCHING},  {0x1, true, 2881, SupportState::CLOSING},
        {0x11, true, 2881, SupportState::CLOSING},  {0x2, true, 4320, SupportState::WATCHING},
        {0x2, true, 4321, SupportState::CLOSING},   {0x4, true, 19, SupportState::CLOSING},
        {0x4, false, 19, SupportState::WATCHING},   {0x8, true, 100000, SupportState::WATCHING},
        {0x800, true, 100000, SupportState::WATCHING},
    };
    // The clock is set well ahead so that the longest gap, 100000 seconds, still gives a positive
    // detection time.
    SetTime(200000);
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << row.classBits << std::dec << " " << row.unseen);
        Join(++id, 'S', SupportState::WATCHING);
        Contact& c = AddContact(static_cast<uint16_t>(id + 100), row.classBits, North(20 * NM));
        if (row.area)
            c.SetArea(new Uncertain_Poly(North(20 * NM), 0));
        c.lastDetection = GameTime(200000 - row.unseen);
        Entry(id).ChangeState(SupportState::WATCHING, c.GetKey(), row.classBits);
        Notes().paths.clear();
        support->StepUnit(id, 0);
        EXPECT_EQ(Entry(id).state, row.next);
        if (row.next == SupportState::WATCHING) {
            ASSERT_EQ(Notes().paths.size(), 1u);
            EXPECT_GE(LastLegPercent(), 4);
            EXPECT_LE(LastLegPercent(), 64);
        } else {
            // Going back to closing keeps the target and plans no path; the closing step does that
            // later.
            EXPECT_EQ(Entry(id).targetID, c.GetKey());
            EXPECT_TRUE(Notes().paths.empty());
        }
        Taken();
    }
    // Finished as a target: back to travel.
    record->GetContact(111)->conditionBits = 0x8;
    Entry(11).state = SupportState::WATCHING;
    support->StepUnit(11, 0);
    EXPECT_EQ(Entry(11).state, SupportState::TRAVEL);
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 11, 0}}));
}

TEST_F(SupportStep, ApproachHeadsForThePlotUntilTheContactChanges)
{
    Join(7, 'U', SupportState::APPROACHING);
    Contact& c = AddContact(40, 0x2, North(50 * NM));
    Entry(7).ChangeState(SupportState::APPROACHING, 40, 0x2);
    support->StepUnit(7, 0);
    ASSERT_EQ(Notes().paths.size(), 1u);
    const int32_t range = NavMath::Get_Vector({}, Notes().paths[0].second).range;
    const int32_t whole = NavMath::Get_Vector({}, North(50 * NM)).range;
    // The leg covers 40 to 89 percent of the way to the contact, not to the mission's point, so
    // the share is measured against 50 nm.
    EXPECT_GE(range, 40 * (whole / 100) - 2);
    EXPECT_LE(range, 89 * (whole / 100) + 2);
    auto events = Moves();
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (Events{{SET_SPEED, 7, 5}, {SET_ALTITUDE, 7, static_cast<uint16_t>(-4)}}));

    // Any change to the contact ends the approach: the unit returns to closing with its target to
    // judge the contact anew, and no leg is planned in this step.
    c.changeBits = 1;
    support->StepUnit(7, 0);
    EXPECT_EQ(Entry(7).state, SupportState::CLOSING);
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 7, 0}}));

    Entry(7).ChangeState(SupportState::APPROACHING, 40, 0x2);
    c.conditionBits = 0x8;
    support->missionFlags |= SupportMission::POINTS_USED_UP;   // stepped again all the same
    support->StepUnit(7, 0);
    EXPECT_EQ(Entry(7).state, SupportState::TRAVEL);
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 7, 0}}));
}

// A unit sent away from its group goes back to it: within 20 nm of the
// meeting point the two form one group.
TEST_F(SupportStep, JoiningTheGroupItLeft)
{
    SupportUnit& escort = Join(60, 'G', SupportState::TRAVEL);
    // The limit of 20 nm is inclusive. With the escort at 60 nm the leg is 15 nm, a quarter of the
    // distance, and the unit stays in joining. A plane does not form a group even at 10 nm, and a
    // unit whose escort is gone also returns to travel.
    const struct {
        const char* name;
        char letter;
        int32_t escortNM;    // north of the unit; 0: the escort is gone
        uint8_t code;
        bool joined;
        int16_t next;
        int32_t pathNM;      // the leg's length; -1: no path
    } rows[] = {
        {"near", 'S', 10, 0, true, SupportState::TRAVEL, -1},
        {"at 20 nm", 'S', 20, 0, true, SupportState::TRAVEL, -1},
        {"far", 'S', 60, 0, false, SupportState::JOINING, 15},
        {"plane", 'P', 10, 0, false, SupportState::TRAVEL, -1},
        {"escort gone", 'S', 0, 0, false, SupportState::TRAVEL, -1},
    };
    uint16_t id = 10;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.escortNM != 0)
            escort.SetPosition(North(row.escortNM * NM));
        Join(++id, row.letter, SupportState::JOINING);
        // No unit 61 exists, so this id stands for an escort that is gone, while unit 60 remains
        // in the world for the other rows.
        Entry(id).savedLeaderID = row.escortNM != 0 ? 60 : 61;
        Joins().clear();
        Notes().paths.clear();
        support->StepUnit(id, row.code);
        EXPECT_EQ(Entry(id).state, row.next);
        EXPECT_EQ(Joins(), row.joined ? (std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{{60, id, 0}})
                                      : (std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>{}));
        // The saved leader is kept just as long as the unit is joining. If it survived into
        // travel, the next step would turn the unit back again.
        EXPECT_EQ(Entry(id).savedLeaderID != 0, row.next == SupportState::JOINING);
        if (row.pathNM < 0) {
            EXPECT_TRUE(Notes().paths.empty());
        } else {
            ASSERT_EQ(Notes().paths.size(), 1u);
            EXPECT_NEAR(NavMath::Get_Vector({}, Notes().paths[0].second).range, row.pathNM * NM, NM / 10);
        }
        Taken();
    }
    // With a code: a short leg toward the mission's point.
    escort.SetPosition(North(60 * NM));
    Join(++id, 'S', SupportState::JOINING);
    // The escort stands at 60 nm and the mission's point at 100 nm in the same direction, so the
    // leg of about 5 to 9 percent is measured against the point.
    Entry(id).savedLeaderID = 60;
    support->StepUnit(id, 1);
    EXPECT_GE(LastLegPercent(), 4);
    EXPECT_LE(LastLegPercent(), 9);
    EXPECT_EQ(Entry(id).state, SupportState::JOINING);
}

TEST_F(SupportStep, TravellingUnitWithAGroupToRejoinTurnsBack)
{
    SupportUnit& unit = Join(7);
    unit.SetPath(new PositionNode(North(NM)));
    // A saved leader outranks the current path: the path is dropped at once instead of being
    // followed to its end. Unit 60 does not exist in this test, so its absence can matter only in
    // the following joining step.
    Entry(7).savedLeaderID = 60;
    // Used-up points end travel among them, but must not keep a unit from returning to its group.
    support->missionFlags |= SupportMission::POINTS_USED_UP;
    support->StepUnit(7, 0);
    EXPECT_EQ(Entry(7).state, SupportState::JOINING);
    EXPECT_EQ(unit.GetPath(), nullptr);
    EXPECT_EQ(Moves(), (Events{{MISSION_UNIT, 7, 0}}));
}

} // namespace
