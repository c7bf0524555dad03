// PlayerSide.cpp: the player side, the selection tests and the small unit
// and clock questions of the Game2UI2 bridge.
#include "bridge/PlayerSide.h"

#include "bridge/MapObjects.h"
#include "bridge/ui2game.h"
#include "core/ErrorReport.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/SideManager.h"
#include "missions/gam2arena.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/ui2game.h"
#include "units/Unit.h"
#include "units/gam2grp.h"
#include "world/Game2UI2.h"
#include "world/game2ui.h"

namespace player_side {

// Contact classification bits the contact test reads.
constexpr uint32_t CLASS_GROUP_PICTURE = 0x400;
// Bits 0 to 3, 11 and 12. The contact test asks for a non-zero overlap, so one of them is enough.
constexpr uint32_t CLASS_MOVING = 0x180F;
// The weapon kind of a sonobuoy.
constexpr uint32_t SONOBUOY_WEAPON = 0x100;

// Steps 3 and 4 of the unit test: the group rule and the sonobuoy rule.
bool IsCandidateUnit(const Unit& unit, uint32_t displayFlags)
{
    const bool group = unit.IsGroup();
    // With groups shown, a member (parent id not 0) is left out, while a group passes whatever its
    // own parent id. With groups hidden the parent id plays no part: members and lone units pass
    // alike, groups fail.
    const bool candidate = (displayFlags & DisplayFlag::SHOW_GROUPS) != 0 ? group || unit.GetParentID() == 0
                                                                           : !group;
    if (!candidate)
        return false;
    // The weapon kind matters only while sonobuoys are hidden and the letter is 'W'.
    return (displayFlags & DisplayFlag::SHOW_SONOBUOYS) != 0 || unit.GetTypeLetter() != 'W' ||
           unit.GetWeaponKind() != SONOBUOY_WEAPON;
}

}  // namespace player_side

namespace Game2UI2_calls {

uint16_t GetCurrentSideID()
{
    // The installed side manager, whose sides gam2arena::GetSide looks up:
    // in the program, the running Arena's.
    const SideManager* const sides = InstalledSideManager();
    return sides != nullptr ? sides->GetPlayerSideID() : 0;
}

}  // namespace Game2UI2_calls

namespace Game2UI2 {

bool IsSelectableContact(const Contact* contact, uint32_t displayFlags)
{
    if (contact == nullptr) {
        FatalError("Game2UI2::IsSelectableContact: aContact is NULL");
        return false;
    }
    const uint32_t mask = contact->GetTypeFlags();
    // With groups hidden, bit 0x400 alone decides: a mask of 0x401 is refused here, yet passes the
    // next test when groups are shown.
    if ((displayFlags & DisplayFlag::SHOW_GROUPS) == 0)
        return (mask & player_side::CLASS_GROUP_PICTURE) == 0;
    if ((mask & (player_side::CLASS_GROUP_PICTURE | player_side::CLASS_MOVING)) != 0)
        return true;
    // Reached only when no bit of 0x1C0F is set. The contact's key serves as the unit id in the
    // group lookup.
    return gam2grp::GetGroupID(contact->GetKey()) == 0;
}

bool IsSelectableUnit(const Unit* unit, uint32_t displayFlags)
{
    if (unit == nullptr) {
        FatalError("Game2UI2::IsSelectableUnit: aUnit is NULL");
        return false;
    }
    // The letter test stands outside IsCandidateUnit, so IsSelectableObject, which calls that
    // helper directly, has to repeat it.
    return unit->GetTypeLetter() != 'L' && player_side::IsCandidateUnit(*unit, displayFlags);
}

bool IsSelectableObject(uint16_t id, uint32_t displayFlags)
{
    const Unit* const unit = gam2arena::FindUnit(id);
    // A unit that fails here is not yet refused: the player's contact under the same id still gets
    // its own test below.
    if (unit != nullptr && unit->GetTypeLetter() != 'L' && game2ui_calls::IsContactOfPlayer(id) &&
        player_side::IsCandidateUnit(*unit, displayFlags))
        return true;
    const SideContacts* const record = gam2arena::GetCurrentSide();
    const Contact* const contact = record != nullptr ? record->GetContact(id) : nullptr;
    // The null test comes first because IsSelectableContact treats null as a fatal error, while
    // here a missing contact is an ordinary no.
    return contact != nullptr && IsSelectableContact(contact, displayFlags);
}

void CollectObjectsInRect(IDList& list, const XYRect& rect, uint32_t displayFlags)
{
    const uint16_t first = game2ui::FindNearestObject(rect, 0, displayFlags);
    uint16_t found = first;
    // Each found id is handed back as the start of the next search. The round ends at 0 or on
    // return to the first id: finds of 7, 12, 7 add 7 and 12. Ids the caller's list already held
    // are not added again.
    while (found != 0) {
        if (list.Find(found) == nullptr)
            list.Insert(new IDNode(found));
        found = game2ui::FindNearestObject(rect, found, displayFlags);
        if (found == first)
            break;
    }
}

bool UnitExists(uint16_t unitID)
{
    return gam2arena::FindUnit(unitID) != nullptr;
}

bool GetGameDateTime(GameClockRecord& record)
{
    return gam2arena::GetGameDateTime(record);
}

void ClearUnitPath(uint16_t unitID)
{
    if (Unit* const unit = gam2arena::FindUnit(unitID))
        unit->ClearPath();
}

bool IsTimeStopped()
{
    return gam2arena::GetArenaAccess() == nullptr || gam2arena::GetTimeCompression() == 0;
}

Side* GetSideOrCurrent(uint16_t sideID)
{
    return gam2arena::GetSide(sideID != 0 ? sideID : Game2UI2_calls::GetCurrentSideID());
}

}  // namespace Game2UI2

namespace Game2UI2_calls {

void RefreshUnit(uint16_t /*unitID*/)
{
    // The id is not used: the refresh is asked of the game windows as a whole.
    ui2game_calls::RefreshGameWindows(0);
}

}  // namespace Game2UI2_calls

