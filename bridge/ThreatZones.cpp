// ThreatZones.cpp: a side's threat zones for the windows and the Navigator,
// and the text that names a zone's types.
#include "bridge/ThreatZones.h"

#include "bridge/PlayerSide.h"
#include "core/ErrorReport.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "units/PositionNode.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"

namespace Game2UI2 {

const ThreatZoneTypeName THREAT_ZONE_TYPE_NAMES[8] = {
    {0x7000000F, "General Exclusion"}, {0x80000000, "Neutral Zone"},
    {0x000000F0, "Surface Threat"},    {0x00000F00, "Surface Sensor"},
    {0x0000F000, "Submarine Threat"},  {0x000F0000, "Subsurface Sensor"},
    {0x00F00000, "Air Threat"},        {0x0F000000, "Air Sensor"},
};

namespace threat_zones {

// The header of the type text, and the indent that sets each further name
// under the first one.
constexpr const char* TYPE_HEADER = "Threat Zone Type(s):  ";
constexpr size_t TYPE_INDENT = 22;
// The last row of the table: no indent follows its name.
constexpr uint32_t AIR_SENSOR_BITS = 0x0F000000;

}  // namespace threat_zones

}  // namespace Game2UI2

namespace Game2UI2_calls {

AreaPolygonList* GetThreatZoneList(uint16_t sideID)
{
    const uint16_t sideNumber = sideID != 0 ? sideID : Game2UI2_calls::GetCurrentSideID();
    if (sideNumber == 0)
        return nullptr;   // no player side chosen
    const Side* const side = gam2arena::GetSide(sideNumber);
    return side != nullptr ? side->GetThreatZones() : nullptr;
}

}  // namespace Game2UI2_calls

namespace Game2UI2 {

uint32_t GetThreatPolyType(uint16_t zoneID, uint16_t sideID)
{
    const AreaPolygonList* const zones = Game2UI2_calls::GetThreatZoneList(sideID);
    return zones != nullptr ? zones->GetType(static_cast<int16_t>(zoneID)) : 0;
}

PositionNode* GetThreatPolyPoints(uint16_t zoneID, uint16_t sideID)
{
    const AreaPolygonList* const zones = Game2UI2_calls::GetThreatZoneList(sideID);
    if (zones == nullptr)
        return nullptr;
    // Asked for the player's side by its own id (not by 0): its types are named.
    if (sideID == Game2UI2_calls::GetCurrentSideID())
        ShowThreatZoneTypes(zones->GetType(static_cast<int16_t>(zoneID)));
    return zones->GetPointChain<PositionNode>(static_cast<int16_t>(zoneID));
}

std::string ThreatZoneTypeText(uint32_t mask)
{
    if (mask == 0)
        return std::string();
    std::string text = threat_zones::TYPE_HEADER;
    for (const ThreatZoneTypeName& row : THREAT_ZONE_TYPE_NAMES) {
        if ((mask & row.bits) == 0)
            continue;
        text += row.name;
        text += '\n';
        if (row.bits != threat_zones::AIR_SENSOR_BITS)
            text.append(threat_zones::TYPE_INDENT, ' ');
    }
    return text;
}

void ShowThreatZoneTypes(uint32_t mask)
{
    if (mask != 0)
        PostToMessageLog(ThreatZoneTypeText(mask).c_str());
}

void UpdateSideMissions(uint16_t sideID)
{
    if (Side* const side = GetSideOrCurrent(sideID))
        side->UpdateAllMissions();
}

}  // namespace Game2UI2
