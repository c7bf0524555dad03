// The program's mouse device over Allegro's mouse in a real window on an X
// display: the button changes it reads are kept from the moment it is made.
// Without DISPLAY, or without xdotool, the test skips.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

#include <allegro.h>

#include "support/ShellCommands.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "windows/MouseDevice.h"
#include "xvfb/XvfbDesktop.h"

namespace {

class MouseDeviceOnDisplay : public XvfbDesktop {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr)
            GTEST_SKIP() << "no DISPLAY: window tests need an X display (scripts/xvfb.sh starts Xvfb)";
        if (!Shell("command -v xdotool >/dev/null 2>&1"))
            GTEST_SKIP() << "xdotool is not installed: the window cannot be found";
        ASSERT_NO_FATAL_FAILURE(OpenWindow([] { return new UI_FG_DISPLAY(0); },
                                           "Tessarn3 mouse device test " + std::to_string(getpid())));
    }
};

// Allegro keeps only the mouse's present state between two reads: a press
// and its release that both come before a read are seen only by its
// callback. The device hooked the callback at its first read, so that a
// double click coming before it (a scripted first double click, right after
// the program said it was idle) was lost, about once in 170 runs of the
// tour; it hooks it as it is made.
TEST_F(MouseDeviceOnDisplay, AllegrosCallbackIsHookedAsTheDeviceIsMade)
{
    ASSERT_EQ(mouse_callback, nullptr);
    {
        MouseDevice device(UI_DEVICE_ON, 0x510);
        ASSERT_TRUE(device.installed);
        EXPECT_NE(mouse_callback, nullptr);
    }
}

}  // namespace
