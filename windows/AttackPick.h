// AttackPick.h: the selection kept aside while the player picks targets on
// the map, the routines that end such a pick, and the map windows' attack
// and replenishment commands that arm and end it. A map window that orders
// an attack (or the rearming order) arms the pick for itself (ArmPick,
// bridge/InterfaceState.h) with the kind TARGET_PICK_ATTACK or
// TARGET_PICK_REPLENISH, its control beside it, saves the selection with
// SaveSelection (into gPendingPicks, PendingPicks.h) and empties it. The
// window's pick handler (ToolBarWindow::OnPickPlaced) ends the pick through
// EndAttackPick or EndOrderPick; Esc in a map window gives it up, which
// restores the selection. The zoom window's press
// (mapwin/ZoomwinPress.cpp) adds the objects clicked while such a pick is
// armed to the selection.
#pragma once

#include <cstdint>

#include "bridge/InterfaceState.h"
#include "core/IDList.h"

class ToolBarWindow;
class UI_WIDGET;

// The kinds of the target picks, numbered past the panel buttons' kinds
// (PanelButton.h), which the same window's pick handler takes.
constexpr int16_t TARGET_PICK_ATTACK = 20;
constexpr int16_t TARGET_PICK_REPLENISH = 21;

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
// and the strip of the arming button when a button armed it, and the slot
// is emptied with the window words (DisarmPick). Ending twice only empties
// the slot again. (Giving a pick up, GiveUpPick, is the slot's: it asks
// the pick's taker.)
void EndPickMode();

// Whether the armed pick collects targets (or a supplier) in the selection
// (PickAnswer::TARGETS): the attack and replenishment picks.
bool IsTargetPick();
// Whether the object is a contact of the current side; whether it is one
// of the player's own units in the game: what the attack picks and the
// replenishment pick take.
bool IsCurrentSideContact(uint16_t objectID);
bool IsPlayersOwnUnit(uint16_t objectID);
// Whether the armed pick takes the object clicked: the attack pick and the
// panel buttons' attack on a point a contact of the current side, the
// replenishment pick one of the player's own units (the taker's
// PickTakesObject); none the current object. False when no pick that takes
// objects is armed.
bool TargetPickTakes(uint16_t objectID);

// The attack (kind TARGET_PICK_ATTACK) and replenishment
// (TARGET_PICK_REPLENISH) commands of the map windows, with the window and
// control that give them. With that pick already armed, the pick is
// finished (FinishTargetPick). Otherwise, while the map is in no mode and
// the current object is one of the player's units, the pick is armed for
// the window, with control beside it (a pick armed before gives way, its
// selection coming back first when it was an attack pick), the current unit
// becomes the pending replenishment partner (for the replenishment), the
// selection is saved with it and emptied, and the command sound and the
// command's text go to the message log. Without a unit of the player's
// current, PICK_NEEDS_UNIT_TEXT is all that happens. Another kind: nothing.
void PressPickCommand(int16_t kind, ToolBarWindow& window, UI_WIDGET* control);

// Finishes an armed attack or replenishment pick (the command pressed again,
// or Enter in a map window): the slot is called with the current unit and
// the selection when that unit exists; when it is gone the
// pick ends without an order and the saved selection comes back (the
// current object cleared when the saved unit is gone too). False, and
// nothing done, when no such pick is armed.
bool FinishTargetPick();
