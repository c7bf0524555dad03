// ThreatTypesDialog.h: the threat types dialog: which kinds of threat zone
// a unit's path planning respects, or the types of a zone drawn on the map.
// It is item-table window 19 driven by a CommandMessage of code 19: the 32
// toggles of the type grid, column by column (the eight rows of level A,
// then B, C and D). Unit form: param1 THREAT_TYPES_UNIT_FORM, param2 the
// unit id. Zone form: param1 the selected zone id (0: a new zone), param2 a
// copy of the polygon drawn on the map (owned by the command until the apply
// passes it on or the clean-up frees it).
#pragma once

#include <cstdint>

class CommandMessage;

constexpr uint16_t COMMAND_THREAT_TYPES = 19;
// param1 of the unit form.
constexpr uintptr_t THREAT_TYPES_UNIT_FORM = static_cast<uintptr_t>(-1);
// The number of toggles, one per bit of the mask.
constexpr int32_t THREAT_TYPE_TOGGLES = 32;
// The neutral-zone bit ("NZ"), which only the scenario editor may give a zone.
constexpr uint32_t THREAT_TYPE_NEUTRAL_ZONE = 0x80000000;
// Where the dialog opens, pixels.
constexpr int32_t THREAT_TYPES_LEFT = 30;
constexpr int32_t THREAT_TYPES_TOP = 30;
// The longest title shown, characters.
constexpr uint32_t THREAT_TYPES_TITLE_CHARS = 32;
// The zone form's title (text resource).
constexpr int32_t THREAT_TYPES_ZONE_TITLE_TEXT = 0x7B007D;
// The unit form's title.
constexpr const char* THREAT_TYPES_UNIT_TITLE = "Select Applicable Threat Types";
// Posted when a neutral zone is asked for.
constexpr const char* THREAT_TYPES_NO_NEUTRAL_ZONES = "Neutral Zones can only be created in the scenario editor.";

// The mask bit of the toggle at `toggle` in the command's order (0 to 31):
// level toggle / 8 of the row toggle % 8, whose rows, top to bottom, are the
// nibbles 0, 7, 1, 2, 3, 4, 5, 6 of the mask. 0 outside 0..31.
uint32_t ThreatTypeBit(int32_t toggle);

// Opens the dialog for the map's current unit, or, when that is not a unit
// visible to the player, for the selected zone and the edited polygon
// (gCurrentPath). Nothing opens for a visible unit that does not exist, or
// in the zone form without a polygon.
void OpenThreatTypesDialog();

// The dialog's OK: builds the mask from the toggles. Unit form: the unit's
// threat mask becomes it and the unit's own path is given to it again, so
// that it is planned anew (a unit without a path keeps its orders as they
// are); a unit that is gone is left alone. Zone form: the NZ bit is dropped
// with a line in the message log; a mask of 0 frees the polygon (the zone is
// deleted, or nothing is made); with a zone id or a polygon the side's zone
// is set and the windows refreshed. Deletes the command last.
void ApplyThreatTypes(CommandMessage* command);

// The zone form's clean-up, run when the command is deleted (after OK as
// after Cancel): frees the polygon copy param2 still holds and clears it.
void CleanUpThreatTypes(CommandMessage* command);
