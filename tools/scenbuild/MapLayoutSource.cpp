// MapLayoutSource.cpp: writing a map window's layout record with the shown
// area a scenario source gives it.
#include "MapLayoutSource.h"

#include <cmath>
#include <cstdint>

#include "core/LatLonPoint.h"
#include "core/Units.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

// Rounds to the nearest whole angle unit; a plain cast would cut towards zero and shift the edges.
int32_t Angle(double degrees)
{
    return static_cast<int32_t>(std::lround(degrees * ANGLE_PER_DEGREE));
}

}  // namespace

bool SourceShownArea::WriteWith(MapWindowRecord& record, std::ostream& out) const
{
    if (hasArea) {
        // Two opposite corners are enough to give all four edges.
        const XYPoint northWest = Nav2Game::LatLonToXY(LatLonPoint(Angle(north), Angle(west)));
        const XYPoint southEast = Nav2Game::LatLonToXY(LatLonPoint(Angle(south), Angle(east)));
        record.shownArea = XYRect(northWest.x, northWest.y, southEast.x, southEast.y);
    } else {
        ui2map::GetMapBounds(record.shownArea);
    }
    const XYRect& shown = record.shownArea;
    // Map units grow northwards, so the top must be the larger number. An area that projects to
    // nothing is refused before any byte is written.
    if (shown.right <= shown.left || shown.top <= shown.bottom)
        return false;
    return record.Write(out);
}
