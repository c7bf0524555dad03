// Tests of a press on a zoom window's map: the pick chain (objects, the next
// object at the same spot, contacts, zones, waypoints and legs, nothing hit),
// the zoom rectangle's first corner, plotting paths and zones point by point,
// and adding, moving and deleting reference points.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bridge/InterfaceState.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/MenuCommands.h"
#include "support/PositionChain.h"
#include "support/ZoomEventWorld.h"
#include "units/PositionNode.h"
#include "units/PositionObject.h"
#include "units/ReferencePoint.h"
#include "windows/PanelButton.h"
#include "bridge/ThreatZones.h"
#include "world/AreaPolygonList.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace {

using namespace zoomworld;
using mapworld::KindUnit;

constexpr uint16_t SHIP = 41;
constexpr uint16_t SECOND_SHIP = 42;
constexpr uint16_t THIRD_SHIP = 43;
constexpr uint16_t HOSTILE = 50;

class ZoomPresses : public ZoomEventWorld {
protected:
    ~ZoomPresses() override { Game2UI2::SetCurrentSideID(0); }

    // A chain of nodes at the map points under the pixels (columns on one
    // line, from the client region's top left).
    PositionNode* ChainAt(std::initializer_list<int32_t> columns, int32_t line) const
    {
        std::vector<LatLonPoint> points;
        for (const int32_t column : columns)
            points.push_back(Nav2Game::XYToLatLon(MapAt(Column(column), Line(line))));
        return PositionChain(points);
    }
    // The map point of a node, within a pixel of the one under a pixel.
    void ExpectUnder(PositionObject* node, int32_t column, int32_t line) const
    {
        ASSERT_NE(node, nullptr);
        XYPoint at;
        node->GetXY(at, true);
        const XYPoint wanted = MapAt(column, line);
        const int32_t scale = static_cast<int32_t>(window->GetScale());
        EXPECT_LE(std::abs(at.x - wanted.x), scale);
        EXPECT_LE(std::abs(at.y - wanted.y), scale);
    }
    static bool OutlineAt(int32_t column, int32_t line)
    {
        for (int i = 0; i < 10; i += 2) {
            if (gMapInteraction.dragRect.points[i] != column || gMapInteraction.dragRect.points[i + 1] != line)
                return false;
        }
        return true;
    }
};

TEST_F(ZoomPresses, APressPicksTheObjectThereAndASecondOneTheNextObjectAtTheSameSpot)
{
    KindUnit& ship = ShipAt(SHIP, Column(100), Line(100));
    ship.SetPath(ChainAt({150, 200, 250}, 100));
    ShipAt(SECOND_SHIP, Column(104), Line(100));
    gSelectedObjects.Insert(new IDNode(THIRD_SHIP));

    Press(Column(102), Line(100));
    const uint16_t first = gCurrentObjectID;
    ASSERT_TRUE(first == SHIP || first == SECOND_SHIP);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(gMapMode, MAP_MODE_RANGE_LINE);
    EXPECT_EQ(Count(gCurrentPath), first == SHIP ? 3 : 0);
    Release(Column(300), Line(250));   // on nothing: the line ends

    Press(Column(102), Line(100));
    const uint16_t second = gCurrentObjectID;
    EXPECT_NE(second, first);
    EXPECT_TRUE(second == SHIP || second == SECOND_SHIP);
    EXPECT_EQ(Count(gCurrentPath), second == SHIP ? 3 : 0);
    Release(Column(300), Line(250));
    Press(Column(102), Line(100));
    EXPECT_EQ(gCurrentObjectID, first);   // round again
}

TEST_F(ZoomPresses, APressOnAContactSelectsItWithoutARangeLine)
{
    const XYPoint at = MapAt(Column(200), Line(150));
    AddContact(HOSTILE, at.x, at.y);
    Press(Column(200), Line(150));
    EXPECT_EQ(gCurrentObjectID, HOSTILE);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    ASSERT_FALSE(window->redraws.empty());
    EXPECT_TRUE(window->redraws.back());   // forced
}

TEST_F(ZoomPresses, APressOnNothingStartsASelectionRectangleAndModeFourAZoomRectangle)
{
    struct Row {
        const char* name;
        uint16_t mode;
        int32_t column, line;   // from the client region's top left
        uint16_t after;
        bool outline;           // the outline starts at the pointer
    };
    const Row rows[] = {
        {"nothing hit", MAP_MODE_NORMAL, 200, 150, MAP_MODE_SELECTION_RECTANGLE, true},
        {"zoom tool", MAP_MODE_ZOOM_WAIT, 200, 150, MAP_MODE_ZOOM_RECTANGLE, true},
        // Beyond the window: a press on its frame would start the
        // framework's own move or size.
        {"outside the map", MAP_MODE_NORMAL, 445, 150, MAP_MODE_NORMAL, false},
        {"zoom tool outside the map", MAP_MODE_ZOOM_WAIT, 200, 300, MAP_MODE_ZOOM_WAIT, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gMapInteraction.dragRect = DragOutline();
        gMapMode = row.mode;
        Press(Column(row.column), Line(row.line));
        EXPECT_EQ(gMapMode, row.after);
        EXPECT_EQ(OutlineAt(Column(row.column), Line(row.line)), row.outline);
        gMapMode = MAP_MODE_NORMAL;
    }
}

TEST_F(ZoomPresses, APressOnTheCurrentZonesMarkerPicksTheZoneAndItsCorners)
{
    AreaPolygonList& zones = *player->GetThreatZones();   // the player's side's own
    PositionNode* corners = ChainAt({250, 300, 250}, 100);
    corners->GetNext()->GetNext()->SetPosition(Nav2Game::XYToLatLon(MapAt(Column(250), Line(160))));
    corners->GetNext()->GetNext()->UpdateXY();
    const int16_t zone = zones.Add(1u, corners);
    DeletePositionNodes(&corners);
    ASSERT_NE(zone, 0);
    Game2UI2::SetCurrentSideID(mapworld::PLAYER);
    // The marker: the first corner, as the zone projects it.
    const XYPoint marker = window->MapToPixel(zones.Find(zone)->GetMarkerPoint());
    gCurrentObjectID = SHIP;
    gSelectedObjects.Insert(new IDNode(SECOND_SHIP));

    Press(marker.x, marker.y);
    EXPECT_EQ(gCurrentZoneID, zone);
    EXPECT_EQ(gCurrentObjectID, 0);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    // The working list is the zone's corner list from the bridge.
    PositionNode* expected = Game2UI2::GetThreatPolyPoints(gCurrentZoneID, mapworld::PLAYER);
    EXPECT_EQ(Count(gCurrentPath), Count(expected));
    EXPECT_GE(Count(gCurrentPath), 3);
    DeletePositionNodes(&expected);
    EXPECT_NE(gMapMode, MAP_MODE_SELECTION_RECTANGLE);
}

TEST_F(ZoomPresses, APressOnAPointOrALegOfTheCurrentListIsTakenAndElsewhereIsNot)
{
    // The list's points lie at columns 100, 200 and 300 of line 200; the
    // ship, when current, at column 40 of the same line.
    constexpr int32_t NONE = -2;
    struct Row {
        const char* name;
        uint16_t current;        // the current object (HOSTILE: one the player cannot see)
        int32_t column, line;
        int32_t waypoint;        // the node made current (-1: unchanged)
        uint16_t kind;           // the rubber band's kind; 0: none
        int32_t anchor;          // the index of the band's anchor node; NONE: not taken
    };
    const Row rows[] = {
        {"the middle point", 0, 200, 200, 1, 1, 2},
        {"the last point", 0, 300, 200, 2, 4, 2},
        {"a leg's middle", 0, 150, 200, -1, 2, 1},
        {"the unit's own first leg", SHIP, 70, 200, -1, 3, 0},
        {"a later leg of the unit's path", SHIP, 250, 200, -1, 2, 2},
        {"off the list", 0, 150, 260, -1, 0, NONE},
        {"a point of an object the player cannot see", HOSTILE, 200, 200, -1, 0, NONE},
    };
    ShipAt(SHIP, Column(40), Line(200));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;
        gMapInteraction.bandKind = 0;
        gMapInteraction.bandAnchor = nullptr;
        ReplaceCurrentPath(ChainAt({100, 200, 300}, 200));
        gCurrentObjectID = row.current;
        Press(Column(row.column), Line(row.line));
        const bool taken = row.kind != 0;
        EXPECT_EQ(gMapMode == MAP_MODE_SELECTION_RECTANGLE, !taken);
        PositionNode* const wanted =
            row.waypoint < 0 ? nullptr : Zoomwin::WaypointAt(gCurrentPath, static_cast<int16_t>(row.waypoint));
        EXPECT_EQ(gCurrentWaypoint, wanted);
        if (taken) {
            EXPECT_EQ(gMapInteraction.bandKind, row.kind);
            PositionNode* anchor = gCurrentPath;
            for (int32_t i = 0; i < row.anchor; ++i)
                anchor = anchor->GetNext();
            EXPECT_EQ(gMapInteraction.bandAnchor, anchor);
        }
        gMapMode = MAP_MODE_NORMAL;
    }
}

TEST_F(ZoomPresses, PlottingStartsANewListOrAppendsAfterTheCurrentPointCuttingOffTheRest)
{
    // A path press with nothing current starts a list and clears the
    // selection (the zone).
    gCurrentZoneID = 7;
    gMapMode = MAP_MODE_PLOT_PATH;
    Press(Column(100), Line(100));
    EXPECT_EQ(gCurrentZoneID, 0);
    ASSERT_EQ(Count(gCurrentPath), 1);
    EXPECT_EQ(gCurrentWaypoint, gCurrentPath);
    EXPECT_EQ(window->lastPlotPoint, MapAt(Column(100), Line(100)));
    ExpectUnder(gCurrentPath, Column(100), Line(100));
    Press(Column(150), Line(120));
    ASSERT_EQ(Count(gCurrentPath), 2);
    EXPECT_EQ(gCurrentWaypoint, gCurrentPath->GetNext());
    ExpectUnder(gCurrentWaypoint, Column(150), Line(120));
    EXPECT_EQ(gMapMode, MAP_MODE_PLOT_PATH);

    // After a point in the middle: the points after it go.
    ReplaceCurrentPath(ChainAt({100, 200, 300, 350}, 200));
    gCurrentWaypoint = gCurrentPath->GetNext();
    Press(Column(220), Line(260));
    ASSERT_EQ(Count(gCurrentPath), 3);
    EXPECT_EQ(gCurrentWaypoint, gCurrentPath->GetNext()->GetNext());
    EXPECT_EQ(gCurrentWaypoint->GetNext(), nullptr);
    ExpectUnder(gCurrentWaypoint, Column(220), Line(260));

    // A zone press while an object is current starts the corners afresh.
    ReplaceCurrentPath(ChainAt({100, 200}, 200));
    gCurrentWaypoint = gCurrentPath->GetNext();
    gCurrentObjectID = SHIP;
    gMapMode = MAP_MODE_PLOT_ZONE;
    Press(Column(50), Line(50));
    EXPECT_EQ(gCurrentObjectID, 0);
    EXPECT_EQ(Count(gCurrentPath), 1);
    EXPECT_EQ(gMapMode, MAP_MODE_PLOT_ZONE);
}

TEST_F(ZoomPresses, ReferencePointsAreAddedMovedAndDeletedAtThePress)
{
    // Add: the lowest free number at the spot; the mode ends.
    gMapMode = MAP_MODE_ADD_REFERENCE_POINT;
    Press(Column(100), Line(100));
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    ReferencePoint* const added = player->FindReferencePoint(1);
    ASSERT_NE(added, nullptr);
    ExpectUnder(added, Column(100), Line(100));

    const uint16_t other = PointAt(Column(200), Line(200));
    struct Row {
        const char* name;
        int32_t column, line;
        bool moves;
    };
    const Row rows[] = {
        {"onto another point: nothing moves", 203, 200, false},
        {"onto open map", 300, 150, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gCurrentRefPoint = 1;
        const LatLonPoint before = added->GetPosition();
        gMapMode = MAP_MODE_MOVE_REFERENCE_POINT;
        Press(Column(row.column), Line(row.line));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        if (row.moves)
            ExpectUnder(added, Column(row.column), Line(row.line));
        else
            EXPECT_EQ(added->GetPosition(), before);
    }

    // Delete: the point under the press, and its mark.
    gMarkedObjects.Insert(new IDNode(other));
    gMapMode = MAP_MODE_DELETE_REFERENCE_POINT;
    Press(Column(201), Line(199));
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(player->FindReferencePoint(other), nullptr);
    EXPECT_EQ(gMarkedObjects.Find(other), nullptr);
}

// The player's edit of a reference point shows at once: the redraw after it
// is forced. Unforced, it waited out 15 game seconds since the window's last
// redraw, so that a point added in a standing game was not drawn at all.
TEST_F(ZoomPresses, AReferencePointAddedMovedMarkedOrDeletedIsDrawnAtOnce)
{
    struct Row {
        const char* name;
        uint16_t mode;
        int32_t column, line;
    };
    const Row rows[] = {
        {"add", MAP_MODE_ADD_REFERENCE_POINT, 100, 100},
        {"move the current point", MAP_MODE_MOVE_REFERENCE_POINT, 150, 120},
        {"mark it by a press on it", MAP_MODE_NORMAL, 150, 120},
        {"unmark it", MAP_MODE_NORMAL, 150, 120},
        {"delete it", MAP_MODE_DELETE_REFERENCE_POINT, 150, 120},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gCurrentRefPoint = 1;
        gMapMode = row.mode;
        window->redraws.clear();
        Press(Column(row.column), Line(row.line));
        EXPECT_EQ(window->redraws, std::vector<bool>{true});
    }
    EXPECT_EQ(player->FindReferencePoint(1), nullptr);   // the whole road ran
}

TEST_F(ZoomPresses, DeletingTheCurrentReferencePointLeavesNoneCurrentSoANewPointIsNotMoved)
{
    const uint16_t point = PointAt(Column(100), Line(100));
    const uint16_t locked = PointAt(Column(250), Line(100));
    player->FindReferencePoint(locked)->flag = 1;
    struct Row {
        const char* name;
        uint16_t current;
        int32_t column;
        uint16_t currentAfter;
    };
    const Row rows[] = {
        {"a fixed point stays, and current", locked, 250, locked},
        {"another point than the current one", locked, 100, locked},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gCurrentRefPoint = row.current;
        gMapMode = MAP_MODE_DELETE_REFERENCE_POINT;
        Press(Column(row.column), Line(100));
        EXPECT_EQ(gCurrentRefPoint, row.currentAfter);
    }
    EXPECT_NE(player->FindReferencePoint(locked), nullptr);
    EXPECT_EQ(player->FindReferencePoint(point), nullptr);

    // The current point deleted: none is current, and the next point added
    // (which takes the freed number) is not what Move then moves.
    const uint16_t current = PointAt(Column(150), Line(150));
    gCurrentRefPoint = current;
    gMapMode = MAP_MODE_DELETE_REFERENCE_POINT;
    Press(Column(150), Line(150));
    EXPECT_EQ(gCurrentRefPoint, 0);
    gMapMode = MAP_MODE_ADD_REFERENCE_POINT;
    Press(Column(50), Line(200));
    ReferencePoint* const fresh = player->FindReferencePoint(current);
    ASSERT_NE(fresh, nullptr);   // the freed number again
    const LatLonPoint before = fresh->GetPosition();
    gMapMode = MAP_MODE_MOVE_REFERENCE_POINT;
    Press(Column(330), Line(250));
    EXPECT_EQ(fresh->GetPosition(), before);
}

}  // namespace
