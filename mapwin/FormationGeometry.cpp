// FormationGeometry.cpp: the formation plot's figures: the axis handle's
// radius, the sector test, inverted circles, station boxes, and the pixels
// at a vector from a point. Ranges and bearings are taken on the local
// plane round the formation.
#include "mapwin/Form_Window.h"

#include <cstdint>
#include <memory>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/gam2grp.h"
#include "core/NavMath.h"
#include "core/Units.h"
#include "mapwin/FormationPlot.h"
#include "mapwin/MapDraw.h"
#include "world/Nav2Game.h"

namespace formation_geometry {

// How far a ring label stands right of and above its point, pixels: one
// cell of the graphic display, which is a pixel. The character cell (8 by
// 21 pixels) places dialog text, not map labels: each label stands just
// beside the point where its ring crosses a reference line.
constexpr int32_t LABEL_OFFSET = 1;

int32_t PlanarRange(XYPoint from, XYPoint to)
{
    return NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(from), Nav2Game::XYToLatLon(to)).range;
}

}  // namespace formation_geometry

int32_t Form_Window::HandleRadius()
{
    XYPoint group;
    if (!game2ui::GetObjectXY(unitID, group)) {
        gMapMode = MAP_MODE_NORMAL;
        return 0;
    }
    // Five sixths of the way to the bottom edge, or to the left edge when
    // that lies nearer, so that the handle circle stays inside the plot.
    const XYPoint west(shownArea.left, group.y);
    const XYPoint south(group.x + 1, shownArea.bottom);
    int32_t range = formation_geometry::PlanarRange(group, south);
    const XYPoint across = Nav2Game::LatLonToXY(
        NavMath::Get_LatLonPoint_From_Linear_Vector(Nav2Game::XYToLatLon(group), range, 270 * ANGLE_PER_DEGREE));
    if (across.x < shownArea.left)
        range = formation_geometry::PlanarRange(group, west);
    return static_cast<int32_t>(int64_t{range} * 5 / 6);
}

bool Form_Window::BearingInSector(int32_t bearing, int32_t from, int32_t to)
{
    if (to < from)
        return bearing >= from || bearing <= to;
    return bearing >= from && bearing <= to;
}

void Form_Window::DrawXorCircle(XYPoint centre, int32_t range)
{
    MapDraw::DrawArc(*this, centre, 0, 0, range, MapDraw::XOR_COLOUR, true);
}

void Form_Window::DrawStationSectors(uint16_t unitID, uint16_t groupID, uint16_t kind)
{
    std::unique_ptr<Group::StationSector[]> sectors;
    uint16_t count = 0;
    gam2grp::GetStationRects(groupID, static_cast<uint8_t>(kind), sectors, count);
    for (uint16_t i = 0; i < count && sectors != nullptr; ++i) {
        const Group::StationSector& s = sectors[i];
        MapDraw::DrawUnitSector(*this, unitID, NavVector(s.minRange, s.leftBearing),
                                NavVector(s.maxRange, s.rightBearing), formation_plot::PLOT_COLOUR);
    }
}

XYPoint Form_Window::PixelAtVector(XYPoint point, const NavVector& vector)
{
    const LatLonPoint at =
        NavMath::Get_LatLonPoint_From_Linear_Vector(Nav2Game::XYToLatLon(point), vector.range, vector.bearing);
    return MapToPixel(Nav2Game::LatLonToXY(at));
}

XYPoint Form_Window::LabelPixelAt(XYPoint pixel, int32_t range, int32_t bearing)
{
    XYPoint at = PixelAtVector(PixelToMap(pixel), NavVector(range, bearing));
    at.x += formation_geometry::LABEL_OFFSET;
    at.y -= formation_geometry::LABEL_OFFSET;
    return at;
}
