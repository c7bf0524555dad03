// ToolBarWindow.cpp: the map window's answers to the picks armed for it, by
// kind; the picks themselves are in PanelPicks.cpp and AttackPick.cpp.
#include "windows/ToolBarWindow.h"

#include "bridge/InterfaceState.h"
#include "windows/AttackPick.h"
#include "windows/PanelButton.h"
#include "windows/PanelPicks.h"

// Answers the picks armed on the map for this window, choosing by pick kind what a placed pick
// does and which objects it may take. A placed pick goes to the handler of its kind, and an
// unknown kind just ends pick mode. An attack pick also has a selection set aside, which an abort
// or DropOwnPick puts back. Destruction only disarms, so a window that needs that selection back
// has to call DropOwnPick first.
ToolBarWindow::~ToolBarWindow()
{
    if (IsPickArmedFor(*this))
        DisarmPick();
}

void ToolBarWindow::OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection)
{
    switch (kind) {
    case PANEL_STATION_PICK:
        OnStationPick(unitID, selection);
        return;
    case PANEL_AIRCRAFT:
        OnAircraftPick(unitID, selection);
        return;
    case PANEL_ATTACK_POINT:
        OnPanelPick7(unitID, selection);
        return;
    case PANEL_MOVE_POINT:
        OnPanelPick8(unitID, selection);
        return;
    case TARGET_PICK_ATTACK:
        EndAttackPick(unitID, selection);
        return;
    case TARGET_PICK_REPLENISH:
        EndOrderPick(unitID, selection);
        return;
    default:
        EndPickMode();
        return;
    }
}

void ToolBarWindow::OnPickAborted(int16_t kind)
{
    // Restored before EndPickMode, so that the refresh there already sees the old selection and
    // current unit.
    if (kind == TARGET_PICK_ATTACK)
        RestoreSelection(gSelectedObjects, &gCurrentObjectID);
    EndPickMode();
}

// Kinds that fall to the default, such as the station and move picks, accept no object here.
bool ToolBarWindow::PickTakesObject(int16_t kind, uint16_t objectID)
{
    switch (kind) {
    case TARGET_PICK_ATTACK:
    case PANEL_ATTACK_POINT:
        return IsCurrentSideContact(objectID);
    case TARGET_PICK_REPLENISH:
        return IsPlayersOwnUnit(objectID);
    default:
        return false;
    }
}

void ToolBarWindow::DropOwnPick()
{
    // A pick armed through another control stays armed here and is left to the destructor.
    if (!IsPickArmedFor(*this) || gPickWindow != this || gPickControl != this)
        return;
    // Read while the pick is still armed, because the test after DisarmPick needs it.
    const int16_t kind = ArmedPickKind();
    // Emptied first: ending the pick would refresh the window on its way out.
    DisarmPick();
    if (kind == TARGET_PICK_ATTACK)
        RestoreSelection(gSelectedObjects, &gCurrentObjectID);
}
