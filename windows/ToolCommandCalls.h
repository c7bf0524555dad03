// ToolCommandCalls.h: the windows that the commands of the tool buttons open
// and that live above this layer or come later: the map preferences window,
// the formation window, the sensor dialog and the formation window
// preferences. Their owners install them at start-up; until then each call
// does nothing.
#pragma once

#include <cstdint>

#include "core/Seam.h"

class UI_WIDGET;

struct ToolCommandCalls {
    // Opens the map preferences window for the map window of that type.
    void (*mapPrefs)(uint16_t windowType) = nullptr;
    // Opens a formation window for the group of the unit, placed relative to
    // window (never null).
    void (*openFormationWindow)(UI_WIDGET* window, uint16_t unitID) = nullptr;
    // Opens the sensor dialog in mode (1: the selected units, 2: their
    // stations), with a window type and a signed byte that mode 3 uses.
    void (*openSensorDialog)(int32_t mode, uint16_t windowType, int8_t value) = nullptr;
    // Opens the "Formation Window Preferences" dialog for the formation
    // window of that type.
    void (*openFormationPreferences)(uint16_t windowType) = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<ToolCommandCalls>& ToolCommandCallsSeam();

// Each installed call; nothing when none is installed.
void Map_Prefs(uint16_t windowType);
void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID);
void OpenSensorDialog(int32_t mode, uint16_t windowType, int8_t value);
void OpenFormationPreferences(uint16_t windowType);
