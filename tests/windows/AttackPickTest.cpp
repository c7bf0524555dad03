// AttackPickTest.cpp: the selection saved while the player picks targets,
// its restore by Esc, the two routines that end a pick: the attack order
// or the rearming order they give, the arming window's refresh, and ending
// twice; the commands that arm and finish the picks, and the attack order
// they give opening the allocation window.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "core/CoreCalls.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "simulation/AttackEvents.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/SimulationCalls.h"
#include "support/ButtonPictures.h"
#include "support/MissionsCallsGroups.h"
#include "support/RecordedSounds.h"
#include "support/ScenarioWordsSet.h"
#include "support/SimulationCallsGroups.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/AttackPick.h"
#include "windows/DataButton.h"
#include "windows/PendingPicks.h"
#include "windows/WeaponAllocationWindow.h"
#include "world/Game2UI2.h"

namespace {

using namespace mapworld;

constexpr uint16_t SHIP = 5;
constexpr uint16_t ESCORT = 6;
constexpr uint16_t TARGET = 50;
constexpr uint32_t COMMAND_SOUND = 0x7000A;

// A child of the window that armed a pick, counting the times it is told to
// draw itself again: the window's refreshes.
class RedisplayCounter : public UI_WINDOW {
public:
    RedisplayCounter() : UI_WINDOW(0, 0, 5, 5, 0, 0) {}
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type != UI_CODE_REDISPLAY)
            return UI_WINDOW::Event(event);
        ++redisplays;
        return event->type;
    }

    int redisplays = 0;
};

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
// contact; 5 current with 5 and 6 selected. The sounds and the message log's
// lines are recorded; the arming window holds a child that counts its
// refreshes, which the tests of them look for with a desktop present.
class Picks : public MapWorld {
protected:
    Picks()
    {
        AddShip(SHIP, PLAYER, 0, 0, true).SetPath(new PositionNode(LatLonPoint(10, 20)));
        AddShip(ESCORT, PLAYER, 0, 0, true);
        AddShip(TARGET, ENEMY, 30, 30, false);
        AddContact(TARGET, 30, 30);
        refreshes = new RedisplayCounter;
        window.Add(refreshes);
        ClearInterfaceSelection();
        gCurrentObjectID = SHIP;
        Select({SHIP, ESCORT});
        Game2UI2::SetCurrentSideID(PLAYER);
        gMapMode = MAP_MODE_NORMAL;
        SetReplenishPartner(0);
        RecordedSounds().clear();
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, RecordSound);
        // The side lets the escort be ordered with the ship, as it does a
        // unit in one of its missions.
        EngagementCalls contacts = EngagementCallsSeam().Get();
        contacts.canSelectUnit = [](uint16_t, uint16_t id) { return id == ESCORT; };
        contactCalls.emplace(EngagementCallsSeam(), contacts);
        SideRelations::NoteChange();
    }
    ~Picks() override
    {
        contactCalls.reset();
        SideRelations::NoteChange();
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        SetReplenishPartner(0);
        gMapMode = MAP_MODE_NORMAL;
        DisarmPick();
        gPendingPicks.savedSelection.DeleteAll();
        gPendingPicks.savedUnitID = 0;
        ClearInterfaceSelection();
    }

    // What a window does to arm a pick.
    void Arm(int16_t kind)
    {
        ArmPick(window, kind, PickAnswer::TARGETS, &window, &window);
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

    static const AttackEvent* QueuedAttack()
    {
        return static_cast<const AttackEvent*>(gam2arena::FindEvent(nullptr, EventCode::ATTACK));
    }

    StandInMap window;
    RedisplayCounter* refreshes = nullptr;   // owned by window
    SoundPlayer previousPlayer = nullptr;
    std::optional<Seam<EngagementCalls>::Override> contactCalls;
};

TEST_F(Picks, EscAfterArmingRestoresTheSelectionTheUnitAndItsPath)
{
    Arm(TARGET_PICK_ATTACK);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    // The player clicks about, then presses Esc in a map window.
    gCurrentObjectID = TARGET;
    Select({TARGET});
    RestoreSelection(gSelectedObjects, &gCurrentObjectID);
    DisarmPick();

    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(IDs(gSelectedObjects), (std::vector<uint16_t>{SHIP, ESCORT}));
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentPath->GetPosition(), LatLonPoint(10, 20));
    EXPECT_NE(gCurrentPath, gam2arena::FindUnit(SHIP)->GetPath());   // a copy
    EXPECT_EQ(QueuedOf(EventCode::ATTACK), 0u);
}

TEST_F(Picks, TheAttackPickOrdersTheAttackAndPutsTheSelectionBack)
{
    WindowSession session;
    Arm(TARGET_PICK_ATTACK);
    Select({TARGET});
    PickUnitHook(gCurrentObjectID, gSelectedObjects);

    ASSERT_EQ(QueuedOf(EventCode::ATTACK), 1u);
    const auto* attack = static_cast<const AttackEvent*>(gam2arena::FindEvent(nullptr, EventCode::ATTACK));
    EXPECT_EQ(IDs(attack->GetTargets()), (std::vector<uint16_t>{TARGET}));
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gPickWindow, nullptr);
    EXPECT_EQ(gPickControl, nullptr);
    EXPECT_EQ(refreshes->redisplays, 1);
    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(IDs(gSelectedObjects), (std::vector<uint16_t>{SHIP, ESCORT}));
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentPath->GetPosition(), LatLonPoint(10, 20));   // the saved unit's path
}

TEST_F(Picks, EndingTwiceRefreshesOnceAndOnlyEmptiesTheSlotAgain)
{
    WindowSession session;
    struct Case {
        const char* name;
        int16_t kind;
        PickUnitRoutine routine;
        uint8_t order;
    };
    const Case cases[] = {
        {"attack", TARGET_PICK_ATTACK, &EndAttackPick, EventCode::ATTACK},
        {"rearming", TARGET_PICK_REPLENISH, &EndOrderPick, EventCode::REPLENISH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        refreshes->redisplays = 0;
        Arm(c.kind);
        Select({TARGET});
        c.routine(SHIP, gSelectedObjects);
        const size_t orders = QueuedOf(c.order);
        EXPECT_GE(orders, 1u);
        // A stale slot, as a second press finds it: armed, no window named.
        ArmPick(window, c.kind, PickAnswer::TARGETS, nullptr, nullptr);
        c.routine(SHIP, gSelectedObjects);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(refreshes->redisplays, 1);
        EndPickMode();
        EXPECT_EQ(refreshes->redisplays, 1);
    }
}

// With no desktop nothing is on screen: the pick ends without a refresh.
TEST_F(Picks, WithoutADesktopThePickEndsWithNoRefresh)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    Arm(TARGET_PICK_ATTACK);
    Select({TARGET});
    PickUnitHook(gCurrentObjectID, gSelectedObjects);
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gPickWindow, nullptr);
    EXPECT_EQ(gPickControl, nullptr);
    EXPECT_EQ(refreshes->redisplays, 0);
}

TEST_F(Picks, TheSavedSelectionIsACopy)
{
    SaveSelection(gSelectedObjects, SHIP);
    Select({TARGET});
    EXPECT_EQ(IDs(gPendingPicks.savedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    SaveSelection(gPendingPicks.savedSelection, ESCORT);   // saving the saved list itself keeps it
    EXPECT_EQ(IDs(gPendingPicks.savedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    RestoreSelection(gPendingPicks.savedSelection, nullptr);
    EXPECT_EQ(IDs(gPendingPicks.savedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    EXPECT_EQ(gCurrentPath, nullptr);   // the escort has no path
}

// The attack and replenishment commands arm their picks: the window and
// control words, the kind armed for the window, the selection set aside with the
// current unit and emptied, the unit to be rearmed remembered, and the
// player told what to do next.
TEST_F(Picks, TheCommandArmsThePickItNames)
{
    struct Row {
        const char* name;
        int16_t kind;
        const char* text;
        uint16_t partner;
    };
    const Row rows[] = {
        {"attack", TARGET_PICK_ATTACK, ATTACK_PICK_TEXT, 0},
        {"replenishment", TARGET_PICK_REPLENISH, REPLENISH_PICK_TEXT, SHIP},
    };
    UI_WINDOW control(0, 0, 10, 10, 0, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SetReplenishPartner(0);
        gCurrentObjectID = SHIP;
        Select({SHIP, ESCORT});
        reports.Clear();
        RecordedSounds().clear();
        PressPickCommand(r.kind, window, &control);
        EXPECT_EQ(ArmedPickKind(), r.kind);
        EXPECT_TRUE(IsPickArmedFor(window));
        EXPECT_EQ(gPickWindow, &window);
        EXPECT_EQ(gPickControl, &control);
        EXPECT_EQ(gPendingPicks.savedUnitID, SHIP);
        EXPECT_EQ(IDs(gPendingPicks.savedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
        EXPECT_EQ(gSelectedObjects.First(), nullptr);
        EXPECT_EQ(gCurrentObjectID, SHIP);   // the unit that gives the order
        EXPECT_EQ(GetReplenishPartner(), r.partner);
        EXPECT_EQ(reports.posts, std::vector<std::string>{r.text});
        EXPECT_EQ(RecordedSounds(), std::vector<uint32_t>{COMMAND_SOUND});
        EndPickMode();
    }
}

TEST_F(Picks, TheCommandWantsOneOfThePlayersUnitsOnAMapInNoMode)
{
    struct Row {
        const char* name;
        uint16_t current;
        uint16_t mode;
        std::vector<std::string> posts;
    };
    const Row rows[] = {
        {"nothing current", 0, MAP_MODE_NORMAL, {PICK_NEEDS_UNIT_TEXT}},
        {"a contact current", TARGET, MAP_MODE_NORMAL, {PICK_NEEDS_UNIT_TEXT}},
        {"a path being plotted", SHIP, 2, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        for (const int16_t kind : {TARGET_PICK_ATTACK, TARGET_PICK_REPLENISH}) {
            reports.Clear();
            gCurrentObjectID = r.current;
            gMapMode = r.mode;
            Select({ESCORT});
            PressPickCommand(kind, window, &window);
            EXPECT_EQ(PickUnitHook, nullptr);
            EXPECT_EQ(gPickWindow, nullptr);
            EXPECT_EQ(IDs(gSelectedObjects), std::vector<uint16_t>{ESCORT});
            EXPECT_EQ(reports.posts, r.posts);
        }
    }
}

// The units selected when the attack was ordered attack the contacts picked
// (the order used to go without attackers, and the attack order said "No
// Attacking Units were selected"), whether the command is pressed again or
// the pick is finished as Enter finishes it.
TEST_F(Picks, FinishingTheAttackPickOrdersTheSavedUnitsAgainstThePickedContacts)
{
    struct Row {
        const char* name;
        bool pressAgain;
    };
    for (const Row& r : {Row{"pressed again", true}, Row{"finished", false}}) {
        SCOPED_TRACE(r.name);
        gam2arena::RemoveUnitEvents(0, EventCode::ATTACK);   // an attack order has no subject
        gCurrentObjectID = SHIP;
        Select({SHIP, ESCORT});
        PressPickCommand(TARGET_PICK_ATTACK, window, &window);
        Select({TARGET, ESCORT});   // an own unit picked too is no target
        if (r.pressAgain)
            PressPickCommand(TARGET_PICK_ATTACK, window, &window);
        else
            EXPECT_TRUE(FinishTargetPick());
        ASSERT_EQ(QueuedOf(EventCode::ATTACK), 1u);
        EXPECT_EQ(IDs(QueuedAttack()->GetAttackers()), (std::vector<uint16_t>{SHIP, ESCORT}));
        EXPECT_EQ(IDs(QueuedAttack()->GetTargets()), std::vector<uint16_t>{TARGET});
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gCurrentObjectID, SHIP);
        EXPECT_EQ(IDs(gSelectedObjects), (std::vector<uint16_t>{SHIP, ESCORT}));
        EXPECT_FALSE(FinishTargetPick());   // nothing armed any more
    }
}

TEST_F(Picks, AUnitGoneBeforeTheEndOrdersNothingAndGivesTheSelectionBack)
{
    struct Row {
        const char* name;
        int16_t kind;
        uint8_t order;
    };
    const Row rows[] = {
        {"attack", TARGET_PICK_ATTACK, EventCode::ATTACK},
        {"replenishment", TARGET_PICK_REPLENISH, EventCode::REPLENISH},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        if (gam2arena::FindUnit(SHIP) == nullptr)
            AddShip(SHIP, PLAYER, 0, 0, true);
        gCurrentObjectID = SHIP;
        Select({SHIP, ESCORT});
        PressPickCommand(r.kind, window, &window);
        Select({TARGET, ESCORT});
        Unit* const ship = gam2arena::FindUnit(SHIP);
        arena->GetUnitList().Remove(ship);
        delete ship;
        EXPECT_TRUE(FinishTargetPick());
        EXPECT_EQ(QueuedOf(r.order), 0u);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gPickWindow, nullptr);
        EXPECT_EQ(gCurrentObjectID, 0);   // the saved unit is gone too
        EXPECT_EQ(IDs(gSelectedObjects), (std::vector<uint16_t>{SHIP, ESCORT}));
    }
}

// The unit current when the replenishment was ordered is rearmed from the
// first of the player's units picked (the order used to rearm it from its
// own magazines whatever was picked); with none picked it rearms from its
// own.
TEST_F(Picks, TheReplenishmentTakesThePickedUnitAsSupplier)
{
    struct Row {
        const char* name;
        std::initializer_list<uint16_t> picked;
        uint16_t supplier;
    };
    const Row rows[] = {
        {"the escort picked", {ESCORT}, ESCORT},
        {"nothing picked", {}, 0},
        {"only a contact picked", {TARGET}, 0},
        {"the unit itself and a contact", {SHIP, TARGET}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        gam2arena::RemoveUnitEvents(SHIP, EventCode::REPLENISH);
        gCurrentObjectID = SHIP;
        Select({SHIP});
        PressPickCommand(TARGET_PICK_REPLENISH, window, &window);
        Select(r.picked);
        PressPickCommand(TARGET_PICK_REPLENISH, window, &window);
        ASSERT_EQ(QueuedOf(EventCode::REPLENISH), 1u);
        const auto* order =
            static_cast<const ReplenishEvent*>(gam2arena::FindEvent(nullptr, EventCode::REPLENISH));
        EXPECT_EQ(order->GetSubject(), SHIP);
        EXPECT_EQ(order->GetSupplierID(), r.supplier);
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gCurrentObjectID, SHIP);
    }
}

// A pick armed before gives way to the command; an attack pick's selection
// comes back first.
TEST_F(Picks, ACommandTakesTheSlotFromAPickArmedBefore)
{
    PressPickCommand(TARGET_PICK_ATTACK, window, &window);
    Select({TARGET});
    PressPickCommand(TARGET_PICK_REPLENISH, window, &window);
    EXPECT_EQ(ArmedPickKind(), TARGET_PICK_REPLENISH);
    EXPECT_EQ(IDs(gPendingPicks.savedSelection), (std::vector<uint16_t>{SHIP, ESCORT}));
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(QueuedOf(EventCode::ATTACK), 0u);
}

// The attack order given by the pick opens the allocation window on the
// attackers and the targets picked, through the windows' own answer to the
// simulation, which then gives the pointer back.
TEST_F(Picks, TheAttackOrderOpensTheAllocationWindowOnTheUnitsAndTargets)
{
    WindowSession session;
    SimulationCalls attack = simulationcalls::WithoutAttackCalls(SimulationCallsSeam().Get());
    attack.allocateWeapons = &ui2game_calls::AllocateWeapons;
    std::optional<Seam<SimulationCalls>::Override> attackOverride(std::in_place, SimulationCallsSeam(), attack);
    const ScenarioWordsSet flags(SCENARIO_ALLOCATION_NOT_MODAL);   // no loop of its own

    PressPickCommand(TARGET_PICK_ATTACK, window, &window);
    Select({TARGET});
    PressPickCommand(TARGET_PICK_ATTACK, window, &window);
    ASSERT_EQ(QueuedOf(EventCode::ATTACK), 1u);
    gMapMode = MAP_MODE_BUSY;
    EXPECT_FALSE(gam2arena::FindEvent(nullptr, EventCode::ATTACK)->HandleEvent());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);

    WeaponAllocationWindow* const opened = FindWeaponAllocationWindow();
    ASSERT_NE(opened, nullptr);
    const auto values = [](UI_LIST_BOX* list) {
        std::vector<intptr_t> found;
        for (UI_WIDGET* item = list->First(); item != nullptr; item = AsWidget(item->next))
            found.push_back(static_cast<DataButton*>(item)->Data());
        return found;
    };
    EXPECT_EQ(values(opened->AttackerList()), (std::vector<intptr_t>{SHIP, ESCORT}));
    EXPECT_EQ(values(opened->TargetList()), std::vector<intptr_t>{TARGET});

    session.desktop.Remove(opened);
    delete opened;
    attackOverride.reset();
    gLastAttackers.DeleteAll();
}

}  // namespace
