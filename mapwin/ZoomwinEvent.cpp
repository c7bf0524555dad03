// ZoomwinEvent.cpp: the zoom window's event handling (keys, the framework's
// window events, drags, releases, recentring) and the waypoint helpers.
//
// The framework's event map (class 18, widgets/EventColourTables.cpp) gives
// the codes this window takes from the mouse: 1001 a pointer move with no
// button held (raw 0x0000), 1003 a left press (0x1100), 1004 a move with the
// left button held, 1005 a left release, 1006 a right press (raw 0x2200).
// A left press with Shift held (raw 0x1103: button change 0x1000, left
// button 0x100, either Shift key 3) has no entry, so it reaches the window
// as the raw mouse type 30: it toggles an object in the selection.
#include "mapwin/Zoomwin.h"

#include <algorithm>
#include <cstdint>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/gam2grp.h"
#include "core/Geometry.h"
#include "core/IDList.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/MapWindowAnswers.h"
#include "mapwin/NodeXY.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "units/PositionNode.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/TimeOfDay.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "windows/AttackPick.h"
#include "windows/GameBookTopic.h"
#include "windows/MapColourTable.h"
#include "windows/MapWindowState.h"
#include "windows/PanelButton.h"
#include "windows/WindowLookup.h"
#include "world/ui2map.h"

namespace zoomwin_event {

constexpr int32_t BOOK_TOPIC_MAP = 0x4000A;     // the reference book's map topic
constexpr int32_t MIN_RECTANGLE_PIXELS = 11;    // least zoom or selection rectangle, each way
constexpr int16_t RECTANGLE_COLOUR = 19;        // map colour entry of the dragged outline

}  // namespace zoomwin_event

void OpenZoomWindowOnRectangle(Zoomwin& window, XYPoint& topLeft, XYPoint& bottomRight)
{
    window.create_zoom_window(topLeft, bottomRight);
}

void (*Zoomwin::openRectangle)(Zoomwin& window, XYPoint& topLeft, XYPoint& bottomRight) = OpenZoomWindowOnRectangle;

void Zoomwin::DrawDragOutline()
{
    const UI_RECT* const client = GetClientRegion();
    if (screen == nullptr || client == nullptr)
        return;
    screen->DrawPolygon(screenNumber, 5, gMapInteraction.dragRect.points, &MapColourTable[zoomwin_event::RECTANGLE_COLOUR], 0,
                        FG_MODE_XOR, client);
}

void Zoomwin::StartDragOutline(int32_t x, int32_t y)
{
    SetDragRect(gMapInteraction.dragRect, x, y, x, y);
    DrawDragOutline();
}

int32_t Zoomwin::WindowEvent(UI_MESSAGE* event)
{
    // The bridge's notices to the map windows, before anything else: taken
    // also while minimised.
    if (TakeMapNotice(*event))
        return event->code;
    mapEventTaken = 0;
    if (!gMapInteraction.clickTimeStarted) {
        gMapInteraction.clickTimeStarted = true;
        gMapInteraction.lastClickTime = TimeOfDayHundredths();
    }
    int32_t code = MapEvent(event, UI_ID_WIDGET);
    if (StartEvent(event, code, &mapEventTaken))
        return code;
    if (code == UI_CODE_DRAW_CURRENT)
        SetGameBookTopicFromText(zoomwin_event::BOOK_TOPIC_MAP);
    if (TakeDrawOrLayout(event, code))
        return code;

    switch (code) {
    case UI_KEY_EVENT:
    case UI_CODE_POINTER_MOVE:
        return SetPickCursor(*event) ? code : UI_WINDOW::Event(event);
    case UI_MOUSE_EVENT:
        if ((event->code & 0xFFFF) == UI_MOUSE_SHIFT_LEFT_PRESS) {
            ToggleSelected(*event, false);
            return code;
        }
        break;
    case UI_CODE_RIGHT_PRESS:
        if (PointerInClient(*event) && !overview) {
            Recentre(*event);
            return code;
        }
        break;
    default:
        break;
    }
    return TakePointerCode(*event, code);
}

void Zoomwin::CancelMode(UI_MESSAGE& event)
{
    // Esc ends what the map is doing; with nothing under way it closes the
    // window as Esc closes the others (the desktop keeps the overview).
    if (gMapMode == MAP_MODE_NORMAL && !IsPickArmed())
        RequestClose();
    gMapMode = MAP_MODE_NORMAL;
    // The window that armed the pick gives it up (the attack pick's
    // selection set aside comes back before the pick ends).
    if (IsPickArmed())
        GiveUpPick();
    RefreshChildWindows(pathButton);
    MapUpdate_Window(GetClientRegion(), true);
    SetPickCursor(event);
}

int32_t Zoomwin::Drag(UI_MESSAGE& event, int32_t code)
{
    switch (gMapMode) {
    case MAP_MODE_ZOOM_RECTANGLE:
    case MAP_MODE_SELECTION_RECTANGLE:
        DrawDragOutline();
        SetDragRect(gMapInteraction.dragRect, -1, 0, event.point.column, event.point.line);
        DrawDragOutline();
        return code;
    case MAP_MODE_RUBBER_BAND:
        drag_rubber_band(event.point.column, event.point.line);
        return code;
    case MAP_MODE_RANGE_LINE:
        MapDraw::MoveRangeLine(*this, event.point.column, event.point.line);
        return code;
    default:
        return UI_WINDOW::Event(&event);
    }
}

int32_t Zoomwin::Release(UI_MESSAGE& event, int32_t code)
{
    switch (gMapMode) {
    case MAP_MODE_ZOOM_RECTANGLE:
    case MAP_MODE_SELECTION_RECTANGLE:
        ReleaseRectangle(event);
        return code;
    case MAP_MODE_PLOT_PATH:
    case MAP_MODE_PLOT_ZONE:
        ReleasePlotting(event);
        return code;
    case MAP_MODE_RUBBER_BAND:
        release_rubber_band();
        return code;
    case MAP_MODE_RANGE_LINE:
        return ReleaseRangeLine(event, code);
    default:
        return UI_WINDOW::Event(&event);
    }
}

void Zoomwin::ReleaseRectangle(UI_MESSAGE& event)
{
    DrawDragOutline();
    SetDragRect(gMapInteraction.dragRect, -1, 0, event.point.column, event.point.line);
    const UI_RECT dragged = DraggedRect(gMapInteraction.dragRect);
    const uint16_t mode = gMapMode;
    if (dragged.right - dragged.left < zoomwin_event::MIN_RECTANGLE_PIXELS || dragged.bottom - dragged.top < zoomwin_event::MIN_RECTANGLE_PIXELS) {
        gMapMode = MAP_MODE_NORMAL;
        return;
    }
    XYPoint topLeft = PixelToMap(dragged.left, dragged.top);
    XYPoint bottomRight = PixelToMap(dragged.right, dragged.bottom);
    if (mode == MAP_MODE_ZOOM_RECTANGLE) {
        gMapMode = MAP_MODE_NORMAL;
        openRectangle(*this, topLeft, bottomRight);
        return;
    }
    const XYRect area(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    gCurrentObjectID = 0;
    ClearSelection();
    gSelectedObjects.DeleteAll();
    Game2UI2::CollectObjectsInRect(gSelectedObjects, area, displayOptions);
    // Unit Status tells of the current object: without a pick to hand the
    // objects to, the first the rectangle took becomes it, so that the
    // window speaks of what the map shows selected.
    if (!IsPickArmed() && gSelectedObjects.First() != nullptr)
        gCurrentObjectID = gSelectedObjects.First()->GetKey();
    ToggleMarkedInRect(area);
    MapUpdate_Window(GetClientRegion(), false);
    // Every selection rectangle ends the mode, also one handed to the
    // allocation windows' pick: left at 18 it would stop the step refresh
    // of every map window.
    gMapMode = MAP_MODE_NORMAL;
    CallPickUnitHook(0, gSelectedObjects);
}

void Zoomwin::ReleasePlotting(UI_MESSAGE& event)
{
    const int32_t now = TimeOfDayHundredths();
    PositionNode* const before = gCurrentWaypoint != nullptr ? gCurrentWaypoint->GetPrev() : nullptr;
    const bool quick = ElapsedHundredths(gMapInteraction.lastClickTime, now) < 2 * UI_DOUBLE_CLICK_TIME;
    if (quick && before != nullptr &&
        IsNearPoint(NodeXY(*before), PixelToMap(event.point.column, event.point.line), 10) &&
        PointerInClient(event)) {
        PanelButton* const button = gMapMode == MAP_MODE_PLOT_PATH ? pathButton : zoneButton;
        if (button != nullptr) {
            button->armed = 1;
            UI_MESSAGE select = event;
            select.type = UI_CODE_SELECT;
            button->Event(&select);
        }
        RefreshChildWindows(pathButton);
        gMapMode = MAP_MODE_NORMAL;
        return;
    }
    gMapInteraction.lastClickTime = now;
}

int32_t Zoomwin::ReleaseRangeLine(UI_MESSAGE& event, int32_t code)
{
    MapDraw::EndRangeLine(*this);
    const uint16_t found = game2ui::FindNearestObject(GetPickRect(event), 0, displayOptions);
    if (found == 0)
        return UI_WINDOW::Event(&event);
    const XYPoint at = PixelToMap(event.point.column, event.point.line);
    if (found != gCurrentObjectID && !IsNearPoint(gMapInteraction.rangeAnchor, at, 20)) {
        gam2grp::GroupTwoUnits(found, gCurrentObjectID);
        ClearSelection();
        if ((displayOptions & MapOption::GROUPS) != 0) {
            if (const uint16_t group = gam2grp::GetGroupID(gCurrentObjectID))
                gCurrentObjectID = group;
        }
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(gCurrentObjectID));
    } else if (IsPickArmed() && found == gCurrentObjectID) {
        const int32_t now = TimeOfDayHundredths();
        if (ElapsedHundredths(gMapInteraction.lastClickTime, now) < 3 * UI_DOUBLE_CLICK_TIME)
            CallPickUnitHook(gCurrentObjectID, gSelectedObjects);
        else
            gMapInteraction.lastClickTime = now;
    }
    return code;
}

void Zoomwin::Recentre(UI_MESSAGE& event)
{
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    const XYPoint at = PixelToMap(event.point.column, event.point.line);
    XYRect& s = shownArea;
    int64_t dx = int64_t{at.x} - (int64_t{s.left} + ((int64_t{s.right} - s.left) >> 1));
    int64_t dy = int64_t{at.y} - (int64_t{s.top} + ((int64_t{s.bottom} - s.top) >> 1));
    // Never past the map's edges: north first, then west, south and east.
    if (s.top + dy > bounds.top)
        dy = int64_t{bounds.top} - s.top;
    if (s.left + dx < bounds.left)
        dx = int64_t{bounds.left} - s.left;
    if (s.bottom + dy < bounds.bottom)
        dy = int64_t{bounds.bottom} - s.bottom;
    if (s.right + dx > bounds.right)
        dx = int64_t{bounds.right} - s.right;
    s = XYRect(static_cast<int32_t>(s.left + dx), static_cast<int32_t>(s.top + dy),
               static_cast<int32_t>(s.right + dx), static_cast<int32_t>(s.bottom + dy));
    MapUpdate_Window(GetClientRegion(), true);
}

PositionNode* Zoomwin::WaypointAt(PositionNode* head, int16_t index)
{
    if (head == nullptr || index == 0)
        return nullptr;
    if (index < 0)
        return head;
    PositionNode* at = head;
    for (; at != nullptr && index > 0; --index)
        at = at->GetNext();
    return at;
}

int16_t Zoomwin::WaypointIndex(PositionNode* target, PositionNode* head)
{
    if (target == nullptr || head == nullptr)
        return 0;
    const LatLonPoint wanted = target->GetPosition();
    if (head->GetPosition() == wanted)
        return -1;
    int16_t steps = 1;
    for (PositionNode* at = head->GetNext(); at != nullptr && steps > 0; at = at->GetNext(), ++steps) {
        if (at->GetPosition() == wanted)
            return steps;
    }
    return 0;
}

bool Zoomwin::IsNearPoint(XYPoint centre, XYPoint p, int16_t tenths)
{
    const int64_t scale = GetScale();
    const int64_t half = tenths == 10 ? 5 * scale : (int64_t{tenths} * 5 * scale) / 10;
    const auto clampToInt = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    const XYRect square(clampToInt(centre.x - half), clampToInt(centre.y + half), clampToInt(centre.x + half),
                        clampToInt(centre.y - half));
    return Geometry::Point_In_XYRect(square, p);
}
