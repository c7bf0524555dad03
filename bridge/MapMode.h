// MapMode.h: MapMode, the values of the map windows' interaction mode word
// (gMapMode, declared with the rest of the shared interface state in
// InterfaceState.h), and the set of modes that hold back the step refresh.
// Every window and the bridge name the modes from here.
#pragma once

#include <cstdint>

// What the next press, drag or release in a map window means. The word is 16
// bits and holds nothing but these; 15 is never used.
enum MapMode : uint16_t {
    MAP_MODE_NORMAL = 0,                   // idle: a press picks what lies under it
    MAP_MODE_ZOOM_RECTANGLE = 1,           // a zoom rectangle being dragged
    MAP_MODE_PLOT_PATH = 2,                // each press adds a point to the current object's path
    MAP_MODE_SPARE_3 = 3,                  // entered by nothing; Space still steps through objects
    MAP_MODE_ZOOM_WAIT = 4,                // the next press starts a zoom rectangle
    MAP_MODE_SPARE_5 = 5,                  // entered by nothing; Space still steps through objects
    MAP_MODE_SPARE_6 = 6,                  // entered by nothing; Space still steps through objects
    MAP_MODE_RUBBER_BAND = 7,              // a waypoint or zone corner being dragged
    MAP_MODE_PLOT_ZONE = 8,                // each press adds a corner to the current zone
    MAP_MODE_RANGE_LINE = 9,               // the range line from the picked object follows the pointer
    MAP_MODE_DRAG_RING = 10,               // a formation window's range ring being dragged
    MAP_MODE_STATION_WAIT = 11,            // the next press starts the station box of a unit
    MAP_MODE_DRAG_STATION = 12,            // that station box being dragged
    MAP_MODE_TURN_AXIS = 13,               // the current threat axis being turned
    MAP_MODE_DRAG_CLOCKWISE_EDGE = 14,     // the axis's clockwise edge being dragged
    MAP_MODE_DRAG_ANTICLOCKWISE_EDGE = 16, // the axis's anticlockwise edge being dragged
    MAP_MODE_SPARE_17 = 17,                // entered by nothing; still holds back the step refresh
    MAP_MODE_SELECTION_RECTANGLE = 18,     // a selection rectangle being dragged
    MAP_MODE_ADD_REFERENCE_POINT = 19,     // the next press places a new reference point
    MAP_MODE_DELETE_REFERENCE_POINT = 20,  // the next press deletes the reference point under it
    MAP_MODE_MOVE_REFERENCE_POINT = 21,    // the next press moves the current reference point there
    MAP_MODE_AIR_STATION_WAIT = 22,        // the next press starts the station box of an air group
    MAP_MODE_DRAG_AIR_STATION = 23,        // that station box being dragged
    MAP_MODE_FIRE_AT_SPOT = 24,            // the next press fires at the spot under it
    MAP_MODE_BUSY = 25,                    // an order is being carried out: the busy pointer
};

// Whether the map windows' step refresh waits while the mode lasts: the
// modes whose drag leaves an inverted figure on the screen, which a redraw
// would strand. The set also holds 22 (the wait before an air station box,
// unlike 11 before a unit's) and 17, which nothing enters: the refresh after
// a game step has always skipped those two as well.
constexpr bool IsDragMode(uint16_t mode)
{
    switch (mode) {
    case MAP_MODE_ZOOM_RECTANGLE:
    case MAP_MODE_RUBBER_BAND:
    case MAP_MODE_RANGE_LINE:
    case MAP_MODE_DRAG_RING:
    case MAP_MODE_DRAG_STATION:
    case MAP_MODE_TURN_AXIS:
    case MAP_MODE_DRAG_CLOCKWISE_EDGE:
    case MAP_MODE_DRAG_ANTICLOCKWISE_EDGE:
    case MAP_MODE_SPARE_17:
    case MAP_MODE_SELECTION_RECTANGLE:
    case MAP_MODE_AIR_STATION_WAIT:
    case MAP_MODE_DRAG_AIR_STATION:
        return true;
    default:
        return false;
    }
}
