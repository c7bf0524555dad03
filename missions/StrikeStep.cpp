// StrikeStep.cpp: the strike's unit step: the gate, the state routines that
// give a unit its next leg and state, and the leg helpers they share.
#include "missions/StrikeMission.h"

#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/MissionCalls.h"
#include "missions/StandingMission.h"
#include "units/AirGroup.h"
#include "units/Game2UI.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Any one of bits 0 to 3, 11 or 12 sends a contact to the moving-target planner in LeadToTarget; a
// class of 0x10 alone goes to the fixed-target planner.
constexpr uint32_t STRIKE_STEP_MOVING_CLASSES = 0x180F;
// Seconds after arrival at which a sonobuoy leg's unit is stepped again.
constexpr uint32_t BUOY_LEG_WAKE = 120;
// Propulsion settings of the legs.
constexpr int16_t LANDING_SETTING = 1;
// The answer of DeployUnitSensor when the unit's dipping sonar was set.
constexpr uint16_t STRIKE_STEP_DEPLOYED_SONAR = 4;
constexpr uint8_t FORCE_SENSOR = 1;
// Each LOW and SPREAD pair goes to PointPartWay, which adds a random draw limited by the spread to
// the low figure.
constexpr uint16_t HOLD_NEAR_LOW = 10;     // percent of the way to the far point
constexpr uint16_t HOLD_NEAR_SPREAD = 20;
constexpr uint16_t RETURN_LOW = 5;         // percent of the way home after an attack
constexpr uint16_t RETURN_SPREAD = 10;
constexpr uint16_t SEARCH_HOME_LOW = 1;    // percent of the way home when on top of the contact
constexpr uint16_t SEARCH_HOME_SPREAD = 2;
constexpr uint16_t FULL_CIRCLE_DEGREES = 360;

// The plane's home base, 0 for any other unit or without one.
uint16_t PlaneHome(const Unit& unit)
{
    // The letter is tested before the cast, and a failed cast also gives 0, so callers need to
    // check just for a zero base.
    const auto* const plane = unit.GetTypeLetter() == 'P' ? dynamic_cast<const Plane*>(&unit) : nullptr;
    return plane != nullptr ? plane->homeBaseID : 0;
}

// A wake-up for the unit, due `seconds` after it is reached (0: at once).
Event* WakeEvent(uint16_t unitID, uint32_t seconds = 0) { return MakeMissionUnitEvent(unitID, GameTime(seconds)); }

void StrikeStepWakeNow(uint16_t unitID) { PostOrDrop(WakeEvent(unitID)); }

// A unit whose run ends with no plan or no target left: its record goes
// idle, with no target, and it is stepped again at once.
void GoIdle(MissionUnitRec& record, uint16_t unitID)
{
    record.ChangeState(MissionUnitState::IDLE, 0, 0);
    StrikeStepWakeNow(unitID);
}

// The point `range` from the unit at a random whole-degree bearing.
LatLonPoint RandomPointNear(const Unit& unit, int32_t range)
{
    const int32_t bearing = int32_t{gam2arena::Random(FULL_CIRCLE_DEGREES)} * ANGLE_PER_DEGREE;
    return NavMath::Get_LatLonPoint_From_Vector(unit.GetPosition(), range, bearing);
}

// The contact the record's target names in the unit's own contact record.
Contact* OrderTargetOf(const Unit& unit, const MissionUnitRec& record)
{
    return StandingMission::FindTargetContact(unit, record);
}

// Transit setting: aircraft 0, other units -1 (their own choice).
int16_t TransitSetting(const Unit& unit) { return IsAircraftTypeLetter(unit.GetTypeLetter()) ? 0 : -1; }

} // namespace

// The result is passed on as an altitude, both to the planners and to the altitude order. Letters
// not listed, 'P' and 'A' among them, get 61.
int16_t StrikeMission::AltitudeCodeFor(char letter)
{
    switch (letter) {
    case 'S':
    case 'G':
    case 'B':
    case 'F':
        return 0;
    case 'U':
        return -2;
    default:
        return 61;
    }
}

// Picks a point on the line between the two, at a random share of its length. The share is kept
// within 100 percent by cutting the spread: low 95 with spread 10 becomes 95 with spread 5.
LatLonPoint StrikeMission::PointPartWay(const LatLonPoint& from, const LatLonPoint& to, uint32_t low, uint32_t spread)
{
    if (low > 100)
        low = 100;
    if (low + spread > 100)
        spread = 100 - low;
    const uint32_t percent = low + gam2arena::Random(static_cast<uint16_t>(spread));
    const NavVector v = NavMath::Get_Vector(from, to);
    // Dividing first keeps the product within 32 bits for long ranges, at the cost of the
    // remainder: a range of 1250 at 10 percent gives 120, and one under 100 gives 0.
    const int32_t range = v.range / 100 * static_cast<int32_t>(percent);
    return NavMath::Get_LatLonPoint_From_Vector(from, range, v.bearing);
}

namespace {

// What every routine but the closing one does first: nothing for a unit
// waiting for a path, and for a unit with a path a wake-up on its last
// point. True when the routine has nothing more to do.
bool WaitsOnPath(Unit& unit, uint32_t wakeSeconds = 0)
{
    // The answer to the request is still to come, so a new leg ordered now would compete with it.
    if ((unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0)
        return true;
    PositionNode* const first = unit.GetPath();
    if (first == nullptr)
        return false;
    // The event hangs on the last point of the chain, so the unit is stepped again at the end of
    // the whole path and not at each turn.
    if (Event* const event = WakeEvent(unit.GetKey(), wakeSeconds))
        first->LastOfChain()->AddEvent(event);
    return true;
}

} // namespace

// Runs one step of a unit's state machine. Each routine either orders a leg whose last point wakes
// the unit again, or changes the state and wakes it at once, so the next step continues from the
// new state. States not listed here are left untouched.
void StrikeMission::StepUnit(uint16_t unitID, uint8_t code)
{
    const auto [record, unit] = OpenUnitStep(unitID, SHADOW_STATES, StrikeFlag::HOLD);
    if (record == nullptr)
        return;
    // The unset aim tells the approach and attack routines to find their own point. The unit's
    // present setting and altitude go along as starting values, which the planning may replace.
    const LatLonPoint unset = LatLonPoint::None();
    const auto setting = static_cast<uint32_t>(unit->GetPlantSetting());
    const int16_t altitude = unit->GetAltitude();
    switch (record->state) {
    case MissionUnitState::ADDED:
    case MissionUnitState::IDLE:
        StartUnit(unitID, unit, record);
        break;
    case StrikeState::APPROACH:
    case StrikeState::ASSIGNED:
    case StrikeState::UNDER_WAY:
        ApproachTarget(unitID, unit, record, unset, setting, altitude, code);
        break;
    case StrikeState::CLOSING:
    case StrikeState::CLOSE_IN:
        CloseWithContact(unitID, unit, record);
        break;
    case StrikeState::SEARCHING:
        SearchContactArea(unitID, unit, record);
        break;
    case StrikeState::HOLDING_NEARBY:
        HoldNearby(unitID, unit, record);
        break;
    case StrikeState::BUOY_LEG:
        FinishBuoyLeg(unitID, unit, record);
        break;
    case StrikeState::ATTACK_ORDER:
        AttackOrderTarget(unitID, unit, record, unset, setting, altitude, code);
        break;
    case StrikeState::ATTACK_LOCKED:
        AttackLockedTarget(unitID, unit, record, unset, setting, altitude, code);
        break;
    case StrikeState::BUOY_SEARCH:
        SearchWithBuoys(unitID, unit, record);
        break;
    default:
        break;
    }
}

// Gives the speed, the altitude and a one-point path together. The wake-up on that point is what
// brings the unit back to StepUnit, so without it the state would not move on after arrival.
void StrikeMission::OrderLeg(uint16_t unitID, Unit* unit, const LatLonPoint& aim, int16_t setting, int16_t altitude,
                             Event* atEnd)
{
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, unit, setting, altitude);
    PositionNode* node = new PositionNode(aim);
    if (Event* const wake = WakeEvent(unitID))
        node->AddEvent(wake);
    // An extra event, such as a buoy drop, is added to the same point after the wake-up.
    if (atEnd != nullptr)
        node->AddEvent(atEnd);
    Game2UI::SetUnitPath(unitID, node);
    // The node made here is freed here, once the path call is done with it.
    DeletePositionNodes(&node);
}

// Gives a new or idle unit its posture, altitude and speed, but neither a leg nor a new state.
// With the target list empty, it also sends home a unit whose base is known.
void StrikeMission::StartUnit(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    if (WaitsOnPath(*unit))
        return;
    bool landing = false;
    if (targetList.First() == nullptr) {
        uint16_t home = 0;
        // A plane knows its own base, while an air group goes by the base of its lead. Any other
        // unit keeps home at 0 and gets no landing event.
        if (unit->GetTypeLetter() == 'P')
            home = PlaneHome(*unit);
        else if (const auto* const group = unit->GetTypeLetter() == 'A' ? dynamic_cast<const AirGroup*>(unit) : nullptr)
            home = group->GetLeadHomeBase();
        if (home != 0) {
            PostOrDrop(MakeLandEvent(unitID, home, GameTime(0)));
            landing = true;
        }
    }
    SetUnitPosture(unitID, record);
    const int16_t altitude = GetPatrolAltitude(unit, 0);
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, unit, landing ? LANDING_SETTING : TransitSetting(*unit), altitude);
}

void StrikeMission::ApproachTarget(uint16_t unitID, Unit* unit, MissionUnitRec* record, LatLonPoint aim,
                                   uint32_t setting, int16_t altitude, uint8_t code)
{
    // Differs from AttackLockedTarget in the last argument alone: false leaves the planning to
    // PlanApproach and keeps the altitude passed in.
    LeadToTarget(unitID, unit, record, aim, setting, altitude, code, false);
}

void StrikeMission::AttackLockedTarget(uint16_t unitID, Unit* unit, MissionUnitRec* record, LatLonPoint aim,
                                       uint32_t setting, int16_t altitude, uint8_t code)
{
    LeadToTarget(unitID, unit, record, aim, setting, altitude, code, true);
}

// Common body of the approach and the attack on the locked target. The aim comes from one of three
// sources: a random point when code is set, the locked contact when the aim is unset, or else the
// caller's own aim. Without a plan the unit goes idle.
void StrikeMission::LeadToTarget(uint16_t unitID, Unit* unit, MissionUnitRec* record, LatLonPoint aim,
                                 uint32_t setting, int16_t altitude, uint8_t code, bool ownPlanner)
{
    if (WaitsOnPath(*unit))
        return;
    SetUnitPosture(unitID, record);
    const int16_t ownAltitude = AltitudeCodeFor(unit->GetTypeLetter());
    bool planned = false;
    if (code != 0) {
        // A nonzero code skips the target altogether: the unit makes a leg of RANDOM_LEG in a
        // random direction and looks again when it arrives.
        aim = RandomPointNear(*unit, RANDOM_LEG);
        planned = true;
    } else if (aim.IsNone()) {
        Contact* const contact = FindLockedContact(*unit);
        if (contact != nullptr) {
            uint32_t time = 0;
            if (ownPlanner) {
                const uint32_t c = contact->GetTypeFlags();
                // The planners read the aim as the target's position and then overwrite it with
                // the point to steer for, so it must be filled in first.
                contact->GetPosition(aim);
                planned = (c & STRIKE_STEP_MOVING_CLASSES) != 0
                              ? PlanMovingTarget(contact, unit, setting, ownAltitude, time, aim, c)
                              : PlanFixedTarget(contact, unit, setting, ownAltitude, time, aim, c);
            } else {
                PlanApproach(contact, unit, static_cast<uint16_t>(record->state), setting, altitude, time, aim);
                // Here success is read from the time: it starts at 0, and a plan that leaves it
                // there counts as none.
                planned = time != 0;
            }
            if (planned) {
                SetContactCheck(contact, 1);
                // Close to the aim, a leg would gain nothing. The state changes instead, to attack
                // for a firm contact or to search for a doubtful one, and the wake-up runs that
                // routine next. A contact without an area always gets the leg.
                if (contact->GetArea() != nullptr &&
                    NavMath::Get_Vector(unit->GetPosition(), aim).range < NEAR_AIM) {
                    const int16_t next = IsFirmContact(contact) ? StrikeState::ATTACK_ORDER : StrikeState::SEARCHING;
                    record->ChangeState(next, contact->GetKey(), contact->GetTypeFlags());
                    StrikeStepWakeNow(unitID);
                    return;
                }
            }
        }
    } else {
        planned = true;
    }
    if (!planned) {
        GoIdle(*record, unitID);
        return;
    }
    // The attack on the locked target passes through UNDER_WAY, which StepUnit hands to
    // ApproachTarget. That next step turns it into APPROACH, so the strike's own planners serve
    // for one leg and PlanApproach takes over afterwards.
    if (ownPlanner) {
        record->state = StrikeState::UNDER_WAY;
        altitude = ownAltitude;
    } else if (record->state == StrikeState::UNDER_WAY) {
        record->state = StrikeState::APPROACH;
    }
    OrderLeg(unitID, unit, aim, static_cast<int16_t>(setting), altitude);
}

// Attacks the target named in the unit's record, which need not be the locked one. With code set
// it instead draws back a little toward home.
void StrikeMission::AttackOrderTarget(uint16_t unitID, Unit* unit, MissionUnitRec* record, LatLonPoint aim,
                                      uint32_t setting, int16_t altitude, uint8_t code)
{
    if (WaitsOnPath(*unit))
        return;
    SetUnitPosture(unitID, record);
    bool planned = false;
    if (code != 0) {
        const uint16_t home = PlaneHome(*unit);
        const Unit* const base = home != 0 ? gam2arena::FindUnit(home) : nullptr;
        if (base != nullptr) {
            // The leg covers 5 percent of the way home plus a draw limited by 10. Without a base
            // to be found there is no plan, and the unit goes idle below.
            aim = PointPartWay(unit->GetPosition(), base->GetPosition(), RETURN_LOW, RETURN_SPREAD);
            planned = true;
        }
    } else if (aim.IsNone()) {
        Contact* const contact = OrderTargetOf(*unit, *record);
        if (contact != nullptr) {
            SetContactCheck(contact, 1);
            uint32_t time = 0;
            PlanApproach(contact, unit, static_cast<uint16_t>(record->state), setting, altitude, time, aim);
            planned = time != 0;
        }
    } else {
        planned = true;
    }
    if (!planned) {
        GoIdle(*record, unitID);
        return;
    }
    // The drop event is made after the check for a plan, so an early return never leaves one
    // without an owner.
    Event* drop = nullptr;
    if (record->targetClass == CLASS_SUBSURFACE) {
        drop = MakeDropSonobuoyEvent(unitID, 0, 0);
        // BUOY_LEG leads back to ATTACK_ORDER through FinishBuoyLeg, so a subsurface target gets
        // one drop after another for as long as a plan is found. Against other classes the state
        // stays ATTACK_ORDER.
        record->state = StrikeState::BUOY_LEG;
    }
    OrderLeg(unitID, unit, aim, static_cast<int16_t>(setting), altitude, drop);
}

void StrikeMission::SearchContactArea(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    if (WaitsOnPath(*unit))
        return;
    Contact* const contact = OrderTargetOf(*unit, *record);
    // A lost or finished contact ends the search. The UNDER_ATTACK mark is taken off first, since
    // GoIdle changes the record and not the contact.
    if (contact == nullptr || (contact->conditionBits & StrikeContact::FINISHED) != 0) {
        if (contact != nullptr)
            contact->stickyFlags &= static_cast<uint8_t>(~StrikeContact::UNDER_ATTACK);
        GoIdle(*record, unitID);
        return;
    }
    const bool firm = IsFirmContact(contact);
    // News of a firm contact ends the search, and the unit approaches again. A firm contact
    // without changes is still searched for below.
    if (contact->changeBits != 0 && firm) {
        record->ChangeState(StrikeState::APPROACH, contact->GetKey(), contact->GetTypeFlags());
        StrikeStepWakeNow(unitID);
        return;
    }
    SetContactCheck(contact, 1);
    SetUnitPosture(unitID, record);
    LatLonPoint aim;
    contact->GetPosition(aim);
    const LatLonPoint here = unit->GetPosition();
    // Already on the spot, there is no bearing to steer by. A plane moves off slightly toward its
    // base so that it still has a leg to fly; without a base its aim stays where it is. Other
    // units go idle.
    if (aim == here) {
        if (unit->GetTypeLetter() != 'P') {
            GoIdle(*record, unitID);
            return;
        }
        const uint16_t home = PlaneHome(*unit);
        if (const Unit* const base = home != 0 ? gam2arena::FindUnit(home) : nullptr)
            aim = PointPartWay(here, base->GetPosition(), SEARCH_HOME_LOW, SEARCH_HOME_SPREAD);
    }
    const bool subsurface = record->targetClass == CLASS_SUBSURFACE;
    if (subsurface) {
        const NavVector v = NavMath::Get_Vector(here, aim);
        // Subsurface searches go in hops of at most CLOSE_REACH, so that the unit stops to look
        // again before it has covered the whole distance.
        if (v.range > CLOSE_REACH)
            aim = NavMath::Get_LatLonPoint_From_Vector(here, CLOSE_REACH, v.bearing);
    }
    const int16_t altitude = GetTaskAltitude(unit, static_cast<uint16_t>(record->state), record->targetClass);
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, unit, CloseSetting(*unit, record->targetClass), altitude);
    // The leg is built here and not through OrderLeg because the node is needed once more, for
    // BuildNavPath, before it is freed.
    PositionNode* node = new PositionNode(aim);
    if (Event* const wake = WakeEvent(unitID))
        node->AddEvent(wake);
    Game2UI::SetUnitPath(unitID, node);
    // The order of the tests matters, as the last one acts: the sensor is deployed just for an
    // aircraft after a subsurface contact that is not firm, and after the path has been built. If
    // something other than the dipping sonar was set, the state stays SEARCHING.
    if (subsurface && IsAircraftTypeLetter(unit->GetTypeLetter()) && !firm && Game2UI::BuildNavPath(unitID, node) &&
        DeployUnitSensor(unit, FORCE_SENSOR) == STRIKE_STEP_DEPLOYED_SONAR)
        record->state = StrikeState::BUOY_SEARCH;
    DeletePositionNodes(&node);
}

// Keeps the unit moving near its target while it has contacts. The state is not changed by the
// leg, so each arrival starts another one until the contacts or the target are gone.
void StrikeMission::HoldNearby(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    if (WaitsOnPath(*unit))
        return;
    Contact* const contact = OrderTargetOf(*unit, *record);
    if (contact == nullptr || (contact->conditionBits & StrikeContact::FINISHED) != 0) {
        GoIdle(*record, unitID);
        return;
    }
    // With nothing in contact there is no reason to hold here, so the unit closes on the target
    // again.
    if (!unit->HasContacts()) {
        record->ChangeState(StrikeState::APPROACH, contact->GetKey(), contact->GetTypeFlags());
        StrikeStepWakeNow(unitID);
        return;
    }
    const uint16_t home = PlaneHome(*unit);
    const Unit* const base = home != 0 ? gam2arena::FindUnit(home) : nullptr;
    const LatLonPoint far = base != nullptr ? base->GetPosition() : RandomPointNear(*unit, RANDOM_LEG);
    // The leg covers 10 percent of the way to the far point plus a draw limited by 20. That point
    // is the home base or, for a unit without one, a random point RANDOM_LEG away.
    const LatLonPoint aim = PointPartWay(unit->GetPosition(), far, HOLD_NEAR_LOW, HOLD_NEAR_SPREAD);
    SetUnitPosture(unitID, record);
    const int16_t altitude = GetTaskAltitude(unit, static_cast<uint16_t>(record->state), record->targetClass);
    OrderLeg(unitID, unit, aim, CloseSetting(*unit, record->targetClass), altitude);
}

void StrikeMission::FinishBuoyLeg(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    // Shares its steps with SearchWithBuoys; the two differ in the state they return to, here the
    // attack.
    ResumeAfterBuoys(unitID, unit, record, StrikeState::ATTACK_ORDER);
}

void StrikeMission::SearchWithBuoys(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    ResumeAfterBuoys(unitID, unit, record, StrikeState::SEARCHING);
}

// Runs in two passes. While the path lasts, it sets a wake-up for 120 seconds after the last
// point, which leaves time at the buoys; once the path is gone, it orders transit and goes on to
// the next state.
void StrikeMission::ResumeAfterBuoys(uint16_t unitID, Unit* unit, MissionUnitRec* record, int16_t next)
{
    if (WaitsOnPath(*unit, BUOY_LEG_WAKE))
        return;
    SetUnitPosture(unitID, record);
    // The task altitude is looked up under the buoy state, so this must come before the state
    // changes below.
    const int16_t altitude = GetTaskAltitude(unit, static_cast<uint16_t>(record->state), record->targetClass);
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, unit, TransitSetting(*unit), altitude);
    record->state = next;
    StrikeStepWakeNow(unitID);
}

void StrikeMission::CloseWithContact(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    // The one routine here that does not test for a path itself. It passes on the same
    // SHADOW_STATES that StepUnit gives to OpenUnitStep, and the two must agree.
    KeepShadowing(unitID, *unit, *record, CLOSE_REACH, SHADOW_STATES);
}
