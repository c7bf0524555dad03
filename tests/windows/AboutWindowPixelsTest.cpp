// The About box's first page drawn by the program's own display into a 640
// by 480 memory page against the reference picture about-page-0
// (support/ReferencePicture.h).
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>

#include "core/ScenarioAdmin.h"
#include "support/MemoryScreen.h"
#include "support/ReferencePicture.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AboutWindow.h"
#include "windows/GameDisplay.h"

namespace {


// Holds a display, an input manager and a desktop, each built on the one before. memory_ is a
// member, so it exists before SetUp makes the display and outlasts TearDown.
class AboutPixels : public testing::Test {
protected:
    void SetUp() override
    {
        // The global is put aside and restored in TearDown, so a scenario left by another test
        // cannot affect the picture.
        previousAdmin_ = gAdmin;
        gAdmin = nullptr;
        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        ASSERT_EQ(display_->width, 640);
        ASSERT_EQ(display_->height, 480);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
        desktop_->Add(new AboutWindow(0));
    }
    void TearDown() override
    {
        // Taken down in reverse order, since the desktop holds pointers to the manager and the
        // display.
        desktop_.reset();
        manager_.reset();
        display_.reset();
        gAdmin = previousAdmin_;
    }

    // The whole screen drawn again by the desktop.
    void Redraw()
    {
        // Clearing first means that a spot the desktop fails to draw shows colour 0 and not an
        // earlier drawing.
        clear_to_color(Page(), 0);
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop_->Event(&redraw);
    }
    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    MemoryScreen memory_;
    ScenarioAdmin* previousAdmin_ = nullptr;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<UI_INPUT_MANAGER> manager_;
    std::unique_ptr<UI_DESKTOP> desktop_;
};

TEST_F(AboutPixels, FirstPageMatchesItsReferencePicture)
{
    Redraw();
    BITMAP* const page = Page();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->w, 640);
    ASSERT_EQ(page->h, 480);

    ExpectMatchesReferencePicture(page, "about-page-0");
}

}  // namespace
