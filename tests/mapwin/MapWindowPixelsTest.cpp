// MapWindowPixelsTest.cpp: a map window redrawn by the program's own display
// into a memory page over the sample sea: the grid, the coast and a threat
// zone come out as lines of their colour entries inside the window, and a
// redraw of part of the window paints that part alone.
#include <gtest/gtest.h>

#include <allegro.h>

#include <array>
#include <memory>
#include <string>

#include "core/LatLonPoint.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Map_Window.h"
#include "missions/Side.h"
#include "simulation/TimeCompression.h"
#include "support/FramedMapWindow.h"
#include "support/InstalledSides.h"
#include "support/MemoryScreen.h"
#include "units/PositionNode.h"
#include "support/SampleMap.h"
#include "support/SampleSea.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameDisplay.h"
#include "windows/MapColourTable.h"
#include "world/AreaPolygon.h"
#include "world/AreaPolygonList.h"
#include "world/Environment.h"
#include "world/Game2UI2.h"
#include "world/Map.h"

namespace {

// Colours nothing else draws in: the background, the coast, the grid, the
// surface-threat zone and its marker, and the page before the redraw.
constexpr int32_t BACKGROUND = 200;
constexpr int32_t COAST = 201;
constexpr int32_t GRID = 202;
constexpr int32_t ZONE = 203;
constexpr int32_t MARKER = 204;
constexpr int32_t UNTOUCHED = 222;
constexpr uint16_t SIDE = 1;

class MapWindowPixels : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sea.Install(samplemap::LoadSampleMap(sea.error, &samplemap::FlatSea), true)) << sea.error;

        MapColourTable[0].foreground256 = BACKGROUND;
        MapColourTable[1].foreground256 = COAST;
        MapColourTable[3].foreground256 = GRID;
        MapColourTable[49].foreground256 = ZONE;
        MapColourTable[24].foreground256 = MARKER;

        display = std::make_unique<GameDisplay>(0, nullptr);
        ASSERT_EQ(display->ready, 1);
        manager = std::make_unique<UI_INPUT_MANAGER>(display.get(), 10);
        desktop = std::make_unique<UI_DESKTOP>(display.get(), manager.get());

        // A surface-threat zone of the player's side round 74 N 1 E.
        PositionNode corners[] = {PositionNode(samplemap::At(73.5, 0)), PositionNode(samplemap::At(73.5, 2)),
                                  PositionNode(samplemap::At(74.5, 2)), PositionNode(samplemap::At(74.5, 0))};
        for (int i = 0; i < 3; ++i)
            corners[i].SetNext(&corners[i + 1]);
        Side& player = sides.Add(new Side("Blue", SIDE));
        sides.manager.SetPlayerSide(&player);
        ASSERT_NE(player.GetThreatZones()->Add(ZONE_SURFACE_THREAT, &corners[0]), 0);
        Game2UI2::SetCurrentSideID(SIDE);

        window = new FramedMapWindow(0, 22, 640, 420, true,
                                     MapOption::DEFAULT_BIT | MapOption::SURFACE_THREAT, 0u, GRID_1_DEGREE);
        desktop->Add(window);
        window->SetShownArea(sea.map->Get_XYRect());
        window->FitDrawingArea();
        window->Layout(nullptr);
    }
    void TearDown() override
    {
        if (window != nullptr) {
            desktop->Remove(window);
            delete window;
        }
        Game2UI2::SetCurrentSideID(0);
        desktop.reset();
        manager.reset();
        display.reset();
        MapColourTable = savedColours;
        sea.Restore();
    }

    BITMAP* Page() { return fg_get_draw_page(); }
    int32_t Count(int32_t colour, const UI_RECT& r)
    {
        return CountPageColour(Page(), colour, r.left, r.top, r.right, r.bottom);
    }

    MemoryScreen screen;
    SampleSea sea;
    std::array<UI_COLOUR_ENTRY, MAP_COLOUR_ENTRIES> savedColours = MapColourTable;
    std::unique_ptr<GameDisplay> display;
    std::unique_ptr<UI_INPUT_MANAGER> manager;
    std::unique_ptr<UI_DESKTOP> desktop;
    InstalledSides sides;
    FramedMapWindow* window = nullptr;
};

TEST_F(MapWindowPixels, TheGridCoastAndZoneAreLinesOfTheirEntriesInsideTheWindow)
{
    const UI_RECT q = *window->GetClientRegion();
    const UI_RECT whole{0, 0, display->width - 1, display->height - 1};
    clear_to_color(Page(), UNTOUCHED);
    window->MapUpdate_Window(nullptr, true);
    struct Row {
        const char* what;
        int32_t colour;
    };
    const Row rows[] = {{"background", BACKGROUND}, {"coast", COAST}, {"grid", GRID}, {"zone", ZONE},
                        {"zone marker", MARKER}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_GT(Count(r.colour, q), 0);
        // Nothing of the map outside the client region.
        EXPECT_EQ(Count(r.colour, whole), Count(r.colour, q));
    }
    // The client region is painted whole.
    EXPECT_EQ(Count(UNTOUCHED, q), 0);
    // The background fills most of it; the figures are lines.
    const int32_t area = (q.right - q.left + 1) * (q.bottom - q.top + 1);
    EXPECT_GT(Count(BACKGROUND, q), area / 2);
}

TEST_F(MapWindowPixels, APartialRedrawPaintsItsRectangleAlone)
{
    const UI_RECT q = *window->GetClientRegion();
    window->MapUpdate_Window(nullptr, true);
    clear_to_color(Page(), UNTOUCHED);
    // The 256 by 192 pixels a closing window uncovers.
    const UI_RECT uncovered{q.left + 100, q.top + 50, q.left + 355, q.top + 241};
    window->MapUpdate_Window(&uncovered, true);
    EXPECT_EQ(Count(UNTOUCHED, uncovered), 0);
    const int32_t outside = (display->width * display->height) - 256 * 192;
    const UI_RECT whole{0, 0, display->width - 1, display->height - 1};
    EXPECT_EQ(Count(UNTOUCHED, whole), outside);
    // The display's clip region is the whole screen again afterwards.
    EXPECT_EQ(display->clipRect.left, 0);
    EXPECT_EQ(display->clipRect.right, display->width - 1);
}

}  // namespace
