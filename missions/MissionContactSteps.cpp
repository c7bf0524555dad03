// MissionContactSteps.cpp: the contact handling the mission types share,
// written once and given each type's own states and values: the recheck of
// the units tasked on a contact, the first look at the options an attack
// left on a task, the units' scan reach, a unit put on a contact off its
// group, the opening of an engagement result, the approach to a record's
// target and the sending of units until a contact's threat is met. The
// unit step's shared parts are MissionUnitSteps.cpp, the reference points
// a mission works over MissionPointList.cpp.
#include "missions/MissionRecord.h"

#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "missions/MissionTask.h"
#include "missions/StandingMission.h"
#include "units/Unit.h"
#include "units/gam2grp.h"

namespace {

// The option bits an attack leaves on a task's options.
constexpr uint32_t MISSION_CONTACT_STEPS_OPTION_LEFT_OPEN = 0x100;
constexpr uint32_t MISSION_CONTACT_STEPS_OPTION_SENSORS_ON = 0x400;

} // namespace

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
        if ((o->resultBits & MISSION_CONTACT_STEPS_OPTION_LEFT_OPEN) != 0)
            leftOpen = true;
        if ((o->resultBits & MISSION_CONTACT_STEPS_OPTION_SENSORS_ON) != 0)
            PostUnitSensorsOn(o->idA);
    }
    return true;
}

const MissionUnitRec* MissionRecord::FirstUnitScanning(uint32_t contactClass, LatLonPoint where, bool courseKnown,
                                                       int32_t course, BearingFrom bearingFrom)
{
    size_t index = 0;
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext(), ++index) {
        Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit == nullptr)
            continue;
        const bool fromUnit = bearingFrom == BearingFrom::UNIT;
        const LatLonPoint from = fromUnit ? unit->GetPosition() : where;
        const LatLonPoint to = fromUnit ? where : unit->GetPosition();
        if (!courseKnown) {
            if (IsInScanReach(index, unit, contactClass, from, to))
                return r;
            continue;
        }
        const NavVector v = NavMath::Get_Vector(from, to);
        if (static_cast<uint32_t>(v.range) <= ScanReach(index, unit, contactClass))
            return r;
        if (IsBearingWithin5(v.bearing, course))
            return r;
    }
    return nullptr;
}

void MissionRecord::PutOnContact(MissionUnitRec& record, uint16_t unitID, const Contact& contact, int16_t state)
{
    if (record.leaderID != 0) {
        record.SaveGroup();   // to rejoin once it is done here
        gam2grp::DetachFromGroup(record.leaderID, unitID);
    }
    record.ChangeState(state, contact.GetKey(), contact.GetTypeFlags());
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
