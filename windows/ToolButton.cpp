// ToolButton.cpp: the tool button's picture, its events and its commands.
#include "windows/ToolButton.h"

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "core/IDNode.h"
#include "core/ResourceLoader.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "units/PositionNode.h"
#include "units/UnitBridge.h"
#include "widgets/UI_WINDOW.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/ToolBarWindow.h"
#include "windows/ToolCommandCalls.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"

namespace {

constexpr uint16_t TOOL_BUTTON_FLAGS = UI_BUTTON_STATIC_BITMAP | UI_BUTTON_REPEAT;   // 0x408
constexpr int32_t PICTURE_HEAD = 772;   // size words and palette before the pixels

int16_t ReadInt16(const char* bytes)
{
    const auto low = static_cast<uint8_t>(bytes[0]);
    const auto high = static_cast<uint8_t>(bytes[1]);
    return static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
}

}  // namespace

int32_t ToolButton::PictureResource(int32_t kind, uint8_t buttonSize)
{
    int32_t entry = -1;
    switch (kind) {
    case 2: case 16: entry = 8; break;
    case 3: entry = 11; break;
    case 5: entry = 4; break;
    case 8: case 17: entry = 2; break;
    case 9: entry = 7; break;
    case 10: entry = 9; break;
    case 11: case 14: entry = 12; break;
    case 12: entry = 14; break;
    case 13: entry = 15; break;
    case 24: case 25: case 26: case 27: case 28:
        return 0x10036 + (kind - 24);
    default:
        return 0;
    }
    return 0x10000 + 18 * int32_t{buttonSize} + entry;
}

ToolButton::ToolButton(int32_t hotKeyCode, int16_t left, int16_t kind, UI_CALLBACK userFunction)
    : UI_BUTTON(left, 0, 1, nullptr, TOOL_BUTTON_FLAGS, UI_FLAG_CENTRED, userFunction, kind)
{
    HotKey(hotKeyCode);
    const int32_t picture = PictureResource(kind, gIniSettings.buttonSize);
    ResourceLoader* const loader = TheResourceLoader;
    // The presence test first: ButtonSize comes freely from the INI, and Get
    // ends the program on an entry beyond its file's table.
    const int32_t size = picture != 0 && loader != nullptr ? loader->BlockSize(picture) : 0;
    if (size < PICTURE_HEAD)
        return;
    char* const block = loader->Get(picture);
    if (block == nullptr)
        return;
    const int32_t width = ReadInt16(block);
    const int32_t height = ReadInt16(block + 2);
    if (width <= 0 || height <= 0 || width > UI_BITMAP_LIMIT || height > UI_BITMAP_LIMIT ||
        int64_t{PICTURE_HEAD} + int64_t{width} * height > size) {
        loader->Free(picture);
        return;
    }
    heldPicture_ = picture;
    heldFrom_ = loader;
    uint16_t bits = TOOL_BUTTON_FLAGS;
    UI_BUTTON::Query(UI_QUERY_SET_FLAGS, &bits, UI_ID_BUTTON);
    UI_BUTTON::Query(UI_QUERY_SET_BITMAP_WIDTH, const_cast<int32_t*>(&width), UI_ID_BUTTON);
    UI_BUTTON::Query(UI_QUERY_SET_BITMAP_HEIGHT, const_cast<int32_t*>(&height), UI_ID_BUTTON);
    givenRect.right = givenRect.left + width + 2 * depth + 1;
    givenRect.bottom = givenRect.top + height + 2 * depth + 1;
    bitmapArray = reinterpret_cast<uint8_t*>(block + PICTURE_HEAD);
    colorBitmap = bitmapArray;
    monoBitmap = nullptr;
    selectLatch = 1;
    status |= UI_STATUS_IN_PIXELS;
}

ToolButton::~ToolButton()
{
    // The pixels are the loader's: the base must not free them.
    bitmapArray = nullptr;
    colorBitmap = nullptr;
    // Only to the loader it came from, while that is still the program's.
    if (heldPicture_ != 0 && heldFrom_ == TheResourceLoader)
        heldFrom_->Free(heldPicture_);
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

void ToolButton::RunCommand(int32_t kind)
{
    UI_WIDGET* const window = Window();
    const uint16_t windowType = window != nullptr ? window->windowType : 0;
    switch (kind) {
    case TOOL_MAP_PREFERENCES:
        Map_Prefs(windowType);
        break;
    case TOOL_ZOOM_BOX:
        gMapMode = MAP_MODE_ZOOM_BOX;
        break;
    case TOOL_FORMATION_WINDOW:
        if (game2ui::IsVisibleToPlayer(gCurrentObjectID))
            OpenFormationWindow(window, gCurrentObjectID);
        break;
    case TOOL_SENSORS:
    case TOOL_STATION_SENSORS:
        if (game2ui::IsVisibleToPlayer(gCurrentObjectID) || gSelectedObjects.First() != nullptr)
            OpenSensorDialog(kind == TOOL_SENSORS ? 1 : 2, 0, 0);
        break;
    case TOOL_SPEED:
        if (game2ui::IsVisibleToPlayer(gCurrentObjectID))
            Game2UI1::OpenSpeedDialog(gCurrentObjectID,
                                      gCurrentPath != nullptr ? gCurrentWaypoint : nullptr);
        break;
    case TOOL_FOLLOW:
        ToggleFollow();
        break;
    case TOOL_DETACH:
        Detach();
        break;
    case TOOL_FORMATION_PREFERENCES:
        OpenFormationPreferences(windowType);
        break;
    default:
        break;   // the click alone
    }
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
    gam2grp::DetachFromGroup(window->unitID, gCurrentObjectID);
    for (IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext())
        gam2grp::DetachFromGroup(window->unitID, node->GetKey());
    gCurrentObjectID = 0;
    gSelectedObjects.DeleteAll();
    window->Redraw();
}
