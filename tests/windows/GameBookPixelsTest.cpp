// A reference book page drawn by the program's own display into a 640 x 480
// memory page, compared pixel for pixel with the checked-in picture
// tests/windows/reference/gamebook-page.txt (one line per row, runs of
// "colour*count"). With TESSARN_WRITE_REFERENCES=1 in the environment the
// test writes the picture instead of comparing (look at it before checking
// it in); a mismatch leaves the page drawn beside the reference as
// gamebook-page.actual.txt in the working directory.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/BookWorld.h"
#include "support/MemoryScreen.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameBook.h"
#include "windows/GameDisplay.h"

namespace {

constexpr int32_t NEVER_DRAWN = 222;
const std::string REFERENCE = std::string(TESSARN_SOURCE_DIR) + "/tests/windows/reference/gamebook-page.txt";

std::string PageText(BITMAP* page)
{
    std::ostringstream out;
    for (int32_t y = 0; y < page->h; ++y) {
        int32_t run = 0;
        int32_t colour = getpixel(page, 0, y);
        for (int32_t x = 0; x <= page->w; ++x) {
            const int32_t c = x < page->w ? getpixel(page, x, y) : -1;
            if (c == colour) {
                ++run;
                continue;
            }
            out << colour << '*' << run << (x < page->w ? " " : "\n");
            colour = c;
            run = 1;
        }
    }
    return out.str();
}

class BookPixels : public testing::Test {
protected:
    void SetUp() override
    {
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
        tree_.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree_.root + "/RES\n");
        ConfigurationFileIO ini((tree_.root + "/tessarn3.ini").c_str());
        loader_ = std::make_unique<ResourceLoader>(ini);
        TheResourceLoader = loader_.get();

        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
    }
    void TearDown() override
    {
        desktop_.reset();   // deletes the book it holds
        manager_.reset();
        display_.reset();
        TheResourceLoader = previousLoader_;
    }

    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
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
    const std::string drawn = PageText(Page());
    // Every pixel of the book is painted.
    const UI_RECT& r = book->screenRect;
    EXPECT_EQ(CountPageColour(Page(), NEVER_DRAWN, r.left, r.top, r.right, r.bottom), 0);

    const char* write = std::getenv("TESSARN_WRITE_REFERENCES");
    if (write != nullptr && std::string(write) == "1") {
        std::ofstream(REFERENCE, std::ios::trunc) << drawn;
        GTEST_SKIP() << "wrote " << REFERENCE;
    }
    std::ifstream in(REFERENCE);
    ASSERT_TRUE(in.good()) << "no reference picture " << REFERENCE;
    const std::string reference((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (drawn != reference)
        std::ofstream("gamebook-page.actual.txt", std::ios::trunc) << drawn;
    EXPECT_TRUE(drawn == reference) << "the page differs from " << REFERENCE
                                    << " (drawn: gamebook-page.actual.txt)";
}

}  // namespace
