// Game2UI.cpp: a unit's planned and navigation paths, through UnitsCalls,
// and the zone change of Game2UI::SetThreatPoly on a side's zone list, with
// the side's mission update after it.
#include "units/Game2UI.h"

#include "core/ErrorReport.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"

namespace Game2UI {

void SetUnitPath(uint16_t unitID, const PositionNode* path)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.setUnitPath != nullptr)
        calls.setUnitPath(unitID, path);
}

bool BuildNavPath(uint16_t unitID, PositionNode* points)
{
    return UnitsCallsSeam().Get().buildNavPath != nullptr && UnitsCallsSeam().Get().buildNavPath(unitID, points);
}

int16_t SetThreatPoly(uint16_t id, PositionNode* chain, uint32_t type, uint16_t sideID)
{
    AreaPolygonList* const zones = Game2UI2::GetThreatZoneList(sideID);
    if (zones == nullptr)
        return 0;
    const std::optional<int16_t> answer = ChangeThreatZone(*zones, id, chain, type);
    if (!answer)
        return 0;
    // The missions plan again around the changed zones.
    if (UnitsCallsSeam().Get().updateAllMissions != nullptr)
        UnitsCallsSeam().Get().updateAllMissions(sideID);
    return *answer;
}

std::optional<int16_t> ChangeThreatZone(AreaPolygonList& zones, uint16_t id, PositionNode* chain, uint32_t type)
{
    const auto zoneID = static_cast<int16_t>(id);
    if (zoneID != 0)
        return chain != nullptr ? zones.Replace(zoneID, type, chain) : zones.SetType(zoneID, type);
    if (type == 0) {
        PostToMessageLog("Game2UI::SetThreatPoly : id == 0, aType == 0.  Not legal");
        return std::nullopt;
    }
    return zones.Add(type, chain);
}

}  // namespace Game2UI
