// MapObjects.h: the game2ui calls through which the map windows and the
// dialogs see the game objects: the player's view of units and contacts
// (answered from the player's current contact record and installed into
// world/game2ui.h), the object, reference point or threat zone under the
// cursor, where an object lies on the map, marks of a unit, the player's
// units registered with the player side, orders on waypoints, the message
// text and the two-click air order. The show-all and scenario-edit flags are
// world/game2ui.h's; the symbol table is MapIconTable.h, the drawing
// MapUnitDrawing.h, the cursor text CursorInfo.h.
#pragma once

#include <cstdint>

#include "core/XYPoint.h"
#include "core/XYRect.h"

class Event;
class IDList;
class NameString;
class PositionObject;
class Unit;

namespace game2ui {

// The next selectable object in the rectangle after `startID` (see the
// .cpp), trying once more from the start when that finds nothing; 0 when
// nothing or without a current record. Repeated calls with the last answer
// step through every object in the rectangle. The two names are one call.
uint16_t FindNearestObject(const XYRect& rect, uint16_t startID, uint32_t selectionFlags);
uint16_t FindObjectInRect(const XYRect& rect, uint16_t startID, uint32_t selectionFlags);
// The next of the player's own selectable units in the rectangle after
// `startID` in key order, going round to the first after the last; the
// contacts only when the rectangle holds none of his units (then as
// FindNearestObject). Space steps with it, so that from a base with many
// facilities, or past hundreds of contacts, it comes back to his ships.
uint16_t FindNextOwnUnit(const XYRect& rect, uint16_t startID, uint32_t selectionFlags);

// The next reference point of the side whose map point lies in the
// rectangle, after `startID` when that point is itself in it, else from the
// first; 0 when none or without the side.
uint16_t FindReferencePointInRect(const XYRect& rect, uint16_t startID, uint16_t sideID);
// The next threat zone of the side (0: the player's) whose marker lies in the
// rectangle after `startID`; 0 when none or without the side.
int16_t FindThreatPolyInRect(const XYRect& rect, int16_t startID, uint16_t sideID);
// Draws the side's (0: the player's) threat zones the display bits select,
// unless the scenario-edit flag is set.
void DrawThreatPolys(const XYRect& view, uint32_t zoneBits, uint16_t sideID);

// The map point of the object: the current record's contact on it, else the
// unit itself when the record lists it as its own; false when neither.
bool GetObjectXY(uint16_t id, XYPoint& out);

// True when a current record holds a contact on the existing unit and the
// unit jams.
bool IsFlaggedContact(uint16_t unitID);
// True when the unit exists and holds targeting records.
bool HasRecords(uint16_t unitID);

// Registers with the player's side every unit of that side that is not in
// the current record, then refreshes the game windows.
void RegisterPlayerUnits();
// The name of the loadout the aircraft (or an air group's first aircraft)
// carries into `out`; "Minimal" when the loadout table has no such record.
void GetLoadoutName(const Unit& unit, NameString& out);
// The launch-list text: at most 4095 characters and the zero.
void SetMessageText(const char* text);

// Gives the unit's waypoint at the point the order (the waypoint owns it)
// and tells the interface the path changed; without such a waypoint the
// order is posted at once. Nothing without the unit, point or order.
void AttachOrderToWaypoint(uint16_t unitID, const PositionObject* point, Event* order);

// The second click of the air order: the clicked object completes the
// order of the aircraft chosen with the first click (or the selection).
void FinishAirOrder(uint16_t clickedID, const IDList* selection);

// A new selection on the map: the player's record rebuilds its lists of
// selected units and of selected contacts from the unit and, when `withList`
// is set, the map's selection list (gSelectedObjects; nothing without a
// current record); then a window waiting for the selection has its children
// drawn again and stops waiting; last the display's pending repaint is
// cleared.
void UpdateSelection(uint16_t unitID, uint8_t withList);

}  // namespace game2ui

namespace Game2UI2 {
// The first click of the air order: the selection's aircraft are
// remembered, while a current record exists.
void StartAirOrder(const IDList* selection);
}  // namespace Game2UI2

// The player-view answers that world/game2ui.h asks, which the bridge and
// the windows call directly: unit 0 is neither, every other unit is both
// while the show-all flag is set (game2ui::GetShowAll). Otherwise a unit is
// visible to the player when it belongs to the current contact record and
// to the player's side, and of the player's own view when the current
// record lists it among its own units.
namespace game2ui_calls {
bool IsVisibleToPlayer(uint16_t unitID);
bool IsContactOfPlayer(uint16_t unitID);
}  // namespace game2ui_calls
