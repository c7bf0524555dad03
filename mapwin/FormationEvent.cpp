// FormationEvent.cpp: the formation window's pointer interaction: picks,
// drags of threat axes, range rings and station boxes, selection bands, the
// axis-unit pick, and the point pressed handed to a panel button's armed
// point pick.
//
// Every drag starts on a press, moves an inverted figure (drawn twice it is
// gone) while the pointer moves, and hands its one change to the group
// bridge on the release; the plot is then drawn anew from the game.
#include "mapwin/Form_Window.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "bridge/CursorInfo.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/gam2grp.h"
#include "core/Geometry.h"
#include "core/IDList.h"
#include "core/NavMath.h"
#include "mapwin/FormationPlot.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/MenuCommands.h"
#include "mapwin/Zoomwin.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/TimeOfDay.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TOOL_BAR.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AttackPick.h"
#include "windows/MapColourTable.h"
#include "windows/MapWindowState.h"
#include "windows/PanelButton.h"
#include "windows/WindowLookup.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace formation_event {

constexpr int32_t FULL_CIRCLE = gam2grp::FULL_CIRCLE;   // 360 degrees
constexpr int32_t HALF_CIRCLE = FULL_CIRCLE / 2;
constexpr int32_t LEAST_HALF_WIDTH = 1228800;      // 5 degrees
constexpr int32_t GREATEST_HALF_WIDTH = 14745600;  // 60 degrees
constexpr int32_t LEAST_BAND_PIXELS = 10;          // a band selects when wider and taller than this
constexpr int16_t BAND_COLOUR = 19;                // map colour entry of the band
constexpr int16_t XOR_COLOUR = -1;                 // entry 1 in the inverting mode
constexpr int32_t DRAG_POINTER = 0x536;

// Brought once into 0..360 degrees.
int32_t WrapOnce(int64_t bearing)
{
    if (bearing < 0)
        bearing += FULL_CIRCLE;
    else if (bearing > FULL_CIRCLE)
        bearing -= FULL_CIRCLE;
    return static_cast<int32_t>(bearing);
}

// Brought into 0..360 degrees as often as needed; 360 itself stays.
int64_t WrapFully(int64_t bearing)
{
    while (bearing < 0)
        bearing += FULL_CIRCLE;
    while (bearing > FULL_CIRCLE)
        bearing -= FULL_CIRCLE;
    return bearing;
}

void SetDragPointer()
{
    if (UI_WIDGET::inputManager != nullptr)
        UI_WIDGET::inputManager->SendToDevice(UI_MOUSE_EVENT, DRAG_POINTER);
}

void DrawBand(Form_Window& window)
{
    const UI_RECT* const client = window.GetClientRegion();
    if (window.screen == nullptr || client == nullptr)
        return;
    window.screen->DrawPolygon(window.screenNumber, 5, gMapInteraction.dragRect.points, &MapColourTable[BAND_COLOUR],
                               0, FG_MODE_XOR, client);
}

void DrawStationBox(Form_Window& window)
{
    NavVector first = window.mDragStart;
    NavVector second = window.mDragCurrent;
    MapDraw::OrderSectorEdges(first, second);
    MapDraw::DrawSector(window, window.mDragCentre, first, second, XOR_COLOUR);
}

// A button of the window's tool bar, which stands for the whole strip; the
// window itself when it has no tool bar or an empty one.
UI_WIDGET* ToolBarButton(Form_Window& window)
{
    for (UI_WIDGET* child = window.First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
        if (auto* bar = dynamic_cast<UI_TOOL_BAR*>(child); bar != nullptr && bar->First() != nullptr)
            return bar->First();
    return &window;
}

// Whether window's axis pick waits for its unit: the slot holds the pick and
// names the window.
bool WaitsForAxisUnit(const Form_Window& window)
{
    return ArmedPickKind() == PANEL_AXIS_PICK && gPickWindow == &window;
}

// The formation window that armed the axis pick, when the desktop still
// holds it as the window of its type; null when it is gone. Its pointer is
// followed only once the desktop is found to hold it: the window may have
// closed since the pick began.
Form_Window* AxisPickWindow()
{
    if (!IsOnDesktop(gPickWindow))
        return nullptr;
    UI_WIDGET* found = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, gPickWindow->windowType, found) || found != gPickWindow)
        return nullptr;
    return dynamic_cast<Form_Window*>(gPickWindow);
}

void SendSelect(UI_WIDGET* button, const UI_MESSAGE* from)
{
    if (button == nullptr)
        return;
    UI_MESSAGE select{};
    if (from != nullptr)
        select = *from;
    select.type = UI_CODE_SELECT;
    button->Event(&select);
}

}  // namespace formation_event

XYPoint Form_Window::PointAt(XYPoint from, int32_t range, int32_t bearing)
{
    return Nav2Game::LatLonToXY(
        NavMath::Get_LatLonPoint_From_Linear_Vector(Nav2Game::XYToLatLon(from), range, bearing));
}

bool Form_Window::PointerVector(const UI_MESSAGE& event, XYPoint& group, NavVector& vector)
{
    if (!game2ui::GetObjectXY(unitID, group)) {
        gMapMode = MAP_MODE_NORMAL;
        return false;
    }
    const XYPoint at = PixelToMap(event.point.column, event.point.line);
    vector = NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(group), Nav2Game::XYToLatLon(at));
    return true;
}

void Form_Window::DraggedSector(int32_t& from, int32_t& to) const
{
    const int64_t d = int64_t{mDragCurrent.bearing} - mDragStart.bearing;
    switch (gMapMode) {
    case MAP_MODE_DRAG_CLOCKWISE_EDGE:
        from = formation_event::WrapOnce(mAxisFrom - d);
        to = formation_event::WrapOnce(mAxisTo + d);
        break;
    case MAP_MODE_DRAG_ANTICLOCKWISE_EDGE:
        from = formation_event::WrapOnce(mAxisFrom + d);
        to = formation_event::WrapOnce(mAxisTo - d);
        break;
    default:
        from = formation_event::WrapOnce(mAxisFrom + d);
        to = formation_event::WrapOnce(mAxisTo + d);
        break;
    }
}

int32_t Form_Window::WindowEvent(UI_MESSAGE* event)
{
    if (TakeMapNotice(*event))
        return event->code;
    int32_t code = MapEvent(event, UI_ID_WIDGET);
    if (StartEvent(event, code, nullptr) || TakeDrawOrLayout(event, code))
        return code;

    const int32_t raw = event->code & 0xFFFF;
    if (code == UI_MOUSE_EVENT && (raw & ~UI_MOUSE_SHIFT_BITS) == UI_MOUSE_LEFT_PRESS && (raw & UI_MOUSE_SHIFT_BITS) != 0) {
        ToggleSelected(*event, true);
        return code;
    }
    return TakePointerCode(*event, code);
}

void Form_Window::CancelMode(UI_MESSAGE& event)
{
    gMapMode = MAP_MODE_NORMAL;
    // Any pick ends as Esc ends it in the zoom window: the attack pick's
    // selection comes back and the window that armed it is told.
    GiveUpPick();
    EndFormationAxisPick(nullptr);
    if (mStationButton != nullptr)
        mStationButton->armed = 1;
    if (mAirStationButton != nullptr)
        mAirStationButton->armed = 1;
    // The tool bar's buttons pop up: a station or axis button left down
    // would take its next press as the end of a mode that is over.
    RefreshChildWindows(formation_event::ToolBarButton(*this));
    Redraw();
    SetPickCursor(event);
}

int32_t Form_Window::Press(UI_MESSAGE& event, int32_t code)
{
    lockFlag = 0;
    if (gPointerTracking != 0)
        game2ui::ReportCursorInfo(PixelToMap(event.point.column, event.point.line));
    if (!PointerInClient(event))
        return UI_WINDOW::Event(&event);
    // A click is a press on a unit and its release: a press left pending by
    // a release outside the plot must not turn the next drag into a click.
    gMapInteraction.formationClickPending = false;

    XYPoint group;
    NavVector pointer;
    if (gMapMode == MAP_MODE_STATION_WAIT || gMapMode == MAP_MODE_AIR_STATION_WAIT) {
        if (!PointerVector(event, group, pointer))
            return code;
        gMapMode = gMapMode == MAP_MODE_STATION_WAIT ? MAP_MODE_DRAG_STATION : MAP_MODE_DRAG_AIR_STATION;
        mDragCentre = group;
        mDragStart = pointer;
        mDragCurrent = pointer;
        formation_event::DrawStationBox(*this);
        return code;
    }

    const XYRect rect = GetPickRect(event);
    // A panel button's point pick (the station's place, or an attack or a
    // move armed in a zoom window) takes the point pressed, whatever lies
    // under it; a station box waited for above comes first.
    if (GivePointPick(event, rect))
        return UI_WINDOW::Event(&event);
    if (!PressOnUnit(rect)) {
        if (!PointerVector(event, group, pointer))
            return code;
        if (!PressOnAxis(rect, group, pointer) && !PressOnRing(rect, group, pointer)) {
            gMapMode = MAP_MODE_SELECTION_RECTANGLE;
            Zoomwin::SetDragRect(gMapInteraction.dragRect, event.point.column, event.point.line, event.point.column,
                                 event.point.line);
            formation_event::DrawBand(*this);
        }
    }
    return UI_WINDOW::Event(&event);
}

bool Form_Window::PressOnUnit(const XYRect& rect)
{
    const uint16_t id = game2ui::FindNearestObject(rect, gCurrentObjectID, displayOptions);
    if (id == 0)
        return false;
    gMapInteraction.formationClickPending = true;
    gCurrentObjectID = id;
    gSelectedObjects.DeleteAll();
    // Stored as the bridge answers, a negative "none" included: no axis
    // handle then reacts until another axis is picked. An axis pick keeps
    // the axis it is to tie: the unit pressed is the one it will follow.
    if (!formation_event::WaitsForAxisUnit(*this))
        mCurrentAxis = static_cast<uint16_t>(gam2grp::GetStationAxis(id));
    MapUpdate_Window(GetClientRegion(), true);
    return true;
}

bool Form_Window::PressOnAxis(const XYRect& rect, XYPoint group, const NavVector& pointer)
{
    if ((mShowFlags & formation_plot::SHOW_AXES) == 0)
        return false;
    for (uint16_t slot = 0; slot < 3; ++slot) {
        const int32_t bearing = gam2grp::GetAxisBearing(unitID, slot);
        if (bearing < 0 || slot == mCurrentAxis)
            continue;
        if (Geometry::Point_In_XYRect(rect, PointAt(group, pointer.range, bearing))) {
            mCurrentAxis = slot;
            MapUpdate_Window(GetClientRegion(), true);
            return true;
        }
    }

    // The edges and the handle need the current axis's sector: an absent
    // axis (or none chosen) leaves nothing to drag.
    int32_t from = 0;
    int32_t to = 0;
    if (gam2grp::GetAxisSector(unitID, mCurrentAxis, from, to) < 0)
        return false;
    const int32_t handle = HandleRadius();
    uint16_t mode = MAP_MODE_NORMAL;
    if (Geometry::Point_In_XYRect(rect, PointAt(group, pointer.range, to)))
        mode = MAP_MODE_DRAG_CLOCKWISE_EDGE;
    else if (Geometry::Point_In_XYRect(rect, PointAt(group, pointer.range, from)))
        mode = MAP_MODE_DRAG_ANTICLOCKWISE_EDGE;
    else if (mCurrentAxis != 0 && BearingInSector(pointer.bearing, from, to) &&
             Geometry::Point_In_XYRect(rect, PointAt(group, handle, pointer.bearing)))
        mode = MAP_MODE_TURN_AXIS;
    if (mode == MAP_MODE_NORMAL)
        return false;
    gMapMode = mode;
    mDragCentre = group;
    mDragStart = NavVector(handle, pointer.bearing);
    mDragCurrent = mode == MAP_MODE_TURN_AXIS ? mDragStart : pointer;
    mAxisFrom = from;
    mAxisTo = to;
    MapDraw::DrawArc(*this, mDragCentre, from, to, handle, formation_event::XOR_COLOUR, true);
    formation_event::SetDragPointer();
    return true;
}

bool Form_Window::PressOnRing(const XYRect& rect, XYPoint group, const NavVector& pointer)
{
    if ((mShowFlags & formation_plot::SHOW_RINGS) == 0)
        return false;
    for (int32_t& ring : mRingRange) {
        if (ring == 0 || !Geometry::Point_In_XYRect(rect, PointAt(group, ring, pointer.bearing)))
            continue;
        gMapMode = MAP_MODE_DRAG_RING;
        mDragCentre = group;
        mDragCurrent = pointer;
        DrawXorCircle(mDragCentre, mDragCurrent.range);
        formation_event::SetDragPointer();
        // The ring leaves its slot while it is dragged.
        ring = 0;
        return true;
    }
    return false;
}

int32_t Form_Window::Drag(UI_MESSAGE& event, int32_t code)
{
    const XYPoint at = PixelToMap(event.point.column, event.point.line);
    const auto vectorToPointer = [&]() {
        return NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(mDragCentre), Nav2Game::XYToLatLon(at));
    };
    switch (gMapMode) {
    case MAP_MODE_DRAG_RING:
        DrawXorCircle(mDragCentre, mDragCurrent.range);
        mDragCurrent = vectorToPointer();
        DrawXorCircle(mDragCentre, mDragCurrent.range);
        return code;
    case MAP_MODE_DRAG_STATION:
    case MAP_MODE_DRAG_AIR_STATION:
        formation_event::DrawStationBox(*this);
        mDragCurrent = vectorToPointer();
        formation_event::DrawStationBox(*this);
        return code;
    case MAP_MODE_TURN_AXIS:
    case MAP_MODE_DRAG_CLOCKWISE_EDGE:
    case MAP_MODE_DRAG_ANTICLOCKWISE_EDGE: {
        int32_t from = 0;
        int32_t to = 0;
        DraggedSector(from, to);
        MapDraw::DrawArc(*this, mDragCentre, from, to, mDragStart.range, formation_event::XOR_COLOUR, true);
        mDragCurrent = vectorToPointer();
        DraggedSector(from, to);
        MapDraw::DrawArc(*this, mDragCentre, from, to, mDragStart.range, formation_event::XOR_COLOUR, true);
        formation_event::SetDragPointer();
        return code;
    }
    case MAP_MODE_SELECTION_RECTANGLE:
        formation_event::DrawBand(*this);
        Zoomwin::SetDragRect(gMapInteraction.dragRect, -1, 0, event.point.column, event.point.line);
        formation_event::DrawBand(*this);
        return code;
    default:
        return UI_WINDOW::Event(&event);
    }
}

int32_t Form_Window::Release(UI_MESSAGE& event, int32_t code)
{
    lockFlag = 1;
    if (!PointerInClient(event))
        return UI_WINDOW::Event(&event);
    if (gMapInteraction.formationClickPending) {
        code = ClickUnit(event, code);
        Redraw();
        return code;
    }

    const XYPoint at = PixelToMap(event.point.column, event.point.line);
    switch (gMapMode) {
    case MAP_MODE_DRAG_CLOCKWISE_EDGE:
    case MAP_MODE_DRAG_ANTICLOCKWISE_EDGE: {
        const int32_t released =
            NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(mDragCentre), Nav2Game::XYToLatLon(at)).bearing;
        const int32_t axis = gam2grp::GetAxisBearing(unitID, mCurrentAxis);
        gMapMode = MAP_MODE_NORMAL;
        // The axis went away during the drag: widening it would create it.
        if (axis < 0) {
            code = UI_WINDOW::Event(&event);
            break;
        }
        int64_t width = std::llabs(int64_t{axis} - released);
        if (width > formation_event::HALF_CIRCLE)
            width = formation_event::FULL_CIRCLE - width;
        width = std::clamp<int64_t>(width, formation_event::LEAST_HALF_WIDTH, formation_event::GREATEST_HALF_WIDTH);
        gam2grp::SetAxisWidth(unitID, mCurrentAxis, static_cast<int32_t>(width));
        MapUpdate_Window(GetClientRegion(), true);
        code = UI_WINDOW::Event(&event);
        break;
    }
    case MAP_MODE_TURN_AXIS: {
        int32_t from = 0;
        int32_t to = 0;
        DraggedSector(from, to);
        MapDraw::DrawArc(*this, mDragCentre, from, to, mDragStart.range, formation_event::XOR_COLOUR, true);
        const int64_t d = int64_t{mDragCurrent.bearing} - mDragStart.bearing;
        const int64_t newFrom = formation_event::WrapFully(mAxisFrom + d);
        int64_t newTo = formation_event::WrapFully(mAxisTo + d);
        if (newTo < newFrom)
            newTo += formation_event::FULL_CIRCLE;
        const int64_t sum = newFrom + newTo;
        // Halved toward minus infinity.
        const int64_t middle = sum >= 0 ? sum / 2 : -((-sum + 1) / 2);
        // The axis went away during the drag: turning it would create it.
        if (gam2grp::GetAxisBearing(unitID, mCurrentAxis) >= 0)
            gam2grp::SetAxisBearing(unitID, mCurrentAxis, formation_event::WrapOnce(middle));
        gMapMode = MAP_MODE_NORMAL;
        MapUpdate_Window(GetClientRegion(), true);
        code = UI_WINDOW::Event(&event);
        break;
    }
    case MAP_MODE_DRAG_RING: {
        DrawXorCircle(mDragCentre, mDragCurrent.range);
        gMapMode = MAP_MODE_NORMAL;
        XYPoint group;
        NavVector released;
        if (PointerVector(event, group, released)) {
            int32_t* const free = std::find(std::begin(mRingRange), std::end(mRingRange), 0);
            if (free != std::end(mRingRange))
                *free = released.range;
            MapUpdate_Window(GetClientRegion(), true);
        }
        code = UI_WINDOW::Event(&event);
        break;
    }
    case MAP_MODE_DRAG_STATION:
    case MAP_MODE_DRAG_AIR_STATION: {
        formation_event::DrawStationBox(*this);
        PanelButton* const button = gMapMode == MAP_MODE_DRAG_STATION ? mStationButton : mAirStationButton;
        if (button != nullptr) {
            button->armed = 1;
            formation_event::SendSelect(button, &event);
        }
        RefreshChildWindows(this);
        gMapMode = MAP_MODE_NORMAL;
        break;
    }
    case MAP_MODE_SELECTION_RECTANGLE: {
        formation_event::DrawBand(*this);
        Zoomwin::SetDragRect(gMapInteraction.dragRect, -1, 0, event.point.column, event.point.line);
        const UI_RECT dragged = Zoomwin::DraggedRect(gMapInteraction.dragRect);
        gMapMode = MAP_MODE_NORMAL;
        if (dragged.right - dragged.left > formation_event::LEAST_BAND_PIXELS &&
            dragged.bottom - dragged.top > formation_event::LEAST_BAND_PIXELS) {
            const XYPoint topLeft = PixelToMap(dragged.left, dragged.top);
            const XYPoint bottomRight = PixelToMap(dragged.right, dragged.bottom);
            const XYRect area(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
            gCurrentObjectID = 0;
            ClearSelection();
            gSelectedObjects.DeleteAll();
            Game2UI2::CollectObjectsInRect(gSelectedObjects, area, displayOptions);
            MapUpdate_Window(GetClientRegion(), true);
            CallPickUnitHook(0, gSelectedObjects);
        }
        break;
    }
    default:
        code = UI_WINDOW::Event(&event);
        break;
    }
    Redraw();
    return code;
}

int32_t Form_Window::ClickUnit(UI_MESSAGE& event, int32_t code)
{
    gMapInteraction.formationClickPending = false;
    const uint16_t id = game2ui::FindNearestObject(GetPickRect(event), 0, displayOptions);
    if (id == 0)
        return UI_WINDOW::Event(&event);
    if (id != gCurrentObjectID) {
        // Pressed on the current object, released on a group: it joins the
        // group. Released on a unit in no group: nothing.
        if (gam2grp::IsGroup(id))
            gam2grp::GroupTwoUnits(id, gCurrentObjectID);
        return code;
    }
    const int32_t now = TimeOfDayHundredths();
    bool twice = false;
    const int32_t lastClick = gMapInteraction.formationLastClick;
    if (lastClick >= 0) {
        const int32_t apart = std::min(ElapsedHundredths(lastClick, now), ElapsedHundredths(now, lastClick));
        twice = apart < UI_DOUBLE_CLICK_TIME;
    }
    if (twice && IsPickArmed())
        CallPickUnitHook(gCurrentObjectID, gSelectedObjects);
    else
        gMapInteraction.formationLastClick = now;
    return code;
}

void Form_Window::OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection)
{
    if (kind == PANEL_AXIS_PICK)
        FormationAxisPick(unitID, selection);
    else
        Map_Window::OnPickPlaced(kind, unitID, selection);
}

void StartFormationAxisPick(Form_Window& window, UI_WIDGET* button)
{
    // Named as a panel button names itself: a pick that takes the slot
    // brings the button up through them.
    ArmPick(window, PANEL_AXIS_PICK, PickAnswer::UNIT, &window, button);
}

void FormationAxisPick(uint16_t unitID, IDList& /*selection*/)
{
    UI_WIDGET* const button = gPickControl;
    if (Form_Window* const window = formation_event::AxisPickWindow()) {
        gam2grp::SetAxisReference(window->unitID, window->mCurrentAxis, unitID);
        formation_event::SendSelect(button, nullptr);
        formation_event::SendSelect(button, nullptr);
    }
    EndFormationAxisPick(nullptr);
}

void EndFormationAxisPick(const UI_WIDGET* button)
{
    if (ArmedPickKind() != PANEL_AXIS_PICK || (button != nullptr && button != gPickControl))
        return;
    DisarmPick();
}
