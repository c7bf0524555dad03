// ThreatZones.h: the Game2UI2 calls through which the map windows, the zoom
// window, the Navigator and the zone changes read the threat zones a side has
// drawn: the side's own zone list, a zone's type mask, a copy of its outline
// and the message-log line that names its types. GetThreatZoneList is also
// world/Game2UI2.h's: its answer here (Game2UI2_calls) is installed there at
// start-up (InstallUnitPathCalls, BridgeFills.h), as is the side's mission
// update after a zone change (units/Game2UI.h).
#pragma once

#include <cstdint>
#include <string>

class AreaPolygonList;
class PositionNode;

namespace Game2UI2 {

// One group of bits of the zone type mask and the name it is listed by.
struct ThreatZoneTypeName {
    uint32_t bits;
    const char* name;
};
// The groups in the order their names are listed.
extern const ThreatZoneTypeName THREAT_ZONE_TYPE_NAMES[8];

// The type mask of zone `zoneID` of side `sideID` (0: the player's side); 0
// when the side has no list or no such zone.
uint32_t GetThreatPolyType(uint16_t zoneID, uint16_t sideID);

// A new chain of nodes at the outline points of zone `zoneID` of side
// `sideID` (0: the player's side), in point order; the caller owns it. Null
// when there is no list, no such zone or no point. When `sideID` as given is
// the player's side id, the zone's types are shown first (ShowThreatZoneTypes).
PositionNode* GetThreatPolyPoints(uint16_t zoneID, uint16_t sideID);

// The text that names the types of a mask: "Threat Zone Type(s):  ", then
// for each group the mask meets, in table order, its name and a newline,
// followed by an indent of 22 blanks after every name but "Air Sensor".
// Empty for a mask of 0.
std::string ThreatZoneTypeText(uint32_t mask);

// Posts the type text of a mask to the message log as one entry; nothing for
// a mask of 0.
void ShowThreatZoneTypes(uint32_t mask);

// Side `sideID` (0: the player's side) brings all its missions up to date;
// nothing when there is no such side.
void UpdateSideMissions(uint16_t sideID);

}  // namespace Game2UI2

namespace Game2UI2_calls {
// The zone list of the side of that id (0: the player's side); null when no
// player side is chosen, there is no such side or no Arena.
AreaPolygonList* GetThreatZoneList(uint16_t sideID);
}  // namespace Game2UI2_calls
