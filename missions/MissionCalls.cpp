// MissionCalls.cpp: the installed calls of the missions and their neutral
// answers.
#include "missions/MissionCalls.h"

#include "core/gam2arena.h"
#include "units/PositionNode.h"
#include "units/Unit.h"

namespace {
MissionCalls gMissionCallsCalls;
}

MissionCalls SetMissionCalls(const MissionCalls& calls)
{
    const MissionCalls old = gMissionCallsCalls;
    gMissionCallsCalls = calls;
    return old;
}

Event* MakeMissionEvent(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay)
{
    return gMissionCallsCalls.makeMissionEvent ? gMissionCallsCalls.makeMissionEvent(sideID, missionID, code, delay) : nullptr;
}

Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod,
                           uint8_t activeJitter, uint16_t passivePeriod, uint8_t passiveJitter)
{
    if (!gMissionCallsCalls.makeSetSensorsEvent)
        return nullptr;
    return gMissionCallsCalls.makeSetSensorsEvent(unitID, mode, sensorType, activePeriod, activeJitter, passivePeriod,
                                      passiveJitter);
}

Event* MakeAttackExecutionEvent(Chain<TimedRecord>& records)
{
    return gMissionCallsCalls.makeAttackExecutionEvent ? gMissionCallsCalls.makeAttackExecutionEvent(records) : nullptr;
}

Event* MakeShareContactsEvent(uint16_t unitID)
{
    return gMissionCallsCalls.makeShareContactsEvent ? gMissionCallsCalls.makeShareContactsEvent(unitID) : nullptr;
}

namespace gam2arena {
Side* GetSide(uint16_t sideID)
{
    return gMissionCallsCalls.getSide ? gMissionCallsCalls.getSide(sideID) : nullptr;
}
}  // namespace gam2arena

namespace Game2UI2 {
PositionNode* CopyUnitPath(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit ? PositionNode::CopyChain(unit->GetPath()) : nullptr;
}
}  // namespace Game2UI2

namespace gam2side {
void NotifyParentUnit(uint16_t unitID, uint8_t value)
{
    if (gMissionCallsCalls.notifyParentUnit)
        gMissionCallsCalls.notifyParentUnit(unitID, value);
}
}  // namespace gam2side

namespace gam2grp {
void JoinGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value)
{
    if (gMissionCallsCalls.joinGroup)
        gMissionCallsCalls.joinGroup(firstUnitID, secondUnitID, value);
}
}  // namespace gam2grp
