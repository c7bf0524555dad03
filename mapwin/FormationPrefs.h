// FormationPrefs.h: the "Formation Window Preferences" dialog of one
// formation window: its land and border drawing, the overlays of its plot
// (rings, reference lines, axes, labels, the current station and the station
// boxes of each station kind) and the weapon and sensor ranges drawn round
// its units, edited as check boxes of item table 34.
#pragma once

#include <cstdint>

class CommandMessage;

// The dialog's item table.
constexpr uint16_t FORMATION_PREFERENCES_TABLE = 34;

// Opens the dialog for the formation window of that window type (30000 to
// 65000), centred and modal, its boxes ticked as the window's flags stand;
// nothing when no such window is open (installed as the tool buttons'
// OpenFormationPreferences).
void OpenFormationPreferencesFor(uint16_t windowType);
// The dialog's "&Ok": writes the boxes into the formation window whose type
// the command carries (none left open: nothing changes), refreshes every
// window; owns and deletes the command.
void ApplyFormationPreferences(CommandMessage* command);
