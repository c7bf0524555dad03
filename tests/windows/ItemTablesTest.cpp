// Tests of the item tables: every table's shape against the dialog it
// builds (item counts by kind, first and last texts), the ids without a table,
// and the pairing of the mode switches.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>

#include "windows/ItemTableEntry.h"
#include "windows/ItemTables.h"
#include "windows/MapColourTable.h"

namespace {

// No table is near this long: a walk that reaches it has missed its end.
constexpr int MAX_RECORDS = 400;

// The shape of one window's table, counted from the dialog's layout.
struct Shape {
    uint16_t id;
    int radio, checkBox, textField, integerField, bigNumber, list, label, ok, cancel, nextColumn, halfLine, separator;
    const char* firstText;
    const char* lastText;
};

const Shape SHAPES[] = {
    // id radio check text int  big list label ok cancel column half sep  first text, last text
    { 1,  0,  3, 0,  0, 0, 0,  0, 1, 1,  2,  0, 0, "Coastlines", "&Cancel"},
    { 2,  4,  1, 0, 13, 0, 0, 13, 1, 1,  5, 29, 0, "Start Date       (dd/mm/yyyy):", "&Cancel"},
    { 3,  7,  0, 0,  0, 0, 0,  0, 1, 1,  1, 19, 0, "Aircraft (airborne)", "&Cancel"},
    { 4,  8, 19, 1,  0, 0, 0,  7, 1, 1,  2, 13, 0, "              Window Name:", "&Cancel"},
    { 5,  0,  0, 0, 23, 0, 0, 46, 1, 1,  9,  0, 1, " ", " "},
    { 6,  8,  0, 0,  0, 0, 0,  0, 1, 1,  1,  4, 0, "1  Second", "&Cancel"},
    { 7,  0,  0, 0, 19, 0, 0, 15, 1, 1,  5, 32, 1, " ", " "},
    { 8,  0,  0, 0, 30, 0, 0, 32, 1, 1,  8, 22, 1, " ", " "},
    { 9,  0,  0, 0, 23, 0, 0, 27, 1, 1,  5, 14, 1, " ", " "},
    {10,  0,  0, 1,  0, 0, 0,  1, 1, 1,  1,  8, 0, "Enter New Palette Name:", "&Cancel"},
    {11,  5,  1, 0,  3, 0, 0, 23, 1, 1,  1,  2, 0, "Navigation Sweep Angle(4 - 500)", "&Cancel"},
    {12,  0,  0, 0,  0, 0, 1,  4, 1, 1,  3, 26, 0, " ", " "},
    {14,  0,  0, 1,  0, 0, 0,  0, 1, 1,  1,  6, 0, "&Ok", "&Cancel"},
    {15, 12,  0, 0, 16, 0, 0, 12, 1, 1,  7,  2, 0, "", "0..100"},
    {16,  0,  0, 0,  4, 0, 0,  4, 1, 1,  1,  2, 0, " Active Duration", "&Cancel"},
    {17,  0,  0, 0,  0, 0, 1, 16, 1, 1,  1,  3, 0, "Set sensors:", "&Cancel"},
    {18,  2, 13, 0,  0, 0, 0, 20, 1, 1,  3, 15, 0, "Staff Handles:", "&Cancel"},
    {19,  0, 32, 0,  0, 0, 0,  8, 1, 1,  4,  0, 0, "General Exclusion", "&Cancel"},
    {20,  5,  4, 0,  0, 0, 0,  4, 1, 1,  1,  6, 0, "Game Preferences", "&Cancel"},
    {21,  0,  0, 0, 21, 0, 0, 24, 1, 1,  7, 32, 1, " ", " "},
    {24,  0,  0, 0,  2, 0, 0,  2, 1, 1,  1,  2, 0, "Aggressiveness:", "&Cancel"},
    {25,  0,  1, 0,  3, 0, 0,  1, 1, 1,  3,  6, 0, "Scenario Duration  (dd:hh:mm):", "&Ok"},
    {27,  5,  7, 0,  0, 0, 0,  4, 1, 1,  1,  4, 0, "Detection Settings:", "&Cancel"},
    {28,  0,  0, 0,  0, 0, 0,  1, 1, 1,  2, 16, 0, "&Ok", "&Cancel"},
    {29, 21,  2, 1,  3, 0, 0, 22, 1, 1,  8, 22, 0, "Operation:", ""},
    {30,  3,  0, 0,  0, 0, 0,  0, 1, 1,  1,  4, 0, "Sprint-Drift", "&Cancel"},
    {31,  5,  0, 0,  0, 0, 0,  0, 1, 1,  1,  4, 0, "CAP", "&Cancel"},
    {32,  3,  0, 0,  0, 0, 0,  0, 1, 1,  1,  2, 0, "CAP", "&Cancel"},
    {33,  4,  0, 0,  0, 0, 0,  0, 1, 1,  1,  2, 0, "AEW", "&Cancel"},
    {34,  0, 21, 0,  0, 0, 0,  4, 1, 1,  1,  8, 0, "Land Boundaries", "&Cancel"},
    {35,  0,  0, 1,  3, 0, 0,  3, 1, 1,  5, 18, 0, "Showtime (dd:hh:mm):", "&Cancel"},
    {37,  0,  0, 0,  0, 0, 0, 47, 0, 1,  5, 10, 0, "Coastlines    ", " "},
    {38,  0,  0, 0,  0, 0, 0, 62, 0, 1,  7, 21, 0, "Icon Color    ", " "},
    {39,  0,  0, 0,  0, 0, 0, 44, 0, 1,  5,  5, 0, "Scattered Clouds ", " "},
    {40,  0,  0, 0,  6, 0, 0,  2, 1, 1,  3,  0, 0, "Date", "&Cancel"},
    {41,  5,  6, 0,  0, 0, 0,  4, 1, 1,  1,  5, 0, "Detection Settings:", "&Cancel"},
};

const std::set<int16_t> KNOWN_CODES = {
    ITEM_RADIO, ITEM_TEXT_FIELD, ITEM_INTEGER_FIELD, ITEM_LABEL, ITEM_LIST, ITEM_NEXT_COLUMN, ITEM_END, ITEM_OK,
    ITEM_CANCEL, ITEM_HALF_LINE, ITEM_SEPARATOR, ITEM_LIST_SINGLE, ITEM_BIGNUM_FIELD, ITEM_NUMERIC_MODE_ON,
    ITEM_NUMERIC_MODE_OFF, ITEM_CONFIRMS_MODE_ON, ITEM_CONFIRMS_MODE_OFF, ITEM_LABEL_MODE_ON, ITEM_LABEL_MODE_OFF,
    ITEM_CHECK_BOX,
};

// The number of records of a table before its end record; -1 when no end
// comes within MAX_RECORDS.
int LengthOf(const ItemTableEntry* table)
{
    for (int i = 0; i < MAX_RECORDS; ++i)
        if (table[i].code == ITEM_END)
            return i;
    return -1;
}

TEST(ItemTablesTest, EveryTableHasTheShapeOfItsDialog)
{
    for (const Shape& want : SHAPES) {
        SCOPED_TRACE("window " + std::to_string(want.id));
        const ItemTableEntry* table = ItemTableOf(want.id);
        ASSERT_NE(table, nullptr);
        const int length = LengthOf(table);
        ASSERT_GE(length, 0) << "no end record";

        std::map<int16_t, int> count;
        const char* first = nullptr;
        const char* last = nullptr;
        for (int i = 0; i <= length; ++i) {
            const ItemTableEntry& entry = table[i];
            SCOPED_TRACE("record " + std::to_string(i));
            EXPECT_TRUE(KNOWN_CODES.count(entry.code)) << "code " << entry.code;
            EXPECT_EQ(entry.reserved, 0);
            ++count[entry.code];
            if (entry.text != nullptr) {
                if (first == nullptr)
                    first = entry.text;
                last = entry.text;
            }
            // What the builder needs of each item: a caption where one is
            // shown, a group for a radio item, a width for what it sizes.
            switch (entry.code) {
            case ITEM_RADIO:
                EXPECT_NE(entry.text, nullptr);
                EXPECT_GT(entry.a, 0);
                break;
            case ITEM_CHECK_BOX:
                EXPECT_NE(entry.text, nullptr);
                break;
            case ITEM_OK:
            case ITEM_CANCEL:
                EXPECT_NE(entry.text, nullptr);
                EXPECT_GT(entry.a, 0);
                break;
            case ITEM_TEXT_FIELD:
            case ITEM_LIST:
            case ITEM_LIST_SINGLE:
                EXPECT_GT(entry.a, 0);
                EXPECT_GT(entry.b, 0);
                break;
            case ITEM_INTEGER_FIELD:
            case ITEM_BIGNUM_FIELD:
                EXPECT_NE(entry.text, nullptr);
                EXPECT_GT(entry.a, 0);
                break;
            default:
                break;
            }
        }
        EXPECT_EQ(count[ITEM_END], 1);
        EXPECT_EQ(count[ITEM_RADIO], want.radio);
        EXPECT_EQ(count[ITEM_CHECK_BOX], want.checkBox);
        EXPECT_EQ(count[ITEM_TEXT_FIELD], want.textField);
        EXPECT_EQ(count[ITEM_INTEGER_FIELD], want.integerField);
        EXPECT_EQ(count[ITEM_BIGNUM_FIELD], want.bigNumber);
        EXPECT_EQ(count[ITEM_LIST] + count[ITEM_LIST_SINGLE], want.list);
        EXPECT_EQ(count[ITEM_LABEL], want.label);
        EXPECT_EQ(count[ITEM_OK], want.ok);
        EXPECT_EQ(count[ITEM_CANCEL], want.cancel);
        EXPECT_EQ(count[ITEM_NEXT_COLUMN], want.nextColumn);
        EXPECT_EQ(count[ITEM_HALF_LINE], want.halfLine);
        EXPECT_EQ(count[ITEM_SEPARATOR], want.separator);
        ASSERT_NE(first, nullptr);
        EXPECT_STREQ(first, want.firstText);
        EXPECT_STREQ(last, want.lastText);
    }
}

TEST(ItemTablesTest, OnlyTheIdsWithoutADialogAnswerNull)
{
    std::set<uint16_t> withTable;
    for (const Shape& shape : SHAPES)
        withTable.insert(shape.id);
    withTable.insert(26);
    for (uint16_t id = 0; id <= ITEM_TABLE_LAST_ID + 1; ++id) {
        SCOPED_TRACE("window " + std::to_string(id));
        EXPECT_EQ(ItemTableOf(id) != nullptr, withTable.count(id) == 1);
    }
    for (const uint16_t id : {13, 22, 23, 36, 0, 42, 0xFFFF})
        EXPECT_EQ(ItemTableOf(id), nullptr) << "window " << id;
    EXPECT_EQ(ItemTableOf(26), ItemTableOf(14));
}

// Every mode switched on is switched off again before it is switched on once
// more and before the table ends, so that no mode leaks into the items after
// its run; and an off never comes without its on.
TEST(ItemTablesTest, ModeSwitchesComeInPairs)
{
    const std::map<int16_t, int16_t> OFF_OF = {
        {ITEM_NUMERIC_MODE_ON, ITEM_NUMERIC_MODE_OFF},
        {ITEM_CONFIRMS_MODE_ON, ITEM_CONFIRMS_MODE_OFF},
        {ITEM_LABEL_MODE_ON, ITEM_LABEL_MODE_OFF},
    };
    for (uint16_t id = 1; id <= ITEM_TABLE_LAST_ID; ++id) {
        const ItemTableEntry* table = ItemTableOf(id);
        if (table == nullptr)
            continue;
        SCOPED_TRACE("window " + std::to_string(id));
        const int length = LengthOf(table);
        ASSERT_GE(length, 0);
        std::map<int16_t, bool> on;
        for (int i = 0; i < length; ++i) {
            const int16_t code = table[i].code;
            for (const auto& [onCode, offCode] : OFF_OF) {
                if (code == onCode) {
                    EXPECT_FALSE(on[onCode]) << "on twice at record " << i;
                    on[onCode] = true;
                } else if (code == offCode) {
                    EXPECT_TRUE(on[onCode]) << "off without on at record " << i;
                    on[onCode] = false;
                }
            }
        }
        for (const auto& [onCode, isOn] : on)
            EXPECT_FALSE(isOn) << "mode " << onCode << " still on at the end";
    }
}

// Between the switches sit only the items each mode changes: colour number
// fields, a confirming text field, colour labels; a plain integer field or
// label never falls inside a run.
TEST(ItemTablesTest, ModeRunsHoldOnlyTheirOwnItems)
{
    const std::map<int16_t, int16_t> ITEM_OF = {
        {ITEM_NUMERIC_MODE_ON, ITEM_INTEGER_FIELD},
        {ITEM_CONFIRMS_MODE_ON, ITEM_TEXT_FIELD},
        {ITEM_LABEL_MODE_ON, ITEM_LABEL},
    };
    for (uint16_t id = 1; id <= ITEM_TABLE_LAST_ID; ++id) {
        const ItemTableEntry* table = ItemTableOf(id);
        if (table == nullptr)
            continue;
        SCOPED_TRACE("window " + std::to_string(id));
        int16_t within = 0;
        for (int i = 0; i < MAX_RECORDS && table[i].code != ITEM_END; ++i) {
            const int16_t code = table[i].code;
            if (ITEM_OF.count(code)) {
                within = ITEM_OF.at(code);
            } else if (code == ITEM_NUMERIC_MODE_OFF || code == ITEM_CONFIRMS_MODE_OFF || code == ITEM_LABEL_MODE_OFF) {
                within = 0;
            } else if (within != 0) {
                EXPECT_EQ(code, within) << "record " << i;
            }
        }
    }
}

// What marks the colour dialogs apart from the plain ones: window 5's and
// window 8's number fields are colour numbers from 0 to 255; windows 37 and 38
// show swatches, colour labels over colours of the map's table.
TEST(ItemTablesTest, ColourDialogsUseTheColourItems)
{
    struct Case {
        uint16_t id;
        int colourNumberFields;
        int colourLabels;
    };
    const Case CASES[] = {
        {5, 23, 0}, {7, 19, 0}, {8, 30, 0}, {9, 23, 0}, {21, 21, 0},
        {37, 0, 23}, {38, 0, 30}, {39, 0, 21}, {2, 0, 0}, {15, 0, 0},
    };
    for (const Case& c : CASES) {
        SCOPED_TRACE("window " + std::to_string(c.id));
        const ItemTableEntry* table = ItemTableOf(c.id);
        ASSERT_NE(table, nullptr);
        int numbers = 0, swatches = 0;
        bool numeric = false, labels = false;
        for (int i = 0; i < MAX_RECORDS && table[i].code != ITEM_END; ++i) {
            const ItemTableEntry& entry = table[i];
            numeric = entry.code == ITEM_NUMERIC_MODE_ON ? true : entry.code == ITEM_NUMERIC_MODE_OFF ? false : numeric;
            labels = entry.code == ITEM_LABEL_MODE_ON ? true : entry.code == ITEM_LABEL_MODE_OFF ? false : labels;
            if (numeric && entry.code == ITEM_INTEGER_FIELD) {
                ++numbers;
                EXPECT_STREQ(entry.text, "0..255");
            }
            if (labels && entry.code == ITEM_LABEL)
                ++swatches;
        }
        EXPECT_EQ(numbers, c.colourNumberFields);
        EXPECT_EQ(swatches, c.colourLabels);
    }
}

// The friendly icon colour's label reads like its neighbours, in both
// windows that show it.
TEST(ItemTablesTest, FriendlyUnitLabelIsReadable)
{
    for (const uint16_t id : {8, 38}) {
        SCOPED_TRACE("window " + std::to_string(id));
        const ItemTableEntry* table = ItemTableOf(id);
        ASSERT_NE(table, nullptr);
        int found = 0;
        for (int i = 0; i < MAX_RECORDS && table[i].code != ITEM_END; ++i) {
            if (table[i].text == nullptr)
                continue;
            EXPECT_EQ(std::strstr(table[i].text, "FriEND"), nullptr);
            if (std::strcmp(table[i].text, " Friendly Unit ") == 0) {
                ++found;
                EXPECT_EQ(std::strlen(table[i].text), std::strlen(" Hostile  Unit "));
            }
        }
        EXPECT_EQ(found, 1);
    }
}

// The sonobuoy check boxes of the map and formation preferences spell the
// word right; they used to read "Sonobouy".
TEST(ItemTablesTest, SonobuoyCheckBoxesAreSpeltRight)
{
    struct Row {
        uint16_t id;
        const char* caption;
    };
    const Row rows[] = {{4, "Show Sonobuoys"}, {34, "Sonobuoy Stations"}};
    for (const Row& r : rows) {
        SCOPED_TRACE("window " + std::to_string(r.id));
        const ItemTableEntry* table = ItemTableOf(r.id);
        ASSERT_NE(table, nullptr);
        int found = 0;
        for (int i = 0; i < MAX_RECORDS && table[i].code != ITEM_END; ++i) {
            if (table[i].text == nullptr)
                continue;
            EXPECT_EQ(std::strstr(table[i].text, "ouy"), nullptr) << table[i].text;
            if (table[i].code == ITEM_CHECK_BOX && std::strcmp(table[i].text, r.caption) == 0)
                ++found;
        }
        EXPECT_EQ(found, 1);
    }
}

// A colour label draws entries of the map's colour table: both of its indexes
// name one (an index beyond the table would show entry 0's colours instead of
// the setting the window stands for), and a plain label carries no indexes.
TEST(ItemTablesTest, ColourLabelsNameEntriesOfTheMapColourTable)
{
    for (uint16_t id = 1; id <= ITEM_TABLE_LAST_ID; ++id) {
        const ItemTableEntry* table = ItemTableOf(id);
        if (table == nullptr)
            continue;
        SCOPED_TRACE("window " + std::to_string(id));
        bool labelMode = false;
        for (int i = 0; i < MAX_RECORDS && table[i].code != ITEM_END; ++i) {
            const ItemTableEntry& entry = table[i];
            labelMode = entry.code == ITEM_LABEL_MODE_ON ? true : entry.code == ITEM_LABEL_MODE_OFF ? false : labelMode;
            if (entry.code != ITEM_LABEL)
                continue;
            SCOPED_TRACE("record " + std::to_string(i));
            if (labelMode) {
                EXPECT_GE(entry.a, 0);
                EXPECT_LT(entry.a, MAP_COLOUR_ENTRIES);
                EXPECT_GE(entry.b, 0);
                EXPECT_LT(entry.b, MAP_COLOUR_ENTRIES);
            } else {
                EXPECT_EQ(entry.a, 0);
                EXPECT_EQ(entry.b, 0);
            }
        }
    }
}

} // namespace
