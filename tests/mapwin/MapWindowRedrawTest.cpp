// MapWindowRedrawTest.cpp: the map window's redraw on a recording display:
// the 15-second throttle and what bypasses it, the game's refresh at high
// compressions, the update rectangle, the
// followed unit, the current object's marks, the map pen the redraw
// installs, and the current path with its legs, waypoints and midpoints.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/WindowCalls.h"
#include "core/IDList.h"
#include "core/MapPen.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Map_Window.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/TimeCompression.h"
#include "support/FramedMapWindow.h"
#include "support/LoadedScenarioMap.h"
#include "support/PlayerSide.h"
#include "support/ReportCapture.h"
#include "support/WidgetWorld.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "windows/Interface.h"
#include "windows/MapColourTable.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

using playerside::StubUnit;

class StubGroup : public StubUnit {
public:
    bool IsGroup() const override { return true; }
};

// The player's side with its record, a 200 by 150 map window at 100 map
// units a pixel over the scenario map, unpaused, at game time 0.
class MapWindowRedraw : public testing::Test {
protected:
    static constexpr int32_t SCALE = 100;

    MapWindowRedraw()
    {
        wasLocked = IsTimeLocked();
        SetTimeLock(false);
        arena = std::make_unique<Arena>();
        record = playerside::Start(*arena);

        window = new FramedMapWindow(100, 100, 200, 150, false, 0u, 0u, GRID_NONE);
        world.desktop.Add(window);
        ShowInsideMap(*window, SCALE);
        client = *window->GetClientRegion();
    }
    ~MapWindowRedraw() override
    {
        ReplaceCurrentPath(nullptr);
        gSelectedObjects.DeleteAll();
        gMarkedObjects.DeleteAll();
        gCurrentObjectID = 0;
        gCurrentZoneID = 0;
        gMapMode = 0;
        gClearSelectionPending = 0;
        world.desktop.Remove(window);
        delete window;
        playerside::End();
        SetTimeLock(wasLocked);
    }

    // An own unit of the player at the pixel of the window.
    Unit* AddUnit(uint16_t id, int32_t x, int32_t y, bool group = false)
    {
        Unit* unit = group ? new StubGroup() : new StubUnit();
        unit->SetStateFlags(0x1000);
        unit->SetPosition(Nav2Game::XYToLatLon(window->PixelToMap(x, y)));
        unit->UpdateXY();
        playerside::AddOwn(*arena, record, unit, id);
        return unit;
    }

    // The background fills the redraws have made so far.
    std::vector<UI_RECT> Fills() const
    {
        std::vector<UI_RECT> fills;
        for (const RecordingDisplay::Call& call : world.display.calls)
            if (call.what == "box" && call.fill == 1 && call.screenNumber == window->screenNumber)
                fills.push_back(call.rect);
        return fills;
    }

    // The lines drawn in map colour entry `entry`, in order.
    std::vector<UI_RECT> Lines(int32_t entry) const
    {
        std::vector<UI_RECT> lines;
        for (const RecordingDisplay::Call& call : world.display.calls)
            if (call.what == "line" && call.colours == &MapColourTable[entry])
                lines.push_back(call.rect);
        return lines;
    }

    static bool Same(const UI_RECT& a, const UI_RECT& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    LoadedScenarioMap map;
    WidgetWorld world;
    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
    FramedMapWindow* window = nullptr;
    UI_RECT client{};
    bool wasLocked = false;
};

TEST_F(MapWindowRedraw, UnforcedRedrawsComeOnceInFifteenGameSecondsUnlessForcedOrLocked)
{
    struct Step {
        uint32_t time;
        bool force;
        bool locked;
        bool loading;
        bool drawn;
    };
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"ten seconds apart", {{100, false, false, false, true}, {110, false, false, false, false}}},
        {"fifteen seconds apart", {{100, false, false, false, true}, {115, false, false, false, true}}},
        {"forced in between",
         {{100, false, false, false, true}, {105, true, false, false, true}, {110, false, false, false, false}}},
        {"paused", {{100, false, false, false, true}, {101, false, true, false, true}, {102, false, true, false, true}}},
        {"while a game loads", {{100, true, false, true, false}, {100, true, true, true, false}}},
        // A clock behind the last redraw must not hold the window back.
        {"the clock set back", {{5000, false, false, false, true}, {100, false, false, false, true}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window->lastRedrawTime = 0;
        for (const Step& s : r.steps) {
            SCOPED_TRACE(s.time);
            arena->SetGameTime(s.time);
            SetTimeLock(s.locked);
            Interface::SetLoading(s.loading);
            world.display.calls.clear();
            window->MapUpdate_Window(nullptr, s.force);
            Interface::SetLoading(false);
            EXPECT_EQ(Fills().size(), s.drawn ? 1u : 0u);
        }
    }
    SetTimeLock(false);
    // Only a redraw carried out moves the time on.
    window->lastRedrawTime = 0;
    arena->SetGameTime(200);
    window->Redraw();
    arena->SetGameTime(210);
    window->Redraw();
    EXPECT_EQ(window->lastRedrawTime, 200u);
}

// The game's refresh after a step redraws a window once in the game
// seconds of a tenth of a real second at the compression in force, at least
// every 15: at 1800x a redraw at every step would cost more than the steps.
// A paused game, or a clock set back, is drawn at once.
TEST_F(MapWindowRedraw, TheGamesRefreshComesOnceATenthOfASecondOfGameTime)
{
    struct Row {
        const char* name;
        uint16_t compression;
        uint32_t secondTime;
        bool locked;
        bool drawn;
    };
    const Row rows[] = {
        {"60x, 15 seconds on", 60, 115, false, true},
        {"60x, 10 seconds on", 60, 110, false, false},
        {"300x, 15 seconds on", 300, 115, false, false},
        {"300x, 30 seconds on", 300, 130, false, true},
        {"900x, 75 seconds on", 900, 175, false, false},
        {"900x, 90 seconds on", 900, 190, false, true},
        {"1800x, 165 seconds on", 1800, 265, false, false},
        {"1800x, 180 seconds on", 1800, 280, false, true},
        {"1800x, paused", 1800, 115, true, true},
        {"1800x, the clock set back", 1800, 50, false, true},
        {"the clock standing", 0, 115, false, true},
    };
    const uint16_t compression = arena->GetTimeCompression();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        arena->SetTimeCompression(r.compression);
        window->lastRedrawTime = 0;
        arena->SetGameTime(100);
        world.display.calls.clear();
        window->MapUpdate(1);
        EXPECT_EQ(Fills().size(), 1u);
        arena->SetGameTime(r.secondTime);
        SetTimeLock(r.locked);
        world.display.calls.clear();
        window->MapUpdate(1);
        SetTimeLock(false);
        EXPECT_EQ(Fills().size(), r.drawn ? 1u : 0u);
    }
    arena->SetTimeCompression(compression);
}

TEST_F(MapWindowRedraw, TheUpdateRectangleIsTheClientRegionOrTheRegionInsideIt)
{
    const UI_RECT q = client;
    const UI_RECT w = window->screenRect;
    struct Row {
        const char* name;
        bool given;
        UI_RECT region;
        UI_RECT painted;
    };
    const Row rows[] = {
        {"none", false, {}, q},
        {"the window's own region", true, w, q},
        {"a right edge of 0", true, {q.left + 10, q.top + 10, 0, q.bottom - 10}, q},
        {"inside", true, {q.left + 10, q.top + 20, q.left + 50, q.top + 60}, {q.left + 10, q.top + 20, q.left + 50, q.top + 60}},
        {"over the top-left corner", true, {0, 0, q.left + 5, q.top + 5}, {q.left, q.top, q.left + 5, q.top + 5}},
        {"over the bottom-right corner", true, {q.right - 5, q.bottom - 5, 2000, 2000}, {q.right - 5, q.bottom - 5, q.right, q.bottom}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        world.display.calls.clear();
        window->MapUpdate_Window(r.given ? &r.region : nullptr, true);
        const std::vector<UI_RECT> fills = Fills();
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_TRUE(Same(fills[0], r.painted)) << fills[0].left << ", " << fills[0].top << ", " << fills[0].right
                                               << ", " << fills[0].bottom;
    }
    // A region wholly outside the window paints nothing.
    world.display.calls.clear();
    const UI_RECT away{q.right + 10, q.bottom + 10, q.right + 20, q.bottom + 20};
    window->MapUpdate_Window(&away, true);
    EXPECT_TRUE(Fills().empty());
}

// A window closed over the map has the map redraw the rectangle it uncovers:
// the figures that reach into it from an object outside it (a speed leader,
// a data block) come back there too, clipped to it. They used to be asked
// for only inside the rectangle, which left a course line missing where a
// dialog had lain.
TEST_F(MapWindowRedraw, ARegionRedrawShowsTheFiguresReachingIntoItFromOutside)
{
    Unit* unit = AddUnit(5, client.left + 40, client.top + 110);
    unit->SetName("Kestrel");
    unit->speed = 300;
    unit->course = 0;   // north: the leader runs up the window
    window->SetDisplayOptions(MapOption::ALL_DATA_BLOCKS);
    XYPoint at;
    unit->GetXY(at, true);
    const XYPoint p = window->MapToPixel(at);
    // The symbols reach the window through the bridge's icon notice, which
    // the map windows take.
    window->windowType = WINDOW_ZOOM_FIRST;

    world.display.calls.clear();
    window->MapUpdate_Window(nullptr, true);
    const RecordingDisplay::Call* leader = nullptr;
    const RecordingDisplay::Call* block = nullptr;
    for (const RecordingDisplay::Call& call : world.display.calls) {
        if (call.what == "line" && call.rect.left == p.x && call.rect.top == p.y && call.rect.bottom < p.y - 20)
            leader = &call;
        if (call.what == "text" && call.text == "Kestre")
            block = &call;
    }
    ASSERT_NE(leader, nullptr);
    ASSERT_NE(block, nullptr);
    const RecordingDisplay::Call wholeLeader = *leader;
    const RecordingDisplay::Call wholeBlock = *block;
    const int32_t middle = (p.y + client.top) / 2;   // the leader runs past the top

    struct Row {
        const char* name;
        UI_RECT uncovered;   // the unit's own point lies outside it
        const RecordingDisplay::Call& figure;
    };
    const Row rows[] = {
        {"the speed leader", {p.x - 10, middle - 5, p.x + 10, middle + 5}, wholeLeader},
        {"the data block", {wholeBlock.rect.left + 2, wholeBlock.rect.top, wholeBlock.rect.left + 30,
                            wholeBlock.rect.top + 8}, wholeBlock},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_FALSE(p.x >= r.uncovered.left && p.x <= r.uncovered.right && p.y >= r.uncovered.top &&
                     p.y <= r.uncovered.bottom);
        world.display.calls.clear();
        window->MapUpdate_Window(&r.uncovered, true);
        bool drawn = false;
        for (const RecordingDisplay::Call& call : world.display.calls) {
            if (call.what != r.figure.what || !Same(call.rect, r.figure.rect) || call.text != r.figure.text)
                continue;
            drawn = true;
            EXPECT_TRUE(Same(call.clip, r.uncovered));   // no further than the rectangle
        }
        EXPECT_TRUE(drawn);
    }
}

TEST_F(MapWindowRedraw, AFollowedUnitEndsCentredAndAVanishedOneLeavesTheArea)
{
    AddUnit(5, client.left + 30, client.top + 40);
    window->unitID = 5;
    window->lockFlag = 1;
    window->MapUpdate_Window(nullptr, true);
    XYPoint at;
    ASSERT_TRUE(game2ui::GetObjectXY(5, at));
    const XYRect& s = window->shownArea;
    const XYPoint middle = XYPoint::Midpoint(XYPoint(s.left, s.top), XYPoint(s.right, s.bottom));
    EXPECT_EQ(middle, at);
    EXPECT_EQ(s.right - s.left, SCALE * (client.right - client.left));

    // The unit leaves the game: the window stays where it was.
    Unit* unit = arena->GetUnitList().Find(5);
    arena->GetUnitList().Remove(unit);
    delete unit;
    record->ownUnits.DeleteAll();
    const XYRect before = window->shownArea;
    window->MapUpdate_Window(nullptr, true);
    EXPECT_EQ(window->shownArea, before);

    // Without the follow flag a unit is not followed.
    AddUnit(6, client.left + 10, client.top + 10);
    window->unitID = 6;
    window->lockFlag = 0;
    window->MapUpdate_Window(nullptr, true);
    EXPECT_EQ(window->shownArea, before);
}

TEST_F(MapWindowRedraw, TheCurrentObjectIsBoxedByItsKindAndTheGroupsOption)
{
    AddUnit(5, client.left + 30, client.top + 40);
    AddUnit(6, client.left + 60, client.top + 40, true);
    struct Row {
        const char* name;
        uint16_t current;
        uint32_t options;
        bool boxed;
    };
    const Row rows[] = {
        {"a unit", 5, 0, true},
        {"a group", 6, 0, false},
        {"a group while groups are shown", 6, MapOption::GROUPS, true},
        {"a unit of no group while groups are shown", 5, MapOption::GROUPS, true},
        {"no such object", 77, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gCurrentObjectID = r.current;
        window->SetDisplayOptions(r.options);
        world.display.calls.clear();
        window->MapUpdate_Window(nullptr, true);
        EXPECT_EQ(!Lines(24).empty(), r.boxed);
    }
    // Without a current side record nothing is boxed.
    gCurrentObjectID = 5;
    window->SetDisplayOptions(0);
    gam2arena::SetCurrentSide(nullptr);
    world.display.calls.clear();
    window->MapUpdate_Window(nullptr, true);
    EXPECT_TRUE(Lines(24).empty());
}

TEST_F(MapWindowRedraw, TheRedrawInstallsItsPenAndTheWindowsEndTakesItAway)
{
    window->MapUpdate_Window(nullptr, true);
    EXPECT_EQ(gCurrentMapWindow, window);
    EXPECT_EQ(GetMapPen(), &window->MapPenOf());
    EXPECT_EQ(Nav2Game::GetMapScale(), SCALE);

    // A second window drawn later takes the pen over; its end empties both.
    auto* other = new FramedMapWindow(10, 10, 100, 80, false, 0u, 0u, GRID_NONE);
    world.desktop.Add(other);
    other->SetShownArea(window->shownArea);
    other->MapUpdate_Window(nullptr, true);
    EXPECT_EQ(GetMapPen(), &other->MapPenOf());
    world.desktop.Remove(other);
    delete other;
    EXPECT_EQ(gCurrentMapWindow, nullptr);
    EXPECT_EQ(GetMapPen(), nullptr);

    // A pen that is no map window's stays.
    window->MapUpdate_Window(nullptr, true);
    class NoPen : public MapPen {
    public:
        void MoveTo(const XYPoint&) override {}
        void LineTo(const XYPoint&, int16_t) override {}
        void StyledLineTo(const XYPoint&, int16_t) override {}
        void ThickLineTo(const XYPoint&, int16_t) override {}
        void Plot(const XYPoint&, int16_t) override {}
        int32_t GetScale() const override { return 0; }
        void DrawZoneMarker(const XYPoint&) override {}
    } testPen;
    SetMapPen(&testPen);
    auto* third = new FramedMapWindow(10, 10, 100, 80, false, 0u, 0u, GRID_NONE);
    delete third;
    EXPECT_EQ(GetMapPen(), &testPen);
    SetMapPen(nullptr);
}

TEST_F(MapWindowRedraw, ThePenDrawsThroughTheWindowInItsEntries)
{
    window->MapUpdate_Window(nullptr, true);
    const XYPoint a = window->PixelToMap(client.left + 10, client.top + 10);
    const XYPoint b = window->PixelToMap(client.left + 50, client.top + 30);
    const XYPoint pa = window->MapToPixel(a);
    const XYPoint pb = window->MapToPixel(b);
    struct Row {
        const char* name;
        void (*draw)(const XYPoint& from, const XYPoint& to);
        int32_t entry;
    };
    const Row rows[] = {
        {"line", [](const XYPoint& f, const XYPoint& t) { Nav2Game::MapMoveTo(f); Nav2Game::MapLineTo(t, 12); }, 12},
        {"styled line as a plain one", [](const XYPoint& f, const XYPoint& t) { Nav2Game::MapMoveTo(f); Nav2Game::MapStyledLineTo(t, 20); }, 20},
        {"thick line", [](const XYPoint& f, const XYPoint& t) { Nav2Game::MapMoveTo(f); Nav2Game::MapThickLineTo(t, 14); }, 14},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        world.display.calls.clear();
        r.draw(a, b);
        const std::vector<UI_RECT> lines = Lines(r.entry);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(Same(lines[0], UI_RECT{pa.x, pa.y, pb.x, pb.y}));
    }

    // The plot cross and the zone marker are the point-of-interest marks.
    world.display.calls.clear();
    Nav2Game::MapPlot(a, 12);
    const size_t plotted = world.display.calls.size();
    world.display.calls.clear();
    MapDraw::DrawPointOfInterest(*window, a, MapDraw::MARK_PLOT_CROSS, 12);
    EXPECT_EQ(world.display.calls.size(), plotted);
    EXPECT_GT(plotted, 0u);
    world.display.calls.clear();
    DrawZoneMarker(a);
    const std::vector<UI_RECT> marker = Lines(24);
    world.display.calls.clear();
    MapDraw::DrawPointOfInterest(*window, a, MapDraw::MARK_LARGE_OCTAGON, 24);
    const std::vector<UI_RECT> octagon = Lines(24);
    ASSERT_EQ(marker.size(), octagon.size());
    EXPECT_FALSE(marker.empty());
}

// The current path of an own unit: its legs from the unit, a waypoint mark
// on each point, the current one in its own colour, and the midpoints from
// the unit on.
TEST_F(MapWindowRedraw, AUnitsPathRunsFromTheUnit)
{
    AddUnit(5, client.left + 20, client.top + 20);
    window->MapUpdate_Window(nullptr, true);
    XYPoint unitAt;
    ASSERT_TRUE(game2ui::GetObjectXY(5, unitAt));
    const XYPoint p1 = window->PixelToMap(client.left + 80, client.top + 20);
    const XYPoint p2 = window->PixelToMap(client.left + 80, client.top + 100);
    auto* first = new PositionNode(Nav2Game::XYToLatLon(p1));
    auto* second = new PositionNode(Nav2Game::XYToLatLon(p2));
    first->SetNext(second);
    ReplaceCurrentPath(first);
    gCurrentWaypoint = second;
    gCurrentObjectID = 5;
    window->SetDisplayOptions(MapOption::CURRENT_PATH);
    XYPoint q1, q2;
    first->GetXY(q1, true);
    second->GetXY(q2, true);

    world.display.calls.clear();
    window->EmbellishCurrentPath();
    const std::vector<UI_RECT> legs = Lines(20);
    ASSERT_EQ(legs.size(), 2u);
    const XYPoint u = window->MapToPixel(unitAt), a = window->MapToPixel(q1), b = window->MapToPixel(q2);
    EXPECT_TRUE(Same(legs[0], UI_RECT{u.x, u.y, a.x, a.y}));
    EXPECT_TRUE(Same(legs[1], UI_RECT{a.x, a.y, b.x, b.y}));
    const std::vector<UI_RECT> plain = Lines(21), current = Lines(23), middles = Lines(22);
    EXPECT_EQ(gCurrentWaypoint, second);

    // The same marks drawn by hand: one plain and one current waypoint, the
    // midpoints of unit-first and first-second.
    world.display.calls.clear();
    MapDraw::DrawPointOfInterest(*window, q1, MapDraw::MARK_SMALL_OCTAGON, 21);
    MapDraw::DrawPointOfInterest(*window, q2, MapDraw::MARK_SMALL_OCTAGON, 23);
    MapDraw::DrawPointOfInterest(*window, XYPoint::Midpoint(unitAt, q1), MapDraw::MARK_TRIANGLE, 22);
    MapDraw::DrawPointOfInterest(*window, XYPoint::Midpoint(q1, q2), MapDraw::MARK_TRIANGLE, 22);
    const auto sameLines = [this](const std::vector<UI_RECT>& got, int32_t entry) {
        const std::vector<UI_RECT> want = Lines(entry);
        ASSERT_EQ(got.size(), want.size()) << entry;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(Same(got[i], want[i])) << entry << " line " << i;
    };
    sameLines(plain, 21);
    sameLines(current, 23);
    sameLines(middles, 22);
}

TEST_F(MapWindowRedraw, AZonesOutlineHasMidpointsBetweenItsCornersOnly)
{
    window->MapUpdate_Window(nullptr, true);
    const XYPoint corners[] = {window->PixelToMap(client.left + 20, client.top + 20),
                               window->PixelToMap(client.left + 100, client.top + 20),
                               window->PixelToMap(client.left + 100, client.top + 100)};
    PositionNode* head = nullptr;
    PositionNode* last = nullptr;
    for (const XYPoint& c : corners) {
        auto* node = new PositionNode(Nav2Game::XYToLatLon(c));
        if (last != nullptr)
            last->SetNext(node);
        else
            head = node;
        last = node;
    }
    ReplaceCurrentPath(head);
    gCurrentWaypoint = nullptr;
    gMapMode = 8;
    std::vector<XYPoint> at;
    for (PositionNode* n = head; n != nullptr; n = n->GetNext()) {
        XYPoint p;
        n->GetXY(p, true);
        at.push_back(p);
    }

    world.display.calls.clear();
    window->EmbellishCurrentPath();
    const std::vector<UI_RECT> middles = Lines(22);
    // The outline starts at its first corner: a leg of no length there.
    const std::vector<UI_RECT> legs = Lines(20);
    ASSERT_EQ(legs.size(), 3u);
    const XYPoint first = window->MapToPixel(at[0]);
    EXPECT_TRUE(Same(legs[0], UI_RECT{first.x, first.y, first.x, first.y}));

    world.display.calls.clear();
    MapDraw::DrawPointOfInterest(*window, XYPoint::Midpoint(at[0], at[1]), MapDraw::MARK_TRIANGLE, 22);
    MapDraw::DrawPointOfInterest(*window, XYPoint::Midpoint(at[1], at[2]), MapDraw::MARK_TRIANGLE, 22);
    const std::vector<UI_RECT> want = Lines(22);
    ASSERT_EQ(middles.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_TRUE(Same(middles[i], want[i])) << i;
}

TEST_F(MapWindowRedraw, TheCurrentPathsOddCases)
{
    ReportCapture reports;
    window->MapUpdate_Window(nullptr, true);
    ReplaceCurrentPath(new PositionNode(Nav2Game::XYToLatLon(window->PixelToMap(client.left + 5, client.top + 5))));

    // The pending clear empties the selection (the path copy and the zone)
    // and draws nothing.
    gClearSelectionPending = 1;
    gCurrentZoneID = 2;
    world.display.calls.clear();
    window->EmbellishCurrentPath();
    EXPECT_EQ(gClearSelectionPending, 0);
    EXPECT_EQ(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentZoneID, 0);
    EXPECT_TRUE(world.display.calls.empty());

    // A path of no unit and no zone is reported; its legs are drawn.
    ReplaceCurrentPath(new PositionNode(Nav2Game::XYToLatLon(window->PixelToMap(client.left + 5, client.top + 5))));
    world.display.calls.clear();
    window->EmbellishCurrentPath();
    ASSERT_EQ(reports.posts.size(), 1u);
    EXPECT_EQ(reports.posts[0], Map_Window::NO_PATH_OWNER_TEXT);
    EXPECT_EQ(Lines(20).size(), 1u);

    // A selected zone that its side does not hold, with its name asked for:
    // its outline without midpoints, and the report.
    reports.Clear();
    gCurrentZoneID = 3;
    window->SetDisplayOptions(MapOption::ALL_DATA_BLOCKS);
    world.display.calls.clear();
    window->EmbellishCurrentPath();
    ASSERT_EQ(reports.posts.size(), 1u);
    EXPECT_EQ(reports.posts[0], Map_Window::NO_ZONE_TEXT);
    EXPECT_EQ(Lines(20).size(), 1u);
    EXPECT_TRUE(Lines(22).empty());

    // An object path the options do not show, or of an object not the
    // player's own, draws nothing.
    reports.Clear();
    gCurrentZoneID = 0;
    AddUnit(5, client.left + 20, client.top + 20);
    gCurrentObjectID = 5;
    window->SetDisplayOptions(0);
    world.display.calls.clear();
    window->EmbellishCurrentPath();
    EXPECT_TRUE(world.display.calls.empty());
    window->SetDisplayOptions(MapOption::ALL_PATHS);
    record->ownUnits.DeleteAll();   // in the game, but not the player's own
    window->EmbellishCurrentPath();
    EXPECT_TRUE(world.display.calls.empty());
    EXPECT_TRUE(reports.posts.empty());
}

TEST(MapWindowUpdate, ANullWindowIsFatal)
{
    ReportCapture reports;
    UpdateMapWindow(nullptr, nullptr, true);
    ASSERT_EQ(reports.fatals.size(), 1u);
    EXPECT_EQ(reports.fatals[0], "Map_Window::MapUpdate_Window: this == NULL");
}

}  // namespace
