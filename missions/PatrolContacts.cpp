// PatrolContacts.cpp: how a patrol turns a side's contacts into tasks: the
// classification, check delays and priorities, the choice of the unit sent
// to attack or investigate, and the next-state rules of sent units.
#include "missions/PatrolMission.h"

#include <climits>

#include "core/Geometry.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/Side.h"
#include "units/Nav2Game.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2grp.h"

namespace {

// Contact class bits.
constexpr uint32_t PATROL_CONTACTS_CLASS_REACHABLE = 0x180F;   // classes a patrol takes up at all

// Status bit of a lost contact; mission marks.
constexpr uint32_t PATROL_CONTACTS_STATUS_LOST = 0x8;
// SendCandidate sets this bit when a unit goes out after the contact, and ClearSentMark takes it
// off. While it is set, OnSideScanned passes the contact over and KeepTask drops new tasks for it,
// so later scans don't send a second force.
constexpr uint8_t PATROL_CONTACTS_MARK_SENT = 0x1;
// Only read here: with either this bit or the sent mark set, ConsiderContact makes no further
// investigate task for the contact.
constexpr uint8_t MARK_SECOND = 0x2;

// Relations of the mission's side toward the contact's side.
constexpr uint8_t PATROL_CONTACTS_RELATION_HOSTILE = 1;
// Affects the check delay alone. ClassifyContact ignores a contact of any side whose relation
// isn't hostile, friendly or not.
constexpr uint8_t PATROL_CONTACTS_RELATION_FRIENDLY = 2;

// Classification answers.
constexpr uint16_t PATROL_CONTACTS_IGNORE = 0;
constexpr uint16_t PATROL_CONTACTS_ENGAGE = 1;
constexpr uint16_t PATROL_CONTACTS_INVESTIGATE = 2;
// A watched contact gets a task in watchTasks rather than keptTasks, so OnSideScanned, which walks
// keptTasks, sends no unit for it.
constexpr uint16_t PATROL_CONTACTS_WATCH = 5;

// Option flags of a task's options.
constexpr uint32_t OPTION_USABLE = 0x100;
// Looked at only when OPTION_USABLE is clear, so an option carrying both bits counts as usable and
// turns no sensors on.
constexpr uint32_t PATROL_CONTACTS_OPTION_SENSORS_ON = 0x400;

bool PatrolContactsIsLetterOf(const Unit* unit, char a, char b)
{
    return unit != nullptr && (unit->GetTypeLetter() == a || unit->GetTypeLetter() == b);
}

// A null contact counts as lost. The next-state rules rely on this: once IsLost has answered false
// they dereference the contact without another null test.
bool IsLost(const Contact* contact) { return contact == nullptr || (contact->conditionBits & PATROL_CONTACTS_STATUS_LOST) != 0; }

bool IsNew(const Contact& contact) { return contact.changeBits != 0; }

// Not identified as a side's and without the first status mark.
bool IsUnknown(const Contact& contact) { return contact.sideId == 0 && contact.hostileAct == 0; }

// Accepts null because the rules call it right after IsLost, which is also true for a null
// contact.
void ClearSentMark(Contact* contact)
{
    if (contact != nullptr)
        contact->stickyFlags &= static_cast<uint8_t>(~PATROL_CONTACTS_MARK_SENT);
}

// The check delay (seconds) of a decision for a contact of class c.
uint32_t CheckDelay(uint16_t decision, uint32_t c, bool friendly)
{
    const bool missile = (c & CLASS_MISSILE) != 0;
    const bool air = (c & CLASS_AIR) != 0;
    const bool torpedo = (c & CLASS_TORPEDO) != 0;
    // Engaging and watching share their delays. A missile is looked at again after 1 second, an
    // aircraft after 15, and the rest, torpedoes included, after 45. The missile bit is tested
    // first, so it wins over the air bit.
    if (decision == PATROL_CONTACTS_ENGAGE || decision == PATROL_CONTACTS_WATCH)
        return missile ? 1 : air ? 15 : 45;
    if (decision == PATROL_CONTACTS_INVESTIGATE)
        return missile ? 1 : air ? 30 : 60;
    // Reached only by ignored contacts. A friendly one waits an hour whatever its class, so the
    // class delays below serve neutral and unidentified contacts, and hostile ones that were
    // ignored.
    if (friendly)
        return 3600;
    return missile || air ? 60 : torpedo ? 120 : 600;
}

} // namespace

// ---- contact tests ----

uint16_t PatrolMission::QueryUnit(uint16_t unitID, uint16_t contactID)
{
    // Answers 1 only when the unit belongs to this mission, has this contact as its target and is
    // in one of the five states of dealing with it. A unit that still names the contact but has
    // another state gives 0.
    const MissionUnitRec* const record = units.Find(unitID);
    if (record == nullptr || record->targetID != contactID)
        return 0;
    switch (record->state) {
    case PatrolState::ATTACKING:
    case PatrolState::INVESTIGATING:
    case PatrolState::NEAR_INVESTIGATED:
    case PatrolState::NEAR_ATTACKED:
    case PatrolState::HOLDING:
        return 1;
    default:
        return 0;
    }
}

bool PatrolMission::IsNotFriendlyClass(Contact* contact)
{
    // An anti-air patrol answers before the null test, so it returns true even without a contact.
    if (creationKind == KIND_AAW)
        return true;
    if (contact == nullptr)
        return false;
    // The ignored bits are dropped before the exact comparison, so an anti-submarine patrol turns
    // down a contact whose only remaining bit is air, while one with air and another class bit
    // passes. The last line then refuses contacts that are nothing but missiles.
    const uint32_t c = contact->GetTypeFlags() & ~CLASS_IGNORED;
    if (creationKind == KIND_ASW && c == CLASS_AIR)
        return false;
    return (c & ~CLASS_MISSILE) != 0;
}

bool PatrolMission::IsContactInReach(Contact* contact, SideContacts*)
{
    // Cheap refusals come first, and a position inside the patrol rectangle is accepted without
    // asking the units. Only a contact outside it needs a unit of the patrol that can scan it.
    if (contact == nullptr || (contact->conditionBits & PATROL_CONTACTS_STATUS_LOST) != 0)
        return false;
    const uint32_t c = contact->GetTypeFlags();
    if ((c & PATROL_CONTACTS_CLASS_REACHABLE) == 0)
        return false;
    LatLonPoint position;
    contact->GetPosition(position);
    if (Geometry::Point_In_LatLonRect(PatrolArea, position))
        return true;
    // The contact's course is used as a track only for air, missile and torpedo classes, and only
    // once the course is known. The course is held in degrees and is scaled to the angle unit
    // below.
    const bool tracked = (c & (CLASS_AIR | CLASS_MISSILE | CLASS_TORPEDO)) != 0 &&
                         (contact->knownBits & ContactKnown::COURSE) != 0;
    // The bearing is the one from the unit to the contact.
    const MissionUnitRec* const record = FirstUnitScanning(
        c, position, tracked, static_cast<int32_t>(contact->course) * ANGLE_PER_DEGREE, BearingFrom::UNIT);
    if (record == nullptr)
        return false;
    // A positive answer that came through a scanning unit also sends out a notification, so this
    // test has a side effect. Contacts accepted by the rectangle don't reach it.
    NotifyTrackedUnits(contact, c, gam2arena::FindUnit(record->GetUnitID()), record->GetUnitID());
    return true;
}

// The tests run from general refusals to particular classes, and the first match decides. The
// parameter hides the member of the same name, so the mission's own side has to be written
// this->side. IsContactInReach may notify units, so a call here is not a pure query.
uint16_t PatrolMission::ClassifyContact(Contact* contact, SideContacts* side)
{
    if (contact == nullptr)
        return PATROL_CONTACTS_IGNORE;
    const uint32_t c = contact->GetTypeFlags();
    if (c == 0)
        return PATROL_CONTACTS_IGNORE;
    // An anti-air patrol leaves here for anything without an air or missile bit, before the
    // costlier reach test.
    if (creationKind == KIND_AAW && (c & (CLASS_AIR | CLASS_MISSILE)) == 0)
        return PATROL_CONTACTS_IGNORE;
    if (!IsContactInReach(contact, side))
        return PATROL_CONTACTS_IGNORE;
    // In the unidentified branch below, a set bandFlag rules out every ENGAGE answer. For an
    // identified hostile it matters only to missiles: a hostile ship with a firm contact is
    // engaged regardless.
    const bool secondMark = contact->bandFlag != 0;
    if (contact->sideId != 0) {
        if (this->side == nullptr || this->side->GetRelation(contact->sideId) != PATROL_CONTACTS_RELATION_HOSTILE)
            return PATROL_CONTACTS_IGNORE;
        if ((c & CLASS_MISSILE) != 0) {
            if (IsStrikeWorthy(*contact, creationKind) && !secondMark)
                return PATROL_CONTACTS_ENGAGE;
            return IsLaunched(contact) ? PATROL_CONTACTS_WATCH : PATROL_CONTACTS_IGNORE;
        }
        // A hostile that is neither missile nor torpedo is never ignored from here on: a firm
        // contact is engaged and a vague one is investigated first. Torpedoes are at most watched.
        if ((c & CLASS_TORPEDO) == 0)
            return IsFirmContact(contact) ? PATROL_CONTACTS_ENGAGE : PATROL_CONTACTS_INVESTIGATE;
        return IsLaunched(contact) ? PATROL_CONTACTS_WATCH : PATROL_CONTACTS_IGNORE;
    }
    if ((c & CLASS_MISSILE) != 0 && !secondMark) {
        if (IsStrikeWorthy(*contact, creationKind))
            return PATROL_CONTACTS_ENGAGE;
        return IsLaunched(contact) ? PATROL_CONTACTS_WATCH : PATROL_CONTACTS_IGNORE;
    }
    if ((c & CLASS_TORPEDO) != 0)
        return IsLaunched(contact) ? PATROL_CONTACTS_WATCH : PATROL_CONTACTS_IGNORE;
    // An unidentified submarine can be engaged on a firm contact alone. Other classes also need
    // hostileAct, which the next test asks for.
    if ((c & CLASS_SUBSURFACE) != 0 && !secondMark && IsFirmContact(contact))
        return PATROL_CONTACTS_ENGAGE;
    if (contact->hostileAct != 0 && !secondMark && IsFirmContact(contact))
        return PATROL_CONTACTS_ENGAGE;
    // Comes after the hostile-act test, so an anti-submarine patrol still engages an aircraft that
    // has committed such an act and is firmly held, and ignores the others.
    if (creationKind == KIND_ASW && (c & CLASS_AIR) != 0)
        return PATROL_CONTACTS_IGNORE;
    return PATROL_CONTACTS_INVESTIGATE;
}

// Returns a new task that the caller owns, or null without a contact. The estimate is filled last
// because it takes the finished task and the reduced class.
MissionTask* PatrolMission::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = contact->GetTypeFlags() & ~CLASS_IGNORED;
    auto* const task = new MissionTask(contact->GetKey());
    // The first matching class sets the priority, and the mission's own target class is tested
    // before air. An aircraft therefore gets 90 from an anti-air patrol but 80, or 20 for
    // IsTrackClass6000, from an anti-surface one, where a submarine gets 10.
    if ((c & CLASS_MISSILE) != 0)
        task->priority = 100;
    else if ((c & CLASS_TORPEDO) != 0)
        task->priority = 95;
    else if ((c & targetClasses) != 0)
        task->priority = 90;
    else if ((c & CLASS_AIR) != 0)
        task->priority = IsTrackClass6000(contact) ? 20 : 80;
    else
        task->priority = 10;
    FillTaskEstimate(task, contact, c);
    return task;
}

void PatrolMission::ScheduleContactCheck(Contact* contact, uint16_t decision)
{
    if (contact == nullptr)
        return;
    // Uses the mission's own side. A contact with side id 0 is unidentified and never counts as
    // friendly, so it keeps the shorter class delays.
    const bool friendly = contact->sideId != 0 && side != nullptr &&
                          side->GetRelation(contact->sideId) == PATROL_CONTACTS_RELATION_FRIENDLY;
    contact->SetFirstDetection(CheckDelay(decision, contact->GetTypeFlags() & ~CLASS_IGNORED, friendly));
}

void PatrolMission::ConsiderContact(Contact* contact, SideContacts* side)
{
    if (contact == nullptr)
        return;
    // Must run before the classification and the mark test below. The recheck can clear the sent
    // mark, for example when the contact has been identified, and the contact can then receive a
    // fresh investigate task in this same pass.
    if ((contact->stickyFlags & PATROL_CONTACTS_MARK_SENT) != 0 && IsNew(*contact))
        RecheckTaskedUnits(contact);
    const uint16_t decision = ClassifyContact(contact, side);
    switch (decision) {
    case PATROL_CONTACTS_ENGAGE:
        ScheduleContactCheck(contact, PATROL_CONTACTS_ENGAGE);
        InsertTaskByPriority(MakeTask(contact));
        break;
    case PATROL_CONTACTS_INVESTIGATE:
        ScheduleContactCheck(contact, PATROL_CONTACTS_INVESTIGATE);
        if ((contact->stickyFlags & (PATROL_CONTACTS_MARK_SENT | MARK_SECOND)) == 0) {
            // InsertTaskInOrder takes the task over only when it returns true. After a refusal the
            // task still belongs to this method and has to be deleted here.
            MissionTask* const task = MakeTask(contact);
            if (!InsertTaskInOrder(keptTasks, task))
                delete task;
        }
        break;
    case PATROL_CONTACTS_WATCH: {
        ScheduleContactCheck(contact, PATROL_CONTACTS_WATCH);
        MissionTask* const task = MakeTask(contact);
        if (!InsertTaskInOrder(watchTasks, task))
            delete task;
        break;
    }
    default:
        ScheduleContactCheck(contact, PATROL_CONTACTS_IGNORE);
        break;
    }
}

// Takes ownership of the task in every case: it ends either in keptTasks or deleted, so the caller
// must not use the pointer afterwards unless it finds it in the list.
void PatrolMission::KeepTask(MissionTask* task, uint32_t targetClass, Contact* contact)
{
    if (task == nullptr)
        return;
    if (contact == nullptr) {
        delete task;
        return;
    }
    bool usable = false;
    for (const TimedRecord* option = task->options.First(); option != nullptr; option = option->GetNext()) {
        if ((option->resultBits & OPTION_USABLE) != 0) {
            // A usable option counts only if the target class has some bit besides missile, so a
            // task against a pure missile is never kept here.
            if ((targetClass & ~CLASS_MISSILE) != 0)
                usable = true;
        } else if ((option->resultBits & PATROL_CONTACTS_OPTION_SENSORS_ON) != 0) {
            // The sensors are ordered on during the walk, before the task's fate is known, so the
            // order stands even if the task is then dropped.
            PostUnitSensorsOn(option->idA);
        }
    }
    // The insertion comes last so that it is tried only after every other condition has passed.
    // Moved forward, it could put a task in the list that a later condition then deletes.
    if (task->changed != 0 || contact->bandFlag != 0 || !usable || (contact->stickyFlags & PATROL_CONTACTS_MARK_SENT) != 0 ||
        !InsertTaskInOrder(keptTasks, task))
        delete task;
}

// ---- assignment ----

void PatrolMission::OnSideScanned(SideContacts* scanned)
{
    if (scanned == nullptr || keptTasks.First() == nullptr)
        return;
    // extraIDs is rebuilt for each scan that has kept tasks. It is the pool of free units that
    // SendCandidate picks from and shrinks, so a unit is sent at most once per scan.
    extraIDs.DeleteAll();
    for (const MissionUnitRec* record = units.First(); record != nullptr; record = record->GetNext()) {
        const uint16_t unitID = record->GetUnitID();
        const Unit* const unit = gam2arena::FindUnit(unitID);
        if (unit == nullptr || scanned->ownUnits.Find(unitID) == nullptr)
            continue;
        // Only units in these patrolling or searching states may be taken. A unit already
        // attacking, investigating or holding stays with its target.
        switch (record->state) {
        case PatrolState::ADDED:
        case PatrolState::PATROLLING:
        case PatrolState::SEARCHING:
        case PatrolState::SONAR_LEG:
        case PatrolState::LISTENING:
        case PatrolState::SUBMARINE_LEG:
            break;
        default:
            continue;
        }
        const char letter = unit->GetTypeLetter();
        // An 'S' unit that has a leader stays in its group, whereas a 'P' unit is held back only
        // when its leader is of type 'A'. Other followers may be picked, and SendCandidate then
        // detaches them.
        if (letter == 'S' && record->leaderID != 0)
            continue;
        if (letter == 'P' && record->leaderID != 0 &&
            PatrolContactsIsLetterOf(gam2arena::FindUnit(record->leaderID), 'A', 'A'))
            continue;
        extraIDs.Insert(new IDNode(unitID));
    }
    if (extraIDs.First() == nullptr)
        return;
    for (const MissionTask* task = keptTasks.First(); task != nullptr; task = task->GetNext()) {
        Contact* const contact = scanned->GetContact(task->targetID);
        // The mark is tested once per task, before any sending. The first attacker sets it, yet
        // the loop below goes on adding units for the same contact.
        if (contact == nullptr || (contact->stickyFlags & PATROL_CONTACTS_MARK_SENT) != 0)
            continue;
        if (IsUnknown(*contact)) {
            SendInvestigator(contact);
            continue;
        }
        // The strength against air, surface and submerged targets.
        const uint32_t strength = AverageOfThree(&contact->threat[2]);
        uint32_t sent = 0;
        // At least one attacker is tried even if the strength is 0. With a strength of 10 and
        // units rated 4 each, the sum runs 4, 8, 12 and three units go. The loop ends because each
        // unit sent leaves extraIDs, and a result of 0 stops it early.
        do {
            const uint32_t weapons = SendAttacker(contact);
            if (weapons == 0)
                break;
            sent += weapons;
        } while (sent < strength);
    }
}

// Picks a unit from extraIDs, removes it from there, gives it the contact as target and starts its
// run. Returns null, with the pool and the contact unchanged by this method, when no unit
// qualifies.
Unit* PatrolMission::SendCandidate(Contact* contact, bool attacker)
{
    if (contact == nullptr)
        return nullptr;
    int32_t bestTime = INT32_MAX;
    uint16_t bestMembers = 1000;
    Unit* choice = nullptr;
    LatLonPoint bestPoint;
    uint32_t bestSetting = 0;
    int16_t bestAltitude = 0;
    const int16_t state = attacker ? PatrolState::ATTACKING : PatrolState::INVESTIGATING;
    // While this is set, TaskAltitudeContact returns this contact, so altitudes worked out during
    // planning fit a target the unit's record doesn't hold yet. It must be cleared after the loop,
    // or later altitude queries would use the wrong contact.
    plannedTarget = contact;
    for (const IDNode* node = extraIDs.First(); node != nullptr; node = node->GetNext()) {
        MissionUnitRec* const record = units.Find(node->GetKey());
        Unit* const unit = gam2arena::FindUnit(node->GetKey());
        // A later unit must have no more members than the best so far and also be strictly
        // quicker, so list order matters. If 4 members in 300 seconds come first, 2 members in 400
        // lose on time; in the reverse order the 4 lose on size.
        if (record == nullptr || unit == nullptr || record->memberCount > bestMembers)
            continue;
        if (attacker ? !CanUnitEngageB(record, unit, contact) : !CanUnitEngageA(record, unit, contact))
            continue;
        uint32_t setting = 0;
        int16_t altitude = 0;
        uint32_t time = 0;
        LatLonPoint point;
        PlanApproach(contact, unit, static_cast<uint16_t>(state), setting, altitude, time, point);
        // A time of 0 means the planning gave no usable approach, not an instant arrival.
        if (time == 0 || static_cast<int32_t>(time) >= bestTime)
            continue;
        if (!Nav2Game::LegValidForUnit(unit->GetKey(), unit->GetPosition(), point))
            continue;
        choice = unit;
        bestTime = static_cast<int32_t>(time);
        bestMembers = record->memberCount;
        bestPoint = point;
        bestSetting = setting;
        bestAltitude = altitude;
    }
    plannedTarget = nullptr;
    if (choice == nullptr)
        return nullptr;
    const uint16_t unitID = choice->GetKey();
    if (IDNode* const node = extraIDs.Find(unitID)) {
        extraIDs.Remove(node);
        delete node;
    }
    MissionUnitRec* const record = units.Find(unitID);
    // The leader's id is copied to thirdWord before the detach, so the copy doesn't depend on what
    // leaving the group does to leaderID.
    if (record->leaderID != 0) {
        record->thirdWord = record->leaderID;
        gam2grp::DetachFromGroup(record->leaderID, unitID);
    }
    // The record gets its new state and target before the run is ordered, and the old path is
    // cleared first so that the unit doesn't go on following it.
    record->ChangeState(state, contact->GetKey(), contact->GetTypeFlags());
    choice->ClearPath();
    SendOnRun(choice, bestPoint, bestSetting, bestAltitude);
    contact->stickyFlags |= PATROL_CONTACTS_MARK_SENT;
    return choice;
}

uint32_t PatrolMission::SendAttacker(Contact* contact)
{
    Unit* const unit = SendCandidate(contact, true);
    if (unit == nullptr)
        return 0;
    // A unit may have been sent and still give 0 here, when its weapons rate nothing against this
    // class. OnSideScanned takes that like a failed search and stops adding units for the contact.
    const int32_t weapons = unit->SumWeaponRatings(contact->GetTypeFlags());
    return weapons > 0 ? static_cast<uint32_t>(weapons) : 0;
}

void PatrolMission::SendInvestigator(Contact* contact) { SendCandidate(contact, false); }

// ---- next states ----

void PatrolMission::RecheckTaskedUnits(Contact* contact)
{
    // The callback returns true only when it changed the record. From these five states an actual
    // change leads either to ATTACKING, which keeps the target, or to PATROLLING, which clears it.
    RecheckUnitsOn(contact, [&](MissionUnitRec* record, uint16_t contactID) {
        int16_t next = record->state;
        switch (record->state) {
        case PatrolState::ATTACKING:
        case PatrolState::NEAR_INVESTIGATED:
            next = NextStateAfterSearch(contact);
            break;
        case PatrolState::INVESTIGATING:
            next = NextStateForContact(contact);
            break;
        case PatrolState::NEAR_ATTACKED:
            next = NextStateAfterAttack(contact);
            break;
        case PatrolState::HOLDING: {
            // This rule needs the unit found under the contact's id; without it the record keeps
            // its state.
            const Unit* const target = gam2arena::FindUnit(contactID);
            if (target == nullptr)
                break;
            next = IsLost(contact) ? PatrolState::PATROLLING
                   : target->HasContacts() ? PatrolState::HOLDING
                                           : PatrolState::ATTACKING;
            break;
        }
        default:
            break;
        }
        if (next == record->state)
            return false;
        const bool sent = next == PatrolState::ATTACKING || next == PatrolState::INVESTIGATING;
        // The contact is dereferenced only when the next state is one of pursuit, and the rules
        // give those states only for a contact that is neither null nor lost.
        record->ChangeState(next, sent ? contactID : 0, sent ? contact->GetTypeFlags() : 0);
        return true;
    });
}

int16_t PatrolMission::NextStateAfterAttack(Contact* contact)
{
    if (IsLost(contact)) {
        ClearSentMark(contact);
        return PatrolState::PATROLLING;
    }
    // A unit near the attacked position goes back to the attack only on fresh and firm data.
    // Otherwise it stays where it is, and the sent mark remains set.
    return IsNew(*contact) && IsFirmContact(contact) ? PatrolState::ATTACKING : PatrolState::NEAR_ATTACKED;
}

int16_t PatrolMission::NextStateAfterHold(Contact* contact, Unit* unit)
{
    if (IsLost(contact))
        return PatrolState::PATROLLING;
    return unit != nullptr && unit->HasContacts() ? PatrolState::HOLDING : PatrolState::ATTACKING;
}

int16_t PatrolMission::NextStateAfterSearch(Contact* contact)
{
    if (IsLost(contact))
        return PatrolState::PATROLLING;
    // A submarine is attacked again whether or not it is already covered. Other contacts are left
    // to the units covering them, and this unit returns to patrol.
    if ((contact->GetTypeFlags() & CLASS_SUBSURFACE) != 0 || !IsTargetCovered(contact))
        return PatrolState::ATTACKING;
    return PatrolState::PATROLLING;
}

int16_t PatrolMission::NextStateAfterInvestigate(Contact* contact)
{
    if (IsLost(contact)) {
        ClearSentMark(contact);
        return PatrolState::PATROLLING;
    }
    // The investigation is over once the contact has a side or a hostile act. Clearing the mark
    // frees it for ConsiderContact to classify anew, perhaps as something to engage.
    if (!IsUnknown(*contact)) {
        ClearSentMark(contact);
        return PatrolState::PATROLLING;
    }
    return IsNew(*contact) && IsFirmContact(contact) ? PatrolState::INVESTIGATING : PatrolState::NEAR_INVESTIGATED;
}

int16_t PatrolMission::NextStateForContact(Contact* contact)
{
    if (IsLost(contact)) {
        ClearSentMark(contact);
        return PatrolState::PATROLLING;
    }
    // Unlike the rule after an investigation, this one asks for neither new nor firm data: a unit
    // still on its way continues for as long as the contact stays unknown.
    if (IsUnknown(*contact))
        return PatrolState::INVESTIGATING;
    ClearSentMark(contact);
    return PatrolState::PATROLLING;
}
