// XvfbDesktop.h: a desktop of the framework in a real Allegro window on an X
// display, for the tests that drive it with xdotool: a mouse poller that
// stands in for the program's mouse device, and a fixture that opens the
// window with its input manager and desktop, finds the X window by its title
// and closes it all again.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <allegro.h>

#include "platform/Clock.h"
#include "support/ShellCommands.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyInput.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_KEYBOARD_INPUT.h"
#include "widgets/UI_TEXT_CURSOR.h"
#include "widgets/UI_WINDOW.h"

// How long one step of a test (a window to appear, the loop to see an
// event) may take.
constexpr uint32_t XVFB_STEP_DEADLINE_MS = 120000;

// The library's mouse read on every poll: a type-30 event whenever the
// pointer moved, the left button is down or it changed. No pointer image is
// drawn, so pictures of the window do not depend on where the pointer rests.
class MousePoller : public UI_INPUT_DEVICE {
public:
    MousePoller() : UI_INPUT_DEVICE(UI_MOUSE_EVENT, UI_DEVICE_ON) { ready = 1; }
    int32_t Event(UI_MESSAGE* event) override { return event->type; }
    void Poll() override
    {
        if (mouse_needs_poll())
            poll_mouse();
        const int32_t down = (mouse_b & 1) ? 0x100 : 0;
        const int32_t changed = down != lastDown_ ? 0x1000 : 0;
        if (mouse_x == lastX_ && mouse_y == lastY_ && down == 0 && changed == 0)
            return;
        lastX_ = mouse_x;
        lastY_ = mouse_y;
        lastDown_ = down;
        UI_MESSAGE m(UI_MOUSE_EVENT);
        m.code = down | changed;
        m.point = UI_POINT{mouse_x, mouse_y};
        if (inputManager != nullptr)
            inputManager->Put(&m, UI_PUT_AT_TAIL);
    }

private:
    int32_t lastX_ = -1;
    int32_t lastY_ = -1;
    int32_t lastDown_ = 0;
};

class XvfbDesktop : public testing::Test {
protected:
    // Opens the window in which makeDisplay builds its display (its start-up
    // lines to stdout swallowed), titled title: an input manager with the
    // keyboard, the mouse poller and, with textCursor, the text cursor, the
    // desktop over them, and the X window found by its title. Call it under
    // ASSERT_NO_FATAL_FAILURE.
    template <typename MakeDisplay>
    void OpenWindow(MakeDisplay makeDisplay, const std::string& title, bool textCursor = false)
    {
        ASSERT_EQ(allegro_init(), 0) << allegro_error;
        fg_set_run_in_window(1);
        testing::internal::CaptureStdout();
        display_ = makeDisplay();
        testing::internal::GetCapturedStdout();
        ASSERT_EQ(display_->ready, 1);
        title_ = title;
        set_window_title(title_.c_str());
        ASSERT_EQ(InstallMouse(), 1);
        manager_ = new UI_INPUT_MANAGER(display_, 100);
        manager_->AddDevice(new UI_KEYBOARD_INPUT(UI_DEVICE_ON));
        manager_->AddDevice(new MousePoller);
        if (textCursor)
            manager_->AddDevice(new UI_TEXT_CURSOR(UI_DEVICE_OFF, UI_CURSOR_INSERT));
        desktop_ = new UI_DESKTOP(display_, manager_);

        const uint32_t start = platform::MilliClock();
        while (window_.empty() && platform::MilliClock() - start < XVFB_STEP_DEADLINE_MS) {
            window_ = FirstLine("xdotool search --name '" + title_ + "' 2>/dev/null");
            rest(10);
        }
        ASSERT_FALSE(window_.empty()) << "window not found";
    }

    void TearDown() override
    {
        delete desktop_;
        delete manager_;   // its devices with it
        delete display_;
        fg_set_run_in_window(0);
        if (system_driver != nullptr)
            allegro_exit();
    }

    std::string title_;
    std::string window_;
    UI_FG_DISPLAY* display_ = nullptr;
    UI_INPUT_MANAGER* manager_ = nullptr;
    UI_DESKTOP* desktop_ = nullptr;
};
