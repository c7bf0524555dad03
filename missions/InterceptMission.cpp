// InterceptMission.cpp: the intercept mission's construction, saved form,
// validity notice, description, release of its units, end test and the
// assignment of its free aircraft to the kept targets. Classification and
// allocation are InterceptTasks.cpp, the unit step InterceptStep.cpp.
#include "missions/InterceptMission.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "units/AirGroup.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/TypeLetter.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"

namespace {

// Message class of the spare-aircraft notice to the player.
constexpr uint16_t SPARE_AIRCRAFT_CLASS = 0x20;
// Mission mark of a contact: an interceptor is on its way.
constexpr uint8_t INTERCEPT_MISSION_INTERCEPTOR_ASSIGNED = 0x4;

// The base a plane or air group lands at; 0 for none and for other units.
uint16_t InterceptMissionHomeBaseOf(const Unit& unit)
{
    // The two casts are tried in turn because a group keeps no home base of its own here: it
    // answers with its lead's.
    if (const auto* const plane = dynamic_cast<const Plane*>(&unit))
        return plane->homeBaseID;
    if (const auto* const group = dynamic_cast<const AirGroup*>(&unit))
        return group->GetLeadHomeBase();
    return 0;
}

// The contact's name and number as the description lists them.
std::string ContactLabel(const Contact& contact)
{
    return std::string(contact.name.Text()) + "-" + std::to_string(contact.contactNumber);
}

} // namespace

InterceptMission::InterceptMission(uint16_t kind, const char* nameText, const IDList* targetList, Side* owner)
    : MissionRecord(kind, nameText, owner)
{
    missionType = TYPE;
    missionFlags = NEW_FLAGS;
    // The mission keeps its own copy of the ids, and the copy must come before SaveName, which
    // lists the contacts from targets.
    CopyIDList(targetList, &targets);
    SaveName();
    // The classes are the union of the targets' type flags: contacts with 0x1 and 0x4 give 0x5.
    // Targets unknown to the current side add nothing, and a null list or no current side leaves
    // 0.
    targetClasses = 0;
    const SideContacts* const current = gam2arena::GetCurrentSide();
    for (const IDNode* n = targetList ? targetList->First() : nullptr; n && current; n = n->GetNext()) {
        if (const Contact* const contact = current->GetContact(n->GetKey()))
            targetClasses |= contact->GetTypeFlags();
    }
}

InterceptMission::InterceptMission(uint16_t type, Side* owner)
{
    missionType = type;
    side = owner;
}

MissionRecord* InterceptMission::MakeForKind(uint16_t kind, const char* name, const IDList* list, uint16_t,
                                             Side* side)
{
    return new InterceptMission(kind, name, list, side);
}

bool InterceptMission::Save(std::ostream& out)
{
    SaveBase(out);
    targets.Save(out);
    return static_cast<bool>(out);
}

bool InterceptMission::Load(std::istream& in)
{
    // Old targets are removed first, so loading into a used mission does not mix two lists.
    targets.DeleteAll();
    if (!LoadBase(in) || !targets.Load(in)) {
        targets.DeleteAll();   // a list cut short keeps nothing
        // The failbit is set even if the base record was what failed, so whoever reads on from
        // this stream sees the failure too.
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool InterceptMission::IsValid()
{
    // One unit is enough to be valid; the targets are not tested here.
    if (units.First() != nullptr)
        return true;
    std::string text = ResourceString(INVALID_HEAD_TEXT);
    text += name ? name : "";
    text += ResourceString(INVALID_MIDDLE_TEXT);
    text += ResourceString(INVALID_TAIL_TEXT);
    ui2game::PostStaffReport(side ? side->GetID() : 0, auxValue, text.c_str(), MissionRecord::MISSION_MESSAGE_CLASS, ' ');
    return false;
}

uint16_t InterceptMission::QueryUnit(uint16_t unitID, uint16_t targetID)
{
    const MissionUnitRec* const record = units.Find(unitID);
    // A unit counts only for the target it is now sent against; another target, or a state outside
    // the four below, gives 0.
    if (record == nullptr || record->targetID != targetID)
        return 0;
    switch (record->state) {
    case InterceptState::PROCEEDING:
    case InterceptState::CLOSING:
    case InterceptState::ENGAGING:
    case InterceptState::CLOSING_PLAIN:
        return 4;
    default:
        return 0;
    }
}

void InterceptMission::ReleaseUnit(Unit* unit)
{
    if (unit == nullptr)
        return;
    MissionUnitRec* const record = units.Find(unit->GetKey());
    if (record == nullptr || record->state == MissionUnitState::DONE)
        return;
    // The state changes before the move because the side may take the record out of this mission.
    // It also makes a second call for the same unit return early.
    record->state = MissionUnitState::DONE;
    if (side)
        side->MoveUnitToMission(unit->GetKey(), record->homeMission);
}

void InterceptMission::ReleaseAllUnits()
{
    // The side takes units and references out of this mission as it goes,
    // so the walks go over copies of the ids.
    std::vector<uint16_t> unitIDs;
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext())
        unitIDs.push_back(record->GetUnitID());
    for (const uint16_t unitID : unitIDs) {
        // The record is looked up anew for each id, as an earlier move may have removed it.
        MissionUnitRec* const record = units.Find(unitID);
        if (record == nullptr)
            continue;
        // Units whose home is one of the standing missions go back through ReturnUnitToStanding;
        // the branches below serve units that came from a created mission.
        if (record->homeMission < FIRST_CREATED_MISSION_ID) {
            if (side)
                side->ReturnUnitToStanding(unitID, GetID());
            continue;
        }
        Unit* const unit = gam2arena::FindUnit(unitID);
        if (unit == nullptr) {
            // No unit is left to move, so the record is unlinked and freed here.
            units.Remove(record);
            delete record;
        } else if (IsAircraftTypeLetter(unit->GetTypeLetter())) {
            // Aircraft are ordered to land at their home base before ReleaseUnit passes them to
            // their home mission.
            PostOrDrop(MakeLandEvent(unitID, InterceptMissionHomeBaseOf(*unit), GameTime(0)));
            ReleaseUnit(unit);
        } else if (side) {
            side->MoveUnitToMission(unitID, record->homeMission);
        }
    }

    struct Held {
        uint16_t holderID, recordID;
    };
    std::vector<Held> held;
    for (const PlaneRecRef* ref = planeRefs.First(); ref; ref = ref->GetNext())
        held.push_back({ref->holderID, ref->recordID});
    for (const Held& h : held) {
        PlaneRec* const planes = FindAircraftRecord(h.holderID, h.recordID);
        if (planes == nullptr)
            continue;
        // The aircraft record is given its new mission as well as the reference, so that both name
        // the standing mission.
        planes->SetMissionID(STANDING_MISSION_ID, false);
        if (side)
            side->MoveReference(h.holderID, h.recordID, GetID(), STANDING_MISSION_ID);
    }
}

void InterceptMission::SaveName()
{
    std::string text = ResourceString(TARGETS_TEXT);
    const SideContacts* const current = gam2arena::GetCurrentSide();
    bool first = true;
    for (const IDNode* n = targets.First(); n && current; n = n->GetNext()) {
        const Contact* const contact = current->GetContact(n->GetKey());
        if (contact == nullptr)
            continue;
        // The separator depends on what was listed, not on the position in the list: if the first
        // of three targets is unknown, the text still starts with the second and has one
        // separator.
        if (!first)
            text += ResourceString(TARGET_SEPARATOR_TEXT);
        text += ContactLabel(*contact);
        first = false;
    }
    SetSavedName(text);
}

void InterceptMission::DefaultSettingGroup1() { SetSettingGroup(settingGroup1, 1800, 40, 120, 50); }

void InterceptMission::DefaultSettingGroup2() { SetSettingGroup(settingGroup2, 300, 50, 60, 50); }

void InterceptMission::DefaultSettingGroup3() { SetSettingGroup(settingGroup3, 90, 50, 60, 50); }

// Without a scan the test can finish the mission only for lack of units; the targets are left
// alone.
void InterceptMission::OnUnitRemoved(MissionUnitRec*) { RunEndTest(nullptr); }

void InterceptMission::RunEndTest(SideContacts* scanned)
{
    // During an open edit the lists may be empty only for the moment, so nothing is decided.
    if (editUnits.First() != nullptr || editPlaneRefs.First() != nullptr)
        return;
    if (units.First() == nullptr) {
        missionFlags |= MissionFlag::FINISHED;
        return;
    }
    if (scanned == nullptr)
        return;
    // An emptied list finishes the mission at the next test, not this one.
    if (targets.First() == nullptr)
        missionFlags |= MissionFlag::FINISHED;
    IDNode* next = nullptr;
    for (IDNode* n = targets.First(); n; n = next) {
        next = n->GetNext();
        // A target is dropped only when both the contact and the unit behind it are gone. One that
        // has merely slipped from the side's contacts stays in the list.
        if (scanned->GetContact(n->GetKey()) == nullptr && gam2arena::FindUnit(n->GetKey()) == nullptr) {
            targets.Remove(n);
            delete n;
        }
    }
}

// ---- assignment of free aircraft ----

void InterceptMission::OnSideScanned(SideContacts* scanned)
{
    if (scanned == nullptr)
        return;
    // With no kept tasks there is nothing to assign, and only on this path does a scan run the end
    // test.
    if (keptTasks.First() == nullptr) {
        RunEndTest(scanned);
        return;
    }
    for (const MissionUnitRec* r = units.First(); r; r = r->GetNext()) {
        const uint16_t unitID = r->GetUnitID();
        const bool free = r->state == MissionUnitState::ADDED || r->state == MissionUnitState::IDLE;
        // Units under a leader are left out because the leader is assigned for them, and the last
        // test keeps an id from entering extraIDs twice.
        if (free && r->leaderID == 0 && scanned->ownUnits.Find(unitID) && !extraIDs.Find(unitID))
            extraIDs.Insert(new IDNode(unitID));
    }
    if (extraIDs.First() == nullptr)
        return;
    for (MissionTask* task = keptTasks.First(); task; task = task->GetNext()) {
        Contact* const contact = scanned->GetContact(task->targetID);
        if (contact == nullptr)
            continue;
        // The tasks are served first, each from the units that suit it best; SendInterceptor
        // reports the strength it sent. What remains in extraIDs is spread over the tasks below.
        SendUntilThreatMet(*contact, [this](Contact* c) { return SendInterceptor(c); });
    }
    // The cursor is the task served last, so spare units go round the chain. With tasks T1, T2 and
    // T3 that every unit can take, the first unit gets T2, the second T3 and the third T1.
    MissionTask* cursor = keptTasks.First();
    while (IDNode* const n = extraIDs.First()) {
        const uint16_t unitID = n->GetKey();
        // The id leaves the list before the assignment is tried, so the loop ends even when no
        // unit finds a task.
        extraIDs.Remove(n);
        delete n;
        if (MissionTask* const taken = AssignSpareUnit(unitID, cursor, scanned))
            cursor = taken;
    }
}

uint16_t InterceptMission::SendInterceptor(Contact* contact)
{
    if (contact == nullptr)
        return 0;
    const InterceptorChoice choice = ChooseInterceptor(*contact, &MissionRecord::CanUnitEngageB, contact->GetKey(), false);
    if (choice.record == nullptr || choice.unit == nullptr)
        return 0;
    MissionUnitRec* const record = choice.record;
    Unit* const unit = choice.unit;
    const uint16_t chosenID = choice.unitID;
    StartIntercept(chosenID, *unit, *record, *contact, choice.point, choice.setting, choice.altitude);
    const int32_t weapons = unit->SumWeaponRatings(contact->GetTypeFlags());
    // The rating is clamped to 16 bits instead of wrapping: -5 becomes 0 and 70000 becomes 65535.
    return static_cast<uint16_t>(weapons < 0 ? 0 : weapons > 0xFFFF ? 0xFFFF : weapons);
}

void InterceptMission::StartIntercept(uint16_t unitID, Unit& unit, MissionUnitRec& record, Contact& contact,
                                      const LatLonPoint& point, uint32_t setting, int16_t altitude)
{
    const uint32_t classBits = contact.GetTypeFlags();
    record.ChangeState(InterceptState::PROCEEDING, contact.GetKey(), classBits);
    SetAircraftPosture(&unit, classBits);
    // The old path goes before ProceedToIntercept gives the new orders, so no earlier waypoints
    // remain ahead of the intercept point.
    unit.ClearPath();
    ProceedToIntercept(unitID, &unit, &record, &point, static_cast<int16_t>(setting), altitude, 0);
    contact.stickyFlags |= INTERCEPT_MISSION_INTERCEPTOR_ASSIGNED;
}

MissionTask* InterceptMission::AssignSpareUnit(uint16_t unitID, MissionTask* cursor, SideContacts* scanned)
{
    MissionUnitRec* const record = units.Find(unitID);
    Unit* const unit = gam2arena::FindUnit(unitID);
    // Null also tells the caller to leave its cursor where it is.
    if (record == nullptr || unit == nullptr || cursor == nullptr || scanned == nullptr)
        return nullptr;
    // Once round the chain from the task after the cursor; the cursor itself
    // only when it is the chain's only task.
    const auto nextRound = [this](MissionTask* t) { return t->GetNext() ? t->GetNext() : keptTasks.First(); };
    MissionTask* task = nextRound(cursor);
    const bool onlyTask = task == cursor;
    do {
        Contact* const contact = scanned->GetContact(task->targetID);
        if (contact != nullptr && CanUnitEngageB(record, unit, contact)) {
            uint32_t setting = 0;
            int16_t altitude = 0;
            uint32_t time = 0;
            LatLonPoint point;
            PlanApproach(contact, unit, contact->GetKey(), setting, altitude, time, point);
            // PlanApproach reports through its reference arguments; a time of 0 counts as no
            // approach, and the next task is tried.
            if (time != 0) {
                StartIntercept(unitID, *unit, *record, *contact, point, setting, altitude);
                return task;
            }
        }
        task = nextRound(task);
    } while (!onlyTask && task != cursor);
    SendBack(unitID, *unit, *record);
    return nullptr;
}

void InterceptMission::SendBack(uint16_t unitID, Unit& unit, const MissionUnitRec& record)
{
    std::string text = unit.GetName().Text();
    text += ' ';
    // A single unit is named with its class, a group by its name alone.
    if (!unit.IsGroup())
        text += unit.GetClassName().Text();
    text += ResourceString(NO_TASK_TEXT);
    ui2game::PostStaffReport(unit.GetSideID(), unit.sideEntryID, text.c_str(), SPARE_AIRCRAFT_CLASS, ' ');
    // The home mission picks the way back as in ReleaseAllUnits: to the standing missions, to a
    // landing at the home base for aircraft, or straight to the home mission for other units.
    if (record.homeMission < FIRST_CREATED_MISSION_ID) {
        if (side)
            side->ReturnUnitToStanding(unitID, GetID());
    } else if (IsAircraftTypeLetter(unit.GetTypeLetter())) {
        PostOrDrop(MakeLandEvent(unitID, InterceptMissionHomeBaseOf(unit), GameTime(0)));
    } else if (side) {
        side->MoveUnitToMission(unitID, record.homeMission);
    }
}
