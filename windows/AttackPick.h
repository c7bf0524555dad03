// AttackPick.h: the selection kept aside while the player picks targets on
// the map, the routines that end such a pick, and the map windows' attack
// and replenishment commands that arm and end it. A window that orders an
// attack (or the rearming order) arms the pick: it names itself and its
// control in gPickWindow and gPickControl, puts EndAttackPick or
// EndOrderPick into the display's pick slot (PickUnitHook, with the rest
// of the selection state in bridge/InterfaceState.h), saves the selection
// with SaveSelection (into gPendingPicks, PendingPicks.h) and empties it.
// The pick ends through the routine in the slot, or by Esc in a map window,
// which restores the selection. The zoom window's press
// (mapwin/ZoomwinPress.cpp) adds the objects clicked while such a pick is
// armed to the selection.
#pragma once

#include <cstdint>

#include "bridge/InterfaceState.h"
#include "core/IDList.h"

class UI_WIDGET;

// What the commands tell the player in the message log.
constexpr const char* ATTACK_PICK_TEXT = "Now click on the targets, then press Enter to attack.";
constexpr const char* REPLENISH_PICK_TEXT = "Now click on the unit to replenish from, then press Enter.";
constexpr const char* PICK_NEEDS_UNIT_TEXT = "Select one of your units on the map first.";

// The selection and current unit as they were when the pick was armed wait
// in gPendingPicks (PendingPicks.h: savedSelection, savedUnitID).

// The saved unit becomes unitID, the saved selection a copy of the list's
// ids.
void SaveSelection(const IDList& selection, uint16_t unitID);
// Writes the saved unit to *unitID (when not null), makes the current path
// copy the saved unit's path (gCurrentPath, its waypoint cleared) and the
// list a copy of the saved selection.
void RestoreSelection(IDList& selection, uint16_t* unitID);

// Ends the rearming pick: the first of the player's own units in the list
// other than the pending replenishment partner (the unit that was current
// when the pick was armed) is the supplier, and the partner goes to it to
// be rearmed from its magazines (PostReplenishment); with no such unit in
// the list, unitID is rearmed from its own magazines
// (Game2UI1::PostUnitEvent). Then the pick ends. With neither a supplier
// nor unitID in the game (0 from a selection rectangle) no order goes out
// and the saved selection comes back, as FinishTargetPick does for a
// unit gone.
void EndOrderPick(uint16_t unitID, IDList& selection);
// Ends the attack pick: the unit and the selection saved when the pick was
// armed become the attackers (the side's selected units, which the attack
// order takes), the picked targets and the unit go to the attack order
// (only contacts are targets), the pick ends, the saved selection becomes
// the current one (gCurrentObjectID, gCurrentPath, gSelectedObjects) and
// the windows are brought up to date.
void EndAttackPick(uint16_t unitID, IDList& targets);

// Ends whatever pick is armed: the arming window's children are refreshed,
// and the strip of the arming button when a button armed it, and both
// window words cleared (when both are set), and the pick slot is emptied.
// Ending twice only empties the slot again.
void EndPickMode();
// Gives up whatever pick is armed (Esc, another pick taking the slot, the
// arming window closing): an attack pick gives the selection set aside
// back first (RestoreSelection), then the pick ends (EndPickMode).
void GiveUpPick();

// Whether the pick slot holds EndAttackPick or EndOrderPick.
bool IsTargetPick();
// Whether the armed pick takes the object clicked: the attack pick and the
// panel buttons' attack on a point a contact of the current side, the
// replenishment pick one of the player's own units; none the current
// object. False when no such pick is armed.
bool TargetPickTakes(uint16_t objectID);

// The attack (routine EndAttackPick) and replenishment (EndOrderPick)
// commands of the map windows, with the window and control that give them.
// With the routine already in the pick slot, the pick is finished
// (FinishTargetPick). Otherwise, while the map is in no mode and the current
// object is one of the player's units, the pick is armed: window and control
// go to gPickWindow and gPickControl (a pick armed before gives way, its
// selection coming back first when it was an attack pick), the routine to
// the slot, the current unit becomes the pending replenishment partner (for
// EndOrderPick), the selection is saved with it and emptied, and the
// command sound and the command's text go to the message log. Without a
// unit of the player's current, PICK_NEEDS_UNIT_TEXT is all that happens.
void PressPickCommand(PickUnitRoutine routine, UI_WIDGET* window, UI_WIDGET* control);

// Finishes an armed attack or replenishment pick (the command pressed again,
// or Enter in a map window): the routine in the slot is called with the
// current unit and the selection when that unit exists; when it is gone the
// pick ends without an order and the saved selection comes back (the
// current object cleared when the saved unit is gone too). False, and
// nothing done, when no such pick is armed.
bool FinishTargetPick();
