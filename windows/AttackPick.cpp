// AttackPick.cpp: the saved selection, the ends of the target picks, what
// they take, and the commands that arm them.
#include "windows/AttackPick.h"

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/UnitForwarders.h"
#include "core/ErrorReport.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "simulation/ReplenishEvent.h"
#include "units/PositionNode.h"
#include "widgets/UI_WIDGET.h"
#include "windows/Interface.h"
#include "windows/PanelButton.h"
#include "windows/PendingPicks.h"
#include "windows/ToolBarWindow.h"
#include "world/game2ui.h"

namespace attack_pick {

void CopyIDs(const IDList& from, IDList& to)
{
    if (&from == &to)
        return;
    to.DeleteAll();
    for (const IDNode* node = from.First(); node != nullptr; node = node->GetNext())
        to.Insert(new IDNode(node->GetKey()));
}

void TakeSavedPath()
{
    ReplaceCurrentPath(Game2UI2::CopyUnitPath(gPendingPicks.savedUnitID));
}

// The sound of a map command, played before its message.
constexpr uint32_t PICK_COMMAND_SOUND = 0x7000A;

void TellPlayer(const char* text)
{
    sndlink::PlaySound(PICK_COMMAND_SOUND);
    PostToMessageLog(text);
}

// The first of the player's own units in the list other than exceptID; 0
// when there is none.
uint16_t FindSupplier(const IDList& list, uint16_t exceptID)
{
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext()) {
        const uint16_t id = node->GetKey();
        if (id != exceptID && IsPlayersOwnUnit(id))
            return id;
    }
    return 0;
}

// The saved selection becomes the current one again; a saved unit that has
// left the game is not made current.
void PutSelectionBack()
{
    RestoreSelection(gSelectedObjects, &gCurrentObjectID);
    if (gCurrentObjectID != 0 && !Game2UI2::UnitExists(gCurrentObjectID))
        gCurrentObjectID = 0;
}

}  // namespace attack_pick

void SaveSelection(const IDList& selection, uint16_t unitID)
{
    gPendingPicks.savedUnitID = unitID;
    attack_pick::CopyIDs(selection, gPendingPicks.savedSelection);
}

void RestoreSelection(IDList& selection, uint16_t* unitID)
{
    if (unitID != nullptr)
        *unitID = gPendingPicks.savedUnitID;
    attack_pick::TakeSavedPath();
    attack_pick::CopyIDs(gPendingPicks.savedSelection, selection);
}

void EndPickMode()
{
    if (gPickWindow != nullptr && gPickControl != nullptr && UI_WIDGET::desktop != nullptr) {
        // Without a desktop nothing is on screen to refresh.
        RefreshChildWindows(gPickWindow);
        // A button that armed the pick stands in a strip of its own,
        // which comes up with it.
        if (gPickControl != gPickWindow)
            RefreshChildWindows(gPickControl);
    }
    DisarmPick();
}

void EndOrderPick(uint16_t unitID, IDList& selection)
{
    const uint16_t partner = GetReplenishPartner();
    const uint16_t supplier = partner != 0 ? attack_pick::FindSupplier(selection, partner) : 0;
    if (supplier != 0 && Game2UI2::UnitExists(partner)) {
        PostReplenishment(supplier);
    } else if (!Game2UI2::UnitExists(unitID)) {
        // No unit to rearm (a selection rectangle hands none): no order,
        // and the selection set aside comes back, as when the unit is gone.
        attack_pick::PutSelectionBack();
        EndPickMode();
        Interface::UpdateWindows(0);
        return;
    } else {
        Game2UI1::PostUnitEvent(unitID);
    }
    EndPickMode();
}

void EndAttackPick(uint16_t unitID, IDList& targets)
{
    // The attack order takes its attackers from the side's selected units:
    // those the player had selected when the attack was ordered.
    Game2UI2::BuildPlayerUnitList(gPendingPicks.savedSelection, gPendingPicks.savedUnitID);
    Game2UI1::AttackTargets(targets, unitID);
    EndPickMode();
    gCurrentObjectID = gPendingPicks.savedUnitID;
    attack_pick::TakeSavedPath();
    attack_pick::CopyIDs(gPendingPicks.savedSelection, gSelectedObjects);
    Interface::UpdateWindows(0);
}

bool IsTargetPick()
{
    return ArmedPickAnswer() == PickAnswer::TARGETS;
}

bool IsCurrentSideContact(uint16_t objectID)
{
    const SideContacts* const record = gam2arena::GetCurrentSide();
    return record != nullptr && record->GetContact(objectID) != nullptr;
}

bool IsPlayersOwnUnit(uint16_t objectID)
{
    return game2ui_calls::IsVisibleToPlayer(objectID) && Game2UI2::UnitExists(objectID);
}

bool TargetPickTakes(uint16_t objectID)
{
    if (objectID == 0 || objectID == gCurrentObjectID)
        return false;
    return ArmedPickTakes(objectID);
}

void PressPickCommand(int16_t kind, ToolBarWindow& window, UI_WIDGET* control)
{
    if (kind != TARGET_PICK_ATTACK && kind != TARGET_PICK_REPLENISH)
        return;
    if (ArmedPickKind() == kind) {
        FinishTargetPick();
        return;
    }
    if (gMapMode != MAP_MODE_NORMAL)
        return;
    if (!IsPlayersOwnUnit(gCurrentObjectID)) {
        attack_pick::TellPlayer(PICK_NEEDS_UNIT_TEXT);
        return;
    }
    // A pick armed before gives way, as it does to firing at a spot.
    if (IsPickArmed())
        GiveUpPick();
    ArmPick(window, kind, PickAnswer::TARGETS, &window, control);
    if (kind == TARGET_PICK_REPLENISH)
        SetReplenishPartner(gCurrentObjectID);
    SaveSelection(gSelectedObjects, gCurrentObjectID);
    gSelectedObjects.DeleteAll();
    attack_pick::TellPlayer(kind == TARGET_PICK_ATTACK ? ATTACK_PICK_TEXT : REPLENISH_PICK_TEXT);
}

bool FinishTargetPick()
{
    if (!IsTargetPick())
        return false;
    if (Game2UI2::UnitExists(gCurrentObjectID)) {
        CallPickUnitHook(gCurrentObjectID, gSelectedObjects);
        return true;
    }
    attack_pick::PutSelectionBack();
    EndPickMode();
    Interface::UpdateWindows(0);
    return true;
}
