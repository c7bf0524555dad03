// MissionEvents.cpp: the mission, mission-unit, side-missions and
// station-set events, their hand-over to the side or the station and their
// saved forms.
#include "simulation/MissionEvents.h"

#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "units/StationRecord.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

// Carries mission and station work from the event queue to the side or station that does it, each
// handler answering false once it has handed over. The events hold numbers, not pointers: the
// mission handlers look their side or unit up when they come due and do nothing if it is gone.
// MissionEvent and MissionUnitEvent save their type code first, but Load starts at the field after
// it, so whoever picks the class must have read that byte already. The functions at the end make
// events for the other modules and chain to an earlier station maker.
MissionEvent::MissionEvent(uint16_t sideID, uint16_t missionID, uint16_t value, uint32_t delay)
    : missionID(missionID), sideID(sideID), value(value)
{
    SetDueTime(GameTime(gam2arena::GetGameTime() + delay));
}

bool MissionEvent::HandleEvent()
{
    if (Side* const side = gam2arena::GetSide(sideID))
        side->HandleMissionEvent(missionID, value);
    return false;
}

Event* MissionEvent::Clone() const
{
    auto* const copy = new MissionEvent();
    AllocationCheck(copy);
    if (copy) {
        copy->missionID = missionID;
        copy->sideID = sideID;
        copy->value = value;
        // The due time is copied as an absolute time. Building the copy with the delay constructor
        // would add the present game time to it again.
        copy->SetDueTime(GetTime());
    }
    return copy;
}

void MissionEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, missionID);
    SaveField(out, sideID);
    SaveField(out, value);
    SaveBase(out);
}

bool MissionEvent::Load(std::istream& in)
{
    // The fields go into locals and reach the members only after LoadBase has succeeded, so a
    // short read leaves all three as they were.
    uint16_t readMission = 0;
    uint16_t readSide = 0;
    uint16_t readValue = 0;
    LoadField(in, readMission);
    LoadField(in, readSide);
    LoadField(in, readValue);
    if (!in || !LoadBase(in))
        return false;
    missionID = readMission;
    sideID = readSide;
    value = readValue;
    return true;
}

MissionUnitEvent::MissionUnitEvent(uint16_t unitID) : unitID(unitID) {}

bool MissionUnitEvent::HandleEvent()
{
    // This comes before the hand-over, so a next step that the side posts for the unit while
    // handling this one is not swept away with the old ones.
    gam2arena::RemoveUnitEvents(unitID, EventCode::MISSION_UNIT);
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (!unit)
        return false;
    if (Side* const side = gam2arena::GetSide(unit->GetSideID()))
        side->HandleMissionUnitEvent(unitID, code);
    return false;
}

Event* MissionUnitEvent::Clone() const
{
    auto* const copy = new MissionUnitEvent(unitID);
    AllocationCheck(copy);
    if (copy)
        copy->code = code;
    return copy;
}

void MissionUnitEvent::ResolveDueTime()
{
    // A stored 30 at game time 1000 becomes 1030. A second call would add the clock again, so it
    // must run once per event.
    SetDueTime(GameTime(GetTime().Get() + gam2arena::GetGameTime()));
}

void MissionUnitEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, unitID);
    SaveField(out, code);
    SaveBase(out);
}

bool MissionUnitEvent::Load(std::istream& in)
{
    uint16_t readUnit = 0;
    uint8_t readCode = 0;
    LoadField(in, readUnit);
    LoadField(in, readCode);
    if (!in || !LoadBase(in))
        return false;
    unitID = readUnit;
    code = readCode;
    return true;
}

bool UpdateSideMissionsEvent::HandleEvent()
{
    if (Side* const side = gam2arena::GetSide(sideID))
        side->UpdateAllMissions();
    return false;
}

void UpdateSideMissionsEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, sideID);
}

bool UpdateSideMissionsEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, sideID);
}

StationSetEvent::StationSetEvent(uint16_t unitID, GameTime due) : unitID(unitID)
{
    SetDueTime(due);
}

bool StationSetEvent::HandleEvent()
{
    StationRecord::RunStationEvent(EventCode::STATION_SET, unitID);
    return false;
}

Event* StationSetEvent::Clone() const
{
    // Unlike the copy of a MissionUnitEvent, this one keeps its due time.
    auto* const copy = new StationSetEvent(unitID, GetTime());
    AllocationCheck(copy);
    return copy;
}

void StationSetEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, unitID);
}

bool StationSetEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, unitID);
}

namespace {

// The station maker installed before ours: it makes the station events of
// the other codes.
Event* (*gOtherStationEvents)(uint8_t typeCode, uint16_t unitID, GameTime due) = nullptr;

}  // namespace

namespace mission_events {

Event* MakeStationEventOfCode(uint8_t typeCode, uint16_t unitID, GameTime due)
{
    if (typeCode == EventCode::STATION_SET) {
        auto* const event = new StationSetEvent(unitID, due);
        AllocationCheck(event);
        return event;
    }
    // A second start-up in one process chains the makers round in a ring:
    // an ask that comes back here is answered with none.
    static bool asking = false;
    if (asking || gOtherStationEvents == nullptr)
        return nullptr;
    // The flag is up only during the call to the other maker. Were it left up, later asks for
    // other codes would all be answered with none.
    asking = true;
    Event* const made = gOtherStationEvents(typeCode, unitID, due);
    asking = false;
    return made;
}

StationEventMaker StationEventsOver(StationEventMaker installed)
{
    // Keeping our own maker here would lose the earlier one, and the asking guard would then
    // answer none for the other codes.
    if (installed != &MakeStationEventOfCode)
        gOtherStationEvents = installed;
    return &MakeStationEventOfCode;
}

Event* MakeMissionUnitEvent(uint16_t unitID, GameTime due)
{
    auto* const event = new MissionUnitEvent(unitID);
    AllocationCheck(event);
    // The due time is absolute here, while MakeMissionEvent takes a delay from now. The event's
    // code stays 0 until the caller sets it.
    if (event)
        event->SetDueTime(due);
    return event;
}

Event* MakeMissionEvent(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay)
{
    auto* const event = new MissionEvent(sideID, missionID, code, delay);
    AllocationCheck(event);
    return event;
}

}  // namespace mission_events
