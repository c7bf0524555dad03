// AttackPick.h: the selection kept aside while the player picks targets on
// the map, and the routines that end such a pick. A window that orders an
// attack (or the rearming order) arms the pick: it names itself and its
// control in gPickWindow and gPickControl, puts EndAttackPick or
// EndOrderPick into the display's pick slot (PickUnitHook, with the rest
// of the selection state in bridge/InterfaceState.h), saves the selection
// with SaveSelection and empties it. The pick ends through the routine in
// the slot, or by Esc in a map window, which restores the selection.
#pragma once

#include <cstdint>

#include "core/IDList.h"

// The selection and current unit as they were when the pick was armed.
extern IDList gSavedSelection;
extern uint16_t gSavedUnitID;

// gSavedUnitID becomes unitID; gSavedSelection a copy of the list's ids.
void SaveSelection(const IDList& selection, uint16_t unitID);
// Writes gSavedUnitID to *unitID (when not null), makes the current path
// copy the saved unit's path (gCurrentPath, its waypoint cleared) and the
// list a copy of gSavedSelection.
void RestoreSelection(IDList& selection, uint16_t* unitID);

// Ends the rearming pick: the unit's rearming order is posted and the pick
// ends. The list is not used; it makes the routine fit the pick slot.
void EndOrderPick(uint16_t unitID, IDList& selection);
// Ends the attack pick: the picked targets and the unit go to the attack
// order, the pick ends, the saved selection becomes the current one
// (gCurrentObjectID, gCurrentPath, gSelectedObjects) and the windows are
// brought up to date.
void EndAttackPick(uint16_t unitID, IDList& targets);

// Ends whatever pick is armed: the arming window's children are refreshed
// and both window words cleared (when both are set), and the pick slot is
// emptied. Ending twice only empties the slot again.
void EndPickMode();
