// MissionCalls.cpp: the forwarders of the missions to their installed
// calls, and their neutral answers.
#include "missions/MissionCalls.h"

#include "core/gam2arena.h"
#include "missions/MissionsCalls.h"
#include "missions/SideManager.h"
#include "units/PositionNode.h"
#include "units/Unit.h"

Event* MakeMissionEvent(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.makeMissionEvent ? calls.makeMissionEvent(sideID, missionID, code, delay) : nullptr;
}

Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod,
                           uint8_t activeJitter, uint16_t passivePeriod, uint8_t passiveJitter)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    if (!calls.makeSetSensorsEvent)
        return nullptr;
    return calls.makeSetSensorsEvent(unitID, mode, sensorType, activePeriod, activeJitter, passivePeriod,
                                     passiveJitter);
}

Event* MakeAttackExecutionEvent(Chain<TimedRecord>& records)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.makeAttackExecutionEvent ? calls.makeAttackExecutionEvent(records) : nullptr;
}

Event* MakeShareContactsEvent(uint16_t unitID)
{
    const MissionsCalls& calls = MissionsCallsSeam().Get();
    return calls.makeShareContactsEvent ? calls.makeShareContactsEvent(unitID) : nullptr;
}

namespace gam2arena {
Side* GetSide(uint16_t sideID)
{
    const SideManager* const sides = InstalledSideManager();
    return sides ? sides->GetSide(sideID) : nullptr;
}
}  // namespace gam2arena

namespace Game2UI2 {
PositionNode* CopyUnitPath(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit ? PositionNode::CopyChain(unit->GetPath()) : nullptr;
}
}  // namespace Game2UI2

namespace gam2grp {
void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value)
{
    if (MissionsCallsSeam().Get().joinGroup)
        MissionsCallsSeam().Get().joinGroup(firstUnitID, secondUnitID, value);
}
}  // namespace gam2grp
