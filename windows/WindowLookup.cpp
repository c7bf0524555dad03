// WindowLookup.cpp: finding windows by type and children by key, the global Ctrl and Alt keys,
// and clearing the map selection and tools.
#include "windows/WindowLookup.h"

#include "bridge/InterfaceState.h"
#include "bridge/WindowTypes.h"
#include "units/PositionNode.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"
#include "windows/DataButton.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"

// Finds windows among a parent's children and uses that to route keys and events to the main
// window. PassOnToMainWindow and FilterGlobalKeys both look it up on the desktop through
// FindWindowByType and hand it the event, returning its answer. ClearSelection and CancelMapTools
// reset shared map state: the current path, the threat zone and this tool-state word.
uint16_t gMapToolState = 0;

namespace window_lookup {

// Keys that keep their meaning in the calling window even with Ctrl or Alt
// held: Shift-Tab, Tab, Enter and the grey cursor keys.
bool IsWindowKey(int32_t code)
{
    switch (code) {
    case 0x0F00:
    case 0x0F09:
    case 0x1C0D:
    case 0x48E0:
    case 0x4BE0:
    case 0x4DE0:
    case 0x50E0:
        return true;
    default:
        return false;
    }
}

}  // namespace window_lookup

// The window argument is both question and answer, so callers must set it before the call: null
// asks for the first match, anything else asks whether that window is still a child.
bool FindWindowByType(UI_WINDOW* parent, uint16_t type, UI_WIDGET*& window)
{
    if (parent == nullptr)
        return false;
    UI_WIDGET* last = nullptr;
    for (UI_WIDGET* child = parent->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
        if (child->windowType != type)
            continue;
        // Filling in the first match makes the next comparison true, so a search begun with null
        // ends here.
        if (window == nullptr)
            window = child;
        if (child == window)
            return true;
        last = child;
    }
    // Reached when nothing matched or the given window was not among the matches. With children A
    // and B of the type and C given, window becomes B and the answer is true.
    window = last;
    return last != nullptr;
}

bool HasWindowOfType(UI_WINDOW* parent, uint16_t type)
{
    UI_WIDGET* window = nullptr;
    return FindWindowByType(parent, type, window);
}

UI_WIDGET* FindChildByKey(UI_WINDOW* parent, intptr_t key)
{
    if (parent == nullptr)
        return nullptr;
    UI_WIDGET* first = parent->First();
    // Key 0 is settled before the search, so a button whose data is 0 is not looked for.
    if (key == 0)
        return first;
    for (UI_WIDGET* child = first; child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
        const auto* button = dynamic_cast<const DataButton*>(child);
        if (button != nullptr && button->Data() == key)
            return child;
    }
    // A failed search also gives the first child, so callers cannot tell from the result alone
    // whether the key was found.
    return first;
}

int32_t PassOnToMainWindow(UI_WINDOW* window, UI_MESSAGE* event, int32_t answer)
{
    if (answer != UI_KEY_EVENT && answer != UI_CODE_NOT_HANDLED)
        return answer;
    UI_WIDGET* mainWindow = nullptr;
    // Without the second test the main window would be handed its own event again and could call
    // itself without end.
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, mainWindow) && mainWindow != window)
        return mainWindow->Event(event);
    return answer;
}

int32_t FilterGlobalKeys(UI_WIDGET*, UI_MESSAGE* event)
{
    if (event->type != UI_KEY_EVENT || (event->keyData.shifts & (UI_SHIFT_CTRL | UI_SHIFT_ALT)) == 0)
        return event->type;
    if (window_lookup::IsWindowKey(event->code))
        return UI_CODE_CANCEL;
    UI_WIDGET* mainWindow = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, WINDOW_MAIN, mainWindow))
        return UI_KEY_EVENT;
    return mainWindow->Event(event);
}

void ClearSelection()
{
    ReplaceCurrentPath(nullptr);
    gCurrentZoneID = 0;
}

void CancelMapTools()
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    // The next link is read after the cancel call, so the child must still be on the desktop when
    // that call returns.
    for (UI_WIDGET* child = UI_WIDGET::desktop->First(); child != nullptr;
         child = static_cast<UI_WIDGET*>(child->next)) {
        if (!IsMapWindowType(child->windowType))
            continue;
        MapWindowCall::CancelMapTool();
        gMapToolState = 0;
    }
}
