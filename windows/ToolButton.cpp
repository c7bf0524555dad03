// ToolButton.cpp: the tool button's picture, its events and its commands.
#include "windows/ToolButton.h"

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/gam2grp.h"
#include "core/ErrorReport.h"
#include "core/IDNode.h"
#include "core/ResourceLoader.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "units/PositionNode.h"
#include "units/gam2grp.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/SensorDialog.h"
#include "windows/SpeedDialog.h"
#include "windows/ToolBarWindow.h"
#include "windows/ToolCommandCalls.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"

namespace tool_button {

constexpr uint16_t FLAGS = UI_BUTTON_STATIC_BITMAP | UI_BUTTON_REPEAT;   // 0x408

// The entry of each kind's picture within the set of a button size.
struct KindPicture {
    int16_t kind;
    int16_t entry;
};
constexpr KindPicture KIND_PICTURES[] = {
    {TOOL_MAP_PREFERENCES, 8}, {TOOL_FORMATION_PREFERENCES, 8}, {TOOL_ZOOM_BOX, 11},
    {TOOL_FORMATION_WINDOW, 4}, {TOOL_SENSORS, 2},              {TOOL_STATION_SENSORS, 2},
    {TOOL_SPEED, 7},            {TOOL_UNUSED_10, 9},            {TOOL_FOLLOW, 12},
    {TOOL_UNUSED_14, 12},       {TOOL_CLICK_ONLY, 14},          {TOOL_DETACH, 15},
};

constexpr int32_t PICTURES_PER_SET = 18;

constexpr int32_t FIRST_TYPE_PICTURE = 0x10036;

}  // namespace tool_button

int32_t ToolButton::PictureResource(int32_t kind, uint8_t buttonSize)
{
    if (kind >= TOOL_TYPE_SHIP && kind <= TOOL_TYPE_FACILITY)
        return tool_button::FIRST_TYPE_PICTURE + (kind - TOOL_TYPE_SHIP);   // one size only
    for (const tool_button::KindPicture& picture : tool_button::KIND_PICTURES)
        if (picture.kind == kind)
            return 0x10000 + tool_button::PICTURES_PER_SET * int32_t{buttonSize} + picture.entry;
    return 0;
}

ToolButton::ToolButton(int32_t hotKeyCode, int16_t left, int16_t kind, UI_CALLBACK userFunction)
    : UI_BUTTON(left, 0, 1, nullptr, tool_button::FLAGS, UI_FLAG_CENTRED, userFunction, kind)
{
    HotKey(hotKeyCode);
    // The flags first: the picture's size words go to the button as it
    // stands with them.
    uint16_t bits = tool_button::FLAGS;
    UI_BUTTON::Query(UI_QUERY_SET_FLAGS, &bits, UI_ID_BUTTON);
    picture_.Attach(*this, PictureResource(kind, gIniSettings.buttonSize));
    selectLatch = 1;
}

ToolButton::~ToolButton()
{
    picture_.Release(*this);
}

int32_t ToolButton::Event(UI_MESSAGE* event)
{
    // Only the generic entries apply: Enter selects, the pointer presses,
    // drags and releases; any other key stays a key.
    const int32_t code = MapEvent(event, UI_ID_WIDGET);
    if (code == UI_KEY_EVENT) {
        // The hot keys of the whole tool bar: the first object that carries
        // the key and can be chosen is sent a select through its own Event.
        // Hot key 0 is none: it never matches a key whose raw value is 0.
        auto* const bar = dynamic_cast<UI_WINDOW*>(parent);
        if (bar == nullptr)
            return UI_KEY_EVENT;
        for (UI_WIDGET* child = bar->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
            if (child->hotKey != 0 && (child->hotKey == event->code || child->hotKey == event->keyData.keyValue) &&
                !(child->flags & UI_FLAG_NOT_SELECTABLE)) {
                UI_MESSAGE select(UI_CODE_SELECT);
                return child->Event(&select);
            }
        }
        return UI_KEY_EVENT;
    }
    bool run = false;
    if (code == UI_CODE_RELEASE) {
        const UI_POINT& at = event->point;
        if (at.column < screenRect.left || at.column > screenRect.right || at.line < screenRect.top ||
            at.line > screenRect.bottom)
            return UI_CODE_RELEASE;
        run = true;
    } else if (code == UI_CODE_SELECT) {
        // Selects alternate: the first runs the command, the second only
        // sets the latch again.
        if (selectLatch == 0) {
            selectLatch = 1;
            return UI_CODE_NOT_HANDLED;
        }
        selectLatch = 0;
        run = true;
    }
    if (run) {
        sndlink::PlaySound(TOOL_CLICK_SOUND);
        int32_t kind = 0;
        UI_BUTTON::Query(UI_QUERY_GET_VALUE, &kind, UI_ID_BUTTON);
        RunCommand(kind);
    }
    return UI_BUTTON::Event(event);
}

UI_WIDGET* ToolButton::Window() const
{
    return parent != nullptr ? parent->parent : nullptr;
}

// The commands that serve the window (its preferences, a formation window
// placed beside it, the lock, the detach) do nothing for a button that is in
// no window's tool bar.
void ToolButton::RunCommand(int32_t kind)
{
    UI_WIDGET* const window = Window();
    const uint16_t windowType = window != nullptr ? window->windowType : 0;
    switch (kind) {
    case TOOL_MAP_PREFERENCES:
        if (window != nullptr)
            Map_Prefs(windowType);
        break;
    case TOOL_ZOOM_BOX:
        gMapMode = MAP_MODE_ZOOM_WAIT;
        break;
    case TOOL_FORMATION_WINDOW:
        if (window != nullptr)
            OpenCurrentFormation(window);
        break;
    case TOOL_SENSORS:
    case TOOL_STATION_SENSORS:
        if (game2ui_calls::IsVisibleToPlayer(gCurrentObjectID) || gSelectedObjects.First() != nullptr)
            Sensor1::OpenSensorDialog(kind == TOOL_SENSORS ? SENSOR_MODE_UNIT : SENSOR_MODE_STATION, 0, 0);
        break;
    case TOOL_SPEED:
        if (game2ui_calls::IsVisibleToPlayer(gCurrentObjectID))
            OpenSpeedDialog(gCurrentObjectID, gCurrentPath != nullptr ? gCurrentWaypoint : nullptr);
        break;
    case TOOL_FOLLOW:
        ToggleFollow();
        break;
    case TOOL_DETACH:
        Detach();
        break;
    case TOOL_FORMATION_PREFERENCES:
        if (window != nullptr)
            OpenFormationPreferences(windowType);
        break;
    default:
        break;   // the click alone
    }
}

// The formation window of the selected unit's group; the message log says
// why there is none to open rather than the button doing nothing.
void ToolButton::OpenCurrentFormation(UI_WIDGET* window)
{
    if (!game2ui_calls::IsVisibleToPlayer(gCurrentObjectID))
        PostToMessageLog(FORMATION_NO_UNIT_TEXT);
    else if (gam2grp::GetGroupID(gCurrentObjectID) == 0)
        PostToMessageLog(FORMATION_NO_GROUP_TEXT);
    else
        OpenFormationWindow(window, gCurrentObjectID);
}

// The window stops following its unit, or follows the selected unit when it
// exists; its title says which, and the window menu shows the new title.
void ToolButton::ToggleFollow()
{
    auto* const window = dynamic_cast<ToolBarWindow*>(Window());
    if (window == nullptr)
        return;
    int32_t title = 0;
    if (window->lockFlag != 0) {
        window->lockFlag = 0;
        window->unitID = 0;
        title = TOOL_TITLE_NOT_FOLLOWING;
    } else {
        if (!Game2UI2::UnitExists(gCurrentObjectID))
            return;
        window->lockFlag = 1;
        window->unitID = gCurrentObjectID;
        title = TOOL_TITLE_FOLLOWING;
    }
    ResourceLoader* const loader = TheResourceLoader;
    char* const text = loader != nullptr && loader->BlockSize(title) > 0 ? loader->Get(title) : nullptr;
    if (text != nullptr) {
        window->Query(UI_QUERY_SET_TEXT, text, 0);
        loader->Free(title);
    }
    if (desktop == nullptr)
        return;
    UI_WIDGET* mainWindow = nullptr;
    if (FindWindowByType(desktop, WINDOW_MAIN, mainWindow)) {
        MapWindowCall::RemoveWindowMenuItem(mainWindow, window->windowType);
        MapWindowCall::AddWindowMenuItem(mainWindow, window);
    }
    desktop->Add(window);
}

// The selected unit and every unit of the selection leave the group the
// window shows; the selection is then empty.
void ToolButton::Detach()
{
    auto* const window = dynamic_cast<ToolBarWindow*>(Window());
    if (window == nullptr)
        return;
    gam2grp_calls::DetachFromGroup(window->unitID, gCurrentObjectID);
    for (IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext())
        gam2grp_calls::DetachFromGroup(window->unitID, node->GetKey());
    gCurrentObjectID = 0;
    gSelectedObjects.DeleteAll();
    window->Redraw();
}
