// StationBridge.cpp: the installed calls of the stations of group members.
#include "units/StationBridge.h"

#include "units/PlaneRec.h"

namespace {
StationBridgeCalls gStationBridgeCalls;
}  // namespace

StationBridgeCalls SetStationBridgeCalls(const StationBridgeCalls& calls)
{
    const StationBridgeCalls previous = gStationBridgeCalls;
    gStationBridgeCalls = calls;
    return previous;
}

namespace engage {
bool ComputeIntercept(const LatLonPoint& targetPosition, int32_t targetCourse, int32_t targetSpeed,
                      const LatLonPoint& pursuerPosition, int32_t* outCourse, int32_t interceptSpeed,
                      int32_t* outTime, LatLonPoint* outPoint)
{
    return gStationBridgeCalls.computeIntercept != nullptr &&
           gStationBridgeCalls.computeIntercept(targetPosition, targetCourse, targetSpeed, pursuerPosition, outCourse,
                                   interceptSpeed, outTime, outPoint);
}
}  // namespace engage

namespace Game2UI {
bool BuildNavPath(uint16_t unitID, PositionNode* points)
{
    return gStationBridgeCalls.buildNavPath != nullptr && gStationBridgeCalls.buildNavPath(unitID, points);
}
}  // namespace Game2UI

namespace Game2UI2 {
void RefreshUnit(uint16_t unitID)
{
    if (gStationBridgeCalls.refreshUnit != nullptr)
        gStationBridgeCalls.refreshUnit(unitID);
}
}  // namespace Game2UI2

PositionNode* CreateSonobuoyLeg(uint16_t unitID, PositionNode* path, uint16_t buoyClass, SonobuoyLegLaid* laid)
{
    if (laid != nullptr)
        *laid = SonobuoyLegLaid{};
    return gStationBridgeCalls.createSonobuoyLeg != nullptr ? gStationBridgeCalls.createSonobuoyLeg(unitID, path, buoyClass, laid) : path;
}

uint16_t FindSonobuoyType(const Unit& unit, uint16_t buoyClass)
{
    return gStationBridgeCalls.findSonobuoyType != nullptr ? gStationBridgeCalls.findSonobuoyType(unit, buoyClass) : 0;
}

namespace gam2side {
uint16_t GetUnitMissionID(uint16_t unitID)
{
    return gStationBridgeCalls.getUnitMissionID != nullptr ? gStationBridgeCalls.getUnitMissionID(unitID) : 0;
}
}  // namespace gam2side

namespace gam2anim {
uint16_t CanUnitEngage(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID)
{
    return gStationBridgeCalls.canUnitEngage != nullptr ? gStationBridgeCalls.canUnitEngage(roleBits, aircraftType, holderID) : 0;
}

int32_t FindEngagingMount(uint16_t loadout, uint16_t aircraftType, uint16_t holderID)
{
    return gStationBridgeCalls.findEngagingMount != nullptr ? gStationBridgeCalls.findEngagingMount(loadout, aircraftType, holderID) : 0;
}
}  // namespace gam2anim

namespace UI2SIDE {
void UserSetMissionUnitSensors(uint16_t unitID)
{
    if (gStationBridgeCalls.userSetMissionUnitSensors != nullptr)
        gStationBridgeCalls.userSetMissionUnitSensors(unitID);
}
}  // namespace UI2SIDE

uint32_t PlaneRec::GetCapability(uint16_t mission) const
{
    return gStationBridgeCalls.planeCapability != nullptr ? gStationBridgeCalls.planeCapability(*this, mission) : GetCapabilities(mission);
}
