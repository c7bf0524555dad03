// MapWindowSeams.cpp: the map windows' calls installed into the windows layer.
#include "mapwin/MapWindowSeams.h"

#include "mapwin/Map_Window.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_ICON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/ActiveMapWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/ScreenSeams.h"

void InstallMapScreenSeams()
{
    InstallScreenSeams();
    InstallMapWindowSeams();
}

void InstallMapWindowSeams()
{
    SetMapWindowActiveCall(&AnyMapWindowActive);
    MapWindowCalls calls = GetMapWindowCalls();
    calls.setZoomWindowTitle = &SetMapWindowTitle;
    SetMapWindowCalls(calls);
}

bool AnyMapWindowActive()
{
    return gActiveMapWindow != nullptr;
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
