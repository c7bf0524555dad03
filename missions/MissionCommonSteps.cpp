// MissionCommonSteps.cpp: what the mission types do alike, written once and
// given each type's own states and values: the shadow step; the idle check
// that lets a unit go from its engagement once it can no longer fight or has
// nothing left to fight; the contact handling (the recheck of the units
// tasked on a contact and the restep of a unit sent elsewhere, the first look
// at the options an attack left on a task, the units' scan reach, the
// opening of an engagement result, the approach to a record's target, the
// sending of units until a contact's threat is met); and the area of a
// mission's reference points.
#include "missions/MissionRecord.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/GameTime.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "missions/MissionCalls.h"
#include "missions/MissionTask.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "missions/gam2side.h"
#include "units/ReferencePoint.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// The option bits an attack leaves on a task's options.
constexpr uint32_t MISSION_COMMON_STEPS_OPTION_LEFT_OPEN = 0x100;
constexpr uint32_t MISSION_COMMON_STEPS_OPTION_SENSORS_ON = 0x400;

} // namespace

void MissionRecord::KeepShadowing(uint16_t unitID, Unit& unit, MissionUnitRec& record, Contact* contact, int32_t reach,
                                  int16_t travelState)
{
    if (contact != nullptr && EngageIfInReach(&record, &unit, contact, reach))
        return;
    record.ChangeState(travelState, 0, 0);
    if (record.leaderID == 0) {
        unit.ClearPath();
        PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
    } else {
        gam2side::NotifyParentUnit(unitID, 0);
    }
}

Unit* MissionRecord::ReleaseFromEngagement(MissionUnitRec* record, const EngagedStates& states)
{
    if (record == nullptr || (record->state != states.engaged && record->state != states.held))
        return nullptr;
    Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
    if (unit == nullptr)
        return nullptr;
    if (unit->SumWeaponRatings(record->targetClass) == 0)
        record->ChangeState(states.idle, 0, 0);
    else if (unit->HasContacts())
        return nullptr;
    else if (record->state == states.held)
        record->state = states.resumed;   // the target is kept
    else
        record->ChangeState(states.idle, 0, 0);
    record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    return unit;
}

void MissionRecord::RestepUnit(uint16_t unitID)
{
    if (Unit* const unit = gam2arena::FindUnit(unitID))
        unit->ClearPath();
    PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
}

void MissionRecord::RecheckUnitsOn(const Contact* contact,
                                   const std::function<bool(MissionUnitRec*, uint16_t)>& recheck)
{
    if (contact == nullptr)
        return;
    const uint16_t contactID = contact->GetKey();
    for (MissionUnitRec* record = units.First(); record != nullptr; record = record->GetNext())
        if (record->targetID == contactID && recheck(record, contactID))
            RestepUnit(record->GetUnitID());
}

bool MissionRecord::TurnOnOptionSensors(MissionTask* task, const Contact* contact, bool& leftOpen)
{
    leftOpen = false;
    if (task == nullptr)
        return false;
    if (contact == nullptr) {
        delete task;
        return false;
    }
    for (const TimedRecord* o = task->options.First(); o != nullptr; o = o->GetNext()) {
        if ((o->resultBits & MISSION_COMMON_STEPS_OPTION_LEFT_OPEN) != 0)
            leftOpen = true;
        if ((o->resultBits & MISSION_COMMON_STEPS_OPTION_SENSORS_ON) != 0)
            PostUnitSensorsOn(o->idA);
    }
    return true;
}

bool MissionRecord::AnyUnitScans(uint32_t contactClass, LatLonPoint where, bool courseKnown, int32_t course)
{
    size_t index = 0;
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext(), ++index) {
        Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit == nullptr)
            continue;
        if (!courseKnown) {
            if (IsInScanReach(index, unit, contactClass, where, unit->GetPosition()))
                return true;
            continue;
        }
        // From the contact to the unit: in its reach, or the contact heads for it.
        const NavVector v = NavMath::Get_Vector(where, unit->GetPosition());
        if (static_cast<uint32_t>(v.range) <= ScanReach(index, unit, contactClass))
            return true;
        if (IsBearingWithin5(v.bearing, course))
            return true;
    }
    return false;
}

bool MissionRecord::OpenEngageResult(uint16_t& unitID, uint8_t clearMark, bool toLeader, MissionUnitRec*& record,
                                     Unit*& unit)
{
    record = units.Find(unitID);
    if (toLeader && record != nullptr && record->leaderID != 0) {
        // A member reports for its leader when the leader is in the mission too.
        if (MissionUnitRec* const leader = units.Find(record->leaderID)) {
            record = leader;
            unitID = leader->GetUnitID();
        }
    }
    unit = gam2arena::FindUnit(unitID);
    if (record == nullptr || unit == nullptr)
        return false;
    if (clearMark != 0)
        record->markBits &= static_cast<uint8_t>(~UNIT_POSTURE_APPLIED);
    return true;
}

LatLonRect MissionRecord::AreaOfPoints(const IDList& points) const
{
    LatLonRect area(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN);
    for (const IDNode* node = points.First(); node != nullptr; node = node->GetNext()) {
        const ReferencePoint* const point = side != nullptr ? side->FindReferencePoint(node->GetKey()) : nullptr;
        if (point == nullptr)
            continue;
        const LatLonPoint at = point->GetPosition();
        area.north = std::max(area.north, at.lat);
        area.south = std::min(area.south, at.lat);
        area.east = std::max(area.east, at.lon);
        area.west = std::min(area.west, at.lon);
    }
    return area;
}

Contact* MissionRecord::PlanTargetApproach(Unit& unit, const MissionUnitRec& record, LatLonPoint& to, int16_t& setting,
                                           int16_t& altitude)
{
    Contact* const contact = StandingMission::FindTargetContact(unit, record);
    if (contact == nullptr)
        return nullptr;
    uint32_t newSetting = 0;
    uint32_t time = 0;
    PlanApproach(contact, &unit, record.targetID, newSetting, altitude, time, to);
    if (time == 0)
        return nullptr;
    setting = static_cast<int16_t>(newSetting);
    return contact;
}

void MissionRecord::SendUntilThreatMet(Contact& contact, const std::function<uint16_t(Contact*)>& sendOne)
{
    const uint32_t wanted = AverageOfThree(&contact.threat[2]);
    uint32_t brought = 0;
    uint16_t sent = 0;
    do {
        sent = sendOne(&contact);
        brought += sent;
    } while (sent != 0 && brought < wanted);
}
