// ItemTableEntry.h: ItemTableEntry, one static record of the item tables from
// which the table-driven dialogs are built, and the item codes it carries.
// The tables themselves are in ItemTables.h; the builder in ItemTableWindow.h.
#pragma once

#include <cstdint>

// Item codes. Any other code adds nothing to a window.
enum ItemCode : int16_t {
    ITEM_RADIO = 1,            // radio item: text caption, a radio group
    ITEM_TEXT_FIELD = 2,       // one-line text field: text initial, a width, b maximum length
    ITEM_INTEGER_FIELD = 3,    // integer field (colour number field in numeric mode): text range, a width, b initial
    ITEM_LABEL = 4,            // label (colour label in label mode: a text colour, b background)
    ITEM_LIST = 7,             // list of style 3 with a scroll bar: a width, b rows
    ITEM_NEXT_COLUMN = 8,
    ITEM_END = 9,              // ends every table; sets the window size
    ITEM_OK = 0x0B,            // OK button: text caption, a width
    ITEM_CANCEL = 0x0C,        // Cancel button: text caption, a width
    ITEM_HALF_LINE = 0x0D,
    ITEM_SEPARATOR = 0x0E,
    ITEM_LIST_SINGLE = 0x0F,   // list of style 1 with a scroll bar: a width, b rows
    ITEM_BIGNUM_FIELD = 0x10,  // big-number field: text range, a width, b initial
    ITEM_NUMERIC_MODE_ON = 0x11,
    ITEM_NUMERIC_MODE_OFF = 0x12,
    ITEM_CONFIRMS_MODE_ON = 0x13,
    ITEM_CONFIRMS_MODE_OFF = 0x14,
    ITEM_LABEL_MODE_ON = 0x15,
    ITEM_LABEL_MODE_OFF = 0x16,
    ITEM_CHECK_BOX = 0x6F,     // check box: text caption
};

struct ItemTableEntry {
    int16_t code;          // an ItemCode
    int16_t reserved;      // 0 in every table
    const char* text;      // label, caption, range text or initial text; null for none
    int16_t a;             // width in characters, radio group or first label byte (by code)
    int16_t b;             // maximum length, initial value, rows or second label byte (by code)
};
