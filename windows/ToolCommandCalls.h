// ToolCommandCalls.h: the callers of the windows that the commands of the
// tool buttons open and that live above this layer: the map preferences
// window, the formation window and the formation window preferences. The
// map windows install them in WindowsCalls (WindowsCalls.h) at start-up;
// until then each call does nothing. The sensor dialog, a window of this
// layer, the tool buttons open directly (Sensor1::OpenSensorDialog).
#pragma once

#include <cstdint>

class UI_WIDGET;

// Each installed call; nothing when none is installed.
void Map_Prefs(uint16_t windowType);
void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID);
void OpenFormationPreferences(uint16_t windowType);
