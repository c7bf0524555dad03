// PlaneRecRefLoadoutTest.cpp: arming an aircraft reference with a loadout:
// the weapons between the aircraft and the base's stock, the substitutions,
// the ready minutes, and the ring of alternatives that once never ended.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "missions/PlaneRecRef.h"
#include "units/Group.h"
#include "units/PlaneRec.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"

namespace {

constexpr uint16_t BASE = 30;
constexpr uint16_t OTHER = 31;
constexpr uint16_t GROUP = 200;
constexpr uint16_t EMPTY_FACILITY = 32;
constexpr uint16_t STOCKED_FACILITY = 33;
// A loadout the database does not hold: nothing to give back.
constexpr uint16_t NO_LOADOUT = 8;

// A base whose aircraft record list the reference names.
class Holder : public unittest::TestUnit {
public:
    explicit Holder(char letter) : TestUnit(letter) {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    PlaneRecList records;
};

// Weapons: 40 a missile with alternative 41; 41, 42 missiles without one;
// 50 a gun (magazines do not count it); 60 and 61 missiles, each the other's
// alternative; 99 missing. Weapon records 100..104 carry 1 of 40, 1 of 42,
// 2 of 50, 1 of 99 and 1 of 60 per aircraft. Loadouts: 5 {100} arming in 45
// minutes, 6 {101}, 7 {100, 102, 103}, 9 {104}. The base (a ship, or a
// facility in a group) holds record 1 of 4 aircraft armed with loadout 5.
class SetLoadoutTest : public testing::Test {
protected:
    SetLoadoutTest()
    {
        previousUnits = UnitList::SetArenaList(&units);
        Annex::Tables().Create();
        for (auto [id, kind, alternative] : {std::tuple<uint16_t, uint32_t, uint16_t>{40, WEAPON_KIND_MISSILE, 41},
                                             {41, WEAPON_KIND_MISSILE, 0},
                                             {42, WEAPON_KIND_MISSILE, 0},
                                             {50, WEAPON_KIND_GUN, 40},
                                             {60, WEAPON_KIND_MISSILE, 61},
                                             {61, WEAPON_KIND_MISSILE, 60}}) {
            auto* weapon = new WeaponAnnex(id);
            weapon->weaponKind = kind;
            weapon->alternateID = alternative;
            Annex::Tables().Weapons()->Insert(weapon);
        }
        for (auto [id, weapon, each] : {std::tuple<uint16_t, uint16_t, uint16_t>{100, 40, 1}, {101, 42, 1},
                                        {102, 50, 2}, {103, 99, 1}, {104, 60, 1}}) {
            auto* rec = new WeaponRec(id);
            rec->weaponID = weapon;
            rec->shotsLeft = each;
            Annex::Tables().WeaponRecs()->Insert(rec);
        }
        const std::vector<std::pair<uint16_t, std::vector<uint16_t>>> loadouts = {
            {5, {100}}, {6, {101}}, {7, {100, 102, 103}}, {9, {104}}};
        for (const auto& [id, recs] : loadouts) {
            auto* loadout = new LoadoutAnnex(id);
            for (uint16_t rec : recs)
                loadout->weaponRecIDs.Insert(new IDNode(rec));
            loadout->armingMinutes = id == 5 ? 45 : 0;
            Annex::Tables().Loadouts()->Insert(loadout);
        }
    }
    ~SetLoadoutTest() override
    {
        Annex::Tables().Delete();
        UnitList::SetArenaList(previousUnits);
    }

    // The base, of that letter, with its record of 4 aircraft on loadout 5.
    Holder& AddBase(char letter)
    {
        auto* base = new Holder(letter);
        base->SetKey(BASE);
        units.Insert(base);
        auto* record = new PlaneRec(1);
        record->unitID = BASE;
        record->count = 4;
        record->loadoutID = 5;
        base->records.Insert(record);
        return *base;
    }

    // A reference to the base's 4 aircraft, armed with `loadout`.
    static PlaneRecRef Reference(uint16_t loadout)
    {
        PlaneRecRef ref(1);
        ref.holderID = BASE;
        ref.recordID = 1;
        ref.count = 4;
        ref.loadoutID = loadout;
        return ref;
    }

    static void Stock(StockChain& chain, uint16_t unit, uint16_t weapon, uint16_t count, uint16_t capacity)
    {
        chain.Append(new StockEntry(unit, 0, weapon, count, capacity));
    }

    // The chain as "unit:weapon=count/capacity" in chain order.
    static std::string Stocks(const StockChain& chain)
    {
        std::string s;
        for (const StockEntry* e = chain.First(); e != nullptr; e = e->GetNext())
            s += (s.empty() ? "" : " ") + std::to_string(e->unitID) + ":" + std::to_string(e->weaponID) + "=" +
                 std::to_string(e->count) + "/" + std::to_string(e->capacity);
        return s;
    }

    // The substitutions as "named>carried" in key order.
    static std::string Substitutions(const PlaneRecRef& ref)
    {
        std::string s;
        for (const NavIDNode* n = ref.substitutions.First(); n != nullptr; n = n->GetNext())
            s += (s.empty() ? "" : " ") + std::to_string(n->GetKey()) + ">" + std::to_string(n->GetValue());
        return s;
    }

    UnitList units;
    UnitList* previousUnits = nullptr;
};

TEST_F(SetLoadoutTest, MovesWeaponsBetweenTheAircraftAndTheBasesStock)
{
    AddBase('S');
    struct Stocked {
        uint16_t unit, weapon, count, capacity;
    };
    struct Row {
        const char* name;
        uint16_t oldLoadout;
        const char* oldSubstitutions;   // "40>41" or ""
        std::vector<Stocked> before;
        uint16_t newLoadout;
        const char* after;
        const char* substitutions;
        uint16_t readyMinutes;          // from 10
    };
    const Row rows[] = {
        {"the same loadout again moves nothing", 5, "40>41", {{BASE, 40, 3, 8}, {BASE, 41, 10, 10}}, 5,
         "30:40=3/8 30:41=10/10", "40>41", 45},
        {"0 is the record's own loadout: the same again", 0, "", {{BASE, 40, 3, 8}}, 5, "30:40=3/8", "", 45},
        {"0 arms the record's own loadout, which has no arming time of its own here", 6, "",
         {{BASE, 40, 8, 8}, {BASE, 42, 0, 10}}, 0, "30:40=4/8 30:42=4/10", "", 30},
        {"returns stop at a full magazine", 5, "", {{BASE, 40, 7, 8}, {BASE, 42, 10, 10}}, 6,
         "30:40=8/8 30:42=6/10", "", 30},
        {"a return past 16 bits stops at the capacity", 5, "", {{BASE, 40, 65534, 65535}, {BASE, 42, 10, 10}}, 6,
         "30:40=65535/65535 30:42=6/10", "", 30},
        {"a weapon without an entry opens one after the base's first", 5, "",
         {{OTHER, 40, 1, 1}, {BASE, 42, 10, 10}, {BASE, 41, 1, 1}}, 6,
         "31:40=1/1 30:42=6/10 30:40=4/32767 30:41=1/1", "", 30},
        {"a base without entries opens them at the end", 5, "", {{OTHER, 40, 1, 1}}, 6,
         "31:40=1/1 30:40=4/32767", "", 30},
        {"the carried stand-in goes back, not the named weapon", 5, "40>41", {{BASE, 40, 0, 8}, {BASE, 41, 0, 10}},
         6, "30:40=0/8 30:41=4/10", "", 30},
        {"short without an alternative: drained, the named weapon stands", NO_LOADOUT, "", {{BASE, 42, 3, 10}}, 6,
         "30:42=0/10", "", 30},
        {"short: drained, and the alternative drawn", NO_LOADOUT, "", {{BASE, 40, 3, 8}, {BASE, 41, 10, 10}}, 5,
         "30:40=0/8 30:41=6/10", "40>41", 45},
        {"uncounted and missing weapons", NO_LOADOUT, "", {{BASE, 40, 9, 9}}, 7, "30:40=5/9", "99>0", 30},
        // Used to loop for ever: 60 and 61 drained, then 60 again and again.
        {"a ring of alternatives ends once drained", NO_LOADOUT, "", {{BASE, 60, 2, 9}, {BASE, 61, 1, 9}}, 9,
         "30:60=0/9 30:61=0/9", "", 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        StockChain chain;
        for (const Stocked& s : r.before)
            Stock(chain, s.unit, s.weapon, s.count, s.capacity);
        PlaneRecRef ref = Reference(r.oldLoadout);
        if (std::string(r.oldSubstitutions) == "40>41")
            ref.substitutions.Insert(new NavIDNode(40, 41));
        ref.readyMinutes = 10;
        ref.SetLoadout(r.newLoadout, chain);
        EXPECT_EQ(Stocks(chain), r.after);
        EXPECT_EQ(Substitutions(ref), r.substitutions);
        EXPECT_EQ(ref.readyMinutes, r.readyMinutes);
        EXPECT_EQ(ref.loadoutID, r.newLoadout);
    }
}

TEST_F(SetLoadoutTest, ReadyMinutesAreRaisedToThirtyOnlyFromBelow)
{
    AddBase('S');
    StockChain chain;
    Stock(chain, BASE, 42, 10, 10);
    PlaneRecRef ref = Reference(5);
    ref.readyMinutes = 50;
    ref.SetLoadout(6, chain);
    EXPECT_EQ(ref.readyMinutes, 50);
}

TEST_F(SetLoadoutTest, AFacilityWithoutStocksUsesItsGroupsStockedFacility)
{
    Holder& base = AddBase('F');
    auto* group = new Group;
    group->SetKey(GROUP);
    units.Insert(group);
    for (uint16_t id : {EMPTY_FACILITY, STOCKED_FACILITY}) {
        auto* facility = new unittest::TestUnit('F');
        facility->SetKey(id);
        facility->SetParentID(GROUP);
        units.Insert(facility);
        group->members.Insert(new GroupEntry(id));
    }
    base.SetParentID(GROUP);
    group->members.Insert(new GroupEntry(BASE));

    StockChain chain;
    Stock(chain, OTHER, 40, 9, 9);
    Stock(chain, STOCKED_FACILITY, 42, 10, 10);
    Stock(chain, STOCKED_FACILITY, 41, 1, 1);
    PlaneRecRef ref = Reference(5);
    ref.SetLoadout(6, chain);
    // Loadout 5's 40s open an entry of the stocked facility after its first;
    // loadout 6's 42s come from its stock.
    EXPECT_EQ(Stocks(chain), "31:40=9/9 33:42=6/10 33:40=4/32767 33:41=1/1");
    EXPECT_EQ(Substitutions(ref), "");

    // Outside a group, a facility keeps to its own entries (none here).
    base.SetParentID(0);
    PlaneRecRef again = Reference(6);
    again.SetLoadout(5, chain);
    EXPECT_EQ(Stocks(chain), "31:40=9/9 33:42=6/10 33:40=4/32767 33:41=1/1 30:42=4/32767");
    EXPECT_EQ(Substitutions(again), "");   // 40 short: its alternative 41 has no entry of the base either
}

TEST_F(SetLoadoutTest, WithoutADatabaseOnlyTheLoadoutIsSet)
{
    AddBase('S');
    Annex::Tables().Delete();
    StockChain chain;
    Stock(chain, BASE, 42, 10, 10);
    PlaneRecRef ref = Reference(5);
    ref.readyMinutes = 10;
    ref.SetLoadout(6, chain);
    EXPECT_EQ(Stocks(chain), "30:42=10/10");
    EXPECT_EQ(ref.loadoutID, 6);
    EXPECT_EQ(ref.readyMinutes, 10);
}

}  // namespace
