// MissionAircraftTest.cpp: a mission's aircraft references: compression,
// merges, splits and reductions at the count's limits, flags, launches from a
// reference, replacements, launches for a unit, releasing a unit, the
// dropped-reference log text and the aircraft posture.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "missions/MissionRecord.h"
#include "support/MissionsCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/Game2UI2.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"

namespace {

// A unit that carries its own record list, so mission code that reaches aircraft through
// GetPlaneRecList finds what AddRecord put there. The list lives and dies with the holder.
class Holder : public unittest::TestUnit {
public:
    Holder() : TestUnit('S') {}
    PlaneRecList* GetPlaneRecList() override { return &records; }
    PlaneRecList records;
};

// One captured call: the keys and the value handed to the stub. The defaulted equality lets a test
// compare a whole vector of calls at once. The last test reuses it for removed events, with value
// 0 as filler.
struct Launch {
    uint16_t holder, record;
    uint32_t value;
    bool operator==(const Launch&) const = default;
};

// The last posture the setPosture stub was given. It is static because the stubs capture nothing
// and can reach only such storage, so it outlives a test and must be preset before each check.
uint32_t& Posture()
{
    static uint32_t posture = 0;
    return posture;
}

// The launches requested so far, in call order. The list outlives a test: the fixture's
// constructor clears it, and tests that loop over cases clear it again for each one.
std::vector<Launch>& Launches()
{
    static std::vector<Launch> launches;
    return launches;
}

class MissionAircraftTest : public ::testing::Test {
protected:
    static constexpr uint16_t HOME = 30;
    static constexpr uint16_t OTHER = 31;
    static constexpr uint16_t TYPE = 7;
    static constexpr uint16_t LOADOUT = 9;
    static constexpr uint32_t READY = PlaneRec::READY_FLAGS;

    // Puts the test's own unit list in place first, then the stubs, and adds the two holders last,
    // so that they land in a list the mission code can search.
    MissionAircraftTest()
    {
        previousList = UnitList::SetArenaList(&units);
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        // Notes the request and makes no event. The null result does not count as a refusal:
        // LaunchesWholeOrSplitsOff still expects true from a launch that went through here.
        events.makeLaunchAircraftEvent = [](uint16_t h, uint16_t r, uint32_t v) -> Event* {
            Launches().push_back({h, r, v});
            return nullptr;
        };
        previousEvents.emplace(UnitsCallsSeam(), events);
        MissionsCalls calls = WithoutMissionAircraftCalls(MissionsCallsSeam().Get());
        // Apart from type 99, the role follows the loadout's parity: loadouts 9 and 11 both give 5
        // and are alike, while 8 and 10 give 6.
        calls.roleClass = [](uint16_t type, uint16_t loadout) -> uint16_t { return type == 99 ? 5 : loadout % 2 ? 5 : 6; };
        calls.setPosture = [](Unit&, uint32_t posture) { Posture() = posture; };
        // The unit's annex ID doubles as its capabilities, so a test picks them through the type
        // argument of AddPlane.
        calls.getCapabilities = [](Unit& unit, uint16_t) -> uint16_t { return static_cast<uint16_t>(unit.GetAnnexID()); };
        aircraftCalls.emplace(MissionsCallsSeam(), calls);
        Launches().clear();
        home = AddHolder(HOME);
        other = AddHolder(OTHER);
    }
    // Undoes the constructor backwards: the stubs go in reverse order of installing, then the
    // units, and the former list comes back only once this one is empty. The optionals exist so
    // that this order can be spelled out here.
    ~MissionAircraftTest() override
    {
        aircraftCalls.reset();
        previousEvents.reset();
        units.DeleteAll();
        UnitList::SetArenaList(previousList);
    }

    // The unit list owns the holder; the returned pointer is only borrowed and is good until the
    // destructor empties the list.
    Holder* AddHolder(uint16_t id)
    {
        auto* holder = new Holder;
        holder->SetKey(id);
        units.Insert(holder);
        return holder;
    }
    // A record of `count` aircraft of TYPE (or type) with LOADOUT.
    PlaneRec* AddRecord(Holder* holder, uint16_t key, uint8_t count, uint32_t flags = READY, uint16_t type = TYPE,
                        uint16_t loadout = LOADOUT)
    {
        auto* record = new PlaneRec(key);
        // The record names its holder by key, so the holder must have its key before records are
        // added to it.
        record->unitID = holder->GetKey();
        record->count = count;
        record->flags = flags;
        record->planeAnnexID = type;
        record->loadoutID = loadout;
        holder->records.Insert(record);
        return record;
    }
    // Adds a reference as given, without checking that the holder or record exists or that the
    // count agrees with the record. Tests use this to build references to a lost record or an
    // unknown holder. The reference's own key comes from the list and is separate from the
    // record's key.
    PlaneRecRef* AddRef(uint16_t holder, uint16_t record, uint8_t count, uint16_t state = PlaneRecRef::COMMITTED,
                        uint32_t flags = READY, uint16_t loadout = LOADOUT)
    {
        auto* ref = new PlaneRecRef(mission.planeRefs.NewKey());
        ref->holderID = holder;
        ref->recordID = record;
        ref->count = count;
        ref->refState = state;
        ref->recordFlags = flags;
        ref->loadoutID = loadout;
        mission.planeRefs.Insert(ref);
        return ref;
    }
    // Makes a plane owned by the unit list. By default it matches what AddRecord makes in type and
    // loadout and is based at HOME, so those records fit as its replacement.
    Plane* AddPlane(uint16_t id, uint16_t type = TYPE, uint16_t loadout = LOADOUT, uint16_t base = HOME)
    {
        auto* plane = new Plane;
        plane->SetKey(id);
        plane->SetAnnexID(type);
        plane->loadoutID = loadout;
        plane->homeBaseID = base;
        units.Insert(plane);
        return plane;
    }
    // The mission's own entry for a unit, keyed by the unit's key. It can stand for a base as well
    // as a plane, and a leader of 0 means that there is none.
    MissionUnitRec* AddUnitRecord(uint16_t id, int16_t state = MissionUnitState::ON_DUTY, uint16_t leader = 0)
    {
        auto* record = new MissionUnitRec(id);
        record->state = state;
        record->leaderID = leader;
        mission.units.Insert(record);
        return record;
    }
    uint32_t FindFlags(uint16_t holder, uint16_t record) const
    {
        // The result is used unchecked, so the record must already have been added.
        return MissionRecord::FindAircraftRecord(holder, record)->flags;
    }
    // The counts in list order. A reference with no aircraft left shows as 0, which tells it apart
    // from one that was removed and leaves no entry.
    std::vector<uint8_t> Counts() const
    {
        std::vector<uint8_t> counts;
        for (const PlaneRecRef* r = mission.planeRefs.First(); r; r = r->GetNext())
            counts.push_back(r->count);
        return counts;
    }

    UnitList units;
    UnitList* previousList = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<MissionsCalls>::Override> aircraftCalls;
    Holder* home = nullptr;
    Holder* other = nullptr;
    MissionRecord mission;
};

// References to the same record join only if their loadouts agree and neither is released. In the
// last case 200 and 100 make 300, so the first fills up to 255 and the second keeps 45.
TEST_F(MissionAircraftTest, CompressionJoinsOnlyLikeReferences)
{
    struct Case {
        const char* what;
        uint16_t loadoutB;
        uint8_t releasedA, releasedB;
        uint8_t countA, countB;
        std::vector<uint8_t> counts;
    };
    const Case cases[] = {
        {"equal", LOADOUT, 0, 0, 2, 3, {5}},
        {"other loadout", 4, 0, 0, 2, 3, {2, 3}},
        {"first released", LOADOUT, 1, 0, 2, 3, {2, 3}},
        {"second released", LOADOUT, 0, 1, 2, 3, {2, 3}},
        {"full count keeps the rest apart", LOADOUT, 0, 0, 200, 100, {255, 45}},
    };
    for (const Case& c : cases) {
        mission.planeRefs.DeleteAll();
        AddRef(HOME, 1, c.countA)->released = c.releasedA;
        PlaneRecRef* b = AddRef(HOME, 1, c.countB, PlaneRecRef::COMMITTED, READY, c.loadoutB);
        b->released = c.releasedB;
        // The call works on a bare list and needs no mission object.
        MissionRecord::CompressReferences(mission.planeRefs);
        EXPECT_EQ(Counts(), c.counts) << c.what;
    }
}

TEST_F(MissionAircraftTest, CountsStopAtZeroAndAt255)
{
    struct Case {
        const char* what;
        // The three tables share this struct: the merges leave n unused, and the splits and
        // reductions leave countB unused.
        uint8_t countA, countB, n;
        std::vector<uint8_t> counts;   // in key order afterwards
    };
    // Merge A (key 1) and B (key 2); split n off A into a new reference;
    // reduce A by n.
    const Case merges[] = {{"merge", 2, 3, 0, {5}}, {"merge past 255", 200, 100, 0, {255, 45}}};
    // With 200 and 100, only 55 fit into the first reference before it reaches 255, so the second
    // must survive with 45 instead of the sum wrapping round.
    for (const Case& c : merges) {
        mission.planeRefs.DeleteAll();
        AddRef(HOME, 1, c.countA);
        AddRef(HOME, 2, c.countB);
        mission.MergeReferences(HOME, 1, 2);
        EXPECT_EQ(Counts(), c.counts) << c.what;
    }
    // Taking 2 of 5 leaves 3 and 2. Asking for all or more leaves a single reference that carries
    // the number asked for, so 7 out of 5 gives 7. The counts alone do not tell which record that
    // reference names.
    const Case splits[] = {{"split", 5, 0, 2, {3, 2}}, {"split all", 5, 0, 5, {5}}, {"split beyond", 5, 0, 7, {7}}};
    for (const Case& c : splits) {
        mission.planeRefs.DeleteAll();
        AddRef(HOME, 1, c.countA);
        mission.SplitReference(HOME, 1, 2, c.n);
        EXPECT_EQ(Counts(), c.counts) << c.what;
    }
    // Taking exactly all 5 keeps a reference with count 0, while taking 9 from 5 removes it. The
    // empty one matters: ApplyStoredOrder still needs the order it holds, as a later test shows.
    const Case reductions[] = {{"reduce", 5, 0, 2, {3}}, {"reduce all", 5, 0, 5, {0}}, {"reduce beyond", 5, 0, 9, {}}};
    for (const Case& c : reductions) {
        mission.planeRefs.DeleteAll();
        AddRef(HOME, 1, c.countA);
        mission.ReduceReference(HOME, 1, c.n);
        EXPECT_EQ(Counts(), c.counts) << c.what;
    }
}

// The mission's wait ends only when both conditions hold: the new flags include the full ready set
// and the reference is held. The other two rows each break one condition and must leave the wait
// standing.
TEST_F(MissionAircraftTest, FullFlagsOnAHeldReferenceClearTheWait)
{
    struct Case {
        uint32_t flags;
        uint16_t state;
        bool waitLeft;
    };
    for (const Case& c : {Case{READY, PlaneRecRef::HELD, false}, Case{0x10E, PlaneRecRef::HELD, true},
                          Case{READY, PlaneRecRef::COMMITTED, true}}) {
        mission.planeRefs.DeleteAll();
        // The flags start at 0, so the value read back below can only have come from
        // SetReferenceFlags.
        AddRef(HOME, 1, 2, c.state, 0);
        mission.missionFlags = MissionFlag::AIRCRAFT_WAIT;
        // The added top bit shows that further flags do not spoil the ready check and are stored
        // along with the rest.
        mission.SetReferenceFlags(HOME, 1, c.flags | 0x80000000);
        EXPECT_EQ((mission.missionFlags & MissionFlag::AIRCRAFT_WAIT) != 0, c.waitLeft) << c.flags;
        EXPECT_EQ(mission.FindReference(HOME, 1)->recordFlags, c.flags | 0x80000000);
    }
}

TEST_F(MissionAircraftTest, LaunchesWholeOrSplitsOff)
{
    AddRecord(home, 1, 4);
    PlaneRecRef* whole = AddRef(HOME, 1, 4, PlaneRecRef::HELD);
    EXPECT_TRUE(mission.LaunchFromReference(whole, 4, 3));
    // Asking for 9 of 4 is treated like asking for all: the reference goes whole, under the same
    // record, and its count stays 4.
    EXPECT_TRUE(mission.LaunchFromReference(whole, 9, 3));
    EXPECT_EQ(whole->refState, PlaneRecRef::COMMITTED);
    EXPECT_EQ(Counts(), (std::vector<uint8_t>{4}));
    EXPECT_EQ(Launches(), (std::vector<Launch>{{HOME, 1, 3}, {HOME, 1, 3}}));

    Launches().clear();
    // One of four is a partial launch, so a new record and a new reference are split off and the
    // launch names the new record. The old reference keeps 3.
    EXPECT_TRUE(mission.LaunchFromReference(whole, 1, 1));
    EXPECT_EQ(Counts(), (std::vector<uint8_t>{3, 1}));
    const PlaneRecRef* copy = mission.planeRefs.Last();
    EXPECT_NE(copy->recordID, 1);
    EXPECT_EQ(home->records.Find(copy->recordID)->count, 1);
    EXPECT_EQ(Launches(), (std::vector<Launch>{{HOME, copy->recordID, 1}}));

    // The holder refuses: its record is gone; nothing changes.
    PlaneRecRef* orphan = AddRef(HOME, 8, 4);
    EXPECT_FALSE(mission.LaunchFromReference(orphan, 1, 1));
    EXPECT_EQ(orphan->count, 4);
    // Here the holder itself is unknown, as no unit has key 55; the case above had a holder but no
    // such record.
    PlaneRecRef* lost = AddRef(55, 1, 4);
    EXPECT_FALSE(mission.LaunchFromReference(lost, 1, 1));
}

// The order of choice is a fitting ready record at home, then a fitting one that is not ready, and
// last a record of the same role at another holder.
TEST_F(MissionAircraftTest, ReplacementPrefersReadyHomeRecordsThenTheRole)
{
    Plane* plane = AddPlane(200);
    AddRecord(home, 1, 2, 0);                    // fits, not ready
    AddRecord(home, 2, 2);                       // fits, ready
    AddRecord(home, 3, 2, READY, TYPE, 8);       // other loadout
    AddRecord(other, 4, 2, READY, TYPE, 11);     // like role (odd loadout) at another holder
    AddRecord(home, 4, 2, READY, TYPE, 10);      // same key at home: another role

    struct Case {
        const char* what;
        // The order in the list matters: the first and third cases put the poorer choice first, so
        // taking the first match would fail them.
        std::vector<uint16_t> refs;   // records of the references, in key order
        uint16_t launchedRecord;      // 0: none
    };
    const Case cases[] = {
        {"ready before not ready", {1, 2}, 2},
        {"not ready when alone", {1, 3}, 1},
        {"home before role", {4, 1}, 1},
        {"role in the reference's own holder", {4, 3}, 4},
    };
    for (const Case& c : cases) {
        // Only references and launches are reset. The records stay, so a case starts from them as
        // earlier cases left them.
        mission.planeRefs.DeleteAll();
        Launches().clear();
        for (uint16_t record : c.refs) {
            // Key 4 exists at both holders, but the references name the one at OTHER. Looking it
            // up at HOME would find loadout 10, whose role is 6 and not 5, and nothing would
            // launch.
            const uint16_t holder = record == 4 ? OTHER : HOME;
            const uint32_t flags = FindFlags(holder, record);
            AddRef(holder, record, 2, PlaneRecRef::COMMITTED, flags);
        }
        const bool launched = mission.LaunchReplacement(plane, nullptr);
        EXPECT_EQ(launched, c.launchedRecord != 0) << c.what;
        if (c.launchedRecord != 0) {
            ASSERT_EQ(Launches().size(), 1u) << c.what;
            const uint16_t holder = c.launchedRecord == 4 ? OTHER : HOME;
            // One aircraft of the reference's two was split off for the launch, which leaves 1.
            EXPECT_EQ(mission.FindReference(holder, c.launchedRecord)->count, 1) << c.what;
        }
    }
    mission.missionFlags |= MissionFlag::FINISHED;
    EXPECT_FALSE(mission.LaunchReplacement(plane, nullptr));
}

// A leader on the unit or on its home base ends the unit's duty without any launch. Otherwise a
// replacement is tried, and only if none can launch does the unit wait.
TEST_F(MissionAircraftTest, ReleasingAUnitWaitsOnlyWithoutAReplacement)
{
    struct Case {
        const char* what;
        uint16_t leader, baseLeader;
        bool readyRecord;
        int16_t state;
        size_t launches;
    };
    const Case cases[] = {
        {"leader", 5, 0, true, MissionUnitState::DONE, 0},
        {"home base with a leader", 0, 5, true, MissionUnitState::DONE, 0},
        {"replacement launched", 0, 0, true, MissionUnitState::DONE, 1},
        {"nothing to launch", 0, 0, false, MissionUnitState::WAITING, 0},
    };
    Plane* plane = AddPlane(200);
    for (const Case& c : cases) {
        mission.units.DeleteAll();
        mission.planeRefs.DeleteAll();
        // The holder's records are cleared too, because key 1 is used again and a launch splits
        // aircraft off the record.
        home->records.DeleteAll();
        Launches().clear();
        if (c.readyRecord) {
            AddRecord(home, 1, 2);
            AddRef(HOME, 1, 2);
        }
        AddUnitRecord(200, MissionUnitState::ON_DUTY, c.leader);
        AddUnitRecord(HOME, MissionUnitState::STATIONED, c.baseLeader);
        mission.ReleaseUnit(plane);
        EXPECT_EQ(mission.units.Find(200)->state, c.state) << c.what;
        EXPECT_EQ(Launches().size(), c.launches) << c.what;
    }
    // A unit already done or waiting stays as it is.
    mission.units.Find(200)->state = MissionUnitState::DONE;
    // The last case left no leader and nothing to launch, so a second full release would turn the
    // unit to waiting. Staying done shows that the state is checked first.
    mission.ReleaseUnit(plane);
    EXPECT_EQ(mission.units.Find(200)->state, MissionUnitState::DONE);
}

// Ready records are counted together with unready ones of the same type and loadout. 2 and 2 reach
// the wanted 4; 1 and 2 make 3, which launches only when forced and otherwise leaves the unit
// waiting.
TEST_F(MissionAircraftTest, LaunchForAUnitJoinsFittingRecordsUpToTheWantedNumber)
{
    Plane* plane = AddPlane(200);
    struct Case {
        const char* what;
        uint8_t readyCount, unreadyCount;
        uint8_t force;
        bool launched;
        int16_t state;
    };
    // The base mission wants 4 aircraft for one launch.
    const Case cases[] = {
        {"ready ones suffice", 4, 0, 0, true, MissionUnitState::DONE},
        {"not ready ones make up the rest", 2, 2, 0, true, MissionUnitState::DONE},
        {"too few", 1, 2, 0, false, MissionUnitState::WAITING},
        {"too few, forced", 1, 2, 1, true, MissionUnitState::DONE},
    };
    for (const Case& c : cases) {
        mission.units.DeleteAll();
        mission.planeRefs.DeleteAll();
        home->records.DeleteAll();
        Launches().clear();
        AddRecord(home, 1, c.readyCount)->stateTime = 5;
        // In the first case this count is 0, so an empty record and reference must not disturb the
        // launch.
        AddRecord(home, 2, c.unreadyCount, 0);
        AddRecord(home, 3, 9, READY, TYPE, 8);   // other loadout: never taken
        AddRef(HOME, 1, c.readyCount);
        AddRef(HOME, 2, c.unreadyCount, PlaneRecRef::COMMITTED, 0);
        AddRef(HOME, 3, 9);
        AddUnitRecord(200);
        EXPECT_EQ(mission.LaunchForUnit(plane, TYPE, LOADOUT, HOME, c.force), c.launched) << c.what;
        EXPECT_EQ(mission.units.Find(200)->state, c.state) << c.what;
        if (c.launched) {
            // Even when the aircraft come from two records, they leave as one launch.
            ASSERT_EQ(Launches().size(), 1u) << c.what;
            // The value stays 4 in the forced case too, where only 3 aircraft fit, so it does not
            // follow the number joined.
            EXPECT_EQ(Launches()[0].value, 4u) << c.what;
            EXPECT_EQ(home->records.Find(3)->count, 9) << c.what;
        } else {
            EXPECT_TRUE(Launches().empty()) << c.what;
        }
    }
}

// AddReference builds the reference from the holder's record, and what follows depends on the unit
// key: a waiting unit is served at once, an unknown one gets the reference dropped, and 0 leaves
// it held.
TEST_F(MissionAircraftTest, ReturningAircraftGetAReferenceAndFeedAWaitingUnit)
{
    AddRecord(home, 1, 3);
    AddUnitRecord(200, MissionUnitState::WAITING);
    mission.AddReference(HOME, 1, 200);
    PlaneRecRef* ref = mission.FindReference(HOME, 1);
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->refState, PlaneRecRef::COMMITTED);
    // The flags were not passed in; they are copied from the record.
    EXPECT_EQ(ref->recordFlags, READY);
    EXPECT_EQ(Launches().size(), 1u);   // one aircraft split off and launched
    EXPECT_EQ(Counts(), (std::vector<uint8_t>{2, 1}));

    // A finished mission only records the reference.
    mission.planeRefs.DeleteAll();
    Launches().clear();
    mission.missionFlags |= MissionFlag::FINISHED;
    mission.AddReference(HOME, 1, 200);
    EXPECT_EQ(Counts(), (std::vector<uint8_t>{2}));   // the record kept 2 of its 3
    EXPECT_TRUE(Launches().empty());

    // A unit the mission no longer holds: the reference is dropped.
    mission.planeRefs.DeleteAll();
    mission.missionFlags = 0;
    mission.AddReference(HOME, 1, 201);
    EXPECT_TRUE(Counts().empty());
    // Without a unit: a held reference.
    mission.AddReference(HOME, 1, 0);
    ASSERT_NE(mission.FindReference(HOME, 1), nullptr);
    EXPECT_EQ(mission.FindReference(HOME, 1)->refState, PlaneRecRef::HELD);
    // No record: nothing.
    mission.AddReference(HOME, 8, 0);
    EXPECT_EQ(mission.FindReference(HOME, 8), nullptr);
}

// Detaching hands the reference to the caller and turns it from committed to held; attaching gives
// it to the other mission under a new key.
TEST_F(MissionAircraftTest, MovesAndRefreshesFollowTheRecord)
{
    PlaneRec* record = AddRecord(home, 1, 3);
    AddRef(HOME, 1, 3);
    PlaneRecRef* moved = mission.DetachReference(HOME, 1);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->refState, PlaneRecRef::HELD);
    EXPECT_EQ(mission.FindReference(HOME, 1), nullptr);
    MissionRecord second;
    // Uses up keys 1 to 6, so the attached reference must take 7 and cannot simply keep the key it
    // had.
    for (int i = 0; i < 6; ++i)
        second.planeRefs.NewKey();
    second.AttachReference(moved);
    EXPECT_EQ(second.FindReference(HOME, 1), moved);
    EXPECT_EQ(moved->GetKey(), 7);

    record->count = 5;
    record->loadoutID = 2;
    // A refresh copies count and loadout from the record into the existing reference, so the
    // pointer stays good.
    second.RefreshReference(HOME, 1);
    EXPECT_EQ(moved->count, 5);
    EXPECT_EQ(moved->loadoutID, 2);
    // An empty record makes the refresh remove the reference, so moved must not be used from here
    // on.
    record->count = 0;
    second.RefreshReference(HOME, 1);
    EXPECT_EQ(second.FindReference(HOME, 1), nullptr);

    // A reference whose record is gone is dropped on attaching.
    auto* stray = new PlaneRecRef(1);
    stray->holderID = HOME;
    stray->recordID = 9;
    second.AttachReference(stray);
    EXPECT_EQ(second.FindReference(HOME, 9), nullptr);
}

TEST_F(MissionAircraftTest, CountsCommittedOrUnreleasedEditedAircraft)
{
    AddRef(HOME, 1, 3)->released = 1;
    AddRef(HOME, 2, 4);
    // Without edited references the mission's own are counted, released or not: 3 and 4 make 7.
    EXPECT_EQ(mission.CountAircraft(), 7u);
    auto* edited = new PlaneRecRef(1);
    edited->count = 2;
    mission.editPlaneRefs.Insert(edited);
    auto* released = new PlaneRecRef(2);
    released->count = 9;
    released->released = 1;
    mission.editPlaneRefs.Insert(released);
    // Once there are edited references, they alone count, and released ones are left out: of 2 and
    // 9 only the 2 remain, and the 7 from before no longer matter.
    EXPECT_EQ(mission.CountAircraft(), 2u);
}

TEST_F(MissionAircraftTest, PostureByMissionKind)
{
    Plane* plane = AddPlane(200);
    // Each row is a mission kind and the posture expected. Bit 0x10 does not affect the choice, so
    // 0x11 acts like 1 and 0x18 like 8. A kind that is not exactly one of the four, such as 3 or
    // 0, falls back to 4.
    const uint32_t table[][2] = {{1, 1}, {2, 2}, {4, 8}, {8, 0x10}, {0x11, 1}, {0x18, 0x10}, {3, 4}, {0, 4}};
    for (const auto& row : table) {
        // This value is not in the table, so a call that sets no posture cannot pass by a leftover
        // result.
        Posture() = 0xFFFF;
        mission.SetAircraftPosture(plane, row[0]);
        EXPECT_EQ(Posture(), row[1]) << row[0];
    }
    Posture() = 0xFFFF;
    // A holder is not an aircraft, so its posture is left alone although kind 1 would give a plane
    // 1.
    mission.SetAircraftPosture(home, 1);
    EXPECT_EQ(Posture(), 0xFFFFu);
}

// Bit 0x2 is looked at before 0x4, so 0x6 answers 2. For 0x4 the answer is 4 in any case, but the
// flag ends up set only when forced or with a path.
TEST_F(MissionAircraftTest, SensorDeploymentByCapability)
{
    struct Case {
        uint16_t capabilities;
        uint8_t force;
        bool path;
        uint16_t answer;
        bool deployed;
    };
    const Case cases[] = {
        {0x2, 0, false, 2, false}, {0x6, 1, false, 2, false}, {0x4, 1, false, 4, true},
        {0x4, 0, true, 4, true},   {0x4, 0, false, 4, false}, {0x0, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        Plane* plane = AddPlane(300, c.capabilities);
        // The flag starts set only for a plane with a path. The forced case therefore has to set
        // it, while the path case has to keep it.
        plane->SetFlags(0x10000);
        if (!c.path)
            plane->ClearFlags(0x10000);
        if (c.path)
            plane->SetPath(new PositionNode(LatLonPoint{0, 0}));
        EXPECT_EQ(mission.DeployUnitSensor(plane, c.force), c.answer) << c.capabilities;
        if (c.answer == 4) {
            EXPECT_EQ(plane->TestFlags(0x10000), c.deployed) << c.capabilities;
        }
        // Every case uses key 300 again, so the plane is taken out of the list and then deleted
        // here, as removal alone does not free it.
        units.Remove(plane);
        delete plane;
    }
}

// The chains a sonobuoy leg was asked for and the paths then given, as
// their points' positions.
struct LegCalls {
    // Positions are copied out of the nodes, so the checks do not depend on how long a path lives.
    std::vector<std::vector<LatLonPoint>> legs;
    std::vector<std::vector<LatLonPoint>> paths;
};
LegCalls& Legs()
{
    static LegCalls calls;
    return calls;
}
// A null chain gives an empty vector.
std::vector<LatLonPoint> PositionsOf(const PositionNode* first)
{
    std::vector<LatLonPoint> points;
    for (const PositionNode* p = first; p != nullptr; p = p->GetNext())
        points.push_back(p->GetPosition());
    return points;
}

// A buoy layer lays its line from where it stands along the leg it was just
// given; before, the leg was its own position alone, which laid no buoy and
// stopped it there. Without a leg, or without buoys left, its orders are
// left as they are.
TEST_F(MissionAircraftTest, ABuoyLayerLaysItsLineAlongTheLegItWasGiven)
{
    Legs() = {};
    UnitsCalls stations = UnitsCallsSeam().Get();
    stations.createSonobuoyLeg = [](uint16_t, PositionNode* path, uint16_t, SonobuoyLegLaid*) -> PositionNode* {
        Legs().legs.push_back(PositionsOf(path));
        // Returning the chain unchanged makes the leg the unit's new path, so legs and paths can
        // be compared with the same points.
        return path;
    };
    // Type 0 means that there is no buoy to lay; unit 302 gets it and the others get 20.
    stations.findSonobuoyType = [](const Unit& unit, uint16_t) -> uint16_t { return unit.GetKey() == 302 ? 0 : 20; };
    const Seam<UnitsCalls>::Override previousStations(UnitsCallsSeam(), stations);
    // Read from the seam after the stubs above were installed, so this set builds on them; taken
    // earlier, it would lose them.
    UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
    bridge.setUnitPath = [](uint16_t, const PositionNode* path) { Legs().paths.push_back(PositionsOf(path)); };
    std::optional<Seam<UnitsCalls>::Override> previousBridge(std::in_place, UnitsCallsSeam(), bridge);

    const LatLonPoint here(100, 200);
    const LatLonPoint there(40000, 200);
    Plane* const layer = AddPlane(300, 0x2);
    layer->SetPosition(here);
    layer->SetPath(new PositionNode(there));
    EXPECT_EQ(mission.DeployUnitSensor(layer, 0), 2);
    // The path given was only the far point. The layer's own position was put in front, so the
    // line starts where it stands.
    EXPECT_EQ(Legs().legs, (std::vector<std::vector<LatLonPoint>>{{here, there}}));
    EXPECT_EQ(Legs().paths, (std::vector<std::vector<LatLonPoint>>{{here, there}}));

    Legs() = {};
    // This plane has no path. The answer is still 2, because it depends on the capability alone,
    // but no leg is asked for.
    Plane* const idle = AddPlane(301, 0x2);
    EXPECT_EQ(mission.DeployUnitSensor(idle, 0), 2);
    Plane* const spent = AddPlane(302, 0x2);   // its buoys all dropped
    spent->SetPath(new PositionNode(there));
    EXPECT_EQ(mission.DeployUnitSensor(spent, 0), 2);
    EXPECT_TRUE(Legs().legs.empty());
    EXPECT_TRUE(Legs().paths.empty());

    // Ends the inner override first; the one beneath it is undone when the test's scope closes.
    previousBridge.reset();
}

// The reference covers all 3 aircraft of the record, so the record is taken as it is, with its
// key, and marked with the mission's key. A reference to an unknown record gives null.
TEST_F(MissionAircraftTest, CommittingTakesTheAircraftForTheMission)
{
    AddRecord(home, 1, 3);
    mission.SetKey(4);
    PlaneRecRef* ref = AddRef(HOME, 1, 3, PlaneRecRef::HELD);
    PlaneRec* record = mission.CommitReference(ref);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetKey(), 1);
    EXPECT_EQ(record->missionID, 4);
    EXPECT_EQ(mission.CommitReference(AddRef(HOME, 9, 1)), nullptr);
}

// Only 2 of the 5 are wanted, so they move to a new record, the reference is pointed at it, and
// only that record gets mission 4. Marking the old one would take the other 3 as well.
TEST_F(MissionAircraftTest, CommittingPartOfARecordTakesANewRecordForTheMission)
{
    PlaneRec* rest = AddRecord(home, 1, 5);
    rest->missionID = 1;
    mission.SetKey(4);
    PlaneRecRef* ref = AddRef(HOME, 1, 2, PlaneRecRef::HELD);
    PlaneRec* record = mission.CommitReference(ref);
    ASSERT_NE(record, nullptr);
    EXPECT_NE(record->GetKey(), 1);
    EXPECT_EQ(ref->recordID, record->GetKey());
    EXPECT_EQ(record->count, 2);
    EXPECT_EQ(record->missionID, 4);
    // The aircraft left behind stay with their own mission.
    EXPECT_EQ(rest->count, 3);
    EXPECT_EQ(rest->missionID, 1);
}

TEST_F(MissionAircraftTest, TheLastAircraftToTakeOffStillTakeTheStoredOrder)
{
    AddRecord(home, 1, 2);
    PlaneRecRef* ref = AddRef(HOME, 1, 2);
    // The first two values reach the unit's record as state 7 and target 40, as checked below.
    ref->SetOrder(7, 40, 99);
    AddUnitRecord(200);
    mission.ReduceReference(HOME, 1, 2);
    // The emptied reference must still be the same object, since the order is stored in it.
    // ApplyStoredOrder hands the order on and then drops the reference.
    ASSERT_EQ(mission.FindReference(HOME, 1), ref);
    EXPECT_EQ(ref->count, 0);
    mission.ApplyStoredOrder(HOME, 1, 200);
    const MissionUnitRec* unit = mission.units.Find(200);
    EXPECT_EQ(unit->state, 7);
    EXPECT_EQ(unit->targetID, 40);
    EXPECT_EQ(mission.FindReference(HOME, 1), nullptr);
}

// A record with spareTime 0 has its queued events removed on detaching; any pending time, here 1,
// keeps them.
TEST_F(MissionAircraftTest, DetachingCancelsTheRecordsQueuedEventsOnlyWithNothingPending)
{
    static std::vector<Launch> removed;
    MissionsCalls calls = WithoutMissionAircraftCalls(MissionsCallsSeam().Get());
    calls.removeMissionEvents = [](uint16_t holder, uint16_t record) { removed.push_back({holder, record, 0}); };
    // Lies on top of the fixture's override and is undone when the test body ends, before the
    // fixture removes its own.
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), calls);
    for (const uint32_t pending : {0u, 1u}) {
        removed.clear();
        home->records.DeleteAll();
        AddRecord(home, 1, 3)->spareTime = pending;
        AddRef(HOME, 1, 3);
        // The detached reference belongs to the caller, so it is deleted here.
        delete mission.DetachReference(HOME, 1);
        const std::vector<Launch> expected = pending == 0 ? std::vector<Launch>{{HOME, 1, 0}} : std::vector<Launch>{};
        EXPECT_EQ(removed, expected) << pending;
    }
}

}  // namespace
