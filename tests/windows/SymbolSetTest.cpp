// SymbolSetTest.cpp: the map symbol sets: loading a set out of resource file
// 2 (separate copies, the stored set, the INI file's choice, damaged and
// missing blocks), drawing a glyph (pen toggles, the three sizes, the
// colours, the end of the strokes), the scenario file's hook, and map
// rectangles filled on the game display.
#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/Scen2ui.h"
#include "simulation/IniFile.h"
#include "support/MapCanvasPage.h"
#include "support/MemoryScreen.h"
#include "support/RecordingDisplay.h"
#include "support/StartupScene.h"
#include "support/TempTree.h"
#include "widgets/UI_WIDGET.h"
#include "windows/GameDisplay.h"
#include "windows/MapCanvas.h"
#include "windows/MapColourTable.h"
#include "windows/SymbolSet.h"
#include "windows/WindowsFills.h"

namespace {

// Stroke bytes from signed pairs.
std::string Strokes(std::initializer_list<std::pair<int, int>> pairs)
{
    std::string bytes;
    for (const auto& [dx, dy] : pairs) {
        bytes.push_back(static_cast<char>(static_cast<int8_t>(dx)));
        bytes.push_back(static_cast<char>(static_cast<int8_t>(dy)));
    }
    return bytes;
}

// The glyph of entry e in the test file: one move of (e % 100, 1), so that
// each entry's strokes tell it apart.
std::string EntryGlyph(int e)
{
    return Strokes({{e % 100, 1}, {-128, -127}});
}

// A resource file 2 whose every entry 0 to 90 holds EntryGlyph, with some
// entries replaced, indexed by a resource loader that the test owns; the
// symbol set state and the screen are put back afterwards.
class Symbols : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(tree.root.empty());
        FreeSymbolSet();
        ResetStoredSymbolSet();
        savedIni_ = gIniSettings;
        savedScreen_ = UI_WIDGET::screen;
        UI_WIDGET::screen = &display;
        object.screenNumber = 3;
        object.clipRect = UI_RECT{0, 0, 639, 479};
        for (int e = 0; e <= 90; ++e)
            blocks[e] = EntryGlyph(e);
    }
    void TearDown() override
    {
        FreeSymbolSet();
        ResetStoredSymbolSet();
        gIniSettings = savedIni_;
        UI_WIDGET::screen = savedScreen_;
        TheResourceLoader = savedLoader_;
    }

    // Writes the file from blocks (an entry erased from blocks is left out
    // of the file) and indexes it.
    void Index()
    {
        ResourceWriter writer(SYMBOL_RESOURCE_FILE);
        for (const auto& [index, bytes] : blocks)
            writer.AddBlock(static_cast<uint16_t>(index), bytes);
        tree.Folder("RES");
        ASSERT_TRUE(writer.WriteFile(tree.root + "/RES/SYMBOLS.RES"));
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        TheResourceLoader = savedLoader_;
        loader = std::make_unique<ResourceLoader>(ini);
        TheResourceLoader = loader.get();
    }

    std::vector<RecordingDisplay::Call> Lines() const
    {
        std::vector<RecordingDisplay::Call> lines;
        for (const RecordingDisplay::Call& call : display.calls)
            if (call.what == "line")
                lines.push_back(call);
        return lines;
    }

    std::string Glyph(uint16_t glyph) const
    {
        size_t size = 0;
        const int8_t* bytes = SymbolGlyphStrokes(glyph, size);
        return bytes == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(bytes), size);
    }

    TempTree tree;
    std::map<int, std::string> blocks;
    std::unique_ptr<ResourceLoader> loader;
    RecordingDisplay display;
    UI_WIDGET object{0, 0, 10, 10};

private:
    ResourceLoader* savedLoader_ = TheResourceLoader;
    UI_SCREEN* savedScreen_ = nullptr;
    IniSettings savedIni_;
};

TEST_F(Symbols, PenTogglesLiftAndLowerThePenAtTheSamePoint)
{
    blocks[0] = Strokes({{-128, 5}, {10, 0}, {-128, 3}, {0, 10}, {-128, -127}});
    Index();
    LoadSymbolSet(1);
    DrawSymbolGlyph(object, 0, XYPoint(100, 100), 2);
    const std::vector<RecordingDisplay::Call> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);   // the lifted move draws nothing
    EXPECT_EQ(lines[0].rect.left, 110);
    EXPECT_EQ(lines[0].rect.top, 100);
    EXPECT_EQ(lines[0].rect.right, 110);
    EXPECT_EQ(lines[0].rect.bottom, 110);
    EXPECT_EQ(lines[0].screenNumber, 3);
    EXPECT_EQ(lines[0].clip.right, 639);
}

TEST_F(Symbols, OffsetsScaleBySizeTruncatingTowardZero)
{
    blocks[0] = Strokes({{-3, 3}, {-128, -127}});
    Index();
    LoadSymbolSet(1);
    struct Row {
        int32_t size;
        int32_t dx;   // where -3 lands; +3 lands at -dx
    };
    const Row rows[] = {{1, -2}, {2, -3}, {3, -4}, {0, -2}, {7, -2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        display.calls.clear();
        DrawSymbolGlyph(object, 0, XYPoint(50, 60), r.size);
        const std::vector<RecordingDisplay::Call> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rect.right, 50 + r.dx);
        EXPECT_EQ(lines[0].rect.bottom, 60 - r.dx);
    }
}

TEST_F(Symbols, EachGlyphRangeHasItsMapColour)
{
    Index();
    LoadSymbolSet(1);
    const std::pair<uint16_t, int> rows[] = {{0, 7},  {20, 7}, {21, 6}, {40, 6}, {41, 8},
                                             {71, 8}, {72, 6}, {74, 6}, {76, 6}};
    for (const auto& [glyph, entry] : rows) {
        SCOPED_TRACE(glyph);
        display.calls.clear();
        DrawSymbolGlyph(object, glyph, XYPoint(10, 10), 2);
        const std::vector<RecordingDisplay::Call> lines = Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].colours, &MapColourTable[static_cast<size_t>(entry)]);
    }
}

TEST_F(Symbols, SwitchingSetsReloadsEveryGlyphAsItsOwnCopy)
{
    Index();
    LoadSymbolSet(1);
    EXPECT_EQ(CurrentSymbolSet(), 1);
    EXPECT_EQ(Glyph(0), EntryGlyph(0));
    EXPECT_EQ(Glyph(9), EntryGlyph(7));
    size_t size = 0;
    // 13, 33, 44 and 64 share entry 44: equal strokes, four copies.
    const int8_t* shared[] = {SymbolGlyphStrokes(13, size), SymbolGlyphStrokes(33, size),
                              SymbolGlyphStrokes(44, size), SymbolGlyphStrokes(64, size)};
    for (int i = 0; i < 4; ++i) {
        ASSERT_NE(shared[i], nullptr);
        for (int j = i + 1; j < 4; ++j)
            EXPECT_NE(shared[i], shared[j]);
    }
    EXPECT_EQ(Glyph(33), EntryGlyph(44));

    LoadSymbolSet(2);
    EXPECT_EQ(CurrentSymbolSet(), 2);
    EXPECT_EQ(StoredSymbolSet(), 2);
    EXPECT_EQ(Glyph(0), EntryGlyph(69));
    EXPECT_EQ(Glyph(13), EntryGlyph(89));
    EXPECT_EQ(Glyph(76), EntryGlyph(40));

    LoadSymbolSet(1);
    EXPECT_EQ(StoredSymbolSet(), 1);
    for (int row = 0; row < SYMBOL_GLYPHS; ++row)
        EXPECT_EQ(Glyph(static_cast<uint16_t>(row)), EntryGlyph(SymbolSetTable[row].set1 & 0xFFFF)) << row;
}

TEST_F(Symbols, AskingForTheSetInForceKeepsItsGlyphs)
{
    Index();
    LoadSymbolSet(2);
    size_t size = 0;
    const int8_t* before = SymbolGlyphStrokes(5, size);
    LoadSymbolSet(2);
    ApplySymbolSet(0);   // a set is loaded: 0 keeps it
    EXPECT_EQ(SymbolGlyphStrokes(5, size), before);
    EXPECT_EQ(CurrentSymbolSet(), 2);
}

// A set other than 1 or 2 would name a column the set table lacks: it
// changes nothing, as 0 does.
TEST_F(Symbols, OnlySetsOneAndTwoAreLoaded)
{
    Index();
    for (const uint8_t set : {0, 3, 5, 255}) {
        SCOPED_TRACE(static_cast<int>(set));
        LoadSymbolSet(set);
        EXPECT_EQ(CurrentSymbolSet(), 0);
        EXPECT_EQ(StoredSymbolSet(), 1);
        EXPECT_EQ(Glyph(0), "");
    }
    LoadSymbolSet(2);
    for (const uint8_t set : {0, 3, 255}) {
        LoadSymbolSet(set);
        EXPECT_EQ(CurrentSymbolSet(), 2);
        EXPECT_EQ(StoredSymbolSet(), 2);
        EXPECT_EQ(Glyph(0), EntryGlyph(69));
    }
}

TEST_F(Symbols, FreeingLeavesNoSetAndTheStoredOneForTheNextApply)
{
    Index();
    LoadSymbolSet(2);
    FreeSymbolSet();
    EXPECT_EQ(CurrentSymbolSet(), 0);
    EXPECT_EQ(Glyph(0), "");
    DrawSymbolGlyph(object, 0, XYPoint(10, 10), 2);
    EXPECT_TRUE(Lines().empty());   // no set loaded: nothing drawn
    EXPECT_EQ(StoredSymbolSet(), 2);
    ApplySymbolSet(0);
    EXPECT_EQ(CurrentSymbolSet(), 2);
    ApplySymbolSet(1);
    EXPECT_EQ(CurrentSymbolSet(), 1);
}

// Damaged and missing strokes: each glyph keeps its block's size, drawing
// stops at the end pair or the block's end, and a block the file lacks is
// an empty glyph.
TEST_F(Symbols, DamagedOrMissingStrokesDrawOnlyWhatTheBlockHolds)
{
    blocks[0] = Strokes({{1, 0}, {1, 0}, {1, 0}});                  // no end pair
    blocks[1] = Strokes({{1, 0}, {1, 0}}) + std::string(1, '\x05');  // an odd byte after
    blocks[2] = Strokes({{1, 0}, {-128, -127}, {1, 0}, {1, 0}});     // pairs after the end
    blocks[3] = "";                                                  // an empty block
    blocks.erase(4);                                                 // not in the file
    blocks.erase(90);                                                // beyond the file's table
    Index();
    LoadSymbolSet(1);
    struct Row {
        uint16_t glyph;
        size_t bytes;
        size_t lines;
    };
    const Row rows[] = {{0, 6, 3}, {1, 5, 2}, {2, 8, 1}, {3, 0, 0}, {4, 0, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.glyph);
        display.calls.clear();
        EXPECT_EQ(Glyph(r.glyph).size(), r.bytes);
        DrawSymbolGlyph(object, r.glyph, XYPoint(10, 10), 2);
        EXPECT_EQ(Lines().size(), r.lines);
    }
    LoadSymbolSet(2);
    EXPECT_EQ(Glyph(20), "");   // entry 90
    EXPECT_EQ(Glyph(19), EntryGlyph(88));
}

TEST_F(Symbols, IndexesAbove76DrawNothing)
{
    Index();
    LoadSymbolSet(1);
    for (const uint16_t glyph : {77, 666, 65535}) {
        DrawSymbolGlyph(object, glyph, XYPoint(10, 10), 2);
        size_t size = 1;
        EXPECT_EQ(SymbolGlyphStrokes(glyph, size), nullptr);
        EXPECT_EQ(size, 0u);
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Symbols, WithoutAResourceLoaderEveryGlyphIsEmpty)
{
    TheResourceLoader = nullptr;
    LoadSymbolSet(1);
    EXPECT_EQ(CurrentSymbolSet(), 1);
    DrawSymbolGlyph(object, 0, XYPoint(10, 10), 2);
    EXPECT_TRUE(Lines().empty());
}

// The scenario loader hands the file's byte to Scen2ui::LoadSymbolSet, and
// the saver writes Scen2ui::GetSymbolSet: with the hooks installed they are
// the symbol sets' own, also while no map window holds a set.
TEST_F(Symbols, TheScenarioFileSwitchesAndKeepsTheSetThroughItsHooks)
{
    Index();
    CoreCalls others = CoreCallsSeam().Get();
    others.loadSymbolSet = nullptr;
    others.symbolSet = nullptr;
    others.saveWindowLayout = [](std::ostream&) { return true; };
    others.loadWindowLayout = nullptr;
    const Seam<CoreCalls>::Override hooks(CoreCallsSeam(), others);
    InstallSymbolSetHooks();
    EXPECT_NE(CoreCallsSeam().Get().saveWindowLayout, nullptr);   // kept

    gIniSettings.symbolSet = 2;
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 2);   // before any load: the INI file's
    LoadSymbolSet(1);
    Scen2ui::LoadSymbolSet(2);
    EXPECT_EQ(CurrentSymbolSet(), 2);
    EXPECT_EQ(Glyph(0), EntryGlyph(69));
    Scen2ui::LoadSymbolSet(0);   // a file of no set keeps the one in force
    EXPECT_EQ(CurrentSymbolSet(), 2);
    FreeSymbolSet();
    Scen2ui::LoadSymbolSet(1);   // no map window: the stored set changes
    EXPECT_EQ(StoredSymbolSet(), 1);
    FreeSymbolSet();
    EXPECT_EQ(Scen2ui::GetSymbolSet(), 1);   // what a save writes now
}

// The stored set starts from the INI file's SymbolSet: 0 or no key gives set
// 1, any other value set 2.
class SymbolSetIni : public StartupScene {};

TEST_F(SymbolSetIni, TheIniFileChoosesTheStoredSet)
{
    struct Row {
        const char* keys;
        uint8_t set;
    };
    const Row rows[] = {{"SymbolSet 5\n", 2}, {"SymbolSet 0\n", 1}, {"", 1}, {"SymbolSet 1\n", 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.keys);
        gIniSettings = IniSettings();
        FreeSymbolSet();
        ResetStoredSymbolSet();
        tree.File("tessarn3.ini", std::string("[Tessarn3]\n") + r.keys);
        char path[255] = {};
        ASSERT_EQ(Run([&] { ReadIniFile(path, sizeof path); }), -1) << console;
        EXPECT_EQ(StoredSymbolSet(), r.set);
        ApplySymbolSet(0);
        EXPECT_EQ(CurrentSymbolSet(), r.set);
    }
    FreeSymbolSet();
    ResetStoredSymbolSet();
}

// On the game display: the pixels of a glyph in map colour entry 7, and
// rectangles filled with y counted from the bottom.
class SymbolPixels : public MapCanvasPage {
protected:
    void SetUp() override
    {
        FreeSymbolSet();
        MapCanvasPage::SetUp();
    }
    void TearDown() override
    {
        FreeSymbolSet();
        ResetStoredSymbolSet();
        TheResourceLoader = savedLoader_;
        MapCanvasPage::TearDown();
    }

    ResourceLoader* savedLoader_ = TheResourceLoader;
};

TEST_F(SymbolPixels, AGlyphIsDrawnInEntrySeven)
{
    TempTree tree;
    ResourceWriter writer(SYMBOL_RESOURCE_FILE);
    // A 9 by 9 square outline from (-4, -4), the pen lifted on the way there.
    writer.AddBlock(0, Strokes({{-128, 0}, {-4, -4}, {-128, 0}, {8, 0}, {0, 8}, {-8, 0}, {0, -8}, {-128, -127}}));
    tree.Folder("RES");
    ASSERT_TRUE(writer.WriteFile(tree.root + "/RES/SYMBOLS.RES"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    TheResourceLoader = &loader;
    LoadSymbolSet(1);

    MapColourTable[7].foreground256 = 200;
    UI_WIDGET object(0, 0, 10, 10);
    object.screenNumber = UI_ALL_SCREENS;
    object.clipRect = UI_RECT{0, 0, 639, 479};
    DrawSymbolGlyph(object, 0, XYPoint(100, 50), 2);
    EXPECT_EQ(Count(200, 96, 46, 104, 54), 32);   // the outline's 32 pixels
    EXPECT_EQ(Count(200, 0, 0, 639, 479), 32);    // and nothing else
    EXPECT_EQ(Count(200, 97, 47, 103, 53), 0);    // nothing inside, nothing at the anchor
}

TEST_F(SymbolPixels, FillRectCountsRowsFromTheBottomAndClips)
{
    MapColourTable[5].foreground256 = 9;
    MapCanvas canvas(*display_);
    canvas.FillRect(5, 10, 0, 19, 9);   // the bottom ten rows
    EXPECT_EQ(Count(9, 10, 470, 19, 479), 100);
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 100);

    clear_to_color(Page(), 0);
    display_->clipRect = UI_RECT{0, 0, 99, 99};
    canvas.FillRect(5, 120, 479, 90, 470);   // corners in either order, cut at column 99
    EXPECT_EQ(Count(9, 90, 0, 99, 9), 100);
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 100);
    canvas.FillRect(5, 200, 100, 300, 200);   // wholly outside the clip region
    EXPECT_EQ(Count(9, 0, 0, 639, 479), 100);
    canvas.FillRect(-1, 0, 479, 10, 470);     // no such entry
    canvas.FillRect(MAP_COLOUR_ENTRIES, 0, 479, 10, 470);
    EXPECT_EQ(Count(0, 0, 0, 9, 9), 100);
}

// After a palette load or a map colour edit the same index fills in the
// entry's new colour.
TEST_F(SymbolPixels, FillRectConvertsAgainWhenTheEntryChanged)
{
    MapCanvas canvas(*display_);
    MapColourTable[5].foreground256 = 9;
    MapColourTable[6].foreground256 = 11;
    canvas.FillRect(5, 0, 479, 9, 470);
    EXPECT_EQ(Count(9, 0, 0, 9, 9), 100);
    MapColourTable[5].foreground256 = 12;
    canvas.FillRect(5, 0, 479, 9, 470);
    EXPECT_EQ(Count(12, 0, 0, 9, 9), 100);
    canvas.FillRect(6, 0, 479, 9, 470);
    EXPECT_EQ(Count(11, 0, 0, 9, 9), 100);
    canvas.FillRect(5, 0, 479, 9, 470);
    EXPECT_EQ(Count(12, 0, 0, 9, 9), 100);
}

} // namespace
