// StationEvents.cpp: the station update of a group member and its saved form.
#include "simulation/StationEvents.h"

#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "units/Group.h"
#include "units/StationRecord.h"
#include "units/Unit.h"

// Ties a unit to the group it belonged to when the event was made, and acts on handling only if
// that tie still holds. The constructor reads the parent id once; HandleEvent finds both units
// again by id, since either may be gone or the member regrouped by then. Clone, Save and Load
// carry the stored ids and due time without a fresh lookup.
StationUpdateEvent::StationUpdateEvent(uint16_t memberID, GameTime due) : memberID(memberID)
{
    if (const Unit* const member = gam2arena::FindUnit(memberID))
        groupID = member->GetParentID();
    SetDueTime(due);
}

bool StationUpdateEvent::HandleEvent()
{
    const Unit* const member = gam2arena::FindUnit(memberID);
    // This event is out of the queue while it runs, so only the others go.
    gam2arena::RemoveUnitEvents(memberID, EventCode::STATION_UPDATE);
    if (member == nullptr)
        return false;
    // The cast also gives null for a unit that is not a Group, so one test covers both cases.
    auto* const group = dynamic_cast<Group*>(gam2arena::FindUnit(groupID));
    if (group == nullptr || member->GetParentID() != groupID)
        return false;
    if (StationRecord* const station = group->GetMemberStation(memberID))
        station->mode = StationMode::IN;
    group->UpdateStations(false);
    return false;
}

Event* StationUpdateEvent::Clone() const
{
    auto* const copy = new StationUpdateEvent();
    AllocationCheck(copy);
    copy->groupID = groupID;
    copy->memberID = memberID;
    copy->SetDueTime(GetTime());
    return copy;
}

void StationUpdateEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, groupID);
    SaveField(out, memberID);
    SaveBase(out);
}

bool StationUpdateEvent::Load(std::istream& in)
{
    // Save writes the type code first, but reading starts at the group id: the caller must already
    // have consumed that byte.
    uint16_t readGroup = 0;
    uint16_t readMember = 0;
    LoadField(in, readGroup);
    LoadField(in, readMember);
    if (!in || !LoadBase(in))
        return false;
    groupID = readGroup;
    memberID = readMember;
    return true;
}
