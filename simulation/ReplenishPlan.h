// ReplenishPlan.h: the planning of a weapon transfer between a supplier and
// the unit it rearms: automatic rearming for a unit the player does not see;
// for the player's units the two lists the weapon transfer window edits (the
// rearmed unit's mounts, the supplier's magazines, each store with its
// weapons), the command that carries them to the window and the window's
// confirm and cancel routines, which turn the edited counts into transfers
// (ReloadEvents.h). The window itself lives with the windows: it and the
// cursor are reached through ui2game.h.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/ListLink.h"
#include "core/NameString.h"

class Unit;

// The counts a list entry carries, which the window edits: for a store its
// used capacity and its capacity (weaponID 0), for a weapon its current
// count and its maximum.
struct TransferCounts {
    uint16_t unitID = 0;
    uint16_t storeKey = 0;   // the mount's or magazine's key in its unit
    uint16_t weaponID = 0;   // weapon.dat record
    uint16_t count = 0;
    uint16_t capacity = 0;
};

// One weapon of a store: "first name second name" of its weapon record (or
// the second name alone), the key of its entry in the store, and its counts.
class TransferWeaponEntry : public ListLink {
public:
    NameString name;
    uint16_t weaponKey = 0;
    TransferCounts counts;
};

// One store: its record's name, its counts and its weapons
// (TransferWeaponEntry rows).
class TransferStoreEntry : public ListLink {
public:
    NameString name;
    TransferCounts counts;
    Chain<ListLink> weapons;
};

// A list of TransferStoreEntry rows.
using TransferList = Chain<ListLink>;

// The rows of a list, typed.
inline TransferStoreEntry* FirstStore(const TransferList& list)
{
    return static_cast<TransferStoreEntry*>(list.First());
}
inline TransferStoreEntry* NextStore(const TransferStoreEntry& store)
{
    return static_cast<TransferStoreEntry*>(store.GetNext());
}
inline TransferWeaponEntry* FirstWeapon(const TransferStoreEntry& store)
{
    return static_cast<TransferWeaponEntry*>(store.weapons.First());
}
inline TransferWeaponEntry* NextWeapon(const TransferWeaponEntry& weapon)
{
    return static_cast<TransferWeaponEntry*>(weapon.GetNext());
}

// The rearmed unit's mounts whose mount.dat record exists and that are
// ready or busy, and the supplier's magazines; each store lists its weapons
// whose weapon.dat record exists. New lists, owned by the caller.
TransferList* BuildMountList(const Unit& rearmed);
TransferList* BuildMagazineList(const Unit& supplier);

// The command of the weapon transfer window: code 0, the rearmed unit's id
// and the supplier's as its first two parameters, ConfirmTransfer as its
// result routine and CancelTransfer as its clean-up routine; its first
// argument carries the mount list, its second the magazine list (each a text
// list of one node whose value is the list). Null when the rearmed unit has
// no mount to list. The caller owns the command.
CommandMessage* BuildReloadCommand(const Unit& supplier, const Unit& rearmed);

// The list a command of BuildReloadCommand carries (0 mounts, 1 magazines);
// null for another command or once the lists are freed. Moves the command's
// argument cursor.
constexpr int MOUNT_LIST = 0;
constexpr int MAGAZINE_LIST = 1;
TransferList* GetTransferList(CommandMessage& command, int which);

// The window's confirm routine: every mount weapon whose edited count
// differs from its count now becomes transfers from (or, when lower, back
// into) the magazines: first those whose rows of the same weapon the player
// moved (each up to its own edit), the rest through the first magazine
// listed with the weapon; for each, both stores busy, the count reserved on
// both stores and both weapons, the transfer posted, and the message log
// told what the rearmed unit takes on or gives back ("Brannoch takes on 3
// Minnow from Keldmar.", or that it takes on nothing). Then both lists are
// freed.
void ConfirmTransfer(CommandMessage* command);
// The window's cancel routine, also its clean-up once the window has gone:
// both lists are freed and the two units are no longer marked as in a
// weapon transfer; nothing else changes.
void CancelTransfer(CommandMessage* command);

// The transfer planning between a supplier and the unit it rearms (the same
// unit for a rearm from its own magazines). A unit the player does not see
// has every mount without pending orders reloaded automatically from the
// supplier's magazines: true when any transfer was posted. For the player's
// units both are marked as in a weapon transfer and, when the rearmed unit
// has a mount with room for a weapon it carries that the supplier holds,
// the weapon transfer window opens; otherwise the player is told that the
// unit has no launcher to fill, that the supplier has nothing to give it or
// that it needs nothing: its launchers are full. Then false. The normal
// cursor comes back in every case.
bool PlanWeaponTransfer(Unit& supplier, Unit& rearmed);

// Tells the message log that the player's `rearmed`, lying stopped or too
// slow, comes alongside `supplier` at `knots` ("Brannoch comes alongside
// Keldmar at 20 knots."); nothing for a unit the player does not see.
void TellSettingOut(const Unit& supplier, const Unit& rearmed, uint16_t knots);

// Tells the player's side that `rearmed` cannot come alongside `supplier`
// at any speed she can make.
void TellCannotComeAlongside(const Unit& supplier, const Unit& rearmed);
