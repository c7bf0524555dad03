// gam2side.cpp: the side and mission calls of the bridge (InstallSideCalls,
// BridgeFills.cpp, puts the answers among them behind the lower layers'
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
#include "missions/SideCalls.h"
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
#include "world/game2ui.h"

namespace gam2side_file {

// The reach of a revealing weapon without a record, nautical miles.
constexpr uint16_t DEFAULT_REVEAL_REACH = 10;
// A weapon record's range field (tenths of a nautical mile) per mile of reach.
constexpr uint32_t RANGE_PER_REACH = 20;

using side_lookup::FindUnit;
using side_lookup::SideOfUnit;
using side_lookup::StaffOfUnit;

}  // namespace gam2side_file

namespace gam2side {

bool IsOutsidePlayerStandingMission(uint16_t unitID)
{
    const Unit* const unit = gam2side_file::FindUnit(unitID);
    if (!unit)
        return false;
    const SideContacts* const current = gam2arena::GetCurrentSide();
    // The unit is looked up before the record, so an unknown id answers false even when there is
    // no current record.
    if (!current)
        return true;
    const uint16_t playerSide = Game2UI2_calls::GetCurrentSideID();
    // Two different ids are compared: sideEntryID with the record's key, and the unit's side with
    // the player's side id. Both must match before the missions are asked.
    if (unit->sideEntryID != current->GetKey() || unit->GetSideID() != playerSide)
        return true;
    const Side* const side = gam2arena::GetSide(playerSide);
    // A missing side gives mission 0, which is neither standing mission, so the answer below is
    // then true.
    const uint16_t mission = side ? side->FindMissionOfUnit(unitID) : 0;
    return mission != STANDING_MISSION_ID && mission != STANDING_MISSION2_ID;
}

void ReturnToStandingMission(uint16_t unitID)
{
    // The side comes from the unit and is not compared with the player's, so the caller decides
    // whose units may be ordered back.
    if (Side* const side = gam2side_file::SideOfUnit(unitID))
        side->ReturnToStandingMission(unitID);
}

}  // namespace gam2side

namespace gam2side_calls {

void OnNewContact(uint16_t recordKey, uint16_t weaponID)
{
    SideContacts* const record = recordKey != 0 ? gam2arena::FindSide(recordKey) : nullptr;
    const Unit* const weapon = gam2side_file::FindUnit(weaponID);
    // The record must already hold the weapon's contact, so this has to be called after that
    // contact is added.
    if (!record || !weapon || !record->GetContact(weaponID))
        return;
    const uint16_t launcherID = weapon->GetLauncherID();
    const Unit* const launcher = gam2side_file::FindUnit(launcherID);
    // A launcher the record already holds is left alone, so a second weapon from the same
    // submarine adds no further contact.
    if (!launcher || launcher->GetTypeLetter() != 'U' || record->GetContact(launcherID))
        return;
    uint32_t reach = gam2side_file::DEFAULT_REVEAL_REACH;
    const AnnexTable<WeaponAnnex>* const table = Annex::Tables().Weapons();
    // The division is whole: a maxRange of 250 (25 nautical miles) gives a reach of 12, and
    // anything below 20 gives 0. The cap keeps the cast to 16 bits below from wrapping round.
    if (const WeaponAnnex* const annex = table && weapon->GetAnnexID() != 0 ? table->Find(weapon->GetAnnexID())
                                                                             : nullptr)
        reach = std::min<uint32_t>(annex->maxRange / gam2side_file::RANGE_PER_REACH, UINT16_MAX);
    auto* contact = new Contact(*launcher, 0);
    contact->SetDetectionValue(0, 0);
    contact->SetSource(0, 0, 0, static_cast<uint16_t>(reach));
    contact->SetDetectionPoint(launcher->PositionObject::GetPosition());
    // The call gets the address of the pointer and so can change it; contact is not used after
    // this.
    record->MergeContact(&contact);
}

}  // namespace gam2side_calls

namespace gam2side {

void MissionPlaneCall6(uint16_t missionID, uint16_t unitID, uint16_t recordID)
{
    // RefreshReference takes unit, record, mission, while this call takes the mission first. All
    // three are uint16_t, so the compiler would not notice a swap.
    if (OpsStaff* const staff = gam2side_file::StaffOfUnit(unitID))
        staff->RefreshReference(unitID, recordID, missionID);
}

}  // namespace gam2side
