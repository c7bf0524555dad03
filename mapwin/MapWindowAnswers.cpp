// MapWindowAnswers.cpp: the map windows' answers to the layers below them:
// the active map window, the marked reference point, a map window's title
// and the bridge's map cues.
#include "mapwin/MapWindowAnswers.h"

#include "bridge/InterfaceState.h"
#include "bridge/WindowTypes.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Map_Window.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_ICON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLookup.h"
#include "world/Nav2Game.h"

bool AnyMapWindowActive()
{
    return gActiveMapWindow != nullptr;
}

bool IsMarkedOnMainWindow(uint16_t id)
{
    UI_WIDGET* main = nullptr;
    return UI_WIDGET::desktop != nullptr && FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, main) &&
           main != nullptr && gMarkedObjects.Find(id) != nullptr;
}

void SetMapWindowTitle(UI_WIDGET* window, const char* title)
{
    auto* map = dynamic_cast<Map_Window*>(window);
    if (map == nullptr || title == nullptr)
        return;
    if (map->titleBar != nullptr)
        map->titleBar->SetText(title);
    // The minimized state's icon is a picture button or a framework icon.
    if (auto* icon = dynamic_cast<UI_ICON*>(map->icon))
        icon->SetTitle(title);
    else if (auto* button = dynamic_cast<UI_BUTTON*>(map->icon))
        button->SetText(title);
}

void DrawMapPointOfInterest(const LatLonPoint& at, uint8_t symbol, uint8_t colour, bool everyMapWindow)
{
    const XYPoint position = Nav2Game::LatLonToXY(at);
    if (!everyMapWindow) {
        if (gCurrentMapWindow != nullptr)
            MapDraw::DrawPointOfInterest(*gCurrentMapWindow, position, symbol, colour);
        return;
    }
    if (UI_WIDGET::desktop == nullptr)
        return;
    for (UI_WIDGET* child = UI_WIDGET::desktop->First(); child != nullptr;
         child = static_cast<UI_WIDGET*>(child->next)) {
        auto* map = dynamic_cast<Map_Window*>(child);
        if (map != nullptr && (map->status & UI_STATUS_MINIMIZED) == 0)
            MapDraw::DrawPointOfInterest(*map, position, symbol, colour);
    }
}

void DrawMapArc(const LatLonPoint& centre, int32_t startBearing, int32_t endBearing, int32_t range, int16_t colour)
{
    if (gCurrentMapWindow == nullptr)
        return;
    // A range ring: the whole circle, whatever part of it the caller found
    // in view; chords outside the map area are left out and the rest is
    // clipped to the window.
    MapDraw::DrawArc(*gCurrentMapWindow, Nav2Game::LatLonToXY(centre), startBearing, endBearing, range, colour,
                     false);
}
