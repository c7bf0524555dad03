// Tests of the zoom window's rubber band: waypoints of a unit's path and
// corners of a zone dragged, dropped where they were, onto a neighbour or
// elsewhere, and pulled out of a leg's middle, the ship taking the path or
// the zone list the outline through the bridge; the path check's refusal
// at a zone the ship holds off; the
// rubber lines drawn and removed in exclusive-or on a memory page; and the
// drag without an object, an anchor or the object's position, or over a path
// copy replaced while the button is held.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/ThreatZones.h"
#include "core/Event.h"
#include "core/gam2arena.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/Map_Window.h"
#include "mapwin/Zoomwin.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "missions/MissionRecord.h"
#include "missions/Side.h"
#include "support/LoadedScenarioMap.h"
#include "support/MemoryScreen.h"
#include "support/PathCheck.h"
#include "support/PathThrough.h"
#include "support/UnitsCallsGroups.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/MapColourTable.h"
#include "windows/MapWindowState.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"

namespace {

using namespace mapworld;

constexpr int32_t SCALE = 500;           // map units a pixel, both ways
constexpr uint16_t SHIP = 41;            // the player's, placed
constexpr uint16_t HIDDEN_SHIP = 45;     // the player's, but not in the record: no position to be had
constexpr uint32_t ZONE_TYPE = 0x30;
constexpr uint32_t SHIP_THREATS = 0x100;   // the ship's mask: it holds off zones of this type only

// A zoom window laid out by the framework whose redraws, once recording,
// are only written down (forced or not).
class BandWindow : public Zoomwin {
public:
    BandWindow(int16_t x, int16_t y) : Zoomwin(x, y, 400, 300, false, 0u, 0u, 0) {}
    int32_t Event(UI_MESSAGE* event) override { return UI_WINDOW::Event(event); }
    void MapUpdate_Window(const UI_RECT* region, bool force) override
    {
        if (recording) {
            redraws.push_back(force);
            return;
        }
        Map_Window::MapUpdate_Window(region, force);
    }
    bool recording = false;
    std::vector<bool> redraws;
};

std::vector<LatLonPoint> Positions(const PositionNode* head)
{
    std::vector<LatLonPoint> points;
    for (const PositionNode* node = head; node != nullptr; node = node->GetNext())
        points.push_back(node->GetPosition());
    return points;
}

PositionNode* NodeAt(PositionNode* head, int32_t index)
{
    PositionNode* node = head;
    for (int32_t i = 0; i < index && node != nullptr; ++i)
        node = node->GetNext();
    return node;
}

std::vector<int32_t> Corners(const UI_RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

// The place of node in the list; -1 for null or a node not in it.
int32_t PlaceOf(const PositionNode* head, const PositionNode* node)
{
    int32_t place = 0;
    for (const PositionNode* n = head; n != nullptr; n = n->GetNext(), ++place)
        if (n == node)
            return place;
    return -1;
}

// The window at 500 map units a pixel round (10 N, 21 E) of a loaded map,
// the bridge's path and zone calls on it (a path the ship takes rebuilds the
// window's copy of it at once: the list handed over must not be the one
// freed), the player's zone list, ship 41 at window pixel (40, 200) of the
// client region, holding off zones of SHIP_THREATS, and its waypoints W0
// (100, 100), W1 (200, 100), W2 (300, 200); ship 45 the player's but outside
// the current record.
template <class Display>
class BandWorld : public MapWorld {
protected:
    BandWorld() : zones(*player->GetThreatZones())
    {
        previousUnitCalls.emplace(UnitsCallsSeam(), WithoutUnitBridge(UnitsCallsSeam().Get()));
        UnitsCalls stationCalls = UnitsCallsSeam().Get();
        // No other call of the stations answers here.
        stationCalls.computeIntercept = nullptr;
        stationCalls.createSonobuoyLeg = nullptr;
        stationCalls.findSonobuoyType = nullptr;
        stationCalls.refreshUnit = nullptr;
        stationCalls.getUnitMissionID = nullptr;
        stationCalls.canUnitEngage = nullptr;
        stationCalls.findEngagingMount = nullptr;
        stationCalls.userSetMissionUnitSensors = nullptr;
        stationCalls.planeCapability = nullptr;
        previousStationCalls.emplace(UnitsCallsSeam(), stationCalls);
        Game2UI2::SetCurrentSideID(PLAYER);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;

        window = new BandWindow(40, 30);
        screen.Add(window);
        client = *window->GetClientRegion();
        const XYPoint centre = Nav2Game::LatLonToXY(maptest::At(10, 21));
        const int32_t width = client.right - client.left;
        const int32_t height = client.bottom - client.top;
        const int32_t left = centre.x - width / 2 * SCALE;
        const int32_t top = centre.y + height / 2 * SCALE;
        window->SetShownArea(XYRect(left, top, left + width * SCALE, top - height * SCALE));
        window->Redraw();   // takes the client region as its drawing area
        window->recording = true;

        ship = &AddShip(SHIP, PLAYER, MapAt(OBJECT).x, MapAt(OBJECT).y, true);
        ship->SetPosition(Spot(OBJECT));
        ship->defaultThreats = SHIP_THREATS;
        AddShip(HIDDEN_SHIP, PLAYER, MapAt(OBJECT).x, MapAt(OBJECT).y, false);
        reports.Clear();
    }
    ~BandWorld() override
    {
        screen.Remove(window);
        delete window;
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;
        gActiveMapWindow = nullptr;
        Game2UI2::SetCurrentSideID(0);
        previousStationCalls.reset();
        previousUnitCalls.reset();
    }

    // The map point inside the pixel (column, line) of the client region:
    // half a pixel from its corner each way, so that the projection's
    // rounding keeps it in that pixel.
    XYPoint MapAt(XYPoint pixel) const
    {
        const XYPoint corner = window->PixelToMap(client.left + pixel.x, client.top + pixel.y);
        return XYPoint(corner.x + SCALE / 2, corner.y + SCALE / 2);
    }
    LatLonPoint Spot(XYPoint pixel) const { return Nav2Game::XYToLatLon(MapAt(pixel)); }
    // The screen pixel of a client-region pixel.
    XYPoint Screen(XYPoint pixel) const { return XYPoint(client.left + pixel.x, client.top + pixel.y); }
    // Where a drop at the screen pixel puts a point.
    LatLonPoint DropSpot(XYPoint screen) const { return Nav2Game::XYToLatLon(window->PixelToMap(screen)); }

    // The ship's path through the pixels, and the window's working copy of
    // it; no path taken yet.
    void GivePath(const std::vector<XYPoint>& pixels)
    {
        std::vector<LatLonPoint> points;
        for (const XYPoint& p : pixels)
            points.push_back(Spot(p));
        ship->SetPath(PathThrough(points));
        gCurrentZoneID = 0;
        gCurrentObjectID = SHIP;
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(SHIP));
        gam2arena::RemoveUnitEvents(SHIP, EventCode::MISSION_UNIT);
    }
    // The paths the ship took from the bridge since GivePath: each posts
    // the ship's mission-unit notice.
    static int PathsTaken() { return PathCheck::Queued(SHIP, EventCode::MISSION_UNIT); }
    // A zone the ship holds off, 10 pixels each way round the client pixel:
    // the bridge's path check refuses a path with a point in it.
    int16_t Barrier(XYPoint at)
    {
        PositionNode* chain = PathThrough({Spot({at.x - 10, at.y - 10}), Spot({at.x + 10, at.y - 10}),
                                           Spot({at.x + 10, at.y + 10}), Spot({at.x - 10, at.y + 10})});
        const int16_t id = zones.Add(SHIP_THREATS, chain);
        DeletePositionNodes(&chain);
        return id;
    }
    // A zone of the player's through the pixels, current, with its copy.
    void GiveZone(const std::vector<XYPoint>& pixels)
    {
        std::vector<LatLonPoint> points;
        for (const XYPoint& p : pixels)
            points.push_back(Spot(p));
        PositionNode* chain = PathThrough(points);
        zoneID = static_cast<uint16_t>(zones.Add(ZONE_TYPE, chain));
        DeletePositionNodes(&chain);
        gCurrentObjectID = 0;
        gCurrentZoneID = zoneID;
        ReplaceCurrentPath(Game2UI2::GetThreatPolyPoints(zoneID, PLAYER));
    }

    // A press on the node `current` of the copy (-1: none) starting a drag
    // of the kind anchored on node `anchor`, a move to the screen pixel
    // `drop` and the release there.
    void DragTo(int16_t kind, int32_t anchor, int32_t current, XYPoint drop)
    {
        gCurrentWaypoint = current >= 0 ? NodeAt(gCurrentPath, current) : nullptr;
        window->set_up_rubber_band(kind, NodeAt(gCurrentPath, anchor));
        window->drag_rubber_band(drop.x, drop.y);
        window->release_rubber_band();
    }

    static constexpr XYPoint OBJECT{40, 200};
    static constexpr XYPoint W0{100, 100};
    static constexpr XYPoint W1{200, 100};
    static constexpr XYPoint W2{300, 200};

    LoadedScenarioMap map;
    PathCheck paths;
    Display screen;
    AreaPolygonList& zones;
    uint16_t zoneID = 0;
    std::optional<Seam<UnitsCalls>::Override> previousUnitCalls;
    std::optional<Seam<UnitsCalls>::Override> previousStationCalls;
    BandWindow* window = nullptr;
    UI_RECT client{};
    KindUnit* ship = nullptr;
};

// The recording display's desktop.
struct RecordingDesktop {
    WindowSession session;
    void Add(UI_WINDOW* window) { session.desktop.Add(window); }
    void Remove(UI_WINDOW* window) { session.desktop.Remove(window); }
};

class RubberBand : public BandWorld<RecordingDesktop> {
protected:
    std::vector<RecordingDisplay::Call> Lines() const
    {
        std::vector<RecordingDisplay::Call> lines;
        for (const RecordingDisplay::Call& call : screen.session.display.calls)
            if (call.what == "line")
                lines.push_back(call);
        return lines;
    }
    void ForgetDrawing() { screen.session.display.calls.clear(); }
};

}  // namespace

TEST_F(RubberBand, ADropWithinFivePixelsOfWhereItStartedChangesNothing)
{
    struct Row {
        const char* name;
        int16_t kind;
        int32_t anchor;
        XYPoint start;   // client pixel of the initial free end
        XYPoint offset;
        bool edited;
    };
    const Row rows[] = {
        // The points lie half a pixel right of and above their pixels' corners,
        // the drops on corners: 5 pixels right or up is 4.5 pixels away.
        {"waypoint 5 right, 5 up", 1, 2, W1, {5, -5}, false},
        {"waypoint 6 right", 1, 2, W1, {6, 0}, true},
        {"leg middle 4 down", 2, 1, {150, 100}, {0, 4}, false},
        {"leg middle 6 up", 2, 1, {150, 100}, {0, -6}, true},
        {"first leg middle 4 left", 3, 0, {70, 150}, {-4, 0}, false},
        {"last waypoint 5 right, 4 down", 4, 2, W2, {5, 4}, false},
        {"last waypoint 6 up", 4, 2, W2, {0, -6}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GivePath({W0, W1, W2});
        const std::vector<LatLonPoint> before = Positions(ship->GetPath());
        PositionNode* const copy = gCurrentPath;
        window->redraws.clear();
        const XYPoint start = Screen(r.start);
        DragTo(r.kind, r.anchor, r.anchor, XYPoint(start.x + r.offset.x, start.y + r.offset.y));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(PathsTaken(), r.edited ? 1 : 0);
        if (r.edited) {
            EXPECT_NE(Positions(ship->GetPath()), before);
            continue;
        }
        EXPECT_EQ(Positions(ship->GetPath()), before);
        EXPECT_EQ(gCurrentPath, copy);   // the working copy itself is kept
        EXPECT_EQ(Positions(gCurrentPath), before);
        EXPECT_TRUE(window->redraws.empty());
    }
}

// The band checks no deletion: the ship takes what is left, checked by the
// bridge alone.
TEST_F(RubberBand, AWaypointDroppedOntoANeighbourIsDeletedWithoutThePathCheck)
{
    struct Row {
        const char* name;
        std::vector<XYPoint> path;
        int16_t kind;
        int32_t anchor, pressed;
        XYPoint onto;
        std::vector<XYPoint> left;   // the path that remains
    };
    const Row rows[] = {
        {"middle waypoint onto its successor", {W0, W1, W2}, 1, 2, 1, W2, {W0, W2}},
        {"middle waypoint onto its predecessor", {W0, W1, W2}, 1, 2, 1, W0, {W0, W2}},
        {"first waypoint onto the ship", {W0, W1, W2}, 1, 1, 0, OBJECT, {W1, W2}},
        {"first waypoint onto its successor", {W0, W1, W2}, 1, 1, 0, W1, {W1, W2}},
        {"last waypoint onto the one before", {W0, W1, W2}, 4, 2, 2, W1, {W0, W1}},
        {"only waypoint onto the ship", {W0}, 4, 0, 0, OBJECT, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GivePath(r.path);
        window->redraws.clear();
        DragTo(r.kind, r.anchor, r.pressed, Screen(r.onto));
        std::vector<LatLonPoint> left;
        for (const XYPoint& p : r.left)
            left.push_back(Spot(p));
        EXPECT_EQ(Positions(ship->GetPath()), left);
        EXPECT_EQ(Positions(gCurrentPath), left);
        EXPECT_EQ(PathsTaken(), 1);
        // The deleted current waypoint gives way to the first one.
        EXPECT_EQ(gCurrentWaypoint, gCurrentPath);
        EXPECT_EQ(window->redraws, std::vector<bool>{false});
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }

    // What is left runs through a zone the ship holds off: the band hands it
    // over all the same (a checked edit would keep the old path); the
    // bridge refuses it, and the player's own ship, in no group and without
    // the navigation help, is left without a path.
    Barrier({200, 150});   // on the leg W0-W2 only
    GivePath({W0, W1, W2});
    DragTo(1, 2, 1, Screen(W2));
    EXPECT_EQ(ship->GetPath(), nullptr);
    EXPECT_EQ(gCurrentPath, nullptr);
    EXPECT_EQ(PathsTaken(), 0);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
}

TEST_F(RubberBand, MovedAndInsertedWaypointsKeepTheCurrentWaypoint)
{
    const XYPoint drop{250, 220};
    struct Row {
        const char* name;
        int16_t kind;
        int32_t anchor, current;
        std::vector<int32_t> path;   // indexes of W0..W2, -1 for the dropped point
        int32_t currentAfter;        // place in the new copy
    };
    const Row rows[] = {
        {"middle waypoint moved", 1, 2, 1, {0, -1, 2}, 1},
        {"first waypoint moved", 1, 1, 0, {-1, 1, 2}, 0},
        {"last waypoint moved", 4, 2, 2, {0, 1, -1}, 2},
        {"inserted in the second leg", 2, 1, 2, {0, -1, 1, 2}, 3},
        {"inserted before the first waypoint", 3, 0, 1, {-1, 0, 1, 2}, 2},
    };
    const XYPoint waypoints[] = {W0, W1, W2};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GivePath({W0, W1, W2});
        window->redraws.clear();
        DragTo(r.kind, r.anchor, r.current, Screen(drop));
        std::vector<LatLonPoint> expected;
        for (const int32_t i : r.path)
            expected.push_back(i < 0 ? DropSpot(Screen(drop)) : Spot(waypoints[i]));
        EXPECT_EQ(Positions(ship->GetPath()), expected);
        EXPECT_EQ(Positions(gCurrentPath), expected);
        EXPECT_EQ(PathsTaken(), 1);
        EXPECT_EQ(PlaceOf(gCurrentPath, gCurrentWaypoint), r.currentAfter);
        EXPECT_EQ(window->redraws, std::vector<bool>{false});
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }
}

TEST_F(RubberBand, ARefusedPathIsRestoredWithNoCurrentWaypoint)
{
    struct Row {
        const char* name;
        int16_t kind;
        int32_t anchor;
    };
    const Row rows[] = {{"moved", 1, 2}, {"inserted", 2, 1}, {"inserted first", 3, 0}, {"last moved", 4, 2}};
    Barrier({250, 220});   // round the drop, clear of the path
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GivePath({W0, W1, W2});
        const std::vector<LatLonPoint> before = Positions(ship->GetPath());
        window->redraws.clear();
        DragTo(r.kind, r.anchor, 1, Screen({250, 220}));
        EXPECT_EQ(PathsTaken(), 0);
        EXPECT_EQ(Positions(ship->GetPath()), before);
        EXPECT_EQ(Positions(gCurrentPath), before);
        EXPECT_EQ(gCurrentWaypoint, nullptr);
        EXPECT_EQ(window->redraws, std::vector<bool>{false});
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }
}

TEST_F(RubberBand, ZoneCornersAreMovedDeletedAndInsertedKeepingTheZoneType)
{
    const XYPoint c[] = {{60, 60}, {160, 40}, {260, 80}, {280, 200}, {100, 220}};
    const XYPoint drop{200, 150};
    // The corner list comes closed: its last node repeats the first corner.
    struct Row {
        const char* name;
        int16_t kind;
        int32_t anchor, current;
        XYPoint onto;                // client pixel (drop: the free spot)
        std::vector<int32_t> zone;   // corners after, closing one included; -1 for the dropped point
        int32_t currentAfter;        // one place before the old one's
    };
    const Row rows[] = {
        {"third corner moved", 1, 3, 2, drop, {0, 1, -1, 3, 4, 0}, 1},
        {"second corner moved", 1, 2, 1, drop, {0, -1, 2, 3, 4, 0}, -1},
        {"third corner onto the fourth", 1, 3, 2, c[3], {0, 1, 3, 4, 0}, 0},
        {"inserted between the second and third", 2, 2, 0, drop, {0, 1, -1, 2, 3, 4, 0}, 0},
        {"inserted in the closing leg", 2, 5, 0, {40, 120}, {0, 1, 2, 3, 4, -1, 0}, 0},
        // The first corner is tested against its successor only, and takes
        // the closing corner with it: the outline used to keep a corner where
        // the first one had been, {-1, 1, 2, 3, 4, 0, -1} and {1, 2, 3, 4, 0, 1}.
        {"first corner moved", 1, 1, 0, drop, {-1, 1, 2, 3, 4, -1}, 0},
        {"first corner onto the second", 1, 1, 0, c[1], {1, 2, 3, 4, 1}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        zones.Delete(static_cast<int16_t>(zoneID));
        GivePath({W0, W1, W2});
        const std::vector<LatLonPoint> path = Positions(ship->GetPath());
        GiveZone({c[0], c[1], c[2], c[3], c[4]});
        window->redraws.clear();
        DragTo(r.kind, r.anchor, r.current, Screen(r.onto));
        std::vector<LatLonPoint> expected;
        for (const int32_t i : r.zone)
            expected.push_back(i < 0 ? DropSpot(Screen(r.onto)) : Spot(c[i]));
        PositionNode* stored = zones.GetPointChain(static_cast<int16_t>(zoneID));
        EXPECT_EQ(Positions(stored), expected);
        DeletePositionNodes(&stored);
        EXPECT_EQ(zones.GetType(static_cast<int16_t>(zoneID)), ZONE_TYPE);
        EXPECT_EQ(Positions(gCurrentPath), expected);
        EXPECT_EQ(PlaceOf(gCurrentPath, gCurrentWaypoint), r.currentAfter);
        EXPECT_EQ(PathsTaken(), 0);   // zones go to no unit
        EXPECT_EQ(Positions(ship->GetPath()), path);
        EXPECT_EQ(window->redraws, std::vector<bool>{false});
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }
}

TEST_F(RubberBand, TheRubberLinesRunFromTheKindsFixedEndsToThePointer)
{
    const XYPoint pointer{330, 40};
    struct Row {
        const char* name;
        bool zone;
        std::vector<XYPoint> points;
        int16_t kind;
        int32_t anchor;
        std::vector<XYPoint> fixedEnds;   // client pixels
        XYPoint start;
    };
    const Row rows[] = {
        {"middle waypoint", false, {W0, W1, W2}, 1, 2, {W0, W2}, W1},
        {"first waypoint: from the ship", false, {W0, W1, W2}, 1, 1, {OBJECT, W1}, W0},
        {"first zone corner: from itself", true, {W0, W1, W2}, 1, 1, {W0, W1}, W0},
        {"leg middle", false, {W0, W1, W2}, 2, 2, {W1, W2}, {250, 150}},
        {"first leg middle", false, {W0, W1, W2}, 3, 0, {OBJECT, W0}, {70, 150}},
        {"last waypoint: one line", false, {W0, W1, W2}, 4, 2, {W1}, W2},
        {"only waypoint: one line from the ship", false, {W0}, 4, 0, {OBJECT}, W0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.zone)
            GiveZone(r.points);
        else
            GivePath(r.points);
        ForgetDrawing();
        window->set_up_rubber_band(r.kind, NodeAt(gCurrentPath, r.anchor));
        EXPECT_EQ(gMapMode, MAP_MODE_RUBBER_BAND);
        EXPECT_EQ(gMapInteraction.bandKind, r.kind);
        EXPECT_EQ(gMapInteraction.bandEnd, Screen(r.start));
        window->drag_rubber_band(client.left + pointer.x, client.top + pointer.y);
        EXPECT_EQ(gMapInteraction.bandEnd, Screen(pointer));
        // Drawn at the start, removed, drawn at the pointer.
        std::vector<std::vector<int32_t>> expected;
        for (const XYPoint end : {r.start, r.start, pointer})
            for (const XYPoint& fixed : r.fixedEnds)
                expected.push_back({Screen(fixed).x, Screen(fixed).y, Screen(end).x, Screen(end).y});
        const std::vector<RecordingDisplay::Call> lines = Lines();
        ASSERT_EQ(lines.size(), expected.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Corners(lines[i].rect), expected[i]);
            EXPECT_EQ(lines[i].colours, &MapColourTable[9]);
            EXPECT_EQ(Corners(lines[i].clip), Corners(client));
        }
        gMapMode = MAP_MODE_NORMAL;   // as Escape leaves the drag
        ClearInterfaceSelection();
    }
}

TEST_F(RubberBand, WithoutAnObjectAnAnchorOrAPositionTheDragDoesNothingAndTheModeEnds)
{
    GivePath({W0, W1, W2});
    struct Row {
        const char* name;
        uint16_t object;
        int16_t kind;
        int32_t anchor;   // -1: none
        std::vector<std::string> errors;
        uint16_t modeAfterSetUp;
    };
    const std::string setUpText = "zoomwin::set_up_rubber_band: tempPoint is NULL";
    const std::string dragText = "zoomwin::drag_rubber_band: tempPoint is NULL";
    const Row rows[] = {
        {"the object is gone", 99, 1, 2, {}, MAP_MODE_RUBBER_BAND},
        {"no anchor", SHIP, 1, -1, {setUpText, dragText, dragText}, MAP_MODE_RUBBER_BAND},
        {"the ship's position is needed and missing", HIDDEN_SHIP, 3, 0, {}, MAP_MODE_NORMAL},
        {"first waypoint: the ship's position is needed and missing", HIDDEN_SHIP, 1, 1, {}, MAP_MODE_NORMAL},
        {"an unknown kind", SHIP, 5, 2, {}, MAP_MODE_NORMAL},
    };
    const std::vector<LatLonPoint> before = Positions(gCurrentPath);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gCurrentObjectID = r.object;
        reports.Clear();
        ForgetDrawing();
        window->redraws.clear();
        window->set_up_rubber_band(r.kind, r.anchor >= 0 ? NodeAt(gCurrentPath, r.anchor) : nullptr);
        EXPECT_EQ(gMapMode, r.modeAfterSetUp);
        window->drag_rubber_band(client.left + 250, client.top + 220);
        window->release_rubber_band();
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(reports.errors, r.errors);
        EXPECT_TRUE(Lines().empty());
        EXPECT_TRUE(window->redraws.empty());
        EXPECT_EQ(PathsTaken(), 0);
        EXPECT_EQ(Positions(ship->GetPath()), before);
        EXPECT_EQ(Positions(gCurrentPath), before);
    }
}

// The copy of the path can be replaced while the button is held (another
// object chosen, the game changing the path); the drag's nodes went with the
// old copy, so the drag ends without touching them.
TEST_F(RubberBand, ADragOverAReplacedPathCopyEndsWithoutAnEdit)
{
    GivePath({W0, W1, W2});
    const std::vector<LatLonPoint> before = Positions(ship->GetPath());
    window->set_up_rubber_band(1, NodeAt(gCurrentPath, 2));
    ReplaceCurrentPath(Game2UI2::CopyUnitPath(SHIP));
    ForgetDrawing();
    window->drag_rubber_band(client.left + 250, client.top + 220);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    window->release_rubber_band();
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(PathsTaken(), 0);
    EXPECT_EQ(Positions(ship->GetPath()), before);
    EXPECT_EQ(Positions(gCurrentPath), before);
    EXPECT_TRUE(window->redraws.empty());
}

// The path goes to the ship only with the ship sent back to its side's
// standing missions first; an edit that is dropped, refused or never made
// leaves the ship in the mission it was in.
TEST_F(RubberBand, TheObjectReturnsToItsStandingMissionOnlyWhenItsPathIsHandedOver)
{
    struct Row {
        const char* name;
        int16_t kind;
        int32_t anchor, pressed;
        XYPoint onto;   // client pixel
        bool barrier;   // a zone the ship holds off round (250, 220)
        bool handedOver;
    };
    const Row rows[] = {
        {"waypoint moved", 1, 2, 1, {250, 220}, false, true},
        {"waypoint inserted", 2, 1, 1, {250, 220}, false, true},
        {"waypoint deleted", 1, 2, 1, W2, true, true},
        {"last waypoint deleted", 4, 2, 2, W1, true, true},
        {"path refused", 1, 2, 1, {250, 220}, true, false},
        {"dropped where it was", 1, 2, 1, W1, false, false},
    };
    ASSERT_TRUE(player->ProcessUnitMission(SHIP, STANDING_MISSION_ID));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GivePath({W0, W1, W2});
        player->MoveUnitWithinMission(SHIP, STANDING_MISSION_ID);
        ASSERT_EQ(player->FindMissionOfUnit(SHIP), STANDING_MISSION_ID);
        const std::vector<LatLonPoint> before = Positions(ship->GetPath());
        const int16_t barrier = r.barrier ? Barrier({250, 220}) : 0;
        DragTo(r.kind, r.anchor, r.pressed, Screen(r.onto));
        if (barrier != 0)
            zones.Delete(barrier);
        EXPECT_EQ(PathsTaken(), r.handedOver ? 1 : 0);
        EXPECT_EQ(Positions(ship->GetPath()) != before, r.handedOver);
        EXPECT_EQ(player->FindMissionOfUnit(SHIP), r.handedOver ? STANDING_MISSION2_ID : STANDING_MISSION_ID);
    }
}

// The pointer may leave the window while the button is held; the release
// uses the last place it was given, wherever that is (the last one here
// below the window, still at sea on the map, so that the ship takes it).
TEST_F(RubberBand, AWaypointReleasedBeyondTheWindowLandsWhereThePointerLastWas)
{
    GivePath({W0, W1, W2});
    gCurrentWaypoint = NodeAt(gCurrentPath, 1);
    window->set_up_rubber_band(1, NodeAt(gCurrentPath, 2));
    const XYPoint outside[] = {Screen({-200, 120}), Screen({150, 400})};
    for (const XYPoint& at : outside)
        window->drag_rubber_band(at.x, at.y);
    window->release_rubber_band();
    const std::vector<LatLonPoint> expected{Spot(W0), DropSpot(outside[1]), Spot(W2)};
    EXPECT_EQ(Positions(ship->GetPath()), expected);
    EXPECT_EQ(Positions(gCurrentPath), expected);
    EXPECT_EQ(PlaceOf(gCurrentPath, gCurrentWaypoint), 1);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
}

namespace {

// The program's display over a 640 by 480 memory page.
struct PageDesktop {
    MemoryScreen memory;
    UI_FG_DISPLAY display{0};
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    void Add(UI_WINDOW* window)
    {
        desktop.Add(window);
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop.Event(&redraw);
    }
    void Remove(UI_WINDOW* window) { desktop.Remove(window); }
};

class RubberBandPage : public BandWorld<PageDesktop> {
protected:
    // The back page, and whether its pixels outside the client region are
    // those of `was`.
    static std::vector<uint8_t> Bytes()
    {
        BITMAP* bitmap = fg_get_page(FG_PAGE_BACK);
        std::vector<uint8_t> bytes;
        for (int32_t y = 0; bitmap != nullptr && y < bitmap->h; ++y)
            for (int32_t x = 0; x < bitmap->w; ++x)
                bytes.push_back(static_cast<uint8_t>(getpixel(bitmap, x, y)));
        return bytes;
    }
    bool SameOutsideClient(const std::vector<uint8_t>& was) const
    {
        const std::vector<uint8_t> now = Bytes();
        BITMAP* bitmap = fg_get_page(FG_PAGE_BACK);
        for (int32_t y = 0; y < bitmap->h; ++y)
            for (int32_t x = 0; x < bitmap->w; ++x) {
                const bool inside = x >= client.left && x <= client.right && y >= client.top && y <= client.bottom;
                const size_t i = static_cast<size_t>(y * bitmap->w + x);
                if (!inside && now[i] != was[i])
                    return false;
            }
        return true;
    }
};

}  // namespace

TEST_F(RubberBandPage, DragsOfEveryKindLeaveThePageByteForByteAsItWas)
{
    struct Row {
        const char* name;
        int16_t kind;
        int32_t anchor;
        XYPoint start;
    };
    const Row rows[] = {
        {"waypoint", 1, 1, W0},
        {"leg middle", 2, 2, {250, 150}},
        {"first leg middle", 3, 0, {70, 150}},
        {"last waypoint", 4, 2, W2},
    };
    // Within the window, beyond each edge of it, then back where it began.
    const XYPoint moves[] = {{320, 30}, {-200, 120}, {150, 900}, {1200, -300}, {5, 5}, {0, 0}};
    const std::vector<uint8_t> before = Bytes();
    ASSERT_FALSE(before.empty());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        GivePath({W0, W1, W2});
        window->set_up_rubber_band(r.kind, NodeAt(gCurrentPath, r.anchor));
        EXPECT_NE(Bytes(), before);
        for (const XYPoint& m : moves) {
            const XYPoint at = m == XYPoint(0, 0) ? Screen(r.start) : Screen(m);
            window->drag_rubber_band(at.x, at.y);
            EXPECT_TRUE(SameOutsideClient(before));
        }
        window->release_rubber_band();
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(Bytes(), before);
        EXPECT_TRUE(window->redraws.empty());
    }
}
