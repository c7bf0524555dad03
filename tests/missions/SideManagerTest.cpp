// SideManagerTest.cpp: the side manager's relations between sides, removal
// of sides (and of the side the sweep is at), the sweep's states, the player
// side and the side section with its cut and damaged forms.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SideWorld.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "engagement/UnitDetection.h"
#include "missions/MissionCalls.h"
#include "missions/OpsStaff.h"
#include "missions/SideManager.h"
#include "missions/gam2arena.h"
#include "missions/unit2gam.h"
#include "units/UnitList.h"
#include "units/gam2side.h"

namespace {

// Joins googletest's fixture to the shared side world, which supplies the fatal reports and the
// contact pictures the tests read. Managers are locals of the tests, so each starts without sides.
class SideManagerTest : public ::testing::Test, public SideWorld {
protected:
    // Sides 1..count, named "S1", "S2", ...
    void AddSides(SideManager& manager, int count)
    {
        // Ids start at 1 because the tests below use 0 for "no side", for example when the sweep
        // has no cursor. The sides are handed over as raw pointers and not deleted here.
        for (int i = 1; i <= count; ++i)
            manager.AddSide(new Side(("S" + std::to_string(i)).c_str(), static_cast<uint16_t>(i)));
    }

    // The section as raw bytes. The tests compare two saves with it, cut it at chosen lengths and
    // splice records out of it.
    static std::string Saved(const SideManager& manager)
    {
        std::ostringstream out;
        manager.Save(out);
        return out.str();
    }
};

// Counts the stored records only. A side keeps none for itself, so with three sides each list
// holds 2.
int CountRelations(const Side& side)
{
    int count = 0;
    for (SideEntry* e = side.GetRelationList(); e; e = e->GetNext())
        ++count;
    return count;
}

TEST_F(SideManagerTest, NewSidesAreNeutralTowardEveryOtherAndFriendlyToThemselves)
{
    SideManager manager;
    AddSides(manager, 3);
    for (uint16_t a = 1; a <= 3; ++a) {
        EXPECT_EQ(CountRelations(*manager.GetSide(a)), 2) << a;
        for (uint16_t b = 1; b <= 3; ++b) {
            // The diagonal has no record behind it, as the count of 2 shows, so friendliness to
            // oneself has to come from the equal ids.
            const bool same = a == b;
            EXPECT_EQ(manager.AreNeutral(a, b), !same) << a << b;
            EXPECT_EQ(manager.AreFriendly(a, b), same) << a << b;
            EXPECT_FALSE(manager.AreHostile(a, b)) << a << b;
        }
    }
    // A null side is ignored: no relation is added to the sides held and nothing fatal is
    // reported.
    manager.AddSide(nullptr);
    EXPECT_EQ(CountRelations(*manager.GetSide(1)), 2);
    EXPECT_TRUE(reports.fatals.empty());
}

TEST_F(SideManagerTest, RelationsHaveADirectionAndAMissingFirstSideIsFatal)
{
    SideManager manager;
    AddSides(manager, 2);
    // Relation 1 is hostile. Only side 1's own record for side 2 changes, so the opposite question
    // still answers neutral.
    ASSERT_TRUE(manager.GetSide(1)->SetRelation(2, 1));
    EXPECT_TRUE(manager.AreHostile(1, 2));
    EXPECT_TRUE(manager.AreNeutral(2, 1));
    EXPECT_FALSE(manager.GetSide(1)->SetRelation(7, 1));   // no record is made

    // A missing second side has no relation; a missing first side is fatal.
    EXPECT_FALSE(manager.AreNeutral(1, 9));
    // The list of fatals accumulates, so it has to be checked here, before the next question adds
    // the one that is expected.
    EXPECT_TRUE(reports.fatals.empty());
    // Equal ids do not help an absent side: the first side is looked up before the ids could make
    // the answer friendly.
    EXPECT_FALSE(manager.AreFriendly(9, 9));
    EXPECT_EQ(reports.fatals.size(), 1u);
}

TEST_F(SideManagerTest, RemovingASideDropsItsRelationsAndMakesTheFirstSideThePlayers)
{
    SideManager manager;
    AddSides(manager, 3);
    // The player is put on the last side so that the later move to the first side can be seen. A
    // removal that finds no side must leave this choice alone.
    manager.SetPlayerSide(manager.GetSide(3));
    EXPECT_FALSE(manager.RemoveSide(8));
    EXPECT_EQ(manager.GetPlayerSideID(), 3);

    EXPECT_TRUE(manager.RemoveSide(2));
    EXPECT_EQ(manager.GetSide(2), nullptr);
    // Side 2 was neither the player's nor the first, yet its removal moves the player from side 3
    // to side 1. Any successful removal that leaves sides resets the choice this way.
    EXPECT_EQ(manager.GetPlayerSideID(), 1);
    // 0 is the answer when no record exists, so together with the count it shows that the record
    // is gone and not merely reset.
    EXPECT_EQ(manager.GetSide(1)->GetRelation(2), 0);
    EXPECT_EQ(CountRelations(*manager.GetSide(1)), 1);
    EXPECT_EQ(CountRelations(*manager.GetSide(3)), 1);

    EXPECT_TRUE(manager.RemoveSide(1));
    EXPECT_TRUE(manager.RemoveSide(3));
    EXPECT_EQ(manager.GetPlayerSide(), nullptr);
    EXPECT_EQ(manager.GetFirstSide(), nullptr);
}

TEST_F(SideManagerTest, AccessorsOfAnAbsentSideAnswerNull)
{
    SideManager manager;
    AddSides(manager, 1);
    EXPECT_NE(manager.GetSideVictoryManager(1), nullptr);
    EXPECT_NE(manager.GetSideRecord(1), nullptr);
    EXPECT_EQ(manager.GetSide(2), nullptr);
    EXPECT_EQ(manager.GetSideVictoryManager(2), nullptr);
    EXPECT_EQ(manager.GetSideRecord(2), nullptr);
}

TEST_F(SideManagerTest, SweepStatesWithAndWithoutSides)
{
    SideManager empty;
    // With no side to visit, the start call goes straight to the contact state. The second call
    // runs the contact pass and is the one that reports the sweep as done.
    EXPECT_FALSE(empty.Update(1));
    EXPECT_EQ(empty.GetUpdateState(), SideManager::UPDATE_CONTACTS);
    EXPECT_TRUE(empty.Update(1));
    EXPECT_EQ(empty.GetUpdateState(), SideManager::UPDATE_START);

    // Two sides whose missions hold no unit take two calls each: the sweep
    // is start, 2 + 2 side calls, the contact pass.
    SideManager manager;
    // The cursor moves on in the same call that finishes a side: call 3 completes side 1 and
    // already shows side 2. Only the sixth call returns true.
    AddSides(manager, 2);
    struct Row {
        uint16_t state;
        uint16_t cursor;
        bool done;
    };
    const Row rows[] = {
        {SideManager::UPDATE_SIDES, 1, false},    // start
        {SideManager::UPDATE_SIDES, 1, false},    // side 1: 0 -> 2
        {SideManager::UPDATE_SIDES, 2, false},    // side 1: 2 -> 0, done
        {SideManager::UPDATE_SIDES, 2, false},    // side 2: 0 -> 2
        {SideManager::UPDATE_CONTACTS, 0, false}, // side 2 done, ran off the end
        {SideManager::UPDATE_START, 0, true},     // contact pass
    };
    int call = 0;
    for (const Row& row : rows) {
        EXPECT_EQ(manager.Update(1), row.done) << call;
        EXPECT_EQ(manager.GetUpdateState(), row.state) << call;
        EXPECT_EQ(manager.GetUpdateCursor() ? manager.GetUpdateCursor()->GetID() : 0, row.cursor) << call;
        ++call;
    }

    // Step 0: every side is done at once and keeps its step state.
    EXPECT_FALSE(manager.Update(0));
    EXPECT_FALSE(manager.Update(0));
    // The sweep had returned to its start, so the first call with step 0 set the cursor on side 1
    // and the second finished that side at once, without the extra call a real step takes.
    EXPECT_EQ(manager.GetUpdateCursor()->GetID(), 2);
    EXPECT_EQ(manager.GetSide(1)->GetStepState(), Side::STEP_FIRST_PASS);
}

TEST_F(SideManagerTest, TheContactPassTidiesEveryPictureUnlessTheStepIsZero)
{
    // Two pictures, each with one changed contact and one dropped contact;
    // the first is the current one.
    for (const uint16_t step : {uint16_t{0}, uint16_t{1}}) {
        for (uint16_t key : {uint16_t{11}, uint16_t{12}}) {
            auto* const picture = new SideContacts(key);
            pictures.Insert(picture);
            auto* const changed = new Contact();
            changed->SetKey(5);
            // A change bit other than the dropped one: the pass should clear it and keep the
            // contact, while the contact marked dropped should be deleted from the picture.
            changed->changeBits = 0x1;
            picture->contacts.Insert(changed);
            auto* const dropped = new Contact();
            dropped->SetKey(6);
            dropped->changeBits = ContactChange::DROPPED;
            picture->contacts.Insert(dropped);
        }
        gam2arena::SetCurrentSide(pictures.First());

        SideManager manager;   // no sides: start, then the contact pass
        EXPECT_FALSE(manager.Update(step));
        // The sweep completes with step 0 too; only the tidying is skipped, so the bits and the
        // dropped contact are still there afterwards.
        EXPECT_TRUE(manager.Update(step));
        for (SideContacts* picture = pictures.First(); picture; picture = picture->GetNext()) {
            const Contact* const changed = picture->contacts.Find(5);
            ASSERT_NE(changed, nullptr) << step;
            EXPECT_EQ(changed->changeBits, step == 0 ? 0x1 : 0) << step << " " << picture->GetKey();
            EXPECT_EQ(picture->contacts.Find(6) != nullptr, step == 0) << step << " " << picture->GetKey();
        }
        // The current picture is one of those about to be deleted, so the pointer is cleared first
        // and does not dangle into the next round.
        gam2arena::SetCurrentSide(nullptr);
        pictures.DeleteAll();
    }
}

TEST_F(SideManagerTest, RemovingTheSideAtTheCursorRestartsTheSweep)
{
    SideManager manager;
    AddSides(manager, 2);
    manager.Update(1);   // cursor: side 1
    manager.Update(1);
    // After two calls side 1 is halfway through its pass and still under the cursor, which is the
    // case where a removal could leave the cursor on a deleted side.
    ASSERT_EQ(manager.GetUpdateCursor(), manager.GetSide(1));
    EXPECT_TRUE(manager.RemoveSide(1));
    EXPECT_EQ(manager.GetUpdateCursor(), nullptr);
    EXPECT_EQ(manager.GetUpdateState(), SideManager::UPDATE_START);
    EXPECT_FALSE(manager.Update(1));
    // The restarted sweep takes the first side still held, now side 2.
    EXPECT_EQ(manager.GetUpdateCursor(), manager.GetSide(2));

    // Removing another side leaves the sweep where it is.
    manager.AddSide(new Side("S3", 3));
    EXPECT_TRUE(manager.RemoveSide(3));
    EXPECT_EQ(manager.GetUpdateCursor(), manager.GetSide(2));
    EXPECT_EQ(manager.GetUpdateState(), SideManager::UPDATE_SIDES);
}

TEST_F(SideManagerTest, SideSectionRoundTripsInEveryState)
{
    // A sweep over two sides takes six calls, so 0 to 5 calls stop it at each point between them:
    // at the start, twice at each side, and before the contact pass.
    for (int calls = 0; calls < 6; ++calls) {
        SideManager manager;
        AddSides(manager, 2);
        // Set in one direction only, so that a load that mirrored or swapped relations would fail
        // the last two checks.
        manager.GetSide(2)->SetRelation(1, 1);
        manager.SetPlayerSide(manager.GetSide(2));
        for (int i = 0; i < calls; ++i)
            manager.Update(1);
        const std::string saved = Saved(manager);

        SideManager loaded;
        std::istringstream in(saved);
        ASSERT_TRUE(loaded.Load(in)) << calls;
        // The load must consume exactly its own section, since leftover bytes would be read as
        // whatever follows it in a longer stream.
        EXPECT_EQ(in.peek(), EOF) << calls;
        EXPECT_EQ(Saved(loaded), saved) << calls;
        EXPECT_EQ(loaded.GetPlayerSideID(), 2);
        EXPECT_EQ(loaded.GetUpdateState(), manager.GetUpdateState());
        // The cursor is saved as a side id and only in the sides state, so the loaded one must
        // point at the new manager's own side with that id.
        EXPECT_EQ(loaded.GetUpdateCursor() ? loaded.GetUpdateCursor()->GetID() : 0,
                  manager.GetUpdateState() == SideManager::UPDATE_SIDES ? manager.GetUpdateCursor()->GetID() : 0);
        EXPECT_TRUE(loaded.AreHostile(2, 1));
        EXPECT_TRUE(loaded.AreNeutral(1, 2));
    }
}

TEST_F(SideManagerTest, SideSectionTailFields)
{
    // Each row: the three tail words after an empty side list, and what loads.
    struct Row {
        const char* what;
        std::string tail;
        bool good;
        uint16_t state;
    };
    // Builds a section from 16-bit words: a side count of 0, then the player's side id, the sweep
    // state and, for state 1 only, the cursor's side id.
    auto words = [](std::initializer_list<uint16_t> values) {
        std::ostringstream out;
        SaveField(out, uint16_t{0});   // no sides
        for (uint16_t v : values)
            SaveField(out, v);
        return out.str();
    };
    const Row rows[] = {
        {"state 0 has no cursor", words({0, 0}), true, SideManager::UPDATE_START},
        {"state 2 has no cursor", words({0, 2}), true, SideManager::UPDATE_CONTACTS},
        {"state 1 cursor naming no side restarts", words({0, 1, 5}), true, SideManager::UPDATE_START},
        {"state 1 without its cursor is cut", words({0, 1}), false, 0},
        {"state 3 is damage", words({0, 3}), false, 0},
        {"player id naming no side", words({4, 0}), true, SideManager::UPDATE_START},
    };
    for (const Row& row : rows) {
        SideManager manager;
        std::istringstream in(row.tail);
        EXPECT_EQ(manager.Load(in), row.good) << row.what;
        // The stream must agree with the return value. In the row with state 3 no byte is missing,
        // so the loader itself has to mark the stream as failed.
        EXPECT_EQ(static_cast<bool>(in), row.good) << row.what;
        // A refused load leaves the fresh manager's state of 0, which is why the failing rows
        // expect that value.
        EXPECT_EQ(manager.GetUpdateState(), row.state) << row.what;
        EXPECT_EQ(manager.GetPlayerSide(), nullptr) << row.what;
        EXPECT_EQ(manager.GetUpdateCursor(), nullptr) << row.what;
    }
}

TEST_F(SideManagerTest, ACutSideSectionLeavesTheManagerAsItWas)
{
    SideManager source;
    AddSides(source, 2);
    source.Update(1);   // state 1: the cursor word is written
    const std::string saved = Saved(source);

    // Tries each proper prefix, from nothing up to one byte short. Near the end both side records
    // are complete, yet neither may join side 9, so sides can be taken over only after the tail
    // has been read.
    for (size_t length = 0; length < saved.size(); ++length) {
        SideManager manager;
        manager.AddSide(new Side("Held", 9));
        std::istringstream in(saved.substr(0, length));
        EXPECT_FALSE(manager.Load(in)) << length;
        EXPECT_FALSE(in) << length;
        EXPECT_EQ(manager.GetSide(1), nullptr) << length;
        EXPECT_EQ(manager.GetSide(2), nullptr) << length;
        EXPECT_NE(manager.GetSide(9), nullptr) << length;
        EXPECT_EQ(manager.GetUpdateState(), SideManager::UPDATE_START) << length;
    }
}

TEST_F(SideManagerTest, LoadedSidesJoinTheSidesHeldUnlessAnIdRepeats)
{
    SideManager source;
    AddSides(source, 1);
    const std::string saved = Saved(source);
    std::istringstream in(saved);
    SideManager manager;
    manager.AddSide(new Side("Held", 9));
    ASSERT_TRUE(manager.Load(in));
    EXPECT_NE(manager.GetSide(1), nullptr);
    EXPECT_NE(manager.GetSide(9), nullptr);

    // Side 1 again: already held.
    std::istringstream again(saved);
    // Side 1 is already held from the first load, so the same bytes that were accepted before are
    // now refused and the stream is marked failed.
    EXPECT_FALSE(manager.Load(again));
    EXPECT_FALSE(again);

    // Two records of side 1 in one section.
    const std::string record = saved.substr(2, saved.size() - 2 - 4);   // after the count, before the tail
    // The count is a little-endian 2 and needs the explicit length because of its zero byte. The
    // tail is 4 bytes, player id and state, since a manager that was never updated writes no
    // cursor.
    std::string twice = std::string("\x02\x00", 2) + record + record + saved.substr(saved.size() - 4);
    SideManager fresh;
    std::istringstream repeated(twice);
    EXPECT_FALSE(fresh.Load(repeated));
    // The first of the two records was good by itself, but the section is taken whole or not at
    // all.
    EXPECT_EQ(fresh.GetFirstSide(), nullptr);
}

TEST_F(SideManagerTest, InstalledCallsAnswerFromTheManager)
{
    SideManager manager;
    AddSides(manager, 2);
    // The two directions get different relations, 1 for hostile and 2 for friendly, so a call that
    // swapped its arguments would give the wrong answer.
    manager.GetSide(1)->SetRelation(2, 1);
    manager.GetSide(2)->SetRelation(1, 2);
    InstallSideManagerCalls(&manager);
    EXPECT_TRUE(gam2side::AreHostile(1, 2));
    EXPECT_TRUE(gam2side::AreFriendly(2, 1));
    EXPECT_STREQ(gam2side::GetBaseName(2), "S2");
    EXPECT_EQ(gam2arena::GetSide(2), manager.GetSide(2));
    EXPECT_EQ(gam2arena::GetSide(5), nullptr);
    // The victory bookkeeping finds the sides, their managers and names.
    EXPECT_EQ(unit2gam::GetVictoryManager(2), manager.GetSide(2)->GetVictoryManager());
    EXPECT_NE(unit2gam::GetVictoryManager(2), nullptr);
    std::string name;
    EXPECT_TRUE(gam2arena::GetSideText(1, name));
    EXPECT_EQ(name, "S1");
    EXPECT_FALSE(gam2arena::GetSideText(5, name));
    EXPECT_TRUE(reports.fatals.empty());

    // Without a manager each relation question is a fatal error answering no.
    InstallSideManagerCalls(nullptr);
    EXPECT_FALSE(gam2side::AreHostile(1, 2));
    // Even a side's friendliness to itself is refused here, because the missing manager is noticed
    // before the ids are compared.
    EXPECT_FALSE(gam2side::AreFriendly(2, 2));
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"gam2side::AreHostile: SideMan is NULL",
                                                        "gam2side::AreFriendly: SideMan is NULL"}));
    EXPECT_EQ(gam2arena::GetSide(2), nullptr);
}

TEST_F(SideManagerTest, KeptRelationAnswersFollowEveryChange)
{
    // The detection's friendliness test keeps its answers until the
    // relations change: each road that changes one is seen at once.
    SideManager manager;
    AddSides(manager, 2);
    InstallSideManagerCalls(&manager);
    // Asking before the change matters: it gives the test a kept answer that would be wrong later
    // if the change did not discard it.
    EXPECT_FALSE(UnitDetection::AreFriendly(1, 2));   // neutral when added
    manager.GetSide(1)->SetRelation(2, 2);
    EXPECT_TRUE(UnitDetection::AreFriendly(1, 2));
    EXPECT_FALSE(UnitDetection::AreFriendly(2, 1));
    // Goes past the side and writes the record directly. With two sides, side 2 has a single
    // record, the one for side 1, so the list head is the right entry.
    manager.GetSide(2)->GetRelationList()->SetRelation(2);   // the entry itself
    EXPECT_TRUE(UnitDetection::AreFriendly(2, 1));

    // A side added answers its relations; a side removed answers none.
    EXPECT_FALSE(UnitDetection::AreFriendly(3, 1));
    auto* third = new Side("S3", 3);
    manager.AddSide(third);
    // Set after the side has joined, so the earlier "no" for sides 3 and 1 must give way to a new
    // answer.
    third->SetRelation(1, 2);
    EXPECT_TRUE(UnitDetection::AreFriendly(3, 1));
    ASSERT_TRUE(manager.RemoveSide(3));
    EXPECT_FALSE(UnitDetection::AreFriendly(3, 1));

    // Loaded relations answer, and so does another manager installed.
    const std::string saved = Saved(manager);
    // The saved bytes hold side 1 as friendly to side 2. Making the old manager hostile first
    // ensures that the later "yes" can come only from the loaded one.
    manager.GetSide(1)->SetRelation(2, 1);
    EXPECT_FALSE(UnitDetection::AreFriendly(1, 2));
    SideManager loaded;
    std::istringstream in(saved);
    ASSERT_TRUE(loaded.Load(in));
    InstallSideManagerCalls(&loaded);
    EXPECT_TRUE(UnitDetection::AreFriendly(1, 2));
    InstallSideManagerCalls(nullptr);
    EXPECT_FALSE(UnitDetection::AreFriendly(1, 2));
    // Unlike the bridge's own question, this test answers yes for equal ids even with no manager
    // installed.
    EXPECT_TRUE(UnitDetection::AreFriendly(2, 2));
}

}  // namespace
