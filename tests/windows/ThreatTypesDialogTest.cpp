// ThreatTypesDialogTest.cpp: the threat types dialog on real windows: the
// bit of each toggle against the captions of its table, the unit form (the
// mask shown and set, the path checked anew against it, NZ kept, a unit
// without a path or gone), the zone
// form over the player's zone list (retyped, deleted, nothing made, NZ
// dropped with its message, the title), and the polygon copy freed once
// whichever way the dialog ends (the sanitizers' build checks the frees).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/ThreatZones.h"
#include "core/CommandMessage.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/gam2arena.h"
#include "support/ButtonByText.h"
#include "support/PathCheck.h"
#include "support/PathThrough.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "units/Nav2Game.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowState.h"
#include "windows/ThreatTypesDialog.h"
#include "windows/WindowLookup.h"
#include "world/AreaPolygonList.h"
#include "world/Game2UI2.h"
#include "world/MapTestSupport.h"
#include "world/game2ui.h"

namespace {

using namespace mapworld;
using maptest::At;

constexpr uint16_t SHIP = 41;
constexpr uint32_t SHIP_THREAT_A = 0x10;

std::vector<LatLonPoint> Positions(const PositionNode* node)
{
    std::vector<LatLonPoint> points;
    for (; node != nullptr; node = node->GetNext())
        points.push_back(node->GetPosition());
    return points;
}

// A chain of nodes at the corners of a small square, or of n points in a row.
PositionNode* Chain(int n)
{
    std::vector<LatLonPoint> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(100 + 100 * (i / 2), 100 + 100 * ((i + i / 2) % 2));
    return PathThrough(points);
}

// Blue's ship 41 at sea at 10.5N 20.5E, its zone 1 of type SHIP_THREAT_A,
// the zone title in the resources; the bridge's path and zone calls
// installed over the sea map.
class ThreatTypes : public MapWorld {
protected:
    ThreatTypes()
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x7D, "Select the Threat Types of This Zone");   // 36 characters
        texts.AddText(0xC2, "Zone");   // a new zone's name
        tree.Folder("RES");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        loader = InstallResourceLoader(tree);

        AddShip(SHIP, PLAYER, 0, 0, true).SetPosition(At(10.5, 20.5));
        PositionNode* outline = Chain(4);
        EXPECT_EQ(player->GetThreatZones()->Add(SHIP_THREAT_A, outline), 1);
        DeletePositionNodes(&outline);
        ClearInterfaceSelection();
        gZoneEdited = 0;
    }
    ~ThreatTypes() override
    {
        // Windows left open go with the desktop, their commands with them.
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        ClearInterfaceSelection();
        gZoneEdited = 0;
        TheResourceLoader = previousLoader;
    }

    ItemTableWindow* Window()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    // The mask the window's toggles show.
    uint32_t Shown()
    {
        uint32_t mask = 0;
        int32_t toggle = 0;
        for (const ItemTableWindow::Item& item : Window()->Items())
            if (item.object->status & UI_STATUS_SELECTED)
                mask |= ThreatTypeBit(toggle++);
            else
                ++toggle;
        return mask;
    }
    void Click(UI_WIDGET* object)
    {
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    // Clicks every toggle whose bit differs between the mask shown and mask.
    void Choose(uint32_t mask)
    {
        const uint32_t shown = Shown();
        for (int32_t toggle = 0; toggle < THREAT_TYPE_TOGGLES; ++toggle)
            if ((shown ^ mask) & ThreatTypeBit(toggle))
                Click(Window()->Items().at(static_cast<size_t>(toggle)).object);
        EXPECT_EQ(Shown(), mask);
    }
    void Press(const char* button)
    {
        UI_BUTTON* pressed = ButtonByText(Window(), button);
        ASSERT_NE(pressed, nullptr);
        Click(pressed);
    }
    std::string Title()
    {
        for (UI_NODE* n = Window()->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                return bar->GetText();
        return "";
    }
    // Opens the zone form over zone (0: a new one) and a square being drawn.
    void OpenZoneForm(uint16_t zone)
    {
        gCurrentObjectID = 0;
        gCurrentZoneID = zone;
        ReplaceCurrentPath(Chain(4));
        OpenThreatTypesDialog();
        ASSERT_NE(Window(), nullptr);
    }
    AreaPolygonList& Zones() { return *player->GetThreatZones(); }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = TheResourceLoader;
    PathCheck paths{true};
    WindowSession session;
};

TEST(ThreatTypeBits, EachToggleSetsOneBitOfItsRowAndLevel)
{
    struct Row {
        int32_t toggle;
        uint32_t bit;
    };
    const Row rows[] = {
        {0, 0x1},         {1, 0x10000000}, {2, 0x10},       {7, 0x1000000}, {8, 0x2},
        {9, 0x20000000},  {15, 0x2000000}, {17, 0x40000000}, {25, 0x80000000}, {26, 0x80},
        {31, 0x8000000},  {32, 0},          {-1, 0},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ThreatTypeBit(r.toggle), r.bit) << "toggle " << r.toggle;
    uint32_t all = 0;
    for (int32_t toggle = 0; toggle < THREAT_TYPE_TOGGLES; ++toggle) {
        EXPECT_EQ(all & ThreatTypeBit(toggle), 0u) << "toggle " << toggle << " repeats a bit";
        all |= ThreatTypeBit(toggle);
    }
    EXPECT_EQ(all, 0xFFFFFFFFu);
}

TEST_F(ThreatTypes, TheCaptionsOfTheBoxesMatchTheirBits)
{
    // Level letters A to D, and E, F, G, NZ on the second row.
    gCurrentObjectID = SHIP;
    OpenThreatTypesDialog();
    ASSERT_NE(Window(), nullptr);
    ASSERT_EQ(Window()->Items().size(), static_cast<size_t>(THREAT_TYPE_TOGGLES));
    const char* const secondRow[] = {"E", "F", "G", "NZ"};
    for (int32_t toggle = 0; toggle < THREAT_TYPE_TOGGLES; ++toggle) {
        auto* box = dynamic_cast<UI_BUTTON*>(Window()->Items().at(static_cast<size_t>(toggle)).object);
        ASSERT_NE(box, nullptr);
        const int32_t level = toggle / 8;
        const std::string expected = toggle % 8 == 1 ? secondRow[level] : std::string(1, static_cast<char>('A' + level));
        EXPECT_EQ(std::string(box->text != nullptr ? box->text : ""), expected) << "toggle " << toggle;
    }
    EXPECT_EQ(ThreatTypeBit(25), THREAT_TYPE_NEUTRAL_ZONE);
}

TEST_F(ThreatTypes, TheUnitFormShowsAndSetsTheUnitsMaskAndChecksItsPathAnew)
{
    // Zone 2 of type 0x4 lies across the second leg of the ship's path.
    PositionNode* across = PathThrough({At(10.9, 20.4), At(10.9, 20.8), At(11.1, 20.8), At(11.1, 20.4)});
    ASSERT_EQ(Zones().Add(0x4, across), 2);
    DeletePositionNodes(&across);
    const std::vector<LatLonPoint> route = {At(10.8, 20.6), At(11.2, 20.6), At(11.4, 20.7)};
    struct Row {
        const char* name;
        uint32_t chosen;
        uint32_t threats;                   // the unit's mask afterwards
        std::vector<LatLonPoint> path;      // the unit's path afterwards
        int notices;                        // mission-unit notices posted
    };
    const Row rows[] = {
        // A row's levels are independent; NZ is kept on a unit.
        {"clear of the zones", 0x80000000 | 0x20000000 | 0x100 | 0x200, 0xA0000300, route, 1},
        // The new mask holds zone 2 off: the player's own unit, in no group
        // and without the navigation help, is left without the path.
        {"across a zone the mask holds off", 0x80000000 | 0x4 | 0x8, 0x8000000C, {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Unit& ship = *gam2arena::FindUnit(SHIP);
        ship.defaultThreats = 0x80000011;   // NZ among them: a unit keeps it
        ship.SetPath(PathThrough(route));
        gam2arena::RemoveUnitEvents(SHIP, EventCode::MISSION_UNIT);
        gCurrentObjectID = SHIP;
        OpenThreatTypesDialog();
        ASSERT_NE(Window(), nullptr);
        EXPECT_EQ(Title(), THREAT_TYPES_UNIT_TITLE);
        EXPECT_EQ(Window()->givenRect.left, THREAT_TYPES_LEFT);
        EXPECT_EQ(Window()->givenRect.top, THREAT_TYPES_TOP);
        EXPECT_EQ(Window()->windowFlags & UI_WINDOW_LOCK, 0);   // not modal
        EXPECT_EQ(Shown(), 0x80000011u);

        Choose(r.chosen);
        Press("&Ok");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(ship.defaultThreats, r.threats);
        EXPECT_EQ(Positions(ship.GetPath()), r.path);
        EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), r.notices);
        EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::PROCESS_UNIT_PATH), 0);
        EXPECT_TRUE(reports.posts.empty());
    }
}

TEST_F(ThreatTypes, AUnitWithoutAPathOrGoneBeforeOkKeepsItsOrders)
{
    for (const bool gone : {false, true}) {
        SCOPED_TRACE(gone ? "unit gone" : "no path");
        Unit* ship = gam2arena::FindUnit(SHIP);
        ASSERT_NE(ship, nullptr);
        ship->defaultThreats = 0;
        // A route still being searched for: handing the unit no path would
        // stop it.
        ship->SetFlags(Nav2Game::ROUTE_PENDING);
        gCurrentObjectID = SHIP;
        OpenThreatTypesDialog();
        ASSERT_NE(Window(), nullptr);
        Choose(0x1);
        if (gone) {
            arena->GetUnitList().Remove(ship);
            delete ship;
        }
        Press("&Ok");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 0);
        if (!gone) {
            EXPECT_EQ(ship->defaultThreats, 0x1u);
            EXPECT_TRUE(ship->TestFlags(Nav2Game::ROUTE_PENDING));
            EXPECT_EQ(ship->GetPath(), nullptr);
        }
    }
}

TEST_F(ThreatTypes, AVisibleUnitThatDoesNotExistOpensNothing)
{
    game2ui::SetShowAll(true);
    gCurrentObjectID = 99;
    ReplaceCurrentPath(Chain(4));
    OpenThreatTypesDialog();
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(ThreatTypes, TheZoneFormWithoutAPolygonOpensNothing)
{
    gCurrentZoneID = 1;
    OpenThreatTypesDialog();
    EXPECT_EQ(Window(), nullptr);
}

TEST_F(ThreatTypes, TheZoneFormShowsTheZonesTypesUnderItsTitleCut)
{
    OpenZoneForm(1);
    EXPECT_EQ(Title(), "Select the Threat Types of This ");   // 32 characters
    EXPECT_EQ(Shown(), SHIP_THREAT_A);
    Press("&Cancel");
    EXPECT_EQ(Window(), nullptr);
    // The drawing on the map is the map's: untouched.
    EXPECT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(Zones().GetType(1), SHIP_THREAT_A);
}

TEST_F(ThreatTypes, OkInTheZoneFormRetypesDeletesOrMakesTheZone)
{
    struct Row {
        const char* name;
        uint16_t zone;
        uint32_t chosen;
        uint32_t zone1Type;    // zone 1 afterwards
        uint32_t zone2Type;    // a new zone afterwards
        uint8_t zoneEdited;
        bool neutralMessage;
    };
    const Row rows[] = {
        {"retyped", 1, 0x100 | 0x1, 0x101, 0, 0, false},
        // Every box off with a zone id: no polygon and mask 0, the zone goes.
        {"all off deletes", 1, 0, 0, 0, 1, false},
        // Zone 0 with every box off: nothing is made, and nothing asked.
        {"all off, no zone", 0, 0, SHIP_THREAT_A, 0, 0, false},
        {"new zone", 0, 0x1000, SHIP_THREAT_A, 0x1000, 0, false},
        // Neutral zones are the scenario editor's: NZ goes, the rest stays.
        {"NZ dropped on a new zone", 0, 0x80000000 | 0x10, SHIP_THREAT_A, 0x10, 0, true},
        {"NZ dropped on zone 1", 1, 0x80000000 | 0x2, 0x2, 0, 0, true},
        {"NZ alone deletes", 1, 0x80000000, 0, 0, 1, true},
        {"NZ alone on no zone", 0, 0x80000000, SHIP_THREAT_A, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Zones().Delete(1);
        Zones().Delete(2);
        PositionNode* outline = Chain(4);
        ASSERT_EQ(Zones().Add(SHIP_THREAT_A, outline), 1);
        DeletePositionNodes(&outline);
        gZoneEdited = 0;
        reports.Clear();

        OpenZoneForm(r.zone);
        Choose(r.chosen);
        Press("&Ok");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(Zones().GetType(1), r.zone1Type);
        EXPECT_EQ(Zones().GetType(2), r.zone2Type);
        EXPECT_EQ(gZoneEdited, r.zoneEdited);
        const std::vector<std::string> neutral{THREAT_TYPES_NO_NEUTRAL_ZONES};
        EXPECT_EQ(reports.posts, r.neutralMessage ? neutral : std::vector<std::string>{});
        EXPECT_TRUE(reports.fatals.empty());
        EXPECT_NE(gCurrentPath, nullptr);
    }
}

TEST_F(ThreatTypes, WithoutADesktopNothingOpensAndTheCopyIsFreed)
{
    // A run without a screen: the command goes unanswered, its clean-up
    // frees the copy, the zone stays as it was.
    gCurrentZoneID = 1;
    ReplaceCurrentPath(Chain(4));
    UI_WIDGET::desktop = nullptr;
    OpenThreatTypesDialog();
    UI_WIDGET::desktop = &session.desktop;
    EXPECT_EQ(Window(), nullptr);
    EXPECT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(Zones().GetType(1), SHIP_THREAT_A);
}

TEST_F(ThreatTypes, ThePolygonCopyIsFreedOnceByApplyOrCleanUp)
{
    // Straight on the command, without windows: OK with a mask (the clean-up
    // frees the copy), OK with no mask (the apply frees it and clears it),
    // and the command deleted unanswered (the clean-up alone).
    for (const uint32_t mask : {0x10u, 0u}) {
        SCOPED_TRACE(mask);
        auto* command = new CommandMessage(COMMAND_THREAT_TYPES, 0, reinterpret_cast<uintptr_t>(Chain(4)), 0,
                                           &ApplyThreatTypes, &CleanUpThreatTypes);
        for (int32_t toggle = 0; toggle < THREAT_TYPE_TOGGLES; ++toggle)
            command->AddToggle((mask & ThreatTypeBit(toggle)) != 0 ? 1 : 0, 0);
        ApplyThreatTypes(command);
    }
    delete new CommandMessage(COMMAND_THREAT_TYPES, 0, reinterpret_cast<uintptr_t>(Chain(4)), 0, &ApplyThreatTypes,
                              &CleanUpThreatTypes);
    EXPECT_EQ(Zones().GetType(2), 0x10u);
}

}  // namespace
