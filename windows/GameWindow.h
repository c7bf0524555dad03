// GameWindow.h: GameWindow, the base of the game's windows. The Interface asks
// the map windows (main zoom, zoom and formation windows) to update after each
// game step and the unit status window to refresh when the selection changes,
// without knowing their classes; every window closes itself through the one
// close request here (RequestClose, CloseOnEsc). PostCloseRequest serves the
// fields and buttons that close the window they stand in.
#pragma once

#include <cstdint>

#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"

class UI_WIDGET;

// Where a close request goes in the input queue. NEXT: at its head, taken on
// the next pass before anything already queued (Esc, and the buttons that end
// a window at once). AFTER_QUEUED: at its tail, after what is already queued
// (the dialogs whose choice has queued its own requests first, and which must
// be answered before the window goes).
enum class CloseOrder : int32_t {
    NEXT = 0,
    AFTER_QUEUED = UI_PUT_AT_TAIL,
};

// Puts the close request {UI_CODE_CLOSE, code} naming window into the input
// queue at order. The desktop takes it for the front window only: it closes
// that window when the request names it or names none (null), and drops a
// request naming a window behind it. Nothing without an input manager.
void PostCloseRequest(UI_WIDGET* window, CloseOrder order, int32_t code = 0);

// Whether event is a key event with the Esc key.
bool IsEscKey(const UI_MESSAGE& event);

class GameWindow : public UI_WINDOW {
public:
    using UI_WINDOW::UI_WINDOW;

    // A map window brings its contents up to date after a game step (flag:
    // the caller's; formation windows are given 0).
    virtual void MapUpdate(uint8_t /*flag*/) {}
    // The unit status window shows the selection afresh.
    virtual void Refresh() {}

    // The close request for this window (PostCloseRequest).
    void RequestClose(CloseOrder order = CloseOrder::NEXT, int32_t code = 0);
    // On the Esc key: the close request for this window at order, and the
    // answer true. The event itself is the caller's to pass on as before:
    // most windows let Esc go on to the global keys and the framework.
    bool CloseOnEsc(const UI_MESSAGE& event, CloseOrder order = CloseOrder::NEXT);
};
