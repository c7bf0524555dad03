// SimulationCalls.h: SimulationCalls, every call through which the
// simulation reaches the layers above it (the Arena's step and the clock
// window, the attack order and its ARM target window, the air orders and the
// tanker event, the aircraft cues, the removal of units, the weapon transfer
// window, the time-compression dialog, the scenario file's movie maker and
// save filter, and start-up), filled by their owners at start-up; and
// SimulationCallsSeam, where they are installed. The null-checking callers
// stay beside the code that uses them (Arena.h, AttackEvents.h, AirOrders.h,
// StartupCalls.h, ...), those of an interface module in the file named after
// it (ui2game.h, gam2anim.h, gam2side.h). A null member is skipped, or takes the answer its
// caller documents.
#pragma once

#include <cstdint>
#include <string>

#include "core/Chain.h"
#include "core/Seam.h"

class CommandMessage;
class Event;
class PlaneAnnex;
class TimedRecord;

struct SimulationCalls {
    // ---- the Arena's step (Arena.h): the interface layers above the model;
    // the game bridge, the windows, start-up (InstallStartupSeams,
    // app/AppFills.cpp) and the loops install theirs,
    // InstallRemovalEventMakers (SimulationFills.cpp) the empty-entry maker.
    // A null member is skipped (the save and the window test answer false).
    // The game bridge's are InstallWindowServices' (bridge/BridgeFills.cpp). ----
    // Writes the whole saved game to the file; true when written.
    bool (*saveGame)(const char* fileName) = nullptr;
    // Redraws the game windows (argument 1 from the pacing phase).
    void (*refreshGameWindows)(uint8_t how) = nullptr;
    // Whether the desktop holds a top-level window of that kind.
    bool (*isWindowKindOpen)(uint16_t kind) = nullptr;
    // Gives up the rest of the time slice while the pacing phase waits.
    void (*yieldTimeslice)() = nullptr;
    // Sets the animation-cue counter to 0 after each contact upkeep.
    void (*resetCueCount)() = nullptr;
    // Loads the word lists that new missions' names are drawn from; every
    // Arena's construction calls it. Unset (headless): no list is loaded.
    void (*loadMissionNames)() = nullptr;
    // Whether the rest of the main loop's pass would now do nothing between
    // two steps (a loop without windows whose path search and weather are
    // idle). Asked after a call's first pair: an answer of true lets the call
    // go on to the end of the pass, since no call between would have
    // changed anything. Nothing a pair does can make it false again: path
    // requests and weather steps come only from events and from the path
    // search and the weather themselves, which all run outside the pass.
    // Unset: one pair per call.
    bool (*idleBetweenSteps)() = nullptr;
    // Sets the game clock window to the game's date, time and compression
    // (ui2game::UpdateClockWindow, ui2game.h); installed by the
    // game bridge (InstallWindowServices, bridge/BridgeFills.cpp). Unset:
    // nothing is shown.
    void (*updateClockWindow)() = nullptr;

    // ---- the attack order (AttackEvents.h, EmitterSelection.h): the dialog
    // installed by the windows (InstallWeaponAllocationWindow,
    // windows/WindowsFills.cpp), the ARM target window by the game bridge
    // (InstallWindowServices, bridge/BridgeFills.cpp), the emitter selection
    // by InstallAttackSelection (SimulationFills.cpp). ----
    // The "Attack Dialog" opened over the command, which it takes over.
    void (*allocateWeapons)(const char* title, CommandMessage* command) = nullptr;
    // The "ARM Target Selection" window opened over the command, which it
    // takes over (ui2game::OpenARMTargetSelection). Unset: the preset
    // choices stand, the command is accepted as it is and deleted.
    void (*openArmTargetWindow)(CommandMessage* command) = nullptr;


    // ---- the take-off and landing cues of aircraft (gam2anim.h),
    // which the screen side plays and installs (InstallAnimationCues,
    // bridge/BridgeFills.cpp). ----
    // The unit's type letter, the aircraft's plane.dat record and the light
    // at the place (1 day, 2 night, 4 twilight).
    void (*showPlaneLaunchAnimation)(char launcherLetter, const PlaneAnnex* plane, uint8_t light) = nullptr;
    void (*showPlaneLandAnimation)(char baseLetter, const PlaneAnnex* plane, uint8_t light) = nullptr;

    // ---- the interface side of a unit's deletion (RemovalEvents.h),
    // installed by the game bridge (bridge/BridgeFills.cpp:
    // InstallWindowServices). Without it no window is told. ----
    // Tells the map windows and refreshes the game windows.
    void (*unitDeleted)(uint16_t unitID) = nullptr;

    // ---- what the weapon transfer planning needs of the windows and the
    // interface (ReplenishPlan.h), installed by the game bridge
    // (InstallWindowServices, bridge/BridgeFills.cpp); each a no-op until then
    // (the window's command is then deleted unopened). ----
    void (*openReloadWeaponSelection)(CommandMessage* command) = nullptr;   // takes the command over
    void (*setBusyCursor)() = nullptr;
    void (*setNormalCursor)() = nullptr;

    // ---- the time-compression dialog (TimeCompression.h), which the
    // windows install (InstallWindowSeams, windows/WindowsFills.cpp). ----
    // Opens the dialog resource with its command, which the dialog owns from
    // then on. Unset: the command is destroyed and nothing opens.
    void (*openCompressionDialog)(int32_t resourceID, CommandMessage* message) = nullptr;

    // ---- the movie maker (ScenarioFile.h), which the windows install
    // (windows/WindowsFills.cpp, InstallMovieMaker); a null member is
    // skipped. stopMovieMaker runs once a new scenario has loaded, before
    // startMovieMaker is given its name. ----
    void (*startMovieMaker)(const char* scenarioName) = nullptr;
    void (*stopMovieMaker)() = nullptr;

    // ---- start-up (StartupCalls.h): Allegro's start, keyboard and mouse,
    // the palette file, the introduction's picture, sound and animation,
    // ShutdownWorld of app/. The real Allegro calls are installed by
    // InstallAllegroStartupCalls (widgets/WidgetsFills.cpp), the palette
    // file's and the introduction's by the windows; app/AppFills.cpp's
    // InstallShutdownWorld installs shutdownWorld, and its LeaveOutTheScreen
    // takes the screen's calls out of a run without one. ----
    // Allegro and the console:
    // Allegro's system start with autodetection; false with Allegro's error
    // text in errorText when it fails (no display, say). Null: no Allegro (a
    // run without a screen), which counts as started.
    bool (*startAllegro)(std::string& errorText) = nullptr;
    // Allegro's keyboard and mouse installers.
    void (*installKeyboard)() = nullptr;
    void (*installMouse)() = nullptr;
    // Allegro's exit routine.
    void (*exitAllegro)() = nullptr;
    // Empties Allegro's keyboard buffer (harmless before Allegro starts).
    void (*clearKeyboardBuffer)() = nullptr;
    // Waits until a key is pressed on the console. Null: the console wait of
    // the platform layer, which never waits without a terminal.
    void (*waitForConsoleKey)() = nullptr;
    // Allegro's mouse speed, both axes.
    void (*setMouseSpeed)(int32_t xSpeed, int32_t ySpeed) = nullptr;

    // The palette file (key Palette):
    // Reads the palette file at path (a program path text) into the colours
    // in force; called only when the file opens.
    void (*loadPaletteFile)(const char* path) = nullptr;
    // Writes the colours in force to the palette file at path.
    void (*savePaletteFile)(const char* path) = nullptr;

    // The introduction:
    // Builds the sound manager (sndlink::build_sound_manager).
    void (*buildSoundManager)() = nullptr;
    // Sets the 640x480 graphics mode (windowed with the RunInWindow option);
    // false, after its own message lines, when the display refuses it. Null
    // counts as refused.
    bool (*setGraphicsMode640x480)() = nullptr;
    // Loads the picture of the resource number and shows it at (x, y) for at
    // most waitSeconds with the show flags (0x01 fade in, 0x10 fade out),
    // calling whileShown once after it is drawn; the time whileShown takes
    // comes off the wait, and a key ends the wait early. Then the picture is
    // freed.
    void (*showTitlePicture)(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                             void (*whileShown)()) = nullptr;
    // Loads the sample at path and starts it once (volume 255, pan 128,
    // frequency 1000, no loop); false when it did not load.
    bool (*playIntroSample)(const std::string& path) = nullptr;
    // Stops and destroys the sample that playIntroSample loaded.
    void (*stopIntroSample)() = nullptr;
    // Plays the animation file at path in the rectangle; a key or a mouse
    // button ends it. A missing file shows nothing.
    void (*playTitleAnimation)(const std::string& path, int32_t x, int32_t y, int32_t width,
                               int32_t height) = nullptr;

    // app/ (InstallShutdownWorld, app/AppFills.cpp):
    // ShutdownWorld: deletes the global objects of start-up.
    void (*shutdownWorld)() = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<SimulationCalls>& SimulationCallsSeam();
