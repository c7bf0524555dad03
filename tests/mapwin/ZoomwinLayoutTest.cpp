// Tests of the zoom window's record of the window layout: its length and
// scaled positions, the round trips of a plain, a minimized and a following
// window, a numbered window's scale on wider screens, the overview showing
// the whole map and coming back on its frame, the types dealt on a load, the
// overview a layout without one gets, long titles, and the records refused
// whole: every cut, a negative title length and the empty rectangles.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Zoomwin.h"
#include "mapwin/ZoomwinLayout.h"
#include "support/MapLayoutRecords.h"
#include "support/WindowsCallsGroups.h"
#include "support/ZoomWorld.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/WindowLayout.h"
#include "windows/WindowsCalls.h"
#include "world/MapTestSupport.h"
#include "world/ui2map.h"

namespace {

// A record of a plain numbered window on a 640-pixel screen.
ZoomwinRecord PlainRecord(const XYRect& shown, const std::string& title = "Zoom Window 4")
{
    ZoomwinRecord r;
    FillRecordHead(r, shown, title);
    r.unitDrawingOption = 7;
    return r;
}

class ZoomwinLayout : public MapLayoutTest {
protected:
    ZoomwinLayout()
    {
        InstallZoomwinLayoutCalls();
        WindowsCalls calls = WindowsCallsSeam().Get();
        calls.openOverviewWindow = &OpenMissingOverviewWindow;
        WindowsCallsSeam().Set(calls);
    }

    // The zoom layout calls start null; all calls are put back at the end.
    Seam<WindowsCalls>::Override previousCalls{WindowsCallsSeam(), WithoutZoomLayout(WindowsCallsSeam().Get())};
};

TEST_F(ZoomwinLayout, TheRecordIs63BytesAndTheTitle65WithTheFollowedUnit)
{
    struct Row {
        uint8_t follow;
        std::string title;
        size_t size;
    };
    const Row rows[] = {{0, "", 63}, {0, "Zoom Window 1", 63 + 13}, {1, "Zoom Window 1", 65 + 13}, {1, "", 65}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        Zoomwin window(0, 0, 400, 300, false, 0, 0, 0);
        window.SetShownArea(shown);
        window.lockFlag = r.follow;
        window.unitID = 77;
        window.titleBar->SetText(r.title.c_str());
        std::ostringstream out(std::ios::binary);
        ASSERT_TRUE(window.Save(out));
        const std::string bytes = out.str();
        ASSERT_EQ(bytes.size(), r.size);
        EXPECT_EQ(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8, window.windowType);
        EXPECT_EQ(bytes.substr(bytes.size() - r.title.size()), r.title);
    }
    // A failed stream takes nothing.
    Zoomwin window(0, 0, 400, 300, false, 0, 0, 0);
    std::ostringstream failed(std::ios::binary);
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(window.Save(failed));
    EXPECT_TRUE(failed.str().empty());
}

TEST_F(ZoomwinLayout, PositionsAreKeptOnA640PixelFrame)
{
    Zoomwin window(0, 0, 400, 300, false, 0, 0, 0);
    window.givenRect = UI_RECT{400, 100, 801, 500};
    window.drawingArea = XYRect(400, 130, 800, 500);
    window.SetShownArea(shown);
    SetLayoutScaleForWidth(800);
    const ZoomwinRecord stored = RecordOfZoomWindow(window);
    EXPECT_EQ(stored.left, 320);
    // 401 pixels from the left as it reads back (400), scaled: 320.8 away
    // from zero. Scaled right less scaled left (320) reopened a pixel narrower.
    EXPECT_EQ(stored.width, 321);
    EXPECT_EQ(stored.drawingArea, XYRect(320, 104, 640, 400));
    EXPECT_EQ(stored.shownArea, shown);   // map units as they are

    SetLayoutScaleForWidth(1024);
    Zoomwin reopened(0, 0, 400, 300, false, 0, 0, 0);
    ApplyZoomwinRecord(reopened, stored);
    EXPECT_EQ(reopened.givenRect.left, 516);
    EXPECT_EQ(reopened.givenRect.right, 516 + 517);
    EXPECT_EQ(reopened.drawingArea.left, 516);
    EXPECT_EQ(reopened.shownArea, shown);
}

// A layout loaded, saved and loaded again puts the window on the same pixels
// at every screen width. With the store cut like the load, the demo's Patrol
// Box (stored at 250, 22, read at 403, 35 on 1024 pixels) was stored again at
// 249, 21 and came back 2 pixels up and left on every save and load.
TEST_F(ZoomwinLayout, ALoadedWindowSavedAndLoadedAgainStaysOnItsPixels)
{
    struct Place {
        const char* what;
        int16_t left, top, width, height;
        XYRect drawing;
    };
    const Place places[] = {
        {"the demo's overview", 0, 22, 246, 200, XYRect(2, 40, 244, 220)},
        {"the demo's Patrol Box", 250, 22, 384, 370, XYRect(252, 40, 632, 390)},
        {"partly off the left edge", -37, 101, 133, 77, XYRect(-35, 119, 94, 176)},
        {"odd edges", 311, 259, 327, 219, XYRect(313, 277, 635, 475)},
    };
    for (const int32_t screenWidth : {640, 800, 1024, 1280}) {
        SetLayoutScaleForWidth(screenWidth);
        for (const Place& p : places) {
            SCOPED_TRACE(testing::Message() << p.what << " at " << screenWidth);
            ZoomwinRecord stored = PlainRecord(shown);
            stored.left = p.left;
            stored.top = p.top;
            stored.width = p.width;
            stored.height = p.height;
            stored.drawingArea = p.drawing;
            Zoomwin loaded(0, 0, 400, 300, false, 0, 0, 0);
            ApplyZoomwinRecord(loaded, stored);

            const ZoomwinRecord saved = RecordOfZoomWindow(loaded);
            EXPECT_EQ(saved.left, stored.left);
            EXPECT_EQ(saved.top, stored.top);
            EXPECT_EQ(saved.width, stored.width);
            EXPECT_EQ(saved.height, stored.height);
            EXPECT_EQ(saved.drawingArea, stored.drawingArea);

            Zoomwin reloaded(0, 0, 400, 300, false, 0, 0, 0);
            ApplyZoomwinRecord(reloaded, saved);
            EXPECT_EQ(reloaded.givenRect.left, loaded.givenRect.left);
            EXPECT_EQ(reloaded.givenRect.top, loaded.givenRect.top);
            EXPECT_EQ(reloaded.givenRect.right, loaded.givenRect.right);
            EXPECT_EQ(reloaded.givenRect.bottom, loaded.givenRect.bottom);
            EXPECT_EQ(reloaded.drawingArea, loaded.drawingArea);
        }
    }
}

// A numbered window's drawing area is the client region it was drawn in,
// whose far edge the 640-pixel frame may not hold on a wider screen: stored
// rounded away from zero it read back a pixel past the one drawn, the load
// took a scale a unit smaller (the demo's Patrol Box at 1024 pixels: 159
// units a pixel down where 160 were shown), and the first layout, which keeps
// that scale, zoomed the picture in a little on every save and load.
TEST_F(ZoomwinLayout, ANumberedWindowReopensAtTheScaleItShowed)
{
    struct Row {
        const char* what;
        int32_t screenWidth;
        XYRect drawing;   // pixels
        int32_t shownWidth, shownHeight;   // map units
    };
    const Row rows[] = {
        {"the demo's Patrol Box at 1024", 1024, XYRect(408, 88, 1017, 626), 193053, 86080},
        {"a bottom 2 pixels long at 1280", 1280, XYRect(408, 88, 1017, 627), 609 * 317 + 600, 539 * 160 + 10},
        {"a bottom the frame skips at 800", 800, XYRect(400, 88, 800, 629), 400 * 90, 541 * 160 + 5},
        {"edges the frame holds at 1024", 1024, XYRect(408, 88, 1017, 627), 609 * 317, 539 * 160},
        {"a 640-pixel screen", 640, XYRect(40, 60, 611, 437), 571 * 53 + 500, 377 * 1000 + 376},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SetLayoutScaleForWidth(r.screenWidth);
        Zoomwin saved(0, 0, 400, 300, false, 0, 0, 0);
        saved.givenRect = UI_RECT{r.drawing.left - 5, r.drawing.top - 53, r.drawing.right + 5, r.drawing.bottom + 5};
        saved.drawingArea = r.drawing;
        saved.SetShownArea(XYRect(shown.left, shown.top, shown.left + r.shownWidth, shown.top - r.shownHeight));
        saved.ComputeScale();

        Zoomwin reopened(0, 0, 400, 300, false, 0, 0, 0);
        ApplyZoomwinRecord(reopened, RecordOfZoomWindow(saved));
        EXPECT_EQ(reopened.shownArea, saved.shownArea);
        EXPECT_EQ(reopened.scale, saved.scale);
        EXPECT_EQ(reopened.drawingArea.left, saved.drawingArea.left);
        EXPECT_EQ(reopened.drawingArea.top, saved.drawingArea.top);
        EXPECT_LE(std::abs(reopened.drawingArea.right - saved.drawingArea.right), 2);
        EXPECT_LE(std::abs(reopened.drawingArea.bottom - saved.drawingArea.bottom), 2);
    }
}

// A window showing fewer map units than its picture has pixels took a scale
// of 0 down; its first layout then put the bottom of the shown area on its
// top, and the game saved after it was refused on load.
TEST_F(ZoomwinLayout, AWindowShowingFewerUnitsThanPixelsSavesWhatLoadsBack)
{
    struct Row {
        const char* what;
        int32_t shownWidth, shownHeight;   // map units, over 296 by 158 pixels
    };
    const Row rows[] = {
        {"100 map units high", 3000, 100},
        {"100 map units wide", 100, 2000},
        {"one unit each way", 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const XYRect small(shown.left, shown.top, shown.left + r.shownWidth, shown.top - r.shownHeight);
        std::string section = LayoutSection({RecordBytes(PlainRecord(small, "Patrol Box"), 1000)});
        std::vector<std::string> saved;
        for (int round = 0; round < 2; ++round) {
            std::istringstream in(section, std::ios::binary);
            ASSERT_TRUE(Interface::Load(in));
            for (Zoomwin* w : WindowsOn<Zoomwin>(world.session.desktop)) {
                EXPECT_GE(w->scale.x, 1);
                EXPECT_GE(w->scale.y, 1);
                w->Layout(&w->screenRect);   // the first draw's layout
                EXPECT_GT(w->shownArea.right, w->shownArea.left);
                EXPECT_GT(w->shownArea.top, w->shownArea.bottom);
            }
            std::ostringstream out(std::ios::binary);
            ASSERT_TRUE(Interface::Save(out));
            section = out.str();
            saved.push_back(section);
        }
        // What was saved loads back, and saves again as it was.
        std::istringstream in(section, std::ios::binary);
        EXPECT_TRUE(Interface::Load(in));
        EXPECT_EQ(saved[0], saved[1]);
    }
}

TEST_F(ZoomwinLayout, PlainMinimizedAndFollowingWindowsComeBackAsSaved)
{
    auto* const main = dynamic_cast<Main_Window*>(world.AddMainWindow());
    ASSERT_NE(main, nullptr);
    struct Row {
        const char* name;
        bool minimized;
        bool following;
    };
    const Row rows[] = {{"plain", false, false}, {"minimized", true, false}, {"following", false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Zoomwin saved(0, 0, 400, 300, false, 0x55, 3, 10);
        saved.givenRect = UI_RECT{40, 60, 440, 360};
        saved.drawingArea = XYRect(42, 100, 438, 358);
        saved.SetShownArea(shown);
        saved.titleBar->SetText("Picket line");
        if (r.minimized) {
            saved.restoreRegion = saved.givenRect;
            saved.givenRect = UI_RECT{10, 400, 50, 440};
            saved.status |= UI_STATUS_MINIMIZED;
        }
        if (r.following) {
            saved.lockFlag = 1;
            saved.unitID = 41;
        }
        std::stringstream bytes(std::ios::in | std::ios::out | std::ios::binary);
        ASSERT_TRUE(saved.Save(bytes));
        uint16_t type = 0;
        LoadField(bytes, type);
        EXPECT_EQ(type, saved.windowType);

        Zoomwin reopened(0, 22, 640, 458, false, 0, 0, 0);
        // Two more entries of the reopened window's type stand behind its
        // own. A renewal takes the first entry of the type away and puts one
        // with the title of the moment at the end, so the entries left over
        // and the ones appended count the renewals and tell their titles.
        UI_WINDOW sameType(0, 0, 10, 10);
        sameType.windowType = reopened.windowType;
        main->AddWindowMenuItem(&sameType);
        main->AddWindowMenuItem(&sameType);
        std::vector<std::string> menu = MapWindowDesk::WindowMenu(main);
        ASSERT_EQ(menu.size(), 4u);
        const std::string type1 = std::to_string(reopened.windowType);
        ASSERT_EQ(menu[2], type1 + " Untitled");
        // One renewal for the title read; a following window's second for
        // the title it takes after it.
        menu.erase(menu.begin() + 1);
        menu.push_back(type1 + " Picket line");
        if (r.following) {
            menu.erase(menu.begin() + 1);
            menu.push_back(type1 + " Zoom Window (Locked)");
        }
        ASSERT_TRUE(reopened.Load(bytes));
        EXPECT_EQ(bytes.peek(), EOF);   // the record read whole
        EXPECT_EQ(reopened.shownArea, shown);
        EXPECT_EQ(reopened.drawingArea, saved.drawingArea);
        EXPECT_EQ(reopened.scale, XYPoint((shown.right - shown.left) / 396, (shown.top - shown.bottom) / 258));
        EXPECT_EQ(reopened.GetDisplayOptions(), 0x55u);
        EXPECT_EQ(reopened.GetUnitDrawingOption(), 3u);
        EXPECT_EQ(reopened.GetGridIncrement(), 10);
        const UI_RECT& normal = r.minimized ? reopened.restoreRegion : reopened.givenRect;
        EXPECT_EQ((std::vector<int32_t>{normal.left, normal.top, normal.right, normal.bottom}),
                  (std::vector<int32_t>{40, 60, 440, 360}));
        EXPECT_EQ((reopened.status & UI_STATUS_MINIMIZED) != 0, r.minimized);
        if (r.minimized) {
            EXPECT_EQ(reopened.givenRect.top, 400);
        }
        EXPECT_EQ(reopened.lockFlag, r.following ? 1 : 0);
        EXPECT_EQ(reopened.unitID, r.following ? 41 : 0);
        EXPECT_STREQ(reopened.titleBar->GetText(), r.following ? "Zoom Window (Locked)" : "Picket line");
        // The menu entry is renewed for each new title.
        EXPECT_EQ(MapWindowDesk::WindowMenu(main), menu);
        // The entries of the type left over go; the window takes its own.
        main->RemoveWindowMenuItem(reopened.windowType);
        main->RemoveWindowMenuItem(reopened.windowType);
    }
}

TEST_F(ZoomwinLayout, TheOverviewShowsTheWholeMapWhateverItsRecordSays)
{
    std::istringstream in(RecordBytes(PlainRecord(shown, "Overview"), WINDOW_MAIN_ZOOM).substr(2), std::ios::binary);
    Zoomwin overview(0, 22, 640, 458, true, 0, 0, 0);
    ASSERT_TRUE(overview.Load(in));
    EXPECT_EQ(overview.shownArea, bounds);
    // Fitted into its rectangle: the full width or the full height.
    EXPECT_EQ(overview.drawingArea.left, 20);
    EXPECT_EQ(overview.drawingArea.top, 30);
    EXPECT_TRUE(overview.drawingArea.right == 320 || overview.drawingArea.bottom == 230);
}

// The overview is fitted twice on the way to the screen, by the load and by
// its first layout, at the start of a game as after a load; a fitted frame
// fitted again can lose a pixel, and the 640-pixel frame does not hold every
// pixel of a wider screen. Stored as it stood, the demo's overview (340 by 321
// pixels at 1024) came back 339 by 321.
TEST_F(ZoomwinLayout, TheOverviewReopensOnTheFrameItHad)
{
    struct Start {
        int16_t left, top, width, height;   // as a scenario stores it
    };
    const Start starts[] = {{0, 22, 246, 200}, {0, 22, 300, 230}, {13, 40, 211, 187}, {5, 31, 377, 251}};
    for (const int32_t screenWidth : {640, 800, 1024, 1280}) {
        SetLayoutScaleForWidth(screenWidth);
        for (const Start& start : starts) {
            SCOPED_TRACE(testing::Message() << start.width << " by " << start.height << " at " << screenWidth);
            ZoomwinRecord scenario = PlainRecord(bounds, "");
            scenario.left = start.left;
            scenario.top = start.top;
            scenario.width = start.width;
            scenario.height = start.height;
            Zoomwin shown(0, 22, 640, 458, true, 0, 0, 0);
            ApplyZoomwinRecord(shown, scenario);
            shown.FitDrawingArea();   // its first layout on the desktop

            Zoomwin reopened(0, 22, 640, 458, true, 0, 0, 0);
            ApplyZoomwinRecord(reopened, RecordOfZoomWindow(shown));
            reopened.FitDrawingArea();
            EXPECT_EQ((std::vector<int32_t>{reopened.givenRect.left, reopened.givenRect.top, reopened.givenRect.right,
                                            reopened.givenRect.bottom}),
                      (std::vector<int32_t>{shown.givenRect.left, shown.givenRect.top, shown.givenRect.right,
                                            shown.givenRect.bottom}));
        }
    }
}

// A map section whose xy area is zero is widened to its tiles from the
// plane's origin: far in the north, the overview shows a narrow strip, so
// narrow that the window's least width holds it wider than its picture. Fitted
// again at the first layout, the picture lost a few pixels of height, and the
// overview shrank on every save and load (451, 443, 435 pixels high).
TEST_F(ZoomwinLayout, TheOverviewOfANarrowMapKeepsItsSizeOverSavesAndLoads)
{
    maptest::SectionPlan plan;
    plan.area = LatLonRect(maptest::Deg(77), maptest::Deg(-5), maptest::Deg(71), maptest::Deg(7));
    for (int16_t north = 72; north <= 77; ++north)
        for (int16_t west = -5; west < 7; ++west)
            plan.tiles.push_back({north, west});
    plan.FillCells(-800);
    maptest::MapFiles files;
    ASSERT_TRUE(files.Write(plan, {}));
    bool loaded = false;
    const std::unique_ptr<Map> narrow = maptest::LoadMap(maptest::SectionBytes(plan), files.Directory(), &loaded);
    ASSERT_TRUE(loaded);
    // The narrow map stands in for the world's while the test runs; the
    // world's comes back however the test ends.
    struct MapHeld {
        Map* const held = gMap;
        ~MapHeld() { gMap = held; }
    } mapHeld;
    gMap = narrow.get();

    struct Start {
        int16_t left, top, width, height;   // as a scenario stores it
    };
    const Start starts[] = {{0, 22, 246, 200}, {0, 22, 246, 280}, {13, 40, 120, 300}};
    for (const int32_t screenWidth : {640, 1024}) {
        for (const Start& start : starts) {
            SCOPED_TRACE(testing::Message() << start.height << " high at " << screenWidth);
            SetLayoutScaleForWidth(screenWidth);
            ZoomwinRecord scenario = PlainRecord(shown, "Overview");
            scenario.left = start.left;
            scenario.top = start.top;
            scenario.width = start.width;
            scenario.height = start.height;
            std::string section = LayoutSection({RecordBytes(scenario, WINDOW_MAIN_ZOOM)});
            std::vector<std::string> saved;
            std::vector<std::vector<int32_t>> frames;
            for (int round = 0; round < 3; ++round) {
                std::istringstream in(section, std::ios::binary);
                ASSERT_TRUE(Interface::Load(in));
                const std::vector<Zoomwin*> windows = WindowsOn<Zoomwin>(world.session.desktop);
                ASSERT_EQ(windows.size(), 1u);
                Zoomwin& overview = *windows[0];
                for (int layout = 0; layout < 2; ++layout) {
                    UI_MESSAGE event(UI_CODE_LAYOUT);
                    overview.Event(&event);
                }
                const UI_RECT& r = overview.givenRect;
                frames.push_back({r.left, r.top, r.right, r.bottom});
                std::ostringstream out(std::ios::binary);
                ASSERT_TRUE(Interface::Save(out));
                section = out.str();
                saved.push_back(section);
            }
            // From the first load on: the same window and the same bytes.
            EXPECT_EQ(frames[1], frames[0]);
            EXPECT_EQ(frames[2], frames[0]);
            EXPECT_EQ(saved[1], saved[0]);
            EXPECT_EQ(saved[2], saved[0]);
        }
    }
}

TEST_F(ZoomwinLayout, ALoadDealsTypesFromTheCounterAndAGameWithoutAnOverviewGetsOne)
{
    // Records stored as 1003 and 1007 reopen as 1000 and 1004 with their
    // stored titles; the next window is 1008.
    const std::string section = LayoutSection({RecordBytes(PlainRecord(shown, "Third"), 1003),
                                               RecordBytes(PlainRecord(shown, "Seventh"), 1007)});
    std::istringstream in(section, std::ios::binary);
    Interface::SetLoading(true);
    ASSERT_TRUE(Interface::Load(in));
    Interface::SetLoading(false);
    std::vector<std::string> found;
    for (Zoomwin* w : WindowsOn<Zoomwin>(world.session.desktop))
        found.push_back(std::to_string(w->windowType) + " " + w->titleBar->GetText());
    // The overview the layout lacked stands behind the game windows it
    // brought back, which keep their order.
    EXPECT_EQ(found, (std::vector<std::string>{"1000 Third", "1004 Seventh", "10 Overview"}));
    EXPECT_EQ(NextZoomWindowType(), 1008);

    // A layout holding 1004: the next new window is 1005.
    std::istringstream again(LayoutSection({RecordBytes(PlainRecord(shown), 1004)}), std::ios::binary);
    ASSERT_TRUE(Interface::Load(again));
    Zoomwin next(0, 0, 300, 200, false, 0, 0, 0);
    EXPECT_EQ(next.windowType, 1005);
}

TEST_F(ZoomwinLayout, WithoutAMapTheRecordIsReadAndNoWindowMade)
{
    const std::string section = LayoutSection({RecordBytes(PlainRecord(shown), 1003)});
    Map* const loaded = gMap;
    gMap = nullptr;
    std::istringstream in(section, std::ios::binary);
    EXPECT_TRUE(Interface::Load(in));
    EXPECT_EQ(in.peek(), EOF);
    EXPECT_TRUE(WindowsOn<Zoomwin>(world.session.desktop).empty());
    gMap = loaded;
}

TEST_F(ZoomwinLayout, ATitleKeepsAtMost254Characters)
{
    ZoomwinRecord record = PlainRecord(shown, std::string(300, 'w'));
    const std::string written = RecordBytes(record, 1000);
    EXPECT_EQ(written.size(), 63u + 254);   // the type word counts in the 63

    // A longer title in a file is read whole and cut.
    std::string bytes = RecordBytes(PlainRecord(shown, ""), 1000).substr(2);
    bytes.resize(bytes.size() - 2);
    const int16_t length = 300;
    bytes.push_back(static_cast<char>(length & 0xFF));
    bytes.push_back(static_cast<char>(length >> 8));
    bytes += std::string(300, 't') + "after";
    std::istringstream in(bytes, std::ios::binary);
    ZoomwinRecord read;
    ASSERT_TRUE(read.Read(in));
    EXPECT_EQ(read.title, std::string(254, 't'));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "after");
}

TEST_F(ZoomwinLayout, EveryCutAndEveryDamagedRecordIsRefusedWithTheWindowUnchanged)
{
    for (const uint8_t follow : {uint8_t{0}, uint8_t{1}}) {
        ZoomwinRecord record = PlainRecord(shown, "Title");
        record.follow = follow;
        record.followedUnit = 9;
        const std::string whole = RecordBytes(record, 1000).substr(2);
        for (size_t cut = 0; cut < whole.size(); ++cut) {
            SCOPED_TRACE(cut);
            std::istringstream in(whole.substr(0, cut), std::ios::binary);
            ZoomwinRecord read;
            EXPECT_FALSE(read.Read(in));
            EXPECT_TRUE(in.fail());
        }
    }

    struct Row {
        const char* what;
        void (*damage)(ZoomwinRecord&);
        int16_t titleLength;   // written in place of the real one when not 0
    };
    const Row rows[] = {
        {"negative title length", [](ZoomwinRecord&) {}, -1},
        {"window without width", [](ZoomwinRecord& r) { r.width = 0; }, 0},
        {"window without height", [](ZoomwinRecord& r) { r.height = -5; }, 0},
        {"empty shown area", [](ZoomwinRecord& r) { r.shownArea.right = r.shownArea.left; }, 0},
        {"inverted shown area", [](ZoomwinRecord& r) { r.shownArea.top = r.shownArea.bottom - 10; }, 0},
        {"empty drawing area", [](ZoomwinRecord& r) { r.drawingArea.right = r.drawingArea.left; }, 0},
        {"drawing area without height", [](ZoomwinRecord& r) { r.drawingArea.bottom = r.drawingArea.top; }, 0},
    };
    Zoomwin window(0, 22, 640, 458, false, 0, 0, 0);
    window.SetShownArea(shown);
    const XYRect drawing = window.drawingArea;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ZoomwinRecord record = PlainRecord(shown, "");
        r.damage(record);
        std::string bytes = RecordBytes(record, 1000).substr(2);
        if (r.titleLength != 0) {
            bytes[bytes.size() - 2] = static_cast<char>(r.titleLength & 0xFF);
            bytes[bytes.size() - 1] = static_cast<char>((r.titleLength >> 8) & 0xFF);
        }
        std::istringstream in(bytes, std::ios::binary);
        EXPECT_FALSE(window.Load(in));
        EXPECT_EQ(window.shownArea, shown);
        EXPECT_EQ(window.drawingArea, drawing);
        EXPECT_STREQ(window.titleBar->GetText(), "Zoom Window 1");
    }

    // Through the layout reader: the file is refused and the windows stay.
    Zoomwin* kept = world.Open(0, 22, 300, 200, shown);
    ZoomwinRecord empty = PlainRecord(shown);
    empty.drawingArea.bottom = empty.drawingArea.top;
    std::istringstream in(LayoutSection({RecordBytes(PlainRecord(shown), 1003), RecordBytes(empty, 1004)}),
                          std::ios::binary);
    EXPECT_FALSE(Interface::Load(in));
    EXPECT_EQ(WindowsOn<Zoomwin>(world.session.desktop), std::vector<Zoomwin*>{kept});
}

// A window of a damaged record (DAMAGED_PLACEMENTS) lays out with its shown
// area the right way round, and saves what loads back.
TEST_F(ZoomwinLayout, AWindowOfADamagedRecordSavesWhatLoadsBack)
{
    for (const DamagedPlacement& damage : DAMAGED_PLACEMENTS) {
        SCOPED_TRACE(damage.what);
        ZoomwinRecord record = PlainRecord(shown);
        damage.Apply(record, bounds);
        ExpectLaidOutLayoutLoadsBack<Zoomwin>(world.session.desktop, LayoutSection({RecordBytes(record, 1000)}));
    }
}

}  // namespace
