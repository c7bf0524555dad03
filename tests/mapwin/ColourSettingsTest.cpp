// ColourSettingsTest.cpp: the five colour settings windows driven through
// their item windows: each shows the indexes as they stand, each field
// writes its map colour entry, window colour row or the screen's colour, the
// rows without a field of their own follow theirs, each apply asks for one
// redisplay, and Cancel or the system menu's close change nothing.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CommandMessage.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "mapwin/ColourSettings.h"
#include "support/ButtonByText.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/EventColourTables.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"
#include "windows/WindowLookup.h"

namespace {

// What a field writes, as the test expects it.
enum class Target { MAP, ROW_FOREGROUND, ROW_BACKGROUND, SCREEN };
// One place that a field writes to. The index is a map entry or a table row according to the
// target; for SCREEN it has no meaning and is given as 0.
struct Writes {
    Target target;
    int index;
};

std::vector<Writes> Map(std::initializer_list<int> entries)
{
    std::vector<Writes> writes;
    for (int e : entries)
        writes.push_back({Target::MAP, e});
    return writes;
}
// The column must be ROW_FOREGROUND or ROW_BACKGROUND, since the index is taken as a row of the
// default colour table.
std::vector<Writes> Rows(Target column, std::initializer_list<int> rows)
{
    std::vector<Writes> writes;
    for (int r : rows)
        writes.push_back({column, r});
    return writes;
}
// Keeps the order of the parts, which matters because a position in the joined list is the number
// of the field in the window.
std::vector<Writes> Join(std::initializer_list<std::vector<Writes>> parts)
{
    std::vector<Writes> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// One colour window as the tests see it. The same list drives the opening, writing, applying and
// cancelling tests, so a field added to a window needs its entry here at the same position.
struct ColourWindowCase {
    const char* name;
    void (*open)();
    void (*apply)(CommandMessage*);
    // Serves both as the id the open window answers with and as the first argument of a command
    // built by hand.
    uint16_t table;
    const char* title;
    std::vector<Writes> fields;
};

// In the window colours the list runs 9 foregrounds, the screen, then 9 backgrounds: field 6 is
// row 7's foreground and field 16 its background. In the text colours the two row lists differ, as
// row 20 has only a foreground field and row 12 only a background field.
const std::vector<ColourWindowCase>& Windows()
{
    static const std::vector<ColourWindowCase> windows = {
        {"map", &OpenMapColours, &ApplyMapColours, 5, "Map Colours Title",
         Map({0, 1, 2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 48, 49, 50, 51, 52, 53, 54, 55})},
        {"tactical", &OpenTacticalColours, &ApplyTacticalColours, 8, "Tactical Colours Title",
         Map({6, 7, 8, 9, 19, 20, 21, 22, 23, 24, 25, 47, 26, 33, 34, 35, 36,
              37, 38, 43, 44, 45, 46, 40, 39, 41, 42, 27, 28, 29})},
        {"window", &OpenWindowColours, &ApplyWindowColours, 7, "Window Colours Title",
         Join({Rows(Target::ROW_FOREGROUND, {21, 22, 0, 1, 4, 5, 7, 11, 9}),
               {{Target::SCREEN, 0}},
               Rows(Target::ROW_BACKGROUND, {21, 22, 0, 1, 4, 5, 7, 11, 9})})},
        {"text", &OpenTextColours, &ApplyTextColours, 9, "Text Colours Title",
         Join({Rows(Target::ROW_FOREGROUND, {13, 14, 20, 15, 16, 17, 18, 23, 24, 32}),
               Map({30, 31, 32}),
               Rows(Target::ROW_BACKGROUND, {12, 13, 14, 15, 16, 17, 18, 23, 24, 32})})},
        {"weather", &OpenWeatherColours, &ApplyWeatherColours, 21, "Modify Weather Colors",
         Map({56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76})},
    };
    return windows;
}

// Returns a reference into the live table, so an assignment through it changes the program's
// colours; the fixture has to put them back.
UI_COLOUR_ENTRY& Row(int row) { return UI_DEFAULT_COLOUR_TABLE[row].colours; }

// The colour tables, the screen's colours and the resource loader are globals. The fixture copies
// them, fills in values that can be told apart, and restores the copies at the end, so that the
// tests do not depend on their order.
class ColourSettings : public testing::Test {
protected:
    // The copies in the initialiser list are taken before the body overwrites the tables; taken
    // later they would hold the test's values.
    ColourSettings()
        : map_(MapColourTable), screen_(ScreenColourRecord), background_(UI_FG_DISPLAY::backgroundColours)
    {
        for (int r = 0; r < UI_DEFAULT_COLOUR_RECORDS; ++r)
            rows_[static_cast<size_t>(r)] = Row(r);
        // 0x7B is 123, the number in the name of the file written below.
        ResourceWriter texts(0x7B);
        texts.AddText(0x77, "Map Colours Title");
        texts.AddText(0x78, "Tactical Colours Title");
        texts.AddText(0x79, "Window Colours Title");
        texts.AddText(0x7A, "Text Colours Title");
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        loader = InstallResourceLoader(tree);
        // Every foreground and background its own, so that a field that
        // shows or writes the wrong one is seen.
        for (int e = 0; e < MAP_COLOUR_ENTRIES; ++e) {
            // Entry 12, for example, holds 12 and 112, so the number a field shows tells both the
            // entry and the column it came from.
            MapColourTable[static_cast<size_t>(e)].foreground256 = e;
            MapColourTable[static_cast<size_t>(e)].background256 = 100 + e;
        }
        for (int r = 0; r < UI_DEFAULT_COLOUR_RECORDS; ++r) {
            // The remainder keeps the value between 200 and 249, within the palette's 255: row 21
            // gets 221.
            Row(r).foreground256 = 200 + r % 50;
            Row(r).background256 = r;
        }
        ScreenColourRecord.foreground256 = 3;
        ScreenColourRecord.background256 = 9;
    }
    ~ColourSettings() override
    {
        // Windows left open by a failed test are taken off the desktop and deleted here, before
        // the loader and the colours go back.
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        // Put back while the fixture's own loader still exists; the members are destroyed only
        // after this body.
        TheResourceLoader = previousLoader_;
        MapColourTable = map_;
        for (int r = 0; r < UI_DEFAULT_COLOUR_RECORDS; ++r)
            Row(r) = rows_[static_cast<size_t>(r)];
        ScreenColourRecord = screen_;
        UI_FG_DISPLAY::backgroundColours = background_;
    }

    // Gives null when no item table window is open, which is how the tests tell that one has
    // closed. Callers that use the result unchecked need an open window.
    ItemTableWindow* Window()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    std::vector<int> Shown()
    {
        std::vector<int> values;
        for (const ItemTableWindow::Item& item : Window()->Items())
            values.push_back(*static_cast<UI_INTEGER_FIELD*>(item.object)->value);
        return values;
    }
    // Fields are numbered as in the case's list; at() throws for a number beyond the last one.
    void Enter(size_t field, int32_t value)
    {
        static_cast<UI_INTEGER_FIELD*>(Window()->Items().at(field).object)->SetValue(&value);
    }
    std::string Title()
    {
        for (UI_NODE* n = Window()->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                return bar->GetText();
        return "";
    }
    // Clicks the middle of the button and expects the window to be gone afterwards. A missing
    // button ends only this method, not the test that called it.
    void Press(const char* button)
    {
        UI_BUTTON* pressed = ButtonByText(Window(), button);
        ASSERT_NE(pressed, nullptr);
        // A copy, because the click closes the window and the button should not be read after
        // that.
        const UI_RECT r = pressed->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
        EXPECT_EQ(Window(), nullptr);
    }
    // What a field's target shows now: the map entry's foreground and
    // background, or the one column of a row.
    static std::vector<int> Written(const Writes& w)
    {
        switch (w.target) {
        case Target::MAP:
            return {MapColourTable[static_cast<size_t>(w.index)].foreground256,
                    MapColourTable[static_cast<size_t>(w.index)].background256};
        case Target::ROW_FOREGROUND:
            return {Row(w.index).foreground256};
        case Target::ROW_BACKGROUND:
            return {Row(w.index).background256};
        case Target::SCREEN:
            return {ScreenColourRecord.foreground256, ScreenColourRecord.background256,
                    UI_FG_DISPLAY::backgroundColours.foreground256, UI_FG_DISPLAY::backgroundColours.background256};
        }
        return {};
    }
    // The redisplay events for the whole screen (no window named) waiting in
    // the queue, taken out.
    int RedisplaysQueued()
    {
        int count = 0;
        UI_MESSAGE next;
        while (session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            count += next.type == UI_CODE_REDISPLAY && next.pointer == nullptr;
        return count;
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    WindowSession session;

private:
    // Initialised before the constructor's body runs, and so before the test's loader is
    // installed.
    ResourceLoader* previousLoader_ = TheResourceLoader;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> map_;
    std::array<UI_COLOUR_ENTRY, UI_DEFAULT_COLOUR_RECORDS> rows_{};
    UI_COLOUR_ENTRY screen_;
    UI_COLOUR_ENTRY background_;
};

}  // namespace

TEST_F(ColourSettings, EachWindowOpensAtItsPlaceWithTheIndexesAsTheyStand)
{
    for (const ColourWindowCase& c : Windows()) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Window()->WindowId(), c.table);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Window()->givenRect.left, 20);
        EXPECT_EQ(Window()->givenRect.top, 20);
        EXPECT_EQ(Window()->windowFlags & UI_WINDOW_LOCK, 0);
        // Map entries 0-5 and the tactical and weather entries show their
        // background; 10-18, 30-32 and 48-55 their foreground.
        std::vector<int> expected;
        for (const Writes& w : c.fields) {
            // Worked out for all targets but used for map entries only. Entry 12 is expected to
            // show its foreground, 12, and entry 6 its background, 106.
            const bool foreground = (w.index >= 10 && w.index <= 18) || (w.index >= 30 && w.index <= 32) ||
                                    (w.index >= 48 && w.index <= 55);
            switch (w.target) {
            case Target::MAP:
                expected.push_back(foreground ? w.index : 100 + w.index);
                break;
            case Target::ROW_FOREGROUND:
                expected.push_back(200 + w.index % 50);
                break;
            case Target::ROW_BACKGROUND:
                expected.push_back(w.index);
                break;
            case Target::SCREEN:
                expected.push_back(9);
                break;
            }
        }
        EXPECT_EQ(Shown(), expected);
        // Closes the window without applying, so that the next case finds only its own window and
        // unchanged tables.
        Press("&Cancel");
    }
}

TEST_F(ColourSettings, EachFieldWritesItsEntryOrRow)
{
    for (const ColourWindowCase& c : Windows()) {
        SCOPED_TRACE(c.name);
        c.open();
        ASSERT_NE(Window(), nullptr);
        // Checked first, because the loops below use one index for both lists.
        ASSERT_EQ(Window()->Items().size(), c.fields.size());
        // Field i gets 150 + i, a value no table held before.
        for (size_t i = 0; i < c.fields.size(); ++i)
            Enter(i, static_cast<int32_t>(150 + i));
        Press("&Ok");
        for (size_t i = 0; i < c.fields.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<int> written = Written(c.fields[i]);
            // Each value the target holds must equal the one entered. Field 0 of the map window
            // writes 150, so entry 0 must read 150 in both foreground and background.
            EXPECT_EQ(written, std::vector<int>(written.size(), static_cast<int>(150 + i)));
        }
    }
}

TEST_F(ColourSettings, RowsWithoutAFieldFollowTheirs)
{
    // Fields 6 and 16 are row 7, which row 10 must follow; fields 8 and 18 are row 9, which row 8
    // must follow.
    OpenWindowColours();
    Enter(6, 31);    // menu items (active), foreground
    Enter(8, 32);    // menu items (non-selectable), foreground
    Enter(16, 41);   // their backgrounds
    Enter(18, 42);
    Press("&Ok");
    EXPECT_EQ(Row(10).foreground256, 31);
    EXPECT_EQ(Row(8).foreground256, 32);
    EXPECT_EQ(Row(10).background256, 41);
    EXPECT_EQ(Row(8).background256, 42);

    OpenTextColours();
    // Field 2 is row 20's foreground, and row 19 must take it over. Row 20 has no background
    // field, so row 19's background stays as the fixture set it.
    Enter(2, 77);   // static text, foreground only
    Press("&Ok");
    EXPECT_EQ(Row(19).foreground256, 77);
    EXPECT_EQ(Row(19).background256, 19);   // untouched
}

TEST_F(ColourSettings, HelpTextEntriesTakeTheChosenIndexInBothFields)
{
    // Their defaults differ in foreground and background.
    for (int e : {30, 31, 32})
        MapColourTable[static_cast<size_t>(e)] = DefaultMapColour(e);
    // Nothing is entered: Ok alone writes the shown foreground into both columns, and the old
    // background is lost.
    OpenTextColours();
    Press("&Ok");
    for (int e : {30, 31, 32}) {
        SCOPED_TRACE(e);
        const UI_COLOUR_ENTRY& entry = MapColourTable[static_cast<size_t>(e)];
        EXPECT_EQ(entry.background256, DefaultMapColour(e).foreground256);
        EXPECT_EQ(entry.foreground256, DefaultMapColour(e).foreground256);
    }
}

TEST_F(ColourSettings, EachApplyAsksForOneRedisplay)
{
    for (const ColourWindowCase& c : Windows()) {
        SCOPED_TRACE(c.name);
        // Drops events left by the fixture or the case before, which would otherwise be counted
        // below.
        RedisplaysQueued();
        auto* command = new CommandMessage(c.table, 0, 0, 0, c.apply, nullptr);
        // The command carries one number per field, in field order, as if a window had sent it; no
        // window is opened here.
        for (size_t i = 0; i < c.fields.size(); ++i)
            command->AddShort(5);
        c.apply(command);
        EXPECT_EQ(RedisplaysQueued(), 1);
    }
}

TEST_F(ColourSettings, IndexesBeyondThePaletteAreHeldToItsEnds)
{
    auto* command = new CommandMessage(21, 0, 0, 0, &ApplyWeatherColours, nullptr);
    command->AddShort(300);
    command->AddShort(-4);
    // Fills up to 21 numbers, one for each weather field. The first two belong to entries 56 and
    // 57, so 300 must end as 255 and -4 as 0.
    for (int i = 2; i < 21; ++i)
        command->AddShort(1);
    ApplyWeatherColours(command);
    EXPECT_EQ(MapColourTable[56].foreground256, 255);
    EXPECT_EQ(MapColourTable[57].background256, 0);
}

TEST_F(ColourSettings, CancelAndTheSystemMenusCloseChangeNothing)
{
    const auto mapBefore = MapColourTable;
    // Row 21's foreground is the first field of the window colours, so it stands for the rows
    // here.
    const UI_COLOUR_ENTRY rowBefore = Row(21);
    for (bool systemMenu : {false, true})
        for (const ColourWindowCase& c : Windows()) {
            SCOPED_TRACE(std::string(c.name) + (systemMenu ? " closed" : " cancelled"));
            c.open();
            for (size_t i = 0; i < c.fields.size(); ++i)
                Enter(i, 250);
            if (systemMenu) {
                session.CloseFromSystemMenu(Window());
                EXPECT_EQ(Window(), nullptr);
            } else {
                Press("&Cancel");
            }
            // Comparing backgrounds is enough, as a map field that is applied writes both columns.
            for (int e = 0; e < MAP_COLOUR_ENTRIES; ++e)
                EXPECT_EQ(MapColourTable[static_cast<size_t>(e)].background256,
                          mapBefore[static_cast<size_t>(e)].background256);
            EXPECT_EQ(Row(21).foreground256, rowBefore.foreground256);
            EXPECT_EQ(ScreenColourRecord.background256, 9);
        }
}
