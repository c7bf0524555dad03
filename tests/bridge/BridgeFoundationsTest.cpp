// BridgeFoundationsTest.cpp: the Arena's tables for the windows with and
// without an Arena, the step length weapon fire reads once the bridge is
// installed, what the bridge's one entry fills, and the closing of the game
// windows through the window calls.
#include <gtest/gtest.h>

#include <vector>

#include "bridge/ArenaAccessors.h"
#include "bridge/BridgeFills.h"
#include "bridge/Notice.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/CoreCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/WeaponFireCalls.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/ArenaWorld.h"
#include "simulation/SimulationCalls.h"
#include "support/ScriptedInput.h"
#include "support/WindowSession.h"
#include "support/NoticeTaker.h"
#include "units/UnitsCalls.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WIDGET.h"
#include "world/WorldCalls.h"

namespace {

using arenaworld::ArenaWorld;

TEST(ArenaAccessors, WithoutAnArenaAnswerNull)
{
    ASSERT_EQ(gArena, nullptr);
    EXPECT_EQ(gam2arena::GetFirstSide(), nullptr);
    EXPECT_EQ(gam2arena::GetSideManager(), nullptr);
    EXPECT_EQ(gam2arena::GetUnitTable(), nullptr);
}

class ArenaTables : public ArenaWorld {};

TEST_F(ArenaTables, AnswerTheArenasOwn)
{
    EXPECT_EQ(gam2arena::GetSideManager(), &arena->GetSideManager());
    EXPECT_EQ(gam2arena::GetUnitTable(), &arena->GetUnitList());
    EXPECT_EQ(gam2arena::GetFirstSide(), nullptr);   // no side yet

    // The first side in identifier order, whatever order they came in.
    arena->GetSideManager().AddSide(new Side("Red", 2));
    arena->GetSideManager().AddSide(new Side("Blue", 1));
    AddUnit(7);
    ASSERT_NE(gam2arena::GetFirstSide(), nullptr);
    EXPECT_EQ(gam2arena::GetFirstSide()->GetID(), 1);
    EXPECT_EQ(gam2arena::GetUnitTable()->Find(7), gam2arena::FindUnit(7));

    arena.reset();
    EXPECT_EQ(gam2arena::GetSideManager(), nullptr);
    EXPECT_EQ(gam2arena::GetFirstSide(), nullptr);
}

// Weapon fire reads the Arena's step length while the Arena lives (it once
// read 0 until the bridge was installed, and no aircraft weapon had its step
// bonus).
TEST_F(ArenaTables, WeaponFireReadsTheArenasStepLength)
{
    EXPECT_EQ(WeaponFire::GetArenaStateWord(), 15);
    arena.reset();
    EXPECT_EQ(WeaponFire::GetArenaStateWord(), 0);
}

// The folder's one entry fills the start-up list's members and the map
// objects' alike: a start-up through it has the player side and view too.
TEST(BridgeSeams, FillTheStartupListAndTheMapObjects)
{
    const Seam<CoreCalls>::Override core(CoreCallsSeam(), CoreCalls{});
    const Seam<WorldCalls>::Override world(WorldCallsSeam(), WorldCalls{});
    const Seam<UnitsCalls>::Override units(UnitsCallsSeam(), UnitsCalls{});
    const Seam<EngagementCalls>::Override engagement(EngagementCallsSeam(), EngagementCalls{});
    const Seam<MissionsCalls>::Override missions(MissionsCallsSeam(), MissionsCalls{});
    const Seam<SimulationCalls>::Override simulation(SimulationCallsSeam(), SimulationCalls{});
    const Seam<WindowCalls>::Override windows(WindowCallsSeam(), WindowCalls{});
    InstallBridgeSeams();
    // The start-up list's.
    EXPECT_NE(CoreCallsSeam().Get().playSound, nullptr);
    // The map objects'.
    EXPECT_EQ(WorldCallsSeam().Get().getCurrentSideID, &Game2UI2_calls::GetCurrentSideID);
    EXPECT_NE(UnitsCallsSeam().Get().legValidForUnit, nullptr);
    EXPECT_NE(EngagementCallsSeam().Get().pointValidForType, nullptr);
    UninstallMapObjectCalls();
    UninstallBridgeFoundations();
}

// The mouse device of the test, and how many messages it had when the
// windows were closed (-1: not closed).
ScriptedDevice* gMouse = nullptr;
int gSentBeforeClose = -1;

TEST(CloseGameWindows, ClosesTheWindowsThenShowsTheBusyPointer)
{
    WindowSession session;
    gMouse = session.mouse;
    auto* const main = new NoticeTaker(NoticeCode::CLOSE_GAME_WINDOWS, [](const UI_MESSAGE&) {
        gSentBeforeClose = gMouse != nullptr ? static_cast<int>(gMouse->received.size()) : 0;
    });
    session.desktop.Add(main);
    gMouse->received.clear();
    gSentBeforeClose = -1;
    Scen2ui::CloseGameWindows();
    EXPECT_EQ(gSentBeforeClose, 0);   // the windows go first
    EXPECT_EQ(gMouse->received, std::vector<int32_t>{UI_POINTER_BUSY});

    // Without the main window nothing closes; the pointer is still set.
    session.desktop.Remove(main);
    gMouse->received.clear();
    gSentBeforeClose = -1;
    Scen2ui::CloseGameWindows();
    EXPECT_EQ(gSentBeforeClose, -1);
    EXPECT_EQ(gMouse->received, std::vector<int32_t>{UI_POINTER_BUSY});
    session.desktop.Add(main);

    // Without an input manager only the close.
    UI_INPUT_MANAGER* const manager = UI_WIDGET::inputManager;
    UI_WIDGET::inputManager = nullptr;
    gMouse->received.clear();
    Scen2ui::CloseGameWindows();
    EXPECT_EQ(gSentBeforeClose, 0);
    EXPECT_TRUE(gMouse->received.empty());

    UI_WIDGET::inputManager = manager;
    gMouse = nullptr;
}

}  // namespace
