// StandInMainWindow.h: the main window (window type 1) until the map windows
// install theirs: one text line across the top of the screen naming the keys
// it knows. Alt-X asks the program to quit; F12 pauses or resumes the game.
// Every other key with Alt or Ctrl is left to the caller (answered 10); the
// rest go to the window as to any other.
#pragma once

#include "widgets/UI_WINDOW.h"

class StandInMainWindow : public UI_WINDOW {
public:
    StandInMainWindow();

    int32_t Event(UI_MESSAGE* event) override;

    // The exit request the main window puts into the queue: {1000, 11234}.
    static constexpr int32_t EXIT_REQUEST_CODE = 11234;
};
