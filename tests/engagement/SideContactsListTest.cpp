// SideContactsListTest.cpp: the record list's tables of records found and of
// keys found absent keep the tree's answers through insertions, removals,
// deletions and loads, its own or its bases'; the Arena's list answers in
// line as through the install point.
#include <gtest/gtest.h>

#include <sstream>

#include "core/gam2arena.h"
#include "engagement/SideContactsList.h"

namespace {

TEST(SideContactsListTable, AnswersAsTheTreeThroughEveryChange)
{
    SideContactsList list;
    auto* a = new SideContacts(4);
    auto* b = new SideContacts(9);
    list.Insert(a);
    list.Insert(b);
    EXPECT_EQ(list.Find(4), a);
    EXPECT_EQ(list.Find(9), b);
    EXPECT_EQ(list.Find(5), nullptr);

    // Removed: no longer found, even though it was found before.
    list.Remove(a);
    EXPECT_EQ(list.Find(4), nullptr);
    // Another record under the same key is the one found.
    auto* c = new SideContacts(4);
    list.Insert(c);
    EXPECT_EQ(list.Find(4), c);
    // A key found absent before is found once a record holds it.
    auto* d = new SideContacts(5);
    list.Insert(d);
    EXPECT_EQ(list.Find(5), d);
    delete a;

    // Saved and loaded over itself: the loaded records are found.
    std::ostringstream out;
    ASSERT_TRUE(list.Save(out));
    std::istringstream in(out.str());
    ASSERT_TRUE(list.Load(in));
    for (uint16_t key : {4, 5, 9}) {
        SideContacts* found = list.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_NE(found, key == 4 ? c : key == 5 ? d : b) << key;
        EXPECT_EQ(found->GetKey(), key);
    }

    list.DeleteAll();
    EXPECT_EQ(list.Find(9), nullptr);
}

TEST(SideContactsListTable, KeysFoundAbsentFollowEveryChange)
{
    // A key asked and found absent, again and again, then put in by each way
    // a record can come into the list: the list's own Insert, the tree's
    // insertion behind its back (which only the change count tells), and a
    // load.
    SideContactsList list;
    auto* const kept = new SideContacts(2);
    list.Insert(kept);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(list.Find(0), nullptr);
        EXPECT_EQ(list.Find(6), nullptr);
        EXPECT_EQ(list.Find(8), nullptr);
    }
    auto* const six = new SideContacts(6);
    list.Insert(six);
    EXPECT_EQ(list.Find(6), six);
    EXPECT_EQ(list.Find(8), nullptr);
    auto* const eight = new SideContacts(8);
    list.TreeListOf<SideContacts>::Insert(eight);
    EXPECT_EQ(list.Find(8), eight);
    EXPECT_EQ(list.Find(0), nullptr);

    // Taken out behind the list's back: found absent again.
    list.TreeListOf<SideContacts>::Remove(eight);
    delete eight;
    EXPECT_EQ(list.Find(8), nullptr);
    EXPECT_EQ(list.Find(2), kept);

    std::ostringstream out;
    {
        SideContactsList other;
        other.Insert(new SideContacts(8));
        ASSERT_TRUE(other.Save(out));
    }
    std::istringstream in(out.str());
    ASSERT_TRUE(list.Load(in));
    ASSERT_NE(list.Find(8), nullptr);
    EXPECT_EQ(list.Find(8)->GetKey(), 8);
    EXPECT_EQ(list.Find(2), nullptr);
    EXPECT_EQ(list.Find(6), nullptr);
}

TEST(SideContactsListTable, EqualKeysAnswerAsTheTree)
{
    // Only a damaged list holds a key twice: the table must not keep an
    // answer the tree would no longer give after it is rebalanced.
    SideContactsList list;
    list.Insert(new SideContacts(7));
    EXPECT_NE(list.Find(7), nullptr);
    list.Insert(new SideContacts(7));
    for (uint16_t key = 20; key < 40; ++key) {
        list.Insert(new SideContacts(key));
        EXPECT_EQ(list.Find(7), list.SavedTreeListOf<SideContacts>::Find(7)) << key;
    }
}

TEST(SideContactsListArena, AnswersInLineAsTheInstallPoint)
{
    auto* list = new SideContactsList;
    SideContacts* const a = new SideContacts(3);
    list->Insert(a);
    SideContactsList* const previous = SideContactsList::SetArenaList(list);
    EXPECT_EQ(SideContactsList::Arena(), list);
    for (const uint16_t key : {uint16_t{3}, uint16_t{4}, uint16_t{0}})
        EXPECT_EQ(SideContactsList::FindInArena(key), gam2arena::FindSide(key)) << key;
    EXPECT_EQ(SideContactsList::FindInArena(3), a);
    list->Remove(a);
    delete a;
    EXPECT_EQ(SideContactsList::FindInArena(3), nullptr);
    // A list deleted while installed leaves no list behind.
    delete list;
    EXPECT_EQ(SideContactsList::Arena(), nullptr);
    EXPECT_EQ(SideContactsList::FindInArena(3), nullptr);
    EXPECT_EQ(gam2arena::FindSide(3), nullptr);
    SideContactsList::SetArenaList(previous);
}

}  // namespace
