// ReplenishPlan.cpp: the transfer planning of a replenishment, the lists of
// the weapon transfer window, its confirm and cancel routines, and the calls
// the windows install.
#include "simulation/ReplenishPlan.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/MountAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StringNode.h"
#include "core/gam2arena.h"
#include "simulation/ReloadEvents.h"
#include "simulation/SimulationCalls.h"
#include "simulation/ui2game.h"
#include "units/Mount.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"
#include "world/game2ui.h"

namespace {


// Status flag of a unit taking part in a weapon transfer the player edits.
constexpr uint32_t WEAPON_TRANSFER = UnitFlag::WEAPON_TRANSFER;
// The command code of the weapon transfer window.
constexpr uint16_t RELOAD_COMMAND_CODE = 0;
// The replenishment's lines to the player: a general message.
constexpr uint16_t MESSAGE_CLASS = 0x20;
constexpr int32_t CANNOT_COME_ALONGSIDE_TEXT = 0x7B0275;   // " cannot come alongside "
constexpr int32_t AT_ANY_SPEED_TEXT = 0x7B0276;           // " at any speed she can make."
constexpr int32_t NOTHING_TO_GIVE_TEXT = 0x7B0277;         // " has nothing to give "
constexpr int32_t NO_LAUNCHER_TEXT = 0x7B0278;             // " has no launcher to fill."
constexpr int32_t TAKES_ON_TEXT = 0x7B0279;                // " takes on "
constexpr int32_t FROM_TEXT = 0x7B027A;                    // " from "
constexpr int32_t RETURNS_TEXT = 0x7B027B;                 // " returns "
constexpr int32_t TO_TEXT = 0x7B027C;                      // " to "
constexpr int32_t TAKES_NOTHING_TEXT = 0x7B027D;           // " takes on nothing from "
constexpr int32_t COMES_ALONGSIDE_TEXT = 0x7B0280;         // " comes alongside "
constexpr int32_t AT_TEXT = 0x7B0273;                      // " at "
constexpr int32_t KNOTS_TEXT = 0x7B0281;                   // " knots."
constexpr int32_t NEEDS_NOTHING_TEXT = 0x7B027E;           // " needs nothing from "
constexpr int32_t LAUNCHERS_FULL_TEXT = 0x7B027F;          // ": her launchers are full."
constexpr int32_t FULL_STOP_TEXT = 0x7B0274;               // "."

uint16_t ReplenishPlanMoreCapped(uint16_t value, uint16_t amount)
{
    const uint32_t sum = uint32_t{value} + amount;
    return sum < UINT16_MAX ? static_cast<uint16_t>(sum) : uint16_t{UINT16_MAX};
}

// The name a weapon's row shows: "first second", or the second name alone
// when the first is empty; cut to a name's 31 characters.
void NameWeapon(NameString& name, const WeaponAnnex& weapon)
{
    std::string text = weapon.className.Text();
    if (!text.empty())
        text += " ";
    text += weapon.secondName.Text();
    name.Set(text.c_str());
}

// A row for a store of the unit with one row per weapon whose record exists.
TransferStoreEntry* MakeStoreEntry(const Unit& unit, const Mount& store, const MountAnnex* record)
{
    auto* const entry = new TransferStoreEntry();
    AllocationCheck(entry);
    if (entry == nullptr)
        return nullptr;
    if (record != nullptr)
        entry->name = record->name;
    entry->counts.unitID = unit.GetID();
    entry->counts.storeKey = store.GetKey();
    entry->counts.count =
        store.capacity > store.emptySpace ? static_cast<uint16_t>(store.capacity - store.emptySpace) : uint16_t{0};
    entry->counts.capacity = store.capacity;
    for (const WeaponRec* weapon = store.weapons.First(); weapon != nullptr; weapon = weapon->GetNext()) {
        const WeaponAnnex* const type = Annex::FindWeapon(weapon->weaponID);
        if (type == nullptr)
            continue;
        auto* const row = new TransferWeaponEntry();
        AllocationCheck(row);
        if (row == nullptr)
            continue;
        NameWeapon(row->name, *type);
        row->weaponKey = weapon->GetKey();
        row->counts.unitID = unit.GetID();
        row->counts.storeKey = store.GetKey();
        row->counts.weaponID = weapon->weaponID;
        row->counts.count = weapon->shotsLeft;
        row->counts.capacity = weapon->secondValue;
        entry->weapons.Append(row);
    }
    return entry;
}

const MountAnnex* FindStoreRecord(const AnnexTable<MountAnnex>* table, uint16_t id)
{
    return table != nullptr ? table->Find(id) : nullptr;
}

// Appends a list to the command as a text list of one node that carries it.
void AddListArgument(CommandMessage& command, TransferList* list)
{
    auto* const carrier = new Chain<StringNode>();
    AllocationCheck(carrier);
    if (carrier == nullptr)
        return;
    auto* const node = new StringNode(nullptr, reinterpret_cast<intptr_t>(list));
    AllocationCheck(node);
    carrier->Append(node);
    command.AddTextList(carrier);
}

// The node of a command's argument that carries a list; null for another
// command.
StringNode* ListNode(CommandMessage& command, int which)
{
    command.FirstArgument();
    for (int i = 0; i < which; ++i)
        command.GetNextPointer();
    Chain<StringNode>* const carrier = command.GetNextTextList();
    return carrier != nullptr ? carrier->First() : nullptr;
}

// The two units of the window's command are no longer in a weapon
// transfer the player edits.
void EndTransferMarks(const CommandMessage& command)
{
    for (const uintptr_t id : {command.GetHeader()->param1, command.GetHeader()->param2}) {
        if (Unit* const unit = gam2arena::FindUnit(static_cast<uint16_t>(id)))
            unit->ClearFlags(WEAPON_TRANSFER);
    }
}

void FreeTransferLists(CommandMessage& command)
{
    for (int which : {MOUNT_LIST, MAGAZINE_LIST}) {
        if (StringNode* const node = ListNode(command, which)) {
            delete reinterpret_cast<TransferList*>(node->GetValue());
            node->SetValue(0);
        }
    }
}

// The first magazine row that holds the weapon.
const TransferWeaponEntry* FindMagazineWeapon(const TransferList& magazines, uint16_t weaponID)
{
    for (const TransferStoreEntry* store = FirstStore(magazines); store != nullptr; store = NextStore(*store)) {
        for (const TransferWeaponEntry* row = FirstWeapon(*store); row != nullptr; row = NextWeapon(*row)) {
            if (row->counts.weaponID == weaponID)
                return row;
        }
    }
    return nullptr;
}

// Reserves `count` on a store and one of its weapon entries, and makes the
// store busy (a damaged or destroyed store keeps its state).
void Reserve(Mount& store, WeaponRec& weapon, uint16_t count)
{
    store.SetState(static_cast<int32_t>(Mount::STATE_BUSY));
    store.inTransfer = ReplenishPlanMoreCapped(store.inTransfer, count);
    weapon.thirdValue = ReplenishPlanMoreCapped(weapon.thirdValue, count);
}

// How much of each magazine row's edited count the transfers planned so far
// account for.
using MagazineEdits = std::map<const TransferWeaponEntry*, int32_t>;

// Posts a transfer of count between a mount weapon and a magazine row's
// weapon (loading: from the magazine into the mount) and reserves it on both
// stores; false when the row's store or weapon is gone.
bool PostRowTransfer(Unit& rearmed, Mount& mount, WeaponRec& weapon, Unit& supplier,
                     const TransferWeaponEntry& source, uint16_t count, bool loading)
{
    Mount* const magazine = supplier.magazines.Find(source.counts.storeKey);
    WeaponRec* const stock = magazine != nullptr ? magazine->weapons.Find(source.weaponKey) : nullptr;
    if (stock == nullptr)
        return false;
    auto* const transfer =
        loading ? new ReloadEvent(count, mount.GetKey(), weapon.GetKey(), rearmed.GetID(), false,
                                  magazine->GetKey(), stock->GetKey(), supplier.GetID(), true)
                : new ReloadEvent(count, magazine->GetKey(), stock->GetKey(), supplier.GetID(), true,
                                  mount.GetKey(), weapon.GetKey(), rearmed.GetID(), false);
    AllocationCheck(transfer);
    if (transfer == nullptr)
        return true;
    Reserve(mount, weapon, count);
    Reserve(*magazine, *stock, count);
    PostOrDrop(transfer);
    return true;
}

// The transfers that bring a mount weapon to the edited count. The weapons
// come from (or go back into) the magazine rows whose counts the player
// moved, in list order, each up to its own edit not yet planned: a load from
// the second of two magazines of the weapon empties that one. What no row's
// edit accounts for goes through the first row of the weapon. Nothing when
// the mount's weapon is gone.
int32_t PlanRowTransfer(Unit& rearmed, Unit& supplier, const TransferWeaponEntry& row, const TransferList& magazines,
                        MagazineEdits& edits)
{
    Mount* const mount = rearmed.mounts.Find(row.counts.storeKey);
    WeaponRec* const weapon = mount != nullptr ? mount->weapons.Find(row.weaponKey) : nullptr;
    if (weapon == nullptr || weapon->shotsLeft == row.counts.count)
        return 0;
    const bool loading = row.counts.count > weapon->shotsLeft;
    const int32_t wanted = std::abs(int32_t{row.counts.count} - int32_t{weapon->shotsLeft});
    int32_t remaining = wanted;
    for (const TransferStoreEntry* store = FirstStore(magazines); store != nullptr && remaining > 0;
         store = NextStore(*store)) {
        for (const TransferWeaponEntry* source = FirstWeapon(*store); source != nullptr && remaining > 0;
             source = NextWeapon(*source)) {
            if (source->counts.weaponID != row.counts.weaponID)
                continue;
            const Mount* const magazine = supplier.magazines.Find(source->counts.storeKey);
            const WeaponRec* const stock = magazine != nullptr ? magazine->weapons.Find(source->weaponKey) : nullptr;
            if (stock == nullptr)
                continue;
            const int32_t edited = loading ? int32_t{stock->shotsLeft} - int32_t{source->counts.count}
                                           : int32_t{source->counts.count} - int32_t{stock->shotsLeft};
            const int32_t take = std::min(remaining, edited - edits[source]);
            if (take <= 0)
                continue;
            if (PostRowTransfer(rearmed, *mount, *weapon, supplier, *source, static_cast<uint16_t>(take), loading)) {
                edits[source] += take;
                remaining -= take;
            }
        }
    }
    if (remaining > 0) {
        const TransferWeaponEntry* const first = FindMagazineWeapon(magazines, row.counts.weaponID);
        if (first != nullptr
            && PostRowTransfer(rearmed, *mount, *weapon, supplier, *first, static_cast<uint16_t>(remaining), loading))
            remaining = 0;
    }
    return (loading ? 1 : -1) * (wanted - std::max(remaining, 0));
}

// A line to the player's side (nothing for another side's units), in a
// message window and the log.
void Tell(const Unit& about, const std::string& text)
{
    ui2game::PostStaffReport(about.GetSideID(), 0, text.c_str(), MESSAGE_CLASS, ' ');
}

// A line of the log alone: the outcome of the transfer window the player
// has just confirmed needs no window of its own.
void Log(const std::string& text)
{
    PostToMessageLog(text.c_str());
}

// Whether any magazine of the supplier holds rounds of the weapon.
bool SupplierHolds(const Unit& supplier, uint16_t weaponID)
{
    for (const Mount* magazine = supplier.magazines.First(); magazine != nullptr; magazine = magazine->GetNext()) {
        for (const WeaponRec* stock = magazine->weapons.First(); stock != nullptr; stock = stock->GetNext()) {
            if (stock->weaponID == weaponID && stock->shotsLeft > 0)
                return true;
        }
    }
    return false;
}

// What the transfer window would offer the player: nothing, when the
// supplier holds none of the weapons the listed mounts carry; nothing to
// load, when every mount that carries one of them is full of it; else a
// choice.
enum class TransferOffer { NOTHING_HELD, LAUNCHERS_FULL, CHOICE };

TransferOffer WhatTransferOffers(const Unit& supplier, const TransferList& mounts)
{
    bool held = false;
    for (const TransferStoreEntry* store = FirstStore(mounts); store != nullptr; store = NextStore(*store)) {
        for (const TransferWeaponEntry* row = FirstWeapon(*store); row != nullptr; row = NextWeapon(*row)) {
            if (!SupplierHolds(supplier, row->counts.weaponID))
                continue;
            held = true;
            if (store->counts.count < store->counts.capacity && row->counts.count < row->counts.capacity)
                return TransferOffer::CHOICE;
        }
    }
    return held ? TransferOffer::LAUNCHERS_FULL : TransferOffer::NOTHING_HELD;
}

}  // namespace

TransferList* BuildMountList(const Unit& rearmed)
{
    auto* const list = new TransferList();
    AllocationCheck(list);
    if (list == nullptr)
        return nullptr;
    const AnnexTable<MountAnnex>* const records = Annex::Tables().Mounts();
    for (const Mount* mount = rearmed.mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        const MountAnnex* const record = FindStoreRecord(records, mount->mountAnnexID);
        if (record == nullptr
            || (mount->GetState() != Mount::STATE_READY && mount->GetState() != Mount::STATE_BUSY))
            continue;
        list->Append(MakeStoreEntry(rearmed, *mount, record));
    }
    return list;
}

TransferList* BuildMagazineList(const Unit& supplier)
{
    auto* const list = new TransferList();
    AllocationCheck(list);
    if (list == nullptr)
        return nullptr;
    const AnnexTable<MountAnnex>* const records = Annex::Tables().Magazines();
    for (const Mount* magazine = supplier.magazines.First(); magazine != nullptr; magazine = magazine->GetNext())
        list->Append(MakeStoreEntry(supplier, *magazine, FindStoreRecord(records, magazine->mountAnnexID)));
    return list;
}

CommandMessage* BuildReloadCommand(const Unit& supplier, const Unit& rearmed)
{
    TransferList* const mounts = BuildMountList(rearmed);
    if (mounts == nullptr || mounts->First() == nullptr) {
        delete mounts;
        return nullptr;
    }
    TransferList* const magazines = BuildMagazineList(supplier);
    auto* const command = new CommandMessage(RELOAD_COMMAND_CODE, rearmed.GetID(), supplier.GetID(), 0,
                                             &ConfirmTransfer, &CancelTransfer);
    AllocationCheck(command);
    if (command == nullptr) {
        delete mounts;
        delete magazines;
        return nullptr;
    }
    AddListArgument(*command, mounts);
    AddListArgument(*command, magazines);
    return command;
}

TransferList* GetTransferList(CommandMessage& command, int which)
{
    const CommandHeader* const header = command.GetHeader();
    if (header->onResult != &ConfirmTransfer || header->onDestroy != &CancelTransfer)
        return nullptr;
    const StringNode* const node = ListNode(command, which);
    return node != nullptr ? reinterpret_cast<TransferList*>(node->GetValue()) : nullptr;
}

void ConfirmTransfer(CommandMessage* command)
{
    if (command == nullptr)
        return;
    const CommandHeader* const header = command->GetHeader();
    Unit* const rearmed = gam2arena::FindUnit(static_cast<uint16_t>(header->param1));
    Unit* const supplier = gam2arena::FindUnit(static_cast<uint16_t>(header->param2));
    const TransferList* const mounts = GetTransferList(*command, MOUNT_LIST);
    const TransferList* const magazines = GetTransferList(*command, MAGAZINE_LIST);
    if (rearmed != nullptr && supplier != nullptr && mounts != nullptr && magazines != nullptr) {
        MagazineEdits edits;
        bool any = false;
        for (const TransferStoreEntry* store = FirstStore(*mounts); store != nullptr; store = NextStore(*store)) {
            for (const TransferWeaponEntry* row = FirstWeapon(*store); row != nullptr; row = NextWeapon(*row)) {
                const int32_t moved = PlanRowTransfer(*rearmed, *supplier, *row, *magazines, edits);
                if (moved == 0)
                    continue;
                any = true;
                Log(std::string(rearmed->GetName().Text()) + ResourceString(moved > 0 ? TAKES_ON_TEXT : RETURNS_TEXT)
                    + std::to_string(std::abs(moved)) + " " + row->name.Text()
                    + ResourceString(moved > 0 ? FROM_TEXT : TO_TEXT) + supplier->GetName().Text()
                    + ResourceString(FULL_STOP_TEXT));
            }
        }
        if (!any)
            Log(std::string(rearmed->GetName().Text()) + ResourceString(TAKES_NOTHING_TEXT)
                + supplier->GetName().Text() + ResourceString(FULL_STOP_TEXT));
    }
    FreeTransferLists(*command);
}

void CancelTransfer(CommandMessage* command)
{
    if (command == nullptr)
        return;
    FreeTransferLists(*command);
    // The window's command goes with the window, whichever way it closed.
    EndTransferMarks(*command);
}

bool PlanWeaponTransfer(Unit& supplier, Unit& rearmed)
{
    bool started = false;
    if (!game2ui::IsVisibleToPlayer(rearmed.GetID())) {
        for (Mount* mount = rearmed.mounts.First(); mount != nullptr; mount = mount->GetNext()) {
            if (mount->transferBlock == 0 && mount->TransferFromMagazines(supplier.magazines, supplier.GetID()))
                started = true;
        }
    } else {
        supplier.SetFlags(WEAPON_TRANSFER);
        rearmed.SetFlags(WEAPON_TRANSFER);
        CommandMessage* const command = BuildReloadCommand(supplier, rearmed);
        const TransferList* const mounts = command != nullptr ? GetTransferList(*command, MOUNT_LIST) : nullptr;
        const TransferOffer offer =
            mounts != nullptr ? WhatTransferOffers(supplier, *mounts) : TransferOffer::NOTHING_HELD;
        if (command == nullptr) {
            Tell(rearmed, std::string(rearmed.GetName().Text()) + ResourceString(NO_LAUNCHER_TEXT));
        } else if (offer == TransferOffer::NOTHING_HELD) {
            Tell(rearmed, std::string(supplier.GetName().Text()) + ResourceString(NOTHING_TO_GIVE_TEXT)
                              + rearmed.GetName().Text() + ResourceString(FULL_STOP_TEXT));
            delete command;
        } else if (offer == TransferOffer::LAUNCHERS_FULL) {
            // A window of full launchers leaves the player nothing to choose.
            Tell(rearmed, std::string(rearmed.GetName().Text()) + ResourceString(NEEDS_NOTHING_TEXT)
                              + supplier.GetName().Text() + ResourceString(LAUNCHERS_FULL_TEXT));
            delete command;
        } else {
            ui2game::OpenReloadWeaponSelection(command);
        }
    }
    ui2game::SetNormalCursor();
    return started;
}

void TellSettingOut(const Unit& supplier, const Unit& rearmed, uint16_t knots)
{
    if (!game2ui::IsVisibleToPlayer(rearmed.GetID()))
        return;
    Log(std::string(rearmed.GetName().Text()) + ResourceString(COMES_ALONGSIDE_TEXT) + supplier.GetName().Text()
        + ResourceString(AT_TEXT) + std::to_string(knots) + ResourceString(KNOTS_TEXT));
}

void TellCannotComeAlongside(const Unit& supplier, const Unit& rearmed)
{
    Tell(rearmed, std::string(rearmed.GetName().Text()) + ResourceString(CANNOT_COME_ALONGSIDE_TEXT)
                      + supplier.GetName().Text() + ResourceString(AT_ANY_SPEED_TEXT));
}
