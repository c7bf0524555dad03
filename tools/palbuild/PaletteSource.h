// PaletteSource.h: the readable source of one default palette set, the
// changes it makes to the built-in colour tables. One change a line:
//
//   screen key=value...          the screen record
//   window ROW key=value...      a row of the window table, 0 to 36
//   map ENTRY key=value...       an entry of the map table, 0 to 76
//
// Keys, one for each field of a colour record: fill (the fill byte), attr1,
// attr2, pattern, fg, bg (the colours of 256-colour screens), fg2, bg2,
// fg16, bg16; every value 0 to 255. Fields a line does not name keep their
// built-in values. '#' starts a remark to the line's end; blank lines are
// skipped. A source without changes is the built-in set.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "widgets/EventColourTables.h"

struct PaletteChange {
    enum class Table : uint8_t { SCREEN, WINDOW, MAP };
    Table table = Table::SCREEN;
    int32_t index = 0;                    // row or entry; 0 for the screen
    int32_t field = 0;                    // 0 the fill byte, 1 to 9 values 1 to 9
    int32_t value = 0;                    // 0 to 255
    int32_t line = 0;                     // in the source, from 1
};

// Reads a source, appending its changes; false with "line N: why" in error
// at the first fault, and changes then as they were.
bool ReadPaletteSource(std::istream& in, std::vector<PaletteChange>& changes, std::string& error);

// Makes the changes to ScreenColourRecord, the window table
// (UI_DEFAULT_COLOUR_TABLE) and MapColourTable.
void ApplyPaletteChanges(const std::vector<PaletteChange>& changes);
