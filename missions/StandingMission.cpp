// StandingMission.cpp: mission 1: its construction, saved form, unit step and
// sensor posture; and the step gate and helpers it shares with mission 2.
#include "missions/StandingMission.h"

#include <string>

#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "units/AirGroup.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/SimObject.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"

namespace {

// Message class of the report of an idle unit to the player.
constexpr uint16_t IDLE_REPORT_CLASS = 0x20;
// Depth a submarine left idle goes to.
constexpr int16_t IDLE_SUBMARINE_ALTITUDE = -2;

// Sensor orders of the posture: modes, and what each value switches.
constexpr uint16_t SENSORS_ACTIVE = 2;
constexpr uint16_t SENSORS_PASSIVE = 3;
constexpr uint32_t STANDING_MISSION_POSTURE_ENGAGING = 1;
constexpr uint32_t STANDING_MISSION_POSTURE_ON_DUTY = 5;
// Goes out with SENSORS_PASSIVE, while the two values above go with SENSORS_ACTIVE.
constexpr uint32_t POSTURE_IDLE = 7;

// Sends the unit to land at a base now.
void StandingMissionSendHome(uint16_t unitID, uint16_t baseID)
{
    PostOrDrop(MakeLandEvent(unitID, baseID, GameTime(0)));
}

} // namespace

// The kind goes to the base alone; missionType is set to TYPE whatever kind is passed.
StandingMission::StandingMission(uint16_t kind, const char* nameText, Side* owner)
    : MissionRecord(kind, nameText, owner)
{
    missionType = TYPE;
    missionFlags = 0;
    SaveName();
}

// Sets just the type and the owner; the rest of the base record is left to the Load that follows.
StandingMission::StandingMission(uint16_t type, Side* owner)
{
    missionType = type;
    side = owner;
}

bool StandingMission::Load(std::istream& in)
{
    // Cleared before the read, so no old entry remains even when LoadBase fails.
    reportedIdle.clear();   // not saved
    return LoadBase(in);
}

bool StandingMission::Save(std::ostream& out) { return SaveBase(out); }

void StandingMission::ReleaseUnit(Unit* unit) { MarkUnitDone(*this, unit); }

bool StandingMission::LaunchForUnit(Unit*, uint16_t, uint16_t, uint16_t, uint8_t) { return true; }

bool StandingMission::LaunchReplacement(Unit*, MissionUnitRec*) { return true; }

void StandingMission::StepUnit(uint16_t unitID, uint8_t)
{
    MissionUnitRec* record = units.Find(unitID);
    // FindUnitToStep has no test of its own for DONE, so a finished record must be turned away
    // here.
    if (record == nullptr || record->state == MissionUnitState::DONE)
        return;
    Unit* const unit = FindUnitToStep(*this, unitID, record);
    // A unit held back by the gate keeps its entry in reportedIdle, so its idle spell goes on.
    if (unit == nullptr)
        return;
    switch (record->state) {
    case MissionUnitState::ADDED:
    case MissionUnitState::IDLE:
        StepIdleUnit(record, unit);
        break;
    case MissionUnitState::ON_DUTY:
    case MissionUnitState::ORDERED:
        reportedIdle.erase(unitID);
        StepEngagingUnit(record, unit);
        break;
    default:
        reportedIdle.erase(unitID);
        break;
    }
}

void StandingMission::OnUnitAdded(MissionUnitRec* record)
{
    if (record != nullptr)
        reportedIdle.erase(record->GetUnitID());
}

void StandingMission::StepIdleUnit(MissionUnitRec* record, Unit* unit)
{
    const uint16_t unitID = unit->GetKey();
    if (WakeAtPathEnd(*unit)) {
        reportedIdle.erase(unitID);
        return;
    }
    // A mission without a side takes the computer's branch, so nothing is reported for it.
    const bool playerSide = side != nullptr && side->GetClearOrders() != 0;
    if (!playerSide) {
        const char letter = unit->GetTypeLetter();
        const auto* const plane = dynamic_cast<const Plane*>(unit);
        const auto* const group = dynamic_cast<const AirGroup*>(unit);
        // A plane whose record names a leader gets no landing order of its own. A unit that fits
        // none of the three cases is left without an order.
        if (plane != nullptr && plane->homeBaseID != 0 && record->leaderID == 0)
            StandingMissionSendHome(unitID, plane->homeBaseID);
        else if (group != nullptr && group->GetLeadHomeBase() != 0)
            StandingMissionSendHome(unitID, group->GetLeadHomeBase());
        else if (letter == 'U')
            OrderUnitAltitude(unitID, IDLE_SUBMARINE_ALTITUDE);
        return;
    }
    // A ship coming alongside her supplier, or taking on weapons in the
    // transfer window the player edits, is not idle: the report's box would
    // stand over the window.
    if (gam2arena::FindUnitEvent(unitID, nullptr, EventCode::REPLENISH) != nullptr
        || unit->TestFlags(UnitFlag::WEAPON_TRANSFER))
        return;
    // The insert both tests and marks. It comes after the replenishment checks so that a unit
    // passed over there stays unmarked and can still be reported at a later step.
    if (!reportedIdle.insert(unitID).second)
        return;   // told already in this spell
    std::string text = unit->GetName().Text();
    // A single unit is named with its class, as in name, space, class, report text; a formation
    // goes by its name alone.
    if (record->isFormation == 0) {
        text += ' ';
        text += unit->GetClassName().Text();
    }
    text += ResourceString(IDLE_REPORT_TEXT);
    ui2game::PostStaffReport(unit->GetSideID(), 0, text.c_str(), IDLE_REPORT_CLASS, ' ');
}

void StandingMission::StepEngagingUnit(MissionUnitRec* record, Unit* unit)
{
    // An order takes two steps: this one turns ORDERED into ON_DUTY, and a later one looks for the
    // contact. The plain store leaves markBits alone, and SetUnitPosture gives both states the
    // same sensor order anyway.
    if (record->state == MissionUnitState::ORDERED) {
        record->state = MissionUnitState::ON_DUTY;
        return;
    }
    if (record->state != MissionUnitState::ON_DUTY)
        return;
    Contact* const contact = FindTargetContact(*unit, *record);
    if (contact != nullptr && EngageIfInReach(record, unit, contact, ENGAGE_REACH))
        return;
    // Reached when the contact is gone as well as when EngageIfInReach answers false, so the unit
    // does not wait on duty. StepUnit has already erased its reportedIdle entry, so its next idle
    // step can report it afresh.
    record->SetState(MissionUnitState::IDLE, 0, 0);
}

void StandingMission::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    // The bit set at the end of this method stops a repeated order; nothing here clears it.
    if (record == nullptr || (record->markBits & UNIT_POSTURE_APPLIED) != 0)
        return;
    switch (record->state) {
    case MissionUnitState::ENGAGING:
        PostSensorSetting(unitID, SENSORS_ACTIVE, STANDING_MISSION_POSTURE_ENGAGING, 0, 0, 0, 0);
        break;
    case MissionUnitState::ON_DUTY:
    case MissionUnitState::ORDERED: {
        const Unit* const unit = gam2arena::FindUnit(unitID);
        // Leaves before the bit is set, so the posture is tried again at the next call.
        if (unit == nullptr)
            return;
        // Aircraft keep the sensors their own posture gives them.
        if (!IsAircraftTypeLetter(unit->GetTypeLetter()))
            PostSensorSetting(unitID, SENSORS_ACTIVE, STANDING_MISSION_POSTURE_ON_DUTY, 0, 0, 0, 0);
        // Aircraft get the applied bit too, though nothing was posted for them, so later calls
        // return at the top.
        break;
    }
    default:
        PostSensorSetting(unitID, SENSORS_PASSIVE, POSTURE_IDLE, 0, 0, 0, 0);
        break;
    }
    record->markBits |= UNIT_POSTURE_APPLIED;
}

// ---- shared with mission 2 ----

Unit* StandingMission::FindUnitToStep(MissionRecord& mission, uint16_t unitID, MissionUnitRec*& record)
{
    // Overwrites the caller's pointer before any test, so it may have changed even when the answer
    // is null.
    record = mission.units.Find(unitID);
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (record == nullptr || unit == nullptr)
        return nullptr;
    const char letter = unit->GetTypeLetter();
    if (letter == 'B' || letter == 'F')
        return nullptr;
    // A member with a parent is skipped while IDLE, for example, and so is neither sent home nor
    // reported; once ORDERED it is stepped by itself.
    if (unit->GetParentID() != 0 && record->state != MissionUnitState::ON_DUTY &&
        record->state != MissionUnitState::ORDERED)
        return nullptr;
    if ((unit->GetStateFlags() & SimObject::PATH_REQUESTED) != 0)
        return nullptr;
    return unit;
}

void StandingMission::MarkUnitDone(MissionRecord& mission, Unit* unit)
{
    if (unit == nullptr)
        return;
    MissionUnitRec* const record = mission.units.Find(unit->GetKey());
    // DONE makes StepUnit return at its first test, so an event still queued for the unit does
    // nothing in this mission.
    if (record != nullptr && record->state != MissionUnitState::DONE)
        record->state = MissionUnitState::DONE;
}

Contact* StandingMission::FindTargetContact(const Unit& unit, const MissionUnitRec& record)
{
    // The lookup goes by the unit's own sideEntryID, not by the mission's side, so a target counts
    // only if the unit's own record holds it.
    SideContacts* const contacts = gam2arena::FindSide(unit.sideEntryID);
    return contacts != nullptr ? contacts->GetContact(record.targetID) : nullptr;
}

bool StandingMission::WakeAtPathEnd(Unit& unit)
{
    PositionNode* const first = unit.GetPath();
    if (first == nullptr)
        return false;
    Event* const event = MakeMissionUnitEvent(unit.GetKey(), GameTime(0));
    // GetPath gives the first point, so the chain is followed to its end: with three points the
    // event hangs on the third, and passing the first two does not wake the unit.
    if (event != nullptr)
        first->LastOfChain()->AddEvent(event);
    return true;
}
