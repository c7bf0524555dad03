// PlaneRecBridge.cpp: the side and mission calls of the aircraft records,
// through UnitsCalls.
#include "units/PlaneRecBridge.h"

#include "units/UnitsCalls.h"

namespace gam2side {
// Like the functions below, this fetches the table of calls afresh at each use and tests the
// pointer first. Nothing is cached here, so a missing call makes the report a no-op.
void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags)
{
    if (UnitsCallsSeam().Get().tellMission != nullptr)
        UnitsCallsSeam().Get().tellMission(missionID, unitID, key, flags);
}

// The unit and key come first here and the mission ids last, unlike the neighbouring reports. All
// four are uint16_t, so the compiler accepts a swapped pair.
void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission)
{
    if (UnitsCallsSeam().Get().tellMissionChanged != nullptr)
        UnitsCallsSeam().Get().tellMissionChanged(unitID, key, oldMission, newMission);
}

// newCount is what the new record holds after the split: 4 taken out of 6 gives 4, not the 2 left
// under oldKey.
void TellPlaneRecSplit(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey, uint8_t newCount)
{
    if (UnitsCallsSeam().Get().tellPlaneRecSplit != nullptr)
        UnitsCallsSeam().Get().tellPlaneRecSplit(missionID, unitID, oldKey, newKey, newCount);
}

void TellLoadoutChanged(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID)
{
    if (UnitsCallsSeam().Get().tellLoadoutChanged != nullptr)
        UnitsCallsSeam().Get().tellLoadoutChanged(missionID, unitID, key, loadoutID);
}

// MergeRecords calls this while both records are still in the list, so either key can be looked
// up.
void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey)
{
    if (UnitsCallsSeam().Get().askMission != nullptr)
        UnitsCallsSeam().Get().askMission(missionID, unitID, keptKey, mergedKey);
}

// False means either that no call is installed or that the call answered false; callers cannot
// tell which.
bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key)
{
    return UnitsCallsSeam().Get().missionTest != nullptr && UnitsCallsSeam().Get().missionTest(missionID, unitID, key);
}

// AddPlaneRec calls this before inserting the record, so it is passed by reference and not by key.
void AddPlaneRecToMission(PlaneRec& record, uint16_t sourceUnitID, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().addPlaneRecToMission != nullptr)
        UnitsCallsSeam().Get().addPlaneRecToMission(record, sourceUnitID, unitID);
}
bool SideExists(uint16_t sideID)
{
    return UnitsCallsSeam().Get().sideExists != nullptr && UnitsCallsSeam().Get().sideExists(sideID);
}

// AddPlaneRec compares the answer with the record's own mission id when aircraft are set up.
uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID, uint16_t sourceUnitID)
{
    return UnitsCallsSeam().Get().addPlaneRecID != nullptr ? UnitsCallsSeam().Get().addPlaneRecID(sideID, unitID, key, missionID, sourceUnitID)
                                           : 0;
}
}  // namespace gam2side

namespace unit2gam {
void CheckVictoryConditions2(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count)
{
    if (UnitsCallsSeam().Get().checkVictoryConditions2 != nullptr)
        UnitsCallsSeam().Get().checkVictoryConditions2(sideID, planeAnnexID, code, count);
}
}  // namespace unit2gam

