// Tests of the program's display on a memory screen: coming up and a refused
// mode, pictures mapped and unmapped in the drawing window's areas, the
// device images on the overlay pages, the back buffer and its banded copy,
// and the colour block of the default map.
#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/ScreenRefresh.h"
#include "support/MemoryScreen.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/GraphicsSetup.h"
#include "windows/GameDisplay.h"

namespace {

constexpr int32_t BACKGROUND = 1;   // the framework's background colour

std::array<uint8_t, 1024> RampPalette()
{
    std::array<uint8_t, 1024> p{};
    for (int32_t i = 0; i < 256; ++i) {
        p[4 * i] = static_cast<uint8_t>(i);
        p[4 * i + 1] = static_cast<uint8_t>(255 - i);
        p[4 * i + 2] = 128;
    }
    return p;
}

std::vector<uint8_t> PagePixels(BITMAP* page)
{
    std::vector<uint8_t> pixels;
    for (int32_t y = 0; y < page->h; ++y)
        pixels.insert(pixels.end(), page->line[y], page->line[y] + page->w);
    return pixels;
}

TEST(GameDisplayMode, RefusedModeLeavesItNotReadyWithoutABackBuffer)
{
    MemoryScreen screen;
    screen.refused = {{640, 480}};
    testing::internal::CaptureStdout();
    const std::array<uint8_t, 1024> palette = RampPalette();
    GameDisplay display(0, palette.data());
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(display.ready, 0);
    EXPECT_EQ(display.BackBuffer(), nullptr);
    display.RefreshRect(UI_RECT{0, 0, 10, 10});
    EXPECT_FALSE(display.DrawingToBackBuffer());
}

// The "-X" flag bit 0x8000 of the mode does not change the size asked for.
TEST(GameDisplayMode, TheFlagBitOfTheModeKeepsItsSize)
{
    MemoryScreen screen;
    const std::array<uint8_t, 1024> palette = RampPalette();
    GameDisplay display(0x8105, palette.data());
    ASSERT_EQ(display.ready, 1);
    EXPECT_EQ(display.width, 1024);
    EXPECT_EQ(display.height, 768);
}

class Display : public testing::Test {
protected:
    void SetUp() override
    {
        display_ = std::make_unique<GameDisplay>(0, palette_.data());
        ASSERT_EQ(display_->ready, 1);
        fg_refresh_screen();
    }

    BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }
    int32_t CountColour(int32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        return CountPageColour(Page(), colour, left, top, right, bottom);
    }

    MemoryScreen screen_;
    std::array<uint8_t, 1024> palette_ = RampPalette();
    std::unique_ptr<GameDisplay> display_;
};

TEST_F(Display, ComesUpWithABackBufferThePaletteAndTheChecker)
{
    GameDisplay& d = *display_;
    ASSERT_NE(d.BackBuffer(), nullptr);
    EXPECT_EQ(fg_get_page(FG_PAGE_THIRD), d.BackBuffer());
    EXPECT_EQ(fg_get_draw_page(), Page());   // drawing stays on the shown page
    EXPECT_EQ(d.BackBuffer()->w, 640);
    EXPECT_EQ(d.BackBuffer()->h, 480);
    EXPECT_EQ(CountPageColour(d.BackBuffer(), 0, 0, 0, 639, 479), 640 * 480);
    EXPECT_EQ(d.palette, palette_);   // the display's copy keeps 0-255
    RGB colour;
    get_color(200, &colour);
    EXPECT_EQ(colour.r, 200 >> 2);
    EXPECT_EQ(colour.g, 55 >> 2);
    EXPECT_EQ(colour.b, 128 >> 2);
    EXPECT_EQ(d.clipRect.right, 639);
    EXPECT_EQ(d.clipRect.bottom, 479);
    for (size_t b = 0; b < 32; b += 4) {
        EXPECT_EQ(UI_FG_DISPLAY::patternTable[9][b], 0xAA);
        EXPECT_EQ(UI_FG_DISPLAY::patternTable[9][b + 2], 0x55);
    }
    EXPECT_EQ(d.HoldScreen(1, 0, 0, 10, 10), 0);
    EXPECT_EQ(d.ReleaseScreen(1), 0);
}

TEST_F(Display, GoingAwayHandsDrawingBackToTheShownPage)
{
    display_->RefreshRect(UI_RECT{0, 0, 639, 479});
    EXPECT_EQ(fg_get_draw_page(), display_->BackBuffer());
    display_.reset();
    EXPECT_EQ(fg_get_page(FG_PAGE_THIRD), nullptr);
    EXPECT_EQ(fg_get_draw_page(), Page());
}

// At the program's end the library closes before the Interface deletes the
// display: the back buffer goes with the library, and the display's own end
// then calls nothing of it (which would fault).
TEST_F(Display, LibraryClosingFirstTakesTheBackBufferWithIt)
{
    allegro_exit();
    EXPECT_EQ(display_->BackBuffer(), nullptr);
    EXPECT_EQ(fg_get_page(FG_PAGE_THIRD), nullptr);
    display_.reset();
    install_allegro(SYSTEM_NONE, &errno, std::atexit);   // for the memory screen's own end
}

TEST_F(Display, PicturesMappedAndUnmapped)
{
    // A 4 by 1 picture over a page of colour 3.
    const uint8_t pixels[4] = {5, 0xFF, 7, 0};
    UI_COLOUR_ENTRY map[8] = {};
    for (int32_t v = 0; v < 8; ++v)
        map[v].foreground256 = 100 + v;
    struct Row {
        const char* what;
        const UI_COLOUR_ENTRY* map;
        bool unmapped;
        std::array<int32_t, 4> expected;
    };
    const Row rows[] = {
        {"default map: each byte its own colour, 0xFF not drawn", nullptr, false, {5, 3, 7, 0}},
        {"caller's map", map, false, {105, 3, 107, 100}},
        {"unmapped: 0xFF is colour 255", map, true, {5, 255, 7, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        clear_to_color(Page(), 3);
        display_->DrawPixels(1, 10, 20, 4, 1, pixels, r.map, nullptr, r.unmapped ? pixels : nullptr);
        for (int32_t x = 0; x < 4; ++x)
            EXPECT_EQ(getpixel(Page(), 10 + x, 20), r.expected[x]) << x;
        EXPECT_EQ(CountColour(3, 0, 0, 639, 479), 640 * 480 - 4 + (r.unmapped ? 0 : 1));
    }

    // A marker that is not the picture draws mapped.
    clear_to_color(Page(), 3);
    const uint8_t other = 0;
    display_->DrawPixels(1, 10, 20, 4, 1, pixels, nullptr, nullptr, &other);
    EXPECT_EQ(getpixel(Page(), 11, 20), 3);

    // Columns left of the screen are skipped; the rest lands in place.
    clear_to_color(Page(), 3);
    display_->DrawPixels(1, -2, 0, 4, 1, pixels, nullptr, nullptr);
    EXPECT_EQ(getpixel(Page(), 0, 0), 7);
    EXPECT_EQ(getpixel(Page(), 1, 0), 0);
    EXPECT_EQ(CountColour(3, 0, 0, 639, 479), 640 * 480 - 2);
}

TEST_F(Display, PictureGoesIntoItsScreensAreasOrOnceEverywhere)
{
    GameDisplay& d = *display_;
    d.AssignArea(2, 0, 0, 49, 479);   // a window over the left of the screen
    d.AssignArea(2, 100, 0, 149, 479);   // and another part of the same screen
    std::vector<uint8_t> picture(200 * 10, 6);
    struct Row {
        int32_t screenNumber;
        int32_t drawn;
    };
    const Row rows[] = {
        {2, 100 * 10},              // two pieces, 50 columns each
        {1, 100 * 10},              // the desktop's pieces between and after
        {UI_ALL_SCREENS, 200 * 10}, // once, whatever the areas
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.screenNumber);
        clear_to_color(Page(), 3);
        d.DrawPixels(r.screenNumber, 0, 0, 200, 10, picture.data(), nullptr, nullptr);
        EXPECT_EQ(CountColour(6, 0, 0, 639, 479), r.drawn);
    }
    clear_to_color(Page(), 3);
    const UI_RECT clip{20, 0, 119, 4};
    d.DrawPixels(UI_ALL_SCREENS, 0, 0, 200, 10, picture.data(), nullptr, &clip);
    EXPECT_EQ(CountColour(6, 20, 0, 119, 4), 100 * 5);
    EXPECT_EQ(CountColour(6, 0, 0, 639, 479), 100 * 5);
}

class Pointer : public Display {
protected:
    void SetUp() override
    {
        Display::SetUp();
        // An 8 by 8 arrow: colour 15, with a frame of the key colour.
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 8; ++x)
                image_[y * 8 + x] = x == 0 || y == 0 ? DEVICE_IMAGE_KEY : 15;
        ASSERT_EQ(display_->SetOverlay(UI_OVERLAY_POINTER, 100, 100, 8, 8, image_.data()), 1);
        fg_refresh_screen();
    }

    std::array<uint8_t, 64> image_{};
    const UI_COLOUR_ENTRY whiteBox_{{32, 0, 0}, 1, 15, 15, 1, 1, 15, 15};
};

TEST_F(Pointer, ImageGoesToItsOverlayPageAndTheScreen)
{
    BITMAP* overlay = fg_get_page(FG_PAGE_OVERLAY1);
    EXPECT_EQ(CountPageColour(overlay, 15, 0, 0, 31, 31), 49);
    EXPECT_EQ(getpixel(overlay, 0, 0), FG_OVERLAY_TRANSPARENT);   // the key colour is not drawn
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 101, 101, 107, 107), 49);
    EXPECT_EQ(CountColour(15, 0, 0, 639, 479), 0);   // not on the page
    EXPECT_EQ(CountPageColour(display_->BackBuffer(), 15, 0, 0, 639, 479), 0);
}

// The arrow as the mouse shows it: a black (colour 0) outline round a white
// inside. On a white dialog the outline is all that tells the pointer from
// the dialog; it used to be left out, so the white inside blotted out the
// text under the pointer and nothing showed where the pointer was.
TEST_F(Pointer, BlackOutlineReachesTheScreenRoundTheWhiteInside)
{
    constexpr int32_t WHITE = 15;
    std::array<uint8_t, 64> arrow{};
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
            arrow[y * 8 + x] = x > y ? DEVICE_IMAGE_KEY : x == 0 || x == y || y == 7 ? 0 : WHITE;
    ASSERT_EQ(display_->SetOverlay(UI_OVERLAY_POINTER, 300, 200, 8, 8, arrow.data()), 1);
    display_->DrawBox(1, 280, 180, 340, 240, &whiteBox_, 0, 1, 0, nullptr);   // a white dialog under it
    fg_refresh_screen();
    BITMAP* shown = screen_.Screen();
    for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            EXPECT_EQ(getpixel(shown, 300 + x, 200 + y), arrow[y * 8 + x] == DEVICE_IMAGE_KEY ? WHITE : arrow[y * 8 + x]);
        }
    }
    EXPECT_EQ(CountPageColour(shown, 0, 300, 200, 307, 207), 1 + 6 * 2 + 8);   // the outline only
}

TEST_F(Pointer, MoveTouchesTheOverlayPageAndTheScreenOnly)
{
    const std::vector<uint8_t> page = PagePixels(Page());
    const std::vector<uint8_t> back = PagePixels(display_->BackBuffer());
    screen_.Wipe();
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 300, 200), 1);
    fg_refresh_screen();
    EXPECT_EQ(PagePixels(Page()), page);
    EXPECT_EQ(PagePixels(display_->BackBuffer()), back);
    EXPECT_EQ(fg_full_refresh_pending(), 0);
    // The old place shows the page again, the new one the image; nothing else
    // on the screen was written.
    EXPECT_EQ(CountPageColour(screen_.Screen(), BACKGROUND, 100, 100, 107, 107), 64);
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 301, 201, 307, 207), 49);
    EXPECT_EQ(screen_.ChangedOutside(100, 100, 107, 107) - screen_.ChangedInside(300, 200, 307, 207), 0);
    EXPECT_EQ(display_->overlays[UI_OVERLAY_POINTER].region.left, 300);
    EXPECT_EQ(display_->overlays[UI_OVERLAY_POINTER].region.bottom, 207);
}

TEST_F(Pointer, MoveThatCannotHappenAnswersFalseAndDrawsNothing)
{
    screen_.Wipe();
    const std::vector<uint8_t> overlay = PagePixels(fg_get_page(FG_PAGE_OVERLAY1));
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 100, 100), 0);   // in place
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_CURSOR, 50, 50), 0);      // no image
    EXPECT_EQ(display_->MoveOverlay(7, 50, 50), 0);
    display_->deviceBusy = 1;
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 50, 50), 0);
    EXPECT_EQ(display_->SetOverlay(UI_OVERLAY_POINTER, 50, 50, 8, 8, image_.data()), 0);
    display_->deviceBusy = 0;
    display_->HideDevice(UI_OVERLAY_CURSOR, 0, 0, 639, 479);
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 50, 50), 0);   // hidden
    EXPECT_EQ(fg_overlay1_dirty, 0);
    fg_refresh_screen();
    EXPECT_EQ(screen_.ChangedOutside(0, 0, -1, -1), 0);
    EXPECT_EQ(PagePixels(fg_get_page(FG_PAGE_OVERLAY1)), overlay);
    display_->ShowDevice(UI_OVERLAY_CURSOR);
    EXPECT_EQ(display_->hideCount, 0);
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 50, 50), 1);
}

TEST_F(Pointer, HidingTakesTheImageOffAndShowingPutsItBack)
{
    display_->HideDevice(UI_OVERLAY_POINTER, -10, -10, 700, 500);
    display_->HideDevice(UI_OVERLAY_POINTER, 0, 0, 5, 5);   // nested: the first area holds
    EXPECT_EQ(display_->hideCount, -2);
    EXPECT_EQ(display_->visibleArea.left, 0);
    EXPECT_EQ(display_->visibleArea.right, 639);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 639, 479), 0);
    display_->ShowDevice(UI_OVERLAY_POINTER);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 639, 479), 0);
    display_->ShowDevice(UI_OVERLAY_POINTER);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 101, 101, 107, 107), 49);
}

// A show with no hide before it must not leave the count above 0, where no
// later hide would take the image off and every move would be refused.
TEST_F(Pointer, ShowWithoutAHideOnlyDrawsAgain)
{
    display_->ShowDevice(UI_OVERLAY_POINTER);
    EXPECT_EQ(display_->hideCount, 0);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 101, 101, 107, 107), 49);
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 20, 20), 1);
    display_->HideDevice(UI_OVERLAY_POINTER, 0, 0, 639, 479);
    EXPECT_EQ(display_->hideCount, -1);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 639, 479), 0);
}

TEST_F(Pointer, ImagePartlyOffTheScreenShowsItsVisiblePart)
{
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 636, 476), 1);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 639, 479), 9);   // columns and rows 637-639, 477-479
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, -4, -4), 1);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 639, 479), 16);   // the image's last four each way
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 3, 3), 16);
}

TEST_F(Pointer, NewImageReplacesTheOldAndNoneRemovesIt)
{
    std::array<uint8_t, 4> small{9, 9, 9, 9};
    ASSERT_EQ(display_->SetOverlay(UI_OVERLAY_POINTER, 400, 300, 2, 2, small.data()), 1);
    small.fill(0);   // the display keeps its own copy
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 15, 0, 0, 639, 479), 0);
    EXPECT_EQ(CountPageColour(screen_.Screen(), 9, 400, 300, 401, 301), 4);
    ASSERT_EQ(display_->SetOverlay(UI_OVERLAY_POINTER, 400, 300, 0, 0, nullptr), 1);
    fg_refresh_screen();
    EXPECT_EQ(CountPageColour(screen_.Screen(), 9, 0, 0, 639, 479), 0);
    EXPECT_EQ(display_->MoveOverlay(UI_OVERLAY_POINTER, 10, 10), 0);
}

TEST_F(Display, DrawingIntoTheBackBufferReachesThePageInBands)
{
    GameDisplay& d = *display_;
    d.AssignArea(2, 100, 100, 199, 199);
    d.RefreshRect(UI_RECT{100, 100, 199, 199});
    EXPECT_TRUE(d.DrawingToBackBuffer());
    EXPECT_EQ(d.RefreshRectangle().top, 379);
    EXPECT_EQ(fg_get_draw_page(), d.BackBuffer());
    const UI_COLOUR_ENTRY grey{{32, 0, 0}, 1, 7, 7, 1, 0, 7, 7};
    d.DrawBox(2, 100, 100, 199, 199, &grey, 0, 1, 0, nullptr);
    EXPECT_EQ(CountColour(7, 0, 0, 639, 479), 0);
    EXPECT_EQ(CountPageColour(d.BackBuffer(), 7, 100, 100, 199, 199), 100 * 100);

    // The message log's text goes straight to the page meanwhile.
    d.BeginScreenDraw();
    EXPECT_EQ(fg_get_draw_page(), Page());
    d.EndScreenDraw();
    EXPECT_EQ(fg_get_draw_page(), d.BackBuffer());

    d.RefreshWindowArea(2);
    EXPECT_FALSE(d.DrawingToBackBuffer());
    EXPECT_EQ(fg_get_draw_page(), Page());
    EXPECT_EQ(CountColour(7, 100, 100, 199, 199), 100 * 100);
    EXPECT_EQ(CountColour(7, 0, 0, 639, 479), 100 * 100);
    d.BeginScreenDraw();   // drawing is on the page already: nothing changes
    EXPECT_EQ(fg_get_draw_page(), Page());
}

// A display that notes the rows of every band it holds the screen for.
class BandDisplay : public GameDisplay {
public:
    using GameDisplay::GameDisplay;
    int32_t HoldScreen(int32_t screenNumber, int32_t left, int32_t top, int32_t right, int32_t bottom) override
    {
        bands.push_back({left, top, right, bottom});
        ++open;
        return GameDisplay::HoldScreen(screenNumber, left, top, right, bottom);
    }
    int32_t ReleaseScreen(int32_t screenNumber) override
    {
        --open;
        return GameDisplay::ReleaseScreen(screenNumber);
    }
    std::vector<std::array<int32_t, 4>> bands;
    int32_t open = 0;
};

TEST(GameDisplayBands, EachBandOfThirtyRowsIsCopiedBetweenHoldAndRelease)
{
    MemoryScreen screen;
    const std::array<uint8_t, 1024> palette = RampPalette();
    BandDisplay d(0, palette.data());
    ASSERT_EQ(d.ready, 1);
    d.AssignArea(2, 10, 100, 59, 199);   // 100 rows
    d.RefreshRect(UI_RECT{10, 100, 59, 199});
    clear_to_color(d.BackBuffer(), 7);
    d.bands.clear();
    d.RefreshWindowArea(2);
    EXPECT_EQ(d.bands, (std::vector<std::array<int32_t, 4>>{
                           {10, 100, 59, 129}, {10, 130, 59, 159}, {10, 160, 59, 189}, {10, 190, 59, 199}}));
    EXPECT_EQ(d.open, 0);
    EXPECT_EQ(CountPageColour(fg_get_page(FG_PAGE_BACK), 7, 0, 0, 639, 479), 50 * 100);
}

TEST_F(Display, ColourBlockSetsTheFirstTwoEntriesOfTheDefaultMap)
{
    std::vector<uint8_t> block(80, 0);
    block[12] = 1;        // entry 0: fill pattern 1
    block[16] = 44;       // entry 0: foreground 44
    block[40 + 16] = 45;  // entry 1: foreground 45
    EXPECT_FALSE(display_->SetColourMap(block.data(), 79));
    EXPECT_EQ(display_->defaultColourMap[0].foreground256, 0);
    ASSERT_TRUE(display_->SetColourMap(block.data(), block.size()));
    EXPECT_EQ(display_->defaultColourMap[0].fillPattern, 1);
    EXPECT_EQ(display_->defaultColourMap[0].foreground256, 44);
    EXPECT_EQ(display_->defaultColourMap[1].foreground256, 45);
    EXPECT_EQ(display_->defaultColourMap[2].foreground256, 2);
    const uint8_t pixels[2] = {0, 1};
    display_->DrawPixels(1, 0, 0, 2, 1, pixels, nullptr, nullptr);
    EXPECT_EQ(getpixel(Page(), 0, 0), 44);
    EXPECT_EQ(getpixel(Page(), 1, 0), 45);
}

} // namespace
