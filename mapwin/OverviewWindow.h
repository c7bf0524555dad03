// OverviewWindow.h: OverviewWindow, the overview map window (window type 10)
// that a loaded game gets when its window layout made none: the whole map
// across the screen below the main window, with the map keys; and its
// opener, installed as the map-window calls' openOverviewWindow
// (windows/MapWindowCalls.h). It carries no tool bar and writes no record
// into the window layout section.
#pragma once

#include <cstdint>

#include "mapwin/Map_Window.h"

class UI_WINDOW;

// The title text of the overview window.
constexpr int32_t OVERVIEW_TITLE_TEXT = 0x7B0067;
// Where the overview stands: below the main window's strip.
constexpr int16_t OVERVIEW_TOP = 22;

class OverviewWindow : public Map_Window {
public:
    // At (x, y), width by height pixels, with the overview flag, window type
    // 10, the title of OVERVIEW_TITLE_TEXT, unit-drawing option 0; not closed
    // by the close-front-window command. Not yet on the desktop.
    OverviewWindow(int16_t x, int16_t y, int16_t width, int16_t height, uint32_t displayOptions,
                   uint8_t gridIncrement);
    // Takes the window's entry out of the main window's window menu.
    ~OverviewWindow() override;
    OverviewWindow(const OverviewWindow&) = delete;
    OverviewWindow& operator=(const OverviewWindow&) = delete;

    // Keys: Escape ends any map tool (mode 0, forced redraw, pointer for the
    // mode); a key the framework does not use goes to the map keys
    // (HandleKey), and from there to the main window. Becoming the current
    // window makes it the active map window and redraws it forced; a region
    // uncovered is redrawn forced; a new layout (-10) lays the map out in
    // the new client region; the pointer moving over the map shows the
    // pointer of the map mode (SetPickCursor), when it has one. A minimised
    // window passes its unused keys to the main window. Everything else is
    // the framework's.
    int32_t Event(UI_MESSAGE* event) override;
};

// With a desktop and a screen, a map loaded and no window of type 10 on the
// desktop: a new OverviewWindow at (0, OVERVIEW_TOP), the screen's width
// and its height less OVERVIEW_TOP, with the INI file's map preferences and
// grid increment, showing the whole scenario area (the map's lat/lon
// rectangle in the map plane, within its xy area) fitted into it, the
// window shrinking to the picture; its entry goes into
// the main window's window menu and it goes on the desktop. Answers the
// window, or null when none was made.
UI_WINDOW* OpenOverviewWindow();
// OpenOverviewWindow for the map-window calls.
void OpenMissingOverviewWindow();
