// PlaneBridge.cpp: the installed calls of an aircraft in flight.
#include "units/PlaneBridge.h"

#include "core/ErrorReport.h"

namespace {
PlaneBridgeCalls gPlaneBridgeCalls;
}  // namespace

PlaneBridgeCalls SetPlaneBridgeCalls(const PlaneBridgeCalls& calls)
{
    const PlaneBridgeCalls previous = gPlaneBridgeCalls;
    gPlaneBridgeCalls = calls;
    return previous;
}

void ui2game::PostGameMessage(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass,
                              char letter)
{
    if (gPlaneBridgeCalls.postGameMessage != nullptr && text != nullptr)
        gPlaneBridgeCalls.postGameMessage(sideID, entryKey, text, messageClass, letter);
}

bool gam2side::AreFriendly(uint16_t sideA, uint16_t sideB)
{
    if (gPlaneBridgeCalls.areFriendly == nullptr) {
        FatalError("gam2side::AreFriendly: SideMan is NULL");
        return false;
    }
    return gPlaneBridgeCalls.areFriendly(sideA, sideB);
}

const char* gam2side::GetBaseName(uint16_t sideID)
{
    const char* const name = gPlaneBridgeCalls.getBaseName != nullptr ? gPlaneBridgeCalls.getBaseName(sideID) : nullptr;
    return name != nullptr ? name : "";
}

const char* gam2side::GetUnitMissionInfo(uint16_t unitID)
{
    return gPlaneBridgeCalls.getUnitMissionInfo != nullptr ? gPlaneBridgeCalls.getUnitMissionInfo(unitID) : nullptr;
}

void gam2side::MissionReleaseUnit(uint16_t unitID)
{
    if (gPlaneBridgeCalls.missionReleaseUnit != nullptr)
        gPlaneBridgeCalls.missionReleaseUnit(unitID);
}

void unit2gam::CheckVictoryConditions(uint16_t unitID)
{
    if (gPlaneBridgeCalls.checkVictoryConditions != nullptr)
        gPlaneBridgeCalls.checkVictoryConditions(unitID);
}

bool SideRecord::IsOwnUnit(const SideContacts& record, uint16_t unitID)
{
    return gPlaneBridgeCalls.isOwnUnit != nullptr && gPlaneBridgeCalls.isOwnUnit(record, unitID);
}

uint32_t SideRecord::GetClassification(const Contact& contact)
{
    return gPlaneBridgeCalls.getClassification != nullptr ? gPlaneBridgeCalls.getClassification(contact) : 0;
}
