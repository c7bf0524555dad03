// PlaneBridge.cpp: the calls upward of an aircraft in flight, through UnitsCalls.
#include "units/PlaneBridge.h"

#include "core/ErrorReport.h"
#include "units/UnitsCalls.h"

// With no handler installed, or with a null text, the message is dropped silently and the caller
// gets no sign of it.
void ui2game::PostGameMessage(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass,
                              char letter)
{
    if (UnitsCallsSeam().Get().postGameMessage != nullptr && text != nullptr)
        UnitsCallsSeam().Get().postGameMessage(sideID, entryKey, text, messageClass, letter);
}

// The one call here that treats an absent handler as a fatal error rather than passing over it.
// Plane::ChooseHomeBase relies on the answer for its last choice of base, a unit of another side.
bool gam2side::AreFriendly(uint16_t sideA, uint16_t sideB)
{
    if (UnitsCallsSeam().Get().areFriendly == nullptr) {
        FatalError("gam2side::AreFriendly: SideMan is NULL");
        // Reached only if FatalError returns; the sides then count as not friendly.
        return false;
    }
    return UnitsCallsSeam().Get().areFriendly(sideA, sideB);
}

// Never answers null: an absent handler and a null name both become the empty string.
const char* gam2side::GetBaseName(uint16_t sideID)
{
    const char* const name = UnitsCallsSeam().Get().getBaseName != nullptr ? UnitsCallsSeam().Get().getBaseName(sideID) : nullptr;
    return name != nullptr ? name : "";
}

// Unlike GetBaseName, this can answer null, so the caller must test the pointer before reading it.
const char* gam2side::GetUnitMissionInfo(uint16_t unitID)
{
    return UnitsCallsSeam().Get().getUnitMissionInfo != nullptr ? UnitsCallsSeam().Get().getUnitMissionInfo(unitID) : nullptr;
}

// Does nothing when no handler is installed.
void gam2side::MissionReleaseUnit(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().missionReleaseUnit != nullptr)
        UnitsCallsSeam().Get().missionReleaseUnit(unitID);
}

void unit2gam::CheckVictoryConditions(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().checkVictoryConditions != nullptr)
        UnitsCallsSeam().Get().checkVictoryConditions(unitID);
}
