// AirBaseTest.cpp: the air base unit: a new base, its capability, the
// facility a hit falls on, the facility status bits, what it refuses (speed,
// placing, planning), the largest aircraft size asked back by a facility,
// its status lines and its record through the unit list, whole and damaged.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "annex/DBEnum.h"
#include "annex/StockEntry.h"
#include "core/RandomGen.h"
#include "core/ResourceText.h"
#include "support/StatusRows.h"
#include "support/UnitsCallsGroups.h"
#include "units/AirBase.h"
#include "units/Facility.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/StatusWeather.h"
#include "units/UnitList.h"
#include "units/UnitStatus.h"
#include "units/UnitsCalls.h"

namespace {

using unittest::TestEvent;
using unittest::TestUnit;

// Puts an air base with the members a test needs into a unit list that stands in as the arena's,
// then checks what the base passes on to its members and gathers from them. Members are held by ID
// and looked up in the arena's list, so a member has to be in both that list and the base's.
// HitUnit records the calls it gets, while real Facility objects serve where the facility's own
// side matters. The saving tests run a record through a second list, whole, cut short and with a
// false member count.
constexpr uint16_t BASE_ID = 100;

// The saved unit list holding one record.
std::string ListOfOne(const std::string& record)
{
    std::ostringstream out;
    // The list starts with its number of records as a 16-bit field, and the records follow
    // directly.
    SaveField(out, uint16_t{1});
    out << record;
    return out.str();
}

// A stand-in facility ('F' unless told) with a capability word, which counts
// the hits it takes and answers a set value, and notes the stock questions.
class HitUnit : public TestUnit {
public:
    // The mask is what the base matches a hit against; a letter other than 'F' makes a member that
    // is not a facility.
    explicit HitUnit(uint32_t mask, char letter = 'F') : TestUnit(letter), mask_(mask) {}

    uint32_t GetTargetMask() const override { return mask_; }
    int32_t TakeDamage(int32_t amount, uint32_t kind) override
    {
        ++hits;
        lastAmount = amount;
        lastKind = kind;
        // Zero says the unit survived the hit; another value is taken by the base as the seconds
        // until the unit is removed.
        return answer;
    }
    uint32_t GetMaxAircraftSize(bool, bool) const override { return size; }
    void CollectWeaponEntries(StockChain&, bool own) override { stockAsks.push_back(own); }

    int hits = 0;
    int32_t lastAmount = 0;
    uint32_t lastKind = 0;
    int32_t answer = 0;
    uint32_t size = 0;
    // The own argument of each question in order, so both the number of questions and their kind
    // can be checked.
    std::vector<bool> stockAsks;

private:
    uint32_t mask_;
};

class AirBaseTest : public testing::Test {
protected:
    AirBaseTest()
    {
        // The base looks its members up in the arena's list, so the test's list takes that place
        // and the old one is kept for the destructor.
        previousList = UnitList::SetArenaList(&units);
        // Registering an empty maker is a way to get the current one for 'B', so that it can be
        // put back after AirBase's class has registered its own.
        previousMaker = UnitFactory::Register('B', nullptr);
        RegisterAirBaseClass();
        base = new AirBase;
        base->SetKey(BASE_ID);
        // The list owns the base from here on: DeleteAll in the destructor deletes it along with
        // the other units.
        units.Insert(base);
    }
    ~AirBaseTest() override
    {
        // The units go first, while the test's list is still the arena's; then the maker and the
        // old list are put back in the reverse order of the constructor.
        units.DeleteAll();
        UnitFactory::Register('B', previousMaker);
        UnitList::SetArenaList(previousList);
    }

    // Puts a unit into the list and into the base's members.
    template <class U>
    U* Join(uint16_t id, U* unit)
    {
        // The key has to be set before the insertion, as the list keeps and finds its units by
        // key.
        unit->SetKey(id);
        unit->SetParentID(BASE_ID);
        units.Insert(unit);
        // The member entry holds just the ID. The unit itself belongs to the list, so clearing the
        // members leaves the units in place.
        base->members.Insert(new GroupEntry(id));
        return unit;
    }

    HitUnit* Stand(uint16_t id, uint32_t mask, char letter = 'F') { return Join(id, new HitUnit(mask, letter)); }

    // A real facility holding status bits, with runways of the sizes given.
    Facility* RealFacility(uint16_t id, uint32_t flags, const std::vector<uint32_t>& runwaySizes = {})
    {
        auto* f = new Facility;
        f->SetFlags(flags);
        uint16_t key = 1;
        for (uint32_t size : runwaySizes) {
            // The entries are numbered from 1 within each facility, so runways of the same
            // facility do not clash.
            auto* e = new AnnexEntry(key++);
            e->typeCode = 1;   // a runway
            e->long2 = size;
            // The runway has to be in service for its size to count.
            e->state = AIR_STATE_ACTIVE;
            f->airFacilityList.Insert(e);
        }
        return Join(id, f);
    }

    // Declared before the unit list, so it is destroyed after it.
    unittest::UnitWorld world;
    UnitList units;
    AirBase* base = nullptr;

private:
    UnitList* previousList = nullptr;
    UnitFactory::Maker previousMaker = nullptr;
};

TEST_F(AirBaseTest, NewBaseIsNamedBaseStandsStillAndCarriesTheBaseBit)
{
    const uint8_t before = Group::GetNameCounter();
    AirBase fresh;
    // The counter is one byte and wraps, so the sum is cut to a byte too: after 255 comes 0.
    EXPECT_EQ(Group::GetNameCounter(), static_cast<uint8_t>(before + 1));   // the group's counter
    EXPECT_STREQ(fresh.GetName().Text(), "BASE");
    EXPECT_EQ(fresh.speed, 0);
    EXPECT_TRUE(fresh.TestFlags(UnitFlag::BASE));
    EXPECT_EQ(fresh.GetTypeLetter(), 'B');
    EXPECT_EQ(fresh.GetGroupLetter(), 'B');
    EXPECT_TRUE(fresh.IsGroup());
    EXPECT_EQ(fresh.installationID, 0);
    fresh.UpdateLabel();
    const char* label = fresh.GetLabel();
    // The label is four strings of five characters, each with its end mark, so part n starts at 6
    // * n. A new base fills the first and leaves the other three blank.
    EXPECT_STREQ(label, "BASE ");
    for (int part = 1; part < 4; ++part)
        EXPECT_STREQ(label + 6 * part, "     ") << part;
}

TEST_F(AirBaseTest, CapabilityIsBaseBitWithTheFacilityWords)
{
    base->UpdateAircraftCapability();
    EXPECT_EQ(base->GetTargetMask(), 0x400u);   // no facilities

    Stand(1, 0x60);
    Stand(2, 0x80);
    Stand(3, 0x1000, 'S');                     // not a facility
    base->members.Insert(new GroupEntry(9));   // no such unit
    base->UpdateAircraftCapability();
    // 0x400 for the base itself, with 0x60 and 0x80 from the two facilities, gives 0x4E0. The
    // ship's 0x1000 is left out, and the ID without a unit is passed over.
    EXPECT_EQ(base->GetTargetMask(), 0x4E0u);
}

TEST_F(AirBaseTest, JoiningFacilityRaisesTheCapability)
{
    // Not made with Stand, which would enter it as a member directly; here AddMember has to do the
    // joining.
    auto* f = new HitUnit(0x100);
    f->SetKey(4);
    units.Insert(f);
    base->AddMember(4, nullptr);
    EXPECT_NE(base->members.Find(4), nullptr);
    EXPECT_EQ(f->GetParentID(), BASE_ID);
    // 0x400 with 0x100. No update is asked for here, so the join itself must have brought the
    // capability up to date.
    EXPECT_EQ(base->GetTargetMask(), 0x500u);
    EXPECT_EQ(base->speed, 0);   // the join's speed order changes nothing
}

TEST_F(AirBaseTest, HitWithMaskNoFacilityMeetsDoesNothing)
{
    HitUnit* runway = Stand(1, 0x20);
    HitUnit* ship = Stand(2, 0x40, 'S');   // meets the mask but is no facility
    // A known seed, so that a random draw would show as a change in it.
    world.arena.Generator().SetSeed(77);
    EXPECT_EQ(base->ApplyDamage(50, 3, 0x40), 0);
    EXPECT_EQ(runway->hits + ship->hits, 0);
    EXPECT_EQ(world.arena.Generator().QuerySeed(), 77u);   // nothing drawn
    EXPECT_TRUE(world.Queued(EventCode::DELETE_UNIT).empty());

    AirBase empty;
    // Even a mask with all bits set finds nothing to hit in a base without members.
    EXPECT_EQ(empty.ApplyDamage(50, 3, 0xFFFFFFFF), 0);
}

TEST_F(AirBaseTest, HitFallsOnTheDrawnMatchingFacility)
{
    // Under the mask 0x20 the units 2, 5 and 9 match, since one shared bit is enough; 0x80 shares
    // none.
    HitUnit* matching[] = {Stand(2, 0x60), Stand(5, 0x20), Stand(9, 0x120)};
    HitUnit* other = Stand(7, 0x80);   // between them in key order, no shared bit
    bool seen[3] = {};
    for (uint32_t i = 0; i < 40; ++i) {
        // The largest seed is 1 + 39 * 50000017 = 1950000664, which still fits in 31 bits.
        const uint32_t seed = 1 + i * 50000017u;   // spread over the seed range
        SCOPED_TRACE(seed);
        RandomGen script;
        script.SetSeed(seed);
        // A second generator with the same seed foretells the base's choice. The number drawn
        // counts the matching facilities in key order, not the members: 1 means unit 5, and 2
        // means unit 9, with unit 7 skipped.
        const uint16_t k = script.MPRandom(3);
        seen[k] = true;
        int before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = matching[i]->hits;
        world.arena.Generator().SetSeed(seed);
        EXPECT_EQ(base->ApplyDamage(40, 6, 0x20), 0);
        // Equal seeds afterwards show that the base drew once, like the script. A further draw
        // would shift the random numbers of whatever comes next.
        EXPECT_EQ(world.arena.Generator().QuerySeed(), script.QuerySeed());   // one draw
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(matching[i]->hits - before[i], i == k ? 1 : 0) << i;
        // The amount and the kind reach the chosen facility unchanged.
        EXPECT_EQ(matching[k]->lastAmount, 40);
        EXPECT_EQ(matching[k]->lastKind, 6u);
    }
    EXPECT_EQ(other->hits, 0);
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);   // the seeds reach every facility
}

TEST_F(AirBaseTest, ThreeMatchingFacilitiesShareTheHitsEvenly)
{
    HitUnit* matching[] = {Stand(1, 0x40), Stand(2, 0x40), Stand(3, 0xC0)};
    world.arena.Generator().SetSeed(4242);
    // Each facility should take about 1000 hits. The standard deviation is near 26, so the margin
    // of 150 is more than five times that, and the fixed seed makes the outcome the same on each
    // run.
    constexpr int HITS = 3000;
    for (int i = 0; i < HITS; ++i)
        base->ApplyDamage(1, 0, 0x40);
    for (HitUnit* f : matching) {
        EXPECT_GT(f->hits, HITS / 3 - 150) << f->GetID();
        EXPECT_LT(f->hits, HITS / 3 + 150) << f->GetID();
    }
}

TEST_F(AirBaseTest, FacilityLostToTheHitIsRemovedItsAnswerInSecondsLater)
{
    HitUnit* f = Stand(3, 0x20);
    world.arena.SetGameTime(GameTime(500));
    // Each removal takes the unit's queued events first, so one delete event
    // stands at a time.
    struct Row { const char* what; int32_t answer; bool removed; uint32_t due; };
    const Row rows[] = {
        {"survives", 0, false, 0},
        {"lost", 1, true, 501},
        {"already lost, answering again: its removal is scheduled again", 2, true, 502},
        {"an answer beyond a byte is held at 255", 1000, true, 755},
    };
    int hits = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        f->answer = r.answer;
        // The base answers 0 even when the facility is lost: the loss is the facility's, not the
        // base's own.
        EXPECT_EQ(base->ApplyDamage(10, 1, 0x20), 0);
        EXPECT_EQ(f->hits, ++hits);
        const std::vector<TestEvent*> deletes = world.Queued(EventCode::DELETE_UNIT);
        ASSERT_EQ(deletes.size(), r.removed ? 1u : 0u);
        if (r.removed) {
            EXPECT_EQ(deletes[0]->GetSubject(), 3);
            // The due time is the game time of 500 plus the answer: 501 and 502, and 500 + 255 =
            // 755 for the answer of 1000.
            EXPECT_EQ(deletes[0]->GetTime().Get(), r.due);
        }
    }
}

TEST_F(AirBaseTest, BaseClearsFacilityBitOnlyWithTheLastFacilityHoldingIt)
{
    // Each row pairs a status bit with the method that checks it again, held as a pointer to a
    // Unit member so that facility and base can both be called through it.
    struct Row { const char* what; uint32_t bit; void (Unit::*check)(); };
    const Row rows[] = {
        {"hangars", UnitFlag::HANGAR_HIT, &Unit::OnAction17},
        {"air facilities", UnitFlag::AIRFIELD_HIT, &Unit::OnAction15},
        {"launch gear", UnitFlag::AIR_OPS_DAMAGE, &Unit::OnAction3},
    };
    uint16_t id = 10;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Takes the last row's units out of the base but not out of the list. The IDs therefore go
        // on rising, 10 to 18 over the three rows, so that no key comes twice.
        base->members.DeleteAll();
        Facility* first = RealFacility(id++, r.bit);
        Facility* second = RealFacility(id++, r.bit);
        Stand(id++, 0, 'S')->SetFlags(r.bit);   // a ship holding it does not count
        base->SetFlags(r.bit);
        (first->*r.check)();   // the facility has no entry left that holds it
        EXPECT_FALSE(first->TestFlags(r.bit));
        // The first facility's check reaches the base as well, which has to look at its other
        // facilities before it lets go of the bit.
        EXPECT_TRUE(base->TestFlags(r.bit));   // the second still holds it
        (second->*r.check)();
        EXPECT_FALSE(base->TestFlags(r.bit));
        // the base's check never sets the bit
        second->SetFlags(r.bit);
        (base->*r.check)();
        EXPECT_FALSE(base->TestFlags(r.bit));
    }
}

TEST_F(AirBaseTest, SpeedPlacingAndPathAreRefused)
{
    const LatLonPoint home{30 * 60 * 4096, -20 * 60 * 4096};
    base->SetPosition(home);
    EXPECT_EQ(base->SetSpeed(20, 0), 0);
    EXPECT_EQ(base->speed, 0);
    UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());   // every leg suits: only the base itself refuses
    bridge.legValidForUnit = [](uint16_t, const LatLonPoint&, const LatLonPoint&) { return true; };
    // Held in an optional so that the override can be ended in the middle of the test by reset(),
    // before the path is tried.
    std::optional<Seam<UnitsCalls>::Override> previousBridge(std::in_place, UnitsCallsSeam(), bridge);
    base->PlaceAt({home.lat + 4096, home.lon + 4096});
    EXPECT_EQ(base->GetPosition().lat, home.lat);
    EXPECT_EQ(base->GetPosition().lon, home.lon);
    // Called through Unit, the way code that does not know it has a base would call it.
    static_cast<Unit&>(*base).TryMoveTo({home.lat + 4096, home.lon + 4096});   // the unit's placement
    EXPECT_EQ(base->GetPosition().lat, home.lat);
    EXPECT_EQ(base->GetPosition().lon, home.lon);
    previousBridge.reset();
    base->SetPath(new PositionNode(LatLonPoint{home.lat + 8192, home.lon}));
    ASSERT_NE(base->GetPath(), nullptr);
    // Moving drops the path instead of following it, so the base stays where it is and no order is
    // left waiting.
    base->Move(60);
    EXPECT_EQ(base->GetPath(), nullptr);
    EXPECT_EQ(base->GetPosition().lat, home.lat);
    EXPECT_EQ(base->GetPosition().lon, home.lon);
}

TEST_F(AirBaseTest, FacilityWithoutSizeAsksItsBaseWithoutEndlessRecursion)
{
    // This facility has no runway, so it has to turn to its base for a size.
    Facility* bare = RealFacility(1, 0);
    RealFacility(2, 0, {4});
    RealFacility(3, 0, {8, 2});
    // The base in turn asks its facilities, this one among them, so the question must not go round
    // again. The others offer 4 and the greater of 8 and 2, so the answer is 8.
    EXPECT_EQ(bare->GetMaxAircraftSize(true, false), 8u);   // the others' largest
    EXPECT_EQ(base->GetMaxAircraftSize(true, false), 8u);

    // no facility with a size: every question ends at 0
    AirBase other;
    other.SetKey(BASE_ID + 1);
    base->members.DeleteAll();
    // With the bare facility as the sole member no size is left to find, and the two would ask
    // each other for ever if nothing stopped them.
    base->members.Insert(new GroupEntry(1));
    EXPECT_EQ(bare->GetMaxAircraftSize(true, false), 0u);
    EXPECT_EQ(base->GetMaxAircraftSize(true, true), 0u);
}

TEST_F(AirBaseTest, LargestSizeComparesSigned)
{
    // As a signed 32-bit number this is -2147483648, below the 0 the search answers when it finds
    // nothing larger. Compared unsigned it would beat any real size.
    Stand(1, 0)->size = 0x80000000u;   // reads as negative
    EXPECT_EQ(base->GetMaxAircraftSize(true, false), 0u);
    Stand(2, 0)->size = 5;
    Stand(3, 0, 'S')->size = 9;   // not a facility
    // 5 beats both 0 and the negative value; the ship's 9 would win if it were asked.
    EXPECT_EQ(base->GetMaxAircraftSize(true, false), 5u);
}

TEST_F(AirBaseTest, StocksComeFromEachMemberOwnMagazines)
{
    HitUnit* a = Stand(1, 0);
    HitUnit* b = Stand(2, 0, 'S');
    StockChain chain;
    base->CollectWeaponEntries(chain, false);
    // The base is asked with false but asks each member with true, and once only. The ship is
    // asked as well, so this question is not kept to facilities.
    EXPECT_EQ(a->stockAsks, std::vector<bool>{true});
    EXPECT_EQ(b->stockAsks, std::vector<bool>{true});
}

TEST_F(AirBaseTest, StatusRowsShowMembersSizeAndReadyAircraft)
{
    // The single runway of size 8 supplies the text of the runway row.
    Facility* field = RealFacility(1, 0, {8});
    auto ready = new PlaneRec(1);
    ready->count = 4;
    ready->flags = PlaneRec::READY_FLAGS;
    field->planeRecs.Insert(ready);
    auto arming = new PlaneRec(2);
    arming->count = 2;
    // One missing bit is enough to make the record not ready: its 2 aircraft count towards the
    // total but not the ready ones, which gives 4 of 4 + 2 = 6.
    arming->flags = PlaneRec::READY_FLAGS & ~0x100u;   // not all of them
    field->planeRecs.Insert(arming);
    field->damageState = Facility::DAMAGED;
    Stand(2, 0, 'S');
    Stand(3, 0, 'U');
    Stand(4, 0, 'U');
    base->members.Insert(new GroupEntry(9));   // no such unit
    base->SetFlags(UnitFlag::HANGAR_HIT | UnitFlag::AIRFIELD_HIT | UnitFlag::AIR_OPS_DAMAGE);
    const StatusNames names;
    UnitStatus status;
    base->GetStatus(status);
    char sizeName[64] = {};
    // The expected text is taken from the same name table, so the test holds whatever wording the
    // table has for size 8.
    DBEnum::GetAircraftSizeName(8, sizeName);
    ExpectStatusRows(status, {
                                 {UnitStatus::ROW_NAME, "BASE"},
                                 {UnitStatus::ROW_SIDE, STATUS_SIDE},
                                 {UnitStatus::ROW_SHIP_COUNT, "1"},
                                 {UnitStatus::ROW_SUB_COUNT, "2"},
                                 {UnitStatus::ROW_DAMAGED_UNITS, "1"},
                                 {UnitStatus::ROW_EMCON, ResourceString(STATUS_SILENT_TEXT)},
                                 {UnitStatus::ROW_RUNWAY, sizeName},
                                 // counted 2/6 while records with none of the ready flags were taken as ready
                                 {UnitStatus::ROW_READY_AIRCRAFT, "4/6"},
                                 {UnitStatus::ROW_SEA_STATE, "0"},
                                 {UnitStatus::ROW_CLOUDS, "Clear"},
                                 {UnitStatus::ROW_PRECIPITATION, "Clear"},
                             });   // no mission row
    // For a base this field carries a word of kind bits, which is why the next line tests it with
    // a mask.
    EXPECT_EQ(status.lineCount, UnitStatus::KIND_WORD_AIR_BASE);
    EXPECT_NE(status.lineCount & UnitStatus::KIND_AIR_BASE, 0);
    ExpectDamageReport(status, *base);
}

TEST_F(AirBaseTest, RecordRoundTripsThroughTheUnitList)
{
    Stand(1, 0x60);
    base->installationID = 0x1234;
    base->SetName("North Field");
    base->leadID = 1;
    // The record is therefore saved without the bit, so finding it set in the copy proves that
    // loading put it there.
    base->ClearFlags(UnitFlag::BASE);   // loading sets it again
    base->SetFlags(UnitFlag::HANGAR_HIT);
    const std::string saved = unittest::SavedRecord(*base);
    ASSERT_EQ(saved[0], 'B');

    UnitList loaded;
    std::istringstream in(ListOfOne(saved));
    // The record goes into a second list, while the arena's list is still the test's own with
    // facility 1 in it.
    ASSERT_TRUE(loaded.Load(in));
    auto* copy = dynamic_cast<AirBase*>(loaded.Find(BASE_ID));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->installationID, 0x1234);
    EXPECT_STREQ(copy->GetName().Text(), "North Field");
    EXPECT_NE(copy->members.Find(1), nullptr);
    EXPECT_TRUE(copy->TestFlags(UnitFlag::BASE | UnitFlag::HANGAR_HIT));
    // 0x400 for the base with 0x60 from facility 1.
    EXPECT_EQ(copy->GetTargetMask(), 0x460u);   // recomputed from the arena's facility
    copy->ClearFlags(UnitFlag::BASE);
    // Saving the copy must give the same bytes, which also covers saved values not compared one by
    // one, such as the lead. The base bit has to be cleared first, since the original was saved
    // without it.
    EXPECT_EQ(unittest::SavedRecord(*copy), saved);
}

TEST_F(AirBaseTest, DamagedRecordIsRefusedWholeAtEveryCut)
{
    Stand(1, 0x60);
    base->installationID = 7;
    const std::string saved = unittest::SavedRecord(*base);
    // Each length from nothing to one byte short is tried; the whole record is left to the test
    // above.
    for (size_t cut = 0; cut < saved.size(); ++cut) {
        // Set anew for each cut, so that the count below does not depend on the rounds before.
        Group::SetNameCounter(40);
        UnitList loaded;
        std::istringstream in(ListOfOne(saved.substr(0, cut)));
        ASSERT_FALSE(loaded.Load(in)) << cut;
        EXPECT_TRUE(in.fail()) << cut;
        // A base that was begun but not finished must not stay in the list.
        EXPECT_EQ(loaded.First(), nullptr) << cut;
        // only the made base's own step of the counter stays
        EXPECT_EQ(Group::GetNameCounter(), cut == 0 ? 40 : 41) << cut;
    }
}

TEST_F(AirBaseTest, MemberCountBeyondTheStreamIsRefused)
{
    // The member count is where the records with no member and one member
    // first differ.
    const std::string none = unittest::SavedRecord(*base);
    Stand(1, 0x60);
    std::string one = unittest::SavedRecord(*base);
    size_t at = 0;
    while (at < none.size() && none[at] == one[at])
        ++at;
    // Two bytes are overwritten below, so both have to lie within the record.
    ASSERT_LT(at + 1, one.size());
    // The two bytes together read as 65535 in a 16-bit count, whatever the byte order, while the
    // record goes on to hold a single member.
    one[at] = '\xFF';
    one[at + 1] = '\xFF';
    UnitList loaded;
    std::istringstream in(ListOfOne(one));
    // The reader has to give up when the stream runs out before the promised members do.
    EXPECT_FALSE(loaded.Load(in));
    EXPECT_EQ(loaded.First(), nullptr);
}

}  // namespace
