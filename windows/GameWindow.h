// GameWindow.h: GameWindow, the base of the game's windows. The Interface asks
// the map windows (main zoom, zoom and formation windows) to update after each
// game step and the unit status window to refresh when the selection changes,
// without knowing their classes; every window closes itself through the one
// close request here (RequestClose), and the Esc key is taken here once for
// all of them (Event, OnEsc). PostCloseRequest serves the fields and buttons
// that close the window they stand in, CloseTopLevelOnEsc the fields that
// close it on Esc. DeleteFieldAndIcon is the end of the windows that show
// their own buffer in a text field and own their minimised icon.
#pragma once

#include <cstdint>

#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"

class UI_TEXT_FIELD;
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

// For a field that closes the window it stands in on Esc (the report panes):
// on the Esc key, the close request naming the field's top-level window,
// taken next. Answers whether event was the Esc key.
bool CloseTopLevelOnEsc(UI_WIDGET& field, const UI_MESSAGE& event);

// What becomes of the Esc key event after a window's OnEsc.
enum class EscKey : uint8_t {
    PASS_ON,   // it goes on to the window's WindowEvent like any other key
    KEPT,      // the window keeps it: Event answers UI_KEY_EVENT at once
};

class GameWindow : public UI_WINDOW {
public:
    using UI_WINDOW::UI_WINDOW;

    // Every event of a game window: the Esc key goes to OnEsc first and then,
    // unless OnEsc keeps it, to WindowEvent as every other event does. The
    // main window's keys (F12, Alt-X, the keypad's - and + where no field
    // types them) go to the main window instead, whose answer comes back,
    // unless the window keeps them (KeepsMainWindowKeys). Otherwise the
    // answer is WindowEvent's.
    int32_t Event(UI_MESSAGE* event) override;

    // A map window brings its contents up to date after a game step (flag:
    // the caller's; formation windows are given 0).
    virtual void MapUpdate(uint8_t /*flag*/) {}
    // The unit status window shows the selection afresh.
    virtual void Refresh() {}

    // The close request for this window (PostCloseRequest).
    void RequestClose(CloseOrder order = CloseOrder::NEXT, int32_t code = 0);

    bool Minimised() const { return (status & UI_STATUS_MINIMIZED) != 0; }

protected:
    // The window's own answer to an event, the Esc key included once OnEsc
    // has passed it on. The base gives it to the framework.
    virtual int32_t WindowEvent(UI_MESSAGE* event) { return UI_WINDOW::Event(event); }
    // What the Esc key does in this window, before WindowEvent sees it. The
    // base asks for the window's close, taken next, and passes the key on:
    // most windows then let Esc go on to the global keys and the framework.
    // A window that closes otherwise, or not at all, says so here.
    virtual EscKey OnEsc(UI_MESSAGE& event);
    // Whether the window keeps the main window's keys to itself (a box that
    // gives them a meaning of its own). The base hands them on.
    virtual bool KeepsMainWindowKeys() const { return false; }
    // The Esc of the small windows that close on it only when shown: asks
    // for the window's close, taken next, unless it is minimised; the key
    // goes on. Their OnEsc answers with it.
    EscKey CloseUnlessMinimised();
    // The first step of the destructor of a window whose text field shows
    // the window's own buffer in place and which owns its minimised icon (a
    // button in no list, made by MakeMinimisedIcon): the field, a client
    // object, is removed and deleted while the buffer is still there and
    // left null; the icon button stops being the window's icon and is
    // deleted. Either may be null.
    void DeleteFieldAndIcon(UI_TEXT_FIELD*& field, UI_WIDGET* iconButton);
};
