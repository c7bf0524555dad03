// PanelPicks.h: the map picks the panel buttons arm (PanelButton.h): the
// station position (kind 4), the second click of the air order (kind 6), the
// attack on a point (kind 7) and the move of the selected group to a point
// (kind 8). A button arms its pick for the map window that holds it
// (ArmPick, bridge/InterfaceState.h, with the kind, the window and the
// button), and the window's pick handler (ToolBarWindow::OnPickPlaced)
// answers it with the routine of its kind below. The point picks (kinds 4,
// 7 and 8, PickAnswer::POINT) run through TakeMapClick, which gives them
// their point in gPendingPicks (PendingPicks.h: pickPoint): a map window's
// press while one is armed (the zoom windows, the formation window) hands
// it the point pressed, and an attack or move button let up the selected
// unit's position. The air order's pick (kind 6, PickAnswer::UNIT) is
// answered as a map window answers any pick (a selection rectangle, a
// double click on the selected unit). The units an attack or move pick
// orders wait in the button that armed it (PanelButton::orderUnits).
#pragma once

#include <cstdint>

#include "core/IDList.h"
#include "core/LatLonPoint.h"

// Kind 4: when the remembered map window is still on the desktop, the
// selected member of its group has its station moved to the pick point (the
// station keeps its size; its middle lies at the point) and the remembered
// button is sent two selects, which bring it up; in any case the slot is
// emptied and the button and window forgotten. unitID and selection are
// not used.
void OnStationPick(uint16_t unitID, IDList& selection);
// Kind 6: the air order of the aircraft chosen when the button went down is
// completed on unitID (0: empty water) with the selection
// (game2ui::FinishAirOrder); then the strip pops up and the pick ends.
void OnAircraftPick(uint16_t unitID, IDList& selection);
// Kind 7: the ordered units attack the contact clicked, when the attack
// pick takes it (TargetPickTakes: Game2UI1::AttackTargets), or else
// the pick point (Game2UI1::AttackPoint); then the strip pops up and the
// pick ends.
void OnPanelPick7(uint16_t clickedID, IDList& selection);
// Kind 8: each ordered unit gets a path of the one point, the pick point
// (Game2UI_calls::SetUnitPath); the first of them becomes the selected unit again
// with a copy of its new path as the edited path; the strip pops up, the
// pick ends and the windows are brought up to date.
void OnPanelPick8(uint16_t unitID, IDList& selection);

// Whether the armed pick wants a point rather than a unit
// (PickAnswer::POINT: kinds 4, 7 and 8).
bool PanelPickWantsPoint();
// A click on the map for the armed pick: the pick point becomes the point
// and the slot is called with the clicked object (0: none) and the
// selection. False, and nothing done, when no pick is armed.
bool TakeMapClick(uint16_t clickedID, const LatLonPoint& point);

// Ends the armed panel pick: when the remembered window is still on the
// desktop the strip of the remembered button pops up; the button and window
// are forgotten, the slot emptied and the ordered units cleared.
void EndPanelPick();
