// WindowLookup.h: how windows find one another under a parent window by their
// window type (UI_WIDGET::windowType), how a control finds the window it
// stands in (EnclosingWindow), the global handling of Ctrl and Alt
// keys that every window passes its events through so that the map's
// commands work from any window, and the clearing of the map selection and
// of the map tools. The window types themselves are named in bridge/WindowTypes.h.
#pragma once

#include <cstdint>

#include "widgets/UI_WIDGET.h"

class UI_WINDOW;
struct UI_MESSAGE;

// The tool-state word of the map windows (0: no tool in use); the map windows
// set it when a tool starts.
extern uint16_t gMapToolState;

// Walks the children of parent in list order. With window null it stores the
// first child of the type there and answers true; with a window given it
// answers true at once when that window is a child of the type. Otherwise the
// last child of the type (null when there is none) is stored in window and
// the answer is whether there was one. A null parent answers false and leaves
// window alone.
bool FindWindowByType(UI_WINDOW* parent, uint16_t type, UI_WIDGET*& window);
// Whether parent has a child of the type; false for a null parent.
bool HasWindowOfType(UI_WINDOW* parent, uint16_t type);

// The nearest object of class Window at or above object: object itself, its
// parent, its parent's parent and so on. Null for a null object or when no
// object of the chain is one. The controls' user functions find their window
// with it, wherever the control stands in it (a list's item, a tool bar's
// button).
template <typename Window>
Window* EnclosingWindow(UI_WIDGET* object)
{
    for (UI_WIDGET* up = object; up != nullptr; up = up->parent)
        if (auto* window = dynamic_cast<Window*>(up))
            return window;
    return nullptr;
}

// The first child of parent whose key equals key: a DataButton's key is its
// data word; other children hold none. The first child when key is 0 or no
// child holds it; null for a null or empty parent.
UI_WIDGET* FindChildByKey(UI_WINDOW* parent, intptr_t key);

// What a minimised window leaves: when its answer to event is UI_KEY_EVENT
// (10) or UI_CODE_NOT_HANDLED (-2), the event goes to the main window (type 1
// on the desktop, when that is not window itself) and its answer is returned;
// otherwise, or without a main window, answer comes back unchanged.
int32_t PassOnToMainWindow(UI_WINDOW* window, UI_MESSAGE* event, int32_t answer);

// The global key handling: an event other than a key, or a key without Ctrl
// or Alt, is answered with its own type. With Ctrl or Alt, Shift-Tab, Tab,
// Enter and the grey cursor keys are answered UI_CODE_CANCEL (1010) and go no
// further; any other key goes to the main map window (type 1 on the desktop),
// whose answer is returned, or is answered UI_KEY_EVENT (10) without one.
int32_t FilterGlobalKeys(UI_WIDGET* ignored, UI_MESSAGE* event);

// Empties the map selection: deletes the path copy (gCurrentPath), and clears
// the current waypoint and the selected threat zone.
void ClearSelection();

// For every map window on the desktop (types 10, 1000-9999 and
// 30000-65000): the cancel of the map tool (MapWindowCall::CancelMapTool),
// and the tool-state word back to 0. Nothing without a desktop.
void CancelMapTools();
