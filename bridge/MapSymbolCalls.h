// MapSymbolCalls.h: the three window-side operations the unit drawing uses
// (the symbol, the range ring and the map's id list of the main map
// window), declared here for the drawing. Until the window-side services
// provide them they forward to MapSymbolCalls, installed by the map window
// (tests install a recorder); without it nothing is drawn and no id is
// listed.
#pragma once

#include <cstdint>

#include "bridge/MapSymbolRecord.h"
#include "core/XYRect.h"

struct MapSymbolCalls {
    void (*drawMapIcon)(const MapSymbolRecord& record) = nullptr;
    void (*drawRangeArc)(uint16_t unitID, int32_t range, const XYRect& visible, int16_t colour) = nullptr;
    bool (*isInMapIdList)(uint16_t id) = nullptr;
};

// Installs the calls; returns the ones they replace.
MapSymbolCalls SetMapSymbolCalls(const MapSymbolCalls& calls);

namespace ui2game {
// Has the main map window draw the symbol.
void DrawMapIcon(const MapSymbolRecord& record);
// The range ring (distance units) round the unit, within the visible part.
void DrawRangeArc(uint16_t unitID, int32_t range, const XYRect& visible, int16_t colour);
// True when the main map window lists the id.
bool IsInMapIdList(uint16_t id);
}  // namespace ui2game
