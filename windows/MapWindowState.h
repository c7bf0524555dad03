// MapWindowState.h: the map windows' state that the dialogs and picture
// buttons of the map windows read and write: the map window the user last
// worked in, the path-keeping word and the zone-edit byte. The rest of the
// map selection, with the display's pick slot and the remembered window and
// button of a pick, is the bridge's (bridge/InterfaceState.h); what a pick
// under way keeps for its answer is windows/PendingPicks.h's. Nothing here
// is saved.
#pragma once

#include <cstdint>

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
