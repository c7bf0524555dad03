// Tests of the formation plot's figures: the sector test, the axis handle's
// radius (and its answer without a position), the station boxes of a kind,
// the inverted circle, and the pixels at a vector from a point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "core/NavMath.h"
#include "mapwin/Form_Window.h"
#include "support/FormationWorld.h"
#include "windows/MapColourTable.h"
#include "world/Nav2Game.h"

namespace {

using namespace formationworld;

TEST(FormGeometry, BearingInSectorCountsBothEdgesAndSpansNorth)
{
    const struct {
        int32_t bearing;
        int32_t from;
        int32_t to;
        bool inside;
    } cases[] = {
        {0, 330 * DEGREE, 30 * DEGREE, true},               // across north
        {180 * DEGREE, 330 * DEGREE, 30 * DEGREE, false},
        {330 * DEGREE, 330 * DEGREE, 30 * DEGREE, true},    // the edges
        {30 * DEGREE, 330 * DEGREE, 30 * DEGREE, true},
        {30 * DEGREE + 1, 330 * DEGREE, 30 * DEGREE, false},
        {330 * DEGREE - 1, 330 * DEGREE, 30 * DEGREE, false},
        {50 * DEGREE, 10 * DEGREE, 90 * DEGREE, true},      // not across north
        {10 * DEGREE, 10 * DEGREE, 90 * DEGREE, true},
        {90 * DEGREE, 10 * DEGREE, 90 * DEGREE, true},
        {0, 10 * DEGREE, 90 * DEGREE, false},
        {200 * DEGREE, 10 * DEGREE, 90 * DEGREE, false},
        {45 * DEGREE, 45 * DEGREE, 45 * DEGREE, true},      // a sector of one bearing
        {46 * DEGREE, 45 * DEGREE, 45 * DEGREE, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Form_Window::BearingInSector(c.bearing, c.from, c.to), c.inside)
            << c.bearing / DEGREE << " in " << c.from / DEGREE << ".." << c.to / DEGREE;
}

class FormGeometryPlot : public FormationWorld {
protected:
    std::vector<RecordingDisplay::Call> Lines() const
    {
        std::vector<RecordingDisplay::Call> lines;
        for (const RecordingDisplay::Call& call : session.display.calls)
            if (call.what == "line")
                lines.push_back(call);
        return lines;
    }
    static int32_t Planar(XYPoint from, XYPoint to)
    {
        return NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(from), Nav2Game::XYToLatLon(to)).range;
    }
};

TEST_F(FormGeometryPlot, TheHandleIsFiveSixthsOfTheWayToTheNearerOfTheBottomAndLeftEdges)
{
    Form_Window* window = OpenPlot();
    const XYRect square = window->shownArea;
    const int32_t width = square.right - square.left;
    const int32_t height = square.top - square.bottom;
    // Wide: the bottom edge (the range south) sets it.
    window->shownArea = XYRect(square.left - width, square.top, square.right + width, square.bottom);
    const int32_t wide = window->HandleRadius();
    EXPECT_EQ(wide, Planar(centre, XYPoint(centre.x + 1, square.bottom)) * 5 / 6);
    EXPECT_GT(wide, 0);

    // Tall: the left edge sets it.
    window->shownArea = XYRect(square.left, square.top + height, square.right, square.bottom - height);
    const int32_t tall = window->HandleRadius();
    EXPECT_EQ(tall, Planar(centre, XYPoint(square.left, centre.y)) * 5 / 6);

    // Near the bottom-left corner: a small circle.
    window->shownArea = square;
    MoveGroup(XYPoint(square.left + width / 10, square.bottom + height / 10));
    const int32_t corner = window->HandleRadius();
    EXPECT_GT(corner, 0);
    EXPECT_LT(corner, std::min(wide, tall) / 4);
}

TEST_F(FormGeometryPlot, WithoutAPositionTheHandleIsNoneAndTheDragModeEnds)
{
    Form_Window* window = OpenPlot();
    window->unitID = 999;   // no such unit
    gMapMode = 14;
    EXPECT_EQ(window->HandleRadius(), 0);
    EXPECT_EQ(gMapMode, 0);
}

TEST_F(FormGeometryPlot, StationBoxesOfAKindAreDrawnInThePlotColourAndAnEmptyKindDrawsNothing)
{
    Form_Window* window = OpenPlot();
    const struct {
        uint16_t kind;
        bool drawn;
    } cases[] = {{3, true}, {2, true}, {4, true}, {5, false}, {11, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        session.display.calls.clear();
        window->DrawStationSectors(GROUP, GROUP, c.kind);
        const std::vector<RecordingDisplay::Call> lines = Lines();
        EXPECT_EQ(!lines.empty(), c.drawn);
        for (const RecordingDisplay::Call& line : lines)
            EXPECT_EQ(line.colours, &MapColourTable[3]);
    }
    // Two cruise stations make about twice the lines of the one sprint station.
    session.display.calls.clear();
    window->DrawStationSectors(GROUP, GROUP, 3);
    const size_t cruise = Lines().size();
    session.display.calls.clear();
    window->DrawStationSectors(GROUP, GROUP, 2);
    EXPECT_GT(cruise, Lines().size());
    // Drawn at a unit with no position: nothing.
    session.display.calls.clear();
    window->DrawStationSectors(999, GROUP, 3);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(FormGeometryPlot, TheInvertedCircleGoesRoundTheCentreInTheInvertingEntry)
{
    Form_Window* window = OpenPlot();
    session.display.calls.clear();
    window->DrawXorCircle(centre, 2 * NM);
    const std::vector<RecordingDisplay::Call> lines = Lines();
    ASSERT_FALSE(lines.empty());
    const XYPoint middle = window->MapToPixel(centre);
    int32_t above = 0;
    int32_t below = 0;
    for (const RecordingDisplay::Call& line : lines) {
        EXPECT_EQ(line.colours, &MapColourTable[1]);
        above += line.rect.top < middle.y;
        below += line.rect.top > middle.y;
    }
    EXPECT_GT(above, 0);
    EXPECT_GT(below, 0);
}

TEST_F(FormGeometryPlot, PixelsAtAVectorFollowTheBearingAndTheLabelsStandOnePixelOff)
{
    Form_Window* window = OpenPlot();
    const XYPoint middle = window->MapToPixel(centre);
    const XYPoint same = window->PixelAtVector(centre, NavVector(0, 0));
    EXPECT_LE(std::abs(same.x - middle.x) + std::abs(same.y - middle.y), 1);
    const XYPoint north = window->PixelAtVector(centre, NavVector(2 * NM, 0));
    const XYPoint east = window->PixelAtVector(centre, NavVector(2 * NM, 90 * DEGREE));
    EXPECT_LT(north.y, middle.y);
    EXPECT_LE(std::abs(north.x - middle.x), 1);
    EXPECT_GT(east.x, middle.x);
    EXPECT_LE(std::abs(east.y - middle.y), 1);

    // A label stands one pixel right of and above its point, whatever the
    // display's character cell (8 by 14 here; it used to move the labels by
    // that cell).
    ASSERT_GT(session.display.columnWidth, 2);
    ASSERT_GT(session.display.rowHeight, 2);
    struct Row {
        const char* what;
        int32_t range, bearing;
    };
    const Row rows[] = {{"at the point", 0, 0}, {"north", 2 * NM, 0}, {"east", 2 * NM, 90 * DEGREE}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const XYPoint point = window->PixelAtVector(window->PixelToMap(middle), NavVector(r.range, r.bearing));
        const XYPoint label = window->LabelPixelAt(middle, r.range, r.bearing);
        EXPECT_EQ(label.x, point.x + 1);
        EXPECT_EQ(label.y, point.y - 1);
    }
}

}  // namespace
