// OptionsDialog.h: the game options dialog, the player's standing choices for
// the running game in one item-table window (table 18): which jobs the staff
// handles by itself, whether the side's missions hold or free their weapons,
// which kinds of staff message open a message window, and the video and sound
// options. OpenOptionsDialog shows the settings as they are; ApplyOptions,
// the command's result routine, stores the choices when the player confirms
// with "&Ok". "&Cancel", Esc or any other close changes nothing.
#pragma once

#include <cstdint>

class CommandMessage;
class UI_WIDGET;

// The command code, which is also the item table the dialog is built from.
constexpr uint16_t COMMAND_GAME_OPTIONS = 18;
// The dialog's title (text file 123, entry 94).
constexpr int32_t GAME_OPTIONS_TITLE_TEXT = 0x7B005E;
// Where the dialog opens, in pixels.
constexpr int32_t GAME_OPTIONS_LEFT = 20;
constexpr int32_t GAME_OPTIONS_TOP = 20;
// The values the dialog exchanges with its table, one per item in order:
// five staff handles, two weapon states, four message boxes, two video and
// two sound options.
constexpr int32_t GAME_OPTIONS_VALUES = 15;

// The message classes of the four message-box toggles, in item order, as
// they are shown (the bit tested) and as they are stored (the bits set):
// "Contact Change" shows 0x08 and stores 0x88.
constexpr uint16_t OPTIONS_MESSAGE_SHOWN[] = {0x10, 0x04, 0x08, 0x20};
constexpr uint16_t OPTIONS_MESSAGE_STORED[] = {0x10, 0x04, 0x88, 0x20};

// The staff-handle bits of the five staff toggles, in item order.
constexpr uint16_t OPTIONS_STAFF_BITS[] = {0x01, 0x02, 0x10, 0x20, 0x40};

// Opens the dialog (not modal) at (GAME_OPTIONS_LEFT, GAME_OPTIONS_TOP),
// titled by GAME_OPTIONS_TITLE_TEXT, over a command of code
// COMMAND_GAME_OPTIONS with ApplyOptions as its result routine and the
// fifteen current values:
//   1-5    the staff handles (the ExecutiveOfficerAssistance setting)
//   6, 7   "Weapons Tight" and "Weapons Free" (choices): the weapon state of
//          the current side (its standing mission 2; 1 without a side)
//   8-11   the message mask (gMessageMask) by OPTIONS_MESSAGE_SHOWN
//   12     "Show Video": the Interface's animations flag (off without one)
//   13     "Video Persist": gAnimationPersist
//   14, 15 "Sounds/Music" and "Voices": sound flags 0x04 and 0x01
// Answers the window, or null when none opened (no desktop).
UI_WIDGET* OpenOptionsDialog();

// Reads the fifteen values back in the same order and stores them: the staff
// handles rebuilt from their five bits alone; the weapon state of every
// mission of the current side 0 when "Weapons Tight" is on, then 1 when
// "Weapons Free" is on; the message mask 0 plus OPTIONS_MESSAGE_STORED of
// each toggle on, and each message-box toggle kept for the next runs (its
// opt-out file, simulation/MessageBoxOptOuts.h, made while it is off, else
// removed; a line in the message log when that fails); the animations and
// persist flags; sound flags 0x01, 0x02 and 0x04 cleared, then 0x04 and
// 0x01 set by their toggles, and with either the sound manager built (a run
// that started with sound off has opened no sound device). Deletes the
// command.
void ApplyOptions(CommandMessage* command);

// The message mask a run starts with: the INI file's, without the
// OPTIONS_MESSAGE_STORED bits of each message-box kind whose opt-out file
// exists (turned off in an earlier run).
uint16_t MessageMaskAtStart(uint16_t iniMask);
