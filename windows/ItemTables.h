// ItemTables.h: the item tables of the table-driven dialogs, one per window
// id from 1 to 41, as static data. Each ends with an ITEM_END record.
#pragma once

#include <cstdint>

#include "windows/ItemTableEntry.h"

// The highest window id that may have a table.
constexpr uint16_t ITEM_TABLE_LAST_ID = 41;

// The table of window id windowId; null for the ids without one (13, 22, 23,
// 36) and for ids outside 1..ITEM_TABLE_LAST_ID. Window 26 shares the table
// of window 14.
const ItemTableEntry* ItemTableOf(uint16_t windowId);
