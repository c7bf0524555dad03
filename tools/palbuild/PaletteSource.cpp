// PaletteSource.cpp: reading a palette set's source and making its changes.
#include "PaletteSource.h"

#include <array>
#include <charconv>
#include <sstream>
#include <string_view>

#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"

namespace {

// The keys of a record's fields, in file order.
constexpr std::array<std::string_view, 10> FIELD_KEYS = {"fill", "attr1", "attr2", "pattern", "fg",
                                                         "bg",   "fg2",   "bg2",   "fg16",    "bg16"};

// Accepts a text only when from_chars stops exactly at its end, so "12x", "+5" and an empty text
// fail, as does a number too large for int32_t. "-3" passes, so callers must check the range
// themselves.
bool ReadNumber(std::string_view text, int32_t& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    return failure == std::errc() && stop == end && !text.empty();
}

// Turns a position in FIELD_KEYS into the member it names; the cases must keep the order of that
// array, or a key would change the wrong field. Callers pass 0 to 9, and 9 takes the default
// branch.
int32_t& Field(UI_COLOUR_ENTRY& record, int32_t field)
{
    switch (field) {
    case 0: return record.carried[0];
    case 1: return record.carried[1];
    case 2: return record.carried[2];
    case 3: return record.fillPattern;
    case 4: return record.foreground256;
    case 5: return record.background256;
    case 6: return record.foreground2;
    case 7: return record.background2;
    case 8: return record.foreground16;
    default: return record.background16;
    }
}

// What remains of the record count after the one screen record and the map entries: with 77 map
// entries, a count of 115 leaves 37 rows, indexes 0 to 36.
int32_t WindowRows()
{
    return PaletteRecordCount() - 1 - MAP_COLOUR_ENTRIES;
}

// Reads one line's words after the table word into changes; false with why.
bool ReadLine(std::istringstream& words, const std::string& table, int32_t line,
              std::vector<PaletteChange>& changes, std::string& why)
{
    PaletteChange change;
    change.line = line;
    // Stays 0 for the screen table, which has a single record: no index word is read then, and
    // change.index keeps its 0.
    int32_t limit = 0;   // indexes below it
    if (table == "screen") {
        change.table = PaletteChange::Table::SCREEN;
    } else if (table == "window") {
        change.table = PaletteChange::Table::WINDOW;
        limit = WindowRows();
    } else if (table == "map") {
        change.table = PaletteChange::Table::MAP;
        limit = MAP_COLOUR_ENTRIES;
    } else {
        why = "unknown table \"" + table + "\" (screen, window or map)";
        return false;
    }
    if (limit > 0) {
        std::string index;
        // A missing word leaves index empty, and the message then drops its ", not" part. In
        // "window fg=3" the pair is taken for the index and refused.
        if (!(words >> index) || !ReadNumber(index, change.index) || change.index < 0 || change.index >= limit) {
            why = table + " needs an index 0 to " + std::to_string(limit - 1) + (index.empty() ? "" : ", not " + index);
            return false;
        }
    }
    size_t fields = 0;
    for (std::string pair; words >> pair; ++fields) {
        const size_t equals = pair.find('=');
        // Without '=' equals is npos and the key is the whole word; the npos test below refuses it
        // even when it spells a key, as a bare "fg" does.
        const std::string_view key = std::string_view(pair).substr(0, equals);
        size_t field = 0;
        while (field < FIELD_KEYS.size() && FIELD_KEYS[field] != key)
            ++field;
        if (equals == std::string::npos || field == FIELD_KEYS.size()) {
            why = "\"" + pair + "\" is no key=value of fill, attr1, attr2, pattern, fg, bg, fg2, bg2, fg16, bg16";
            return false;
        }
        // One change serves the whole line, with only field and value replaced: "map 4 fg=1 bg=2"
        // appends two changes for entry 4, fields 4 and 5.
        change.field = static_cast<int32_t>(field);
        if (!ReadNumber(std::string_view(pair).substr(equals + 1), change.value) || change.value < 0 ||
            change.value > COLOUR_VALUE_LIMIT) {
            why = "\"" + pair + "\": the value must be 0 to 255";
            return false;
        }
        // Pairs before a faulty one stay in the list; that is harmless because ReadPaletteSource
        // passes a list it drops on failure.
        changes.push_back(change);
    }
    if (fields == 0) {
        why = "no key=value after " + table;
        return false;
    }
    return true;
}

}  // namespace

bool ReadPaletteSource(std::istream& in, std::vector<PaletteChange>& changes, std::string& error)
{
    // Gathers the changes apart, so that a fault on a late line leaves the caller's list
    // untouched.
    std::vector<PaletteChange> read;
    int32_t number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // The remark is cut before the line is split, so the pairs ahead of '#' still count. A
        // carriage return at the line's end is white space to >> and needs no step of its own.
        const size_t remark = line.find('#');
        if (remark != std::string::npos)
            line.erase(remark);
        std::istringstream words(line);
        std::string table;
        if (!(words >> table))
            continue;
        std::string why;
        if (!ReadLine(words, table, number, read, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // getline ends the loop both at the end of the source and on a read error; only bad() tells
    // them apart. The line that failed was not counted, hence number + 1.
    if (in.bad()) {
        error = "line " + std::to_string(number + 1) + ": the source could not be read";
        return false;
    }
    changes.insert(changes.end(), read.begin(), read.end());
    return true;
}

// Changes are made in list order, so the last one to a field wins; palbuild puts the shared
// changes first so that a set's own override them. Indexes are used as they stand, relying on the
// ranges ReadLine enforced.
void ApplyPaletteChanges(const std::vector<PaletteChange>& changes)
{
    for (const PaletteChange& change : changes) {
        UI_COLOUR_ENTRY* record = &ScreenColourRecord;
        if (change.table == PaletteChange::Table::WINDOW)
            record = &UI_DEFAULT_COLOUR_TABLE[change.index].colours;
        else if (change.table == PaletteChange::Table::MAP)
            record = &MapColourTable[change.index];
        Field(*record, change.field) = change.value;
    }
}
