// MapSymbolCalls.cpp: the window-side drawing operations, forwarded to the
// installed calls.
#include "bridge/MapSymbolCalls.h"

namespace {
// Replaced as a whole, not merged: a pointer left null in a new set turns that operation off.
MapSymbolCalls gCalls;
}  // namespace

MapSymbolCalls SetMapSymbolCalls(const MapSymbolCalls& calls)
{
    // Copied before the overwrite, so a caller can pass it back later to restore the earlier set.
    const MapSymbolCalls previous = gCalls;
    gCalls = calls;
    return previous;
}

namespace ui2game {

void DrawMapIcon(const MapSymbolRecord& record)
{
    if (gCalls.drawMapIcon != nullptr)
        gCalls.drawMapIcon(record);
}

void DrawRangeArc(uint16_t unitID, int32_t range, const XYRect& visible, int16_t colour)
{
    if (gCalls.drawRangeArc != nullptr)
        gCalls.drawRangeArc(unitID, range, visible, colour);
}

bool IsInMapIdList(uint16_t id)
{
    // With no call installed, DrawReferencePoints gets false and uses the unselected icon.
    return gCalls.isInMapIdList != nullptr && gCalls.isInMapIdList(id);
}

}  // namespace ui2game
