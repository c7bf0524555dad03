// RemovalEventsTest.cpp: the deletion of a unit (what it clears in other
// units, the queue and the pictures, and the interface calls it ends with)
// and the removal of an empty unit entry through the Arena, with the makers
// and saved forms of both.
#include <gtest/gtest.h>

#include <iosfwd>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/SignatureRecord.h"
#include "core/IDNode.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/ContactCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/Arena.h"
#include "simulation/RemovalEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/SimulationCallsGroups.h"
#include "units/Unit.h"
#include "units/UnitList.h"

#include "ArenaLists.h"
#include "ArenaWorld.h"

namespace {

class PlainUnit : public Unit {
public:
    explicit PlainUnit(uint16_t id) { SetKey(id); }
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
};

// A queued event of some type about some unit.
class MarkerEvent : public Event {
public:
    MarkerEvent(uint8_t code, uint16_t subject) : code_(code), subject_(subject) {}
    bool HandleEvent() override { return false; }
    uint16_t GetSubject() const override { return subject_; }
    uint8_t TypeCode() const override { return code_; }
    bool Load(std::istream&) override { return true; }
    void Save(std::ostream&) const override {}

private:
    uint8_t code_;
    uint16_t subject_;
};

std::vector<std::string>& Told()
{
    static std::vector<std::string> told;
    return told;
}

class DeleteUnit : public testing::Test, protected ArenaLists {
protected:
    DeleteUnit()
    {
        Told().clear();
        for (uint16_t id : {10, 11, 12})
            units.Insert(new PlainUnit(id));
    }
    // The interface calls a test installs, taken back when it ends.
    std::optional<Seam<SimulationCalls>::Override> removal;
};

// The other units drop the jamming entries the unit put on them, the
// unit's queued events go (contact updates among them), the unit leaves the
// unit list, and then the windows hear of it.
TEST_F(DeleteUnit, ClearsWhatOthersHoldOfTheUnitThenTellsTheInterface)
{
    SimulationCalls calls = simulationcalls::WithoutUnitRemovalCalls(SimulationCallsSeam().Get());
    calls.unitDeleted = [](uint16_t id) { Told().push_back("windows " + std::to_string(id)); };
    removal.emplace(SimulationCallsSeam(), calls);
    for (uint16_t holder : {11, 12}) {
        units.Find(holder)->JammingEntries().Insert(new SignatureRecord(10));
        units.Find(holder)->JammingEntries().Insert(new SignatureRecord(holder == 11 ? 12 : 11));
    }
    gam2arena::PostEvent(new MarkerEvent(EventCode::CONTACT_UPDATE, 10));
    gam2arena::PostEvent(new MarkerEvent(EventCode::CONTACT_UPDATE, 11));
    gam2arena::PostEvent(new MarkerEvent(EventCode::SET_SPEED, 10));

    DeleteUnitEvent del(10);
    EXPECT_FALSE(del.HandleEvent());

    EXPECT_EQ(Told(), (std::vector<std::string>{"windows 10"}));
    EXPECT_EQ(gam2arena::FindUnit(10), nullptr);
    for (uint16_t holder : {11, 12}) {
        SCOPED_TRACE(holder);
        EXPECT_EQ(units.Find(holder)->JammingEntries().Find(10), nullptr);
        EXPECT_NE(units.Find(holder)->JammingEntries().Find(holder == 11 ? 12 : 11), nullptr);
    }
    EXPECT_EQ(gam2arena::FindUnitEvent(10, nullptr, EventCode::ANY), nullptr);
    EXPECT_NE(gam2arena::FindUnitEvent(11, nullptr, EventCode::CONTACT_UPDATE), nullptr);

    // Gone already: nothing happens, nobody is told.
    Told().clear();
    DeleteUnitEvent again(99);
    EXPECT_FALSE(again.HandleEvent());
    EXPECT_TRUE(Told().empty());
}

// In every picture a contact seen within the last 30 seconds goes with the
// unit, an older one stays; in the first 30 seconds of a game every contact
// is recent.
TEST_F(DeleteUnit, RecentContactsGoInEveryPicture)
{
    struct Row { uint32_t now; uint32_t seen[3]; bool kept[3]; };
    const Row rows[] = {
        {1000, {970, 969, 1000}, {false, true, false}},
        {29, {0, 29, 5}, {false, false, false}},   // used to keep all three: now - 30 wrapped
        {30, {0, 1, 30}, {false, false, false}},
        {31, {0, 1, 30}, {true, false, false}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.now);
        if (gam2arena::FindUnit(10) == nullptr)
            units.Insert(new PlainUnit(10));
        entries.DeleteAll();
        for (uint16_t key = 1; key <= 3; ++key) {
            auto* entry = new SideContacts(key);
            auto* c = new Contact(*gam2arena::FindUnit(10), 1);
            c->lastDetection = GameTime(r.seen[key - 1]);
            entry->contacts.Insert(c);
            entries.Insert(entry);
        }
        arena.SetGameTime(GameTime(r.now));
        DeleteUnitEvent(10).HandleEvent();
        EXPECT_EQ(gam2arena::FindUnit(10), nullptr);   // the unit list loses it
        for (uint16_t key = 1; key <= 3; ++key)
            EXPECT_EQ(entries.Find(key)->GetContact(10) != nullptr, r.kept[key - 1]) << "entry " << key;
    }
}

TEST_F(DeleteUnit, CopyAndDescription)
{
    DeleteUnitEvent del(10);
    del.SetDueTime(GameTime(500));
    std::unique_ptr<Event> copy(del.Clone());
    EXPECT_EQ(copy->TypeCode(), EventCode::DELETE_UNIT);
    EXPECT_EQ(copy->GetSubject(), 10);
    EXPECT_EQ(copy->GetTime().Get(), 0u);
    char text[32];
    EXPECT_TRUE(del.Describe(text, sizeof text));
    EXPECT_STREQ(text, "Delete Unit");
    EXPECT_TRUE(del.Describe(text, 5));
    EXPECT_STREQ(text, "Dele");
}

class RemoveEmptyEntry : public arenaworld::ArenaWorld {
protected:
    void SetUp() override
    {
        ArenaWorld::SetUp();
        previousArena = gArena;
        gArena = arena.get();
        SideContactsList& entries = arena->GetEntryList();
        entries.Insert(new SideContacts(3));
        auto* manned = new SideContacts(4);
        manned->ownUnits.Insert(new IDNode(7));
        entries.Insert(manned);
    }
    void TearDown() override
    {
        gArena = previousArena;
        ArenaWorld::TearDown();
    }

    Arena* previousArena = nullptr;
};

// Due now; an entry still without members goes, one that gained a member
// stays, a key that names no entry changes nothing.
TEST_F(RemoveEmptyEntry, RemovesOnlyAnEntryStillEmpty)
{
    arena->SetGameTime(GameTime(750));
    struct Row { uint16_t key; bool present[2]; };
    const Row rows[] = {{9, {true, true}}, {4, {true, true}}, {3, {false, true}}, {3, {false, true}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        RemoveEmptyEntryEvent event(r.key);
        EXPECT_EQ(event.GetTime().Get(), 750u);
        EXPECT_EQ(event.GetSubject(), 0);
        EXPECT_EQ(event.Clone(), nullptr);
        EXPECT_FALSE(event.HandleEvent());
        EXPECT_EQ(arena->GetEntryList().Find(3) != nullptr, r.present[0]);
        EXPECT_EQ(arena->GetEntryList().Find(4) != nullptr, r.present[1]);
    }
}

// Once installed, the contact records and the Arena's ageing pass make the
// event; uninstalled, neither does.
TEST_F(RemoveEmptyEntry, MakersAreInstalledAndTakenOut)
{
    InstallRemovalEventMakers();
    std::unique_ptr<Event> made(MakeRemoveEmptyEntryEvent(3));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->TypeCode(), EventCode::REMOVE_EMPTY_ENTRY);
    EXPECT_EQ(static_cast<RemoveEmptyEntryEvent*>(made.get())->GetEntryKey(), 3);
    ASSERT_NE(SimulationCallsSeam().Get().makeRemoveEmptyEntryEvent, nullptr);
    std::unique_ptr<Event> fromArena(SimulationCallsSeam().Get().makeRemoveEmptyEntryEvent(4));
    EXPECT_EQ(fromArena->TypeCode(), EventCode::REMOVE_EMPTY_ENTRY);
    EXPECT_NE(SimulationCallsSeam().Get().saveGame, nullptr);   // the other calls are kept
    UninstallRemovalEventMakers();
    EXPECT_EQ(MakeRemoveEmptyEntryEvent(3), nullptr);
    EXPECT_EQ(SimulationCallsSeam().Get().makeRemoveEmptyEntryEvent, nullptr);
}

TEST(RemovalEvents, SavedFormsRoundTripAndCutOnesAreRefused)
{
    RemoveEmptyEntryEvent entry;
    std::istringstream fill(std::string("\x34\x12\x04\x03\x02\x01", 6));
    ASSERT_TRUE(entry.Load(fill));
    EXPECT_EQ(entry.GetEntryKey(), 0x1234);
    EXPECT_EQ(entry.GetTime().Get(), 0x01020304u);
    DeleteUnitEvent del(0x0506);
    del.SetDueTime(GameTime(0x0A0B0C0D));
    struct Row { const Event* event; const char* bytes; };
    const Row rows[] = {
        {&entry, "\x50\x34\x12\x04\x03\x02\x01"},
        {&del, "\x43\x06\x05\x0D\x0C\x0B\x0A"},
    };
    for (const Row& r : rows) {
        std::ostringstream out;
        r.event->Save(out);
        const std::string bytes = out.str();
        EXPECT_EQ(bytes, std::string(r.bytes, 7));
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            std::istringstream part(bytes.substr(1, cut - 1));
            RemoveEmptyEntryEvent a;
            DeleteUnitEvent b;
            Event& fresh = bytes[0] == 0x50 ? static_cast<Event&>(a) : static_cast<Event&>(b);
            EXPECT_FALSE(fresh.Load(part)) << cut;
        }
    }
}

}  // namespace
