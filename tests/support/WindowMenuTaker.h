// WindowMenuTaker.h: a main window (WINDOW_MAIN unless told) that takes the
// window-menu notices (WINDOW_MENU_ADD and WINDOW_MENU_REMOVE) by a given
// function and passes every other message on. A test of the windows below
// the map windows puts one on its desktop to see which entries they ask the
// main window to add to and remove from its window menu. The map windows call
// their main window itself, and their tests read its menu; one of them puts a
// taker in front of the main window to see that nothing is told it.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"

class WindowMenuTaker : public UI_WINDOW {
public:
    // added: true for WINDOW_MENU_ADD (change.window is the window whose
    // entry comes), false for WINDOW_MENU_REMOVE (change.windowType is the
    // type whose entry goes).
    using Take = std::function<void(bool added, const WindowMenuNotice& change)>;

    explicit WindowMenuTaker(Take take, uint16_t type = WINDOW_MAIN)
        : UI_WINDOW(0, 0, 80, 1), take_(std::move(take))
    {
        windowType = type;
    }

    int32_t Event(UI_MESSAGE* event) override
    {
        const bool added = IsNotice(*event, NoticeCode::WINDOW_MENU_ADD);
        if (!added && !IsNotice(*event, NoticeCode::WINDOW_MENU_REMOVE))
            return UI_WINDOW::Event(event);
        take_(added, *static_cast<const WindowMenuNotice*>(event->pointer));
        return event->code;
    }

private:
    Take take_;
};
