// MapPrefsTest.cpp: the Map Preferences window driven through its item
// window: the settings shown as they stand, each item reaching its bit, the
// bits the window does not edit kept, the weather shown from the first bit
// set, the name reaching title bar, icon and window menu, and Cancel, the
// system menu's close and a map window closed meanwhile changing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapPrefs.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "support/ButtonByText.h"
#include "support/LoadedScenarioMap.h"
#include "support/ReportCapture.h"
#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_MENU_BAR.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/ToolCommandCalls.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"

namespace {

// The value-carrying items in table order.
enum Item : size_t {
    // The values index Window()->Items() directly, so their order has to follow the window's
    // table. Open checks only that there are 28 of them; two swapped items would show up as wrong
    // bits in the tests.
    DEPTHS, ELEVATIONS, ICE_PACKS, POLAR_ICE, BORDERS,
    NO_LINES, GRID_1, GRID_5, GRID_10,
    NAME,
    NO_WEATHER, WIND_SEA, CLOUDS, PRECIPITATION,
    SURFACE_THREAT, SUB_THREAT, AIR_THREAT, EXCLUSION, NEUTRAL,
    ANTI_AIR, ANTI_SURFACE, ANTI_SUB, AIR_SEARCH, SURFACE_SEARCH, SONAR, ENDURANCE,
    DATA_LINKS, SONOBUOYS,
    ITEM_COUNT
};

// The preferences find the window to edit by this type, so a test chooses the window edited by
// giving it the type or withholding it.
constexpr uint16_t MAP_TYPE = 1003;
constexpr const char* FIRST_TITLE = "Zoom 3";

// A map window that lets the framework handle its events, with a title bar
// and a picture-less icon as the zoom windows have.
class FramedMap : public Map_Window {
public:
    // The title bar is added as a child, whereas the icon is only pointed to and stays this
    // class's to delete.
    FramedMap(uint32_t options, uint32_t ranges, uint8_t grid)
        : Map_Window(40, 40, 300, 200, false, options, ranges, grid)
    {
        titleBar = new UI_TITLE_BAR(FIRST_TITLE);
        Add(titleBar);
        iconButton = new UI_BUTTON(10, 40, 8, FIRST_TITLE);
        icon = iconButton;
        windowType = MAP_TYPE;
    }
    ~FramedMap() override
    {
        // Cleared first because the base class destructor runs after this one and must not find a
        // pointer to a deleted button.
        icon = nullptr;
        delete iconButton;
    }
    // Goes past Map_Window's own event handling straight to UI_WINDOW's.
    int32_t Event(UI_MESSAGE* event) override { return UI_WINDOW::Event(event); }

    UI_BUTTON* iconButton;
};

class MapPreferences : public testing::Test {
protected:
    MapPreferences() { gCurrentZoneID = 0; }
    // Takes down whatever a test left on the desktop, including a preferences window still open
    // after a failure. The first widget is fetched anew each time round because the one before has
    // been deleted.
    ~MapPreferences() override
    {
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        gCurrentZoneID = 0;
        gClearSelectionPending = 0;
    }

    // The desktop holds the window and the destructor deletes it; a test that deletes one itself
    // must remove it from the desktop first.
    FramedMap* AddMap(uint32_t options, uint32_t ranges = 0, uint8_t grid = 0)
    {
        auto* map = new FramedMap(options, ranges, grid);
        session.desktop.Add(map);
        return map;
    }
    // Null when no item window is open, since the cast of a null pointer is null. Tests use this
    // to see that the window has closed.
    ItemTableWindow* Window()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    // The ASSERTs leave only this helper, not the calling test. The count guards the Item indexes
    // against a changed table.
    void Open()
    {
        OpenMapPreferences(MAP_TYPE);
        ASSERT_NE(Window(), nullptr);
        ASSERT_EQ(Window()->Items().size(), static_cast<size_t>(ITEM_COUNT));
    }
    // The check and radio items as shown, 1 chosen and 0 not; the name as -1.
    std::vector<int> Shown()
    {
        std::vector<int> marks;
        // The name keeps a place of its own as -1, so positions in the result still agree with
        // Item.
        for (const ItemTableWindow::Item& item : Window()->Items())
            marks.push_back(item.kind == ITEM_KIND_TEXT ? -1 : (item.object->status & UI_STATUS_SELECTED) != 0);
        return marks;
    }
    UI_STRING_FIELD* NameField() { return static_cast<UI_STRING_FIELD*>(Window()->Items().at(NAME).object); }
    void Click(UI_WIDGET* object)
    {
        // Copied before the press, because releasing over Ok or Cancel closes the window and the
        // button may no longer exist when the second point is worked out.
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    void ClickItem(size_t item) { Click(Window()->Items().at(item).object); }
    // Every check that is on, clicked off.
    void ClearChecks()
    {
        // Radio items are left alone: one of a group is always chosen, so a test clicks the item
        // meaning none instead. The window stays open through these clicks, which keeps the list
        // valid.
        for (const ItemTableWindow::Item& item : Window()->Items())
            if (item.kind == ITEM_KIND_CHECK_BOX && (item.object->status & UI_STATUS_SELECTED) != 0)
                Click(item.object);
    }
    // For buttons that end the window: it also checks that the window has gone. The text is
    // matched with its ampersand.
    void Press(const char* button)
    {
        UI_BUTTON* pressed = ButtonByText(Window(), button);
        ASSERT_NE(pressed, nullptr);
        Click(pressed);
        EXPECT_EQ(Window(), nullptr);
    }

    // Declared before the session so that it is destroyed after it.
    LoadedScenarioMap scenarioMap;
    WindowSession session;
};

}  // namespace

TEST_F(MapPreferences, OpensModalWithTheSettingsAsTheyStand)
{
    // The range bits 0x4 and 0x20 are anti-air and sonar, the first and sixth range items, which
    // gives the two marks in the ranges row below.
    AddMap(MapOption::DEPTHS | MapOption::BORDERS | MapOption::CLOUD_COVER | MapOption::SUB_THREAT |
               MapOption::SONOBUOYS,
           0x4 | 0x20, GRID_5_DEGREES);
    Open();
    EXPECT_EQ(Shown(), (std::vector<int>{1, 0, 0, 0, 1, /*grid*/ 0, 0, 1, 0, -1, /*weather*/ 0, 0, 1, 0,
                                         /*zones*/ 0, 1, 0, 0, 0, /*ranges*/ 1, 0, 0, 0, 0, 1, 0,
                                         /*links, buoys*/ 0, 1}));
    EXPECT_STREQ(NameField()->text, FIRST_TITLE);
    EXPECT_NE(Window()->windowFlags & UI_WINDOW_LOCK, 0);
    Press("&Cancel");
}

// Starting with each bit set shows what survives. 0xFE00FDA1 lacks 15 bits, one for each option
// item: five map features, three kinds of weather, five zones, data links and sonobuoys. In the
// range word nothing survives, not even bits without an item.
TEST_F(MapPreferences, EveryBoxOffKeepsOnlyTheBitsTheWindowDoesNotEdit)
{
    FramedMap* map = AddMap(0xFFFFFFFF, 0xFFFFFFFF, GRID_10_DEGREES);
    Open();
    ClearChecks();
    ClickItem(NO_WEATHER);
    Press("&Ok");
    EXPECT_EQ(map->GetDisplayOptions(), 0xFE00FDA1u);
    EXPECT_EQ(map->GetUnitDrawingOption(), 0u);
    EXPECT_EQ(map->GetGridIncrement(), GRID_10_DEGREES);
}

// Ok writes the range word anew from its seven items, so 0xFFFFFFFF comes back as 0x7F, while
// option bits without an item pass through.
TEST_F(MapPreferences, AnUnchangedOkKeepsTheShownBitsAndOnlyTheSevenRangeBits)
{
    FramedMap* map = AddMap(0xFFFFFFFF, 0xFFFFFFFF, GRID_1_DEGREE);
    Open();
    Press("&Ok");
    // Of the three weather bits only the one shown as chosen stays.
    EXPECT_EQ(map->GetDisplayOptions(), 0xFFFFFFFFu & ~(MapOption::CLOUD_COVER | MapOption::PRECIPITATION));
    EXPECT_EQ(map->GetUnitDrawingOption(), 0x7Fu);
    EXPECT_EQ(map->GetGridIncrement(), GRID_1_DEGREE);
    EXPECT_STREQ(map->titleBar->GetText(), FIRST_TITLE);
}

// The range bits do not follow the order of the items: anti-air is 0x4, anti-surface 0x1 and
// anti-sub 0x2. A mapping by position would fail here.
TEST_F(MapPreferences, EachItemWritesItsOwnBit)
{
    struct Case {
        Item item;
        uint32_t options;
        uint32_t ranges;
    };
    const Case cases[] = {
        {DEPTHS, MapOption::DEPTHS, 0},
        {ELEVATIONS, MapOption::ELEVATIONS, 0},
        {ICE_PACKS, MapOption::ICE_PACK_BORDERS, 0},
        {POLAR_ICE, MapOption::POLAR_ICE, 0},
        {BORDERS, MapOption::BORDERS, 0},
        {WIND_SEA, MapOption::WIND_SEA_STATE, 0},
        {CLOUDS, MapOption::CLOUD_COVER, 0},
        {PRECIPITATION, MapOption::PRECIPITATION, 0},
        {SURFACE_THREAT, MapOption::SURFACE_THREAT, 0},
        {SUB_THREAT, MapOption::SUB_THREAT, 0},
        {AIR_THREAT, MapOption::AIRCRAFT_THREAT, 0},
        {EXCLUSION, MapOption::GENERAL_EXCLUSION, 0},
        {NEUTRAL, MapOption::NEUTRAL, 0},
        {ANTI_AIR, 0, 0x4},
        {ANTI_SURFACE, 0, 0x1},
        {ANTI_SUB, 0, 0x2},
        {AIR_SEARCH, 0, 0x10},
        {SURFACE_SEARCH, 0, 0x8},
        {SONAR, 0, 0x20},
        {ENDURANCE, 0, 0x40},
        {DATA_LINKS, MapOption::DATA_LINKS, 0},
        {SONOBUOYS, MapOption::SONOBUOYS, 0},
    };
    // The keyboard's choices and the unused bits stand beside every edit.
    const uint32_t kept = MapOption::ALL_DATA_BLOCKS | MapOption::CURRENT_PATH | MapOption::GROUPS |
                          MapOption::START_BIT | 0x1000 | 0x80000000;
    // The range bit 0x100 belongs to no item and is expected to disappear, so the result is
    // compared with the case's bits alone, whereas the option word is compared with the kept bits
    // added.
    FramedMap* map = AddMap(kept, 0x100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Set again for each case, since the Ok of the one before left its bit in the window.
        map->SetDisplayOptions(kept);
        map->SetUnitDrawingOption(0x100);
        Open();
        ClickItem(c.item);
        Press("&Ok");
        EXPECT_EQ(map->GetDisplayOptions(), kept | c.options);
        EXPECT_EQ(map->GetUnitDrawingOption(), c.ranges);
    }
}

TEST_F(MapPreferences, EachGridChoiceSetsItsIncrement)
{
    const std::pair<Item, uint8_t> cases[] = {
        {NO_LINES, GRID_NONE}, {GRID_1, GRID_1_DEGREE}, {GRID_5, GRID_5_DEGREES}, {GRID_10, GRID_10_DEGREES}};
    FramedMap* map = AddMap(0, 0, GRID_5_DEGREES);
    for (const auto& [item, grid] : cases) {
        SCOPED_TRACE(item);
        // Starts from an increment other than the one to be chosen, 1 degree for the 5 degree case
        // and 5 for the rest, so a click that did nothing would be noticed.
        map->SetGridIncrement(item == GRID_5 ? GRID_1_DEGREE : GRID_5_DEGREES);
        Open();
        ClickItem(item);
        Press("&Ok");
        EXPECT_EQ(map->GetGridIncrement(), grid);
    }
}

TEST_F(MapPreferences, TwoWeatherBitsOpenAsTheFirstAndKeepOnlyIt)
{
    FramedMap* map = AddMap(MapOption::WIND_SEA_STATE | MapOption::PRECIPITATION);
    Open();
    const std::vector<int> shown = Shown();
    // The four weather items alone, from none up to but not including the first zone: the second,
    // wind and sea, is chosen although precipitation is set too.
    EXPECT_EQ(std::vector<int>(shown.begin() + NO_WEATHER, shown.begin() + SURFACE_THREAT),
              (std::vector<int>{0, 1, 0, 0}));
    Press("&Ok");
    EXPECT_EQ(map->GetDisplayOptions(), MapOption::WIND_SEA_STATE);
}

TEST_F(MapPreferences, ANameOfFiftyCharactersReachesTitleBarIconAndWindowMenu)
{
    const std::string name(50, 'N');
    auto* main = new Main_Window(&session.display);
    session.desktop.Add(main);
    FramedMap* map = AddMap(0);
    // The entry has to be in the menu before the preferences open, because the test is about
    // renaming an existing entry.
    main->AddWindowMenuItem(map);
    Open();
    // The text is 58 characters, 50 and the 8 of the tail, so the tail must be lost whole.
    NameField()->SetText((name + "and more").c_str());   // the field keeps fifty
    Press("&Ok");
    EXPECT_EQ(std::string(map->titleBar->GetText()), name);
    EXPECT_EQ(std::string(map->iconButton->text), name);
    // Comes after the title bar and icon checks, which therefore count even where the rest is
    // skipped.
    if (main->windowMenu == nullptr)
        GTEST_SKIP() << "the main window has no window menu in this build";
    const UI_BUTTON* entry = nullptr;
    // The entry is found by the window type it carries, as its text is the very thing under test.
    for (UI_WIDGET* item = main->windowMenu->popup.First(); item != nullptr; item = AsWidget(item->next))
        if (item->windowType == MAP_TYPE)
            entry = dynamic_cast<UI_BUTTON*>(item);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(std::string(entry->text), name);
}

TEST_F(MapPreferences, ALongTitleOpensCutToFiftyCharacters)
{
    FramedMap* map = AddMap(0);
    // Longer than the field takes, and set on the title bar directly, so the cut happens on
    // opening and not on typing.
    const std::string longTitle(80, 'L');
    map->titleBar->SetText(longTitle.c_str());
    Open();
    EXPECT_EQ(std::string(NameField()->text), std::string(50, 'L'));
    Press("&Cancel");
}

TEST_F(MapPreferences, CancelAndTheSystemMenusCloseChangeNothing)
{
    FramedMap* map = AddMap(MapOption::DEPTHS | MapOption::WIND_SEA_STATE, 0x1, GRID_5_DEGREES);
    // The second round starts from the settings the first one left, so it relies on Cancel having
    // changed nothing.
    for (bool systemMenu : {false, true}) {
        SCOPED_TRACE(systemMenu);
        Open();
        // The edits touch each kind of setting: depths goes off, anti-air on, the grid from 5 to
        // 10 degrees, the weather to none, and the name is replaced.
        ClickItem(DEPTHS);
        ClickItem(ANTI_AIR);
        ClickItem(GRID_10);
        ClickItem(NO_WEATHER);
        NameField()->SetText("Renamed");
        if (systemMenu) {
            session.CloseFromSystemMenu(Window());
            EXPECT_EQ(Window(), nullptr);
        } else {
            Press("&Cancel");
        }
        EXPECT_EQ(map->GetDisplayOptions(), MapOption::DEPTHS | MapOption::WIND_SEA_STATE);
        EXPECT_EQ(map->GetUnitDrawingOption(), 0x1u);
        EXPECT_EQ(map->GetGridIncrement(), GRID_5_DEGREES);
        EXPECT_STREQ(map->titleBar->GetText(), FIRST_TITLE);
    }
}

TEST_F(MapPreferences, AMapWindowClosedMeanwhileDropsTheEdits)
{
    FramedMap* map = AddMap(0);
    Open();
    ClickItem(DEPTHS);
    NameField()->SetText("Gone");
    // Removed before the delete, so neither the desktop nor the fixture's destructor meets the
    // window again.
    session.desktop.Remove(map);
    delete map;
    // Another window that took the type afterwards would be edited; one of
    // another type is not.
    FramedMap* other = AddMap(0);
    // AddMap gives each window MAP_TYPE, so the type has to be changed before Ok looks for its
    // window.
    other->windowType = MAP_TYPE + 1;
    Press("&Ok");
    EXPECT_EQ(other->GetDisplayOptions(), 0u);
    EXPECT_STREQ(other->titleBar->GetText(), FIRST_TITLE);
}

// Ok raises the request only when a zone is current: zone 0 leaves the flag at 0, zone 7 sets it
// to 1. The flag is cleared each round so that an earlier request cannot count.
TEST_F(MapPreferences, ASelectedZoneAsksForTheSelectionToBeCleared)
{
    AddMap(0);
    for (uint16_t zone : {0, 7}) {
        SCOPED_TRACE(zone);
        gCurrentZoneID = zone;
        gClearSelectionPending = 0;
        Open();
        Press("&Ok");
        EXPECT_EQ(gClearSelectionPending, zone != 0 ? 1 : 0);
    }
}

TEST_F(MapPreferences, NoMapWindowOfTheTypeIsFatalAndOpensNothing)
{
    // Collects the fatal report, so the test can go on and see that no window was opened.
    ReportCapture reports;
    AddMap(0);
    OpenMapPreferences(MAP_TYPE + 1);
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"map_pref::Map_Prefs: no window"}));
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(MapPreferences, AGridTheWindowCannotShowIsFatalAndOpensNothing)
{
    ReportCapture reports;
    FramedMap* map = AddMap(0);
    // The bad value is met while opening, before any window is shown, so there is nothing to close
    // afterwards.
    map->gridIncrement = 3;   // past SetGridIncrement's check
    OpenMapPreferences(MAP_TYPE);
    EXPECT_EQ(reports.fatals, (std::vector<std::string>{"Map_Prefs:: lat lon increment is not valid"}));
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(MapPreferences, IsTheToolButtonsMapPrefs)
{
    // Both seams are saved because InstallMapWindowSeams replaces entries that later tests would
    // otherwise inherit.
    const WindowsCalls calls = WindowsCallsSeam().Get();
    const WindowCalls windowCalls = WindowCallsSeam().Get();
    InstallMapWindowSeams();
    AddMap(0);
    Map_Prefs(MAP_TYPE);
    ItemTableWindow* window = Window();
    // Restored before the ASSERT, which would leave the test on failure with the installed calls
    // still in place.
    WindowsCallsSeam().Set(calls);
    WindowCallsSeam().Set(windowCalls);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->WindowId(), 4);
    Press("&Cancel");
}
