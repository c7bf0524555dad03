// FriendlyContactIndexTest.cpp: a side record's answer to whether it holds a
// contact showing a friendly side, from its index of contacts by side while
// a pair pass is open: always the answer of the contact looked up, through
// new contacts, merges that learn or change a side, removals, own units,
// loads and lists holding a key twice.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "ContactWorld.h"
#include "core/gam2arena.h"
#include "engagement/ContactCalls.h"
#include "engagement/FriendlyContactIndex.h"
#include "engagement/SideEntry.h"
#include "engagement/SideContactsList.h"

namespace {

using contacttest::ContactWorld;

const LatLonPoint SEA{60 * 245760, 2 * 245760};

// Sides 1 and 2 are friends; 3 is friendly to none but itself, unless side
// 1 takes it for a friend.
bool gOneTakesThree = false;
bool Friendly(uint16_t side, uint16_t other)
{
    return side == other || (side <= 2 && other <= 2) || (gOneTakesThree && side == 1 && other == 3);
}

class FriendlyContactTest : public testing::Test {
protected:
    FriendlyContactTest() : record(world.AddRecord(3)) { SideContacts::OpenPairPass(); }
    ~FriendlyContactTest() override
    {
        SideContacts::ClosePairPass();
        gOneTakesThree = false;
    }

    // A fresh detection of unit `id` showing `side` (0: not known).
    Contact* Detect(uint16_t id, uint8_t side)
    {
        Unit* u = gam2arena::FindUnit(id);
        if (u == nullptr)
            u = &world.AddUnit(id, 'S', 1, SEA);
        auto* c = new Contact(*u, 1);
        c->sideId = side;
        return c;
    }
    void Merge(uint16_t id, uint8_t side)
    {
        Contact* c = Detect(id, side);
        record.MergeContact(&c);
    }

    // The record's answer for every unit 1 to 30 and every asking side 1 to
    // 3 is the one of the contact looked up.
    void ExpectAnswersOfTheContacts(const SideContacts& r, const char* when)
    {
        for (uint16_t id = 1; id <= 30; ++id) {
            for (uint16_t side = 1; side <= 3; ++side) {
                const Contact* held = r.GetContact(id);
                const bool expected = held != nullptr && held->sideId != 0 && Friendly(side, held->sideId);
                EXPECT_EQ(r.HoldsFriendlyContact(id, side, &Friendly), expected)
                    << when << ": unit " << id << " asked by side " << side;
            }
        }
    }

    ContactWorld world;
    SideContacts& record;
};

TEST_F(FriendlyContactTest, StaysInStepWithMergesAndNewContacts)
{
    Merge(5, 1);
    Merge(6, 3);
    Merge(7, 0);
    ExpectAnswersOfTheContacts(record, "first question");
    // Kept in step by the merges from here on: a side learnt, a side
    // changed, one forgotten by nobody (a detection without a side keeps it),
    // and new contacts with and without a side.
    Merge(7, 2);
    Merge(6, 1);
    Merge(5, 0);
    Merge(8, 3);
    Merge(9, 0);
    Merge(4, 2);
    ExpectAnswersOfTheContacts(record, "after merges");
}

TEST_F(FriendlyContactTest, FollowsRemovalsOwnUnitsAndTheOpenPass)
{
    for (uint16_t id = 1; id <= 12; ++id)
        Merge(id, static_cast<uint8_t>(id % 4));
    ExpectAnswersOfTheContacts(record, "built");
    record.DeleteContacts(5);
    ExpectAnswersOfTheContacts(record, "contact deleted");
    record.AddUnit(6);   // an own unit's contact is dropped
    ExpectAnswersOfTheContacts(record, "own unit");
    if (Contact* c = record.contacts.Find(9)) {
        record.contacts.Remove(c);
        delete c;
    }
    ExpectAnswersOfTheContacts(record, "contact removed");

    // Between passes a contact's side may change in place: the next pass
    // builds the index again, and with no pass open the contact is asked.
    SideContacts::ClosePairPass();
    record.GetContact(10)->sideId = 3;
    record.GetContact(11)->sideId = 1;
    ExpectAnswersOfTheContacts(record, "no pass open");
    SideContacts::OpenPairPass();
    ExpectAnswersOfTheContacts(record, "next pass");
}

TEST_F(FriendlyContactTest, AnswersForLoadedAndCopiedRecords)
{
    for (uint16_t id = 1; id <= 10; ++id)
        Merge(id, static_cast<uint8_t>(id % 3 + 1));
    ExpectAnswersOfTheContacts(record, "built");
    std::ostringstream out;
    record.Save(out);

    // Loaded into a record that was asked before (its list changed).
    SideContacts& other = world.AddRecord(4);
    Contact* lone = Detect(20, 1);
    other.MergeContact(&lone);
    ExpectAnswersOfTheContacts(other, "before the load");
    other.contacts.DeleteAll();
    std::istringstream in(out.str());
    other.contacts.Load(in);
    ExpectAnswersOfTheContacts(other, "loaded");

    // A split copy answers from its own contacts.
    SideContacts copy(record);
    ExpectAnswersOfTheContacts(copy, "copy");
    Contact* fresh = Detect(2, 3);
    copy.MergeContact(&fresh);
    ExpectAnswersOfTheContacts(copy, "copy merged");
    ExpectAnswersOfTheContacts(record, "original after the copy's merge");
}

TEST_F(FriendlyContactTest, AListHoldingAKeyTwiceIsLookedUp)
{
    Merge(5, 3);
    auto* twin = new Contact(*gam2arena::FindUnit(5), 1);
    twin->sideId = 1;
    record.contacts.Insert(twin);   // equal keys: the tree answers the search
    ExpectAnswersOfTheContacts(record, "equal keys");
    FriendlyContactIndex index;
    index.Build(record.contacts, 1, &Friendly);
    EXPECT_FALSE(index.Usable());
    EXPECT_EQ(index.Size(), 0u);
}

TEST_F(FriendlyContactTest, FollowsTheRelations)
{
    for (uint16_t id = 1; id <= 12; ++id)
        Merge(id, static_cast<uint8_t>(id % 4));
    // Asked by one side only, so that the index is not built again for
    // another asking side.
    const auto expectForSideOne = [&](const char* when) {
        for (uint16_t id = 1; id <= 12; ++id) {
            const Contact* held = record.GetContact(id);
            EXPECT_EQ(record.HoldsFriendlyContact(id, 1, &Friendly),
                      held != nullptr && held->sideId != 0 && Friendly(1, held->sideId))
                << when << ": unit " << id;
        }
    };
    expectForSideOne("before");
    // A relation entry changed, made or deleted is a change of the relations.
    gOneTakesThree = true;
    const uint64_t before = SideRelations::Changes();
    {
        SideEntry entry(3, 2);
        entry.SetRelation(1);
    }
    EXPECT_GE(SideRelations::Changes(), before + 3);
    expectForSideOne("side 3 turned friendly");
    // Kept in step by the merges under the new relations.
    Merge(2, 3);
    Merge(3, 2);
    expectForSideOne("merged");
    gOneTakesThree = false;
    SideRelations::NoteChange();
    expectForSideOne("side 3 no longer friendly");
}

TEST_F(FriendlyContactTest, EveryListSizeFindsEveryKey)
{
    // The index's search at every size from empty to past a power of two,
    // every key asked, listed or not, below, between and above.
    for (uint16_t n = 0; n <= 18; ++n) {
        if (n > 0)
            Merge(static_cast<uint16_t>(2 * n), static_cast<uint8_t>(n % 3 + 1));
        ExpectAnswersOfTheContacts(record, "growing");
        if (HasFailure())
            return;
    }
}

TEST_F(FriendlyContactTest, KeysFarApartAnswerAfterEveryChange)
{
    // Keys across the index's words, up to the largest: each answer is the
    // contact's, built, after a side lost and learnt, and after a rebuild
    // that lists fewer keys (the bits of the keys gone must be clear).
    const uint16_t keys[] = {1, 63, 64, 65, 127, 1000, 4097, 65535};
    const auto expectAll = [&](const char* when) {
        for (const uint16_t id : keys) {
            for (const uint16_t probe : {id, static_cast<uint16_t>(id - 1)}) {
                const Contact* held = record.GetContact(probe);
                EXPECT_EQ(record.HoldsFriendlyContact(probe, 1, &Friendly),
                          held != nullptr && held->sideId != 0 && Friendly(1, held->sideId))
                    << when << ": unit " << probe;
            }
        }
    };
    for (const uint16_t id : keys)
        Merge(id, 1);
    expectAll("built");
    Merge(1000, 3);
    Merge(65535, 3);
    Merge(64, 2);
    expectAll("sides changed");
    record.DeleteContacts(4097);
    record.DeleteContacts(63);
    expectAll("contacts deleted");
    SideContacts::ClosePairPass();
    SideContacts::OpenPairPass();
    expectAll("built again");
}

}  // namespace
