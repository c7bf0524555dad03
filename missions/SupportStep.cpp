// SupportStep.cpp: the support mission's unit step by record state (travel,
// shadow, close, watch, approach, joining), the draw of a reference point and
// of a point along a leg. Each step gives the unit at most one leg (altitude,
// speed and a one-point path) and arranges the unit's next step: on the last
// point of its path, or at once.
#include "missions/SupportMission.h"

#include <string>

#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/Intercept.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/PatrolMission.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "missions/gam2grp.h"
#include "units/Game2UI.h"
#include "units/PositionNode.h"
#include "units/ReferencePoint.h"
#include "units/SimObject.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Speed rows of a leg.
constexpr int16_t SUPPORT_STEP_SLOW_SETTING = 0;
// Boats start from the slow row and other units from this one, see StartingSetting. StepJoining
// climbs from there until an intercept works.
constexpr int16_t SUPPORT_STEP_CRUISE_SETTING = 1;
// Last row that StepJoining tries, itself included. A submarine can therefore try rows 0 to 3,
// another unit rows 1 to 3.
constexpr int16_t TOP_SETTING = 3;
// Parts of the leg toward a drawn point (percent of its length, low and
// span): travel, closing with a code, watch, approach, joining with a code.
constexpr int32_t SUPPORT_STEP_TRAVEL_LOW = 20, TRAVEL_SPAN = 80;
constexpr int32_t SUPPORT_STEP_SHORT_LOW = 5, SUPPORT_STEP_SHORT_SPAN = 10;
constexpr int32_t WATCH_LOW = 5, WATCH_SPAN = 60;
constexpr int32_t APPROACH_LOW = 40, APPROACH_SPAN = 50;
constexpr int32_t JOIN_LOW = 5, JOIN_SPAN = 5;
// A submarine closing on a contact comes up to this depth one time in five.
constexpr int16_t CLOSING_DEPTH = -2;
constexpr uint16_t CLOSING_DEPTH_CHANCE = 5;
// Contact conditionBits: no target for missions any more.
constexpr uint32_t SUPPORT_STEP_CONTACT_FINISHED = 0x8;

bool SupportStepIsSubmarine(const Unit& unit) { return unit.GetTypeLetter() == 'U'; }

// Setting for legs that no intercept or approach plan has given a speed: row 0 for type letter
// 'U', row 1 for the rest.
int16_t StartingSetting(const Unit& unit) { return SupportStepIsSubmarine(unit) ? SUPPORT_STEP_SLOW_SETTING : SUPPORT_STEP_CRUISE_SETTING; }

// The event carries time 0 and is posted whatever the mission flags say. Where the draw of a point
// may have failed, use Requeue instead, which stops once the points are used up.
void SupportStepPostStepNow(uint16_t unitID) { PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0))); }

// Null has two causes, and sideFound tells them apart: false when the side has no contacts record
// at all, true when the record exists but lacks the target. StepClose gives up the target only in
// the second case.
Contact* FindRecordContact(const Unit& unit, const MissionUnitRec& record, bool& sideFound)
{
    SideContacts* const contacts = gam2arena::FindSide(unit.sideEntryID);
    sideFound = contacts != nullptr;
    return contacts != nullptr ? contacts->GetContact(record.targetID) : nullptr;
}

// The null test comes first, so a caller that gets false may dereference the contact.
bool SupportStepIsGone(const Contact* contact) { return contact == nullptr || (contact->conditionBits & SUPPORT_STEP_CONTACT_FINISHED) != 0; }

} // namespace

// ---- the step ----

void SupportMission::StepUnit(uint16_t unitID, uint8_t code)
{
    // A member moves with its group or base; it is stepped here only while
    // it shadows a contact on its own.
    const auto [record, unit] = OpenUnitStep(unitID, SHADOW_STATES, MissionFlag::DELAYED_START);
    if (record == nullptr)
        return;
    // Several handlers change the state and queue another step instead of moving; that next step
    // then comes through this switch to the handler of the new state.
    switch (record->state) {
    case SupportState::ADDED:
    case SupportState::TRAVEL:
        StepTravel(record, unit);
        break;
    case SupportState::SHADOW:
    case SupportState::SHADOW_BEGUN:
        StepShadow(record, unit);
        break;
    case SupportState::CLOSING:
        // With NO_DESTINATION the handler looks for an aim itself. The unit's present altitude and
        // plant setting are only starting values, kept when the aim is a drawn point and replaced
        // when an approach is planned.
        StepClose(record, unit, NO_DESTINATION, unit->GetAltitude(), unit->GetPlantSetting(), code);
        break;
    case SupportState::WATCHING:
        StepWatch(record, unit);
        break;
    case SupportState::APPROACHING:
        StepApproach(record, unit);
        break;
    case SupportState::JOINING:
        StepJoining(record, unit, code);
        break;
    default:
        break;   // states of the base and of other missions: left alone
    }
}

// True means the unit has neither a path nor a request for one, so the caller may order a new leg.
// On false the caller must return without changing anything.
bool SupportMission::OpenStep(Unit* unit)
{
    if ((unit->GetStateFlags() & SimObject::PATH_REQUESTED) != 0)
        return false;
    if (PositionNode* const path = unit->GetPath()) {
        // The event hangs on the last node of the chain, so a path of several points is sailed to
        // its end before the unit is stepped again.
        path->LastOfChain()->AddEvent(MakeMissionUnitEvent(unit->GetID(), GameTime(0)));
        return false;
    }
    return true;
}

// Altitude is ordered before speed, and the same altitude goes into the speed order and the path
// node, so the three agree.
void SupportMission::OrderMove(Unit* unit, const LatLonPoint& point, int16_t altitude, int16_t setting)
{
    const uint16_t unitID = unit->GetID();
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, unit, setting, altitude);
    PositionNode* leg = new PositionNode(point, altitude);
    Game2UI::SetUnitPath(unitID, leg);
    // The local node is released here after the path call; callers of OrderMove have nothing to
    // free.
    DeletePositionNodes(&leg);
}

// Without the flag test a unit with no points left would post itself a step at time 0, fail its
// draw and post again without end.
void SupportMission::Requeue(uint16_t unitID)
{
    if ((missionFlags & POINTS_USED_UP) == 0)
        SupportStepPostStepNow(unitID);
}

// Null means either that no points remain, with POINTS_USED_UP set, or that the drawn point was
// stale and has just been dropped. Requeue tells the two apart by the flag, so a stale draw leads
// to another try.
ReferencePoint* SupportMission::DrawDestination()
{
    uint16_t count = 0;
    for (const IDNode* id = SupportPoints.First(); id != nullptr; id = id->GetNext())
        ++count;
    if (count == 0) {
        // One line for the log however many units still try a draw before
        // the side pass deletes the mission.
        if ((missionFlags & POINTS_USED_UP) == 0) {
            // Set before the message goes out; the same bit keeps the line from being logged twice
            // and makes Requeue stop.
            missionFlags |= POINTS_USED_UP;
            const std::string line = std::string(name != nullptr ? name : "") + ResourceString(POINTS_GONE_TEXT);
            PostToMessageLog(line.c_str());
        }
        return nullptr;
    }
    IDNode* id = SupportPoints.First();
    // The draw is the number of links to walk from the first node. With four points and a draw of
    // 2 the loop advances twice and ends on the third; a draw of 0 keeps the first.
    for (uint16_t r = gam2arena::Random(count); r > 0 && id->GetNext() != nullptr; --r)
        id = id->GetNext();
    if (ReferencePoint* const point = side != nullptr ? side->FindReferencePoint(id->GetKey()) : nullptr)
        return point;
    // The side deleted the point: the mission forgets it.
    SupportPoints.Remove(id);
    delete id;
    SaveName();
    // Other points may still be listed. With three points of which one is stale, this call leaves
    // two and the caller's next step draws among those.
    return nullptr;
}

LatLonPoint SupportMission::LegPoint(const LatLonPoint& from, const LatLonPoint& to, int32_t low, int32_t span)
{
    return PatrolMission::PointAlongLeg(from, to, low, span);
}

// ---- handlers by state ----

const ReferencePoint* SupportMission::StartLegToPoint(uint16_t unitID, MissionUnitRec* record)
{
    // Posture comes before the draw, so it is set even when no point is found. On null the step
    // has already been requeued where that is useful, and the caller only returns.
    SetUnitPosture(unitID, record);
    const ReferencePoint* const point = DrawDestination();
    if (point == nullptr)
        Requeue(unitID);
    return point;
}

void SupportMission::StepTravel(MissionUnitRec* record, Unit* unit)
{
    const uint16_t unitID = unit->GetID();
    if (record->savedLeaderID != 0) {
        // Sent away from its group: it goes back first.
        record->ChangeState(SupportState::JOINING, 0, 0);
        // A remaining path would make OpenStep in the joining handler wait for its end; clearing
        // it lets the return begin with the step posted next.
        unit->ClearPath();
        SupportStepPostStepNow(unitID);
        return;
    }
    if (!OpenStep(unit))
        return;
    const ReferencePoint* const point = StartLegToPoint(unitID, record);
    if (point == nullptr)
        return;
    LatLonPoint destination;
    // The first leg runs the whole way to the point. Later legs stop somewhere from 20 percent of
    // the distance on, so the unit turns at varying places.
    if (record->state == SupportState::ADDED) {
        destination = point->GetPosition();
        // Changed only after a successful draw: a unit whose draw failed is still ADDED and gets
        // its full first leg on the next try.
        record->state = SupportState::TRAVEL;
    } else {
        destination = LegPoint(unit->GetPosition(), point->GetPosition(), SUPPORT_STEP_TRAVEL_LOW, TRAVEL_SPAN);
    }
    OrderMove(unit, destination, GetPatrolAltitude(unit, 0), StartingSetting(*unit));
}

void SupportMission::StepShadow(MissionUnitRec* record, Unit* unit)
{
    KeepShadowing(unit->GetID(), *unit, *record, SHADOW_REACH, SHADOW_STATES);
}

// The aim is chosen in order: a nonzero code takes a short leg toward a drawn point, then a given
// destination is used as it is, and otherwise the record's contact decides.
void SupportMission::StepClose(MissionUnitRec* record, Unit* unit, const LatLonPoint& destination, int16_t altitude,
                               int16_t setting, uint8_t code)
{
    if (!OpenStep(unit))
        return;
    const uint16_t unitID = unit->GetID();
    SetUnitPosture(unitID, record);
    // Stays NO_DESTINATION on the branches that find nothing to steer for, which is what the test
    // before OrderMove relies on to step the unit again instead of moving it.
    LatLonPoint aim = NO_DESTINATION;
    if (code != 0) {
        if (const ReferencePoint* const point = DrawDestination())
            aim = LegPoint(unit->GetPosition(), point->GetPosition(), SUPPORT_STEP_SHORT_LOW, SUPPORT_STEP_SHORT_SPAN);
    } else if (destination == NO_DESTINATION) {
        bool sideFound = false;
        Contact* const contact = FindRecordContact(*unit, *record, sideFound);
        if (sideFound && contact == nullptr) {
            record->ChangeState(SupportState::TRAVEL, 0, 0);
        } else if (contact != nullptr) {
            switch (TriageClose(contact, unitID)) {
            case SupportState::CLOSING: {
                uint32_t planned = 0;
                uint32_t time = 0;
                LatLonPoint point;
                // Fills the setting, altitude, time and meeting point. A time of 0 is taken as no
                // approach, and the unit goes back to travel.
                PlanApproach(contact, unit, static_cast<uint16_t>(record->state), planned, altitude, time, point);
                if (time == 0) {
                    record->ChangeState(SupportState::TRAVEL, 0, 0);
                    break;
                }
                contact->SetFirstDetection(1);
                // Near the meeting point the state becomes APPROACHING, but the planned leg is
                // still ordered below; StepApproach takes over from the following step.
                if (contact->GetArea() != nullptr &&
                    NavMath::Get_Vector(unit->GetPosition(), point).range < NEAR_REACH)
                    record->ChangeState(SupportState::APPROACHING, contact->GetKey(), contact->GetTypeFlags());
                aim = point;
                setting = static_cast<int16_t>(planned);
                break;
            }
            // No aim is set here, so the unit is requeued and its first watch leg comes from
            // StepWatch.
            case SupportState::WATCHING:
                record->ChangeState(SupportState::WATCHING, contact->GetKey(), contact->GetTypeFlags());
                break;
            default:
                record->ChangeState(SupportState::TRAVEL, 0, 0);
                break;
            }
        }
    } else {
        aim = destination;
    }
    if (aim == NO_DESTINATION) {
        Requeue(unitID);
        return;
    }
    // Applied last, so it replaces a planned altitude too. The random number is drawn for
    // submarines only.
    if (SupportStepIsSubmarine(*unit) && gam2arena::Random(CLOSING_DEPTH_CHANCE) == 0)
        altitude = CLOSING_DEPTH;
    OrderMove(unit, aim, altitude, setting);
}

void SupportMission::StepWatch(MissionUnitRec* record, Unit* unit)
{
    if (!OpenStep(unit))
        return;
    const uint16_t unitID = unit->GetID();
    Contact* const contact = StandingMission::FindTargetContact(*unit, *record);
    // A lost or finished contact must be sorted out before IsWatchOverdue, which takes it by
    // reference.
    if (SupportStepIsGone(contact)) {
        record->ChangeState(SupportState::TRAVEL, 0, 0);
        Requeue(unitID);
        return;
    }
    // A watch that has lasted too long turns back into closing on the same contact, where
    // TriageClose judges it anew.
    if (IsWatchOverdue(*contact)) {
        record->ChangeState(SupportState::CLOSING, contact->GetKey(), contact->GetTypeFlags());
        Requeue(unitID);
        return;
    }
    const ReferencePoint* const point = StartLegToPoint(unitID, record);
    if (point == nullptr)
        return;
    OrderMove(unit, LegPoint(unit->GetPosition(), point->GetPosition(), WATCH_LOW, WATCH_SPAN),
              GetWatchAltitude(unit), StartingSetting(*unit));
}

void SupportMission::StepApproach(MissionUnitRec* record, Unit* unit)
{
    if (!OpenStep(unit))
        return;
    const uint16_t unitID = unit->GetID();
    Contact* const contact = StandingMission::FindTargetContact(*unit, *record);
    // Any change bit on the contact makes the running approach out of date, so it goes back to
    // CLOSING to be planned again; a contact that is gone sends the unit to travel.
    if (SupportStepIsGone(contact) || contact->changeBits != 0) {
        if (SupportStepIsGone(contact))
            record->ChangeState(SupportState::TRAVEL, 0, 0);
        else
            record->ChangeState(SupportState::CLOSING, contact->GetKey(), contact->GetTypeFlags());
        SupportStepPostStepNow(unitID);
        return;
    }
    SetUnitPosture(unitID, record);
    const LatLonPoint here = unit->GetPosition();
    LatLonPoint aim;
    contact->GetPosition(aim);
    if (aim == here) {
        // Standing on the plot: cast about toward a point of the mission.
        if (const ReferencePoint* const point = DrawDestination())
            aim = point->GetPosition();
    }
    // The leg starts at 40 percent with a span of 50, so the unit stops short of the plotted
    // position and looks at the contact again from there.
    OrderMove(unit, LegPoint(here, aim, APPROACH_LOW, APPROACH_SPAN), GetPatrolAltitude(unit, 0),
              StartingSetting(*unit));
}

void SupportMission::StepJoining(MissionUnitRec* record, Unit* unit, uint8_t code)
{
    const uint16_t unitID = unit->GetID();
    // Tested ahead of the plane branch, which does not go through OpenStep and would otherwise act
    // while a path request is pending.
    if ((unit->GetStateFlags() & SimObject::PATH_REQUESTED) != 0)
        return;
    if (unit->GetTypeLetter() == 'P') {
        // A plane does not form up again: it goes back to its legs.
        record->ClearSavedGroup();
        record->ChangeState(SupportState::TRAVEL, 0, 0);
        SupportStepPostStepNow(unitID);
        return;
    }
    if (!OpenStep(unit))
        return;
    SetUnitPosture(unitID, record);
    const int16_t altitude = GetPatrolAltitude(unit, 0);
    const int16_t start = StartingSetting(*unit);
    const uint16_t escortID = record->savedLeaderID;
    const Unit* const escort = gam2arena::FindUnit(escortID);
    // The leader no longer exists. The saved group must be cleared with the state change, or
    // StepTravel would see savedLeaderID and send the unit straight back here.
    if (escort == nullptr) {
        record->ClearSavedGroup();
        record->ChangeState(SupportState::TRAVEL, 0, 0);
        SupportStepPostStepNow(unitID);
        return;
    }
    const LatLonPoint here = unit->GetPosition();
    if (code != 0) {
        const ReferencePoint* const point = DrawDestination();
        if (point == nullptr) {
            Requeue(unitID);
            return;
        }
        OrderMove(unit, LegPoint(here, point->GetPosition(), JOIN_LOW, JOIN_SPAN), altitude, start);
        return;
    }
    const LatLonPoint escortAt = escort->GetPosition();
    bool found = false;
    int16_t setting = start;
    LatLonPoint meeting;
    // Rows are tried from the lowest up, and the first one that gives a meeting point the unit can
    // also reach wins, so no more speed is ordered than the meeting needs.
    for (int16_t row = start; row <= TOP_SETTING && !found; ++row) {
        const uint16_t speed = unit->GetMaxSpeedAtAltitude(row, altitude);
        int32_t course = 0;
        int32_t seconds = 0;
        LatLonPoint point = escortAt;
        if (ComputeIntercept(escortAt, escort->GetCourse(), escort->speed, here, &course, speed, &seconds,
                                     &point) &&
            unit->CanReachPoint(point, speed, altitude)) {
            found = true;
            setting = row;
            meeting = point;
        }
    }
    const NavVector toEscort = NavMath::Get_Vector(here, escortAt);
    LatLonPoint destination;
    if (!found) {
        // No row works: go a quarter of the way toward the leader's present position at the
        // starting setting, then try again. At a distance of 40 the leg is 10.
        destination = NavMath::Get_LatLonPoint_From_Vector(here, toEscort.range / 4, toEscort.bearing);
    } else {
        const NavVector toMeeting = NavMath::Get_Vector(here, meeting);
        // Close enough to the meeting point to form up. The saved group is cleared after the join
        // so that the travel state does not start another return; no leg is ordered and no step
        // posted here.
        if (toMeeting.range <= JOIN_REACH) {
            gam2grp::JoinGroup(escortID, unitID, 0);
            record->ClearSavedGroup();
            record->ChangeState(SupportState::TRAVEL, 0, 0);
            return;
        }
        const int32_t quarter = toMeeting.range / 4;
        // A meeting point more than four times as far off as the leader would give too long a leg.
        // With the meeting at 100 and the leader at 20, the quarter of 25 exceeds 20 and the leg
        // is 10; with the meeting at 40 the quarter of 10 stands.
        destination = quarter > toEscort.range
                          ? NavMath::Get_LatLonPoint_From_Vector(here, toEscort.range / 2, toMeeting.bearing)
                          : NavMath::Get_LatLonPoint_From_Vector(here, quarter, toMeeting.bearing);
    }
    OrderMove(unit, destination, altitude, setting);
}
