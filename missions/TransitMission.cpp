// TransitMission.cpp: the transit's construction, reference points,
// description, saved form, roles, release, aircraft attack class, commands
// and emission defaults. The unit step is TransitStep.cpp, the contacts and
// emitters TransitContacts.cpp.
#include "missions/ContactClasses.h"
#include "missions/TransitMission.h"

#include <istream>
#include <ostream>
#include <string>

#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/ui2game.h"

namespace {


// Aircraft attack class codes by target class (class bit 0x10 ignored).

} // namespace

// Without points the list stays empty and the mission is still described; IsValid is what refuses
// it later. SaveName has to come last, because the description is built from referencePoints.
TransitMission::TransitMission(uint16_t kind, const char* nameText, const IDList* points, Side* owner)
    : MissionRecord(kind, nameText, owner)
{
    missionType = TYPE;
    missionFlags = TransitFlag::NEW_TRANSIT;
    // The pointer is nulled as well as freed, so no dangling name is left for the calls that
    // follow.
    delete[] savedName;
    savedName = nullptr;
    if (points != nullptr)
        CopyIDList(points, &referencePoints);
    SaveName();
}

MissionRecord* TransitMission::MakeForKind(uint16_t kind, const char* nameText, const IDList* points, uint16_t,
                                           Side* owner)
{
    return new TransitMission(kind, nameText, points, owner);
}

// Sets only type and side. The reference points stay empty until Load fills them.
TransitMission::TransitMission(uint16_t type, Side* owner)
{
    missionType = type;
    side = owner;
}

TransitMission::~TransitMission() { referencePoints.DeleteAll(); }

// ---- saved form ----

bool TransitMission::Save(std::ostream& out)
{
    // The base record goes first and the points after it; Load reads in the same order, so the two
    // must change together.
    if (!SaveBase(out))
        return false;
    referencePoints.Save(out);
    return static_cast<bool>(out);
}

bool TransitMission::Load(std::istream& in)
{
    // When the base record fails, nothing of the transit has been touched yet, so there is nothing
    // to undo here.
    if (!LoadBase(in))
        return false;
    // Read into a list of its own so that a cut record leaves nothing behind.
    IDList loaded;
    // Both the answer and the stream state are tested. A failure also empties the base's lists,
    // while referencePoints keeps what it held, since replacing it starts only after this block.
    if (!loaded.Load(in) || !in) {
        loaded.DeleteAll();
        units.DeleteAll();
        planeRefs.DeleteAll();
        sideQueue.DeleteAll();
        in.setstate(std::ios::failbit);
        return false;
    }
    referencePoints.DeleteAll();
    // The nodes are moved, not copied. Each must leave the loaded list before it enters the other,
    // and the loop ends with the loaded list empty, so no node has two owners.
    while (IDNode* const node = loaded.First()) {
        loaded.Remove(node);
        referencePoints.Insert(node);
    }
    return true;
}

// ---- points and description ----

bool TransitMission::IsValid() { return HasPointsOrTell(referencePoints, POINT_TEXTS, settingCode); }

void TransitMission::AddPoints(IDList* ids)
{
    AddPointIDs(referencePoints, ids, POINT_TEXTS, settingCode);
    SaveName();
}

void TransitMission::RemovePoints(IDList* ids)
{
    RemovePointIDs(referencePoints, ids, POINT_TEXTS, settingCode);
    SaveName();
}

void TransitMission::SaveName() { DescribePoints(DESCRIPTION_TEXT, referencePoints, POINT_TEXTS); }

// ---- roles, release, attack class, commands ----

uint16_t TransitMission::QueryUnit(uint16_t unitID, uint16_t value)
{
    // Both the record and its target must match. A unit FIGHTING target 12 answers 8 when asked
    // about 12 and 0 when asked about 13; a unit in SHADOW on target 12 answers 0 for both.
    const MissionUnitRec* const record = units.Find(unitID);
    if (record == nullptr || record->targetID != value)
        return 0;
    switch (record->state) {
    case TransitState::INTERCEPT:
    case TransitState::CLOSING:
    case TransitState::FIGHTING:
        return TARGET_ROLE;
    default:
        return 0;
    }
}

void TransitMission::ReleaseUnit(Unit* unit)
{
    if (unit == nullptr)
        return;
    // The state is written directly, not through ChangeState, so the target fields stay as they
    // were. StepUnit has no case for RELEASED, so it orders no further movement.
    if (MissionUnitRec* const record = units.Find(unit->GetKey()))
        record->state = TransitState::RELEASED;
}

void TransitMission::SetAircraftPosture(Unit* unit, uint32_t kind)
{
    if (unit == nullptr || unit->GetTypeLetter() != 'P')
        return;
    uint32_t code = 4;   // a mixed or unusual class
    // The ignored bit is masked off before the match: class 0x14 becomes 0x4 and gives code 8. A
    // mix such as 0x3 matches no case and keeps 4.
    switch (kind & ~CLASS_IGNORED) {
    case 0: code = 0; break;
    case 0x1: code = 1; break;
    case 0x2: code = 2; break;
    case 0x4: code = 8; break;
    case 0x8: code = 0x10; break;
    default: break;
    }
    SetPlanePosture(*unit, code);
}

void TransitMission::HandleMissionEvent(uint16_t code)
{
    switch (code) {
    case TransitEventCode::RESUME:
        // The flag is cleared before the unit events are posted, so the steps they start find the
        // mission running again.
        missionFlags &= ~TransitFlag::SUSPENDED;
        PostUnitEvents();
        break;
    case TransitEventCode::SUSPEND: {
        // Each SUSPEND posts a RESUME of its own, so after two in a row the first RESUME to arrive
        // lifts the suspension.
        missionFlags |= TransitFlag::SUSPENDED;
        const uint16_t limit = static_cast<uint16_t>(delayTime & 0xFFFF);
        const uint32_t delay = gam2arena::Random(limit);
        PostOrDrop(MakeMissionEvent(side != nullptr ? side->GetID() : 0, GetID(), TransitEventCode::RESUME, delay));
        break;
    }
    default:
        break;
    }
}

// ---- emission defaults ----

void TransitMission::DefaultSettingGroup1() { SetSettingGroup(settingGroup1, 1800, 40, 120, 50); }

void TransitMission::DefaultSettingGroup2() { SetSettingGroup(settingGroup2, 900, 50, 60, 50); }

void TransitMission::DefaultSettingGroup3() { SetSettingGroup(settingGroup3, 900, 50, 120, 50); }
