// GroupJoin.cpp: the group join of the missions.
#include "bridge/GroupJoin.h"

#include <vector>

#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "units/Group.h"
#include "units/Unit.h"

namespace {

Group* GroupOf(uint16_t unitID)
{
    Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    return unit != nullptr && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}

} // namespace

void JoinUnitsInGroup(uint16_t firstUnitID, uint16_t secondUnitID, uint16_t value)
{
    const SideContacts* const current = gam2arena::GetCurrentSide();
    if (current == nullptr || current->GetContact(firstUnitID) != nullptr ||
        current->GetContact(secondUnitID) != nullptr)
        return;
    Unit* const first = gam2arena::FindUnit(firstUnitID);
    Unit* const second = gam2arena::FindUnit(secondUnitID);
    if (first == nullptr || second == nullptr || first == second || first->GetTypeLetter() == 'W' ||
        second->GetTypeLetter() == 'W')
        return;
    if (Group* const handing = GroupOf(secondUnitID)) {
        // The ids are copied first: each removal changes the list.
        std::vector<uint16_t> ids;
        for (const GroupEntry* e = handing->members.First(); e != nullptr; e = e->GetNext())
            ids.push_back(e->GetKey());
        for (const uint16_t id : ids) {
            handing->RemoveMember(id);
            JoinUnitsInGroup(firstUnitID, id, 0);
        }
        return;
    }
    Group* target = GroupOf(firstUnitID);
    if (target == nullptr) {
        target = GroupOf(first->GetParentID());
        if (target == nullptr)
            return;   // a parent that is no group, or no group to join
    }
    if (target == GroupOf(second->GetParentID()))
        return;   // already a member
    if (Group* const old = GroupOf(second->GetParentID()))
        old->RemoveMember(secondUnitID);
    (void)value;
    target->AddMember(secondUnitID, nullptr);
}

void InstallGroupJoin()
{
    MissionCalls calls = SetMissionCalls(MissionCalls());
    calls.joinGroup = JoinUnitsInGroup;
    SetMissionCalls(calls);
}
