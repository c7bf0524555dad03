// MapCanvasPage.h: a fixture for drawing in map colours: a 640 by 480 game
// display over a memory screen, made the widgets' screen, its draw page
// cleared; the map colour table and the screen put back afterwards. Count
// gives the pixels of a colour in a rectangle of the draw page (rows from
// the top).
#pragma once

#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <cstdint>
#include <memory>

#include "support/MemoryScreen.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_WIDGET.h"
#include "windows/GameDisplay.h"
#include "windows/MapColourTable.h"

class MapCanvasPage : public testing::Test {
protected:
    void SetUp() override
    {
        display_ = std::make_unique<GameDisplay>(0, palette_.data());
        ASSERT_EQ(display_->ready, 1);
        savedScreen_ = UI_WIDGET::screen;
        UI_WIDGET::screen = display_.get();
        clear_to_color(Page(), 0);
    }
    void TearDown() override
    {
        MapColourTable = savedColours_;
        UI_WIDGET::screen = savedScreen_;
    }

    BITMAP* Page() { return fg_get_draw_page(); }
    int32_t Count(int32_t colour, int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        return CountPageColour(Page(), colour, left, top, right, bottom);
    }

    MemoryScreen screen_;
    std::array<uint8_t, 1024> palette_{};
    std::unique_ptr<GameDisplay> display_;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> savedColours_ = MapColourTable;
    UI_SCREEN* savedScreen_ = nullptr;
};
