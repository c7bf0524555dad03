// Tests of the map windows' display settings: the start values from the INI
// settings, the valid grid increments, the option bits, and the built-in
// colour tables the map drawing and the settings windows rely on.
#include <gtest/gtest.h>

#include <cstdint>

#include "bridge/MapUnitDrawing.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Map_Window.h"
#include "simulation/IniFile.h"
#include "widgets/EventColourTables.h"
#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"

namespace {

// Puts the INI settings back after a test that changes them.
class IniSettingsKept : public testing::Test {
protected:
    // Restoring in the destructor means the settings come back even when a failed assertion leaves
    // the test body early. gIniSettings is global, so a changed value would otherwise carry over
    // into later tests of the same run.
    ~IniSettingsKept() override { gIniSettings = kept_; }

private:
    // The copy is taken while the fixture is built, before the test body runs, so it holds the
    // values from before the first change.
    IniSettings kept_ = gIniSettings;
};

}  // namespace

TEST_F(IniSettingsKept, StartOptionsAlwaysHoldPathsStartBitAndDataLinks)
{
    struct Row { uint32_t ini, start; };
    // Each expected value is the INI value with 0x18880 or-ed in. In the last row 0x1000102 |
    // 0x18880 gives 0x1018982, so bits outside the start set must survive too.
    const Row rows[] = {
        {0x7 | 0x18880, 0x18887},   // no MapPreferences key: borders, ice pack, paths, data links
        {0x18880, 0x18880},         // MapPreferences 0
        {0, 0x18880},               // a value set without the start bits still gets them
        {0x1000102, 0x1018982},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.ini);
        gIniSettings.mapPreferences = r.ini;
        EXPECT_EQ(StartDisplayOptions(), r.start);
        // The options go in through the constructor, so a new window is built for each row. The
        // zero after them is the unit drawing option, which must not pick up any display bits.
        const Map_Window window(0, 22, 640, 458, true, StartDisplayOptions(), 0, StartGridIncrement());
        EXPECT_EQ(window.GetDisplayOptions(), r.start);
        EXPECT_EQ(window.GetUnitDrawingOption(), 0u);
    }
}

TEST_F(IniSettingsKept, StartGridIncrementTakesAnInvalidValueAsNone)
{
    struct Row { uint8_t ini, start; };
    // LatLonIncrement 3 used to reach the window as read.
    const Row rows[] = {{0, 0}, {1, 1}, {5, 5}, {10, 10}, {3, 0}, {255, 0}};
    for (const Row& r : rows) {
        // The cast matters for the trace: a uint8_t would be streamed as a character, not as a
        // number.
        SCOPED_TRACE(static_cast<int>(r.ini));
        gIniSettings.latLonIncrement = r.ini;
        EXPECT_EQ(StartGridIncrement(), r.start);
        // The raw INI value is passed here, not StartGridIncrement(), so the window's own check is
        // tested as well. With 3 both routes must end at 0.
        const Map_Window window(0, 22, 640, 458, true, StartDisplayOptions(), 0, gIniSettings.latLonIncrement);
        EXPECT_EQ(window.GetGridIncrement(), r.start);
    }
}

TEST(MapOptionBits, PairsAndWeatherAreTheirMembers)
{
    // The literals pin the bit positions, which a MapPreferences number in the INI settings
    // depends on: 0x420 is 0x400 and 0x20, 0x880 is 0x800 and 0x80, and 0xE0000 is three
    // neighbouring bits.
    EXPECT_EQ(MapOption::DATA_BLOCKS, 0x420u);
    EXPECT_EQ(MapOption::PATHS, 0x880u);
    EXPECT_EQ(MapOption::WEATHER, 0xE0000u);
    // The bridge's unit drawing reads the same bits.
    EXPECT_EQ(MapOption::ALL_DATA_BLOCKS, DisplayFlag::NAMES);
    EXPECT_EQ(MapOption::CURRENT_DATA_BLOCK, DisplayFlag::SELECTED_NAME);
    EXPECT_EQ(MapOption::ALL_PATHS, DisplayFlag::PATHS);
    EXPECT_EQ(MapOption::DATA_LINKS, DisplayFlag::DATA_LINKS);
    EXPECT_EQ(MapOption::ALWAYS_AT_START,
              MapOption::ALL_PATHS | MapOption::CURRENT_PATH | MapOption::START_BIT | MapOption::DATA_LINKS);
}

TEST(MapOptionAccessors, ReadAndWriteTheFieldOnly)
{
    Map_Window window(0, 0, 100, 100, false, 0u, 0u, 0);
    // All 32 bits are set, so a setter that masked or dropped a bit would show up in the read
    // below.
    window.SetDisplayOptions(0xFFFFFFFFu);
    window.SetUnitDrawingOption(RangeRing::ENDURANCE | RangeRing::SONAR);
    window.SetGridIncrement(GRID_1_DEGREE);
    EXPECT_EQ(window.GetDisplayOptions(), 0xFFFFFFFFu);
    EXPECT_EQ(window.GetUnitDrawingOption(), 0x60u);
    EXPECT_EQ(window.GetGridIncrement(), GRID_1_DEGREE);
    // The scale still being 0 shows that none of the three setters recalculates it.
    EXPECT_EQ(window.mapScale, 0u);
}

TEST(MapColourDefaults, EveryEntryHoldsItsBuiltInColours)
{
    // Foreground and background of each of the 77 entries.
    const int32_t line[] = {1, 2, 7, 8, 15, 1, 1, 4, 14, 5, 6, 9, 10, 11, 12, 12, 12, 12, 12,
                            12, 12, 12, 12, 12, 12, 12, 12};
    for (int32_t index = 0; index < MAP_COLOUR_ENTRIES; ++index) {
        SCOPED_TRACE(index);
        const UI_COLOUR_ENTRY& e = DefaultMapColour(index);
        EXPECT_EQ(e.carried[0], 0x20);   // a blank
        // Entries 27 to 32 set only the 256-colour pair and leave the other colour fields at 0.
        // The tables are read from index 27, so entry 30 takes element 3: foreground 13 on
        // background 15.
        if (index >= 27 && index <= 32) {
            const int32_t foreground[] = {245, 228, 17, 13, 5, 0};
            const int32_t background[] = {245, 228, 17, 15, 15, 15};
            EXPECT_EQ(e.carried[1], 0x11);
            EXPECT_EQ(e.carried[2], 0);
            EXPECT_EQ(e.fillPattern, 1);
            EXPECT_EQ(e.foreground256, foreground[index - 27]);
            EXPECT_EQ(e.background256, background[index - 27]);
            EXPECT_EQ(e.foreground2, 0);
            EXPECT_EQ(e.background2, 0);
            EXPECT_EQ(e.foreground16, 0);
            EXPECT_EQ(e.background16, 0);
            // The expectations below hold for the other entries only; without this jump 0xF1 and
            // 0x70 would fail here.
            continue;
        }
        // Entries 36 to 76 keep this 5. Entries 0 to 26 come from the list above, and 33 to 35 are
        // 1, 4 and 14.
        int32_t colour = 5;
        if (index < 27)
            colour = line[index];
        else if (index >= 33 && index <= 35)
            colour = (index == 33) ? 1 : (index == 34) ? 4 : 14;
        EXPECT_EQ(e.carried[1], 0xF1);
        EXPECT_EQ(e.carried[2], 0x70);
        EXPECT_EQ(e.fillPattern, 1);
        EXPECT_EQ(e.foreground256, colour);
        EXPECT_EQ(e.background256, colour);
        EXPECT_EQ(e.foreground2, 1);
        EXPECT_EQ(e.background2, 0);
        EXPECT_EQ(e.foreground16, 3);
        EXPECT_EQ(e.background16, 0);
    }
}

TEST(WindowColourDefaults, TheEditableRowsStandWhereTheSettingsWindowsLookForThem)
{
    struct Row { int32_t row; uint16_t classId; uint32_t state; };
    // The row number is part of the contract, since inserting a row shifts all those after it.
    // Rows left out of the list, such as 2, 3 and 6, are not tied to a class here.
    const Row rows[] = {
        {0, 0x12, 4},    {1, 0x12, 0},     {4, 2, 0x21},      {5, 2, 0},      {7, 0x83A, 4},
        {8, 0x83A, 0x30}, {9, 0x83A, 0x10}, {10, 0x83A, 0x21}, {11, 0x83A, 0}, {12, 0x3EF, 0},
        {13, 0x3E9, 0},  {14, 0x17, 0},    {15, 0xF, 0},      {16, 0x3ED, 0}, {17, 0x3F1, 0},
        {18, 0x839, 0},  {19, 0xB, 0x30},  {20, 0xB, 0x10},   {21, 1, 1},     {22, 1, 0},
        {23, 0x11, 1},   {24, 0x11, 0},    {32, 0x834, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[r.row].classId, r.classId);
        EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[r.row].stateBits, r.state);
    }
    // 37 rows, then the end row.
    EXPECT_NE(UI_DEFAULT_COLOUR_TABLE[36].classId, UI_TABLE_END);
    // Together the two checks fix the length: with a row removed the end row would stand at 36,
    // with one added 37 would hold an ordinary row.
    EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[37].classId, UI_TABLE_END);
}

TEST(DesktopColourDefault, IsTheMainBackground)
{
    const UI_COLOUR_ENTRY e = DefaultScreenColour();
    // The fields are flattened in a fixed order that must match the expected list, so a trace of 3
    // means foreground256. The first carried byte is not compared.
    const int32_t values[] = {e.carried[1], e.carried[2], e.fillPattern, e.foreground256, e.background256,
                              e.foreground2, e.background2, e.foreground16, e.background16};
    const int32_t expected[] = {0x91, 0x70, 12, 1, 1, 0, 1, 0, 1};
    for (int32_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(values[i], expected[i]);
    }
}
