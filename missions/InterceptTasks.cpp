// InterceptTasks.cpp: how the intercept mission reads the contacts of a
// scanned side: which are in reach, what each is (engage, send interceptors,
// watch or ignore), how soon each is looked at again, the tasks made for
// them and how its units follow a target's news; then its own attack
// allocation rules and what becomes of each task and attacker. The scan
// itself is the base's (MissionPlanning.cpp, MissionAllocation.cpp).
#include <cstdint>

#include "annex/TimedRecord.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/ContactClasses.h"
#include "missions/InterceptMission.h"
#include "missions/Side.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Contact status bit: lost.
constexpr uint32_t INTERCEPT_TASKS_STATUS_LOST = 0x8;
// Mission mark of a contact: an interceptor is on its way.
constexpr uint8_t INTERCEPT_TASKS_INTERCEPTOR_ASSIGNED = 0x4;
// Relations.
constexpr uint8_t INTERCEPT_TASKS_RELATION_HOSTILE = 1;
// Read only by ScheduleContactCheck: friendliness stretches a re-check interval, while
// ClassifyContact simply turns away every known side that is not hostile.
constexpr uint8_t INTERCEPT_TASKS_RELATION_FRIENDLY = 2;

// Classification answers, which are also the re-check codes asked for.
constexpr uint16_t INTERCEPT_TASKS_ENGAGE = 1;
// Given only to a target that is not plain; its task goes straight to keptTasks instead of
// engageTasks.
constexpr uint16_t INTERCEPT_TASKS_INTERCEPT = 2;
// Given only to launched missiles and torpedoes that are not targets and are not to be engaged.
constexpr uint16_t INTERCEPT_TASKS_WATCH = 5;

// Task priorities.
constexpr uint16_t INTERCEPT_TASKS_PRIORITY_TARGET = 100;
constexpr uint16_t INTERCEPT_TASKS_PRIORITY_MISSILE = 90;
constexpr uint16_t INTERCEPT_TASKS_PRIORITY_AIR = 80;
constexpr uint16_t INTERCEPT_TASKS_PRIORITY_OTHER = 10;

// The mode of the unit's engagement list that missions ask for.
constexpr uint32_t INTERCEPT_TASKS_MISSION_OPTION_MODE = 0x1207;

// The re-check interval (seconds) of a contact of class c (without 0x10)
// for the classification code; friendly is the owner's relation toward it.
uint32_t RecheckSeconds(uint32_t c, uint16_t code, bool friendly)
{
    // The class is compared whole, not bit by bit, so a contact with a second class bit set falls
    // to the last interval: air alone gives 5 seconds, air with another bit 15.
    if (code == INTERCEPT_TASKS_ENGAGE || code == INTERCEPT_TASKS_WATCH)
        return c == CLASS_AIR ? 5 : c == CLASS_MISSILE ? 1 : 15;
    if (code == INTERCEPT_TASKS_INTERCEPT)
        return c == CLASS_AIR ? 15 : c == CLASS_MISSILE ? 1 : 45;
    // Tested after the three codes, so a friendly relation lengthens the interval only of a
    // contact that was given none of them.
    if (friendly)
        return 3600;
    switch (c) {
    case CLASS_AIR: return 60;
    case CLASS_MISSILE: return 5;
    case CLASS_TORPEDO: return 120;
    default: return 300;
    }
}

void InterceptTasksPostStep(uint16_t unitID) { PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0))); }

} // namespace

// ---- contact scan ----

bool InterceptMission::IsContactInReach(Contact* contact, SideContacts*)
{
    // The lost test stands before the target test, so a target that is lost counts as out of reach
    // too, and ClassifyContact then answers 0 for it.
    if (contact == nullptr || (contact->conditionBits & INTERCEPT_TASKS_STATUS_LOST) != 0)
        return false;
    // A target skips the class and scanning tests below; without this it would be given up as soon
    // as no unit scanned it.
    if (IsTarget(*contact))
        return true;
    const uint32_t c = contact->GetTypeFlags();
    if ((targetClasses & CLASS_AIR) != 0 && (c & CLASS_AIR) != 0 && IsTrackClass6000(contact))
        return false;
    LatLonPoint where;
    contact->GetPosition(where);
    // The stored course means something only when its known bit is set, so the flag travels with
    // the value to FirstUnitScanning.
    const bool coursed = (contact->knownBits & ContactKnown::COURSE) != 0;
    // The remainder keeps the angle within one turn before scaling: a course of 370 is passed on
    // as 10 degrees.
    const int32_t course = static_cast<int32_t>(contact->course % 360) * ANGLE_PER_DEGREE;
    return FirstUnitScanning(c, where, coursed, course, BearingFrom::CONTACT) != nullptr;
}

// Works by elimination, so the order of the tests matters: reach, then relation, then target, then
// bandFlag and class. ConsiderContact picks a task chain by the answer, and 0 makes it drop the
// contact from the targets.
uint16_t InterceptMission::ClassifyContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr || contact->GetTypeFlags() == 0 || !IsContactInReach(contact, scanned))
        return 0;
    const uint32_t c = contact->GetTypeFlags();
    const bool plain = IsPlainContact(contact);
    if (contact->sideId != 0) {
        // Stands before the target test, so a target whose side turns out not to be hostile
        // answers 0 and is given up.
        if (side == nullptr || side->GetRelation(contact->sideId) != INTERCEPT_TASKS_RELATION_HOSTILE)
            return 0;
        // Asked before bandFlag, which therefore rules out only contacts that are not targets yet.
        if (IsTarget(*contact))
            return plain ? INTERCEPT_TASKS_ENGAGE : INTERCEPT_TASKS_INTERCEPT;
        if (contact->bandFlag != 0)
            return 0;
        // Covers every hostile contact without the missile bit, torpedoes included: a plain one is
        // engaged, where a torpedo of no known side is at most watched.
        if ((c & CLASS_MISSILE) == 0)
            return plain ? INTERCEPT_TASKS_ENGAGE : 0;
        return IsStrikeWorthy(*contact, creationKind) ? INTERCEPT_TASKS_ENGAGE : IsLaunched(contact) ? INTERCEPT_TASKS_WATCH : 0;
    }
    if (IsTarget(*contact))
        return plain ? INTERCEPT_TASKS_ENGAGE : INTERCEPT_TASKS_INTERCEPT;
    // A missile with bandFlag set passes this test and the next by, and the last line then answers
    // 0 because it asks for a clear bandFlag as well.
    if ((c & CLASS_MISSILE) != 0 && contact->bandFlag == 0)
        return IsStrikeWorthy(*contact, creationKind) ? INTERCEPT_TASKS_ENGAGE : IsLaunched(contact) ? INTERCEPT_TASKS_WATCH : 0;
    if ((c & CLASS_TORPEDO) != 0 && contact->bandFlag == 0)
        return IsLaunched(contact) ? INTERCEPT_TASKS_WATCH : 0;
    // With no side known, a hostile act stands in for the hostile relation.
    return contact->hostileAct != 0 && contact->bandFlag == 0 && plain ? INTERCEPT_TASKS_ENGAGE : 0;
}

void InterceptMission::ScheduleContactCheck(Contact* contact, uint16_t code)
{
    if (contact == nullptr)
        return;
    const bool friendly =
        contact->sideId != 0 && side != nullptr && side->GetRelation(contact->sideId) == INTERCEPT_TASKS_RELATION_FRIENDLY;
    // CLASS_IGNORED is masked out because RecheckSeconds compares for equality; with that bit left
    // in, an aircraft would get the default interval.
    contact->SetFirstDetection(RecheckSeconds(contact->GetTypeFlags() & ~CLASS_IGNORED, code, friendly));
}

// The caller owns the new task and must put it in a chain or delete it. The tests run from the
// highest priority down, so a missile that is also a target gets 100, not 90.
MissionTask* InterceptMission::MakeTask(Contact* contact)
{
    if (contact == nullptr)
        return nullptr;
    const uint32_t c = contact->GetTypeFlags();
    auto* const task = new MissionTask(contact->GetKey());
    if (IsTarget(*contact))
        task->priority = INTERCEPT_TASKS_PRIORITY_TARGET;
    else if ((c & CLASS_MISSILE) != 0)
        task->priority = INTERCEPT_TASKS_PRIORITY_MISSILE;
    else if ((c & CLASS_AIR) != 0)
        task->priority = INTERCEPT_TASKS_PRIORITY_AIR;
    else
        task->priority = INTERCEPT_TASKS_PRIORITY_OTHER;
    FillTaskEstimate(task, contact, c & ~CLASS_IGNORED);
    return task;
}

// Turns one contact into at most one task. Units already after the contact are brought up to date
// first, then the classification picks the chain: 1 engageTasks, 2 keptTasks, 5 watchTasks, 0
// none.
void InterceptMission::ConsiderContact(Contact* contact, SideContacts* scanned)
{
    if (contact == nullptr)
        return;
    if (contact->changeBits != 0)
        RecheckTarget(*contact);
    const uint16_t r = ClassifyContact(contact, scanned);
    MissionTaskChain* chain = r == INTERCEPT_TASKS_ENGAGE ? &engageTasks : r == INTERCEPT_TASKS_INTERCEPT ? &keptTasks : r == INTERCEPT_TASKS_WATCH ? &watchTasks : nullptr;
    if (chain != nullptr) {
        ScheduleContactCheck(contact, r);
        MissionTask* const task = MakeTask(contact);
        // A refused task is in no chain and still belongs to this method, so it is deleted here.
        if (!InsertTaskInOrder(*chain, task))
            delete task;
        return;
    }
    // No longer worth anything: a target is given up.
    if (IDNode* const node = targets.Find(contact->GetKey())) {
        targets.Remove(node);
        delete node;
        // The mark goes with the target; left set, it would make KeepTask turn down a task with
        // open options if the contact became a target again.
        contact->stickyFlags &= static_cast<uint8_t>(~INTERCEPT_TASKS_INTERCEPTOR_ASSIGNED);
    }
}

bool InterceptMission::IsTarget(const Contact& contact) const { return targets.Find(contact.GetKey()) != nullptr; }

// Despite the name, neither relation nor class is looked at: the answer is whether the contact is
// among the targets. EvaluateTasks uses it to decide whether a task out of reach is kept.
bool InterceptMission::IsNotFriendlyClass(Contact* contact) { return contact != nullptr && IsTarget(*contact); }

// Goes through the units twice: first it moves the states of those after this contact, then it
// stops and steps them. Units in states other than PROCEEDING, CLOSING and ENGAGING keep their
// state in the first pass.
void InterceptMission::RecheckTarget(Contact& contact)
{
    const uint16_t targetID = contact.GetKey();
    const bool lost = (contact.conditionBits & INTERCEPT_TASKS_STATUS_LOST) != 0;
    for (MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        if (r->targetID != targetID)
            continue;
        int16_t next = r->state;
        if (r->state == InterceptState::PROCEEDING || r->state == InterceptState::CLOSING) {
            // Losing the contact outranks the other changes. Otherwise only a closing unit moves,
            // back to PROCEEDING, once the contact has changed and is plain.
            if (lost)
                next = MissionUnitState::IDLE;
            else if (r->state == InterceptState::CLOSING && contact.changeBits != 0 && IsPlainContact(&contact))
                next = InterceptState::PROCEEDING;
        } else if (r->state == InterceptState::ENGAGING) {
            const Unit* const unit = gam2arena::FindUnit(r->GetUnitID());
            // An engaging unit stays so while it has contacts and otherwise proceeds again; if the
            // unit is not found, its state is left alone.
            if (unit != nullptr)
                next = lost ? MissionUnitState::IDLE : unit->HasContacts() ? InterceptState::ENGAGING : InterceptState::PROCEEDING;
        }
        if (next == r->state)
            continue;
        if (next == MissionUnitState::IDLE) {
            // Clearing the mark lets KeepTask hold a task for this target again, so another
            // interceptor can be sent.
            contact.stickyFlags &= static_cast<uint8_t>(~INTERCEPT_TASKS_INTERCEPTOR_ASSIGNED);
            r->ChangeState(MissionUnitState::IDLE, 0, 0);
        } else {
            r->ChangeState(next, targetID, contact.GetTypeFlags());
        }
    }
    // Every unit still after the target is stopped and steps again.
    for (const MissionUnitRec* r = units.First(); r != nullptr; r = r->GetNext()) {
        // Asks only for the target, not for a changed state, so a unit whose state stayed the same
        // also drops its path and steps again.
        if (r->targetID != targetID)
            continue;
        if (Unit* const unit = gam2arena::FindUnit(r->GetUnitID())) {
            unit->ClearPath();
            InterceptTasksPostStep(r->GetUnitID());
        }
    }
}

// ---- attack allocation ----

void InterceptMission::EvaluateTasks(SideContacts* scanned)
{
    MissionTask* next = nullptr;
    for (MissionTask* task = engageTasks.First(); task != nullptr; task = next) {
        // Taken before the task can be deleted or moved to keptTasks, where its link would lead
        // into the other chain.
        next = task->GetNext();
        Contact* const contact = scanned != nullptr ? scanned->GetContact(task->targetID) : nullptr;
        // Without a scanned side no contact is found, so every task in engageTasks is deleted.
        if (contact == nullptr) {
            engageTasks.Remove(task);
            delete task;
            continue;
        }
        const uint32_t c = contact->GetTypeFlags();
        LatLonPoint where;
        contact->GetPosition(where);
        bool reachable = false;
        for (const IDNode* n = extraIDs.First(); n != nullptr; n = n->GetNext()) {
            Unit* const unit = gam2arena::FindUnit(n->GetKey());
            // A satisfied unit is passed over before its range is looked at. If that holds for all
            // units, reachable stays false and the task leaves engageTasks.
            if (unit == nullptr || IsTaskSatisfied(task, c, unit))
                continue;
            TimedRecordChain offered;
            const NavVector toTarget = NavMath::Get_Vector(unit->GetPosition(), where);
            // The reach comes in tenths of a nautical mile and is scaled to range units: a reach
            // of 250 stands for 25 miles.
            if (toTarget.range <= static_cast<int32_t>(unit->GetWeaponReach(c)) * RANGE_PER_TENTH_NM) {
                unit->BuildEngagementList(c, task->targetID, toTarget, offered, INTERCEPT_TASKS_MISSION_OPTION_MODE);
                StockOptions(offered.First());
                // Being within weapon reach is enough, even if the unit offered no option or none
                // is kept below.
                reachable = true;
            }
            TimedRecord* after = nullptr;
            for (TimedRecord* o = offered.First(); o != nullptr; o = after) {
                after = o->GetNext();
                // Options worth keeping move from the unit's own list to timedRecords, shared by
                // all tasks; the successor was read first because Append relinks the record.
                if (KeepOption(offered, o)) {
                    offered.Remove(o);
                    timedRecords.Append(o);
                }
            }
        }
        if (reachable)
            continue;
        engageTasks.Remove(task);
        // The task is already out of engageTasks, so it must end up somewhere: a target's task
        // moves to keptTasks, and one that is no target's, or is refused there, is deleted.
        if (!IsNotFriendlyClass(contact) || !InsertTaskInOrder(keptTasks, task))
            delete task;
    }
}

bool InterceptMission::IsTaskSatisfied(MissionTask* task, uint32_t targetClass, Unit* unit)
{
    if (task == nullptr)
        return true;
    // A target stays unsatisfied, whatever is allocated, until this very unit is targeted on it;
    // for other contacts the amounts below decide at once.
    const bool open = targets.Find(task->targetID) == nullptr || (unit != nullptr && unit->IsTargeted(task->targetID));
    if (!open)
        return false;
    const uint32_t c = targetClass & ~CLASS_IGNORED;
    // For this class a single allocation is enough, whatever needCount says.
    if (c == 0x2)
        return task->allocatedCount != 0;
    // One more than needCount is asked for: with needCount 2 the task is satisfied at 3. The sum
    // is made in 32 bits so that it cannot wrap.
    if (c == CLASS_AIR || c == CLASS_MISSILE)
        return task->allocatedCount >= uint32_t{task->needCount} + 1;
    // The remaining classes are measured by allocated value, not by count.
    return task->allocatedValue >= task->needValue;
}

uint32_t InterceptMission::AllocateByTime(MissionTask* task, Contact* contact)
{
    if (task == nullptr)
        return 0;
    // The base's picks by time, but wanting needCount + 2 whatever is
    // allocated already: the allocated count is set aside for the picks and
    // added back after them.
    const uint16_t allocated = task->allocatedCount;
    task->allocatedCount = 0;
    const uint32_t answer = MissionRecord::AllocateByTime(task, contact);
    // With 3 allocated before and 2 picked by the base, the task ends at 5, while the answer is
    // the base's alone.
    task->allocatedCount = static_cast<uint16_t>(task->allocatedCount + allocated);
    return answer;
}

uint32_t InterceptMission::AllocateByValue(MissionTask* task, Contact* contact)
{
    if (task == nullptr)
        return 0;
    // The base's three passes against the whole value and count wanted,
    // whatever is allocated already.
    const int32_t needValue = task->needValue;
    uint32_t answer = 0;
    // If the largest values cover the need, the later passes are skipped; all three passes share
    // the same answer variable.
    if (AllocateLargestValues(*task, contact, needValue, answer) >= needValue)
        return answer;
    AllocateSmallestByCount(*task, contact, int32_t{task->needCount} + 1, needValue, answer);
    // Fillers are a last resort, used only when the task still has nothing allocated and some
    // value is wanted.
    if (task->allocatedCount == 0 && needValue != 0)
        AllocateFillers(*task, contact, needValue, answer);
    return answer;
}

void InterceptMission::KeepTask(MissionTask* task, uint32_t, Contact* contact)
{
    bool optionOpen = false;
    if (!TurnOnOptionSensors(task, contact, optionOpen))
        return;
    const bool wanted = optionOpen && IsTarget(*contact);
    // The task must be unchanged and bandFlag clear. Beyond that, a task without options is kept,
    // while one with options needs an open one, a target and no interceptor under way.
    const bool keep = task->changed == 0 && contact->bandFlag == 0 &&
                      (task->options.First() == nullptr ||
                       (wanted && (contact->stickyFlags & INTERCEPT_TASKS_INTERCEPTOR_ASSIGNED) == 0));
    // From here the task is either owned by keptTasks or deleted, so the caller must not use it
    // afterwards.
    if (!keep || !InsertTaskInOrder(keptTasks, task))
        delete task;
}

void InterceptMission::OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t sameUnit)
{
    MissionUnitRec* record = nullptr;
    Unit* unit = nullptr;
    if (!OpenEngageResult(unitID, clearMark, false, record, unit))
        return;
    const bool counts = sameUnit != 0 && IsAircraftTypeLetter(unit->GetTypeLetter());
    // The state is set directly, not through ChangeState, which would also need a target and
    // class; the record keeps those it has.
    if (record->state == InterceptState::PROCEEDING && !counts) {
        record->state = InterceptState::ENGAGING;
    } else if (record->state == MissionUnitState::ADDED || record->state == MissionUnitState::IDLE) {
        // A unit that was added or idle takes its target from the result; without a contact it
        // attacks with target 0 and class 0.
        record->ChangeState(InterceptState::ATTACKING, contact ? contact->GetKey() : 0,
                            contact ? contact->GetTypeFlags() : 0);
    } else {
        // Also reached by a proceeding aircraft whose result has sameUnit set. Such units keep
        // state and path, and only those outside a formation have their posture set.
        if (record->isFormation == 0)
            SetUnitPosture(unitID, record);
        return;
    }
    unit->ClearPath();
    InterceptTasksPostStep(unitID);
}

void InterceptMission::CheckIdleState(MissionUnitRec* record)
{
    static constexpr EngagedStates STATES{InterceptState::ATTACKING, InterceptState::ENGAGING,
                                          InterceptState::PROCEEDING, MissionUnitState::IDLE};
    Unit* const unit = ReleaseFromEngagement(record, STATES);
    // No unit answered means there is nothing to restart; otherwise the old path is cleared before
    // the step is posted, as in OnEngageResult.
    if (unit == nullptr)
        return;
    unit->ClearPath();
    InterceptTasksPostStep(record->GetUnitID());
}
