// UnitListTest.cpp: the unit list of the arena section: the empty list, units
// back in key order whatever their creation order, the factory's table of
// type letters, every byte that names no class refused as fatal with nothing
// joining the list, a damaged record refusing the whole load, and the arena's
// unit lookup.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "support/Bytes.h"
#include "units/SideRecords.h"
#include "units/UnitFactory.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"

namespace {

using namespace unittest;

constexpr char UNKNOWN_LETTER[] =
    "A saved unit has a type letter that no unit class reads. The file cannot be loaded.";

// Registers the test unit class under 'S' and 'U' while it lives.
class RegisteredUnits {
public:
    RegisteredUnits()
    {
        ship = UnitFactory::Register('S', &MakeTestUnit<'S'>);
        sub = UnitFactory::Register('U', &MakeTestUnit<'U'>);
    }
    ~RegisteredUnits()
    {
        UnitFactory::Register('S', ship);
        UnitFactory::Register('U', sub);
    }

private:
    UnitFactory::Maker ship;
    UnitFactory::Maker sub;
};

std::string Saved(const UnitList& list)
{
    std::ostringstream out;
    list.Save(out);
    return out.str();
}

// A list of three units created out of key order.
void FillList(UnitList& list)
{
    for (uint16_t key : {30, 10, 20}) {
        auto* u = new TestUnit(key == 20 ? 'U' : 'S');
        u->SetKey(key);
        u->classWord = key;
        list.Insert(u);
    }
}

}  // namespace

TEST(UnitList, EmptyListIsTwoZeroBytes)
{
    UnitList list;
    EXPECT_EQ(Saved(list), Bytes({0x00, 0x00}));
    UnitList back;
    std::istringstream in(Saved(list));
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.First(), nullptr);
}

TEST(UnitList, UnitsComeBackInKeyOrder)
{
    UnitWorld world;
    RegisteredUnits registered;
    UnitList list;
    FillList(list);
    const std::string bytes = Saved(list);
    EXPECT_EQ(bytes.substr(0, 3), Bytes({0x03, 0x00, 'S'}));

    UnitList back;
    auto* kept = new TestUnit;
    kept->SetKey(5);
    back.Insert(kept);   // a load adds to what the list holds
    std::istringstream in(bytes);
    ASSERT_TRUE(back.Load(in));
    std::vector<uint16_t> keys;
    for (Unit* u = back.First(); u != nullptr; u = u->GetNext())
        keys.push_back(u->GetID());
    EXPECT_EQ(keys, (std::vector<uint16_t>{5, 10, 20, 30}));
    EXPECT_EQ(back.Find(20)->GetTypeLetter(), 'U');
    EXPECT_EQ(static_cast<TestUnit*>(back.Find(30))->classWord, 30);
}

TEST(UnitList, ALoadedUnitAvoidsTheZonesOfItsType)
{
    // The threat-zone mask is not saved; a loaded unit takes its type's
    // default again, whatever it held before the save.
    UnitWorld world;
    RegisteredUnits registered;
    UnitList list;
    FillList(list);
    for (Unit* u = list.First(); u != nullptr; u = u->GetNext())
        u->defaultThreats = 0x1;
    UnitList back;
    std::istringstream in(Saved(list));
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.Find(10)->defaultThreats, 0xF0000FFFu);   // a ship
    EXPECT_EQ(back.Find(20)->defaultThreats, 0xF00FF00Fu);   // a submarine
}

// The type letter read beside the status flags is the class's, kept when a
// unit is loaded (not saved); a unit never placed nor loaded asks its class.
TEST(UnitList, ALoadedUnitKeepsItsTypeLetter)
{
    UnitWorld world;
    RegisteredUnits registered;
    UnitList list;
    FillList(list);
    for (Unit* u = list.First(); u != nullptr; u = u->GetNext())
        EXPECT_EQ(u->TypeLetter(), u->GetTypeLetter());
    const std::string bytes = Saved(list);
    list.First()->KeepTypeLetter();
    EXPECT_EQ(Saved(list), bytes);
    UnitList back;
    std::istringstream in(bytes);
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.Find(10)->TypeLetter(), 'S');
    EXPECT_EQ(back.Find(20)->TypeLetter(), 'U');
    EXPECT_EQ(back.Find(30)->TypeLetter(), 'S');
}

TEST(UnitFactory, NineLettersEachReachTheirMaker)
{
    RegisteredUnits registered;
    int letters = 0;
    for (int byte = 0; byte < 256; ++byte) {
        const bool isLetter = UnitFactory::IsTypeLetter(static_cast<uint8_t>(byte));
        letters += isLetter ? 1 : 0;
        Unit* const u = UnitFactory::Create(static_cast<uint8_t>(byte));
        if (byte == 'S' || byte == 'U') {
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->GetTypeLetter(), byte);
        } else {
            EXPECT_EQ(u, nullptr) << byte;   // other letters: no class built in yet
        }
        delete u;
    }
    EXPECT_EQ(letters, 9);
    for (char c : std::string("ABFGLPSUW"))
        EXPECT_TRUE(UnitFactory::IsTypeLetter(static_cast<uint8_t>(c))) << c;
    EXPECT_EQ(UnitFactory::Register('C', &MakeTestUnit<'C'>), nullptr);
    EXPECT_EQ(UnitFactory::Create('C'), nullptr);   // refused
}

TEST(UnitList, ALetterWithoutAClassIsFatalAndNothingJoins)
{
    UnitWorld world;
    RegisteredUnits registered;
    UnitList list;
    FillList(list);
    const std::string good = Saved(list);
    for (int letter : {int{'C'}, int{'a'}, int{'X'}, int{'G'}, 0, 0xFF}) {
        SCOPED_TRACE(letter);
        world.reports.Clear();
        // The first record whole, then a record of that letter.
        std::string bytes = good;
        bytes[0] = 2;
        const size_t second = 2 + SavedRecord(*list.First()).size();
        bytes.resize(second);
        bytes += static_cast<char>(letter);
        bytes += std::string(40, '\0');
        UnitList back;
        std::istringstream in(bytes);
        EXPECT_FALSE(back.Load(in));
        EXPECT_EQ(back.First(), nullptr);
        ASSERT_EQ(world.reports.fatals.size(), 1u);
        EXPECT_EQ(world.reports.fatals[0], UNKNOWN_LETTER);
    }
}

TEST(UnitList, ACutRecordRefusesTheWholeLoad)
{
    UnitWorld world;
    RegisteredUnits registered;
    UnitList list;
    FillList(list);
    const std::string bytes = Saved(list);
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        UnitList back;
        std::istringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(back.Load(in)) << cut;
        EXPECT_EQ(back.First(), nullptr) << cut;
    }
    UnitList tooMany;
    std::string announced = bytes;
    announced[0] = 100;   // 100 records, 3 in the stream
    std::istringstream in(announced);
    EXPECT_FALSE(tooMany.Load(in));
    EXPECT_EQ(tooMany.First(), nullptr);
    EXPECT_TRUE(world.reports.fatals.empty());
}

TEST(UnitList, ARefusedLoadLeavesTheSideRecordsAlone)
{
    UnitWorld world;
    RegisteredUnits registered;
    // One side record, holding every unit of the list as its own.
    static SideContacts* record = nullptr;
    SideContacts held(4);
    record = &held;
    CoreCalls lists = CoreCallsSeam().Get();
    lists.findSide = [](uint16_t key) { return key == 4 ? record : nullptr; };
    lists.getCurrentSide = nullptr;
    lists.setCurrentSide = nullptr;
    lists.getSideList = nullptr;
    std::optional<Seam<CoreCalls>::Override> previousLists(std::in_place, CoreCallsSeam(), lists);
    UnitList list;
    FillList(list);
    for (Unit* u = list.First(); u != nullptr; u = u->GetNext()) {
        u->sideEntryID = 4;
        held.AddUnit(u->GetID());
    }
    const std::string bytes = Saved(list);
    for (Unit* u = list.First(); u != nullptr; u = u->GetNext())
        u->ForgetMemberships();   // the saved units are not the game's
    const auto own = held.ownUnitCount;
    for (size_t cut = 1; cut < bytes.size(); cut += 5) {
        UnitList back;
        std::istringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(back.Load(in)) << cut;
    }
    EXPECT_EQ(held.ownUnitCount, own);   // each refused unit used to leave record 4
    EXPECT_NE(own, 0);
    previousLists.reset();
    record = nullptr;
}

TEST(UnitList, ArenaLookup)
{
    EXPECT_EQ(gam2arena::FindUnit(10), nullptr);
    {
        UnitList list;
        FillList(list);
        EXPECT_EQ(UnitList::SetArenaList(&list), nullptr);
        ASSERT_NE(gam2arena::FindUnit(10), nullptr);
        EXPECT_EQ(gam2arena::FindUnit(10)->GetID(), 10);
        EXPECT_EQ(gam2arena::FindUnit(11), nullptr);
    }
    EXPECT_EQ(UnitList::GetArenaList(), nullptr);   // uninstalled with the list
    EXPECT_EQ(gam2arena::FindUnit(10), nullptr);
}

namespace {

// Every id from 0 to 70, and the largest: the list's answer (its table by
// id) is the tree's.
void ExpectFindsAsTheTree(const UnitList& list)
{
    const TreeListOf<Unit>& tree = list;
    std::vector<uint16_t> asked;
    for (uint16_t id = 0; id <= 70; ++id)
        asked.push_back(id);
    asked.push_back(65535);
    for (const uint16_t id : asked)
        EXPECT_EQ(list.Find(id), tree.Find(id)) << "id " << id;
}

TestUnit* Numbered(uint16_t id)
{
    auto* const unit = new TestUnit;
    unit->SetKey(id);
    return unit;
}

// A unit that, as it goes, asks the list for every id, as a weapon's
// destructor looks up its guide: the answers are counted where they are not
// the tree's.
class LookingUnit : public TestUnit {
public:
    LookingUnit(uint16_t id, const UnitList& list, int& mismatches) : list_(list), mismatches_(mismatches)
    {
        SetKey(id);
    }
    ~LookingUnit() override
    {
        const TreeListOf<Unit>& tree = list_;
        for (uint16_t id = 0; id <= 70; ++id)
            mismatches_ += list_.Find(id) != tree.Find(id) ? 1 : 0;
    }

private:
    const UnitList& list_;
    int& mismatches_;
};

}  // namespace

// The table by id answers as the tree through insertions, removals, a unit
// refused as listed already, an id given twice, loads (whole and refused)
// and emptying; installed as the arena's, the lookup answers from it.
TEST(UnitList, TheTableByIdAnswersAsTheTreeThroughEveryChange)
{
    UnitWorld world;
    RegisteredUnits registered;
    struct Step {
        const char* name;
        void (*change)(UnitList& list);
    };
    const Step steps[] = {
        {"insertions", [](UnitList& list) {
             for (const uint16_t id : {30, 10, 50, 65535, 1, 64})
                 list.Insert(Numbered(id));
         }},
        {"removals", [](UnitList& list) {
             for (const uint16_t id : {10, 65535}) {
                 Unit* const unit = list.Find(id);
                 list.Remove(unit);
                 unit->ForgetMemberships();
                 delete unit;
             }
         }},
        {"a removed id given again", [](UnitList& list) { list.Insert(Numbered(10)); }},
        {"a load", [](UnitList& list) {
             UnitList saved;
             for (const uint16_t id : {20, 40})
                 saved.Insert(Numbered(id));
             std::istringstream in(Saved(saved));
             EXPECT_TRUE(list.Load(in));
         }},
        {"a refused load", [](UnitList& list) {
             UnitList saved;
             saved.Insert(Numbered(60));
             const std::string bytes = Saved(saved);
             std::istringstream in(bytes.substr(0, bytes.size() - 1));
             EXPECT_FALSE(list.Load(in));
         }},
        {"an id given twice", [](UnitList& list) { list.Insert(Numbered(30)); }},
        {"a removal after it", [](UnitList& list) {
             Unit* const unit = list.Find(50);
             list.Remove(unit);
             delete unit;
         }},
        {"emptied", [](UnitList& list) { list.DeleteAll(); }},
        {"filled again", [](UnitList& list) {
             for (const uint16_t id : {3, 33})
                 list.Insert(Numbered(id));
         }},
        {"emptied, keys again from 1", [](UnitList& list) { list.DeleteAllAndRestartKeys(); }},
        {"filled once more", [](UnitList& list) { list.Insert(Numbered(7)); }},
    };
    UnitList list;
    EXPECT_EQ(UnitList::SetArenaList(&list), nullptr);
    ExpectFindsAsTheTree(list);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(list);
        ExpectFindsAsTheTree(list);
        for (uint16_t id = 0; id <= 70; ++id)
            EXPECT_EQ(gam2arena::FindUnit(id), list.Find(id)) << "id " << id;
    }
    EXPECT_NE(list.Find(7), nullptr);
    EXPECT_EQ(list.Find(3), nullptr);

    // Units that look others up as the list deletes them all.
    int mismatches = 0;
    for (const uint16_t id : {40, 20, 60, 10, 30, 50, 70})
        list.Insert(new LookingUnit(id, list, mismatches));
    list.DeleteAll();
    EXPECT_EQ(mismatches, 0);
    UnitList::SetArenaList(nullptr);
}
