// Notice.h: the one road by which the game tells its windows what happened
// without waiting for an answer: PostNotice hands a notice (a NoticeCode and
// a value) to the desktop's windows that show what it is about, each taking
// it in its Event like any other message. The codes, a line each, are below,
// each saying what it is about and so which windows it reaches (NoticeTakes);
// the calls that must answer something stay in WindowCalls.h. A notice whose
// data does not fit one value carries a pointer to it instead (the second
// PostNotice), valid while the windows take it. A new notice is a new line
// below, its takers in NoticeTakes and a case early in those windows'
// Event. Work that must be done also when no window showing it is open goes
// to the main window (WINDOW_MAIN), or stays a call.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

struct UI_MESSAGE;
class UI_WIDGET;

// The event type of a notice: code is the NoticeCode, data[0] the value, or
// pointer the data of a notice posted with data.
constexpr int32_t EVENT_NOTICE = 10200;

// Who takes which: the map windows (IsMapWindowType) take the notices about
// a unit and about the map window being drawn; the game clock window, the
// animation window and the main zoom window each take their own; the main
// window (WINDOW_MAIN) takes those of its menus and those about the game as
// a whole, which no one window shows.
enum class NoticeCode : int32_t {
    // value: the unit (ID) that left the game. Each map window drops it from
    // the selection it shows, and a numbered zoom window that follows it
    // stops following.
    UNIT_DELETED = 1,
    // value: 0. The game clock window (WINDOW_GAME_CLOCK) shows the game's
    // date, time and compression, when the game has a clock.
    CLOCK_CHANGED = 2,
    // value: a cue. The animation window (WINDOW_ANIMATION) plays that cue
    // next; the bridge brings it to the front and starts it.
    ANIMATION_CUE = 3,
    // data: a PointOfInterestNotice. The map window being drawn draws the
    // mark on itself, or with everyMapWindow each map window that is not
    // minimised does.
    POINT_OF_INTEREST = 4,
    // value: how (0, or 1 after a load). The main window (WINDOW_MAIN) has
    // every window of the desktop updated from the game (Interface::
    // UpdateWindows).
    UPDATE_WINDOWS = 5,
    // value: 0. The main window (WINDOW_MAIN) has the movie maker take its
    // timed snapshot when one is due (MovieMaker::Tick).
    MOVIE_MAKER_TICK = 6,
    // value: 1 as a scenario or saved game starts loading, 0 when it has
    // loaded. The main window (WINDOW_MAIN) closes the database viewers at
    // the start and sets the Interface's loading flag (Interface::
    // SetLoading), which every window that draws the world reads.
    LOADING = 7,
    // data: the line's text (a C string). The main window (WINDOW_MAIN) puts
    // it in the message log (WindowReports::PostToMessageLog): on the log
    // window, or kept for it while the player has it closed, and in the
    // after-action log.
    MESSAGE_LOG_LINE = 8,
    // value: 0. The main window (WINDOW_MAIN) removes and deletes the game
    // windows and clears the message log (Interface::CloseGameWindows).
    CLOSE_GAME_WINDOWS = 9,
    // data: a ScenarioStartNotice. The start of a scenario whose side is
    // still to be chosen: the main window (WINDOW_MAIN) makes the save
    // dialog's file pattern savePattern, has the main map window's time menu
    // item show the text resource timeItemText, and opens the side set-up
    // window in its choose-side mode (OpenSideSetup).
    SET_UP_SCENARIO_START = 10,
    // value: 0. The main window (WINDOW_MAIN) runs the title and scenario
    // selection windows and opens the scenario chosen there
    // (StartScenarioSelection): at start-up without a file, after a game
    // ends, and back from a file dialog with no game loaded.
    SCENARIO_SELECTION = 11,
    // data: a finished text (a C string). The main window (WINDOW_MAIN) has
    // the open End of Scenario Evaluation window's text pane take a copy
    // (evaluation_window::SetEvaluationText); nothing when none is open.
    EVALUATION_TEXT = 12,
    // data: a window (UI_WIDGET). The main window (WINDOW_MAIN) draws its
    // children again from the game's state, a strip's buttons popped up
    // (RefreshChildWindows): given one of a strip's buttons, the strip.
    REFRESH_CHILD_WINDOWS = 13,
    // data: a MapArcNotice, sent within a map window's redraw. The map window
    // being drawn draws the range arc on itself (DrawMapArc).
    MAP_ARC = 14,
    // data: a MapSymbolRecord (MapSymbolRecord.h), sent within a map
    // window's redraw. The map window being drawn draws the symbol on itself
    // (Map_Window::DrawIcon).
    MAP_ICON = 15,
    // value: 0. The map windows' main window (WINDOW_MAIN) writes the screen
    // to the next free screenshot file (TakeScreenShot); the stand-in main
    // window has no screenshot.
    SAVE_SCREENSHOT = 16,
    // value: 0, once for every map window on the desktop (CancelMapTools).
    // The map windows' main window (WINDOW_MAIN) cancels the map tool: the
    // map mode back to normal, the active map window redrawn.
    CANCEL_MAP_TOOL = 17,
    // value: 0. The main window (WINDOW_MAIN) pauses or resumes the game:
    // the map windows' main window through its pause item, the stand-in by
    // SwitchGamePause (StandInMainWindow.h). Without a main window the
    // caller switches the pause itself (MapWindowCall::TogglePause).
    TOGGLE_PAUSE = 18,
    // data: a WindowMenuNotice. The map windows' main window (WINDOW_MAIN)
    // that is its mainWindow removes the first entry of its windowType from
    // the window menu (none: nothing) and comes to the front.
    WINDOW_MENU_REMOVE = 19,
    // data: a WindowMenuNotice. The map windows' main window (WINDOW_MAIN)
    // that is its mainWindow adds the entry of its window, under the
    // window's title as it is now, and comes to the front.
    WINDOW_MENU_ADD = 20,
    // value: a text resource. The map windows' main window (WINDOW_MAIN)
    // has its pause item show that text (the scenario start's choice between
    // paused and running); nothing without the text.
    PAUSE_ITEM_TEXT = 21,
    // data: a title (a C string). The main zoom window (WINDOW_MAIN_ZOOM) shows it in its title bar and icon.
    ZOOM_WINDOW_TITLE = 22,
};

// The data of POINT_OF_INTEREST: where, the mark's symbol and colour, and
// whether every map window shows it.
struct PointOfInterestNotice {
    LatLonPoint at;
    uint8_t symbol = 0;
    uint8_t colour = 0;
    bool everyMapWindow = false;
};

// The data of MAP_ARC: the arc round centre from startBearing clockwise to
// endBearing (angle units; equal: the whole circle) at range (range units),
// in a map colour.
struct MapArcNotice {
    LatLonPoint centre;
    int32_t startBearing = 0;
    int32_t endBearing = 0;
    int32_t range = 0;
    int16_t colour = 0;
};

// The data of WINDOW_MENU_REMOVE and WINDOW_MENU_ADD: the main window whose
// window menu changes (the one the caller found on the desktop; no other
// main window takes it), and the window whose entry is added or the window
// type whose entry goes.
struct WindowMenuNotice {
    const UI_WIDGET* mainWindow = nullptr;
    UI_WIDGET* window = nullptr;
    uint16_t windowType = 0;
};

// The data of SET_UP_SCENARIO_START.
struct ScenarioStartNotice {
    const char* savePattern = nullptr;
    int32_t timeItemText = 0;
};

// Whether a window of windowType is one that code reaches (see NoticeCode).
bool NoticeTakes(NoticeCode code, uint16_t windowType);

// Gives the notice at once to each window on the desktop that it reaches
// (NoticeTakes), front first, by its Event; it has taken effect when this
// returns. Without a desktop, or without such a window, nothing happens.
void PostNotice(NoticeCode code, int32_t value);
// The same with data: the windows find it at the message's pointer (value
// 0), valid while they take the notice; the data stays the caller's: a
// taker reads it as its code's payload type and neither keeps nor changes it.
void PostNotice(NoticeCode code, const void* data);

// Whether message is a notice of code; the value is message.data[0].
bool IsNotice(const UI_MESSAGE& message, NoticeCode code);
