// Tests of the overview a loaded game whose layout made none gets: a zoom
// window of type 10 made once over the whole map, and not without a desktop,
// without a map or beside another; opened by the end of a load; its
// window-menu entry; and its keys and pointer: map keys, Escape, keys for
// the main window, the pointer of the map mode.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <allegro.h>

#include "bridge/InterfaceState.h"
#include "bridge/WindowCalls.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Zoomwin.h"
#include "mapwin/ZoomwinLayout.h"
#include "simulation/IniFile.h"
#include "support/LoadedScenarioMap.h"
#include "support/MainWindowKeys.h"
#include "support/ReportCapture.h"
#include "support/MapWindowDesk.h"
#include "support/WindowSession.h"
#include "support/WindowsCallsGroups.h"
#include "widgets/KeyTranslation.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/MessageLogWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

int32_t CountOfType(uint16_t type)
{
    int32_t count = 0;
    for (UI_WIDGET* w = UI_WIDGET::desktop->First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
        count += w->windowType == type ? 1 : 0;
    return count;
}

// The INI settings the overview starts from, put back afterwards.
class IniMapSettings {
public:
    IniMapSettings(uint32_t options, uint8_t increment)
        : options_(std::exchange(gIniSettings.mapPreferences, options)),
          increment_(std::exchange(gIniSettings.latLonIncrement, increment))
    {
    }
    ~IniMapSettings()
    {
        gIniSettings.mapPreferences = options_;
        gIniSettings.latLonIncrement = increment_;
    }

private:
    uint32_t options_;
    uint8_t increment_;
};

// A loaded map (9 to 11 N, 20 to 22 E) and a session on a 640 by 480
// display; the windows calls put back at the end.
class Overview : public testing::Test {
protected:
    Overview()
    {
        previousCalls.emplace(WindowsCallsSeam(), WindowsCallsSeam().Get());
        gMapMode = MAP_MODE_NORMAL;
    }
    ~Overview() override
    {
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr;) {
            UI_WIDGET* next = static_cast<UI_WIDGET*>(w->next);
            if (w->windowType == WINDOW_MAIN_ZOOM) {
                session.desktop.Remove(w);
                delete w;
            }
            w = next;
        }
        previousCalls.reset();
        gMapMode = MAP_MODE_NORMAL;
        gActiveMapWindow = nullptr;
    }

    Zoomwin* Open() { return OpenOverviewWindow(); }

    IniMapSettings ini{MapOption::ALWAYS_AT_START | MapOption::ALL_DATA_BLOCKS, GRID_5_DEGREES};
    LoadedScenarioMap map;
    std::optional<Seam<WindowsCalls>::Override> previousCalls;
    WindowSession session;
};

TEST_F(Overview, IsMadeOnceOverTheWholeMapBelowTheMainWindow)
{
    Zoomwin* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowType, WINDOW_MAIN_ZOOM);
    EXPECT_NE(window->overview, 0);
    EXPECT_NE(window->windowFlags & UI_WINDOW_NO_CLOSE, 0);
    EXPECT_EQ(window->GetDisplayOptions(), MapOption::ALWAYS_AT_START | MapOption::ALL_DATA_BLOCKS);
    EXPECT_EQ(window->GetUnitDrawingOption(), 0u);
    EXPECT_EQ(window->GetGridIncrement(), GRID_5_DEGREES);
    EXPECT_EQ(session.desktop.First(), window);
    // The map's own area (its one tile), fitted into the screen below the
    // main window's strip.
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    EXPECT_EQ(window->shownArea, bounds);
    EXPECT_EQ(window->screenRect.left, 0);
    EXPECT_EQ(window->screenRect.top, ZOOM_LAYOUT_TOP);
    EXPECT_LE(window->screenRect.right, 639);
    EXPECT_LE(window->screenRect.bottom, 479);
    // The picture takes the full height or the full width. The desktop's
    // layout of the new window fits it once more, from the fitted frame: the
    // whole-unit scale taken again may give up a pixel or two.
    EXPECT_TRUE(window->screenRect.right >= 637 || window->screenRect.bottom >= 477);
    // Its tool bar has no zoom buttons and no follow button, and it keeps
    // the numbered windows' counter where it stood.
    EXPECT_NE(window->pathButton, nullptr);
    EXPECT_NE(window->zoneButton, nullptr);
    EXPECT_EQ(NextZoomWindowType(), WINDOW_ZOOM_FIRST);

    // One is enough.
    EXPECT_EQ(OpenOverviewWindow(), nullptr);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 1);
}

TEST_F(Overview, EndsAboveTheMessageLogSoThatItsLinesStayInSight)
{
    // The log, moved up by the player, stands across the map's picture.
    auto* log = new MessageLogWindow(&session.display);
    const int32_t logHeight = log->givenRect.bottom - log->givenRect.top;
    log->givenRect.top = 260;
    log->givenRect.bottom = 260 + logHeight;
    log->screenRect = log->givenRect;
    session.desktop.Add(log);
    Zoomwin* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->screenRect.top, ZOOM_LAYOUT_TOP);
    EXPECT_LT(window->screenRect.bottom, log->screenRect.top);
    session.desktop.Remove(log);
    delete log;
}

TEST_F(Overview, IsNotMadeBesideAnotherOrWithoutAMap)
{
    auto* other = new UI_WINDOW(0, 0, 100, 100);
    other->windowType = WINDOW_MAIN_ZOOM;
    session.desktop.Add(other);
    EXPECT_EQ(OpenOverviewWindow(), nullptr);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 1);
    session.desktop.Remove(other);
    delete other;

    Map* const loaded = gMap;
    gMap = nullptr;
    EXPECT_EQ(OpenOverviewWindow(), nullptr);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 0);
    gMap = loaded;
}

TEST(OverviewWithoutADesktop, IsNotMade)
{
    // The run without a screen: no desktop, whatever the map.
    LoadedScenarioMap map;
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    EXPECT_EQ(OpenOverviewWindow(), nullptr);
}

TEST_F(Overview, TheEndOfALoadOpensItOnceTheMapWindowsAreInstalled)
{
    Interface::SetLoading(true);
    Interface::SetLoading(false);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 0);   // nothing installed yet

    const WindowCalls previousWindows = WindowCallsSeam().Get();
    const WindowsCalls uninstalled = WindowsCallsSeam().Get();
    WindowsCallsSeam().Set(WithoutZoomLayout(uninstalled));
    InstallMapWindowSeams();
    // The zoom windows' layout records come with the map windows.
    WindowsCalls installed = WindowsCallsSeam().Get();
    EXPECT_EQ(installed.readZoomLayout, &ReadZoomwinLayout);
    EXPECT_EQ(installed.buildZoomLayout, &BuildZoomwinFromLayout);
    EXPECT_EQ(installed.saveZoomLayout, &SaveZoomwinLayout);
    installed.readZoomLayout = uninstalled.readZoomLayout;
    installed.buildZoomLayout = uninstalled.buildZoomLayout;
    installed.saveZoomLayout = uninstalled.saveZoomLayout;
    WindowsCallsSeam().Set(installed);
    Interface::SetLoading(true);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 0);   // not while the load runs
    Interface::SetLoading(false);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 1);
    Interface::SetLoading(true);
    Interface::SetLoading(false);
    EXPECT_EQ(CountOfType(WINDOW_MAIN_ZOOM), 1);
    WindowCallsSeam().Set(previousWindows);
}

TEST_F(Overview, ItsEntryInTheWindowMenuLivesAsLongAsItDoes)
{
    // Without a main window there is no menu to tell: the overview opens
    // over the whole map and draws all the same, and nothing waits for a
    // main window to come.
    Zoomwin* window = Open();
    ASSERT_NE(window, nullptr);
    XYRect bounds;
    EXPECT_EQ(window->shownArea, ui2map::GetMapBounds(bounds));
    UI_MESSAGE waiting;
    EXPECT_NE(session.manager.Get(&waiting, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    session.display.calls.clear();
    session.Dispatch(UI_MESSAGE(UI_CODE_REDISPLAY));
    EXPECT_FALSE(session.display.calls.empty());
    session.desktop.Remove(window);
    delete window;

    // A main window that comes after it holds no entry of it.
    auto* main = new Main_Window(&session.display);
    session.desktop.Add(main);
    EXPECT_TRUE(MapWindowDesk::WindowMenu(main).empty());
    window = Open();
    ASSERT_NE(window, nullptr);
    // Untitled: the test gives the overview no title text.
    EXPECT_EQ(MapWindowDesk::WindowMenu(main), std::vector<std::string>{"10 Untitled"});
    session.desktop.Remove(window);
    delete window;
    EXPECT_TRUE(MapWindowDesk::WindowMenu(main).empty());
    session.desktop.Remove(main);
    delete main;
}

TEST_F(Overview, KeysReachTheMapKeysAndThroughThemTheMainWindow)
{
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    Zoomwin* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(session.desktop.First(), window);
    ReportCapture reports;

    // Keypad * through the desktop: the data blocks cycle.
    session.Dispatch(LibraryKey(KEY_ASTERISK, '*'));
    EXPECT_EQ(window->GetDisplayOptions() & MapOption::DATA_BLOCKS, MapOption::CURRENT_DATA_BLOCK);
    EXPECT_EQ(reports.posts, std::vector<std::string>{"Now showing current unit's datablock."});
    EXPECT_TRUE(main->keys.empty());
    // Space and Backspace are map keys too, whatever the frame makes of
    // them: nothing reaches the main window.
    session.Dispatch(LibraryKey(KEY_SPACE, ' '));
    session.Dispatch(LibraryKey(KEY_BACKSPACE, 8));
    EXPECT_TRUE(main->keys.empty());

    // Escape ends a map tool, and goes on as any key the map does not know.
    gMapMode = 24;
    session.Dispatch(LibraryKey(KEY_ESC, 27));
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(main->keys, std::vector<int32_t>{0x011B});

    // A key the map does not know: the main window's answer.
    main->keys.clear();
    EXPECT_EQ(session.Dispatch(LibraryKey(KEY_X, 0, KB_ALT_FLAG)), 777);
    EXPECT_EQ(main->keys, std::vector<int32_t>{LibraryKey(KEY_X, 0, KB_ALT_FLAG).code});

    session.desktop.Remove(main);
    delete main;
}

TEST_F(Overview, ThePointerOverTheMapShowsTheMapMode)
{
    Zoomwin* window = Open();
    ASSERT_NE(window, nullptr);
    // Laid out by its own event handling as it went on the desktop.
    ASSERT_NE(window->GetClientRegion(), nullptr);
    const UI_RECT& client = *window->GetClientRegion();
    const int32_t column = (client.left + client.right) / 2;
    const int32_t line = (client.top + client.bottom) / 2;
    struct Row {
        uint16_t mode;
        std::vector<int32_t> pointers;
    };
    // Without a map mode the frame shows its own pointer, none of the map's.
    const Row rows[] = {{24, {0x536}}, {19, {0x535}}, {0, {}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.mode);
        gMapMode = r.mode;
        session.mouse->received.clear();
        UI_MESSAGE move = WidgetWorld::Mouse(0, column, line);
        window->Event(&move);
        std::vector<int32_t> mapPointers;
        for (const int32_t code : session.mouse->received)
            if (code >= 0x530 && code <= 0x53F)
                mapPointers.push_back(code);
        EXPECT_EQ(mapPointers, r.pointers);
    }
}

}  // namespace
