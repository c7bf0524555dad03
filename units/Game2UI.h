// Game2UI.h: the unit model's calls to the interface side about a unit's
// path and a side's threat zones: a planned path handed over, a navigation
// path built through points, and Game2UI::SetThreatPoly, which creates,
// reshapes, retypes or deletes a threat zone of a side from a chain of
// positions. SetUnitPath and BuildNavPath are wrappers of UnitsCalls members
// (UnitsCalls.h); until they are filled no path is set or built.
// SetThreatPoly works here on the side's zone list (world/Game2UI2.h);
// without one it changes nothing. After a change the side brings its
// missions up to date, so that they plan around the new zones: the sides lie
// above the unit model, and that step is a UnitsCalls member too, left out
// until filled. ChangeThreatZone is the change itself on a list, which the
// bridge's own zone change shares.
#pragma once

#include <cstdint>
#include <optional>

class AreaPolygonList;
class PositionNode;

namespace Game2UI {
// Gives the unit a copy of the path as its planned path and shows it; the
// caller keeps its chain.
void SetUnitPath(uint16_t unitID, const PositionNode* path);
// Builds a navigation path for the unit through the chain of points; true
// when one was found (false without the bridge).
bool BuildNavPath(uint16_t unitID, PositionNode* points);
// Zone `id` of side `sideID` (0: the player's side): id 0 with a type adds
// a zone built from the chain; id 0 with type 0 is refused with a line in
// the message log; an id with a chain replaces that zone's outline and
// type; an id without a chain sets its type (type 0 deletes it). Answers
// the zone id, 0 when nothing was made or the zone was deleted. Every
// change asked of an existing list is followed by the side's mission update
// (the refused id 0 with type 0 changes nothing and is not). The chain
// stays the caller's.
int16_t SetThreatPoly(uint16_t id, PositionNode* chain, uint32_t type, uint16_t sideID);
// SetThreatPoly's change on the list `zones`: the zone id it answers (0
// when nothing was made or the zone was deleted), or nothing for id 0 with
// type 0, which is refused with its line in the message log and changes
// nothing, so that no mission update follows.
std::optional<int16_t> ChangeThreatZone(AreaPolygonList& zones, uint16_t id, PositionNode* chain, uint32_t type);
}  // namespace Game2UI
