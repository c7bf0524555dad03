// ZoomwinPress.cpp: a press of the mouse button on a zoom window's map: the
// mode's action, the point pressed handed to a panel button's armed point
// pick, or the pick chain of objects, zones, waypoints and reference points.
#include "mapwin/Zoomwin.h"

#include "bridge/ArenaAccessors.h"
#include "bridge/CursorInfo.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/ThreatZones.h"
#include "core/Geometry.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MenuCommands.h"
#include "mapwin/NodeXY.h"
#include "mapwin/RubberBandKinds.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "units/PositionNode.h"
#include "windows/AttackPick.h"
#include "windows/PanelButton.h"
#include "windows/WindowLookup.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace zoomwin_press {

// The object goes into gSelectedObjects, or out when it is there already.
void ToggleInSelection(uint16_t id)
{
    if (IDNode* const node = gSelectedObjects.Find(id)) {
        gSelectedObjects.Remove(node);
        delete node;
        return;
    }
    gSelectedObjects.Insert(new IDNode(id));
}

// The player's side; null without an Arena or a player side.
Side* PlayerSide()
{
    SideManager* const manager = gam2arena::GetSideManager();
    return manager != nullptr ? manager->GetPlayerSide() : nullptr;
}

}  // namespace zoomwin_press

int32_t Zoomwin::Press(UI_MESSAGE& event, int32_t code)
{
    const bool inside = PointerInClient(event);
    if (gPointerTracking != 0 && inside)
        game2ui::ReportCursorInfo(PixelToMap(event.point.column, event.point.line));
    mapEventTaken = SetPickCursor(event) ? 1 : 0;
    if (inside) {
        switch (gMapMode) {
        case MAP_MODE_PLOT_PATH:
            AddPathPoint(event);
            break;
        case MAP_MODE_ZOOM_WAIT:
            gMapMode = MAP_MODE_ZOOM_RECTANGLE;
            StartDragOutline(event.point.column, event.point.line);
            break;
        case MAP_MODE_PLOT_ZONE:
            AddZonePoint(event);
            break;
        case MAP_MODE_ADD_REFERENCE_POINT:
            gMapMode = MAP_MODE_NORMAL;
            lastPlotPoint = PixelToMap(event.point.column, event.point.line);
            if (Side* const side = zoomwin_press::PlayerSide())
                side->AddPoint(Nav2Game::XYToLatLon(lastPlotPoint));
            ShowReferencePointEdit();
            break;
        case MAP_MODE_DELETE_REFERENCE_POINT:
            DeleteRefPoint(event);
            break;
        case MAP_MODE_MOVE_REFERENCE_POINT:
            MoveRefPoint(event);
            break;
        case MAP_MODE_FIRE_AT_SPOT:
            FireAtSpot(event);
            break;
        default: {
            const XYRect rect = GetPickRect(event);
            // A panel button's point pick (an attack on a point, a move to
            // a point, a station's place) takes the point pressed, whatever
            // lies under it.
            if (GivePointPick(event, rect))
                break;
            if (!PickObject(event, rect) && !PickZone(event, rect) && !PickWaypoint(event, rect) &&
                !MarkNextInRect(rect)) {
                gMapMode = MAP_MODE_SELECTION_RECTANGLE;
                StartDragOutline(event.point.column, event.point.line);
            }
            break;
        }
        }
    }
    if (mapEventTaken == 0)
        code = UI_WINDOW::Event(&event);
    return code;
}

bool Zoomwin::PickObject(UI_MESSAGE& event, const XYRect& rect)
{
    const uint16_t id = game2ui::FindNearestObject(rect, gCurrentObjectID, displayOptions);
    if (id == 0)
        return false;
    if (IsTargetPick()) {
        // Picking targets (or a supplier): the current unit stays the one
        // that gives the order, and the first object under the pointer that
        // the pick takes joins the selection (a second click takes it out
        // again). A contact often lies under the unit that found it. The
        // redraw is forced, as for any object picked: the player sees the
        // pick at once, also while the game stands.
        if (const uint16_t wanted = FindTakenObject(rect))
            zoomwin_press::ToggleInSelection(wanted);
        MapUpdate_Window(GetClientRegion(), true);
        return true;
    }
    gCurrentObjectID = id;
    gSelectedObjects.DeleteAll();
    ClearSelection();
    if (Game2UI2::UnitExists(id)) {
        if (game2ui_calls::IsVisibleToPlayer(id))
            ReplaceCurrentPath(Game2UI2::CopyUnitPath(id));
        MapUpdate_Window(GetClientRegion(), true);
        MapDraw::StartRangeLine(*this, id, event.point.column, event.point.line);
        return true;
    }
    SideContacts* const record = gam2arena::GetCurrentSide();
    if (record != nullptr && record->GetContact(id) != nullptr) {
        MapUpdate_Window(GetClientRegion(), true);
        return true;
    }
    return false;
}

bool Zoomwin::PickZone(UI_MESSAGE& /*event*/, const XYRect& rect)
{
    if (gClearSelectionPending != 0) {
        Redraw();
        return false;
    }
    const uint16_t side = Game2UI2_calls::GetCurrentSideID();
    const int16_t zone = game2ui::FindThreatPolyInRect(rect, static_cast<int16_t>(gCurrentZoneID), side);
    if (zone == 0)
        return false;
    gSelectedObjects.DeleteAll();
    gCurrentObjectID = 0;
    ClearSelection();
    gCurrentZoneID = static_cast<uint16_t>(zone);
    ReplaceCurrentPath(Game2UI2::GetThreatPolyPoints(gCurrentZoneID, side));
    MapUpdate_Window(GetClientRegion(), false);
    return true;
}

bool Zoomwin::PickWaypoint(UI_MESSAGE& /*event*/, const XYRect& rect)
{
    if (gCurrentObjectID != 0 && !game2ui_calls::IsVisibleToPlayer(gCurrentObjectID))
        return false;
    for (PositionNode* node = gCurrentPath; node != nullptr; node = node->GetNext()) {
        if (!Geometry::Point_In_XYRect(rect, NodeXY(*node)))
            continue;
        gCurrentWaypoint = node;
        MapUpdate_Window(GetClientRegion(), false);
        if (PositionNode* const next = node->GetNext())
            set_up_rubber_band(rubber_band::MOVE_POINT, next);
        else
            set_up_rubber_band(rubber_band::MOVE_LAST, node);
        return true;
    }
    return PickLeg(rect);
}

bool Zoomwin::PickLeg(const XYRect& rect)
{
    if (gCurrentPath == nullptr)
        return false;
    XYPoint start;
    PositionNode* node = gCurrentPath;
    const bool fromObject = gCurrentObjectID != 0;
    if (fromObject) {
        if (!game2ui::GetObjectXY(gCurrentObjectID, start))
            return false;
    } else {
        start = NodeXY(*node);
        node = node->GetNext();
    }
    for (; node != nullptr; node = node->GetNext()) {
        const XYPoint end = NodeXY(*node);
        if (Geometry::Point_In_XYRect(rect, XYPoint::Midpoint(start, end))) {
            int16_t kind = rubber_band::INSERT_IN_LEG;
            if (fromObject) {
                XYPoint own;
                if (!game2ui::GetObjectXY(gCurrentObjectID, own))
                    return false;
                if (own == start)
                    kind = rubber_band::INSERT_FIRST;
            }
            set_up_rubber_band(kind, node);
            return true;
        }
        start = end;
    }
    return false;
}

void Zoomwin::AppendPlotPoint(UI_MESSAGE& event, bool clearOnNewList)
{
    lastPlotPoint = PixelToMap(event.point.column, event.point.line);
    auto* const node = new PositionNode();
    node->SetPosition(Nav2Game::XYToLatLon(lastPlotPoint));
    node->UpdateXY();
    if (gCurrentWaypoint == nullptr) {
        if (clearOnNewList)
            ClearSelection();
        ReplaceCurrentPath(node);
    } else {
        // Appending after a point in the middle of the list cuts off the
        // points after it: they are deleted, not left unreachable.
        PositionNode* cut = gCurrentWaypoint->GetNext();
        if (cut != nullptr) {
            gCurrentWaypoint->SetNext(nullptr);
            cut->SetPrev(nullptr);
            DeletePositionNodes(&cut);
        }
        gCurrentWaypoint->SetNext(node);
        node->SetPrev(gCurrentWaypoint);
    }
    gCurrentWaypoint = node;
    MapUpdate_Window(GetClientRegion(), false);
}

void Zoomwin::AddPathPoint(UI_MESSAGE& event)
{
    AppendPlotPoint(event, true);
}

void Zoomwin::AddZonePoint(UI_MESSAGE& event)
{
    if (gCurrentZoneID != 0 || gCurrentObjectID != 0) {
        ClearSelection();
        gCurrentObjectID = 0;
    }
    AppendPlotPoint(event, false);
}

void Zoomwin::MoveRefPoint(UI_MESSAGE& event)
{
    gMapMode = MAP_MODE_NORMAL;
    const XYRect rect = GetPickRect(event);
    if (game2ui::FindReferencePointInRect(rect, 0, Game2UI2_calls::GetCurrentSideID()) == 0) {
        if (Side* const side = zoomwin_press::PlayerSide())
            side->MovePoint(gCurrentRefPoint, Nav2Game::XYToLatLon(PixelToMap(event.point.column, event.point.line)));
    }
    ShowReferencePointEdit();
}

void Zoomwin::DeleteRefPoint(UI_MESSAGE& event)
{
    gMapMode = MAP_MODE_NORMAL;
    const XYRect rect = GetPickRect(event);
    const uint16_t point = game2ui::FindReferencePointInRect(rect, 0, Game2UI2_calls::GetCurrentSideID());
    if (point == 0)
        return;
    if (IDNode* const node = gMarkedObjects.Find(point)) {
        gMarkedObjects.Remove(node);
        delete node;
    }
    Side* const side = zoomwin_press::PlayerSide();
    // The next point added takes the freed number: left current, the deleted
    // point would hand Move and rename a point the player never chose.
    if (side != nullptr && side->DeletePoint(point) && gCurrentRefPoint == point)
        gCurrentRefPoint = 0;
    ShowReferencePointEdit();
}
