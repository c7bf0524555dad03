// ContactEventsTest.cpp: contacts handed to unit entries, the merge of two
// entries with the queued events it points at the survivor, the evaluation
// of an entry's contacts served once for all its queued requests, the
// makers, the saved forms of the three events, and a run of updates merged
// on several threads.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/ArenaState.h"
#include "core/EventList.h"
#include "core/IDNode.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/PairGeometry.h"
#include "engagement/SideContactsList.h"
#include "simulation/ContactEvents.h"
#include "simulation/HeadlessRun.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/Bytes.h"
#include "support/EngagementCallsGroups.h"
#include "support/ReportCapture.h"
#include "support/SimulationCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/SideRecords.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "world/UncertainPoly.h"

#include "ArenaLists.h"
#include "units/UnitsCalls.h"

namespace {

class PlainUnit : public Unit {
public:
    explicit PlainUnit(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
};

int& Evaluations()
{
    static int count = 0;
    return count;
}

// An arena with its unit and entry lists and the given contact calls
// installed (no unit event calls), all put back as they were when it goes,
// the entries and units deleted first.
class InstalledArena : public ArenaLists {
public:
    explicit InstalledArena(const EngagementCalls& calls)
    {
        contactCalls.emplace(EngagementCallsSeam(), calls);
        SideRelations::NoteChange();
        previousUnitEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
    }
    ~InstalledArena()
    {
        DeleteLists();
        previousUnitEvents.reset();
        contactCalls.reset();
        SideRelations::NoteChange();
    }
    InstalledArena(const InstalledArena&) = delete;
    InstalledArena& operator=(const InstalledArena&) = delete;

private:
    std::optional<Seam<EngagementCalls>::Override> contactCalls;
    std::optional<Seam<UnitsCalls>::Override> previousUnitEvents;
};

// The contact calls that count the evaluations of a contact against an own
// unit.
EngagementCalls EvaluationCalls()
{
    EngagementCalls calls = engagementcalls::WithoutContactCalls();
    calls.getUnitContactFlags = [](Unit&, Contact&) -> uint8_t {
        ++Evaluations();
        return 0;
    };
    return calls;
}

// Entries keyed 3, 5, 7 and 9; entry k holds unit k as its own unit and a
// contact on unit 100 + k. The contact calls count the evaluations.
class ContactEvents : public testing::Test, protected InstalledArena {
protected:
    ContactEvents() : InstalledArena(EvaluationCalls())
    {
        Evaluations() = 0;
        for (uint16_t key : {3, 5, 7, 9}) {
            auto* unit = new PlainUnit(key);
            unit->sideEntryID = key;
            units.Insert(unit);
            units.Insert(new PlainUnit(static_cast<uint16_t>(100 + key)));
            auto* entry = new SideContacts(key);
            entry->ownUnits.Insert(new IDNode(key));
            entry->contacts.Insert(new Contact(*units.Find(static_cast<uint16_t>(100 + key)), 1));
            entries.Insert(entry);
        }
    }
    Contact* FreshContact(uint16_t unitID) { return new Contact(*units.Find(unitID), 1); }

    // The queued events, head first, as "code:a>b" for merges, "code:key"
    // for the other two.
    std::vector<std::string> Queued() const
    {
        std::vector<std::string> out;
        for (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY); e != nullptr;
             e = gam2arena::FindEvent(e, EventCode::ANY)) {
            std::ostringstream text;
            text << int(e->TypeCode()) << ':';
            if (auto* m = dynamic_cast<MergeUnitEntriesEvent*>(e))
                text << m->GetSourceKey() << '>' << m->GetDestinationKey();
            else if (auto* u = dynamic_cast<ContactUpdateEvent*>(e))
                text << u->GetEntryKey();
            else if (auto* a = dynamic_cast<ContactAreaEvent*>(e))
                text << a->GetEntryKey();
            out.push_back(text.str());
        }
        return out;
    }

    ReportCapture reports;
};

// The entry takes the contact over; for a vanished entry the contact goes
// with the event (the sanitizer build sees a leak or a double delete).
TEST_F(ContactEvents, AContactUpdateHandsItsContactToTheEntryOrDropsIt)
{
    struct Row { uint16_t entry; bool held; };
    const Row rows[] = {{5, true}, {42, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.entry);
        ContactUpdateEvent event(FreshContact(107), r.entry);
        event.SetSubject(1);   // the subject is the contact's
        EXPECT_EQ(event.GetSubject(), 107);
        EXPECT_EQ(event.Clone(), nullptr);
        EXPECT_FALSE(event.HandleEvent());
        EXPECT_EQ(event.GetContact(), nullptr);
        EXPECT_EQ(event.GetSubject(), 0);
        if (r.held) {
            EXPECT_NE(entries.Find(r.entry)->GetContact(107), nullptr);
        }
    }
    ContactUpdateEvent unhandled(FreshContact(103), 5);   // deleted with its contact
}

// Three requests for entry 7 due at 10, 10 and 20: the first one handled
// takes the other two with it and has the entry evaluated once; another
// entry's request stays.
TEST_F(ContactEvents, QueuedContactAreaRequestsOfOneEntryAreServedOnce)
{
    for (uint32_t due : {10u, 10u, 20u}) {
        auto* event = new ContactAreaEvent(7);
        event->SetDueTime(GameTime(due));
        gam2arena::PostEvent(event);
    }
    auto* other = new ContactAreaEvent(9);
    other->SetDueTime(GameTime(15));
    gam2arena::PostEvent(other);

    EXPECT_FALSE(arena.Queue().ProcessDueEvents(GameTime(10)));
    EXPECT_EQ(Evaluations(), 1);   // one own unit, one contact
    EXPECT_EQ(Queued(), (std::vector<std::string>{"85:9"}));
    EXPECT_EQ(other->GetSubject(), 0);

    // An entry that is gone evaluates nothing.
    ContactAreaEvent gone(42);
    EXPECT_FALSE(gone.HandleEvent());
    EXPECT_EQ(Evaluations(), 1);
}

// The evaluation asks each own unit once whether a mission of it marks
// contacts, and asks the contact flags only of those that may: a marking
// unit's flag still reaches its contact, and without the question every
// unit is asked of every contact as before.
TEST_F(ContactEvents, TheEvaluationAsksContactFlagsOnlyOfUnitsThatMayMark)
{
    static std::vector<std::pair<uint16_t, uint16_t>> asked;   // unit, contact
    static std::vector<uint16_t> questioned;
    SideContacts* const entry = entries.Find(7);
    ASSERT_NE(entry, nullptr);
    entry->ownUnits.Insert(new IDNode(103));   // a second own unit, which marks
    entry->contacts.Insert(FreshContact(105));
    EngagementCalls calls = EngagementCallsSeam().Get();
    calls.getUnitContactFlags = [](Unit& unit, Contact& contact) -> uint8_t {
        asked.emplace_back(unit.GetID(), contact.GetKey());
        return unit.GetID() == 103 && contact.GetKey() == 105 ? uint8_t{0x40} : uint8_t{0};
    };
    struct Row {
        bool question;
        std::vector<std::pair<uint16_t, uint16_t>> asked;
        std::vector<uint16_t> questioned;
    };
    const Row rows[] = {
        {true, {{103, 105}, {103, 107}}, {7, 103}},
        {false, {{7, 105}, {103, 105}, {7, 107}, {103, 107}}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.question);
        asked.clear();
        questioned.clear();
        calls.unitMayMarkContacts = nullptr;
        if (r.question) {
            calls.unitMayMarkContacts = [](Unit& unit) {
                questioned.push_back(unit.GetID());
                return unit.GetID() == 103;
            };
        }
        EngagementCallsSeam().Set(calls);
        SideRelations::NoteChange();
        entry->EvaluateContacts();
        EXPECT_EQ(asked, r.asked);
        EXPECT_EQ(questioned, r.questioned);
        EXPECT_EQ(entry->GetContact(105)->stickyFlags, 0x40);
        EXPECT_EQ(entry->GetContact(107)->stickyFlags, 0);
    }
}

// Entry 3 merged into 5: 5 takes 3's contact and unit (which now carries
// key 5), 3 leaves the list; queued contact updates for 3 go to 5, and
// queued merges naming 3 name 5 instead. The merge 5 -> 3 would have become
// 5 -> 5 and, handled, joined 5 into itself and deleted it while unit 5
// still carried its key: it is deleted instead. The player who watched 3
// watches 5. Unit 3 joining 5 and the
// merge itself each ask for 5's contacts to be evaluated.
TEST_F(ContactEvents, AMergeJoinsTheEntriesAndRetargetsTheQueue)
{
    InstallContactEventMakers();
    gam2arena::PostEvent(new ContactUpdateEvent(FreshContact(109), 3));
    gam2arena::PostEvent(new ContactUpdateEvent(FreshContact(103), 9));
    for (auto keys : {std::pair<int, int>{3, 9}, {9, 3}, {5, 3}, {7, 9}})
        gam2arena::PostEvent(new MergeUnitEntriesEvent(static_cast<uint16_t>(keys.first),
                                                       static_cast<uint16_t>(keys.second)));

    entries.SetCurrent(entries.Find(3));
    MergeUnitEntriesEvent merge(3, 5);
    EXPECT_EQ(merge.GetSubject(), 0);
    EXPECT_EQ(merge.Clone(), nullptr);
    EXPECT_FALSE(merge.HandleEvent());

    EXPECT_EQ(entries.Find(3), nullptr);
    SideContacts* const survivor = entries.Find(5);
    ASSERT_NE(survivor, nullptr);
    EXPECT_NE(survivor->ownUnits.Find(3), nullptr);
    EXPECT_NE(survivor->ownUnits.Find(5), nullptr);
    EXPECT_NE(survivor->GetContact(103), nullptr);
    EXPECT_NE(survivor->GetContact(105), nullptr);
    EXPECT_EQ(units.Find(3)->sideEntryID, 5);
    EXPECT_EQ(entries.GetCurrent(), survivor);   // the player still sees unit 3's picture
    EXPECT_EQ(Queued(), (std::vector<std::string>{"2:5", "2:9", "5:5>9", "5:9>5", "5:7>9", "85:5", "85:5"}));
    UninstallContactEventMakers();
}

// The player's map draws the units of the watched entry: a merge that
// joins units into it redraws the windows while the clock stands, when no
// step would (a ship joined to the player's entry by its data link at the
// start stayed off the map). A running clock redraws them at its next
// second; a merge that leaves the watched entry as it was redraws nothing.
TEST_F(ContactEvents, AMergeIntoTheWatchedEntryRedrawsTheWindowsWhileTheClockStands)
{
    static int refreshes = 0;
    SimulationCalls calls = simulationcalls::WithoutArenaCalls(SimulationCallsSeam().Get());
    calls.refreshGameWindows = [](uint8_t flag) {
        EXPECT_EQ(flag, 0);
        ++refreshes;
    };
    const Seam<SimulationCalls>::Override installed(SimulationCallsSeam(), calls);
    struct Row { const char* what; uint16_t watched, compression; int refreshes; };
    const Row rows[] = {
        {"into the watched entry", 5, 0, 1},
        {"the watched entry into another", 3, 0, 1},
        {"into the watched entry, the clock running", 5, 30, 0},
        {"beside the watched entry", 7, 0, 0},
        {"with no entry watched", 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        if (entries.Find(3) == nullptr) {
            auto* entry = new SideContacts(3);
            entry->ownUnits.Insert(new IDNode(3));
            entries.Insert(entry);
            units.Find(3)->sideEntryID = 3;
        }
        entries.SetCurrent(r.watched != 0 ? entries.Find(r.watched) : nullptr);
        arena.SetTimeCompression(r.compression);
        refreshes = 0;
        EXPECT_FALSE(MergeUnitEntriesEvent(3, 5).HandleEvent());
        EXPECT_EQ(units.Find(3)->sideEntryID, 5);
        EXPECT_EQ(refreshes, r.refreshes);
    }
}

// The merge and the contact-area request reach every event of their types,
// the last ones too, behind events of other types and later times: the
// merge takes them from the queue's lists by type and the request from its
// entry's list of requests, and a list that missed one would leave the last
// update on the gone entry or the last twin queued.
TEST_F(ContactEvents, WalksOfTheQueueReachTheirTypesLastEvent)
{
    InstallContactEventMakers();
    const auto post = [](Event* event, uint32_t due) {
        event->SetDueTime(GameTime(due));
        gam2arena::PostEvent(event);
    };
    post(new ContactAreaEvent(9), 10);
    post(new ContactUpdateEvent(FreshContact(109), 3), 20);
    post(new ContactAreaEvent(9), 30);
    post(new MergeUnitEntriesEvent(3, 9), 40);
    post(new ContactAreaEvent(7), 50);
    post(new ContactUpdateEvent(FreshContact(107), 3), 60);
    MergeUnitEntriesEvent merge(3, 5);
    EXPECT_FALSE(merge.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"85:5", "85:5", "85:9", "2:5", "85:9", "5:5>9", "85:7", "2:5"}));

    post(new ContactAreaEvent(7), 70);
    ContactAreaEvent area(7);
    EXPECT_FALSE(area.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"85:5", "85:5", "85:9", "2:5", "85:9", "5:5>9", "2:5"}));
    UninstallContactEventMakers();
}

// A request finds its twins among the requests of its entry, listed from
// their making to their end and moved by a load that changes their key: it
// deletes every queued one of its entry, however it came to carry the key,
// and none that is not queued, of another entry, or gone already.
TEST_F(ContactEvents, ARequestFindsItsTwinsThroughEveryChangeOfTheRequests)
{
    const auto post = [](Event* event, uint32_t due) {
        event->SetDueTime(GameTime(due));
        gam2arena::PostEvent(event);
    };
    // A load reads the key and the due time (the type code is the list's).
    const auto loaded = [](ContactAreaEvent* event, int key) {
        std::istringstream in(Bytes({key, 0, 20, 0, 0, 0}));
        EXPECT_TRUE(event->Load(in));
        return event;
    };
    post(new ContactAreaEvent(7), 10);                    // queued: deleted
    ContactAreaEvent held(7);                             // never queued: kept
    post(loaded(new ContactAreaEvent(), 7), 20);          // made keyless, loaded as 7: deleted
    post(loaded(new ContactAreaEvent(7), 9), 20);         // made as 7, loaded as 9: kept
    delete new ContactAreaEvent(7);                       // gone before the request
    auto* cut = new ContactAreaEvent(9);                  // a short read keeps its key
    std::istringstream shortRecord(Bytes({7}));
    EXPECT_FALSE(cut->Load(shortRecord));
    post(cut, 30);
    post(new ContactAreaEvent(7), 40);                    // queued: deleted
    auto* removed = new ContactAreaEvent(7);              // out of the queue again: kept
    post(removed, 50);
    ASSERT_TRUE(arena.Queue().Remove(removed));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"85:7", "85:7", "85:9", "85:9", "85:7"}));

    ContactAreaEvent request(7);
    EXPECT_FALSE(request.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"85:9", "85:9"}));
    EXPECT_EQ(held.GetEntryKey(), 7);
    EXPECT_EQ(removed->GetEntryKey(), 7);
    delete removed;

    // Requests of 9, the one loaded among them, are all still found.
    ContactAreaEvent other(9);
    EXPECT_FALSE(other.HandleEvent());
    EXPECT_TRUE(Queued().empty());
}

// A merge finds the queued merges naming its source among the merges listed
// under that key, from their making to their end, moved by a load that
// changes their keys and by an earlier merge that renamed them: it renames
// (or deletes) every queued one naming its source, however it came to name
// it, and none that is not queued, names other keys, or is gone already.
TEST_F(ContactEvents, AMergeFindsTheMergesNamingItsSourceThroughEveryChangeOfTheMerges)
{
    const auto post = [](Event* event, uint32_t due) {
        event->SetDueTime(GameTime(due));
        gam2arena::PostEvent(event);
    };
    // A load reads the two keys and the due time (the type code is the list's).
    const auto loaded = [](MergeUnitEntriesEvent* event, int source, int destination) {
        std::istringstream in(Bytes({source, 0, destination, 0, 20, 0, 0, 0}));
        EXPECT_TRUE(event->Load(in));
        return event;
    };
    post(new MergeUnitEntriesEvent(3, 9), 10);                  // queued: renamed
    MergeUnitEntriesEvent held(3, 7);                           // never queued: kept
    post(loaded(new MergeUnitEntriesEvent(), 3, 7), 20);        // made keyless, loaded: renamed
    post(loaded(new MergeUnitEntriesEvent(3, 9), 7, 9), 20);    // made naming 3, loaded without: kept
    delete new MergeUnitEntriesEvent(3, 9);                     // gone before the merge
    auto* cut = new MergeUnitEntriesEvent(9, 3);                // a short read keeps its keys
    std::istringstream shortRecord(Bytes({7}));
    EXPECT_FALSE(cut->Load(shortRecord));
    post(cut, 30);
    post(new MergeUnitEntriesEvent(5, 3), 40);                  // becomes 5 > 5: deleted
    auto* removed = new MergeUnitEntriesEvent(3, 7);            // out of the queue again: kept
    post(removed, 50);
    ASSERT_TRUE(arena.Queue().Remove(removed));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"5:3>9", "5:3>7", "5:7>9", "5:9>3", "5:5>3"}));

    MergeUnitEntriesEvent first(3, 5);
    EXPECT_FALSE(first.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"5:5>9", "5:5>7", "5:7>9", "5:9>5"}));
    EXPECT_EQ(held.GetSourceKey(), 3);
    EXPECT_EQ(removed->GetSourceKey(), 3);
    delete removed;

    // The merges renamed to 5 are found under their new key.
    MergeUnitEntriesEvent second(5, 7);
    EXPECT_FALSE(second.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"5:7>9", "5:7>9", "5:9>7"}));
}

// A merge with a missing entry, or with its two keys equal, changes
// nothing: no entry goes, no unit changes its key, nothing is queued.
TEST_F(ContactEvents, AMergeWithoutBothEntriesOrWithEqualKeysChangesNothing)
{
    InstallContactEventMakers();
    gam2arena::PostEvent(new ContactUpdateEvent(FreshContact(109), 3));
    struct Row { uint16_t source, destination; };
    const Row rows[] = {{3, 42}, {42, 3}, {5, 5}, {3, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.source << " > " << r.destination);
        EXPECT_FALSE(MergeUnitEntriesEvent(r.source, r.destination).HandleEvent());
        for (uint16_t key : {3, 5, 7, 9}) {
            ASSERT_NE(entries.Find(key), nullptr);
            EXPECT_NE(entries.Find(key)->ownUnits.Find(key), nullptr);
            EXPECT_EQ(units.Find(key)->sideEntryID, key);
        }
        EXPECT_EQ(Queued(), (std::vector<std::string>{"2:3"}));
    }
    UninstallContactEventMakers();
}

// Installed, the contact records and the unit model make the three events;
// uninstalled, they make none (and the contact handed over is deleted).
TEST_F(ContactEvents, MakersAreInstalledAndTakenOut)
{
    InstallContactEventMakers();
    std::unique_ptr<Event> update(MakeContactUpdateEvent(FreshContact(105), 5));
    std::unique_ptr<Event> area(MakeContactAreaEvent(7));
    std::unique_ptr<Event> merge(MakeMergeUnitEntriesEvent(3, 5));
    ASSERT_NE(update, nullptr);
    ASSERT_NE(area, nullptr);
    ASSERT_NE(merge, nullptr);
    EXPECT_EQ(update->TypeCode(), EventCode::CONTACT_UPDATE);
    EXPECT_EQ(update->GetSubject(), 105);
    EXPECT_EQ(static_cast<ContactUpdateEvent*>(update.get())->GetEntryKey(), 5);
    EXPECT_EQ(static_cast<ContactAreaEvent*>(area.get())->GetEntryKey(), 7);
    EXPECT_EQ(static_cast<MergeUnitEntriesEvent*>(merge.get())->GetSourceKey(), 3);
    EXPECT_EQ(static_cast<MergeUnitEntriesEvent*>(merge.get())->GetDestinationKey(), 5);
    const EngagementCalls installed = EngagementCallsSeam().Get();
    EXPECT_NE(installed.getUnitContactFlags, nullptr);   // the other calls are kept

    UninstallContactEventMakers();
    EXPECT_EQ(MakeContactUpdateEvent(FreshContact(105), 5), nullptr);
    EXPECT_EQ(MakeContactAreaEvent(7), nullptr);
    EXPECT_EQ(MakeMergeUnitEntriesEvent(3, 5), nullptr);
}

std::string Saved(const Event& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

// Exact records of the two fixed-size events, a contact update that comes
// back with its own copy of the contact, and each record refused when cut
// at any length.
TEST_F(ContactEvents, SavedFormsRoundTripAndCutOnesAreRefused)
{
    MergeUnitEntriesEvent merge(0x0102, 0x0304);
    merge.SetDueTime(GameTime(0x05060708));
    ContactAreaEvent area(0x0A0B);
    area.SetDueTime(GameTime(0x0C0D0E0F));
    EXPECT_EQ(Saved(merge), Bytes({0x05, 0x02, 0x01, 0x04, 0x03, 0x08, 0x07, 0x06, 0x05}));
    EXPECT_EQ(Saved(area), Bytes({0x55, 0x0B, 0x0A, 0x0F, 0x0E, 0x0D, 0x0C}));

    ContactUpdateEvent update(FreshContact(105), 0x1234);
    update.SetDueTime(GameTime(0x01020304));
    const std::string updateBytes = Saved(update);
    EXPECT_EQ(updateBytes.substr(updateBytes.size() - 6), Bytes({0x34, 0x12, 0x04, 0x03, 0x02, 0x01}));
    {
        ContactUpdateEvent back;
        std::istringstream in(updateBytes.substr(1));
        ASSERT_TRUE(back.Load(in));
        ASSERT_NE(back.GetContact(), nullptr);
        EXPECT_NE(back.GetContact(), update.GetContact());
        EXPECT_EQ(back.GetSubject(), 105);
        EXPECT_EQ(Saved(back), updateBytes);
    }

    // A detection whose area is put off saves the area built at once.
    {
        const LatLonPoint observer{60 * 245760, 10 * 245760};
        Contact* atOnce = FreshContact(105);
        Contact* later = FreshContact(105);
        for (Contact* c : {atOnce, later}) {
            c->SetDetectionValue(30, 1);
            c->SetSource(4096, 1, 0, 50);
        }
        atOnce->SetDetectionPoint(observer);
        later->SetDetectionPointLater(observer);
        ContactUpdateEvent built(atOnce, 7);
        ContactUpdateEvent putOff(later, 7);
        EXPECT_EQ(Saved(putOff), Saved(built));
    }

    struct Row { const Event* event; std::string bytes; };
    const Row rows[] = {{&merge, Saved(merge)}, {&area, Saved(area)}, {&update, updateBytes}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.event->TypeCode()));
        for (size_t cut = 1; cut < r.bytes.size(); ++cut) {
            std::istringstream part(r.bytes.substr(1, cut - 1));
            MergeUnitEntriesEvent m(1, 2);
            ContactAreaEvent a(3);
            ContactUpdateEvent u(FreshContact(103), 4);
            Event& fresh = r.event == &merge ? static_cast<Event&>(m)
                         : r.event == &area  ? static_cast<Event&>(a)
                                             : static_cast<Event&>(u);
            const std::string before = Saved(fresh);
            EXPECT_FALSE(fresh.Load(part)) << cut;
            EXPECT_TRUE(part.fail()) << cut;
            EXPECT_EQ(Saved(fresh), before) << cut;   // left as it was
        }
    }
}

// A merge finds the queued updates of its source among the updates listed
// under that key, from their making to their end, moved by a load or a new
// key that changes it, and left by one handled, taken out or deleted from
// any place in the list: it points at the survivor every queued one of its
// source, however it came to carry the key, and none that is not queued, of
// another entry, or gone already.
TEST_F(ContactEvents, AMergeFindsTheUpdatesOfItsSourceThroughEveryChangeOfTheUpdates)
{
    const auto post = [](Event* event, uint32_t due) {
        event->SetDueTime(GameTime(due));
        gam2arena::PostEvent(event);
    };
    // A load reads the contact, the key and the due time 20.
    const auto loaded = [this](ContactUpdateEvent* event, uint16_t key) {
        ContactUpdateEvent model(FreshContact(103), key);
        model.SetDueTime(GameTime(20));
        std::istringstream in(Saved(model).substr(1));
        EXPECT_TRUE(event->Load(in));
        return event;
    };
    const auto rekeyed = [](ContactUpdateEvent* event, uint16_t key) {
        event->SetEntryKey(key);
        return event;
    };
    post(new ContactUpdateEvent(FreshContact(103), 3), 5);            // handled: gone
    auto* early = new ContactUpdateEvent(FreshContact(103), 3);       // deleted from the middle
    post(new ContactUpdateEvent(FreshContact(103), 3), 10);           // queued: renamed
    ContactUpdateEvent held(FreshContact(103), 3);                    // never queued: kept
    post(loaded(new ContactUpdateEvent(), 3), 20);                    // made keyless, loaded: renamed
    post(loaded(new ContactUpdateEvent(FreshContact(103), 3), 9), 20);   // loaded as 9: kept
    delete new ContactUpdateEvent(FreshContact(103), 3);              // gone before the merge
    auto* cut = new ContactUpdateEvent(FreshContact(103), 9);         // a short read keeps its key
    std::istringstream shortRecord(Bytes({7}));
    EXPECT_FALSE(cut->Load(shortRecord));
    post(cut, 30);
    post(rekeyed(new ContactUpdateEvent(FreshContact(103), 7), 3), 40);   // given key 3: renamed
    post(rekeyed(new ContactUpdateEvent(FreshContact(103), 3), 9), 40);   // given key 9: kept
    auto* removed = new ContactUpdateEvent(FreshContact(103), 3);     // out of the queue again: kept
    post(removed, 50);
    ASSERT_TRUE(arena.Queue().Remove(removed));
    delete early;
    EXPECT_FALSE(arena.Queue().ProcessDueEvents(GameTime(5)));
    EXPECT_EQ(Queued(), (std::vector<std::string>{"2:3", "2:3", "2:9", "2:9", "2:3", "2:9"}));

    MergeUnitEntriesEvent first(3, 5);
    EXPECT_FALSE(first.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"2:5", "2:5", "2:9", "2:9", "2:5", "2:9"}));
    EXPECT_EQ(held.GetEntryKey(), 3);
    EXPECT_EQ(removed->GetEntryKey(), 3);
    delete removed;

    // An update moved to the place of a deleted one in its list still
    // leaves the list when its key changes.
    auto* before = new ContactUpdateEvent(FreshContact(103), 5);
    auto* moved = new ContactUpdateEvent(FreshContact(103), 5);
    post(moved, 60);
    delete before;
    moved->SetEntryKey(9);

    // The updates renamed to 5 are found under their new key.
    MergeUnitEntriesEvent second(5, 7);
    EXPECT_FALSE(second.HandleEvent());
    EXPECT_EQ(Queued(), (std::vector<std::string>{"2:7", "2:7", "2:9", "2:9", "2:7", "2:9", "2:9"}));

    // Moved to a key above every key listed so far, the updates are all
    // found, while the lists grow to hold the new key.
    auto* highest = new SideContacts(65535);
    highest->ownUnits.Insert(new IDNode(65535));
    entries.Insert(highest);
    MergeUnitEntriesEvent third(7, 65535);
    EXPECT_FALSE(third.HandleEvent());
    EXPECT_EQ(Queued(),
              (std::vector<std::string>{"2:65535", "2:65535", "2:9", "2:9", "2:65535", "2:9", "2:9"}));
}

}  // namespace

namespace {

// Six entries, keyed 1 to 6: entry k owns unit k (of side k) and holds a
// contact on each of the units 100 to 119, each with an area, two of them on
// units that acted hostile before their side was known. The queue holds
// detections of those units (merged into the held contacts, their areas
// overlapped), of units 200 to 202 that no entry holds (new contacts, then
// merged into), of an entry's own unit (dropped) and for an entry that is
// gone; then a contact-area request, and updates after it.
struct UpdateRunWorld : InstalledArena {
    static constexpr uint32_t NM = 4096;
    static constexpr int32_t SEA_LAT = 60 * 245760;
    static constexpr int32_t SEA_LON = 2 * 245760;

    static std::vector<std::string>& Turns()
    {
        static std::vector<std::string> turns;
        return turns;
    }

    // The contact calls that note each relation set.
    static EngagementCalls RelationCalls()
    {
        EngagementCalls calls = engagementcalls::WithoutContactCalls();
        calls.setRelation = [](uint16_t side, uint8_t other, uint8_t relation) {
            Turns().push_back(std::to_string(side) + ">" + std::to_string(other) + "=" + std::to_string(relation));
        };
        return calls;
    }

    // Apart: every event due at the game's first second instead of at once,
    // in the order posted, so that no update takes over another's detection.
    explicit UpdateRunWorld(bool apart = false) : InstalledArena(RelationCalls()), dueAt(apart ? 1 : 0)
    {
        UnitsCalls sides = UnitsCallsSeam().Get();
        // Whether a side exists: every side does.
        sides.sideExists = [](uint16_t) { return true; };
        previousSides.emplace(UnitsCallsSeam(), sides);
        Turns().clear();
        for (uint16_t id = 100; id < 120; ++id)
            units.Insert(new PlainUnit(id));
        for (uint16_t id = 200; id < 203; ++id)
            units.Insert(new PlainUnit(id));
        for (uint16_t k = 1; k <= 6; ++k) {
            auto* own = new PlainUnit(k);
            own->sideEntryID = k;
            own->SetSideID(k);
            units.Insert(own);
            auto* entry = new SideContacts(k);
            entry->ownUnits.Insert(new IDNode(k));
            for (uint16_t id = 100; id < 120; ++id) {
                Contact* held = Detection(id, k, id - 100, 6);
                held->contactNumber = static_cast<uint16_t>(id - 99);
                held->hostileAct = (k == 2 && id == 110) || (k == 5 && id == 111) ? 1 : 0;
                entry->contacts.Insert(held);
            }
            entries.Insert(entry);
        }
        for (uint16_t round = 0; round < 3; ++round) {
            for (uint16_t k = 1; k <= 6; ++k) {
                for (uint16_t id = 100; id < 120; id += 1 + (k % 3))
                    Post((id + round) % 2 == 0 ? Sighted(id, k, round) : Detection(id, k, round + id - 100, 3 + round), k);
                Post(Sighted(static_cast<uint16_t>(200 + (k + round) % 3), k, round), k);
            }
            Post(Detection(4, 2, round, 2), 4);   // entry 4's own unit
            Post(Detection(105, 2, round, 2), 42);  // no such entry
        }
        Contact* hostile = Detection(110, 2, 3, 5);
        hostile->sideId = 4;
        Post(hostile, 2);
        Contact* hostileToo = Detection(111, 5, 4, 5);
        hostileToo->sideId = 3;
        Post(hostileToo, 5);
        leading = Queued().size();
        auto* request = new ContactAreaEvent(1);
        request->SetDueTime(GameTime(dueAt));
        gam2arena::PostEvent(request);
        Post(Detection(100, 1, 7, 3), 1);
    }

    ~UpdateRunWorld()
    {
        while (Event* event = arena.Queue().First()) {
            RemoveQueuedEvent(event);
            delete event;
        }
        previousSides.reset();
    }

    // A detection of `unit` by entry k's own unit, `northNm` north of the
    // sea's corner, in a circle of `radiusNm`.
    Contact* Detection(uint16_t unit, uint16_t k, int32_t northNm, int32_t radiusNm)
    {
        auto* contact = new Contact(*units.Find(unit), 1);
        const LatLonPoint at{SEA_LAT + northNm * static_cast<int32_t>(NM) / 2,
                             SEA_LON + (unit % 7) * static_cast<int32_t>(NM)};
        contact->SetArea(new Uncertain_Poly(at, radiusNm * static_cast<int32_t>(NM)));
        contact->CenterOnArea();
        contact->observerId = k;
        return contact;
    }

    // A detection of `unit` on a bearing from a point `northNm` south of the
    // sea's corner, its sector put off until the merge.
    Contact* Sighted(uint16_t unit, uint16_t k, int32_t northNm)
    {
        auto* contact = new Contact(*units.Find(unit), 1);
        contact->SetDetectionValue(static_cast<uint16_t>(15 + 10 * k), 1);
        contact->SetSource(static_cast<uint16_t>(NM), 1, 0, 60);
        contact->SetDetectionPointLater({SEA_LAT - northNm * static_cast<int32_t>(NM), SEA_LON - k * static_cast<int32_t>(NM)});
        contact->observerId = k;
        return contact;
    }

    void Post(Contact* contact, uint16_t entryKey)
    {
        auto* update = new ContactUpdateEvent(contact, entryKey);
        update->SetDueTime(GameTime(dueAt));
        gam2arena::PostEvent(update);
    }

    // The queued events, head first, as "code:key".
    std::vector<std::string> Queued()
    {
        std::vector<std::string> out;
        for (Event* e = arena.Queue().First(); e != nullptr; e = e->GetNext()) {
            const auto* u = dynamic_cast<const ContactUpdateEvent*>(e);
            out.push_back(std::to_string(e->TypeCode()) + ":" + std::to_string(u != nullptr ? u->GetEntryKey() : 0));
        }
        return out;
    }

    // Every entry's saved record.
    std::string Records() const
    {
        std::ostringstream out;
        for (const SideContacts* entry = entries.First(); entry != nullptr; entry = entry->GetNext())
            entry->Save(out);
        return out.str();
    }

    uint32_t dueAt = 0;   // the events' due time, game seconds
    size_t leading = 0;   // the contact updates ahead of the area request

private:
    std::optional<Seam<UnitsCalls>::Override> previousSides;
};

}  // namespace

// The leading run of updates merged on three threads leaves the entries
// (new contacts and their numbers, every merged area), the relations turned
// hostile, in order, the queue behind the run and the count of events
// handled as handling the same events one by one on one thread does. One thread, or a short run, merges
// nothing there.
TEST(UpdateRun, MergedOnSeveralThreadsAsOneByOne)
{
    std::string records;
    std::vector<std::string> turns;
    std::vector<std::string> left;
    {
        UpdateRunWorld world;
        const HeadlessTally tally;
        ASSERT_GE(world.leading, 64u);
        EXPECT_EQ(MergeUpdateRun(world.arena.Queue(), GameTime(0)), 0u);   // one thread
        for (size_t k = 0; k < world.leading; ++k)
            EXPECT_FALSE(world.arena.Queue().ProcessDueEvents(GameTime(0)));
        EXPECT_EQ(tally.eventsByType[EventCode::CONTACT_UPDATE], world.leading);
        records = world.Records();
        turns = UpdateRunWorld::Turns();
        left = world.Queued();
    }
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(left, (std::vector<std::string>{"85:0", "2:1"}));

    PairGeometry::SetThreadCount(3);
    {
        UpdateRunWorld world;
        const HeadlessTally tally;   // a run's summary counts every update merged
        EXPECT_EQ(MergeUpdateRun(world.arena.Queue(), GameTime(0)), world.leading);
        EXPECT_EQ(tally.eventsHandled, world.leading);
        EXPECT_EQ(tally.eventsByType[EventCode::CONTACT_UPDATE], world.leading);
        EXPECT_EQ(world.Records(), records);
        EXPECT_EQ(UpdateRunWorld::Turns(), turns);
        EXPECT_EQ(world.Queued(), left);
        // The run now begins with the area request: nothing to merge.
        EXPECT_EQ(MergeUpdateRun(world.arena.Queue(), GameTime(0)), 0u);
    }
    PairGeometry::SetThreadCount(1);
}

// Detections of one entry and unit queued due at once go to the first update
// of the pair: fewer events, and the entries, the relations turned hostile
// and the queue behind them end as the same detections queued apart (due at
// one later second, where none is taken over) and handled one by one leave
// them, on one thread and on three.
TEST(UpdateRun, RepeatedDetectionsOfAPairMergeInOneUpdateAsApart)
{
    std::string records;
    std::vector<std::string> turns;
    uint32_t apartEvents = 0;
    {
        UpdateRunWorld world(true);
        apartEvents = world.arena.Queue().CountOfType(EventCode::ANY);
        while (!world.arena.Queue().ProcessDueEvents(GameTime(1))) {
        }
        records = world.Records();
        turns = UpdateRunWorld::Turns();
    }
    ASSERT_EQ(turns.size(), 2u);
    for (const unsigned threads : {1u, 3u}) {
        SCOPED_TRACE(threads);
        PairGeometry::SetThreadCount(threads);
        {
            UpdateRunWorld world;
            EXPECT_LT(world.arena.Queue().CountOfType(EventCode::ANY) + 100, apartEvents);
            EXPECT_EQ(MergeUpdateRun(world.arena.Queue(), GameTime(0)), threads > 1 ? world.leading : 0u);
            while (!world.arena.Queue().ProcessDueEvents(GameTime(0))) {
            }
            EXPECT_EQ(world.Records(), records);
            EXPECT_EQ(UpdateRunWorld::Turns(), turns);
        }
        PairGeometry::SetThreadCount(1);
    }
}

namespace {

// An update due at once takes over the later detections of its entry and
// unit while nothing but contact updates is queued behind it, and saves them
// as the updates they came in; an update due later, or one behind another
// kind of event, stands on its own. Handled, it merges its detections in the
// order they came.
TEST_F(ContactEvents, AnUpdateTakesOverLaterDetectionsOfItsPairWhileOnlyUpdatesFollow)
{
    const auto detection = [this](uint16_t unit, uint32_t sensorBits) {
        Contact* contact = FreshContact(unit);
        contact->sensorBitsEver = sensorBits;
        return contact;
    };
    const auto post = [&](uint16_t unit, uint16_t key, uint32_t sensorBits, uint32_t due = 0) {
        auto* update = new ContactUpdateEvent(detection(unit, sensorBits), key);
        update->SetDueTime(GameTime(due));
        gam2arena::PostEvent(update);
    };
    post(103, 3, 1);
    post(105, 3, 1);
    post(103, 5, 1);
    post(103, 3, 2);
    post(105, 3, 2);
    post(103, 3, 4);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"2:3", "2:3", "2:5"}));

    // Saved as the six updates queued apart, in the order they came.
    std::ostringstream saved;
    ASSERT_TRUE(SaveEventList(arena.Queue().Events(), saved));
    std::string apart = Bytes({6, 0});
    for (const auto& [unit, key, bits] : {std::tuple{103, 3, 1}, {105, 3, 1}, {103, 5, 1}, {103, 3, 2}, {105, 3, 2},
                                          {103, 3, 4}}) {
        const ContactUpdateEvent update(detection(static_cast<uint16_t>(unit), static_cast<uint32_t>(bits)),
                                        static_cast<uint16_t>(key));
        apart += Saved(update);
    }
    EXPECT_EQ(saved.str(), apart);

    gam2arena::PostEvent(new ContactAreaEvent(3));
    post(103, 3, 8);      // behind the request: an update of its own
    post(105, 3, 8, 10);  // due later: on its own
    post(105, 3, 16, 10);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"2:3", "2:3", "2:5", "85:3", "2:3", "2:3", "2:3"}));
    std::ostringstream savedAgain;
    ASSERT_TRUE(SaveEventList(arena.Queue().Events(), savedAgain));
    apart[0] = 10;
    apart += Saved(ContactAreaEvent(3));
    for (const auto& [bits, due] : {std::pair{8u, 0u}, {8u, 10u}, {16u, 10u}}) {
        ContactUpdateEvent update(detection(bits == 8u && due == 0u ? 103 : 105, bits), 3);
        update.SetDueTime(GameTime(due));
        apart += Saved(update);
    }
    EXPECT_EQ(savedAgain.str(), apart);

    // The first update hands entry 3 the three detections of unit 103 it
    // carries, and no other.
    EXPECT_FALSE(arena.Queue().ProcessDueEvents(GameTime(0)));
    EXPECT_EQ(entries.Find(3)->GetContact(103)->sensorBitsEver, 1u | 2u | 4u);
    EXPECT_EQ(entries.Find(3)->GetContact(105), nullptr);
}

}  // namespace

