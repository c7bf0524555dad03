// GroupJoin.cpp: the group join of the missions.
#include "bridge/GroupJoin.h"

#include <vector>

#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/NewUnitEvent.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/Unit.h"

namespace {

Group* GroupOf(uint16_t unitID)
{
    Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    return unit != nullptr && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}

// A new group at the first unit's place holding both units, made by a
// new-unit event handled at once: an air base round a facility, an air
// group of two aircraft (the second also named for the air group's
// station), else a plain group.
void FormGroup(const Unit& first, const Unit& second)
{
    const char a = first.GetTypeLetter();
    const char b = second.GetTypeLetter();
    const char letter = a == 'F' ? NewUnitEvent::AIR_BASE_LETTER
                        : a == 'P' && b == 'P' ? NewUnitEvent::AIR_GROUP_LETTER
                                               : NewUnitEvent::GROUP_LETTER;
    const uint16_t third = letter == NewUnitEvent::AIR_GROUP_LETTER ? second.GetID() : uint16_t{0};
    // The second unit leaves its old group, so that it is never in two; but
    // only when the event will build the new group (a player side and the
    // first unit's side), so that a group never formed strands it in none.
    const SideManager* const sides = gArena != nullptr ? &gArena->GetSideManager() : nullptr;
    const bool forms = sides != nullptr && sides->GetPlayerSide() != nullptr
                       && sides->GetSide(first.GetSideID()) != nullptr;
    if (Group* const old = forms ? GroupOf(second.GetParentID()) : nullptr)
        old->RemoveMember(second.GetID());
    NewUnitEvent event("Grp.", letter, static_cast<uint8_t>(first.GetSideID()), 0, 0,
                       new PositionNode(first.GetPosition()), first.GetID(), second.GetID(), third, 0);
    event.HandleEvent();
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
        if (first->GetParentID() == 0) {
            FormGroup(*first, *second);
            return;
        }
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
