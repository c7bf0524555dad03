// Tests of the exclusive-or drawing on the program's own display over a
// memory page: a figure drawn twice in colour -1, and a range line started,
// moved and ended, leave the page byte for byte as it was.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdint>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "core/Units.h"
#include "mapwin/MapDraw.h"
#include "mapwin/Map_Window.h"
#include "support/FramedMapWindow.h"
#include "support/LoadedScenarioMap.h"
#include "support/MemoryScreen.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"

namespace {

std::vector<uint8_t> PageBytes()
{
    BITMAP* page = fg_get_page(FG_PAGE_BACK);
    std::vector<uint8_t> bytes;
    if (page == nullptr)
        return bytes;
    for (int32_t y = 0; y < page->h; ++y)
        for (int32_t x = 0; x < page->w; ++x)
            bytes.push_back(static_cast<uint8_t>(getpixel(page, x, y)));
    return bytes;
}

// The program's display over a 640 by 480 memory page, its desktop, and a
// map window on it at 500 map units a pixel round (10 N, 21 E) of a loaded
// map, drawn once.
class PixelWorld : public mapworld::MapWorld {
protected:
    PixelWorld()
    {
        window = new FramedMapWindow(40, 30, 400, 300, false, 0u, 0u, 0);
        desktop.Add(window);
        centre = Nav2Game::LatLonToXY(maptest::At(10, 21));
        ShowRound(*window, centre, 500);
        window->Redraw();
        UI_MESSAGE redraw(UI_CODE_REDISPLAY);
        desktop.Event(&redraw);
    }
    ~PixelWorld() override
    {
        desktop.Remove(window);
        delete window;
        gMapMode = 0;
    }

    LoadedScenarioMap map;
    MemoryScreen memory;
    UI_FG_DISPLAY display{0};
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};
    FramedMapWindow* window = nullptr;
    XYPoint centre;
};

}  // namespace

TEST_F(PixelWorld, AFigureDrawnTwiceInColourMinusOneLeavesThePageAsItWas)
{
    const std::vector<uint8_t> before = PageBytes();
    ASSERT_FALSE(before.empty());
    struct Row { const char* name; void (*draw)(Map_Window&, XYPoint); };
    const Row rows[] = {
        {"circle", [](Map_Window& w, XYPoint c) { MapDraw::DrawArc(w, c, 0, 0, 10 * 4096, -1, true); }},
        {"arc with radials",
         [](Map_Window& w, XYPoint c) { MapDraw::DrawArc(w, c, 300 * ANGLE_PER_DEGREE, 40 * ANGLE_PER_DEGREE, 10 * 4096, -1, true); }},
        {"sector", [](Map_Window& w, XYPoint c) {
             MapDraw::DrawSector(w, c, NavVector(5 * 4096, 20 * ANGLE_PER_DEGREE), NavVector(15 * 4096, 95 * ANGLE_PER_DEGREE), -1);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        r.draw(*window, centre);
        EXPECT_NE(PageBytes(), before);
        r.draw(*window, centre);
        EXPECT_EQ(PageBytes(), before);
    }
}

TEST_F(PixelWorld, StartMovesAndEndOfARangeLineLeaveThePageAsItWas)
{
    const XYPoint at = window->PixelToMap(120, 200);
    AddShip(41, mapworld::PLAYER, at.x, at.y, true);
    const std::vector<uint8_t> before = PageBytes();
    MapDraw::StartRangeLine(*window, 41, 300, 100);
    EXPECT_NE(PageBytes(), before);
    const XYPoint moves[] = {{310, 120}, {121, 201}, {60, 250}, {400, 300}, {119, 199}, {200, 60}};
    for (const XYPoint& m : moves)
        MapDraw::MoveRangeLine(*window, m.x, m.y);
    MapDraw::EndRangeLine(*window);
    EXPECT_EQ(PageBytes(), before);
}
