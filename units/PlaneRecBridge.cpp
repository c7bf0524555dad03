// PlaneRecBridge.cpp: the installed side and mission calls of the aircraft
// records.
#include "units/PlaneRecBridge.h"

namespace {
PlaneRecCalls gPlaneRecBridgeCalls;
}  // namespace

PlaneRecCalls SetPlaneRecCalls(const PlaneRecCalls& calls)
{
    const PlaneRecCalls previous = gPlaneRecBridgeCalls;
    gPlaneRecBridgeCalls = calls;
    return previous;
}

namespace gam2side {
void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags)
{
    if (gPlaneRecBridgeCalls.tellMission != nullptr)
        gPlaneRecBridgeCalls.tellMission(missionID, unitID, key, flags);
}

void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission)
{
    if (gPlaneRecBridgeCalls.tellMissionChanged != nullptr)
        gPlaneRecBridgeCalls.tellMissionChanged(unitID, key, oldMission, newMission);
}

void TellPlaneRecSplit(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey, uint8_t newCount)
{
    if (gPlaneRecBridgeCalls.tellPlaneRecSplit != nullptr)
        gPlaneRecBridgeCalls.tellPlaneRecSplit(missionID, unitID, oldKey, newKey, newCount);
}

void TellLoadoutChanged(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID)
{
    if (gPlaneRecBridgeCalls.tellLoadoutChanged != nullptr)
        gPlaneRecBridgeCalls.tellLoadoutChanged(missionID, unitID, key, loadoutID);
}

void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey)
{
    if (gPlaneRecBridgeCalls.askMission != nullptr)
        gPlaneRecBridgeCalls.askMission(missionID, unitID, keptKey, mergedKey);
}

bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key)
{
    return gPlaneRecBridgeCalls.missionTest != nullptr && gPlaneRecBridgeCalls.missionTest(missionID, unitID, key);
}

void AddPlaneRecToMission(PlaneRec& record, uint16_t sourceUnitID, uint16_t unitID)
{
    if (gPlaneRecBridgeCalls.addPlaneRecToMission != nullptr)
        gPlaneRecBridgeCalls.addPlaneRecToMission(record, sourceUnitID, unitID);
}
bool SideExists(uint16_t sideID)
{
    return gPlaneRecBridgeCalls.sideExists != nullptr && gPlaneRecBridgeCalls.sideExists(sideID);
}

uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID, uint16_t sourceUnitID)
{
    return gPlaneRecBridgeCalls.addPlaneRecID != nullptr ? gPlaneRecBridgeCalls.addPlaneRecID(sideID, unitID, key, missionID, sourceUnitID)
                                           : 0;
}
}  // namespace gam2side

uint32_t RateWeaponRec(const WeaponRec& record, uint32_t targetMask, bool allowGuns)
{
    return gPlaneRecBridgeCalls.canFireAt != nullptr ? gPlaneRecBridgeCalls.canFireAt(record, targetMask, allowGuns) : 0;
}

namespace unit2gam {
void CheckVictoryConditions2(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count)
{
    if (gPlaneRecBridgeCalls.checkVictoryConditions2 != nullptr)
        gPlaneRecBridgeCalls.checkVictoryConditions2(sideID, planeAnnexID, code, count);
}
}  // namespace unit2gam

void LaunchStrike(LaunchList* list, const StationRecord* target)
{
    if (gPlaneRecBridgeCalls.launchStrike != nullptr)
        gPlaneRecBridgeCalls.launchStrike(list, target);
    else
        delete list;
}
