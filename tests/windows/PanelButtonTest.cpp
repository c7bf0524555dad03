// PanelButtonTest.cpp: the panel buttons of the map windows on a stand-in
// map window: their pictures (a short block, a missing set), the arming of
// selects, releases inside and outside, the hot keys of the strip, the
// command of each kind (path, zone, sector, station pick, aircraft, attack
// and move picks), the picks handing the point on, RefreshChildWindows, the
// sector size test and the segment test of the map drawing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/MapWorld.h"
#include "bridge/gam2grp.h"
#include "bridge/ui2game.h"
#include "core/CommandMessage.h"
#include "core/CoreCalls.h"
#include "core/Event.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/SoundPlayer.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "simulation/AirOrders.h"
#include "simulation/AttackEvents.h"
#include "simulation/IniFile.h"
#include "support/ButtonPictures.h"
#include "support/PathCheck.h"
#include "support/PictureBlock.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/UnitsCallsGroups.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapDraw.h"
#include "windows/MapWindowState.h"
#include "windows/PanelButton.h"
#include "windows/PanelPicks.h"
#include "windows/PendingPicks.h"
#include "windows/StandInMainWindow.h"
#include "windows/ToolBarWindow.h"
#include "windows/ToolButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "windows/WindowsFills.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"

namespace {

using namespace mapworld;

constexpr uint16_t GROUP = 40;
constexpr uint16_t SHIP = 41;
constexpr uint16_t BASE = 43;
constexpr uint16_t PLANE = 44;
constexpr uint16_t SECOND_PLANE = 45;
constexpr uint16_t HOSTILE = 50;

// Everything the buttons reached outside themselves, in order.
std::vector<std::string> calls;
std::vector<uint32_t> sounds;
bool interceptWindowTakes = true;
bool airOpsOpens = true;   // the air operations list finds aircraft

bool RecordSound(uint32_t resource)
{
    sounds.push_back(resource);
    return true;
}

WindowsCalls RecordingCalls(WindowsCalls hooks)
{
    hooks.buildInterceptCandidates = [](uint16_t contact) -> CommandMessage* {
        calls.push_back("candidates " + std::to_string(contact));
        return contact == HOSTILE ? new CommandMessage(0, contact, 0, 0, nullptr, nullptr) : nullptr;
    };
    hooks.openInterceptWindow = [](CommandMessage* command) {
        calls.push_back(interceptWindowTakes ? "intercept window" : "intercept window refused");
        if (interceptWindowTakes)
            delete command;   // the window owns it
        return interceptWindowTakes;
    };
    hooks.buildAirOpsList = [](uint16_t unit, const IDList* further, uint16_t mode) {
        std::string line = "air ops " + std::to_string(unit) + " mode " + std::to_string(mode);
        for (const IDNode* n = further != nullptr ? further->First() : nullptr; n != nullptr; n = n->GetNext())
            line += " +" + std::to_string(n->GetKey());
        calls.push_back(line);
        return airOpsOpens;
    };
    return hooks;
}

// Pictures of button sizes 0 and 1 in resource file 1 (entry e is
// (10 + e % 7) by (6 + e % 3) pixels of e); Blue's group 40 with ship 41, an
// air base 43 and planes 44 and 45 of Blue, and a Red ship 50 the player
// holds a contact on; a stand-in map window with a strip of buttons on the
// desktop.
class PanelButtons : public MapWorld {
protected:
    PanelButtons()
    {
        Group& group = AddUnit(new Group(), GROUP, PLAYER, 0, 0, true);
        AddShip(SHIP, PLAYER, 100, 100, true);
        group.AddMember(SHIP, nullptr);
        AddUnit(new KindUnit('B'), BASE, PLAYER, 0, 0, true);
        AddUnit(new KindUnit('P'), PLANE, PLAYER, 300, 400, true);
        AddUnit(new KindUnit('P'), SECOND_PLANE, PLAYER, 0, 0, true);
        AddShip(HOSTILE, ENEMY, 500, 600, false);
        AddContact(HOSTILE, 500, 600);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;
        gKeepEditPath = 0;
        DisarmPick();

        calls.clear();
        sounds.clear();
        interceptWindowTakes = true;
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, RecordSound);
        previousCalls.emplace(WindowsCallsSeam(), RecordingCalls(WindowsCallsSeam().Get()));
        previousBridge.emplace(UnitsCallsSeam(), WithoutUnitBridge(UnitsCallsSeam().Get()));
        session.desktop.Add(new StandInMainWindow);   // refreshes the strips

        map = new StandInMap;
        strip = new UI_TOOL_BAR(0, 0, 58, 2);
        map->Add(strip);
    }
    ~PanelButtons() override
    {
        session.desktop.Remove(map);
        delete map;
        previousBridge.reset();
        previousCalls.reset();
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;
        DisarmPick();
    }

    PanelButton* Button(int16_t kind, int32_t hotKey = 0)
    {
        auto* button = new PanelButton(hotKey, 0, kind, 0);
        strip->Add(button);
        return button;
    }
    void Show() { session.desktop.Add(map); }
    void Select(uint16_t unit, std::vector<uint16_t> further = {})
    {
        gCurrentObjectID = unit;
        gSelectedObjects.DeleteAll();
        for (const uint16_t id : further)
            gSelectedObjects.Insert(new IDNode(id));
    }

    // The group, the ship and the plane put at sea for the tests that hand
    // them paths (with a PathCheck over the sea map): at 10.5N 20.5E, the
    // plane at 10.9N 20.9E.
    void PutAtSea()
    {
        for (const uint16_t id : {GROUP, SHIP})
            gam2arena::FindUnit(id)->SetPosition(maptest::At(10.5, 20.5));
        Unit* const plane = gam2arena::FindUnit(PLANE);
        plane->SetPosition(maptest::At(10.9, 20.9));
        plane->UpdateXY();
    }
    static std::vector<LatLonPoint> PathOf(uint16_t unit)
    {
        std::vector<LatLonPoint> points;
        for (const PositionNode* p = gam2arena::FindUnit(unit)->GetPath(); p != nullptr; p = p->GetNext())
            points.push_back(p->GetPosition());
        return points;
    }

    static int32_t Send(UI_WIDGET* object, UI_MESSAGE message) { return object->Event(&message); }
    static int32_t Press(PanelButton* button)
    {
        // A click: the release inside runs the command.
        return Send(button, WidgetWorld::Mouse(RAW_LEFT_RELEASE, button->screenRect.left + 2,
                                               button->screenRect.top + 2));
    }

    TempTree tree;
    ButtonPictures pictures{tree};
    SoundPlayer previousPlayer = nullptr;
    std::optional<Seam<WindowsCalls>::Override> previousCalls;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    WindowSession session;
    StandInMap* map = nullptr;
    UI_TOOL_BAR* strip = nullptr;
};

TEST(PanelButtonPictures, EachKindTakesItsEntryOfTheSetOfItsButtonSize)
{
    struct Row {
        int32_t kind;
        uint8_t size;
        int32_t resource;
    };
    const Row rows[] = {
        {1, 0, 0x10006}, {2, 0, 0x1000D}, {3, 0, 0x10010}, {4, 0, 0x10011}, {5, 0, 0x10005},
        {6, 0, 0x10005}, {7, 0, 0x10000}, {8, 0, 0x10003}, {1, 1, 0x10018}, {8, 2, 0x10027},
        {7, 2, 0x10024}, {0, 1, 0},       {10, 1, 0},      {-1, 1, 0},
        // The formation window's axis pick: one picture for each size, past
        // the sets and the database viewer's type buttons.
        {9, 0, 0x1003B}, {9, 1, 0x1003C}, {9, 2, 0x1003D},
    };
    for (const Row& row : rows)
        EXPECT_EQ(PanelButton::PictureResource(row.kind, row.size), row.resource)
            << "kind " << row.kind << " size " << int{row.size};
}

TEST_F(PanelButtons, TheButtonIsSizedToItsPictureArmedAndUp)
{
    PanelButton button(0x3D00, 5, PANEL_ZONE, 0);   // entry 18 + 13 = 31
    EXPECT_EQ(button.HeldPicture(), 0x1001F);
    EXPECT_EQ(button.bitmapWidth, 10 + 31 % 7);
    EXPECT_EQ(button.bitmapHeight, 6 + 31 % 3);
    ASSERT_NE(button.bitmapArray, nullptr);
    EXPECT_EQ(button.bitmapArray[0], 31);
    EXPECT_EQ(button.givenRect.right, 5 + button.bitmapWidth + 2 * 2 + 1);
    EXPECT_EQ(button.value, PANEL_ZONE);
    EXPECT_EQ(button.hotKey, 0x3D00);
    EXPECT_EQ(button.armed, 1);
    EXPECT_FALSE(button.IsDown());
}

TEST_F(PanelButtons, AShortOrMissingPictureLeavesAButtonWithoutAnImage)
{
    ResourceWriter damaged(1);
    damaged.AddBlock(13, PictureBlock(10, 6, 1).substr(0, 800));    // fewer pixels than its size
    damaged.AddBlock(6, PictureBlock(10, 6, 1).substr(0, 700));     // shorter than its palette
    damaged.AddBlock(16, PictureBlock(0, 6, 1));                     // no width
    damaged.WriteFile(tree.root + "/RES/PICTURES.RES");
    auto damagedLoader = InstallResourceLoader(tree);
    struct Row {
        const char* what;
        uint8_t size;
        int16_t kind;
    };
    const Row rows[] = {
        {"short pixels", 0, PANEL_ZONE}, {"short palette", 0, PANEL_PATH},
        {"no width", 0, PANEL_STATION_SECTOR}, {"set 9", 9, PANEL_MOVE_POINT},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gIniSettings.buttonSize = row.size;
        testing::internal::CaptureStdout();
        {
            PanelButton button(0, 4, row.kind, 0);
            EXPECT_EQ(button.HeldPicture(), 0);
            EXPECT_EQ(button.bitmapArray, nullptr);
            EXPECT_EQ(button.bitmapWidth, 0);
            EXPECT_EQ(button.armed, 1);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    TheResourceLoader = pictures.Loader();
}

TEST_F(PanelButtons, SelectsRunOnlyWhileArmedReleasesRunInsideOnly)
{
    PanelButton* zone = Button(PANEL_ZONE);
    Show();
    // Select: runs and disarms (down); select: only arms; select: runs (up).
    Send(zone, UI_MESSAGE(UI_CODE_SELECT));
    EXPECT_TRUE(zone->IsDown());
    EXPECT_EQ(zone->armed, 0);
    EXPECT_EQ(gMapMode, MAP_MODE_PLOT_ZONE);
    EXPECT_EQ(Send(zone, UI_MESSAGE(UI_CODE_SELECT)), UI_CODE_NOT_HANDLED);
    EXPECT_TRUE(zone->IsDown());
    EXPECT_EQ(zone->armed, 1);
    Send(zone, UI_MESSAGE(UI_CODE_SELECT));
    EXPECT_FALSE(zone->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(sounds, (std::vector<uint32_t>{PANEL_CLICK_SOUND, PANEL_CLICK_SOUND}));

    // Releases inside run every time and leave the arming alone.
    zone->armed = 1;
    Press(zone);
    EXPECT_TRUE(zone->IsDown());
    EXPECT_TRUE(zone->buttonState & UI_BUTTON_PRESSED) << "the edge shows the down bit";
    Press(zone);
    EXPECT_FALSE(zone->IsDown());
    EXPECT_FALSE(zone->buttonState & UI_BUTTON_PRESSED);
    EXPECT_EQ(zone->armed, 1);
    // Outside: answered 1005, nothing run.
    const UI_RECT r = zone->screenRect;
    EXPECT_EQ(Send(zone, WidgetWorld::Mouse(RAW_LEFT_RELEASE, r.right + 1, r.top)), UI_CODE_RELEASE);
    EXPECT_FALSE(zone->IsDown());
    EXPECT_EQ(sounds.size(), 4u);
}

TEST_F(PanelButtons, TheHotKeyOfADisabledButtonPassesToTheNextMatchingOne)
{
    PanelButton* first = Button(PANEL_ZONE, 0x4100);
    first->flags |= UI_FLAG_NOT_SELECTABLE;
    PanelButton* second = Button(PANEL_ATTACK_POINT, 0x4100);
    PanelButton* other = Button(PANEL_PATH, 0x3B00);
    Show();
    Select(SHIP);
    Send(other, WidgetWorld::Key(0x4100));
    EXPECT_FALSE(first->IsDown());
    EXPECT_TRUE(second->IsDown());
    EXPECT_EQ(ArmedPickKind(), PANEL_ATTACK_POINT);
    EXPECT_EQ(Send(other, WidgetWorld::Key(0x4400)), UI_KEY_EVENT) << "a key no button carries";
}

TEST_F(PanelButtons, ThePathButtonEditsACopyAndGivesItBack)
{
    PathCheck check(true);
    PutAtSea();
    PanelButton* path = Button(PANEL_PATH);
    Show();
    // An air base selected: refused, up, mode 0.
    Select(BASE);
    gMapMode = MAP_MODE_NORMAL;
    Press(path);
    EXPECT_FALSE(path->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(map->redraws.size(), 0u);
    // A contact: refused likewise; a mode already on is ended.
    Select(HOSTILE);
    gMapMode = MAP_MODE_PLOT_ZONE;
    Press(path);
    EXPECT_FALSE(path->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);

    // The ship: down in mode 2, the path copy replaced.
    Select(SHIP);
    const uint32_t replacements = gCurrentPathReplacements;
    Press(path);
    EXPECT_TRUE(path->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_PLOT_PATH);
    EXPECT_GT(gCurrentPathReplacements, replacements);
    EXPECT_EQ(map->redraws.size(), 1u);
    // The user plots a point; up: the edited path becomes the ship's, and
    // the edited copy is a fresh copy of it.
    const LatLonPoint plotted = maptest::At(10.8, 20.7);
    ReplaceCurrentPath(new PositionNode(plotted));
    Press(path);
    EXPECT_FALSE(path->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(PathOf(SHIP), std::vector<LatLonPoint>{plotted});
    EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 1);
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_NE(gCurrentPath, gam2arena::FindUnit(SHIP)->GetPath());
    EXPECT_EQ(gCurrentPath->GetPosition(), plotted);
    EXPECT_EQ(map->redraws.size(), 2u);
}

TEST_F(PanelButtons, ThePathButtonGivesAPathBeingEditedBackBeforeCopying)
{
    PathCheck check(true);
    PutAtSea();
    PanelButton* path = Button(PANEL_PATH);
    Show();
    using maptest::At;
    PositionNode* own = new PositionNode(At(10.6, 20.4));
    own->InsertChainAfter(new PositionNode(At(10.7, 20.3)));
    gam2arena::FindUnit(SHIP)->SetPath(own);
    Select(SHIP);
    // A path being edited: given to the unit first, then freed.
    PositionNode* edited = new PositionNode(At(10.8, 20.7));
    edited->InsertChainAfter(new PositionNode(At(11.0, 20.9)));
    ReplaceCurrentPath(edited);
    Press(path);
    ASSERT_TRUE(path->IsDown());
    const std::vector<LatLonPoint> given = {At(10.8, 20.7), At(11.0, 20.9)};
    EXPECT_EQ(PathOf(SHIP), given);
    EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 1);
    // A fresh copy of the unit's waypoints, the cursor on its last point.
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_NE(gCurrentPath, gam2arena::FindUnit(SHIP)->GetPath());
    EXPECT_EQ(gCurrentPath->GetPosition(), given.front());
    ASSERT_NE(gCurrentWaypoint, nullptr);
    EXPECT_EQ(gCurrentWaypoint, gCurrentPath->LastOfChain());
    EXPECT_EQ(gCurrentWaypoint->GetPosition(), given.back());
}

TEST_F(PanelButtons, TheZoneButtonWorksOnlyFromModeZero)
{
    PanelButton* zone = Button(PANEL_ZONE);
    Show();
    // While the path button's mode is on: refused, and the mode ends.
    gMapMode = MAP_MODE_PLOT_PATH;
    Press(zone);
    EXPECT_FALSE(zone->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);

    // The edited path is freed unless the map windows keep it.
    for (const uint16_t keep : {0, 1}) {
        SCOPED_TRACE(keep);
        gKeepEditPath = keep;
        ReplaceCurrentPath(new PositionNode(LatLonPoint(1, 2)));
        Press(zone);
        EXPECT_TRUE(zone->IsDown());
        EXPECT_EQ(gMapMode, MAP_MODE_PLOT_ZONE);
        EXPECT_EQ(gCurrentPath == nullptr, keep == 0);
        Press(zone);
        EXPECT_FALSE(zone->IsDown());
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }
    gKeepEditPath = 0;
}

TEST_F(PanelButtons, TheSectorButtonsLoadTheCornersAndEndTheirModes)
{
    PanelButton* sector = Button(PANEL_STATION_SECTOR);
    PanelButton* air = Button(PANEL_AIR_SECTOR);
    Show();
    Select(SHIP);
    map->mDragStart = NavVector(5, 5);
    Press(sector);
    EXPECT_TRUE(sector->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_STATION_WAIT);
    // The corners start as the ship's station in its group.
    NavVector first;
    NavVector second;
    ASSERT_TRUE(gam2grp::GetStationRange(SHIP, first, second));
    EXPECT_EQ(map->mDragStart, first);
    EXPECT_EQ(map->mDragCurrent, second);
    // The map window draws a sector narrower than one degree: the mode
    // closes without a dialog (mode 12 after the drawing, or 11 before it).
    for (const uint16_t mode : {MAP_MODE_DRAG_STATION, MAP_MODE_STATION_WAIT}) {
        if (!sector->IsDown()) {
            gMapMode = MAP_MODE_NORMAL;
            Press(sector);
        }
        map->mDragStart = NavVector(100, 0);
        map->mDragCurrent = NavVector(500, ANGLE_PER_DEGREE - 1);
        gMapMode = mode;
        Press(sector);
        EXPECT_FALSE(sector->IsDown());
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    }
    // The aircraft sector: a plane goes back to its group at once and the
    // button stays up; a ship enters mode 22.
    Select(PLANE);
    Press(air);
    EXPECT_FALSE(air->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    Select(SHIP);
    Press(air);
    EXPECT_TRUE(air->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_AIR_STATION_WAIT);
    gMapMode = MAP_MODE_DRAG_AIR_STATION;
    Press(air);
    EXPECT_FALSE(air->IsDown());
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    // A missing unit: refused.
    Select(999);
    Press(air);
    EXPECT_FALSE(air->IsDown());
}

// The dialogs the buttons end in: a station sector drawn wide enough asks
// the ship's patrol type (table 30); an aircraft sector drawn since the
// press asks the aircraft patrol type (31), one not drawn asks nothing; the
// zone button's release asks the selected unit's threat types (19).
TEST_F(PanelButtons, TheSectorAndZoneButtonsEndInTheirDialogs)
{
    PanelButton* sector = Button(PANEL_STATION_SECTOR);
    PanelButton* air = Button(PANEL_AIR_SECTOR);
    PanelButton* zone = Button(PANEL_ZONE);
    map->windowType = WINDOW_FORMATION_FIRST;   // the sector buttons' window
    Show();
    Select(SHIP);
    const auto dialogs = [this] {
        std::vector<uint16_t> ids;
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            if (auto* table = dynamic_cast<ItemTableWindow*>(w))
                ids.push_back(table->WindowId());
        for (UI_WIDGET* w = nullptr; FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, w);) {
            session.desktop.Remove(w);
            delete w;
        }
        return ids;
    };
    const auto wide = [this] {
        map->mDragStart = NavVector(100, 0);
        map->mDragCurrent = NavVector(1000, 10 * ANGLE_PER_DEGREE);
    };
    struct Row {
        const char* what;
        PanelButton* button;
        uint16_t modeAtRelease;   // what the map's drawing left
        std::vector<uint16_t> opened;
    };
    const Row rows[] = {
        {"station sector drawn", sector, MAP_MODE_DRAG_STATION, {30}},
        {"aircraft sector drawn", air, MAP_MODE_DRAG_AIR_STATION, {31}},
        {"aircraft sector not drawn", air, MAP_MODE_AIR_STATION_WAIT, {}},
        {"zone drawn", zone, MAP_MODE_PLOT_ZONE, {19}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gMapMode = MAP_MODE_NORMAL;
        Press(row.button);
        ASSERT_TRUE(row.button->IsDown());
        wide();
        gMapMode = row.modeAtRelease;
        Press(row.button);
        EXPECT_FALSE(row.button->IsDown());
        EXPECT_EQ(dialogs(), row.opened);
    }
}

TEST(PanelSectorSize, ASectorNeedsDepthAndOneDegree)
{
    struct Row {
        const char* what;
        int32_t r1, b1, r2, b2;
        bool large;
    };
    const int32_t degree = ANGLE_PER_DEGREE;
    const Row rows[] = {
        {"wide and deep", 100, 0, 202, degree, true},
        {"one range unit short", 100, 0, 201, degree, false},
        {"corners either way", 202, degree, 100, 0, true},
        {"narrower than a degree", 100, 0, 1000, degree - 1, false},
        {"across north, narrow", 100, ANGLE_FULL - degree / 2, 1000, degree / 4, false},
        {"across north, wide", 100, ANGLE_FULL - degree, 1000, degree, true},
        {"half a circle", 100, 0, 1000, ANGLE_HALF, true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsSectorLargeEnough(row.r1, row.b1, row.r2, row.b2), row.large) << row.what;
}

TEST_F(PanelButtons, ASecondPressOfTheStationPickBeforeAClickClearsIt)
{
    PanelButton* station = Button(PANEL_STATION_PICK);
    Show();
    Press(station);
    EXPECT_TRUE(station->IsDown());
    EXPECT_EQ(ArmedPickKind(), PANEL_STATION_PICK);
    EXPECT_EQ(gPickControl, station);
    EXPECT_EQ(gPickWindow, map);
    EXPECT_EQ(map->redraws.size(), 0u);
    Press(station);
    EXPECT_FALSE(station->IsDown());
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gPickControl, nullptr);
    EXPECT_EQ(map->redraws.size(), 1u);
}

TEST_F(PanelButtons, AStationPickBringsItsButtonUpWhicheverWayItWentDown)
{
    PanelButton* station = Button(PANEL_STATION_PICK, 0x3D00);
    Show();
    // Down by a click (armed stays 1) and by the hot key (armed 0): one of
    // the two selects brings it up.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey);
        if (byKey)
            Send(station, WidgetWorld::Key(0x3D00));
        else
            Press(station);
        ASSERT_TRUE(station->IsDown());
        EXPECT_TRUE(TakeMapClick(0, LatLonPoint(10, 20)));
        EXPECT_EQ(gPendingPicks.pickPoint, LatLonPoint(10, 20));
        EXPECT_FALSE(station->IsDown());
        EXPECT_EQ(PickUnitHook, nullptr);
        EXPECT_EQ(gPickControl, nullptr);
        EXPECT_EQ(gPickWindow, nullptr);
    }
    // The window gone from the desktop: the pick only ends.
    Press(station);
    session.desktop.Remove(map);
    EXPECT_TRUE(TakeMapClick(0, LatLonPoint(1, 1)));
    EXPECT_TRUE(station->IsDown());
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_FALSE(TakeMapClick(0, LatLonPoint(1, 1))) << "no pick armed";
}

TEST_F(PanelButtons, AStationPickMovesTheSelectedMembersStationToThePoint)
{
    PanelButton* station = Button(PANEL_STATION_PICK);
    map->unitID = GROUP;
    Show();
    NavVector before1;
    NavVector before2;
    ASSERT_TRUE(gam2grp::GetStationRange(SHIP, before1, before2));
    Select(SHIP);
    Press(station);
    // One degree east of the group (which lies at the origin, no map loaded).
    TakeMapClick(0, LatLonPoint(0, ANGLE_PER_DEGREE));
    NavVector after1;
    NavVector after2;
    ASSERT_TRUE(gam2grp::GetStationRange(SHIP, after1, after2));
    const int32_t middle = (after1.range + after2.range) / 2;
    EXPECT_NEAR(middle, 60 * 4096, 60 * 4096 / 50);
    EXPECT_EQ(after2.range - after1.range, before2.range - before1.range);
    EXPECT_NEAR((after1.bearing + after2.bearing) / 2.0, ANGLE_RIGHT, ANGLE_PER_DEGREE);
    EXPECT_FALSE(station->IsDown());

    // A unit of no group of the window's: nothing moves.
    Select(PLANE);
    Press(station);
    TakeMapClick(0, LatLonPoint(0, 2 * ANGLE_PER_DEGREE));
    NavVector again1;
    NavVector again2;
    ASSERT_TRUE(gam2grp::GetStationRange(SHIP, again1, again2));
    EXPECT_EQ(again1, after1);
    EXPECT_EQ(again2, after2);
}

TEST_F(PanelButtons, TheAircraftButtonChoosesByTheSelection)
{
    PanelButton* aircraft = Button(PANEL_AIRCRAFT);
    Show();
    struct Row {
        const char* what;
        uint16_t selected;
        std::vector<uint16_t> selection;
        bool windowTakes;
        std::vector<std::string> expected;
        bool down;
    };
    const Row rows[] = {
        {"a ship: its air operations list", SHIP, {BASE}, true, {"air ops 41 mode 1 +43"}, false},
        {"a contact: the intercept window", HOSTILE, {}, true, {"candidates 50", "intercept window"}, false},
        {"the intercept window refused: the listed aircraft",
         HOSTILE,
         {SHIP, SECOND_PLANE},
         false,
         {"candidates 50", "intercept window refused"},
         true},
        {"no candidates, no aircraft listed: the list's air operations",
         0,
         {SHIP},
         true,
         {"air ops 0 mode 1 +41"},
         false},
        {"an aircraft: its air order", PLANE, {}, true, {}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        calls.clear();
        interceptWindowTakes = row.windowTakes;
        Select(row.selected, row.selection);
        Press(aircraft);
        EXPECT_EQ(calls, row.expected);
        EXPECT_EQ(aircraft->IsDown(), row.down);
        EXPECT_EQ(ArmedPickKind() == PANEL_AIRCRAFT, row.down);
        if (row.down) {
            EXPECT_EQ(gPickControl, aircraft);
            EXPECT_EQ(AirOrderUnits.First()->GetKey(), row.selected == PLANE ? PLANE : SECOND_PLANE);
            // Up: the order is completed on the selected unit and ends.
            Press(aircraft);
            EXPECT_FALSE(aircraft->IsDown());
            EXPECT_EQ(PickUnitHook, nullptr);
            EXPECT_EQ(gPickControl, nullptr);
            EXPECT_EQ(AirOrderUnits.First(), nullptr);
        }
    }
}

// A press that finds no aircraft to launch says so in the message log; it
// once did nothing at all.
TEST_F(PanelButtons, TheAircraftButtonSaysWhenThereIsNothingToLaunch)
{
    PanelButton* aircraft = Button(PANEL_AIRCRAFT);
    Show();
    ReportCapture reports;
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "aircraft ready" : "none ready");
        airOpsOpens = opens;
        calls.clear();
        reports.Clear();
        Select(SHIP, {});
        Press(aircraft);
        EXPECT_EQ(calls, std::vector<std::string>{"air ops 41 mode 1"});
        EXPECT_FALSE(aircraft->IsDown());
        if (opens) {
            EXPECT_TRUE(reports.posts.empty());
        } else {
            EXPECT_EQ(reports.posts, std::vector<std::string>{"No aircraft ready to launch: select an aircraft, or a "
                                                              "ship or base with aircraft ready."});
        }
    }
    airOpsOpens = true;
}

TEST_F(PanelButtons, TheAircraftPickTakesTheClickedUnitAndPopsTheStripUp)
{
    PanelButton* aircraft = Button(PANEL_AIRCRAFT);
    PanelButton* zone = Button(PANEL_ZONE);
    Show();
    Select(PLANE);
    Press(aircraft);
    zone->armed = 0;
    ASSERT_EQ(ArmedPickKind(), PANEL_AIRCRAFT);
    session.mouse->received.clear();
    EXPECT_TRUE(TakeMapClick(HOSTILE, LatLonPoint(3, 4)));
    // The order given, the map's own pointer and mode are back.
    EXPECT_EQ(session.mouse->received, std::vector<int32_t>{UI_POINTER_NORMAL});
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_FALSE(aircraft->IsDown());
    EXPECT_EQ(zone->armed, 1) << "the whole strip is armed again";
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(AirOrderUnits.First(), nullptr);
    EXPECT_EQ(AirOrderDestinations.First(), nullptr);
}

TEST_F(PanelButtons, TheAttackPickHandsThePointToTheAttackOrder)
{
    PanelButton* attack = Button(PANEL_ATTACK_POINT);
    Show();
    Select(SHIP, {PLANE});
    Press(attack);
    EXPECT_TRUE(attack->IsDown());
    EXPECT_EQ(ArmedPickKind(), PANEL_ATTACK_POINT);
    EXPECT_TRUE(PanelPickWantsPoint());
    EXPECT_EQ(map->redraws.size(), 1u);
    // The button keeps the units the attack orders.
    ASSERT_NE(attack->orderUnits.First(), nullptr);
    EXPECT_EQ(attack->orderUnits.First()->GetKey(), SHIP);
    ASSERT_NE(attack->orderUnits.First()->GetNext(), nullptr);
    EXPECT_EQ(attack->orderUnits.First()->GetNext()->GetKey(), PLANE);
    // A second press while its pick waits would be the up press; a refused
    // down needs mode 0.
    EXPECT_TRUE(TakeMapClick(0, LatLonPoint(11, 21)));
    Event* const order = gam2arena::FindEvent(nullptr, EventCode::ATTACK);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(static_cast<AttackEvent*>(order)->GetAttackPoint(), LatLonPoint(11, 21));
    EXPECT_FALSE(attack->IsDown());
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(attack->orderUnits.First(), nullptr);

    gMapMode = MAP_MODE_PLOT_ZONE;
    Press(attack);
    EXPECT_FALSE(attack->IsDown()) << "only from mode 0";
}

TEST_F(PanelButtons, TheMovePickGivesTheGroupAOnePointPath)
{
    PathCheck check(true);
    PutAtSea();
    PanelButton* move = Button(PANEL_MOVE_POINT);
    Show();
    // Nothing selected: refused. A contact selected is dropped first.
    Select(HOSTILE);
    Press(move);
    EXPECT_FALSE(move->IsDown());
    EXPECT_EQ(gCurrentObjectID, 0);

    Select(GROUP);
    Press(move);
    EXPECT_TRUE(move->IsDown());
    EXPECT_EQ(ArmedPickKind(), PANEL_MOVE_POINT);
    EXPECT_EQ(gCurrentObjectID, 0) << "the selected unit is cleared while the pick waits";
    const LatLonPoint first = maptest::At(10.9, 20.9);
    EXPECT_TRUE(TakeMapClick(0, first));
    EXPECT_EQ(PathOf(GROUP), std::vector<LatLonPoint>{first});
    EXPECT_EQ(PathCheck::Queued(GROUP, EventCode::MISSION_UNIT), 1);
    EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 0);
    EXPECT_EQ(gCurrentObjectID, GROUP) << "the group is selected again with its path";
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_EQ(gCurrentPath->GetPosition(), first);
    EXPECT_FALSE(move->IsDown());
    EXPECT_EQ(PickUnitHook, nullptr);

    // A contact among the selection is not moved: only the player's units are.
    const LatLonPoint second = maptest::At(11.0, 20.8);
    Select(GROUP, {HOSTILE, SHIP});
    Press(move);
    EXPECT_TRUE(TakeMapClick(0, second));
    EXPECT_EQ(PathOf(GROUP), std::vector<LatLonPoint>{second});
    EXPECT_EQ(PathOf(SHIP), std::vector<LatLonPoint>{second});
    EXPECT_EQ(PathCheck::Queued(GROUP, EventCode::MISSION_UNIT), 2);
    EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 1);
    EXPECT_EQ(gam2arena::FindUnit(HOSTILE)->GetPath(), nullptr);
    EXPECT_EQ(PathCheck::Queued(HOSTILE, EventCode::MISSION_UNIT), 0);
    // Only a contact listed: nothing to move, refused.
    Select(0, {HOSTILE});
    Press(move);
    EXPECT_FALSE(move->IsDown());
    EXPECT_EQ(PickUnitHook, nullptr);
}

TEST_F(PanelButtons, UpWithThePickWaitingRunsItOnTheSelectedUnit)
{
    PathCheck check(true);
    PutAtSea();
    PanelButton* move = Button(PANEL_MOVE_POINT);
    Show();
    Select(GROUP);
    Press(move);
    // The player selects the plane on the map and presses the button again:
    // the group moves to where the plane is.
    Select(PLANE);
    Press(move);
    XYPoint planeAt;
    ASSERT_TRUE(game2ui::GetObjectXY(PLANE, planeAt));
    EXPECT_EQ(PathOf(GROUP), std::vector<LatLonPoint>{Nav2Game::XYToLatLon(planeAt)});
    EXPECT_EQ(PathCheck::Queued(GROUP, EventCode::MISSION_UNIT), 1);
    EXPECT_EQ(gam2arena::FindUnit(PLANE)->GetPath(), nullptr);
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_FALSE(move->IsDown());
}

TEST_F(PanelButtons, RefreshChildWindowsPopsTheStripUpAndArmsIt)
{
    PanelButton* zone = Button(PANEL_ZONE);
    auto* tool = new ToolButton(0, 0, TOOL_ZOOM_BOX);
    strip->Add(tool);
    PanelButton* attack = Button(PANEL_ATTACK_POINT);
    Show();
    Press(zone);
    Send(attack, UI_MESSAGE(UI_CODE_SELECT));
    tool->selectLatch = 0;
    ASSERT_TRUE(zone->IsDown());
    ui2game::RefreshChildWindows(attack);   // through the main window
    for (PanelButton* b : {zone, attack}) {
        EXPECT_FALSE(b->IsDown());
        EXPECT_EQ(b->armed, 1);
        EXPECT_FALSE(b->buttonState & UI_BUTTON_PRESSED);
    }
    EXPECT_EQ(tool->selectLatch, 1);
    RefreshChildWindows(nullptr);   // nothing

    // A window of the desktop passes itself: its own children, not every
    // window of the desktop.
    auto* other = new StandInMap;
    auto* otherStrip = new UI_TOOL_BAR(0, 0, 58, 2);
    auto* inOther = new PanelButton(0, 0, PANEL_ZONE, 0);
    otherStrip->Add(inOther);
    other->Add(otherStrip);
    auto* direct = new PanelButton(0, 0, PANEL_ZONE, 0);
    other->Add(direct);
    session.desktop.Add(other);
    gMapMode = MAP_MODE_NORMAL;
    Press(zone);
    direct->armed = 0;
    inOther->armed = 0;
    RefreshChildWindows(other);
    EXPECT_EQ(direct->armed, 1);
    EXPECT_EQ(inOther->armed, 0) << "a strip within it is not reached";
    EXPECT_TRUE(zone->IsDown()) << "another window's strip is not reached";
    session.desktop.Remove(other);
    delete other;
}

TEST_F(PanelButtons, AButtonDeletedWhileItsPickWaitsTakesThePickAlong)
{
    PanelButton* attack = Button(PANEL_ATTACK_POINT);
    Show();
    Select(SHIP);
    Press(attack);
    ASSERT_EQ(ArmedPickKind(), PANEL_ATTACK_POINT);
    strip->Remove(attack);   // as the window's deletion does
    delete attack;
    EXPECT_EQ(PickUnitHook, nullptr);
    EXPECT_EQ(gPickControl, nullptr);
    EXPECT_EQ(gPickWindow, nullptr);
    EXPECT_FALSE(TakeMapClick(0, LatLonPoint()));
}

TEST(MapDrawSegment, LongitudesMoreThanHalfAWorldApartAreNotJoined)
{
    struct Row {
        const char* what;
        int32_t lon1, lon2;
        bool drawn;
    };
    const Row rows[] = {
        {"near", 0, ANGLE_PER_DEGREE, true},
        {"exactly half", -ANGLE_RIGHT, ANGLE_RIGHT, true},
        {"one unit beyond half", -ANGLE_RIGHT, ANGLE_RIGHT + 1, false},
        {"across the date line", ANGLE_HALF - 10, -ANGLE_HALF + 10, false},
        {"east beyond 180 degrees", ANGLE_HALF + 10, ANGLE_HALF - 10, true},
        {"extremes", INT32_MIN, INT32_MAX, false},
    };
    for (const Row& row : rows) {
        LatLonPoint a(5, row.lon1);
        LatLonPoint b(-5, row.lon2);
        EXPECT_EQ(MapDraw::ConvertSegment(a, b), row.drawn) << row.what;
        EXPECT_EQ(a, LatLonPoint(5, row.lon1));
        EXPECT_EQ(b, LatLonPoint(-5, row.lon2));
    }
}

}  // namespace
