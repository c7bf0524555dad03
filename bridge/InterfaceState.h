// InterfaceState.h: the state of the user interface that the bridge reads and
// the windows above it write: the UI mode word, the map selection (the
// selected object, its path copy and current waypoint, the selection and the
// marked points, the current reference point and zone, the selection's
// pending clear), the message mask, the animation-cue counter and the
// display's pick slot with its arming. Each is one global; nothing here is
// saved.
// Whether a window is open is asked of the desktop (bridge/WindowCalls.h).
#pragma once

#include <cstdint>

#include "bridge/MapMode.h"
#include "bridge/PickTaker.h"
#include "core/IDList.h"

class PositionNode;
class UI_WIDGET;

// The UI mode word: what a click on a map window means now (a MapMode).
extern uint16_t gMapMode;

// The selected unit or contact (0: none), the copy of its waypoint chain
// (owned; null: none) and the current waypoint within that copy (null: none).
extern uint16_t gCurrentObjectID;
extern PositionNode* gCurrentPath;
extern PositionNode* gCurrentWaypoint;
// Raised each time the path copy is freed or replaced, so that a window that
// keeps a node of it can tell the copy it opened over from a later one at
// the same address.
extern uint32_t gCurrentPathReplacements;
// Frees the path copy and puts fresh (null: none) in its place; the current
// waypoint is cleared. Raises gCurrentPathReplacements.
void ReplaceCurrentPath(PositionNode* fresh);
// The further selected objects and the marked reference points. The map's
// pick list that mission creation takes (and empties once the mission is
// made) is the marked points under another name: the points the player
// marks on the map are the ones a new patrol or area mission is built on,
// and the marks go with them.
extern IDList gSelectedObjects;
extern IDList gMarkedObjects;
extern IDList& gMapPickList;
// The selected reference point and threat zone (0: none).
extern uint16_t gCurrentRefPoint;
extern uint16_t gCurrentZoneID;
// 1: the selection is to be cleared: set by the Map Preferences window when
// it is applied while a threat zone is selected; the next map window to draw
// the path copy clears it, the path copy and the zone
// (Map_Window::EmbellishCurrentPath), and while it is set a zoom window's
// press picks no zone. 0 at start; nothing else clears it.
extern uint8_t gClearSelectionPending;

// Message classes: one bit each in the message mask. A message whose class
// meets the mask opens a message window; MESSAGE_CLASS_ALWAYS always does.
constexpr uint16_t MESSAGE_CLASS_NEW_CONTACT = 0x04;
constexpr uint16_t MESSAGE_CLASS_LOSS = 0x10;
constexpr uint16_t MESSAGE_CLASS_GENERAL = 0x20;
constexpr uint16_t MESSAGE_CLASS_CONTACT_CHANGE = 0x80;
constexpr uint16_t MESSAGE_CLASS_ALWAYS = 0x100;
// Every class on at start; the message settings dialog rebuilds it.
extern uint16_t gMessageMask;

// Animation cues played since the Arena's last contact phase, which clears
// the count (ResetAnimationCueCount).
extern uint16_t gAnimationCueCount;
void ResetAnimationCueCount();

// The window that waits for the next selection and its pending flag, set by
// the allocation windows (null and 0: none waits), and the display's
// pending-repaint word; game2ui::UpdateSelection clears all three.
extern UI_WIDGET* gSelectionWaiter;
extern uint8_t gSelectionPending;
extern uint16_t gPendingRepaint;

// The display's one pick slot: while a window waits for the player to pick
// on the map, the routine the map windows call with the current unit and
// the selection list (null: no pick is armed). A window arms a pick with
// ArmPick, naming itself as the pick's taker with the kind of the pick, and
// the slot then holds the routine that hands each click to that taker; the
// window and the control that armed it (the list or button it refreshes)
// stand beside it, both null when no window armed one. Only ArmPick and
// DisarmPick write the slot and the two words.
using PickUnitRoutine = void (*)(uint16_t unitID, IDList& selection);
extern PickUnitRoutine PickUnitHook;
extern UI_WIDGET* gPickWindow;
extern UI_WIDGET* gPickControl;
// Arms the pick of kind for taker (in place of whatever pick was armed: the
// caller gives an earlier one up first when it must), with the answer the
// map windows give it and the window and control that armed it.
void ArmPick(PickTaker& taker, int16_t kind, PickAnswer answer, UI_WIDGET* window, UI_WIDGET* control);
// Empties the slot and forgets the taker, the kind and the two words.
void DisarmPick();
// Whether any pick is armed (a routine in the slot).
bool IsPickArmed();
// The kind of the armed pick; 0 when none is armed or a routine was put in
// the slot without a taker.
int16_t ArmedPickKind();
// Whether taker armed the pick in the slot.
bool IsPickArmedFor(const PickTaker& taker);
// How the map windows answer the armed pick: NONE when none is armed, UNIT
// for a routine put in the slot without a taker.
PickAnswer ArmedPickAnswer();
// Whether the armed pick takes the object (its taker's PickTakesObject);
// false with no taker.
bool ArmedPickTakes(uint16_t objectID);
// Calls the pick slot with (unit, list) when a pick is armed: the slot is
// copied first, since the routine in it may end the pick and empty it.
void CallPickUnitHook(uint16_t unitID, IDList& list);
// Gives up whatever pick is armed: its taker's OnPickAborted, which ends it;
// a routine without a taker is only emptied from the slot.
void GiveUpPick();

// Deletes the path copy and clears the selection words and lists.
void ClearInterfaceSelection();
