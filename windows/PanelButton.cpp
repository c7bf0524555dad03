// PanelButton.cpp: the panel button's picture, its events and the command
// of each kind; RefreshChildWindows.
#include "units/TypeLetter.h"
#include "windows/PanelButton.h"

#include <cstdlib>

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/LaunchList.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/UnitPaths.h"
#include "bridge/gam2grp.h"
#include "bridge/gam2side.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/IDNode.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/LaunchListBuild.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "simulation/IniFile.h"
#include "units/Game2UI2.h"
#include "units/Plane.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WINDOW.h"
#include "windows/InterceptWindow.h"
#include "windows/MapWindowState.h"
#include "windows/PanelPicks.h"
#include "windows/PatrolTypeDialogs.h"
#include "windows/ThreatTypesDialog.h"
#include "windows/ToolBarWindow.h"
#include "windows/ToolButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace panel_button {

// The picture is the button's own only as a borrowed block: never freed by
// the base. No repeat: a held panel button fires once.
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_STATIC_BITMAP;

// The entry of each kind's picture within the set of a button size.
constexpr int16_t KIND_ENTRIES[] = {0, 6, 13, 16, 17, 5, 5, 0, 3};
constexpr int32_t PICTURES_PER_SET = 18;

// The axis pick's pictures, one for each button size, past the sets and the
// database viewer's type buttons.
constexpr int32_t AXIS_PICK_PICTURE = 0x1003B;

// The air operations list the aircraft button opens, and what the message
// log says when there is none to open.
constexpr uint16_t AIR_OPS_LAUNCH = 1;
constexpr const char* NO_AIRCRAFT_READY_TEXT =
    "No aircraft ready to launch: select an aircraft, or a ship or base with aircraft ready.";

// Opens the air operations list of the unit and the further ones; when none
// of them has an aircraft ready, the message log says so rather than the
// button doing nothing.
void BuildAirOpsList(uint16_t unitID, const IDList* further)
{
    const bool opened = WindowsCallsSeam().Get().buildAirOpsList != nullptr
                            ? WindowsCallsSeam().Get().buildAirOpsList(unitID, further, AIR_OPS_LAUNCH)
                            : BuildLaunchList(unitID, further, AIR_OPS_LAUNCH);
    if (!opened)
        PostToMessageLog(NO_AIRCRAFT_READY_TEXT);
}

CommandMessage* BuildInterceptCandidates(uint16_t contactID)
{
    const WindowsCalls& calls = WindowsCallsSeam().Get();
    return calls.buildInterceptCandidates != nullptr ? calls.buildInterceptCandidates(contactID)
                                                     : Game2UI2::BuildLaunchList(contactID);
}

bool HandToInterceptWindow(CommandMessage* command)
{
    const WindowsCalls& calls = WindowsCallsSeam().Get();
    return calls.openInterceptWindow != nullptr ? calls.openInterceptWindow(command) : OpenInterceptWindow(command);
}

char TypeLetter(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr ? unit->GetTypeLetter() : '\0';
}

bool Inside(const UI_RECT& rect, const UI_POINT& at)
{
    return at.column >= rect.left && at.column <= rect.right && at.line >= rect.top && at.line <= rect.bottom;
}

// The first unit of the selection, or the selected unit; 0 when neither.
uint16_t SelectedOrFirstListed()
{
    if (gCurrentObjectID != 0)
        return gCurrentObjectID;
    const IDNode* const first = gSelectedObjects.First();
    return first != nullptr ? first->GetKey() : 0;
}

}  // namespace panel_button

bool IsSectorLargeEnough(int32_t firstRange, int32_t firstBearing, int32_t secondRange, int32_t secondBearing)
{
    const int64_t depth = std::llabs(int64_t{secondRange} - firstRange);
    int64_t width = std::llabs(int64_t{secondBearing} - firstBearing) % gam2grp::FULL_CIRCLE;
    if (width > gam2grp::FULL_CIRCLE / 2)
        width = gam2grp::FULL_CIRCLE - width;
    return depth >= SECTOR_LEAST_RANGE && width >= SECTOR_LEAST_BEARING;
}

int32_t PanelButton::PictureResource(int32_t kind, uint8_t buttonSize)
{
    if (kind == PANEL_AXIS_PICK)
        return panel_button::AXIS_PICK_PICTURE + buttonSize;
    if (kind < PANEL_PATH || kind > PANEL_MOVE_POINT)
        return 0;
    return 0x10000 + panel_button::PICTURES_PER_SET * int32_t{buttonSize} + panel_button::KIND_ENTRIES[kind];
}

PanelButton::PanelButton(int32_t hotKeyCode, int16_t left, int16_t kind, int32_t /*reserved*/)
    : UI_BUTTON(left, 0, 1, nullptr, panel_button::BUTTON_FLAGS, UI_FLAG_CENTRED, nullptr, kind), kind_(kind)
{
    HotKey(hotKeyCode);
    // The flags first: the picture's size words go to the button as it
    // stands with them.
    uint16_t bits = panel_button::BUTTON_FLAGS;
    UI_BUTTON::Query(UI_QUERY_SET_FLAGS, &bits, UI_ID_BUTTON);
    picture_.Attach(*this, PictureResource(kind, gIniSettings.buttonSize));
    armed = 1;
}

PanelButton::~PanelButton()
{
    // A pick this button armed must not press or refresh it once it is
    // gone.
    if (gPickControl == this)
        DisarmPick();
    picture_.Release(*this);
}

void PanelButton::PopUp()
{
    down_ = false;
    armed = 1;
    buttonState &= ~UI_BUTTON_PRESSED;
}

int32_t PanelButton::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_WIDGET);
    if (code == UI_KEY_EVENT) {
        // The hot keys of the whole strip: the first button that carries the
        // key and is not disabled is sent a select through its own Event.
        // Hot key 0 is none.
        auto* const strip = dynamic_cast<UI_WINDOW*>(parent);
        if (strip == nullptr)
            return UI_KEY_EVENT;
        for (UI_WIDGET* child = strip->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
            if (child->hotKey != 0 && (child->hotKey == event->code || child->hotKey == event->keyData.keyValue) &&
                !(child->flags & UI_FLAG_NOT_SELECTABLE)) {
                UI_MESSAGE select(UI_CODE_SELECT);
                return child->Event(&select);
            }
        }
        return UI_KEY_EVENT;
    }
    if (code == UI_CODE_PRESS || code == UI_CODE_DRAG) {
        // Held or moved: the base button tracks the pointer, the edge shows
        // the down bit all the same.
        if (!panel_button::Inside(screenRect, event->point))
            return code;
        const int32_t answer = UI_BUTTON::Event(event);
        DrawEdge();
        return answer;
    }
    bool run = false;
    if (code == UI_CODE_RELEASE) {
        if (!panel_button::Inside(screenRect, event->point))
            return UI_CODE_RELEASE;
        run = true;
    } else if (code == UI_CODE_SELECT) {
        if (armed == 0) {
            armed = 1;
            return UI_CODE_NOT_HANDLED;
        }
        armed = 0;
        run = true;
    }
    if (!run)
        return UI_BUTTON::Event(event);
    sndlink::PlaySound(PANEL_CLICK_SOUND);
    const bool down = RunCommand(!down_);
    const int32_t answer = UI_BUTTON::Event(event);
    down_ = down;
    DrawEdge();
    return answer;
}

void PanelButton::DrawEdge()
{
    if (down_)
        buttonState |= UI_BUTTON_PRESSED;
    else
        buttonState &= ~UI_BUTTON_PRESSED;
    if (screen == nullptr || screenNumber == 0 || depth == 0)
        return;
    UI_RECT area{screenRect.left + 1, screenRect.top + 1, screenRect.right - 1, screenRect.bottom - 1};
    screen->HoldScreen(screenNumber, area.left, area.top, area.right, area.bottom);
    DrawShadow(screenNumber, &area, down_ ? -depth : depth, 0, UI_CODE_DRAW_CURRENT);
    screen->ReleaseScreen(screenNumber);
}

ToolBarWindow* PanelButton::MapWindow() const
{
    return EnclosingWindow<ToolBarWindow>(parent);
}

void PanelButton::Redraw(ToolBarWindow* window) const
{
    if (window != nullptr)
        window->Redraw();
}

bool PanelButton::RunCommand(bool down)
{
    switch (kind_) {
    case PANEL_PATH:
        return PathCase(down);
    case PANEL_ZONE:
        return ZoneCase(down);
    case PANEL_STATION_SECTOR:
        return StationSectorCase(down);
    case PANEL_STATION_PICK:
        return StationPickCase(down);
    case PANEL_AIR_SECTOR:
        return AirSectorCase(down);
    case PANEL_AIRCRAFT:
        return AircraftCase(down);
    case PANEL_ATTACK_POINT:
    case PANEL_MOVE_POINT:
        return PointPickCase(down);
    default:
        return down;
    }
}

// Down: the selected unit's path is edited on a fresh copy; the unit goes
// back to its side's standing missions. Up: the edited path becomes the
// unit's, and a unit lying stopped takes her cruise speed to sail it.
bool PanelButton::PathCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    const uint16_t unit = gCurrentObjectID;
    if (down) {
        const char letter = panel_button::TypeLetter(unit);
        if (gMapMode != MAP_MODE_NORMAL || !game2ui_calls::IsVisibleToPlayer(unit) || letter == 'B' || letter == 'F') {
            gMapMode = MAP_MODE_NORMAL;
            return false;
        }
        gam2side::ReturnToStandingMission(unit);
        gMapMode = MAP_MODE_PLOT_PATH;
        if (gCurrentPath != nullptr)
            Game2UI_calls::SetUnitPath(unit, gCurrentPath);
        else
            Game2UI2_calls::RefreshUnit(unit);
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(unit));
        PositionNode* last = gCurrentPath;
        while (last != nullptr && last->GetNext() != nullptr)
            last = last->GetNext();
        gCurrentWaypoint = last;
        Redraw(window);
        return true;
    }
    if (gMapMode == MAP_MODE_PLOT_PATH)
        gMapMode = MAP_MODE_NORMAL;
    if (Game2UI2::UnitExists(unit)) {
        Game2UI_calls::SetUnitPath(unit, gCurrentPath);
        Game2UI1::SailPlottedCourse(unit);
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(unit));
    }
    Redraw(window);
    return false;
}

// Down: a threat zone is drawn. Up: the threat types dialog asks what the
// zone holds off.
bool PanelButton::ZoneCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    if (down) {
        if (gMapMode != MAP_MODE_NORMAL) {
            gMapMode = MAP_MODE_NORMAL;
            return false;
        }
        gMapMode = MAP_MODE_PLOT_ZONE;
        if (gKeepEditPath == 0)
            ReplaceCurrentPath(nullptr);
        Redraw(window);
        return true;
    }
    if (gMapMode == MAP_MODE_PLOT_ZONE) {
        gMapMode = MAP_MODE_NORMAL;
        OpenThreatTypesDialog();
        if (gKeepEditPath == 0)
            ReplaceCurrentPath(nullptr);
        Redraw(window);
    }
    return false;
}

// Down: the selected member's station sector is drawn from its present
// corners. Up: a sector large enough asks the patrol type of the member.
bool PanelButton::StationSectorCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    const uint16_t unit = gCurrentObjectID;
    if (down) {
        if (gMapMode != MAP_MODE_NORMAL)
            return false;
        gMapMode = MAP_MODE_STATION_WAIT;
        if (window != nullptr) {
            window->mDragStart = NavVector();
            window->mDragCurrent = NavVector();
            gam2grp::GetStationRange(unit, window->mDragStart, window->mDragCurrent);
        }
        return true;
    }
    // Left by the press alone too, so that no half-drawn sector keeps the
    // map in the mode.
    if (gMapMode == MAP_MODE_STATION_WAIT || gMapMode == MAP_MODE_DRAG_STATION)
        gMapMode = MAP_MODE_NORMAL;
    Redraw(window);
    if (window == nullptr || !Game2UI2::UnitExists(unit))
        return false;
    const NavVector& a = window->mDragStart;
    const NavVector& b = window->mDragCurrent;
    if (!IsSectorLargeEnough(a.range, a.bearing, b.range, b.bearing))
        return false;
    const char letter = panel_button::TypeLetter(unit);
    if (letter == 'P') {
        const auto* const plane = dynamic_cast<const Plane*>(gam2arena::FindUnit(unit));
        if (plane != nullptr && (plane->aircraftFlags & Plane::HOVERS))
            HeloPatrolType(window->windowType, unit);
        else
            PlanePatrolType(window->windowType, unit);
    } else if (letter == 'S') {
        ShipPatrolType(window->windowType, unit);
    }
    return false;
}

// Down: the next map click places the selected member's station. Up: the
// pick is given up.
bool PanelButton::StationPickCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    if (down) {
        if (gMapMode != MAP_MODE_NORMAL || ArmedPickKind() == PANEL_STATION_PICK || window == nullptr)
            return false;
        ArmPick(*window, PANEL_STATION_PICK, PickAnswer::POINT, window, this);
        return true;
    }
    Redraw(window);
    if (ArmedPickKind() == PANEL_STATION_PICK)
        DisarmPick();
    return false;
}

// Down: an aircraft patrol sector is drawn (an aircraft itself goes back
// to its group at once). Up: a sector large enough asks the aircraft
// patrol type.
bool PanelButton::AirSectorCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    const uint16_t unit = gCurrentObjectID;
    if (down) {
        if (gMapMode != MAP_MODE_NORMAL || !Game2UI2::UnitExists(unit))
            return false;
        if (panel_button::TypeLetter(unit) == 'P') {
            gam2grp::RecoverAircraft(unit);
            return false;
        }
        gMapMode = MAP_MODE_AIR_STATION_WAIT;
        return true;
    }
    // Only a sector drawn since the press down (mode 23) is asked about:
    // the press down loads no corners, so before a drag they are an earlier
    // sector's.
    const bool drawn = gMapMode == MAP_MODE_DRAG_AIR_STATION;
    if (gMapMode == MAP_MODE_AIR_STATION_WAIT || drawn)
        gMapMode = MAP_MODE_NORMAL;
    Redraw(window);
    if (window == nullptr || !drawn)
        return false;
    const NavVector& a = window->mDragStart;
    const NavVector& b = window->mDragCurrent;
    if (IsSectorLargeEnough(a.range, a.bearing, b.range, b.bearing))
        ACPatrolType(window->windowType, unit);
    return false;
}

// Down: the selected aircraft's air order waits for its second click; a
// ship or base opens its air operations list instead, a contact the
// intercept window. Up: the order is completed on the selected unit.
bool PanelButton::AircraftCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    if (!down) {
        if (ArmedPickKind() == PANEL_AIRCRAFT)
            OnAircraftPick(panel_button::SelectedOrFirstListed(), gSelectedObjects);
        return false;
    }
    if (gMapMode != MAP_MODE_NORMAL || ArmedPickKind() == PANEL_AIRCRAFT)
        return false;
    const uint16_t unit = gCurrentObjectID;
    // The pick is the window's: a button in no map window arms none.
    auto arm = [this, window](uint16_t aircraft) {
        if (window == nullptr)
            return false;
        IDList order;
        order.Insert(new IDNode(aircraft));
        Game2UI2::StartAirOrder(&order);
        ArmPick(*window, PANEL_AIRCRAFT, PickAnswer::UNIT, window, this);
        Redraw(window);
        return true;
    };
    if (game2ui_calls::IsVisibleToPlayer(unit)) {
        if (IsAircraftTypeLetter(panel_button::TypeLetter(unit)))
            return arm(unit);
        panel_button::BuildAirOpsList(unit, &gSelectedObjects);
        return false;
    }
    // A contact (or nothing) selected: the aircraft that can intercept it,
    // when the window for them is free.
    if (unit != 0) {
        CommandMessage* const candidates = panel_button::BuildInterceptCandidates(unit);
        if (candidates != nullptr) {
            if (panel_button::HandToInterceptWindow(candidates))
                return false;
            delete candidates;   // refused: an intercept window is open
        }
    }
    for (IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext()) {
        const uint16_t id = node->GetKey();
        if (game2ui_calls::IsVisibleToPlayer(id) && IsAircraftTypeLetter(panel_button::TypeLetter(id)))
            return arm(id);
    }
    panel_button::BuildAirOpsList(0, &gSelectedObjects);
    return false;
}

// Kinds 7 and 8. Down: the units to order are kept and the next map click
// gives the point. Up: the pick runs on the selected unit's position (or
// the first listed unit's) when it has one, and ends.
bool PanelButton::PointPickCase(bool down)
{
    ToolBarWindow* const window = MapWindow();
    if (!down) {
        if (ArmedPickKind() != kind_)
            return false;
        XYPoint xy;
        const uint16_t at = panel_button::SelectedOrFirstListed();
        if (at != 0 && game2ui::GetObjectXY(at, xy)) {
            TakeMapClick(at, Nav2Game::XYToLatLon(xy));
        } else {
            EndPanelPick();
        }
        return false;
    }
    if (gMapMode != MAP_MODE_NORMAL || ArmedPickKind() == kind_ || window == nullptr)
        return false;
    if (kind_ == PANEL_MOVE_POINT && gCurrentObjectID != 0 && !game2ui_calls::IsVisibleToPlayer(gCurrentObjectID))
        gCurrentObjectID = 0;
    // Only the player's own units are ordered: the selection may hold
    // contacts, which a move would otherwise send where the player clicks.
    IDList order;
    if (game2ui_calls::IsVisibleToPlayer(gCurrentObjectID))
        order.Insert(new IDNode(gCurrentObjectID));
    for (IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext())
        if (game2ui_calls::IsVisibleToPlayer(node->GetKey()) && order.Find(node->GetKey()) == nullptr)
            order.Insert(new IDNode(node->GetKey()));
    // A move needs a unit to move.
    if (kind_ == PANEL_MOVE_POINT && order.First() == nullptr)
        return false;
    orderUnits.DeleteAll();
    for (IDNode* node = order.First(); node != nullptr; node = node->GetNext())
        orderUnits.Insert(new IDNode(node->GetKey()));
    ArmPick(*window, kind_, PickAnswer::POINT, window, this);
    Redraw(window);
    if (kind_ == PANEL_MOVE_POINT)
        gCurrentObjectID = 0;
    return true;
}

void RefreshChildWindows(UI_WIDGET* window)
{
    if (window == nullptr)
        return;
    // Given one of a strip's buttons, the strip; given a window of the
    // desktop itself (as the windows that arm a target pick pass theirs),
    // that window's own children: a whole desktop is never redisplayed.
    const bool topLevel = window->parent == nullptr || window->parent == UI_WIDGET::desktop;
    auto* const strip = dynamic_cast<UI_WINDOW*>(topLevel ? window : window->parent);
    if (strip == nullptr)
        return;
    for (UI_WIDGET* child = strip->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
        if (auto* const panel = dynamic_cast<PanelButton*>(child))
            panel->PopUp();
        else if (auto* const tool = dynamic_cast<ToolButton*>(child))
            tool->selectLatch = 1;
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        child->Event(&redisplay);
    }
}
