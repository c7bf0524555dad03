// ReconContacts.cpp: how a recon mission reacts to the contacts of its
// side: what each contact is worth and the task filed for it, the free unit
// sent to look at an enemy facility, and the contact route states in which a
// unit engages, closes on, shadows or attacks its contact before it returns
// to the point route.
//
// Contact fields as read here: the mission marks are `stickyFlags` (0x1 a
// unit was sent, 0x2 a unit is on it), the new flag and the recheck word are
// `changeBits`, the first and second status marks `hostileAct` and
// `bandFlag`, the lost bit is 0x8 of `conditionBits`.
#include "missions/ContactClasses.h"
#include "missions/ReconMission.h"

#include <cstdint>

#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "units/Game2UI.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/ReferencePoint.h"
#include "units/SimObject.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2grp.h"

namespace {

// Contact class bits.
constexpr uint32_t CLASS_MOVING = 0x180F;   // surface, subsurface, air, missile, torpedoes

constexpr uint32_t RECON_CONTACTS_STATUS_LOST = 0x8;
constexpr uint8_t RECON_CONTACTS_MARK_SENT = 0x1;
constexpr uint8_t MARK_ON_IT = 0x2;

constexpr uint8_t RECON_CONTACTS_RELATION_HOSTILE = 1;
constexpr uint8_t RECON_CONTACTS_RELATION_FRIENDLY = 2;

// Classification answers.
constexpr uint16_t RECON_CONTACTS_ENGAGE = 1;
constexpr uint16_t RECON_CONTACTS_INVESTIGATE = 2;
// Checked again as often as a contact to engage, but its task goes to a chain of its own.
constexpr uint16_t RECON_CONTACTS_WATCH = 5;

// Task priorities.
constexpr uint16_t RECON_CONTACTS_PRIORITY_MISSILE = 100;
constexpr uint16_t RECON_CONTACTS_PRIORITY_AIR = 90;
constexpr uint16_t RECON_CONTACTS_PRIORITY_OTHER = 80;
constexpr uint16_t PRIORITY_LOW = 10;

// Within this of the intercept point (range units) the closing unit shadows
// or attacks.
constexpr int32_t INTERCEPT_CLOSE = RANGE_PER_NM;
// Review delays of a friendly contact, seconds.
constexpr uint32_t FRIENDLY_REVIEW = 3600;
// Propulsion setting of a shadowing leg.
constexpr int16_t SHADOW_SETTING = 2;
// Percent of the way to a recon point a unit without a target heads for.
constexpr int32_t TOWARD_LOW = 5;
constexpr int32_t TOWARD_SPAN = 10;

// A lost contact is out of reach for classification, and closing or shadowing units drop it.
bool ReconContactsIsLost(const Contact& contact) { return (contact.conditionBits & RECON_CONTACTS_STATUS_LOST) != 0; }

// The contact is still to be followed: side unknown, or nothing new of it.
bool IsQuiet(const Contact& contact) { return contact.sideId == 0 || contact.changeBits == 0; }

bool ReconContactsIsIdentified(const Contact& contact) { return contact.identifiedAs != 0; }

void ReconContactsWakeNow(uint16_t unitID) { PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0))); }

// Inserts the task by priority; a task the chain already holds for the
// contact is dropped.
void File(MissionTaskChain& chain, MissionTask* task)
{
    // File takes ownership of the task: it ends up either in the chain or deleted, so the caller
    // must not use the pointer afterwards.
    if (!InsertTaskInOrder(chain, task))
        delete task;
}

} // namespace

// ---- classification and tasks ----

void ReconMission::ConsiderContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr)
        return;
    // Units already working on the contact are rechecked before it is classified, because the
    // recheck can clear the mark tested below for a new investigation.
    if (contact->stickyFlags != 0 && contact->changeBits != 0)
        RecheckTaskedUnits(contact);
    switch (ClassifyContact(contact, scanned)) {
    case RECON_CONTACTS_ENGAGE:
        ScheduleContactCheck(contact, RECON_CONTACTS_ENGAGE);
        File(engageTasks, MakeTask(contact));
        break;
    case RECON_CONTACTS_INVESTIGATE:
        ScheduleContactCheck(contact, RECON_CONTACTS_INVESTIGATE);
        // No second investigation is filed while a unit has been sent or is on the contact. The
        // next check is scheduled either way, so the contact comes up again once the marks are
        // gone.
        if ((contact->stickyFlags & (RECON_CONTACTS_MARK_SENT | MARK_ON_IT)) == 0)
            File(keptTasks, MakeTask(contact));
        break;
    case RECON_CONTACTS_WATCH:
        ScheduleContactCheck(contact, RECON_CONTACTS_WATCH);
        File(watchTasks, MakeTask(contact));
        break;
    default:
        // A contact that calls for no task still gets a next check time, with the longer delays of
        // the last row.
        ScheduleContactCheck(contact, 0);
        break;
    }
}

// Answers which task the contact calls for, or 0 for none. The tests run from the narrowest case
// to the widest, and later ones rely on the earlier returns, so their order matters.
uint16_t ReconMission::ClassifyContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr || contact->GetTypeFlags() == 0 || !IsContactInReach(contact, scanned))
        return 0;
    const uint32_t c = contact->GetTypeFlags();
    if (contact->sideId == 0) {
        // A missile of unknown side is watched only once it counts as launched and while its
        // second status mark is clear.
        if ((c & CLASS_MISSILE) != 0 && contact->bandFlag == 0)
            return IsLaunched(contact) ? RECON_CONTACTS_WATCH : 0;
        if ((c & CLASS_AIR) != 0)
            return 0;
        if (contact->typeLetter != 'F')
            return contact->hostileAct != 0 && contact->bandFlag == 0 && IsPlainContact(contact) ? RECON_CONTACTS_ENGAGE : 0;
        // An 'F' contact of unknown side is worth a look, whatever its status marks say.
        return RECON_CONTACTS_INVESTIGATE;
    }
    // From here on the side is known. Without a side of our own to ask, or with any relation other
    // than hostile, the contact is left alone.
    if (side == nullptr || side->GetRelation(contact->sideId) != RECON_CONTACTS_RELATION_HOSTILE)
        return 0;
    if ((c & CLASS_MISSILE) != 0)
        return IsLaunched(contact) ? RECON_CONTACTS_WATCH : 0;
    // Of the moving classes left after missiles, only plain air contacts are engaged; hostile
    // ships and submarines give no task here.
    if ((c & CLASS_MOVING) != 0)
        return (c & CLASS_AIR) != 0 && IsPlainContact(contact) ? RECON_CONTACTS_ENGAGE : 0;
    // What gets this far is an 'F' contact, since IsContactInReach turns away any other that is
    // neither air nor missile. A plain one can be engaged at once; otherwise a unit must look at
    // it first.
    return IsPlainContact(contact) ? RECON_CONTACTS_ENGAGE : RECON_CONTACTS_INVESTIGATE;
}

bool ReconMission::IsContactInReach(Contact* contact, SideContacts*)
{
    if (contact == nullptr || ReconContactsIsLost(*contact))
        return false;
    // For 'F' contacts no distance or sensor is considered. An identified one always counts as in
    // reach; an unidentified one drops out once its side is known and something new is noted of
    // it.
    if (contact->typeLetter == 'F') {
        if (ReconContactsIsIdentified(*contact))
            return true;
        return contact->sideId == 0 || contact->changeBits == 0;
    }
    const uint32_t c = contact->GetTypeFlags();
    // Other contacts must be air or missile, and at least one unit must be scanning them, as
    // answered by FirstUnitScanning.
    if ((c & (CLASS_AIR | CLASS_MISSILE)) == 0)
        return false;
    // The contact's own position, not a point of its area.
    const LatLonPoint where = contact->PositionObject::GetPosition();
    const bool courseKnown = (contact->knownBits & ContactKnown::COURSE) != 0;
    // The stored course is in whole degrees and is scaled to the angle unit. It is passed even
    // when unknown, with courseKnown telling whether it means anything.
    return FirstUnitScanning(c, where, courseKnown, static_cast<int32_t>(contact->course) * ANGLE_PER_DEGREE,
                             BearingFrom::CONTACT) != nullptr;
}

// Builds a new task that the caller owns; File takes it over from there. The task holds the
// contact's key, not a pointer, so it has to be looked up again when the task is used.
MissionTask* ReconMission::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = contact->GetTypeFlags();
    auto* const task = new MissionTask(contact->GetKey());
    // The first matching class decides, so a contact with both missile and air bits gets 100, not
    // 90. Torpedoes must be tested before the general moving test. Contacts that do not move get
    // 80; surface and subsurface ones fall to 10.
    if ((c & CLASS_MISSILE) != 0)
        task->priority = RECON_CONTACTS_PRIORITY_MISSILE;
    else if ((c & CLASS_TORPEDO) != 0)
        task->priority = PRIORITY_LOW;
    else if ((c & CLASS_AIR) != 0)
        task->priority = RECON_CONTACTS_PRIORITY_AIR;
    else if ((c & CLASS_MOVING) == 0)
        task->priority = RECON_CONTACTS_PRIORITY_OTHER;
    else
        task->priority = PRIORITY_LOW;
    FillTaskEstimate(task, contact, c & ~CLASS_IGNORED);
    return task;
}

void ReconMission::ScheduleContactCheck(Contact* contact, uint16_t decision)
{
    if (contact == nullptr)
        return;
    const uint32_t c = contact->GetTypeFlags() & ~CLASS_IGNORED;
    // Rows: engage or watch, investigate, anything else; columns: missile,
    // air, torpedo, other.
    static constexpr uint32_t DELAYS[3][4] = {{1, 15, 45, 45}, {1, 30, 60, 60}, {60, 60, 120, 600}};
    // Example: an air contact to investigate uses row 1, column 1, and is checked again in 30
    // seconds. A contact without a task that fits none of the three named classes waits 600.
    const int row = decision == RECON_CONTACTS_ENGAGE || decision == RECON_CONTACTS_WATCH ? 0 : decision == RECON_CONTACTS_INVESTIGATE ? 1 : 2;
    // These are exact comparisons, unlike the bit tests in MakeTask: once the ignored bits are
    // masked off, a contact with two class bits left falls into the last column.
    const int column = c == CLASS_MISSILE ? 0 : c == CLASS_AIR ? 1 : c == CLASS_TORPEDO ? 2 : 3;
    uint32_t seconds = DELAYS[row][column];
    // Only the no-task row is overridden. A friendly contact then waits the full hour whatever its
    // class, even a missile that would otherwise be checked after 60 seconds.
    if (row == 2 && contact->sideId != 0 && side != nullptr &&
        side->GetRelation(contact->sideId) == RECON_CONTACTS_RELATION_FRIENDLY)
        seconds = FRIENDLY_REVIEW;
    SetContactCheck(contact, seconds);
}

bool ReconMission::IsNotFriendlyClass(Contact*) { return false; }

void ReconMission::KeepTask(MissionTask* task, uint32_t, Contact* contact)
{
    // The recon mission keeps no task: the options' sensors are only turned on.
    bool optionOpen = false;
    if (TurnOnOptionSensors(task, contact, optionOpen))
        delete task;
}

// ---- the investigator ----

void ReconMission::OnSideScanned(SideContacts* scanned)
{
    // With no investigation waiting, the units need not be gathered at all.
    if (scanned == nullptr || keptTasks.First() == nullptr)
        return;
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        const uint16_t unitID = r->GetUnitID();
        // Candidates are single units reported by this scan that are still approaching or on the
        // point route. Formations and units already busy with a contact are passed over.
        if (scanned->ownUnits.Find(unitID) == nullptr || r->isFormation != 0 ||
            (r->state != ReconState::APPROACH && r->state != ReconState::ON_ROUTE))
            continue;
        // The search first keeps a unit from being listed twice when an earlier scan has already
        // entered it.
        if (extraIDs.Find(unitID) == nullptr)
            extraIDs.Insert(new IDNode(unitID));
    }
    // The walk ends as soon as no candidate is left, so the tasks at the head of the chain are
    // served first.
    for (const MissionTask* task = keptTasks.First(); task != nullptr && extraIDs.First() != nullptr;
         task = task->GetNext()) {
        // The task may have been filed some time ago, so the contact is fetched afresh: it may be
        // gone, or another unit may already be on it.
        Contact* const contact = scanned->GetContact(task->targetID);
        if (contact == nullptr || (contact->stickyFlags & MARK_ON_IT) != 0 || contact->typeLetter != 'F')
            continue;
        // An identified contact is visited even when its side is known and something new is noted
        // of it; an unidentified one only while it is quiet.
        if (IsQuiet(*contact) || ReconContactsIsIdentified(*contact))
            SendInvestigator(contact);
    }
}

void ReconMission::SendInvestigator(Contact* contact)
{
    if (contact == nullptr)
        return;
    // Planned with no target, and only along a leg the navigator accepts.
    const InterceptorChoice best = ChooseInterceptor(*contact, &MissionRecord::CanUnitEngageA, 0, true);
    MissionUnitRec* const record = best.record;
    Unit* const unit = best.unit;
    const uint16_t unitID = best.unitID;
    if (record == nullptr || unit == nullptr)
        return;
    // The state is set before CloseOnContact runs, because that call may itself change it, for
    // instance back to the route when the approach fails. The old path is cleared in between so
    // that MayOrderUnit does not judge the unit by the route it is leaving.
    PutOnContact(*record, unitID, *contact, ReconState::CLOSING);
    unit->ClearPath();
    CloseOnContact(unitID, unit, record, best.point, static_cast<int16_t>(best.setting), best.altitude, 0);
    // This mark keeps ConsiderContact from filing another investigation of the same contact.
    contact->stickyFlags |= RECON_CONTACTS_MARK_SENT;
}

// ---- reports of the units ----

void ReconMission::Retask(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    // A formation keeps its path and only has its posture renewed. A single unit loses its path
    // and is woken, so that its next leg is chosen by the state it has just been given.
    if (record->isFormation != 0) {
        SetUnitPosture(unitID, record);
        return;
    }
    unit->ClearPath();
    ReconContactsWakeNow(unitID);
}

void ReconMission::OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t airOnly)
{
    MissionUnitRec* record = nullptr;
    Unit* unit = nullptr;
    if (!OpenEngageResult(unitID, clearMark, true, record, unit))
        return;
    // The air-only mark counts for aircraft alone; for any other unit the result is handled as a
    // full engagement.
    if (!IsAircraftTypeLetter(unit->GetTypeLetter()))
        airOnly = 0;
    // Without a contact, id and class are both 0, and the state changes below still take place.
    const uint16_t contactID = contact != nullptr ? contact->GetKey() : 0;
    const uint32_t c = contact != nullptr ? contact->GetTypeFlags() : 0;
    switch (record->state) {
    case ReconState::OFF_ROUTE:
        // An aircraft off the route with an air-only result keeps both its state and its path.
        if (airOnly == 0) {
            record->ChangeState(ReconState::OFF_ROUTE_CONTACTS, contactID, c);
            Retask(unitID, unit, record);
        }
        break;
    case ReconState::APPROACH:
    case ReconState::ON_ROUTE:
        // Approaching units and units on the route share one engaged state, so which of the two it
        // was is not kept.
        record->ChangeState(ReconState::ROUTE_CONTACTS, contactID, c);
        Retask(unitID, unit, record);
        break;
    default:
        // In the other states the unit goes on with what it was doing and only its posture is
        // renewed.
        if (record->isFormation == 0)
            SetUnitPosture(unitID, record);
        break;
    }
}

void ReconMission::CheckIdleState(MissionUnitRec* record)
{
    static constexpr EngagedStates STATES{ReconState::ROUTE_CONTACTS, ReconState::OFF_ROUTE_CONTACTS,
                                          ReconState::OFF_ROUTE, ReconState::ON_ROUTE};
    // The way back from the states OnEngageResult sets: a unit answered here has been released and
    // is given new orders, while null means there is nothing to retask.
    if (Unit* const unit = ReleaseFromEngagement(record, STATES))
        Retask(record->GetUnitID(), unit, record);
}

void ReconMission::RecheckTaskedUnits(Contact* contact)
{
    if (contact == nullptr)
        return;
    const bool lost = ReconContactsIsLost(*contact);
    // The callback answers true only when it has changed the unit's state; false means the unit
    // carries on as before.
    RecheckUnitsOn(contact, [&](MissionUnitRec* r, uint16_t) {
        int16_t next = r->state;
        if (r->state == ReconState::CLOSING) {
            // A closing unit turns back once the contact is lost, or once its side is known and
            // something new is noted of it.
            if (lost || !IsQuiet(*contact))
                next = ReconState::ON_ROUTE;
        } else if (r->state == ReconState::SHADOWING) {
            // An identified contact is shadowed until it is lost. One no longer identified sends
            // the unit back to closing if it is quiet, and otherwise back to the route.
            if (lost || (!ReconContactsIsIdentified(*contact) && !IsQuiet(*contact)))
                next = ReconState::ON_ROUTE;
            else if (!ReconContactsIsIdentified(*contact))
                next = ReconState::CLOSING;
        } else {
            // Units in other states, an attack run among them, are not redirected by this recheck.
            return false;
        }
        if (next == r->state)
            return false;
        if (next == ReconState::ON_ROUTE) {
            // Only the on-it bit is cleared: marks of 0x3 become 0x1, so the contact still counts
            // as having had a unit sent. The cast keeps the inverted mask at 8 bits, 0xFD.
            contact->stickyFlags &= static_cast<uint8_t>(~MARK_ON_IT);
            r->ChangeState(next, 0, 0);
        } else {
            r->ChangeState(next, contact->GetKey(), contact->GetTypeFlags());
        }
        return true;
    });
}

// ---- the contact route states ----

void ReconMission::EngageTarget(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    // The order takes one step to become an engagement.
    KeepShadowing(unitID, *unit, *record, ENGAGE_REACH, SHADOW_STATES);
}

// No new order is given while a path request is pending, nor when WakeAtPathEnd answers true. The
// pending request is tested first, so such a unit never gets to the second call.
bool ReconMission::MayOrderUnit(Unit& unit) const
{
    if ((unit.GetStateFlags() & SimObject::PATH_REQUESTED) != 0)
        return false;
    return !StandingMission::WakeAtPathEnd(unit);
}

void ReconMission::FlyTo(uint16_t unitID, Unit* unit, const LatLonPoint& point, int16_t setting, int16_t altitude)
{
    OrderUnitAltitude(unitID, altitude);
    OrderUnitSpeed(unitID, unit, setting, altitude);
    // The path is a single node, and that node lives only until this function returns.
    PositionNode node(point);
    Game2UI::SetUnitPath(unitID, &node);
}

void ReconMission::GiveUp(uint16_t unitID, MissionUnitRec* record)
{
    // With the mission's points used up there is no route to return to, so the unit keeps its
    // state and is not woken. The contact's marks are not touched here; callers that want them
    // cleared must do it themselves.
    if ((missionFlags & POINTS_USED_UP) != 0)
        return;
    record->ChangeState(ReconState::ON_ROUTE, 0, 0);
    ReconContactsWakeNow(unitID);
}

void ReconMission::HeadForRandomPoint(uint16_t unitID, Unit* unit, MissionUnitRec* record, int16_t setting,
                                      int16_t altitude)
{
    // Falls back to GiveUp when no point can be picked, so the unit is not simply left without an
    // order.
    if (const ReferencePoint* const point = PickRandomPoint())
        FlyTo(unitID, unit, PointToward(unit->GetPosition(), point->GetPosition(), TOWARD_LOW, TOWARD_SPAN),
              setting, altitude);
    else
        GiveUp(unitID, record);
}

// Shared opening of the closing and attack runs. True means the caller is finished: the unit may
// not be ordered, was diverted or is already on its way. False means the caller must plan the
// approach itself, and both pointers are then known to be non-null.
bool ReconMission::StartContactRun(uint16_t unitID, Unit* unit, MissionUnitRec* record,
                                   const LatLonPoint& destination, int16_t setting, int16_t altitude, uint8_t code)
{
    if (unit == nullptr || record == nullptr || !MayOrderUnit(*unit))
        return true;
    SetUnitPosture(unitID, record);
    // A nonzero code outranks the destination: the unit heads toward a random point even when a
    // destination was given.
    if (code != 0) {
        HeadForRandomPoint(unitID, unit, record, setting, altitude);
        return true;
    }
    if (destination != NO_DESTINATION) {
        FlyTo(unitID, unit, destination, setting, altitude);
        return true;
    }
    return false;
}

void ReconMission::CloseOnContact(uint16_t unitID, Unit* unit, MissionUnitRec* record,
                                  const LatLonPoint& destination, int16_t setting, int16_t altitude, uint8_t code)
{
    if (StartContactRun(unitID, unit, record, destination, setting, altitude, code))
        return;
    Contact* const contact = StandingMission::FindTargetContact(*unit, *record);
    if (contact == nullptr) {
        GiveUp(unitID, record);
        return;
    }
    // The same condition under which RecheckTaskedUnits turns a closing unit back. The mark is
    // cleared first because GiveUp leaves it alone.
    if (ReconContactsIsLost(*contact) || (contact->sideId != 0 && contact->changeBits != 0)) {
        contact->stickyFlags &= static_cast<uint8_t>(~MARK_ON_IT);
        GiveUp(unitID, record);
        return;
    }
    uint32_t planned = static_cast<uint32_t>(setting);
    uint32_t time = 0;
    LatLonPoint point;
    // Starts from the requested setting and may change it, so the leg below is flown with the
    // planned value. A time still at 0 afterwards means that no approach was found.
    PlanApproach(contact, unit, 0, planned, altitude, time, point);
    if (time == 0) {
        GiveUp(unitID, record);
        return;
    }
    // Closing ends within one nautical mile of the intercept point, but only for an identified
    // contact; an unidentified one is flown at however near it is. A plain contact is attacked,
    // any other shadowed, and the unit is woken to act in the new state instead of being given a
    // leg here.
    if (ReconContactsIsIdentified(*contact) && NavMath::Get_Vector(unit->GetPosition(), point).range < INTERCEPT_CLOSE) {
        const int16_t next = IsPlainContact(contact) ? ReconState::ATTACK_RUN : ReconState::SHADOWING;
        record->ChangeState(next, contact->GetKey(), contact->GetTypeFlags());
        ReconContactsWakeNow(unitID);
        return;
    }
    FlyTo(unitID, unit, point, static_cast<int16_t>(planned), altitude);
}

void ReconMission::ShadowContact(uint16_t unitID, Unit* unit, MissionUnitRec* record)
{
    if (unit == nullptr || record == nullptr || !MayOrderUnit(*unit))
        return;
    Contact* const contact = StandingMission::FindTargetContact(*unit, *record);
    // Back to the route unless the contact says otherwise. Identified and not lost keeps the unit
    // shadowing; unidentified but quiet sends it back to closing. Any other contact is released by
    // clearing its mark, and a missing one has no mark to clear.
    int16_t next = ReconState::ON_ROUTE;
    if (contact != nullptr && !ReconContactsIsLost(*contact) && ReconContactsIsIdentified(*contact))
        next = ReconState::SHADOWING;
    else if (contact != nullptr && !ReconContactsIsLost(*contact) && IsQuiet(*contact))
        next = ReconState::CLOSING;
    else if (contact != nullptr)
        contact->stickyFlags &= static_cast<uint8_t>(~MARK_ON_IT);

    if (next == ReconState::CLOSING) {
        record->ChangeState(next, contact->GetKey(), contact->GetTypeFlags());
    } else if (next == ReconState::ON_ROUTE) {
        record->ChangeState(next, 0, 0);
    } else {
        SetUnitPosture(unitID, record);
        const LatLonPoint from = unit->GetPosition();
        LatLonPoint to;
        contact->GetPosition(to);
        // With the unit right on top of the contact the leg would have no length, so it moves a
        // little toward a random recon point. If there is none, the destination stays where the
        // unit is.
        if (to == from) {
            if (const ReferencePoint* const point = PickRandomPoint())
                to = PointToward(from, point->GetPosition(), TOWARD_LOW, TOWARD_SPAN);
        }
        if (unit->GetTypeLetter() == 'P' && record->targetClass == CLASS_SUBSURFACE) {
            // A submerged contact is shadowed in legs of at most 30 nm.
            const NavVector v = NavMath::Get_Vector(from, to);
            // The bearing is kept and only the range is cut: a contact 50 nm away gives a leg
            // ending 30 nm along the same line, and the rest is left for later legs.
            if (v.range > ENGAGE_REACH)
                to = NavMath::Get_LatLonPoint_From_Vector(from, ENGAGE_REACH, v.bearing);
        }
        if (Nav2Game::LegValidForUnit(unitID, from, to)) {
            // The unit stays in the shadowing state with a leg to fly, so it returns without the
            // immediate wake that follows a change of state.
            FlyTo(unitID, unit, to, SHADOW_SETTING, GetTaskAltitude(unit, 0, record->targetClass));
            return;
        }
        record->ChangeState(ReconState::ON_ROUTE, 0, 0);
        contact->stickyFlags &= static_cast<uint8_t>(~RECON_CONTACTS_MARK_SENT);
    }
    // Reached only after the state has changed. Unlike in GiveUp, used-up points hold back the
    // wake alone, not the change itself.
    if ((missionFlags & POINTS_USED_UP) == 0)
        ReconContactsWakeNow(unitID);
}

void ReconMission::AttackRun(uint16_t unitID, Unit* unit, MissionUnitRec* record, const LatLonPoint& destination,
                             int16_t setting, int16_t altitude, uint8_t code)
{
    if (StartContactRun(unitID, unit, record, destination, setting, altitude, code))
        return;
    Contact* const contact = StandingMission::FindTargetContact(*unit, *record);
    uint32_t planned = static_cast<uint32_t>(setting);
    uint32_t time = 0;
    LatLonPoint point;
    if (contact != nullptr)
        PlanApproach(contact, unit, 0, planned, altitude, time, point);
    // A missing contact leaves the time at 0, so it takes the same way out as an approach that
    // cannot be planned.
    if (time == 0) {
        GiveUp(unitID, record);
        return;
    }
    FlyTo(unitID, unit, point, static_cast<int16_t>(planned), altitude);
}
