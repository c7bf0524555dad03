// MapLayoutSource.h: SourceShownArea, the map area a scenario source gives a
// map window's layout record in degrees, and the writing of such a record
// with the area turned into map units through the built map's projection.
// The records themselves: ZoomLayoutSource.h, FormationLayoutSource.h.
#pragma once

#include <ostream>

#include "mapwin/MapWindowRecord.h"

struct SourceShownArea {
    // The shown area in degrees (north, west, south, east); without it the
    // whole map.
    bool hasArea = false;
    double north = 0, west = 0, south = 0, east = 0;

    // Writes the record after its type word, its shown area this one through
    // the map projection of the world built; false when the area comes out
    // empty or the stream failed.
    bool WriteWith(MapWindowRecord& record, std::ostream& out) const;
};
