// PlayerSide.h: the Game2UI2 calls through which the windows and the map ask
// who the player is, whether an object on the map may be picked, whether a
// unit exists and what time it is, and through which they clear a unit's
// path. Every call resolves its ids anew through the Arena accessors and
// answers 0, false or null when the Arena or the object is missing.
// The player's side id is Game2UI2_calls::GetCurrentSideID here, which the
// bridge and the windows call; the lower layers ask world/Game2UI2.h's
// wrapper, where it is installed at start-up (InstallMapObjectCalls,
// BridgeFills.h).
// CopyUnitPath is missions/MissionCalls.h's, SetTimeCompressionLock
// simulation/TimeCompression.h's.
#pragma once

#include <cstdint>

#include "core/XYRect.h"

class Contact;
class IDList;
class Side;
class Unit;
struct GameClockRecord;

// Display flags of a map window that the selection tests read.
namespace DisplayFlag {
constexpr uint32_t SHOW_GROUPS = 0x100;      // groups instead of their members
constexpr uint32_t SHOW_SONOBUOYS = 0x200;
}  // namespace DisplayFlag

namespace Game2UI2 {

// Whether a contact may be picked on a map of these display flags: with
// groups shown, one of classification 0x400, or of any class of 0x180F, or
// whose unit is in no group; with units shown, one without 0x400. A null
// contact is a fatal error.
bool IsSelectableContact(const Contact* contact, uint32_t displayFlags);
// Whether a unit may be picked: never a sonobuoy line ('L'); with groups
// shown a group or a unit in no group, with units shown a unit that is no
// group; a sonobuoy weapon only while sonobuoys are shown. A null unit is a
// fatal error.
bool IsSelectableUnit(const Unit* unit, uint32_t displayFlags);
// Whether the object with this id may be picked: one of the player's own
// units (any unit while everything is shown) by the unit test, else the
// player's contact on it by the contact test.
bool IsSelectableObject(uint16_t id, uint32_t displayFlags);
// Adds to `list` every object game2ui::FindNearestObject finds in the
// rectangle under these flags, each once.
void CollectObjectsInRect(IDList& list, const XYRect& rect, uint32_t displayFlags);

bool UnitExists(uint16_t unitID);
// gam2arena::GetGameDateTime: false without an Arena.
bool GetGameDateTime(GameClockRecord& record);
// Deletes the unit's waypoints (the unit tells the interface); nothing when
// it does not exist.
void ClearUnitPath(uint16_t unitID);
// True when the game clock stands (compression 0) or there is no Arena.
bool IsTimeStopped();
// The side of that id, or the player's side for 0; null when none.
Side* GetSideOrCurrent(uint16_t sideID);

}  // namespace Game2UI2

namespace Game2UI2_calls {
// The side manager's player side id; 0 without an Arena or a player side.
uint16_t GetCurrentSideID();
// The answer behind Game2UI2::RefreshUnit (units/Game2UI2.h): the unit's
// map symbol is redrawn with the game windows, which are refreshed.
void RefreshUnit(uint16_t unitID);
}  // namespace Game2UI2_calls
