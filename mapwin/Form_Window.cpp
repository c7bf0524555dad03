// Form_Window.cpp: the formation window's construction, tool bar, opening
// over a map window, and end.
#include "mapwin/Form_Window.h"

#include <algorithm>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/gam2grp.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "mapwin/FormationAxisButton.h"
#include "mapwin/MapToolBar.h"
#include "units/gam2grp.h"
#include "widgets/KeyTranslation.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/PanelButton.h"
#include "windows/ToolButton.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "windows/ZoomButton.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace form_window {

// The least height the tool bar keeps once its tallest button sets it.
constexpr int32_t TOOL_BAR_LEAST = 5;

// A new window's place in the opening window's client region, and its size.
constexpr int32_t OPEN_OFFSET_X = 15;
constexpr int32_t OPEN_OFFSET_Y = 10;
constexpr int16_t OPEN_SIDE = 250;

// The display options a new window takes from the opening window: no paths,
// units rather than groups, and only the current object's data block.
constexpr uint32_t OPEN_OPTIONS_KEPT = 0xFFFFF601;
constexpr uint32_t OPEN_OPTIONS_SET = 0x400;

}  // namespace form_window

Form_Window::Form_Window(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t formationID,
                         uint32_t options, uint32_t unitOption, uint8_t increment)
    : Map_Window(x, y, width, height, false, options, unitOption, increment)
{
    windowType = TakeFormationWindowType();
    Build(width, formationID);
}

Form_Window::Form_Window(DealtType dealt, int16_t x, int16_t y, int16_t width, int16_t height,
                         uint16_t formationID, uint32_t options, uint32_t unitOption, uint8_t increment)
    : Map_Window(x, y, width, height, false, options, unitOption, increment)
{
    windowType = dealt.type;
    Build(width, formationID);
}

void Form_Window::Build(int16_t width, uint16_t formationID)
{
    mDragStart = NavVector();
    mDragCurrent = NavVector();
    mCurrentAxis = 0;
    // The formation itself is no object to act on in its own window.
    if (gCurrentObjectID == formationID)
        gCurrentObjectID = 0;

    const std::string title =
        ResourceString(TITLE_TEXT) + std::to_string(int32_t{windowType} - (WINDOW_FORMATION_FIRST - 1));
    iconButton = FrameMapWindow(*this, title, ICON_PICTURE, NO_ICON_TEXT, "Form_Window");

    // The tool bar: ten buttons from the left edge, a pixel apart.
    MapToolBar bar(width, 0);
    bar.Put(new ZoomButton(ResourceString(ZOOM_IN_TEXT).c_str(), bar.NextX()));
    bar.Put(new ZoomButton(ResourceString(ZOOM_OUT_TEXT).c_str(), bar.NextX()));
    bar.Put(new ToolButton(F8_KEY_CODE, bar.NextX(), TOOL_FORMATION_PREFERENCES));
    bar.Put(new ToolButton(F9_KEY_CODE, bar.NextX(), TOOL_STATION_SENSORS));
    mStationButton = bar.Put(new PanelButton(CTRL_P_KEY_CODE, bar.NextX(), PANEL_STATION_SECTOR, 0));
    mAirStationButton = bar.Put(new PanelButton(F3_KEY_CODE, bar.NextX(), PANEL_AIR_SECTOR, 0));
    bar.Put(new PanelButton(F3_KEY_CODE, bar.NextX(), PANEL_STATION_PICK, 0));
    bar.Put(new ToolButton(D_KEY_CODE, bar.NextX(), TOOL_DETACH));
    bar.Put(new ToolButton(U_KEY_CODE, bar.NextX(), TOOL_CLICK_ONLY));
    // The axis pick, which has no hot key: it answers clicks only.
    bar.Put(new FormationAxisButton(0, bar.NextX()));
    bar.AddTo(*this, form_window::TOOL_BAR_LEAST);

    AddToWindowMenu(*this);

    lastLayoutRegion = UI_RECT{0, 0, 0, 0};
    refitPending = 0;
    lockFlag = 1;
    unitID = formationID;
    workRect = XYRect();
    mShowFlags = 0x3F;
}

// The icon stands in no list of the window, so the window's own clean-up
// leaves it; it goes here.
Form_Window::~Form_Window()
{
    UnframeMapWindow(*this, iconButton);
}

void Form_Window::ToggleUnitsGroups() {}

void Form_Window::SetRingsFrom(const XYRect& area, XYPoint formation)
{
    const int32_t dx = formation.x - area.left;
    const int32_t dy = area.top - formation.y;
    const XYPoint edge = dx < dy ? XYPoint(area.left, formation.y) : XYPoint(formation.x, area.top);
    const int32_t range =
        NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(formation), Nav2Game::XYToLatLon(edge)).range;
    const int32_t quarter = range / 4;
    for (int32_t i = 0; i < 4; ++i)
        mRingRange[i] = quarter * (i + 1);
}

void OpenFormationWindowFor(Map_Window& mapWindow, uint16_t unitID)
{
    const uint16_t formationID = gam2grp::GetGroupID(unitID);
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    const UI_RECT* const client = mapWindow.GetClientRegion();
    if (formationID == 0 || desktop == nullptr || client == nullptr || NextFormationWindowType() == 0)
        return;
    XYRect area;
    if (!gam2grp::GetGroupViewRect(formationID, area))
        return;
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    area.left = std::max(area.left, bounds.left);
    area.top = std::min(area.top, bounds.top);
    area.right = std::min(area.right, bounds.right);
    area.bottom = std::max(area.bottom, bounds.bottom);

    const auto left = static_cast<int16_t>(client->left + form_window::OPEN_OFFSET_X);
    const auto top = static_cast<int16_t>(client->top + form_window::OPEN_OFFSET_Y);
    auto* window = new Form_Window(left, top, form_window::OPEN_SIDE, form_window::OPEN_SIDE, formationID,
                                   (mapWindow.GetDisplayOptions() & form_window::OPEN_OPTIONS_KEPT) |
                                       form_window::OPEN_OPTIONS_SET,
                                   mapWindow.unitDrawingOption, mapWindow.gridIncrement);
    window->status |= UI_STATUS_IN_PIXELS;
    window->SetArea(area, left, top);
    FitToParent(*window, mapWindow);
    window->spareWord2 = mapWindow.spareWord2;
    window->ComputeScale();

    XYPoint position;
    if (!game2ui::GetObjectXY(formationID, position)) {
        delete window;
        return;
    }
    window->SetRingsFrom(area, position);
    desktop->Add(window);
}

void OpenFormationWindowOver(UI_WIDGET* window, uint16_t unitID)
{
    if (auto* const mapWindow = dynamic_cast<Map_Window*>(window))
        OpenFormationWindowFor(*mapWindow, unitID);
}
