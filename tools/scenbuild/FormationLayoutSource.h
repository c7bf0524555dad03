// FormationLayoutSource.h: a formation window's record (types 30000 to
// 65000) in the layout list of a scenario source, written in the form the
// program's formation windows read (mapwin/FormationLayout.h). The source
// gives the shown area in degrees; it becomes map units through the built
// map's projection when the record is written.
#pragma once

#include "MapLayoutSource.h"
#include "mapwin/FormationLayout.h"

class SourceFormationRecord : public MapWindowLayoutValues {
public:
    // Everything but the shown area, as stored (positions on the 640-pixel
    // frame).
    FormationRecord record;
    // Without an area the whole map.
    SourceShownArea area;

    // Writes the record after its type word, the area through the map
    // projection of the world built; false when the area comes out empty or
    // the stream failed.
    bool Write(std::ostream& out) const override;
};
