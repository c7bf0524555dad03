// AttackPickTest.cpp: the selection saved while the player picks targets,
// its restore by Esc, and the two routines that end a pick: the attack order
// or the rearming order they give, the arming window's refresh, and ending
// twice.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/WindowCalls.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "simulation/AttackEvents.h"
#include "units/PositionNode.h"
#include "widgets/UI_WINDOW.h"
#include "windows/AttackPick.h"

namespace {

using namespace mapworld;

constexpr uint16_t SHIP = 5;
constexpr uint16_t ESCORT = 6;
constexpr uint16_t TARGET = 50;

std::vector<UI_WIDGET*>& Refreshed()
{
    static std::vector<UI_WIDGET*> windows;
    return windows;
}

std::vector<uint16_t> IDs(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    return ids;
}

void Select(std::initializer_list<uint16_t> ids)
{
    gSelectedObjects.DeleteAll();
    for (const uint16_t id : ids)
        gSelectedObjects.Insert(new IDNode(id));
}

// Blue's ships 5 (with a planned path) and 6, Red's ship 50 held as a
// contact; 5 current with 5 and 6 selected. The pick's window refreshes are
// recorded.
class Picks : public MapWorld {
protected:
    Picks() : window(0, 0, 50, 50, 0, 0)
    {
        AddShip(SHIP, PLAYER, 0, 0, true).SetPath(new PositionNode(LatLonPoint(10, 20)));
        AddShip(ESCORT, PLAYER, 0, 0, true);
        AddShip(TARGET, ENEMY, 30, 30, false);
        AddContact(TARGET, 30, 30);
        WindowCalls calls = GetWindowCalls();
        calls.refreshChildWindows = [](UI_WIDGET* w) { Refreshed().push_back(w); };
        SetWindowCalls(calls);
        Refreshed().clear();
        ClearInterfaceSelection();
        gCurrentObjectID = SHIP;
        Select({SHIP, ESCORT});
    }
    ~Picks() override
    {
        PickUnitHook = nullptr;
        gPickWindow = nullptr;
        gPickControl = nullptr;
        gSavedSelection.DeleteAll();
        gSavedUnitID = 0;
        ClearInterfaceSelection();
    }

    // What a window does to arm a pick.
    void Arm(PickUnitRoutine routine)
    {
        gPickWindow = &window;
        gPickControl = &window;
        PickUnitHook = routine;
        SaveSelection(gSelectedObjects, gCurrentObjectID);
        gSelectedObjects.DeleteAll();
    }

    static size_t QueuedOf(uint8_t code)
    {
        size_t count = 0;
        for (Event* e = gam2arena::FindEvent(nullptr, code); e != nullptr; e = gam2arena::FindEvent(e, code))
            ++count;
        return count;
    }

    UI_WINDOW window;
};

TEST_F(Picks, EscAfterArmingRestoresTheSelectionTheUnitAndItsPath)
{
    Arm(&EndAttackPick);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    // The player clicks about, then presses Esc in a map window.
    gCurrentObjectID = TARGET;
    Select({TARGET});
    RestoreSelection(gSelectedObjects, &gCurrentObjectID);
    PickUnitHook = nullptr;

    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(IDs(gSelectedObjects), (std::vector<uint16_t>{SHIP, ESCORT}));
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentPath->GetPosition(), LatLonPoint(10, 20));
    EXPECT_NE(gCurrentPath, gam2arena::FindUnit(SHIP)->GetPath());   // a copy
    EXPECT_EQ(QueuedOf(EventCode::ATTACK), 0u);
}

TEST_F(Picks, TheAttackPickOrdersTheAttackAndPutsTheSelectionBack)
{
    Arm(&EndAttackPick);
    Select({TARGET});
    PickUnitHook(gCurrentObjectID, gSelectedObjects);

    ASSERT_EQ(QueuedOf(EventCode::ATTACK), 1u);
    const auto* attack = static_cast<const AttackEvent*>(gam2arena::FindEvent(nullptr, EventCode::ATTACK));
    EXPECT_EQ(IDs(attack->GetTargets()), (std::vector<uint16_t>{TARGET}));
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gPickWindow, nullptr);
    EXPECT_EQ(gPickControl, nullptr);
    EXPECT_EQ(Refreshed(), (std::vector<UI_WIDGET*>{&window}));
    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(IDs(gSelectedObjects), (std::vector<uint16_t>{SHIP, ESCORT}));
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentPath->GetPosition(), LatLonPoint(10, 20));   // the saved unit's path
}

TEST_F(Picks, EndingTwiceRefreshesOnceAndOnlyEmptiesTheSlotAgain)
{
    struct Case {
        const char* name;
        PickUnitRoutine routine;
        uint8_t order;
    };
    const Case cases[] = {
        {"attack", &EndAttackPick, EventCode::ATTACK},
        {"rearming", &EndOrderPick, EventCode::REPLENISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Refreshed().clear();
        Arm(c.routine);
        Select({TARGET});
        c.routine(SHIP, gSelectedObjects);
        const size_t orders = QueuedOf(c.order);
        EXPECT_GE(orders, 1u);
        PickUnitHook = c.routine;   // a stale slot, as a second press finds it
        c.routine(SHIP, gSelectedObjects);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(Refreshed().size(), 1u);
        EndPickMode();
        EXPECT_EQ(Refreshed().size(), 1u);
    }
}

TEST_F(Picks, TheSavedSelectionIsACopy)
{
    SaveSelection(gSelectedObjects, SHIP);
    Select({TARGET});
    EXPECT_EQ(IDs(gSavedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    SaveSelection(gSavedSelection, ESCORT);   // saving the saved list itself keeps it
    EXPECT_EQ(IDs(gSavedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    RestoreSelection(gSavedSelection, nullptr);
    EXPECT_EQ(IDs(gSavedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    EXPECT_EQ(gCurrentPath, nullptr);   // the escort has no path
}

}  // namespace
