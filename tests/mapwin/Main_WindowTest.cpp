// Main_WindowTest.cpp: the main window over texts of its own making: the
// whole menu tree in one walk, hot keys and texts kept as given, the window
// itself, a text the resources lack; the window menu through the notices the
// windows below send it (one entry per window, any 16-bit type, long and missing
// titles, renaming, the main window brought to the front); the desktop's main
// window found; the pause item's text at a scenario start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bridge/WindowCalls.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/MenuCommands.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WidgetWorld.h"
#include "widgets/UI_ICON.h"
#include "widgets/UI_MENU_BAR.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/WindowsCalls.h"

namespace {

// Every text of file 0x7B the menus show.
constexpr int32_t MENU_TEXTS[] = {
    0x7B0002, 0x7B0003, 0x7B0006, 0x7B0007, 0x7B0009, 0x7B000B, 0x7B000D, 0x7B000E, 0x7B000F, 0x7B0010,
    0x7B0011, 0x7B0012, 0x7B0013, 0x7B0014, 0x7B0015, 0x7B0016, 0x7B0017, 0x7B0019, 0x7B001A, 0x7B001B,
    0x7B001C, 0x7B001D, 0x7B001E, 0x7B001F, 0x7B0020, 0x7B0022, 0x7B0023, 0x7B0026, 0x7B0027, 0x7B0028,
    0x7B0029, 0x7B002A, 0x7B002C, 0x7B002D, 0x7B002E, 0x7B002F, 0x7B0030, 0x7B0031, 0x7B0032, 0x7B0033,
    0x7B0034, 0x7B0035, 0x7B0036, 0x7B0038, 0x7B0039, 0x7B003A, 0x7B0043,
};

// The text the test's resources hold for a number: unlike every other.
std::string TextOf(int32_t number)
{
    char text[32];
    std::snprintf(text, sizeof text, "Text %06X", static_cast<unsigned>(number));
    return text;
}

// What the framework makes of a text: '~' marks the hot key as '&' does.
std::string AsShown(std::string text)
{
    for (char& c : text)
        if (c == '~')
            c = '&';
    return text;
}

// The menu texts in RES/TEXT.RES of a scratch tree, read by the loader the
// test installs; the previous loader comes back at the end.
class MenuResources : public testing::Test {
protected:
    MenuResources()
    {
        ResourceWriter texts(0x7B);
        for (const int32_t number : MENU_TEXTS)
            texts.AddText(static_cast<uint16_t>(number & 0xFFFF), TextOf(number));
        tree.Folder("RES");
        texts.WriteFile(tree.root + "/RES/TEXT.RES");
        loader = InstallResourceLoader(tree);
    }
    ~MenuResources() override { TheResourceLoader = previousLoader_; }

    TempTree tree;
    ResourceLoader* const previousLoader_ = TheResourceLoader;
    std::unique_ptr<ResourceLoader> loader;
    WidgetWorld world;
};

// The kinds of object in the tree, by what choosing them does.
enum class Kind { Spacer, Bar, Command, SubMenu, Separator, Pause, Close };

// One object of the tree as the walk meets it: its depth (0 the bar), kind,
// text (a resource number, or a literal), value, whether it carries the
// framework's send-value flag and its window-type field.
struct Row {
    int depth;
    Kind kind;
    int32_t text;
    const char* literal;
    int32_t value;
    bool sends;
    uint16_t type;
};

const char* NameOf(Kind kind)
{
    switch (kind) {
    case Kind::Spacer: return "spacer";
    case Kind::Bar: return "bar";
    case Kind::Command: return "command";
    case Kind::SubMenu: return "sub-menu";
    case Kind::Separator: return "separator";
    case Kind::Pause: return "pause";
    case Kind::Close: return "close";
    }
    return "?";
}

std::string Describe(int depth, Kind kind, const std::string& text, int32_t value, bool sends, uint16_t type)
{
    char line[200];
    std::snprintf(line, sizeof line, "%d %s \"%s\" value 0x%X%s type %u", depth, NameOf(kind), text.c_str(),
                  static_cast<unsigned>(value), sends ? " sends" : "", static_cast<unsigned>(type));
    return line;
}

std::string Describe(const Row& row)
{
    const std::string text = row.literal != nullptr ? row.literal : row.text != 0 ? TextOf(row.text) : "";
    return Describe(row.depth, row.kind, AsShown(text), row.value, row.sends, row.type);
}

Kind KindOf(const UI_MENU_ITEM& item)
{
    if (item.IsSeparator())
        return Kind::Separator;
    if (item.HasSubMenu() && item.callback == nullptr)
        return Kind::SubMenu;
    if (item.callback == &MainMenuCommand && !item.HasSubMenu())
        return Kind::Command;
    if (item.callback == &PauseItemCommand)
        return Kind::Pause;
    if (item.callback == &CloseFrontWindowCommand)
        return Kind::Close;
    return Kind::Spacer;   // nothing the menus should hold
}

void WalkMenu(const UI_WINDOW& menu, int depth, std::vector<std::string>& out)
{
    for (UI_WIDGET* object = menu.First(); object != nullptr; object = AsWidget(object->next)) {
        const auto* item = dynamic_cast<const UI_MENU_ITEM*>(object);
        if (item == nullptr) {
            out.push_back(std::to_string(depth) + " not a menu item");
            continue;
        }
        // A separator carries the flag of the framework's own accord.
        const bool sends = !item->IsSeparator() && (item->buttonFlags & UI_BUTTON_SEND_MESSAGE) != 0;
        out.push_back(Describe(depth, KindOf(*item), item->IsSeparator() ? "" : item->text, item->value, sends,
                               item->windowType));
        if (item->HasSubMenu())
            WalkMenu(item->subMenu, depth + 1, out);
    }
}

// The menu bar's titles, each followed by its menu, depth first.
std::vector<std::string> WalkTree(const Main_Window& main)
{
    std::vector<std::string> out;
    for (UI_WIDGET* object = main.menuBar->First(); object != nullptr; object = AsWidget(object->next)) {
        const auto* title = dynamic_cast<const UI_MENU_BAR_ITEM*>(object);
        if (title == nullptr) {
            out.push_back("0 not a menu title");
            continue;
        }
        const bool spacer = (title->flags & UI_FLAG_NOT_SELECTABLE) != 0;
        out.push_back(Describe(0, spacer ? Kind::Spacer : Kind::Bar, spacer ? "" : title->text, 0, false, 0));
        WalkMenu(title->popup, 1, out);
    }
    return out;
}

// The first item of the menus (of the top level) with value that is not a
// separator; null when there is none.
const UI_MENU_ITEM* FindItem(const Main_Window& main, int32_t value)
{
    for (UI_WIDGET* t = main.menuBar->First(); t != nullptr; t = AsWidget(t->next))
        for (UI_WIDGET* o = static_cast<UI_MENU_BAR_ITEM*>(t)->popup.First(); o != nullptr; o = AsWidget(o->next)) {
            const auto* item = static_cast<const UI_MENU_ITEM*>(o);
            if (item->value == value && !item->IsSeparator())
                return item;
        }
    return nullptr;
}

using MainMenuTree = MenuResources;

TEST_F(MainMenuTree, EveryItemStandsInItsPlaceWithItsTextValueAndCallback)
{
    const Kind B = Kind::Bar, C = Kind::Command, S = Kind::SubMenu, X = Kind::Separator;
    const Row expected[] = {
        {0, Kind::Spacer, 0, "", 0, false, 0},
        {0, B, 0x7B0022, nullptr, 0, false, 0},
        {1, C, 0, "About Tessarn3", 0x420, false, 0},
        {1, C, 0, "Original TessarnII Credits", 0x403, false, 0},
        {1, C, 0, "Original TessarnII Tutorial", 0x411, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B0023, nullptr, 0x3F6, false, 0},
        {0, B, 0x7B0026, nullptr, 0, false, 0},
        {1, C, 0x7B0027, nullptr, 0x3E9, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B0028, nullptr, 0x3EA, false, 0},
        {1, C, 0x7B0029, nullptr, 0x3E8, true, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B0006, nullptr, 0x404, true, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0, "&Resign", 0x40A, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B002A, nullptr, 0x409, true, 0},
        {0, B, 0x7B000E, nullptr, 0, false, 0},
        {1, Kind::Pause, 0x7B0014, nullptr, 0, false, 0},
        {1, C, 0x7B0016, nullptr, 6, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B0017, nullptr, 0x3EC, false, 0},
        {1, C, 0x7B0019, nullptr, 0x3FE, false, 0},
        {1, C, 0x7B0007, nullptr, 0x407, false, 0},
        {1, C, 0, "~Attack Targets", 0x421, false, 0},
        {1, C, 0, "R~eplenish From Unit", 0x422, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, S, 0x7B002E, nullptr, 0, false, 0},
        {2, C, 0x7B002F, nullptr, 10, false, 0},
        {2, C, 0x7B0030, nullptr, 0x3F0, false, 0},
        {2, S, 0x7B0031, nullptr, 0, false, 0},
        // The default palettes differ only in the set each loads.
        {3, C, 0x7B000F, nullptr, 0x3F7, false, 0},
        {3, C, 0x7B0010, nullptr, 0x3F7, false, 1},
        {3, C, 0x7B0011, nullptr, 0x3F7, false, 2},
        {3, C, 0x7B0012, nullptr, 0x3F7, false, 3},
        {3, C, 0x7B0013, nullptr, 0x3F7, false, 4},
        {2, S, 0x7B0032, nullptr, 0, false, 0},
        {3, C, 0x7B0033, nullptr, 7, false, 0},
        {3, C, 0x7B0034, nullptr, 9, false, 0},
        {2, C, 0x7B0035, nullptr, 5, false, 0},
        {2, C, 0x7B0009, nullptr, 21, false, 0},
        {2, C, 0x7B0036, nullptr, 8, false, 0},
        {1, S, 0x7B0038, nullptr, 0, false, 0},
        {2, C, 0x7B0039, nullptr, 0x3F4, false, 0},
        {2, C, 0x7B003A, nullptr, 0x3F5, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B000B, nullptr, 0x400, false, 0},
        {0, B, 0, "~Mission", 0, false, 0},
        {1, C, 0, "~Create Mission", 0x40B, false, 0},
        {1, C, 0, "~Edit Mission", 0x40C, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0, "~Add Reference Point", 0x40D, false, 0},
        {1, C, 0, "~Move Reference Point", 0x40E, false, 0},
        {1, C, 0, "~Delete Reference Point  ", 0x40F, false, 0},
        {0, B, 0x7B000D, nullptr, 0, false, 0},
        {1, C, 0x7B001A, nullptr, 0x3EF, false, 0},
        {1, C, 0x7B001B, nullptr, 0x402, false, 0},
        {1, C, 0x7B002D, nullptr, 0x3F9, false, 0},
        {1, C, 0, "Order of ~Battle", 0x419, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, S, 0, "~Legend", 0, false, 0},
        {2, C, 0x7B001C, nullptr, 0x406, false, 0},
        {2, C, 0x7B001D, nullptr, 0x412, false, 0},
        {2, C, 0x7B001E, nullptr, 0x413, false, 0},
        {2, C, 0x7B001F, nullptr, 0x415, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, C, 0x7B0020, nullptr, 0x3F3, false, 0},
        {1, C, 0x7B0003, nullptr, 0x408, false, 0},
        {1, C, 0x7B002C, nullptr, 0x3F8, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
        {1, Kind::Close, 0x7B0002, nullptr, 0, false, 0},
        {1, X, 0, nullptr, 0, false, 0},
    };
    Main_Window main(&world.display);
    const std::vector<std::string> walked = WalkTree(main);
    ASSERT_EQ(walked.size(), std::size(expected)) << testing::PrintToString(walked);
    for (size_t i = 0; i < walked.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(walked[i], Describe(expected[i]));
    }
}

TEST_F(MainMenuTree, TheSwitchingItemsAndTheWindowMenuAreKept)
{
    Main_Window main(&world.display);
    ASSERT_NE(main.pauseItem, nullptr);
    ASSERT_NE(main.trackItem, nullptr);
    ASSERT_NE(main.windowMenu, nullptr);
    EXPECT_EQ(main.pauseItem->callback, &PauseItemCommand);
    EXPECT_STREQ(main.trackItem->text, TextOf(TRACK_TEXT_OFF).c_str());
    EXPECT_EQ(main.trackItem->value, 0x3EC);
    EXPECT_EQ(main.windowMenu->parent, main.menuBar);
    EXPECT_STREQ(main.windowMenu->text, TextOf(0x7B000D).c_str());
    // The bar is the window's only child.
    EXPECT_EQ(main.menuBar->parent, &main);
    EXPECT_EQ(main.First(), nullptr);
    EXPECT_EQ(main.supportList.head, static_cast<UI_NODE*>(main.menuBar));
    EXPECT_EQ(main.supportList.tail, static_cast<UI_NODE*>(main.menuBar));
}

TEST_F(MainMenuTree, TheWindowIsAFixedStripOneLineHighAcrossTheTop)
{
    Main_Window main(&world.display);
    EXPECT_EQ(main.windowType, WINDOW_MAIN);
    EXPECT_EQ(main.windowFlags, 0x2C0);   // neither moved, sized nor closed by the close item
    EXPECT_EQ(main.flags, 0);
    EXPECT_NE(main.status & UI_STATUS_IN_PIXELS, 0);
    const UI_RECT& r = main.givenRect;
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.right, world.display.width - 1);
    EXPECT_EQ(r.bottom, world.display.rowHeight - 3 - 1);
}

// The letter after the first marker chooses the item, whichever marker it
// is; the text itself is kept to its last blank.
TEST_F(MainMenuTree, HotKeysFollowEitherMarkerAndTextsKeepTheirBlanks)
{
    Main_Window main(&world.display);
    struct HotKey {
        int32_t value;
        int32_t key;
        const char* text;
    };
    const HotKey rows[] = {
        {0x40A, 'r', "&Resign"},
        {0x419, 'b', "Order of &Battle"},
        {0x40F, 'd', "&Delete Reference Point  "},
        {0x420, 0, "About Tessarn3"},
    };
    for (const HotKey& row : rows) {
        SCOPED_TRACE(row.text);
        const UI_MENU_ITEM* item = FindItem(main, row.value);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->hotKey, row.key);
        EXPECT_STREQ(item->text, row.text);
    }
    // The fourth title's marked letter.
    const auto* mission = static_cast<const UI_MENU_BAR_ITEM*>(AsWidget(main.menuBar->Last()->previous));
    EXPECT_STREQ(mission->text, "&Mission");
    EXPECT_EQ(mission->hotKey, 'm');
}

// Once the window stands, the loader holds none of the menu texts any more:
// one more release of each is one the loader reports as unmatched.
TEST_F(MainMenuTree, EveryTextIsReleasedOnceTheItemsHoldTheirCopies)
{
    Main_Window main(&world.display);
    int32_t used = 0;
    testing::internal::CaptureStdout();
    for (const int32_t number : MENU_TEXTS) {
        if (number == PAUSE_TEXT_RUNNING || number == TRACK_TEXT_ON)
            continue;   // shown only once switched
        ++used;
        loader->Free(number);
    }
    const std::string reported = testing::internal::GetCapturedStdout();
    int32_t unmatched = 0;
    for (size_t at = reported.find("not allocated"); at != std::string::npos;
         at = reported.find("not allocated", at + 1))
        ++unmatched;
    EXPECT_EQ(unmatched, used);
    // The items keep their own copies when the loader lets its blocks go.
    loader->PurgeAll();
    EXPECT_STREQ(main.windowMenu->text, TextOf(0x7B000D).c_str());
    EXPECT_STREQ(main.pauseItem->text, TextOf(PAUSE_TEXT_STOPPED).c_str());
}

// A damaged or missing text file leaves each item choosable under its
// resource number rather than turning it into a separator.
TEST_F(MainMenuTree, AMissingTextShowsItsNumber)
{
    TheResourceLoader = nullptr;
    Main_Window main(&world.display);
    EXPECT_STREQ(main.pauseItem->text, "#7B0014");
    EXPECT_FALSE(main.pauseItem->IsSeparator());
    EXPECT_STREQ(main.windowMenu->text, "#7B000D");
    EXPECT_STREQ(main.trackItem->text, "#7B0017");
}

// Every hot key in a menu of menu other than the first of its letter, and
// every item but a separator that shows a missing text's number, as text.
void FindClashes(const UI_WINDOW& menu, std::vector<std::string>& clashes)
{
    std::vector<int32_t> keys;
    for (UI_WIDGET* object = menu.First(); object != nullptr; object = AsWidget(object->next)) {
        const auto* item = dynamic_cast<const UI_BUTTON*>(object);
        if (item == nullptr || (item->flags & UI_FLAG_NOT_SELECTABLE) != 0)
            continue;
        if (item->text == nullptr || item->text[0] == '#')
            clashes.push_back(std::string("missing text: ") + (item->text != nullptr ? item->text : "(null)"));
        if (item->hotKey != 0 && std::find(keys.begin(), keys.end(), item->hotKey) != keys.end())
            clashes.push_back(std::string("hot key taken twice: ") + item->text);
        keys.push_back(item->hotKey);
        if (const auto* sub = dynamic_cast<const UI_MENU_ITEM*>(object); sub != nullptr && sub->HasSubMenu())
            FindClashes(sub->subMenu, clashes);
        if (const auto* title = dynamic_cast<const UI_MENU_BAR_ITEM*>(object); title != nullptr)
            FindClashes(title->popup, clashes);
    }
}

// The sample data's texts give every item a text and each menu's items
// letters of their own, whichever text the two switching items show.
TEST(SampleMenuTexts, EveryItemHasATextAndEachMenuDistinctHotKeys)
{
    TempTree tree;
    tree.File("tessarn3.ini", std::string("[Tessarn3]\nResDirCount 1\nResDir1 ") + TESSARN_DATA_DIR + "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader sample(ini);
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = &sample;
    WidgetWorld world;
    Main_Window main(&world.display);
    for (const bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "switched" : "as made");
        if (switched) {
            main.pauseItem->SetText(sample.Get(PAUSE_TEXT_RUNNING));
            sample.Free(PAUSE_TEXT_RUNNING);
            main.trackItem->SetText(sample.Get(TRACK_TEXT_ON));
            sample.Free(TRACK_TEXT_ON);
        }
        std::vector<std::string> clashes;
        FindClashes(*main.menuBar, clashes);
        EXPECT_TRUE(clashes.empty()) << testing::PrintToString(clashes);
    }
    TheResourceLoader = previous;
}

// The main window on a desktop with the map windows' calls installed, told
// of its window menu's changes as the windows below tell it; everything
// installed is put back.
class WindowMenuEntries : public MenuResources {
protected:
    WindowMenuEntries()
        : previousCalls_(WindowsCallsSeam().Get()),
          previousWindowCalls_(WindowCallsSeam().Get())
    {
        InstallMapWindowSeams();
        main = static_cast<Main_Window*>(MapWindowCall::MakeMainWindow());
        world.desktop.Add(main);
    }
    ~WindowMenuEntries() override
    {
        WindowsCallsSeam().Set(previousCalls_);
        WindowCallsSeam().Set(previousWindowCalls_);
    }

    // A window of type with a title bar of title (none for null), not on
    // the desktop.
    static std::unique_ptr<UI_WINDOW> Titled(uint16_t type, const char* title)
    {
        auto window = std::make_unique<UI_WINDOW>(10, 30, 200, 100);
        if (title != nullptr)
            window->Add(new UI_TITLE_BAR(title));
        window->windowType = type;
        return window;
    }

    // Opening as every window does: its old entry goes, its new one comes.
    void Open(UI_WIDGET* window)
    {
        MapWindowCall::RemoveWindowMenuItem(main, window->windowType);
        MapWindowCall::AddWindowMenuItem(main, window);
    }

    // The window entries, (type, text) in menu order.
    std::vector<std::pair<uint16_t, std::string>> Entries() const
    {
        std::vector<std::pair<uint16_t, std::string>> entries;
        for (UI_WIDGET* o = main->windowMenu->popup.First(); o != nullptr; o = AsWidget(o->next)) {
            const auto* item = static_cast<const UI_MENU_ITEM*>(o);
            if (item->value == MenuCommand::WINDOW_ENTRY)
                entries.emplace_back(item->windowType, item->text);
        }
        return entries;
    }
    size_t MenuSize() const
    {
        size_t n = 0;
        for (UI_WIDGET* o = main->windowMenu->popup.First(); o != nullptr; o = AsWidget(o->next))
            ++n;
        return n;
    }

    Main_Window* main = nullptr;   // the desktop's

private:
    WindowsCalls previousCalls_;
    WindowCalls previousWindowCalls_;
};

using EntryList = std::vector<std::pair<uint16_t, std::string>>;

TEST_F(WindowMenuEntries, AWindowOpenedTwiceHasOneEntryUnderItsLatestTitle)
{
    const auto zoom = Titled(1000, "Zoom Window");
    const auto formation = Titled(40000, "Formation");
    Open(zoom.get());
    Open(formation.get());
    zoom->Query(UI_QUERY_SET_TEXT, const_cast<char*>("Zoom Window (Locked)"), 0);
    Open(zoom.get());
    EXPECT_EQ(Entries(), (EntryList{{40000, "Formation"}, {1000, "Zoom Window (Locked)"}}));

    const auto* entry = main->FindWindowMenuItem(1000);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->callback, &MainMenuCommand);
    EXPECT_EQ(entry->value, 0x3F2);
    EXPECT_FALSE(entry->IsSeparator());
}

TEST_F(WindowMenuEntries, AnyTypeIsRemovedByItsSixteenBitValueAndOnlyOneEntryGoes)
{
    const size_t fixed = MenuSize();
    const auto overview = Titled(10, "Overview");
    const auto formation = Titled(40000, "Formation A");
    const auto last = Titled(65000, "Formation B");
    MapWindowCall::AddWindowMenuItem(main, overview.get());
    MapWindowCall::AddWindowMenuItem(main, formation.get());
    MapWindowCall::AddWindowMenuItem(main, formation.get());   // a caller that did not remove first
    MapWindowCall::AddWindowMenuItem(main, last.get());

    MapWindowCall::RemoveWindowMenuItem(main, 40000);
    EXPECT_EQ(Entries(), (EntryList{{10, "Overview"}, {40000, "Formation A"}, {65000, "Formation B"}}));
    MapWindowCall::RemoveWindowMenuItem(main, 65000);
    MapWindowCall::RemoveWindowMenuItem(main, 40000);
    EXPECT_EQ(Entries(), (EntryList{{10, "Overview"}}));

    // A type without an entry changes nothing; type 0 is no licence to take
    // the menu's own items, whose window-type field is 0 too.
    MapWindowCall::RemoveWindowMenuItem(main, 2000);
    MapWindowCall::RemoveWindowMenuItem(main, 0);
    EXPECT_EQ(MenuSize(), fixed + 1);
}

TEST_F(WindowMenuEntries, TheEntryShowsAtMost254CharactersAndAnUntitledWindowIsNamed)
{
    const std::string longTitle(300, 'W');
    const std::string fullTitle(254, 'x');
    struct Case {
        uint16_t type;
        const char* title;
        std::string shown;
    };
    const Case rows[] = {
        {1001, longTitle.c_str(), longTitle.substr(0, 254)},
        {1002, fullTitle.c_str(), fullTitle},
        {4, nullptr, "Untitled"},
        {1003, "", "Untitled"},
    };
    for (const Case& row : rows) {
        SCOPED_TRACE(row.type);
        const auto window = Titled(row.type, row.title);
        Open(window.get());
        const auto* entry = main->FindWindowMenuItem(row.type);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(std::string(entry->text), row.shown);
    }
}

// Up to the main zoom window's type the entry shows what the window answers
// for its text, which an icon alone gives; above it only a title bar counts.
TEST_F(WindowMenuEntries, TheTypesUpToTheMainZoomWindowTakeTheWindowsOwnText)
{
    struct Case {
        uint16_t type;
        const char* shown;
    };
    const Case rows[] = {{0, "Icon Title"}, {10, "Icon Title"}, {11, "Untitled"}, {1000, "Untitled"}};
    for (const Case& row : rows) {
        SCOPED_TRACE(row.type);
        const auto window = Titled(row.type, nullptr);
        window->Add(new UI_ICON(0, 0, nullptr, "Icon Title", 0, UI_FLAG_SUPPORT));
        Open(window.get());
        const auto* entry = main->FindWindowMenuItem(row.type);
        ASSERT_NE(entry, nullptr);
        EXPECT_STREQ(entry->text, row.shown);
    }
}

TEST_F(WindowMenuEntries, ARenameReachesOnlyTheEntryOfItsType)
{
    const auto a = Titled(1000, "Zoom 1");
    const auto b = Titled(1001, "Zoom 2");
    Open(a.get());
    Open(b.get());
    main->SetWindowMenuItemText(1001, "Strait ~Patrol");
    main->SetWindowMenuItemText(1005, "Nowhere");
    EXPECT_EQ(Entries(), (EntryList{{1000, "Zoom 1"}, {1001, "Strait &Patrol"}}));
    EXPECT_EQ(main->FindWindowMenuItem(1001)->hotKey, 'p');
}

TEST_F(WindowMenuEntries, ListingOrForgettingAWindowBringsTheMainWindowToTheFront)
{
    auto* other = new UI_WINDOW(10, 30, 200, 100);
    other->windowType = 1000;
    other->Add(new UI_TITLE_BAR("Zoom Window"));
    world.desktop.Add(other);
    ASSERT_EQ(world.desktop.First(), other);
    Open(other);
    EXPECT_EQ(world.desktop.First(), main);
    world.desktop.Add(other);
    MapWindowCall::RemoveWindowMenuItem(main, 1000);
    EXPECT_EQ(world.desktop.First(), main);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(WindowMenuEntries, AnotherMainWindowTakesNoEntries)
{
    UI_WINDOW standIn(0, 0, 80, 1);
    const auto zoom = Titled(1000, "Zoom Window");
    MapWindowCall::AddWindowMenuItem(&standIn, zoom.get());
    MapWindowCall::RemoveWindowMenuItem(&standIn, 1000);
    MapWindowCall::AddWindowMenuItem(nullptr, zoom.get());
    MapWindowCall::AddWindowMenuItem(main, nullptr);
    EXPECT_TRUE(Entries().empty());
    // Nor when the other stands on the desktop too.
    standIn.windowType = WINDOW_MAIN;
    world.desktop.Add(&standIn);
    MapWindowCall::AddWindowMenuItem(&standIn, zoom.get());
    world.desktop.Remove(&standIn);
    EXPECT_TRUE(Entries().empty());
}

// The desktop's main window is the first of its type, and only when it is a
// main window; nothing without a desktop.
TEST_F(WindowMenuEntries, TheDesktopsMainWindowIsTheFirstOfItsTypeWhenItIsOne)
{
    EXPECT_EQ(DesktopMainWindow(), main);
    UI_WINDOW standIn(0, 0, 80, 1);
    standIn.windowType = WINDOW_MAIN;
    world.desktop.Add(&standIn);
    ASSERT_EQ(world.desktop.First(), &standIn);
    EXPECT_EQ(DesktopMainWindow(), nullptr);
    world.desktop.Remove(&standIn);
    EXPECT_EQ(DesktopMainWindow(), main);

    UI_DESKTOP* const desktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = nullptr;
    EXPECT_EQ(DesktopMainWindow(), nullptr);
    UI_WIDGET::desktop = desktop;
}

// At a scenario start the pause item says whether the new game's clock runs.
TEST_F(WindowMenuEntries, TheScenarioStartSetsThePauseItemsText)
{
    MapWindowCall::SetPauseItemText(PAUSE_TEXT_RUNNING);
    EXPECT_STREQ(main->pauseItem->text, TextOf(PAUSE_TEXT_RUNNING).c_str());
    MapWindowCall::SetPauseItemText(PAUSE_TEXT_STOPPED);
    EXPECT_STREQ(main->pauseItem->text, TextOf(PAUSE_TEXT_STOPPED).c_str());
    // A text the resources lack leaves the item as it was.
    MapWindowCall::SetPauseItemText(0x7B0F00);
    EXPECT_STREQ(main->pauseItem->text, TextOf(PAUSE_TEXT_STOPPED).c_str());
}

}  // namespace
