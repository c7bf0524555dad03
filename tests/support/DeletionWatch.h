// DeletionWatch.h: watches windows for their deletion, where a test cannot
// hold the window itself (a modal opener's, one a load closes): each watched
// window gets a support object of its own, which the window deletes with its
// other support objects when it is deleted, and never before; the watch
// counts the windows watched and the witnesses gone.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "widgets/UI_WIDGET.h"
#include "widgets/UI_WINDOW.h"

class DeletionWatch {
public:
    // Puts a witness into window.
    void Watch(UI_WINDOW* window)
    {
        ++watched_;
        window->Add(new Witness(gone_));
    }

    // Whether a watched window is still there.
    bool Watching() const { return *gone_ < watched_; }
    // Whether a window was watched and every window watched is deleted.
    bool AllGone() const { return watched_ > 0 && *gone_ == watched_; }

private:
    // Inert: no room, no drawing, no answer to any event. It holds its count
    // with the watch, so that a window deleted after the watch still counts
    // safely.
    class Witness : public UI_WIDGET {
    public:
        explicit Witness(std::shared_ptr<int> gone) : UI_WIDGET(0, 0, 0, 0, UI_FLAG_SUPPORT), gone_(std::move(gone)) {}
        ~Witness() override { ++*gone_; }
        int32_t Event(UI_MESSAGE* /*event*/) override { return 0; }
        int32_t Draw(UI_MESSAGE* /*event*/, int32_t /*code*/) override { return 0; }

    private:
        std::shared_ptr<int> gone_;
    };

    int watched_ = 0;
    std::shared_ptr<int> gone_ = std::make_shared<int>(0);
};
