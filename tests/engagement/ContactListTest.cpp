// ContactListTest.cpp: the contact list's index answers every search as the
// tree does, through insertions, removals, loads and equal keys, and its
// walk in order survives the work taking contacts out.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "engagement/ContactList.h"

namespace {

Contact* Keyed(uint16_t key)
{
    auto* const contact = new Contact();
    contact->SetKey(key);
    return contact;
}

// Every key from 0 to 70 and the largest: the index's answer is the tree's;
// the index's order is the chain's.
void ExpectSameAsTree(const ContactList& list)
{
    std::vector<Contact*> chain;
    for (Contact* c = list.First(); c != nullptr; c = c->GetNext())
        chain.push_back(c);
    EXPECT_EQ(list.InOrder(), chain);

    const SavedTreeListOf<Contact>& tree = list;
    std::vector<uint16_t> asked;
    for (uint16_t key = 0; key <= 70; ++key)
        asked.push_back(key);
    asked.push_back(65535);
    for (const uint16_t key : asked)
        EXPECT_EQ(list.Find(key), tree.Find(key)) << "key " << key;
}

TEST(ContactListTest, EverySizeAnswersEveryKey)
{
    // The search at every size from empty past two powers of two, each key
    // asked, held or not, below, between and above those held.
    ContactList list;
    ExpectSameAsTree(list);
    for (uint16_t n = 1; n <= 34; ++n) {
        list.Insert(Keyed(static_cast<uint16_t>(2 * n)));
        ExpectSameAsTree(list);
        if (HasFailure())
            return;
    }
}

TEST(ContactListTest, SearchesFollowEveryChange)
{
    struct Step {
        bool insert;    // else the contact the list finds is removed
        uint16_t key;
    };
    const Step steps[] = {{true, 30},  {true, 10},    {true, 50},  {true, 20},  {true, 40},
                          {true, 65535}, {true, 5},   {true, 60},  {false, 10}, {false, 30},
                          {true, 30},  {true, 1},     {false, 5},  {false, 65535}, {false, 60},
                          {true, 15},  {false, 1},    {false, 50}, {false, 99}, {true, 0}};
    ContactList list;
    ExpectSameAsTree(list);
    for (const Step& step : steps) {
        if (step.insert) {
            list.Insert(Keyed(step.key));
        } else if (Contact* const held = list.Find(step.key)) {
            list.Remove(held);
            delete held;
        }
        SCOPED_TRACE(step.key);
        ExpectSameAsTree(list);
    }
    list.DeleteAll();
    ExpectSameAsTree(list);
    EXPECT_EQ(list.Find(30), nullptr);
}

TEST(ContactListTest, SearchesAcrossManyWordsFollowEveryChange)
{
    // Keys at both ends of the index's 64-key words and far apart, put in
    // and taken out in a drawn order: every key's answer is the tree's after
    // each change, and again once the list is emptied at once and refilled.
    const std::vector<uint16_t> pool = {0, 1, 62, 63, 64, 65, 127, 128, 191, 200, 255, 256, 500, 973, 1024, 65535};
    ContactList list;
    const SavedTreeListOf<Contact>& tree = list;
    std::mt19937 draw(5);
    for (int round = 0; round < 2; ++round) {
        for (int step = 0; step < 300; ++step) {
            const uint16_t key = pool[draw() % pool.size()];
            if (Contact* const held = list.Find(key)) {
                list.Remove(held);
                delete held;
            } else {
                list.Insert(Keyed(key));
            }
            for (const uint16_t asked : pool)
                ASSERT_EQ(list.Find(asked), tree.Find(asked)) << "round " << round << " step " << step << " key " << asked;
        }
        std::vector<Contact*> taken;
        list.TakeAll(taken);
        for (Contact* const contact : taken)
            delete contact;
        for (const uint16_t asked : pool)
            ASSERT_EQ(list.Find(asked), nullptr);
    }
}

TEST(ContactListTest, LoadAndRestartLeaveNoStaleEntry)
{
    ContactList written;
    for (const uint16_t key : {7, 3, 12})
        written.Insert(Keyed(key));
    std::stringstream stream;
    ASSERT_TRUE(written.Save(stream));

    ContactList read;
    read.Insert(Keyed(40));
    EXPECT_NE(read.Find(40), nullptr);   // the index is built now
    ASSERT_TRUE(read.Load(stream));
    ExpectSameAsTree(read);
    EXPECT_NE(read.Find(12), nullptr);

    read.DeleteAllAndRestartKeys();
    ExpectSameAsTree(read);
    EXPECT_EQ(read.Find(12), nullptr);
}

TEST(ContactListTest, EqualKeysAreLeftToTheTree)
{
    ContactList list;
    for (const uint16_t key : {8, 4, 9})
        list.Insert(Keyed(key));
    Contact* const first = list.Find(8);
    Contact* const second = Keyed(8);
    list.Insert(second);
    ExpectSameAsTree(list);
    list.Remove(first);
    delete first;
    ExpectSameAsTree(list);
    EXPECT_EQ(list.Find(8), second);
}

}  // namespace

namespace {

TEST(ContactListTest, WalkAheadVisitsEachOnceWhileTheWorkRemoves)
{
    ContactList list;
    for (const uint16_t key : {6, 2, 9, 4, 7, 1, 8})
        list.Insert(Keyed(key));
    std::vector<uint16_t> visited;
    list.ForEachAhead([&list, &visited](Contact& contact) {
        visited.push_back(contact.GetKey());
        if (contact.GetKey() % 2 == 0) {   // the even ones leave as they are seen
            list.Remove(&contact);
            delete &contact;
        }
    });
    EXPECT_EQ(visited, (std::vector<uint16_t>{1, 2, 4, 6, 7, 8, 9}));
    ExpectSameAsTree(list);
    EXPECT_EQ(list.Find(4), nullptr);
    EXPECT_NE(list.Find(7), nullptr);
}

}  // namespace

namespace {

// The work takes out (and deletes) contacts other than the one it is given,
// or puts new ones in: the walk never touches a deleted contact and goes on
// after the visited one as a walk along the chain would.
TEST(ContactListTest, WalkAheadFollowsTheListWhenTheWorkChangesIt)
{
    struct Case {
        const char* name;
        uint16_t at;            // the change is made while visiting this key
        std::vector<uint16_t> drop;  // deleted then (may include `at`)
        std::vector<uint16_t> add;   // put in then
        std::vector<uint16_t> visited;
    };
    const Case cases[] = {
        {"the next one", 2, {4}, {}, {1, 2, 6, 7, 8, 9}},
        {"the next four", 1, {2, 4, 6, 7}, {}, {1, 8, 9}},
        {"itself and the next", 6, {6, 7}, {}, {1, 2, 4, 6, 8, 9}},
        {"all the rest", 4, {6, 7, 8, 9}, {}, {1, 2, 4}},
        {"one ahead put in", 2, {}, {5}, {1, 2, 4, 5, 6, 7, 8, 9}},
        {"one behind put in", 7, {}, {3}, {1, 2, 4, 6, 7, 8, 9}},
        {"itself for a new one", 4, {4}, {4}, {1, 2, 4, 6, 7, 8, 9}},
        {"the last one", 8, {9}, {}, {1, 2, 4, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactList list;
        for (const uint16_t key : {6, 2, 9, 4, 7, 1, 8})
            list.Insert(Keyed(key));
        std::vector<uint16_t> visited;
        list.ForEachAhead([&](Contact& contact) {
            visited.push_back(contact.GetKey());
            if (contact.GetKey() != c.at)
                return;
            for (const uint16_t key : c.drop) {
                Contact* const held = list.Find(key);
                ASSERT_NE(held, nullptr);
                list.Remove(held);
                delete held;
            }
            for (const uint16_t key : c.add)
                list.Insert(Keyed(key));
        });
        EXPECT_EQ(visited, c.visited);
        ExpectSameAsTree(list);
    }
}

}  // namespace

namespace {

ContactList* gSearchedWhileLoading = nullptr;

// A load callback that searches the list being loaded, as a reader looking
// the record up mid-load would.
void SearchTheLoadingList(Contact* /*element*/)
{
    if (gSearchedWhileLoading != nullptr)
        (void)gSearchedWhileLoading->Find(1);
}

// A search made while a load runs builds the index from the part read so
// far; the elements the load puts in afterwards are still found.
TEST(ContactListTest, ASearchDuringALoadMissesNothingLoadedAfterIt)
{
    ContactList written;
    ContactList reference;
    for (const uint16_t key : {3, 7, 12}) {
        written.Insert(Keyed(key));
        reference.Insert(Keyed(key));
    }
    std::stringstream stream;
    ASSERT_TRUE(written.Save(stream));

    ContactList read;
    read.Insert(Keyed(40));
    EXPECT_NE(read.Find(40), nullptr);   // the index is built now
    gSearchedWhileLoading = &read;
    const bool loaded = read.LoadMatching(stream, &reference, &SearchTheLoadingList);
    gSearchedWhileLoading = nullptr;
    ASSERT_TRUE(loaded);
    ExpectSameAsTree(read);
    EXPECT_NE(read.Find(12), nullptr);
}

}  // namespace

namespace {

// Taking every contact out at once hands them over in the order that taking
// out the first one again and again would, and leaves the list empty and in
// use; the contacts come out loose, ready for another list.
TEST(ContactListTest, TakeAllGivesTheOrderOfRepeatedRemovals)
{
    struct Case {
        const char* name;
        std::vector<uint16_t> keys;   // in the order put in
    };
    std::vector<uint16_t> rising;
    std::vector<uint16_t> falling;
    std::vector<uint16_t> scattered;
    for (uint16_t n = 1; n <= 40; ++n) {
        rising.push_back(n);
        falling.push_back(static_cast<uint16_t>(41 - n));
        scattered.push_back(static_cast<uint16_t>((n * 37) % 101));
    }
    const Case cases[] = {
        {"empty", {}},
        {"one", {9}},
        {"two", {9, 3}},
        {"three", {5, 9, 3}},
        {"rising", rising},
        {"falling", falling},
        {"scattered", scattered},
        {"the largest key", {65535, 0, 300}},
        {"equal keys", {8, 4, 9, 8, 4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContactList list;
        ContactList reference;
        for (const uint16_t key : c.keys) {
            list.Insert(Keyed(key));
            reference.Insert(Keyed(key));
        }
        (void)list.Find(1);   // the index is built, as in a running game
        std::vector<uint16_t> expected;
        while (Contact* const first = reference.First()) {
            reference.Remove(first);
            expected.push_back(first->GetKey());
            delete first;
        }

        const uint64_t changes = list.Changes();
        std::vector<Contact*> taken;
        list.TakeAll(taken);
        std::vector<uint16_t> keys;
        for (const Contact* contact : taken)
            keys.push_back(contact->GetKey());
        EXPECT_EQ(keys, expected);
        EXPECT_EQ(list.First(), nullptr);
        EXPECT_EQ(list.Last(), nullptr);
        EXPECT_EQ(list.Root(), nullptr);
        EXPECT_TRUE(list.InOrder().empty());
        ExpectSameAsTree(list);
        if (!c.keys.empty()) {
            EXPECT_NE(list.Changes(), changes);
        }

        // Loose: they go into another list, and the emptied one takes new ones.
        ContactList other;
        for (Contact* contact : taken) {
            EXPECT_EQ(contact->GetParent(), nullptr);
            EXPECT_EQ(contact->GetLeft(), nullptr);
            EXPECT_EQ(contact->GetRight(), nullptr);
            EXPECT_EQ(contact->GetNext(), nullptr);
            EXPECT_EQ(contact->GetPrev(), nullptr);
            other.Insert(contact);
        }
        ExpectSameAsTree(other);
        for (const uint16_t key : {3, 1, 2})
            list.Insert(Keyed(key));
        ExpectSameAsTree(list);
    }
}

}  // namespace
