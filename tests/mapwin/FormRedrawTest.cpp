// Tests of the formation window's redraw on the recording display: the
// painted rectangle, no throttle, the shown area kept on the group; the
// overlays of the default flags (reference lines, ring labels, the current
// axis as a named sector and the others as arrowheads, the current station
// in its axis colour), a missing axis, a current object outside the group
// or none (no axes, boxes by kind still, no error), and a group without a
// position (the overlay ends after the rings, the drag mode ends).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "mapwin/Form_Window.h"
#include "support/FormationWorld.h"
#include "support/ReportCapture.h"
#include "units/Unit.h"
#include "windows/MapColourTable.h"

namespace {

using namespace formationworld;

constexpr int16_t PLOT = 3;
constexpr int16_t AXIS_ZERO = 29;
constexpr int16_t AXIS_ONE = 28;
constexpr int16_t AXIS_TWO = 27;

class FormRedraw : public FormationWorld {
protected:
    FormRedraw() : window(OpenPlot()) { gCurrentObjectID = CRUISE; }
    ~FormRedraw() override { gCurrentObjectID = 0; }

    // Redraws the whole window and keeps what was drawn.
    void Redraw(uint16_t flags)
    {
        window->mShowFlags = flags;
        session.display.calls.clear();
        window->MapUpdate_Window(nullptr, false);
    }
    size_t Count(const char* what, int16_t colour) const
    {
        return static_cast<size_t>(std::count_if(
            session.display.calls.begin(), session.display.calls.end(), [&](const RecordingDisplay::Call& c) {
                return c.what == what && c.colours == &MapColourTable[colour];
            }));
    }
    size_t Lines(int16_t colour) const { return Count("line", colour); }
    std::vector<std::string> Texts(int16_t colour) const
    {
        std::vector<std::string> texts;
        for (const RecordingDisplay::Call& c : session.display.calls)
            if (c.what == "text" && c.colours == &MapColourTable[colour])
                texts.push_back(c.text);
        return texts;
    }
    bool HasLine(UI_RECT ends, int16_t colour) const
    {
        return std::any_of(session.display.calls.begin(), session.display.calls.end(),
                           [&](const RecordingDisplay::Call& c) {
                               return c.what == "line" && c.colours == &MapColourTable[colour] &&
                                      c.rect.left == ends.left && c.rect.top == ends.top &&
                                      c.rect.right == ends.right && c.rect.bottom == ends.bottom;
                           });
    }

    Form_Window* window;
};

TEST_F(FormRedraw, TheWholeClientRegionOrThePartAskedForIsPaintedOnEveryCall)
{
    const UI_RECT client = *window->GetClientRegion();
    const UI_RECT screen = window->screenRect;
    const struct {
        const char* name;
        UI_RECT asked;
        bool useNull;
        UI_RECT painted;
    } cases[] = {
        {"none", {}, true, client},
        {"right edge 0", UI_RECT{30, 70, 0, 100}, false, client},
        {"the window's own", screen, false, client},
        {"a part", UI_RECT{0, 100, 60, 400}, false, UI_RECT{client.left, 100, 60, client.bottom}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unforced calls each redraw: the group moves with every step.
        for (int call = 0; call < 2; ++call) {
            session.display.calls.clear();
            window->MapUpdate_Window(c.useNull ? nullptr : &c.asked, false);
            const auto fill = std::find_if(session.display.calls.begin(), session.display.calls.end(),
                                           [](const RecordingDisplay::Call& k) { return k.what == "box"; });
            ASSERT_NE(fill, session.display.calls.end());
            EXPECT_EQ(fill->rect.left, c.painted.left);
            EXPECT_EQ(fill->rect.top, c.painted.top);
            EXPECT_EQ(fill->rect.right, c.painted.right);
            EXPECT_EQ(fill->rect.bottom, c.painted.bottom);
        }
    }
    EXPECT_EQ(gCurrentMapWindow, window);
}

TEST_F(FormRedraw, TheShownAreaFollowsTheGroupAndKeepsItsSize)
{
    const XYRect before = window->shownArea;
    const XYPoint moved(centre.x + 3000, centre.y - 2000);
    MoveGroup(moved);
    Redraw(0);
    const XYRect& after = window->shownArea;
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.top - after.bottom, before.top - before.bottom);
    EXPECT_NEAR(after.left + (after.right - after.left) / 2, moved.x, 1);
    EXPECT_NEAR(after.bottom + (after.top - after.bottom) / 2, moved.y, 1);
}

TEST_F(FormRedraw, TheDefaultFlagsDrawLinesRingsAxesAndTheCurrentStation)
{
    window->mRingRange[0] = 12287;   // under three miles: "2"
    window->mRingRange[1] = 0;       // drawn too: "0"
    Redraw(0x3F);
    // The reference lines round the middle of the 250-pixel plot at (20, 60).
    const int32_t x = 20 + 125;
    const int32_t y = 60 + 125;
    EXPECT_TRUE(HasLine(UI_RECT{x - 20, y, 20 + 10, y}, PLOT));
    EXPECT_TRUE(HasLine(UI_RECT{x + 20, y, 270 - 10, y}, PLOT));
    EXPECT_TRUE(HasLine(UI_RECT{x, y - 20, x, 60 + 10}, PLOT));
    EXPECT_TRUE(HasLine(UI_RECT{x, y + 20, x, 310 - 10}, PLOT));

    // Each ring's whole miles at north, east, south and west; the current
    // axis (0) named by the first four letters of its name.
    std::vector<std::string> labels = Texts(PLOT);
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"0", "0", "0", "0", "2", "2", "2", "2", "6", "6", "6", "6", "8",
                                                "8", "8", "8"}));
    EXPECT_EQ(Texts(AXIS_ZERO), std::vector<std::string>{"Prim "});
    EXPECT_TRUE(Texts(AXIS_ONE).empty());
    // The label at range 0 stands a pixel right of and above the middle, not
    // a character cell (8 by 14 here) off it.
    const auto zero = std::find_if(session.display.calls.begin(), session.display.calls.end(),
                                   [](const RecordingDisplay::Call& c) { return c.what == "text" && c.text == "0"; });
    ASSERT_NE(zero, session.display.calls.end());
    EXPECT_NEAR(zero->rect.left, x + 1, 1);
    EXPECT_NEAR(zero->rect.top, y - 1, 1);

    // The current axis is a sector (arc and two radii); the other standing
    // axis an arrowhead of two or three strokes; the empty slot nothing.
    const size_t sector = Lines(AXIS_ZERO);
    const size_t arrow = Lines(AXIS_ONE);
    EXPECT_GT(arrow, 0u);
    EXPECT_LE(arrow, 3u);
    EXPECT_GT(sector, arrow);
    EXPECT_EQ(Lines(AXIS_TWO), 0u);

    // The name goes with its flag; the current station (the current object's,
    // tied to axis 0) is drawn in axis 0's colour.
    Redraw(0x3F & ~0x08);
    EXPECT_TRUE(Texts(AXIS_ZERO).empty());
    Redraw(0x3F & ~0x20);
    EXPECT_LT(Lines(AXIS_ZERO), sector);
    // Bit 0x10 changes nothing.
    Redraw(0x3F & ~0x10);
    EXPECT_EQ(Lines(AXIS_ZERO), sector);
    EXPECT_EQ(Lines(AXIS_ONE), arrow);
}

TEST_F(FormRedraw, TheCurrentStationTakesTheColourOfItsAxis)
{
    const struct {
        uint16_t member;
        uint16_t currentAxis;   // the other slot, so that the station's colour is not the sector's
        int16_t colour;
    } cases[] = {{CRUISE, 1, AXIS_ZERO}, {SPRINT, 0, AXIS_ONE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        gCurrentObjectID = c.member;
        window->mCurrentAxis = c.currentAxis;
        Redraw(0x1F);
        const size_t without = Lines(c.colour);
        Redraw(0x3F);
        EXPECT_GT(Lines(c.colour), without + 3);
    }
}

TEST_F(FormRedraw, AnAxisTheGroupLacksIsNeitherDrawnNorNamed)
{
    delete group->axes[1];
    group->axes[1] = nullptr;
    window->mCurrentAxis = 1;
    Redraw(0x3F);
    EXPECT_EQ(Lines(AXIS_ONE), 0u);
    EXPECT_TRUE(Texts(AXIS_ONE).empty());
    // The standing axis 0 is still an arrowhead.
    EXPECT_GT(Lines(AXIS_ZERO), 0u);
    EXPECT_TRUE(Texts(AXIS_ZERO).empty());
}

// Also with no current object at all, or an id no unit has: the redraw
// asks no missing unit whether it may be selected.
TEST_F(FormRedraw, ACurrentObjectOutsideTheGroupGetsNoAxesButTheBoxesByKindStay)
{
    ReportCapture reports;
    Redraw(0x3F | 0x80);
    const size_t withMember = Lines(PLOT);
    for (const uint16_t outside : {STRANGER, uint16_t{0}, uint16_t{0xFFF0}}) {
        SCOPED_TRACE(outside);
        gCurrentObjectID = outside;
        Redraw(0x3F);
        const size_t plain = Lines(PLOT);
        EXPECT_EQ(Lines(AXIS_ZERO) + Lines(AXIS_ONE) + Lines(AXIS_TWO), 0u);
        EXPECT_TRUE(Texts(AXIS_ZERO).empty());
        Redraw(0x3F | 0x80);
        EXPECT_GT(Lines(PLOT), plain);   // the two cruise boxes
        EXPECT_EQ(Lines(PLOT), withMember);
    }
    // (The fixture has no map: its drawing reports that, nothing else.)
    EXPECT_EQ(std::count(reports.fatals.begin(), reports.fatals.end(), "Game2UI2::IsSelectableUnit: aUnit is NULL"),
              0);
}

TEST_F(FormRedraw, WithoutAPositionTheOverlayEndsAfterTheRingsAndTheDragEnds)
{
    // A group that is neither the player's own nor one of the player's
    // side: the bridge knows no place for it.
    IDNode* own = record->ownUnits.Find(GROUP);
    ASSERT_NE(own, nullptr);
    record->ownUnits.Remove(own);
    delete own;
    Unit* const group = gam2arena::FindUnit(GROUP);
    ASSERT_NE(group, nullptr);
    group->SetSideID(mapworld::ENEMY);
    gMapMode = 14;
    Redraw(0x3F | 0x80);
    EXPECT_EQ(gMapMode, 0);
    // The reference lines and the ring labels stay; the ring circles, the
    // axes, the boxes and the current station are gone.
    EXPECT_EQ(Texts(PLOT).size(), 16u);
    EXPECT_EQ(Lines(PLOT), 4u);
    EXPECT_EQ(Lines(AXIS_ZERO) + Lines(AXIS_ONE), 0u);
}

}  // namespace
