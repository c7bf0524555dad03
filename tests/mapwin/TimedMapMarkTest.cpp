// TimedMapMarkTest.cpp: the timed map marks against a clock set by hand:
// when a mark starts and stops being drawn, its removal by the redraw after
// its expiry, two windows in one second, an impact's six rings, and the
// rings' hook on a run with a desktop.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "bridge/WindowCalls.h"
#include "core/MapPen.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponRun.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/TimedMapMark.h"
#include "platform/Clock.h"
#include "support/EngagementCallsGroups.h"
#include "support/LoadedScenarioMap.h"
#include "support/RecordingPen.h"
#include "windows/WindowsCalls.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace {

constexpr int64_t T = 1800000000;   // some second of the calendar

class TimedMarks : public testing::Test {
protected:
    TimedMarks()
    {
        gTimedMapMarks.clear();
        ui2map::GetMapBounds(view);
        XYRect bounds = view;
        centre = Nav2Game::XYToLatLon(
            XYPoint((bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2));
    }
    ~TimedMarks() override { gTimedMapMarks.clear(); }

    // How many outlines one pass draws: each starts with a move.
    size_t Pass(RecordingPen& pen)
    {
        pen.Clear();
        DrawTimedMapMarks(view);
        return pen.Count(PenCall::Move);
    }

    LoadedScenarioMap map;
    platform::FakeClock clock{0, T};
    XYRect view;
    LatLonPoint centre;
};

TEST_F(TimedMarks, ADelayedMarkIsDrawnFromItsStartToItsExpiryThenRemoved)
{
    RecordingPenScope pen;
    AddTimedMapMark(centre, 4096, 53, 3, 2);
    struct Step {
        int64_t second;
        size_t drawn;
        size_t kept;
    };
    const Step steps[] = {{T, 0, 1}, {T + 2, 0, 1}, {T + 3, 1, 1}, {T + 5, 1, 1}, {T + 6, 1, 0}, {T + 7, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.second - T);
        clock.SetCalendarSeconds(s.second);
        EXPECT_EQ(Pass(pen), s.drawn);
        EXPECT_EQ(gTimedMapMarks.size(), s.kept);
    }
}

TEST_F(TimedMarks, AMarkOfNoDurationIsDrawnInItsSecondAndGoesAtTheNextLaterRedraw)
{
    RecordingPenScope pen;
    AddTimedMapMark(centre, 4096, 48, 0, 0);
    EXPECT_EQ(Pass(pen), 1u);
    EXPECT_EQ(Pass(pen), 1u);   // the same second again
    clock.SetCalendarSeconds(T + 1);
    EXPECT_EQ(Pass(pen), 1u);   // drawn once more, then removed
    EXPECT_TRUE(gTimedMapMarks.empty());
    EXPECT_EQ(Pass(pen), 0u);
}

TEST_F(TimedMarks, TwoWindowsInOneSecondBothDrawAShownMark)
{
    RecordingPenScope pen;
    AddTimedMapMark(centre, 4096, 50, 0, 4);
    clock.SetCalendarSeconds(T + 4);
    EXPECT_EQ(Pass(pen), 1u);   // the first window
    EXPECT_EQ(Pass(pen), 1u);   // the second
    clock.SetCalendarSeconds(T + 5);
    EXPECT_EQ(Pass(pen), 1u);   // the first after the expiry draws and removes it
    EXPECT_EQ(Pass(pen), 0u);   // so the second does not
}

TEST_F(TimedMarks, AnImpactsSixRingsComeOneASecondAndGoTogether)
{
    RecordingPenScope pen;
    struct Ring {
        int32_t colour, delay, duration;
    };
    const Ring rings[] = {{53, 0, 15}, {49, 1, 13}, {54, 2, 11}, {50, 3, 9}, {51, 4, 7}, {48, 5, 5}};
    for (const Ring& r : rings)
        AddTimedMapRing(centre, 4096 * (7 - r.delay), static_cast<uint8_t>(r.colour), r.delay, r.duration);
    // Ring k shows from second k and expires after second 15 - k: redrawn
    // every second it is drawn up to second 16 - k, the last pass removing it.
    const size_t shown[] = {1, 2, 3, 4, 5, 6, 6, 6, 6, 6, 6, 6, 5, 4, 3, 2, 1, 0};
    for (int64_t s = 0; s <= 17; ++s) {
        SCOPED_TRACE(s);
        clock.SetCalendarSeconds(T + s);
        EXPECT_EQ(Pass(pen), shown[s]);
    }
    EXPECT_TRUE(gTimedMapMarks.empty());
    // Each in its own colour.
    AddTimedMapRing(centre, 4096, 54, 0, 1);
    Pass(pen);
    EXPECT_EQ(pen.Count(PenCall::Line), pen.Count(PenCall::Line, 54));
    EXPECT_GT(pen.Count(PenCall::Line), 0u);
}

TEST_F(TimedMarks, AMarkOutOfViewIsKeptUndrawnAndAnEmptyListDrawsNothing)
{
    RecordingPenScope pen;
    EXPECT_EQ(Pass(pen), 0u);
    AddTimedMapMark(centre, 4096, 53, 0, 5);
    const XYRect away(view.right + 1000000, view.top, view.right + 2000000, view.bottom);
    pen.Clear();
    DrawTimedMapMarks(away);
    EXPECT_TRUE(pen.calls.empty());
    EXPECT_EQ(gTimedMapMarks.size(), 1u);
}

TEST_F(TimedMarks, TheMapWindowsInstallTheRingHook)
{
    std::optional<Seam<EngagementCalls>::Override> runCalls;
    runCalls.emplace(EngagementCallsSeam(), engagementcalls::WithoutWeaponRunCalls());
    const WindowsCalls savedCalls = WindowsCallsSeam().Get();
    const WindowCalls savedWindowCalls = WindowCallsSeam().Get();
    InstallMapWindowSeams();
    const EngagementCalls installed = EngagementCallsSeam().Get();
    runCalls.reset();
    WindowsCallsSeam().Set(savedCalls);
    WindowCallsSeam().Set(savedWindowCalls);
    ASSERT_NE(installed.addTimedMapRing, nullptr);
    installed.addTimedMapRing(centre, 4096, 53, 0, 15);
    EXPECT_EQ(gTimedMapMarks.size(), 1u);
}

}  // namespace
