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

TransitMission::TransitMission(uint16_t kind, const char* nameText, const IDList* points, Side* owner)
    : MissionRecord(kind, nameText, owner)
{
    missionType = TYPE;
    missionFlags = TransitFlag::NEW_TRANSIT;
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

TransitMission::TransitMission(uint16_t type, Side* owner)
{
    missionType = type;
    side = owner;
}

TransitMission::~TransitMission() { referencePoints.DeleteAll(); }

// ---- saved form ----

bool TransitMission::Save(std::ostream& out)
{
    if (!SaveBase(out))
        return false;
    referencePoints.Save(out);
    return static_cast<bool>(out);
}

bool TransitMission::Load(std::istream& in)
{
    if (!LoadBase(in))
        return false;
    // Read into a list of its own so that a cut record leaves nothing behind.
    IDList loaded;
    if (!loaded.Load(in) || !in) {
        loaded.DeleteAll();
        units.DeleteAll();
        planeRefs.DeleteAll();
        sideQueue.DeleteAll();
        in.setstate(std::ios::failbit);
        return false;
    }
    referencePoints.DeleteAll();
    while (IDNode* const node = loaded.First()) {
        loaded.Remove(node);
        referencePoints.Insert(node);
    }
    return true;
}

// ---- points and description ----

void TransitMission::PostToSide(const char* text) const
{
    ui2game::PostStaffReport(side != nullptr ? side->GetID() : 0, settingCode, text, MissionRecord::MISSION_MESSAGE_CLASS, ' ');
}

void TransitMission::TellPlayer(int32_t textID) const
{
    const std::string text = (name != nullptr ? name : "") + ResourceString(textID);
    PostToSide(text.c_str());
}

bool TransitMission::IsValid()
{
    if (referencePoints.First() != nullptr)
        return true;
    const std::string text = ResourceString(NO_POINTS_HEAD_TEXT) + (name != nullptr ? name : "") +
                             ResourceString(NEXT_POINT_TEXT) + ResourceString(NO_POINTS_TAIL_TEXT);
    PostToSide(text.c_str());
    return false;
}

void TransitMission::AddPoints(IDList* ids)
{
    if (ids == nullptr || ids->First() == nullptr) {
        TellPlayer(NOTHING_TO_ADD_TEXT);
    } else {
        for (const IDNode* node = ids->First(); node != nullptr; node = node->GetNext()) {
            if (referencePoints.Find(node->GetKey()) == nullptr)
                referencePoints.Insert(new IDNode(node->GetKey()));
        }
    }
    SaveName();
}

void TransitMission::RemovePoints(IDList* ids)
{
    if (ids == nullptr || ids->First() == nullptr) {
        TellPlayer(NOTHING_TO_REMOVE_TEXT);
    } else {
        for (const IDNode* node = ids->First(); node != nullptr; node = node->GetNext()) {
            if (IDNode* const held = referencePoints.Find(node->GetKey())) {
                referencePoints.Remove(held);
                delete held;
            }
        }
    }
    SaveName();
}

void TransitMission::SaveName()
{
    std::string text = ResourceString(DESCRIPTION_TEXT);
    for (const IDNode* node = referencePoints.First(); node != nullptr; node = node->GetNext()) {
        text += ResourceString(node == referencePoints.First() ? FIRST_POINT_TEXT : NEXT_POINT_TEXT);
        text += std::to_string(node->GetKey());
    }
    delete[] savedName;
    savedName = new char[text.size() + 1];
    text.copy(savedName, text.size());
    savedName[text.size()] = '\0';
}

// ---- roles, release, attack class, commands ----

uint16_t TransitMission::QueryUnit(uint16_t unitID, uint16_t value)
{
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
    if (MissionUnitRec* const record = units.Find(unit->GetKey()))
        record->state = TransitState::RELEASED;
}

void TransitMission::SetAircraftPosture(Unit* unit, uint32_t kind)
{
    if (unit == nullptr || unit->GetTypeLetter() != 'P')
        return;
    uint32_t code = 4;   // a mixed or unusual class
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
        missionFlags &= ~TransitFlag::SUSPENDED;
        PostUnitEvents();
        break;
    case TransitEventCode::SUSPEND: {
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

void TransitMission::DefaultSettingGroup1()
{
    settingGroup1[0] = 1800;
    settingGroup1[1] = 40;
    settingGroup1[2] = 120;
    settingGroup1[3] = 50;
}

void TransitMission::DefaultSettingGroup2()
{
    settingGroup2[0] = 900;
    settingGroup2[1] = 50;
    settingGroup2[2] = 60;
    settingGroup2[3] = 50;
}

void TransitMission::DefaultSettingGroup3()
{
    settingGroup3[0] = 900;
    settingGroup3[1] = 50;
    settingGroup3[2] = 120;
    settingGroup3[3] = 50;
}
