// GroupJoin.cpp: the group bridge's joins, its grouping of the map window's
// list, the detachment of a unit with its message, and the landing of a
// group's aircraft.
#include <cstdio>
#include <vector>

#include "bridge/GroupByID.h"
#include "bridge/MapObjects.h"
#include "bridge/gam2grp.h"
#include "bridge/gam2side.h"
#include "bridge/ui2game.h"
#include "core/AllocationCheck.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/SideManager.h"
#include "simulation/AircraftEvents.h"
#include "simulation/Arena.h"
#include "simulation/NewUnitEvent.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/StationRecord.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/gam2side.h"

namespace group_join {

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
    if (Group* const old = forms ? GroupByID(second.GetParentID()) : nullptr)
        old->RemoveMember(second.GetID());
    NewUnitEvent event("Grp.", letter, static_cast<uint8_t>(first.GetSideID()), 0, 0,
                       new PositionNode(first.GetPosition()), first.GetID(), second.GetID(), third, 0);
    event.HandleEvent();
}

// What sorts aircraft into air groups: plane type, loadout and mission
// (mission 1 counting as 2). The none key matches nothing.
struct AircraftKey {
    uint16_t type = 0;
    uint16_t loadout = 0;
    uint16_t mission = 0;
    bool IsNone() const { return type == 0 && loadout == 0 && mission == 0; }
    bool operator==(const AircraftKey&) const = default;
};

// The key of an aircraft, or of an air group's lead aircraft; the none key
// for an air group without one (and for any other unit).
AircraftKey KeyOf(const Unit& unit)
{
    const Unit* aircraft = &unit;
    if (unit.GetTypeLetter() == 'A') {
        const auto* const group = dynamic_cast<const Group*>(&unit);
        aircraft = group != nullptr ? gam2arena::FindUnit(group->leadID) : nullptr;
    }
    const auto* const plane = dynamic_cast<const Plane*>(aircraft);
    if (plane == nullptr)
        return {};
    uint16_t mission = gam2side::GetUnitMissionID(plane->GetID());
    if (mission == 1)
        mission = 2;
    return {plane->GetAnnexID(), plane->loadoutID, mission};
}

void Drop(IDList& list, IDNode* node)
{
    list.Remove(node);
    delete node;
}

// Sorts the aircraft and air groups of the list into air groups by key (see
// GroupUnitList), emptying the list.
void PartitionAircraft(IDList& list)
{
    StationRecord* const rejoin = StationRecord::CreateStation(StationKind::REJOIN);
    while (list.First() != nullptr) {
        IDNode* seedNode = list.First();
        for (IDNode* n = list.First(); n != nullptr; n = n->GetNext()) {
            const Unit* const unit = gam2arena::FindUnit(n->GetKey());
            if (unit != nullptr && unit->GetTypeLetter() == 'A') {
                seedNode = n;
                break;
            }
        }
        const uint16_t seedID = seedNode->GetKey();
        Drop(list, seedNode);
        const Unit* const seed = gam2arena::FindUnit(seedID);
        if (seed == nullptr || gam2arena::FindUnitEvent(seedID, nullptr, EventCode::LAND) != nullptr)
            continue;   // the none key: no one joins it
        const AircraftKey key = KeyOf(*seed);
        if (key.IsNone())
            continue;
        for (IDNode* n = list.First(); n != nullptr;) {
            IDNode* const next = n->GetNext();
            const Unit* const unit = gam2arena::FindUnit(n->GetKey());
            if (unit != nullptr && IsAircraftTypeLetter(unit->GetTypeLetter()) && KeyOf(*unit) == key) {
                const uint16_t id = n->GetKey();
                Drop(list, n);
                gam2grp::JoinUnits(seedID, id, rejoin);
            }
            n = next;
        }
    }
    delete rejoin;
}

}  // namespace group_join

namespace gam2grp {

bool IsGroup(uint16_t unitID)
{
    return GroupByID(unitID) != nullptr;
}

void JoinUnits(uint16_t a, uint16_t b, const StationRecord* info)
{
    const SideContacts* const current = gam2arena::GetCurrentSide();
    if (current == nullptr || current->GetContact(a) != nullptr || current->GetContact(b) != nullptr)
        return;
    Unit* const first = gam2arena::FindUnit(a);
    Unit* const second = gam2arena::FindUnit(b);
    if (first == nullptr || second == nullptr || first == second || first->GetTypeLetter() == 'W' ||
        second->GetTypeLetter() == 'W')
        return;
    if (Group* const handing = GroupByID(b)) {
        // The ids are copied first: each removal changes the list.
        std::vector<uint16_t> ids;
        for (const GroupEntry* e = handing->members.First(); e != nullptr; e = e->GetNext())
            ids.push_back(e->GetKey());
        for (const uint16_t id : ids) {
            handing->RemoveMember(id);
            JoinUnits(a, id, nullptr);
        }
        return;
    }
    Group* target = GroupByID(a);
    if (target == nullptr) {
        if (first->GetParentID() == 0) {
            group_join::FormGroup(*first, *second);
            return;
        }
        target = GroupByID(first->GetParentID());
        if (target == nullptr)
            return;   // a parent that is no group
    }
    if (target == GroupByID(second->GetParentID()))
        return;   // already a member
    if (Group* const old = GroupByID(second->GetParentID()))
        old->RemoveMember(b);
    target->AddMember(b, info);
}

void GroupTwoUnits(uint16_t a, uint16_t b)
{
    if (gam2arena::FindUnit(a) != nullptr && gam2arena::FindUnit(b) != nullptr)
        JoinUnits(a, b, nullptr);
}

void GroupUnitList(IDList& list)
{
    IDNode* anchor = nullptr;
    for (IDNode* n = list.First(); n != nullptr;) {
        IDNode* const next = n->GetNext();
        const Unit* const unit = gam2arena::FindUnit(n->GetKey());
        if (unit == nullptr || unit->GetTypeLetter() == 'W' || !game2ui_calls::IsVisibleToPlayer(n->GetKey())) {
            group_join::Drop(list, n);
        } else if (!IsAircraftTypeLetter(unit->GetTypeLetter())) {
            anchor = n;
            break;
        }
        n = next;
    }
    if (anchor == nullptr) {
        group_join::PartitionAircraft(list);
        return;
    }
    const uint16_t anchorID = anchor->GetKey();
    std::vector<uint16_t> ids;
    for (const IDNode* n = list.First(); n != nullptr; n = n->GetNext())
        if (n->GetKey() != anchorID)
            ids.push_back(n->GetKey());
    for (const uint16_t id : ids)
        JoinUnits(anchorID, id, nullptr);
}

}  // namespace gam2grp

namespace gam2grp_calls {

void DetachFromGroup(uint16_t groupID, uint16_t unitID)
{
    Group* const group = GroupByID(groupID);
    if (group == nullptr)
        return;
    group->RemoveMember(unitID);
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return;
    char text[gam2grp::TEXT_SIZE];
    std::snprintf(text, sizeof text, "%.*s has been detached from %s.", gam2grp::NAME_CUT, unit->GetName().Text(),
                  group->GetName().Text());
    ui2game::PostStaffMessage(group->GetSideID(), 0, text, gam2grp::DETACH_MESSAGE_CLASS, group->GetTypeLetter());
}

}  // namespace gam2grp_calls

namespace gam2grp {

void RecoverAircraft(uint16_t planeID)
{
    Unit* const unit = gam2arena::FindUnit(planeID);
    auto* const plane = unit != nullptr && unit->GetTypeLetter() == 'P' ? dynamic_cast<Plane*>(unit) : nullptr;
    Group* const group = plane != nullptr ? GroupByID(plane->GetParentID()) : nullptr;
    if (group == nullptr)
        return;
    group->DropAirStation(planeID);
    if (StationRecord* const station = group->GetMemberStation(planeID))
        station->relief = 0;
    auto* const landing = new LandEvent(planeID, plane->homeBaseID, GameTime(gam2arena::GetGameTime()));
    AllocationCheck(landing);
    gam2arena::PostEvent(landing);
}

}  // namespace gam2grp
