// StationBridge.cpp: the calls upward of the stations of group members,
// through UnitsCalls.
#include "units/StationBridge.h"

#include "units/PlaneRec.h"
#include "units/UnitsCalls.h"

namespace engage {
// Forwards calls from the stations to functions held in the shared UnitsCalls table. Each wrapper
// tests its own entry at the time of the call, so a function can be installed later without any
// change to the callers. An empty entry gives a fallback: false, 0, no action, the caller's own
// path, or the record's own capabilities.
bool ComputeIntercept(const LatLonPoint& targetPosition, int32_t targetCourse, int32_t targetSpeed,
                      const LatLonPoint& pursuerPosition, int32_t* outCourse, int32_t interceptSpeed,
                      int32_t* outTime, LatLonPoint* outPoint)
{
    // Without a solver the outputs are left untouched, so callers set their own defaults first.
    return UnitsCallsSeam().Get().computeIntercept != nullptr &&
           UnitsCallsSeam().Get().computeIntercept(targetPosition, targetCourse, targetSpeed, pursuerPosition, outCourse,
                                   interceptSpeed, outTime, outPoint);
}
}  // namespace engage

namespace Game2UI {
bool BuildNavPath(uint16_t unitID, PositionNode* points)
{
    // A false answer makes SprintDriftStation set its `leg` to -1.
    return UnitsCallsSeam().Get().buildNavPath != nullptr && UnitsCallsSeam().Get().buildNavPath(unitID, points);
}
}  // namespace Game2UI

namespace Game2UI2 {
void RefreshUnit(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().refreshUnit != nullptr)
        UnitsCallsSeam().Get().refreshUnit(unitID);
}
}  // namespace Game2UI2

PositionNode* CreateSonobuoyLeg(uint16_t unitID, PositionNode* path, uint16_t buoyClass, SonobuoyLegLaid* laid)
{
    // Cleared before the entry is tested, so the fallback also reports no line and no spacing.
    if (laid != nullptr)
        *laid = SonobuoyLegLaid{};
    // The fallback returns the caller's own chain, not a new one. A caller must compare the answer
    // with `path` before deleting it, as SonobuoyStation does, or the nodes could be freed twice.
    return UnitsCallsSeam().Get().createSonobuoyLeg != nullptr ? UnitsCallsSeam().Get().createSonobuoyLeg(unitID, path, buoyClass, laid) : path;
}

uint16_t FindSonobuoyType(const Unit& unit, uint16_t buoyClass)
{
    // A 0 here makes SonobuoyStation ask for a relief instead of laying a line.
    return UnitsCallsSeam().Get().findSonobuoyType != nullptr ? UnitsCallsSeam().Get().findSonobuoyType(unit, buoyClass) : 0;
}

namespace gam2side {
uint16_t GetUnitMissionID(uint16_t unitID)
{
    return UnitsCallsSeam().Get().getUnitMissionID != nullptr ? UnitsCallsSeam().Get().getUnitMissionID(unitID) : 0;
}
}  // namespace gam2side

namespace gam2anim {
uint16_t CanUnitEngage(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID)
{
    return UnitsCallsSeam().Get().canUnitEngage != nullptr ? UnitsCallsSeam().Get().canUnitEngage(roleBits, aircraftType, holderID) : 0;
}

int32_t FindEngagingMount(uint16_t loadout, uint16_t aircraftType, uint16_t holderID)
{
    return UnitsCallsSeam().Get().findEngagingMount != nullptr ? UnitsCallsSeam().Get().findEngagingMount(loadout, aircraftType, holderID) : 0;
}
}  // namespace gam2anim

namespace UI2SIDE {
void UserSetMissionUnitSensors(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().userSetMissionUnitSensors != nullptr)
        UnitsCallsSeam().Get().userSetMissionUnitSensors(unitID);
}
}  // namespace UI2SIDE

uint32_t PlaneRec::GetCapability(uint16_t mission) const
{
    // Unlike the other number queries, this one falls back to the record's own GetCapabilities,
    // not to 0.
    return UnitsCallsSeam().Get().planeCapability != nullptr ? UnitsCallsSeam().Get().planeCapability(*this, mission) : GetCapabilities(mission);
}
