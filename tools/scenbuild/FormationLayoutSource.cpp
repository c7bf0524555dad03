// FormationLayoutSource.cpp: writing a scenario source's formation window
// record.
#include "FormationLayoutSource.h"

#include <cmath>

#include "core/LatLonPoint.h"
#include "core/Units.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

int32_t Angle(double degrees)
{
    return static_cast<int32_t>(std::lround(degrees * ANGLE_PER_DEGREE));
}

}  // namespace

bool SourceFormationRecord::Write(std::ostream& out) const
{
    FormationRecord written = record;
    if (hasArea) {
        const XYPoint northWest = Nav2Game::LatLonToXY(LatLonPoint(Angle(north), Angle(west)));
        const XYPoint southEast = Nav2Game::LatLonToXY(LatLonPoint(Angle(south), Angle(east)));
        written.shownArea = XYRect(northWest.x, northWest.y, southEast.x, southEast.y);
    } else {
        ui2map::GetMapBounds(written.shownArea);
    }
    const XYRect& shown = written.shownArea;
    if (shown.right <= shown.left || shown.top <= shown.bottom)
        return false;
    return written.Write(out);
}
