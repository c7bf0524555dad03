// Interface.cpp: the root of the user interface.
#include "windows/Interface.h"

#include <vector>

#include "bridge/InterfaceState.h"
#include "core/ResourceLoader.h"
#include "core/ScreenRefresh.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_KEYBOARD_INPUT.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_TEXT_CURSOR.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WidgetsCalls.h"
#include "widgets/WindowMessages.h"
#include "windows/AnimationWindow.h"
#include "windows/ErrorServices.h"
#include "windows/FliPlayer.h"
#include "windows/GameDisplay.h"
#include "windows/GameWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MessageLogWindow.h"
#include "windows/MouseDevice.h"

// Builds the mouse, display, input manager, desktop and first windows in the order they depend on
// each other, and deletes them again in the destructor. What was built is held in file-level
// pointers rather than in the Interface object, so the static methods need no instance. Step
// carries one input event from the input manager to the desktop, while UpdateWindows,
// RefreshStatusWindow and CloseGameWindows walk the desktop's window list and pick windows by type
// number. Two flags tell the windows, during a call, that a screenshot was already saved or that
// they are not being closed by the player.
Interface* gInterface = nullptr;
uint8_t gAnimationPersist = 0;
FliPlayer* gAnimationPlayer = nullptr;
std::array<uint8_t, 1024> gStartupPalette{};
uint32_t gMemoryAtStart = 134217728;
uint32_t gMemoryOfInterface = 0;

namespace interface {

// What the Interface made; the desktop and the input manager are also the
// framework's statics, which their constructors set and destructors clear.
MouseDevice* gMouseDevice = nullptr;
GameDisplay* gDisplay = nullptr;
UI_INPUT_MANAGER* gManager = nullptr;
UI_DESKTOP* gDesktopMade = nullptr;

constexpr int32_t EVENT_QUEUE_SLOTS = 100;

// The start-up palette's resource: a 4-byte prefix, then 256 triples.
constexpr int32_t STARTUP_PALETTE_RESOURCE = 0x10008;
constexpr int32_t PALETTE_PREFIX = 4;
constexpr int32_t PALETTE_TRIPLES = 256 * 3;

bool IsMinimised(const UI_WIDGET* window)
{
    return (window->status & UI_STATUS_MINIMIZED) != 0;
}

// Set while Interface::CloseGameWindows, or the Interface's end, deletes
// windows.
bool gClosingGameWindows = false;
// Set while the desktop handles the Alt-F1 event Step has shot.
bool gScreenshotTaken = false;

// The game windows that close with a scenario: types 3-8, 11-22 and
// 1000-65000 (the main zoom window, 10, is closed apart).
bool IsClosedWithGame(uint16_t type)
{
    return (type >= WINDOW_MEMORY_STATISTICS && type <= WINDOW_SIDE_SETUP) ||
           (type >= WINDOW_ANIMATION && type <= WINDOW_ORDER_OF_BATTLE) ||
           (type >= WINDOW_ZOOM_FIRST && type <= WINDOW_FORMATION_LAST);
}

// Takes the window off the desktop's list before freeing it, so the list does not keep a link to
// freed memory. The desktop must exist; both callers test it first.
void RemoveAndDelete(UI_WIDGET* window)
{
    UI_WIDGET::desktop->Remove(window);
    delete window;
}

}  // namespace interface

Interface::Interface(uint16_t videoMode, const uint8_t* palette)
{
    interface::gDisplay = nullptr;
    interface::gManager = nullptr;
    interface::gDesktopMade = nullptr;

    interface::gMouseDevice = new MouseDevice(UI_DEVICE_ON, UI_POINTER_BUSY);
    // Deleting and nulling the device here is how the caller learns that the mouse was the cause:
    // Mouse() is null and ok is still 0.
    if (!interface::gMouseDevice->installed) {
        delete interface::gMouseDevice;
        interface::gMouseDevice = nullptr;
        return;
    }
    interface::gDisplay = new GameDisplay(videoMode, palette);
    // The refused display stays in gDisplay and the mouse in gMouseDevice, so Mouse() is not null
    // while ok is 0. The destructor frees both.
    if (interface::gDisplay->ready == 0)
        return;

    interface::gManager = new UI_INPUT_MANAGER(interface::gDisplay, interface::EVENT_QUEUE_SLOTS);
    // Alt-F1 takes a screenshot in the modal windows' own loops too.
    WidgetsCalls modal = WidgetsCallsSeam().Get();
    // Only this one entry changes; the set is read, altered and stored whole, so that the other
    // calls in it survive.
    modal.saveModalScreenshot = &MapWindowCall::SaveScreenshot;
    WidgetsCallsSeam().Set(modal);
    auto* keyboard = new UI_KEYBOARD_INPUT(UI_DEVICE_ON);
    auto* cursor = new UI_TEXT_CURSOR(UI_DEVICE_OFF, UI_CURSOR_INSERT);
    interface::gManager->AddDevice(keyboard);
    // From here the manager owns the mouse and deletes it with its other devices, although
    // gMouseDevice still points to it.
    interface::gManager->AddDevice(interface::gMouseDevice);
    interface::gManager->AddDevice(cursor);
    interface::gDesktopMade = new UI_DESKTOP(interface::gDisplay, interface::gManager, nullptr);

    if (UI_WINDOW* mainWindow = MapWindowCall::MakeMainWindow(); mainWindow != nullptr)
        interface::gDesktopMade->Add(mainWindow);
    interface::gDesktopMade->Add(new MessageLogWindow(interface::gDisplay));
    gAnimationPlayer = new FliPlayer;
    // Reached only when neither early return was taken, so ok stays 0 after a partial build.
    ok = 1;
}

// Also works after a partial build, since whatever was not made is still null and deleting null
// does nothing.
Interface::~Interface()
{
    WidgetsCalls modal = WidgetsCallsSeam().Get();
    modal.saveModalScreenshot = nullptr;
    WidgetsCallsSeam().Set(modal);
    delete gAnimationPlayer;
    gAnimationPlayer = nullptr;
    // The windows left on the desktop go with it, as game windows closing:
    // the world they would act on has already been deleted at the end.
    interface::gClosingGameWindows = true;
    // The desktop was built on the manager and the display, so it and its windows go before either
    // of them.
    delete interface::gDesktopMade;
    interface::gDesktopMade = nullptr;
    interface::gClosingGameWindows = false;
    if (interface::gManager != nullptr) {
        delete interface::gManager;   // and its devices, the mouse among them
        interface::gMouseDevice = nullptr;
    }
    interface::gManager = nullptr;
    delete interface::gMouseDevice;   // a mouse never handed to a manager
    interface::gMouseDevice = nullptr;
    delete interface::gDisplay;
    interface::gDisplay = nullptr;
}

bool Interface::ScreenshotTaken()
{
    return interface::gScreenshotTaken;
}

bool Interface::Step()
{
    // Without a manager or desktop no event could ever arrive, so the answer is the same as for a
    // quit and the loop can end.
    if (UI_WIDGET::inputManager == nullptr || UI_WIDGET::desktop == nullptr)
        return true;
    UI_MESSAGE event;
    if (UI_WIDGET::inputManager->Get(&event, UI_GET_NO_WAIT) != 0)
        return false;
    const bool shot = event.type == UI_KEY_EVENT && event.code == ALT_F1_KEY_CODE;
    if (shot)
        MapWindowCall::SaveScreenshot();
    // Set just before the desktop handles the event and cleared straight after, so the flag covers
    // this one event and no later one.
    interface::gScreenshotTaken = shot;
    const int32_t answer = UI_WIDGET::desktop->Event(&event);
    interface::gScreenshotTaken = false;
    return answer == UI_CODE_QUIT || answer == UI_CODE_NO_WINDOW;
}

void Interface::UpdateWindows(uint8_t flag)
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    UI_WIDGET* animationToClose = nullptr;
    UI_WIDGET* next = nullptr;
    // The next window is taken before a window's update, which may close it.
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr; window = next) {
        next = AsWidget(window->next);
        const uint16_t type = window->windowType;
        // One whose cue still plays closes itself after its last frame.
        if (type == WINDOW_ANIMATION && gAnimationPersist == 0) {
            // The window is only noted here, because its status is still read below; the deletion
            // waits until the walk is over. A later match replaces an earlier one, so at most one
            // window is deleted per call.
            if (auto* animation = dynamic_cast<AnimationWindow*>(window); animation != nullptr && animation->IsPlaying())
                animation->CloseWhenPlayed();
            else
                animationToClose = window;
        }
        // This comes after the animation test, so a picture window is closed even when minimised
        // or during a drag. The memory statistics update, however, is skipped along with the map
        // windows.
        if (interface::IsMinimised(window) || RefreshSuppressed())
            continue;
        if (IsMapWindowType(type)) {
            // Formation windows are passed 0 whatever flag the caller gave. The cast guards
            // against a window that has a map type number but is not a GameWindow.
            if (auto* gameWindow = dynamic_cast<GameWindow*>(window); gameWindow != nullptr)
                gameWindow->MapUpdate(type >= WINDOW_FORMATION_FIRST ? 0 : flag);
        } else if (type == WINDOW_MEMORY_STATISTICS) {
            UI_MESSAGE update(EVENT_MEMORY_UPDATE);
            window->Event(&update);
        }
    }
    if (animationToClose != nullptr)
        interface::RemoveAndDelete(animationToClose);
}

void Interface::RefreshStatusWindow()
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
         window = AsWidget(window->next)) {
        if (window->windowType != WINDOW_UNIT_STATUS || interface::IsMinimised(window))
            continue;
        // The search ends at this window even when the refresh is suppressed, so a second open
        // status window is not tried.
        if (!RefreshSuppressed()) {
            if (auto* gameWindow = dynamic_cast<GameWindow*>(window); gameWindow != nullptr)
                gameWindow->Refresh();
        }
        return;
    }
}

bool Interface::RefreshSuppressed()
{
    return IsDragMode(gMapMode);
}

void Interface::CloseGameWindows()
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    // The windows are collected first and deleted afterwards, since deleting during the walk would
    // free the node whose next link is read.
    std::vector<UI_WIDGET*> closing;
    UI_WIDGET* mainZoom = nullptr;
    for (UI_WIDGET* window = UI_WIDGET::desktop->First(); window != nullptr;
         window = AsWidget(window->next)) {
        // Type 10 lies between the ranges 3-8 and 11-22, so the main zoom window falls through to
        // the second test and can be deleted after the others.
        if (interface::IsClosedWithGame(window->windowType))
            closing.push_back(window);
        else if (window->windowType == WINDOW_MAIN_ZOOM && mainZoom == nullptr)
            mainZoom = window;
    }
    interface::gClosingGameWindows = true;
    for (UI_WIDGET* window : closing)
        interface::RemoveAndDelete(window);
    if (mainZoom != nullptr)
        interface::RemoveAndDelete(mainZoom);
    interface::gClosingGameWindows = false;
    ClearMessageLog();
    fg_set_full_refresh();
    fg_refresh_screen();
}

bool Interface::ClosingGameWindows()
{
    return interface::gClosingGameWindows;
}

UI_INPUT_DEVICE* Interface::Mouse()
{
    return interface::gMouseDevice;
}

bool LoadStartupPalette(std::array<uint8_t, 1024>& palette)
{
    // The block must hold at least 4 + 768 = 772 bytes, the furthest the loop below reads. Failing
    // here leaves nothing to free, as Get has not been called.
    if (TheResourceLoader == nullptr ||
        TheResourceLoader->BlockSize(interface::STARTUP_PALETTE_RESOURCE) < interface::PALETTE_PREFIX + interface::PALETTE_TRIPLES)
        return false;
    const char* block = TheResourceLoader->Get(interface::STARTUP_PALETTE_RESOURCE);
    if (block == nullptr)
        return false;
    for (int32_t i = 0; i < 256; ++i) {
        // Three bytes per entry become four. For entry 2, green (c = 1), block[4 + 6 + 1] =
        // block[11] goes to palette[8 + 1] = palette[9].
        for (int32_t c = 0; c < 3; ++c)
            palette[i * 4 + c] = static_cast<uint8_t>(block[interface::PALETTE_PREFIX + i * 3 + c]);
        palette[i * 4 + 3] = 0;
    }
    // Converts in place, so it must run once, after all 256 entries are filled.
    fg_palette_to_vga(palette.data());
    TheResourceLoader->Free(interface::STARTUP_PALETTE_RESOURCE);
    return true;
}
