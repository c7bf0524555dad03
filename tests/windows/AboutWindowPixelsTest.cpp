// The About box's first page drawn by the program's own display into a 640
// by 480 memory page, pixel for pixel against the checked-in reference
// picture tests/windows/reference/about-page-0.pcx (colour indices compared,
// the palette ignored). On a mismatch the picture drawn is written beside the
// test program as about-page-0.pcx, to be looked at and, when right, checked
// in as the new reference.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstring>
#include <memory>
#include <string>

#include "core/ScenarioAdmin.h"
#include "support/MemoryScreen.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AboutWindow.h"
#include "windows/GameDisplay.h"

namespace {

const std::string REFERENCE = std::string(TESSARN_SOURCE_DIR) + "/tests/windows/reference/about-page-0.pcx";
constexpr const char* DRAWN = "about-page-0.pcx";

class AboutPixels : public testing::Test {
protected:
    void SetUp() override
    {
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
        desktop_.reset();
        manager_.reset();
        display_.reset();
        gAdmin = previousAdmin_;
    }

    // The whole screen drawn again by the desktop.
    void Redraw()
    {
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

    PALETTE palette;
    BITMAP* const reference = load_bitmap(REFERENCE.c_str(), palette);
    int32_t differing = -1;
    if (reference != nullptr && reference->w == page->w && reference->h == page->h &&
        bitmap_color_depth(reference) == 8) {
        differing = 0;
        for (int32_t y = 0; y < page->h; ++y)
            for (int32_t x = 0; x < page->w; ++x)
                differing += getpixel(page, x, y) != getpixel(reference, x, y);
    }
    if (reference != nullptr)
        destroy_bitmap(reference);
    if (differing != 0) {
        // The standard palette, so that the indices can be told apart.
        std::memcpy(palette, default_palette, sizeof(PALETTE));
        save_bitmap(DRAWN, page, palette);
    }
    EXPECT_EQ(differing, 0) << (differing < 0 ? "no 640 by 480 reference picture " + REFERENCE
                                              : std::to_string(differing) + " pixels differ from " + REFERENCE)
                            << "; the picture drawn is " << DRAWN;
}

}  // namespace
