// The mouse in a real Allegro window on an X display (Xvfb in CI): from its
// installation on, the place Allegro reports is the X pointer's, move after
// move, as xdotool puts it. Without DISPLAY, or without xdotool, the test
// skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <allegro.h>

#include "platform/Clock.h"
#include "support/ShellCommands.h"
#include "widgets/DisplayInputSync.h"
#include "widgets/KeyInput.h"

namespace {

constexpr uint32_t STEP_DEADLINE_MS = 120000;

class MouseWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no DISPLAY: mouse tests need an X display (scripts/xvfb.sh starts Xvfb)";
        if (!Shell("command -v xdotool >/dev/null 2>&1"))
            GTEST_SKIP() << "xdotool is not installed: mouse tests cannot move the pointer";
        ASSERT_EQ(allegro_init(), 0) << allegro_error;
        set_color_depth(8);
        ASSERT_EQ(set_gfx_mode(GFX_AUTODETECT_WINDOWED, 640, 480, 0, 0), 0) << allegro_error;
        title_ = "Tessarn3 mouse test " + std::to_string(getpid());
        set_window_title(title_.c_str());
        const uint32_t start = platform::MilliClock();
        while (window_.empty() && platform::MilliClock() - start < STEP_DEADLINE_MS) {
            window_ = FirstLine("xdotool search --name '" + title_ + "' 2>/dev/null");
            rest(10);
        }
        ASSERT_FALSE(window_.empty()) << "window not found";
    }

    void TearDown() override
    {
        if (system_driver != nullptr)
            allegro_exit();
    }

    std::string title_;
    std::string window_;
};

// Installed just before the pointer moves, as the program's first clicks
// come soon after its window opens. Installing places the mouse at the
// screen's centre; Allegro's X11 driver used to take the moves after that
// as distances from the last one seen, so that the first places reported
// were not the pointer's: the first row read the centre (320, 240), and a
// click there would land far from where the pointer was.
TEST_F(MouseWindow, ReportsThePointersPlaceFromTheFirstMove)
{
    ASSERT_EQ(InstallMouse(), 1);
    struct Row { int32_t x, y; };
    const Row rows[] = {
        {5, 5},        // into the window from outside it
        {484, 261},
        {600, 50},
        {7, 470},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "moved to " << row.x << ", " << row.y);
        ASSERT_TRUE(Shell("xdotool mousemove --window " + window_ + " " + std::to_string(row.x) + " " +
                          std::to_string(row.y)));
        SyncDisplayInput();   // the move is in Allegro's mouse once this returns
        EXPECT_EQ(mouse_x, row.x);
        EXPECT_EQ(mouse_y, row.y);
    }
    RemoveMouse();
}

}  // namespace
