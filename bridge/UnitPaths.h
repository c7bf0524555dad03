// UnitPaths.h: the Game2UI calls through which the map windows, the dialogs
// and the missions give a unit a new planned path, check a path against the
// threat zones, change a side's threat zone, set a unit's speed and report a
// contact. SetUnitPath and BuildNavPath are called from the layers below
// under units/Game2UI.h's declarations, behind which start-up installs them
// (InstallUnitPathCalls, BridgeFills.h); the windows call them, and
// SetThreatPoly, here.
#pragma once

#include <cstdint>

class PositionNode;

namespace Game2UI {

// The mission-unit notice's event type, which a path's last point may carry.
constexpr uint8_t MISSION_NOTICE_CODE = 0x47;

// Removes the unit's queued set-speed events (0x3D) and posts a new one with
// that speed, due at once; nothing for an unknown unit.
void SetUnitSpeed(uint16_t unitID, uint16_t knots);

// Posts the current contact record's display line of its contact on the
// unit `contactID` to the message log; nothing without the record or the
// contact.
void ReportContact(uint16_t contactID);

}  // namespace Game2UI

namespace Game2UI_calls {
// The answer of Game2UI::BuildNavPath: true when the Navigator accepts the
// straight path from the unit's position through the chain's points against
// the unit's threat mask, for its travel medium and side. False for an
// unknown unit, a unit whose object group has no travel medium, or no chain.
bool BuildNavPath(uint16_t unitID, PositionNode* points);
// The answer of Game2UI::SetUnitPath. Works on a copy of the caller's chain
// (the caller keeps its own); nothing for an unknown unit. The unit's path is
// cleared and its navigation orders stopped (Nav2Game::StopUnit); then:
// - no chain: the unit stays without a path;
// - a chain CheckNavPath accepts: the copy, cleared of the mission-unit
//   notices on its last point, becomes the unit's path and the windows are
//   told (ui2game::SelectedPathChanged);
// - a chain it refuses: a unit of the player's current contact record that
//   belongs to no group, while the game options lack navigation help (0x01),
//   keeps no path and nothing more happens; any other unit is given the
//   copy, headed by a point at its own position, to plan around the zones
//   leg by leg (ProcessUnitPathEvent).
// A group re-lays its stations (Group::UpdateStations), aimed again when the
// path's first point moved. With no chain or an accepted one a mission-unit
// event for the unit is posted, so that its mission takes the next step.
// Last the unit's label and map symbol are refreshed.
void SetUnitPath(uint16_t unitID, const PositionNode* path);
// Game2UI::SetThreatPoly's zone change (Game2UI::ChangeThreatZone) on the
// zone list of side `sideID` (0: the player's side) the bridge answers
// (Game2UI2_calls::GetThreatZoneList), followed by that side's mission
// update (Game2UI2::UpdateSideMissions) unless it was refused. Answers the
// zone id, 0 when there is no list, nothing was made or the zone was
// deleted. The chain stays the caller's.
int16_t SetThreatPoly(uint16_t id, PositionNode* chain, uint32_t type, uint16_t sideID);
}  // namespace Game2UI_calls
