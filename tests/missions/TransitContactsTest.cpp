// TransitContactsTest.cpp: how a transit mission takes the contacts of its
// side: verdicts, reach, re-check intervals, task priorities and filing; the
// interceptor choice; what becomes of a task after an attack; the units
// following a contact's news; targets handed to units and the attack
// review; and the emitter orders by state and mission bits.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "annex/TimedRecord.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/AttackOptionSet.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "world/UncertainPoly.h"
#include "TransitWorld.h"

namespace {

using namespace transittest;
using recontest::MISSION_UNIT;

// One bit per class, so rows can combine them. AIR | MISSILE is 0xC and shows which class
// prevails: its task priority is 100 like a lone missile's, yet its re-check with code 0 is 300
// seconds, where a lone missile waits 5.
constexpr uint32_t SURFACE = 0x1;
constexpr uint32_t SUBSURFACE = 0x2;
constexpr uint32_t AIR = 0x4;
constexpr uint32_t MISSILE = 0x8;
constexpr uint32_t FACILITY = 0x20;
constexpr uint32_t TORPEDO = 0x800;

// Sides as the contacts carry them. The rows write the third case, an unidentified contact, as a
// plain 0.
constexpr uint8_t HOSTILE_SIDE = 2;
constexpr uint8_t FRIENDLY_SIDE = 3;

// googletest builds a new fixture for each test, so the world starts afresh there, but the rows of
// a table share one world and must undo what they add.
class TransitContacts : public ::testing::Test, public TransitWorld {
protected:
    TransitContacts()
    {
        // Unit 7 belongs to the mission in every test built on this fixture, so it also counts
        // wherever the mission looks over its units. Its 10 nm reach is what the distances in the
        // rows are set against: 5 and 9 nm lie inside, 11, 30 and 100 outside.
        MakeTransit({North(200 * NM)});
        Put(7, 'S').reachTenths = 100;   // 10 nm of weapon reach
    }
    // A contact 5 nm north, in reach of unit 7.
    Contact& Near(uint16_t id, uint32_t classBits, uint8_t sideID)
    {
        return AddContact(id, classBits, North(5 * NM), sideID);
    }
    // Takes the contact off the record before deleting it; otherwise the list would keep a
    // dangling pointer, and the next row, which often reuses the same id, would meet the old
    // contact. The caller's reference is dead afterwards.
    void Forget(Contact& c)
    {
        record->contacts.Remove(&c);
        delete &c;
    }
    // Keeps the order of the chain, so a comparison with the result checks the filing order as
    // well as the members. An empty chain gives an empty vector.
    std::vector<uint16_t> Chain(const MissionTaskChain& chain)
    {
        std::vector<uint16_t> ids;
        for (const MissionTask* t = chain.First(); t != nullptr; t = t->GetNext())
            ids.push_back(t->targetID);
        return ids;
    }
};

// Verdict 1 is engage, 2 intercept, 5 watch and 0 ignore; the filing test further down shows which
// chain each of them leads to.
TEST_F(TransitContacts, Verdicts)
{
    // The unit behind a missile contact, launched by a ship or by a plane.
    auto& fromShip = Put(60, 'W', TransitState::RELEASED);
    // Contact 60 shares its id with this unit, which leads on to launcher 61. Units 60 and 62 are
    // set up alike but for the launcher's letter: with 'S' behind it the missile is engaged, with
    // 'P' it is watched if its course is known and ignored if not.
    fromShip.launcherID = 61;
    Put(61, 'S', TransitState::RELEASED, North(500 * NM));
    auto& fromPlane = Put(62, 'W', TransitState::RELEASED);
    fromPlane.launcherID = 63;
    Put(63, 'P', TransitState::RELEASED, North(500 * NM));
    const struct {
        uint16_t id;
        uint32_t classBits;
        uint8_t sideID;
        uint8_t hostileAct;
        uint8_t bandFlag;
        uint8_t sticky;
        bool vague;      // an uncertainty area without a firm track
        // Tells watch from ignore for torpedoes and plane-launched missiles: the hostile torpedo
        // gives 5 with a course and 0 without.
        bool course;
        // Raises a hostile surface contact from intercept to engage, but not a vague one: the
        // verdict goes from 2 to 1 with a firm position and stays 2 with an area.
        bool tasked;     // the mission's bit 0x20
        uint16_t verdict;
    } rows[] = {
        // Hostile.
        {60, MISSILE, HOSTILE_SIDE, 0, 0, 0, false, false, false, 1},
        {62, MISSILE, HOSTILE_SIDE, 0, 0, 0, false, true, false, 5},
        {62, MISSILE, HOSTILE_SIDE, 0, 0, 0, false, false, false, 0},
        {60, MISSILE, HOSTILE_SIDE, 0, 0, 0, true, false, false, 0},   // vague: no engage test
        {50, AIR, HOSTILE_SIDE, 0, 0, 0, false, false, false, 1},
        {50, AIR, HOSTILE_SIDE, 0, 0, 0, true, false, false, 2},
        {50, TORPEDO, HOSTILE_SIDE, 0, 0, 0, false, true, false, 5},
        {50, TORPEDO, HOSTILE_SIDE, 0, 0, 0, false, false, false, 0},
        {50, SURFACE, HOSTILE_SIDE, 0, 0, 0, false, false, false, 2},
        {50, SURFACE, HOSTILE_SIDE, 0, 0, 0, false, false, true, 1},
        {50, SURFACE, HOSTILE_SIDE, 0, 0, 0, true, false, true, 2},
        // Friendly: ignored whatever it is.
        {50, AIR, FRIENDLY_SIDE, 1, 0, 0, false, false, false, 0},
        {60, MISSILE, FRIENDLY_SIDE, 0, 0, 0, false, false, false, 0},
        // Unidentified.
        {60, MISSILE, 0, 0, 0, 0, false, false, false, 1},
        {62, MISSILE, 0, 0, 0, 0, false, true, false, 5},
        {60, MISSILE, 0, 0, 1, 0, false, false, false, 0},
        {50, SUBSURFACE, 0, 0, 0, 0, false, false, false, 1},
        {50, SUBSURFACE, 0, 0, 0, 0, true, false, false, 2},
        {50, SURFACE, 0, 1, 0, 0, false, false, false, 1},
        {50, SURFACE, 0, 1, 0, 0, true, false, false, 2},
        {50, SURFACE, 0, 0, 0, 0, false, false, false, 2},
        {50, SURFACE, 0, 0, 0, 0x1, false, false, false, 0},
        {50, SURFACE, 0, 1, 1, 0, false, false, false, 0},
        {50, 0, HOSTILE_SIDE, 0, 0, 0, false, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.id << " class " << row.classBits << " side " << int(row.sideID)
                                        << " verdict " << row.verdict);
        Contact& c = Near(row.id, row.classBits, row.sideID);
        c.hostileAct = row.hostileAct;
        c.bandFlag = row.bandFlag;
        c.stickyFlags = row.sticky;
        if (row.vague)
            c.SetArea(new Uncertain_Poly(North(5 * NM), 4096));
        if (row.course)
            c.knownBits |= ContactKnown::COURSE;
        // Assigned rather than or'ed in, so that the tasked bit of one row cannot carry over into
        // the next.
        transit->missionFlags = TransitFlag::NEW_TRANSIT | (row.tasked ? TransitFlag::TASKED : 0);
        EXPECT_EQ(transit->ClassifyContact(&c, record), row.verdict);
        Forget(c);
    }
}

// A contact is in reach if a unit's weapons cover its range or, for an air contact with a known
// course, if it is heading for a unit.
TEST_F(TransitContacts, ReachByRangeOrHeadingOnly)
{
    // Stands beyond the air contacts at 30 nm, while unit 7 is south of them. Course 0 therefore
    // leads to unit 8, 180 to unit 7 and 90 to neither, and since 30 nm is past unit 7's 10 nm
    // reach, the heading alone decides.
    Put(8, 'S', TransitState::TRAVEL, North(40 * NM));   // no reach of its own
    const struct {
        uint32_t classBits;
        int32_t nm;            // north of the origin
        uint16_t course;       // degrees; with the course known
        bool known;
        // Bit 0x8 rules the contact out whatever the range. The 5 nm row is the one that proves
        // it, because at 11 nm the range would fail anyway.
        uint32_t condition;
        char letter;
        bool inReach;
    } rows[] = {
        {SURFACE, 9, 0, false, 0, 0, true},
        {SURFACE, 11, 0, false, 0, 0, false},
        {SURFACE, 11, 0, false, 0x8, 0, false},
        {SURFACE, 5, 0, false, 0x8, 0, false},    // no target for this mission
        {AIR, 30, 0, true, 0, 0, true},           // heading for unit 8
        {AIR, 30, 180, true, 0, 0, true},         // heading for unit 7
        {AIR, 30, 90, true, 0, 0, false},
        {AIR, 30, 0, false, 0, 0, false},
        {SURFACE, 30, 0, true, 0, 0, false},      // a surface course counts not
        {FACILITY, 5, 0, false, 0, 'B', false},   // a base that does not move
        {FACILITY, 5, 0, false, 0, 'F', true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.classBits << " at " << row.nm << " course " << row.course);
        Contact& c = AddContact(50, row.classBits, North(row.nm * NM), HOSTILE_SIDE);
        // Written even when the course is not known. The air row with course 0 and `known` false
        // checks that the bare number is not used: the same course with the known bit set is in
        // reach.
        c.course = row.course;
        if (row.known)
            c.knownBits |= ContactKnown::COURSE;
        c.conditionBits = row.condition;
        c.typeLetter = static_cast<uint8_t>(row.letter);
        EXPECT_EQ(transit->IsContactInReach(&c, record), row.inReach);
        Forget(c);
    }
}

// A transit that notes, for each contact its scan considers, whether the
// scan finds the contact in reach (the scan answers from its reach memo).
class ReachNotingTransit : public TransitMission {
public:
    using TransitMission::TransitMission;
    using MissionRecord::ScanSide;
    // Replaces the filing of tasks by a note and does not call the base, so a scan with this class
    // leaves the task chains alone.
    void ConsiderContact(Contact* contact, SideContacts* scanned) override
    {
        noted.push_back(IsContactInReach(contact, scanned));
    }
    // One answer per considered contact, in the order of the scan. The test compares by index, so
    // it relies on the scan visiting the contacts in the order they were added.
    std::vector<bool> noted;
};

// Within a scan, the reach of every contact (with and without a course,
// within and beyond each unit's reach, all around two units near the date
// line) is answered as the test asked alone answers it.
TEST_F(TransitContacts, ScanFindsTheReachTheTestAloneFinds)
{
    // Asks every contact alone first, then again through a scan, and compares the two answers one
    // by one. It guards the memo: a shortcut in the scan may save work but must not change a
    // result.
    IDList points;
    auto probe = std::make_unique<ReachNotingTransit>(TransitMission::KIND, "Probe", &points, &side);
    // Taken before the move below, which leaves `probe` empty; the object itself lives on in
    // `transit`.
    ReachNotingTransit& scanning = *probe;
    // The probe takes the place of the fixture's mission before units 20 and 21 are put, so that
    // they are set up with the probe in place.
    transit = std::move(probe);
    // At 179 degrees 50 minutes the date line is 10 minutes of longitude away. At latitude 60 a
    // minute of longitude is about half a nautical mile, so the 80 minutes to either side are some
    // 40 nm, more than unit 20's 30 nm reach.
    const LatLonPoint at{60 * ANGLE_PER_DEGREE, 179 * ANGLE_PER_DEGREE + 50 * ANGLE_PER_MINUTE};
    Put(20, 'S', TransitState::TRAVEL, at).reachTenths = 300;                      // 30 nm
    Put(21, 'S', TransitState::TRAVEL, {at.lat + 70 * ANGLE_PER_MINUTE, at.lon}).reachTenths = 100;   // 10 nm
    std::vector<Contact*> contacts;
    uint16_t id = 100;
    // The grid has 23 steps of latitude, from -60 to 116, and 9 of longitude, which makes 207
    // contacts with ids 100 to 306, clear of the units' ids.
    for (int32_t northNm = -60; northNm <= 120; northNm += 8) {
        for (int32_t eastMinutes = -80; eastMinutes <= 80; eastMinutes += 20) {
            int32_t lon = at.lon + eastMinutes * ANGLE_PER_MINUTE;
            // Brings a longitude past the date line back into range: 20 minutes east of the units
            // is 180 degrees 10 minutes, which becomes -179 degrees 50 minutes.
            if (lon > ANGLE_HALF)
                lon -= ANGLE_FULL;
            // Odd ids are air and even ids surface. As every third id gets a course, both classes
            // occur with and without one: 102 is a surface contact with course 102, 105 an air
            // contact with course 105.
            Contact& c = AddContact(id, (id % 2) != 0 ? AIR : SURFACE, {at.lat + northNm * ANGLE_PER_MINUTE, lon},
                                    HOSTILE_SIDE);
            if (id % 3 == 0) {
                c.knownBits |= ContactKnown::COURSE;
                c.course = static_cast<uint16_t>(id % 360);
            }
            contacts.push_back(&c);
            ++id;
        }
    }
    std::vector<bool> alone;
    size_t within = 0;
    for (Contact* c : contacts) {
        // Asked outside any scan, so this answer does not come from the reach memo of one.
        alone.push_back(scanning.IsContactInReach(c, record));
        within += alone.back() ? 1 : 0;
        // Marks the contact as changed for the scan below, which is expected to consider every one
        // of them.
        c->changeBits = 0x1;
    }
    // Makes sure that both answers occur often enough. If nearly all contacts were out of reach, a
    // scan that always said no could pass the comparison.
    ASSERT_GT(within, 10u);
    ASSERT_LT(within, contacts.size() / 2);

    scanning.ScanSide(*record);
    // Stops the test if the scan skipped or repeated a contact, since the loop below would then
    // pair the wrong answers or read past the end of `noted`.
    ASSERT_EQ(scanning.noted.size(), contacts.size());
    for (size_t i = 0; i < contacts.size(); ++i)
        EXPECT_EQ(scanning.noted[i], alone[i]) << "contact " << contacts[i]->GetKey();
}

// The wait follows from the verdict code, the class and the side. A friendly contact waits 3600
// seconds with code 0 or 2, but with code 5 a friendly air contact is checked after 15 like any
// other. A torpedo gets 120 with code 5 as well as with code 0.
TEST_F(TransitContacts, RecheckIntervals)
{
    const struct {
        uint16_t code;
        uint32_t classBits;
        uint8_t sideID;
        uint32_t seconds;
    } rows[] = {
        {1, AIR, HOSTILE_SIDE, 15}, {1, MISSILE, HOSTILE_SIDE, 1}, {1, SURFACE, HOSTILE_SIDE, 120},
        {5, AIR | 0x10, 0, 15}, {5, TORPEDO, 0, 120}, {5, AIR, FRIENDLY_SIDE, 15},
        {2, AIR, HOSTILE_SIDE, 60}, {0, MISSILE, 0, 5}, {0, TORPEDO, HOSTILE_SIDE, 120},
        {2, SURFACE, 0, 300}, {0, AIR | MISSILE, HOSTILE_SIDE, 300},
        {0, AIR, FRIENDLY_SIDE, 3600}, {2, MISSILE, FRIENDLY_SIDE, 3600}, {0, SURFACE, FRIENDLY_SIDE, 3600},
    };
    for (const auto& row : rows) {
        Contact& c = Near(50, row.classBits, row.sideID);
        transit->ScheduleContactCheck(&c, row.code);
        EXPECT_EQ(c.pendingHold, row.seconds) << row.code << " " << row.classBits << " " << int(row.sideID);
        Forget(c);
    }
}

// Missiles and torpedoes come first with 100, then aircraft with 90; surface and subsurface
// contacts get 10.
TEST_F(TransitContacts, TaskPriorities)
{
    const struct {
        uint32_t classBits;
        // Matters for air contacts: 0x6000 and 0x6100 bring the priority down from 90 to 20,
        // 0x6200 leaves it at 90. The subsurface row with 0x6000 keeps its usual 10.
        uint16_t kindWord;
        uint16_t priority;
    } rows[] = {
        {MISSILE, 0, 100}, {AIR | MISSILE, 0, 100}, {AIR, 0, 90}, {AIR, 0x6000, 20}, {AIR, 0x6100, 20},
        {AIR, 0x6200, 90}, {TORPEDO, 0, 100}, {SURFACE, 0, 10}, {SUBSURFACE, 0x6000, 10},
    };
    for (const auto& row : rows) {
        Contact& c = Near(50, row.classBits, HOSTILE_SIDE);
        c.bandWord = row.kindWord;
        MissionTask* const task = transit->MakeTask(&c);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->targetID, 50);
        EXPECT_EQ(task->priority, row.priority) << row.classBits << " " << row.kindWord;
        // MakeTask only builds the task and files it in no chain, so the test has to delete it.
        delete task;
        Forget(c);
    }
}

TEST_F(TransitContacts, ContactsAreFiledOnceByVerdictAndPriority)
{
    Contact& air = Near(50, AIR, HOSTILE_SIDE);          // engage, 90
    Contact& missile = Near(51, MISSILE, 0);             // engage, 100 (no unit behind it: watch? no course)
    Contact& vagueAir = Near(52, AIR, HOSTILE_SIDE);     // intercept
    vagueAir.SetArea(new Uncertain_Poly(North(5 * NM), 4096));
    Contact& marked = Near(53, SURFACE, 0);              // intercept, but someone is on it
    marked.hostileAct = 1;
    // With a hostile act and a vague position this contact would get verdict 2, but bit 0x2 keeps
    // it from being filed. Its re-check is still scheduled, as the 300 seconds below show.
    marked.stickyFlags = 0x2;
    marked.SetArea(new Uncertain_Poly(North(5 * NM), 4096));
    Contact& torpedo = Near(54, TORPEDO, HOSTILE_SIDE);  // watch
    torpedo.knownBits |= ContactKnown::COURSE;
    Contact& friendly = Near(55, AIR, FRIENDLY_SIDE);    // ignored
    // Gives missile contact 51 a unit with the same id. It must be there before the contacts are
    // considered, because a missile is judged by the unit behind it.
    Put(51, 'W', TransitState::RELEASED, North(500 * NM));

    // Three contacts come round a second time, one for each chain, to show that a contact already
    // filed gets no second task.
    for (Contact* c : {&air, &missile, &vagueAir, &marked, &torpedo, &friendly, &air, &vagueAir, &torpedo})
        transit->ConsiderContact(c, record);
    // The missile is considered after the aircraft but stands first, as its priority of 100 beats
    // 90.
    EXPECT_EQ(Chain(transit->engageTasks), (std::vector<uint16_t>{51, 50}));
    EXPECT_EQ(Chain(transit->keptTasks), (std::vector<uint16_t>{52}));
    EXPECT_EQ(Chain(transit->watchTasks), (std::vector<uint16_t>{54}));
    // Considering the contacts sets this bit, and the bit in turn changes later verdicts: it is
    // what raises a hostile surface contact from 2 to 1.
    EXPECT_NE(transit->missionFlags & TransitFlag::TASKED, 0u);
    EXPECT_EQ(marked.pendingHold, 300u);    // intercept code, surface class
    EXPECT_EQ(friendly.pendingHold, 3600u);
    EXPECT_EQ(air.pendingHold, 15u);
}

class TransitInterceptors : public TransitContacts {
protected:
    TransitInterceptors()
    {
        // The lambda reaches the list through a static pointer, which needs no capture. Each
        // constructor points it at its own `detached`, since the list of the previous test's
        // fixture is gone by then.
        static std::vector<std::pair<uint16_t, uint16_t>>* seen = nullptr;
        seen = &detached;
        // Reads the current bridge, changes one call and puts it back, so the other calls stay as
        // they were set before.
        UnitsCalls bridge = UnitsCallsSeam().Get();
        bridge.detachFromGroup = [](uint16_t groupID, uint16_t unitID) { seen->emplace_back(groupID, unitID); };
        UnitsCallsSeam().Set(bridge);
    }
    // A hostile air contact 100 nm north wanting `needed` interceptors, with
    // its intercept task kept.
    Contact& Target(uint16_t id, uint16_t needed)
    {
        Contact& c = AddContact(id, AIR, North(100 * NM), HOSTILE_SIDE);
        // Fills the three entries alike, so the need is the same whichever of them the mission
        // reads.
        c.threat[2] = c.threat[3] = c.threat[4] = needed;
        // Files the task directly instead of through ConsiderContact, so these tests depend on the
        // interceptor choice and not on the verdict.
        transit->keptTasks.Append(new MissionTask(id));
        return c;
    }
    // The distance counts back from the target at 100 nm: 40 puts the unit 60 nm north of the
    // origin. A smaller number is nearer the target and so earlier there.
    ReconUnit& Candidate(uint16_t id, int32_t nmSouthOfTarget, uint16_t rank, int16_t s = TransitState::TRAVEL,
                         char letter = 'P')
    {
        ReconUnit& u = Put(id, letter, s, North((100 - nmSouthOfTarget) * NM));
        u.reachTenths = 50;
        // The choice reads this field as a rank: lower goes first, and 1000 is the last value that
        // is still sent.
        Item(id).memberCount = rank;
        return u;
    }
    std::vector<std::pair<uint16_t, uint16_t>> detached;
};

// Rank decides before time, and time decides among equal ranks. Unit 9 is nearest of the free
// planes but loses on rank; unit 10 replaces unit 8 because 30 nm beats 40; unit 11 only ties with
// unit 10 and does not displace it.
TEST_F(TransitInterceptors, ChoiceByRankThenTime)
{
    Contact& c = Target(50, 1);
    Candidate(8, 40, 0);
    Candidate(9, 20, 2);      // nearer, but a worse rank than the first choice
    Candidate(10, 30, 0);     // nearer with as good a rank: taken
    Candidate(11, 30, 0);     // as near: not earlier
    Candidate(12, 10, 0, TransitState::INTERCEPT);   // busy
    Candidate(13, 10, 0, TransitState::TRAVEL, 'A');   // air groups are not sent
    transit->OnSideScanned(record);
    EXPECT_EQ(Item(10).state, TransitState::INTERCEPT);
    EXPECT_EQ(Item(10).targetID, 50);
    // Unit 12 is left out because it was already intercepting before the pass. Unit 7 is the
    // fixture's own ship.
    for (const uint16_t other : {7, 8, 9, 11, 13})
        EXPECT_EQ(Item(other).state, TransitState::TRAVEL) << other;
    EXPECT_EQ(c.stickyFlags & TransitContact::INTERCEPTOR, TransitContact::INTERCEPTOR);
    ASSERT_EQ(Notes().paths.size(), 1u);
    EXPECT_EQ(Notes().paths[0].first, 10);
    // The candidates are gathered in `extraIDs` during the pass, and none may be left there
    // afterwards.
    EXPECT_TRUE(Ids(transit->extraIDs).empty());
}

TEST_F(TransitInterceptors, InterceptorsUntilTheirCapacityMeetsTheNeed)
{
    Target(50, 3);
    // The units stand 18 to 22 nm from the target, so they are taken in order of id. After unit 8
    // the capacity is 2, short of 3; unit 9 brings it to 4 and the choice ends.
    for (uint16_t id = 8; id <= 12; ++id)
        Candidate(id, 10 + id, 0).ratings = 2;
    transit->OnSideScanned(record);
    std::vector<uint16_t> sent;
    for (uint16_t id = 8; id <= 12; ++id)
        if (Item(id).state == TransitState::INTERCEPT)
            sent.push_back(id);
    EXPECT_EQ(sent, (std::vector<uint16_t>{8, 9}));   // 2 + 2 reach 3
}

TEST_F(TransitInterceptors, NoneAboveTheWorstRankAndNoneForAMarkedContact)
{
    Contact& c = Target(50, 1);
    Candidate(8, 10, 1001);
    transit->OnSideScanned(record);
    EXPECT_EQ(Item(8).state, TransitState::TRAVEL);
    EXPECT_EQ(c.stickyFlags, 0);

    // Moves the unit just inside the rank limit, so in the next pass the contact's mark is the one
    // thing that can hold it back. The last pass clears the mark and the unit goes. All three
    // passes work on the same kept task.
    Item(8).memberCount = 1000;
    c.stickyFlags = TransitContact::INTERCEPTOR;
    transit->OnSideScanned(record);
    EXPECT_EQ(Item(8).state, TransitState::TRAVEL);
    c.stickyFlags = 0;
    transit->OnSideScanned(record);
    EXPECT_EQ(Item(8).state, TransitState::INTERCEPT);
}

TEST_F(TransitInterceptors, GroupMemberIsDetachedAndRemembersItsGroup)
{
    Target(50, 1);
    Candidate(8, 10, 0);
    // Puts the unit in group 30. Being sent must both ask the bridge to detach it and keep the old
    // leader in `savedLeaderID`.
    Item(8).leaderID = 30;
    transit->OnSideScanned(record);
    EXPECT_EQ(Item(8).state, TransitState::INTERCEPT);
    EXPECT_EQ(Item(8).savedLeaderID, 30);
    EXPECT_EQ(detached, (std::vector<std::pair<uint16_t, uint16_t>>{{30, 8}}));
}

// A candidate left over from an earlier pass that has been given other work
// since is not sent.
TEST_F(TransitInterceptors, CandidatesAreGatheredAfreshAtEveryPass)
{
    Target(50, 1);
    Candidate(8, 10, 0, TransitState::FIGHTING);
    // Plants the leftover candidate. At 10 nm it would win over unit 9 at 60 nm if the old list
    // were still used.
    transit->extraIDs.Insert(new IDNode(8));
    Candidate(9, 60, 0);
    transit->OnSideScanned(record);
    EXPECT_EQ(Item(8).state, TransitState::FIGHTING);
    EXPECT_EQ(Item(9).state, TransitState::INTERCEPT);
}

// A task is filed again when its option has 0x100 and the result has 0x1; other result bits do not
// matter, as 0x9 shows. A finished task, a band flag or sticky bit 0x8 on the contact prevents it.
// Option bit 0x400 turns the radar back on, whether or not the task is filed again.
TEST_F(TransitContacts, TaskAfterAnAttack)
{
    Put(8, 'S', TransitState::TRAVEL_TARGET);
    const struct {
        uint16_t optionFlags;
        uint32_t resultFlags;
        uint8_t done;
        uint8_t bandFlag;
        uint8_t sticky;
        bool refiled;
        bool radar;   // unit 8's radar back on
    } rows[] = {
        {0x100, 0x1, 0, 0, 0, true, false},
        {0x100, 0x9, 0, 0, 0, true, false},
        {0x100, 0x8, 0, 0, 0, false, false},
        {0x100, 0x0, 0, 0, 0, false, false},
        {0x000, 0x1, 0, 0, 0, false, false},
        {0x100, 0x1, 1, 0, 0, false, false},
        {0x100, 0x1, 0, 1, 0, false, false},
        {0x100, 0x1, 0, 0, 0x8, false, false},
        {0x500, 0x1, 0, 0, 0, true, true},
        {0x400, 0x0, 0, 0, 0, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.optionFlags << " " << row.resultFlags);
        Contact& c = Near(50, SURFACE, HOSTILE_SIDE);
        c.bandFlag = row.bandFlag;
        c.stickyFlags = row.sticky;
        auto* task = new MissionTask(50);
        task->changed = row.done;
        auto* option = new TimedRecord();
        // Names the unit that the option belongs to, and so the one whose radar is switched.
        option->idA = 8;
        option->resultBits = row.optionFlags;
        task->options.Append(option);
        Notes().sensors.clear();
        Item(8).markBits = 0;
        // Hands the task over: it ends up either in the kept chain or discarded, so the test must
        // not delete or use it afterwards.
        transit->KeepTask(task, row.resultFlags, &c);
        EXPECT_EQ(Chain(transit->keptTasks), row.refiled ? std::vector<uint16_t>{50} : std::vector<uint16_t>{});
        EXPECT_EQ(!Notes().sensors.empty(), row.radar);
        if (row.radar) {
            // The order packs the mode above the kind: 2 << 8 | 1 is 513, mode 2 (on) for kind 1
            // (radar).
            EXPECT_EQ(std::get<1>(Notes().sensors[0]), 2u << 8 | 1u);
        }
        transit->keptTasks.DeleteAll();
        Taken();
        Forget(c);
    }
    transit->KeepTask(new MissionTask(50), 0x1, nullptr);   // no contact: the task goes
    EXPECT_EQ(transit->keptTasks.First(), nullptr);
}

// News of a contact moves the units that have it as their target. Condition bit 0x8 sends them
// back to travelling, and a friendly contact does so too unless it has committed a hostile act. A
// firm position turns closing or fighting units to intercept; a vague one leaves a closing unit as
// it is. A shadowing unit does not react here.
TEST_F(TransitContacts, UnitsFollowTheNewsOfTheirTarget)
{
    const struct {
        int16_t state;
        uint8_t sideID;
        uint32_t condition;
        uint8_t hostileAct;
        uint16_t change;
        bool vague;
        int16_t next;
        bool markKept;
    } rows[] = {
        {TransitState::INTERCEPT, HOSTILE_SIDE, 0x8, 0, 1, false, TransitState::TRAVEL, false},
        {TransitState::INTERCEPT, FRIENDLY_SIDE, 0, 0, 1, false, TransitState::TRAVEL, true},
        {TransitState::INTERCEPT, FRIENDLY_SIDE, 0, 1, 1, false, TransitState::INTERCEPT, true},
        {TransitState::INTERCEPT, HOSTILE_SIDE, 0, 0, 1, false, TransitState::INTERCEPT, true},
        {TransitState::CLOSING, HOSTILE_SIDE, 0x8, 0, 1, false, TransitState::TRAVEL, false},
        {TransitState::CLOSING, HOSTILE_SIDE, 0, 0, 1, false, TransitState::INTERCEPT, true},
        {TransitState::CLOSING, HOSTILE_SIDE, 0, 0, 1, true, TransitState::CLOSING, true},
        {TransitState::FIGHTING, HOSTILE_SIDE, 0x8, 0, 1, false, TransitState::TRAVEL, true},
        {TransitState::FIGHTING, HOSTILE_SIDE, 0, 0, 1, false, TransitState::INTERCEPT, true},
        {TransitState::SHADOW, HOSTILE_SIDE, 0x8, 0, 1, false, TransitState::SHADOW, true},
    };
    Put(50, 'S', TransitState::RELEASED, North(500 * NM));   // the unit the contact stands for
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " side " << int(row.sideID) << " cond " << row.condition);
        Put(8, 'S', row.state);
        Item(8).targetID = 50;
        Item(8).targetClass = SURFACE;
        Contact& c = Near(50, SURFACE, row.sideID);
        c.conditionBits = row.condition;
        c.hostileAct = row.hostileAct;
        c.changeBits = row.change;
        // Set beforehand so that its removal can be seen. The rows expect it to go when an
        // intercepting or closing unit loses its target to condition 0x8, but to stay when the
        // unit was fighting.
        c.stickyFlags = TransitContact::INTERCEPTOR;
        if (row.vague)
            c.SetArea(new Uncertain_Poly(North(5 * NM), 4096));
        transit->ConsiderContact(&c, record);
        EXPECT_EQ(Item(8).state, row.next);
        EXPECT_EQ((c.stickyFlags & TransitContact::INTERCEPTOR) != 0, row.markKept);
        bool stepped = false;
        for (const auto& e : Taken())
            stepped = stepped || (std::get<0>(e) == MISSION_UNIT && std::get<1>(e) == 8);
        // The unit gets a step event exactly when its state changes, so that it acts on the new
        // state.
        EXPECT_EQ(stepped, row.next != row.state);
        // Considering the contact may also have filed a task for it. The next row uses id 50 again
        // and must not find that task.
        transit->engageTasks.DeleteAll();
        transit->keptTasks.DeleteAll();
        Drop(8);
        Forget(c);
    }
}

TEST_F(TransitContacts, TargetsHandedToUnits)
{
    const struct {
        int16_t state;
        char letter;
        uint8_t airOnly;
        uint8_t handOver;   // the record's hand-over byte
        int16_t next;
        bool stepped;       // dropped its orders and stepped again
        bool emitters;      // its emitters set instead
    } rows[] = {
        {TransitState::INTERCEPT, 'S', 0, 0, TransitState::FIGHTING, true, false},
        {TransitState::INTERCEPT, 'S', 1, 0, TransitState::FIGHTING, true, false},   // air-only counts not
        {TransitState::INTERCEPT, 'P', 1, 0, TransitState::INTERCEPT, false, true},
        {TransitState::TRAVEL, 'P', 1, 0, TransitState::TRAVEL_TARGET, true, false},
        {TransitState::NEW, 'S', 0, 1, TransitState::TRAVEL_TARGET, false, true},
        {TransitState::SHADOW, 'S', 0, 0, TransitState::SHADOW, false, true},
        {TransitState::SHADOW, 'S', 0, 1, TransitState::SHADOW, false, false},
    };
    // Emitter orders are posted once the mission has started; without this bit the `emitters`
    // column could not be told from no reaction.
    transit->missionFlags |= TransitFlag::STARTED;
    Contact& c = Near(50, SURFACE, HOSTILE_SIDE);
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " " << row.letter << " " << int(row.airOnly));
        Put(8, row.letter, row.state);
        Item(8).isFormation = row.handOver;
        Notes().sensors.clear();
        transit->OnEngageResult(8, 1, &c, row.airOnly);
        EXPECT_EQ(Item(8).state, row.next);
        // The target is checked only where the unit accepted it, which is where its state changed.
        if (row.next != row.state) {
            EXPECT_EQ(Item(8).targetID, 50);
        }
        const auto events = Taken();
        // Looks at the last event, because dropping the old orders may come before the new step.
        const bool stepped = !events.empty() && std::get<0>(events.back()) == MISSION_UNIT;
        EXPECT_EQ(stepped, row.stepped);
        EXPECT_EQ(!Notes().sensors.empty(), row.emitters);
        Drop(8);
    }
    // A member hands the target to its leader in the mission.
    Put(9, 'S', TransitState::TRAVEL);
    // The membership is set twice, as the parent of the unit and as the leader in its mission
    // entry. The leader takes the target and changes state, while unit 8 goes on travelling.
    Put(8, 'S', TransitState::TRAVEL).SetParentID(9);
    Item(8).leaderID = 9;
    transit->OnEngageResult(8, 0, &c, 0);
    EXPECT_EQ(Item(9).state, TransitState::TRAVEL_TARGET);
    EXPECT_EQ(Item(8).state, TransitState::TRAVEL);
}

// A unit with no ratings left goes back to travelling even if it has targeting records. With
// ratings but no records, a fighting unit returns to intercepting the same target, while one
// travelling to its target gives it up. With both, it fights on.
TEST_F(TransitContacts, AttackReview)
{
    const struct {
        int16_t state;
        int32_t ratings;
        bool contacts;
        int16_t next;
        uint16_t target;
    } rows[] = {
        {TransitState::TRAVEL_TARGET, 0, true, TransitState::TRAVEL, 0},
        {TransitState::FIGHTING, 0, false, TransitState::TRAVEL, 0},
        {TransitState::FIGHTING, 1, false, TransitState::INTERCEPT, 50},
        {TransitState::TRAVEL_TARGET, 1, false, TransitState::TRAVEL, 0},
        {TransitState::FIGHTING, 1, true, TransitState::FIGHTING, 50},
        {TransitState::INTERCEPT, 0, false, TransitState::INTERCEPT, 50},   // not reviewed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.state << " " << row.ratings << " " << row.contacts);
        ReconUnit& u = Put(8, 'S', row.state);
        u.ratings = row.ratings;
        if (row.contacts)
            u.TargetingRecords().Insert(new AttackOptionSet(20));
        Item(8).targetID = 50;
        Item(8).targetClass = SURFACE;
        Item(8).markBits = UNIT_POSTURE_APPLIED;
        transit->CheckIdleState(&Item(8));
        EXPECT_EQ(Item(8).state, row.next);
        EXPECT_EQ(Item(8).targetID, row.target);
        // A change of state must clear the posture mark, so that the emitters are set again for
        // the new state. The fighting unit that stays as it is must keep its mark.
        const bool reviewed = row.next != row.state || row.next == TransitState::INTERCEPT;
        if (row.state != TransitState::INTERCEPT) {
            EXPECT_EQ((Item(8).markBits & UNIT_POSTURE_APPLIED) == 0, reviewed);
        }
        Taken();
        Drop(8);
    }
}

// Kind 1 is radar, 5 sonar and 7 ECM; mode 2 is on and 3 is off. On the way to a target the state
// overrides the mission bits: radar comes on despite RADAR_OFF, and ECM starts at 0 instead of
// 900. Planes and air groups get no sonar order in the mixed rows, and with both radar bits set,
// on wins.
TEST_F(TransitContacts, EmittersByStateAndMissionBits)
{
    using Orders = std::vector<std::tuple<uint16_t, uint32_t, uint16_t>>;   // unit, mode << 8 | kind, first time
    const uint32_t mixed = MissionFlag::RADAR_OFF | MissionFlag::SONAR_ON | MissionFlag::ECM_PERIODIC;
    const struct {
        uint32_t flags;
        char letter;
        int16_t state;
        // Decides the sonar of a closing unit against the mission bits: with a path it is on
        // despite SONAR_OFF, without one it is off despite SONAR_ON.
        bool path;
        Orders orders;
    } rows[] = {
        {mixed, 'S', TransitState::TRAVEL, false, {{8, 3 << 8 | 1, 0}, {8, 2 << 8 | 7, 900}, {8, 2 << 8 | 5, 0}}},
        {mixed, 'P', TransitState::TRAVEL, false, {{8, 3 << 8 | 1, 0}, {8, 2 << 8 | 7, 900}}},
        {mixed, 'A', TransitState::TRAVEL, false, {{8, 3 << 8 | 1, 0}, {8, 2 << 8 | 7, 900}}},
        {mixed, 'S', TransitState::TRAVEL_TARGET, false, {{8, 2 << 8 | 1, 0}, {8, 2 << 8 | 7, 0}, {8, 2 << 8 | 5, 0}}},
        {TransitFlag::NEW_TRANSIT, 'U', TransitState::SHADOW, false,
         {{8, 3 << 8 | 1, 0}, {8, 2 << 8 | 7, 0}, {8, 2 << 8 | 5, 0}}},
        {TransitFlag::NEW_TRANSIT, 'U', TransitState::SHADOW_BEGUN, false,
         {{8, 3 << 8 | 1, 0}, {8, 3 << 8 | 7, 0}, {8, 2 << 8 | 5, 0}}},
        {MissionFlag::SONAR_OFF, 'S', TransitState::CLOSING, true, {{8, 2 << 8 | 5, 0}}},
        {MissionFlag::SONAR_ON, 'S', TransitState::CLOSING, false, {{8, 3 << 8 | 5, 0}}},
        {MissionFlag::RADAR_ON | MissionFlag::RADAR_OFF, 'S', TransitState::TRAVEL, false, {{8, 2 << 8 | 1, 0}}},
        {MissionFlag::RADAR_PERIODIC | MissionFlag::SONAR_PERIODIC, 'S', TransitState::TRAVEL, false,
         {{8, 2 << 8 | 1, 1800}, {8, 2 << 8 | 5, 900}}},
        {0, 'S', TransitState::TRAVEL, false, {}},
    };
    // The first times of 900 and 1800 seconds in the rows are expected with these defaults in
    // force. Whatever the calls do to `missionFlags` is overwritten by each row.
    transit->DefaultSettingGroup1();
    transit->DefaultSettingGroup2();
    transit->DefaultSettingGroup3();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.flags << " " << row.letter << " " << row.state);
        ReconUnit& u = Put(8, row.letter, row.state);
        if (row.path)
            u.SetPath(new PositionNode(North(NM)));
        transit->missionFlags = row.flags | TransitFlag::STARTED;
        Notes().sensors.clear();
        transit->SetUnitPosture(8, &Item(8));
        EXPECT_EQ(Notes().sensors, row.orders);
        EXPECT_EQ(Item(8).markBits & UNIT_POSTURE_APPLIED, UNIT_POSTURE_APPLIED);
        // Once per state change.
        Notes().sensors.clear();
        // The mark set by the first call makes this one post nothing. Dropping the unit at the end
        // of the row lets the next row begin with a new entry.
        transit->SetUnitPosture(8, &Item(8));
        EXPECT_TRUE(Notes().sensors.empty());
        Taken();
        Drop(8);
    }
    // Before any unit was stepped nothing is posted, but the mark is set.
    Put(8, 'S', TransitState::TRAVEL);
    // Plain assignment, so the STARTED bit left by the last row is gone.
    transit->missionFlags = TransitFlag::NEW_TRANSIT;
    Notes().sensors.clear();
    transit->SetUnitPosture(8, &Item(8));
    EXPECT_TRUE(Notes().sensors.empty());
    EXPECT_EQ(Item(8).markBits & UNIT_POSTURE_APPLIED, UNIT_POSTURE_APPLIED);
}

} // namespace
