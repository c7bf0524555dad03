// AttackPick.cpp: the saved selection and the ends of the target picks.
#include "windows/AttackPick.h"

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "missions/MissionCalls.h"
#include "units/PositionNode.h"
#include "windows/Interface.h"

IDList gSavedSelection;
uint16_t gSavedUnitID = 0;

namespace {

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
    ReplaceCurrentPath(Game2UI2::CopyUnitPath(gSavedUnitID));
}

}  // namespace

void SaveSelection(const IDList& selection, uint16_t unitID)
{
    gSavedUnitID = unitID;
    CopyIDs(selection, gSavedSelection);
}

void RestoreSelection(IDList& selection, uint16_t* unitID)
{
    if (unitID != nullptr)
        *unitID = gSavedUnitID;
    TakeSavedPath();
    CopyIDs(gSavedSelection, selection);
}

void EndPickMode()
{
    if (gPickWindow != nullptr && gPickControl != nullptr) {
        if (GetWindowCalls().refreshChildWindows != nullptr)
            GetWindowCalls().refreshChildWindows(gPickWindow);
        gPickWindow = nullptr;
        gPickControl = nullptr;
    }
    PickUnitHook = nullptr;
}

void EndOrderPick(uint16_t unitID, IDList& /*selection*/)
{
    Game2UI1::PostUnitEvent(unitID);
    EndPickMode();
}

void EndAttackPick(uint16_t unitID, IDList& targets)
{
    Game2UI1::AttackTargets(targets, unitID);
    EndPickMode();
    gCurrentObjectID = gSavedUnitID;
    TakeSavedPath();
    CopyIDs(gSavedSelection, gSelectedObjects);
    Interface::UpdateWindows(0);
}
