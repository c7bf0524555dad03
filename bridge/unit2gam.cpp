// unit2gam.cpp: the victory bridge's unit functions and its answers that
// InstallVictoryBridgeCalls (BridgeFills.cpp) puts behind the model's seams.
#include "bridge/unit2gam.h"

#include <vector>

#include "bridge/PlayerSide.h"
#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "bridge/gam2side.h"
#include "core/EventQueue.h"
#include "core/gam2arena.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "missions/unit2gam.h"
#include "simulation/AircraftEvents.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/ReloadEvents.h"
#include "units/Group.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"

namespace unit2gam_calls {

EventQueue* Queue()
{
    ArenaAccess* const access = gam2arena::GetArenaAccess();
    return access != nullptr ? &access->Queue() : nullptr;
}

// Takes every queued event of the type out of the queue for which `match`
// answers true and hands it to `taken`, which owns it then.
template <typename Match, typename Taken>
void TakeQueuedEvents(uint8_t typeCode, Match match, Taken taken)
{
    EventQueue* const queue = Queue();
    if (queue == nullptr)
        return;
    Event* event = queue->FindNextOfType(nullptr, typeCode);
    while (event != nullptr) {
        Event* const next = queue->FindNextOfType(event, typeCode);
        if (match(*event) && queue->Remove(event))
            taken(event);
        event = next;
    }
}

// The holder's aircraft record; null when the holder or the record is missing.
PlaneRec* FindRecord(uint16_t holderID, uint16_t recordID)
{
    Unit* const holder = gam2arena::FindUnit(holderID);
    PlaneRecList* const records = holder != nullptr ? holder->GetPlaneRecList() : nullptr;
    return records != nullptr ? records->Find(recordID) : nullptr;
}

// unit2gam::RemoveMissionEvents: a record its launch had taken is free for a
// launch again (a free record keeps its station), and its queued launches go.
void RemoveMissionEvents(uint16_t holderID, uint16_t recordID)
{
    PlaneRec* const record = FindRecord(holderID, recordID);
    if (record != nullptr && record->onStation != 0)
        record->SetAssigned(0);
    TakeQueuedEvents(
        EventCode::LAUNCH_AIRCRAFT,
        [=](const Event& event) {
            const auto* const launch = dynamic_cast<const LaunchAircraftEvent*>(&event);
            return launch != nullptr && launch->GetSubject() == holderID && launch->GetRecordKey() == recordID;
        },
        [](Event* event) { delete event; });
}

// Whether a queued new unit is a plane or air group launched from this
// record of this holder.
bool IsLaunchOf(const Event& event, uint16_t holderID, uint16_t recordID)
{
    const auto* const newUnit = dynamic_cast<const NewUnitEvent*>(&event);
    return newUnit != nullptr &&
           (newUnit->letter == NewUnitEvent::PLANE_LETTER || newUnit->letter == NewUnitEvent::AIR_GROUP_LETTER) &&
           newUnit->firstID == holderID && newUnit->secondID == recordID;
}

void CancelRecordLaunches(Unit& holder, PlaneRec& record)
{
    const uint16_t holderID = holder.GetID();
    const uint16_t recordID = record.GetKey();
    if (record.onStation != 0) {
        RemoveMissionEvents(holderID, recordID);   // also frees the record
        record.SetStateTime(0);
    }
    // Aircraft about to enter play go back to the record.
    int returned = 0;
    TakeQueuedEvents(
        EventCode::NEW_UNIT, [=](const Event& event) { return IsLaunchOf(event, holderID, recordID); },
        [&](Event* event) {
            delete event;
            ++returned;
            if (record.count < UINT8_MAX)
                record.SetActive(static_cast<uint8_t>(record.count + 1));
            gam2side::MissionPlaneCall6(record.missionID, holderID, recordID);
        });
    if (returned > 0) {
        Event* const ready = new UnitReadyEvent(recordID, record.loadoutID, holderID, PlaneRec::READY_VALUE);
        record.ClearFlags(PlaneRec::READY_FLAGS);
        gam2arena::PostEvent(ready);
    }
    gam2side::MissionPlaneCall6(record.missionID, holderID, recordID);
}

// unit2gam::CancelAircraftLaunches: a group's members each, else the unit's
// own aircraft records.
void CancelAircraftLaunches(uint16_t unitID)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return;
    if (unit->IsGroup()) {
        auto* const group = dynamic_cast<Group*>(unit);
        if (group == nullptr)
            return;
        // The member ids first: a member's cancelling may change the list.
        std::vector<uint16_t> memberIDs;
        for (const GroupEntry* m = group->members.First(); m != nullptr; m = m->GetNext())
            memberIDs.push_back(m->GetKey());
        for (const uint16_t memberID : memberIDs) {
            if (memberID != unitID)
                CancelAircraftLaunches(memberID);
        }
        group->UpdateAircraftCapability();
        return;
    }
    PlaneRecList* const records = unit->GetPlaneRecList();
    if (records == nullptr)
        return;
    std::vector<uint16_t> keys;
    for (const PlaneRec* r = records->First(); r != nullptr; r = r->GetNext())
        keys.push_back(r->GetKey());
    for (const uint16_t key : keys) {
        if (PlaneRec* const record = records->Find(key))
            CancelRecordLaunches(*unit, *record);
    }
}

// The evaluation window's text pane: the notice EVALUATION_TEXT to the main
// window (nothing without a desktop).
void ShowEvaluationText(const char* text)
{
    if (text != nullptr)
        PostNotice(NoticeCode::EVALUATION_TEXT, static_cast<const void*>(text));
}

}  // namespace unit2gam_calls

namespace unit2gam {

uint8_t AltitudeBandOf(int16_t altitude)
{
    if (altitude < -30)
        return AltitudeBand::DEEP;
    if (altitude <= 150)
        return AltitudeBand::LOW;
    if (altitude <= 235)
        return AltitudeBand::MEDIUM;
    if (altitude <= 284)
        return AltitudeBand::HIGH;
    return AltitudeBand::VERY_HIGH;
}

uint8_t GetAltitudeBand(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr ? AltitudeBandOf(unit->GetAltitude()) : 0;
}

GameClockRecord& GetGameClockRecord(GameClockRecord& record)
{
    record = GameClockRecord();
    if (gam2arena::GetGameDateTimeAt(gam2arena::GetGameTime(), record))
        record.compression = 0;
    else
        record = GameClockRecord();
    return record;
}

ReferencePoint* FindSideRecord(uint16_t recordID, uint16_t sideID)
{
    const Side* const side = Game2UI2::GetSideOrCurrent(sideID);
    return side != nullptr ? side->FindReferencePoint(recordID) : nullptr;
}

}  // namespace unit2gam
