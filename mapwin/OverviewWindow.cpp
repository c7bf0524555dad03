// OverviewWindow.cpp: the overview map window a loaded game without one gets.
#include "mapwin/OverviewWindow.h"

#include <algorithm>
#include <string>

#include "bridge/InterfaceState.h"
#include "core/LatLonRect.h"
#include "core/ResourceText.h"
#include "core/Units.h"
#include "simulation/IniFile.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLookup.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

constexpr int32_t KEY_ESCAPE = 0x011B;

// True when the two pixel rectangles (edges included) share a pixel.
bool Overlap(const UI_RECT& a, const UI_RECT& b)
{
    return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
           std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
}

// The scenario's area in the map plane: the corners of its lat/lon
// rectangle through the projection, kept inside the map's xy area. The xy
// area alone may reach far beyond it: it is widened to every tile, and from
// the plane's origin when the file gave none. The xy area itself when the
// corners make no area (a rectangle the projection cannot show whole).
XYRect ScenarioArea()
{
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    LatLonRect area;
    Nav2Game::GetMapBounds(area);
    // Across the 180-degree meridian the east edge lies a full turn on.
    const int32_t east = area.east < area.west ? area.east + 360 * ANGLE_PER_DEGREE : area.east;
    const XYPoint northWest = Nav2Game::LatLonToXY(LatLonPoint(area.north, area.west));
    const XYPoint southEast = Nav2Game::LatLonToXY(LatLonPoint(area.south, east));
    const XYRect shown(std::max(northWest.x, bounds.left), std::min(northWest.y, bounds.top),
                       std::min(southEast.x, bounds.right), std::max(southEast.y, bounds.bottom));
    if (shown.right <= shown.left || shown.top <= shown.bottom)
        return bounds;
    return shown;
}

UI_WIDGET* MainWindow()
{
    UI_WIDGET* main = nullptr;
    return FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, main) ? main : nullptr;
}

}  // namespace

OverviewWindow::OverviewWindow(int16_t x, int16_t y, int16_t width, int16_t height, uint32_t options,
                               uint8_t increment)
    : Map_Window(x, y, width, height, true, options, 0, increment)
{
    windowType = WINDOW_MAIN_ZOOM;
    windowFlags |= UI_WINDOW_NO_CLOSE;
    const std::string title = ResourceString(OVERVIEW_TITLE_TEXT);
    titleBar = new UI_TITLE_BAR(title.c_str());
    Add(titleBar);
}

OverviewWindow::~OverviewWindow()
{
    if (UI_WIDGET* const main = MainWindow())
        MapWindowCall::RemoveWindowMenuItem(main, WINDOW_MAIN_ZOOM);
}

int32_t OverviewWindow::Event(UI_MESSAGE* event)
{
    if ((status & UI_STATUS_MINIMIZED) != 0)
        return PassOnToMainWindow(this, event, UI_WINDOW::Event(event));

    if (event->type == UI_KEY_EVENT) {
        if (event->code == KEY_ESCAPE) {
            gMapMode = MAP_MODE_NORMAL;
            MapUpdate_Window(GetClientRegion(), true);
            SetPickCursor(*event);
        }
        int32_t answer = UI_WINDOW::Event(event);
        if (answer == UI_KEY_EVENT || answer == UI_CODE_NOT_HANDLED) {
            bool pickCursorSet = false;
            if (HandleKey(*event, answer, pickCursorSet))
                return answer;
        }
        return answer;
    }

    const int32_t code = MapEvent(event, UI_ID_WIDGET);
    switch (code) {
    case UI_CODE_DRAW_CURRENT: {
        gActiveMapWindow = this;
        const int32_t answer = UI_WINDOW::Event(event);
        MapUpdate_Window(GetClientRegion(), true);
        return answer;
    }
    case UI_CODE_DRAW_NORMAL:
    case UI_CODE_DRAW_INACTIVE: {
        if (!Overlap(event->rect, screenRect))
            return code;
        const UI_RECT uncovered = event->rect;
        const int32_t answer = UI_WINDOW::Event(event);
        MapUpdate_Window(&uncovered, true);
        return answer;
    }
    case UI_CODE_POINTER_MOVE:
        // The pointer of the map mode while it is over the map.
        if (SetPickCursor(*event))
            return code;
        return UI_WINDOW::Event(event);
    case UI_CODE_LAYOUT: {
        const int32_t answer = UI_WINDOW::Event(event);
        Layout(nullptr);
        return answer;
    }
    default:
        return UI_WINDOW::Event(event);
    }
}

UI_WINDOW* OpenOverviewWindow()
{
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    if (desktop == nullptr || UI_WIDGET::screen == nullptr || !ui2map::HasMapBounds() ||
        HasWindowOfType(desktop, WINDOW_MAIN_ZOOM))
        return nullptr;
    const UI_SCREEN& screen = *UI_WIDGET::screen;
    auto* const window =
        new OverviewWindow(0, OVERVIEW_TOP, static_cast<int16_t>(screen.width),
                           static_cast<int16_t>(screen.height - OVERVIEW_TOP), gIniSettings.mapPreferences,
                           gIniSettings.latLonIncrement);
    window->SetShownArea(ScenarioArea());
    window->FitDrawingArea();
    if (UI_WIDGET* const main = MainWindow())
        MapWindowCall::AddWindowMenuItem(main, window);
    desktop->Add(window);
    return window;
}

void OpenMissingOverviewWindow()
{
    OpenOverviewWindow();
}
