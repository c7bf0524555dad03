// StandInMainWindow.h: the main window (window type 1) until the map windows
// install theirs: one text line across the top of the screen naming the keys
// it knows. Alt-X asks whether to quit (the confirmation "Exit Tessarn3");
// F12 pauses or resumes the game. The windows open from the map windows'
// own main window, through its menus.
// Every other key with Alt or Ctrl is left to the caller (answered 10); the
// rest go to the window as to any other. It takes the bridge's notices to the
// main window that the windows layer can act on (TakeMainWindowNotice), and
// the windows' pause switch (TOGGLE_PAUSE: SwitchGamePause).
#pragma once

#include "widgets/UI_WINDOW.h"

class CommandMessage;
struct UI_MESSAGE;

class StandInMainWindow : public UI_WINDOW {
public:
    StandInMainWindow();

    int32_t Event(UI_MESSAGE* event) override;

    // The command code of the confirmation window (its item table).
    static constexpr uint16_t CONFIRMATION_WINDOW = 28;
};

// The bridge's notices to the main window (bridge/Notice.h) that every main
// window takes alike, the stand-in and the map windows' own: the update of
// the desktop's windows (UPDATE_WINDOWS), the movie maker's snapshot
// (MOVIE_MAKER_TICK), the loading flag (LOADING), the closing of the game
// windows (CLOSE_GAME_WINDOWS), the start of a scenario still to be set up
// (SET_UP_SCENARIO_START), the scenario selection (SCENARIO_SELECTION), the
// evaluation window's text (EVALUATION_TEXT), the refresh of a window's
// children (REFRESH_CHILD_WINDOWS) and the message log's line
// (MESSAGE_LOG_LINE). True when event was one of them, taken.
bool TakeMainWindowNotice(const UI_MESSAGE& event);

// The pause switch without the map windows' main window, the stand-in's and
// that of a game without a main window on the desktop: the time-compression
// lock goes on while the clock runs, off while it stands, and pausing while
// the realism level holds REALISM_REAL_TIME opens the Game Paused box
// (OpenGamePausedBox).
void SwitchGamePause();

// The exit confirmation's answer: puts the exit request at the tail of the
// queue, which ends the main loop when the desktop hands it back, and
// deletes the command.
void ConfirmExit(CommandMessage* command);
