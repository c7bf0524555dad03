// GroupFormingTest.cpp: the group join of two units that belong to no group
// forms a new group "Grp." of the kind the units call for, holding both.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/gam2grp.h"
#include "simulation/Arena.h"
#include "support/ReportCapture.h"
#include "units/AirGroup.h"
#include "units/Facility.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/PropulsionPlant.h"
#include "units/Ship.h"

namespace {

// An aircraft with a plant, which the air group copies its speeds from.
Unit* MakePlane()
{
    auto* plane = new Plane();
    auto* plant = new PropulsionPlant();
    plant->SetKey(1);
    plane->plants.Insert(plant);
    return plane;
}

// Each test starts from a fresh arena whose single side, number 1, is also the player's; Add then
// puts units into play on that side, and the tests call gam2grp::JoinUnits on their IDs.
class GroupForming : public testing::Test {
protected:
    void SetUp() override
    {
        arena = std::make_unique<Arena>();
        SideManager& sides = arena->GetSideManager();
        sides.AddSide(new Side("Blue", 1));
        sides.SetPlayerSide(sides.GetSide(1));
    }

    // A unit of side 1 with its own side record, in play under id.
    template <class T>
    T* Add(T* unit, uint16_t id)
    {
        unit->SetKey(id);
        unit->SetSideID(1);
        // The first coordinate follows the id, so units 1 and 2 stand at 300001 and 300002 and no
        // two units with different ids share a point.
        unit->SetPosition(LatLonPoint(300000 + id, 4096));
        SideContactsList& entries = arena->GetEntryList();
        auto* entry = new SideContacts(entries.NewKey());
        entries.Insert(entry);
        entry->AddUnit(id);
        // The unit and its record refer to each other: the record lists the unit's id, and the
        // unit keeps the record's key.
        unit->sideEntryID = entry->GetKey();
        // Only the first unit's record becomes the current one; later calls leave that choice
        // alone.
        if (entries.GetCurrent() == nullptr)
            entries.SetCurrent(entry);
        arena->GetUnitList().Insert(unit);
        return unit;
    }

    std::unique_ptr<Arena> arena;
    ReportCapture reports;
};

TEST_F(GroupForming, TwoUnitsInNoGroupFormOne)
{
    struct Row {
        const char* what;
        // Makers rather than units, so that each row's units are created only when its turn comes;
        // the lambdas capture nothing and therefore convert to plain function pointers.
        Unit* (*first)();
        Unit* (*second)();
        char letter;
    };
    const Row rows[] = {
        {"two ships", []() -> Unit* { return new Ship(); }, []() -> Unit* { return new Ship(); }, 'G'},
        {"two aircraft", &MakePlane, &MakePlane, 'A'},
        {"a facility first", []() -> Unit* { return new Facility(); }, []() -> Unit* { return new Ship(); }, 'B'},
    };
    // The rows share one arena, so ids must keep rising across them.
    uint16_t id = 1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Unit* const a = Add(r.first(), id++);
        Unit* const b = Add(r.second(), id++);
        gam2grp::JoinUnits(a->GetID(), b->GetID(), nullptr);
        // The new group is looked for at the end of the unit list, behind the two units just
        // added.
        Unit* const formed = arena->GetUnitList().Last();
        ASSERT_NE(formed, nullptr);
        ASSERT_EQ(formed->GetTypeLetter(), r.letter);
        EXPECT_EQ(formed->GetPosition().lat, a->GetPosition().lat);
        EXPECT_EQ(formed->GetSideID(), 1);
        EXPECT_EQ(a->GetParentID(), formed->GetID());
        EXPECT_EQ(b->GetParentID(), formed->GetID());
        // The group took an id of its own, so the next row starts one past it: after a group with
        // id 3, the next units would be 4 and 5.
        id = static_cast<uint16_t>(formed->GetID() + 1);
    }
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(GroupForming, TheSecondLeavesItsOldGroupFirst)
{
    Unit* const a = Add(new Ship(), 1);
    Unit* const b = Add(new Ship(), 2);
    Unit* const c = Add(new Ship(), 3);
    // Puts b and c in a group first, so that the second join has to take b out of it.
    gam2grp::JoinUnits(b->GetID(), c->GetID(), nullptr);
    auto* const old = dynamic_cast<Group*>(arena->GetUnitList().Last());
    ASSERT_NE(old, nullptr);
    gam2grp::JoinUnits(a->GetID(), b->GetID(), nullptr);
    Unit* const formed = arena->GetUnitList().Last();
    ASSERT_NE(formed, old);
    EXPECT_EQ(b->GetParentID(), formed->GetID());
    // Membership is checked from both sides: b's parent is the new group and the old group no
    // longer lists b, while c stays behind.
    EXPECT_EQ(old->members.Find(b->GetID()), nullptr);
    EXPECT_NE(old->members.Find(c->GetID()), nullptr);
}

TEST_F(GroupForming, AGroupThatCannotFormLeavesTheSecondWhereItWas)
{
    Unit* const b = Add(new Ship(), 2);
    Unit* const c = Add(new Ship(), 3);
    gam2grp::JoinUnits(b->GetID(), c->GetID(), nullptr);
    auto* const old = dynamic_cast<Group*>(arena->GetUnitList().Last());
    ASSERT_NE(old, nullptr);
    // The first unit's side is not in the game: the new group is never built.
    Unit* const a = Add(new Ship(), 10);
    // Changed only after Add has entered the unit under side 1; SetUp makes no side 7, so the join
    // finds none for the new group.
    a->SetSideID(7);
    gam2grp::JoinUnits(a->GetID(), b->GetID(), nullptr);
    EXPECT_EQ(reports.fatals, std::vector<std::string>{"NewUntEv::HandleEvent: mySide is NULL"});
    // Unit a was added last, so finding it still at the end shows that no group was appended after
    // it.
    EXPECT_EQ(arena->GetUnitList().Last(), a);
    EXPECT_EQ(b->GetParentID(), old->GetID());
    EXPECT_NE(old->members.Find(b->GetID()), nullptr);
}

}  // namespace
