// GameWindow.h: GameWindow, the base of the windows that show the game: the
// Interface asks the map windows (main zoom, zoom and formation windows) to
// update after each game step and the unit status window to refresh when the
// selection changes, without knowing their classes.
#pragma once

#include <cstdint>

#include "widgets/UI_WINDOW.h"

class GameWindow : public UI_WINDOW {
public:
    using UI_WINDOW::UI_WINDOW;

    // A map window brings its contents up to date after a game step (flag:
    // the caller's; formation windows are given 0).
    virtual void MapUpdate(uint8_t /*flag*/) {}
    // The unit status window shows the selection afresh.
    virtual void Refresh() {}
};
