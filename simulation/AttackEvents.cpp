// AttackEvents.cpp: the attack order, the weapon allocation by launcher, the
// execution of the assignments and the dialog's execute routine.
#include "simulation/AttackEvents.h"

#include <cstdio>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "core/AllocationCheck.h"
#include "core/IDList.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "simulation/EmitterSelection.h"
#include "simulation/IniFile.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/SimulationCalls.h"
#include "simulation/ui2game.h"
#include "units/Mount.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2side.h"
#include "units/ui2game.h"

// Turns an attack order into shots. AttackEvent moves the selected units and contacts out of the
// side entry, has each attacker plan its shots, and AllocateWeapons merges these into launcher
// rows and sets quantities. The player's shots then travel through a dialog command and come back
// in PostFromCommand; for other orders an execution event is made directly if something can fire.
// AttackExecutionEvent registers its shots with their shooters and fires them shooter by shooter,
// running again while shots are left over. Throughout, a target ID of 0 means a position, and a
// record with nonzero resultBits cannot be fired. gLastAttackers remembers the units of the latest
// order on contacts until its shots are planned.
IDList gLastAttackers;

namespace {

// Planning at a position: the target flags and the query mode the unit's
// planning is asked with (leave out weapons without shots).
constexpr uint32_t POSITION_TARGET_FLAGS = 3;
constexpr uint32_t PLAN_MODE = 1;
// Bit of the scenario's game-options word that shares the player's weapons
// out without the dialog.
constexpr uint16_t OPTION_AUTOMATIC_ALLOCATION = 0x0002;
// Anti-land weapons: their shots on a target wait for an emitter choice.
constexpr uint32_t LAND_ATTACK_MASK = 0x10;
// The re-timing of the execution: the time compression, within these.
constexpr uint16_t LEAST_DELAY = 1;
constexpr uint16_t MOST_DELAY = 15;

constexpr const char* NO_TARGETS_TEXT = "No Enemy Units or Contacts were selected";
constexpr const char* NO_ATTACKERS_TEXT = "No Attacking Units were selected";
constexpr const char* NO_WEAPON_FOR_POSITION_TEXT =
    "None of the attacking units' weapons can be fired at that point.";
constexpr const char* NO_WEAPON_FOR_TARGET_TEXT =
    "None of the attacking units' weapons can attack the target now.";
constexpr const char* POSITION_LINE = "ACTIVATION POINT";
constexpr const char* DIALOG_TITLE = "Attack Dialog";


// Keeps the list free of duplicates, so a unit that appears in many records, such as one firing
// three weapons at two targets, is entered once.
void AddOnce(IDList& list, uint16_t id)
{
    if (list.Find(id) == nullptr) {
        auto* const node = new IDNode(id);
        AllocationCheck(node);
        if (node != nullptr)
            list.Insert(node);
    }
}

// A weapon missing from the annex counts as 0 damage. AllocateWeapons relies on this: such a
// weapon still gets a row, sorted last, but cannot by itself make an attack count as possible.
uint16_t WeaponDamage(uint16_t weaponID)
{
    const WeaponAnnex* const weapon = Annex::FindWeapon(weaponID);
    return weapon != nullptr ? weapon->GetDamagePoints() : 0;
}

// The target is part of this comparison but not of FindRow's. One launcher planned against two
// targets therefore keeps two records, while both draw on a single row.
bool SameShot(const TimedRecord& a, const TimedRecord& b)
{
    return a.idA == b.idA && a.idD == b.idD && a.mountKey == b.mountKey && a.weaponID == b.weaponID;
}

LauncherRow* FindRow(Chain<ListLink>& rows, const TimedRecord& record)
{
    for (ListLink* l = rows.First(); l != nullptr; l = l->GetNext()) {
        auto* const row = static_cast<LauncherRow*>(l);
        if (row->shooterID == record.idA && row->launcherID == record.mountKey && row->weaponID == record.weaponID)
            return row;
    }
    return nullptr;
}

// A new row goes before the first row of no greater damage.
void InsertRow(Chain<ListLink>& rows, LauncherRow* row)
{
    // The comparison is strict, so among equal damages the newest row comes first: adding a 30 to
    // 50, 30, 10 puts it directly after the 50. The automatic share-out walks the rows in this
    // order and so spends the most damaging weapons first.
    ListLink* l = rows.First();
    while (l != nullptr && static_cast<LauncherRow*>(l)->damage > row->damage)
        l = l->GetNext();
    if (l != nullptr)
        rows.InsertBefore(row, l);
    else
        rows.Append(row);
}

// A new allocation goes before the first one of no greater need.
void InsertAllocation(Chain<TargetAllocation>& allocations, TargetAllocation* allocation)
{
    // Descending need means the most demanding target is served first when weapons are short.
    // Equal needs end up in reverse order of arrival, as with the rows.
    TargetAllocation* a = allocations.First();
    while (a != nullptr && a->needed > allocation->needed)
        a = a->GetNext();
    if (a != nullptr)
        allocations.InsertBefore(allocation, a);
    else
        allocations.Append(allocation);
}

TargetAllocation* FindAllocation(Chain<TargetAllocation>& allocations, uint16_t targetID)
{
    for (TargetAllocation* a = allocations.First(); a != nullptr; a = a->GetNext()) {
        if (a->targetID == targetID)
            return a;
    }
    return nullptr;
}

// The unit entry of a unit, or null.
SideContacts* EntryOf(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr ? gam2arena::FindSide(unit->sideEntryID) : nullptr;
}

// The dialog's clean-up: the rows and records that its execute routine did
// not take (the third and fourth lists still point at them).
void ReleaseDialogRows(CommandMessage* command)
{
    if (command == nullptr)
        return;
    // The arguments must be read in the order in which HandleEvent added them: units, aims, rows,
    // records. The two skipped pointers are the units and aims, whose node values are plain IDs
    // and must not be deleted.
    command->FirstArgument();
    command->GetNextPointer();
    command->GetNextPointer();
    if (Chain<StringNode>* const rows = command->GetNextTextList()) {
        for (StringNode* n = rows->First(); n != nullptr; n = n->GetNext()) {
            // The nodes carry the only pointer to each row, so the rows are freed here. Values
            // already set to 0 are harmless, since deleting null does nothing. That is how records
            // taken by PostFromCommand escape being freed twice.
            delete reinterpret_cast<LauncherRow*>(n->GetValue());
            n->SetValue(0);
        }
    }
    if (Chain<StringNode>* const records = command->GetNextTextList()) {
        for (StringNode* n = records->First(); n != nullptr; n = n->GetNext()) {
            delete reinterpret_cast<TimedRecord*>(n->GetValue());
            n->SetValue(0);
        }
    }
}

Chain<StringNode>* NewTextList()
{
    auto* const list = new Chain<StringNode>;
    AllocationCheck(list);
    return list;
}

void AppendLine(Chain<StringNode>* list, const char* text, intptr_t value)
{
    auto* const node = new StringNode(text, value);
    AllocationCheck(node);
    if (node != nullptr)
        list->Append(node);
}

}  // namespace

// The command is given away in either case: to the registered call, or to delete when none is
// registered. Callers must not touch it afterwards.
void ui2game::AllocateWeapons(const char* title, CommandMessage* command)
{
    if (SimulationCallsSeam().Get().allocateWeapons != nullptr)
        SimulationCallsSeam().Get().allocateWeapons(title, command);
    else
        delete command;
}

bool CheckAttackAssignments(Chain<TimedRecord>& records)
{
    return attack_events::CheckAssignments(records);
}

Event* MakeEmitterSelectionEvent(Chain<TimedRecord>& records, uint8_t automatic)
{
    return attack_events::MakeEmitterSelection(records, automatic);
}

// ---- AttackEvent ----

AttackEvent::AttackEvent(uint16_t entryKey, const LatLonPoint& point)
{
    SideContacts* const entry = gam2arena::FindSide(entryKey);
    if (entry == nullptr)
        return;
    // The side is read before the list is moved, because the move takes the units out of the
    // selection. Only the first selected unit is asked; if it no longer exists, sideID keeps its
    // default.
    if (const IDNode* const first = entry->selectedUnits.First()) {
        if (const Unit* const unit = gam2arena::FindUnit(first->GetKey()))
            sideID = unit->GetSideID();
    }
    MoveIDList(entry->selectedUnits, attackers);
    attackPoint = point;
}

// Delegates with a default point, which HandleEvent reads as "no position given". If the entry is
// not found, both lists stay empty, yet gLastAttackers is still cleared.
AttackEvent::AttackEvent(uint16_t entryKey) : AttackEvent(entryKey, LatLonPoint())
{
    gLastAttackers.DeleteAll();
    for (const IDNode* n = attackers.First(); n != nullptr; n = n->GetNext())
        AddOnce(gLastAttackers, n->GetKey());
    if (SideContacts* const entry = gam2arena::FindSide(entryKey))
        MoveIDList(entry->selectedContacts, targets);
}

// Every path returns false: the order is used up in one run, and what follows from it lives on in
// the dialog command or in a new execution event.
bool AttackEvent::HandleEvent()
{
    if (targets.First() == nullptr && attackPoint == LatLonPoint()) {
        ui2game::SetNormalCursor();
        ui2game::PostStaffReport(sideID, 0, NO_TARGETS_TEXT, 0, ' ');
        return false;
    }
    if (attackers.First() == nullptr) {
        ui2game::SetNormalCursor();
        ui2game::PostStaffReport(sideID, 0, NO_ATTACKERS_TEXT, 0, ' ');
        return false;
    }
    Chain<TimedRecord> records;
    Chain<ListLink> rows;

    uint16_t lastWalked = 0;
    IDNode* next = nullptr;
    for (IDNode* node = attackers.First(); node != nullptr; node = next) {
        // The successor is fetched first because a group's node may be deleted at the end of this
        // pass. The key is copied to lastWalked for the same reason, as it is needed after the
        // loop.
        next = node->GetNext();
        lastWalked = node->GetKey();
        Unit* const unit = gam2arena::FindUnit(node->GetKey());
        SideContacts* const entry = unit != nullptr ? gam2arena::FindSide(unit->sideEntryID) : nullptr;
        if (entry == nullptr)
            continue;
        // Without targets, each attacker plans once against the point, with target ID 0. Otherwise
        // it plans once per target that its own side entry holds as a contact, so a target unknown
        // to that side yields no shots from this attacker.
        if (targets.First() == nullptr) {
            const NavVector toPoint = NavMath::Get_Vector(unit->GetPosition(), attackPoint);
            unit->BuildEngagementList(POSITION_TARGET_FLAGS, 0, toPoint, records, PLAN_MODE);
        } else {
            for (const IDNode* t = targets.First(); t != nullptr; t = t->GetNext()) {
                const Contact* const contact = entry->GetContact(t->GetKey());
                // The attacker's side first: it exists, while a contact's
                // side may be unknown (0).
                if (contact == nullptr || gam2side::AreFriendly(unit->GetSideID(), contact->sideId))
                    continue;
                LatLonPoint where;
                contact->GetPosition(where);
                const NavVector toTarget = NavMath::Get_Vector(unit->GetPosition(), where);
                unit->BuildEngagementList(contact->GetTypeFlags(), t->GetKey(), toTarget, records, PLAN_MODE);
            }
        }
        // A group's planning lists its members' shots: they take its place.
        if (unit->IsGroup() && records.First() != nullptr) {
            attackers.Remove(node);
            delete node;
        }
    }
    // Brings in the units that actually shoot, among them the members of groups removed above.
    // Attackers without a single shot stay in the list and so still show in the dialog.
    for (const TimedRecord* r = records.First(); r != nullptr; r = r->GetNext())
        AddOnce(attackers, r->idA);

    // The entry of the last attacker walked stands for the whole order. It counts as the player's
    // only if that entry is the current side and the event was not marked automatic.
    SideContacts* const attacking = EntryOf(lastWalked);
    const bool player = attacking != nullptr && attacking == gam2arena::GetCurrentSide() && automatic == 0;
    // For a player's order this decides only whether the quantities are already filled in; the
    // dialog command is built further down either way. Other orders must be shared out here,
    // because nobody else sets their quantities and the execution event discards records with
    // quantity 0.
    const bool shareOut = !player || (gIniSettings.executiveOfficerAssistance & OPTION_AUTOMATIC_ALLOCATION) != 0;
    const bool canFire = AllocateWeapons(records, rows, shareOut);

    // A true result means the matter was dealt with, so no dialog follows and gLastAttackers keeps
    // its units. A false one lets the dialog open even though canFire is false, for instance when
    // the only shot without an objection has a weapon of 0 damage.
    if (!canFire && player && CheckAttackAssignments(records)) {
        ui2game::SetNormalCursor();
        return false;   // both chains go with their heads
    }
    gLastAttackers.DeleteAll();

    if (player) {
        Chain<StringNode>* const units = NewTextList();
        Chain<StringNode>* const aims = NewTextList();
        Chain<StringNode>* const rowList = NewTextList();
        Chain<StringNode>* const recordList = NewTextList();
        if (units == nullptr || aims == nullptr || rowList == nullptr || recordList == nullptr) {
            delete units;
            delete aims;
            delete rowList;
            delete recordList;
            return false;
        }
        for (const IDNode* n = attackers.First(); n != nullptr; n = n->GetNext()) {
            const Unit* const unit = n->GetKey() != 0 ? gam2arena::FindUnit(n->GetKey()) : nullptr;
            if (unit != nullptr)
                AppendLine(units, unit->GetName().Text(), n->GetKey());
        }
        if (targets.First() == nullptr) {
            AppendLine(aims, POSITION_LINE, 0);
        } else {
            for (const IDNode* t = targets.First(); t != nullptr; t = t->GetNext()) {
                const Contact* const contact = attacking->GetContact(t->GetKey());
                // The contact's name as every other window gives it.
                char line[Contact::NAME_TEXT_SIZE] = "";
                if (contact != nullptr)
                    contact->GetName(line);
                AppendLine(aims, line, t->GetKey());
            }
        }
        // Rows and records leave their chains before their pointers go into the nodes. Left
        // linked, they would be destroyed with the local chains when this method returns, while
        // the dialog still refers to them.
        while (ListLink* const row = rows.First()) {
            rows.Remove(row);
            // The cast to LauncherRow comes before the conversion to an integer because
            // ReleaseDialogRows turns the value back into a LauncherRow pointer. Storing the
            // ListLink pointer would rest on both having the same address.
            AppendLine(rowList, nullptr, reinterpret_cast<intptr_t>(static_cast<LauncherRow*>(row)));
        }
        while (TimedRecord* const record = records.First()) {
            records.Remove(record);
            AppendLine(recordList, nullptr, reinterpret_cast<intptr_t>(record));
        }
        auto* const command =
            new CommandMessage(0, 0, 0, 0, &AttackExecutionEvent::PostFromCommand, &ReleaseDialogRows);
        AllocationCheck(command);
        if (command == nullptr)
            return false;   // after the fatal out-of-memory report
        // The order of these four lists is a contract: ReleaseDialogRows skips two to reach the
        // rows, and PostFromCommand skips three to reach the records.
        command->AddTextList(units);
        command->AddTextList(aims);
        command->AddTextList(rowList);
        command->AddTextList(recordList);
        ui2game::AllocateWeapons(DIALOG_TITLE, command);
        return false;
    }

    if (canFire) {
        auto* const execution = new AttackExecutionEvent(records);
        AllocationCheck(execution);
        PostOrDrop(execution);
    }
    return false;
}

// Works in two passes. The first builds the rows and the needs per target, drops repeated shots
// and sets quantities to 0; the second, run only if automatic, fills the quantities in again.
// Returns whether at least one shot has no objection and a weapon that does damage.
bool AttackEvent::AllocateWeapons(Chain<TimedRecord>& records, Chain<ListLink>& rows, bool automatic)
{
    bool result = false;
    Chain<TargetAllocation> allocations;
    SideContacts* const attacking = records.First() != nullptr ? EntryOf(records.First()->idA) : nullptr;

    for (TimedRecord* record = records.First(); record != nullptr; record = record->GetNext()) {
        const uint16_t damage = WeaponDamage(record->weaponID);
        if (record->resultBits == 0 && damage != 0)
            result = true;
        if (FindRow(rows, *record) == nullptr) {
            auto* const row = new LauncherRow;
            AllocationCheck(row);
            if (row != nullptr) {
                row->shooterID = record->idA;
                row->launcherID = record->mountKey;
                row->weaponID = record->weaponID;
                // The planned quantity is the launcher's stock, taken from the first record seen
                // for this launcher and weapon. It has to be saved here, before the record's
                // quantity is cleared to become the number assigned.
                row->available = record->quantity;
                row->damage = damage;
                InsertRow(rows, row);
            }
        }
        record->quantity = 0;
        TimedRecord* later = record->GetNext();
        while (later != nullptr) {
            TimedRecord* const after = later->GetNext();
            // Leaves at most one record per shooter, target, launcher and weapon. The share-out
            // depends on it: a second match would find nothing remaining and would be given
            // quantity 0.
            if (SameShot(*later, *record)) {
                records.Remove(later);
                delete later;
            }
            later = after;
        }
        if (FindAllocation(allocations, record->idD) == nullptr) {
            auto* const allocation = new TargetAllocation;
            AllocationCheck(allocation);
            if (allocation != nullptr) {
                allocation->targetID = record->idD;
                if (const Contact* const contact =
                        attacking != nullptr ? attacking->GetContact(record->idD) : nullptr) {
                    // A contact that states no need still calls for one weapon; otherwise nothing
                    // would be shared out to it.
                    allocation->needed = contact->changeBits != 0 ? contact->changeBits : uint16_t{1};
                    allocation->classValue = contact->sizeClass;
                    allocation->assigned = contact->threat[0];
                    allocation->furtherCount = contact->threat[1];
                } else if (record->idD == 0) {
                    // A position has no contact to say what it calls for:
                    // one weapon, as for a contact that says nothing.
                    // Otherwise an attack on a position shared out without
                    // the dialog would fire nothing and say nothing.
                    allocation->needed = 1;
                }
                InsertAllocation(allocations, allocation);
            }
        }
    }
    if (rows.First() == nullptr)
        result = false;

    if (automatic && result) {
        for (const TargetAllocation* a = allocations.First(); a != nullptr; a = a->GetNext()) {
            // Weapons already assigned to the target are subtracted, with a floor of 0 so that the
            // unsigned result cannot wrap. A need of 4 with 1 assigned leaves 3; a need of 2 with
            // 5 assigned leaves 0, and the target gets nothing more.
            uint16_t remaining = a->assigned < a->needed ? static_cast<uint16_t>(a->needed - a->assigned) : 0;
            for (ListLink* l = rows.First(); l != nullptr && remaining != 0; l = l->GetNext()) {
                auto* const row = static_cast<LauncherRow*>(l);
                if (row->available == 0)
                    continue;
                for (TimedRecord* r = records.First(); r != nullptr; r = r->GetNext()) {
                    if (r->idD != a->targetID || r->idA != row->shooterID || r->mountKey != row->launcherID
                        || r->weaponID != row->weaponID || r->resultBits != 0)
                        continue;
                    // Takes the smaller of stock and remaining need. With 3 remaining, a row of 2
                    // gives both and leaves 1 to find; the next row, with 8, gives 1 and keeps 7
                    // for later targets. A quantity never exceeds the row's stock, which itself
                    // came from a record's quantity.
                    if (row->available < remaining) {
                        r->quantity = static_cast<uint8_t>(row->available);
                        remaining = static_cast<uint16_t>(remaining - row->available);
                        row->available = 0;
                    } else {
                        row->available = static_cast<uint16_t>(row->available - remaining);
                        r->quantity = static_cast<uint8_t>(remaining);
                        remaining = 0;
                    }
                }
            }
        }
    }
    allocations.DeleteAll();
    return result;
}

void AttackEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    attackers.Save(out);
    targets.Save(out);
    SaveField(out, sideID);
    SaveField(out, attackPoint.lat);
    SaveField(out, attackPoint.lon);
}

// Reads into locals and assigns them only once the whole stream has been read, so a failed load
// leaves the lists, side and point as they were. The type code that Save writes first must already
// have been consumed. The automatic mark is not saved and restarts at 0.
bool AttackEvent::Load(std::istream& in)
{
    IDList readAttackers;
    IDList readTargets;
    uint16_t readSide = 0;
    LatLonPoint readPoint;
    if (!LoadBase(in) || !readAttackers.Load(in) || !readTargets.Load(in))
        return false;
    LoadField(in, readSide);
    LoadField(in, readPoint.lat);
    LoadField(in, readPoint.lon);
    if (!in)
        return false;
    attackers.DeleteAll();
    targets.DeleteAll();
    MoveIDList(readAttackers, attackers);
    MoveIDList(readTargets, targets);
    sideID = readSide;
    attackPoint = readPoint;
    automatic = 0;
    return true;
}

// ---- AttackExecutionEvent ----

AttackExecutionEvent::AttackExecutionEvent(Chain<TimedRecord>& given)
{
    IDList shooterEntries;
    IDList targetIDs;
    Chain<TimedRecord> held;
    bool holdMode = false;

    // Empties the given chain: each record ends up deleted, held for an emitter choice, or in this
    // event. Records that were objected to or have no quantity are dropped without being
    // registered anywhere.
    while (TimedRecord* const record = given.First()) {
        given.Remove(record);
        if (record->resultBits != 0 || record->quantity == 0) {
            delete record;
            continue;
        }
        record->extra = nullptr;   // a planner's pointer means nothing here
        if (!holdMode) {
            const WeaponAnnex* const weapon = Annex::FindWeapon(record->weaponID);
            // The mask must be exactly this bit; a weapon that can also attack other kinds of
            // target goes straight through. Shots at a contact with idC still 0 are held, and so
            // are not yet registered with their shooters.
            if (weapon != nullptr && weapon->GetTargetMask() == LAND_ATTACK_MASK) {
                if (record->idD != 0 && record->idC == 0) {
                    held.Append(record);
                    continue;
                }
                // From here on every anti-land shot goes to its shooter; the
                // held ones are taken again, in reverse order.
                holdMode = true;
                // With h1 and h2 held and r the current record, the chain becomes h2, h1, r and
                // then the rest. The held list is now empty and holdMode keeps it so, which means
                // no emitter selection follows for this attack.
                given.Prepend(record);
                while (TimedRecord* const h = held.First()) {
                    held.Remove(h);
                    given.Prepend(h);
                }
                continue;
            }
        }
        records.Append(record);
        Unit* const shooter = gam2arena::FindUnit(record->idA);
        if (shooter == nullptr)
            continue;
        AddOnce(shooterEntries, shooter->sideEntryID);
        // This is a count, not a flag: two shots from the same mount raise it by 2. It goes up
        // once for each record registered with an existing shooter.
        if (Mount* const mount = shooter->mounts.Find(record->mountKey))
            ++mount->transferBlock;
        shooter->AddAssignment(*record);
        if (record->idD != 0)
            AddOnce(targetIDs, record->idD);
    }

    if (held.First() != nullptr) {
        // Ask the player only about shots of his own units.
        uint8_t automaticChoice = 1;
        // The first held shot whose shooter still exists decides for the whole batch. If none
        // exists, the choice stays automatic.
        for (const TimedRecord* h = held.First(); h != nullptr; h = h->GetNext()) {
            if (gam2arena::FindUnit(h->idA) == nullptr)
                continue;
            const SideContacts* const current = gam2arena::GetCurrentSide();
            if (current != nullptr && current->ownUnits.Find(h->idA) != nullptr)
                automaticChoice = 0;
            break;
        }
        Event* const selection = MakeEmitterSelectionEvent(held, automaticChoice);
        PostOrDrop(selection);
        held.DeleteAll();   // without the selection class nothing can aim them
    }

    // Every side entry with a shooter looks again at every target now under fire, after all
    // assignments are in place. The two ID lists hold no duplicates, so each pair is evaluated
    // once.
    for (const IDNode* e = shooterEntries.First(); e != nullptr; e = e->GetNext()) {
        SideContacts* const entry = gam2arena::FindSide(e->GetKey());
        if (entry == nullptr)
            continue;
        for (const IDNode* t = targetIDs.First(); t != nullptr; t = t->GetNext())
            entry->EvaluateContact(t->GetKey());
    }
}

bool AttackExecutionEvent::HandleEvent()
{
    Chain<TimedRecord> kept;
    // Each pass moves all shots of one shooter into a batch, so a shooter gets them in a single
    // call. The first record always matches itself, so the chain shrinks on every pass and the
    // loop ends.
    while (TimedRecord* const first = records.First()) {
        const uint16_t shooterID = first->idA;
        Chain<TimedRecord> batch;
        TimedRecord* next = nullptr;
        for (TimedRecord* r = first; r != nullptr; r = next) {
            next = r->GetNext();
            if (r->idA == shooterID) {
                records.Remove(r);
                batch.Append(r);
            }
        }
        if (Unit* const shooter = gam2arena::FindUnit(shooterID))
            shooter->FireAssignments(batch);
        else
            batch.DeleteAll();
        // Whatever FireAssignments leaves in the batch is still to be fired and is kept for the
        // next run. Shots of a shooter that no longer exists were deleted instead, so they cannot
        // keep the event alive.
        while (TimedRecord* const left = batch.First()) {
            batch.Remove(left);
            kept.Append(left);
        }
    }
    if (kept.First() == nullptr)
        return false;
    // The wait grows with time compression but stays between 1 and 15: compression 0 gives 1, 8
    // gives 8, and 60 gives 15. It is added to the event's own time, or to the game time if the
    // event has none, so an event due at 1000 under compression 60 is next due at 1015.
    uint16_t delay = gam2arena::GetTimeCompression();
    if (delay < LEAST_DELAY)
        delay = LEAST_DELAY;
    if (delay > MOST_DELAY)
        delay = MOST_DELAY;
    uint32_t due = GetTime().Get();
    if (due == 0)
        due = gam2arena::GetGameTime();
    SetDueTime(GameTime(due + delay));
    records = std::move(kept);
    return true;
}

// Withdraws each matching assignment from its shooter before the record is deleted, since the call
// reads the record. Returns true if no shots are left, which tells DropAttacksOn that the event
// can go.
bool AttackExecutionEvent::DropTarget(uint16_t targetID)
{
    TimedRecord* next = nullptr;
    for (TimedRecord* r = records.First(); r != nullptr; r = next) {
        next = r->GetNext();
        if (r->idD != targetID)
            continue;
        records.Remove(r);
        if (Unit* const shooter = gam2arena::FindUnit(r->idA))
            shooter->WithdrawAssignment(*r);
        delete r;
    }
    return records.First() == nullptr;
}

void AttackExecutionEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    records.Save(out);
    SaveBase(out);
}

// The records come before the base data here, the reverse of AttackEvent, and must match Save. The
// present records are replaced only when both parts were read.
bool AttackExecutionEvent::Load(std::istream& in)
{
    Chain<TimedRecord> read;
    if (!read.Load(in) || !LoadBase(in))
        return false;
    records = std::move(read);
    return true;
}

void AttackExecutionEvent::PostFromCommand(CommandMessage* command)
{
    if (command == nullptr)
        return;
    command->FirstArgument();
    command->GetNextPointer();
    command->GetNextPointer();
    command->GetNextPointer();
    Chain<StringNode>* const nodes = command->GetNextTextList();
    if (nodes == nullptr)
        return;
    Chain<TimedRecord> taken;
    for (StringNode* n = nodes->First(); n != nullptr; n = n->GetNext()) {
        auto* const record = reinterpret_cast<TimedRecord*>(n->GetValue());
        // Clearing the value passes ownership from the node to this routine. The command's
        // clean-up later walks the same nodes and would otherwise delete the records a second
        // time.
        n->SetValue(0);
        if (record == nullptr)
            continue;
        if (record->quantity != 0 && record->resultBits == 0)
            taken.Append(record);
        else
            delete record;
    }
    // The event is made even if no quantity was set in the dialog. It then holds no records, and
    // its HandleEvent ends at once with false.
    auto* const execution = new AttackExecutionEvent(taken);
    AllocationCheck(execution);
    PostOrDrop(execution);
}

namespace attack_events {

Event* MakeAttackExecutionEvent(Chain<TimedRecord>& records)
{
    auto* const event = new AttackExecutionEvent(records);
    AllocationCheck(event);
    return event;
}

void DropAttacksOn(uint16_t targetID)
{
    // 0 stands for a position, not a unit. Letting it through would match, and cancel, every shot
    // aimed at a position.
    if (targetID == 0)
        return;
    std::vector<Event*> executions;
    gam2arena::CollectEvents(EventCode::ATTACK_EXECUTION, executions);
    ArenaAccess* const arena = gam2arena::GetArenaAccess();
    for (Event* event : executions) {
        auto* const execution = dynamic_cast<AttackExecutionEvent*>(event);
        if (execution != nullptr && execution->DropTarget(targetID) && arena != nullptr) {
            // The event leaves the queue before it is deleted, so the queue is never left with a
            // dangling pointer. Events that still have shots at other targets stay queued.
            arena->Queue().Remove(execution);
            delete execution;
        }
    }
}

// Returns true if the attack needs no dialog: either AskIntercept took it over, or every planned
// shot has an objection and the player has been told. An empty plan returns false without a
// report. The first record alone picks the wording, by whether its target ID is 0.
bool CheckAssignments(Chain<TimedRecord>& records)
{
    if (AskIntercept(records))
        return true;
    // Every shot planned has a reason that stands against it (the weapon
    // cannot take such a target, the target is out of range...): a dialog
    // would offer nothing to allocate. The player is told instead.
    const TimedRecord* const first = records.First();
    if (first == nullptr)
        return false;
    for (const TimedRecord* r = first; r != nullptr; r = r->GetNext()) {
        if (r->resultBits == 0)
            return false;
    }
    const Unit* const shooter = gam2arena::FindUnit(first->idA);
    ui2game::PostStaffReport(shooter != nullptr ? shooter->GetSideID() : uint16_t{0}, 0,
                             first->idD == 0 ? NO_WEAPON_FOR_POSITION_TEXT : NO_WEAPON_FOR_TARGET_TEXT, 0, ' ');
    return true;
}

Event* MakeEmitterSelection(Chain<TimedRecord>& records, uint8_t automatic)
{
    auto* const event = new EmitterSelectionEvent(records, automatic);
    AllocationCheck(event);
    return event;
}

}  // namespace attack_events
