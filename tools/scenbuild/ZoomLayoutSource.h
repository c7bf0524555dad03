// ZoomLayoutSource.h: a zoom window's record (types 10 and 1000 to 9999) in
// the layout list of a scenario source, written in the form the program's
// zoom windows read (mapwin/ZoomwinLayout.h). The source gives the shown
// area in degrees; it becomes map units through the built map's projection
// when the record is written.
#pragma once

#include "MapLayoutSource.h"
#include "mapwin/ZoomwinLayout.h"

class SourceZoomRecord : public MapWindowLayoutValues {
public:
    // Everything but the shown area, as stored (positions on the 640-pixel
    // frame).
    ZoomwinRecord record;
    // Without an area the whole map (the overview shows the whole map
    // whatever its record says).
    SourceShownArea area;

    // Writes the record after its type word, the area through the map
    // projection of the world built; false when the area comes out empty or
    // the stream failed.
    bool Write(std::ostream& out) const override;
};
