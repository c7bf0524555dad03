// gam2side.cpp: a unit's deletion from its group, side, side record and the
// Arena's unit list, done within the simulation.
#include "simulation/gam2side.h"

#include <vector>

#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "units/Group.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/gam2grp.h"

namespace {

Unit* FindUnitOf(uint16_t unitID)
{
    return unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
}

Group* GroupOf(uint16_t unitID)
{
    Unit* const unit = FindUnitOf(unitID);
    return unit && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}

// The unit leaves the group (the group's detach reports it); a member the
// detach left listed is taken out directly, so that no group keeps a deleted
// unit.
void Detach(uint16_t groupID, uint16_t unitID)
{
    gam2grp::DetachFromGroup(groupID, unitID);
    Group* const group = GroupOf(groupID);
    if (group && group->members.Find(unitID))
        group->RemoveMember(unitID);
}

bool HoldsMembersByLetter(const Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    if (letter != 'A' && letter != 'G' && letter != 'g' && letter != 'B')
        return false;
    const Group* const group = dynamic_cast<const Group*>(&unit);
    return group && group->members.First();
}

}  // namespace

namespace gam2side {

void DeleteUnit(uint16_t unitID)
{
    Unit* const unit = FindUnitOf(unitID);
    if (!unit)
        return;
    if (unit->GetParentID() != 0)
        Detach(unit->GetParentID(), unitID);
    if (HoldsMembersByLetter(*unit)) {
        // The ids are copied first: each detach changes the member list.
        const Group& group = dynamic_cast<const Group&>(*unit);
        std::vector<uint16_t> members;
        for (const GroupEntry* entry = group.members.First(); entry; entry = entry->GetNext())
            members.push_back(entry->GetKey());
        for (const uint16_t member : members)
            Detach(unitID, member);
        return;
    }
    if (Side* const side = gam2arena::GetSide(unit->GetSideID()))
        side->RemoveUnit(unitID);
    if (SideContacts* const record = unit->sideEntryID != 0 ? gam2arena::FindSide(unit->sideEntryID) : nullptr) {
        if (record->ownUnits.Find(unitID))
            record->RemoveUnit(unitID);
        record->DeleteContacts(unitID);
        unit->sideEntryID = 0;
    }
    UnitList* const units = UnitList::GetArenaList();
    if (units && units->Find(unitID) == unit) {
        units->Remove(unit);
        delete unit;
    }
}

}  // namespace gam2side
