// StrikeContacts.cpp: how a strike sorts the contacts its side shows it
// into targets, threats and contacts to watch, the tasks and priorities it
// makes of them, how soon each is looked at again, how aircraft are given
// to the tasks, the altitudes it flies and the emission settings of its
// units. The attack on the tasks is StrikeAttack.cpp.
#include "annex/SensorAnnex.h"
#include "core/Units.h"
#include "missions/ContactClasses.h"
#include "missions/StrikeMission.h"

#include "annex/StockEntry.h"
#include "annex/TimedRecord.h"
#include "core/NavMath.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionTask.h"
#include "missions/Side.h"
#include "units/PlaneRec.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"

namespace {

// Contact class bits (bit 0x10 is masked off before every comparison).
constexpr uint32_t CLASS_TRACKED = CLASS_AIR | CLASS_MISSILE | CLASS_TORPEDO;
// Contact conditionBits: finished as a target; stickyFlags: under a strike.
constexpr uint32_t STRIKE_CONTACTS_CONTACT_FINISHED = 0x8;
constexpr uint8_t STRIKE_CONTACTS_UNDER_STRIKE = 0x04;

// Verdicts.
constexpr uint16_t STRIKE_CONTACTS_IGNORE = 0;
constexpr uint16_t STRIKE_CONTACTS_ENGAGE = 1;
// Given to a listed or locked target that is not yet firm. Its task goes straight to keptTasks
// rather than engageTasks, and it is looked at less often than an engaged contact.
constexpr uint16_t ATTACK = 2;
constexpr uint16_t STRIKE_CONTACTS_WATCH = 5;

constexpr uint8_t STRIKE_CONTACTS_RELATION_HOSTILE = 1;
constexpr uint8_t STRIKE_CONTACTS_RELATION_FRIENDLY = 2;

// Task priorities.
constexpr uint16_t STRIKE_CONTACTS_PRIORITY_TARGET = 100;
constexpr uint16_t STRIKE_CONTACTS_PRIORITY_TORPEDO = 100;
constexpr uint16_t STRIKE_CONTACTS_PRIORITY_MISSILE = 90;
constexpr uint16_t PRIORITY_KIND = 70;
constexpr uint16_t PRIORITY_KIND_TRACK = 50;
constexpr uint16_t STRIKE_CONTACTS_PRIORITY_AIR = 80;
constexpr uint16_t STRIKE_CONTACTS_PRIORITY_AIR_TRACK = 20;
constexpr uint16_t STRIKE_CONTACTS_PRIORITY_OTHER = 10;

// Option flags and kind bits as the aircraft assignment reads them.
constexpr uint16_t STRIKE_CONTACTS_OPTION_STAYS_FOR_LATER = 0x100;
constexpr uint16_t STRIKE_CONTACTS_OPTION_SENSORS_ON = 0x400;
constexpr uint32_t KIND_ONE_AT_A_TIME = 0x10;

// Altitude codes.
constexpr int16_t SURFACE_ALTITUDE = 0;
constexpr int16_t AIR_ALTITUDE = 61;
constexpr int16_t SUBMERGED_ALTITUDE = -2;

// Later code compares the result with ==, as in ScheduleContactCheck, so a leftover ignored bit
// would send a plain air contact into the branch for other classes.
uint32_t StrikeContactsClassOf(const Contact& contact)
{
    return contact.GetTypeFlags() & ~CLASS_IGNORED;
}

// The higher of an attack altitude pair when it is set and not below the
// lower one, else the lower.
int16_t PickAltitude(int16_t low, int16_t high)
{
    // Zero in high means unset. With low 10, a high of 40 gives 40, while a high of 5 or 0 gives
    // 10. Callers may put a contact's altitude in high, so the result never drops below low.
    return high != 0 && high >= low ? high : low;
}

// The altitude of the contact on `contactID` in the unit's contact record;
// `fallback` when the record or the contact is missing.
int16_t ContactAltitude(const Unit& unit, uint16_t contactID, int16_t fallback)
{
    // The lookup uses the contact record of the unit's own side, so the altitude is the one that
    // side holds for the contact.
    SideContacts* const record = gam2arena::FindSide(unit.sideEntryID);
    const Contact* const contact = record != nullptr ? record->GetContact(contactID) : nullptr;
    return contact != nullptr ? contact->GetAltitude() : fallback;
}

// Options whose extra points at the same StockEntry share one count, so what one of them takes is
// gone for the others. AllocateByValue relies on this to avoid giving the same stock twice.
StockEntry* PoolOf(const TimedRecord& option)
{
    return static_cast<StockEntry*>(option.extra);
}

// What the option may still take from its pool: nothing when a reason
// stands against the shot (out of range, ...), since the attack drops such
// an option, and a weapon's shots it took would be lost to the targets in
// reach.
uint16_t Available(const TimedRecord& option)
{
    const StockEntry* const pool = PoolOf(option);
    return pool != nullptr && option.resultBits == 0 ? pool->count : 0;
}

}  // namespace

void StrikeMission::ConsiderContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr)
        return;
    // Done before the verdict, so units are re-tasked on a change even if the contact is then
    // ignored.
    if (contact->changeBits != 0)
        PrepareUnitsForTarget(contact);
    const uint16_t verdict = ClassifyContact(contact, scanned);
    MissionTaskChain* const chain = verdict == STRIKE_CONTACTS_ENGAGE   ? &engageTasks
                                    : verdict == ATTACK ? &keptTasks
                                    : verdict == STRIKE_CONTACTS_WATCH  ? &watchTasks
                                                        : nullptr;
    // An ignored contact gets no task but still a time for its next look, so a later change of
    // side, track or distance can bring it back into the triage.
    if (chain == nullptr) {
        ScheduleContactCheck(contact, STRIKE_CONTACTS_IGNORE);
        return;
    }
    ScheduleContactCheck(contact, verdict);
    MissionTask* const task = MakeTask(contact);
    // The chain takes the task over only when the insertion succeeds. On a refusal it still
    // belongs to this method and must be deleted here.
    if (!InsertTaskInOrder(*chain, task))
        delete task;
}

uint16_t StrikeMission::ClassifyContact(Contact* contact, SideContacts* scanned)
{
    // Type flags of zero give no class to judge by, so the contact is ignored. Finished contacts,
    // and those another strike has marked, drop out through IsContactInReach unless they are this
    // strike's own targets.
    if (contact == nullptr || contact->GetTypeFlags() == 0 || !IsContactInReach(contact, scanned))
        return STRIKE_CONTACTS_IGNORE;
    const uint32_t c = StrikeContactsClassOf(*contact);
    // Used for missiles: worth a strike means engage, otherwise a launched one is watched and one
    // not launched is ignored.
    const auto engageOrWatch = [&] {
        if (IsStrikeWorthy(*contact, creationKind))
            return STRIKE_CONTACTS_ENGAGE;
        return IsLaunched(contact) ? STRIKE_CONTACTS_WATCH : STRIKE_CONTACTS_IGNORE;
    };
    if (contact->sideId != 0) {
        const uint8_t relation = side != nullptr ? side->GetRelation(contact->sideId) : 0;
        if (relation == STRIKE_CONTACTS_RELATION_FRIENDLY) {
            // The branch for contacts of unknown side takes hostileAct as a ground to engage, so
            // the mark is removed once the side proves friendly.
            contact->hostileAct = 0;
            return STRIKE_CONTACTS_IGNORE;
        }
        // This stands before the test of the target list, so even a listed or locked contact is
        // ignored while its known side is not hostile.
        if (relation != STRIKE_CONTACTS_RELATION_HOSTILE)
            return STRIKE_CONTACTS_IGNORE;
        const uint16_t key = contact->GetKey();
        // Listed and locked targets skip the bandFlag and class tests below. A contact that is not
        // firm gets ATTACK, so its task is kept instead of lost. The test for zero stops an unset
        // lock from matching a key of 0.
        if ((lockedTarget != 0 && key == lockedTarget) || targetList.Find(key) != nullptr)
            return IsFirmContact(contact) ? STRIKE_CONTACTS_ENGAGE : ATTACK;
        if (contact->bandFlag != 0)
            return STRIKE_CONTACTS_IGNORE;
        if ((c & CLASS_MISSILE) != 0)
            return engageOrWatch();
        // A torpedo is at most watched unless it is a listed or locked target, which the test
        // above has already handled.
        if ((c & CLASS_TORPEDO) != 0)
            return IsLaunched(contact) ? STRIKE_CONTACTS_WATCH : STRIKE_CONTACTS_IGNORE;
        return IsFirmContact(contact) ? STRIKE_CONTACTS_ENGAGE : STRIKE_CONTACTS_IGNORE;
    }
    // No side known.
    if ((c & CLASS_MISSILE) != 0 && contact->bandFlag == 0)
        return engageOrWatch();
    // Unlike the missile test above, this one does not look at bandFlag, so a launched torpedo of
    // unknown side is watched whatever the flag holds.
    if ((c & CLASS_TORPEDO) != 0)
        return IsLaunched(contact) ? STRIKE_CONTACTS_WATCH : STRIKE_CONTACTS_IGNORE;
    // After a hostile act a firm track is enough to engage without a known side. A subsurface
    // contact does not even need the firm track.
    if (contact->hostileAct != 0 && contact->bandFlag == 0)
        return IsFirmContact(contact) || (c & CLASS_SUBSURFACE) != 0 ? STRIKE_CONTACTS_ENGAGE : STRIKE_CONTACTS_IGNORE;
    // What is left has shown no hostile act or has bandFlag set. Only a subsurface contact with
    // bandFlag clear is still engaged; everything else is ignored.
    return (c & CLASS_SUBSURFACE) != 0 && contact->bandFlag == 0 ? STRIKE_CONTACTS_ENGAGE : STRIKE_CONTACTS_IGNORE;
}

bool StrikeMission::IsContactInReach(Contact* contact, SideContacts*)
{
    if (contact == nullptr || (contact->conditionBits & STRIKE_CONTACTS_CONTACT_FINISHED) != 0)
        return false;
    const uint16_t key = contact->GetKey();
    // Tested before the under-strike mark, so this strike's own targets stay in reach while that
    // mark is set on them. Distance does not matter for them either.
    if ((lockedTarget != 0 && key == lockedTarget) || targetList.Find(key) != nullptr)
        return true;
    // Another strike is on it.
    if ((contact->stickyFlags & STRIKE_CONTACTS_UNDER_STRIKE) != 0)
        return false;
    const uint32_t c = StrikeContactsClassOf(*contact);
    // Without a list, any contact of the strike's classes counts, however far away. With a list,
    // contacts outside it can pass only as threats by the unit test below.
    if (targetList.First() == nullptr && (c & targetClasses) != 0)
        return true;
    // From here on only air, missile and torpedo contacts can count, and only by being near a unit
    // or heading for one.
    if ((c & CLASS_TRACKED) == 0)
        return false;
    LatLonPoint where;
    contact->GetPosition(where);
    const bool courseKnown = (contact->knownBits & ContactKnown::COURSE) != 0;
    // The remainder brings the course into one turn before scaling, so 370 degrees becomes 10. The
    // result is in the same angle units as v.bearing, which it is compared with below.
    const int32_t course = int32_t{static_cast<uint16_t>(contact->course % 360)} * ANGLE_PER_DEGREE;
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
        if (unit == nullptr)
            continue;
        // Range and bearing from the contact to the unit: in its reach, or
        // the contact heads at it.
        const NavVector v = NavMath::Get_Vector(where, unit->GetPosition());
        // The reach is in tenths of a nautical mile, so 250 means 25 nm. Both sides are widened to
        // 64 bits so that the product cannot overflow. The reach is asked for the contact's class,
        // so one unit may reach an aircraft but not a torpedo.
        if (int64_t{v.range} <= int64_t{unit->GetWeaponReach(c)} * RANGE_PER_TENTH_NM)
            return true;
        // A contact outside weapon reach still counts when its course points at the unit within
        // the tolerance. With an unknown course only the distance decides.
        if (courseKnown && IsBearingWithin5(v.bearing, course))
            return true;
    }
    return false;
}

// The first matching test sets the priority, so their order matters. An air contact gets 70 or 50
// when targetClasses includes air and 80 or 20 when it does not; a listed one gets 100 in both
// cases. The caller owns the new task.
MissionTask* StrikeMission::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = StrikeContactsClassOf(*contact);
    auto* const task = new MissionTask(contact->GetKey());
    if (targetList.Find(contact->GetKey()) != nullptr)
        task->priority = STRIKE_CONTACTS_PRIORITY_TARGET;
    else if ((c & CLASS_TORPEDO) != 0)
        task->priority = STRIKE_CONTACTS_PRIORITY_TORPEDO;
    else if ((c & CLASS_MISSILE) != 0)
        task->priority = STRIKE_CONTACTS_PRIORITY_MISSILE;
    else if ((c & targetClasses) != 0)
        task->priority = IsTrackClass6000(contact) ? PRIORITY_KIND_TRACK : PRIORITY_KIND;
    else if ((c & CLASS_AIR) != 0)
        task->priority = IsTrackClass6000(contact) ? STRIKE_CONTACTS_PRIORITY_AIR_TRACK : STRIKE_CONTACTS_PRIORITY_AIR;
    else
        task->priority = STRIKE_CONTACTS_PRIORITY_OTHER;
    // The estimate gets the masked class, the same value the priority was chosen by.
    FillTaskEstimate(task, contact, c);
    return task;
}

void StrikeMission::ScheduleContactCheck(Contact* contact, uint16_t code)
{
    if (contact == nullptr)
        return;
    const uint32_t c = StrikeContactsClassOf(*contact);
    uint32_t seconds = 0;
    // A contact under a task is looked at more often the faster its class can change: every second
    // for a missile, every 5 seconds for an engaged aircraft. Classes are compared whole, so a
    // contact with several class bits, like a torpedo, falls to the last two branches, where a
    // locked target shortens the wait from 120 to 15 seconds, or from 900 to 45 for ATTACK.
    if (code == STRIKE_CONTACTS_ENGAGE || code == STRIKE_CONTACTS_WATCH || code == ATTACK) {
        const bool attack = code == ATTACK;
        if (c == CLASS_SURFACE || c == CLASS_SUBSURFACE)
            seconds = 15;
        else if (c == CLASS_AIR)
            seconds = attack ? 15 : 5;
        else if (c == CLASS_MISSILE)
            seconds = 1;
        else if (lockedTarget != 0)
            seconds = attack ? 45 : 15;
        else
            seconds = attack ? 900 : 120;
    } else if (contact->sideId != 0 && side != nullptr && side->GetRelation(contact->sideId) == STRIKE_CONTACTS_RELATION_FRIENDLY) {
        // A friendly contact is hardly expected to become a target, so an hour passes before the
        // next look.
        seconds = 3600;
    } else {
        // Ignored contacts are looked at less often than engaged ones of the same class: an
        // aircraft after 60 seconds instead of 5, a missile after 5 instead of 1.
        seconds = c == CLASS_AIR ? 60 : c == CLASS_MISSILE ? 5 : c == CLASS_TORPEDO ? 120 : 900;
    }
    contact->SetFirstDetection(seconds);
}

// A null task counts as satisfied, so there is nothing to allocate for it.
bool StrikeMission::IsTaskSatisfied(MissionTask* task, uint32_t targetClass, Unit*)
{
    if (task == nullptr)
        return true;
    // Against a submarine a single allocation is enough, whatever needCount says.
    if (targetClass == CLASS_SUBSURFACE)
        return task->allocatedCount != 0;
    // Air and missile targets get two more than needed: with needCount 4 the task is satisfied at
    // 6. The sum is done in 32 bits so that it cannot wrap.
    if (targetClass == CLASS_AIR || targetClass == CLASS_MISSILE)
        return int32_t{task->allocatedCount} >= int32_t{task->needCount} + 2;
    // No count satisfies a task of another class here, so this test sets no upper limit for it.
    return false;
}

// Hands stock from the option pools to the task and returns the latest firstTime among the options
// used, or 0 when nothing was taken. An option belongs to the task when its idD is the task's
// target.
uint32_t StrikeMission::AllocateByValue(MissionTask* task, Contact* contact)
{
    if (task == nullptr)
        return 0;
    uint32_t latest = 0;
    const auto note = [&](const TimedRecord& o) {
        if (o.firstTime.Get() > latest)
            latest = o.firstTime.Get();
    };
    // First pass: each option ready other than one at a time takes every
    // aircraft left in its pool.
    int32_t weight = 0;
    for (TimedRecord* o = timedRecords.First(); o != nullptr; o = o->GetNext()) {
        // Masking off the one-at-a-time bit leaves zero for an option of that kind alone, which
        // waits for the second pass. An option with any other kind bit is handled here.
        if (o->idD != task->targetID || (o->weaponKind & ~KIND_ONE_AT_A_TIME) == 0 || Available(*o) == 0)
            continue;
        const uint16_t taken = Available(*o);
        o->quantity = static_cast<uint8_t>(taken > 255 ? 255 : taken);
        // Emptying the pool at once makes Available return 0 for later options on the same pool,
        // in this pass and for later tasks.
        PoolOf(*o)->count = 0;
        weight += int32_t{o->value16} * taken;
        task->changed = 1;
        OnEngageResult(o->idA, 0, contact, o->idA == o->idB ? 1 : 0);
        note(*o);
    }
    // Any weight from the first pass ends the allocation, even when it is below needValue. The
    // one-at-a-time options then stay unused for this call.
    if (weight > 0) {
        task->allocatedValue = static_cast<uint16_t>(task->allocatedValue + weight);
        return latest;
    }
    // Second pass: one aircraft at a time until the weight wanted is met.
    int32_t sum = 0;
    // With needValue 10, allocatedValue 2 and options worth 3, the rest goes 8, 5, 2, -1: three
    // are taken and allocatedValue ends at 11, so it may overshoot by less than one option's
    // worth. Each round takes one from a finite pool, so the loop ends even if value16 is 0.
    while (int32_t{task->needValue} - int32_t{task->allocatedValue} - sum > 0) {
        TimedRecord* pick = nullptr;
        // The search starts at the head of the list each round, so the first fitting option is
        // drained before the next one is touched.
        for (TimedRecord* o = timedRecords.First(); o != nullptr && pick == nullptr; o = o->GetNext()) {
            if (o->idD == task->targetID && (o->weaponKind & KIND_ONE_AT_A_TIME) != 0 && Available(*o) != 0)
                pick = o;
        }
        if (pick == nullptr)
            break;
        --PoolOf(*pick)->count;
        ++pick->quantity;
        sum += pick->value16;
        task->changed = 1;
        OnEngageResult(pick->idA, 0, contact, 0);
        note(*pick);
    }
    task->allocatedValue = static_cast<uint16_t>(task->allocatedValue + sum);
    return latest;
}

// Takes the task over: it ends up either in keptTasks or deleted, so the caller must not use it
// afterwards.
void StrikeMission::KeepTask(MissionTask* task, uint32_t targetClass, Contact* contact)
{
    if (task == nullptr)
        return;
    if (contact == nullptr) {
        delete task;
        return;
    }
    bool staysForLater = false;
    for (const TimedRecord* o = task->options.First(); o != nullptr; o = o->GetNext()) {
        // An option asks for the task to stay only if the target has some class other than
        // missile, since a missile will not wait for a later attack.
        if ((o->resultBits & STRIKE_CONTACTS_OPTION_STAYS_FOR_LATER) != 0 && (targetClass & ~CLASS_MISSILE) != 0)
            staysForLater = true;
        if ((o->resultBits & STRIKE_CONTACTS_OPTION_SENSORS_ON) != 0) {
            if (MissionUnitRec* const record = units.Find(o->idA)) {
                PostSensorSetting(o->idA, MissionRecord::SENSORS_ON, SENSOR_TYPE_RADAR, 0, 0, 0, 0);
                // The mark makes SetUnitPosture return early, so the radar turned on here is not
                // switched back by the mission flags.
                record->markBits |= UNIT_POSTURE_APPLIED;
            }
        }
    }
    // A task that has been given anything (changed set) is not kept. An untouched one is kept if
    // it has no options at all, or if some option may serve later and no strike is on the contact
    // yet.
    const bool keep = task->changed == 0 && contact->bandFlag == 0 &&
                      (task->options.First() == nullptr ||
                       (staysForLater && (contact->stickyFlags & STRIKE_CONTACTS_UNDER_STRIKE) == 0));
    if (!keep || !InsertTaskInOrder(keptTasks, task))
        delete task;
}

int16_t StrikeMission::GetPatrolAltitude(Unit* unit, uint16_t)
{
    if (unit == nullptr)
        return 0;
    const char letter = unit->GetTypeLetter();
    if (IsSurfaceTypeLetter(letter))
        return SURFACE_ALTITUDE;
    // Any letter that is neither surface nor aircraft is treated as submerged.
    return IsAircraftTypeLetter(letter) ? AIR_ALTITUDE : SUBMERGED_ALTITUDE;
}

int16_t StrikeMission::GetTaskAltitude(Unit* unit, uint16_t, uint32_t targetClass)
{
    if (unit == nullptr || IsSurfaceTypeLetter(unit->GetTypeLetter()))
        return SURFACE_ALTITUDE;
    int16_t low = 0;
    int16_t high = 0;
    unit->GetAttackAltitudes(targetClass, low, high);
    const uint32_t c = targetClass & ~CLASS_IGNORED;
    // Against air targets the contact's altitude replaces the upper limit. With limits 5 and 30, a
    // contact at 20 gives 20 and one at 3 gives 5. If the contact is gone, the upper limit of 30
    // stands.
    if (c == CLASS_AIR || c == CLASS_MISSILE) {
        if (const MissionUnitRec* const record = units.Find(unit->GetID()))
            high = ContactAltitude(*unit, record->targetID, high);
        return PickAltitude(low, high);
    }
    // Submarines stay at the submerged code whatever their attack limits are; other units use the
    // lower limit.
    return unit->GetTypeLetter() == 'U' ? SUBMERGED_ALTITUDE : low;
}

// Class 0 is neither air nor missile, so this always gives the record's lower altitude limit, or 0
// when its holder is missing.
int16_t StrikeMission::GetPlaneFigure(PlaneRec* record)
{
    return GetPlaneAltitude(record, nullptr, 0);
}

int16_t StrikeMission::GetPlaneAltitude(PlaneRec* record, PlaneRecRef* reference, uint32_t targetClass)
{
    // The holder is needed because the contact is looked up in its side's record. Without one the
    // altitude is 0.
    const Unit* const holder = record != nullptr ? gam2arena::FindUnit(record->unitID) : nullptr;
    if (holder == nullptr)
        return 0;
    int16_t low = 0;
    int16_t high = 0;
    record->GetAltitudeLimits(1, low, high);
    const uint32_t c = targetClass & ~CLASS_IGNORED;
    if (c != CLASS_AIR && c != CLASS_MISSILE)
        return low;
    if (reference != nullptr)
        high = ContactAltitude(*holder, reference->orderTarget, high);
    return PickAltitude(low, high);
}

// SetUnitPosture uses this group for periodic radar, group 2 for sonar and group 3 for ECM. It
// casts elements 1 and 3 to uint8_t, so values above 255 there would be cut.
void StrikeMission::DefaultSettingGroup1() { SetSettingGroup(settingGroup1, 1800, 40, 120, 50); }

void StrikeMission::DefaultSettingGroup2() { SetSettingGroup(settingGroup2, 600, 50, 120, 50); }

void StrikeMission::DefaultSettingGroup3() { SetSettingGroup(settingGroup3, 90, 50, 60, 50); }

namespace {

// The three flags of one sensor class in the mission flag word, and its
// timing group.
struct EmissionBits {
    uint32_t active;
    uint32_t passive;
    uint32_t timed;
};
constexpr EmissionBits RADAR_BITS = {MissionFlag::RADAR_ON, MissionFlag::RADAR_OFF, MissionFlag::RADAR_PERIODIC};
constexpr EmissionBits SONAR_BITS = {MissionFlag::SONAR_ON, MissionFlag::SONAR_OFF, MissionFlag::SONAR_PERIODIC};
constexpr EmissionBits ECM_BITS = {MissionFlag::ECM_ON, MissionFlag::ECM_OFF, MissionFlag::ECM_PERIODIC};

}  // namespace

void StrikeMission::SetUnitPosture(uint16_t unitID, MissionUnitRec* record)
{
    // The mark makes this run once per change: to have a new posture sent out, the mark must be
    // cleared first.
    if (record == nullptr || (record->markBits & UNIT_POSTURE_APPLIED) != 0)
        return;
    record->DropSensorEvents();
    if ((missionFlags & StrikeFlag::STARTED) != 0) {
        const auto post = [&](uint32_t sensor, uint16_t mode) { PostSensorSetting(unitID, mode, sensor, 0, 0, 0, 0); };
        // By the flags: active before passive before timed; none, nothing.
        const auto postByFlags = [&](uint32_t sensor, const EmissionBits& bits, const uint16_t* group) {
            // When several flags of a sensor are set, the first in this order wins. A new strike
            // has the passive flags set, so its sensors are posted off here until the flags
            // change.
            if ((missionFlags & bits.active) != 0)
                post(sensor, MissionRecord::SENSORS_ON);
            else if ((missionFlags & bits.passive) != 0)
                post(sensor, MissionRecord::SENSORS_OFF);
            else if ((missionFlags & bits.timed) != 0)
                PostSensorSetting(unitID, MissionRecord::SENSORS_ON, sensor, group[0], static_cast<uint8_t>(group[1]), group[2],
                                  static_cast<uint8_t>(group[3]));
        };
        const bool attacking = (missionFlags & StrikeFlag::ATTACKING) != 0;
        const int16_t state = record->state;

        // A unit given a contact needs its radar whatever the flags say. In other states the flags
        // count only during an attack; otherwise no radar setting is posted.
        if (state == StrikeState::ASSIGNED)
            post(SENSOR_TYPE_RADAR, MissionRecord::SENSORS_ON);
        else if (attacking)
            postByFlags(SENSOR_TYPE_RADAR, RADAR_BITS, settingGroup1);

        // ECM also comes on while closing, a state in which radar still follows the flags.
        if (state == StrikeState::ASSIGNED || state == StrikeState::CLOSING)
            post(SENSOR_TYPE_ECM, MissionRecord::SENSORS_ON);
        else if (attacking)
            postByFlags(SENSOR_TYPE_ECM, ECM_BITS, settingGroup3);

        // Sonar goes by the flags whether or not an attack is under way.
        const Unit* const unit = gam2arena::FindUnit(unitID);
        // Aircraft get no sonar setting from here, and neither does a unit that no longer exists.
        if (unit != nullptr && !IsAircraftTypeLetter(unit->GetTypeLetter())) {
            if (state == StrikeState::CLOSING || state == StrikeState::CLOSE_IN)
                post(SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, MissionRecord::SENSORS_ON);
            else if (state == StrikeState::SEARCHING)
                post(SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, (missionFlags & MissionFlag::SONAR_ON) != 0 ||
                                           (record->isFormation == 0 && unit->GetPath() != nullptr)
                                       ? MissionRecord::SENSORS_ON
                                       : MissionRecord::SENSORS_OFF);
            else
                postByFlags(SENSOR_TYPE_ACTIVE_PASSIVE_SONAR, SONAR_BITS, settingGroup2);
        }
    }
    // Set even when the strike has not started and nothing was posted, so whatever starts it has
    // to clear the mark for the settings to go out.
    record->markBits |= UNIT_POSTURE_APPLIED;
}
