// DatabasePictureWindowTest.cpp: the platform picture window: its place and
// size round the picture or, without one, its first place with the error
// box; its title and parts; the reference book's topic when it comes to the
// front; and the picture drawn by the program's display into the window.
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/MemoryScreen.h"
#include "support/PcxBytes.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/DatabasePictureWindow.h"
#include "windows/GameBookTopic.h"
#include "windows/GameDisplay.h"
#include "windows/PcxPicture.h"

namespace {

constexpr uint8_t PICTURE_COLOUR = 77;

// A scratch ship picture file 0x0C: entry 3 a picture of 320 by 200, entry 4
// a block that is no picture, entry 5 a picture of 200 by 100; and the book
// topic 0x4001D in file 4.
struct PictureFiles {
    PictureFiles()
    {
        tree.Folder("RES");
        ResourceWriter pictures(0x0C);
        pictures.AddBlock(3, PcxOfOneColour(320, 200, PICTURE_COLOUR));
        pictures.AddBlock(4, "no picture here, though long enough to pass for a header at a glance");
        pictures.AddBlock(5, PcxOfOneColour(200, 100, PICTURE_COLOUR));
        EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/SHIPPICS.RES"));
        ResourceWriter topics(4);
        topics.AddText(0x1D, "Platform Database");
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TOPICS.RES"));
        loader = InstallResourceLoader(tree);
    }
    ~PictureFiles() { TheResourceLoader = previous_; }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    ResourceLoader* previous_ = TheResourceLoader;
};

template <typename T>
T* PartOf(UI_WINDOW& window)
{
    for (UI_NODE* n = window.supportList.head; n != nullptr; n = n->next)
        if (auto* part = dynamic_cast<T*>(n))
            return part;
    return nullptr;
}

}  // namespace

// The index names the resource less one. On 640 by 480: a 320 by 200
// picture gives (160, 140) to (492, 368); without a picture the window is
// 500 by 300 at (170, 140), empty, after the error box.
TEST(DatabasePictureWindow, StandsRoundItsPictureOrEmptyAtItsFirstPlace)
{
    MemoryScreen memory;   // the graphics library, for the picture's bitmap
    WindowSession session;
    PictureFiles files;
    ReportCapture reports;
    const char* const noPicture = "Invalid resource number for this picture.";
    struct Row {
        const char* what;
        int32_t index;
        UI_RECT rect;
        const char* error;
        bool loaded;
    };
    const Row rows[] = {
        {"320 by 200", 0xC0002, {160, 140, 492, 368}, "", true},
        {"200 by 100", 0xC0004, {220, 190, 432, 318}, "", true},
        {"not a picture", 0xC0003, {170, 140, 669, 439}, noPicture, false},
        {"missing entry", 0xC0009, {170, 140, 669, 439}, noPicture, false},
        {"missing file", 0x120000, {170, 140, 669, 439}, noPicture, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        reports.Clear();
        DatabasePictureWindow window(row.index, "Database Picture");
        EXPECT_EQ(window.resourceNumber, static_cast<uint32_t>(row.index + 1));
        EXPECT_EQ(window.givenRect.left, row.rect.left);
        EXPECT_EQ(window.givenRect.top, row.rect.top);
        EXPECT_EQ(window.givenRect.right, row.rect.right);
        EXPECT_EQ(window.givenRect.bottom, row.rect.bottom);
        EXPECT_EQ(window.PictureLoaded(), row.loaded);
        ASSERT_NE(window.picture, nullptr);
        EXPECT_EQ(reports.errors, *row.error != '\0' ? std::vector<std::string>{row.error} : std::vector<std::string>{});
        EXPECT_TRUE(reports.fatals.empty());
        auto* const title = PartOf<UI_TITLE_BAR>(window);
        ASSERT_NE(title, nullptr);
        EXPECT_STREQ(title->text, "Database Picture");
        EXPECT_NE(PartOf<UI_SYSTEM_BUTTON>(window), nullptr);
        EXPECT_NE(window.windowFlags & UI_WINDOW_NO_SIZE, 0);
        EXPECT_NE(window.status & UI_STATUS_IN_PIXELS, 0);
    }
}

// Without a resource loader the picture is missing like any other.
TEST(DatabasePictureWindow, WithoutAResourceLoaderTheWindowIsEmpty)
{
    WindowSession session;
    ReportCapture reports;
    ResourceLoader* const previous = TheResourceLoader;
    TheResourceLoader = nullptr;
    {
        DatabasePictureWindow window(0xC0002, "Database Picture");
        EXPECT_FALSE(window.PictureLoaded());
        EXPECT_EQ(reports.errors, std::vector<std::string>{"Invalid resource number for this picture."});
    }
    TheResourceLoader = previous;
}

TEST(DatabasePictureWindow, ComingToTheFrontSetsTheBookTopic)
{
    MemoryScreen memory;
    WindowSession session;
    PictureFiles files;
    ReportCapture reports;
    for (int32_t index : {0xC0002, 0xC0009}) {
        SCOPED_TRACE(index);
        SetGameBookTopic("Message Log");
        auto* const window = new DatabasePictureWindow(index, "Database Picture");
        session.desktop.Add(window);   // brings it to the front (-204)
        session.Pump();
        EXPECT_STREQ(GameBookTopic(), "Platform Database");
        // Drawn again (not as the current window) after another window set
        // its topic: the topic stays.
        SetGameBookTopic("Message Log");
        for (int32_t type : {UI_CODE_DRAW_NORMAL, UI_CODE_DRAW_INACTIVE}) {
            UI_MESSAGE draw(type);
            draw.rect = window->screenRect;
            window->Event(&draw);
        }
        EXPECT_STREQ(GameBookTopic(), "Message Log");
        session.desktop.Remove(window);
        delete window;
    }
}

// The picture drawn by the program's display: 7 pixels in from the left and
// 5 up from the bottom, and nowhere a window in front covers; a window
// without a picture shows none.
TEST(DatabasePictureWindow, PictureFillsTheShowingPartsOfTheWindow)
{
    PictureFiles files;
    MemoryScreen memory;
    ReportCapture reports;
    auto display = std::make_unique<GameDisplay>(0, nullptr);
    ASSERT_EQ(display->ready, 1);
    auto manager = std::make_unique<UI_INPUT_MANAGER>(display.get(), 10);
    auto desktop = std::make_unique<UI_DESKTOP>(display.get(), manager.get());
    BITMAP* page = fg_get_draw_page();

    auto* window = new DatabasePictureWindow(0xC0004, "Database Picture");
    desktop->Add(window);
    const UI_RECT r = window->screenRect;
    ASSERT_EQ(r.right - r.left, 212);
    ASSERT_EQ(r.bottom - r.top, 128);
    // Picture columns left + 7 .. left + 206, rows bottom - 104 .. bottom - 5.
    EXPECT_EQ(getpixel(page, r.left + 7, r.bottom - 5), PICTURE_COLOUR);
    EXPECT_EQ(getpixel(page, r.left + 206, r.bottom - 104), PICTURE_COLOUR);
    EXPECT_NE(getpixel(page, r.left + 6, r.bottom - 5), PICTURE_COLOUR);
    EXPECT_NE(getpixel(page, r.left + 7, r.bottom - 4), PICTURE_COLOUR);
    EXPECT_NE(getpixel(page, r.left + 207, r.bottom - 104), PICTURE_COLOUR);

    // A window in front over the picture's left half keeps its own pixels
    // when the picture window is drawn again.
    auto* front = new UI_WINDOW(r.left, r.top, 100, 140);
    front->status |= UI_STATUS_IN_PIXELS;
    desktop->Add(front);
    UI_MESSAGE draw(UI_CODE_DRAW_NORMAL);
    draw.rect = r;
    window->Event(&draw);
    EXPECT_NE(getpixel(page, r.left + 20, r.bottom - 20), PICTURE_COLOUR);
    EXPECT_EQ(getpixel(page, r.left + 150, r.bottom - 20), PICTURE_COLOUR);
    desktop->Remove(front);
    delete front;
    desktop->Remove(window);
    delete window;

    clear_to_color(page, 0);
    auto* empty = new DatabasePictureWindow(0xC0003, "Database Picture");
    desktop->Add(empty);
    const UI_RECT e = empty->screenRect;
    EXPECT_EQ(CountPageColour(page, PICTURE_COLOUR, e.left, e.top, e.right, e.bottom), 0);
    desktop->Remove(empty);
    delete empty;
}
