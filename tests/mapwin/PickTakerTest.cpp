// PickTakerTest.cpp: a pick of a kind that no code of the map windows
// knows, armed by a test window for itself: a zoom window's clicks, Enter
// and Esc reach that window's own handler with its kind, whichever answer
// the pick asks of the map (a unit, a point, targets).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/PickTaker.h"
#include "core/IDList.h"
#include "support/ButtonPictures.h"
#include "support/ZoomEventWorld.h"
#include "windows/PendingPicks.h"
#include "world/Nav2Game.h"

namespace {

using namespace zoomworld;

constexpr uint16_t SHIP = 41;
constexpr uint16_t SECOND_SHIP = 42;
constexpr int16_t OWN_KIND = 77;   // no window but the test's takes it
constexpr int32_t KEY_ESCAPE = 0x011B;
constexpr int32_t KEY_ENTER = 0x1C0D;

// A map window with a pick of its own: it writes down each click and
// give-up handed to it, takes only `wanted` as its target, and ends its
// pick when it is given up, or at a click when endAtClick is set.
class OwnPickWindow : public StandInMap {
public:
    struct Placed {
        int16_t kind;
        uint16_t unitID;
        std::vector<uint16_t> selection;   // sorted
    };

    void OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection) override
    {
        std::vector<uint16_t> ids = IdsOf(selection);
        std::sort(ids.begin(), ids.end());
        placed.push_back({kind, unitID, ids});
        if (endAtClick)
            DisarmPick();
    }
    void OnPickAborted(int16_t kind) override
    {
        aborted.push_back(kind);
        DisarmPick();
    }
    bool PickTakesObject(int16_t kind, uint16_t objectID) override
    {
        return kind == OWN_KIND && objectID == wanted;
    }

    std::vector<Placed> placed;
    std::vector<int16_t> aborted;
    uint16_t wanted = 0;
    bool endAtClick = false;
};

class OwnPicks : public ZoomEventWorld {
protected:
    ~OwnPicks() override { DisarmPick(); }

    void Arm(PickAnswer answer) { ArmPick(taker, OWN_KIND, answer, &taker, &taker); }
    void Key(int32_t code)
    {
        UI_MESSAGE key(UI_KEY_EVENT);
        key.code = code;
        window->Event(&key);
    }

    OwnPickWindow taker;
};

// Answered with units: the selection rectangle hands the window no unit and
// the selection, a quick second click on the current unit hands it that
// unit, and Esc in the zoom window gives the pick up to the window, which
// ends it; the zoom window stays open.
TEST_F(OwnPicks, TheZoomWindowsRectangleDoubleClickAndEscReachTheArmingWindow)
{
    ShipAt(SHIP, Column(100), Line(100));
    ShipAt(SECOND_SHIP, Column(150), Line(140));
    session.time.Set(3 * 360000);
    Arm(PickAnswer::UNIT);

    Press(Column(60), Line(60));
    Drag(Column(200), Line(200));
    Release(Column(200), Line(200));
    ASSERT_EQ(taker.placed.size(), 1u);
    EXPECT_EQ(taker.placed[0].kind, OWN_KIND);
    EXPECT_EQ(taker.placed[0].unitID, 0);
    EXPECT_EQ(taker.placed[0].selection, (std::vector<uint16_t>{SHIP, SECOND_SHIP}));
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    ASSERT_TRUE(IsPickArmedFor(taker));   // the window left it armed

    gCurrentObjectID = SHIP;
    Click(Column(100), Line(100));
    session.time.Advance(100);
    Click(Column(100), Line(100));
    ASSERT_EQ(taker.placed.size(), 2u);
    EXPECT_EQ(taker.placed[1].kind, OWN_KIND);
    EXPECT_EQ(taker.placed[1].unitID, SHIP);

    Key(KEY_ESCAPE);
    EXPECT_EQ(taker.aborted, std::vector<int16_t>{OWN_KIND});
    EXPECT_FALSE(IsPickArmed());
    EXPECT_EQ(taker.placed.size(), 2u);
    session.Pump();
    EXPECT_EQ(session.desktop.First(), window);
}

// Answered with a point: a press hands the window the point pressed and
// the object there that its pick takes, or else the object found there
// (none on open sea); the press selects nothing.
TEST_F(OwnPicks, APointPickOfItsOwnKindTakesThePointAndTheObjectTheWindowWants)
{
    ShipAt(SHIP, Column(102), Line(100));
    ShipAt(SECOND_SHIP, Column(100), Line(100));
    struct Row {
        const char* name;
        uint16_t wanted;
        int32_t column, line;
        uint16_t unitID;
    };
    const Row rows[] = {
        {"none it takes: the object the search finds there", 0, 100, 100, SHIP},
        {"the object it takes, found after the other", SECOND_SHIP, 100, 100, SECOND_SHIP},
        {"open sea", SHIP, 300, 250, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        taker.placed.clear();
        taker.wanted = r.wanted;
        taker.endAtClick = true;
        gCurrentObjectID = 0;
        gSelectedObjects.DeleteAll();
        Arm(PickAnswer::POINT);
        Press(Column(r.column), Line(r.line));
        ASSERT_EQ(taker.placed.size(), 1u);
        EXPECT_EQ(taker.placed[0].kind, OWN_KIND);
        EXPECT_EQ(taker.placed[0].unitID, r.unitID);
        EXPECT_EQ(gPendingPicks.pickPoint, Nav2Game::XYToLatLon(MapAt(Column(r.column), Line(r.line))));
        EXPECT_EQ(gCurrentObjectID, 0);
        EXPECT_EQ(gSelectedObjects.First(), nullptr);
        EXPECT_FALSE(IsPickArmed());
        Release(Column(r.column), Line(r.line));
    }
}

// Answered with targets: presses put the object the window takes in the
// selection, the ordering unit staying current, and Enter hands the window
// that unit and the selection.
TEST_F(OwnPicks, ATargetPickOfItsOwnKindCollectsWhatTheWindowTakesUntilEnter)
{
    ShipAt(SHIP, Column(100), Line(100));
    ShipAt(SECOND_SHIP, Column(200), Line(100));
    gCurrentObjectID = SHIP;
    gSelectedObjects.DeleteAll();
    taker.wanted = SECOND_SHIP;
    taker.endAtClick = true;
    Arm(PickAnswer::TARGETS);

    Click(Column(200), Line(100));
    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(IdsOf(gSelectedObjects), std::vector<uint16_t>{SECOND_SHIP});
    EXPECT_TRUE(taker.placed.empty());

    Key(KEY_ENTER);
    ASSERT_EQ(taker.placed.size(), 1u);
    EXPECT_EQ(taker.placed[0].kind, OWN_KIND);
    EXPECT_EQ(taker.placed[0].unitID, SHIP);
    EXPECT_EQ(taker.placed[0].selection, std::vector<uint16_t>{SECOND_SHIP});
    EXPECT_FALSE(IsPickArmed());
}

// A window that arms its next pick as it answers one keeps that pick: the
// slot does not empty itself after the answer. A window closed with its
// pick armed takes the pick along, so that no click reaches it once gone.
TEST_F(OwnPicks, APickArmedWhileAnsweringStaysAndAClosedWindowsPickEnds)
{
    struct Rearming : OwnPickWindow {
        void OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection) override
        {
            OwnPickWindow::OnPickPlaced(kind, unitID, selection);
            if (kind == OWN_KIND)
                ArmPick(*this, OWN_KIND + 1, PickAnswer::UNIT, this, this);
        }
    };
    auto* const rearming = new Rearming;
    ArmPick(*rearming, OWN_KIND, PickAnswer::UNIT, rearming, rearming);
    CallPickUnitHook(SHIP, gSelectedObjects);
    EXPECT_EQ(rearming->placed.size(), 1u);
    EXPECT_EQ(ArmedPickKind(), OWN_KIND + 1);
    EXPECT_TRUE(IsPickArmedFor(*rearming));

    delete rearming;
    EXPECT_FALSE(IsPickArmed());
    EXPECT_EQ(gPickWindow, nullptr);
    EXPECT_EQ(gPickControl, nullptr);
    CallPickUnitHook(SHIP, gSelectedObjects);   // reaches nobody
}

}  // namespace
