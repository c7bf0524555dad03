// TimedMapMark.h: the timed map marks: circles shown on the map for a few
// seconds of wall-clock time where something happened (the rings of an
// area-effect impact). The game adds them (AddTimedMapMark, installed as the
// weapon run's addTimedMapRing on a run with a desktop); each map window's
// redraw draws those in its view and throws the expired ones away
// (DrawTimedMapMarks). Game time, time compression and pause do not touch
// them, and they are never saved.
#pragma once

#include <cstdint>
#include <list>
#include <memory>

#include "core/LatLonPoint.h"
#include "core/XYRect.h"
#include "world/LatLonPoly.h"

class TimedMapMark : public LatLon_Poly {
public:
    // A circle of radius (range units, 4096 to the nautical mile) round
    // centre, drawn in map colour `colour` from now + delay to now + delay +
    // duration (whole seconds of platform::CalendarTime).
    TimedMapMark(const LatLonPoint& centre, int32_t radius, int32_t colour, int32_t delay, int32_t duration);
    ~TimedMapMark() override = default;

    using LatLon_Poly::Draw;
    // The outline through the map pen when its start has come (start <= now)
    // and it lies in view; nothing otherwise.
    void Draw(const XYRect& view, int32_t now);
    // True while now <= expiry.
    bool IsAlive(int32_t now) const { return now <= expiry; }

    LatLonPoint centre;
    int32_t colour;
    int32_t expiry;   // the second after which the mark is removed
    int32_t start;    // the second from which it is drawn
};

// The marks in the order they were added; the list owns them and keeps them
// until they expire and a redraw removes them, or the program ends.
extern std::list<std::unique_ptr<TimedMapMark>> gTimedMapMarks;

// Appends a new mark (see the constructor).
void AddTimedMapMark(const LatLonPoint& centre, int32_t radius, int32_t colour, int32_t delay, int32_t duration);
// The weapon run's ring hook: AddTimedMapMark with the palette index as the
// map colour.
void AddTimedMapRing(const LatLonPoint& at, int32_t radius, uint8_t colour, int32_t delay, int32_t duration);

// Draws every mark of the list in view (map units) into the map window being
// redrawn (through the map pen) and removes, after drawing it, each mark
// that has expired. The clock is read once for the pass.
void DrawTimedMapMarks(XYRect view);
