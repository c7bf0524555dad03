// WeaponRunEventsTest.cpp: the events of a weapon's run: the end of the run
// at its target point, the weapon step's due time and target switch, the
// clear-path event's fields, a unit deleted twice, and their saved forms
// round-tripped and refused when cut.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/SimulationFills.h"
#include "simulation/WeaponRunEvents.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/Weapon.h"
#include "support/RecordedAALog.h"

namespace {

// A target of a given class mask.
class Target : public Unit {
public:
    explicit Target(uint32_t mask) : mask_(mask) {}
    char GetTypeLetter() const override { return 'S'; }
    uint32_t GetTargetMask() const override { return mask_; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

private:
    uint32_t mask_;
};

// The attacks the after-action log shows (the engagement's attack writes
// its header there, the weapon against the target's name or a blind
// attack): the target's name, "blind" for none.
std::vector<std::string> Attacks(const RecordedAALog& log)
{
    std::vector<std::string> attacks;
    for (const std::string& line : log.entries) {
        // Only the end of a line is compared, so whatever the log puts before it does not matter.
        // Lines with neither ending are skipped.
        if (line.ends_with("No Target:  BOL attack"))
            attacks.emplace_back("blind");
        else if (line.ends_with("Target 8"))
            attacks.emplace_back("Target 8");
    }
    return attacks;
}

// An arena with its own clock, queue and unit list, installed for the life of the object. Worlds
// must end in the reverse order of their making, because each one puts back the pointers it found.
class EventWorld {
public:
    EventWorld()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        InstallWeaponRunEvents();
    }
    ~EventWorld()
    {
        UninstallWeaponRunEvents();
        // Runs over the whole list before DeleteAll frees the first unit, so GetNext still has
        // live units to walk. The previous list and state return only after that, which keeps this
        // world installed while its units are destroyed.
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }
    // The list holds the weapon and the destructor's DeleteAll frees it. The returned reference
    // dies earlier if a delete event for the id is handled.
    Weapon& AddWeapon(uint16_t id)
    {
        auto* w = new Weapon;
        w->SetKey(id);
        units.Insert(w);
        return *w;
    }
    ArenaState state;
    UnitList units;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
};

TEST(WeaponTargetEvent, TheWeaponAttacksAttacksBlindOrHasLostItsTarget)
{
    // LOST ends the run without an attack; NOTHING leaves the weapon running with its contact in
    // place.
    enum Outcome { ATTACK, BLIND, LOST, NOTHING };
    struct Row {
        const char* what;
        uint16_t targetID;      // 8 exists, 9 does not
        int32_t north;          // range units from the weapon
        uint32_t attackMask, targetClass;
        uint8_t surfaceChance;
        int8_t airChance;
        Outcome outcome;
    };
    // With speed 10 the reach is 16 x 10 = 160 units, and 160 itself is already too far while 150
    // attacks. For a plain mask the bits must overlap: 1 & 1 attacks, 2 & 1 is 0 and loses the
    // target. Mask 0x10 is judged by the hit chances instead: 0x10 & 0x400 is 0 too, yet a surface
    // chance of 5 lets it attack, and a mismatch keeps the weapon running rather than ending it.
    const Row rows[] = {
        {"no target id: blind", 0, 0, 1, 1, 0, 0, BLIND},
        {"target gone: lost", 9, 0, 1, 1, 0, 0, LOST},
        {"16 x speed away: nothing", 8, 160, 1, 1, 0, 0, NOTHING},
        {"within: attack", 8, 150, 1, 1, 0, 0, ATTACK},
        {"class outside the mask: lost", 8, 0, 2, 1, 0, 0, LOST},
        {"mask 0x10, surface chance, surface class", 8, 0, 0x10, 0x400, 5, 0, ATTACK},
        {"mask 0x10, air chance, air class", 8, 0, 0x10, 0x8, 0, 3, ATTACK},
        {"mask 0x10, air chance, surface class: kept", 8, 0, 0x10, 0x1, 0, 3, NOTHING},
        {"mask 0x10, no chance: kept", 8, 0, 0x10, 0x4, 0, 0, NOTHING},
    };
    // Held in an optional so that the log can be closed by reset below, before the old settings
    // return, and not at the end of the test.
    std::optional<RecordedAALog> log(std::in_place);
    WeaponFireSettings logged;
    logged.aaLog = true;
    const WeaponFireSettings previousSettings = SetWeaponFireSettings(logged);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EventWorld world;
        // One log serves all rows, so the entries of the row before must go first.
        log->entries.clear();
        SideContactsList sides;
        SideContactsList* const previousSides = SideContactsList::SetArenaList(&sides);
        auto* record = new SideContacts(1);
        sides.Insert(record);
        Weapon& weapon = world.AddWeapon(10);
        weapon.speed = 10;
        weapon.SetAttackMask(r.attackMask);
        weapon.surfaceHitChance = r.surfaceChance;
        weapon.airHitModifier = r.airChance;
        weapon.targetID = r.targetID;
        // This is side 1's contact of the weapon itself, not of the target. It tells LOST, which
        // removes it, from NOTHING, which keeps it.
        Contact* seen = new Contact(weapon, 1);
        record->MergeContact(&seen);
        auto* target = new Target(r.targetClass);
        target->SetKey(8);
        target->SetName("Target 8");
        target->SetPosition(LatLonPoint(r.north, 0));
        world.units.Insert(target);

        // Built only after targetID is set, because the constructor copies the weapon's target and
        // key into the event.
        WeaponTargetEvent event(weapon);
        EXPECT_EQ(event.targetID, r.targetID);
        EXPECT_EQ(event.weaponID, 10);
        EXPECT_FALSE(event.HandleEvent());
        // Looks for a deletion event for unit 10. The weapon may still be in the unit list at this
        // point, since nothing in the test handles that event.
        const bool deleted = gam2arena::FindUnitEvent(10, nullptr, EventCode::DELETE_UNIT) != nullptr;
        switch (r.outcome) {
        case ATTACK:
            // The attack ends the weapon's run, hit or miss.
            EXPECT_EQ(Attacks(*log), std::vector<std::string>{"Target 8"});
            EXPECT_TRUE(deleted);
            break;
        case BLIND:
            EXPECT_EQ(Attacks(*log), std::vector<std::string>{"blind"});
            EXPECT_TRUE(deleted);
            break;
        case LOST:
            EXPECT_TRUE(Attacks(*log).empty());
            EXPECT_TRUE(deleted);
            EXPECT_EQ(record->GetContact(10), nullptr);
            break;
        case NOTHING:
            EXPECT_TRUE(Attacks(*log).empty());
            EXPECT_FALSE(deleted);
            EXPECT_NE(record->GetContact(10), nullptr);
            break;
        }
        // Must come before sides goes out of scope, or the installed pointer would outlive the
        // list.
        SideContactsList::SetArenaList(previousSides);
    }
    log.reset();
    SetWeaponFireSettings(previousSettings);
    // Nothing for a weapon that is gone.
    EventWorld world;
    EXPECT_FALSE(WeaponTargetEvent(10, 0).HandleEvent());
    EXPECT_TRUE(world.state.Queue().IsEmpty());
}

TEST(WeaponStepEvent, FallsDueAtTheNextFifteenSecondMark)
{
    EventWorld world;
    struct Row { uint32_t now, due; };
    // The due time is the next multiple of 15 strictly after now: 29 gives 30, but 30 is itself a
    // mark and gives 45, so a step made on a mark never falls due at once.
    const Row rows[] = {{30, 45}, {29, 30}, {0, 15}};
    for (const Row& r : rows) {
        // The clock is set before the event is made, because the constructor works out the due
        // time.
        world.state.SetGameTime(GameTime(r.now));
        EXPECT_EQ(WeaponStepEvent(1).GetTime().Get(), r.due);
    }
}

TEST(WeaponStepEvent, SwitchesToALivingCandidate)
{
    EventWorld world;
    Weapon& weapon = world.AddWeapon(10);
    Weapon& candidate = world.AddWeapon(11);
    // A position away from the default, so the path check below can only pass if the node was put
    // where the candidate is.
    candidate.SetPosition(LatLonPoint(500, 600));
    weapon.seekerTargetID = 11;
    weapon.seekerScore = 9;
    WeaponStepEvent(10).HandleEvent();
    EXPECT_EQ(weapon.targetID, 11);
    EXPECT_EQ(weapon.targetLocked, 1);
    ASSERT_NE(weapon.GetPath(), nullptr);
    EXPECT_EQ(weapon.GetPath()->GetPosition(), LatLonPoint(500, 600));
    ASSERT_NE(weapon.GetPath()->GetEvents().First(), nullptr);
    EXPECT_EQ(weapon.GetPath()->GetEvents().First()->TypeCode(), EventCode::WEAPON_TARGET);
    EXPECT_EQ(weapon.seekerTargetID, 0);
    EXPECT_EQ(weapon.seekerScore, 0);

    // Without a living candidate only the candidate fields change.
    weapon.seekerTargetID = 99;
    // No unit 99 exists. The target taken in the first step, 11, has to survive while the
    // candidate and its score are still reset.
    weapon.seekerScore = 3;
    WeaponStepEvent(10).HandleEvent();
    EXPECT_EQ(weapon.targetID, 11);
    EXPECT_EQ(weapon.seekerTargetID, 0);
    EXPECT_EQ(weapon.seekerScore, 0);
}

TEST(ClearPathEvent, ClearsTheFourTargetFieldsAndThePath)
{
    EventWorld world;
    Weapon& weapon = world.AddWeapon(10);
    // Each field starts nonzero, so one that the event forgot to clear would show.
    weapon.targetID = 4;
    weapon.targetLocked = 1;
    weapon.seekerTargetID = 5;
    weapon.seekerScore = 6;
    weapon.SetPath(new PositionNode(LatLonPoint(1, 1)));
    ClearPathEvent(10).HandleEvent();
    EXPECT_EQ(weapon.targetID, 0);
    EXPECT_EQ(weapon.targetLocked, 0);
    EXPECT_EQ(weapon.seekerTargetID, 0);
    EXPECT_EQ(weapon.seekerScore, 0);
    EXPECT_EQ(weapon.GetPath(), nullptr);
}

TEST(DeleteUnitEvent, ASecondDeletionOfTheSameUnitDoesNothing)
{
    EventWorld world;
    world.AddWeapon(10);
    Event* first = MakeDeleteUnitEvent(10, GameTime(0));
    // Made while the unit still exists, so its id goes stale only when the first event is handled.
    Event* second = MakeDeleteUnitEvent(10, GameTime(0));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->HandleEvent());
    EXPECT_EQ(gam2arena::FindUnit(10), nullptr);
    EXPECT_FALSE(second->HandleEvent());
    // The test never queued these events, so it frees them itself; HandleEvent must not have done
    // so.
    delete first;
    delete second;
}

// A deleted unit leaves the pictures that saw it in the last 30 seconds;
// an older contact stays. In the game's first 30 seconds every contact is
// recent.
TEST(DeleteUnitEvent, OnlyRecentContactsOfTheUnitGo)
{
    struct Row { uint32_t now, seen; bool kept; };
    // At 100 the cutoff is 100 - 30 = 70: a contact seen at 70 goes, one seen at 69 stays. At 30
    // the cutoff is exactly 0, so a contact seen at 0 still counts as recent.
    const Row rows[] = {
        {100, 70, false},
        {100, 69, true},
        {10, 10, false},   // was kept: the cutoff now - 30 wrapped past every time
        {10, 0, false},
        {30, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.now << " " << r.seen);
        EventWorld world;
        SideContactsList sides;
        SideContactsList* const previousSides = SideContactsList::SetArenaList(&sides);
        auto* record = new SideContacts(1);
        sides.Insert(record);
        Weapon& weapon = world.AddWeapon(10);
        Contact* seen = new Contact(weapon, 1);
        seen->lastDetection = GameTime(r.seen);
        record->MergeContact(&seen);
        // Without this check a contact that was never merged would pass for one that the deletion
        // removed.
        ASSERT_NE(record->GetContact(10), nullptr);
        world.state.SetGameTime(GameTime(r.now));
        DeleteUnitEvent del(10);
        del.HandleEvent();
        EXPECT_EQ(gam2arena::FindUnit(10), nullptr);
        EXPECT_EQ(record->GetContact(10) != nullptr, r.kept);
        SideContactsList::SetArenaList(previousSides);
    }
}

TEST(WeaponRunEvents, SavedFormsRoundTripAndCutOnesAreRefused)
{
    WeaponTargetEvent target(7, 8);
    target.SetTime(GameTime(120));
    WeaponStepEvent step;
    step.weaponID = 9;
    step.SetTime(GameTime(45));
    ClearPathEvent clear(11);
    DeleteUnitEvent del(12);
    const Event* events[] = {&target, &step, &clear, &del};
    // In the same order as events above and fresh below; the index i ties the three together.
    const uint8_t codes[] = {0x09, 0x4C, 0x4D, 0x43};
    for (int i = 0; i < 4; ++i) {
        std::ostringstream out;
        events[i]->Save(out);
        const std::string bytes = out.str();
        // One type byte, four of time and two for each id: 1 + 4 + 2 + 2 = 9 for the target event,
        // 1 + 4 + 2 = 7 for the others.
        ASSERT_EQ(bytes.size(), i == 0 ? 9u : 7u);
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]), codes[i]);
        for (size_t cut = 1; cut < bytes.size(); ++cut) {
            // Load starts after the type byte, so a cut at 1 leaves it an empty stream and a cut
            // at 8 leaves seven of the target event's eight bytes.
            std::istringstream in(bytes.substr(1, cut - 1));
            WeaponTargetEvent a;
            WeaponStepEvent b;
            ClearPathEvent c;
            DeleteUnitEvent d;
            Event* fresh[] = {&a, &b, &c, &d};
            EXPECT_FALSE(fresh[i]->Load(in)) << i << " cut at " << cut;
        }
    }
    // Time 0x78 = 120, then target 8, then weapon 7. The length is given because the zero bytes
    // would otherwise end the string early.
    std::istringstream in(std::string("\x78\x00\x00\x00\x08\x00\x07\x00", 8));
    WeaponTargetEvent back;
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.GetTime().Get(), 120u);
    EXPECT_EQ(back.targetID, 8);
    EXPECT_EQ(back.weaponID, 7);
    // Seven characters and the closing zero fill the buffer exactly.
    char text[8];
    EXPECT_TRUE(del.Describe(text, sizeof text));
    EXPECT_STREQ(text, "Delete ");
}

}  // namespace

namespace {

// The fields a saved form carries, read back through a fresh save.
std::string Saved(const Event& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

}  // namespace

TEST(WeaponRunEvents, SavedFormsByteForByteAndACutLoadChangesNothing)
{
    // Every byte of an id or time differs from its neighbours, so swapped bytes or fields cannot
    // go unnoticed. The constructor takes the weapon first, but the saved form puts the target
    // first.
    WeaponTargetEvent target(0x0708, 0x0506);   // weapon, target
    target.SetTime(GameTime(0x01020304));
    WeaponStepEvent step;
    step.weaponID = 0x0A0B;
    step.SetTime(GameTime(0x0C0D0E0F));
    ClearPathEvent clear(0x1112);
    clear.SetTime(GameTime(0x13141516));
    struct Row {
        const Event* event;
        std::string bytes;
        // Makes an event of the row's type with other ids, so a field that Load left alone would
        // differ from the expected bytes.
        Event* (*fresh)();
    };
    // The target event saves its time before its ids, while the step and clear-path events save
    // the weapon id before the time. Values go low byte first: 0x01020304 becomes 04 03 02 01.
    const Row rows[] = {
        {&target, std::string("\x09\x04\x03\x02\x01\x06\x05\x08\x07", 9),
         [] { return static_cast<Event*>(new WeaponTargetEvent(0x2222, 0x1111)); }},
        {&step, std::string("\x4C\x0B\x0A\x0F\x0E\x0D\x0C", 7),
         [] {
             auto* e = new WeaponStepEvent();
             e->weaponID = 0x2222;
             return static_cast<Event*>(e);
         }},
        {&clear, std::string("\x4D\x12\x11\x16\x15\x14\x13", 7),
         [] { return static_cast<Event*>(new ClearPathEvent(0x2222)); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.event->TypeCode()));
        EXPECT_EQ(Saved(*r.event), r.bytes);
        std::unique_ptr<Event> back(r.fresh());
        std::istringstream in(r.bytes.substr(1));
        ASSERT_TRUE(back->Load(in));
        EXPECT_EQ(Saved(*back), r.bytes);
        for (size_t cut = 1; cut < r.bytes.size(); ++cut) {
            std::unique_ptr<Event> partial(r.fresh());
            // A known time that differs from the saved ones, so a time stored before the read
            // failed would show.
            partial->SetTime(GameTime(77));
            const std::string before = Saved(*partial);
            std::istringstream shortIn(r.bytes.substr(1, cut - 1));
            EXPECT_FALSE(partial->Load(shortIn)) << cut;
            EXPECT_TRUE(shortIn.fail()) << cut;
            // Load may store its fields only once all of them have been read. A step event cut at
            // 3 has its whole weapon id in the stream but no time, and must still keep 0x2222.
            EXPECT_EQ(Saved(*partial), before) << "cut at " << cut;
        }
    }
}
