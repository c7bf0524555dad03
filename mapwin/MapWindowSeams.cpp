// MapWindowSeams.cpp: the map windows' calls installed into the windows layer.
#include "mapwin/MapWindowSeams.h"

#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponRun.h"
#include "mapwin/Form_Window.h"
#include "mapwin/FormationLayout.h"
#include "mapwin/FormationPrefs.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapPrefs.h"
#include "mapwin/MapToolCancel.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MenuCommands.h"
#include "mapwin/Screenshot.h"
#include "mapwin/TimedMapMark.h"
#include "mapwin/ZoomwinLayout.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_ICON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/ActiveMapWindow.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/ScreenSeams.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "world/Nav2Game.h"

void InstallMapScreenSeams()
{
    InstallScreenSeams();
    InstallMapWindowSeams();
}

void InstallMapWindowSeams()
{
    MapWindowActiveSeam().Set(&AnyMapWindowActive);
    WindowsCalls calls = WindowsCallsSeam().Get();
    WindowCalls windows = WindowCallsSeam().Get();
    calls.setZoomWindowTitle = &SetMapWindowTitle;
    windows.drawArc = &DrawMapArc;

    // The redraw: the map icons (a marked reference point takes its marked
    // icon), the pen, the timed marks.
    windows.drawMapIcon = &DrawIconOnCurrentMapWindow;
    windows.isInMapIdList = &IsMarkedOnMainWindow;
    EngagementCalls weaponRun = EngagementCallsSeam().Get();
    weaponRun.addTimedMapRing = &AddTimedMapRing;
    EngagementCallsSeam().Set(weaponRun);

    // The map keys: the map tool's cancel. (The object leaving the game
    // reaches the main window as a notice.)
    calls.cancelMapTool = &CancelActiveMapTool;

    // The zoom windows: their layout records (filled into the installed
    // calls by their own installer), and the overview of a loaded game whose
    // layout made none.
    WindowsCallsSeam().Set(calls);
    InstallZoomwinLayoutCalls();
    calls = WindowsCallsSeam().Get();
    calls.openOverviewWindow = &OpenMissingOverviewWindow;

    // The main window, its window menu and the screenshot.
    calls.makeMainWindow = &MakeMainWindow;
    calls.addWindowMenuItem = &AddToWindowMenu;
    calls.removeWindowMenuItem = &RemoveFromWindowMenu;
    calls.setPauseItemText = &SetMainWindowPauseText;
    calls.saveScreenshot = &TakeScreenShot;

    // The settings windows: Map Preferences.
    calls.mapPrefs = &OpenMapPreferences;

    // The menu commands: the pause switch, the Load File road.
    calls.togglePause = &TogglePauseOfMainWindow;
    calls.openLoadFileDialog = &OpenGameFileRoad;

    // The formation windows: the window. The bridge's formation pick and
    // formation unit are the windows layer's (InstallPatrolSetup), which
    // read every formation window's drag corners and followed unit.
    calls.openFormationWindow = &OpenFormationWindowOver;
    // The formation windows: preferences and layout record (as the zoom
    // windows' above).
    WindowsCallsSeam().Set(calls);
    InstallFormationLayoutCalls();
    calls = WindowsCallsSeam().Get();
    calls.openFormationPreferences = &OpenFormationPreferencesFor;

    WindowsCallsSeam().Set(calls);
    WindowCallsSeam().Set(windows);
}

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
