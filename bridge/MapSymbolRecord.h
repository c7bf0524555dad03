// MapSymbolRecord.h: MapSymbolRecord, what the unit drawing hands the main
// map window for one symbol (ui2game::DrawMapIcon): built per symbol and
// dropped after the call.
#pragma once

#include <cstdint>

#include "core/XYPoint.h"

class NameString;
class Uncertain_Poly;

struct MapSymbolRecord {
    uint16_t icon = 0;                       // index below 77
    XYPoint point;                           // map point
    uint32_t typeWord = 0;                   // object type word
    const NameString* name = nullptr;        // the label, or none
    const Uncertain_Poly* area = nullptr;    // a contact's uncertainty area, or none
    uint16_t speed = 0;                      // knots
    int32_t course = 0;                      // angle units
    uint16_t id = 0;                         // unit or contact id
};
