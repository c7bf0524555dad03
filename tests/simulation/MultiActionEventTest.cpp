// MultiActionEventTest.cpp: the damage actions on a ship: repair draws at
// ratings 0 and 100, a struck mount and sensor and their repair (also after
// a save in between), the fire ladder with its blast, the two-level fire,
// the fire chance, flooding, breakdowns, the loss check, the choice of the
// struck part, air facility, deck and hangar hits with the aircraft they
// cost, aircraft hits kept to what a record holds, the cancelling of
// matching events, the report line, and the saved record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexEntry.h"
#include "core/ArenaState.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/MultiActionEvent.h"
#include "simulation/SimulationFills.h"
#include "support/ReportCapture.h"
#include "units/Mount.h"
#include "units/PlaneRec.h"
#include "units/Sensor.h"
#include "units/Ship.h"
#include "units/UnitList.h"
#include "world/game2ui.h"

namespace {

// The ship's key, also visible as the bytes 05 00 in the saved record. The airfield takes the next
// key, 6.
constexpr uint16_t SHIP = 5;
// The clock stands still at this time, so due times are checked as NOW plus a delay.
constexpr uint32_t NOW = 5000;

// A sensor that detects nothing.
class TestSensor : public Sensor {
public:
    TestSensor() : Sensor(TYPE_RADAR) {}
    uint16_t GetRange(uint32_t, bool) const override { return 0; }
    uint16_t GetRangeDefault(uint32_t) const override { return 0; }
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

// One call of ApplyDamage as the ship received it, without its third argument.
struct Hit {
    int32_t points;
    uint32_t kind;
};

// A ship whose damage is only recorded.
class TestShip : public Ship {
public:
    TestShip() { SetKey(SHIP); }
    uint8_t GetDamageControl() const override { return rating; }
    uint32_t GetHullBits() const override { return hullBits; }
    // The damage points stay untouched, so a change seen in them comes from the event itself. The
    // answer is what the test put in result; anything but 0 plays a ship that sinks.
    int32_t ApplyDamage(int32_t amount, uint32_t kind, uint32_t) override
    {
        hits.push_back({amount, kind});
        if (result != 0)
            SetFlags(Ship::DESTROYED);   // as a ship the damage sinks marks herself
        return result;
    }
    // The result is noted and nothing follows from it, so the ship stays in the list for further
    // checks.
    void HandleDamageResult(int32_t value) override { results.push_back(value); }
    // The flag refreshes a finished repair calls, counted.
    void UpdateMountDamageFlag() override
    {
        // The base still runs after the count, because tests also read the ship's real flags once
        // a repair is done.
        ++repaired;
        Ship::UpdateMountDamageFlag();
    }
    void UpdateSensorDamageFlag() override
    {
        ++repaired;
        Ship::UpdateSensorDamageFlag();
    }
    // The flooding test expects exactly one call here when the pumping ends.
    void UpdateAction7Flag() override
    {
        ++repaired;
        Ship::UpdateAction7Flag();
    }
    // The three hooks share one counter and leave out the base. That is enough because each test
    // that reads it repairs a single facility.
    void OnAction3() override { ++facilityRepairs; }
    void OnAction16() override { ++facilityRepairs; }
    void OnAction17() override { ++facilityRepairs; }

    // A middle rating leaves repairs to chance. Tests that need a certain outcome set 0 for no
    // repair or 100 for a sure one.
    uint8_t rating = 50;
    uint32_t hullBits = 0;
    int32_t result = 0;
    std::vector<Hit> hits;
    std::vector<int32_t> results;
    int repaired = 0;
    int facilityRepairs = 0;
};

// A ship alone in an arena of her own. The tests play the queue's part: they make events on the
// stack and call HandleEvent again and again, where true means that the event is kept for another
// turn.
class Damage : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        ship = new TestShip;
        ship->SetName("Resolute");
        units.Insert(ship);
        // Reports are posted for the player's own units only, so without this mark the tests that
        // read them would see nothing.
        game2ui::SetContactOfPlayer(SHIP, true);
        state.SetGameTime(GameTime(NOW));
    }
    void TearDown() override
    {
        // The ship is deleted while the test's list and arena are still installed; the earlier
        // ones come back last.
        game2ui::ClearContactsOfPlayer();
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }
    // Seeds the generator so that its next draws of Random(n) give `draws`.
    void Draws(uint16_t n, std::vector<uint16_t> draws)
    {
        // Seeds are tried in turn until one gives the wanted draws; a single wanted value out of
        // ten should fit about one seed in ten. Only the first draws with the same n are fixed, so
        // call this right before the handling, with no other draw in between.
        for (uint32_t seed = 1; seed < 2000000; ++seed) {
            state.Generator().SetSeed(seed);
            bool fits = true;
            for (uint16_t wanted : draws)
                fits = fits && gam2arena::Random(n) == wanted;
            if (fits) {
                // The trial has used up the draws, so the seed is set again to let the event see
                // them from the start.
                state.Generator().SetSeed(seed);
                return;
            }
        }
        // FAIL leaves only this helper: the calling test goes on, marked as failed, with whatever
        // seed was tried last.
        FAIL() << "no seed gives those draws";
    }
    Mount& AddMount(uint16_t key)
    {
        auto* mount = new Mount(key);
        mount->SetOwner(ship);
        ship->mounts.Insert(mount);
        return *mount;
    }
    // The event is returned by value and never posted, so the queue holds only what a handling
    // itself posts.
    MultiActionEvent Make(uint32_t action, uint16_t a = 0, uint16_t b = 0)
    {
        MultiActionEvent event(action, SHIP);
        event.a = a;
        event.b = b;
        return event;
    }
    std::vector<std::string> Reports() const { return capture.posts; }
    // The type codes these tests use are 1 for a runway, 5 for a hangar, 6 for a catapult and 8
    // for parking. A new facility starts active, so it can be struck.
    AnnexEntry& AddFacility(uint16_t key, uint32_t type, uint32_t chance = 0)
    {
        auto* facility = new AnnexEntry(key);
        facility->typeCode = type;
        facility->state = AIR_STATE_ACTIVE;
        facility->thirdCode = chance;
        ship->airFacilities.Insert(facility);
        return *facility;
    }
    PlaneRec& AddAircraft(uint16_t key, uint16_t facilityKey, uint8_t count)
    {
        auto* record = new PlaneRec(key);
        record->unitID = SHIP;
        record->count = count;
        // This ties the aircraft to a facility by its key, so that a hit there costs these and not
        // others; 0 names none.
        record->SetFacilityKey(facilityKey);
        ship->aircraft.Insert(record);
        return *record;
    }
    // The damage events waiting in the queue.
    std::vector<const MultiActionEvent*> Queued() const
    {
        std::vector<const MultiActionEvent*> queued;
        // Each search continues from the event found last, and null starts at the front. The cast
        // holds because the search admits only MULTI_ACTION events, and the pointers stay good
        // only while the events remain queued.
        for (Event* e = gam2arena::FindEvent(nullptr, EventCode::MULTI_ACTION); e != nullptr;
             e = gam2arena::FindEvent(e, EventCode::MULTI_ACTION))
            queued.push_back(static_cast<const MultiActionEvent*>(e));
        return queued;
    }

    ArenaState state;
    UnitList units;
    TestShip* ship = nullptr;
    ReportCapture capture;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
};

TEST_F(Damage, RepairDrawsByRating)
{
    struct Row {
        uint8_t rating;
        bool reverse;
        bool longOnly;
        uint32_t delay;
    };
    // A delay of 0 means that no repair is possible. At rating 100 it is an hour (3600), or twelve
    // hours (43200) when only the long one is allowed; the reverse draw turns the sure repair into
    // none.
    for (const Row& row : {Row{0, false, false, 0}, Row{100, false, false, 3600}, Row{100, false, true, 43200},
                           Row{100, true, false, 0}}) {
        // At the ends of the scale the result must not depend on the draw, so 49 seeds have to
        // agree.
        for (uint32_t seed = 1; seed < 50; ++seed) {
            state.Generator().SetSeed(seed);
            EXPECT_EQ(MultiActionEvent::RepairDelay(row.rating, row.reverse, row.longOnly), row.delay)
                << int(row.rating) << " " << row.reverse << " " << row.longOnly;
        }
    }
}

TEST_F(Damage, AStruckMountIsDestroyedOrRepairedByRating)
{
    Mount& mount = AddMount(3);
    // With no repair possible the mount is destroyed in the first handling and the event ends.
    ship->rating = 0;
    MultiActionEvent lost = Make(MultiActionEvent::MOUNT_HIT, 3);
    EXPECT_FALSE(lost.HandleEvent());
    EXPECT_EQ(mount.GetState(), Mount::STATE_DESTROYED);
    EXPECT_TRUE(ship->TestFlags(0x1000000));

    Mount& other = AddMount(4);
    // With a sure repair the mount is only damaged. The same event stays on in its repair stage,
    // due at 5000 + 3600 = 8600.
    ship->rating = 100;
    MultiActionEvent hit = Make(MultiActionEvent::MOUNT_HIT, 4);
    ASSERT_TRUE(hit.HandleEvent());
    EXPECT_EQ(other.GetState(), Mount::STATE_DAMAGED);
    EXPECT_EQ(hit.stage, MultiActionEvent::REPAIR_STAGE);
    EXPECT_EQ(hit.GetTime().Get(), NOW + 3600);

    // A save in the middle of the repair: the loaded event finishes it.
    std::ostringstream out;
    hit.Save(out);
    MultiActionEvent resumed;
    // The saved record opens with the type code, which Load does not expect, so it is skipped.
    std::istringstream in(out.str().substr(1));
    ASSERT_TRUE(resumed.Load(in));
    // The loaded event must bring back both the stage and the mount's key; without the stage it
    // would strike the mount a second time.
    EXPECT_FALSE(resumed.HandleEvent());
    EXPECT_EQ(other.GetState(), Mount::STATE_READY);
    EXPECT_EQ(ship->repaired, 1);
}

TEST_F(Damage, APartStruckAgainUnderRepairIsDestroyedAndItsRepairLeavesIt)
{
    Mount& mount = AddMount(3);
    auto* sensor = new TestSensor;
    sensor->SetKey(9);
    ship->sensors.Insert(sensor);
    ship->rating = 100;
    // These two events stand for repairs that wait in the queue: the first handling strikes, and
    // the next one would repair.
    MultiActionEvent mountRepair = Make(MultiActionEvent::MOUNT_HIT, 3);
    ASSERT_TRUE(mountRepair.HandleEvent());
    MultiActionEvent sensorRepair = Make(MultiActionEvent::SENSOR_HIT, 9);
    ASSERT_TRUE(sensorRepair.HandleEvent());
    ASSERT_EQ(mount.GetState(), Mount::STATE_DAMAGED);
    ASSERT_EQ(sensor->GetState(), Sensor::STATE_DAMAGED);

    // The fire at the damaged mount rises to raging and wrecks it; the
    // sensor is struck again where no repair can save it.
    Draws(10, {9});
    MultiActionEvent fire = Make(MultiActionEvent::MOUNT_FIRE, 20, 3);
    // The draw of 9 lifts the fire from 20 to 35, the same step as in TheFireLadder, and the event
    // goes on as a plain FIRE.
    EXPECT_TRUE(fire.HandleEvent());
    EXPECT_EQ(fire.GetAction(), MultiActionEvent::FIRE);
    ship->rating = 0;
    MultiActionEvent again = Make(MultiActionEvent::SENSOR_HIT, 9);
    EXPECT_FALSE(again.HandleEvent());
    EXPECT_EQ(mount.GetState(), Mount::STATE_DESTROYED);
    EXPECT_EQ(sensor->GetState(), Sensor::STATE_DESTROYED);

    // The repairs queued before find both destroyed and do nothing.
    capture.Clear();
    // A repair must look at the part's state before it acts; otherwise it would bring back a
    // destroyed one, and report it.
    EXPECT_FALSE(mountRepair.HandleEvent());
    EXPECT_FALSE(sensorRepair.HandleEvent());
    EXPECT_EQ(mount.GetState(), Mount::STATE_DESTROYED);
    EXPECT_EQ(sensor->GetState(), Sensor::STATE_DESTROYED);
    EXPECT_TRUE(Reports().empty());

    // A sensor struck twice under repair: both repairs run, the second
    // leaves the working sensor as the first left it.
    auto* twice = new TestSensor;
    twice->SetKey(10);
    ship->sensors.Insert(twice);
    ship->rating = 100;
    MultiActionEvent firstRepair = Make(MultiActionEvent::SENSOR_HIT, 10);
    MultiActionEvent secondRepair = Make(MultiActionEvent::SENSOR_HIT, 10);
    ASSERT_TRUE(firstRepair.HandleEvent());
    // The second strike finds the sensor already damaged, but at rating 100 that earns another
    // repair instead of destruction.
    ASSERT_TRUE(secondRepair.HandleEvent());
    EXPECT_FALSE(firstRepair.HandleEvent());
    EXPECT_EQ(twice->GetState(), Sensor::STATE_PASSIVE);
    EXPECT_FALSE(secondRepair.HandleEvent());
    EXPECT_EQ(twice->GetState(), Sensor::STATE_PASSIVE);

    // A mount hit again under repair with no repair possible: destroyed.
    Mount& other = AddMount(4);
    ship->rating = 100;
    MultiActionEvent hit = Make(MultiActionEvent::MOUNT_HIT, 4);
    ASSERT_TRUE(hit.HandleEvent());
    // The rating changes between the two strikes: the first had a sure repair, the second has
    // none.
    ship->rating = 0;
    MultiActionEvent lost = Make(MultiActionEvent::MOUNT_HIT, 4);
    EXPECT_FALSE(lost.HandleEvent());
    EXPECT_EQ(other.GetState(), Mount::STATE_DESTROYED);
}

TEST_F(Damage, RepairsClearTheConditionFlagsOfTheHits)
{
    ship->rating = 100;
    AddMount(3);
    auto* sensor = new TestSensor;
    sensor->SetKey(9);
    ship->sensors.Insert(sensor);
    struct Row {
        const char* what;
        uint32_t action;
        uint16_t a;
        uint32_t flag;
    };
    for (const Row& row : {Row{"mount", MultiActionEvent::MOUNT_HIT, 3, 0x1000000},
                           Row{"sensor", MultiActionEvent::SENSOR_HIT, 9, 0x400000}}) {
        // Each event runs twice, first as the hit, which sets the flag, then as the repair, which
        // clears it again.
        MultiActionEvent hit = Make(row.action, row.a);
        ASSERT_TRUE(hit.HandleEvent()) << row.what;
        EXPECT_TRUE(ship->TestFlags(row.flag)) << row.what;
        EXPECT_FALSE(hit.HandleEvent()) << row.what;
        EXPECT_FALSE(ship->TestFlags(row.flag)) << row.what << " repaired";
    }

    // Flooding pumped out clears its flag unless more flooding is queued
    // (the unit reads the queued events' actions through the installed
    // calls).
    InstallMultiActionEvents();
    for (bool moreQueued : {true, false}) {
        if (moreQueued) {
            // This event is due a minute from now and is never run; its presence in the queue is
            // all that counts.
            auto* more = new MultiActionEvent(MultiActionEvent::FLOODING, SHIP);
            more->SetTime(GameTime(NOW + 60));
            gam2arena::PostEvent(more);
        } else {
            // The second pass takes the event of the first out of the queue, so the two passes
            // differ in nothing else.
            MultiActionEvent::CancelMatching(SHIP, 0, 0, MultiActionEvent::FLOODING, 0);
        }
        ship->SetDamagePoints(200);
        ship->damagePoints = 190;
        ship->SetFlags(0x800000);
        MultiActionEvent pumping = Make(MultiActionEvent::FLOODING, 1);
        // Setting the stage by hand skips the flooding itself. The 1 given above is little enough
        // for the pumping to end in one call.
        pumping.stage = MultiActionEvent::REPAIR_STAGE;
        EXPECT_FALSE(pumping.HandleEvent());
        EXPECT_EQ(ship->TestFlags(0x800000), moreQueued);
    }
    // Between the installation and this call there are only EXPECT checks, so it is reached even
    // when one of them fails.
    UninstallMultiActionEvents();
}

// The sensor sits on a mount, not on the ship, so the draw has to look through the mounts' sensors
// as well.
TEST_F(Damage, AStruckSensorIsDrawnAmongTheWorkingOnes)
{
    Mount& mount = AddMount(3);
    auto* sensor = new TestSensor;
    sensor->SetKey(9);
    mount.sensors.Insert(sensor);
    ship->rating = 100;
    // No sensor is named. The event must write down the one it drew, key 9 on mount 3, so that the
    // repair finds the same one again.
    MultiActionEvent hit = Make(MultiActionEvent::SENSOR_HIT);
    ASSERT_TRUE(hit.HandleEvent());
    EXPECT_EQ(sensor->GetState(), Sensor::STATE_DAMAGED);
    EXPECT_EQ(hit.a, 9);
    EXPECT_EQ(hit.b, 3);
    EXPECT_FALSE(hit.HandleEvent());
    EXPECT_NE(sensor->GetState(), Sensor::STATE_DAMAGED);
    EXPECT_EQ(ship->repaired, 1);

    ship->rating = 0;
    // This time the sensor is named, and rating 0 destroys it. That leaves the ship without a
    // working sensor for the next draw.
    MultiActionEvent lost = Make(MultiActionEvent::SENSOR_HIT, 9, 3);
    EXPECT_FALSE(lost.HandleEvent());
    EXPECT_EQ(sensor->GetState(), Sensor::STATE_DESTROYED);
    // Nothing working is left to strike.
    MultiActionEvent none = Make(MultiActionEvent::SENSOR_HIT);
    EXPECT_FALSE(none.HandleEvent());
}

TEST_F(Damage, TheFireLadder)
{
    struct Row {
        uint16_t level;
        uint16_t draw;
        uint16_t next;
        bool blast;
    };
    // Low draws take the fire one step down (35 to 20, 20 to 5, 5 to out), a 9 takes it one step
    // up, and a 7 leaves 20 as it is. From 35 there is no higher step: a 9 there ends the fire
    // with a blast.
    for (const Row& row : {Row{5, 4, 0, false}, Row{20, 0, 5, false}, Row{35, 3, 20, false}, Row{5, 9, 20, false},
                           Row{20, 9, 35, false}, Row{35, 9, 0, true}, Row{20, 7, 20, false}}) {
        ship->hits.clear();
        Draws(10, {row.draw});
        MultiActionEvent fire = Make(MultiActionEvent::FIRE, row.level);
        const bool kept = fire.HandleEvent();
        EXPECT_EQ(fire.a, row.next) << row.level << " draw " << row.draw;
        // The event also keeps the level it had before the draw.
        EXPECT_EQ(fire.b, row.level);
        EXPECT_EQ(kept, row.next != 0);
        if (kept) {
            EXPECT_EQ(fire.GetTime().Get(), NOW + MultiActionEvent::SPREAD_SECONDS);
        }
        ASSERT_FALSE(ship->hits.empty());
        // The damage is that of the old level, so a fire that goes out or grows in this turn still
        // burns once at its former strength.
        EXPECT_EQ(ship->hits[0].points, row.level);
        EXPECT_EQ(ship->hits[0].kind, 0x200u);
        // A blast is a second hit after the fire's own, told by its 0xEFFF points and its other
        // kind.
        const bool blasted = ship->hits.size() == 2 && ship->hits[1].points == 0xEFFF && ship->hits[1].kind == 0x10;
        EXPECT_EQ(blasted, row.blast) << row.level << " draw " << row.draw;
    }
    EXPECT_TRUE(ship->TestFlags(0x20));
}

TEST_F(Damage, FireFedByTheHullDoublesAndTwoLevelFireStaysBelowRaging)
{
    ship->hullBits = 0x4;
    // On the ladder a 7 leaves level 20 alone. The hull bit doubles the damage, 2 * 20 = 40, not
    // the level.
    Draws(10, {7});
    MultiActionEvent fire = Make(MultiActionEvent::FIRE, 20, 20);
    fire.HandleEvent();
    EXPECT_EQ(ship->hits.back().points, 40);

    Draws(10, {9});
    // The full ladder would turn 20 with a draw of 9 into 35; the two-level fire stops at 20.
    MultiActionEvent small = Make(MultiActionEvent::SMALL_FIRE, 20, 5);
    EXPECT_TRUE(small.HandleEvent());
    EXPECT_EQ(small.a, 20);
    Draws(10, {2});
    MultiActionEvent out = Make(MultiActionEvent::SMALL_FIRE, 5);
    EXPECT_FALSE(out.HandleEvent());
}

TEST_F(Damage, TheFireChance)
{
    struct Row {
        uint16_t draw;
        bool kept;
        uint16_t level;
    };
    // The draws lie on both sides of each limit: up to 2 there is no fire, 3 to 5 start one at
    // level 5, and from 6 on it starts at 20.
    for (const Row& row : {Row{2, false, 0}, Row{3, true, 5}, Row{5, true, 5}, Row{6, true, 20}, Row{9, true, 20}}) {
        Draws(10, {row.draw});
        MultiActionEvent chance = Make(MultiActionEvent::FIRE_CHANCE);
        // The time is set so that the check below can show it unchanged: the new fire acts at this
        // same moment, not after a delay.
        chance.SetTime(GameTime(NOW));
        EXPECT_EQ(chance.HandleEvent(), row.kept) << row.draw;
        if (row.kept) {
            EXPECT_EQ(chance.GetAction(), MultiActionEvent::FIRE);
            EXPECT_EQ(chance.a, row.level);
            EXPECT_EQ(chance.GetTime().Get(), NOW);   // runs again at once
        }
    }
}

TEST_F(Damage, FloodingIsPumpedOutEvenOnASmallHull)
{
    ship->SetDamagePoints(40);   // k = 1: a fifth of it would be 0 a minute
    ship->damagePoints = 30;
    MultiActionEvent flooding = Make(MultiActionEvent::FLOODING);
    ASSERT_TRUE(flooding.HandleEvent());   // stopped with no path: pumping
    EXPECT_EQ(flooding.stage, MultiActionEvent::REPAIR_STAGE);
    flooding.a = 3;
    int calls = 0;
    // The limit of 10 keeps a pump that moves nothing from looping for ever; it also makes the
    // check below fail in that case.
    while (flooding.HandleEvent() && ++calls < 10) {
    }
    EXPECT_LT(calls, 10);
    // The ship gets back what was pumped out: 30 + 3 = 33.
    EXPECT_EQ(ship->damagePoints, 33);
    EXPECT_EQ(ship->repaired, 1);
}

TEST_F(Damage, BreakdownsAndTheirRepair)
{
    ship->rating = 100;
    MultiActionEvent major = Make(MultiActionEvent::MAJOR_BREAKDOWN);
    // A major breakdown takes three turns here. The second swaps flag 0x8 for 0x4 and sets the
    // repair time, and the third clears 0x4.
    ASSERT_TRUE(major.HandleEvent());
    ship->SetFlags(0x8);
    ASSERT_TRUE(major.HandleEvent());
    EXPECT_FALSE(ship->TestFlags(0x8));
    EXPECT_TRUE(ship->TestFlags(0x4));
    // The wait is twelve hours even at rating 100, where a mount would be ready after one.
    EXPECT_EQ(major.GetTime().Get(), NOW + 43200);
    EXPECT_FALSE(major.HandleEvent());
    EXPECT_FALSE(ship->TestFlags(0x4));
    // The reverse draw at 100 never gives a delay: the breakdown stays.
    MultiActionEvent minor = Make(MultiActionEvent::MINOR_BREAKDOWN);
    EXPECT_FALSE(minor.HandleEvent());
    EXPECT_TRUE(ship->TestFlags(0x10));
}

TEST_F(Damage, TheLossCheck)
{
    ship->SetDamagePoints(200);
    // A hull well holed for its size floods instead of going down.
    MultiActionEvent check = Make(MultiActionEvent::LOSS_CHECK, 0, 0);
    EXPECT_TRUE(check.HandleEvent());
    EXPECT_EQ(check.GetAction(), MultiActionEvent::FLOODING);
    EXPECT_EQ(check.a, 20);
    // A hull that holds sinks.
    ship->hullBits = 0x1;
    // ApplyDamage now answers 1, and the loss check must pass that answer on to
    // HandleDamageResult.
    ship->result = 1;
    MultiActionEvent sunk = Make(MultiActionEvent::LOSS_CHECK);
    EXPECT_FALSE(sunk.HandleEvent());
    ASSERT_FALSE(ship->results.empty());
    EXPECT_EQ(ship->results.back(), 1);
    EXPECT_EQ(ship->hits.back().points, 0xEFFF);
}

// A hostile ship the loss check sends down is told to the player, once,
// by the name of the player's contact on her; the player's own ship is told
// by the ship herself, not here.
TEST_F(Damage, AShipTheLossCheckSinksIsToldToThePlayer)
{
    // The list is local and installed for this test only, so the old one has to be put back before
    // the test returns.
    SideContactsList sides;
    SideContactsList* const previousSides = SideContactsList::SetArenaList(&sides);
    auto* player = new SideContacts(1);
    sides.Insert(player);
    gam2arena::SetCurrentSide(player);
    Contact* seen = new Contact(*ship, 1);
    player->MergeContact(&seen);
    char name[NameString::SIZE + 8] = {};
    // The name is read from the contact that the player's side holds after the merge, not through
    // the pointer passed to it.
    player->GetContact(SHIP)->GetName(name);
    ship->hullBits = 0x1;
    ship->result = 1;
    // Record 2 makes her another side's ship, whose loss is told here; record 1 is the player's
    // own side, where the count must stay 0.
    for (const uint16_t record : {uint16_t{2}, uint16_t{1}}) {
        SCOPED_TRACE(record);
        capture.Clear();
        // The pass before left her marked as destroyed. Without clearing that, the second pass
        // would start with a ship already down and count 0 for the wrong reason.
        ship->ClearFlags(Ship::DESTROYED);
        ship->sideEntryID = record;
        MultiActionEvent sunk = Make(MultiActionEvent::LOSS_CHECK);
        EXPECT_FALSE(sunk.HandleEvent());
        const std::string told = std::string(name) + ResourceString(0x7B0223);
        // Only lines equal to the whole text are counted, so other reports about the ship do not
        // disturb the result.
        auto count = [&] {
            const std::vector<std::string> lines = Reports();
            return std::count(lines.begin(), lines.end(), told);
        };
        EXPECT_EQ(count(), record == 2 ? 1 : 0);
        MultiActionEvent again = Make(MultiActionEvent::LOSS_CHECK);   // already down: told once
        again.HandleEvent();
        EXPECT_EQ(count(), record == 2 ? 1 : 0);
    }
    // The current side points into the local list, so it is cleared before that list goes out of
    // scope.
    gam2arena::SetCurrentSide(nullptr);
    SideContactsList::SetArenaList(previousSides);
}

TEST_F(Damage, CancelMatchingTakesOnlyWhatMatches)
{
    auto post = [&](uint32_t action, uint16_t a, uint8_t stage, uint16_t unit) {
        auto* event = new MultiActionEvent(action, unit);
        event->a = a;
        event->stage = stage;
        event->SetTime(GameTime(NOW + 100));
        gam2arena::PostEvent(event);
    };
    post(2, 3, 1, SHIP);
    post(2, 4, 1, SHIP);
    post(2, 3, 0, SHIP);
    post(2, 3, 1, 6);
    post(13, 0, 1, SHIP);
    // Of the five events only the first matches. The others differ from it in one point each: the
    // key 4, the stage 0, the unit 6 and, for the last, the action 13. Four are left.
    MultiActionEvent::CancelMatching(SHIP, 3, 0, 2, 1);
    int left = 0;
    for (Event* e = gam2arena::FindEvent(nullptr, EventCode::MULTI_ACTION); e != nullptr;
         e = gam2arena::FindEvent(e, EventCode::MULTI_ACTION))
        ++left;
    EXPECT_EQ(left, 4);
    // Here the zeros match anything, so the repair stages with key 4 and with action 13 go. The
    // event at stage 0 and the one of unit 6 stay, which leaves two.
    MultiActionEvent::CancelMatching(SHIP, 0, 0, 0, 1);   // every repair of the ship
    left = 0;
    for (Event* e = gam2arena::FindEvent(nullptr, EventCode::MULTI_ACTION); e != nullptr;
         e = gam2arena::FindEvent(e, EventCode::MULTI_ACTION))
        ++left;
    EXPECT_EQ(left, 2);
}

TEST_F(Damage, ReportsOnlyForThePlayersOwnUnitsCutTo131)
{
    MultiActionEvent::Report(ship, 0x7B01E5);
    ASSERT_EQ(Reports().size(), 1u);
    EXPECT_EQ(Reports()[0].rfind("Resolute  ", 0), 0u);
    // A name of 40 letters makes the line long enough to test the cut.
    ship->SetName(std::string(40, 'N').c_str());
    MultiActionEvent::Report(ship, 0x7B01E5);
    EXPECT_LE(Reports().back().size(), MultiActionEvent::REPORT_WIDTH);
    game2ui::SetContactOfPlayer(SHIP, false);
    MultiActionEvent::Report(ship, 0x7B01E5);
    // The count is still 2: the third report was dropped because the ship no longer counts as the
    // player's.
    EXPECT_EQ(Reports().size(), 2u);
}

TEST_F(Damage, AGoneUnitOrAnUnknownActionDoesNothing)
{
    // None of these numbers has a handling, and an event with such a number must end instead of
    // staying in the queue.
    for (uint32_t action : {0u, 6u, 18u, 21u, 0xFFFFFFFFu}) {
        MultiActionEvent event = Make(action);
        EXPECT_FALSE(event.HandleEvent()) << action;
    }
    // No unit has the key 77. The check on hits shows that the fire did not fall on the ship
    // instead.
    MultiActionEvent stray(MultiActionEvent::FIRE, 77);
    EXPECT_FALSE(stray.HandleEvent());
    EXPECT_TRUE(ship->hits.empty());
}

// An airfield: its runway's damage count and the class it still serves.
class TestField : public Unit {
public:
    // The key is one above the ship's, so both can stand in the same unit list.
    TestField() { SetKey(SHIP + 1); }
    char GetTypeLetter() const override { return 'F'; }
    AnnexEntryList* GetAirFacilityList() override { return &facilities; }
    void OnAction15() override { ++repaired; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }
    AnnexEntryList facilities;
    int repaired = 0;
};

TEST_F(Damage, AnAirfieldIsDamagedAndRepaired)
{
    auto* field = new TestField;
    units.Insert(field);
    // The parking goes in first, so a choice that simply took the first facility would be caught.
    auto* parking = new AnnexEntry(1);
    parking->typeCode = 8;
    field->facilities.Insert(parking);
    auto* runway = new AnnexEntry(2);
    runway->typeCode = 1;
    runway->byte1 = 4;      // divisor 2
    runway->long1 = 16;
    runway->long2 = 16;
    runway->long3 = 1;
    field->facilities.Insert(runway);
    MultiActionEvent hit(MultiActionEvent::AIRFIELD_DAMAGE, field->GetID());
    ASSERT_TRUE(hit.HandleEvent());
    EXPECT_EQ(hit.a, 2);   // the runway, never the parking
    EXPECT_EQ(runway->long3, 2u);
    EXPECT_EQ(runway->long2, 8u);   // 2 damage / divisor 2 = 1: one bit down
    EXPECT_TRUE(field->TestFlags(0x200000));
    // The repair time is drawn, so only its limits and its step can be checked.
    const uint32_t delay = hit.GetTime().Get() - NOW;
    EXPECT_EQ(delay % MultiActionEvent::AIRFIELD_STEP, 0u);
    EXPECT_GE(delay, MultiActionEvent::AIRFIELD_STEP);
    EXPECT_LE(delay, MultiActionEvent::AIRFIELD_LONGEST);
    EXPECT_FALSE(hit.HandleEvent());
    // The repair takes one damage off again. What remains, 1 / divisor 2, rounds down to no bits,
    // so the runway serves its full class of 16.
    EXPECT_EQ(runway->long3, 1u);
    EXPECT_EQ(runway->long2, 16u);
    EXPECT_EQ(field->repaired, 1);
    // A field without runways has nothing for this damage.
    field->facilities.Remove(runway);
    // Once removed from the list the runway is the test's to delete. The parking is left, and this
    // damage must not choose it.
    delete runway;
    MultiActionEvent none(MultiActionEvent::AIRFIELD_DAMAGE, field->GetID());
    EXPECT_FALSE(none.HandleEvent());
}

// One part aboard at a time, so that the draw can only land on it. A mount
// code of 0 passes the chance check without a draw, 5 never passes.
TEST_F(Damage, TheStruckPartIsChosenAmongWhatIsThere)
{
    struct Row {
        const char* what;
        uint32_t shipClass;
        int mountCode;        // -1: no mount; 7: a destroyed mount
        uint32_t facilityType;   // 0: none
        bool aircraft;
        uint32_t action;
        // A 0 in this column leaves the value unchecked. An action of 0 with kept false means that
        // the hit came to nothing.
        uint16_t a;
        bool kept;
    };
    // Class 3 rules out the runway and the aircraft but not the catapult. With nothing left to
    // strike, the hit becomes a fire.
    const Row rows[] = {
        {"nothing left to hit", 0, -1, 0, false, MultiActionEvent::FIRE, 0, true},
        {"only a destroyed mount", 0, 7, 0, false, MultiActionEvent::FIRE, 0, true},
        {"a mount that passes", 0, 0, 0, false, MultiActionEvent::MOUNT_HIT, 3, true},
        {"a mount that fails", 0, 5, 0, false, 0, 0, false},
        {"a runway of an open deck", 0, -1, 1, false, MultiActionEvent::AIR_FACILITY_HIT, 2, true},
        {"a runway of class 3", 3, -1, 1, false, 0, 0, false},
        {"a catapult of class 3", 3, -1, 6, false, MultiActionEvent::AIR_FACILITY_HIT, 2, true},
        {"aircraft of an open deck", 0, -1, 0, true, MultiActionEvent::AIRCRAFT_HIT, 4, true},
        {"aircraft of class 3", 3, -1, 0, true, 0, 0, false},
    };
    for (const Row& row : rows) {
        ship->classCode = row.shipClass;
        if (row.mountCode >= 0) {
            Mount& mount = AddMount(3);
            // The 7 marks the row and is also stored as the mount's code below, but a destroyed
            // mount is not among the parts to strike, so the code does not matter.
            if (row.mountCode == 7)
                mount.SetState(static_cast<int32_t>(Mount::STATE_DESTROYED));
            mount.mountCode = static_cast<uint32_t>(row.mountCode);
        }
        if (row.facilityType != 0)
            AddFacility(2, row.facilityType);
        if (row.aircraft)
            AddAircraft(4, 0, 2);
        MultiActionEvent event = Make(MultiActionEvent::STRUCK_PART, 1, 10);
        EXPECT_EQ(event.HandleEvent(), row.kept) << row.what;
        EXPECT_EQ(event.GetAction(), row.action) << row.what;
        if (row.a != 0) {
            EXPECT_EQ(event.a, row.a) << row.what;
        }
        // The parts go after each row; a leftover would give the next row's draw a second place to
        // land.
        ship->mounts.DeleteAll();
        ship->airFacilities.DeleteAll();
        ship->aircraft.DeleteAll();
    }
}

TEST_F(Damage, AnAirFacilityHitCostsItsOwnAircraftAndIsRepaired)
{
    AnnexEntry& deck = AddFacility(2, 1);
    AddFacility(3, 5);
    // With 255 aircraft aboard it is as good as certain that some are lost, so exactly one event
    // can be expected in the queue.
    PlaneRec& aboard = AddAircraft(7, 2, 255);
    AddAircraft(8, 3, 255);   // in the hangar: untouched
    ship->rating = 100;
    MultiActionEvent hit = Make(MultiActionEvent::AIR_FACILITY_HIT, 2);
    ASSERT_TRUE(hit.HandleEvent());
    EXPECT_EQ(deck.state, AIR_STATE_DAMAGED);
    EXPECT_EQ(hit.stage, MultiActionEvent::REPAIR_STAGE);
    EXPECT_EQ(hit.GetTime().Get(), NOW + 3600);
    EXPECT_TRUE(ship->TestFlags(0x2000000));
    const auto queued = Queued();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]->GetAction(), MultiActionEvent::AIRCRAFT_HIT);
    EXPECT_EQ(queued[0]->a, aboard.GetKey());
    EXPECT_GT(queued[0]->b, 0);
    EXPECT_LE(queued[0]->b, 255);
    EXPECT_EQ(aboard.count, 255);   // the losses are the posted event's
    // The second handling is the repair: the deck is active again and the ship's hook has been
    // called once.
    EXPECT_FALSE(hit.HandleEvent());
    EXPECT_EQ(deck.state, AIR_STATE_ACTIVE);
    EXPECT_EQ(ship->facilityRepairs, 1);

    ship->rating = 0;
    MultiActionEvent lost = Make(MultiActionEvent::AIR_FACILITY_HIT, 2);
    EXPECT_FALSE(lost.HandleEvent());
    EXPECT_EQ(deck.state, AIR_STATE_DESTROYED);
    // A destroyed facility is not brought back by a late repair stage.
    hit.stage = MultiActionEvent::REPAIR_STAGE;
    EXPECT_FALSE(hit.HandleEvent());
    EXPECT_EQ(deck.state, AIR_STATE_DESTROYED);
    // No such facility: nothing.
    MultiActionEvent none = Make(MultiActionEvent::AIR_FACILITY_HIT, 9);
    EXPECT_FALSE(none.HandleEvent());
}

TEST_F(Damage, AnAircraftHitNeverTakesMoreThanTheRecordHolds)
{
    AddAircraft(7, 0, 3);
    PlaneRec& other = AddAircraft(8, 0, 4);
    // Ten are asked for but the record holds three, so the event must cut its number down to 3.
    MultiActionEvent hit = Make(MultiActionEvent::AIRCRAFT_HIT, 7, 10);
    EXPECT_FALSE(hit.HandleEvent());
    EXPECT_EQ(hit.b, 3);
    // Hit in full, the unhardened record is gone; the other one untouched.
    EXPECT_EQ(ship->aircraft.Find(7), nullptr);
    EXPECT_EQ(other.count, 4);
    for (const MultiActionEvent* fire : Queued()) {
        EXPECT_EQ(fire->GetAction(), MultiActionEvent::SMALL_FIRE);
        EXPECT_TRUE(fire->a == 5 || fire->a == 20) << fire->a;
    }
    // At most one fire can start for each of the three aircraft hit.
    EXPECT_LE(Queued().size(), 3u);

    // Two of ten hit: the record keeps eight, the damaged split off.
    PlaneRec& big = AddAircraft(9, 0, 10);
    MultiActionEvent some = Make(MultiActionEvent::AIRCRAFT_HIT, 9, 2);
    EXPECT_FALSE(some.HandleEvent());
    EXPECT_EQ(big.count, 8);
    // The sum runs over all records: 4 in the untouched one, 8 left here, and between none and
    // both of the two that were hit, so 12 to 14.
    const uint32_t left = CountAircraft(ship->aircraft);
    EXPECT_GE(left, 4u + 8u);
    EXPECT_LE(left, 4u + 10u);

    // Nothing to hit: no such record.
    MultiActionEvent none = Make(MultiActionEvent::AIRCRAFT_HIT, 30, 2);
    EXPECT_FALSE(none.HandleEvent());
}

TEST_F(Damage, AFlightFacilityHitShrinksTheDeckUntilRepaired)
{
    AddFacility(1, 5);
    AnnexEntry& runway = AddFacility(2, 1);
    runway.byte1 = 8;
    runway.long1 = 64;
    runway.long2 = 64;
    runway.long3 = 2;
    ship->rating = 100;
    // No facility is named, so the event looks for a runway itself and notes its key for the
    // repair.
    MultiActionEvent hit = Make(MultiActionEvent::FLIGHT_FACILITY_HIT);
    ASSERT_TRUE(hit.HandleEvent());
    EXPECT_EQ(hit.a, 2);   // the first runway, not the hangar before it
    EXPECT_EQ(runway.long3, 3u);
    // The damage count rises from 2 to 3. On a deck of size 8 and class 64 that gives size 6 and
    // class 32.
    const auto value = MultiActionEvent::FlightFacilityValue(3, 64, 8);
    EXPECT_EQ(runway.byte1, value.size);
    EXPECT_EQ(runway.long2, value.current);
    EXPECT_EQ(runway.byte1, 6);
    EXPECT_EQ(runway.long2, 32u);
    EXPECT_EQ(hit.GetTime().Get(), NOW + 43200);   // never the hour
    EXPECT_TRUE(ship->TestFlags(0x100000));
    // The test sets the damaged state by hand, to see that the repair makes the runway active
    // again as well.
    runway.SetState(AIR_STATE_DAMAGED);
    EXPECT_FALSE(hit.HandleEvent());
    EXPECT_EQ(runway.long3, 2u);
    EXPECT_EQ(runway.state, AIR_STATE_ACTIVE);
    EXPECT_EQ(ship->facilityRepairs, 1);

    ship->rating = 0;
    MultiActionEvent lost = Make(MultiActionEvent::FLIGHT_FACILITY_HIT, 2);
    EXPECT_FALSE(lost.HandleEvent());
    // Without a repair the damage stays counted, so the 2 left by the repair above becomes 3 for
    // good.
    EXPECT_EQ(runway.long3, 3u);

    // Without a runway or pad, and on a unit that is no ship: nothing.
    ship->airFacilities.Remove(&runway);
    delete &runway;
    MultiActionEvent none = Make(MultiActionEvent::FLIGHT_FACILITY_HIT);
    EXPECT_FALSE(none.HandleEvent());
}

TEST_F(Damage, AHangarHitCostsItsAircraftAndEndsAtOnce)
{
    AddFacility(1, 1);
    AddFacility(2, 5);
    AddAircraft(7, 2, 20);
    // The runway stands first in the list, and the event has to pass over it to the hangar.
    MultiActionEvent hit = Make(MultiActionEvent::HANGAR_FACILITY_HIT);
    EXPECT_FALSE(hit.HandleEvent());
    EXPECT_EQ(hit.a, 2);
    EXPECT_TRUE(ship->TestFlags(0x80000));
    const auto queued = Queued();
    // The chance that none of the 20 is hit is at most 0.7 to the 20th power, less than one in a
    // thousand.
    ASSERT_EQ(queued.size(), 1u);   // at least 30 in a hundred for each of 20
    EXPECT_EQ(queued[0]->GetAction(), MultiActionEvent::AIRCRAFT_HIT);
    EXPECT_EQ(queued[0]->a, 7);

    // The hit above ended without a repair of its own, so this event is set to the repair stage by
    // hand and must call the ship's hook once.
    MultiActionEvent repaired = Make(MultiActionEvent::HANGAR_FACILITY_HIT, 2);
    repaired.stage = MultiActionEvent::REPAIR_STAGE;
    EXPECT_FALSE(repaired.HandleEvent());
    EXPECT_EQ(ship->facilityRepairs, 1);
}

TEST_F(Damage, DeckAndHangarHitsAreForShipsOnly)
{
    // The field has both a runway and a hangar, so only the kind of unit can be the reason for the
    // refusal.
    auto* field = new TestField;
    units.Insert(field);
    auto* runway = new AnnexEntry(1);
    runway->typeCode = 1;
    field->facilities.Insert(runway);
    auto* hangar = new AnnexEntry(2);
    hangar->typeCode = 5;
    field->facilities.Insert(hangar);
    for (uint32_t action : {MultiActionEvent::FLIGHT_FACILITY_HIT, MultiActionEvent::HANGAR_FACILITY_HIT}) {
        MultiActionEvent hit(action, field->GetID());
        EXPECT_FALSE(hit.HandleEvent()) << action;
        EXPECT_EQ(hit.a, 0) << action;
    }
    EXPECT_EQ(runway->long3, 0u);
    // The mask joins the two flags of these hits, 0x100000 for the deck and 0x80000 for the
    // hangar.
    EXPECT_FALSE(field->TestFlags(0x180000));
}

// Both functions work on their arguments alone, so no arena or ship is set up.
TEST(FacilityValues, FlightDeckAndAirfield)
{
    struct Deck {
        uint32_t damage, kind;
        uint8_t size;
        uint8_t newSize;
        uint32_t current;
    };
    // The row with 40 damage shows the lower limits: the size stops at 0 and the current value at
    // 1.
    for (const Deck& row : {Deck{0, 64, 8, 8, 64}, Deck{3, 64, 8, 6, 32}, Deck{40, 8, 4, 0, 1}, Deck{1, 4, 10, 9, 4}}) {
        const auto value = MultiActionEvent::FlightFacilityValue(row.damage, row.kind, row.size);
        EXPECT_EQ(value.size, row.newSize) << row.damage << " on " << row.kind;
        EXPECT_EQ(value.current, row.current) << row.damage << " on " << row.kind;
    }
    struct Field {
        uint32_t damage, kind;
        uint8_t size;
        uint32_t current;
    };
    // Half the size is the divisor, and each whole result takes one bit off the class: 25 / 10 = 2
    // turns 16 into 4. The answer stays between 4 and 64, so 45 damage gives 4 instead of 1 and
    // class 128 gives 64. The row with size 0 must not divide by it.
    for (const Field& row : {Field{5, 16, 20, 16}, Field{25, 16, 20, 4}, Field{45, 16, 20, 4}, Field{2, 128, 16, 64},
                             Field{1, 2, 2, 4}, Field{3, 256, 9, 64}, Field{0, 1, 0, 4}}) {
        EXPECT_EQ(MultiActionEvent::AirfieldValue(row.damage, row.kind, row.size), row.current)
            << row.damage << " on " << row.kind << " size " << int(row.size);
    }
}

TEST_F(Damage, RecordRoundTripsAndRefusesEveryCut)
{
    MultiActionEvent event = Make(MultiActionEvent::MOUNT_FIRE, 0x0102, 0x0304);
    event.stage = 1;
    event.SetTime(GameTime(0x0A0B0C0D));
    std::ostringstream out;
    event.Save(out);
    const std::string bytes = out.str();
    ASSERT_EQ(bytes.size(), 16u);
    // The layout is the type code, the action in four bytes, the stage in one, the unit 5, the two
    // values and the time, low byte first: 1 + 4 + 1 + 2 + 2 + 2 + 4 = 16.
    EXPECT_EQ(bytes, std::string("\x0a\x0b\x00\x00\x00\x01\x05\x00\x02\x01\x04\x03\x0d\x0c\x0b\x0a", 16));
    // The cut counts the type code, so Load gets between 0 and 14 of its 15 bytes and must refuse
    // each time.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        MultiActionEvent part;
        std::istringstream in(bytes.substr(1, cut - 1));
        EXPECT_FALSE(part.Load(in)) << cut;
    }
}

}  // namespace
