// ScheduledEventsTest.cpp: the small scheduled events: the member check of a
// group (an air base first claims a facility of another record), the
// player's current side record taken from a side's focus unit, a message for
// the player's side only (a damaged length refused), the end-of-scenario box
// and its stream check, the towed arrays settling after a turn, the mission
// sensor settings, one station move out of several; saved forms, cuts at
// every length, copies and the makers the unit model gets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreCalls.h"
#include "core/EventList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/MissionUnitRec.h"
#include "missions/MissionsCalls.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "simulation/EventFactory.h"
#include "simulation/MissionEvents.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/SimulationFills.h"
#include "support/Bytes.h"
#include "support/InstalledSides.h"
#include "support/ReportCapture.h"
#include "support/UnitsCallsGroups.h"
#include "units/AirBase.h"
#include "units/Sensor.h"
#include "units/StationTestSupport.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"

using namespace stationtest;

namespace {

// Runs small scheduled events against an arena built by the fixture and checks what they change,
// queue, save and report. Most tests call HandleEvent directly on an event of their own, while the
// station move test posts events and lets RunDue drive the queue. Outgoing calls are caught by
// replaced function tables, which append to static lists that the fixture empties before each
// test. The later tests treat the events as data: they save, load, cut and clone them through the
// common Event interface, then ask the installed makers for new ones.
constexpr uint16_t OUR_RECORD = 10;
constexpr uint16_t OTHER_RECORD = 11;

// A unit that takes into its own side record every unit it links with,
// unless that unit's id is among `refused`.
class Claimer : public TestUnit {
public:
    explicit Claimer(char letter) : TestUnit(letter) {}
    // Returns 1 even when the unit is refused, so a caller can tell a failed claim only by looking
    // at the other unit's sideEntryID afterwards.
    int32_t UpdateDataLink(Unit& other, int32_t range, uint8_t sight, uint8_t within, uint16_t options) override
    {
        calls.push_back({other.GetID(), range, sight, within, options});
        if (refused.count(other.GetID()) == 0)
            other.sideEntryID = sideEntryID;
        return 1;
    }
    struct Call {
        uint16_t id;
        int32_t range;
        uint8_t sight, within;
        uint16_t options;
        // Compares all five fields, so a whole vector of calls can be checked at once, in order
        // and with its arguments.
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::set<uint16_t> refused;
};

struct Shown {
    uint16_t side;
    uint16_t entry;
    std::string text;
    uint16_t messageClass;
    char letter;
    bool operator==(const Shown&) const = default;
};
// This list and the two below are function statics because the lambdas that fill them capture
// nothing and so cannot reach the fixture. They outlive a test, which is why the fixture's
// constructor clears them.
std::vector<Shown>& ShownMessages()
{
    static std::vector<Shown> shown;
    return shown;
}
std::vector<uint32_t>& ModalWindows()
{
    static std::vector<uint32_t> windows;
    return windows;
}
std::vector<uint16_t>& SensorSettings()
{
    static std::vector<uint16_t> ids;
    return ids;
}

// Adds two side records, the installed sides and the recording calls to the station world. The
// group of the base world gets OUR_RECORD, so units added with OTHER_RECORD count as strangers to
// it.
class ScheduledEvents : public StationWorld {
protected:
    ScheduledEvents()
    {
        ShownMessages().clear();
        ModalWindows().clear();
        SensorSettings().clear();
        group->sideEntryID = OUR_RECORD;
        // The list that was installed before is kept, and the destructor puts it back.
        previousSides = SideContactsList::SetArenaList(&records);
        ours = new SideContacts(OUR_RECORD);
        records.Insert(ours);
        records.Insert(new SideContacts(OTHER_RECORD));
        UnitsCalls plane = UnitsCallsSeam().Get();
        plane.postGameMessage = [](uint16_t side, uint16_t entry, const char* text, uint16_t cls, char letter) {
            ShownMessages().push_back({side, entry, text, cls, letter});
        };
        previousPlane.emplace(UnitsCallsSeam(), plane);
        MissionsCalls victory = MissionsCallsSeam().Get();
        victory.runModalWindow = [](uint32_t kind) { ModalWindows().push_back(kind); };
        victoryCalls.emplace(MissionsCallsSeam(), victory);
        // This copy is taken after the override above, so it still carries the recording
        // postGameMessage. Setting a table copied earlier would drop that call again.
        UnitsCalls station = UnitsCallsSeam().Get();
        station.userSetMissionUnitSensors = [](uint16_t id) { SensorSettings().push_back(id); };
        UnitsCallsSeam().Set(station);
        sides.emplace();
    }
    // The overrides are undone first. The current side record may point at an entry of this
    // fixture's own list, so it is cleared here in the body, while the records member still
    // exists.
    ~ScheduledEvents() override
    {
        victoryCalls.reset();
        previousPlane.reset();
        Game2UI2::SetCurrentSideID(0);
        gam2arena::SetCurrentSide(nullptr);
        sides.reset();
        SideContactsList::SetArenaList(previousSides);
    }


    // T needs a constructor that takes the type letter. Key and record are set before the unit
    // goes into the list. The reference is valid until a test deletes the unit, which it does only
    // after removing it from the list.
    template <class T = TestUnit>
    T& AddUnit(uint16_t id, char letter, uint16_t record)
    {
        auto* unit = new T(letter);
        unit->SetKey(id);
        unit->sideEntryID = record;
        units.Insert(unit);
        return *unit;
    }

    // Handles every event due by `now` in the arena's queue.
    void RunDue(uint32_t now)
    {
        // The loop ends as soon as ProcessDueEvents returns true. The limit of 100 rounds keeps a
        // test from hanging if events go on rescheduling themselves within `now`.
        for (int i = 0; i < 100 && !world.arena.Queue().ProcessDueEvents(GameTime(now)); ++i) {
        }
    }

    // Tells whether the arena's queue holds an event of this code for this subject. An event that
    // a test handles directly without posting it does not count.
    bool Queued(uint16_t subject, uint8_t code)
    {
        return gam2arena::FindUnitEvent(subject, nullptr, code) != nullptr;
    }

    SideContactsList records;
    SideContacts* ours = nullptr;
    std::optional<InstalledSides> sides;

private:
    SideContactsList* previousSides = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousPlane;
    std::optional<Seam<MissionsCalls>::Override> victoryCalls;
};

// The first byte is the type code. Load does not read that byte, so tests that load these bytes
// again skip it with substr(1).
std::string Saved(const Event& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

// Gives the keys in list order, so a comparison also checks the order of the members that remain.
std::vector<uint16_t> MemberIDs(const Group& group)
{
    std::vector<uint16_t> ids;
    for (const GroupEntry* e = group.members.First(); e != nullptr; e = e->GetNext())
        ids.push_back(e->GetKey());
    return ids;
}

}  // namespace

// Only member 7 survives: 8 and 9 belong to the other record and 12 has no unit. Being a facility
// does not help 9, because the claim is made for air bases alone.
TEST_F(ScheduledEvents, MemberCheckDropsGoneMembersAndThoseOfAnotherRecord)
{
    AddUnit(7, 'S', OUR_RECORD);
    AddUnit(8, 'S', OTHER_RECORD);
    AddUnit(9, 'F', OTHER_RECORD);   // a facility, but this is no air base
    for (uint16_t id : {7, 8, 9, 12})   // 12 is gone
        group->members.Insert(new GroupEntry(id));
    group->leadID = 7;
    // Two checks wait in the queue, one for this group and one for subject 55. Handling a check
    // must clear those of its own group and leave the other.
    gam2arena::PostEvent(new TestEvent(EventCode::GROUP_MEMBER_CHECK, GROUP_ID));
    gam2arena::PostEvent(new TestEvent(EventCode::GROUP_MEMBER_CHECK, 55));

    GroupMemberCheckEvent check(GROUP_ID, GameTime(30));
    EXPECT_FALSE(check.HandleEvent());
    EXPECT_EQ(MemberIDs(*group), (std::vector<uint16_t>{7}));
    EXPECT_FALSE(Queued(GROUP_ID, EventCode::GROUP_MEMBER_CHECK));
    EXPECT_TRUE(Queued(55, EventCode::GROUP_MEMBER_CHECK));

    // A unit that is no group, and one that is gone, end it quietly.
    EXPECT_FALSE(GroupMemberCheckEvent(7, GameTime(0)).HandleEvent());
    // Unit 7 exists but is a plain unit, and 99 was never added. Both give false, with no group to
    // work on.
    EXPECT_FALSE(GroupMemberCheckEvent(99, GameTime(0)).HandleEvent());
}

// Before strangers are dropped, the base's lead tries to link with each facility of another
// record. A facility whose record changes to the base's stays in the group.
TEST_F(ScheduledEvents, AnAirBaseLeadClaimsItsFacilitiesOfAnotherRecordFirst)
{
    auto* base = new AirBase();
    base->SetKey(200);
    base->sideEntryID = OUR_RECORD;
    units.Insert(base);
    Claimer& lead = AddUnit<Claimer>(21, 'F', OUR_RECORD);
    AddUnit(22, 'F', OTHER_RECORD);   // claimed: stays
    AddUnit(23, 'S', OTHER_RECORD);   // not a facility: dropped unasked
    AddUnit(24, 'F', OTHER_RECORD);   // the claim fails: dropped
    // The link with 24 still returns 1 but leaves its record at OTHER_RECORD, so the check has to
    // go by the record and not by the result.
    lead.refused = {24};
    for (uint16_t id : {21, 22, 23, 24})
        base->members.Insert(new GroupEntry(id));
    base->leadID = 21;

    EXPECT_FALSE(GroupMemberCheckEvent(200, GameTime(0)).HandleEvent());
    EXPECT_EQ(MemberIDs(*base), (std::vector<uint16_t>{21, 22}));
    EXPECT_EQ(units.Find(22)->sideEntryID, OUR_RECORD);
    // Exactly two calls, in member order, each with range 1, both flags 1 and options 0. Unit 23
    // is missing because it is no facility, and 21 because it already has the right record.
    EXPECT_EQ(lead.calls, (std::vector<Claimer::Call>{{22, 1, 1, 1, 0}, {24, 1, 1, 1, 0}}));

    // Without its lead in play nobody claims: the facility goes.
    AddUnit(25, 'F', OTHER_RECORD);
    base->members.Insert(new GroupEntry(25));
    // No unit has id 30, so the base has a lead id but no lead that could link. Unit 22 stays all
    // the same, since the first check already gave it the base's record.
    base->leadID = 30;
    EXPECT_FALSE(GroupMemberCheckEvent(200, GameTime(0)).HandleEvent());
    EXPECT_EQ(MemberIDs(*base), (std::vector<uint16_t>{21, 22}));
}

// The event looks up the side's focus unit and makes that unit's side record the current one, but
// only if the side is the player's.
TEST_F(ScheduledEvents, CurrentRecordFollowsTheFocusUnitOfThePlayersSideOnly)
{
    auto* side = new Side(4);
    sides->Add(side);
    TestUnit& focus = AddUnit(31, 'S', OUR_RECORD);
    focus.SetSideID(4);
    // The focus unit is entered in the staff's record 1 before SetFocusUnit is called. The
    // assertion below makes sure the side accepted it.
    side->GetOpsStaff()->Find(1)->units.Insert(new MissionUnitRec(31));
    // With 9 as the player's side, choosing the focus leaves the current record null. A record
    // seen later must therefore come from the event and not from this setup.
    Game2UI2::SetCurrentSideID(9);   // not yet the player's: the focus alone
    ASSERT_EQ(side->SetFocusUnit(31), 31);
    ASSERT_EQ(gam2arena::GetCurrentSide(), nullptr);

    // Another side's event changes nothing.
    EXPECT_FALSE(SetCurrentEntryEvent(4).HandleEvent());
    EXPECT_EQ(gam2arena::GetCurrentSide(), nullptr);

    Game2UI2::SetCurrentSideID(4);
    EXPECT_FALSE(SetCurrentEntryEvent(4).HandleEvent());
    EXPECT_EQ(gam2arena::GetCurrentSide(), ours);

    // The focus unit gone, or no such side: the current record is cleared.
    units.Remove(&focus);
    delete &focus;
    EXPECT_FALSE(SetCurrentEntryEvent(4).HandleEvent());
    EXPECT_EQ(gam2arena::GetCurrentSide(), nullptr);
    // A record is set again first; otherwise the null expected below would merely be left over
    // from the step before. Side 6 is the player's here but was never added.
    gam2arena::SetCurrentSide(ours);
    Game2UI2::SetCurrentSideID(6);
    EXPECT_FALSE(SetCurrentEntryEvent(6).HandleEvent());
    EXPECT_EQ(gam2arena::GetCurrentSide(), nullptr);
}

// An empty text is still posted for the player's side. Only the side decides whether a message
// goes out, and a zero byte only shortens what is shown.
TEST_F(ScheduledEvents, AMessageIsShownToThePlayersSideOnlyUpToItsFirstZero)
{
    Game2UI2::SetCurrentSideID(2);
    struct Row {
        const char* what;
        uint16_t side;
        std::string text;
        bool shown;
        const char* expected;
    };
    // The last text needs its explicit length of 9, four letters, the zero and four more. Without
    // it the string would end at the zero and the row would test nothing new.
    const Row rows[] = {
        {"the player's side", 2, "Convoy sighted", true, "Convoy sighted"},
        {"another side", 3, "Convoy sighted", false, ""},
        {"length 0", 2, "", true, ""},
        {"a zero inside", 2, std::string("Hold\0fire", 9), true, "Hold"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ShownMessages().clear();
        GameMessageEvent message(r.side, r.text);
        EXPECT_FALSE(message.HandleEvent());
        // The remaining arguments are fixed for every message: entry 0, class 0x20 and a blank as
        // the letter.
        if (r.shown)
            EXPECT_EQ(ShownMessages(), (std::vector<Shown>{{r.side, 0, r.expected, 0x20, ' '}}));
        else
            EXPECT_TRUE(ShownMessages().empty());
    }
}

// The length is checked against what the stream can still give before the event takes over any
// field, so a failed load leaves side, text and due time as they were.
TEST_F(ScheduledEvents, AMessageLongerThanItsFileIsRefused)
{
    // Length 0xFFFFFFF0 with three bytes left.
    const std::string damaged = Bytes({0x05, 0, 0, 0, 0x02, 0x00, 0xF0, 0xFF, 0xFF, 0xFF}) + "abc";
    GameMessageEvent message(7, "kept");
    message.SetDueTime(GameTime(44));
    std::istringstream in(damaged);
    EXPECT_FALSE(message.Load(in));
    EXPECT_TRUE(in.fail());
    EXPECT_EQ(message.GetSideID(), 7);
    EXPECT_EQ(message.GetShownText(), "kept");
    EXPECT_EQ(message.GetTime(), GameTime(44));

    // In an event list the whole list is refused.
    const EventFactory previous = InstallEventFactory();
    Chain<Event> events;
    // The byte 0x52 is the type code under which a message is saved, so the loader makes a message
    // and hands it the damaged record.
    std::istringstream list(Bytes({0x01, 0x00, 0x52}) + damaged);
    EXPECT_FALSE(LoadEventList(events, list));
    EXPECT_EQ(events.First(), nullptr);
    CoreCallsSeam().SetMember(&CoreCalls::makeEvent, previous);
}

// Handling opens one modal window of kind 0. Loading from a stream that has already failed is
// reported as fatal, and the event keeps its time.
TEST_F(ScheduledEvents, TimeUpOpensTheEndBoxAndABrokenStreamIsFatal)
{
    TimesUpEvent timesUp;
    EXPECT_FALSE(timesUp.HandleEvent());
    EXPECT_EQ(ModalWindows(), (std::vector<uint32_t>{0}));
    EXPECT_EQ(timesUp.GetSubject(), 0);

    ReportCapture reports;
    // 0x0E10 is 14 * 256 + 16 = 3600.
    std::istringstream good(Bytes({0x10, 0x0E, 0, 0}));
    ASSERT_TRUE(timesUp.Load(good));
    EXPECT_EQ(timesUp.GetTime(), GameTime(3600));
    EXPECT_TRUE(reports.fatals.empty());

    // These four bytes are complete and would give 7200. Only the fail bit set beforehand makes
    // the load fail, so a time still at 3600 shows that nothing was taken over.
    std::istringstream broken(Bytes({0x20, 0x1C, 0, 0}));
    broken.setstate(std::ios::failbit);
    EXPECT_FALSE(timesUp.Load(broken));
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"TimesUpEvent(INSTREAM) : invalid loadFile"}));
    EXPECT_EQ(timesUp.GetTime(), GameTime(3600));
}

// The first handling switches the towed arrays off and makes the event active. Further handlings
// only watch the speed, until it exceeds 4 knots and the arrays go to passive.
TEST_F(ScheduledEvents, TowedArraysStayOffWhileSlowAndListenAgainAboveFourKnots)
{
    TestUnit& ship = AddUnit(40, 'S', OUR_RECORD);
    for (uint16_t key : {1, 2, 3}) {
        // Key 2 is an active sonar among two towed arrays. Its state must stay 0 throughout, which
        // shows that the event picks sensors by type.
        auto* sensor = new unittest::TestSensor(key == 2 ? Sensor::TYPE_ACTIVE_SONAR : Sensor::TYPE_TOWED_ARRAY);
        sensor->SetKey(key);
        ship.sensors.Insert(sensor);
    }
    // Reads through the reference to the ship, so it must not be called once the ship is deleted
    // further down.
    auto states = [&ship] {
        std::vector<uint32_t> s;
        for (const Sensor* x = ship.sensors.First(); x != nullptr; x = x->GetNext())
            s.push_back(x->GetState());
        return s;
    };
    world.arena.SetGameTime(GameTime(1000));
    // Exactly 4 knots still counts as slow; 5 is the first whole speed that ends the wait.
    ship.speed = 4;
    TowedArrayEvent towed(40);
    // True means the event wants to run again. Its new time is the arena's time plus 300, here
    // 1000 + 300 = 1300.
    ASSERT_TRUE(towed.HandleEvent());
    EXPECT_TRUE(towed.IsActive());
    EXPECT_EQ(states(), (std::vector<uint32_t>{Sensor::STATE_OFF, 0, Sensor::STATE_OFF}));
    EXPECT_EQ(towed.GetTime(), GameTime(1300));

    // Saved while active and loaded again: it goes on watching at 4 knots
    // and does not switch the arrays off anew.
    ship.sensors.First()->SetState(Sensor::STATE_PASSIVE);
    TowedArrayEvent reloaded;
    std::istringstream in(Saved(towed).substr(1));
    ASSERT_TRUE(reloaded.Load(in));
    EXPECT_TRUE(reloaded.IsActive());
    world.arena.SetGameTime(GameTime(1300));
    ASSERT_TRUE(reloaded.HandleEvent());
    EXPECT_EQ(states(), (std::vector<uint32_t>{Sensor::STATE_PASSIVE, 0, Sensor::STATE_OFF}));
    // The next look is again 300 after the arena's time, 1300 + 300 = 1600.
    EXPECT_EQ(reloaded.GetTime(), GameTime(1600));

    ship.speed = 5;
    EXPECT_FALSE(reloaded.HandleEvent());
    EXPECT_FALSE(reloaded.IsActive());
    EXPECT_EQ(states(), (std::vector<uint32_t>{Sensor::STATE_PASSIVE, 0, Sensor::STATE_PASSIVE}));

    // No towed array, or no unit: nothing happens and the event ends.
    AddUnit(41, 'S', OUR_RECORD);
    TowedArrayEvent none(41);
    EXPECT_FALSE(none.HandleEvent());
    EXPECT_FALSE(none.IsActive());
    units.Remove(&ship);
    delete &ship;
    // This event was left active by the first handling. With its unit gone it must end and also
    // clear the flag, not just return false.
    EXPECT_FALSE(towed.HandleEvent());
    EXPECT_FALSE(towed.IsActive());
}

// The event hands its id to the installed call once and is then finished.
TEST_F(ScheduledEvents, MissionSensorsPassTheirIdOn)
{
    EXPECT_FALSE(MissionSensorsEvent(17).HandleEvent());
    EXPECT_EQ(SensorSettings(), (std::vector<uint16_t>{17}));
}

// Three moves for one member are due at the same time. The first one handled removes the others
// from the queue, so the course is worked out once and not three times.
TEST_F(ScheduledEvents, ThreeStationMovesDueTogetherMoveTheMemberOnce)
{
    StationRecord keep;
    SetSector(keep, 80, 100, 4, 6);
    AddShip(7, NavMath::Get_LatLonPoint_From_Vector(Home(), Nm(20), Deg(270)), &keep);
    // This move differs in both subject and time, 8 at 100. It must outlast both the clearing of
    // unit 7's moves and the run up to 50.
    auto* other = new TestEvent(EventCode::STATION_MOVE, 8);
    other->SetDueTime(GameTime(100));
    gam2arena::PostEvent(other);
    for (int i = 0; i < 3; ++i)
        gam2arena::PostEvent(new StationMoveEvent(7, GameTime(50)));
    RunDue(50);
    EXPECT_EQ(answers.interceptCalls, 1);
    EXPECT_FALSE(Queued(7, EventCode::STATION_MOVE));
    EXPECT_TRUE(Queued(8, EventCode::STATION_MOVE));

    // A unit in no group, or gone, only clears its moves.
    AddUnit(9, 'S', OUR_RECORD);
    EXPECT_FALSE(StationMoveEvent(9, GameTime(0)).HandleEvent());
    EXPECT_FALSE(StationMoveEvent(99, GameTime(0)).HandleEvent());
    EXPECT_EQ(answers.interceptCalls, 1);
}

// Numbers are saved low byte first, after the type code. The member check of group 0x0102, for
// example, begins 42 02 01.
TEST_F(ScheduledEvents, SavedFormsRoundTripAndEveryCutFails)
{
    GameMessageEvent message(3, "Go");
    message.SetDueTime(GameTime(0x01020304));
    TowedArrayEvent towed(0x0506);
    towed.SetDueTime(GameTime(9));
    struct Row {
        const char* what;
        std::unique_ptr<Event> event;
        std::string bytes;
    };
    Row rows[] = {
        {"member check", std::make_unique<GroupMemberCheckEvent>(0x0102, GameTime(0x0A0B0C0D)),
         Bytes({0x42, 0x02, 0x01, 0x0D, 0x0C, 0x0B, 0x0A})},
        {"current record", std::make_unique<SetCurrentEntryEvent>(4), Bytes({0x51, 0x04, 0x00, 0, 0, 0, 0})},
        {"message", std::make_unique<GameMessageEvent>(3, "Go"),
         Bytes({0x52, 0x04, 0x03, 0x02, 0x01, 0x03, 0x00, 0x02, 0, 0, 0, 'G', 'o'})},
        {"empty message", std::make_unique<GameMessageEvent>(), Bytes({0x52, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"time up", std::make_unique<TimesUpEvent>(), Bytes({0x49, 0x10, 0x0E, 0, 0})},
        {"towed array", std::make_unique<TowedArrayEvent>(0x0506), Bytes({0x16, 0x09, 0, 0, 0, 0x00, 0x06, 0x05})},
        {"mission sensors", std::make_unique<MissionSensorsEvent>(0x0708), Bytes({0x56, 0x08, 0x07, 0, 0, 0, 0})},
        {"station move", std::make_unique<StationMoveEvent>(7, GameTime(50)), Bytes({0x3F, 0x07, 0x00, 50, 0, 0, 0})},
    };
    // These three constructors take no due time, so it is set afterwards. The indexes follow the
    // order of the table and must move along with its rows.
    rows[2].event->SetDueTime(GameTime(0x01020304));
    rows[4].event->SetDueTime(GameTime(3600));
    rows[5].event->SetDueTime(GameTime(9));
    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Saved(*r.event), r.bytes);
        std::unique_ptr<Event> loaded(MakeEventOfCode(static_cast<uint8_t>(r.bytes[0])));
        ASSERT_NE(loaded, nullptr);
        std::istringstream in(r.bytes.substr(1));
        ASSERT_TRUE(loaded->Load(in));
        EXPECT_EQ(Saved(*loaded), r.bytes);
        // A cut record fails and leaves the event as it was made.
        const std::unique_ptr<Event> fresh(MakeEventOfCode(static_cast<uint8_t>(r.bytes[0])));
        // `cut` counts the type code too, so Load gets cut - 1 bytes. For a record of 7 bytes that
        // runs from an empty stream to 5 of the 6 bytes Load needs.
        for (size_t cut = 1; cut < r.bytes.size(); ++cut) {
            std::unique_ptr<Event> partial(MakeEventOfCode(static_cast<uint8_t>(r.bytes[0])));
            std::istringstream shortIn(r.bytes.substr(1, cut - 1));
            EXPECT_FALSE(partial->Load(shortIn)) << "cut at " << cut;
            // Comparing with a fresh event of the same code shows that no field was changed by the
            // part that could still be read.
            EXPECT_EQ(Saved(*partial), Saved(*fresh)) << cut;
        }
    }
}

// Clone returns null for the message, the end of time and the towed array events. The subject is
// the unit or group id, and 0 for events that concern a side or the whole game.
TEST_F(ScheduledEvents, CopiesAndSubjects)
{
    struct Row {
        const char* what;
        std::unique_ptr<Event> event;
        bool copies;
        uint16_t subject;
        uint32_t copyTime;
    };
    Row rows[] = {
        {"member check", std::make_unique<GroupMemberCheckEvent>(5, GameTime(30)), true, 5, 30},
        {"current record", std::make_unique<SetCurrentEntryEvent>(4), true, 0, 0},
        {"message", std::make_unique<GameMessageEvent>(3, "x"), false, 0, 0},
        {"time up", std::make_unique<TimesUpEvent>(), false, 0, 0},
        {"towed array", std::make_unique<TowedArrayEvent>(6), false, 6, 0},
        {"mission sensors", std::make_unique<MissionSensorsEvent>(8), true, 8, 70},
        {"station move", std::make_unique<StationMoveEvent>(7, GameTime(50)), true, 7, 50},
    };
    // The original is due at 90, yet its copy is expected at 0. The mission sensors event below
    // keeps its 70.
    rows[1].event->SetDueTime(GameTime(90));   // a copy is due at once
    rows[5].event->SetDueTime(GameTime(70));
    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.event->GetSubject(), r.subject);
        std::unique_ptr<Event> copy(r.event->Clone());
        ASSERT_EQ(copy != nullptr, r.copies);
        if (copy == nullptr)
            continue;
        // Only the type code and the 16-bit id after it are compared, because the due time that
        // follows may differ in a copy.
        EXPECT_EQ(Saved(*copy).substr(0, 3), Saved(*r.event).substr(0, 3));
        EXPECT_EQ(copy->GetTime(), GameTime(r.copyTime));
        char text[8];
        EXPECT_FALSE(copy->Describe(text, sizeof text));
    }
}

// The installed station maker answers for the codes it knows and passes others to the maker it
// replaced.
TEST_F(ScheduledEvents, TheUnitModelsMakersAndTheStationMakerBefore)
{
    InstallScheduledEventMakers();
    // If the second call stored the maker now in place as the earlier one, it would stand behind
    // itself, and an unknown code would be passed on for ever.
    InstallScheduledEventMakers();   // twice: the earlier maker stays the one behind
    struct Row {
        const char* what;
        std::unique_ptr<Event> made;
        uint8_t code;
        uint16_t subject;
        uint32_t due;
    };
    Row rows[] = {
        {"towed array", std::unique_ptr<Event>(MakeTowedArrayEvent(6)), EventCode::TOWED_ARRAY, 6, 0},
        {"current record", std::unique_ptr<Event>(MakeSetCurrentEntryEvent(4)), EventCode::SET_CURRENT_ENTRY, 0, 0},
        {"station move", std::unique_ptr<Event>(::MakeStationEvent(EventCode::STATION_MOVE, 7, GameTime(12))),
         EventCode::STATION_MOVE, 7, 12},
        {"member check", std::unique_ptr<Event>(::MakeStationEvent(EventCode::GROUP_MEMBER_CHECK, 5, GameTime(30))),
         EventCode::GROUP_MEMBER_CHECK, 5, 30},
    };
    for (Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.made, nullptr);
        EXPECT_EQ(r.made->TypeCode(), r.code);
        // The base world's maker yields TestEvent objects, so a failed cast shows that the real
        // maker answered.
        EXPECT_EQ(dynamic_cast<TestEvent*>(r.made.get()), nullptr);
        EXPECT_EQ(r.made->GetSubject(), r.subject);
        EXPECT_EQ(r.made->GetTime(), GameTime(r.due));
    }
    // Other station codes go to the maker installed before.
    std::unique_ptr<Event> set(::MakeStationEvent(EventCode::STATION_SET, 7, GameTime(1)));
    ASSERT_NE(dynamic_cast<TestEvent*>(set.get()), nullptr);
    EXPECT_EQ(set->TypeCode(), EventCode::STATION_SET);
}

// Two makers are installed in turn, each handing unknown codes to the one it found. After a second
// round neither may lead back to the other in a circle.
TEST_F(ScheduledEvents, TheStationMakersOfTwoStartUpsInOneProcess)
{
    // Each start-up puts the makers in again, in the program's order; the
    // second finds the first one's makers in place.
    std::optional<Seam<UnitsCalls>::Override> before(std::in_place, UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
    for (int startUp = 0; startUp < 2; ++startUp) {
        InstallMissionEventMakers();
        InstallScheduledEventMakers();
    }
    const struct {
        uint8_t code;
        bool made;
    } rows[] = {
        {EventCode::STATION_UPDATE, true},   // a member's arrival at its station
        {EventCode::STATION_MOVE, true},
        {EventCode::STATION_SET, true},
        {EventCode::GROUP_MEMBER_CHECK, true},
        {EventCode::SET_SPEED, false},       // no station code: no maker answers, and the ask ends
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(int{row.code});
        std::unique_ptr<Event> made(::MakeStationEvent(row.code, 9, GameTime(40)));
        // Null is the right answer for SET_SPEED. Getting it at all shows that the chain of makers
        // has an end.
        ASSERT_EQ(made != nullptr, row.made);
        if (made == nullptr)
            continue;
        EXPECT_EQ(made->TypeCode(), row.code);
        EXPECT_EQ(made->GetSubject(), 9);
        EXPECT_EQ(made->GetTime(), GameTime(40));
    }
    before.reset();
}
