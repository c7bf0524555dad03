// StrikeReportsTest.cpp: the strike's release, relief requests with and
// without a target, mission events, target pruning, target assignment,
// attack review, aircraft posture and aircraft orders.
#include <gtest/gtest.h>

#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "StrikeWorld.h"

using namespace striketest;

// With nothing locked there is no target to keep covered, so both ways of leaving end in RELEASED
// at once. LaunchForUnit then returns true although no aircraft stand ready at base 50: the result
// tells that the request was met, not that something took off.
TEST(StrikeReports, ReleaseAndReliefWithoutALockedTarget)
{
    StrikeWorld world;
    Plane& p = world.AddReal<Plane>(1, StrikeState::APPROACH);
    world.strike->ReleaseUnit(&p);
    EXPECT_EQ(world.Rec(1).state, StrikeState::RELEASED);

    world.Rec(1).state = StrikeState::APPROACH;
    world.Add(50, 'B');
    EXPECT_TRUE(world.strike->LaunchForUnit(&p, 7, 0, 50, 0));
    EXPECT_EQ(world.Rec(1).state, StrikeState::RELEASED);
    // Released already, or no base: refused.
    EXPECT_FALSE(world.strike->LaunchForUnit(&p, 7, 0, 50, 0));
    // The state is put back so that the missing base 99 is the one reason left for the refusal; a
    // unit still RELEASED would be refused anyway.
    world.Rec(1).state = StrikeState::APPROACH;
    EXPECT_FALSE(world.strike->LaunchForUnit(&p, 7, 0, 99, 0));
}

TEST(StrikeReports, ReleaseWhileTheTargetStandsWaitsForRelief)
{
    StrikeWorld world;
    Plane& p = world.AddReal<Plane>(1, StrikeState::APPROACH);
    // No side is given for this contact, so it counts as a target that still stands, unlike the
    // one in the second half that is put on the strike's own side.
    world.AddContact(40, 0x20);
    world.strike->lockedTarget = 40;
    world.strike->ReleaseUnit(&p);   // no aircraft to relieve it
    EXPECT_EQ(world.Rec(1).state, StrikeState::RELIEF_PENDING);

    // A friendly target does not stand: released, its mark cleared.
    StrikeWorld other;
    Plane& q = other.AddReal<Plane>(1, StrikeState::APPROACH);
    Contact& c = other.AddContact(40, 0x20, {}, 1);   // the strike's own side
    // The mark is set beforehand so that the check for 0 shows ReleaseUnit clearing it, not a
    // contact that never had it.
    c.stickyFlags = StrikeContact::UNDER_ATTACK;
    other.strike->lockedTarget = 40;
    other.strike->ReleaseUnit(&q);
    EXPECT_EQ(other.Rec(1).state, StrikeState::RELEASED);
    EXPECT_EQ(c.stickyFlags, 0);
}

namespace {

// A base unit holding aircraft records.
class Holder : public unittest::TestUnit {
public:
    // The letter makes it a base, and the override below gives the launch code a record list to
    // draw aircraft from.
    Holder() : TestUnit('B') {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    PlaneRecList records;
};

} // namespace

// Each row stocks a base with up to two aircraft records, asks for relief and compares the result,
// the unit's state and the launch sent to the base. The flight wanted depends on the kind: 1 for
// kind 12, 2 for kind 9, 4 for kinds 10 and 11.
TEST(StrikeReports, ReliefLaunchesAFlightOfTheKindsSize)
{
    constexpr uint16_t BASE = 50;
    constexpr uint16_t TYPE = 7;
    constexpr uint16_t LOADOUT = 9;
    struct Case {
        const char* what;
        uint16_t kind;
        uint8_t ready, unready;   // aircraft in a ready and in an unready record
        uint8_t force;
        bool launched;
        uint8_t group;            // group size of the launch
        int16_t state;            // the unit's state afterwards
    };
    constexpr int16_t DONE = StrikeState::RELEASED;
    constexpr int16_t WAITING = StrikeState::RELIEF_PENDING;
    // Ready and unready aircraft add up: 1 + 1 fills the pair of kind 9 and 2 + 2 the four of kind
    // 11. Two ready aircraft alone fall short of the four of kind 10, so the unit waits. Force
    // lifts that limit, and the launch still names the full group of 4. With an empty base force
    // releases the unit, yet the call returns false.
    const Case cases[] = {
        {"sub strike: one", 12, 1, 0, 0, true, 1, DONE},
        {"air intercept: a pair, made up from the unready record", 9, 1, 1, 0, true, 2, DONE},
        {"ship strike: four", 11, 2, 2, 0, true, 4, DONE},
        {"ground strike: two ready aircraft are counted once, not twice", 10, 2, 0, 0, false, 0, WAITING},
        {"ground strike, forced: the two go", 10, 2, 0, 1, true, 4, DONE},
        {"forced with no aircraft at the base: released, nothing launched", 10, 0, 0, 1, false, 0, DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StrikeWorld world(c.kind);
        // A target must be locked here, since without one LaunchForUnit releases the unit and
        // returns true with no launch at all.
        world.strike->lockedTarget = 40;
        auto* base = new Holder;
        base->SetKey(BASE);
        world.units.Insert(base);
        const uint8_t counts[] = {c.ready, c.unready};
        // The key doubles as the index into counts: record 1 holds the ready aircraft, record 2
        // the unready ones. A count of 0 makes neither a record nor a reference, which leaves the
        // base empty in the last row.
        for (uint16_t key = 1; key <= 2; ++key) {
            const uint8_t count = counts[key - 1];
            if (count == 0)
                continue;
            const uint32_t flags = key == 1 ? PlaneRec::READY_FLAGS : 0;
            auto* record = new PlaneRec(key);
            record->unitID = BASE;
            record->count = count;
            record->flags = flags;
            record->planeAnnexID = TYPE;
            record->loadoutID = LOADOUT;
            base->records.Insert(record);
            // The reference is the strike's own entry for the base's record. It finds the record
            // by holder and record key and repeats its count, flags and loadout, so the two have
            // to be filled with the same values.
            auto* ref = new PlaneRecRef(world.strike->planeRefs.NewKey());
            ref->holderID = BASE;
            ref->recordID = key;
            ref->count = count;
            ref->refState = PlaneRecRef::COMMITTED;
            ref->recordFlags = flags;
            ref->loadoutID = LOADOUT;
            world.strike->planeRefs.Insert(ref);
        }
        Plane& p = world.AddReal<Plane>(1, StrikeState::APPROACH);
        EXPECT_EQ(world.strike->LaunchForUnit(&p, TYPE, LOADOUT, BASE, c.force), c.launched);
        EXPECT_EQ(world.Rec(1).state, c.state);
        std::vector<uint8_t> groups;
        // Only events with code 0x20 sent to the base count as launches, and the low byte of the
        // value is the group size. Comparing the whole vector also proves that a launch is sent
        // once and that a refusal sends none.
        for (const auto& [code, holder, value] : world.Taken())
            if (code == 0x20 && holder == BASE)
                groups.push_back(static_cast<uint8_t>(value & 0xFF));
        EXPECT_EQ(groups, c.launched ? std::vector<uint8_t>{c.group} : std::vector<uint8_t>{});
    }
}

TEST(StrikeReports, MissionEvents)
{
    StrikeWorld world;
    world.Add(1, 'S');
    world.Add(2, 'S');
    // The upper bound for the delay drawn when the hold begins, which has to come out below 300.
    world.strike->delayTime = 300;
    world.strike->HandleMissionEvent(StrikeEventCode::HOLD);
    EXPECT_NE(world.strike->missionFlags & StrikeFlag::HOLD, 0u);
    ASSERT_EQ(Notes().missionEventDelays.size(), 1u);
    EXPECT_LT(Notes().missionEventDelays[0], 300u);
    // Taken() also empties the record of events, so each later comparison sees only what was sent
    // since the last call.
    EXPECT_EQ(world.Taken(), (std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>{{MISSION_EVENT, 3, 1}}));

    world.strike->HandleMissionEvent(StrikeEventCode::RESUME);
    EXPECT_EQ(world.strike->missionFlags & StrikeFlag::HOLD, 0u);
    // Ending the hold wakes each unit of the strike, because units are not stepped while it lasts.
    EXPECT_EQ(world.Taken(),
              (std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>{{MISSION_UNIT, 1, 0}, {MISSION_UNIT, 2, 0}}));

    world.strike->HandleMissionEvent(StrikeEventCode::REPLAN);
    EXPECT_NE(world.strike->missionFlags & StrikeFlag::REPLAN, 0u);
    const uint32_t before = world.strike->missionFlags;
    // A code without a meaning must leave the flags alone. The empty event list that follows
    // covers the replan request too, which sets its flag and sends nothing.
    world.strike->HandleMissionEvent(9);
    EXPECT_EQ(world.strike->missionFlags, before);
    EXPECT_TRUE(world.Taken().empty());
}

// Five targets cover the reasons to drop or keep one. The calls that must do nothing come first,
// while the list is still full, because one successful pruning leaves only target 50.
TEST(StrikeReports, PruningDropsFriendlyFinishedAndVanishedTargets)
{
    IDList targets;
    for (const uint16_t id : {20, 30, 40, 50, 60})
        targets.Insert(new IDNode(id));
    StrikeWorld world(11, &targets);
    world.AddContact(20, 0x1, {}, 3);                         // friendly side
    world.AddContact(30, 0x1).conditionBits = 0x8;           // finished
    Contact& both = world.AddContact(40, 0x1, {}, 3);         // both: removed once
    both.conditionBits = 0x8;
    world.Add(50, 'S');                                      // exists, not seen: stays
    // 60: neither seen nor existing: removed.

    world.strike->editUnits.Insert(new MissionUnitRec(9));   // a unit waiting: nothing pruned
    world.strike->PruneTargets(world.record);
    world.strike->editUnits.DeleteAll();
    // Target 20 is on a friendly side and would go in a real pruning, so finding it shows that the
    // call stopped early.
    EXPECT_NE(world.strike->targetList.Find(20), nullptr);
    world.strike->editPlaneRefs.Insert(new PlaneRecRef(9));   // aircraft waiting: nothing pruned either
    world.strike->PruneTargets(world.record);
    world.strike->editPlaneRefs.DeleteAll();
    EXPECT_NE(world.strike->targetList.Find(20), nullptr);
    world.strike->PruneTargets(nullptr);
    EXPECT_NE(world.strike->targetList.Find(20), nullptr);

    world.strike->PruneTargets(world.record);
    ASSERT_NE(world.strike->targetList.First(), nullptr);
    EXPECT_EQ(world.strike->targetList.First()->GetKey(), 50);
    EXPECT_EQ(world.strike->targetList.First()->GetNext(), nullptr);
    // The flag belongs to an empty list; one target left is enough to keep it clear.
    EXPECT_EQ(world.strike->missionFlags & StrikeFlag::TARGETS_USED_UP, 0u);

    Unit* const gone = world.units.Find(50);
    // The unit gives up its memberships before it leaves the list and is deleted, so that nothing
    // is left tied to a freed unit. With neither unit nor contact, target 50 then goes as 60 did.
    gone->ForgetMemberships();
    world.units.Remove(gone);
    delete gone;
    world.strike->PruneTargets(world.record);
    EXPECT_EQ(world.strike->targetList.First(), nullptr);
    EXPECT_NE(world.strike->missionFlags & StrikeFlag::TARGETS_USED_UP, 0u);
}

TEST(StrikeReports, TargetAssignmentByState)
{
    struct Case {
        int16_t state;
        uint8_t aircraftOnly;
        int16_t next;
    };
    // Units with nothing to do take the contact as their target, those on their way stop and hold
    // nearby, and a searching unit is not disturbed. The aircraft-only flag makes no difference to
    // a ship, as the two UNDER_WAY rows show.
    const Case cases[] = {
        {MissionUnitState::IDLE, 0, StrikeState::ASSIGNED},
        {MissionUnitState::ADDED, 0, StrikeState::ASSIGNED},
        {StrikeState::APPROACH, 0, StrikeState::HOLDING_NEARBY},
        {StrikeState::UNDER_WAY, 0, StrikeState::HOLDING_NEARBY},
        {StrikeState::UNDER_WAY, 1, StrikeState::HOLDING_NEARBY},   // dropped for a ship
        {StrikeState::SEARCHING, 0, StrikeState::SEARCHING},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        StrikeWorld world;
        world.Add(1, 'S', c.state);
        Contact& t = world.AddContact(40, 0x1);
        world.strike->OnEngageResult(1, 0, &t, c.aircraftOnly);
        EXPECT_EQ(world.Rec(1).state, c.next);
        if (c.next == StrikeState::ASSIGNED) {
            EXPECT_EQ(world.Rec(1).targetID, 40);
        }
    }
    // A plane told to keep going keeps its state with the aircraft-only flag.
    StrikeWorld world;
    world.AddReal<Plane>(1, StrikeState::APPROACH);
    Contact& t = world.AddContact(40, 0x1);
    world.strike->OnEngageResult(1, 0, &t, 1);
    EXPECT_EQ(world.Rec(1).state, StrikeState::APPROACH);
    // While a target is locked another contact changes nothing.
    world.Rec(1).state = MissionUnitState::IDLE;
    // The unit is idle again, a state that would otherwise take contact 40, so staying idle is the
    // work of the lock on 41.
    world.strike->lockedTarget = 41;
    world.strike->OnEngageResult(1, 0, &t, 0);
    EXPECT_EQ(world.Rec(1).state, MissionUnitState::IDLE);
    EXPECT_TRUE(Notes().postures.empty() == false);
}

TEST(StrikeReports, AircraftPostureFromClassOrKind)
{
    struct Case {
        uint16_t kind;
        uint32_t targetClass;
        uint32_t posture;
    };
    // An unarmed plane whose target is outside the kind's classes takes the
    // target's class; otherwise the kind's.
    const Case cases[] = {
        {11, 0x8, 0x10}, {11, 0x14, 8}, {11, 0x20, 0}, {11, 0x1, 1}, {9, 0x4, 8}, {10, 0x20, 4}, {12, 0x2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.targetClass);
        StrikeWorld world(c.kind);
        Plane& p = world.AddReal<Plane>(1);
        world.strike->SetAircraftPosture(&p, c.targetClass);
        ASSERT_EQ(Notes().postures.size(), 1u);
        EXPECT_EQ(Notes().postures[0], c.posture);
    }
    StrikeWorld world;
    world.strike->SetAircraftPosture(&world.Add(1, 'S'), 0x1);   // ships are left alone
    EXPECT_TRUE(Notes().postures.empty());
}

TEST(StrikeReports, ReviewOfAnAttackingUnit)
{
    // Unarmed: back to idle, path cleared, woken.
    StrikeWorld world;
    world.Add(1, 'S', StrikeState::ASSIGNED);
    world.strike->CheckIdleState(&world.Rec(1));
    EXPECT_EQ(world.Rec(1).state, MissionUnitState::IDLE);
    // Codes() empties the event record just as Taken() does, so the empty list at the end speaks
    // for the second review alone.
    EXPECT_EQ(world.Codes().back(), MISSION_UNIT);
    // Other states are not reviewed.
    world.Rec(1).state = StrikeState::APPROACH;
    world.strike->CheckIdleState(&world.Rec(1));
    EXPECT_EQ(world.Rec(1).state, StrikeState::APPROACH);
    EXPECT_TRUE(world.Taken().empty());
}

TEST(StrikeReports, NewUnitsAndAircraftJoinTheAttack)
{
    StrikeWorld world;
    world.Add(1, 'S', MissionUnitState::ADDED);
    world.AddContact(40, 0x1);
    world.strike->lockedTarget = 40;
    PlaneRecRef ref(1);
    ref.holderID = 1;
    // The order gets values first, so that both the clearing and the later replacement can be
    // seen.
    ref.SetOrder(5, 6, 7);

    world.strike->OnUnitAdded(&world.Rec(1));   // no attack under way
    EXPECT_EQ(world.Rec(1).state, MissionUnitState::ADDED);
    world.strike->ClearReferenceOrder(&ref);
    EXPECT_EQ(ref.orderState, StrikeOrder::NONE);

    world.strike->missionFlags |= StrikeFlag::ATTACKING;
    world.strike->OnUnitAdded(&world.Rec(1));
    EXPECT_EQ(world.Rec(1).state, StrikeState::APPROACH);
    EXPECT_EQ(world.Rec(1).targetID, 40);
    // During an attack the same call does not leave the reference without an order: it points it
    // at locked target 40, with that contact's class 0x1 as the order value.
    world.strike->ClearReferenceOrder(&ref);
    EXPECT_EQ(ref.orderState, StrikeOrder::APPROACH);
    EXPECT_EQ(ref.orderTarget, 40);
    EXPECT_EQ(ref.orderValue, 0x1u);
}
