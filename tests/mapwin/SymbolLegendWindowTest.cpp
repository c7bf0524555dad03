// SymbolLegendWindowTest.cpp: the symbol legend window: where it stands and
// what it is made of, the 63 symbols drawn at their cells in their sides'
// colours over the two panels, another symbol set in the same cells, Esc
// closing only the legend, keys with Ctrl reaching the main window, and a
// missing icon picture reported.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "mapwin/SymbolLegendWindow.h"
#include "simulation/IniFile.h"
#include "support/MainWindowKeys.h"
#include "support/PictureBlock.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/BitmapButton.h"
#include "windows/Interface.h"
#include "windows/MapColourTable.h"
#include "windows/SymbolSet.h"
#include "windows/WindowLookup.h"

namespace {

// Proves the drawn legend by the lines that reach a recording display rather than by pixels. The
// fixture writes resource files into a scratch folder in which each glyph is a single line whose
// length gives its block number, then installs a loader over them. Opening the legend puts it on
// the session's desktop, a draw message makes it draw, and the recorded lines are compared with a
// list built from the cell table, the colour ranges and SymbolSetTable. The symbol set, the
// settings and the resource loader are shared by the whole process, so the fixture resets or saves
// them before a test and puts them back after it.
constexpr const char* TITLE = "Legend of Symbols";
constexpr const char* NO_ICON = "The legend has no icon.";

// The legend's cells as the player sees them: symbol, then its anchor in
// pixels from the window's corner. Hostile x 27 / 260, unknown 67 / 300,
// friendly 107 / 340; row r at y 51 + 21 (r - 1).
struct Cell {
    int symbol;
    int x;
    int y;
};
// Answers the 63 filled cells: 11 rows of 6 columns make 66, less the three marked -1. Symbol 14,
// for example, is in row index 4 and column 3, so its anchor is x 260, y 51 + 21 * 4 = 135.
std::vector<Cell> LegendCells()
{
    // Per row: left hostile, unknown, friendly, right hostile, unknown,
    // friendly; -1 for an empty cell.
    const int rows[11][6] = {
        {0, 52, 21, 10, 61, 30}, {1, 53, 22, 11, 62, 31}, {2, 54, 23, 12, 63, 32},
        {3, 55, 24, 13, 64, 33}, {4, 56, 25, 14, 65, 34}, {5, 57, 26, 15, 66, 35},
        {6, 58, 27, 16, 67, 36}, {-1, -1, 76, 17, 68, 37}, {7, -1, 75, 18, 69, 38},
        {8, 59, 28, 19, 70, 39}, {9, 60, 29, 20, 71, 40},
    };
    const int xs[6] = {27, 67, 107, 260, 300, 340};
    std::vector<Cell> cells;
    // The order counts, because the tests compare whole vectors: the left panel row by row, then
    // the right one. Panel 0 takes columns 0 to 2 and panel 1 columns 3 to 5.
    for (int panel = 0; panel < 2; ++panel)
        for (int row = 0; row < 11; ++row)
            for (int column = panel * 3; column < panel * 3 + 3; ++column)
                if (rows[row][column] >= 0)
                    cells.push_back({rows[row][column], xs[column], 51 + 21 * row});
    return cells;
}

// The map colour entry a side's symbols are drawn in.
int ColourOf(int symbol)
{
    // The ranges are tested from the lowest up, and what neither test takes falls through to 6:
    // the friendly symbols 21 to 40 and the sonobuoys 75 and 76.
    if (symbol <= 20)
        return 7;   // hostile
    if (symbol >= 41 && symbol <= 71)
        return 8;   // unknown
    return 6;       // friendly and the sonobuoys
}

// The resource block each glyph of a set is copied from.
int BlockOf(int symbol, int set)
{
    const SymbolSetRow& row = SymbolSetTable[symbol];
    // Only the low 16 bits of the table's value name the block. A set other than 1 is read as set
    // 2.
    return (set == 1 ? row.set1 : row.set2) & 0xFFFF;
}

// Resource file 2 whose block b holds one stroke of (b, 1), so that the
// line drawn tells which block a glyph came from; the legend's texts; and,
// when asked for, its icon picture.
class SymbolLegend : public testing::Test {
protected:
    // The settings are copied in the initialiser list and the old loader in its member's
    // initialiser, both before the body changes them.
    explicit SymbolLegend(bool withIcon = true) : ini_(gIniSettings)
    {
        // Starts from no loaded set, so that glyphs left by an earlier test cannot stand in for
        // those of the file written below.
        FreeSymbolSet();
        ResetStoredSymbolSet();
        gIniSettings.symbolSet = 1;
        ResourceWriter symbols(SYMBOL_RESOURCE_FILE);
        for (int b = 0; b <= 90; ++b) {
            // Built from a list of characters, not from a C string, so block 0 keeps its leading
            // zero byte. Numbers up to 90 also fit a signed char, which keeps the line's length
            // equal to the block number.
            const std::string strokes = {static_cast<char>(b), 1, static_cast<char>(-128), static_cast<char>(-127)};
            symbols.AddBlock(static_cast<uint16_t>(b), strokes);
        }
        ResourceWriter texts(0x7B);
        texts.AddText(0x63, TITLE);
        texts.AddText(0x64, NO_ICON);
        tree.Folder("RES");
        EXPECT_TRUE(symbols.WriteFile(tree.root + "/RES/SYMBOLS.RES"));
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        // Without this file the symbols and texts are still there, so the icon is the one thing
        // the legend lacks.
        if (withIcon) {
            ResourceWriter pictures(3);
            pictures.AddBlock(8, PictureBlock(32, 24));
            EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/ICONS.RES"));
        }
        loader = InstallResourceLoader(tree);
    }
    ~SymbolLegend() override
    {
        // Windows still on the desktop belong to the fixture. Each is taken off before it is
        // deleted, and First is asked anew each time because the list has changed. This runs while
        // the session, the glyphs and the loader still exist.
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        FreeSymbolSet();
        ResetStoredSymbolSet();
        gIniSettings = ini_;
        // The global is pointed back before the loader member is destroyed, so it is not left
        // aiming at a dead object.
        TheResourceLoader = previousLoader_;
    }

    // The desktop holds the new window until it is closed or the fixture's destructor deletes it,
    // so a test must not delete it or use the pointer after a close.
    SymbolLegendWindow* Open()
    {
        auto* legend = new SymbolLegendWindow();
        session.desktop.Add(legend);
        return legend;
    }
    // Looks the legend up afresh instead of trusting an old pointer. The null start value makes
    // the answer null when no such window is found.
    SymbolLegendWindow* Legend()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_SYMBOL_LEGEND, window);
        return dynamic_cast<SymbolLegendWindow*>(window);
    }
    // Redraws the legend as the current window and answers the lines drawn
    // in the symbol colours: (x1, y1, x2, y2, entry) from the window's
    // corner.
    std::vector<std::tuple<int, int, int, int, int>> SymbolLines(SymbolLegendWindow* legend)
    {
        // Only this redraw is to be counted. The calls stay recorded afterwards, and a test may go
        // on to read its boxes from them.
        session.display.calls.clear();
        UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
        legend->Event(&draw);
        std::vector<std::tuple<int, int, int, int, int>> lines;
        const int left = legend->screenRect.left;
        const int top = legend->screenRect.top;
        for (const RecordingDisplay::Call& call : session.display.Of("line"))
            for (int entry : {6, 7, 8})
                if (call.colours == &MapColourTable[static_cast<size_t>(entry)])
                    lines.emplace_back(call.rect.left - left, call.rect.top - top, call.rect.right - left,
                                       call.rect.bottom - top, entry);
        return lines;
    }
    // Builds the list SymbolLines should answer, in drawing order. A glyph from block 12 at cell
    // (260, 135) would give a line to (272, 136), so a wrong block shows as a wrong right end.
    static std::vector<std::tuple<int, int, int, int, int>> Expected(int set)
    {
        std::vector<std::tuple<int, int, int, int, int>> lines;
        for (const Cell& cell : LegendCells()) {
            const int b = BlockOf(cell.symbol, set);
            lines.emplace_back(cell.x, cell.y, cell.x + b, cell.y + 1, ColourOf(cell.symbol));
        }
        return lines;
    }

    // Members are destroyed in reverse order: the session first, then the loader, and the folder
    // it reads from last.
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    WindowSession session;

private:
    IniSettings ini_;
    ResourceLoader* previousLoader_ = TheResourceLoader;
};

class SymbolLegendWithoutIcon : public SymbolLegend {
protected:
    // TEST_F builds its fixture without arguments, so the choice of no icon needs a class of its
    // own.
    SymbolLegendWithoutIcon() : SymbolLegend(false) {}
};

}  // namespace

TEST_F(SymbolLegend, StandsAtItsPlaceWithTitleIconAndTheSetLoaded)
{
    SymbolLegendWindow* legend = Open();
    EXPECT_EQ(legend->windowType, 15);
    EXPECT_EQ(legend->givenRect.left, 152);
    EXPECT_EQ(legend->givenRect.top, 194);
    // Edges are inclusive, hence the + 1: the right edge is 152 + 488 - 1 = 639 and the bottom 194
    // + 286 - 1 = 479, the last pixel of a 640 by 480 screen.
    EXPECT_EQ(legend->givenRect.right - legend->givenRect.left + 1, 488);
    EXPECT_EQ(legend->givenRect.bottom - legend->givenRect.top + 1, 286);
    EXPECT_NE(legend->windowFlags & UI_WINDOW_NO_SIZE, 0);
    EXPECT_EQ(CurrentSymbolSet(), 1);
    std::string title;
    // The title bar is searched for in the support list, which is separate from the children that
    // First walks.
    for (UI_NODE* n = legend->supportList.head; n != nullptr; n = n->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
            title = bar->GetText();
    EXPECT_EQ(title, TITLE);
    ASSERT_NE(legend->Icon(), nullptr);
    EXPECT_EQ(legend->Icon()->picture, SYMBOL_LEGEND_ICON_PICTURE);
    EXPECT_EQ(legend->icon, legend->Icon());
}

TEST_F(SymbolLegend, LabelsItsColumnsAndKindsInTheirCells)
{
    struct Label {
        int column;
        int row;
        std::string text;
        bool operator==(const Label& o) const { return column == o.column && row == o.row && text == o.text; }
    };
    // Positions are in cells, not pixels. The right half repeats the left 29 columns further on:
    // headings at 1, 6 and 11 become 30, 35 and 40, and the names at 16 move to 45.
    std::vector<Label> expected = {{1, 0, "HOST"}, {6, 0, "UNKN"}, {11, 0, "FRND"},
                                   {30, 0, "HOST"}, {35, 0, "UNKN"}, {40, 0, "FRND"}};
    // The two buoy rows used to read "Pas Sonobouy" and "Act Sonobouy".
    const char* left[] = {"Surface Unit", "Sub",     "Plane",        "Carrier",      "Helicopter", "Missile",
                          "Torpedo",      "Pas Sonobuoy", "Act Sonobuoy", "Air Base", "Base"};
    const char* right[] = {"Air Group",  "Surface Group", "Sub Group", "SAM",       "Communications", "Mine Field",
                           "POL",        "Port",          "Runway",    "Structure", "Target"};
    for (int row = 1; row <= 11; ++row)
        expected.push_back({16, row, left[row - 1]});
    for (int row = 1; row <= 11; ++row)
        expected.push_back({45, row, right[row - 1]});

    SymbolLegendWindow legend;   // not laid out: the labels keep their cells
    std::vector<Label> labels;
    // The children are compared in the order they were added: the six headings, then the 11 names
    // on the left and the 11 on the right, 28 in all.
    for (UI_WIDGET* child = legend.First(); child != nullptr; child = AsWidget(child->next))
        if (auto* label = dynamic_cast<UI_LABEL*>(child))
            labels.push_back({label->givenRect.left, label->givenRect.top, label->GetText()});
    EXPECT_TRUE(labels == expected);
    EXPECT_EQ(labels.size(), 28u);
}

TEST_F(SymbolLegend, DrawsTheSixtyThreeSymbolsInTheirCellsOverTheTwoPanels)
{
    SymbolLegendWindow* legend = Open();
    const auto lines = SymbolLines(legend);
    EXPECT_EQ(lines.size(), 63u);
    EXPECT_EQ(lines, Expected(1));

    // The panels: filled in entry 0, outlined in entry 1, before the symbols.
    std::vector<UI_RECT> filled;
    std::vector<UI_RECT> outlined;
    for (const RecordingDisplay::Call& call : session.display.Of("box")) {
        const UI_RECT r{call.rect.left - legend->screenRect.left, call.rect.top - legend->screenRect.top,
                        call.rect.right - legend->screenRect.left, call.rect.bottom - legend->screenRect.top};
        if (call.colours == &MapColourTable[0] && call.fill != 0)
            filled.push_back(r);
        if (call.colours == &MapColourTable[1] && call.fill == 0)
            outlined.push_back(r);
    }
    // The anchors lie inside these: x 27 and 107 are each 20 pixels from the left panel's sides,
    // and rows run from y 51 to 261 between 41 and 272.
    const std::vector<UI_RECT> panels = {{7, 41, 127, 272}, {240, 41, 360, 272}};
    // These counts must stop the test when wrong, as the loop below indexes both vectors.
    ASSERT_EQ(filled.size(), 2u);
    ASSERT_EQ(outlined.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(filled[i].left == panels[i].left && filled[i].top == panels[i].top &&
                    filled[i].right == panels[i].right && filled[i].bottom == panels[i].bottom);
        EXPECT_TRUE(outlined[i].left == panels[i].left && outlined[i].top == panels[i].top &&
                    outlined[i].right == panels[i].right && outlined[i].bottom == panels[i].bottom);
    }
    // Every panel box comes before the first symbol line.
    size_t lastPanel = 0;
    // The size of the list stands for no symbol line found yet, and the first match replaces it
    // for good. The 63 lines checked above show that there is one to find.
    size_t firstSymbol = session.display.calls.size();
    for (size_t i = 0; i < session.display.calls.size(); ++i) {
        const RecordingDisplay::Call& call = session.display.calls[i];
        if (call.what == "box" && (call.colours == &MapColourTable[0] || call.colours == &MapColourTable[1]))
            lastPanel = i;
        if (call.what == "line" && firstSymbol == session.display.calls.size())
            for (int entry : {6, 7, 8})
                if (call.colours == &MapColourTable[static_cast<size_t>(entry)])
                    firstSymbol = i;
    }
    EXPECT_LT(lastPanel, firstSymbol);
}

TEST_F(SymbolLegend, TheSonobuoyRowsLeaveTheirEmptyCellsEmpty)
{
    const auto lines = SymbolLines(Open());
    // Row indexes 7 and 8 of the cell table, so y 198 and 219. A glyph's line starts at its cell's
    // anchor, so a line starting there tells that the cell is drawn.
    const int passive = 51 + 21 * 7;
    const int active = 51 + 21 * 8;
    // (x, y) of the cells left empty, and of the friendly sonobuoys.
    for (const auto& [x, y, drawn] : {std::tuple{27, passive, false}, std::tuple{67, passive, false},
                                      std::tuple{107, passive, true}, std::tuple{27, active, true},
                                      std::tuple{67, active, false}, std::tuple{107, active, true}}) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        bool found = false;
        for (const auto& line : lines)
            found = found || (std::get<0>(line) == x && std::get<1>(line) == y);
        EXPECT_EQ(found, drawn);
    }
}

TEST_F(SymbolLegend, AnotherSymbolSetDrawsItsGlyphsInTheSameCells)
{
    SymbolLegendWindow* legend = Open();
    // The set changes while the legend is open, so the redraw must take its glyphs from the set
    // now loaded.
    LoadSymbolSet(2);
    EXPECT_EQ(SymbolLines(legend), Expected(2));
    // Shows that the two sets differ in these cells; otherwise the check before it would pass with
    // set 1 still drawn.
    EXPECT_NE(Expected(2), Expected(1));
}

TEST_F(SymbolLegend, NewColoursShowAtTheNextRedraw)
{
    SymbolLegendWindow* legend = Open();
    MapColourTable[7].foreground256 = 99;
    session.display.calls.clear();
    UI_MESSAGE draw(UI_CODE_DRAW_INACTIVE);
    legend->Event(&draw);
    int hostile = 0;
    for (const RecordingDisplay::Call& call : session.display.Of("line"))
        hostile += call.colours == &MapColourTable[7] && call.colours->foreground256 == 99;
    // One line a glyph: 10 hostile symbols in the left panel and 11 in the right.
    EXPECT_EQ(hostile, 21);   // symbols 0 to 20
}

TEST_F(SymbolLegend, EscClosesOnlyTheLegend)
{
    int deletions = 0;
    session.desktop.Add(new CountedWindow(5, 5, 20, 6, &deletions));
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    // Opened last, after the two windows that must survive. The result is not kept, because Esc is
    // about to close the legend.
    Open();
    session.Dispatch(WindowSession::Key(RAW_ESC));
    session.Pump();
    EXPECT_EQ(Legend(), nullptr);
    EXPECT_EQ(deletions, 0);
    UI_WIDGET* found = nullptr;
    EXPECT_TRUE(FindWindowByType(&session.desktop, WINDOW_MAIN, found));
    // The main window is still there and has not been handed the Esc either.
    EXPECT_TRUE(main->keys.empty());
}

TEST_F(SymbolLegend, KeysWithCtrlReachTheMainWindow)
{
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    SymbolLegendWindow* legend = Open();
    UI_MESSAGE ctrlA = WindowSession::KeyWith(0x1E01, UI_SHIFT_CTRL);
    // Given straight to the legend, so what the main window receives can only have come through
    // it.
    legend->Event(&ctrlA);
    EXPECT_EQ(main->keys, (std::vector<int32_t>{0x1E01}));
    // Ctrl with a cursor key stays with the window.
    UI_MESSAGE ctrlRight = WindowSession::KeyWith(0x4DE0, UI_SHIFT_CTRL);
    legend->Event(&ctrlRight);
    // The count is still the one from the first key, so the second was not passed on.
    EXPECT_EQ(main->keys.size(), 1u);
}

TEST_F(SymbolLegend, WhileMinimisedPassesWhatItLeavesToTheMainWindow)
{
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    SymbolLegendWindow* legend = Open();
    UI_MESSAGE minimise(UI_CODE_MINIMIZE);
    // The message names the window to be minimised in its pointer.
    minimise.pointer = legend;
    legend->Event(&minimise);
    ASSERT_NE(legend->status & UI_STATUS_MINIMIZED, 0);
    // A plain letter without Ctrl, so it is the minimised state and not the Ctrl rule that sends
    // it on.
    UI_MESSAGE letter = WindowSession::Key(0x1E61);
    EXPECT_EQ(legend->Event(&letter), 777);
    EXPECT_EQ(main->keys, (std::vector<int32_t>{0x1E61}));
}

TEST_F(SymbolLegendWithoutIcon, SaysSoAndGoesOnWithoutAnIcon)
{
    // Must stand before the legend is made, as the missing icon is reported during construction.
    ReportCapture reports;
    SymbolLegendWindow legend;
    EXPECT_EQ(reports.errors, (std::vector<std::string>{NO_ICON}));
    EXPECT_EQ(legend.Icon(), nullptr);
    EXPECT_EQ(legend.icon, nullptr);
}
