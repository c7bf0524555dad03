// SupportContacts.cpp: how a support mission treats the contacts its side
// shows it: which come near enough to count, the verdict on each, how soon it
// is looked at again, the task priorities, the reassessment of units already
// on a contact, and (Recon Ship only) the units sent to close on contacts
// nobody has identified yet.
#include "missions/ContactClasses.h"
#include "missions/SupportMission.h"

#include <cstdint>

#include "annex/TimedRecord.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/MissionTask.h"
#include "missions/Side.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/gam2grp.h"

namespace {

// Contact class bits (bit 0x10 is left out of every comparison).
constexpr uint32_t CLASS_GROUND_UNREACHED = 0x3E0;   // 0x20..0x200: never within reach
// IsContactInReach drops a contact with none of these bits before it looks at a single unit. The
// ground bits 0x20..0x200 are not in the mask: 0x200 & 0x180F is 0.
constexpr uint32_t SUPPORT_CONTACTS_CLASS_REACHABLE = 0x180F;         // classes the mission takes up at all
constexpr uint32_t CLASS_HEADING = CLASS_AIR | CLASS_MISSILE | CLASS_TORPEDO;

// Contact conditionBits: no target for missions any more. stickyFlags:
// units of a support mission close on it.
constexpr uint32_t SUPPORT_CONTACTS_CONTACT_FINISHED = 0x8;
constexpr uint8_t UNITS_CLOSING = 0x02;

// Verdicts.
constexpr uint16_t SUPPORT_CONTACTS_IGNORE = 0;
constexpr uint16_t SUPPORT_CONTACTS_ENGAGE = 1;
constexpr uint16_t WATCH_UNKNOWN = 2;
constexpr uint16_t WATCH_OUT_OF_REACH = 4;
constexpr uint16_t SUPPORT_CONTACTS_INVESTIGATE = 5;

constexpr uint8_t SUPPORT_CONTACTS_RELATION_HOSTILE = 1;
constexpr uint8_t SUPPORT_CONTACTS_RELATION_FRIENDLY = 2;

// Task priorities.
constexpr uint16_t SUPPORT_CONTACTS_PRIORITY_MISSILE = 100;
constexpr uint16_t SUPPORT_CONTACTS_PRIORITY_TORPEDO = 100;
constexpr uint16_t PRIORITY_THREAT = 90;
constexpr uint16_t SUPPORT_CONTACTS_PRIORITY_AIR = 80;
constexpr uint16_t SUPPORT_CONTACTS_PRIORITY_AIR_TRACK = 20;
constexpr uint16_t SUPPORT_CONTACTS_PRIORITY_OTHER = 10;

// Seconds a watched contact may go unseen, by class, before the watching
// unit closes on it again; other classes are watched without a limit.
constexpr uint32_t WATCH_LIMIT_SURFACE = 2880;
constexpr uint32_t WATCH_LIMIT_SUBSURFACE = 4320;
constexpr uint32_t WATCH_LIMIT_AIR = 18;

// Converts GetWeaponReach to range units before it is compared with a measured range: a reach of
// 25 becomes 25 * 409 = 10225.
constexpr int32_t SUPPORT_CONTACTS_RANGE_PER_TENTH = 409;

// Masks out CLASS_IGNORED so that the result can be compared with == and used in a switch. With an
// ignored bit left in, a plain surface contact would match no case.
uint32_t SupportContactsClassOf(const Contact& contact) { return contact.GetTypeFlags() & ~CLASS_IGNORED; }

bool SupportContactsIsLost(const Contact& contact) { return contact.bandFlag != 0; }

bool SupportContactsIsIdentified(const Contact& contact) { return contact.hostileAct != 0; }

// Null counts as gone, and the null test must come first because the flag test reads through the
// pointer.
bool SupportContactsIsGone(const Contact* contact) { return contact == nullptr || (contact->conditionBits & SUPPORT_CONTACTS_CONTACT_FINISHED) != 0; }

// The detection reach (range units) a unit counts against a contact class;
// -1 for the classes that are never in reach.
int64_t ReachAgainst(const Unit& unit, uint32_t c)
{
    // The mask test also catches a class of 0, since no bit is left once the ground bits are
    // removed. A mixed class with any bit outside the ground range goes on to the tests below.
    if (c == CLASS_SUBSURFACE || (c & ~CLASS_GROUND_UNREACHED) == 0)
        return -1;
    // These are exact matches, so a contact with two class bits set falls through to 0. The reach
    // is widened to 64 bits before multiplying so that the product cannot overflow.
    if (c == CLASS_SURFACE || c == CLASS_AIR || c == CLASS_MISSILE)
        return int64_t{unit.GetSensorReach(c)} * RANGE_PER_NM;
    // A reach of 0 is not a refusal like -1: the unit still counts at range 0, and a torpedo on a
    // known course can still pass the heading test in IsContactInReach.
    return 0;
}

// The contact's course as an angle, for the heading test.
int32_t CourseAngle(const Contact& contact)
{
    // The remainder keeps the angle within one turn before scaling: a course of 450 counts as 90
    // degrees.
    return int32_t{static_cast<uint16_t>(contact.course % 360)} * ANGLE_PER_DEGREE;
}

} // namespace

// ---- reach and verdict ----

bool SupportMission::IsContactInReach(Contact* contact, SideContacts*)
{
    // A contact that units already close on is refused here, so ClassifyContact ignores it and no
    // second task is made until TriageClose clears the flag.
    if (contact == nullptr || SupportContactsIsLost(*contact) || (contact->stickyFlags & UNITS_CLOSING) != 0 ||
        SupportContactsIsGone(contact) || (contact->GetTypeFlags() & SUPPORT_CONTACTS_CLASS_REACHABLE) == 0)
        return false;
    const uint32_t c = SupportContactsClassOf(*contact);
    LatLonPoint where;
    contact->GetPosition(where);
    // Without a known course the stored value means nothing, so such a contact can only count by
    // range.
    const bool heading = (c & CLASS_HEADING) != 0 && (contact->knownBits & ContactKnown::COURSE) != 0;
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit == nullptr)
            continue;
        const int64_t reach = ReachAgainst(*unit, c);
        // The -1 depends on the class alone, so the first unit found settles it for the whole
        // mission.
        if (reach < 0)
            return false;
        // Measured from the contact to the unit, because the bearing is compared with the
        // contact's own course. Swapping the two points would make the heading test match contacts
        // that are running away.
        const NavVector v = NavMath::Get_Vector(where, unit->GetPosition());
        if (int64_t{v.range} <= reach)
            return true;
        // The contact heads at the unit.
        if (heading && IsBearingWithin5(v.bearing, CourseAngle(*contact)))
            return true;
    }
    return false;
}

// Walks the mission's units until one has the contact within its weapon reach for that class.
// Records whose unit no longer exists are skipped, and a mission without units answers false.
bool SupportMission::IsInWeaponReach(Contact* contact)
{
    if (!IsFirmContact(contact))
        return false;
    const uint32_t c = SupportContactsClassOf(*contact);
    LatLonPoint where;
    contact->GetPosition(where);
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit == nullptr)
            continue;
        const NavVector v = NavMath::Get_Vector(unit->GetPosition(), where);
        if (int64_t{v.range} <= int64_t{unit->GetWeaponReach(c)} * SUPPORT_CONTACTS_RANGE_PER_TENTH)
            return true;
    }
    return false;
}

// Reach is tested first, then the contact's side, then its class. A contact of a known side must
// be hostile to go on; one without a side is judged by its class and by whether it has committed a
// hostile act.
uint16_t SupportMission::ClassifyContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr || contact->GetTypeFlags() == 0 || !IsContactInReach(contact, scanned))
        return SUPPORT_CONTACTS_IGNORE;
    const uint32_t c = SupportContactsClassOf(*contact);
    const bool lost = SupportContactsIsLost(*contact);
    // A missile the mission may not fight is only watched when launched.
    const auto watchIfLaunched = [&] { return IsLaunched(contact) ? SUPPORT_CONTACTS_INVESTIGATE : SUPPORT_CONTACTS_IGNORE; };
    if (contact->sideId != 0) {
        // A mission without a side cannot look up a relation, so it ignores every contact whose
        // side is known.
        if (side == nullptr || side->GetRelation(contact->sideId) != SUPPORT_CONTACTS_RELATION_HOSTILE || lost)
            return SUPPORT_CONTACTS_IGNORE;
        if ((c & CLASS_MISSILE) != 0) {
            if (!IsStrikeWorthy(*contact, creationKind))
                return watchIfLaunched();
            // A missile worth a strike but out of weapon reach does not return here. It falls to
            // the next test and, unless it also carries the torpedo bit, ends as
            // WATCH_OUT_OF_REACH.
            if (IsInWeaponReach(contact))
                return SUPPORT_CONTACTS_ENGAGE;
        }
        if ((c & CLASS_TORPEDO) == 0)
            return IsInWeaponReach(contact) ? SUPPORT_CONTACTS_ENGAGE : WATCH_OUT_OF_REACH;
        return watchIfLaunched();
    }
    if ((c & CLASS_MISSILE) != 0 && !lost) {
        if (!IsStrikeWorthy(*contact, creationKind))
            return watchIfLaunched();
        return IsInWeaponReach(contact) ? SUPPORT_CONTACTS_ENGAGE : WATCH_UNKNOWN;
    }
    // Torpedoes are not engaged, whatever their range: they are investigated once launched and
    // ignored before that.
    if ((c & CLASS_TORPEDO) != 0)
        return watchIfLaunched();
    // A hostile act stands in for a known side: the contact gets the same two verdicts as a
    // hostile one.
    if (SupportContactsIsIdentified(*contact) && !lost)
        return IsInWeaponReach(contact) ? SUPPORT_CONTACTS_ENGAGE : WATCH_OUT_OF_REACH;
    return WATCH_UNKNOWN;
}

void SupportMission::ScheduleContactCheck(Contact* contact, uint16_t decision)
{
    if (contact == nullptr)
        return;
    const uint32_t c = SupportContactsClassOf(*contact);
    uint32_t seconds = 0;
    // WATCH_OUT_OF_REACH is not in this list, but ConsiderContact passes WATCH_UNKNOWN for both
    // watch verdicts, so contacts out of weapon reach get the short intervals too.
    if (decision == SUPPORT_CONTACTS_ENGAGE || decision == WATCH_UNKNOWN || decision == SUPPORT_CONTACTS_INVESTIGATE) {
        // The first matching class decides: 60 seconds for air, 1 for a missile, 120 for a torpedo
        // and 300 for the rest. The missile interval is shortest because its position goes stale
        // fastest.
        seconds = (c & CLASS_AIR) != 0 ? 60 : (c & CLASS_MISSILE) != 0 ? 1 : (c & CLASS_TORPEDO) != 0 ? 120 : 300;
    } else if (contact->sideId != 0 && side != nullptr && side->GetRelation(contact->sideId) == SUPPORT_CONTACTS_RELATION_FRIENDLY) {
        seconds = 3600;
    } else {
        seconds = (c & (CLASS_AIR | CLASS_MISSILE)) != 0 ? 180 : (c & CLASS_TORPEDO) != 0 ? 300 : 600;
    }
    contact->SetFirstDetection(seconds);
}

// Returns a new task that the caller must hand to a chain or delete; null only for a null contact.
MissionTask* SupportMission::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = SupportContactsClassOf(*contact);
    auto* const task = new MissionTask(contact->GetKey());
    // The order of the tests matters. targetClasses is compared after missiles and torpedoes, so
    // it cannot lower them from 100 to 90, but before air, so an air class listed there would get
    // 90 rather than 80 or 20.
    if ((c & CLASS_MISSILE) != 0)
        task->priority = SUPPORT_CONTACTS_PRIORITY_MISSILE;
    else if ((c & CLASS_TORPEDO) != 0)
        task->priority = SUPPORT_CONTACTS_PRIORITY_TORPEDO;
    else if ((c & targetClasses) != 0)
        task->priority = PRIORITY_THREAT;
    else if ((c & CLASS_AIR) != 0)
        task->priority = IsTrackClass6000(contact) ? SUPPORT_CONTACTS_PRIORITY_AIR_TRACK : SUPPORT_CONTACTS_PRIORITY_AIR;
    else
        task->priority = SUPPORT_CONTACTS_PRIORITY_OTHER;
    FillTaskEstimate(task, contact, c);
    return task;
}

// ---- tasks ----

void SupportMission::ConsiderContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr)
        return;
    // Must run before the verdict: TriageClose may clear UNITS_CLOSING in here, and only then can
    // IsContactInReach accept the contact in this same pass.
    if ((contact->stickyFlags & UNITS_CLOSING) != 0 && contact->changeBits != 0)
        RecheckTaskedUnits(contact);
    const uint16_t verdict = ClassifyContact(contact, scanned);
    MissionTaskChain* chain = nullptr;
    switch (verdict) {
    case SUPPORT_CONTACTS_ENGAGE:
        ScheduleContactCheck(contact, SUPPORT_CONTACTS_ENGAGE);
        InsertTaskByPriority(MakeTask(contact));
        return;
    case WATCH_UNKNOWN:
    case WATCH_OUT_OF_REACH:
        ScheduleContactCheck(contact, WATCH_UNKNOWN);
        if ((contact->stickyFlags & UNITS_CLOSING) == 0)
            chain = &keptTasks;
        break;
    case SUPPORT_CONTACTS_INVESTIGATE:
        ScheduleContactCheck(contact, SUPPORT_CONTACTS_INVESTIGATE);
        // OnSideScanned walks keptTasks only, so a contact filed in watchTasks is not given a unit
        // to close on it.
        chain = &watchTasks;
        break;
    default:
        // Even an ignored contact gets a next check, so a later change in range, side or course is
        // still noticed.
        ScheduleContactCheck(contact, SUPPORT_CONTACTS_IGNORE);
        return;
    }
    if (chain == nullptr)
        return;
    MissionTask* const task = MakeTask(contact);
    // A chain that refuses the task leaves it with this method, which must free it.
    if (!InsertTaskInOrder(*chain, task))
        delete task;
}

void SupportMission::KeepTask(MissionTask* task, uint32_t attackFlags, Contact* contact)
{
    bool optionOpen = false;
    if (!TurnOnOptionSensors(task, contact, optionOpen))
        return;
    // An option counts only if the attack flags hold some bit besides the missile class.
    const bool leftOpen = optionOpen && (attackFlags & ~CLASS_MISSILE) != 0;
    // The insertion comes last, so it runs only when every other test has passed. A task that is
    // changed, lost, without an open option or on a contact with any sticky flag is freed instead.
    if (task->changed != 0 || SupportContactsIsLost(*contact) || !leftOpen || contact->stickyFlags != 0 ||
        !InsertTaskInOrder(keptTasks, task))
        delete task;
}

// ---- units on a contact ----

bool SupportMission::IsWatchOverdue(const Contact& contact)
{
    if (contact.GetArea() == nullptr)
        return false;
    uint32_t limit = 0;
    switch (SupportContactsClassOf(contact)) {
    case CLASS_SURFACE: limit = WATCH_LIMIT_SURFACE; break;
    case CLASS_SUBSURFACE: limit = WATCH_LIMIT_SUBSURFACE; break;
    case CLASS_AIR: limit = WATCH_LIMIT_AIR; break;
    default: return false;
    }
    // Added in 64 bits so that a late detection time cannot wrap. The limit itself is not overdue:
    // a surface contact last seen at 1000 becomes overdue at 3881, not at 3880.
    return uint64_t{gam2arena::GetGameTime()} > uint64_t{contact.lastDetection.Get()} + limit;
}

// Besides returning the next state, this can post a share-contacts event for the unit and clear
// UNITS_CLOSING, so it should be called once per decision and not as a mere query.
uint16_t SupportMission::TriageClose(Contact* contact, uint16_t unitID)
{
    if (SupportContactsIsGone(contact))
        return SupportState::TRAVEL;
    if ((contact->sideId != 0 || SupportContactsIsIdentified(*contact)) && contact->GetArea() == nullptr) {
        // Placed and known: the unit shares what it sees and watches.
        PostOrDrop(MakeShareContactsEvent(unitID));
        const uint8_t relation =
            side != nullptr && contact->sideId != 0 ? side->GetRelation(contact->sideId) : 0;
        if (relation != SUPPORT_CONTACTS_RELATION_HOSTILE && !SupportContactsIsIdentified(*contact)) {
            // The contact turned out not to be hostile. Clearing the flag lets IsContactInReach
            // consider it again; when the unit goes on to watch, the flag stays set.
            contact->stickyFlags &= static_cast<uint8_t>(~UNITS_CLOSING);
            return SupportState::TRAVEL;
        }
        return SupportState::WATCHING;
    }
    return SupportState::CLOSING;
}

void SupportMission::RecheckTaskedUnits(Contact* contact)
{
    // The callback answers true for the three states it handles, even if the state stays the same,
    // and false for the others, whose records are left untouched.
    RecheckUnitsOn(contact, [&](MissionUnitRec* record, uint16_t contactID) {
        int16_t next = record->state;
        switch (record->state) {
        case SupportState::CLOSING:
            next = static_cast<int16_t>(TriageClose(contact, record->GetUnitID()));
            break;
        case SupportState::WATCHING:
            next = SupportContactsIsGone(contact)           ? SupportState::TRAVEL
                   : IsWatchOverdue(*contact) ? SupportState::CLOSING
                                              : SupportState::WATCHING;
            break;
        case SupportState::APPROACHING:
            // ConsiderContact calls this only with changeBits set, so from there an approaching
            // unit goes to CLOSING unless the contact is gone.
            next = SupportContactsIsGone(contact)        ? SupportState::TRAVEL
                   : contact->changeBits == 0 ? SupportState::APPROACHING
                                              : SupportState::CLOSING;
            break;
        default:
            return false;
        }
        // Only CLOSING, WATCHING or TRAVEL can differ from the old state. TRAVEL is stored with
        // target and class 0, so the record lets go of the contact.
        if (next != record->state) {
            if (next == SupportState::CLOSING || next == SupportState::WATCHING)
                record->ChangeState(next, contactID, contact->GetTypeFlags());
            else
                record->ChangeState(SupportState::TRAVEL, 0, 0);
        }
        return true;
    });
}

void SupportMission::OnSideScanned(SideContacts* scanned)
{
    if (creationKind == KIND_SUPPORT || scanned == nullptr || keptTasks.First() == nullptr ||
        (missionFlags & MissionFlag::DELAYED_START) != 0)
        return;
    // The pool of idle units is rebuilt on each scan, since states and membership may have changed
    // since the last one.
    extraIDs.DeleteAll();
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        const uint16_t unitID = r->GetUnitID();
        if (scanned->ownUnits.Find(unitID) == nullptr || r->isFormation != 0)
            continue;
        if (r->state == SupportState::ADDED || r->state == SupportState::TRAVEL || r->state == SupportState::JOINING)
            extraIDs.Insert(new IDNode(unitID));
    }
    for (const MissionTask* task = keptTasks.First(); task != nullptr; task = task->GetNext()) {
        if (extraIDs.First() == nullptr)
            return;
        Contact* const contact = scanned->GetContact(task->targetID);
        // A kept task can outlast the reason for it: the contact may have left the side's list,
        // gained a side or committed a hostile act since it was filed.
        if (contact == nullptr || contact->sideId != 0 || SupportContactsIsIdentified(*contact))
            continue;
        const InterceptorChoice best = ChooseInterceptor(*contact, &MissionRecord::CanUnitEngageA,
                                                         static_cast<uint16_t>(SupportState::CLOSING), false);
        MissionUnitRec* const record = best.record;
        Unit* const unit = best.unit;
        const uint16_t unitID = best.unitID;
        // With no suitable unit the task stays in keptTasks, so a later scan can try again.
        if (record == nullptr || unit == nullptr)
            continue;
        PutOnContact(*record, unitID, *contact, SupportState::CLOSING);
        unit->ClearPath();
        StepClose(record, unit, best.point, best.altitude, static_cast<int16_t>(best.setting), 0);
        // Set only once a unit is really on its way. From now on the contact is refused as a new
        // target, and its changes go to RecheckTaskedUnits instead.
        contact->stickyFlags |= UNITS_CLOSING;
    }
}
