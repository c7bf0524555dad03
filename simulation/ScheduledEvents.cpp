// ScheduledEvents.cpp: the small scheduled events: what each does when due,
// their saved forms and the makers the unit model posts them through.
#include "simulation/ScheduledEvents.h"

#include <algorithm>
#include <cstring>

#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"
#include "simulation/StationEvents.h"
#include "units/Group.h"
#include "units/Sensor.h"
#include "units/StationRecord.h"
#include "units/UI2SIDE.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"
#include "world/Game2UI2.h"

namespace {

// Group letter of an air base and type letter of a facility: an air base
// takes a facility member of another side record over before dropping it.
constexpr char AIR_BASE_LETTER = 'B';
constexpr char FACILITY_LETTER = 'F';
// The window kind of the end-of-scenario box.
constexpr uint32_t END_OF_SCENARIO_WINDOW = 0;
// Bytes of a message text read at a time: the text is never given more room
// than the stream has delivered.
constexpr size_t TEXT_CHUNK = 4096;

// Hands back the concrete type rather than Event*, so a caller can go on working with the new
// object, as MissionSensorsEvent::Clone does when it sets the due time on its copy.
template <class T>
T* Made(T* event)
{
    AllocationCheck(event);
    return event;
}

// Reads `length` bytes in chunks, so that a damaged length asks for no more
// memory than the stream holds; false (stream failed) when it runs out.
bool LoadBlock(std::istream& in, uint32_t length, std::vector<char>& out)
{
    // A length of 10000 is read as 4096, 4096 and 1808 bytes. If the stream ends after 5000, the
    // second read brings only 904 and the call fails with `out` partly filled, so callers should
    // read into a local. A length of 0 succeeds without reading and leaves `out` empty.
    out.clear();
    size_t left = length;
    while (left > 0) {
        const size_t chunk = std::min(left, TEXT_CHUNK);
        const size_t had = out.size();
        out.resize(had + chunk);
        in.read(out.data() + had, static_cast<std::streamsize>(chunk));
        if (static_cast<size_t>(in.gcount()) != chunk) {
            in.setstate(std::ios::failbit);
            return false;
        }
        left -= chunk;
    }
    return true;
}

// The station maker installed before this file's, for the codes it leaves.
Event* (*gPreviousStationMaker)(uint8_t typeCode, uint16_t unitID, GameTime due) = nullptr;

}  // namespace

namespace scheduled_events {

// Builds the three station and group events itself and passes other codes to the maker installed
// before. The answer is null when there is no such maker, so callers must be ready for that.
Event* MakeStationOrCheck(uint8_t typeCode, uint16_t unitID, GameTime due)
{
    switch (typeCode) {
    case EventCode::STATION_UPDATE:
        return Made(new StationUpdateEvent(unitID, due));
    case EventCode::STATION_MOVE:
        return Made(new StationMoveEvent(unitID, due));
    case EventCode::GROUP_MEMBER_CHECK:
        return Made(new GroupMemberCheckEvent(unitID, due));
    default:
        break;
    }
    // A second start-up in one process chains the makers round in a ring:
    // an ask that comes back here is answered with none.
    static bool asking = false;
    if (asking || gPreviousStationMaker == nullptr)
        return nullptr;
    // The flag is up only for the length of the nested call. It must be lowered again afterwards,
    // or every later code this maker leaves to the previous one would be answered with null.
    asking = true;
    Event* const made = gPreviousStationMaker(typeCode, unitID, due);
    asking = false;
    return made;
}

}  // namespace scheduled_events

// ---- GroupMemberCheckEvent ----

GroupMemberCheckEvent::GroupMemberCheckEvent(uint16_t groupID, GameTime due) : groupID(groupID)
{
    SetDueTime(due);
}

// Drops the members that no longer exist or whose side record differs from the group's. The event
// does not ask for another run: every path returns false.
bool GroupMemberCheckEvent::HandleEvent()
{
    // This event is out of the queue while it runs, so only the others go.
    gam2arena::RemoveUnitEvents(groupID, EventCode::GROUP_MEMBER_CHECK);
    // The cast of a null pointer gives null, so a vanished group and an id that now belongs to a
    // unit of another kind leave by the same test.
    auto* const group = dynamic_cast<Group*>(gam2arena::FindUnit(groupID));
    if (group == nullptr || group->GetGroupLetter() == 0)
        return false;
    // Dropping a member changes the list: walk a copy of the ids.
    std::vector<uint16_t> ids;
    for (const GroupEntry* e = group->members.First(); e != nullptr; e = e->GetNext())
        ids.push_back(e->GetKey());
    for (const uint16_t id : ids) {
        Unit* const member = gam2arena::FindUnit(id);
        if (member == nullptr) {
            group->RemoveMember(id);
            continue;
        }
        if (member->sideEntryID == group->sideEntryID)
            continue;
        if (group->GetGroupLetter() == AIR_BASE_LETTER && member->GetTypeLetter() == FACILITY_LETTER) {
            // The lead's data link update may change the member's side record, which is why the
            // sides are compared a second time below. With no lead the sides still differ and the
            // facility is dropped like any other member.
            if (Unit* const lead = gam2arena::FindUnit(group->leadID))
                lead->UpdateDataLink(*member, 1, 1, 1, 0);
            if (member->sideEntryID == group->sideEntryID)
                continue;
        }
        group->RemoveMember(id);
    }
    return false;
}

Event* GroupMemberCheckEvent::Clone() const
{
    return Made(new GroupMemberCheckEvent(groupID, GetTime()));
}

void GroupMemberCheckEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, groupID);
}

bool GroupMemberCheckEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, groupID);
}

// ---- SetCurrentEntryEvent ----

SetCurrentEntryEvent::SetCurrentEntryEvent(uint16_t sideID) : sideID(sideID) {}

// Follows side, focus unit and the side record that unit belongs to. If a link is missing (no such
// side, focus id 0, unit gone), `record` stays null, and that null is still passed to
// SetCurrentSide.
bool SetCurrentEntryEvent::HandleEvent()
{
    SideContacts* record = nullptr;
    if (const Side* const side = gam2arena::GetSide(sideID)) {
        const uint16_t focusID = side->GetFocusUnitID();
        if (const Unit* const focus = focusID != 0 ? gam2arena::FindUnit(focusID) : nullptr)
            record = gam2arena::FindSide(focus->sideEntryID);
    }
    // The current side is looked up when the event runs, not when it was posted, so an event for a
    // side that is no longer current changes nothing.
    if (sideID == Game2UI2::GetCurrentSideID())
        gam2arena::SetCurrentSide(record);
    return false;
}

Event* SetCurrentEntryEvent::Clone() const
{
    return Made(new SetCurrentEntryEvent(sideID));
}

void SetCurrentEntryEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, sideID);
}

bool SetCurrentEntryEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, sideID);
}

// ---- GameMessageEvent ----

GameMessageEvent::GameMessageEvent(uint16_t sideID, const std::string& text)
    : sideID(sideID), text(text.begin(), text.end())
{
}

// Shows the text up to its first NUL, or all of it when there is none. Five stored bytes "Hi",
// NUL, "xy" show as "Hi", while Save still writes all five.
std::string GameMessageEvent::GetShownText() const
{
    const auto end = std::find(text.begin(), text.end(), '\0');
    return std::string(text.begin(), end);
}

bool GameMessageEvent::HandleEvent()
{
    // A message for a side that is not current at this moment is not kept for later: the event
    // ends without posting it.
    if (sideID == Game2UI2::GetCurrentSideID())
        ui2game::PostStaffReport(sideID, 0, GetShownText().c_str(), MESSAGE_CLASS, MESSAGE_LETTER);
    return false;
}

// Writes type code, base, side, a 32-bit byte count and then the raw bytes. Load starts at the
// base, so whoever reads the stream must have taken the type code off already to know which event
// to make.
void GameMessageEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, sideID);
    SaveField(out, static_cast<uint32_t>(text.size()));
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

bool GameMessageEvent::Load(std::istream& in)
{
    // LoadBase overwrites the due time before the rest is read. Keeping the old one lets a failure
    // further on leave the event as it was, since side and text are first read into locals.
    const GameTime oldTime = GetTime();
    uint16_t readSide = 0;
    uint32_t length = 0;
    if (!LoadBase(in))
        return false;
    LoadField(in, readSide);
    LoadField(in, length);
    std::vector<char> readText;
    // The stream is tested before the block is read, so a length that did not arrive whole is
    // never used as a count.
    if (!in || !LoadBlock(in, length, readText)) {
        SetDueTime(oldTime);
        return false;
    }
    sideID = readSide;
    text.swap(readText);
    return true;
}

// ---- TimesUpEvent ----

bool TimesUpEvent::HandleEvent()
{
    ui2game::RunModalWindow(END_OF_SCENARIO_WINDOW);
    return false;
}

void TimesUpEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
}

bool TimesUpEvent::Load(std::istream& in)
{
    // Tested ahead of LoadBase so that a stream which had already failed is reported with its own
    // text.
    if (!in) {
        FatalError(BROKEN_STREAM_TEXT);
        return false;
    }
    return LoadBase(in);
}

// ---- TowedArrayEvent ----

TowedArrayEvent::TowedArrayEvent(uint16_t unitID) : unitID(unitID) {}

// Works in two phases held in `active`. At 0 it switches the unit's towed arrays off and, if there
// were any, moves to 1. At 1 it runs again every INTERVAL until the speed exceeds SETTLED_ABOVE,
// then sets the arrays passive and ends.
bool TowedArrayEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr) {
        active = 0;
        return false;
    }
    // Sets every towed array of the unit and tells whether there was one. Only the first phase
    // needs the answer: a unit without such an array must not start the wait.
    auto setArrays = [unit](uint32_t state) {
        bool any = false;
        for (Sensor* s = unit->sensors.First(); s != nullptr; s = s->GetNext()) {
            if (s->GetSensorType() == Sensor::TYPE_TOWED_ARRAY) {
                s->SetState(state);
                any = true;
            }
        }
        return any;
    };
    if (active == 0) {
        if (setArrays(Sensor::STATE_OFF))
            active = 1;
    } else if (unit->speed > SETTLED_ABOVE) {
        setArrays(Sensor::STATE_PASSIVE);
        active = 0;
        unit->UpdateSensorReach();
    }
    // Reached with 0 in two cases, when no towed array was found and when the arrays have just
    // been set passive. Neither needs another run.
    if (active == 0)
        return false;
    unit->UpdateSensorReach();
    // The next run is counted from the current game time, not from the old due time, and must be
    // set before returning true.
    SetTime(GameTime(gam2arena::GetGameTime() + INTERVAL));
    return true;
}

void TowedArrayEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    // The phase is saved with the event, so a game saved during the wait goes on waiting after
    // loading. Load must read the phase before the unit id, in this same order.
    SaveField(out, active);
    SaveField(out, unitID);
}

bool TowedArrayEvent::Load(std::istream& in)
{
    const GameTime oldTime = GetTime();
    uint8_t readActive = 0;
    uint16_t readUnit = 0;
    if (!LoadBase(in))
        return false;
    LoadField(in, readActive);
    LoadField(in, readUnit);
    if (!in) {
        SetDueTime(oldTime);
        return false;
    }
    active = readActive;
    unitID = readUnit;
    return true;
}

// ---- MissionSensorsEvent ----

MissionSensorsEvent::MissionSensorsEvent(uint16_t missionUnitID) : missionUnitID(missionUnitID) {}

bool MissionSensorsEvent::HandleEvent()
{
    UI2SIDE::UserSetMissionUnitSensors(missionUnitID);
    return false;
}

Event* MissionSensorsEvent::Clone() const
{
    auto* const copy = Made(new MissionSensorsEvent(missionUnitID));
    // The constructor takes no due time, so the copy has to be given it separately.
    copy->SetDueTime(GetTime());
    return copy;
}

void MissionSensorsEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, missionUnitID);
}

bool MissionSensorsEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, missionUnitID);
}

// ---- StationMoveEvent ----

StationMoveEvent::StationMoveEvent(uint16_t unitID, GameTime due) : unitID(unitID)
{
    SetDueTime(due);
}

bool StationMoveEvent::HandleEvent()
{
    // Clears the other moves queued for this unit, so several requests end in one move. This comes
    // before the tests below, so they go even when the unit has vanished or left its group.
    gam2arena::RemoveUnitEvents(unitID, EventCode::STATION_MOVE);
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr || unit->GetParentID() == 0)
        return false;
    auto* const group = dynamic_cast<Group*>(gam2arena::FindUnit(unit->GetParentID()));
    if (group == nullptr)
        return false;
    // The station is kept by the parent group, not by the unit, hence the way through the parent
    // id. A member without a station stays as it is.
    if (StationRecord* const station = group->GetMemberStation(unitID))
        station->MoveToStation();
    return false;
}

Event* StationMoveEvent::Clone() const
{
    return Made(new StationMoveEvent(unitID, GetTime()));
}

void StationMoveEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, unitID);
}

bool StationMoveEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, unitID);
}

// ---- makers ----

namespace scheduled_events {

// Sets no due time, unlike the events from MakeStationOrCheck, which receive theirs in the
// constructor.
Event* MakeTowedArrayEvent(uint16_t unitID)
{
    return Made(new TowedArrayEvent(unitID));
}

Event* MakeSetCurrentEntryEvent(uint16_t sideID)
{
    return Made(new SetCurrentEntryEvent(sideID));
}

// Remembers the installed maker and answers the one to install in its place; the installing itself
// is left to the caller. A null `installed` is allowed and means there is nothing to fall back on.
StationEventMaker StationMakerOver(StationEventMaker installed)
{
    // If this maker is already installed, the one remembered earlier is kept. Storing itself here
    // would lose that one, and the codes it handles would be answered with null.
    if (installed != &MakeStationOrCheck)
        gPreviousStationMaker = installed;
    return &MakeStationOrCheck;
}

}  // namespace scheduled_events
