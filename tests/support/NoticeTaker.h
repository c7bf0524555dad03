// NoticeTaker.h: a window of a window type (the main window's unless told)
// that takes the notices of one code by a given function and passes every
// other message on. A test or benchmark puts one on its desktop to see what
// the bridge tells the windows of that type.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"

class NoticeTaker : public UI_WINDOW {
public:
    using Take = std::function<void(const UI_MESSAGE& notice)>;

    NoticeTaker(NoticeCode code, Take take, uint16_t type = WINDOW_MAIN)
        : UI_WINDOW(0, 0, 10, 1), code_(code), take_(std::move(take))
    {
        windowType = type;
    }

    int32_t Event(UI_MESSAGE* event) override
    {
        if (!IsNotice(*event, code_))
            return UI_WINDOW::Event(event);
        take_(*event);
        return event->code;
    }

private:
    NoticeCode code_;
    Take take_;
};
