// MapWindowState.h: the map windows' state that the dialogs and picture
// buttons of the map windows read and write: the map window the user last
// worked in, the path-keeping word, the zone-edit byte and the point of the
// last map click a pick took. The rest of the map selection, with the
// display's pick slot and the remembered window and button of a pick, is
// the bridge's (bridge/InterfaceState.h). Nothing here is saved.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class ToolBarWindow;

// The map window the user last worked in; null: none (and then the unit
// status window and the dialogs that need a map show nothing).
extern ToolBarWindow* gActiveMapWindow;
// Non-zero while the map windows keep the edited path (gCurrentPath) when a
// zone drawing starts or ends; 0: the zone drawing frees it.
extern uint16_t gKeepEditPath;
// Set to 1 when a threat zone was created, changed or deleted, so that the
// map windows redraw their zones.
extern uint8_t gZoneEdited;
// Where the map click that a pick takes fell (see windows/PanelPicks.h).
extern LatLonPoint gPickPoint;
