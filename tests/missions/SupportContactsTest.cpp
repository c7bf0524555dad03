// SupportContactsTest.cpp: how a support mission takes the contacts of its
// side: reach, verdicts, re-check delays, priorities, the chains the tasks
// go to, tasks kept after an attack pass, units already on a contact, and the
// Recon Ship's units sent to close on contacts nobody has identified.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "annex/TimedRecord.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "units/UnitsCalls.h"
#include "world/UncertainPoly.h"
#include "SupportWorld.h"

namespace {

using namespace supporttest;
using Events = std::vector<std::tuple<uint8_t, uint16_t, uint16_t>>;

// Checks a support mission against contacts placed due north of the origin, at distances inside or
// outside the reaches of its ships. ContactsWorld supplies the mission and ship 7, and
// SendingWorld adds a second ship and two watched contacts. The tests set contact and unit fields
// directly, call the mission, and read the outcome from return values, task chains, unit entries,
// notes and the drained event queue. These constants are single class bits, so a row can combine
// one with another, as in AIR | 0x10.
constexpr uint32_t SURFACE = 0x1;
constexpr uint32_t SUBSURFACE = 0x2;
constexpr uint32_t AIR = 0x4;
constexpr uint32_t MISSILE = 0x8;
constexpr uint32_t GROUND = 0x20;
constexpr uint32_t TORPEDO = 0x800;

// A Recon Ship mission with ship 7 at the origin: 10 nm of weapon reach,
// 30 nm of detection reach.
class ContactsWorld : public SupportWorld {
public:
    ContactsWorld()
    {
        MakeSupport({North(200 * NM)});
        Ship(7);
    }
    SupportUnit& Ship(uint16_t id, const LatLonPoint& at = {})
    {
        SupportUnit& unit = Join(id, 'S', SupportState::TRAVEL, at);
        // Weapon reach is held in tenths of a mile, so 100 means 10 nm, while the sensor field is
        // in whole miles. A contact at 5 nm is thus within both, one at 20 nm within detection
        // only, and one at 50 nm within neither.
        unit.reachTenths = 100;
        unit.sensorNM = 30;
        return unit;
    }
    // A contact `nm` north of the origin.
    Contact& At(uint16_t id, uint32_t classBits, int32_t nm, uint8_t sideID = 2)
    {
        // Side 2, the default, is hostile to the mission's side, 3 is friendly and 0 stands for no
        // known side.
        return AddContact(id, classBits, North(nm * NM), sideID);
    }
    // Contacts made by At() lie north of the origin, so course 180 leads straight to a ship there.
    // The known bit is set along with the value, to mark the course as one the side has learned.
    static void HeadSouth(Contact& c)
    {
        c.knownBits |= ContactKnown::COURSE;
        c.course = 180;
    }
    // Drops the sensor events so that a test can compare the rest exactly. It drains the queue
    // through Taken(), so the dropped events are gone as well.
    Events Moves()
    {
        Events moves;
        for (const auto& e : Taken())
            if (std::get<0>(e) != SET_SENSORS)
                moves.push_back(e);
        return moves;
    }
};

// The test framework builds a new fixture for each test, so marks, tasks and contacts do not carry
// over from one test to the next. Rows within one test do share the world unless they build their
// own.
class SupportContacts : public ::testing::Test, public ContactsWorld {};

TEST_F(SupportContacts, ReachByClassDistanceAndHeading)
{
    const struct {
        const char* name;
        uint32_t classBits;
        int32_t nm;
        bool headsAtUnit;
        // These two go to bandFlag and stickyFlags. In stickyFlags, 0x2 is the mark of units
        // already closing on the contact, which takes it out of reach even at 1 nm.
        uint8_t lost, closing;
        uint32_t condition;
        bool expected;
    } rows[] = {
        {"surface within detection reach", SURFACE, 20, false, 0, 0, 0, true},
        {"surface beyond it", SURFACE, 40, false, 0, 0, 0, false},
        {"surface beyond it, heading here", SURFACE, 40, true, 0, 0, 0, false},
        {"air beyond it, heading here", AIR, 40, true, 0, 0, 0, true},
        {"air beyond it, heading away", AIR | 0x10, 40, false, 0, 0, 0, false},
        {"torpedo near, not heading here", TORPEDO, 1, false, 0, 0, 0, false},
        {"torpedo heading here", TORPEDO, 1, true, 0, 0, 0, true},
        {"subsurface is never in reach", SUBSURFACE, 1, true, 0, 0, 0, false},
        {"ground is never in reach", GROUND, 1, true, 0, 0, 0, false},
        {"lost", SURFACE, 1, false, 1, 0, 0, false},
        {"units already closing", SURFACE, 1, false, 0, 0x2, 0, false},
        {"finished as a target", SURFACE, 1, false, 0, 0, 0x8, false},
    };
    // The id is raised before use, so the first contact is 41 and each row has a contact of its
    // own, untouched by the marks of earlier rows.
    uint16_t id = 40;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Contact& c = At(++id, row.classBits, row.nm);
        if (row.headsAtUnit)
            HeadSouth(c);
        else if (row.classBits & (AIR | TORPEDO)) {
            // An aircraft or torpedo that is not heading for the ship gets a known course due
            // north, so the row tests a course leading away and not merely an unknown one. At 40
            // nm, past the 30 nm of detection, the course alone decides for an aircraft.
            c.knownBits |= ContactKnown::COURSE;
            c.course = 0;
        }
        c.bandFlag = row.lost;
        c.stickyFlags = row.closing;
        c.conditionBits = row.condition;
        EXPECT_EQ(support->IsContactInReach(&c, record), row.expected);
    }
    // A missing contact is simply out of reach; the call must not read it.
    EXPECT_FALSE(support->IsContactInReach(nullptr, record));
}

// The rows fix what each verdict number means: 1 for a firm target within weapon reach, 2 for a
// contact of no side that is not identified, 4 for a target too far or not firm, 5 for a torpedo
// on its way, and 0 for one to leave alone. A hostile ship at 20 nm, for example, is past the 10
// nm of weapons but within the 30 nm of detection, and so gets 4.
TEST_F(SupportContacts, Verdicts)
{
    const struct {
        const char* name;
        uint32_t classBits;
        int32_t nm;
        uint8_t sideID;       // 2 hostile, 3 friendly
        uint8_t identified;
        bool area;
        bool course;          // heading at the unit
        uint16_t expected;
    } rows[] = {
        {"hostile within weapon reach", SURFACE, 5, 2, 0, false, false, 1},
        {"hostile beyond weapon reach", SURFACE, 20, 2, 0, false, false, 4},
        {"hostile within reach, not firm", SURFACE, 5, 2, 0, true, false, 4},
        {"friendly", SURFACE, 5, 3, 0, false, false, 0},
        {"hostile torpedo on its way", TORPEDO, 1, 2, 0, false, true, 5},
        {"no side, not identified", SURFACE, 5, 0, 0, false, false, 2},
        {"no side, identified, within reach", SURFACE, 5, 0, 1, false, false, 1},
        {"no side, identified, beyond reach", SURFACE, 20, 0, 1, false, false, 4},
        {"no side, identified, not firm", SURFACE, 5, 0, 1, true, false, 4},
        {"torpedo of no side on its way", TORPEDO, 1, 0, 0, false, true, 5},
        {"missile of no side from nowhere", MISSILE, 5, 0, 0, false, false, 0},
        {"hostile missile from nowhere", MISSILE, 5, 2, 0, false, false, 0},
        {"subsurface", SUBSURFACE, 1, 2, 0, false, false, 0},
        {"no class", 0, 1, 2, 0, false, false, 0},
        {"out of every reach", SURFACE, 50, 2, 0, false, false, 0},
    };
    uint16_t id = 40;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Contact& c = At(++id, row.classBits, row.nm, row.sideID);
        // The identified column is stored in hostileAct. It matters for contacts of no side: at 5
        // nm, setting it turns verdict 2 into 1.
        c.hostileAct = row.identified;
        // Giving the contact an area, even one at its own position, makes it not firm. The same
        // hostile ship at 5 nm then falls from verdict 1 to 4.
        if (row.area)
            c.SetArea(new Uncertain_Poly(North(row.nm * NM), 0));
        if (row.course)
            HeadSouth(c);
        EXPECT_EQ(support->ClassifyContact(&c, record), row.expected);
    }
    EXPECT_EQ(support->ClassifyContact(nullptr, record), 0);
}

// The verdict is passed in and not worked out, so a row may pair it freely with a class and side.
// A friendly contact waits 3600 seconds whatever its class. For the others both verdict and class
// count: a torpedo waits 120 seconds under verdict 5 but 300 under 4, and with verdict 0 aircraft
// and missiles wait 180 while ships and submarines wait 600.
TEST_F(SupportContacts, RecheckDelays)
{
    const struct {
        uint16_t verdict;
        uint32_t classBits;
        uint8_t sideID;
        uint32_t seconds;
    } rows[] = {
        {1, AIR, 2, 60},         {2, MISSILE, 0, 1},      {5, TORPEDO, 0, 120},   {1, SURFACE, 2, 300},
        {5, SURFACE | 0x10, 2, 300},
        {0, AIR, 3, 3600},       {4, SURFACE, 3, 3600},   {0, TORPEDO, 3, 3600},
        {0, AIR, 2, 180},        {0, MISSILE, 0, 180},    {4, TORPEDO, 2, 300},   {0, SURFACE, 0, 600},
        {0, SUBSURFACE, 2, 600},
    };
    uint16_t id = 40;
    for (const auto& row : rows) {
        Contact& c = At(++id, row.classBits, 5, row.sideID);
        support->ScheduleContactCheck(&c, row.verdict);
        EXPECT_EQ(c.pendingHold, row.seconds) << row.verdict << " " << row.classBits << " " << int{row.sideID};
    }
}

// Kind and class set the priority, and for aircraft the band word does too: 0x6000 and 0x61FF give
// 20, while 0x6200, the next value up, is back at 80. A surface contact counts 90 for kind 7 but
// only 10 for kind 6.
TEST_F(SupportContacts, TaskPriorities)
{
    const struct {
        uint16_t kind;
        uint32_t classBits;
        uint16_t bandWord;
        uint16_t priority;
    } rows[] = {
        {7, MISSILE, 0, 100},   {7, TORPEDO, 0, 100}, {7, SURFACE, 0, 90}, {6, SURFACE, 0, 10},
        {7, AIR, 0, 80},        {7, AIR, 0x6000, 20}, {7, AIR, 0x61FF, 20}, {7, AIR, 0x6200, 80},
        {7, SUBSURFACE, 0, 10},
    };
    uint16_t id = 40;
    for (const auto& row : rows) {
        // The kind is fixed when the mission is made, so every row makes a new one.
        MakeSupport({}, {1}, row.kind);
        Contact& c = At(++id, row.classBits, 5);
        c.bandWord = row.bandWord;
        MissionTask* task = support->MakeTask(&c);
        EXPECT_EQ(task->priority, row.priority) << row.kind << " " << row.classBits << " " << row.bandWord;
        EXPECT_EQ(task->targetID, id);
        // The task was never put in a chain, so the test still owns it and must free it.
        delete task;
    }
}

// The four contacts draw verdicts 1, 2, 5 and 0 in turn. The first three each end up in a
// different chain, while the friendly one gets no task and only a later re-check.
TEST_F(SupportContacts, TasksGoToTheChainOfTheirVerdict)
{
    Contact& engage = At(41, SURFACE, 5);
    Contact& unknown = At(42, SURFACE, 5, 0);
    Contact& torpedo = At(43, TORPEDO, 1, 0);
    HeadSouth(torpedo);
    Contact& friendly = At(44, SURFACE, 5, 3);
    // Contact 42 is considered twice, yet its chain must hold a single task for it.
    for (Contact* c : {&engage, &unknown, &torpedo, &friendly, &unknown})
        support->ConsiderContact(c, record);
    const auto ids = [](const MissionTaskChain& chain) {
        std::vector<uint16_t> out;
        for (const MissionTask* t = chain.First(); t != nullptr; t = t->GetNext())
            out.push_back(t->targetID);
        return out;
    };
    EXPECT_EQ(ids(support->engageTasks), (std::vector<uint16_t>{41}));
    EXPECT_EQ(ids(support->keptTasks), (std::vector<uint16_t>{42}));
    EXPECT_EQ(ids(support->watchTasks), (std::vector<uint16_t>{43}));
    // The delays follow from verdict and class as in RecheckDelays: 300 for the surface contacts
    // that got a task, 120 for the torpedo and 3600 for the friendly ship.
    EXPECT_EQ(engage.pendingHold, 300u);
    EXPECT_EQ(unknown.pendingHold, 300u);
    EXPECT_EQ(torpedo.pendingHold, 120u);
    EXPECT_EQ(friendly.pendingHold, 3600u);
}

// After an attack pass a task stays watched only when an option was left
// open for it and nothing else has the contact.
TEST_F(SupportContacts, TaskKeptAfterAnAttackPass)
{
    const struct {
        const char* name;
        // Bit 0x100 is the option left open and 0x400 the one that asks for sensors. Only the
        // first can keep the task, and only if attackFlags includes the class of the contact: a
        // surface contact is not kept for an attack with missile flags.
        uint32_t optionFlags;   // 0: no option
        uint32_t attackFlags;
        uint8_t changed, lost, marks;
        bool kept;
    } rows[] = {
        {"left open", 0x100, SURFACE, 0, 0, 0, true},
        {"no option", 0, SURFACE, 0, 0, 0, false},
        {"left open for a missile only", 0x100, MISSILE, 0, 0, 0, false},
        {"assigned", 0x100, SURFACE, 1, 0, 0, false},
        {"lost", 0x100, SURFACE, 0, 1, 0, false},
        {"marked by a mission", 0x100, SURFACE, 0, 0, 0x4, false},
        {"sensors only", 0x400, SURFACE, 0, 0, 0, false},
    };
    uint16_t id = 40;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Without this, a task kept by an earlier row would still head the chain, and the
        // comparison with First() below would fail for a task kept now.
        support->keptTasks.DeleteAll();
        Contact& c = At(++id, SURFACE, 5, 0);
        c.bandFlag = row.lost;
        c.stickyFlags = row.marks;
        auto* task = new MissionTask(id);
        task->changed = row.changed;
        if (row.optionFlags != 0) {
            auto* option = new TimedRecord();
            // The option names ship 7, which is why the sensor call and the posture mark are
            // looked for on that unit.
            option->idA = 7;
            option->resultBits = static_cast<uint16_t>(row.optionFlags);
            task->options.Append(option);
        }
        // Notes and marks are cleared for each row, so that the counts below speak of this row
        // alone.
        Notes().sensors.clear();
        Entry(7).markBits = 0;
        support->KeepTask(task, row.attackFlags, &c);
        // After KeepTask the test compares the task pointer but does not read through it, because
        // a task that was not kept is no longer the test's to use.
        EXPECT_EQ(support->keptTasks.First() == task, row.kept);
        // An option asking for sensors turns the unit's radar on.
        EXPECT_EQ(Notes().sensors.size(), row.optionFlags == 0x400 ? 1u : 0u);
        EXPECT_EQ(Entry(7).markBits, row.optionFlags == 0x400 ? UNIT_POSTURE_APPLIED : 0);
    }
    // A task without a contact, and no task at all, must both be taken without a crash; there is
    // nothing further to expect.
    support->KeepTask(new MissionTask(99), SURFACE, nullptr);
    support->KeepTask(nullptr, SURFACE, nullptr);
    // Empties the queue of anything the rows left in it.
    Taken();
}

// A changed contact that units close on: each unit on it is judged again by
// its state and stepped at once.
TEST_F(SupportContacts, UnitsOnAChangedContactAreJudgedAgain)
{
    Ship(8);
    Ship(9);
    Ship(10);
    Contact& c = At(41, SURFACE, 5);
    // The closing mark and a nonzero changeBits together describe a contact that changed while
    // units were on it, the case in which those units are judged again.
    c.stickyFlags = 0x2;
    c.changeBits = 1;
    Entry(7).ChangeState(SupportState::CLOSING, 41, SURFACE);
    Entry(8).ChangeState(SupportState::WATCHING, 41, SURFACE);
    Entry(9).ChangeState(SupportState::APPROACHING, 41, SURFACE);
    // Ship 10 is the control: it has no target, so its state and its path must both survive.
    Entry(10).ChangeState(SupportState::TRAVEL, 0, 0);
    // Every ship gets a path first, so that a missing one afterwards shows it was cleared and not
    // simply never there.
    for (const uint16_t id : {7, 8, 9, 10})
        gam2arena::FindUnit(id)->SetPath(new PositionNode(North(NM)));
    support->ConsiderContact(&c, record);
    // Ship 7 was closing and has the contact at 5 nm, within its 10 nm of weapons, so it goes over
    // to watching. Ship 9 moves one step, from approaching to closing, and ship 8 stays as it was.
    EXPECT_EQ(Entry(7).state, SupportState::WATCHING);
    EXPECT_EQ(Entry(8).state, SupportState::WATCHING);
    EXPECT_EQ(Entry(9).state, SupportState::CLOSING);
    EXPECT_EQ(Entry(10).state, SupportState::TRAVEL);
    for (const uint16_t id : {7, 8, 9})
        EXPECT_EQ(gam2arena::FindUnit(id)->GetPath(), nullptr) << id;
    EXPECT_NE(gam2arena::FindUnit(10)->GetPath(), nullptr);
    auto moves = Moves();
    // The order in which units are stepped is not under test, so the events are sorted before
    // comparing.
    std::sort(moves.begin(), moves.end());
    // A value of 0 means the unit is due at once. Only ship 7 shares contacts: it is the one that
    // newly began to watch, whereas ship 8 was watching already.
    EXPECT_EQ(moves, (Events{{MISSION_UNIT, 7, 0}, {MISSION_UNIT, 8, 0}, {MISSION_UNIT, 9, 0}, {SHARE_CONTACTS, 7, 0}}));
}

// A second ship 10 nm north and two watched contacts of no side 20 nm
// north.
class SendingWorld : public ContactsWorld {
public:
    SendingWorld()
    {
        Ship(8, North(10 * NM));
        for (const uint16_t id : {41, 42}) {
            At(id, SURFACE, 20, 0);
            // The tasks are put straight into the chain, so the sending tests do not depend on
            // ConsiderContact or its verdicts.
            support->keptTasks.Append(new MissionTask(id));
        }
    }
    // The contact each unit was sent to close on (0: none).
    std::vector<uint16_t> Targets()
    {
        std::vector<uint16_t> targets;
        // The result is always in the order 7, 8. A unit in any state other than closing counts as
        // 0, even if its entry still names a target.
        for (const uint16_t id : {7, 8})
            targets.push_back(Entry(id).state == SupportState::CLOSING ? Entry(id).targetID : 0);
        return targets;
    }
};

class SupportSending : public ::testing::Test, public SendingWorld {};

// Two idle ships face two contacts, so each contact must draw exactly one ship. Which ship takes
// which is left open, hence the sorting.
TEST_F(SupportSending, ReconShipSendsOneIdleUnitPerUnidentifiedContact)
{
    support->OnSideScanned(record);
    auto targets = Targets();
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(targets, (std::vector<uint16_t>{41, 42}));
    // Sending a unit also marks its contact with 0x2, the same bit that puts a contact out of
    // reach in ReachByClassDistanceAndHeading.
    EXPECT_EQ(record->GetContact(41)->stickyFlags, 0x2);
    EXPECT_EQ(record->GetContact(42)->stickyFlags, 0x2);
    EXPECT_EQ(Notes().paths.size(), 2u);

    // Nobody idle is left: a further pass sends nobody.
    Notes().paths.clear();
    support->OnSideScanned(record);
    EXPECT_TRUE(Notes().paths.empty());
}

// SendingWorld as built does send both ships, as the test above shows. Each row spoils one
// condition for both ships or both contacts; spoiling it for one alone would still let a unit go.
TEST_F(SupportSending, NobodySentWhenNoUnitFits)
{
    const struct {
        const char* name;
        void (*prepare)(SendingWorld&);
    } rows[] = {
        {"Support kind", [](SendingWorld& w) { w.support->creationKind = SupportMission::KIND_SUPPORT; }},
        {"contacts identified",
         [](SendingWorld& w) {
             w.record->GetContact(41)->hostileAct = 1;
             w.record->GetContact(42)->hostileAct = 1;
         }},
        {"contacts of a known side",
         [](SendingWorld& w) {
             w.record->GetContact(41)->sideId = 2;
             w.record->GetContact(42)->sideId = 2;
         }},
        {"no weapons",
         [](SendingWorld&) {
             // FindUnit is not told which world to search, so this relies on the row's own world
             // being the current one when prepare runs.
             static_cast<SupportUnit*>(gam2arena::FindUnit(7))->reachTenths = 0;
             static_cast<SupportUnit*>(gam2arena::FindUnit(8))->reachTenths = 0;
         }},
        {"order values over 1000",
         [](SendingWorld& w) {
             // 1001 is the first value past the limit of 1000, so the row tests the edge itself.
             w.Entry(7).memberCount = 1001;
             w.Entry(8).memberCount = 1001;
         }},
        {"busy",
         [](SendingWorld& w) {
             w.Entry(7).isFormation = 1;
             w.Entry(8).isFormation = 1;
         }},
        {"not on the scanned record", [](SendingWorld& w) { w.record->ownUnits.DeleteAll(); }},
        {"not idle",
         [](SendingWorld& w) {
             w.Entry(7).state = SupportState::WATCHING;
             w.Entry(8).state = SupportState::SHADOW;
         }},
        {"nothing watched", [](SendingWorld& w) { w.support->keptTasks.DeleteAll(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row changes its world for good and therefore builds a new one, which lasts until
        // the end of that pass.
        SendingWorld world;
        row.prepare(world);
        world.support->OnSideScanned(world.record);
        EXPECT_EQ(world.Targets(), (std::vector<uint16_t>{0, 0}));
        EXPECT_TRUE(Notes().paths.empty());
        // A contact nobody was sent to must not carry the closing mark, or later passes would take
        // it as covered.
        EXPECT_EQ(world.record->GetContact(41)->stickyFlags, 0);
    }
}

// Walking the idle units in id order, a unit is taken over the one chosen so
// far when its order value is no higher and its route is shorter.
TEST_F(SupportSending, ChoiceByOrderValueThenRoute)
{
    const struct {
        const char* name;
        uint16_t order7, order8;
        int32_t ship8NM;    // north of the origin; the contact is at 20, ship 7 at 0
        uint16_t sent;
    } rows[] = {
        {"equal values, 8 nearer", 0, 0, 10, 8},
        {"equal values, 7 nearer", 0, 0, 45, 7},
        {"7 lower, 8 nearer", 3, 5, 10, 7},
        {"8 lower and nearer", 5, 3, 10, 8},
        {"8 lower but farther", 5, 3, 45, 7},
        {"7 over 1000", 1001, 5, 45, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SendingWorld world;
        // A single watched contact makes the ships compete, so just one path may be handed out.
        world.support->keptTasks.DeleteAll();
        world.support->keptTasks.Append(new MissionTask(41));
        world.Entry(7).memberCount = row.order7;
        world.Entry(8).memberCount = row.order8;
        gam2arena::FindUnit(8)->SetPosition(North(row.ship8NM * NM));
        world.support->OnSideScanned(world.record);
        EXPECT_EQ(world.Targets(), (std::vector<uint16_t>{row.sent == 7 ? uint16_t{41} : uint16_t{0},
                                                          row.sent == 8 ? uint16_t{41} : uint16_t{0}}));
        ASSERT_EQ(Notes().paths.size(), 1u);
        EXPECT_EQ(Notes().paths[0].first, row.sent);
    }
}

// Kept outside the test because the replacement call captures nothing. It lasts for the whole run,
// so the test clears it before use.
std::vector<std::pair<uint16_t, uint16_t>>& Detached()
{
    static std::vector<std::pair<uint16_t, uint16_t>> detached;
    return detached;
}

TEST_F(SupportSending, AGroupMemberSentAwayRemembersItsGroup)
{
    Detached().clear();
    UnitsCalls calls = UnitsCallsSeam().Get();
    calls.detachFromGroup = [](uint16_t groupID, uint16_t unitID) { Detached().emplace_back(groupID, unitID); };
    // The table in force is copied first and changed in one call only, so the world's other
    // replacements stay in effect.
    UnitsCallsSeam().Set(calls);
    support->keptTasks.DeleteAll();
    support->keptTasks.Append(new MissionTask(41));
    Entry(7).leaderID = 60;
    // Ship 8 is nearer and would otherwise be chosen; once it is watching, ship 7 is the only idle
    // unit left.
    Entry(8).state = SupportState::WATCHING;
    support->OnSideScanned(record);
    EXPECT_EQ(Entry(7).state, SupportState::CLOSING);
    // The former group is saved in the unit's entry, and the detach call must come exactly once,
    // naming group 60 and unit 7.
    EXPECT_EQ(Entry(7).savedLeaderID, 60);
    EXPECT_EQ(Detached(), (std::vector<std::pair<uint16_t, uint16_t>>{{60, 7}}));
}

} // namespace
