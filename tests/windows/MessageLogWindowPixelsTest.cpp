// The message log drawn by the program's own display into a memory page: its
// text field fills the client area, with the vertical bar at its right, the
// horizontal bar at its bottom and the corner piece where the two meet, and
// every pixel of the field is painted, the rows below the last whole line too.
#include <gtest/gtest.h>

#include <allegro.h>

#include <memory>
#include <string>

#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "support/LogWindowWorld.h"
#include "support/MemoryScreen.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCROLL_BAR.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameDisplay.h"
#include "windows/MessageLogWindow.h"

namespace {

// A colour nothing of the framework draws in.
constexpr int32_t NEVER_DRAWN = 222;

class MessageLogPixels : public testing::Test {
protected:
    void SetUp() override
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x5F, LOG_TITLE);
        texts.AddText(0x60, LOG_NO_ICON);
        ResourceWriter pictures(3);
        pictures.AddBlock(5, PictureBlock(32, 24));
        tree_.Folder("RES");
        ASSERT_TRUE(texts.WriteFile(tree_.root + "/RES/TEXT123.RES"));
        ASSERT_TRUE(pictures.WriteFile(tree_.root + "/RES/PICT3.RES"));
        loader_ = InstallResourceLoader(tree_);

        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
        log_ = new MessageLogWindow(display_.get());
        desktop_->Add(log_);
        ASSERT_NE(log_->Icon(), nullptr);
    }
    void TearDown() override
    {
        if (desktop_ != nullptr && log_ != nullptr) {
            desktop_->Remove(log_);
            delete log_;
        }
        desktop_.reset();
        manager_.reset();
        display_.reset();
        TheResourceLoader = previousLoader_;
    }

    UI_SCROLL_BAR* Bar(uint16_t kind) const
    {
        for (UI_NODE* n = log_->Field()->supportList.head; n != nullptr; n = n->next) {
            auto* bar = static_cast<UI_SCROLL_BAR*>(n);
            if (bar->barKind == kind)
                return bar;
        }
        return nullptr;
    }

    // The page painted over in a colour nothing draws, then the whole screen
    // drawn again by the desktop.
    void RedrawOverMarker()
    {
        clear_to_color(Page(), NEVER_DRAWN);
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop_->Event(&redraw);
    }

    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    TempTree tree_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previousLoader_ = TheResourceLoader;
    MemoryScreen memory_;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<UI_INPUT_MANAGER> manager_;
    std::unique_ptr<UI_DESKTOP> desktop_;
    MessageLogWindow* log_ = nullptr;
};

// The two bars and the corner piece share the field's right and bottom
// edges: the corner is a square of the bars' thickness in the field's
// bottom right corner, the vertical bar ends on its top, the horizontal bar
// on its left; the field's client area is one rectangle up to the bars.
TEST_F(MessageLogPixels, CornerPieceStandsWhereTheBarsMeet)
{
    UI_TEXT_FIELD* field = log_->Field();
    UI_SCROLL_BAR* vertical = Bar(UI_SCROLL_VERTICAL);
    UI_SCROLL_BAR* horizontal = Bar(UI_SCROLL_HORIZONTAL);
    UI_SCROLL_BAR* corner = Bar(UI_SCROLL_CORNER);
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    ASSERT_NE(corner, nullptr);
    const UI_RECT& f = field->screenRect;
    const UI_RECT& c = corner->screenRect;
    const int32_t thickness = UI_SCROLL_BAR::Thickness();
    EXPECT_EQ(c.right, f.right);
    EXPECT_EQ(c.bottom, f.bottom);
    EXPECT_EQ(c.right - c.left, thickness);
    EXPECT_EQ(c.bottom - c.top, thickness);

    const UI_RECT& v = vertical->screenRect;
    EXPECT_EQ(v.top, f.top);
    EXPECT_EQ(v.left, c.left);
    EXPECT_EQ(v.right, f.right);
    EXPECT_EQ(v.bottom, c.top);
    const UI_RECT& h = horizontal->screenRect;
    EXPECT_EQ(h.left, f.left);
    EXPECT_EQ(h.top, c.top);
    EXPECT_EQ(h.right, c.left);
    EXPECT_EQ(h.bottom, f.bottom);

    ASSERT_NE(field->clipList.First(), nullptr);
    EXPECT_EQ(field->clipList.First()->Next(), nullptr);
    const UI_RECT& area = field->clipList.First()->region;
    EXPECT_EQ(area.left, f.left + 1);
    EXPECT_EQ(area.top, f.top + 1);
    EXPECT_EQ(area.right, v.left - 1);
    EXPECT_EQ(area.bottom, h.top - 1);
    // As many lines as fit the area's height, across its width.
    EXPECT_EQ(field->LineCount(), (area.bottom - area.top + 1) / field->lineHeight);
    ASSERT_NE(field->First(), nullptr);
    EXPECT_EQ(field->First()->screenRect.left, area.left);
    EXPECT_EQ(field->First()->screenRect.right, area.right);
}

// Every pixel of the field is painted when the log is drawn: its border,
// its lines, the bars and, below the last whole line down to the horizontal
// bar, the field's background, the colour of a line past the text.
TEST_F(MessageLogPixels, FieldIsPaintedDownToItsHorizontalBar)
{
    log_->AddLine("The first line");
    log_->AddLine("The second line");
    RedrawOverMarker();
    UI_TEXT_FIELD* field = log_->Field();
    const UI_RECT& f = field->screenRect;
    EXPECT_EQ(CountPageColour(Page(), NEVER_DRAWN, f.left, f.top, f.right, f.bottom), 0);

    const UI_RECT& area = field->clipList.First()->region;
    const UI_RECT& lastLine = field->Last()->screenRect;
    ASSERT_LT(lastLine.bottom, area.bottom) << "the area holds a whole number of lines: no rows below them";
    const int32_t background = getpixel(Page(), lastLine.right - 1, lastLine.bottom - 1);
    const int32_t rows = area.bottom - lastLine.bottom;
    const int32_t columns = area.right - area.left + 1;
    EXPECT_EQ(CountPageColour(Page(), background, area.left, lastLine.bottom + 1, area.right, area.bottom),
              rows * columns);
}

} // namespace
