// GroupBridge.cpp: the group code's calls upward, through UnitsCalls; the
// player's side is the world's (Game2UI2.h).
#include "units/GroupBridge.h"

#include "core/ErrorReport.h"
#include "units/UnitsCalls.h"
#include "world/Game2UI2.h"

namespace gam2side {
void SetUnitGroup(uint16_t unitID, uint16_t groupID)
{
    // The slot is tested on every call, so an owner may install it late; while it is empty the
    // request is dropped and the caller gets no sign of it.
    if (UnitsCallsSeam().Get().setUnitGroup != nullptr)
        UnitsCallsSeam().Get().setUnitGroup(unitID, groupID);
}
void SetPlaneMissions(uint16_t unitID, uint16_t missionID)
{
    if (UnitsCallsSeam().Get().setPlaneMissions != nullptr)
        UnitsCallsSeam().Get().setPlaneMissions(unitID, missionID);
}
bool AreHostile(uint16_t sideA, uint16_t sideB)
{
    if (UnitsCallsSeam().Get().areHostile == nullptr) {
        FatalError("gam2side::AreHostile: SideMan is NULL");
        // Reached only if FatalError returns. UpdateThreatAxes then takes a known, non-friendly
        // side as not hostile and halves its contact's weight, for example 40 to 20.
        return false;
    }
    return UnitsCallsSeam().Get().areHostile(sideA, sideB);
}
int32_t DoctrineDecision(uint16_t sideID, const std::vector<DoctrineValue>& attributes,
                         const std::vector<DoctrineValue>& choices)
{
    // The fallback 0 is neither 3 nor 4, so it cannot be mistaken for a place.
    return UnitsCallsSeam().Get().doctrineDecision != nullptr ? UnitsCallsSeam().Get().doctrineDecision(sideID, attributes, choices) : 0;
}
}  // namespace gam2side

namespace game2ui {
uint16_t GetCurrentSideID()
{
    return Game2UI2::GetCurrentSideID();
}
uint16_t GetGameOptions()
{
    // With 0 every option bit reads as clear, so UpdateThreatAxes leaves the axes of groups on the
    // player's side alone.
    return UnitsCallsSeam().Get().getGameOptions != nullptr ? UnitsCallsSeam().Get().getGameOptions() : 0;
}
}  // namespace game2ui

namespace ui2game {
void PathChanged(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().pathChanged != nullptr)
        UnitsCallsSeam().Get().pathChanged(unitID);
}
}  // namespace ui2game

namespace UnitEntry {
bool CollectContacts(uint16_t entryKey, std::vector<ThreatContact>& out)
{
    // An empty slot short-circuits to false with out untouched; UpdateThreatAxes then returns
    // before moving any axis.
    return UnitsCallsSeam().Get().collectContacts != nullptr && UnitsCallsSeam().Get().collectContacts(entryKey, out);
}
bool FindContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out)
{
    // Test the result before reading out: on false, ReaimAxis keeps the old bearing.
    return UnitsCallsSeam().Get().findContact != nullptr && UnitsCallsSeam().Get().findContact(entryKey, contactID, out);
}
void AddMember(uint16_t entryKey, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().entryAddMember != nullptr)
        UnitsCallsSeam().Get().entryAddMember(entryKey, unitID);
}
void RemoveMember(uint16_t entryKey, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().entryRemoveMember != nullptr)
        UnitsCallsSeam().Get().entryRemoveMember(entryKey, unitID);
}
}  // namespace UnitEntry
