// MapWindowState.cpp: the map windows' shared state.
#include "windows/MapWindowState.h"

ToolBarWindow* gActiveMapWindow = nullptr;
uint16_t gKeepEditPath = 0;
uint8_t gZoneEdited = 0;
