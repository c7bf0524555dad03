// UnitClassPanes.h: the text the database viewer shows for a ship,
// submarine or aircraft class: a few lines of figures from the class record
// and, after an empty line, the class's description text. The record comes
// from the scenario's table, else from the database files through the
// viewer's tables; gRecordFromFiles tells which.
#pragma once

#include <cstdint>

// Each clears the whole buffer of `size` bytes, writes the pane and answers
// true; a class in neither table set answers false with the buffer empty.
// The text is always zero-terminated within the buffer; a description that
// does not fit is cut, and a missing one gives the kind's not-found line.
bool ShipDataText(uint16_t recordID, char* buffer, uint16_t size);
bool SubDataText(uint16_t recordID, char* buffer, uint16_t size);
bool PlaneDataText(uint16_t recordID, char* buffer, uint16_t size);
