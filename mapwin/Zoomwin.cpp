// Zoomwin.cpp: the zoom window's construction and tool bar, its destruction,
// and the opening of a new zoom window on a dragged rectangle.
#include "mapwin/Zoomwin.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/ResourceText.h"
#include "mapwin/MapToolBar.h"
#include "widgets/KeyTranslation.h"
#include "windows/ErrorServices.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/PanelButton.h"
#include "windows/ToolButton.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "windows/ZoomButton.h"
#include "world/ui2map.h"

namespace zoomwin {

// The new window's offset inside the parent's client region, pixels; the
// cascade's step and where it stops stepping.
constexpr int32_t START_OFFSET = 2;
constexpr int32_t CASCADE_X = 15;
constexpr int32_t CASCADE_Y = 10;
constexpr int32_t CASCADE_LAST_X = 610;
constexpr int32_t CASCADE_LAST_Y = 450;

}  // namespace zoomwin

Zoomwin::Zoomwin(int16_t x, int16_t y, int16_t width, int16_t height, bool isOverview, uint32_t options,
                 uint32_t unitOption, uint8_t increment)
    : Map_Window(x, y, width, height, isOverview, options, unitOption, increment)
{
    windowType = isOverview ? WINDOW_MAIN_ZOOM : TakeZoomWindowType();
    Build(x, width);
}

Zoomwin::Zoomwin(DealtType dealt, int16_t x, int16_t y, int16_t width, int16_t height, uint32_t options,
                 uint32_t unitOption, uint8_t increment)
    : Map_Window(x, y, width, height, dealt.type == WINDOW_MAIN_ZOOM, options, unitOption, increment)
{
    windowType = dealt.type;
    Build(x, width);
}

void Zoomwin::Build(int16_t x, int16_t width)
{
    // The title: the overview's, or the numbered window's text and number.
    std::string title;
    if (overview != 0) {
        windowFlags |= UI_WINDOW_NO_CLOSE;
        title = ResourceString(OVERVIEW_TITLE_TEXT);
    } else {
        title = ResourceString(ZOOM_TITLE_TEXT) + std::to_string(int32_t{windowType} - (WINDOW_ZOOM_FIRST - 1));
    }

    iconButton = FrameMapWindow(*this, title, ICON_PICTURE, NO_ICON_TEXT, "Zoomwin");

    // The tool bar: the buttons keep the places given them, left to right,
    // a pixel apart; the overview has no zoom buttons and no follow button.
    MapToolBar bar(width, x);
    if (overview == 0) {
        bar.Put(new ZoomButton(ResourceString(ZOOM_IN_TEXT).c_str(), bar.NextX()));
        bar.Put(new ZoomButton(ResourceString(ZOOM_OUT_TEXT).c_str(), bar.NextX()));
    }
    bar.Put(new ToolButton(F10_KEY_CODE, bar.NextX(), TOOL_ZOOM_BOX));
    if (overview == 0)
        bar.Put(new ToolButton(T_KEY_CODE, bar.NextX(), TOOL_FOLLOW));
    bar.Put(new ToolButton(F8_KEY_CODE, bar.NextX(), TOOL_MAP_PREFERENCES));
    bar.Put(new PanelButton(F1_KEY_CODE, bar.NextX(), PANEL_MOVE_POINT, 0));
    bar.Put(new ToolButton(F9_KEY_CODE, bar.NextX(), TOOL_SENSORS));
    pathButton = bar.Put(new PanelButton(F3_KEY_CODE, bar.NextX(), PANEL_PATH, 0));
    bar.Put(new ToolButton(F2_KEY_CODE, bar.NextX(), TOOL_SPEED));
    bar.Put(new PanelButton(F6_KEY_CODE, bar.NextX(), PANEL_AIRCRAFT, 0));
    bar.Put(new ToolButton(F4_KEY_CODE, bar.NextX(), TOOL_FORMATION_WINDOW));
    bar.Put(new PanelButton(F5_KEY_CODE, bar.NextX(), PANEL_ATTACK_POINT, 0));
    zoneButton = bar.Put(new PanelButton(F7_KEY_CODE, bar.NextX(), PANEL_ZONE, 0));
    bar.AddTo(*this, 0);

    AddToWindowMenu(*this);

    lastLayoutRegion = UI_RECT{0, 0, 0, 0};
    refitPending = 0;
}

// The icon stands in no list of the window, so the window's own clean-up
// leaves it; it goes here.
Zoomwin::~Zoomwin()
{
    UnframeMapWindow(*this, iconButton);
}

void Zoomwin::create_zoom_window(XYPoint& topLeft, XYPoint& bottomRight)
{
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    const UI_RECT* const client = GetClientRegion();
    if (desktop == nullptr || client == nullptr)
        return;
    int32_t x = client->left + zoomwin::START_OFFSET;
    int32_t y = client->top + zoomwin::START_OFFSET;

    // The dragged rectangle within the map.
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    if (topLeft.y > bounds.top)
        topLeft.y = bounds.top;
    if (topLeft.x < bounds.left)
        topLeft.x = bounds.left;
    if (bottomRight.y < bounds.bottom)
        bottomRight.y = bounds.bottom;
    if (bottomRight.x > bounds.right)
        bottomRight.x = bounds.right;
    const XYRect area(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);

    if (NextZoomWindowType() == 0) {
        PostToMessageLog(NO_NUMBER_TEXT);
        return;
    }
    auto* window = new Zoomwin(0, 0, 0, 0, false, displayOptions, unitDrawingOption, gridIncrement);
    window->status |= UI_STATUS_IN_PIXELS;

    // Cascade: step down and right past every window standing where the new
    // one would, until a whole pass moves it no more.
    for (;;) {
        bool placed = true;
        UI_WIDGET* other = desktop->First();
        while (other != nullptr && placed) {
            if (std::abs(x - other->screenRect.left) < zoomwin::CASCADE_X && std::abs(y - other->screenRect.top) < zoomwin::CASCADE_Y &&
                x <= zoomwin::CASCADE_LAST_X && y <= zoomwin::CASCADE_LAST_Y) {
                x = other->screenRect.left + zoomwin::CASCADE_X;
                y = other->screenRect.top + zoomwin::CASCADE_Y;
                placed = false;
            }
            other = static_cast<UI_WIDGET*>(other->next);
        }
        if (placed || other == nullptr)
            break;
    }

    window->SetArea(area, static_cast<int16_t>(x), static_cast<int16_t>(y));
    if (window->FitToParent(*this)) {
        delete window;
        PostToMessageLog(SMALLER_TEXT);
        return;
    }
    window->spareWord2 = spareWord2;
    window->ComputeScale();
    FinishWindowSetup(window);
    desktop->Add(window);
}

bool Zoomwin::FitToParent(Map_Window& parent)
{
    return !::FitToParent(*this, parent);
}

void Zoomwin::SetDragRect(DragOutline& outline, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    int32_t* const p = outline.points;
    if (x1 >= 0) {
        p[0] = x1;
        p[1] = y1;
        p[8] = x1;
        p[9] = y1;
        p[3] = y1;
        p[6] = x1;
    }
    p[2] = x2;
    p[4] = x2;
    p[5] = y2;
    p[7] = y2;
}

UI_RECT Zoomwin::DraggedRect(const DragOutline& outline)
{
    const auto x1 = static_cast<int16_t>(outline.points[0]);
    const auto y1 = static_cast<int16_t>(outline.points[1]);
    const auto x2 = static_cast<int16_t>(outline.points[4]);
    const auto y2 = static_cast<int16_t>(outline.points[5]);
    return UI_RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}
