// A reference book page drawn by the program's own display into a 640 by
// 480 memory page against the reference picture gamebook-page
// (support/ReferencePicture.h).
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/BookWorld.h"
#include "support/MemoryScreen.h"
#include "support/ReferencePicture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameBook.h"
#include "windows/GameDisplay.h"

namespace {

// Draws the book's index page once through a real GameDisplay into a memory screen and holds the
// result against a stored picture. SetUp writes the resource files, then makes the loader,
// display, input manager and desktop in that order, because the later objects are given the
// earlier ones. The test fills the page with this marker colour, sends a single redisplay and
// reads the pixels back, so a pixel still at 222 is one the book did not paint.
constexpr int32_t NEVER_DRAWN = 222;

class BookPixels : public testing::Test {
protected:
    void SetUp() override
    {
        // The long line of page 8 makes the wrap visible: of the 45 cells between columns 9 and
        // 54, "A line ... its last " takes 41, and "blank" would end at 46, so it starts the next
        // line.
        const auto blocks = BookBlocks(
            "@book 0x7B1A\n@header 9 1 54 15 0 0 0 0 1 1 8 1 1 3 8 3 0 0 0 0 1 5 8 5 1 7 8 7\n"
            "@page 7 No Entry\nNothing.\n"
            "@page 8 Reference Book\nThe book's pages, by subject:\n  [[Radar]]\n  [[Sonar]]\n\n"
            "A line long enough to be cut at its last blank before the right edge of the page.\n"
            "@page 20 Radar\nRadar.\n@page 21 Sonar\nSonar.\n"
            "@keyword 20 Radar\n@keyword 21 Sonar\n@keyword 8 Index\n");
        ResourceWriter texts(0x7B);
        texts.AddText(0x65, BOOK_ICON_CAPTION);
        ResourceWriter pictures(3);
        pictures.AddBlock(7, PictureBlock(32, 24));
        ResourceWriter book(TEST_BOOK_FILE);
        for (const auto& [index, bytes] : blocks)
            book.AddBlock(index, bytes);
        tree_.Folder("RES");
        ASSERT_TRUE(texts.WriteFile(tree_.root + "/RES/TEXT123.RES"));
        ASSERT_TRUE(pictures.WriteFile(tree_.root + "/RES/PICT3.RES"));
        ASSERT_TRUE(book.WriteFile(tree_.root + "/RES/BOOK.RES"));
        loader_ = InstallResourceLoader(tree_);

        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
    }
    void TearDown() override
    {
        // The desktop goes first because it was given both the manager and the display, and the
        // manager goes before the display it was given.
        desktop_.reset();   // deletes the book it holds
        manager_.reset();
        display_.reset();
        TheResourceLoader = previousLoader_;
    }

    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
    // Initialised before SetUp installs the test's loader, so it still holds the loader TearDown
    // must put back.
    ResourceLoader* previousLoader_ = TheResourceLoader;
    MemoryScreen memory_;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<UI_INPUT_MANAGER> manager_;
    std::unique_ptr<UI_DESKTOP> desktop_;
};

TEST_F(BookPixels, TheIndexPageMatchesItsPicture)
{
    GameBook* book = OpenBook(REFERENCE_BOOK, nullptr);
    ASSERT_NE(book, nullptr);
    clear_to_color(Page(), NEVER_DRAWN);
    UI_MESSAGE redraw(UI_CODE_REDISPLAY);
    desktop_->Event(&redraw);
    BITMAP* const page = Page();
    // Every pixel of the book is painted.
    const UI_RECT& r = book->screenRect;
    EXPECT_EQ(CountPageColour(page, NEVER_DRAWN, r.left, r.top, r.right, r.bottom), 0);

    ExpectMatchesReferencePicture(page, "gamebook-page");
}

}  // namespace
