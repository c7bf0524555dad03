// Tests of the formation window's pointer interaction: the order of the
// press tests (units, other axes' rays, the current axis's edges and
// handle, rings, the selection band), hidden overlays, the axis drags and
// what they send to the group, ring drags, station boxes for the two
// station buttons, the station pick's point, bands, double clicks, Escape,
// the axis-unit pick with the tool bar's button that arms it, and the
// attack pick armed in the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <allegro.h>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/WindowCalls.h"
#include "bridge/gam2grp.h"
#include "core/IDList.h"
#include "core/NavMath.h"
#include "mapwin/FormationAxisButton.h"
#include "mapwin/Form_Window.h"
#include "mapwin/MapDisplaySettings.h"
#include "widgets/UI_TOOL_BAR.h"
#include "support/FormationWorld.h"
#include "support/MainWindowKeys.h"
#include "units/gam2grp.h"
#include "windows/AttackPick.h"
#include "windows/PanelButton.h"
#include "windows/PanelPicks.h"
#include "windows/PendingPicks.h"
#include "windows/StandInMainWindow.h"
#include "windows/WindowsFills.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace {

using namespace formationworld;

constexpr uint16_t LONER = 60;   // a ship of the player's, in no group, placed by the test
constexpr uint16_t SHOW_ALL = 0x3F;

// A station button that writes down the selects it is sent and whether it
// was armed then.
class RecordingStationButton : public PanelButton {
public:
    explicit RecordingStationButton(int16_t kind) : PanelButton(0, 0, kind) {}
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_CODE_SELECT)
            selects.push_back({armed != 0, *event});
        return event->type;
    }
    struct Select {
        bool armed;
        UI_MESSAGE event;
    };
    std::vector<Select> selects;
};

struct Picked {
    uint16_t unitID;
    std::vector<uint16_t> selection;
};
std::vector<Picked>& PickCalls()
{
    static std::vector<Picked> calls;
    return calls;
}
void RecordPick(uint16_t unitID, IDList& selection)
{
    std::vector<uint16_t> ids;
    for (const IDNode* node = selection.First(); node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    PickCalls().push_back({unitID, ids});
}

// The handle radius and the sector test as the plot's figures define them:
// five sixths of the distance from the group to the bottom edge, or to the
// left edge when that is nearer; sectors clockwise, edges included. (The
// window's own figures live with its drawing code.)
int32_t ExpectedHandleRadius(Form_Window& window, XYPoint group)
{
    const XYRect area = window.GetShownArea();
    const LatLonPoint g = Nav2Game::XYToLatLon(group);
    int32_t d = NavMath::Get_Vector_Planar(g, Nav2Game::XYToLatLon(XYPoint(group.x + 1, area.bottom))).range;
    const XYPoint west = Nav2Game::LatLonToXY(NavMath::Get_LatLonPoint_From_Linear_Vector(g, d, 66355200));
    if (west.x < area.left)
        d = NavMath::Get_Vector_Planar(g, Nav2Game::XYToLatLon(XYPoint(area.left, group.y))).range;
    return d * 5 / 6;
}

class FormEvents : public FormationWorld {
protected:
    FormEvents()
    {
        DisarmPick();
        PickCalls().clear();
        window = new Form_Window(0, 20, 400, 300, GROUP, MapOption::ALWAYS_AT_START, 0, 0);
        session.desktop.Add(window);
        window->SetShownArea(XYRect(centre.x - 4000, centre.y + 3000, centre.x + 4000, centre.y - 3000));
        window->Redraw();
        window->mStationButton = &station;
        window->mAirStationButton = &airStation;
        window->mShowFlags = SHOW_ALL;
        window->mCurrentAxis = 0;
        gam2grp::SetAxisWidth(GROUP, 0, 30 * DEGREE);
        gam2grp::SetAxisWidth(GROUP, 1, 30 * DEGREE);
        centrePixel = window->MapToPixel(centre);
    }
    ~FormEvents() override
    {
        DisarmPick();
        gCurrentObjectID = 0;
    }

    // The range of a distance of pixels east of the group.
    int32_t RangeOfPixels(int32_t pixels) const
    {
        const XYPoint at = window->PixelToMap(centrePixel.x + pixels, centrePixel.y);
        return NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(centre), Nav2Game::XYToLatLon(at)).range;
    }
    // The pixel at (range, bearing) from the group.
    XYPoint PixelAt(int32_t range, int32_t bearing) const
    {
        return window->MapToPixel(Form_Window::PointAt(centre, range, bearing));
    }
    // The vector from the group to the point under a pixel.
    NavVector VectorTo(XYPoint pixel) const
    {
        return NavMath::Get_Vector_Planar(Nav2Game::XYToLatLon(centre),
                                          Nav2Game::XYToLatLon(window->PixelToMap(pixel.x, pixel.y)));
    }
    int32_t Send(int32_t code, XYPoint pixel, int32_t raw = 0)
    {
        UI_MESSAGE message(code);
        message.code = raw;
        message.point = UI_POINT{pixel.x, pixel.y};
        return window->Event(&message);
    }
    void Press(XYPoint p) { Send(UI_CODE_PRESS, p); }
    void Drag(XYPoint p) { Send(UI_CODE_DRAG, p); }
    void Release(XYPoint p) { Send(UI_CODE_RELEASE, p); }
    void Escape()
    {
        UI_MESSAGE key(UI_KEY_EVENT);
        key.code = 0x011B;
        window->Event(&key);
    }
    std::pair<int32_t, int32_t> Sector(uint16_t slot) const
    {
        int32_t from = 0;
        int32_t to = 0;
        EXPECT_GE(gam2grp::GetAxisSector(GROUP, slot, from, to), 0);
        return {from, to};
    }
    // The loner under the pixel (made on first use, moved after).
    void PlaceLoner(XYPoint pixel)
    {
        const XYPoint at = window->PixelToMap(pixel.x, pixel.y);
        if (loner == nullptr)
            loner = &AddShip(LONER, mapworld::PLAYER, at.x, at.y, true);
        else
            mapworld::Place(*loner, at.x, at.y);
    }
    // The loner far outside the plot.
    void PutLonerAway() { mapworld::Place(*loner, centre.x - 100000, centre.y - 100000); }

    // The window's own panel button of the kind, in its tool bar.
    PanelButton* PanelOf(int16_t kind) const
    {
        for (UI_WIDGET* child = window->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
            if (auto* bar = dynamic_cast<UI_TOOL_BAR*>(child))
                for (UI_WIDGET* b = bar->First(); b != nullptr; b = static_cast<UI_WIDGET*>(b->next))
                    if (auto* panel = dynamic_cast<PanelButton*>(b); panel != nullptr && panel->Kind() == kind)
                        return panel;
        return nullptr;
    }
    PanelButton* AxisButton() const { return PanelOf(PANEL_AXIS_PICK); }
    // A click on the button, through the desktop as the mouse gives it.
    void ClickButton(const PanelButton& button)
    {
        const int32_t x = (button.screenRect.left + button.screenRect.right) / 2;
        const int32_t y = (button.screenRect.top + button.screenRect.bottom) / 2;
        session.Press(x, y);
        session.Release(x, y);
    }
    // Two clicks on the pixel, a tenth of a second apart.
    void DoubleClick(XYPoint at)
    {
        Press(at);
        Release(at);
        session.time.Advance(10);
        Press(at);
        Release(at);
    }

    RecordingStationButton station{3};
    RecordingStationButton airStation{5};
    Form_Window* window = nullptr;
    XYPoint centrePixel;
    mapworld::KindUnit* loner = nullptr;
};

TEST_F(FormEvents, APressOnAUnitBeatsEveryHandle)
{
    const int32_t r = RangeOfPixels(60);
    window->mRingRange[0] = r;
    const auto [from, to] = Sector(0);
    struct Case {
        const char* where;
        XYPoint pixel;
    };
    const Case cases[] = {
        {"another axis's ray", PixelAt(r, 120 * DEGREE)},
        {"the clockwise edge", PixelAt(r, to)},
        {"the anticlockwise edge", PixelAt(r, from)},
        {"a ring", PixelAt(r, 250 * DEGREE)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlaceLoner(c.pixel);
        gCurrentObjectID = 0;
        gSelectedObjects.Insert(new IDNode(CRUISE));
        window->mCurrentAxis = 0;
        Press(c.pixel);
        EXPECT_EQ(gCurrentObjectID, LONER);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(gSelectedObjects.First(), nullptr);
        EXPECT_EQ(window->mRingRange[0], r);
        // The loner keeps no station: the bridge's "no group" is kept as it comes.
        EXPECT_EQ(window->mCurrentAxis, static_cast<uint16_t>(gam2grp::NOT_A_GROUP));
        Release(c.pixel);
        PutLonerAway();
    }
}

TEST_F(FormEvents, PressesOnAxesRingsAndHiddenOverlays)
{
    const int32_t r = RangeOfPixels(60);
    const int32_t ring = RangeOfPixels(80);
    const auto [from, to] = Sector(0);
    struct Case {
        const char* what;
        uint16_t flags;
        uint16_t currentAxis;
        XYPoint pixel;
        uint16_t mode;
        uint16_t axisAfter;
        int32_t ringAfter;
    };
    const Case cases[] = {
        {"another axis's ray picks it", SHOW_ALL, 0, PixelAt(r, 120 * DEGREE), 0, 1, ring},
        {"the own ray falls through to the band", SHOW_ALL, 1, PixelAt(r, 120 * DEGREE), 18, 1, ring},
        {"clockwise edge", SHOW_ALL, 0, PixelAt(r, to), 14, 0, ring},
        {"anticlockwise edge", SHOW_ALL, 0, PixelAt(r, from), 16, 0, ring},
        {"a ring leaves its slot", SHOW_ALL, 0, PixelAt(ring, 250 * DEGREE), 10, 0, 0},
        {"axes hidden: no ray", SHOW_ALL & ~0x4, 0, PixelAt(r, 120 * DEGREE), 18, 0, ring},
        {"axes hidden: no edge", SHOW_ALL & ~0x4, 0, PixelAt(r, to), 18, 0, ring},
        {"rings hidden", SHOW_ALL & ~0x1, 0, PixelAt(ring, 250 * DEGREE), 18, 0, ring},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window->mShowFlags = c.flags;
        window->mCurrentAxis = c.currentAxis;
        window->mRingRange[0] = ring;
        Press(c.pixel);
        EXPECT_EQ(gMapMode, c.mode);
        EXPECT_EQ(window->mCurrentAxis, c.axisAfter);
        EXPECT_EQ(window->mRingRange[0], c.ringAfter);
        if (c.mode == 14 || c.mode == 16) {
            EXPECT_EQ(window->mAxisFrom, from);
            EXPECT_EQ(window->mAxisTo, to);
        }
        Escape();
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }
}

TEST_F(FormEvents, AMissingAxisStartsNoDrag)
{
    // The current slot is empty: its sector is unknown, so a press where
    // unset bearings (0) would put an edge must not start a drag whose
    // release would create the axis.
    delete group->axes[0];
    group->axes[0] = nullptr;
    for (const uint16_t current : {uint16_t{0}, uint16_t{2}, static_cast<uint16_t>(gam2grp::NOT_A_GROUP)}) {
        SCOPED_TRACE(current);
        window->mCurrentAxis = current;
        const XYPoint p = PixelAt(RangeOfPixels(60), 0);
        Press(p);
        EXPECT_EQ(gMapMode, 18);
        Drag(PixelAt(RangeOfPixels(60), 40 * DEGREE));
        Release(PixelAt(RangeOfPixels(60), 40 * DEGREE));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_FALSE(group->HasAxis(0));
        EXPECT_FALSE(group->HasAxis(2));
    }
}

TEST_F(FormEvents, AnAxisGoneDuringItsDragIsNotMadeAgain)
{
    const int32_t r = RangeOfPixels(60);
    const auto [from, to] = Sector(1);
    for (const uint16_t mode : {14, 13}) {
        SCOPED_TRACE(mode);
        group->SetAxisBearing(1, 120 * DEGREE);
        gam2grp::SetAxisWidth(GROUP, 1, 30 * DEGREE);
        window->mCurrentAxis = 1;
        if (mode == 14) {
            Press(PixelAt(r, to));
            ASSERT_EQ(gMapMode, 14);
        } else {
            // A turn under way (the handle's press is tested with the handle).
            gMapMode = 13;
            window->mDragCentre = centre;
            window->mAxisFrom = from;
            window->mAxisTo = to;
            window->mDragStart = window->mDragCurrent = NavVector(RangeOfPixels(100), 125 * DEGREE);
        }
        delete group->axes[1];
        group->axes[1] = nullptr;
        const XYPoint release = PixelAt(r, 160 * DEGREE);
        Drag(release);
        Release(release);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_FALSE(group->HasAxis(1));
    }
}

TEST_F(FormEvents, AClickLeftPendingOutsideThePlotDoesNotEatTheNextDrag)
{
    const XYPoint at(centrePixel.x + 60, centrePixel.y - 40);
    PlaceLoner(at);
    Press(at);
    ASSERT_EQ(gCurrentObjectID, LONER);
    Release(XYPoint(window->GetClientRegion()->right + 50, at.y));   // outside the plot
    PutLonerAway();
    window->mCurrentAxis = 0;
    const int32_t r = RangeOfPixels(90);
    const auto [from, to] = Sector(0);
    Press(PixelAt(r, to));
    ASSERT_EQ(gMapMode, 14);
    const XYPoint release = PixelAt(r, 85 * DEGREE);
    Drag(release);
    Release(release);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(group->GetAxisWidth(0), NavMath::Real_Angle_Between(group->GetPosition(), 0, 60 * DEGREE));
}

TEST_F(FormEvents, EdgeDragsSetHalfWidthsClampedTo5And60Degrees)
{
    const int32_t r = RangeOfPixels(90);
    struct Case {
        bool clockwise;
        int32_t releaseBearing;   // degrees
        int32_t width;            // degrees; 0: the angle to the release point itself
    };
    const Case cases[] = {
        {true, 2, 5}, {true, 40, 0}, {true, 85, 60}, {false, 325, 0}, {false, 358, 5}, {false, 200, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.clockwise ? "clockwise " : "anticlockwise ") << c.releaseBearing);
        gam2grp::SetAxisWidth(GROUP, 0, 30 * DEGREE);
        const auto [from, to] = Sector(0);
        Press(PixelAt(r, c.clockwise ? to : from));
        ASSERT_EQ(gMapMode, c.clockwise ? 14 : 16);
        const XYPoint release = PixelAt(r, c.releaseBearing * DEGREE);
        Drag(release);
        Release(release);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        int32_t width = c.width * DEGREE;
        if (width == 0) {
            const int32_t b = VectorTo(release).bearing;
            width = b > 180 * DEGREE ? 360 * DEGREE - b : b;
        }
        EXPECT_EQ(group->GetAxisWidth(0), NavMath::Real_Angle_Between(group->GetPosition(), 0, width));
        EXPECT_EQ(group->GetAxisBearing(0), 0);
    }
}

TEST_F(FormEvents, TurningReleaseSetsTheSectorsMiddle)
{
    struct Case {
        int32_t from, to, start, current;   // degrees
        int32_t bearing;                    // degrees
    };
    const Case cases[] = {
        {100, 140, 120, 150, 150},   // turned 30 clockwise
        {350, 30, 10, 10, 10},       // spans north: the middle on the north side
        {340, 20, 0, 350, 350},      // spans north, turned back past it
        {80, 120, 100, 70, 70},
        {20, 60, 40, 0, 0},          // turned onto north
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to << " by " << c.current - c.start);
        window->mCurrentAxis = 1;
        gMapMode = 13;
        window->mDragCentre = centre;
        window->mAxisFrom = c.from * DEGREE;
        window->mAxisTo = c.to * DEGREE;
        window->mDragStart = NavVector(RangeOfPixels(100), c.start * DEGREE);
        window->mDragCurrent = NavVector(RangeOfPixels(100), c.current * DEGREE);
        Release(PixelAt(RangeOfPixels(100), c.current * DEGREE));
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(group->GetAxisBearing(1) % (360 * DEGREE), c.bearing * DEGREE);
    }
}

TEST_F(FormEvents, TheHandleTurnsOnlyAxesOtherThanTheFirst)
{
    const int32_t handle = ExpectedHandleRadius(*window, centre);
    ASSERT_GT(handle, RangeOfPixels(100));
    const XYPoint onHandle = PixelAt(handle, 130 * DEGREE);   // inside axis 1's sector
    window->mCurrentAxis = 1;
    Press(onHandle);
    ASSERT_EQ(gMapMode, 13);
    EXPECT_EQ(window->mDragStart.range, handle);
    const XYPoint turned = PixelAt(handle, 150 * DEGREE);
    Drag(turned);
    Release(turned);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_NEAR(group->GetAxisBearing(1), 140 * DEGREE, DEGREE);

    // Axis 0 is never turned; outside the sector the circle is no handle.
    for (const auto& [axis, bearing] : {std::pair{uint16_t{0}, 10 * DEGREE}, std::pair{uint16_t{1}, 200 * DEGREE}}) {
        window->mCurrentAxis = axis;
        Press(PixelAt(handle, bearing));
        EXPECT_EQ(gMapMode, 18) << axis;
        Escape();
    }
}

TEST_F(FormEvents, ARingDragFillsTheFirstFreeSlot)
{
    const int32_t q = RangeOfPixels(20);
    window->mRingRange[0] = q;
    window->mRingRange[1] = 0;
    window->mRingRange[2] = 3 * q;
    window->mRingRange[3] = 4 * q;
    Press(PixelAt(3 * q, 90 * DEGREE));
    ASSERT_EQ(gMapMode, 10);
    EXPECT_EQ(window->mRingRange[2], 0);
    Drag(PixelAt(2 * q, 90 * DEGREE));
    const XYPoint release = PixelAt(5 * q / 2, 45 * DEGREE);
    Drag(release);
    Release(release);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(window->mRingRange[0], q);
    EXPECT_EQ(window->mRingRange[1], VectorTo(release).range);
    EXPECT_EQ(window->mRingRange[2], 0);
    EXPECT_EQ(window->mRingRange[3], 4 * q);

    // No free slot: the dragged ring is placed nowhere.
    window->mRingRange[2] = 7 * q;
    gMapMode = 10;
    window->mDragCentre = centre;
    window->mDragCurrent = NavVector(q, 0);
    Release(release);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(window->mRingRange[1], VectorTo(release).range);
    EXPECT_EQ(window->mRingRange[2], 7 * q);
}

TEST_F(FormEvents, AStationDragSendsASelectToItsButton)
{
    struct Case {
        uint16_t waiting, dragging;
        RecordingStationButton* button;
        RecordingStationButton* other;
    };
    const Case cases[] = {{11, 12, &station, &airStation}, {22, 23, &airStation, &station}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        station.selects.clear();
        airStation.selects.clear();
        c.button->armed = 0;
        gMapMode = c.waiting;
        const XYPoint first = PixelAt(RangeOfPixels(40), 30 * DEGREE);
        const XYPoint second = PixelAt(RangeOfPixels(90), 70 * DEGREE);
        Press(first);
        ASSERT_EQ(gMapMode, c.dragging);
        EXPECT_EQ(window->mDragStart.range, VectorTo(first).range);
        Drag(second);
        Release(second);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        ASSERT_EQ(c.button->selects.size(), 1u);
        EXPECT_TRUE(c.button->selects[0].armed);
        EXPECT_EQ(c.button->selects[0].event.point.column, second.x);
        EXPECT_TRUE(c.other->selects.empty());
        // The box stays for the button's action.
        EXPECT_EQ(window->mDragStart.range, VectorTo(first).range);
        EXPECT_EQ(window->mDragStart.bearing, VectorTo(first).bearing);
        EXPECT_EQ(window->mDragCurrent.range, VectorTo(second).range);
        EXPECT_EQ(window->mDragCurrent.bearing, VectorTo(second).bearing);
    }
}

// The station button's pick takes the point pressed on the plot: the
// selected member's station moves so that its middle lies there, keeping
// its depth, and the button comes up. (A press began a selection instead,
// and only a band or a double click ran the pick, on whatever point an
// earlier pick had left.)
TEST_F(FormEvents, TheStationPickTakesThePointPressed)
{
    PanelButton* const pick = PanelOf(PANEL_STATION_PICK);
    ASSERT_NE(pick, nullptr);
    NavVector before1;
    NavVector before2;
    ASSERT_TRUE(gam2grp::GetStationRange(CRUISE_TWO, before1, before2));
    gCurrentObjectID = CRUISE_TWO;
    gPendingPicks.pickPoint = LatLonPoint(1, 1);   // an earlier pick's
    ClickButton(*pick);
    ASSERT_EQ(ArmedPickKind(), PANEL_STATION_PICK);
    ASSERT_TRUE(pick->IsDown());

    const XYPoint at(centrePixel.x + 150, centrePixel.y - 20);   // east of the group
    Press(at);
    Release(at);
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_FALSE(pick->IsDown());
    NavVector after1;
    NavVector after2;
    ASSERT_TRUE(gam2grp::GetStationRange(CRUISE_TWO, after1, after2));
    const NavVector aim = VectorTo(at);
    EXPECT_NEAR((after1.range + after2.range) / 2, aim.range, NM / 10);
    EXPECT_NEAR((after1.bearing + after2.bearing) / 2.0, aim.bearing, DEGREE);
    EXPECT_EQ(after2.range - after1.range, before2.range - before1.range);
    EXPECT_EQ(gCurrentObjectID, CRUISE_TWO);
}

// A station box waited for (the sector button down) takes the press before
// an armed point pick: the box is dragged and the pick stays armed for the
// next press.
TEST_F(FormEvents, AWaitingStationBoxComesBeforeAnArmedPointPick)
{
    PanelButton* const pick = PanelOf(PANEL_STATION_PICK);
    ASSERT_NE(pick, nullptr);
    gCurrentObjectID = CRUISE_TWO;
    ClickButton(*pick);
    ASSERT_EQ(ArmedPickKind(), PANEL_STATION_PICK);
    NavVector before1;
    NavVector before2;
    ASSERT_TRUE(gam2grp::GetStationRange(CRUISE_TWO, before1, before2));
    station.selects.clear();
    station.armed = 0;
    gMapMode = MAP_MODE_STATION_WAIT;

    const XYPoint first = PixelAt(RangeOfPixels(40), 30 * DEGREE);
    const XYPoint second = PixelAt(RangeOfPixels(90), 70 * DEGREE);
    Press(first);
    EXPECT_EQ(gMapMode, MAP_MODE_DRAG_STATION);
    Drag(second);
    Release(second);
    EXPECT_EQ(station.selects.size(), 1u);
    EXPECT_EQ(ArmedPickKind(), PANEL_STATION_PICK);
    EXPECT_TRUE(pick->IsDown());
    NavVector after1;
    NavVector after2;
    ASSERT_TRUE(gam2grp::GetStationRange(CRUISE_TWO, after1, after2));
    EXPECT_EQ(after1.range, before1.range);
    EXPECT_EQ(after2.range, before2.range);

    Press(second);   // the pick's own press now
    Release(second);
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_FALSE(pick->IsDown());
}

TEST_F(FormEvents, ABandOverTenPixelsSelectsAndCallsTheHookWithNoUnit)
{
    struct Case {
        int32_t width, height;
        bool selects;
    };
    const Case cases[] = {{11, 11, true}, {10, 40, false}, {40, 10, false}, {40, 40, true}, {-40, -40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const XYPoint start(centrePixel.x + 60, centrePixel.y + 60);
        const XYPoint end(start.x + c.width, start.y + c.height);
        // The loner in the band's middle where that lies out of the press's
        // pick square.
        const bool lonerInside = std::abs(c.width) > 20 && std::abs(c.height) > 20;
        PlaceLoner(XYPoint((start.x + end.x) / 2, (start.y + end.y) / 2));
        if (!lonerInside)
            PutLonerAway();
        PickCalls().clear();
        PickUnitHook = RecordPick;
        gCurrentObjectID = CRUISE;
        gSelectedObjects.DeleteAll();
        gSelectedObjects.Insert(new IDNode(CAP));
        Press(start);
        ASSERT_EQ(gMapMode, 18);
        Drag(end);
        Release(end);
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        if (c.selects) {
            EXPECT_EQ(gCurrentObjectID, 0);
            ASSERT_EQ(PickCalls().size(), 1u);
            EXPECT_EQ(PickCalls()[0].unitID, 0);
            EXPECT_EQ(PickCalls()[0].selection, lonerInside ? std::vector<uint16_t>{LONER} : std::vector<uint16_t>{});
        } else {
            EXPECT_EQ(gCurrentObjectID, CRUISE);
            EXPECT_TRUE(PickCalls().empty());
            ASSERT_NE(gSelectedObjects.First(), nullptr);
            EXPECT_EQ(gSelectedObjects.First()->GetKey(), CAP);
        }
        PutLonerAway();
    }
}

TEST_F(FormEvents, ASecondClickWithin49HundredthsCallsTheHook)
{
    const XYPoint at(centrePixel.x + 60, centrePixel.y - 40);
    PlaceLoner(at);
    PickUnitHook = RecordPick;
    const auto click = [&]() {
        Press(at);
        Release(at);
    };
    session.time.Set(13 * 360000);
    click();   // the first click may meet an earlier one: it only sets the clock apart
    session.time.Advance(200);
    click();
    PickCalls().clear();
    struct Case {
        int32_t after;
        bool calls;
    };
    // 50 apart is no double click and becomes the last click: 49 after it is.
    const Case cases[] = {{49, true}, {200, false}, {50, false}, {49, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        PickCalls().clear();
        session.time.Advance(c.after);
        click();
        EXPECT_EQ(gCurrentObjectID, LONER);
        ASSERT_EQ(PickCalls().size(), c.calls ? 1u : 0u);
        if (c.calls) {
            EXPECT_EQ(PickCalls()[0].unitID, LONER);
        }
    }
}

TEST_F(FormEvents, PressOnTheCurrentObjectReleaseOnAGroupJoinsIt)
{
    const XYPoint at(centrePixel.x + 60, centrePixel.y - 40);
    PlaceLoner(at);
    const XYPoint otherAt(centrePixel.x - 60, centrePixel.y + 40);
    const XYPoint otherMap = window->PixelToMap(otherAt.x, otherAt.y);
    AddShip(LONER + 1, mapworld::PLAYER, otherMap.x, otherMap.y, true);
    // Groups shown as groups: the group answers at its own point.
    window->SetDisplayOptions(window->GetDisplayOptions() | MapOption::GROUPS);
    const XYPoint groupAt = window->MapToPixel(centre);
    UI_MESSAGE probe(UI_CODE_RELEASE);
    probe.point = UI_POINT{groupAt.x, groupAt.y};
    ASSERT_EQ(game2ui::FindNearestObject(window->GetPickRect(probe), 0, window->GetDisplayOptions()), GROUP);
    struct Case {
        const char* where;
        XYPoint release;
        bool joins;
    };
    const Case cases[] = {{"a ship in no group", otherAt, false}, {"the group", groupAt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        gCurrentObjectID = 0;
        Press(at);
        ASSERT_EQ(gCurrentObjectID, LONER);
        Release(c.release);
        EXPECT_EQ(gam2grp::GetGroupID(LONER), c.joins ? GROUP : 0);
        EXPECT_EQ(gam2grp::GetGroupID(LONER + 1), 0);
        EXPECT_EQ(group->GetMemberStation(LONER) != nullptr, c.joins);
    }
}

TEST_F(FormEvents, EscapeEndsAnyDragAndThePick)
{
    for (const uint16_t mode : {10, 11, 13, 18, 22}) {
        SCOPED_TRACE(mode);
        gMapMode = mode;
        PickUnitHook = RecordPick;
        station.armed = 0;
        airStation.armed = 0;
        Escape();
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(station.armed, 1);
        EXPECT_EQ(airStation.armed, 1);
    }
}

TEST_F(FormEvents, TheAxisPickTiesTheCurrentAxisWhileTheWindowStands)
{
    PlaceLoner(XYPoint(centrePixel.x + 60, centrePixel.y + 60));
    RecordingStationButton asker(4);
    window->mCurrentAxis = 2;
    StartFormationAxisPick(*window, &asker);
    ASSERT_EQ(ArmedPickKind(), PANEL_AXIS_PICK);
    PickUnitHook(LONER, gSelectedObjects);
    EXPECT_TRUE(group->HasAxis(2));
    EXPECT_EQ(asker.selects.size(), 2u);
    EXPECT_EQ(PickUnitHook, nullptr);

    // The window closed while the pick waited: nothing is tied, the pick ends.
    delete group->axes[2];
    group->axes[2] = nullptr;
    asker.selects.clear();
    StartFormationAxisPick(*window, &asker);
    session.desktop.Remove(window);
    PickUnitHook(LONER, gSelectedObjects);
    EXPECT_FALSE(group->HasAxis(2));
    EXPECT_TRUE(asker.selects.empty());
    EXPECT_EQ(PickUnitHook, nullptr);
    session.desktop.Add(window);
}

// The pick slot names the window and the button that asked; only that
// button, or no button (Esc, the pick's own end), ends the pick, and a pick
// that took the slot since is left alone.
TEST_F(FormEvents, OnlyTheAskingButtonOrNoneEndsTheAxisPick)
{
    RecordingStationButton asker(4);
    RecordingStationButton other(4);
    struct Case {
        const char* what;
        bool taken;   // another pick took the slot, naming its own button
        const UI_WIDGET* ending;
        bool ends;
    };
    const Case cases[] = {
        {"the asking button", false, &asker, true},
        {"no button", false, nullptr, true},
        {"another button", false, &other, false},
        {"the slot taken by another pick", true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartFormationAxisPick(*window, &asker);
        EXPECT_EQ(gPickWindow, window);
        EXPECT_EQ(gPickControl, &asker);
        if (c.taken)
            ArmPick(*window, PANEL_STATION_PICK, PickAnswer::POINT, window, &other);
        const PickUnitRoutine armed = PickUnitHook;
        UI_WIDGET* const control = gPickControl;
        EndFormationAxisPick(c.ending);
        EXPECT_EQ(PickUnitHook, c.ends ? nullptr : armed);
        EXPECT_EQ(gPickWindow, c.ends ? nullptr : window);
        EXPECT_EQ(gPickControl, c.ends ? nullptr : control);
        EXPECT_TRUE(asker.selects.empty());
        DisarmPick();
    }
}

TEST_F(FormEvents, TheAxisButtonArmsThePickAndADoubleClickTiesTheCurrentAxis)
{
    const XYPoint at(centrePixel.x + 60, centrePixel.y + 60);
    PlaceLoner(at);
    PanelButton* const button = AxisButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(dynamic_cast<FormationAxisButton*>(button), nullptr);
    window->mCurrentAxis = 1;
    reports.Clear();
    ClickButton(*button);
    EXPECT_EQ(ArmedPickKind(), PANEL_AXIS_PICK);
    EXPECT_TRUE(button->IsDown());
    EXPECT_EQ(reports.posts, std::vector<std::string>{FormationAxisButton::PICK_TEXT});

    // The first click makes the loner current and keeps the axis to tie
    // (it used to become the loner's "no group"); the second ties it.
    Press(at);
    EXPECT_EQ(gCurrentObjectID, LONER);
    EXPECT_EQ(window->mCurrentAxis, 1);
    Release(at);
    session.time.Advance(10);
    Press(at);
    Release(at);
    ASSERT_TRUE(group->HasAxis(1));
    EXPECT_EQ(group->axes[1]->contactID, LONER);
    EXPECT_EQ(group->axes[0]->contactID, 0);
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_FALSE(button->IsDown());

    // The button arms the next pick at once.
    ClickButton(*button);
    EXPECT_EQ(ArmedPickKind(), PANEL_AXIS_PICK);
    EXPECT_TRUE(button->IsDown());
}

TEST_F(FormEvents, ASecondPressOrEscapeEndsTheAxisPickWithNothingTied)
{
    const XYPoint at(centrePixel.x + 60, centrePixel.y + 60);
    PlaceLoner(at);
    PanelButton* const button = AxisButton();
    ASSERT_NE(button, nullptr);
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "second press");
        window->mCurrentAxis = 1;
        ClickButton(*button);
        ASSERT_EQ(ArmedPickKind(), PANEL_AXIS_PICK);
        if (escape)
            Escape();
        else
            ClickButton(*button);
        EXPECT_EQ(PickUnitHook, nullptr);
        // Up and armed: its next press arms a pick again (after an Escape it
        // used to stay down and take that press as the end).
        EXPECT_FALSE(button->IsDown());
        EXPECT_EQ(button->armed, 1);
        DoubleClick(at);
        EXPECT_EQ(group->axes[1]->contactID, 0);
        // With no pick waiting the press takes the loner's own axis.
        EXPECT_EQ(window->mCurrentAxis, static_cast<uint16_t>(gam2grp::NOT_A_GROUP));
    }
}

TEST_F(FormEvents, TheAxisButtonStaysUpWhileAModeOrAnotherPickIsUnderWay)
{
    PanelButton* const button = AxisButton();
    ASSERT_NE(button, nullptr);
    struct Case {
        const char* what;
        uint16_t mode;
        PickUnitRoutine hook;
    };
    const Case cases[] = {{"a station box waits", 11, nullptr}, {"another pick waits", 0, RecordPick}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gMapMode = c.mode;
        PickUnitHook = c.hook;
        ClickButton(*button);
        EXPECT_FALSE(button->IsDown());
        EXPECT_EQ(PickUnitHook, c.hook);
        EXPECT_EQ(gMapMode, c.mode);
        gMapMode = MAP_MODE_NORMAL;
        PickUnitHook = nullptr;
    }
}

TEST_F(FormEvents, ClosingTheWindowEndsItsAxisPick)
{
    PanelButton* const button = AxisButton();
    ASSERT_NE(button, nullptr);
    ClickButton(*button);
    ASSERT_EQ(ArmedPickKind(), PANEL_AXIS_PICK);
    session.desktop.Remove(window);
    delete window;
    window = nullptr;
    EXPECT_EQ(PickUnitHook, nullptr);
}

// The target picks armed in a formation window (its keys are every map
// window's) and the window words that name the window that armed them.
class FormTargetPicks : public FormEvents {
protected:
    FormTargetPicks() : windowCalls(WindowCallsSeam().Get())
    {
        session.desktop.Add(new StandInMainWindow);   // refreshes the strips
        gCurrentObjectID = CRUISE;
        gSelectedObjects.DeleteAll();
        gSelectedObjects.Insert(new IDNode(SPRINT));
    }
    ~FormTargetPicks() override
    {
        EndPickMode();
        WindowCallsSeam().Set(windowCalls);
    }
    void AttackKey()
    {
        UI_MESSAGE key = LibraryKey(KEY_F2, 0, KB_CTRL_FLAG);
        window->Event(&key);
    }

    WindowCalls windowCalls;
};

// Esc in the window, or the window closing, gives up the attack pick it
// armed: the selection set aside comes back and no window word names the
// window any more (a later end of a pick used to refresh the closed one).
TEST_F(FormTargetPicks, EscapeOrClosingTheWindowGivesUpTheAttackPickItArmed)
{
    for (const bool close : {false, true}) {
        SCOPED_TRACE(close ? "closed" : "Escape");
        AttackKey();
        ASSERT_EQ(ArmedPickKind(), TARGET_PICK_ATTACK);
        ASSERT_EQ(gPickWindow, window);
        EXPECT_EQ(gSelectedObjects.First(), nullptr);
        if (close) {
            session.desktop.Remove(window);
            delete window;
            window = nullptr;
        } else {
            Escape();
        }
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gPickWindow, nullptr);
        EXPECT_EQ(gPickControl, nullptr);
        EXPECT_EQ(gCurrentObjectID, CRUISE);
        ASSERT_NE(gSelectedObjects.First(), nullptr);
        EXPECT_EQ(gSelectedObjects.First()->GetKey(), SPRINT);
        EXPECT_EQ(gSelectedObjects.First()->GetNext(), nullptr);
    }
}

// The axis button comes up when an attack pick takes the slot from its
// pick, or when Esc in another map window gives its pick up.
TEST_F(FormTargetPicks, TheAxisButtonComesUpWhenItsPickIsTakenOrGivenUpElsewhere)
{
    PanelButton* const button = AxisButton();
    ASSERT_NE(button, nullptr);
    for (const bool attack : {true, false}) {
        SCOPED_TRACE(attack ? "Ctrl+F2" : "Esc in a zoom window");
        EndPickMode();
        ClickButton(*button);
        ASSERT_EQ(ArmedPickKind(), PANEL_AXIS_PICK);
        ASSERT_TRUE(button->IsDown());
        if (attack)
            AttackKey();
        else
            GiveUpPick();   // what a zoom window's Esc does
        EXPECT_EQ(ArmedPickKind(), attack ? TARGET_PICK_ATTACK : 0);
        EXPECT_FALSE(button->IsDown());
        EXPECT_EQ(button->armed, 1);
    }
}

TEST_F(FormEvents, ShiftPressTogglesAUnitInTheSelection)
{
    const XYPoint at(centrePixel.x + 60, centrePixel.y - 40);
    PlaceLoner(at);
    gCurrentObjectID = CRUISE;
    struct Case {
        int32_t raw;
        bool selectedAfter;
    };
    // Right Shift, left Shift, and either as this platform reports it.
    const Case cases[] = {{0x1101, true}, {0x1102, false}, {0x1103, true}, {0x1103, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        Send(UI_MOUSE_EVENT, at, c.raw);
        EXPECT_EQ(gSelectedObjects.Find(LONER) != nullptr, c.selectedAfter);
    }
    // The current object itself is never toggled.
    gCurrentObjectID = LONER;
    Send(UI_MOUSE_EVENT, at, 0x1103);
    EXPECT_EQ(gSelectedObjects.Find(LONER), nullptr);
}

}  // namespace
