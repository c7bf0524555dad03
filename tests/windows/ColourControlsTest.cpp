// Tests of the colour controls of the colour settings dialogs: the colour
// label's two colours (and no background of its own with index 0), the
// builder's label and numeric-field modes, and the swatch of the colour
// number field in the pixels of a memory page.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "support/MemoryScreen.h"
#include "support/WidgetWorld.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/ColourLabel.h"
#include "windows/ColourNumberField.h"
#include "windows/GameDisplay.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapColourTable.h"

namespace {

// A colour nothing of the framework draws in.
constexpr int32_t NEVER_DRAWN = 222;

TEST(ColourLabel, DrawsInTheMapColoursAndWithoutBackgroundOnlyItsText)
{
    WidgetWorld world;
    auto* window = new UI_WINDOW(2, 2, 40, 8);
    auto* plain = new ColourLabel(1, 1, "Track", 3, 0);
    auto* filled = new ColourLabel(1, 2, "Lost", 3, 5);
    auto* beyond = new ColourLabel(1, 3, "Beyond", 200, 0);
    window->Add(plain);
    window->Add(filled);
    window->Add(beyond);
    world.desktop.Add(window);

    UI_MESSAGE draw(UI_CODE_DRAW_NORMAL);
    world.display.calls.clear();
    plain->Draw(&draw, UI_CODE_DRAW_NORMAL);
    EXPECT_TRUE(world.display.Of("box").empty());
    ASSERT_EQ(world.display.Of("text").size(), 1u);
    EXPECT_EQ(world.display.Of("text")[0].text, "Track");
    EXPECT_EQ(world.display.Of("text")[0].colours, &MapColourTable[3]);
    EXPECT_EQ(world.display.Of("text")[0].rect.left, plain->screenRect.left);

    world.display.calls.clear();
    filled->Draw(&draw, UI_CODE_DRAW_NORMAL);
    ASSERT_EQ(world.display.calls.size(), 2u);
    EXPECT_EQ(world.display.calls[0].what, "box");
    EXPECT_EQ(world.display.calls[0].colours, &MapColourTable[5]);
    EXPECT_EQ(world.display.calls[0].rect.left, filled->screenRect.left);
    EXPECT_EQ(world.display.calls[0].rect.bottom, filled->screenRect.bottom);
    EXPECT_EQ(world.display.calls[1].what, "text");
    EXPECT_EQ(world.display.calls[1].colours, &MapColourTable[3]);

    // An index beyond the table draws in entry 0's built-in colours.
    world.display.calls.clear();
    beyond->Draw(&draw, UI_CODE_DRAW_NORMAL);
    ASSERT_EQ(world.display.Of("text").size(), 1u);
    EXPECT_EQ(world.display.Of("text")[0].colours->foreground256, DefaultMapColour(0).foreground256);
}

TEST(ColourControls, TheModesOfTheTablesBuildTheColourControls)
{
    WidgetWorld world;
    constexpr ItemTableEntry TABLE[] = {
        {ITEM_LABEL_MODE_ON, 0, nullptr, 0, 0},
        {ITEM_LABEL, 0, "Track", 3, 5},
        {ITEM_LABEL_MODE_OFF, 0, nullptr, 0, 0},
        {ITEM_LABEL, 0, "Plain", 3, 5},
        {ITEM_NEXT_COLUMN, 0, nullptr, 0, 0},
        {ITEM_NUMERIC_MODE_ON, 0, nullptr, 0, 0},
        {ITEM_INTEGER_FIELD, 0, "0..255", 5, 0},
        {ITEM_NUMERIC_MODE_OFF, 0, nullptr, 0, 0},
        {ITEM_INTEGER_FIELD, 0, "0..9", 3, 0},
        {ITEM_END, 0, nullptr, 0, 0},
    };
    auto* window = new ItemTableWindow(8, TABLE, 10, 10, "Colours");
    world.desktop.Add(window);
    std::vector<UI_WIDGET*> children;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
        children.push_back(child);
    ASSERT_EQ(children.size(), 4u);
    auto* track = dynamic_cast<ColourLabel*>(children[0]);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->textColour, 3);
    EXPECT_EQ(track->backgroundColour, 5);
    EXPECT_EQ(dynamic_cast<ColourLabel*>(children[1]), nullptr);
    auto* colour = dynamic_cast<ColourNumberField*>(children[2]);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->flags, COLOUR_NUMBER_FIELD_FLAGS);
    EXPECT_EQ(dynamic_cast<ColourNumberField*>(children[3]), nullptr);
    // The column leaves the swatch its room inside the window.
    EXPECT_LE(colour->screenRect.right + 2 + world.display.columnWidth, window->screenRect.right - UI_FRAME_WIDTH);
    // Both numbers take their values from the command in order.
    EXPECT_EQ(window->Items().size(), 2u);
}

class SwatchPixels : public testing::Test {
protected:
    void SetUp() override
    {
        display_ = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display_->ready, 1);
        manager_ = std::make_unique<UI_INPUT_MANAGER>(display_.get(), 10);
        desktop_ = std::make_unique<UI_DESKTOP>(display_.get(), manager_.get());
        window_ = new UI_WINDOW(2, 2, 30, 8);
        field_ = new ColourNumberField(1, 1, 5, 200, "0..255");
        other_ = new ColourNumberField(1, 3, 5, 201, "0..255");
        window_->Add(field_);
        window_->Add(other_);
        desktop_->Add(window_);
    }
    void TearDown() override
    {
        desktop_.reset();
        manager_.reset();
        display_.reset();
    }

    void RedrawOverMarker()
    {
        clear_to_color(Page(), NEVER_DRAWN);
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop_->Event(&redraw);
    }

    // The pixels of colour in the swatch's place of field.
    int32_t InSwatch(int32_t colour, const UI_WIDGET* field) const
    {
        const UI_RECT& r = field->screenRect;
        return CountPageColour(Page(), colour, r.right + 2, r.top + 1, r.right + 2 + display_->columnWidth,
                               r.bottom - 1);
    }
    int32_t SwatchSize() const
    {
        const UI_RECT& r = field_->screenRect;
        return (display_->columnWidth + 1) * (r.bottom - r.top - 1);
    }

    static BITMAP* Page() { return fg_get_page(FG_PAGE_BACK); }

    MemoryScreen memory_;
    std::unique_ptr<GameDisplay> display_;
    std::unique_ptr<UI_INPUT_MANAGER> manager_;
    std::unique_ptr<UI_DESKTOP> desktop_;
    UI_WINDOW* window_ = nullptr;
    ColourNumberField* field_ = nullptr;
    ColourNumberField* other_ = nullptr;
};

TEST_F(SwatchPixels, TheSwatchShowsTheFieldsColourBesideIt)
{
    // The current field and the other one both keep their swatch through
    // the window's redraw, which paints the background over it first.
    ASSERT_EQ(window_->Current(), field_);
    RedrawOverMarker();
    EXPECT_EQ(InSwatch(200, field_), SwatchSize());
    EXPECT_EQ(InSwatch(201, other_), SwatchSize());
    // Nowhere else: the whole page holds exactly the swatch in that colour.
    EXPECT_EQ(CountPageColour(Page(), 200, 0, 0, display_->width - 1, display_->height - 1), SwatchSize());

    // A new value shows in the next redisplay of the field.
    int32_t value = 77;
    field_->SetValue(&value);
    SendMessage(field_, UI_CODE_REDISPLAY);
    EXPECT_EQ(InSwatch(77, field_), SwatchSize());
    EXPECT_EQ(InSwatch(200, field_), 0);
}

}  // namespace
