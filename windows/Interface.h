// Interface.h: the root of the user interface. Start-up builds one Interface
// after the start-up palette is loaded: it makes the mouse device, the
// display (UI_WIDGET::screen, a GameDisplay), the input manager, the desktop
// and the first two windows (the main window across the top and the message
// log at the bottom), and deletes them all again. The main loop calls Step
// first in every pass; the bridge asks UpdateWindows after each game step.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

#include "bridge/WindowTypes.h"

class FliPlayer;
class GameDisplay;
class UI_INPUT_DEVICE;
class UI_WINDOW;

// The program's exit request: an event of type UI_CODE_QUIT (1000) with this
// code, put by the main window's exit confirmation; the main loop and the
// modal loops end on it.
constexpr int32_t EXIT_REQUEST_CODE = 11234;

// The event the memory statistics window takes after each game step.
constexpr int32_t EVENT_MEMORY_UPDATE = 10101;

class Interface {
public:
    // Builds the interface for the video mode with the 1024-byte start-up
    // palette (red, green, blue, 0 per entry). The caller tests ok and
    // Mouse() afterwards: no mouse leaves Mouse() null; a display whose mode
    // was refused leaves ok false.
    Interface(uint16_t videoMode, const uint8_t* palette);
    // Deletes the animation player, the desktop (and the windows on it), the
    // input manager (and its devices) and the display. Allegro must already
    // be closed or still open; nothing here calls it.
    ~Interface();
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;

    // The first call of each main-loop pass: one input event without waiting,
    // handed to the desktop (Alt-F1 first saves a screenshot). True when the
    // user has quit: the desktop answered the exit request 1000 or -3 (no
    // window left). An empty queue answers false and touches nothing.
    static bool Step();
    // True while the desktop handles an Alt-F1 key event that Step has
    // already written a screenshot for, so that the main window's own Alt-F1
    // does not write a second one.
    static bool ScreenshotTaken();

    // After each game step: updates the map windows that are not minimised
    // (while refreshing is not suppressed), sends the memory statistics
    // window its update event, and closes the last picture window unless
    // pictures persist.
    static void UpdateWindows(uint8_t flag);
    // The first unit status window that is not minimised refreshes itself,
    // unless refreshing is suppressed.
    static void RefreshStatusWindow();
    // True while the map windows' mode (gMapMode) suppresses the refresh of
    // the game windows: IsDragMode (bridge/MapMode.h).
    static bool RefreshSuppressed();
    // Removes and deletes the game windows (types 3-8, 11-22, 1000-65000,
    // then the first of type 10), clears the message log and refreshes the
    // screen.
    static void CloseGameWindows();
    // True while CloseGameWindows removes the game windows, and while the
    // Interface's end deletes the desktop's windows: a window deleted
    // meanwhile was not closed by the player, and drops what its closing
    // would carry out (a speed request, a message's answer).
    static bool ClosingGameWindows();

    // The window layout section of scenario and saved-game files (the
    // records and what the windows register for them: WindowLayout.h).
    // Save writes the record of every window on the desktop that has one,
    // in list order (front first), then the end marker; without a desktop
    // the marker alone. False, with the stream failed, when it was bad
    // before or failed on the way: the saver then keeps the old file.
    // Load reads the whole section, marker included, into plain values
    // before any window changes; a section read whole pauses the game
    // (the time lock, TimeCompression.h), closes the game windows once and
    // rebuilds the windows of its records, stacked as they were saved.
    // False, with nothing changed, for a bad stream, a record of a type
    // nothing reads, a record cut short or damaged and a marker cut short or
    // not zero: the loader refuses the file. Without a desktop the section
    // is read and dropped.
    static bool Save(std::ostream& out);
    static bool Load(std::istream& in);

    // Set while a scenario or saved game loads (ui2map::StartScenario sets
    // it around the load): the old windows stand over a world set aside,
    // and any window that draws the world tests it first and draws nothing
    // meanwhile. The lines posted to the message log from the set on are
    // put back on top of the log the loaded section leaves. Its end opens
    // the overview map window when the game has none
    // (MapWindowCall::OpenOverviewWindow).
    static void SetLoading(bool loading);
    static bool Loading();

    // The mouse device made by the constructor (a MouseDevice); null when no
    // mouse could be installed.
    static UI_INPUT_DEVICE* Mouse();

    uint8_t animations = 0;   // animations on (the first byte, from the INI word)
    uint8_t ok = 0;           // the whole build succeeded
};

// The one Interface, made by start-up; null before and after.
extern Interface* gInterface;

// Pictures and animations stay open after a game step when non-zero (INI key
// AnimationPersist; the options dialog's "Video Persist").
extern uint8_t gAnimationPersist;

// The animation player made by the Interface.
extern FliPlayer* gAnimationPlayer;

// The start-up palette: 256 entries of red, green, blue and 0, cleared
// before anything is built and filled by LoadStartupPalette.
extern std::array<uint8_t, 1024> gStartupPalette;

// Fills palette from the picture palette of resource 0x10008 (a 4-byte
// prefix, then 256 red, green, blue triples) and converts it to 6-bit
// components. A missing or short block leaves palette as it is (black after
// start-up cleared it) and answers false.
bool LoadStartupPalette(std::array<uint8_t, 1024>& palette);

// The memory figures of the memory statistics window: the bytes available at
// start (134217728; nothing measures it) and the bytes the interface uses,
// which start-up sets to the first less 786432.
extern uint32_t gMemoryAtStart;
extern uint32_t gMemoryOfInterface;
