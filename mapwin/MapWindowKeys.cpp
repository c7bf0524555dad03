// MapWindowKeys.cpp: the map keys every map window shares, and the selection
// operations its derived windows call.
#include "mapwin/Map_Window.h"

#include "bridge/InterfaceState.h"
#include "mapwin/MapDisplaySettings.h"
#include "windows/WindowLookup.h"

bool Map_Window::HandleKey(UI_MESSAGE& /*event*/, int32_t& /*result*/, bool& pickCursorSet)
{
    pickCursorSet = false;
    return false;
}

void Map_Window::ToggleUnitsGroups()
{
    gSelectedObjects.DeleteAll();
    displayOptions ^= MapOption::GROUPS;
    ClearSelection();
    Redraw();
}

bool Map_Window::SetPickCursor(UI_MESSAGE& /*event*/)
{
    return false;
}

void Map_Window::FireAtSpot(UI_MESSAGE& /*event*/) {}

void Map_Window::ToggleMarkedInRect(XYRect /*rect*/) {}

bool Map_Window::MarkNextInRect(XYRect /*rect*/)
{
    return false;
}

void Map_Window::CentreOnFollowedUnit() {}

void Map_Window::ForgetObject(uint16_t /*id*/) {}
