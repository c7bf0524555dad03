// Tests of the small window parts: the picture button and its borrowed
// picture, the report text field's Esc and activation, the book topic, the
// window set-up step and the layout scale.
#include <gtest/gtest.h>

#include <string>

#include "support/LogWindowWorld.h"
#include "widgets/UI_WINDOW.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookTopic.h"
#include "windows/LayoutScale.h"
#include "windows/ReportTextField.h"
#include "windows/WindowSetup.h"

namespace {

constexpr int32_t PICTURE = 0x30005;

TEST(BitmapButton, BorrowsItsPictureForItsLifetime)
{
    LogWindowWorld world;
    {
        BitmapButton button(10, 40, "Log", PICTURE);
        ASSERT_TRUE(button.HasPicture());
        EXPECT_EQ(button.bitmapWidth, 32);
        EXPECT_EQ(button.bitmapHeight, 24);
        ASSERT_NE(button.bitmapArray, nullptr);
        EXPECT_EQ(button.bitmapArray[0], 7);
        EXPECT_EQ(button.bitmapArray[32 * 24 - 1], 7);
        EXPECT_EQ(button.buttonFlags & 0x402, 0x402);
        EXPECT_EQ(button.flags & 0x401, 0x401);
        EXPECT_EQ(button.value, 0);
        EXPECT_STREQ(button.text, "Log");
        EXPECT_FALSE(world.loader->Purge(1));   // in use: nothing to free
    }
    EXPECT_TRUE(world.loader->Purge(1));   // given back when the button went
}

TEST(BitmapButton, IsPictureLessWhenThePictureCannotBeHad)
{
    struct Row {
        const char* what;
        std::string block;
    };
    const Row rows[] = {
        {"shorter than its size words say", PictureBlock(32, 24).substr(0, 772 + 32 * 24 - 1)},
        {"shorter than the palette", std::string(100, '\0')},
        {"zero width", PictureBlock(0, 24)},
        {"negative height", PictureBlock(32, -3)},
        {"beyond the picture limit", PictureBlock(2000, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogWindowWorld world(false);
        world.WritePictures({{5, row.block}});
        world.Index();
        {
            BitmapButton button(0, 0, "Log", PICTURE);
            EXPECT_FALSE(button.HasPicture());
            EXPECT_EQ(button.bitmapArray, nullptr);
            EXPECT_EQ(button.bitmapWidth, 0);
        }
        EXPECT_TRUE(world.loader->Purge(1));   // nothing kept in use
    }
    LogWindowWorld noFile(false);
    BitmapButton button(0, 0, "Log", PICTURE);
    EXPECT_FALSE(button.HasPicture());
}

TEST(BitmapButton, ShowsItsPictureWhenItHasOne)
{
    for (const bool withPicture : {true, false}) {
        SCOPED_TRACE(withPicture ? "picture" : "no picture");
        LogWindowWorld world(withPicture);
        auto* window = new UI_WINDOW(1, 1, 30, 8);
        auto* button = new BitmapButton(1, 1, "Log", PICTURE);
        button->givenRect.right = 12;   // the width 0 leaves sizing to the window
        window->Add(button);
        world.desktop.Add(window);
        bool text = false;
        bool pixels = false;
        for (const auto& call : world.display.calls) {
            text = text || (call.what == "text" && call.text == "Log");
            pixels = pixels || (call.what == "pixels" && world.display.lastPixels == button->bitmapArray);
        }
        EXPECT_EQ(pixels, withPicture);
        EXPECT_TRUE(text);   // under the picture, or in its place
        world.desktop.Remove(window);
        delete window;
    }
}

TEST(ReportTextField, EscClosesItsWindow)
{
    LogWindowWorld world;
    int32_t deletions = 0;
    auto* window = new CountedWindow(1, 1, 40, 10, &deletions);
    auto* field = new ReportTextField(0, 0, 30, 5, "Report", 200, 0, 0, nullptr);
    window->Add(field);
    world.desktop.Add(window);
    EXPECT_TRUE(field->windowFlags & 0x80);

    UI_MESSAGE esc = WindowSession::Key(RAW_ESC);
    field->Event(&esc);
    world.Pump();
    EXPECT_EQ(deletions, 1);
}

TEST(ReportTextField, ActivationMakesTheReportsTheBookTopic)
{
    LogWindowWorld world;
    SetGameBookTopic("before");
    ReportTextField field(0, 0, 30, 5, "Report", 200, 0, 0, nullptr);
    UI_MESSAGE activate(UI_CODE_DRAW_CURRENT);
    field.Event(&activate);
    EXPECT_STREQ(GameBookTopic(), REPORT_BOOK_TOPIC);
}

TEST(GameBookTopic, KeepsSeventyNineCharacters)
{
    SetGameBookTopic(std::string(100, 'a').c_str());
    EXPECT_EQ(std::string(GameBookTopic()), std::string(79, 'a'));   // 80 bytes with the terminator
    SetGameBookTopic("short");
    EXPECT_STREQ(GameBookTopic(), "short");   // nothing of the longer one behind it
    SetGameBookTopic(nullptr);   // no topic: the one set stays
    EXPECT_STREQ(GameBookTopic(), "short");
    SetGameBookTopic("");
    EXPECT_STREQ(GameBookTopic(), "");
}

TEST(GameBookTopic, MissingTextLeavesTheTopic)
{
    LogWindowWorld world;
    SetGameBookTopic("kept");
    EXPECT_FALSE(SetGameBookTopicFromText(0x90001));   // no file 9
    EXPECT_FALSE(SetGameBookTopicFromText(0x40002));   // an empty block of file 4
    EXPECT_STREQ(GameBookTopic(), "kept");
    EXPECT_TRUE(SetGameBookTopicFromText(0x40001));
    EXPECT_STREQ(GameBookTopic(), LOG_BOOK_TOPIC);
    EXPECT_TRUE(world.loader->Purge(1));   // returned at once

    ResourceLoader* const held = TheResourceLoader;
    TheResourceLoader = nullptr;
    EXPECT_FALSE(SetGameBookTopicFromText(0x40001));
    TheResourceLoader = held;
}

TEST(FinishWindowSetup, MakesTheGivenRectangleTheRestoreRectangle)
{
    UI_WINDOW window(2, 3, 10, 4);
    window.givenRect = UI_RECT{5, 6, 70, 80};
    FinishWindowSetup(&window);
    EXPECT_EQ(window.restoreRegion.left, 5);
    EXPECT_EQ(window.restoreRegion.top, 6);
    EXPECT_EQ(window.restoreRegion.right, 70);
    EXPECT_EQ(window.restoreRegion.bottom, 80);
    FinishWindowSetup(nullptr);
}

TEST(LayoutScale, KeepsPositionsInAFrame640Wide)
{
    struct Row {
        int32_t width;
        int16_t numerator;
        int32_t position;
        int16_t stored;
    };
    const Row rows[] = {
        {640, 100, 512, 512},
        {800, 80, 512, 410},     // 409.6 away from zero (was cut to 409)
        {1024, 62, 512, 318},    // 317.44 away from zero (was cut to 317)
        {1280, 50, 1279, 640},   // 639.5 away from zero (was cut to 639)
        {0, 100, 7, 7},      // no width: 640
        {-4, 100, -7, -7},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.width);
        SetLayoutScaleForWidth(r.width);
        EXPECT_EQ(gLayoutScale.numerator, r.numerator);
        EXPECT_EQ(gLayoutScale.denominator, 100);
        EXPECT_EQ(ScaleLayoutPosition(r.position), r.stored);
    }
    // Saved at 1024, read at 640: x = 512 comes back at 318.
    SetLayoutScaleForWidth(1024);
    const int16_t stored = ScaleLayoutPosition(512);
    SetLayoutScaleForWidth(640);
    EXPECT_EQ(UnscaleLayoutPosition(stored), 318);
    SetLayoutScaleForWidth(800);
    EXPECT_EQ(UnscaleLayoutPosition(400), 500);
}

// A position read from a file is stored again as the value it was read from,
// so that loading, saving and loading again keeps every window on its pixel
// at every width the program runs at. With the store cut like the read, the
// left edge 250 read at 1024 pixels (403) was stored as 249 and came back at
// 401: the windows crept up and left on every save and load.
TEST(LayoutScale, ALoadSavedAndLoadedAgainKeepsItsPixel)
{
    for (const int32_t width : {640, 800, 1024, 1280}) {
        SCOPED_TRACE(width);
        SetLayoutScaleForWidth(width);
        int mismatches = 0;
        for (int32_t stored = -200; stored <= 700; ++stored) {
            const int16_t pixel = UnscaleLayoutPosition(static_cast<int16_t>(stored));
            if (ScaleLayoutPosition(pixel) != stored && ++mismatches == 1)
                ADD_FAILURE() << "stored " << stored << " read as " << pixel << ", stored again as "
                              << ScaleLayoutPosition(pixel);
            // A 32-bit value (a map window's picture) keeps it the same way.
            if (ScaleLayoutValue(UnscaleLayoutValue(stored * 1000)) != stored * 1000 && ++mismatches == 1)
                ADD_FAILURE() << "value " << stored * 1000 << " not kept";
        }
        EXPECT_EQ(mismatches, 0);
    }

    // A pixel the program chose moves at most one pixel on its first save
    // and load (a 640-pixel frame cannot hold every pixel of a wider
    // screen), and no further after.
    struct Row { int32_t width, pixel; int16_t stored, back; };
    const Row rows[] = {
        {640, 317, 317, 317},
        {1024, 403, 250, 403},   // was stored as 249 and came back at 401
        {1024, 35, 22, 35},      // was stored as 21 and came back at 33
        {1024, 2, 2, 3},
        {800, 801, 641, 801},
        {1280, 1279, 640, 1280},
        {1024, -10, -7, -11},    // away from zero on both sides of it
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.pixel << " at " << r.width);
        SetLayoutScaleForWidth(r.width);
        EXPECT_EQ(ScaleLayoutPosition(r.pixel), r.stored);
        EXPECT_EQ(UnscaleLayoutPosition(r.stored), r.back);
        EXPECT_EQ(ScaleLayoutPosition(r.back), r.stored);
    }
    SetLayoutScaleForWidth(640);
}

}  // namespace
