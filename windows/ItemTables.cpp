// ItemTables.cpp: the item tables of the table-driven dialogs, written in
// record order. The texts are the dialogs' own, spaces included.
#include "windows/ItemTables.h"

#include <cstddef>

namespace {

// Shorthands that keep each table one item a line.
constexpr ItemTableEntry Label(const char* text) { return {ITEM_LABEL, 0, text, 0, 0}; }
// The group goes in the fourth slot, where fields and buttons carry their width. All eight rungs
// of WINDOW_6 pass 10 although a column break splits them; the 10 given to Ok there is a width and
// has nothing to do with that group.
constexpr ItemTableEntry Radio(const char* caption, int16_t group) { return {ITEM_RADIO, 0, caption, group, 0}; }
constexpr ItemTableEntry CheckBox(const char* caption) { return {ITEM_CHECK_BOX, 0, caption, 0, 0}; }
// The bounds travel as text, such as "-90..89", in the slot that holds a caption elsewhere, so the
// compiler cannot check them. Table order also fixes the order of the command's arguments: in
// WINDOW_2 the first column of fields gives day, hour and duration days, and the month comes only
// after the four map edges.
constexpr ItemTableEntry IntegerField(const char* range, int16_t width) { return {ITEM_INTEGER_FIELD, 0, range, width, 0}; }
constexpr ItemTableEntry TextField(const char* initial, int16_t width, int16_t maximum)
{
    // The one helper that fills both numeric slots. Both are int16_t, so swapping width and
    // maximum would still compile; WINDOW_14 passes 20 and 32. The initial text may be null, as it
    // is there.
    return {ITEM_TEXT_FIELD, 0, initial, width, maximum};
}
constexpr ItemTableEntry Ok(int16_t width) { return {ITEM_OK, 0, "&Ok", width, 0}; }
constexpr ItemTableEntry Cancel(int16_t width) { return {ITEM_CANCEL, 0, "&Cancel", width, 0}; }
// A record that is only its code: the text is null and both numbers are 0.
constexpr ItemTableEntry Code(int16_t code) { return {code, 0, nullptr, 0, 0}; }
constexpr ItemTableEntry NEXT_COLUMN = Code(ITEM_NEXT_COLUMN);
// Each column brings its own spacers, so buttons in different columns line up only if the counts
// agree: WINDOW_28 puts seven before Ok and seven before Cancel. Changing the spacing in one
// column means changing the others.
constexpr ItemTableEntry HALF_LINE = Code(ITEM_HALF_LINE);
// TABLES keeps bare pointers without lengths, so this record is all that tells a reader where a
// table stops.
constexpr ItemTableEntry END = Code(ITEM_END);
// Used as a bracket with CONFIRMS_OFF: in WINDOW_14 the pair encloses the text field alone, so
// their places in the table matter.
constexpr ItemTableEntry CONFIRMS_ON = Code(ITEM_CONFIRMS_MODE_ON);
constexpr ItemTableEntry CONFIRMS_OFF = Code(ITEM_CONFIRMS_MODE_OFF);

// Scenario parameters: dates, times, duration, map edges, projection.
constexpr ItemTableEntry WINDOW_2[] = {
    Label("Start Date       (dd/mm/yyyy):"),
    Label("Start Time         (hh:mm:ss):"),
    Label("Scenario Duration  (dd:hh:mm):"),
    HALF_LINE, HALF_LINE,
    Label("Northern Latitude(-89..90)   :"),
    Label("Southern Latitude(-90..89)   :"),
    Label("Eastern Longitude(-179..180) :"),
    Label("Western Longitude(-180..179) :"),
    HALF_LINE,
    Radio("Miller Cylindrical  (0,0)", 10),
    Radio("Miller Cylindrical  (0,180)", 10),
    Radio("Cassini/North Polar (90,0)", 10),
    Radio("Cassini/South Polar (-90,0)", 10),
    HALF_LINE,
    CheckBox("Computer Generated Weather"),
    HALF_LINE,
    Ok(10),
    NEXT_COLUMN,
    IntegerField("0..31", 7),
    IntegerField("0..23", 7),
    IntegerField("0..1000", 7),
    HALF_LINE, HALF_LINE,
    IntegerField("-89..90", 7),
    IntegerField("-90..89", 7),
    IntegerField("-179..180", 7),
    IntegerField("-180..179", 7),
    NEXT_COLUMN,
    Label("/"),
    Label(":"),
    Label(":"),
    NEXT_COLUMN,
    IntegerField("1..12", 7),
    IntegerField("0..59", 7),
    IntegerField("0..59", 7),
    NEXT_COLUMN,
    Label("/"),
    Label(":"),
    Label(":"),
    NEXT_COLUMN,
    IntegerField("1900..2155", 7),
    IntegerField("0..59", 7),
    IntegerField("0..59", 7),
    HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE,
    HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE,
    Cancel(10),
    END,
};

// Time compression: the ladder's eight rungs.
constexpr ItemTableEntry WINDOW_6[] = {
    Radio("1  Second", 10),
    Radio("5  Seconds", 10),
    Radio("15 Seconds", 10),
    Radio("30 Seconds", 10),
    HALF_LINE, HALF_LINE,
    Ok(10),
    NEXT_COLUMN,
    Radio("1  Minute", 10),
    Radio("5  Minutes", 10),
    Radio("15 Minutes", 10),
    Radio("30 Minutes", 10),
    HALF_LINE, HALF_LINE,
    Cancel(10),
    END,
};

// A name entry; window 26 shares it.
constexpr ItemTableEntry WINDOW_14[] = {
    HALF_LINE,
    CONFIRMS_ON,
    TextField(nullptr, 20, 32),
    CONFIRMS_OFF,
    HALF_LINE,
    Ok(10),
    NEXT_COLUMN,
    HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE,
    Cancel(10),
    END,
};

// The load, resign and exit confirmations.
constexpr ItemTableEntry WINDOW_28[] = {
    HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE,
    Ok(10),
    NEXT_COLUMN,
    HALF_LINE, HALF_LINE,
    Label("Are you sure?"),
    NEXT_COLUMN,
    HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE, HALF_LINE,
    Cancel(10),
    END,
};

// By window id; null where an id has no table.
constexpr const ItemTableEntry* TABLES[ITEM_TABLE_LAST_ID + 1] = {
    nullptr,                                    // 0: no window
    nullptr, WINDOW_2, nullptr, nullptr, nullptr, WINDOW_6, nullptr, nullptr, nullptr, nullptr,    // 1-10
    nullptr, nullptr, nullptr, WINDOW_14, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,    // 11-20
    nullptr, nullptr, nullptr, nullptr, nullptr, WINDOW_14, nullptr, WINDOW_28, nullptr, nullptr,  // 21-30
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,      // 31-40
    nullptr,                                                                                       // 41
};

} // namespace

// The answer points into constant static data: it stays valid for the whole run and is not the
// caller's to free. Windows 14 and 26 get the same pointer, so it does not identify a window.
const ItemTableEntry* ItemTableOf(uint16_t windowId)
{
    // The id is unsigned, so one test is enough: -1 converted to uint16_t arrives as 65535 and is
    // refused. TABLES has 42 slots, which makes 41 the last valid index.
    if (windowId > ITEM_TABLE_LAST_ID)
        return nullptr;
    // The position in TABLES is the id, so an entry inserted or dropped there shifts every id
    // after it. Id 0 needs no test because its slot is null.
    return TABLES[windowId];
}
