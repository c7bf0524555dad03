// MapIconTest.cpp: one object's symbol on a map window (Map_Window::DrawIcon)
// on a recording display: the symbol colour by icon number and area, the
// icon numbers drawn silently or refused, the speed leader, when the data
// block is written and how its fields lie, the glyph's pen, and the damage
// mark and bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapSymbolRecord.h"
#include "core/IDList.h"
#include "core/NameString.h"
#include "core/ResourceWriter.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Map_Window.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "support/FramedMapWindow.h"
#include "support/LoadedScenarioMap.h"
#include "support/PlayerSide.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WidgetWorld.h"
#include "units/AttackOptionSet.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "windows/MapColourTable.h"
#include "windows/SymbolSet.h"
#include "world/UncertainPoly.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

// Packs the pairs into the block layout the symbol set is given here: two signed bytes for each
// pair, x step first. The cast to int8_t fixes the value, so -128 goes in as the byte 0x80 whether
// plain char is signed or not.
std::string Strokes(std::initializer_list<std::pair<int, int>> pairs)
{
    std::string bytes;
    for (const auto& [dx, dy] : pairs) {
        bytes.push_back(static_cast<char>(static_cast<int8_t>(dx)));
        bytes.push_back(static_cast<char>(static_cast<int8_t>(dy)));
    }
    return bytes;
}

using playerside::StubUnit;

// Stands in for the focus unit query of the UnitsCalls seam, which takes a plain function and so
// cannot capture the fixture's record. The 9 must stay equal to record.id.
bool UnitNineIsFocus(uint16_t unitID)
{
    return unitID == 9;
}

// Every glyph of set 1: a step of (8, 0) drawn, the pen lifted, a step of
// (0, 8) not drawn, the pen lowered, a step of (-8, 0) drawn. A map window
// at 100 map units a pixel over the scenario map, drawn once.
class MapIcons : public testing::Test {
protected:
    // The symbol file has to be written and its loader installed before LoadSymbolSet, and the
    // window placed and drawn before any point is converted, because the pixel and map conversions
    // depend on the area shown.
    MapIcons()
    {
        FreeSymbolSet();
        ResetStoredSymbolSet();
        ResourceWriter writer(SYMBOL_RESOURCE_FILE);
        // Each glyph gets the same strokes, so an icon number cannot be told by its shape. The
        // tests recognise a symbol by its colour entry and expect exactly two lines from whichever
        // glyph is drawn.
        for (int32_t glyph = 0; glyph < SYMBOL_GLYPHS; ++glyph)
            writer.AddBlock(static_cast<uint16_t>(SymbolSetTable[glyph].set1),
                            Strokes({{8, 0}, {-128, 0}, {0, 8}, {-128, 0}, {-8, 0}, {-128, -127}}));
        tree.Folder("RES");
        EXPECT_TRUE(writer.WriteFile(tree.root + "/RES/SYMBOLS.RES"));
        loader = InstallResourceLoader(tree);
        LoadSymbolSet(1);

        window = new FramedMapWindow(100, 100, 200, 150, false, 0u, 0u, GRID_NONE);
        world.desktop.Add(window);
        client = *window->GetClientRegion();
        ShowInsideMap(*window, 100);
        window->MapUpdate_Window(nullptr, true);
        record.point = window->PixelToMap(client.left + 60, client.top + 60);
        record.id = 9;
        // Converted back from the map point instead of reusing left + 60 and top + 60, so rounding
        // in the two conversions cannot shift the expected coordinates.
        centre = window->MapToPixel(record.point);
    }
    // Undoes what outlives the fixture: the marks, the current object, the symbol set and the
    // loader pointer. The pointer is put back here because the loader member is destroyed only
    // after this body has run.
    ~MapIcons() override
    {
        gMarkedObjects.DeleteAll();
        gCurrentObjectID = 0;
        world.desktop.Remove(window);
        delete window;
        FreeSymbolSet();
        ResetStoredSymbolSet();
        TheResourceLoader = savedLoader;
    }

    // Clears the record first, so the result holds the calls of this one DrawIcon. It is a copy,
    // and a test can keep it while drawing again.
    std::vector<RecordingDisplay::Call> Drawn(const MapSymbolRecord& r)
    {
        world.display.calls.clear();
        window->DrawIcon(r);
        return world.display.calls;
    }
    // Picks lines by the address of their colour entry, not by colour value, so two entries
    // holding equal colours still count as different. Drawing order is kept, and tests index into
    // it.
    static std::vector<UI_RECT> LinesIn(const std::vector<RecordingDisplay::Call>& calls, int32_t entry)
    {
        std::vector<UI_RECT> lines;
        for (const RecordingDisplay::Call& call : calls)
            if (call.what == "line" && call.colours == &MapColourTable[entry])
                lines.push_back(call.rect);
        return lines;
    }
    static std::vector<RecordingDisplay::Call> Texts(const std::vector<RecordingDisplay::Call>& calls)
    {
        std::vector<RecordingDisplay::Call> texts;
        for (const RecordingDisplay::Call& call : calls)
            if (call.what == "text")
                texts.push_back(call);
        return texts;
    }
    // Compares the ends as recorded, so the same line drawn from its other end does not match.
    static bool Same(const UI_RECT& a, const UI_RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    LoadedScenarioMap map;
    TempTree tree;
    // Initialised before the constructor body installs the test's loader, so it holds the pointer
    // that stood before.
    ResourceLoader* savedLoader = TheResourceLoader;
    std::unique_ptr<ResourceLoader> loader;
    WidgetWorld world;
    FramedMapWindow* window = nullptr;
    UI_RECT client{};
    MapSymbolRecord record;
    XYPoint centre;
};

// The rows sit on both sides of each change of range: 20 and 21, 40 and 41, 51 and 52, 71 and 72.
// From 72 on the entry goes by the single number: 73 has 38 while 72 and 74 share 37, and 75 and
// 76 return to 6.
TEST_F(MapIcons, TheSymbolColourFollowsTheIconNumberAndAnArea)
{
    struct Row {
        uint16_t icon;
        int32_t entry;
    };
    const Row rows[] = {{0, 7},   {20, 7},  {21, 6},  {40, 6},  {41, 8},  {51, 8},  {52, 9},
                        {71, 9},  {72, 37}, {73, 38}, {74, 37}, {75, 6},  {76, 6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.icon);
        record.icon = r.icon;
        // The glyph's two drawn steps, then nothing else.
        const std::vector<RecordingDisplay::Call> calls = Drawn(record);
        // Two lines in the expected entry and two calls in all together prove that nothing was
        // drawn in another colour.
        const std::vector<UI_RECT> lines = LinesIn(calls, r.entry);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(calls.size(), 2u);
    }
    // An object with an area of uncertainty: its symbol 27 entries on.
    const Uncertain_Poly area(Nav2Game::XYToLatLon(record.point), 4096);
    // Icon 10 has entry 7, so with an area the symbol is looked for in entry 34. Only that entry
    // is counted; calls in other colours are not checked here.
    record.icon = 10;
    record.area = &area;
    EXPECT_EQ(LinesIn(Drawn(record), 7 + 27).size(), 2u);
}

// Follows the pen through one glyph. The undrawn step still moves it: after (12, 0) it drops to
// (12, 12), and the second line runs back from there to (0, 12).
TEST_F(MapIcons, TheGlyphsPenPairsLiftAndLowerThePen)
{
    record.icon = 10;
    // Below map scale 2000 the symbol is at six quarters: 8 steps are 12 pixels.
    const std::vector<UI_RECT> lines = LinesIn(Drawn(record), 7);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(Same(lines[0], UI_RECT{centre.x, centre.y, centre.x + 12, centre.y}));
    EXPECT_TRUE(Same(lines[1], UI_RECT{centre.x + 12, centre.y + 12, centre.x, centre.y + 12}));
    // From map scale 2000 at four quarters.
    window->mapScale = 2000;
    const std::vector<UI_RECT> small = LinesIn(Drawn(record), 7);
    ASSERT_EQ(small.size(), 2u);
    EXPECT_TRUE(Same(small[0], UI_RECT{centre.x, centre.y, centre.x + 8, centre.y}));
}

// Only 0xFFFF, which is -1 in sixteen bits, passes without a report; its neighbour 0xFFFE is
// refused like any other number past 76, the last icon with a symbol.
TEST_F(MapIcons, MinusOneIsSilentAndAnIconBeyondTheSetIsReported)
{
    ReportCapture reports;
    record.icon = 0xFFFF;
    EXPECT_TRUE(Drawn(record).empty());
    EXPECT_TRUE(reports.posts.empty());
    for (const uint16_t icon : {77, 200, 0xFFFE}) {
        SCOPED_TRACE(icon);
        // Emptied for each number, so the count of one below means one report for this icon and
        // not a running total.
        reports.Clear();
        record.icon = icon;
        EXPECT_TRUE(Drawn(record).empty());
        ASSERT_EQ(reports.posts.size(), 1u);
        EXPECT_EQ(reports.posts[0], "Map_Window::DrawIcon: iconNumber is out of bounds");
    }
}

// The leader is drawn 27 entries on from the symbol's own colour, in 34 for icon 10, which lets
// the test separate it from the glyph's two lines in entry 7.
TEST_F(MapIcons, ASlowObjectsLeaderIsTheLeastLeader)
{
    record.icon = 10;
    record.course = 90 * ANGLE_PER_DEGREE;
    record.speed = 150;
    const std::vector<UI_RECT> least = LinesIn(Drawn(record), 7 + 27);
    ASSERT_EQ(least.size(), 1u);
    EXPECT_EQ(least[0].left, centre.x);
    EXPECT_EQ(least[0].top, centre.y);
    EXPECT_GT(least[0].right, centre.x);   // east
    // Speed 50 gives the very line that 150 gave, so below some speed the length no longer
    // shrinks. At 300 it is longer, and at 0 no leader is drawn at all.
    record.speed = 50;
    const std::vector<UI_RECT> slow = LinesIn(Drawn(record), 7 + 27);
    ASSERT_EQ(slow.size(), 1u);
    EXPECT_TRUE(Same(slow[0], least[0]));
    record.speed = 300;
    const std::vector<UI_RECT> fast = LinesIn(Drawn(record), 7 + 27);
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_GT(fast[0].right, least[0].right);
    record.speed = 0;
    EXPECT_TRUE(LinesIn(Drawn(record), 7 + 27).empty());
}

// A block shows up as text calls, and the name is long enough to fill all four fields, so a
// written block counts 4 and a suppressed one 0.
TEST_F(MapIcons, TheDataBlockIsWrittenForEveryObjectOrTheCurrentAndMarkedOnes)
{
    NameString name;
    name.Set("ABCDEF12345GHIJKLrest");
    record.name = &name;
    // Object 9 stays marked through all the rows. The row with object 4 current therefore also
    // shows that a mark alone brings no block for icon 10, while for icon 73 it does.
    gMarkedObjects.Insert(new IDNode(9));
    struct Row {
        const char* what;
        uint32_t options;
        uint16_t icon;
        uint16_t current;
        bool written;
    };
    const Row rows[] = {
        {"every block", MapOption::ALL_DATA_BLOCKS, 10, 0, true},
        {"every block, a reference point", MapOption::ALL_DATA_BLOCKS, 72, 0, true},
        {"the current object", MapOption::CURRENT_DATA_BLOCK, 10, 9, true},
        {"another object", MapOption::CURRENT_DATA_BLOCK, 10, 4, false},
        {"a marked reference point", MapOption::CURRENT_DATA_BLOCK, 73, 0, true},
        {"a plain reference point, marked and current", MapOption::CURRENT_DATA_BLOCK, 72, 9, false},
        {"no block option", 0, 10, 9, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        window->SetDisplayOptions(r.options);
        gCurrentObjectID = r.current;
        record.icon = r.icon;
        EXPECT_EQ(Texts(Drawn(record)).size(), r.written ? 4u : 0u);
    }
    // The last row left object 9 current, so this also shows that being current does not bring
    // icon 73 its block once the mark is gone.
    gMarkedObjects.DeleteAll();
    record.icon = 73;
    window->SetDisplayOptions(MapOption::CURRENT_DATA_BLOCK);
    EXPECT_TRUE(Texts(Drawn(record)).empty());

    // The four fields one under the other, right of the symbol.
    window->SetDisplayOptions(MapOption::ALL_DATA_BLOCKS);
    record.icon = 10;
    const std::vector<RecordingDisplay::Call> texts = Texts(Drawn(record));
    ASSERT_EQ(texts.size(), 4u);
    // The name is cut by position into 6, 5 and 6 characters and the rest: 21 characters give
    // ABCDEF, 12345, GHIJKL and rest. The fields lie ten pixels apart, the first 16 above the
    // symbol's point.
    const char* fields[] = {"ABCDEF", "12345", "GHIJKL", "rest"};
    const int32_t lines[] = {-16, -6, 4, 14};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(texts[i].text, fields[i]);
        EXPECT_EQ(texts[i].rect.left, centre.x + 24);
        EXPECT_EQ(texts[i].rect.top, centre.y + lines[i]);
        EXPECT_EQ(texts[i].colours, &MapColourTable[7]);
        EXPECT_EQ(texts[i].fill, 0);
    }
    // A short text fills fewer fields.
    name.Set("SHORT");
    const std::vector<RecordingDisplay::Call> shortTexts = Texts(Drawn(record));
    ASSERT_EQ(shortTexts.size(), 1u);
    EXPECT_EQ(shortTexts[0].text, "SHORT");
}

// Both marks are chosen by bits of typeWord, but the bar also depends on the icon: 10 and 61 have
// one, 11 with the same bit does not.
TEST_F(MapIcons, TheDamageMarkAndTheBar)
{
    struct Row {
        const char* what;
        uint16_t icon;
        uint32_t marks;
        std::vector<UI_RECT> extra;   // relative to the symbol's point
    };
    const Row rows[] = {
        {"damage", 10, 0x20, {{8, 8, 8, 13}, {8, 8, 11, 13}, {11, 8, 11, 13}}},
        {"bar", 10, 0x10, {{-9, -10, 9, -10}}},
        {"bar on another barred icon", 61, 0x10, {{-9, -10, 9, -10}}},
        {"no bar on an icon without one", 11, 0x10, {}},
        {"neither", 10, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        record.icon = r.icon;
        record.typeWord = r.marks;
        // The rows use only icons 10, 11 and 61, so two of the colour ranges are enough here; an
        // icon from another range would need its own entry.
        const int32_t entry = r.icon <= 20 ? 7 : 9;
        const std::vector<UI_RECT> lines = LinesIn(Drawn(record), entry);
        ASSERT_EQ(lines.size(), 2 + r.extra.size());
        for (size_t i = 0; i < r.extra.size(); ++i) {
            // The glyph's two lines come first, so the marks start at index 2. Adding the centre
            // turns the table's offsets into pixels.
            const UI_RECT& e = r.extra[i];
            EXPECT_TRUE(Same(lines[2 + i], UI_RECT{centre.x + e.left, centre.y + e.top, centre.x + e.right,
                                                   centre.y + e.bottom}))
                << i;
        }
    }
}

// The cross of a player's unit with targeting records, the pennant of its
// side's focus unit (both for icons 21 to 40) and the diamond of a jamming
// contact (icons 0 to 20 and 41 to 71), round the symbol's point.
TEST_F(MapIcons, TheCrossPennantAndDiamondMarkTheirObjects)
{
    // Must outlive the player side built on it, which is why playerside::End is called before the
    // test returns.
    Arena arena;
    SideContacts* const side = playerside::Start(arena);
    auto* unit = new StubUnit();
    // The unit gets the id the record carries, and the contact below gets the same key; DrawIcon
    // has only that id to find them by.
    playerside::AddOwn(arena, side, unit, 9);

    // Gives the lines after the glyph's two, as offsets from the symbol's point. The min keeps the
    // start of the range inside the vector when fewer than two lines were drawn.
    const auto extra = [this](uint16_t icon, int32_t entry) {
        record.icon = icon;
        std::vector<UI_RECT> lines = LinesIn(Drawn(record), entry);
        for (UI_RECT& line : lines)
            line = UI_RECT{line.left - centre.x, line.top - centre.y, line.right - centre.x, line.bottom - centre.y};
        return std::vector<UI_RECT>(lines.begin() + std::min<size_t>(2, lines.size()), lines.end());
    };
    // A failed ASSERT in here leaves only the lambda, so a wrong count is reported, the lines are
    // not indexed, and the test goes on to its next case.
    const auto expect = [](const std::vector<UI_RECT>& got, const std::vector<UI_RECT>& want) {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_TRUE(Same(got[i], want[i])) << i;
    };
    const std::vector<UI_RECT> cross = {{8, -12, 12, -8}, {12, -12, 8, -8}};
    const std::vector<UI_RECT> pennant = {{-12, -5, -12, -12}, {-12, -12, -8, -10}, {-8, -10, -12, -8}};
    const std::vector<UI_RECT> diamond = {
        {12, -10, 14, -8}, {12, -8, 10, -10}, {10, -10, 12, -12}, {12, -12, 14, -10}, {14, -10, 12, -8}};

    // The baseline: an own unit with no targeting records, out of focus, has no extra lines, so
    // whatever appears later comes from the one thing changed.
    expect(extra(30, 6), {});
    unit->TargetingRecords().Insert(new AttackOptionSet(20));
    expect(extra(30, 6), cross);
    expect(extra(10, 7), {});   // not for that icon range
    // Taken away again so that the pennant is tested without the cross.
    unit->TargetingRecords().DeleteAll();

    {
        // Copies the calls in force and replaces one member, leaving the others working. The
        // override ends with this block, so the later cases run with no focus unit.
        UnitsCalls focus = UnitsCallsSeam().Get();
        focus.isFocusUnit = &UnitNineIsFocus;
        const Seam<UnitsCalls>::Override focused(UnitsCallsSeam(), focus);
        expect(extra(30, 6), pennant);
    }

    expect(extra(10, 7), {});
    auto* contact = new Contact();
    contact->SetKey(9);
    side->contacts.Insert(contact);
    expect(extra(10, 7), {});   // a contact that does not jam
    // Jamming is read from the unit and not from the contact record, so the same contact goes from
    // no mark to the diamond.
    unit->field6 = 1;
    expect(extra(10, 7), diamond);
    expect(extra(61, 9), diamond);
    // The jamming contact is still there, but icon 30 lies outside both diamond ranges.
    expect(extra(30, 6), {});

    playerside::End();
}

}  // namespace
