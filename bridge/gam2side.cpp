// gam2side.cpp: the side relations and mission forwarders of the bridge
// (InstallSideCalls, BridgeFills.cpp, puts them behind the lower layers'
// seams).
#include "bridge/gam2side.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/UI2SIDE.h"

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/gam2grp.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/MissionList.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsCalls.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "missions/StrikeMission.h"
#include "missions/gam2arena.h"
#include "simulation/RemovalEvents.h"
#include "simulation/SimulationCalls.h"
#include "units/Group.h"
#include "units/PlaneRec.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "units/gam2grp.h"
#include "world/Game2UI2.h"
#include "world/game2ui.h"

namespace gam2side_file {

// The reach of a revealing weapon without a record, nautical miles.
constexpr uint16_t DEFAULT_REVEAL_REACH = 10;
// A weapon record's range field (tenths of a nautical mile) per mile of reach.
constexpr uint32_t RANGE_PER_REACH = 20;

Unit* FindUnit(uint16_t unitID)
{
    return unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
}

// The unit's own side, or null.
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

}  // namespace gam2side_file

namespace gam2side_calls {

// ---- the side records' calls (UnitsCalls) ----

bool IsFocusUnit(uint16_t unitID)
{
    const Side* const side = gam2side_file::SideOfUnit(unitID);
    return side && side->GetFocusUnitID() == unitID;
}

void ClearFocus(uint16_t unitID)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->SetFocusUnit(0);
}

// ---- the stations' calls (UnitsCalls) ----

uint16_t GetUnitMissionID(uint16_t unitID)
{
    const Side* const side = gam2side_file::SideOfUnit(unitID);
    return side ? side->GetUnitMissionID(unitID) : 0;
}

}  // namespace gam2side_calls

namespace gam2side_file {

// The text of the last answer; the callers copy it before asking again.
std::string& MissionInfoText()
{
    static std::string text;
    return text;
}

}  // namespace gam2side_file

namespace gam2side_calls {

// ---- the aircraft's calls (UnitsCalls) ----

const char* GetUnitMissionInfo(uint16_t unitID)
{
    const Side* const side = gam2side_file::SideOfUnit(unitID);
    if (!side)
        return nullptr;
    gam2side_file::MissionInfoText() = side->GetUnitMissionInfo(unitID);
    return gam2side_file::MissionInfoText().empty() ? nullptr : gam2side_file::MissionInfoText().c_str();
}

void MissionReleaseUnit(uint16_t unitID)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->MissionReleaseUnit(unitID);
}

// ---- the aircraft records' calls (UnitsCalls) ----

void TellMission(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->TellMission(missionID, unitID, key, flags);
}

void TellMissionChanged(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->TellMissionChanged(unitID, key, oldMission, newMission);
}

void TellPlaneRecSplit(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey, uint8_t count)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->TellPlaneRecSplit(missionID, unitID, oldKey, newKey, count);
}

void TellLoadoutChanged(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->TellLoadoutChanged(missionID, unitID, key, loadoutID);
}

void AskMission(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->AskMission(missionID, unitID, keptKey, mergedKey);
}

bool MissionTest(uint16_t missionID, uint16_t unitID, uint16_t key)
{
    Side* const side = gam2side_file::SideOfUnit(unitID);
    return side && side->MissionTest(missionID, unitID, key);
}

// Aircraft arriving at the holder from another unit: the reference the
// record's mission holds for it takes the record's figures.
void AddPlaneRecToMission(PlaneRec& record, uint16_t /*sourceUnitID*/, uint16_t unitID)
{
    gam2side::MissionPlaneCall6(record.missionID, unitID, record.GetKey());
}

uint16_t AddPlaneRecID(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID, uint16_t sourceUnitID)
{
    Side* const side = gam2arena::GetSide(sideID);
    return side ? side->AddPlaneRecID(unitID, key, missionID, sourceUnitID) : 0;
}

// ---- MissionsCalls ----

// No operation of the parent is specified: the unit and its parent are
// looked up and nothing more is done (the callers' states have changed).
void NotifyParentUnit(uint16_t unitID, uint8_t /*value*/)
{
    const Unit* const unit = gam2side_file::FindUnit(unitID);
    if (unit)
        (void)gam2side_file::FindUnit(unit->GetParentID());
}

// ---- the air groups' calls (UnitsCalls) ----

bool MissionUnitEvent(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID, int32_t lost)
{
    Side* const side = gam2side_file::SideOfUnit(groupID);
    return side && side->MissionUnitReport(groupID, annexID, loadoutID, homeBaseID, static_cast<uint8_t>(lost));
}

// ---- the groups' calls (UnitsCalls) ----

void SetUnitGroup(uint16_t unitID, uint16_t groupID)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->SetUnitGroup(unitID, groupID);
}

void SetPlaneMissions(uint16_t unitID, uint16_t missionID)
{
    if (!game2ui::IsVisibleToPlayer(unitID))
        return;
    Unit* const unit = gam2side_file::FindUnit(unitID);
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

// ---- the contact calls (EngagementCalls) ----

bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID)
{
    const Side* const side = gam2arena::GetSide(sideNumber);
    return side && side->IsUnitInAnyMission(unitID);
}

}  // namespace gam2side_calls

namespace gam2side_file {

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

}  // namespace gam2side_file

namespace gam2side_calls {

// The marks of the mission holding the unit: a strike marks the contact it
// attacks.
uint8_t GetUnitContactFlags(Unit& unit, Contact& contact)
{
    StrikeMission* const strike = gam2side_file::StrikeHolding(unit);
    return strike && strike->QueryUnit(unit.GetID(), contact.GetKey()) != 0 ? StrikeContact::UNDER_ATTACK : 0;
}

// Whether GetUnitContactFlags may mark any contact for the unit: only a
// strike holding it does.
bool UnitMayMarkContacts(Unit& unit)
{
    return gam2side_file::StrikeHolding(unit) != nullptr;
}

// The same over the unit's aircraft records: a strike's reference that
// attacks the contact.
uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact)
{
    PlaneRecList* const records = unit.GetPlaneRecList();
    OpsStaff* const staff = records && records->First() ? gam2side_file::StaffOf(unit) : nullptr;
    if (!staff)
        return 0;
    for (const PlaneRec* record = records->First(); record; record = record->GetNext()) {
        StrikeMission* const strike = gam2side_file::FindStrike(*staff, record->missionID);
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
    OpsStaff* const staff = records && records->First() ? gam2side_file::StaffOf(unit) : nullptr;
    if (!staff)
        return false;
    for (const PlaneRec* record = records->First(); record; record = record->GetNext()) {
        StrikeMission* const strike = gam2side_file::FindStrike(*staff, record->missionID);
        if (strike && strike->FindReference(unit.GetID(), record->GetKey()))
            return true;
    }
    return false;
}

}  // namespace gam2side_calls

namespace gam2side_file {

// ---- the unit removal calls (SimulationCalls) ----

Group* GroupOf(uint16_t unitID)
{
    Unit* const unit = FindUnit(unitID);
    return unit && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}

// The unit leaves the group (the group's detach reports it); a member the
// detach left listed is taken out directly, so that no group keeps a deleted
// unit.
void Detach(uint16_t groupID, uint16_t unitID)
{
    gam2grp::DetachFromGroup(groupID, unitID);
    Group* const group = GroupOf(groupID);
    if (group && group->members.Find(unitID))
        group->RemoveMember(unitID);
}

bool HoldsMembersByLetter(const Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    if (letter != 'A' && letter != 'G' && letter != 'g' && letter != 'B')
        return false;
    const Group* const group = dynamic_cast<const Group*>(&unit);
    return group && group->members.First();
}

}  // namespace gam2side_file

namespace gam2side_calls {

void DeleteUnit(uint16_t unitID)
{
    Unit* const unit = gam2side_file::FindUnit(unitID);
    if (!unit)
        return;
    if (unit->GetParentID() != 0)
        gam2side_file::Detach(unit->GetParentID(), unitID);
    if (gam2side_file::HoldsMembersByLetter(*unit)) {
        // The ids are copied first: each detach changes the member list.
        const Group& group = dynamic_cast<const Group&>(*unit);
        std::vector<uint16_t> members;
        for (const GroupEntry* entry = group.members.First(); entry; entry = entry->GetNext())
            members.push_back(entry->GetKey());
        for (const uint16_t member : members)
            gam2side_file::Detach(unitID, member);
        return;
    }
    if (Side* const side = gam2arena::GetSide(unit->GetSideID()))
        side->RemoveUnit(unitID);
    if (SideContacts* const record = unit->sideEntryID != 0 ? gam2arena::FindSide(unit->sideEntryID) : nullptr) {
        if (record->ownUnits.Find(unitID))
            record->RemoveUnit(unitID);
        record->DeleteContacts(unitID);
        unit->sideEntryID = 0;
    }
    UnitList* const units = UnitList::GetArenaList();
    if (units && units->Find(unitID) == unit) {
        units->Remove(unit);
        delete unit;
    }
}

}  // namespace gam2side_calls

namespace gam2side {

bool IsOutsidePlayerStandingMission(uint16_t unitID)
{
    const Unit* const unit = gam2side_file::FindUnit(unitID);
    if (!unit)
        return false;
    const SideContacts* const current = gam2arena::GetCurrentSide();
    if (!current)
        return true;
    const uint16_t playerSide = Game2UI2::GetCurrentSideID();
    if (unit->sideEntryID != current->GetKey() || unit->GetSideID() != playerSide)
        return true;
    const Side* const side = gam2arena::GetSide(playerSide);
    const uint16_t mission = side ? side->FindMissionOfUnit(unitID) : 0;
    return mission != STANDING_MISSION_ID && mission != STANDING_MISSION2_ID;
}

void ReturnToStandingMission(uint16_t unitID)
{
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->ReturnToStandingMission(unitID);
}

}  // namespace gam2side

namespace gam2side_calls {

void OnNewContact(uint16_t recordKey, uint16_t weaponID)
{
    SideContacts* const record = recordKey != 0 ? gam2arena::FindSide(recordKey) : nullptr;
    const Unit* const weapon = gam2side_file::FindUnit(weaponID);
    if (!record || !weapon || !record->GetContact(weaponID))
        return;
    const uint16_t launcherID = weapon->GetLauncherID();
    const Unit* const launcher = gam2side_file::FindUnit(launcherID);
    if (!launcher || launcher->GetTypeLetter() != 'U' || record->GetContact(launcherID))
        return;
    uint32_t reach = gam2side_file::DEFAULT_REVEAL_REACH;
    const AnnexTable<WeaponAnnex>* const table = Annex::Tables().Weapons();
    if (const WeaponAnnex* const annex = table && weapon->GetAnnexID() != 0 ? table->Find(weapon->GetAnnexID())
                                                                             : nullptr)
        reach = std::min<uint32_t>(annex->maxRange / gam2side_file::RANGE_PER_REACH, UINT16_MAX);
    auto* contact = new Contact(*launcher, 0);
    contact->SetDetectionValue(0, 0);
    contact->SetSource(0, 0, 0, static_cast<uint16_t>(reach));
    contact->SetDetectionPoint(launcher->PositionObject::GetPosition());
    record->MergeContact(&contact);
}

}  // namespace gam2side_calls

namespace gam2side {

void MissionPlaneCall6(uint16_t missionID, uint16_t unitID, uint16_t recordID)
{
    if (OpsStaff* const staff = gam2side_file::StaffOfUnit(unitID))
        staff->RefreshReference(unitID, recordID, missionID);
}

}  // namespace gam2side
