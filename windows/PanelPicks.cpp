// PanelPicks.cpp: the map picks of the panel buttons and their end.
#include "windows/PanelPicks.h"

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/UnitForwarders.h"
#include "bridge/UnitPaths.h"
#include "bridge/gam2grp.h"
#include "core/NavMath.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "units/PositionNode.h"
#include "units/gam2grp.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AttackPick.h"
#include "windows/Interface.h"
#include "windows/PanelButton.h"
#include "windows/PendingPicks.h"
#include "windows/ToolBarWindow.h"
#include "world/Nav2Game.h"

namespace panel_picks {

// Where the object lies on the map as the player sees it; false when the
// player knows no position of it.
bool ObjectPoint(uint16_t id, LatLonPoint& out)
{
    XYPoint xy;
    if (id == 0 || !game2ui::GetObjectXY(id, xy))
        return false;
    out = Nav2Game::XYToLatLon(xy);
    return true;
}

// The station of the member moves so that its middle lies at the point,
// keeping its depth in range and its width in bearing. Nothing when the
// group's position, or the member's station in it, is unknown.
void MoveStationTo(uint16_t groupID, uint16_t memberID, const LatLonPoint& point)
{
    LatLonPoint groupPoint;
    if (memberID == 0 || memberID == groupID || gam2grp::GetGroupID(memberID) != groupID || !ObjectPoint(groupID, groupPoint))
        return;
    NavVector first;
    NavVector second;
    if (!gam2grp::GetStationRange(memberID, first, second))
        return;
    const NavVector aim = NavMath::Get_Vector(groupPoint, point);
    const int64_t halfDepth = (int64_t{second.range} - first.range) / 2;
    int64_t halfWidth = (int64_t{second.bearing} - first.bearing) / 2;
    if (halfWidth < 0)
        halfWidth += gam2grp::FULL_CIRCLE / 2;   // a sector across north
    auto wrap = [](int64_t bearing) {
        bearing %= gam2grp::FULL_CIRCLE;
        return static_cast<int32_t>(bearing < 0 ? bearing + gam2grp::FULL_CIRCLE : bearing);
    };
    const int64_t inner = aim.range - halfDepth;
    first = NavVector(static_cast<int32_t>(inner < 0 ? 0 : inner), wrap(aim.bearing - halfWidth));
    second = NavVector(static_cast<int32_t>(inner < 0 ? 2 * halfDepth : inner + 2 * halfDepth),
                       wrap(aim.bearing + halfWidth));
    gam2grp::MoveStation(memberID, first, second, gam2grp::GetPatrolType(memberID));
}

// The panel button that armed the slot; null when none did.
PanelButton* ArmingButton()
{
    return dynamic_cast<PanelButton*>(gPickControl);
}

// The units the armed attack or move pick orders: those its button kept as
// it went down; none when no panel button armed the slot.
const IDList& OrderedUnits()
{
    static const IDList none;
    const PanelButton* const button = ArmingButton();
    return button != nullptr ? button->orderUnits : none;
}

void ForgetPick()
{
    if (PanelButton* const button = ArmingButton())
        button->orderUnits.DeleteAll();
    DisarmPick();
}

}  // namespace panel_picks

void EndPanelPick()
{
    if (gPickControl != nullptr && IsOnDesktop(gPickWindow))
        RefreshChildWindows(gPickControl);
    panel_picks::ForgetPick();
}

void OnStationPick(uint16_t /*unitID*/, IDList& /*selection*/)
{
    UI_WIDGET* const button = gPickControl;
    if (button != nullptr && IsOnDesktop(gPickWindow)) {
        auto* const window = dynamic_cast<ToolBarWindow*>(gPickWindow);
        if (window != nullptr)
            panel_picks::MoveStationTo(window->unitID, gCurrentObjectID, gPendingPicks.pickPoint);
        // Two selects: whichever way the button went down, one of them
        // brings it up and the other leaves it armed.
        UI_MESSAGE first(UI_CODE_SELECT);
        button->Event(&first);
        UI_MESSAGE second(UI_CODE_SELECT);
        button->Event(&second);
    }
    panel_picks::ForgetPick();
}

void OnAircraftPick(uint16_t unitID, IDList& selection)
{
    game2ui::FinishAirOrder(unitID, &selection);
    EndPanelPick();
}

void OnPanelPick7(uint16_t clickedID, IDList& /*selection*/)
{
    // A contact under the click is the target, as the attack pick takes it;
    // elsewhere the point is.
    if (TargetPickTakes(clickedID)) {
        Game2UI2::BuildPlayerUnitList(panel_picks::OrderedUnits(), 0);
        const IDList none;
        Game2UI1::AttackTargets(none, clickedID);
    } else {
        Game2UI1::AttackPoint(panel_picks::OrderedUnits(), 0, gPendingPicks.pickPoint);
    }
    EndPanelPick();
}

void OnPanelPick8(uint16_t /*unitID*/, IDList& /*selection*/)
{
    uint16_t first = 0;
    PositionNode* aim = new PositionNode(gPendingPicks.pickPoint);
    for (const IDNode* node = panel_picks::OrderedUnits().First(); node != nullptr; node = node->GetNext()) {
        const uint16_t id = node->GetKey();
        if (!Game2UI2::UnitExists(id))
            continue;
        Game2UI_calls::SetUnitPath(id, aim);
        if (first == 0)
            first = id;
    }
    DeletePositionNodes(&aim);
    EndPanelPick();
    if (first != 0) {
        gCurrentObjectID = first;
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(first));
    }
    Interface::UpdateWindows(0);
}

bool PanelPickWantsPoint()
{
    return ArmedPickAnswer() == PickAnswer::POINT;
}

bool TakeMapClick(uint16_t clickedID, const LatLonPoint& point)
{
    if (!IsPickArmed())
        return false;
    gPendingPicks.pickPoint = point;
    CallPickUnitHook(clickedID, gSelectedObjects);
    return true;
}
