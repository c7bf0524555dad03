// ToolCommandCalls.h: the callers of the windows that the commands of the
// tool buttons open and that live above this layer or come later: the map
// preferences window, the formation window, the sensor dialog and the
// formation window preferences. Their owners install them in WindowsCalls
// (WindowsCalls.h) at start-up; until then each call does nothing.
#pragma once

#include <cstdint>

class UI_WIDGET;

// Each installed call; nothing when none is installed.
void Map_Prefs(uint16_t windowType);
void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID);
void OpenSensorDialog(int32_t mode, uint16_t windowType, int8_t value);
void OpenFormationPreferences(uint16_t windowType);
