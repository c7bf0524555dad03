// WindowsCalls.h: WindowsCalls, the one record of calls through which the
// windows reach what sits above them or answers for them (the map windows,
// the bridge's air operations lists, the map windows that the tool buttons
// open, the map windows' records of the window layout section, the title
// picture's wait), and its seam. A
// window that opens another window of this layer, or builds one from its
// layout record, constructs it directly and has no member here. The
// null-checking callers stay beside the code that uses them
// (MapWindowCalls.h, ActiveMapWindow.h, ToolCommandCalls.h, PanelButton.cpp,
// WindowLayout.cpp, PcxPicture.cpp).
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>

#include "core/Seam.h"
#include "windows/WindowLayoutRecord.h"

class CommandMessage;
class IDList;
class UI_WIDGET;
class UI_WINDOW;

struct WindowsCalls {
    // The map windows, which sit above the windows: the main window across
    // the top of the screen, the Load File road, the overview of a loaded
    // game and whether a map window is active. What only tells the main
    // window (the screenshot, the map tool's cancel, the pause switch, the
    // window menu, the pause item's text) goes to it as a notice, and the
    // main zoom window's title to that window (MapWindowCalls.h). Installed by the map windows
    // (InstallMapWindowSeams, mapwin/MapwinFills.cpp) and the file dialog
    // (openLoadFileDialog: windows/WindowsFills.cpp, InstallFileDialogCalls);
    // until then the stand-ins of MapWindowCalls.h answer.
    //
    // The window across the top of the screen (window type 1), not yet on
    // the desktop; null when none can be made.
    UI_WINDOW* (*makeMainWindow)() = nullptr;
    // The file dialog over the saved games; a chosen file starts.
    void (*openLoadFileDialog)() = nullptr;
    // A loaded game whose window layout made no main zoom window (type 10)
    // gets one over the whole map, while a map is loaded and a desktop is
    // there.
    void (*openOverviewWindow)() = nullptr;
    // Whether a map window is active, that is, whether the player has worked
    // in a map window that is still open (IsMapWindowActive,
    // ActiveMapWindow.h). Unset: none is active.
    bool (*isMapWindowActive)() = nullptr;

    // What the panel buttons' aircraft button reaches outside the windows,
    // replaced by tests (null: the real call): the bridge's list of aircraft
    // that can intercept a contact (the command of the intercept window; null
    // when none qualifies or the side does not know the contact; null:
    // Game2UI2::BuildLaunchList), the intercept window that takes such a
    // command (null: OpenInterceptWindow), and the air operations list of a
    // unit and further units in a mode, answering whether one opened (null:
    // BuildLaunchList).
    CommandMessage* (*buildInterceptCandidates)(uint16_t contactID) = nullptr;
    bool (*openInterceptWindow)(CommandMessage* command) = nullptr;
    bool (*buildAirOpsList)(uint16_t unitID, const IDList* further, uint16_t mode) = nullptr;

    // The windows that the commands of the tool buttons open and that live
    // above this layer: the map preferences window, the formation window and
    // the formation window preferences (the sensor dialog, of this layer,
    // the buttons open directly). Installed by the map windows
    // (InstallMapWindowSeams, mapwin/MapwinFills.cpp); until then each call
    // does nothing.
    //
    // Opens the map preferences window for the map window of that type.
    void (*mapPrefs)(uint16_t windowType) = nullptr;
    // Opens a formation window for the group of the unit, placed relative to
    // window (never null).
    void (*openFormationWindow)(UI_WIDGET* window, uint16_t unitID) = nullptr;
    // Opens the "Formation Window Preferences" dialog for the formation
    // window of that type.
    void (*openFormationPreferences)(uint16_t windowType) = nullptr;

    // The window layout records of the map windows, which sit above the
    // windows (the game windows' records are built directly, WindowLayout.h):
    // the zoom windows (types 10 and 1000 to 9999) and the formation windows
    // (30000 to 65000), installed by InstallZoomwinLayoutCalls and
    // InstallFormationLayoutCalls (mapwin/MapwinFills.cpp); without a reader
    // a kind's records are refused, since nothing else knows how long they
    // are.
    //
    // Reads a record after its type word into plain values; null when it is
    // cut short or damaged.
    std::unique_ptr<MapWindowLayoutValues> (*readZoomLayout)(std::istream& in, uint16_t savedType) = nullptr;
    // Makes the window of values read, with the type dealt it (10 for the
    // main zoom window), not yet on the desktop; null makes none (a map
    // without bounds).
    UI_WINDOW* (*buildZoomLayout)(const MapWindowLayoutValues& values, uint16_t type) = nullptr;
    // Writes an open window's record, its type word first; false when the
    // stream failed. Without it the window writes nothing.
    bool (*saveZoomLayout)(const UI_WINDOW& window, std::ostream& out) = nullptr;
    // The same three for the formation windows.
    std::unique_ptr<MapWindowLayoutValues> (*readFormationLayout)(std::istream& in, uint16_t savedType) = nullptr;
    UI_WINDOW* (*buildFormationLayout)(const MapWindowLayoutValues& values, uint16_t type) = nullptr;
    bool (*saveFormationLayout)(const UI_WINDOW& window, std::ostream& out) = nullptr;

    // The start-up title picture's wait of one second (ShowTitle,
    // PcxPicture.h): a replacement that only tests install. Unset: the real
    // wait, which sleeps until a second has passed or a key waits.
    void (*waitTitleSecond)() = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<WindowsCalls>& WindowsCallsSeam();
