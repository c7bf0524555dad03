// TransitContacts.cpp: how the transit mission reads the contacts of a
// scanned side record: which are in reach, what each is (engage, intercept,
// watch or ignore), how soon each is looked at again and the tasks made for
// them; which of its aircraft go to intercept, what becomes of a task after
// an attack, the targets handed to its units and the emitter orders of its
// units. The scan itself is the base's (MissionPlanning.cpp).
#include <cstdint>

#include "annex/SensorAnnex.h"
#include "annex/TimedRecord.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/Side.h"
#include "missions/TransitMission.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2grp.h"

namespace {

// Classes that move on their own; a base contact of none of them is no target.
constexpr uint32_t TRANSIT_CONTACTS_MOVING_CLASSES = 0x180F;

// Relations of the owning side toward a contact's side.
constexpr uint8_t TRANSIT_CONTACTS_RELATION_HOSTILE = 1;
// Only stretches the time to the next look, see ScheduleContactCheck; classification itself asks
// solely whether the relation is hostile.
constexpr uint8_t TRANSIT_CONTACTS_RELATION_FRIENDLY = 2;

// Classification answers, which are also the re-check codes asked for.
constexpr uint16_t TRANSIT_CONTACTS_IGNORE = 0;
// ConsiderContact hands the answer on to ScheduleContactCheck, where this one and WATCH select the
// short intervals.
constexpr uint16_t TRANSIT_CONTACTS_ENGAGE = 1;
constexpr uint16_t TRANSIT_CONTACTS_INTERCEPT = 2;
constexpr uint16_t TRANSIT_CONTACTS_WATCH = 5;

// Task priorities.
constexpr uint16_t TRANSIT_CONTACTS_PRIORITY_MISSILE = 100;
// MakeTask tests the class bits in the order missile, air, torpedo, other, and the first match
// sets the priority.
constexpr uint16_t TRANSIT_CONTACTS_PRIORITY_AIR = 90;
constexpr uint16_t TRANSIT_CONTACTS_PRIORITY_AIR_TRACK = 20;   // an air contact of kind code 0x6000
constexpr uint16_t TRANSIT_CONTACTS_PRIORITY_TORPEDO = 100;
constexpr uint16_t TRANSIT_CONTACTS_PRIORITY_OTHER = 10;

// The attack result flag that does not reopen a task.
constexpr uint32_t RESULT_PLAIN = 0x8;

void TransitContactsRequeue(uint16_t unitID) { PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0))); }

void ClearInterceptorMark(Contact& contact)
{
    // The cast keeps the inverted mask within eight bits; the other sticky flags stay as they are.
    contact.stickyFlags &= static_cast<uint8_t>(~TransitContact::INTERCEPTOR);
}

bool IsNoTarget(const Contact& contact) { return (contact.conditionBits & TransitContact::NO_TARGET) != 0; }

} // namespace

// ---- contact scan ----

void TransitMission::ScheduleContactCheck(Contact* contact, uint16_t code)
{
    if (contact == nullptr)
        return;
    // The ignored bits are removed because the class is compared for equality below. A contact
    // with one of them still set would fall through to the default interval.
    const uint32_t c = contact->GetTypeFlags() & ~CLASS_IGNORED;
    uint32_t seconds = 0;
    // Tested before the relation, so a contact that is engaged or watched keeps its short interval
    // whoever owns it.
    if (code == TRANSIT_CONTACTS_ENGAGE || code == TRANSIT_CONTACTS_WATCH) {
        seconds = c == CLASS_AIR ? 15 : c == CLASS_MISSILE ? 1 : 120;
    } else if (contact->sideId != 0 && side != nullptr && side->GetRelation(contact->sideId) == TRANSIT_CONTACTS_RELATION_FRIENDLY) {
        // A friendly contact is looked at once an hour, whatever its class.
        seconds = 3600;
    } else {
        // Slower pace for contacts to intercept or ignore: an aircraft comes up again after 60
        // seconds here, against 15 when it is engaged or watched.
        switch (c) {
        case CLASS_AIR: seconds = 60; break;
        case CLASS_MISSILE: seconds = 5; break;
        case CLASS_TORPEDO: seconds = 120; break;
        default: seconds = 300; break;
        }
    }
    contact->SetFirstDetection(seconds);
}

// Besides answering, it notifies the tracked units when a unit is found in reach, so a call has an
// effect beyond its result.
bool TransitMission::IsContactInReach(Contact* contact, SideContacts*)
{
    if (contact == nullptr || IsNoTarget(*contact))
        return false;
    const uint32_t c = contact->GetTypeFlags();
    if ((c & TRANSIT_CONTACTS_MOVING_CLASSES) == 0 && contact->typeLetter == 'B')
        return false;
    LatLonPoint where;
    contact->GetPosition(where);
    // Lying ahead of the course counts only for aircraft, missiles and torpedoes whose course is
    // known; for other contacts only the reach matters.
    const bool coursed = (contact->knownBits & ContactKnown::COURSE) != 0 && (c & (CLASS_AIR | CLASS_MISSILE | CLASS_TORPEDO)) != 0;
    // Whole degrees are brought into one turn and then scaled to angle units: a course of 370
    // counts as 10 degrees.
    const int32_t course = static_cast<int32_t>(contact->course % 360) * ANGLE_PER_DEGREE;
    // From the contact to the unit: in reach, or ahead of its course.
    const MissionUnitRec* const r = FirstUnitScanning(c, where, coursed, course, BearingFrom::CONTACT);
    if (r == nullptr)
        return false;
    NotifyTrackedUnits(contact, c, gam2arena::FindUnit(r->GetUnitID()), r->GetUnitID());
    return true;
}

// Contacts out of reach are dropped first. After that an unknown side (id 0) is judged by class
// and behaviour, and a known side must be hostile to get further.
uint16_t TransitMission::ClassifyContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr || contact->GetTypeFlags() == 0 || !IsContactInReach(contact, scanned))
        return TRANSIT_CONTACTS_IGNORE;
    const uint32_t c = contact->GetTypeFlags();
    const bool firm = IsFirmContact(contact);
    if (contact->sideId == 0) {
        // Missiles of unknown side are settled on this line: engaged if worth a strike, watched if
        // launched, otherwise ignored. They do not reach the tests below unless bandFlag is set.
        if ((c & CLASS_MISSILE) != 0 && contact->bandFlag == 0)
            return IsStrikeWorthy(*contact, creationKind) ? TRANSIT_CONTACTS_ENGAGE : IsLaunched(contact) ? TRANSIT_CONTACTS_WATCH : TRANSIT_CONTACTS_IGNORE;
        if ((c & CLASS_SUBSURFACE) != 0 && contact->bandFlag == 0)
            return firm ? TRANSIT_CONTACTS_ENGAGE : TRANSIT_CONTACTS_INTERCEPT;
        // A hostile act counts like a hostile side here: engage when the contact is firm,
        // otherwise send something to look.
        if (contact->hostileAct != 0 && contact->bandFlag == 0)
            return firm ? TRANSIT_CONTACTS_ENGAGE : TRANSIT_CONTACTS_INTERCEPT;
        // Nothing is known against this contact, so it is only intercepted, and only while no
        // sticky flag is set; once an interceptor is marked on it the answer becomes ignore.
        if (contact->bandFlag == 0 && contact->stickyFlags == 0)
            return TRANSIT_CONTACTS_INTERCEPT;
        return TRANSIT_CONTACTS_IGNORE;
    }
    if (side == nullptr || side->GetRelation(contact->sideId) != TRANSIT_CONTACTS_RELATION_HOSTILE)
        return TRANSIT_CONTACTS_IGNORE;
    if ((c & CLASS_MISSILE) != 0)
        return IsStrikeWorthy(*contact, creationKind) ? TRANSIT_CONTACTS_ENGAGE : IsLaunched(contact) ? TRANSIT_CONTACTS_WATCH : TRANSIT_CONTACTS_IGNORE;
    if ((c & CLASS_AIR) != 0)
        return firm ? TRANSIT_CONTACTS_ENGAGE : TRANSIT_CONTACTS_INTERCEPT;
    if ((c & CLASS_TORPEDO) != 0)
        return IsLaunched(contact) ? TRANSIT_CONTACTS_WATCH : TRANSIT_CONTACTS_IGNORE;
    // Reads as (tasked and firm) ? engage : intercept. The first hostile ship met gives INTERCEPT
    // even when firm; ConsiderContact then sets TASKED, and while that flag stands a firm one
    // gives ENGAGE.
    return (missionFlags & TransitFlag::TASKED) != 0 && firm ? TRANSIT_CONTACTS_ENGAGE : TRANSIT_CONTACTS_INTERCEPT;
}

// The caller owns the new task and passes it to FileTask. The result is null only for a null
// contact.
MissionTask* TransitMission::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = contact->GetTypeFlags();
    auto* const task = new MissionTask(contact->GetKey());
    if ((c & CLASS_MISSILE) != 0)
        task->priority = TRANSIT_CONTACTS_PRIORITY_MISSILE;
    else if ((c & CLASS_AIR) != 0)
        task->priority = IsTrackClass6000(contact) ? TRANSIT_CONTACTS_PRIORITY_AIR_TRACK : TRANSIT_CONTACTS_PRIORITY_AIR;
    else if ((c & CLASS_TORPEDO) != 0)
        task->priority = TRANSIT_CONTACTS_PRIORITY_TORPEDO;
    else
        task->priority = TRANSIT_CONTACTS_PRIORITY_OTHER;
    // The estimate gets the class without the ignored bits, the same form ScheduleContactCheck
    // compares.
    FillTaskEstimate(task, contact, c & ~CLASS_IGNORED);
    return task;
}

// Takes ownership of the task: the chain keeps it, or it is deleted when the insert is refused.
// The caller must not touch it afterwards.
void TransitMission::FileTask(MissionTaskChain& chain, MissionTask* task)
{
    if (!InsertTaskInOrder(chain, task))
        delete task;
}

void TransitMission::ConsiderContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr)
        return;
    // Done before classifying, because the review may clear the interceptor mark, and both
    // ClassifyContact and the kept-task test below read the sticky flags.
    if ((contact->stickyFlags & TransitContact::INTERCEPTOR) != 0 && contact->changeBits != 0)
        ReviewContactTargets(contact);
    const uint16_t code = ClassifyContact(contact, scanned);
    switch (code) {
    case TRANSIT_CONTACTS_ENGAGE:
        missionFlags |= TransitFlag::TASKED;
        ScheduleContactCheck(contact, TRANSIT_CONTACTS_ENGAGE);
        FileTask(engageTasks, MakeTask(contact));
        break;
    case TRANSIT_CONTACTS_INTERCEPT:
        missionFlags |= TransitFlag::TASKED;
        ScheduleContactCheck(contact, TRANSIT_CONTACTS_INTERCEPT);
        // A contact that already has an interceptor gets no further kept task, though its next
        // look is still scheduled.
        if (contact->stickyFlags == 0)
            FileTask(keptTasks, MakeTask(contact));
        break;
    case TRANSIT_CONTACTS_WATCH:
        missionFlags |= TransitFlag::TASKED;
        ScheduleContactCheck(contact, TRANSIT_CONTACTS_WATCH);
        FileTask(watchTasks, MakeTask(contact));
        break;
    // Ignored contacts are still given a time for another look, since side, relation or reach may
    // change. TASKED is left alone.
    default:
        ScheduleContactCheck(contact, TRANSIT_CONTACTS_IGNORE);
        break;
    }
}

// Goes through the units that have this contact as target and picks a new state from the present
// one. Units whose state does not change keep their path and get no extra step.
void TransitMission::ReviewContactTargets(Contact* contact)
{
    if (contact == nullptr)
        return;
    const uint16_t targetID = contact->GetKey();
    const uint32_t c = contact->GetTypeFlags();
    for (MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        if (r->targetID != targetID)
            continue;
        int16_t next = r->state;
        if (r->state == TransitState::INTERCEPT) {
            // A known side that is not hostile releases the interceptor, unless the contact has
            // committed a hostile act.
            const bool knownNotHostile = contact->sideId != 0 && side != nullptr &&
                                         side->GetRelation(contact->sideId) != TRANSIT_CONTACTS_RELATION_HOSTILE &&
                                         contact->hostileAct == 0;
            if (IsNoTarget(*contact)) {
                ClearInterceptorMark(*contact);
                next = TransitState::TRAVEL;
            } else if (knownNotHostile) {
                next = TransitState::TRAVEL;
            } else if ((c & CLASS_SUBSURFACE) == 0 && IsTargetCovered(contact)) {
                ClearInterceptorMark(*contact);
                next = TransitState::TRAVEL;
            } else {
                next = TransitState::INTERCEPT;
            }
        } else if (r->state == TransitState::CLOSING) {
            if (IsNoTarget(*contact)) {
                ClearInterceptorMark(*contact);
                next = TransitState::TRAVEL;
            } else {
                // Closing turns into an intercept only when the contact has changed and is firm;
                // otherwise the unit goes on closing.
                next = contact->changeBits != 0 && IsFirmContact(contact) ? TransitState::INTERCEPT : TransitState::CLOSING;
            }
        } else if (r->state == TransitState::FIGHTING) {
            // The unit the contact stands for.
            if (const Unit* const target = gam2arena::FindUnit(targetID)) {
                if (IsNoTarget(*contact))
                    next = TransitState::TRAVEL;
                else
                    next = target->HasContacts() ? TransitState::FIGHTING : TransitState::INTERCEPT;
            }
        }
        if (next == r->state)
            continue;
        const uint16_t unitID = r->GetUnitID();
        // A changed state can only be INTERCEPT or TRAVEL at this point. The first keeps the
        // target, the second clears it from the record.
        if (next == TransitState::INTERCEPT)
            r->ChangeState(TransitState::INTERCEPT, targetID, c);
        else
            r->ChangeState(TransitState::TRAVEL, 0, 0);
        // The old path belongs to the state just left; it is dropped before the new step is
        // queued.
        if (Unit* const unit = gam2arena::FindUnit(unitID))
            unit->ClearPath();
        TransitContactsRequeue(unitID);
    }
}

// ---- interceptors ----

void TransitMission::OnSideScanned(SideContacts* scanned)
{
    // Kept tasks are the contacts waiting for an interceptor; without them no candidates need
    // gathering.
    if (scanned == nullptr || keptTasks.First() == nullptr)
        return;
    // Candidates are gathered afresh at every pass: one left from an earlier
    // pass may have been given other work since.
    extraIDs.DeleteAll();
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        const uint16_t unitID = r->GetUnitID();
        const Unit* const unit = gam2arena::FindUnit(unitID);
        // Only units without a target of their own are taken: new, travelling or on their way back
        // to a group.
        const bool free = r->state == TransitState::NEW || r->state == TransitState::TRAVEL ||
                          r->state == TransitState::JOINING;
        // The plane must also fly outside a formation and be listed among the own units of the
        // scanned record. The last test keeps an id from being entered twice.
        if (unit != nullptr && unit->GetTypeLetter() == 'P' && free && r->isFormation == 0 &&
            scanned->ownUnits.Find(unitID) != nullptr && extraIDs.Find(unitID) == nullptr)
            extraIDs.Insert(new IDNode(unitID));
    }
    if (extraIDs.First() == nullptr)
        return;
    // The candidate list is tested again before each task, so the pass ends when either tasks or
    // aircraft run out.
    for (MissionTask* task = keptTasks.First(); task != nullptr && extraIDs.First() != nullptr;
         task = task->GetNext()) {
        Contact* const contact = scanned->GetContact(task->targetID);
        // A contact already marked has its interceptor from an earlier pass and is skipped, so
        // aircraft do not pile up on it.
        if (contact == nullptr || (contact->stickyFlags & TransitContact::INTERCEPTOR) != 0)
            continue;
        // Each call of AssignInterceptor sends at most one aircraft and returns its weapon rating
        // against the contact, or 0 when none could be chosen.
        SendUntilThreatMet(*contact, [this](Contact* c) { return AssignInterceptor(c); });
    }
    extraIDs.DeleteAll();
}

uint16_t TransitMission::AssignInterceptor(Contact* contact)
{
    if (contact == nullptr)
        return 0;
    const InterceptorChoice choice = ChooseInterceptor(*contact, &MissionRecord::CanUnitEngageA, contact->GetKey(), false);
    MissionUnitRec* const record = choice.record;
    Unit* const unit = choice.unit;
    const uint16_t chosenID = choice.unitID;
    if (record == nullptr || unit == nullptr)
        return 0;
    // It rejoins its group through the joining state later.
    PutOnContact(*record, chosenID, *contact, TransitState::INTERCEPT);
    const uint32_t classBits = contact->GetTypeFlags();
    SetAircraftPosture(unit, classBits);
    // The path being flown is dropped before StepIntercept, which is called directly with the
    // chosen point, setting and altitude instead of waiting for a queued step.
    unit->ClearPath();
    StepIntercept(chosenID, *unit, *record, choice.point, static_cast<int16_t>(choice.setting), choice.altitude, 0);
    // Set only once an aircraft is on its way. Later passes of OnSideScanned skip the contact, and
    // ConsiderContact files no further kept task for it.
    contact->stickyFlags |= TransitContact::INTERCEPTOR;
    const int32_t capacity = unit->SumWeaponRatings(classBits);
    // Clamped to the range of the return type: -3 gives 0 and 70000 gives 65535, where a bare cast
    // would wrap to 4464.
    return static_cast<uint16_t>(capacity < 0 ? 0 : capacity > 0xFFFF ? 0xFFFF : capacity);
}

// ---- after an attack ----

void TransitMission::KeepTask(MissionTask* task, uint32_t resultFlags, Contact* contact)
{
    bool optionOpen = false;
    if (!TurnOnOptionSensors(task, contact, optionOpen))
        return;
    // The plain flag alone does not count: a result of 0x8 leaves nothing after the mask, while
    // 0x9 leaves 0x1 and reopens the task if an option is open.
    const bool reopened = optionOpen && (resultFlags & ~RESULT_PLAIN) != 0;
    // The task is kept only if it is unchanged and reopened and its contact has neither band flag
    // nor sticky flags; otherwise it ends here.
    if (task->changed != 0 || contact->bandFlag != 0 || !reopened || contact->stickyFlags != 0) {
        delete task;
        return;
    }
    FileTask(keptTasks, task);
}

// A unit on its own drops its path and is stepped at once in its new state. A formation member is
// moved by its group, so only its emitters are brought up to date.
void TransitMission::FollowUp(uint16_t unitID, Unit& unit, MissionUnitRec& record)
{
    if (record.isFormation == 0) {
        unit.ClearPath();
        TransitContactsRequeue(unitID);
    } else {
        SetUnitPosture(unitID, &record);
    }
}

void TransitMission::OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t airOnly)
{
    MissionUnitRec* record = nullptr;
    Unit* unit = nullptr;
    if (!OpenEngageResult(unitID, clearMark, true, record, unit))
        return;
    // The air-only argument matters for aircraft alone; with any other unit it has no effect.
    const bool onlyAir = airOnly != 0 && IsAircraftTypeLetter(unit->GetTypeLetter());
    const uint16_t targetID = contact != nullptr ? contact->GetKey() : 0;
    const uint32_t targetClass = contact != nullptr ? contact->GetTypeFlags() : 0;
    // An intercepting aircraft with the air-only mark fails this test and reaches the last branch,
    // so it keeps its state and target.
    if (record->state == TransitState::INTERCEPT && !onlyAir) {
        record->ChangeState(TransitState::FIGHTING, targetID, targetClass);
        FollowUp(unitID, *unit, *record);
    } else if (record->state == TransitState::NEW || record->state == TransitState::TRAVEL) {
        // A unit attacking while new or under way takes the contact as target in TRAVEL_TARGET, a
        // state that turns radar and ECM on whatever the mission's settings.
        record->ChangeState(TransitState::TRAVEL_TARGET, targetID, targetClass);
        FollowUp(unitID, *unit, *record);
    } else if (record->isFormation == 0) {
        SetUnitPosture(unitID, record);
    }
}

void TransitMission::CheckIdleState(MissionUnitRec* record)
{
    // The states are given by position, so their order must match the fields of EngagedStates.
    static constexpr EngagedStates STATES{TransitState::TRAVEL_TARGET, TransitState::FIGHTING, TransitState::INTERCEPT,
                                          TransitState::TRAVEL};
    if (Unit* const unit = ReleaseFromEngagement(record, STATES))
        FollowUp(record->GetUnitID(), *unit, *record);
}

// ---- emitters ----

void TransitMission::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    // The mark makes repeated calls cheap: settings are posted once and not again until the bit is
    // cleared.
    if (record == nullptr || (record->markBits & UNIT_POSTURE_APPLIED) != 0)
        return;
    // Sensor events still pending from the earlier posture are dropped first, so that they cannot
    // switch emitters after the new orders.
    record->DropSensorEvents();
    if ((missionFlags & TransitFlag::STARTED) != 0) {
        SetUnitRadar(unitID, record->state);
        SetUnitECM(unitID, record->state);
        SetUnitSonar(unitID, *record);
    }
    record->markBits |= UNIT_POSTURE_APPLIED;
}

void TransitMission::SetUnitRadar(uint16_t unitID, int16_t state)
{
    const uint16_t* const t = settingGroup1;
    // The state outranks the mission's flags, and among those ON is tested before OFF and
    // PERIODIC. With none of them set no order is posted and the radar stays as it was.
    if (state == TransitState::TRAVEL_TARGET || (missionFlags & MissionFlag::RADAR_ON) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
    else if ((missionFlags & MissionFlag::RADAR_OFF) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_OFF, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
    else if ((missionFlags & MissionFlag::RADAR_PERIODIC) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_RADAR, t[0], static_cast<uint8_t>(t[1]), t[2], static_cast<uint8_t>(t[3]));
}

void TransitMission::SetUnitECM(uint16_t unitID, int16_t state)
{
    // Each emitter has its own group of four periodic values: group 1 for radar, 2 for sonar, 3
    // for ECM. The steady settings pass zeros instead.
    const uint16_t* const t = settingGroup3;
    // Same order as for the radar, but shadowing also forces ECM on.
    if (state == TransitState::TRAVEL_TARGET || state == TransitState::SHADOW ||
        (missionFlags & MissionFlag::ECM_ON) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ECM, 0, 0, 0, 0);
    else if ((missionFlags & MissionFlag::ECM_OFF) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_OFF, SENSOR_TYPE_ECM, 0, 0, 0, 0);
    else if ((missionFlags & MissionFlag::ECM_PERIODIC) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ECM, t[0], static_cast<uint8_t>(t[1]), t[2], static_cast<uint8_t>(t[3]));
}

void TransitMission::SetUnitSonar(uint16_t unitID, const MissionUnitRec& record)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    // Aircraft get no sonar orders from the mission.
    if (unit == nullptr || IsAircraftTypeLetter(unit->GetTypeLetter()))
        return;
    const uint16_t* const t = settingGroup2;
    switch (record.state) {
    case TransitState::SHADOW:
    case TransitState::SHADOW_BEGUN:
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
        return;
    case TransitState::CLOSING: {
        // While closing, sonar is on only for a unit that moves by itself along a path; a
        // formation member, or a unit without a path, has it switched off.
        const bool active = record.isFormation == 0 && unit->GetPath() != nullptr;
        PostSensorSetting(unitID, active ? MissionRecord::SENSORS_ON : MissionRecord::SENSORS_OFF, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
        return;
    }
    default:
        break;
    }
    // Reached only in states that neither shadow nor close; there the mission's own sonar setting
    // decides.
    if ((missionFlags & MissionFlag::SONAR_ON) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
    else if ((missionFlags & MissionFlag::SONAR_OFF) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_OFF, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, 0, 0, 0, 0);
    else if ((missionFlags & MissionFlag::SONAR_PERIODIC) != 0)
        PostSensorSetting(unitID, MissionRecord::SENSORS_ON, SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, t[0], static_cast<uint8_t>(t[1]), t[2], static_cast<uint8_t>(t[3]));
}
