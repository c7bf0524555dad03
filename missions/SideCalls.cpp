// SideCalls.cpp: the sides' answers to the unit model's and the contact
// records' mission calls, each handed to the unit's own side.
#include "missions/SideCalls.h"

#include <string>

#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "missions/StrikeMission.h"
#include "missions/gam2arena.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "world/game2ui.h"

namespace side_lookup {

Unit* FindUnit(uint16_t unitID)
{
    return unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
}

Side* SideOfUnit(uint16_t unitID)
{
    const Unit* const unit = FindUnit(unitID);
    return unit ? gam2arena::GetSide(unit->GetSideID()) : nullptr;
}

OpsStaff* StaffOfUnit(uint16_t unitID)
{
    const Side* const side = SideOfUnit(unitID);
    return side ? side->GetOpsStaff() : nullptr;
}

}  // namespace side_lookup

namespace {

using side_lookup::FindUnit;
using side_lookup::SideOfUnit;
using side_lookup::StaffOfUnit;

// The text of the last mission answer; the callers copy it before asking
// again.
std::string& MissionInfoText()
{
    static std::string text;
    return text;
}

// The mission, when it is a strike (or intercept), or null.
StrikeMission* AsStrike(MissionRecord* mission)
{
    if (!mission || mission->GetType() != MissionType::STRIKE)
        return nullptr;
    return dynamic_cast<StrikeMission*>(mission);
}

// The strike (or intercept) of that id of the staff, or null.
StrikeMission* FindStrike(const OpsStaff& staff, uint16_t missionID)
{
    return AsStrike(missionID != 0 ? staff.Find(missionID) : nullptr);
}

// The staff of the side of one of the arena's units, read off the unit
// itself: the contact evaluation asks for it once for every contact and
// own unit, where finding the unit again by its id cost a third of the
// question.
OpsStaff* StaffOf(const Unit& unit)
{
    const Side* const side = gam2arena::GetSide(unit.GetSideID());
    return side ? side->GetOpsStaff() : nullptr;
}

// The strike holding one of the arena's units, or null: the mission
// holding it, taken as found rather than found again by its id.
StrikeMission* StrikeHolding(const Unit& unit)
{
    const OpsStaff* const staff = StaffOf(unit);
    return staff ? AsStrike(staff->FindMissionHolding(unit.GetID())) : nullptr;
}

}  // namespace

namespace gam2side_calls {

// ---- the side records' calls ----

bool IsFocusUnit(uint16_t unitID)
{
    const Side* const side = SideOfUnit(unitID);
    return side && side->GetFocusUnitID() == unitID;
}

void ClearFocus(uint16_t unitID)
{
    if (Side* const side = SideOfUnit(unitID))
        side->SetFocusUnit(0);
}

// ---- the stations' call ----

uint16_t GetUnitMissionID(uint16_t unitID)
{
    const Side* const side = SideOfUnit(unitID);
    return side ? side->GetUnitMissionID(unitID) : 0;
}

// ---- the aircraft's calls ----

const char* GetUnitMissionInfo(uint16_t unitID)
{
    const Side* const side = SideOfUnit(unitID);
    if (!side)
        return nullptr;
    MissionInfoText() = side->GetUnitMissionInfo(unitID);
    return MissionInfoText().empty() ? nullptr : MissionInfoText().c_str();
}

void MissionReleaseUnit(uint16_t unitID)
{
    if (Side* const side = SideOfUnit(unitID))
        side->MissionReleaseUnit(unitID);
}

// ---- the aircraft records' calls ----

void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags)
{
    if (Side* const side = SideOfUnit(unitID))
        side->TellMission(missionID, unitID, key, flags);
}

void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission)
{
    if (Side* const side = SideOfUnit(unitID))
        side->TellMissionChanged(unitID, key, oldMission, newMission);
}

void TellPlaneRecSplit(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey, uint8_t count)
{
    if (Side* const side = SideOfUnit(unitID))
        side->TellPlaneRecSplit(missionID, unitID, oldKey, newKey, count);
}

void TellLoadoutChanged(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID)
{
    if (Side* const side = SideOfUnit(unitID))
        side->TellLoadoutChanged(missionID, unitID, key, loadoutID);
}

void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey)
{
    if (Side* const side = SideOfUnit(unitID))
        side->AskMission(missionID, unitID, keptKey, mergedKey);
}

bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key)
{
    Side* const side = SideOfUnit(unitID);
    return side && side->MissionTest(missionID, unitID, key);
}

void AddPlaneRecToMission(PlaneRec& record, uint16_t /*sourceUnitID*/, uint16_t unitID)
{
    if (OpsStaff* const staff = StaffOfUnit(unitID))
        staff->RefreshReference(unitID, record.GetKey(), record.missionID);
}

uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID, uint16_t sourceUnitID)
{
    Side* const side = gam2arena::GetSide(sideID);
    return side ? side->AddPlaneRecID(unitID, key, missionID, sourceUnitID) : 0;
}

// ---- the air groups' call ----

bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost)
{
    Side* const side = SideOfUnit(groupID);
    return side && side->MissionUnitReport(groupID, annexID, loadoutID, homeBaseID, static_cast<uint8_t>(lost));
}

// ---- the groups' calls ----

void SetUnitGroup(uint16_t unitID, uint16_t groupID)
{
    if (Side* const side = SideOfUnit(unitID))
        side->SetUnitGroup(unitID, groupID);
}

void SetPlaneMissions(uint16_t unitID, uint16_t missionID)
{
    if (!game2ui::IsVisibleToPlayer(unitID))
        return;
    Unit* const unit = FindUnit(unitID);
    Side* const side = unit ? gam2arena::GetSide(unit->GetSideID()) : nullptr;
    if (!side)
        return;
    const uint16_t former = side->FindMissionOfUnit(unitID);
    side->MoveUnitWithinMission(unitID, missionID);
    if (PlaneRecList* const records = unit->GetPlaneRecList()) {
        for (PlaneRec* record = records->First(); record; record = record->GetNext()) {
            if (record->missionID == former || record->missionID == 0)
                record->SetMissionID(missionID, true);
        }
    }
}

// ---- the contact calls ----

bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID)
{
    const Side* const side = gam2arena::GetSide(sideNumber);
    return side && side->IsUnitInAnyMission(unitID);
}

// The marks of the mission holding the unit: a strike marks the contact it
// attacks.
uint8_t GetUnitContactFlags(Unit& unit, Contact& contact)
{
    StrikeMission* const strike = StrikeHolding(unit);
    return strike && strike->QueryUnit(unit.GetID(), contact.GetKey()) != 0 ? StrikeContact::UNDER_ATTACK : 0;
}

// Whether GetUnitContactFlags may mark any contact for the unit: only a
// strike holding it does.
bool UnitMayMarkContacts(Unit& unit)
{
    return StrikeHolding(unit) != nullptr;
}

// The same over the unit's aircraft records: a strike's reference that
// attacks the contact.
uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact)
{
    PlaneRecList* const records = unit.GetPlaneRecList();
    OpsStaff* const staff = records && records->First() ? StaffOf(unit) : nullptr;
    if (!staff)
        return 0;
    for (const PlaneRec* record = records->First(); record; record = record->GetNext()) {
        StrikeMission* const strike = FindStrike(*staff, record->missionID);
        PlaneRecRef* const reference = strike ? strike->FindReference(unit.GetID(), record->GetKey()) : nullptr;
        if (reference && strike->IsUnitLaunchPending(reference, contact.GetKey()))
            return StrikeContact::UNDER_ATTACK;
    }
    return 0;
}

// Whether GetPlaneRecContactFlags may mark any contact for the unit: only
// when one of its aircraft records has a strike's reference.
bool PlanesMayMarkContacts(Unit& unit)
{
    PlaneRecList* const records = unit.GetPlaneRecList();
    OpsStaff* const staff = records && records->First() ? StaffOf(unit) : nullptr;
    if (!staff)
        return false;
    for (const PlaneRec* record = records->First(); record; record = record->GetNext()) {
        StrikeMission* const strike = FindStrike(*staff, record->missionID);
        if (strike && strike->FindReference(unit.GetID(), record->GetKey()))
            return true;
    }
    return false;
}

}  // namespace gam2side_calls
