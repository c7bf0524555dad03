// ZoomButtonTest.cpp: the zoom buttons: their pictures by button size (a
// set the resources lack, a damaged block), the zoomed scale and areas (the
// finest scale, the map's top-left edge), and on a stand-in map window the
// hot key 'z' acting every second press, releases inside and outside, and
// the redraw asked for.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "support/ButtonPictures.h"
#include "support/LoadedScenarioMap.h"
#include "support/PictureBlock.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/ToolBarWindow.h"
#include "windows/ZoomButton.h"
#include "world/ui2map.h"

namespace {

std::vector<uint32_t> sounds;

bool RecordSound(uint32_t resource)
{
    sounds.push_back(resource);
    return true;
}

// Two sets of 18 pictures in resource file 1 (entry e is 10 + e % 7 by
// 6 + e % 3 pixels), button size 1, the clicks recorded; a stand-in map
// window with a tool bar on the desktop.
class ZoomButtons : public ::testing::Test {
protected:
    ZoomButtons()
    {
        sounds.clear();
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, RecordSound);
        map = new StandInMap;
        map->scale = 64;
        map->area = {0, 8000, 16000, 0};
        bar = new UI_TOOL_BAR(0, 0, 58, 2);
        map->Add(bar);
    }
    ~ZoomButtons() override
    {
        session.desktop.Remove(map);
        delete map;
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
    }
    ZoomButton* Button(const char* text)
    {
        auto* button = new ZoomButton(text, 0);
        bar->Add(button);
        return button;
    }
    void Show() { session.desktop.Add(map); }
    static int32_t Send(UI_WIDGET* object, UI_MESSAGE message) { return object->Event(&message); }

    TempTree tree;
    ButtonPictures pictures{tree};
    SoundPlayer previousPlayer = nullptr;
    WindowSession session;
    StandInMap* map = nullptr;
    UI_TOOL_BAR* bar = nullptr;
};

TEST(ZoomButtonPictures, PlusTakesEntryTenAndMinusEntryOneOfTheSet)
{
    EXPECT_EQ(ZoomButton::PictureResource(ZOOM_IN, 0), 0x1000A);
    EXPECT_EQ(ZoomButton::PictureResource(ZOOM_OUT, 0), 0x10001);
    EXPECT_EQ(ZoomButton::PictureResource(ZOOM_IN, 1), 0x1001C);
    EXPECT_EQ(ZoomButton::PictureResource(ZOOM_OUT, 2), 0x10025);
}

TEST_F(ZoomButtons, TheTextChoosesValueHotKeyAndPicture)
{
    struct Row {
        const char* text;
        int32_t value, hotKey, entry;
    };
    const Row rows[] = {
        {"+", ZOOM_IN, 'z', 18 + 10}, {"-", ZOOM_OUT, 'x', 18 + 1}, {"+ ", ZOOM_OUT, 'x', 18 + 1},
        {nullptr, ZOOM_OUT, 'x', 18 + 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text != nullptr ? r.text : "null");
        ZoomButton button(r.text, 5);
        EXPECT_EQ(button.value, r.value);
        EXPECT_EQ(button.hotKey, r.hotKey);
        EXPECT_EQ(button.HeldPicture(), 0x10000 + r.entry);
        const int32_t width = 10 + r.entry % 7;
        const int32_t height = 6 + r.entry % 3;
        EXPECT_EQ(button.bitmapWidth, width);
        ASSERT_NE(button.bitmapArray, nullptr);
        EXPECT_EQ(button.bitmapArray[0], r.entry);
        EXPECT_EQ(button.givenRect.left, 5);
        EXPECT_EQ(button.givenRect.right, 5 + width + 2 * button.depth + 1);
        EXPECT_EQ(button.givenRect.bottom, height + 2 * button.depth + 1);
        EXPECT_EQ(button.buttonFlags & 0x408, 0x408);
        EXPECT_EQ(button.selectLatch, 1);
    }
}

TEST_F(ZoomButtons, APictureTheResourcesLackOrADamagedOneGivesAButtonWithoutImage)
{
    // The INI may name any button size; a block may be cut short or
    // impossible. The loader would end the program on a missing entry.
    ResourceWriter damaged(1);
    damaged.AddBlock(10, PictureBlock(10, 6, 1).substr(0, 800));   // fewer pixels than its size
    damaged.AddBlock(1, PictureBlock(0, 6, 1));                     // no width
    damaged.WriteFile(tree.root + "/RES/PICTURES.RES");
    auto damagedLoader = InstallResourceLoader(tree);
    struct Row {
        const char* what;
        uint8_t size;
        const char* text;
    };
    const Row rows[] = {{"set 9", 9, "+"}, {"short block", 0, "+"}, {"width 0", 0, "-"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        gIniSettings.buttonSize = r.size;
        testing::internal::CaptureStdout();
        {
            ZoomButton button(r.text, 4);
            EXPECT_EQ(button.HeldPicture(), 0);
            EXPECT_EQ(button.bitmapArray, nullptr);
            EXPECT_EQ(button.givenRect.right - button.givenRect.left + 1, 1);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    TheResourceLoader = pictures.Loader();
}

TEST(ZoomScale, ZoomingInStopsAtTheFinestScale)
{
    struct Row {
        uint32_t scale, finer, coarser;
    };
    const Row rows[] = {
        {0, 8, 0}, {3, 8, 3}, {8, 8, 9}, {9, 8, 10}, {10, 9, 11}, {16, 14, 18}, {64, 56, 72},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(ZoomButton::ZoomInScale(r.scale), r.finer) << r.scale;
        EXPECT_EQ(ZoomButton::ZoomOutScale(r.scale), r.coarser) << r.scale;
    }
    // At 8 and at 9 the area stays as it is; at 16 it loses an eighth all round.
    const XYRect area(0, 8000, 16000, 0);
    EXPECT_EQ(ZoomButton::ZoomInArea(area, 8), area);
    EXPECT_EQ(ZoomButton::ZoomInArea(area, 9), area);
    EXPECT_EQ(ZoomButton::ZoomInArea(area, 16), XYRect(2000, 7000, 14000, 1000));
}

TEST(ZoomScale, ZoomingInKeepsTheAnchorWhereItWasInTheArea)
{
    const XYRect area(0, 8000, 16000, 0);
    struct Row {
        const char* name;
        XYPoint anchor;
        XYRect shown;
    };
    const Row rows[] = {
        {"the centre", {8000, 4000}, {2000, 7000, 14000, 1000}},
        {"a quarter across, a quarter up", {4000, 2000}, {1000, 6500, 13000, 500}},
        {"the top-left corner", {0, 8000}, {0, 8000, 12000, 2000}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const XYRect shown = ZoomButton::ZoomInArea(area, 16, r.anchor);
        EXPECT_EQ(shown, r.shown);
        // The anchor's share of the width and of the height is kept.
        EXPECT_EQ(int64_t{r.anchor.x - shown.left} * (area.right - area.left),
                  int64_t{r.anchor.x - area.left} * (shown.right - shown.left));
        EXPECT_EQ(int64_t{shown.top - r.anchor.y} * (area.top - area.bottom),
                  int64_t{area.top - r.anchor.y} * (shown.top - shown.bottom));
    }
}

TEST(ZoomScale, ZoomingOutNearTheTopLeftEdgeTakesSmallerSteps)
{
    // Map bounds 0..100000 across, 0..80000 up; the area 16000 by 8000.
    const XYRect bounds(0, 80000, 100000, 0);
    struct Row {
        const char* name;
        XYRect area, grown;
    };
    const Row rows[] = {
        {"room all round", {40000, 50000, 56000, 42000}, {38000, 51000, 58000, 41000}},
        {"half a step to the top", {40000, 79500, 56000, 71500}, {39000, 80000, 57000, 71000}},
        {"a quarter step to the left", {500, 50000, 16500, 42000}, {0, 50250, 17000, 41750}},
        {"at the top: no change", {40000, 80000, 56000, 72000}, {40000, 80000, 56000, 72000}},
        {"at the left: no change", {0, 50000, 16000, 42000}, {0, 50000, 16000, 42000}},
        {"bottom and right held", {83000, 9000, 99000, 1000}, {81000, 10000, 100000, 0}},
        {"too small to grow", {100, 200, 107, 193}, {100, 200, 107, 193}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ZoomButton::ZoomOutArea(r.area, bounds), r.grown) << r.name;
}

TEST_F(ZoomButtons, TheHotKeyZActsOnEverySecondPress)
{
    ZoomButton* minus = Button("-");
    Button("+");
    Show();
    const UI_MESSAGE z = WindowSession::KeyWith(0x2C7A, 0, 'z');
    // Sent to the minus button, the key reaches its sibling "+".
    Send(minus, z);
    EXPECT_EQ(map->area, XYRect(2000, 7000, 14000, 1000));
    EXPECT_EQ(Send(minus, z), UI_CODE_NOT_HANDLED);   // the latch only
    EXPECT_EQ(map->areasSet, 1);
    Send(minus, z);
    EXPECT_EQ(map->areasSet, 2);
    EXPECT_EQ(sounds, (std::vector<uint32_t>{ZOOM_CLICK_SOUND, ZOOM_CLICK_SOUND}));
    EXPECT_EQ(map->redraws, (std::vector<std::string>{"whole", "whole"}));
    // A key no button carries comes back as a key.
    EXPECT_EQ(Send(minus, WindowSession::KeyWith(0x2D78 + 1, 0, 'q')), UI_KEY_EVENT);
}

// A click zooms and redraws the whole map at once: the click lies on the
// button, off the map.
TEST_F(ZoomButtons, AReleaseInsideZoomsAndRedrawsTheMapAtOnceOutsideNothing)
{
    ZoomButton* plus = Button("+");
    Show();
    const UI_RECT r = plus->screenRect;
    EXPECT_EQ(Send(plus, WidgetWorld::Mouse(RAW_LEFT_RELEASE, r.right + 5, r.top)), UI_CODE_RELEASE);
    EXPECT_EQ(map->areasSet, 0);
    EXPECT_TRUE(sounds.empty());
    Send(plus, WidgetWorld::Mouse(RAW_LEFT_RELEASE, r.left + 1, r.top + 1));
    EXPECT_EQ(map->areasSet, 1);
    EXPECT_EQ(map->redraws, (std::vector<std::string>{"forced"}));
    // The release leaves the latch alone.
    EXPECT_EQ(plus->selectLatch, 1);
}

// Zooming out after zooming in gives each earlier view back, step by step;
// a view the zooms did not leave forgets them, and zooms out as ever.
TEST_F(ZoomButtons, OutAfterInGivesEachViewBack)
{
    ZoomButton* plus = Button("+");
    ZoomButton* minus = Button("-");
    Show();
    const auto click = [this](ZoomButton* button) {
        const UI_RECT r = button->screenRect;
        Send(button, WidgetWorld::Mouse(RAW_LEFT_RELEASE, r.left + 1, r.top + 1));
    };
    const XYRect start = map->area;
    click(plus);
    const XYRect once = map->area;
    click(plus);
    ASSERT_FALSE(map->area == once);
    click(minus);
    EXPECT_EQ(map->area, once);
    click(minus);
    EXPECT_EQ(map->area, start);

    click(plus);
    const XYRect moved(1000, 7000, 13000, 1000);   // the player scrolled
    map->area = moved;
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    click(minus);
    EXPECT_EQ(map->area, ZoomButton::ZoomOutArea(moved, bounds));
    EXPECT_TRUE(map->zoomSteps.empty());
}

TEST_F(ZoomButtons, AtTheFinestScaleZoomingInRedrawsButKeepsTheArea)
{
    ZoomButton* plus = Button("+");
    Show();
    map->scale = 9;
    Send(plus, UI_MESSAGE(UI_CODE_SELECT));
    EXPECT_EQ(map->areasSet, 0);
    EXPECT_EQ(map->area, XYRect(0, 8000, 16000, 0));
    EXPECT_EQ(map->redraws, (std::vector<std::string>{"whole"}));
}

TEST_F(ZoomButtons, ZoomingOutKeepsWithinTheLoadedMapsBounds)
{
    LoadedScenarioMap loaded;
    XYRect bounds;
    ui2map::GetMapBounds(bounds);
    ASSERT_GT(bounds.right - bounds.left, 64);
    ASSERT_GT(bounds.top - bounds.bottom, 64);
    ZoomButton* minus = Button("-");
    Show();
    const int32_t width = (bounds.right - bounds.left) / 4;
    const int32_t height = (bounds.top - bounds.bottom) / 4;
    struct Row {
        const char* name;
        XYRect area;
    };
    const Row rows[] = {
        {"in the middle", XYRect(bounds.left + width, bounds.top - height, bounds.left + 2 * width,
                                 bounds.top - 2 * height)},
        {"at the top-left corner", XYRect(bounds.left, bounds.top, bounds.left + width, bounds.top - height)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        map->area = r.area;
        minus->selectLatch = 1;
        Send(minus, UI_MESSAGE(UI_CODE_SELECT));
        EXPECT_EQ(map->area, ZoomButton::ZoomOutArea(r.area, bounds));
    }
    // The middle grows; the corner has no room up or left and stays.
    EXPECT_EQ(map->areasSet, 1);
    EXPECT_EQ(map->redraws, (std::vector<std::string>{"whole", "whole"}));
}

}  // namespace
