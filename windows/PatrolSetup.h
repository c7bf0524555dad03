// PatrolSetup.h: the end of an aircraft patrol set-up in a formation window:
// the patrol event collection that the sensor orders of the set-up join,
// ContinuePatrolSetup, which hands the group, the patrol type and those
// events to the sector launch (the air operations window in its station
// mode), and the formation windows' answers that the sector launch reads:
// the unit a window shows and its drawn sector with the events pending for
// it. The launch itself is engagement/SectorLaunch.h's.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/Event.h"

struct SectorPick;
class ToolBarWindow;

// The events the sensor dialog's patrol set-up orders (one per sensor row),
// owned here until ContinuePatrolSetup takes them over.
extern Chain<Event> gPatrolEvents;

// The formation window of that window type on the desktop; null for a type
// outside the formation windows' (30000 to 65000), without a desktop,
// or when no such window is open.
ToolBarWindow* FindFormationWindow(uint16_t windowType);

// Takes the collected events out of gPatrolEvents. When the formation window
// of that type is open and shows a group, they become the events pending for
// that window's sector (replacing any pending before), the patrol type
// becomes the kind of station the sector launch creates, the window's group
// (its unit id) the one it is pending for, and the air operations window
// opens in its station mode over the group's launchable aircraft (with the
// patrol type as the launch window's flag). Otherwise the events are deleted and nothing
// else happens.
void ContinuePatrolSetup(uint16_t formationWindowType, int8_t patrolType);

// The formation window of that type, or else (the sector launch asks by
// the group it is pending for, which it also turns the bearings by) the
// formation window showing the group of that id: its station axis, its two
// sector corners (the first as the first bearing and range, the second as
// the second) and, for the window a sector launch is pending for (asked
// first), the axis and corners it had when the set-up continued and a copy
// of each event pending for it; false, with out left alone, when no such
// window is open.
bool GetFormationWindowPick(uint16_t windowType, SectorPick& out);
// The unit the formation window of that type shows; 0 when none is open.
uint16_t GetFormationWindowUnit(uint16_t windowType);
// Deletes the events pending for a sector and forgets the window it was
// pending for (gPendingPicks, PendingPicks.h): a new set-up, a test's end.
void ClearPendingPatrol();
