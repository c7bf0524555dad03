// gam2side.cpp: the unit model's calls to the sides and their missions,
// through UnitsCalls.
#include "units/gam2side.h"

#include "core/ErrorReport.h"
#include "units/UnitsCalls.h"

namespace gam2side {

// Passes the unit model's reports, requests and questions up to the side layer through function
// pointers in the shared UnitsCalls seam. Nothing is cached or queued here: the pointer is looked
// up at the moment of the call, so a report made before its pointer is installed is lost and not
// sent later. Arguments go on unchecked, ids of 0 included. The relation questions differ from the
// rest in that a missing pointer is reported as fatal instead of being answered quietly.
void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags)
{
    if (UnitsCallsSeam().Get().tellMission != nullptr)
        UnitsCallsSeam().Get().tellMission(missionID, unitID, key, flags);
}

void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission)
{
    if (UnitsCallsSeam().Get().tellMissionChanged != nullptr)
        UnitsCallsSeam().Get().tellMissionChanged(unitID, key, oldMission, newMission);
}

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

void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey)
{
    if (UnitsCallsSeam().Get().askMission != nullptr)
        UnitsCallsSeam().Get().askMission(missionID, unitID, keptKey, mergedKey);
}

bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key)
{
    // The null test must come first, since && then skips the call. A false does not tell a missing
    // call from a mission that held no reference.
    return UnitsCallsSeam().Get().missionTest != nullptr && UnitsCallsSeam().Get().missionTest(missionID, unitID, key);
}

void AddPlaneRecToMission(PlaneRec& record, uint16_t sourceUnitID, uint16_t unitID)
{
    // The record goes on by non-const reference, so the installed call may change the caller's own
    // record.
    if (UnitsCallsSeam().Get().addPlaneRecToMission != nullptr)
        UnitsCallsSeam().Get().addPlaneRecToMission(record, sourceUnitID, unitID);
}

bool SideExists(uint16_t sideID)
{
    // Reads the same seam member as gam2arena::SideExists, so filling or replacing it changes both
    // answers together.
    return UnitsCallsSeam().Get().sideExists != nullptr && UnitsCallsSeam().Get().sideExists(sideID);
}

uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID, uint16_t sourceUnitID)
{
    return UnitsCallsSeam().Get().addPlaneRecID != nullptr ? UnitsCallsSeam().Get().addPlaneRecID(sideID, unitID, key, missionID, sourceUnitID)
                                           : 0;
}

bool AreFriendly(uint16_t sideA, uint16_t sideB)
{
    // The pointer is tested apart from the call because a missing side manager must be reported,
    // not taken for an ordinary no.
    if (UnitsCallsSeam().Get().areFriendly == nullptr) {
        FatalError("gam2side::AreFriendly: SideMan is NULL");
        // If FatalError comes back, this return keeps the null pointer below from being called.
        return false;
    }
    return UnitsCallsSeam().Get().areFriendly(sideA, sideB);
}

bool AreHostile(uint16_t sideA, uint16_t sideB)
{
    // Tests its own pointer: having areFriendly installed does not make this question answerable.
    if (UnitsCallsSeam().Get().areHostile == nullptr) {
        FatalError("gam2side::AreHostile: SideMan is NULL");
        return false;
    }
    return UnitsCallsSeam().Get().areHostile(sideA, sideB);
}

const char* GetBaseName(uint16_t sideID)
{
    // Null can arise in two ways here, from a missing call or from the call's own answer, and the
    // next line turns both into an empty text.
    const char* const name = UnitsCallsSeam().Get().getBaseName != nullptr ? UnitsCallsSeam().Get().getBaseName(sideID) : nullptr;
    // Callers can therefore use the result as a C string without a null test.
    return name != nullptr ? name : "";
}

int32_t DoctrineDecision(uint16_t sideID, const std::vector<DoctrineValue>& attributes,
                         const std::vector<DoctrineValue>& choices)
{
    return UnitsCallsSeam().Get().doctrineDecision != nullptr ? UnitsCallsSeam().Get().doctrineDecision(sideID, attributes, choices) : 0;
}

const char* GetUnitMissionInfo(uint16_t unitID)
{
    // Unlike GetBaseName, null is handed on as it is, so the caller must test the result before
    // reading it.
    return UnitsCallsSeam().Get().getUnitMissionInfo != nullptr ? UnitsCallsSeam().Get().getUnitMissionInfo(unitID) : nullptr;
}

void MissionReleaseUnit(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().missionReleaseUnit != nullptr)
        UnitsCallsSeam().Get().missionReleaseUnit(unitID);
}

uint16_t GetUnitMissionID(uint16_t unitID)
{
    return UnitsCallsSeam().Get().getUnitMissionID != nullptr ? UnitsCallsSeam().Get().getUnitMissionID(unitID) : 0;
}

void SetUnitGroup(uint16_t unitID, uint16_t groupID)
{
    if (UnitsCallsSeam().Get().setUnitGroup != nullptr)
        UnitsCallsSeam().Get().setUnitGroup(unitID, groupID);
}

void SetPlaneMissions(uint16_t unitID, uint16_t missionID)
{
    if (UnitsCallsSeam().Get().setPlaneMissions != nullptr)
        UnitsCallsSeam().Get().setPlaneMissions(unitID, missionID);
}

bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost)
{
    // False covers both a missing call and a mission that does not take the aircraft over, so the
    // caller has one case to handle for both.
    return UnitsCallsSeam().Get().missionUnitEvent != nullptr && UnitsCallsSeam().Get().missionUnitEvent(groupID, annexID, loadoutID, homeBaseID, lost);
}

bool IsFocusUnit(uint16_t unitID)
{
    return UnitsCallsSeam().Get().isFocusUnit != nullptr && UnitsCallsSeam().Get().isFocusUnit(unitID);
}

void ClearFocus(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().clearFocus != nullptr)
        UnitsCallsSeam().Get().clearFocus(unitID);
}

void AddUnit(uint16_t sideID, uint16_t unitID)
{
    // The seam member has a longer name than this wrapper: addUnitToSide is the one to fill.
    if (UnitsCallsSeam().Get().addUnitToSide != nullptr)
        UnitsCallsSeam().Get().addUnitToSide(sideID, unitID);
}

void ProcessUnitMission(uint16_t sideID, uint16_t unitID, int32_t kind)
{
    if (UnitsCallsSeam().Get().processUnitMission != nullptr)
        UnitsCallsSeam().Get().processUnitMission(sideID, unitID, kind);
}

}  // namespace gam2side
