// PalbuildTest.cpp: the default palette sets the build writes (pal.bin of
// the sample data set, named by the ready INI file) read back by the
// program's own set reader, and the builder's refusals of a bad source.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "simulation/IniFile.h"
#include "support/TempTree.h"
#include "widgets/EventColourTables.h"
#include "windows/ItemTables.h"
#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"

namespace {

namespace fs = std::filesystem;

const std::string DATA = std::string(TESSARN_DATA_DIR) + "/";
const std::string PALBUILD = TESSARN_PALBUILD;
constexpr size_t SET_BYTES = 4255;
constexpr int32_t SETS = 5;

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Written()
{
    std::ostringstream out;
    EXPECT_TRUE(WritePaletteRecords(out));
    return out.str();
}

// Keeps the colour tables and the set file's name, and puts them back.
class SavedColours {
public:
    SavedColours()
        : screen_(ScreenColourRecord), loaded_(LoadedScreenRecord), map_(MapColourTable),
          defaultPalettes_(gIniSettings.defaultPalettes)
    {
        for (int32_t row = 0; row < UI_DEFAULT_COLOUR_RECORDS; ++row)
            window_[row] = UI_DEFAULT_COLOUR_TABLE[row].colours;
    }
    ~SavedColours()
    {
        ScreenColourRecord = screen_;
        LoadedScreenRecord = loaded_;
        MapColourTable = map_;
        for (int32_t row = 0; row < UI_DEFAULT_COLOUR_RECORDS; ++row)
            UI_DEFAULT_COLOUR_TABLE[row].colours = window_[row];
        gIniSettings.defaultPalettes = defaultPalettes_;
    }
    SavedColours(const SavedColours&) = delete;
    SavedColours& operator=(const SavedColours&) = delete;

private:
    UI_COLOUR_ENTRY screen_, loaded_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> map_;
    std::array<UI_COLOUR_ENTRY, UI_DEFAULT_COLOUR_RECORDS> window_;
    std::string defaultPalettes_;
};

// A key of the ready INI file's Tessarn3 section; empty when missing.
std::string ReadyIniKey(const char* key)
{
    ConfigurationFileIO ini((DATA + "tessarn3.ini").c_str());
    char value[256] = {};
    if (ini.GetString("Tessarn3", key, value, sizeof value, '\n') != 1)
        return "";
    std::string text = value;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.pop_back();
    return text;
}

std::string ReadyDefaultPalettes()
{
    return ReadyIniKey("DefaultPalettes");
}

// The map entries of the player's own units: friendly symbols with their
// data blocks, and lost friendly symbols with friendly leader lines.
constexpr int32_t OWN_UNIT_ENTRIES[] = {6, 33};
constexpr int32_t SEA_ENTRY = 0;

// The colour legends: their item tables, and the window table's row of the
// window class (1007, state 0), whose background lies behind the swatches.
struct LegendTable {
    const char* name;
    uint16_t table;
};
constexpr LegendTable LEGEND_TABLES[] = {
    {"Map Color Legend", 37}, {"Tactical Color Legend", 38}, {"Weather Color Legend", 39}};
constexpr int32_t WINDOW_ROW = 12;
constexpr int16_t WINDOW_CLASS = 1007;
// A lost track is drawn in the colour of its kind's track: the tactical
// legend's Lost column (entries 33 to 36) repeats its Track column (6 to 9).
constexpr int32_t FIRST_TRACK_ENTRY = 6;
constexpr int32_t FIRST_LOST_ENTRY = 33;
constexpr int32_t TRACK_KINDS = 4;

bool LostOfTrack(int32_t lost, int32_t track)
{
    return lost >= FIRST_LOST_ENTRY && lost < FIRST_LOST_ENTRY + TRACK_KINDS &&
           lost - FIRST_LOST_ENTRY == track - FIRST_TRACK_ENTRY;
}

// The map entries a legend's swatches show: the background entries of the
// colour labels of its table (labels made in label mode).
std::vector<int32_t> SwatchEntries(uint16_t table)
{
    std::vector<int32_t> entries;
    bool labelMode = false;
    for (const ItemTableEntry* entry = ItemTableOf(table); entry != nullptr && entry->code != ITEM_END; ++entry) {
        if (entry->code == ITEM_LABEL_MODE_ON || entry->code == ITEM_LABEL_MODE_OFF)
            labelMode = entry->code == ITEM_LABEL_MODE_ON;
        else if (labelMode && entry->code == ITEM_LABEL && entry->b != 0)
            entries.push_back(entry->b);
    }
    return entries;
}

}  // namespace

// Run in a scratch working directory, away from the data set.
class SamplePalettes : public InTempTree {
protected:
    SavedColours saved;
};

TEST_F(SamplePalettes, TheReadyIniNamesFiveSetsAndEachLoadsItsColours)
{
    const std::string builtIn = Written();
    const std::string file = ReadFile(DATA + "pal.bin");
    ASSERT_EQ(file.size(), SETS * SET_BYTES);
    // Each set has a look of its own: no two alike, none the built-in one.
    for (int32_t set = 0; set < SETS; ++set) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        EXPECT_NE(file.substr(set * SET_BYTES, SET_BYTES), builtIn);
        for (int32_t other = 0; other < set; ++other)
            EXPECT_NE(file.substr(set * SET_BYTES, SET_BYTES), file.substr(other * SET_BYTES, SET_BYTES))
                << "the same as set " << other;
    }

    // Read through the key as the program has it.
    gIniSettings.defaultPalettes = ReadyDefaultPalettes();
    SCOPED_TRACE(gIniSettings.defaultPalettes);

    EXPECT_EQ(LoadDefaultPalette(1), 2);   // dark
    EXPECT_EQ(ScreenColourRecord.background256, 0);
    EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[1].colours.background256, 0);
    EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[1].colours.foreground256, 7);
    EXPECT_EQ(MapColourTable[35].foreground256, 14);   // lost unknown symbols as built in

    EXPECT_EQ(LoadDefaultPalette(2), 3);   // high contrast
    EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[23].colours.background256, 14);
    EXPECT_EQ(UI_DEFAULT_COLOUR_TABLE[1].colours.background256, 15);

    EXPECT_EQ(LoadDefaultPalette(4), 5);   // Set 5, the last
    EXPECT_EQ(ScreenColourRecord.background256, 6);

    // Set 0 keeps the built-in window colours; only the map's differ.
    EXPECT_EQ(LoadDefaultPalette(0), 1);
    MapColourTable = {};
    for (int32_t entry = 0; entry < MAP_COLOUR_ENTRIES; ++entry)
        MapColourTable[entry] = DefaultMapColour(entry);
    EXPECT_EQ(Written(), builtIn) << "set 0 is the built-in tables but for the map colours";
}

// The built-in map table draws own units in the sea's blue; every set the
// data set ships, and the palette file a run starts with, must draw them
// (symbol, data block, leader line) in a colour of their own.
TEST_F(SamplePalettes, OwnUnitsStandOutFromTheSeaInEverySet)
{
    // The ready INI file names the run folder's default.pal, which scripts/run
    // and the window tests copy from the data set: set 0 alone.
    EXPECT_EQ(ReadyIniKey("Palette"), "default.pal");
    EXPECT_EQ(ReadFile(DATA + "default.pal"), ReadFile(DATA + "pal.bin").substr(0, SET_BYTES));
    gIniSettings.defaultPalettes = ReadyDefaultPalettes();

    struct Row {
        const char* name;
        int16_t set;   // -1: the start-up palette file default.pal
    };
    const Row rows[] = {
        {"default.pal, read at the start", -1},
        {"set 0, default", 0},
        {"set 1, dark", 1},
        {"set 2, high contrast", 2},
        {"set 3, the menu's Set 4", 3},
        {"set 4, the menu's Set 5", 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MapColourTable = {};
        if (r.set < 0) {
            std::ifstream in(DATA + "default.pal", std::ios::binary);
            ASSERT_TRUE(LoadPaletteFile(in).complete);
        } else {
            ASSERT_EQ(LoadDefaultPalette(r.set), r.set + 1);
        }
        // The map window fills its background with the sea entry's foreground.
        const int32_t sea = MapColourTable[SEA_ENTRY].foreground256;
        EXPECT_EQ(sea, DefaultMapColour(SEA_ENTRY).foreground256) << "the sea keeps its colour";
        for (const int32_t entry : OWN_UNIT_ENTRIES) {
            SCOPED_TRACE(testing::Message() << "map entry " << entry);
            EXPECT_NE(MapColourTable[entry].foreground256, sea);
            EXPECT_NE(MapColourTable[entry].background256, sea);
        }
    }
}

// The palette menu offers five default sets, and each legend tells its
// entries apart in every one of them: no two swatches of a legend in one
// colour, none in the colour of the window behind it. The built-in map table
// gives the elevations, the threat zones and the weather one colour each,
// and the data set once held three sets, so that Set 4 and Set 5 left High
// Contrast in force.
TEST_F(SamplePalettes, EverySetTellsEachLegendsEntriesApart)
{
    ASSERT_EQ(UI_DEFAULT_COLOUR_TABLE[WINDOW_ROW].classId, WINDOW_CLASS);
    gIniSettings.defaultPalettes = ReadyDefaultPalettes();
    for (int16_t set = 0; set < SETS; ++set) {
        SCOPED_TRACE(testing::Message() << "set " << set);
        ASSERT_EQ(LoadDefaultPalette(set), set + 1) << "the set lies past the end of the file";
        const int32_t window = UI_DEFAULT_COLOUR_TABLE[WINDOW_ROW].colours.background256;
        for (const LegendTable& legend : LEGEND_TABLES) {
            SCOPED_TRACE(legend.name);
            const std::vector<int32_t> entries = SwatchEntries(legend.table);
            ASSERT_GE(entries.size(), 9u);
            for (size_t i = 0; i < entries.size(); ++i) {
                SCOPED_TRACE(testing::Message() << "map entry " << entries[i]);
                const int32_t colour = MapColourTable[entries[i]].background256;
                EXPECT_NE(colour, window) << "the swatch does not show on the window";
                for (size_t j = 0; j < i; ++j) {
                    if (LostOfTrack(entries[i], entries[j]))
                        continue;
                    EXPECT_NE(colour, MapColourTable[entries[j]].background256) << "as map entry " << entries[j];
                }
            }
        }
    }
}

// ---- the builder program ----

class PalbuildProgram : public testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(tree.root.empty()); }

    // Runs palbuild OUTPUT [--each EACH] sources...; answers the exit
    // status, standard error in errors.
    int Build(const std::vector<std::string>& sources, const std::string& each = "")
    {
        std::string command = "'" + PALBUILD + "' '" + output + "'";
        if (!each.empty())
            command += " --each '" + tree.root + "/" + each + "'";
        for (const std::string& source : sources)
            command += " '" + tree.root + "/" + source + "'";
        const int status = std::system((command + " 2>'" + tree.root + "/errors.txt'").c_str());
        errors = ReadFile(tree.root + "/errors.txt");
        return status;
    }

    TempTree tree;
    const std::string output = tree.root + "/pal.bin";
    std::string errors;
};

TEST_F(PalbuildProgram, ASourceChangesOnlyTheFieldsItNames)
{
    SavedColours saved;
    tree.File("empty.txt", "# nothing changed\n\n");
    tree.File("set.txt", "screen pattern=9 fill=65\n"
                         "  window 36 attr1=3 bg16=255   # the last row\n"
                         "map 0 fg=0 bg=255\n"
                         "map 76 attr2=0\n");
    ASSERT_EQ(Build({"empty.txt", "set.txt"}), 0) << errors;
    const std::string file = ReadFile(output);
    ASSERT_EQ(file.size(), 2 * SET_BYTES);
    EXPECT_EQ(file.substr(0, SET_BYTES), Written());

    UI_COLOUR_ENTRY screen = ScreenColourRecord;
    screen.fillPattern = 9;
    screen.carried[0] = 65;
    UI_DEFAULT_COLOUR_TABLE[36].colours.carried[1] = 3;
    UI_DEFAULT_COLOUR_TABLE[36].colours.background16 = 255;
    MapColourTable[0].foreground256 = 0;
    MapColourTable[0].background256 = 255;
    MapColourTable[76].carried[2] = 0;
    ScreenColourRecord = screen;
    EXPECT_EQ(file.substr(SET_BYTES), Written());
}

// The shared source's changes come first in every set; a set's own change
// of the same field wins.
TEST_F(PalbuildProgram, TheSharedSourceComesBeforeEverySetsOwn)
{
    SavedColours saved;
    tree.File("each.txt", "map 20 fg=3 bg=3\nmap 21 fg=9\n");
    tree.File("first.txt", "\n");
    tree.File("second.txt", "map 21 fg=10\n");
    ASSERT_EQ(Build({"first.txt", "second.txt"}, "each.txt"), 0) << errors;
    const std::string file = ReadFile(output);
    ASSERT_EQ(file.size(), 2 * SET_BYTES);

    MapColourTable[20].foreground256 = 3;
    MapColourTable[20].background256 = 3;
    MapColourTable[21].foreground256 = 9;
    EXPECT_EQ(file.substr(0, SET_BYTES), Written());
    MapColourTable[21].foreground256 = 10;
    EXPECT_EQ(file.substr(SET_BYTES), Written());

    tree.File("pal.bin", "old contents");
    tree.File("each.txt", "map 77 fg=1\n");
    EXPECT_NE(Build({"first.txt"}, "each.txt"), 0);
    EXPECT_NE(errors.find("each.txt: line 1: map needs an index 0 to 76, not 77"), std::string::npos) << errors;
    EXPECT_EQ(ReadFile(output), "old contents");
}

TEST_F(PalbuildProgram, ABadSourceIsRefusedByLineAndTheOldFileKept)
{
    struct Row {
        const char* name;
        const char* source;
        const char* error;   // on standard error
    };
    const Row rows[] = {
        {"unknown table", "screen fg=1\nborder 1 fg=2\n", "line 2: unknown table \"border\""},
        {"window row past the table", "window 37 fg=1\n", "line 1: window needs an index 0 to 36, not 37"},
        {"map entry past the table", "map 77 fg=1\n", "line 1: map needs an index 0 to 76, not 77"},
        {"negative index", "map -1 fg=1\n", "line 1: map needs an index 0 to 76, not -1"},
        {"no index", "window fg=1\n", "line 1: window needs an index 0 to 36, not fg=1"},
        {"value above 255", "\n\nscreen bg=256\n", "line 3: \"bg=256\": the value must be 0 to 255"},
        {"negative value", "screen bg=-1\n", "line 1: \"bg=-1\": the value must be 0 to 255"},
        {"not a number", "screen bg=blue\n", "line 1: \"bg=blue\": the value must be 0 to 255"},
        {"unknown key", "screen colour=1\n", "line 1: \"colour=1\" is no key=value"},
        {"no '='", "screen fg\n", "line 1: \"fg\" is no key=value"},
        {"nothing to change", "map 3   # why\n", "line 1: no key=value after map"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        tree.File("pal.bin", "old contents");
        tree.File("good.txt", "screen fg=3\n");
        tree.File("bad.txt", r.source);
        EXPECT_NE(Build({"good.txt", "bad.txt"}), 0);
        EXPECT_NE(errors.find("bad.txt: " + std::string(r.error)), std::string::npos) << errors;
        EXPECT_EQ(ReadFile(output), "old contents");
    }
    EXPECT_NE(Build({"missing.txt"}), 0);
    EXPECT_NE(errors.find("missing.txt: cannot open"), std::string::npos) << errors;
    EXPECT_EQ(ReadFile(output), "old contents");
}
