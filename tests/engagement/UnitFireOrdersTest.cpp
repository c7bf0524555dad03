// UnitFireOrdersTest.cpp: a unit's fire orders and the attack assignments it
// is handed, run through its real mount: each option goes to the mount named,
// refused or unfit it is released, fired with rounds left it stays queued
// (its count lowered), finished it is deleted; each release and finish lowers
// the mount's transfer block, and without the unit's side record nothing is
// fired; an aircraft looks at its weapons again afterwards.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "WeaponWorld.h"
#include "annex/TimedRecord.h"
#include "annex/WeaponRec.h"
#include "units/AttackOptionSet.h"
#include "units/Plane.h"

namespace {

using namespace weapontest;

constexpr uint16_t SIDE_RECORD = 5;
constexpr uint16_t TARGET_WITHOUT_CONTACT = 12;
// The gun fires at a point (no target unit); the SAM takes only air
// targets, so an aim without a contact (classification 3) is refused.
constexpr uint16_t AT_POINT = 1, AIR_ONLY = 2;
constexpr uint32_t FIRES_WITHOUT_TARGET = 0x20000;

class FireOrders : public testing::Test, public WeaponWorld {
protected:
    FireOrders()
    {
        Record(GUN).weaponFlags |= FIRES_WITHOUT_TARGET;
        Load(AT_POINT, GUN, 20, 20);
        Load(AIR_ONLY, SAM, 20, 20);
        ship->sideEntryID = SIDE_RECORD;
        AddRecord(SIDE_RECORD);   // holding no contacts
    }

    // An option of the ship's mount 1 (or another) for the weapon record,
    // aimed at a point two miles off or at a target unit.
    static TimedRecord* Option(uint16_t weaponRecKey, uint8_t quantity, uint16_t target = 0, uint16_t mountKey = 1)
    {
        auto* r = new TimedRecord;
        r->idA = SHIP;
        r->idD = target;
        r->mountKey = mountKey;
        r->weaponRecKey = weaponRecKey;
        r->weaponID = weaponRecKey == AT_POINT ? GUN : SAM;
        r->position = LatLonPoint(8192, 4096);
        r->quantity = quantity;
        return r;
    }

    // The rounds the gun has fired.
    int Fired() const { return 20 - mount->weapons.Find(AT_POINT)->shotsLeft; }

    // The copies the ship keeps of its queued options, by weapon and count.
    std::vector<std::pair<uint16_t, uint8_t>> Held(uint16_t target = 0) const
    {
        std::vector<std::pair<uint16_t, uint8_t>> held;
        if (const AttackOptionSet* set = ship->TargetingRecords().Find(target)) {
            for (const TimedRecord* r = set->Options().First(); r != nullptr; r = r->GetNext())
                held.emplace_back(r->weaponID, r->quantity);
        }
        return held;
    }
};

TEST_F(FireOrders, EachOrderGoesToItsMount)
{
    mount->roundsReady = 2;   // the first order takes one, the second the other
    mount->transferBlock = 5;
    ship->AddTargetingRecord(Option(AT_POINT, 1));            // fired and finished
    ship->AddTargetingRecord(Option(AT_POINT, 3));            // one round ready: two stay wanted
    ship->AddTargetingRecord(Option(AIR_ONLY, 1));            // refused: released
    ship->AddTargetingRecord(Option(AT_POINT, 1, 0, 7));      // no such mount: released
    ship->AddTargetingRecord(Option(AT_POINT, 1, TARGET_WITHOUT_CONTACT));   // released

    ship->sideEntryID = 0;   // without the side record nothing happens
    ship->ResolveFireOrders();
    EXPECT_EQ(Fired(), 0);
    EXPECT_NE(ship->TargetingRecords().Find(TARGET_WITHOUT_CONTACT), nullptr);

    ship->sideEntryID = SIDE_RECORD;
    ship->ResolveFireOrders();
    EXPECT_EQ(Fired(), 2);
    EXPECT_EQ(Held(), (std::vector<std::pair<uint16_t, uint8_t>>{{GUN, 2}}));
    EXPECT_EQ(ship->TargetingRecords().Find(TARGET_WITHOUT_CONTACT), nullptr);
    EXPECT_EQ(mount->transferBlock, 2);   // one finished, two released on this mount
}

TEST_F(FireOrders, AssignmentsFireFromTheirBatchAndKeepCopiesForTheCounts)
{
    mount->roundsReady = 2;
    mount->transferBlock = 3;
    Chain<TimedRecord> batch;
    for (TimedRecord* r : {Option(AT_POINT, 1), Option(AT_POINT, 3), Option(AIR_ONLY, 9)}) {
        batch.Append(r);
        ship->AddAssignment(*r);
    }
    EXPECT_EQ(Held(), (std::vector<std::pair<uint16_t, uint8_t>>{{GUN, 1}, {GUN, 3}, {SAM, 9}}));

    ship->FireAssignments(batch);
    ASSERT_NE(batch.First(), nullptr);
    EXPECT_EQ(batch.First()->weaponID, GUN);
    EXPECT_EQ(batch.First()->quantity, 2);
    EXPECT_EQ(batch.First()->GetNext(), nullptr);
    EXPECT_EQ(Held(), (std::vector<std::pair<uint16_t, uint8_t>>{{GUN, 2}}));   // the copy follows the count
    EXPECT_EQ(mount->transferBlock, 1);   // one finished, one released
    EXPECT_EQ(Fired(), 2);

    ship->sideEntryID = 0;   // no side record: nothing happens
    ship->FireAssignments(batch);
    EXPECT_EQ(batch.First()->quantity, 2);
    EXPECT_EQ(Fired(), 2);
}

// An aircraft examines its weapons again at its next move once it has worked
// through its fire orders or a batch of assignments, side record or none.
TEST_F(FireOrders, AnAircraftLooksAtItsWeaponsAgainAfterItsOrders)
{
    struct Row { const char* what; uint16_t record; bool batch; };
    const Row rows[] = {
        {"fire orders", SIDE_RECORD, false},
        {"fire orders without a side record", 0, false},
        {"a batch of assignments", SIDE_RECORD, true},
        {"a batch without a side record", 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Plane plane;
        plane.sideEntryID = r.record;
        Chain<TimedRecord> batch;
        if (r.batch)
            plane.FireAssignments(batch);
        else
            plane.ResolveFireOrders();
        EXPECT_NE(plane.taskFlags & Plane::TASK_RECHECK, 0u);
    }
}

}  // namespace
