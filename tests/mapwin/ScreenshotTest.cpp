// ScreenshotTest.cpp: the numbered screenshots in a scratch working
// directory over a memory screen: the numbering round pictures present, the
// folder made by the first shot, the picture and palette read back, no
// picture without a draw page, silent failures, and the Alt-F1 of the
// interface's step.
#include <gtest/gtest.h>

#include <allegro.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bridge/WindowCalls.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/Screenshot.h"
#include "support/MemoryScreen.h"
#include "support/TempTree.h"
#include "support/WidgetWorld.h"
#include "widgets/GraphicsSetup.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/WindowsCalls.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The Linux path of screenshot number in the working directory.
fs::path Shot(int number)
{
    return fs::path("ScreenShots") / ("Tessarn3ScreenShot" + std::to_string(number) + ".PCX");
}

// A scratch working directory and a 640 by 480 mode on a memory screen, as
// at the start of a run: no screenshot taken yet.
class ScreenshotFiles : public InTempTree {
protected:
    void SetUp() override
    {
        InTempTree::SetUp();
        ASSERT_EQ(fg_init_640x480(), 1);
        ForgetScreenshotFolder();
    }

    MemoryScreen memory;
};

TEST_F(ScreenshotFiles, TheNextNumbersFillTheGapsFirst)
{
    tree.File("ScreenShots/Tessarn3ScreenShot1.PCX", "one");
    tree.File("ScreenShots/Tessarn3ScreenShot2.PCX", "two");
    tree.File("ScreenShots/Tessarn3ScreenShot4.PCX", "four");
    EXPECT_EQ(FirstFreeScreenshotNumber(), 3u);
    TakeScreenShot();
    EXPECT_TRUE(fs::exists(Shot(3)));
    EXPECT_EQ(FirstFreeScreenshotNumber(), 5u);
    TakeScreenShot();
    EXPECT_TRUE(fs::exists(Shot(5)));
    // The pictures present are left as they were.
    EXPECT_EQ(Contents(Shot(1)), "one");
    EXPECT_EQ(Contents(Shot(2)), "two");
    EXPECT_EQ(Contents(Shot(4)), "four");
}

// A folder and pictures named in another case are the screenshot folder and
// its pictures, as opening them finds them.
TEST_F(ScreenshotFiles, NamesInAnotherCaseCount)
{
    tree.File("screenshots/tessarn3screenshot1.pcx", "earlier run");
    TakeScreenShot();
    EXPECT_TRUE(fs::exists("screenshots/Tessarn3ScreenShot2.PCX"));
    EXPECT_FALSE(fs::exists("ScreenShots"));
    EXPECT_EQ(Contents("screenshots/tessarn3screenshot1.pcx"), "earlier run");
}

TEST_F(ScreenshotFiles, TheFirstShotMakesTheFolderAndIsNumberOne)
{
    ASSERT_FALSE(fs::exists("ScreenShots"));
    EXPECT_EQ(ScreenshotPath(1), "\\ScreenShots\\Tessarn3ScreenShot1.PCX");
    TakeScreenShot();
    EXPECT_TRUE(fs::is_directory("ScreenShots"));
    EXPECT_TRUE(fs::exists(Shot(1)));
    EXPECT_FALSE(fs::exists(Shot(2)));
}

TEST_F(ScreenshotFiles, ThePictureReadsBackAsTheDrawPageWithItsPalette)
{
    BITMAP* const page = fg_get_page(FG_PAGE_DRAW);
    ASSERT_NE(page, nullptr);
    clear_to_color(page, 5);
    rectfill(page, 0, 0, 319, 21, 180);   // a strip across the top
    rectfill(page, 100, 200, 163, 263, 44);
    putpixel(page, 639, 479, 250);
    PALETTE palette;
    for (int i = 0; i < PAL_SIZE; ++i)
        palette[i] = RGB{static_cast<unsigned char>(63 - i % 64), static_cast<unsigned char>(i % 64),
                         static_cast<unsigned char>((i / 4) % 64), 0};
    set_palette(palette);

    TakeScreenShot();

    PALETTE read;
    BITMAP* const picture = load_pcx(Shot(1).c_str(), read);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 640);
    EXPECT_EQ(picture->h, 480);
    EXPECT_EQ(bitmap_color_depth(picture), 8);
    int differing = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            differing += getpixel(picture, x, y) != getpixel(page, x, y);
    EXPECT_EQ(differing, 0);
    int differingColours = 0;
    for (int i = 0; i < PAL_SIZE; ++i)
        differingColours += read[i].r != palette[i].r || read[i].g != palette[i].g || read[i].b != palette[i].b;
    EXPECT_EQ(differingColours, 0);
    destroy_bitmap(picture);
}

// Without a draw page (an overlay or no page selected for the moment) there
// is nothing to save; the number stays free for the next shot.
TEST_F(ScreenshotFiles, NoDrawPageSavesNothing)
{
    fg_select_page(-1);
    TakeScreenShot();
    fg_restore_page();
    EXPECT_FALSE(fs::exists(Shot(1)));
    TakeScreenShot();
    EXPECT_TRUE(fs::exists(Shot(1)));
}

// A folder that cannot be made, or goes after the first shot, stops the
// picture without a word; the run goes on.
TEST_F(ScreenshotFiles, AFolderThatCannotBeHadIsNotReported)
{
    tree.File("ScreenShots", "a file in the folder's place");
    TakeScreenShot();
    EXPECT_EQ(Contents("ScreenShots"), "a file in the folder's place");

    fs::remove("ScreenShots");
    TakeScreenShot();   // the folder is made on the run's first shot only
    EXPECT_FALSE(fs::exists("ScreenShots"));
}

// The interface's step shoots an Alt-F1 before the desktop has it, through
// the notice to the map windows' main window, which then lets the key pass.
TEST_F(ScreenshotFiles, AltF1InTheInterfacesStepWritesOnePicture)
{
    const WindowsCalls previousCalls = WindowsCallsSeam().Get();
    const WindowCalls previousWindowCalls = WindowCallsSeam().Get();
    InstallMapWindowSeams();
    {
        WidgetWorld world;
        world.desktop.Add(MapWindowCall::MakeMainWindow());
        UI_MESSAGE altF1(UI_KEY_EVENT);
        altF1.code = 0x6800;
        world.manager.Put(&altF1, UI_PUT_AT_TAIL);
        Interface::Step();
    }
    WindowsCallsSeam().Set(previousCalls);
    WindowCallsSeam().Set(previousWindowCalls);
    EXPECT_TRUE(fs::exists(Shot(1)));
    EXPECT_FALSE(fs::exists(Shot(2)));
}

}  // namespace
