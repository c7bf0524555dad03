// GroupBridge.cpp: the installed calls of the group code.
#include "units/GroupBridge.h"

#include "core/ErrorReport.h"

namespace {
GroupBridgeCalls gGroupBridgeCalls;
}  // namespace

GroupBridgeCalls SetGroupBridgeCalls(const GroupBridgeCalls& calls)
{
    const GroupBridgeCalls previous = gGroupBridgeCalls;
    gGroupBridgeCalls = calls;
    return previous;
}

namespace gam2side {
void SetUnitGroup(uint16_t unitID, uint16_t groupID)
{
    if (gGroupBridgeCalls.setUnitGroup != nullptr)
        gGroupBridgeCalls.setUnitGroup(unitID, groupID);
}
void SetPlaneMissions(uint16_t unitID, uint16_t missionID)
{
    if (gGroupBridgeCalls.setPlaneMissions != nullptr)
        gGroupBridgeCalls.setPlaneMissions(unitID, missionID);
}
bool AreHostile(uint16_t sideA, uint16_t sideB)
{
    if (gGroupBridgeCalls.areHostile == nullptr) {
        FatalError("gam2side::AreHostile: SideMan is NULL");
        return false;
    }
    return gGroupBridgeCalls.areHostile(sideA, sideB);
}
int32_t DoctrineDecision(uint16_t sideID, const std::vector<DoctrineValue>& attributes,
                         const std::vector<DoctrineValue>& choices)
{
    return gGroupBridgeCalls.doctrineDecision != nullptr ? gGroupBridgeCalls.doctrineDecision(sideID, attributes, choices) : 0;
}
}  // namespace gam2side

namespace game2ui {
uint16_t GetCurrentSideID()
{
    return gGroupBridgeCalls.getCurrentSideID != nullptr ? gGroupBridgeCalls.getCurrentSideID() : 0;
}
uint16_t GetGameOptions()
{
    return gGroupBridgeCalls.getGameOptions != nullptr ? gGroupBridgeCalls.getGameOptions() : 0;
}
}  // namespace game2ui

namespace ui2game {
void PathChanged(uint16_t unitID)
{
    if (gGroupBridgeCalls.pathChanged != nullptr)
        gGroupBridgeCalls.pathChanged(unitID);
}
}  // namespace ui2game

namespace UnitEntry {
bool CollectContacts(uint16_t entryKey, std::vector<ThreatContact>& out)
{
    return gGroupBridgeCalls.collectContacts != nullptr && gGroupBridgeCalls.collectContacts(entryKey, out);
}
bool FindContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out)
{
    return gGroupBridgeCalls.findContact != nullptr && gGroupBridgeCalls.findContact(entryKey, contactID, out);
}
void AddMember(uint16_t entryKey, uint16_t unitID)
{
    if (gGroupBridgeCalls.entryAddMember != nullptr)
        gGroupBridgeCalls.entryAddMember(entryKey, unitID);
}
void RemoveMember(uint16_t entryKey, uint16_t unitID)
{
    if (gGroupBridgeCalls.entryRemoveMember != nullptr)
        gGroupBridgeCalls.entryRemoveMember(entryKey, unitID);
}
}  // namespace UnitEntry
