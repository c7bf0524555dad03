// WindowCalls.h: WindowCalls, the calls through which the game reaches its
// windows where an answer comes back or a window is made: the windows the
// bridge opens (evaluation, picture, message, animation, air operations,
// reload, ARM target and attack dialogs), the questions about the animation
// window, the map's ID list and the formation windows, installed by the
// windows; and the report sound of a game message, which the bridge fills. A
// null member takes the way of a run without a desktop: there is no window
// to open or ask, and the call does nothing (a window it would have made is
// none). What the windows are only told goes as a notice instead
// (Notice.h), taken by the windows that show what it is about: the main
// window the windows' update, the loading flag, the message log's lines, the
// closing of the game windows, the start of a scenario still to be set up
// and the scenario selection (Scen2ui::CloseGameWindows and
// StartScenarioSelection, below, post them), the evaluation window's text
// and the refresh of a window's children; the map windows a unit's leaving
// and their symbols, rings and marks.
#pragma once

#include <cstdint>

#include "core/Seam.h"
#include "units/LaunchEntry.h"

class CommandMessage;
class UI_WIDGET;
struct SectorPick;

// The player's answer to a message window: its reply value and the button
// chosen (1 yes, 0 no).
using MessageReply = void (*)(uint16_t reply, uint8_t answer);

struct WindowCalls {
    // New windows, not yet on the desktop; null when none can be made. The
    // caller adds them.
    // The End of Scenario Evaluation window of that kind.
    UI_WIDGET* (*makeEvaluationWindow)(uint32_t kind) = nullptr;
    // The picture window of a picture resource in a mode (1 victory, 2 defeat).
    UI_WIDGET* (*makePictureWindow)(uint32_t picture, uint8_t mode) = nullptr;
    // The message window: its text, reply value, reply (null: none) and style
    // (0, or MESSAGE_STYLE_MODAL).
    UI_WIDGET* (*makeMessageWindow)(const char* text, uint16_t reply, MessageReply answer,
                                    uint16_t style) = nullptr;
    // The animation window of a cue, in a mode.
    UI_WIDGET* (*makeAnimationWindow)(uint16_t cue, uint8_t mode) = nullptr;
    // The air operations window at (20, 20) over the launch list in a mode;
    // it takes the list over (also when it answers null).
    UI_WIDGET* (*makeAirOperationsWindow)(LaunchList* list, uint16_t mode) = nullptr;

    // Opens the dialog over the command, which it takes over.
    void (*openReloadWeaponSelection)(CommandMessage* command) = nullptr;
    void (*openARMTargetSelection)(CommandMessage* command) = nullptr;

    // The desktop's first window of that window type; null when none.
    UI_WIDGET* (*findWindowByType)(uint16_t type) = nullptr;
    // The animation window: whether animations are on (the Interface's
    // flag), whether a cue has an animation that can play and the sound
    // played in its place (the cue an open animation window is to play next
    // is a notice: NoticeCode::ANIMATION_CUE).
    bool (*animationsOn)() = nullptr;
    bool (*canPlayCue)(uint16_t cue) = nullptr;
    uint32_t (*cueSound)(uint16_t cue) = nullptr;

    // The map windows (a unit that leaves the game and a point-of-interest
    // mark are notices: NoticeCode::UNIT_DELETED, POINT_OF_INTEREST).
    // Whether the main map window exists and its map ID list holds the unit.
    bool (*isInMapIdList)(uint16_t unitID) = nullptr;
    // The formation window of that window type (30000-65000): its pending
    // pick (false when none is open) and the unit it shows (0: none open).
    bool (*getFormationPick)(uint16_t windowType, SectorPick& out) = nullptr;
    uint16_t (*getFormationUnit)(uint16_t windowType) = nullptr;

    // Filled by the bridge (InstallWindowServices, BridgeFills.cpp).
    // The report sound of a game message (ui2game::ReportSoundOf), played as
    // message sounds are (sndlink::PlayMessageSound); true when it played.
    // Tests listen here.
    bool (*playReportSound)(uint32_t resource) = nullptr;
};

// Style of a modal message window.
constexpr uint16_t MESSAGE_STYLE_MODAL = 0x8180;

// The installed calls; Set answers the ones it replaces.
Seam<WindowCalls>& WindowCallsSeam();

namespace Scen2ui {
// Closes the game windows (the notice CLOSE_GAME_WINDOWS to the main window,
// when the world is reset; a file that opens closes them itself once its
// window layout section has been read whole), then shows the busy pointer on
// the mouse device (nothing without an input manager): the next thing is a
// file being read.
void CloseGameWindows();
// The title and scenario selection windows, and the scenario chosen there
// opened: the notice SCENARIO_SELECTION to the main window.
void StartScenarioSelection();
}  // namespace Scen2ui
