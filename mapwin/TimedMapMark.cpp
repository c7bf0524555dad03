// TimedMapMark.cpp: the timed map marks and their list.
#include "mapwin/TimedMapMark.h"

#include "platform/Clock.h"

std::list<std::unique_ptr<TimedMapMark>> gTimedMapMarks;

namespace timed_map_mark {

// The calendar's second, narrowed as the marks keep it.
int32_t Now()
{
    return static_cast<int32_t>(platform::CalendarTime());
}

}  // namespace timed_map_mark

TimedMapMark::TimedMapMark(const LatLonPoint& at, int32_t radius, int32_t markColour, int32_t delay,
                           int32_t duration)
    : LatLon_Poly(at, radius), centre(at), colour(markColour)
{
    // Added at second 100 with delay 2 and duration 5, a mark starts at 102 and expires at 107.
    // Second 107 still counts as alive, so a redraw at 108 is the first that can remove it.
    start = timed_map_mark::Now() + delay;
    expiry = start + duration;
}

void TimedMapMark::Draw(const XYRect& view, int32_t now)
{
    if (start <= now)
        LatLon_Poly::Draw(view, static_cast<int16_t>(colour));
}

void AddTimedMapMark(const LatLonPoint& centre, int32_t radius, int32_t colour, int32_t delay, int32_t duration)
{
    gTimedMapMarks.push_back(std::make_unique<TimedMapMark>(centre, radius, colour, delay, duration));
}

void AddTimedMapRing(const LatLonPoint& at, int32_t radius, uint8_t colour, int32_t delay, int32_t duration)
{
    AddTimedMapMark(at, radius, colour, delay, duration);
}

void DrawTimedMapMarks(XYRect view)
{
    const int32_t now = timed_map_mark::Now();
    for (auto entry = gTimedMapMarks.begin(); entry != gTimedMapMarks.end();) {
        // Taken before the erase, which invalidates the erased entry's iterator but leaves the
        // list's others valid.
        const auto next = std::next(entry);
        TimedMapMark* const mark = entry->get();
        if (mark != nullptr) {
            // Drawn before the expiry test, so a mark whose whole span passed between two redraws
            // still shows once.
            mark->Draw(view, now);
            if (!mark->IsAlive(now))
                gTimedMapMarks.erase(entry);
        }
        entry = next;
    }
}
