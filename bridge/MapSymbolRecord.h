// MapSymbolRecord.h: MapSymbolRecord, one map symbol as the unit drawing
// builds it and hands it to the main map window (ui2game::DrawMapIcon). It
// lives for the one call; the name and the area stay with their owners.
#pragma once

#include <cstdint>

#include "core/XYPoint.h"

class NameString;
class Uncertain_Poly;

struct MapSymbolRecord {
    uint16_t icon = 0;                     // index in the symbol set
    XYPoint point;                         // map plane
    uint32_t typeWord = 0;                 // object type word
    const NameString* name = nullptr;      // none: no label
    const Uncertain_Poly* area = nullptr;  // a contact's uncertainty area, or none
    uint16_t speed = 0;                    // knots
    int32_t course = 0;                    // angle units
    uint16_t objectID = 0;
};
