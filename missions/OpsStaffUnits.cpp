// OpsStaffUnits.cpp: the ops staff's units: which mission holds a unit, new
// units put into a mission, units and groups moved between missions, units
// removed, and the side's focus unit.
#include "missions/OpsStaff.h"

#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "units/Group.h"
#include "units/Unit.h"
#include "units/gam2grp.h"
#include "world/Game2UI2.h"

bool OpsStaff::IsGroupLike(const Unit& unit)
{
    // The letter alone decides, without a look at the object's class. Code that needs the member
    // list must still cast to Group, as ProcessUnitMission does.
    const char letter = unit.GetTypeLetter();
    return letter == 'G' || letter == 'A' || letter == 'g' || letter == 'B';
}

void OpsStaff::DetachFromOutsideGroup(const Unit& unit, const IDList& selected)
{
    const uint16_t groupID = unit.GetParentID();
    // Parent 0 means the unit is in no group. For a unit 20 in group 12, a selection of 12 and 20
    // keeps the group together, while a selection of 20 alone detaches it.
    if (groupID != 0 && !selected.Find(groupID))
        gam2grp::DetachFromGroup(groupID, unit.GetID());
}

MissionRecord* OpsStaff::FindMissionHolding(uint16_t unitID) const
{
    // The id indexes the vector without a bounds check, so the vector must keep an entry for the
    // full uint16_t range.
    const uint16_t hint = holderOfUnit[unitID];
    // A hint to a deleted mission makes Find answer null, and a reused id fails HasUnit; both fall
    // through to the search.
    if (MissionRecord* const mission = hint != 0 ? Find(hint) : nullptr) {
        if (mission->HasUnit(unitID))
            return mission;
    }
    MissionRecord* found = nullptr;
    for (MissionRecord* mission = First(); mission && !found; mission = mission->GetNext()) {
        if (mission->HasUnit(unitID))
            found = mission;
    }
    // A miss is stored as 0, so a unit that no mission holds costs a full search at the next
    // lookup too.
    holderOfUnit[unitID] = found ? found->GetID() : 0;
    return found;
}

uint16_t OpsStaff::FindMissionOfUnit(uint16_t unitID) const
{
    const MissionRecord* const mission = FindMissionHolding(unitID);
    return mission ? mission->GetID() : 0;
}

bool OpsStaff::ProcessUnitMission(uint16_t unitID, uint16_t missionID)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    MissionRecord* const mission = Find(missionID);
    // Units of letter 'W' are kept out of the missions here, and RemoveUnit refuses them in the
    // same way; the two tests must stay in step.
    if (!unit || unit->GetTypeLetter() == 'W' || !mission)
        return false;
    mission->AddUnit(unitID);
    // Should another mission still hold the unit too, the first in id order
    // answers for it, as before it came here: its hint is dropped.
    holderOfUnit[unitID] = 0;
    // The first unit to arrive while the side has no focus receives it. The unit is already in the
    // mission by then.
    if (FocusUnitID == 0)
        ApplyFocus(unitID);
    if (IsGroupLike(*unit)) {
        if (const Group* const group = dynamic_cast<const Group*>(unit)) {
            // A member's own start may change the member list: walk a copy.
            IDList members;
            for (const GroupEntry* entry = group->members.First(); entry; entry = entry->GetNext())
                members.Insert(new IDNode(entry->GetKey()));
            for (const IDNode* node = members.First(); node; node = node->GetNext()) {
                const uint16_t holder = FindMissionOfUnit(node->GetKey());
                // A member without a mission goes through this method again, so a group inside the
                // group brings its own members. A member that has a mission is moved by its record
                // alone, and MoveUnit does nothing when it is already in this one.
                if (holder == 0)
                    ProcessUnitMission(node->GetKey(), missionID);
                else
                    MoveUnit(node->GetKey(), holder, missionID);
            }
        }
    }
    return true;
}

bool OpsStaff::FindMoveEnds(uint16_t fromID, uint16_t toID, MissionRecord*& from, MissionRecord*& destination) const
{
    from = Find(fromID);
    destination = Find(toID);
    if (!destination)
        destination = Find(STANDING_MISSION_ID);
    // Both output pointers are written even when the answer is false, so callers must test the
    // result before using them.
    return from && destination && destination != from;
}

void OpsStaff::PlaceRecord(MissionRecord& destination, MissionUnitRec* record)
{
    if (destination.GetID() == STANDING_MISSION2_ID)
        destination.AdoptUnitQuietly(record);
    else
        destination.AdoptUnit(record);
}

void OpsStaff::MoveUnit(uint16_t unitID, uint16_t fromID, uint16_t toID)
{
    MissionRecord* from = nullptr;
    MissionRecord* destination = nullptr;
    if (fromID == toID || !FindMoveEnds(fromID, toID, from, destination))
        return;
    MissionUnitRec* const record = from->ExtractUnit(unitID);
    // A null record means the source did not hold the unit, and the destination stays untouched.
    // The hint is not updated here: the next lookup sees that the old mission lacks the unit and
    // searches.
    if (record)
        PlaceRecord(*destination, record);
}

void OpsStaff::MoveGroup(uint16_t unitID, uint16_t fromID, uint16_t toID)
{
    MissionRecord* from = nullptr;
    MissionRecord* destination = nullptr;
    if (!FindMoveEnds(fromID, toID, from, destination))
        return;
    MissionUnitRec* const record = from->ExtractUnit(unitID);
    if (!record)
        return;
    PlaceRecord(*destination, record);
    // The group's own record is placed first and its members follow. If the source does not hold
    // the group itself, the method has returned above and the members stay where they are.
    from->MoveGroupMembers(unitID, destination);
}

void OpsStaff::MoveUnitToMission(uint16_t unitID, uint16_t toID)
{
    const uint16_t fromID = FindMissionOfUnit(unitID);
    // A unit without a mission is not added by this method; ProcessUnitMission does that.
    if (fromID != 0)
        MoveUnit(unitID, fromID, toID);
}

void OpsStaff::ReturnUnitToStanding(uint16_t unitID, uint16_t fromID)
{
    if (fromID != 0)
        MoveUnit(unitID, fromID, STANDING_MISSION_ID);
}

void OpsStaff::ReturnGroupToStanding(uint16_t unitID, uint16_t fromID)
{
    if (fromID != 0)
        MoveGroup(unitID, fromID, STANDING_MISSION_ID);
}

void OpsStaff::ReturnToStandingMission(uint16_t unitID)
{
    const MissionRecord* const standing = Find(STANDING_MISSION_ID);
    // The move goes from mission 1 to mission 2, so a unit that mission 1 does not hold is left
    // alone.
    if (!standing || !standing->HasUnit(unitID))
        return;
    const uint16_t groupID = gam2grp::GetGroupID(unitID);
    // A group's own id takes the whole group along, and a unit in no group goes alone. A member of
    // a group stays: with unit 30 in group 12, a call for 30 does nothing and a call for 12 moves
    // the group.
    if (groupID == unitID)
        MoveGroup(unitID, STANDING_MISSION_ID, STANDING_MISSION2_ID);
    else if (groupID == 0)
        MoveUnit(unitID, STANDING_MISSION_ID, STANDING_MISSION2_ID);
}

bool OpsStaff::RemoveUnit(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (!unit || unit->GetTypeLetter() == 'W')
        return false;
    bool removed = false;
    for (MissionRecord* mission = First(); mission && !removed; mission = mission->GetNext())
        removed = mission->RemoveUnit(unitID);
    // The new focus is picked after the removal, because the last resort in PickFocusUnit takes a
    // mission's first unit without excluding the present focus.
    if (FocusUnitID == unitID) {
        if (const uint16_t pick = PickFocusUnit())
            ApplyFocus(pick);
    }
    return removed;
}

// ---- focus unit ----

uint16_t OpsStaff::PickFocusUnit() const
{
    const MissionRecord* const holding = Find(STANDING_MISSION2_ID);
    const MissionRecord* const standing = Find(STANDING_MISSION_ID);
    // Mission 2 is asked before mission 1, and both before the rest of the list. Passing the
    // present focus makes the search prefer a different ship.
    if (const uint16_t id = holding ? holding->FindShipOtherThan(FocusUnitID) : 0)
        return id;
    if (const uint16_t id = standing ? standing->FindShipOtherThan(FocusUnitID) : 0)
        return id;
    for (const MissionRecord* mission = First(); mission; mission = mission->GetNext()) {
        if (mission->GetID() <= STANDING_MISSION_ID)
            continue;
        if (const uint16_t id = mission->FindShipOtherThan(FocusUnitID))
            return id;
    }
    // With no other ship found, the first unit of the first mission that has one will do, whatever
    // its kind; this may be the present focus again.
    for (const MissionRecord* mission = First(); mission; mission = mission->GetNext()) {
        if (const uint16_t id = mission->FirstUnitID())
            return id;
    }
    return 0;
}

uint16_t OpsStaff::SetFocusUnit(uint16_t unitID)
{
    // Id 0 asks for an automatic pick. Another id must belong to a unit in one of this staff's
    // missions, otherwise the focus stays as it was.
    if (unitID == 0)
        unitID = PickFocusUnit();
    else if (!IsUnitAssigned(unitID))
        return 0;
    return ApplyFocus(unitID);
}

uint16_t OpsStaff::ApplyFocus(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (!unit)
        return 0;
    uint16_t focus = unitID;
    const Group* const group = dynamic_cast<const Group*>(unit);
    // The result can differ from the argument: for a group 12 led by unit 31, the focus and the
    // returned id are 31. A group without a letter or a lead keeps the focus itself.
    if (group && group->GetGroupLetter() != 0 && group->leadID != 0)
        focus = group->leadID;
    FocusUnitID = focus;
    // Side and contact record are read from the unit that was passed in, not from the lead that
    // received the focus.
    if (unit->GetSideID() == Game2UI2::GetCurrentSideID()) {
        if (SideContacts* const record = gam2arena::FindSide(unit->sideEntryID))
            gam2arena::SetCurrentSide(record);
    }
    return focus;
}
