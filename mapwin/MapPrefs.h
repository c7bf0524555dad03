// MapPrefs.h: the Map Preferences window of a map window: its display
// options, unit drawing, grid and title, edited in an item-table window.
#pragma once

#include <cstdint>

class CommandMessage;

// Opens the window for the map window of that window type (installed as the
// tool buttons' Map_Prefs).
void OpenMapPreferences(uint16_t windowType);
// The window's "&Ok": applies the edits; owns and deletes the command.
void ApplyMapPrefs(CommandMessage* command);
