// TransitStep.cpp: the transit mission's step of one unit, run by the unit's
// mission-unit events: travel legs toward freshly drawn reference points,
// intercepts, shadowing, closing, fighting, joining an escorted unit,
// approaches with sonobuoy drops and the hold of a dipping sonar; the
// destination draw, the leg points and the altitudes the steps order.
#include <cstdint>
#include <string>

#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/Intercept.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "missions/TransitMission.h"
#include "missions/gam2grp.h"
#include "units/Game2UI.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/ReferencePoint.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Depths (tens of metres below the surface) a submarine takes.
constexpr int16_t DEEPEST_AGAINST_SUBMARINES = -10;
// With the unit given above, this is 40 metres down.
constexpr int16_t TRANSIT_STEP_DEPTH_AGAINST_OTHERS = -4;

// The envelope row of the transit altitude.
constexpr int16_t TRANSIT_SETTING = 1;
// The highest propulsion setting the joining step tries.
constexpr int16_t HIGHEST_SETTING = 3;

// What DeployUnitSensor answers when a dipping sonar goes down.
constexpr uint16_t DIPPING_SONAR_DOWN = 4;

// Shares of the way (percent) of the legs.
constexpr uint16_t TRANSIT_STEP_TRAVEL_LOW = 20;
// With the low share of 20, a travel leg covers 20 to 59 percent of the way, as the draw stays
// below the spread.
constexpr uint16_t TRAVEL_SPREAD = 40;
// A nudge is a short move of 5 to 14 percent of the way.
constexpr uint16_t NUDGE_LOW = 5;
constexpr uint16_t NUDGE_SPREAD = 10;
// Used with NUDGE_LOW: 5 to 9 percent of the way.
constexpr uint16_t JOIN_HOLD_SPREAD = 5;
// A fighting leg covers 10 to 29 percent of the way, short enough that the situation is looked at
// again soon.
constexpr uint16_t FIGHT_LOW = 10;
constexpr uint16_t FIGHT_SPREAD = 20;

// True while a requested path is outstanding. The steps return at once in that case, without
// giving orders and without requeueing the unit.
bool IsBusy(const Unit& unit) { return (unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0; }

// Propulsion band of a plain move: 0 for submarines, else 1.
int16_t MoveSetting(const Unit& unit) { return unit.GetTypeLetter() == 'U' ? 0 : 1; }

void TransitStepRequeue(uint16_t unitID) { PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0))); }

uint16_t TransitStepHomeBaseOf(const Unit& unit)
{
    // Anything that is not a Plane answers 0, which StepTravel reads as having no base to return
    // to.
    const auto* const plane = dynamic_cast<const Plane*>(&unit);
    return plane != nullptr ? plane->homeBaseID : 0;
}

void TransitStepSendHome(uint16_t unitID, const Unit& unit, MissionUnitRec& record)
{
    // The record keeps its target but leaves the stepped states, so StepUnit gives no new legs
    // while the unit goes home to land.
    record.ChangeState(TransitState::RELEASED, record.targetID, record.targetClass);
    PostOrDrop(MakeLandEvent(unitID, TransitStepHomeBaseOf(unit), GameTime(0)));
}

void GiveOnePointPath(uint16_t unitID, const LatLonPoint& point)
{
    PositionNode leg(point);
    Game2UI::SetUnitPath(unitID, &leg);
}

} // namespace

// ---- destination and leg points ----

ReferencePoint* TransitMission::DrawDestination()
{
    // Callers that get null tell its two causes apart by NO_DESTINATION: set, the list is empty
    // and drawing again is useless; clear, a stale id was dropped and another draw may succeed.
    uint32_t count = 0;
    for (const IDNode* node = referencePoints.First(); node != nullptr; node = node->GetNext())
        ++count;
    if (count == 0) {
        missionFlags |= TransitFlag::NO_DESTINATION;
        const std::string text = (name != nullptr ? name : "") + ResourceString(NO_DESTINATION_TEXT);
        PostToMessageLog(text.c_str());
        return nullptr;
    }
    // The saved count is a u16: a list never holds more ids than that.
    uint32_t position = gam2arena::Random(static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count));
    IDNode* drawn = referencePoints.First();
    // Position 0 keeps the first node; the test of the next node keeps the walk inside the list.
    while (position-- > 0 && drawn->GetNext() != nullptr)
        drawn = drawn->GetNext();
    if (ReferencePoint* const point = side != nullptr ? side->FindReferencePoint(drawn->GetKey()) : nullptr)
        return point;
    // The point was deleted: it leaves the mission, and this draw gives none.
    referencePoints.Remove(drawn);
    delete drawn;
    SaveName();
    return nullptr;
}

LatLonPoint TransitMission::LegPoint(const LatLonPoint& from, const LatLonPoint& to, uint16_t lowPercent,
                                     uint16_t spreadPercent)
{
    // The low share is limited first, so that 100 - lowPercent below cannot go negative. A low of
    // 90 with a spread of 40 becomes 90 with 10, which keeps the leg from passing its destination.
    if (lowPercent > 100)
        lowPercent = 100;
    if (lowPercent + spreadPercent > 100)
        spreadPercent = static_cast<uint16_t>(100 - lowPercent);
    const NavVector v = NavMath::Get_Vector(from, to);
    const int32_t percent = lowPercent + gam2arena::Random(spreadPercent);
    // Dividing before multiplying keeps the product from growing beyond the range itself, at the
    // cost of rounding down: a range of 1250 at 30 percent gives 12 * 30 = 360, not 375. A range
    // below 100 gives the starting point.
    return NavMath::Get_LatLonPoint_From_Vector(from, v.range / 100 * percent, v.bearing);
}

// ---- altitudes ----

int16_t TransitMission::GetPatrolAltitude(Unit* unit, uint16_t)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    int16_t low = 0;
    int16_t high = 0;
    unit->GetAltitudeEnvelope(TRANSIT_SETTING, low, high);
    // The patrol setting's envelope is used from opposite ends: a submarine takes the low value,
    // an aircraft the high one.
    return unit->GetTypeLetter() == 'U' ? low : high;
}

int16_t TransitMission::GetTargetAltitude(const Unit& unit, const MissionUnitRec& record) const
{
    const char letter = unit.GetTypeLetter();
    if (IsSurfaceTypeLetter(letter))
        return 0;
    int16_t first = 0;
    int16_t second = 0;
    unit.GetAttackAltitudes(record.targetClass, first, second);
    const bool submarine = letter == 'U';
    // Against a subsurface target the first attack altitude counts, and a submarine is held to -10
    // at the deepest: -15 becomes -10, while -6 stays -6. Against other classes the second
    // altitude counts, except that a submarine takes its fixed depth.
    if ((record.targetClass & ~CLASS_IGNORED) == CLASS_SUBSURFACE)
        return submarine && first < DEEPEST_AGAINST_SUBMARINES ? DEEPEST_AGAINST_SUBMARINES : first;
    return submarine ? TRANSIT_STEP_DEPTH_AGAINST_OTHERS : second;
}

int16_t TransitMission::GetTaskAltitude(Unit* unit, uint16_t targetID, uint32_t targetClass)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return 0;
    int16_t first = 0;
    int16_t second = 0;
    unit->GetAttackAltitudes(targetClass, first, second);
    const uint32_t c = targetClass & ~CLASS_IGNORED;
    // Unlike GetTargetAltitude, this applies no depth limit for submarines.
    if (c == CLASS_SUBSURFACE)
        return first;
    // Air and missile targets are met at their own altitude, with the first attack altitude as the
    // floor. With a floor of 5, a contact at 30 gives 30, while one at 3 or at 0 gives 5. If the
    // unit's side holds no such contact, the second attack altitude stands in for the contact's.
    if (c == CLASS_AIR || c == CLASS_MISSILE) {
        const SideContacts* const contacts = gam2arena::FindSide(unit->sideEntryID);
        const Contact* const contact = contacts != nullptr ? contacts->GetContact(targetID) : nullptr;
        const int16_t v = contact != nullptr ? contact->GetAltitude() : second;
        return v != 0 && v >= first ? v : first;
    }
    return unit->GetTypeLetter() == 'U' ? TRANSIT_STEP_DEPTH_AGAINST_OTHERS : first;
}

// ---- the step ----

void TransitMission::StepUnit(uint16_t unitID, uint8_t code)
{
    // A member of a group moves with its group; it only shadows.
    const auto [record, unit] = OpenUnitStep(unitID, SHADOW_STATES, TransitFlag::SUSPENDED);
    if (record == nullptr)
        return;
    // RELEASED and BUOY_RUN have no case, so a step event that arrives in those states moves
    // nothing here.
    switch (record->state) {
    case TransitState::NEW:
    case TransitState::TRAVEL:
    case TransitState::TRAVEL_TARGET:
        StepTravel(unitID, *unit, *record);
        break;
    case TransitState::INTERCEPT:
        // The event's code becomes the step's hold argument. LatLonPoint::None() asks for a fresh
        // plan, and the unit's present setting and altitude are the values the planning starts
        // from.
        StepIntercept(unitID, *unit, *record, LatLonPoint::None(), unit->GetPlantSetting(), unit->GetAltitude(),
                      code);
        break;
    case TransitState::SHADOW:
    case TransitState::SHADOW_BEGUN:
        StepShadow(unitID, *unit, *record);
        break;
    case TransitState::CLOSING:
        StepClosing(unitID, *unit, *record);
        break;
    case TransitState::FIGHTING:
        StepFighting(unitID, *unit, *record);
        break;
    case TransitState::JOINING:
        StepJoining(unitID, *unit, *record, code);
        break;
    case TransitState::APPROACH:
        StepApproach(unitID, *unit, *record, LatLonPoint::None(), unit->GetPlantSetting(), unit->GetAltitude(),
                     code);
        break;
    case TransitState::SEARCH_HOLD:
        StepSearchHold(unitID, *unit, *record);
        break;
    default:
        break;
    }
}

void TransitMission::RequeueUnlessStuck(uint16_t unitID) const
{
    // Requeueing has no delay, so a mission without points would otherwise fail its draw and step
    // again at once, without end. The flag breaks that circle.
    if ((missionFlags & TransitFlag::NO_DESTINATION) == 0)
        TransitStepRequeue(unitID);
}

bool TransitMission::OpenRun(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    // On false the caller must return without orders: the unit is still waiting for a path or has
    // one to finish, and a new path would cut that short.
    if (IsBusy(unit) || StandingMission::WakeAtPathEnd(unit))
        return false;
    SetUnitPosture(unitID, &record);
    return true;
}

void TransitMission::MoveTo(uint16_t unitID, Unit& unit, const LatLonPoint& point, int16_t setting,
                            int16_t altitude)
{
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, &unit, setting, altitude);
    GiveOnePointPath(unitID, point);
}

void TransitMission::StepTravel(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    if (IsBusy(unit))
        return;
    // This comes before the path-end wait, so a unit with a leader to rejoin turns at once instead
    // of finishing its leg. Clearing the path keeps StepJoining from waiting for the old leg's
    // end.
    if (record.savedLeaderID != 0) {
        record.ChangeState(TransitState::JOINING, record.targetID, record.targetClass);
        unit.ClearPath();
        TransitStepRequeue(unitID);
        return;
    }
    if (StandingMission::WakeAtPathEnd(unit))
        return;
    // An aircraft with a home base gets no travel leg; once its path is done it is sent to land.
    // One without a base travels like the other units.
    if (unit.GetTypeLetter() == 'P' && TransitStepHomeBaseOf(unit) != 0) {
        TransitStepSendHome(unitID, unit, record);
        return;
    }
    const ReferencePoint* const destination = DrawDestination();
    // A dropped id leads to another draw at the next step; an empty list leaves the unit without a
    // requeue.
    if (destination == nullptr) {
        RequeueUnlessStuck(unitID);
        return;
    }
    // Only part of the way is ordered: at a range of 10000 the leg is 2000 to 5900 long. The next
    // step draws afresh, so the unit may turn toward another point before reaching this one.
    GiveOnePointPath(unitID, LegPoint(unit.GetPosition(), destination->GetPosition(), TRANSIT_STEP_TRAVEL_LOW, TRAVEL_SPREAD));
    const int16_t altitude = GetPatrolAltitude(&unit, 0);
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, &unit, MoveSetting(unit), altitude);
    SetUnitPosture(unitID, &record);
}

void TransitMission::StepIntercept(uint16_t unitID, Unit& unit, MissionUnitRec& record, const LatLonPoint& point,
                                   int16_t setting, int16_t altitude, uint8_t hold)
{
    if (!OpenRun(unitID, unit, record))
        return;
    LatLonPoint to = point;
    bool planned = false;
    // Three ways in: no hold and no point plans an approach to the target; no hold with a point
    // flies to that point as given; a hold leaves planned false, which drops the target below.
    if (hold == 0 && point.IsNone()) {
        if (Contact* const contact = PlanTargetApproach(unit, record, to, setting, altitude)) {
            planned = true;
            contact->SetFirstDetection(1);
            // Within a nautical mile of the planned point, a contact that has an area needs
            // another kind of step. If it is not firm the unit closes on it; if it is firm but has
            // no side or no hostile act, the unit approaches it. A firm contact with both is still
            // intercepted.
            if (contact->GetArea() != nullptr &&
                NavMath::Get_Vector(unit.GetPosition(), to).range < CLOSE_ENOUGH) {
                if (!IsFirmContact(contact)) {
                    record.ChangeState(TransitState::CLOSING, contact->GetKey(), contact->GetTypeFlags());
                    TransitStepRequeue(unitID);
                    return;
                }
                if (contact->sideId == 0 || contact->hostileAct == 0) {
                    record.ChangeState(TransitState::APPROACH, contact->GetKey(), contact->GetTypeFlags());
                    TransitStepRequeue(unitID);
                    return;
                }
            }
        }
    } else if (hold == 0) {
        planned = true;
    }
    // Nothing to fly to: the target is zeroed, and the immediate step in TRAVEL chooses what the
    // unit does next.
    if (!planned) {
        record.ChangeState(TransitState::TRAVEL, 0, 0);
        TransitStepRequeue(unitID);
        return;
    }
    MoveTo(unitID, unit, to, setting, altitude);
}

void TransitMission::StepShadow(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    // SHADOW_BEGUN and SHADOW both come here; the state set tells KeepShadowing which states to
    // move between and that TRAVEL follows when shadowing ends.
    KeepShadowing(unitID, unit, record, SHADOW_REACH, SHADOW_STATES);
}

void TransitMission::StepClosing(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    if (IsBusy(unit) || StandingMission::WakeAtPathEnd(unit))
        return;
    Contact* const contact = StandingMission::FindTargetContact(unit, record);
    // Closing goes on unless one of the tests below changes it: a lost or refused contact ends in
    // TRAVEL, fresh news of a firm contact in INTERCEPT.
    int16_t next = TransitState::CLOSING;
    if (contact == nullptr) {
        next = TransitState::TRAVEL;
    } else if ((contact->conditionBits & TransitContact::NO_TARGET) != 0) {
        // The mark says that an interceptor is on its way. This unit gives up, so the mark must
        // go, or the contact would still count as covered.
        contact->stickyFlags &= static_cast<uint8_t>(~TransitContact::INTERCEPTOR);
        next = TransitState::TRAVEL;
    } else if (contact->changeBits != 0 && IsFirmContact(contact)) {
        next = TransitState::INTERCEPT;
    }
    // The contact is known to exist here, as this state is chosen only after the null test; the
    // same holds below, since a null contact has left through TRAVEL.
    if (next == TransitState::INTERCEPT) {
        record.ChangeState(TransitState::INTERCEPT, contact->GetKey(), contact->GetTypeFlags());
        RequeueUnlessStuck(unitID);
        return;
    }
    if (next == TransitState::TRAVEL) {
        record.ChangeState(TransitState::TRAVEL, 0, 0);
        RequeueUnlessStuck(unitID);
        return;
    }
    contact->SetFirstDetection(1);
    SetUnitPosture(unitID, &record);
    LatLonPoint to;
    contact->GetPosition(to);
    // Already at the placed position, the unit would get a leg of no length. A nudge toward a
    // drawn reference point keeps it moving; if the draw gives none, the position stays as it is.
    if (to == unit.GetPosition()) {
        if (const ReferencePoint* const destination = DrawDestination())
            to = LegPoint(unit.GetPosition(), destination->GetPosition(), NUDGE_LOW, NUDGE_SPREAD);
    }
    const bool aircraftOnSubmarine = unit.GetTypeLetter() == 'P' && record.targetClass == CLASS_SUBSURFACE;
    if (aircraftOnSubmarine) {
        const NavVector leg = NavMath::Get_Vector(unit.GetPosition(), to);
        // The leg is cut to 30 nautical miles on the same bearing: for a contact placed 45 away,
        // the aircraft stops after 30 and looks again from there.
        if (leg.range > SHADOW_REACH)
            to = NavMath::Get_LatLonPoint_From_Vector(unit.GetPosition(), SHADOW_REACH, leg.bearing);
    }
    MoveTo(unitID, unit, to, MoveSetting(unit), GetTargetAltitude(unit, record));
    // Only an uncertain or unidentified contact is searched for. The sensor is deployed only if
    // the path could be built, and SEARCH_HOLD is set only when a dipping sonar went down; with
    // any other answer the unit stays in CLOSING.
    if (aircraftOnSubmarine && (!IsFirmContact(contact) || contact->sideId == 0)) {
        PositionNode leg(to);
        if (Game2UI::BuildNavPath(unitID, &leg) &&
            DeployUnitSensor(&unit, contact->sideId == 0 ? 1 : 0) == DIPPING_SONAR_DOWN)
            record.state = TransitState::SEARCH_HOLD;
    }
}

void TransitMission::StepFighting(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    if (IsBusy(unit) || StandingMission::WakeAtPathEnd(unit))
        return;
    Contact* const contact = StandingMission::FindTargetContact(unit, record);
    LatLonPoint to = LatLonPoint::None();
    // This branch and the next change the state but leave the point at None, so the unit is
    // requeued below and stepped in its new state instead of getting a fighting leg.
    if (contact == nullptr || (contact->conditionBits & TransitContact::NO_TARGET) != 0) {
        record.ChangeState(TransitState::TRAVEL, 0, 0);
    } else if (!unit.HasContacts()) {
        record.ChangeState(TransitState::INTERCEPT, contact->GetKey(), contact->GetTypeFlags());
    } else {
        // An aircraft fights while drawing back toward its base; other units, and aircraft whose
        // base is not found, head for a drawn reference point.
        const Unit* const home = unit.GetTypeLetter() == 'P' ? gam2arena::FindUnit(TransitStepHomeBaseOf(unit)) : nullptr;
        if (home != nullptr && TransitStepHomeBaseOf(unit) != 0)
            to = home->GetPosition();
        else if (const ReferencePoint* const destination = DrawDestination())
            to = destination->GetPosition();
    }
    // Also reached while still FIGHTING, when the draw gave no point. The unit then tries again,
    // unless the list is empty.
    if (to.IsNone()) {
        RequeueUnlessStuck(unitID);
        return;
    }
    // At a range of 8000 the leg is 800 to 2320 long.
    to = LegPoint(unit.GetPosition(), to, FIGHT_LOW, FIGHT_SPREAD);
    SetUnitPosture(unitID, &record);
    MoveTo(unitID, unit, to, MoveSetting(unit), GetTaskAltitude(&unit, record.targetID, record.targetClass));
}

void TransitMission::StepJoining(uint16_t unitID, Unit& unit, MissionUnitRec& record, uint8_t hold)
{
    if (IsBusy(unit))
        return;
    // Aircraft do not join a group. They are sent home here, before the path-end test, so an
    // unfinished leg does not hold them back.
    if (unit.GetTypeLetter() == 'P') {
        TransitStepSendHome(unitID, unit, record);
        return;
    }
    if (StandingMission::WakeAtPathEnd(unit))
        return;
    SetUnitPosture(unitID, &record);
    const int16_t altitude = GetPatrolAltitude(&unit, 0);
    const int16_t firstSetting = MoveSetting(unit);
    int16_t setting = firstSetting;
    const uint16_t escortedID = record.savedLeaderID;
    Unit* const escorted = gam2arena::FindUnit(escortedID);
    // The unit to join is gone. The saved group must be cleared before the change to TRAVEL,
    // because StepTravel sends a record with savedLeaderID still set straight back to JOINING.
    if (escorted == nullptr) {
        record.ClearSavedGroup();
        record.ChangeState(TransitState::TRAVEL, 0, 0);
        TransitStepRequeue(unitID);
        return;
    }
    LatLonPoint to;
    if (hold == 0) {
        const LatLonPoint from = unit.GetPosition();
        const LatLonPoint escortedAt = escorted->GetPosition();
        bool solved = false;
        LatLonPoint meeting;
        // Settings are tried from the slowest up, from 0 for a submarine and 1 for others through
        // 3. The first one with a meeting point the unit can reach wins, so it goes no faster than
        // needed. If none does, the first setting stays in use.
        for (int16_t trial = firstSetting; trial <= HIGHEST_SETTING && !solved; ++trial) {
            const uint16_t speed = unit.GetMaxSpeedAtAltitude(trial, altitude);
            int32_t course = 0;
            int32_t seconds = 0;
            // Set anew for each trial, so a failed trial leaves nothing behind for the next one.
            LatLonPoint point = escortedAt;
            if (ComputeIntercept(escortedAt, escorted->GetCourse(), escorted->speed, from, &course, speed, &seconds,
                                 &point) &&
                unit.CanReachPoint(point, speed, altitude)) {
                solved = true;
                meeting = point;
                setting = trial;
            }
        }
        const NavVector toEscorted = NavMath::Get_Vector(from, escortedAt);
        if (!solved) {
            // Without a meeting point the unit goes a quarter of the way toward where the escorted
            // unit is now and tries again from there: 40 miles apart gives a leg of 10.
            to = NavMath::Get_LatLonPoint_From_Vector(from, toEscorted.range / 4, toEscorted.bearing);
        } else {
            const NavVector toMeeting = NavMath::Get_Vector(from, meeting);
            // The distance that counts is the one to the meeting point, not to the escorted unit.
            // The unit is not requeued after joining, since a group member moves with its group.
            if (toMeeting.range <= JOIN_DISTANCE) {
                gam2grp::JoinGroup(escortedID, unitID, 0);
                record.ClearSavedGroup();
                record.ChangeState(TransitState::TRAVEL, 0, 0);
                return;
            }
            // Normally the leg is a quarter of the way to the meeting point, so the solution is
            // renewed as the other unit moves. If that unit is nearer than the quarter, half the
            // way straight to it is taken. With the meeting 100 miles off, a unit 16 away gives 8
            // toward it, and one 60 away gives 25 toward the meeting.
            const int32_t quarter = toMeeting.range / 4;
            if (toEscorted.range < quarter)
                to = NavMath::Get_LatLonPoint_From_Vector(from, toEscorted.range / 2, toEscorted.bearing);
            else
                to = NavMath::Get_LatLonPoint_From_Vector(from, quarter, toMeeting.bearing);
        }
    } else {
        // On a hold no meeting is computed; the unit makes a small move toward a drawn reference
        // point and stays in JOINING.
        const ReferencePoint* const destination = DrawDestination();
        if (destination == nullptr) {
            RequeueUnlessStuck(unitID);
            return;
        }
        to = LegPoint(unit.GetPosition(), destination->GetPosition(), NUDGE_LOW, JOIN_HOLD_SPREAD);
    }
    MoveTo(unitID, unit, to, setting, altitude);
}

void TransitMission::StepApproach(uint16_t unitID, Unit& unit, MissionUnitRec& record, const LatLonPoint& point,
                                  int16_t setting, int16_t altitude, uint8_t hold)
{
    if (!OpenRun(unitID, unit, record))
        return;
    // Without a hold: to the given point, or the planned approach to the
    // target; with one: a nudge toward a destination drawn at random.
    LatLonPoint to = point;
    // The plan is made only without a hold and without a given point; otherwise the short circuit
    // skips it and the given setting and altitude stand.
    bool planned = hold == 0 && (!point.IsNone() || PlanTargetApproach(unit, record, to, setting, altitude) != nullptr);
    if (hold != 0) {
        if (const ReferencePoint* const destination = DrawDestination()) {
            to = LegPoint(unit.GetPosition(), destination->GetPosition(), NUDGE_LOW, NUDGE_SPREAD);
            planned = true;
        }
    }
    if (!planned) {
        // With NO_DESTINATION set, the record stays in APPROACH and the unit is not requeued,
        // which avoids the endless stepping that RequeueUnlessStuck also prevents.
        if ((missionFlags & TransitFlag::NO_DESTINATION) == 0) {
            record.ChangeState(TransitState::TRAVEL, 0, 0);
            TransitStepRequeue(unitID);
        }
        return;
    }
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, &unit, setting, altitude);
    PositionNode leg(to);
    // Against a subsurface target the buoy drop is tied to the path point itself, so it must be
    // added before the path is handed over. The direct state change keeps the target in the
    // record; for other classes the unit remains in APPROACH.
    if (record.targetClass == CLASS_SUBSURFACE) {
        leg.AddEvent(MakeDropSonobuoyEvent(unitID, 0, 0));
        record.state = TransitState::BUOY_RUN;
    }
    Game2UI::SetUnitPath(unitID, &leg);
}

void TransitMission::StepSearchHold(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    if (IsBusy(unit))
        return;
    // While a path is left, the step only hangs its own next event on the last point, so the hold
    // starts at the end of the path and not now. SetTime replaces the zero given at creation with
    // the 120 seconds.
    if (PositionNode* const first = unit.GetPath()) {
        if (Event* const event = MakeMissionUnitEvent(unitID, GameTime(0))) {
            event->SetTime(GameTime(SEARCH_HOLD_SECONDS));
            first->LastOfChain()->AddEvent(event);
        }
        return;
    }
    // No path is left, so the hold is over: the unit is put back at the altitude and speed for
    // moving on its target.
    SetUnitPosture(unitID, &record);
    const int16_t altitude = GetTargetAltitude(unit, record);
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, &unit, MoveSetting(unit), altitude);
    // Set directly to keep the target, which StepClosing needs to find the contact again; the
    // requeue makes it run at once.
    record.state = TransitState::CLOSING;
    TransitStepRequeue(unitID);
}
