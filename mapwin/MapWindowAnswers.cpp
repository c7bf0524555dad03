// MapWindowAnswers.cpp: the map windows' answers to the layers below them:
// the active map window, the marked reference point, a map window's title,
// and the notices the bridge addresses to the map windows.
#include "mapwin/MapWindowAnswers.h"

#include "bridge/InterfaceState.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/Notice.h"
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

bool Map_Window::TakeMapNotice(const UI_MESSAGE& event)
{
    if (event.type != EVENT_NOTICE)
        return false;
    if (IsNotice(event, NoticeCode::UNIT_DELETED)) {
        ForgetObject(static_cast<uint16_t>(event.data[0]));
        return true;
    }
    if (IsNotice(event, NoticeCode::POINT_OF_INTEREST)) {
        // A mark on the window being drawn, or on each window shown.
        const auto* const mark = static_cast<const PointOfInterestNotice*>(event.pointer);
        const bool here = mark != nullptr && (mark->everyMapWindow ? (status & UI_STATUS_MINIMIZED) == 0
                                                                   : this == gCurrentMapWindow);
        if (here)
            MapDraw::DrawPointOfInterest(*this, Nav2Game::LatLonToXY(mark->at), mark->symbol, mark->colour);
        return true;
    }
    if (IsNotice(event, NoticeCode::MAP_ARC)) {
        // A range ring: the whole circle, whatever part of it the caller
        // found in view; chords outside the map area are left out and the
        // rest is clipped to the window.
        const auto* const arc = static_cast<const MapArcNotice*>(event.pointer);
        if (arc != nullptr && this == gCurrentMapWindow)
            MapDraw::DrawArc(*this, Nav2Game::LatLonToXY(arc->centre), arc->startBearing, arc->endBearing,
                             arc->range, arc->colour, false);
        return true;
    }
    if (IsNotice(event, NoticeCode::MAP_ICON)) {
        const auto* const icon = static_cast<const MapSymbolRecord*>(event.pointer);
        if (icon != nullptr && this == gCurrentMapWindow)
            DrawIcon(*icon);
        return true;
    }
    if (IsNotice(event, NoticeCode::ZOOM_WINDOW_TITLE)) {
        // Taken also while minimised: the icon shows the title too.
        SetMapWindowTitle(this, static_cast<const char*>(event.pointer));
        return true;
    }
    return false;
}
