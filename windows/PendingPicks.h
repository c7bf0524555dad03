// PendingPicks.h: PendingPicks, what a pick armed in one window keeps for
// the window that answers it, and its one instance, gPendingPicks. A panel
// button of a map window, a window's attack or replenishment command, and a
// formation window's patrol set-up each arm a pick there; a click on the map
// (whichever map window takes it, through the display's one pick slot,
// PickUnitHook in bridge/InterfaceState.h, to the arming window's pick
// handler), Enter or Esc in a map window, or the air operations window's
// sector launch answers it. The window that
// armed the pick may be gone, or another one, by then: what the answer needs
// is kept here, once, not in the arming window. What cannot outlive the
// button that armed the pick is that button's own: the units a panel
// button's attack or move pick orders (PanelButton::orderUnits; deleting the
// button ends its pick). Which window and button armed the slot
// (gPickWindow, gPickControl) is the slot's, written as the pick is armed
// (ArmPick). Nothing here is saved.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/LatLonPoint.h"
#include "core/NavVector.h"

struct PendingPicks {
    // The panel buttons' point picks: the station position (kind 4), the
    // attack on a point (7) and the move to a point (8) (PanelButton.cpp,
    // PanelPicks.cpp). The units an attack or move orders are the arming
    // button's own (PanelButton::orderUnits).
    // Where the point the pick takes lies (latitude and longitude): set by
    // TakeMapClick just before it runs the armed pick (a map window's press,
    // or the pick's own button let up on the selected unit's position); read
    // by OnStationPick, OnPanelPick7 and OnPanelPick8, which the arming
    // window's pick handler calls with a unit and a selection only. Never cleared: a map window's
    // press while one of those picks is armed hands it its point through
    // TakeMapClick, and the slot's other callers start only from a press.
    LatLonPoint pickPoint;

    // The attack and replenishment picks (AttackPick.cpp).
    // Unit and contact ids: the selection as it was when the pick was
    // armed, set aside while the player picks. Written by SaveSelection,
    // which PressPickCommand calls as it arms the pick; read by
    // RestoreSelection (Esc in a map window, giving the pick up, a pick
    // ended on a unit gone) and by EndAttackPick, whose attackers it holds.
    // Never cleared: the next pick saves over it.
    IDList savedSelection;
    // The current unit then (0: none): written and read with
    // savedSelection; the unit whose path the restore copies.
    uint16_t savedUnitID = 0;

    // The sector launch pending for one formation window: the one the last
    // patrol set-up continued in (PatrolSetup.cpp). The air operations
    // window stays open while the player may draw another sector in it, so
    // the launch takes the group, axis and sector as they were then.
    // The window type (30000 to 65000); 0: none. Set by ContinuePatrolSetup
    // when the set-up goes on in an open formation window showing a group;
    // cleared by ClearPendingPatrol, which each such set-up calls first.
    uint16_t patrolWindow = 0;
    // The unit id of the group that window showed then: the launch is
    // pending only while the window still shows it. Set and cleared with
    // patrolWindow.
    uint16_t patrolGroup = 0;
    // The window's station axis then (station area number, 0 to 2), and its
    // two sector corners (range and bearing from the group, the first and
    // the second), which GetFormationWindowPick answers for the pending
    // window in place of the window's own. Set with patrolWindow; left as
    // they are when it is cleared.
    uint16_t patrolAxis = 0;
    NavVector patrolStart;
    NavVector patrolEnd;
    // The sensor orders of the set-up, owned here: GetFormationWindowPick
    // hands copies to the launch; deleted by ClearPendingPatrol.
    Chain<Event> patrolEvents;
};

// The one instance, which the arming windows and the answering ones read
// and write.
extern PendingPicks gPendingPicks;
