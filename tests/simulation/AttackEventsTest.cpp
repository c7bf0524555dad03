// AttackEventsTest.cpp: the attack order (planning against a position or the
// held contacts, groups giving way to their members, the dialog's lists),
// the weapon allocation by launcher and its sharing out, the execution's
// filtering, firing through the shooters' mounts, anti-land holding and
// re-timing, the dialog's execute routine,
// and the saved forms with every cut.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "missions/MissionCalls.h"
#include "simulation/AttackEvents.h"
#include "simulation/EmitterSelection.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/MissionsCallsGroups.h"
#include "support/SimulationCallsGroups.h"
#include "units/Mount.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace {

// Weapons: two of damage 50, one of damage 90, an anti-land weapon.
constexpr uint16_t LIGHT_A = 201;
constexpr uint16_t LIGHT_B = 202;
constexpr uint16_t HEAVY = 203;
constexpr uint16_t LAND_ATTACK = 204;

constexpr uint16_t ENTRY = 7;      // the player's entry
constexpr uint32_t FIRES_WITHOUT_TARGET = 0x20000;   // a weapon flag
constexpr uint16_t OTHER_ENTRY = 8;

TimedRecord* Shot(uint16_t shooter, uint16_t target, uint16_t mount, uint16_t weapon, uint8_t count,
                  uint16_t flags = 0, uint16_t third = 0)
{
    auto* r = new TimedRecord;
    r->idA = shooter;
    r->idC = third;
    r->idD = target;
    r->mountKey = mount;
    r->weaponID = weapon;
    r->quantity = count;
    r->resultBits = flags;
    return r;
}

// A shot a planner offers (shooter 0: the planner itself).
TimedRecord Offer(uint16_t shooter, uint16_t mount, uint16_t weapon, uint8_t count, uint16_t flags = 0)
{
    TimedRecord r;
    r.idA = shooter;
    r.mountKey = mount;
    r.weaponID = weapon;
    r.quantity = count;
    r.resultBits = flags;
    return r;
}

// What a planner was asked.
struct Plan {
    uint16_t unitID;
    uint32_t mask;
    uint16_t targetID;
    uint32_t mode;
    bool operator==(const Plan&) const = default;
};

struct Log {
    std::vector<Plan> plans;
    std::vector<std::string> messages;
    CommandMessage* dialog = nullptr;
};
Log* gLog = nullptr;

// A unit whose planning appends the shots it was given for a target; it
// fires its assignments as every unit does, from its mount 1.
class Shooter : public Unit {
public:
    Shooter(uint16_t id, uint16_t side, uint16_t entry, bool group = false) : group(group)
    {
        SetKey(id);
        SetSideID(side);
        sideEntryID = entry;
        auto* mount = new Mount(1);
        mounts.Insert(mount);
    }
    char GetTypeLetter() const override { return group ? 'G' : 'S'; }
    bool IsGroup() const override { return group; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
    void BuildEngagementList(uint32_t mask, uint16_t targetID, const NavVector&, Chain<TimedRecord>& out,
                             uint32_t mode) override
    {
        gLog->plans.push_back({GetID(), mask, targetID, mode});
        for (const TimedRecord& r : offers) {
            out.Append(Shot(r.idA != 0 ? r.idA : GetID(), targetID, r.mountKey, r.weaponID, r.quantity,
                            r.resultBits));
            out.Last()->weaponKind = r.weaponKind;
        }
    }
    bool group;
    std::vector<TimedRecord> offers;
};

class AttackEvents : public testing::Test {
protected:
    AttackEvents()
    {
        gLog = &log;
        previousState = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        previousSides = SideContactsList::SetArenaList(&sides);
        SimulationCalls calls = simulationcalls::WithoutAttackCalls(SimulationCallsSeam().Get());
        calls.allocateWeapons = [](const char* title, CommandMessage* command) {
            EXPECT_STREQ(title, "Attack Dialog");
            delete gLog->dialog;
            gLog->dialog = command;
        };
        attack.emplace(SimulationCallsSeam(), calls);
        UnitsCalls bridge = UnitsCallsSeam().Get();
        // No other call of an aircraft in flight answers here.
        bridge.areFriendly = nullptr;
        bridge.getBaseName = nullptr;
        bridge.checkVictoryConditions = nullptr;
        bridge.postGameMessage = [](uint16_t, uint16_t, const char* text, uint16_t, char) {
            gLog->messages.emplace_back(text);
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        previousOptions = gIniSettings.executiveOfficerAssistance;
        gIniSettings.executiveOfficerAssistance = 0;

        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        auto weapon = [&t](uint16_t id, uint16_t damage, uint32_t mask) {
            auto* w = new WarheadAnnex(id);
            w->warheadType = 4;
            w->damage = damage;
            t.Warheads()->Insert(w);
            auto* a = new WeaponAnnex(id);
            a->targetMask = mask;
            a->warheadIDs.Insert(new IDNode(id));
            t.Weapons()->Insert(a);
        };
        weapon(LIGHT_A, 50, 1);
        weapon(LIGHT_B, 50, 1);
        weapon(HEAVY, 90, 1);
        weapon(LAND_ATTACK, 70, 0x10);

        player = new SideContacts(ENTRY);
        sides.Insert(player);
        sides.Insert(new SideContacts(OTHER_ENTRY));
        sides.SetCurrent(player);
        arena.SetGameTime(GameTime(1000));
    }
    ~AttackEvents() override
    {
        delete log.dialog;
        Annex::Tables().Delete();
        gIniSettings.executiveOfficerAssistance = previousOptions;
        previousBridge.reset();
        attack.reset();
        units.DeleteAll();
        sides.DeleteAll();
        SideContactsList::SetArenaList(previousSides);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
        gLastAttackers.DeleteAll();
        gLog = nullptr;
    }

    Shooter& AddShooter(uint16_t id, uint16_t side = 1, uint16_t entry = ENTRY, bool group = false)
    {
        auto* unit = new Shooter(id, side, entry, group);
        units.Insert(unit);
        return *unit;
    }
    // Gives the shooter's mount 1 ten rounds of the heavy weapon (weapon
    // record key HEAVY), none ready, the weapon able to fire without a
    // target unit in play: a shot of it is accepted, and waits until a
    // round is ready.
    WeaponRec& Arm(Shooter& shooter)
    {
        Annex::FindWeapon(HEAVY)->weaponFlags |= FIRES_WITHOUT_TARGET;
        Mount* const mount = shooter.mounts.Find(1);
        mount->SetOwner(&shooter);
        mount->roundsReady = 0;
        auto* record = new WeaponRec(HEAVY);
        record->weaponID = HEAVY;
        record->shotsLeft = 10;
        mount->weapons.Insert(record);
        return *record;
    }
    static TimedRecord* Armed(TimedRecord* shot)
    {
        shot->weaponRecKey = HEAVY;
        return shot;
    }
    static void ReadyRounds(Shooter& shooter, WeaponRec& record, int8_t rounds)
    {
        shooter.mounts.Find(1)->roundsReady = rounds;
        record.readyShots = rounds;
    }
    // A contact of the entry on unit `id`, of a side, wanting `needed`.
    Contact& AddContact(SideContacts& entry, uint16_t id, uint8_t side, uint16_t needed = 0)
    {
        auto* contact = new Contact();
        contact->SetKey(id);
        contact->sideId = side;
        contact->targetMask = 1;
        contact->changeBits = needed;
        entry.contacts.Insert(contact);
        return *contact;
    }
    // The text list at a position (0..3) of the dialog's command.
    Chain<StringNode>* DialogList(int index)
    {
        if (log.dialog == nullptr)
            return nullptr;
        log.dialog->FirstArgument();
        for (int i = 0; i < index; ++i)
            log.dialog->GetNextPointer();
        return log.dialog->GetNextTextList();
    }
    std::vector<std::string> DialogTexts(int index)
    {
        std::vector<std::string> texts;
        if (Chain<StringNode>* list = DialogList(index)) {
            for (const StringNode* n = list->First(); n != nullptr; n = n->GetNext())
                texts.emplace_back(n->GetText());
        }
        return texts;
    }
    std::vector<uint16_t> DialogValues(int index)
    {
        std::vector<uint16_t> values;
        if (Chain<StringNode>* list = DialogList(index)) {
            for (const StringNode* n = list->First(); n != nullptr; n = n->GetNext())
                values.push_back(static_cast<uint16_t>(n->GetValue()));
        }
        return values;
    }
    // The dialog's records, in order.
    std::vector<TimedRecord*> DialogRecords()
    {
        std::vector<TimedRecord*> records;
        if (Chain<StringNode>* list = DialogList(3)) {
            for (const StringNode* n = list->First(); n != nullptr; n = n->GetNext())
                records.push_back(reinterpret_cast<TimedRecord*>(n->GetValue()));
        }
        return records;
    }
    // An order of the entry's selection on its selected contacts.
    void Order(const std::vector<uint16_t>& attackers, const std::vector<uint16_t>& targets, uint8_t automatic = 0)
    {
        for (uint16_t id : attackers)
            player->selectedUnits.Insert(new IDNode(id));
        for (uint16_t id : targets)
            player->selectedContacts.Insert(new IDNode(id));
        AttackEvent event(ENTRY);
        event.SetAutomatic(automatic);
        EXPECT_FALSE(event.HandleEvent());
    }
    int Queued(uint8_t code)
    {
        int count = 0;
        for (Event* e = gam2arena::FindEvent(nullptr, code); e != nullptr; e = gam2arena::FindEvent(e, code))
            ++count;
        return count;
    }

    // The queued emitter choices, each as (records it holds, its automatic
    // flag), and their removal.
    std::vector<std::pair<int, uint8_t>> EmitterChoices()
    {
        std::vector<std::pair<int, uint8_t>> choices;
        for (Event* e = gam2arena::FindEvent(nullptr, EventCode::EMITTER_SELECTION); e != nullptr;
             e = gam2arena::FindEvent(e, EventCode::EMITTER_SELECTION)) {
            const auto* const choice = dynamic_cast<const EmitterSelectionEvent*>(e);
            if (choice == nullptr)
                continue;
            int count = 0;
            for (const TimedRecord* r = choice->Records.First(); r != nullptr; r = r->GetNext())
                ++count;
            choices.emplace_back(count, choice->Automatic);
        }
        return choices;
    }
    void DropEmitterChoices()
    {
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::EMITTER_SELECTION)) {
            arena.Queue().Remove(e);
            delete e;
        }
    }

    Log log;
    ArenaState arena;
    UnitList units;
    SideContactsList sides;
    SideContacts* player = nullptr;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousSides = nullptr;
    std::optional<Seam<SimulationCalls>::Override> attack;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    uint16_t previousOptions = 0;
};

TEST_F(AttackEvents, AnOrderWithoutTargetsOrAttackersOnlyTellsThePlayer)
{
    AddShooter(10);
    AttackEvent noTargets(ENTRY);
    EXPECT_FALSE(noTargets.HandleEvent());
    player->selectedContacts.Insert(new IDNode(50));
    AttackEvent noAttackers(ENTRY);
    EXPECT_FALSE(noAttackers.HandleEvent());
    EXPECT_EQ(log.messages, (std::vector<std::string>{"No Enemy Units or Contacts were selected",
                                                      "No Attacking Units were selected"}));
    EXPECT_TRUE(log.plans.empty());
    EXPECT_EQ(log.dialog, nullptr);
}

TEST_F(AttackEvents, APositionOrderPlansWithFlags3AndListsTheActivationPoint)
{
    Shooter& ship = AddShooter(10);
    ship.offers.push_back(Offer(0, 1, HEAVY, 2));
    player->selectedUnits.Insert(new IDNode(10));
    AttackEvent event(ENTRY, LatLonPoint(100, 200));
    EXPECT_EQ(player->selectedUnits.First(), nullptr);   // moved into the order
    EXPECT_EQ(event.GetSideID(), 1);
    EXPECT_FALSE(event.HandleEvent());

    EXPECT_EQ(log.plans, (std::vector<Plan>{{10, 3, 0, 1}}));
    EXPECT_EQ(DialogTexts(1), std::vector<std::string>{"ACTIVATION POINT"});
    EXPECT_EQ(DialogValues(1), std::vector<uint16_t>{0});
    EXPECT_EQ(DialogValues(0), std::vector<uint16_t>{10});
    ASSERT_EQ(DialogRecords().size(), 1u);
    EXPECT_EQ(DialogRecords()[0]->idD, 0);
}

TEST_F(AttackEvents, TargetsWithoutAContactOrFriendlyGetNoAssignment)
{
    // The relation is asked from the attacker's side, which exists: a
    // contact's side may be unknown (0), and no side 0 can be asked.
    UnitsCalls relations = UnitsCallsSeam().Get();
    relations.areFriendly = [](uint16_t a, uint16_t b) {
        EXPECT_EQ(a, 1);
        return a == b;
    };
    const Seam<UnitsCalls>::Override bridge(UnitsCallsSeam(), relations);
    AddShooter(10);
    AddContact(*player, 51, 1);    // friendly: the attacker's own side
    AddContact(*player, 52, 2);    // hostile
    AddContact(*player, 53, 0);    // side not known
    Order({10}, {50, 51, 52, 53});  // no contact on 50
    EXPECT_EQ(log.plans, (std::vector<Plan>{{10, 1, 52, 1}, {10, 1, 53, 1}}));
    EXPECT_EQ(gLastAttackers.First(), nullptr);   // emptied once the order went on
}

TEST_F(AttackEvents, TheMissionsPlannedAttackIsAnExecution)
{
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), WithoutMissionEventCalls(MissionsCallsSeam().Get()));
    InstallAttackEventMakers();
    AddShooter(10);
    Chain<TimedRecord> records;
    records.Append(Shot(10, 0, 1, HEAVY, 2));
    std::unique_ptr<Event> event(MakeAttackExecutionEvent(records));
    ASSERT_NE(dynamic_cast<AttackExecutionEvent*>(event.get()), nullptr);
    EXPECT_EQ(records.First(), nullptr);
}

TEST_F(AttackEvents, AGroupThatPlannedGivesWayToItsMembers)
{
    Shooter& group = AddShooter(20, 1, ENTRY, true);
    group.offers.push_back(Offer(21, 1, LIGHT_A, 2));
    group.offers.push_back(Offer(22, 1, HEAVY, 1));
    AddShooter(21);
    AddShooter(22);
    AddContact(*player, 52, 2);
    Order({20}, {52});
    EXPECT_EQ(DialogValues(0), (std::vector<uint16_t>{21, 22}));
    // Rows: the heavier weapon first.
    Chain<StringNode>* rows = DialogList(2);
    ASSERT_NE(rows, nullptr);
    ASSERT_NE(rows->First(), nullptr);
    EXPECT_EQ(reinterpret_cast<LauncherRow*>(rows->First()->GetValue())->weaponID, HEAVY);
}

TEST_F(AttackEvents, EqualDamageRowsPutTheLaterFirst)
{
    AddShooter(10);
    Chain<TimedRecord> records;
    records.Append(Shot(10, 52, 1, LIGHT_A, 3));
    records.Append(Shot(10, 52, 1, HEAVY, 1));
    records.Append(Shot(10, 52, 2, LIGHT_B, 2));
    records.Append(Shot(10, 52, 1, LIGHT_A, 3));   // a duplicate: deleted
    Chain<ListLink> rows;
    EXPECT_TRUE(AttackEvent::AllocateWeapons(records, rows, false));
    std::vector<uint16_t> order;
    for (ListLink* l = rows.First(); l != nullptr; l = l->GetNext())
        order.push_back(static_cast<LauncherRow*>(l)->weaponID);
    EXPECT_EQ(order, (std::vector<uint16_t>{HEAVY, LIGHT_B, LIGHT_A}));
    int count = 0;
    for (const TimedRecord* r = records.First(); r != nullptr; r = r->GetNext(), ++count)
        EXPECT_EQ(r->quantity, 0);   // not shared out: every count 0
    EXPECT_EQ(count, 3);
}

TEST_F(AttackEvents, AutomaticSharingFollowsNeedAndRowOrder)
{
    struct Row {
        const char* name;
        uint16_t needed;
        uint16_t alreadyAimed;
        uint8_t firstCount;
        uint8_t secondCount;
        uint16_t firstLeft;
        uint16_t secondLeft;
    };
    const Row rows[] = {
        {"need 4 from rows of 3 and 2", 4, 0, 3, 1, 0, 1},
        {"need 0 counts as 1", 0, 0, 1, 0, 2, 2},
        {"weapons already aimed count against the need", 4, 3, 1, 0, 2, 2},
        {"need met already", 2, 5, 0, 0, 3, 2},
    };
    AddShooter(10);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        player->contacts.DeleteAll();
        AddContact(*player, 52, 2, row.needed).threat[0] = row.alreadyAimed;
        Chain<TimedRecord> records;
        records.Append(Shot(10, 52, 1, HEAVY, 3));
        records.Append(Shot(10, 52, 2, LIGHT_A, 2));
        records.Append(Shot(10, 52, 3, LIGHT_B, 4, 0x100));   // cannot fire: no share
        Chain<ListLink> launchers;
        EXPECT_TRUE(AttackEvent::AllocateWeapons(records, launchers, true));
        const TimedRecord* first = records.First();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(first->GetNext(), nullptr);
        EXPECT_EQ(first->quantity, row.firstCount);
        EXPECT_EQ(first->GetNext()->quantity, row.secondCount);
        EXPECT_EQ(first->GetNext()->GetNext()->quantity, 0);
        // Rows: heavy, then the later of the two light ones (it cannot
        // fire and keeps its 4), then the first light one.
        const auto* heavy = static_cast<LauncherRow*>(launchers.First());
        ASSERT_NE(heavy, nullptr);
        const auto* blocked = static_cast<LauncherRow*>(heavy->GetNext());
        const auto* light = static_cast<LauncherRow*>(blocked->GetNext());
        EXPECT_EQ(heavy->available, row.firstLeft);
        EXPECT_EQ(blocked->available, 4);
        EXPECT_EQ(light->available, row.secondLeft);
    }
}

TEST_F(AttackEvents, NothingToFireLeavesTheCheckToDecide)
{
    AddShooter(10).offers.push_back(Offer(0, 1, HEAVY, 2, 0x100));   // out of range
    AddContact(*player, 52, 2);
    Order({10}, {52});
    EXPECT_EQ(log.dialog, nullptr);                 // refused: no dialog
    EXPECT_EQ(gLastAttackers.First()->GetKey(), 10); // kept for the question's answer
}

// The check of a player's order with nothing to fire: no shot free of
// reasons is refused with a message and no dialog (the dialog opened with
// "ACTIVATION POINT" and only "Weapon Not Capable" rows); one shot that can
// fire opens the dialog, the others listed with their reasons.
TEST_F(AttackEvents, AnOrderWithNoShotThatCanFireIsRefusedWithAMessage)
{
    Shooter& ship = AddShooter(10);
    AddContact(*player, 52, 2);
    struct Case {
        const char* name;
        std::vector<TimedRecord> offers;
        bool atPosition;
        const char* message;   // null: the dialog opens
        size_t rows;
    };
    const Case cases[] = {
        {"point, none capable", {Offer(0, 1, HEAVY, 2, 0x2), Offer(0, 2, LIGHT_A, 4, 0x80)}, true,
         "None of the attacking units' weapons can be fired at that point.", 0},
        {"target, out of range", {Offer(0, 1, HEAVY, 2, 0x100)}, false,
         "None of the attacking units' weapons can attack the target now.", 0},
        {"point, one capable", {Offer(0, 1, HEAVY, 2), Offer(0, 2, LIGHT_A, 4, 0x2)}, true, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.messages.clear();
        delete log.dialog;
        log.dialog = nullptr;
        ship.offers = c.offers;
        if (c.atPosition) {
            player->selectedUnits.Insert(new IDNode(10));
            AttackEvent event(ENTRY, LatLonPoint(100, 200));
            EXPECT_FALSE(event.HandleEvent());
        } else {
            Order({10}, {52});
        }
        if (c.message != nullptr) {
            EXPECT_EQ(log.messages, std::vector<std::string>{c.message});
            EXPECT_EQ(log.dialog, nullptr);
        } else {
            EXPECT_TRUE(log.messages.empty());
            EXPECT_EQ(DialogRecords().size(), c.rows);
        }
    }
}

TEST_F(AttackEvents, AnAutomaticOrderPostsTheExecutionOfItsShares)
{
    AddShooter(10).offers.push_back(Offer(0, 1, HEAVY, 3));
    AddContact(*player, 52, 2, 2);
    Order({10}, {52}, 1);
    EXPECT_EQ(log.dialog, nullptr);
    Event* execution = gam2arena::FindEvent(nullptr, EventCode::ATTACK_EXECUTION);
    ASSERT_NE(execution, nullptr);
    const auto& records = static_cast<AttackExecutionEvent*>(execution)->GetRecords();
    ASSERT_NE(records.First(), nullptr);
    EXPECT_EQ(records.First()->quantity, 2);

    // Another entry's order is automatic too; the option word makes the
    // player's shares but the dialog still opens.
    gIniSettings.executiveOfficerAssistance = 0x0002;
    Order({10}, {52});
    ASSERT_EQ(DialogRecords().size(), 1u);
    EXPECT_EQ(DialogRecords()[0]->quantity, 2);
}

TEST_F(AttackEvents, AnAutomaticOrderOnAPositionFiresOneWeaponOfTheBestRow)
{
    Shooter& ship = AddShooter(10);
    ship.offers = {Offer(0, 2, LIGHT_A, 4), Offer(0, 1, HEAVY, 3)};
    player->selectedUnits.Insert(new IDNode(10));
    AttackEvent event(ENTRY, LatLonPoint(100, 200));
    event.SetAutomatic(1);
    EXPECT_FALSE(event.HandleEvent());
    EXPECT_EQ(log.dialog, nullptr);
    Event* execution = gam2arena::FindEvent(nullptr, EventCode::ATTACK_EXECUTION);
    ASSERT_NE(execution, nullptr);
    const TimedRecord* const shot = static_cast<AttackExecutionEvent*>(execution)->GetRecords().First();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->weaponID, HEAVY);
    EXPECT_EQ(shot->idD, 0);
    EXPECT_EQ(shot->quantity, 1);
    EXPECT_EQ(shot->GetNext(), nullptr);   // the lighter record shared nothing
}

// The dialog names each target as every other window names the contact:
// "Surface Vessel-379" unidentified, its name alone identified. It wrote the
// number after a blank ("Surface Vessel 379", "Tarnis 11 12").
TEST_F(AttackEvents, TheDialogNamesItsTargetsAsTheOtherWindowsDo)
{
    AddShooter(10).offers = {Offer(0, 1, HEAVY, 3)};
    Contact& unknown = AddContact(*player, 52, 2);
    unknown.name.Set("Surface Vessel");
    unknown.contactNumber = 379;
    Contact& known = AddContact(*player, 53, 2);
    known.name.Set("Tarnis 11");
    known.contactNumber = 12;
    known.identifiedAs = 4;
    Order({10}, {52, 53});
    EXPECT_EQ(DialogTexts(1), (std::vector<std::string>{"Surface Vessel-379", "Tarnis 11"}));
}

TEST_F(AttackEvents, TheDialogsExecuteTakesCountedShotsAndItsCloseFreesTheRest)
{
    AddShooter(10).offers = {Offer(0, 1, HEAVY, 3), Offer(0, 2, LIGHT_A, 2), Offer(0, 3, LIGHT_B, 1)};
    AddContact(*player, 52, 2);
    Order({10}, {52});
    std::vector<TimedRecord*> records = DialogRecords();
    ASSERT_EQ(records.size(), 3u);
    records[0]->quantity = 2;     // the player's choices
    records[2]->quantity = 1;
    records[2]->resultBits = 0x2;
    AttackExecutionEvent::PostFromCommand(log.dialog);
    Event* execution = gam2arena::FindEvent(nullptr, EventCode::ATTACK_EXECUTION);
    ASSERT_NE(execution, nullptr);
    const Chain<TimedRecord>& taken = static_cast<AttackExecutionEvent*>(execution)->GetRecords();
    ASSERT_NE(taken.First(), nullptr);
    EXPECT_EQ(taken.First()->weaponID, HEAVY);
    EXPECT_EQ(taken.First()->GetNext(), nullptr);
    EXPECT_EQ(DialogValues(3), (std::vector<uint16_t>{0, 0, 0}));
    // Closing deletes the rows (the sanitizer build sees any leak).
    delete log.dialog;
    log.dialog = nullptr;
}

TEST_F(AttackEvents, ExecutionDropsCountlessOrFlaggedRecordsAndTellsTheShooters)
{
    Shooter& ship = AddShooter(10);
    WeaponRec& heavy = Arm(ship);
    AddContact(*player, 52, 2);
    Chain<TimedRecord> given;
    given.Append(Shot(10, 52, 1, LIGHT_A, 0));          // count 0
    given.Append(Shot(10, 52, 1, LIGHT_B, 2, 0x40));    // flags
    given.Append(Armed(Shot(10, 52, 1, HEAVY, 2)));
    given.Append(Shot(99, 52, 1, HEAVY, 1));            // no such shooter
    AttackExecutionEvent event(given);
    EXPECT_EQ(given.First(), nullptr);
    EXPECT_EQ(ship.mounts.Find(1)->transferBlock, 1);
    ASSERT_NE(ship.TargetingRecords().Find(52), nullptr);
    EXPECT_EQ(ship.TargetingRecords().Find(52)->Options().First()->weaponID, HEAVY);

    EXPECT_TRUE(event.HandleEvent());   // no round ready: the shot waits
    ASSERT_NE(event.GetRecords().First(), nullptr);
    EXPECT_EQ(event.GetRecords().First()->idA, 10);   // the missing shooter's record went
    EXPECT_EQ(event.GetRecords().First()->quantity, 2);
    EXPECT_EQ(event.GetRecords().First()->GetNext(), nullptr);
    EXPECT_EQ(heavy.shotsLeft, 10);

    ReadyRounds(ship, heavy, 2);
    EXPECT_FALSE(event.HandleEvent());   // all fired: the event ends
    EXPECT_EQ(heavy.shotsLeft, 8);
}

// A unit that leaves play for good takes the queued shots at it with it:
// each is withdrawn from its shooter, its reserved round given back, and an
// execution left with none leaves the queue. They used to stay, and the
// shooter fired at the sunk submarine's contact.
TEST_F(AttackEvents, AGoneTargetsShotsAreWithdrawnAndAnEmptiedExecutionLeavesTheQueue)
{
    Shooter& ship = AddShooter(10);
    Arm(ship);
    AddContact(*player, 52, 2);
    AddContact(*player, 53, 2);
    Chain<TimedRecord> both;
    both.Append(Armed(Shot(10, 52, 1, HEAVY, 1)));
    both.Append(Armed(Shot(10, 53, 1, HEAVY, 1)));
    auto* const mixed = new AttackExecutionEvent(both);
    Chain<TimedRecord> one;
    one.Append(Armed(Shot(10, 52, 1, HEAVY, 1)));
    auto* const single = new AttackExecutionEvent(one);
    arena.Queue().Add(mixed);
    arena.Queue().Add(single);
    ASSERT_EQ(ship.mounts.Find(1)->transferBlock, 3);

    attack_events::DropAttacksOn(52);
    EXPECT_EQ(arena.Queue().CountOfType(EventCode::ATTACK_EXECUTION), 1u);   // `single` is gone
    ASSERT_NE(mixed->GetRecords().First(), nullptr);
    EXPECT_EQ(mixed->GetRecords().First()->idD, 53);
    EXPECT_EQ(mixed->GetRecords().First()->GetNext(), nullptr);
    EXPECT_EQ(ship.mounts.Find(1)->transferBlock, 1);
    EXPECT_EQ(ship.TargetingRecords().Find(52), nullptr);
    EXPECT_NE(ship.TargetingRecords().Find(53), nullptr);

    attack_events::DropAttacksOn(99);   // no shot at it: nothing changes
    EXPECT_EQ(arena.Queue().CountOfType(EventCode::ATTACK_EXECUTION), 1u);
    EXPECT_EQ(ship.mounts.Find(1)->transferBlock, 1);
}

TEST_F(AttackEvents, ExecutionComesBackByTheTimeCompression)
{
    struct Row {
        uint16_t compression;
        uint32_t delay;
    };
    const Row rows[] = {{60, 15}, {15, 15}, {5, 5}, {1, 1}, {0, 1}};
    Arm(AddShooter(10));   // no round ready: the shot at the point waits
    for (const Row& row : rows) {
        SCOPED_TRACE(row.compression);
        arena.SetTimeCompression(row.compression);
        Chain<TimedRecord> given;
        given.Append(Armed(Shot(10, 0, 1, HEAVY, 1)));
        AttackExecutionEvent event(given);
        EXPECT_TRUE(event.HandleEvent());
        EXPECT_EQ(event.GetTime().Get(), 1000 + row.delay);   // due 0: from now
        EXPECT_TRUE(event.HandleEvent());
        EXPECT_EQ(event.GetTime().Get(), 1000 + 2 * row.delay);
    }
}

TEST_F(AttackEvents, AntiLandShotsOnATargetWaitForTheEmitterChoice)
{
    struct Row {
        const char* name;
        std::vector<std::pair<uint16_t, uint16_t>> shots;   // (target, third id) of anti-land shots
        uint16_t shooterEntry;
        int held;            // records handed to the emitter choice
        int fired;           // records kept for the shooter
        uint8_t automatic;   // the choice's flag
    };
    const std::vector<Row> rows = {
        {"targets, the player's unit", {{52, 0}, {53, 0}}, ENTRY, 2, 0, 0},
        {"another entry's unit chooses alone", {{52, 0}}, OTHER_ENTRY, 1, 0, 1},
        {"a shot without a target releases all", {{52, 0}, {0, 0}, {53, 0}}, ENTRY, 0, 3, 0},
        {"a shot with a third id releases all", {{52, 0}, {52, 9}}, ENTRY, 0, 2, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DropEmitterChoices();
        units.DeleteAll();
        player->ownUnits.DeleteAll();
        AddShooter(10, 1, row.shooterEntry);
        if (row.shooterEntry == ENTRY)
            player->ownUnits.Insert(new IDNode(10));
        Chain<TimedRecord> given;
        for (const auto& [target, third] : row.shots)
            given.Append(Shot(10, target, 1, LAND_ATTACK, 1, 0, third));
        given.Append(Shot(10, 52, 1, HEAVY, 1));
        AttackExecutionEvent event(given);
        const std::vector<std::pair<int, uint8_t>> held = EmitterChoices();
        if (row.held == 0) {
            EXPECT_TRUE(held.empty());
        } else {
            ASSERT_EQ(held.size(), 1u);
            EXPECT_EQ(held[0].first, row.held);
            EXPECT_EQ(held[0].second, row.automatic);
        }
        int kept = 0;
        for (const TimedRecord* r = event.GetRecords().First(); r != nullptr; r = r->GetNext())
            ++kept;
        EXPECT_EQ(kept, row.fired + 1);
    }
}

TEST_F(AttackEvents, TheInstalledSelectionAimsAntiLandShotsAndAsksTheInterceptQuestion)
{
    const Seam<MissionsCalls>::Override installed(MissionsCallsSeam(), WithoutMissionEventCalls(MissionsCallsSeam().Get()));
    SimulationCallsSeam().Set(simulationcalls::WithoutAttackCalls(SimulationCallsSeam().Get()));
    InstallAttackSelection();

    // An automatic order of anti-land shots at a target: the execution hands
    // them to an emitter selection, which asks the player, whose unit fires.
    AddShooter(10).offers.push_back(Offer(0, 1, LAND_ATTACK, 3));
    player->ownUnits.Insert(new IDNode(10));
    AddContact(*player, 52, 2, 2);
    Order({10}, {52}, 1);
    Event* const selection = gam2arena::FindEvent(nullptr, EventCode::EMITTER_SELECTION);
    ASSERT_NE(selection, nullptr);
    const auto* const choice = dynamic_cast<EmitterSelectionEvent*>(selection);
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->Automatic, 0);
    const TimedRecord* const shot = choice->Records.First();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->idD, 52);
    EXPECT_EQ(shot->quantity, 2);
    EXPECT_EQ(shot->GetNext(), nullptr);

    // A player's order with nothing to fire at a ship by a ship's intercept
    // weapon: the question is put instead of the dialog, about the target,
    // and its answer will order the order's attackers.
    Shooter& interceptor = AddShooter(11);
    interceptor.offers.push_back(Offer(0, 1, HEAVY, 2, 0x100));   // out of reach
    interceptor.offers.back().weaponKind = 0x100;
    AddShooter(53, 2, OTHER_ENTRY);
    AddContact(*player, 53, 2);
    Order({11}, {53});
    EXPECT_EQ(log.dialog, nullptr);
    const InterceptQuestion* const question = gInterceptQuestions.First();
    ASSERT_NE(question, nullptr);
    ASSERT_NE(question->targets.First(), nullptr);
    EXPECT_EQ(question->targets.First()->GetKey(), 53);
    ASSERT_NE(gLastAttackers.First(), nullptr);
    EXPECT_EQ(gLastAttackers.First()->GetKey(), 11);
    EXPECT_EQ(SetAttackDialogUnits(nullptr), &gLastAttackers);

    while (InterceptQuestion* const q = gInterceptQuestions.First()) {
        gInterceptQuestions.Remove(q);
        delete q;
    }
}

TEST_F(AttackEvents, SavedFormsRoundTripAndEveryCutFails)
{
    player->selectedUnits.Insert(new IDNode(10));
    player->selectedUnits.Insert(new IDNode(11));
    player->selectedContacts.Insert(new IDNode(52));
    AddShooter(10);
    AttackEvent order(ENTRY);
    order.SetDueTime(GameTime(0x0A0B0C0D));
    AttackEvent position(ENTRY, LatLonPoint(-5, 70000));

    Chain<TimedRecord> given;
    given.Append(Shot(10, 52, 1, HEAVY, 2));
    given.Append(Shot(10, 0, 1, LIGHT_A, 1));
    AttackExecutionEvent execution(given);
    execution.SetDueTime(GameTime(1234));

    struct Row {
        const Event* original;
        Event* (*makeEmpty)();
    };
    const Row rows[] = {
        {&order, []() -> Event* { return new AttackEvent; }},
        {&position, []() -> Event* { return new AttackEvent; }},
        {&execution, []() -> Event* { return new AttackExecutionEvent; }},
    };
    std::ostringstream orderBytes;
    order.Save(orderBytes);
    EXPECT_EQ(orderBytes.str(), std::string("\x0c\x0d\x0c\x0b\x0a\x02\x00\x0a\x00\x0b\x00\x01\x00\x34\x00"
                                            "\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00",
                                            25));
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.original->TypeCode()));
        std::ostringstream out;
        row.original->Save(out);
        const std::string bytes = out.str();
        for (size_t length = 1; length <= bytes.size(); ++length) {
            std::unique_ptr<Event> read(row.makeEmpty());
            std::istringstream in(bytes.substr(1, length - 1));
            const bool whole = length == bytes.size();
            EXPECT_EQ(read->Load(in), whole) << length;
            if (whole) {
                std::ostringstream again;
                read->Save(again);
                EXPECT_EQ(again.str(), bytes);
            }
        }
    }
    EXPECT_EQ(order.Clone(), nullptr);
    EXPECT_EQ(execution.Clone(), nullptr);
}

}  // namespace
