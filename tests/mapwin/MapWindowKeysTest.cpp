// Tests of the map keys and the selection operations of the map windows, on
// a map window that records its redraws, over a small world of the
// player's units, a contact, a group, reference points and a path: keys as
// the keyboard translation gives them, the data block and path cycles, the
// object steps by mode, the sonobuoy drops, units and groups, the pick
// modes and their pointers, reference point marking, the keys handed to the
// main window, centring on the followed unit, an object leaving the game,
// and the cancel of the map tool.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <allegro.h>

#include "annex/AnnexTables.h"
#include "annex/SensorAnnex.h"
#include "annex/WeaponAnnex.h"
#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/Notice.h"
#include "bridge/SonobuoyLegs.h"
#include "bridge/gam2grp.h"
#include "core/CoreCalls.h"
#include "core/Event.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "engagement/SensorClasses.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapToolCancel.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MapwinFills.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "simulation/AttackEvents.h"
#include "simulation/SonobuoyEvents.h"
#include "support/LoadedScenarioMap.h"
#include "support/MainWindowKeys.h"
#include "support/PathCheck.h"
#include "support/PathThrough.h"
#include "support/PositionChain.h"
#include "support/UnitsCallsGroups.h"
#include "support/WindowSession.h"
#include "units/Group.h"
#include "units/Mount.h"
#include "units/PositionNode.h"
#include "units/Sensor.h"
#include "units/UnitsCalls.h"
#include "units/gam2grp.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/PanelButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"
#include "world/GISManager.h"
#include "world/Game2UI2.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"

namespace {

using namespace mapworld;

constexpr uint16_t SHIP = 41;          // the player's, with a path
constexpr uint16_t SECOND_SHIP = 42;   // the player's
constexpr uint16_t GROUP = 40;         // the player's, led by SHIP
constexpr uint16_t LONE_SHIP = 43;     // the player's, in no group
constexpr uint16_t HOSTILE = 50;       // Red's, held as a contact
constexpr uint16_t CLASS1_BUOY = 101;  // a sonobuoy weapon of class 1

// What the window under test was asked to redraw: forced or not.
std::vector<bool> gRedraws;
std::vector<uint32_t> gSounds;

void ArmedPick(uint16_t, IDList&) {}

bool RecordSound(uint32_t resource)
{
    gSounds.push_back(resource);
    return true;
}

// A map window whose redraw only writes itself down (and keeps the drawing
// area and scale a redraw takes).
class RecordingMap : public Map_Window {
public:
    RecordingMap() : Map_Window(0, 20, 400, 300, false, MapOption::ALWAYS_AT_START, 0, 0) {}
    void MapUpdate_Window(const UI_RECT* region, bool force) override
    {
        gRedraws.push_back(force);
        Map_Window::MapUpdate_Window(region, force);
    }
    int32_t Event(UI_MESSAGE* event) override { return UI_WINDOW::Event(event); }
};

// A key code the translation does not make, injected as it stands.
UI_MESSAGE RawKey(int32_t code)
{
    UI_MESSAGE message(UI_KEY_EVENT);
    message.code = code;
    return message;
}

std::vector<uint16_t> Ids(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    return ids;
}

// Blue's group 40 led by ship 41 (which has a path of three points), ship
// 42, ship 43 in no group, Red's ship 50 held as a contact; a sonobuoy of
// class 1 in ship 41's mount; the recording map window on the desktop
// showing (0, 1000) to (1000, 0).
class MapKeys : public MapWorld {
protected:
    MapKeys()
    {
        Group& group = AddUnit(new Group(), GROUP, PLAYER, 900, 900, true);
        KindUnit& ship = AddShip(SHIP, PLAYER, 100, 100, true);
        group.AddMember(SHIP, nullptr);
        group.leadID = SHIP;
        AddShip(SECOND_SHIP, PLAYER, 200, 200, true);
        AddShip(LONE_SHIP, PLAYER, 300, 300, true);
        AddShip(HOSTILE, ENEMY, 500, 600, false);
        AddContact(HOSTILE, 500, 600);
        ship.SetPath(ChainAtLatitudes({100, 300, 500}));
        GiveSonobuoys(ship);

        ClearInterfaceSelection();
        gMarkedObjects.DeleteAll();
        gMapMode = MAP_MODE_NORMAL;
        PickUnitHook = nullptr;
        Game2UI2::SetCurrentSideID(PLAYER);
        gRedraws.clear();
        gSounds.clear();
        overlaysShown = GetGISShowFlag();
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, RecordSound);
        previousBridge.emplace(UnitsCallsSeam(), WithoutUnitBridge(UnitsCallsSeam().Get()));

        map = new RecordingMap;
        session.desktop.Add(map);
        map->SetShownArea(XYRect(0, 1000, 1000, 0));
        map->Redraw();
        gRedraws.clear();
        reports.Clear();
    }
    ~MapKeys() override
    {
        session.desktop.Remove(map);
        delete map;
        previousBridge.reset();
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        UninstallSonobuoyLegCalls();
        Annex::Tables().Delete();
        ClearInterfaceSelection();
        gMarkedObjects.DeleteAll();
        gCurrentRefPoint = 0;
        gMapMode = MAP_MODE_NORMAL;
        PickUnitHook = nullptr;
        gActiveMapWindow = nullptr;
        SetGISShowFlag(overlaysShown);
    }

    // A flagged passive sonar makes a weapon of kind 0x100 a class 1 buoy.
    void GiveSonobuoys(KindUnit& unit)
    {
        Annex::Tables().Create();
        auto* sensor = new SensorAnnex(2);
        sensor->sensorType = 4;
        sensor->recordFlags = 0x20;
        sensor->maxRange = 1;
        Annex::Tables().Sensors()->Insert(sensor);
        auto* buoy = new WeaponAnnex(CLASS1_BUOY);
        buoy->weaponKind = 0x100;
        buoy->sensors.Insert(new IDRecord(2, 0));
        Annex::Tables().Weapons()->Insert(buoy);
        InstallSonobuoyLegCalls();
        auto* mount = new Mount(unit.GetKey());
        auto* record = new WeaponRec(mount->weapons.NewKey());
        record->weaponID = CLASS1_BUOY;
        record->shotsLeft = 4;
        mount->weapons.Insert(record);
        unit.mounts.Insert(mount);
    }

    // The key handed to the map window's key handling; its answer.
    bool Key(UI_MESSAGE key)
    {
        int32_t result = -1;
        bool pickCursorSet = false;
        return map->HandleKey(key, result, pickCursorSet);
    }

    uint16_t AddPoint(int32_t x, int32_t y)
    {
        const uint16_t id = player->AddPoint(LatLonPoint(0, 0));
        Place(*player->FindReferencePoint(id), x, y);
        return id;
    }

    void Select(uint16_t unit, std::vector<uint16_t> further = {})
    {
        gCurrentObjectID = unit;
        gSelectedObjects.DeleteAll();
        for (const uint16_t id : further)
            gSelectedObjects.Insert(new IDNode(id));
    }

    uint8_t overlaysShown = 1;
    SoundPlayer previousPlayer = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    WindowSession session;
    RecordingMap* map = nullptr;
};

TEST_F(MapKeys, KeypadStarAndSlashCycleDataBlocksAndPathsWithTheirTexts)
{
    struct Row {
        const char* name;
        UI_MESSAGE key;
        uint32_t start;
        std::vector<uint32_t> steps;   // the pair's bits after each press
        std::vector<std::string> texts;
    };
    const Row rows[] = {
        {"keypad * from all", LibraryKey(KEY_ASTERISK, '*'), MapOption::ALL_DATA_BLOCKS,
         {MapOption::CURRENT_DATA_BLOCK, 0, MapOption::ALL_DATA_BLOCKS},
         {"Now showing current unit's datablock.", "Now showing no datablocks.", "Now showing all datablocks."}},
        {"keypad * from both bits", LibraryKey(KEY_ASTERISK, '*'), MapOption::DATA_BLOCKS,
         {MapOption::CURRENT_DATA_BLOCK}, {"Now showing current unit's datablock."}},
        {"/ from all", LibraryKey(KEY_SLASH, '/'), MapOption::ALL_PATHS,
         {MapOption::CURRENT_PATH, 0, MapOption::ALL_PATHS},
         {"Now showing selected unit's path.", "Now showing no paths.", "Now showing all paths."}},
        {"keypad / from none", LibraryKey(KEY_SLASH_PAD, '/'), 0, {MapOption::ALL_PATHS}, {"Now showing all paths."}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const bool dataBlocks = r.key.code == 0x372A;
        const uint32_t pair = dataBlocks ? MapOption::DATA_BLOCKS : MapOption::PATHS;
        const uint32_t others = MapOption::ALWAYS_AT_START & ~pair;
        map->SetDisplayOptions(others | r.start);
        reports.Clear();
        gSounds.clear();
        gRedraws.clear();
        for (const uint32_t expected : r.steps) {
            EXPECT_FALSE(Key(r.key));
            EXPECT_EQ(map->GetDisplayOptions(), others | expected);
        }
        EXPECT_EQ(reports.posts, r.texts);
        EXPECT_EQ(gSounds, std::vector<uint32_t>(r.texts.size(), 0x7000A));
        EXPECT_EQ(gRedraws, std::vector<bool>(r.steps.size(), false));   // never forced
    }
}

TEST_F(MapKeys, SpaceAndBackspaceStepToTheNextObjectOnlyInTheModesThatAllowIt)
{
    struct Row {
        uint16_t mode;
        bool steps;
    };
    const Row rows[] = {{0, true}, {2, false}, {8, false}, {18, false}, {19, true}, {20, true}, {24, true}};
    for (const UI_MESSAGE& key : {LibraryKey(KEY_SPACE, ' '), LibraryKey(KEY_BACKSPACE, 8)}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "key " << std::hex << key.code << std::dec << " mode " << r.mode);
            ClearInterfaceSelection();
            gSelectedObjects.Insert(new IDNode(SECOND_SHIP));
            gCurrentZoneID = 7;
            gRedraws.clear();
            gMapMode = r.mode;
            EXPECT_FALSE(Key(key));
            if (!r.steps) {
                EXPECT_EQ(gCurrentObjectID, 0);
                EXPECT_EQ(gCurrentZoneID, 7);
                EXPECT_TRUE(gRedraws.empty());
                continue;
            }
            // The first of the area: ship 41, with a copy of its path.
            EXPECT_EQ(gCurrentObjectID, SHIP);
            ASSERT_NE(gCurrentPath, nullptr);
            EXPECT_NE(gCurrentPath, gam2arena::FindUnit(SHIP)->GetPath());
            EXPECT_EQ(gCurrentZoneID, 0);
            EXPECT_EQ(Ids(gSelectedObjects), std::vector<uint16_t>{SECOND_SHIP});
            EXPECT_EQ(gRedraws, std::vector<bool>{true});
            EXPECT_EQ(gMapMode, r.mode);
        }
    }
    gMapMode = MAP_MODE_NORMAL;
    ClearInterfaceSelection();
    // Each Space goes on to the player's next own unit of the area, and
    // round again past the contact; Backspace to the next object of any
    // kind, the contact among them. With units shown the group is passed
    // over.
    std::vector<uint16_t> current;
    for (int i = 0; i < 5; ++i) {
        Key(LibraryKey(KEY_SPACE, ' '));
        current.push_back(gCurrentObjectID);
    }
    EXPECT_EQ(current, (std::vector<uint16_t>{SHIP, SECOND_SHIP, LONE_SHIP, SHIP, SECOND_SHIP}));
    current.clear();
    for (int i = 0; i < 4; ++i) {
        Key(LibraryKey(KEY_BACKSPACE, 8));
        current.push_back(gCurrentObjectID);
    }
    EXPECT_EQ(current, (std::vector<uint16_t>{LONE_SHIP, HOSTILE, SHIP, SECOND_SHIP}));
}

TEST_F(MapKeys, SteppingOntoAContactTakesNoCopyOfItsUnitsPath)
{
    // The enemy's plans: drawn as the current path they would show the
    // player where the contact is going.
    gam2arena::FindUnit(HOSTILE)->SetPath(ChainAtLatitudes({700, 900}));
    Select(LONE_SHIP);
    Key(LibraryKey(KEY_BACKSPACE, 8));
    ASSERT_EQ(gCurrentObjectID, HOSTILE);
    EXPECT_EQ(gCurrentPath, nullptr);
    // Everything shown: the path is there to see.
    game2ui::SetShowAll(true);
    Select(LONE_SHIP);
    Key(LibraryKey(KEY_BACKSPACE, 8));
    ASSERT_EQ(gCurrentObjectID, HOSTILE);
    EXPECT_NE(gCurrentPath, nullptr);
}

TEST_F(MapKeys, ASonobuoyDropOnAnEditedWaypointKeepsThatWaypointCurrent)
{
    // The ship at sea, where the bridge takes the path handed back to it.
    PathCheck check(true);
    using maptest::At;
    gam2arena::FindUnit(SHIP)->SetPosition(At(10.5, 20.5));
    // The second and third points lie on one spot: only the place in the
    // path tells the edited waypoint from the one before it.
    gam2arena::FindUnit(SHIP)->SetPath(PathThrough({At(10.7, 20.6), At(10.9, 20.7), At(10.9, 20.7)}));
    Select(SHIP);
    ReplaceCurrentPath(Game2UI2::CopyUnitPath(SHIP));
    gCurrentWaypoint = gCurrentPath->GetNext()->GetNext();   // the third point
    gCurrentZoneID = 5;
    EXPECT_FALSE(Key(LibraryKey(KEY_K, 'k')));   // K: the [ key's code, kind 1

    // The unit's path carries the drop at its third point.
    const PositionNode* path = gam2arena::FindUnit(SHIP)->GetPath();
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->GetNext(), nullptr);
    ASSERT_NE(path->GetNext()->GetNext(), nullptr);
    const auto* drop = dynamic_cast<const DropSonobuoyEvent*>(path->GetNext()->GetNext()->GetEvents().First());
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(path->GetEvents().First(), nullptr);
    EXPECT_EQ(path->GetNext()->GetEvents().First(), nullptr);
    // A fresh copy, its third point current.
    ASSERT_NE(gCurrentPath, nullptr);
    EXPECT_NE(gCurrentPath, path);
    ASSERT_NE(gCurrentPath->GetNext(), nullptr);
    EXPECT_EQ(gCurrentWaypoint, gCurrentPath->GetNext()->GetNext());
    EXPECT_EQ(gCurrentWaypoint->GetPosition(), At(10.9, 20.7));
    EXPECT_EQ(PathCheck::Queued(SHIP, EventCode::MISSION_UNIT), 1);
    EXPECT_EQ(gCurrentZoneID, 0);
    EXPECT_EQ(reports.posts, std::vector<std::string>{"Unit will drop sonobuoy at current waypoint."});
    EXPECT_EQ(gSounds, std::vector<uint32_t>{0x7000A});
}

TEST_F(MapKeys, ASonobuoyDropWithoutAWaypointGoesAtOnceAndARefusalOnlySounds)
{
    struct Row {
        const char* name;
        uint16_t unit;
        UI_MESSAGE key;
        std::vector<std::string> posts;
        size_t sounds;
        size_t redraws;
    };
    const Row rows[] = {
        {"full stop, kind 0: the class 1 buoy does", SHIP, LibraryKey(KEY_STOP, '.'), {"Unit dropping sonobuoy."}, 1, 1},
        {"] , kind 3: no such buoy", SHIP, LibraryKey(KEY_CLOSEBRACE, ']'), {}, 1, 0},
        {"a unit without buoys", SECOND_SHIP, LibraryKey(KEY_OPENBRACE, '['), {}, 1, 0},
        {"a contact the player does not command", HOSTILE, LibraryKey(KEY_OPENBRACE, '['), {}, 0, 0},
        {"no current object", 0, LibraryKey(KEY_OPENBRACE, '['), {}, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Select(r.unit);
        reports.Clear();
        gSounds.clear();
        gRedraws.clear();
        EXPECT_FALSE(Key(r.key));
        EXPECT_EQ(reports.posts, r.posts);
        EXPECT_EQ(gSounds.size(), r.sounds);
        EXPECT_EQ(gRedraws.size(), r.redraws);
    }
}

TEST_F(MapKeys, PageUpSwitchesBetweenTheUnitAndItsGroup)
{
    Select(SHIP, {SECOND_SHIP});
    EXPECT_FALSE(Key(LibraryKey(KEY_9_PAD)));
    EXPECT_EQ(gCurrentObjectID, GROUP);
    EXPECT_NE(map->GetDisplayOptions() & MapOption::GROUPS, 0u);
    EXPECT_TRUE(gSelectedObjects.First() == nullptr);
    EXPECT_EQ(gRedraws, std::vector<bool>{false});
    EXPECT_FALSE(Key(LibraryKey(KEY_9, '9')));
    EXPECT_EQ(gCurrentObjectID, SHIP);   // the group's lead
    EXPECT_EQ(map->GetDisplayOptions() & MapOption::GROUPS, 0u);
    ASSERT_NE(gCurrentPath, nullptr);    // the lead's path
    EXPECT_EQ(reports.posts, (std::vector<std::string>{"Now displaying groups.", "Now displaying units."}));

    // A unit in no group stays current; no object: no text.
    Select(LONE_SHIP);
    reports.Clear();
    Key(LibraryKey(KEY_9_PAD));
    EXPECT_EQ(gCurrentObjectID, LONE_SHIP);
    Select(0);
    Key(LibraryKey(KEY_9_PAD));
    EXPECT_EQ(reports.posts, std::vector<std::string>{"Now displaying groups."});
    EXPECT_EQ(map->GetDisplayOptions() & MapOption::GROUPS, 0u);
}

TEST_F(MapKeys, InsDelAndCtrlF1EnterTheirModesWithTheirPointers)
{
    auto* mouse = session.mouse;
    struct Row {
        const char* name;
        UI_MESSAGE key;
        uint16_t mode;
        int32_t pointer;
        const char* text;
    };
    const Row rows[] = {
        {"0: add a point", LibraryKey(KEY_0, '0'), 19, 0x535, "Now click on spot to place this object."},
        {"keypad Del: delete a point", LibraryKey(KEY_DEL_PAD), 20, 0x535, "Now click on object to delete."},
        {"Ctrl F1: fire at spot", LibraryKey(KEY_F1, 0, KB_CTRL_FLAG), 24, 0x536,
         "Please click the spot you wish to fire at now."},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        reports.Clear();
        mouse->received.clear();
        PickUnitHook = &ArmedPick;
        UI_MESSAGE key = r.key;
        int32_t result = -1;
        bool pickCursorSet = false;
        EXPECT_FALSE(map->HandleKey(key, result, pickCursorSet));
        EXPECT_EQ(result, -1);
        EXPECT_TRUE(pickCursorSet);
        EXPECT_EQ(gMapMode, r.mode);
        EXPECT_EQ(mouse->received, std::vector<int32_t>{r.pointer});
        EXPECT_EQ(reports.posts, std::vector<std::string>{r.text});
        // Firing at a spot empties the pick slot; the others leave it.
        EXPECT_EQ(PickUnitHook == nullptr, r.mode == 24);
    }
}

TEST_F(MapKeys, ThePointerFollowsTheModeInsideTheWindowOrForAKey)
{
    const UI_RECT& client = *map->GetClientRegion();
    struct Row {
        uint16_t mode;
        bool pickArmed;
        int32_t pointer;   // 0: none sent
    };
    const Row rows[] = {{1, false, 0x530}, {4, false, 0x530},  {2, false, 0x533},  {8, false, 0x533},
                        {19, false, 0x535}, {21, false, 0x535}, {24, false, 0x536}, {25, false, 0x512},
                        {0, true, 0x53D},   {0, false, 0},      {7, false, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "mode " << r.mode << (r.pickArmed ? " with a pick" : ""));
        gMapMode = r.mode;
        PickUnitHook = r.pickArmed ? &ArmedPick : nullptr;
        UI_MESSAGE inside = WidgetWorld::Mouse(RAW_LEFT_HELD, client.right, client.top);
        UI_MESSAGE outside = WidgetWorld::Mouse(RAW_LEFT_HELD, client.right + 1, client.top);
        UI_MESSAGE key = RawKey(0x5200);
        key.point = UI_POINT{-50, -50};
        for (UI_MESSAGE* event : {&inside, &key}) {
            session.mouse->received.clear();
            EXPECT_EQ(map->SetPickCursor(*event), r.pointer != 0);
            EXPECT_EQ(session.mouse->received,
                      r.pointer != 0 ? std::vector<int32_t>{r.pointer} : std::vector<int32_t>{});
        }
        session.mouse->received.clear();
        EXPECT_FALSE(map->SetPickCursor(outside));
        EXPECT_TRUE(session.mouse->received.empty());
    }
}

TEST_F(MapKeys, KeysOutsideTheTableGoToTheMainWindowAndTheTakenOnesStop)
{
    struct Row {
        const char* name;
        UI_MESSAGE key;
        bool handedOn;
    };
    const Row rows[] = {
        {"Alt X", LibraryKey(KEY_X, 0, KB_ALT_FLAG), true},
        {"F12", LibraryKey(KEY_F12), true},
        {"a", LibraryKey(KEY_A, 'a'), true},
        {"0x2C86", RawKey(0x2C86), false},
        {"0x2D84", RawKey(0x2D84), false},
        {"0x3273", RawKey(0x3273), false},
        {"H", LibraryKey(KEY_H, 'h'), false},
    };
    auto* main = new KeyTakingMain;
    session.desktop.Add(main);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        main->keys.clear();
        UI_MESSAGE key = r.key;
        int32_t result = -1;
        bool pickCursorSet = false;
        EXPECT_EQ(map->HandleKey(key, result, pickCursorSet), r.handedOn);
        EXPECT_EQ(result, r.handedOn ? 777 : -1);
        EXPECT_EQ(main->keys.size(), r.handedOn ? 1u : 0u);
    }
    session.desktop.Remove(main);
    delete main;
    // Without a main window the key goes nowhere.
    EXPECT_FALSE(Key(LibraryKey(KEY_A, 'a')));
}

TEST_F(MapKeys, HomeAndCtrlHomeOpenTheRenamePrompts)
{
    const uint16_t point = AddPoint(10, 10);
    struct Row {
        const char* name;
        UI_MESSAGE key;
        uint16_t object, refPoint;
        const char* title;   // null: none opens
    };
    const Row rows[] = {
        {"7: the group", LibraryKey(KEY_7, '7'), GROUP, 0, "Rename Group"},
        {"keypad 7, nothing selected", LibraryKey(KEY_7_PAD), 0, 0, nullptr},
        {"Ctrl keypad 7: the reference point", LibraryKey(KEY_7_PAD, 0, KB_CTRL_FLAG), 0, point,
         "Rename Reference Point"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Select(r.object);
        gCurrentRefPoint = r.refPoint;
        EXPECT_FALSE(Key(r.key));
        UI_WIDGET* prompt = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, prompt);
        ASSERT_EQ(prompt != nullptr, r.title != nullptr);
        if (prompt == nullptr)
            continue;
        std::string title;
        for (UI_NODE* n = static_cast<UI_WINDOW*>(prompt)->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                title = bar->GetText();
        EXPECT_EQ(title, r.title);
        session.desktop.Remove(prompt);
        delete prompt;
    }
}

TEST_F(MapKeys, PageDownReportsTheCurrentContact)
{
    Select(HOSTILE);
    EXPECT_FALSE(Key(LibraryKey(KEY_3_PAD)));
    EXPECT_EQ(reports.posts.size(), 1u);
    reports.Clear();
    Select(0);
    EXPECT_FALSE(Key(LibraryKey(KEY_3, '3')));
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(MapKeys, TheOverlayKeyInvertsTheOverlayFlag)
{
    const uint8_t before = GetGISShowFlag();
    Key(RawKey(0x3273));
    EXPECT_EQ(GetGISShowFlag(), before == 0 ? 1 : 0);
    Key(RawKey(0x3273));
    EXPECT_EQ(GetGISShowFlag(), before);
}

TEST_F(MapKeys, GGroupsTheSelectionAndEmptiesIt)
{
    Select(0, {SECOND_SHIP, LONE_SHIP});
    EXPECT_FALSE(Key(LibraryKey(KEY_G, 'g')));
    EXPECT_TRUE(gSelectedObjects.First() == nullptr);
    EXPECT_EQ(reports.posts, std::vector<std::string>{"Selected units grouped together."});
    EXPECT_NE(gam2grp::GetGroupID(LONE_SHIP), 0);
    EXPECT_EQ(gam2grp::GetGroupID(LONE_SHIP), gam2grp::GetGroupID(SECOND_SHIP));
}

TEST_F(MapKeys, UGivesTheCurrentThenEverySelectedObjectItsStandingMission)
{
    static std::vector<std::pair<uint16_t, uint16_t>> given;
    given.clear();
    UnitsCalls recording = UnitsCallsSeam().Get();
    recording.setPlaneMissions = [](uint16_t unitID, uint16_t missionID) { given.emplace_back(unitID, missionID); };
    const Seam<UnitsCalls>::Override previous(UnitsCallsSeam(), recording);
    // The selection in key order, whatever order it was picked in.
    Select(GROUP, {LONE_SHIP, SECOND_SHIP});
    EXPECT_FALSE(Key(LibraryKey(KEY_U, 'u')));
    EXPECT_EQ(given, (std::vector<std::pair<uint16_t, uint16_t>>{{GROUP, 1}, {SECOND_SHIP, 1}, {LONE_SHIP, 1}}));
    // No current object: the selection only.
    given.clear();
    Select(0, {SHIP});
    EXPECT_FALSE(Key(LibraryKey(KEY_U, 'u')));
    EXPECT_EQ(given, (std::vector<std::pair<uint16_t, uint16_t>>{{SHIP, 1}}));
    EXPECT_TRUE(reports.posts.empty());
}

TEST_F(MapKeys, MarkNextInRectMarksTheFirstThenTheSecondThenUnmarksTheFirst)
{
    const uint16_t a = AddPoint(10, 10);
    const uint16_t b = AddPoint(20, 20);
    AddPoint(5000, 5000);   // outside
    const XYRect rect(0, 100, 100, 0);
    struct Step {
        std::vector<uint16_t> marked;
        uint16_t current;
    };
    const Step steps[] = {{{a}, a}, {{a, b}, b}, {{b}, b}, {{a, b}, a}};
    for (const Step& s : steps) {
        gRedraws.clear();
        EXPECT_TRUE(map->MarkNextInRect(rect));
        EXPECT_EQ(Ids(gMarkedObjects), s.marked);
        EXPECT_EQ(gCurrentRefPoint, s.current);
        // Forced: unforced, the changed icon waited out 15 game seconds
        // since the last redraw, and never showed while the game stood.
        EXPECT_EQ(gRedraws, std::vector<bool>{true});
    }
    EXPECT_FALSE(map->MarkNextInRect(XYRect(2000, 3000, 3000, 2000)));   // none there
}

TEST_F(MapKeys, MarkingByRectangleTwiceLeavesTheMarksAsTheyWere)
{
    const uint16_t a = AddPoint(10, 10);
    const uint16_t b = AddPoint(20, 20);
    const uint16_t outside = AddPoint(5000, 5000);
    const uint16_t c = AddPoint(30, 30);
    gMarkedObjects.Insert(new IDNode(b));
    gMarkedObjects.Insert(new IDNode(outside));
    const XYRect rect(0, 100, 100, 0);
    map->ToggleMarkedInRect(rect);
    EXPECT_EQ(Ids(gMarkedObjects), (std::vector<uint16_t>{a, outside, c}));
    EXPECT_EQ(gCurrentRefPoint, c);   // the last one put in
    map->ToggleMarkedInRect(rect);
    EXPECT_EQ(Ids(gMarkedObjects), (std::vector<uint16_t>{b, outside}));
    EXPECT_EQ(gRedraws, (std::vector<bool>{true, true}));   // forced, as a press's marking
    // A rectangle round no point changes no mark: the redraw waits as any.
    gRedraws.clear();
    map->ToggleMarkedInRect(XYRect(2000, 3000, 3000, 2000));
    EXPECT_EQ(Ids(gMarkedObjects), (std::vector<uint16_t>{b, outside}));
    EXPECT_EQ(gRedraws, std::vector<bool>{false});
}

TEST_F(MapKeys, FiringAtASpotOrdersAnAttackOnThePlaceUnderThePointer)
{
    // The map's one tile round the middle of the window, 100 map units a
    // pixel; the click a little off the middle.
    LoadedScenarioMap loaded;
    const XYPoint middle = Nav2Game::LatLonToXY(maptest::At(10.5, 20.5));
    const UI_RECT& client = *map->GetClientRegion();
    const int32_t halfWidth = (client.right - client.left) / 2 * 100;
    const int32_t halfHeight = (client.bottom - client.top) / 2 * 100;
    map->SetShownArea(
        XYRect(middle.x - halfWidth, middle.y + halfHeight, middle.x + halfWidth, middle.y - halfHeight));
    // A tool bar whose path button is still down from a mode the order ends.
    auto* strip = new UI_TOOL_BAR(0, 0, 58, 2);
    auto* pathButton = new PanelButton(0, 0, PANEL_PATH, 0);
    auto* zoneButton = new PanelButton(0, 0, PANEL_ZONE, 0);
    strip->Add(pathButton);
    strip->Add(zoneButton);
    map->Add(strip);
    pathButton->armed = 0;
    zoneButton->armed = 0;
    map->Redraw();
    gRedraws.clear();
    Select(SHIP);
    const int32_t column = (client.left + client.right) / 2 + 40;
    const int32_t line = (client.top + client.bottom) / 2 + 30;
    UI_MESSAGE click = WidgetWorld::Mouse(RAW_LEFT_PRESS, column, line);
    map->FireAtSpot(click);
    Event* attack = gam2arena::FindEvent(nullptr, EventCode::ATTACK);
    ASSERT_NE(attack, nullptr);
    const auto* order = static_cast<AttackEvent*>(attack);
    EXPECT_EQ(order->GetAttackPoint(), Nav2Game::XYToLatLon(map->PixelToMap(column, line)));
    EXPECT_TRUE(Nav2Game::IsInMap(order->GetAttackPoint()));
    EXPECT_NE(order->GetAttackers().Find(SHIP), nullptr);
    EXPECT_EQ(gRedraws, std::vector<bool>{false});
    // The whole strip of the path button comes up armed again.
    EXPECT_EQ(pathButton->armed, 1);
    EXPECT_EQ(zoneButton->armed, 1);
    gam2arena::GetArenaAccess()->Queue().Remove(attack);
    delete attack;
}

TEST_F(MapKeys, CentringMovesTheShownAreaOntoTheFollowedUnit)
{
    // The contact stands at a map point of its own making, not one projected
    // from a position: place it again after the fixture's first redraw drew
    // (and so projected) it.
    mapworld::Place(*record->GetContact(HOSTILE), 500, 600);
    map->unitID = HOSTILE;   // the contact's place, (500, 600)
    map->CentreOnFollowedUnit();
    EXPECT_EQ(map->shownArea, XYRect(0, 1100, 1000, 100));
    map->unitID = 99;   // no such object: the area stays
    map->CentreOnFollowedUnit();
    EXPECT_EQ(map->shownArea, XYRect(0, 1100, 1000, 100));
}

// A unit that leaves the game reaches the map windows as the bridge posts
// it: each takes it in its own Event. It stops being current or selected,
// and the numbered zoom windows that follow it stop, minimised or not; the
// overview and the formation windows keep what they show, and another unit
// followed, current or selected is kept.
TEST_F(MapKeys, AUnitLeavingTheGameLeavesTheSelectionAndOnlyNumberedZoomWindowsStopFollowingIt)
{
    // A map window that takes its events as every map window does.
    class FollowingMap : public RecordingMap {
    public:
        int32_t Event(UI_MESSAGE* event) override { return Map_Window::Event(event); }
    };
    struct Follower {
        uint16_t type;
        bool minimised;
        bool stopsFollowing;
    };
    const Follower followers[] = {{WINDOW_MAIN_ZOOM, false, false},
                                  {WINDOW_ZOOM_FIRST, false, true},
                                  {WINDOW_ZOOM_LAST, true, true},
                                  {WINDOW_FORMATION_FIRST, false, false}};
    std::vector<FollowingMap*> windows;
    for (const Follower& f : followers) {
        auto* window = new FollowingMap;
        window->windowType = f.type;
        window->unitID = SHIP;
        window->lockFlag = 1;
        if (f.minimised)
            window->status |= UI_STATUS_MINIMIZED;
        session.desktop.Add(window);
        windows.push_back(window);
    }
    auto* const other = new FollowingMap;
    other->windowType = WINDOW_ZOOM_FIRST + 1;
    other->unitID = SECOND_SHIP;   // another unit: kept
    other->lockFlag = 1;
    session.desktop.Add(other);
    Select(SHIP, {SECOND_SHIP, SHIP});

    PostNotice(NoticeCode::UNIT_DELETED, LONE_SHIP);   // shown by none: nothing changes
    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(Ids(gSelectedObjects), (std::vector<uint16_t>{SHIP, SECOND_SHIP}));

    PostNotice(NoticeCode::UNIT_DELETED, SHIP);
    EXPECT_EQ(gCurrentObjectID, 0);
    EXPECT_EQ(Ids(gSelectedObjects), std::vector<uint16_t>{SECOND_SHIP});
    for (size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(followers[i].type);
        EXPECT_EQ(windows[i]->unitID, followers[i].stopsFollowing ? 0 : SHIP);
        EXPECT_EQ(windows[i]->lockFlag, followers[i].stopsFollowing ? 0 : 1);
    }
    EXPECT_EQ(other->unitID, SECOND_SHIP);
    EXPECT_EQ(other->lockFlag, 1);
    // Another object current stays so.
    Select(LONE_SHIP);
    PostNotice(NoticeCode::UNIT_DELETED, SHIP);
    EXPECT_EQ(gCurrentObjectID, LONE_SHIP);
    windows.push_back(other);
    for (FollowingMap* window : windows) {
        session.desktop.Remove(window);
        delete window;
    }
}

TEST_F(MapKeys, TheMapToolCancelEndsTheModeAndRedrawsTheActiveWindowForced)
{
    // The map windows' main window takes the cancel, told once for every
    // map window.
    const WindowsCalls previousCalls = WindowsCallsSeam().Get();
    const WindowCalls previousWindows = WindowCallsSeam().Get();
    InstallMapWindowSeams();
    UI_WINDOW* const main = MapWindowCall::MakeMainWindow();
    session.desktop.Add(main);
    map->windowType = WINDOW_ZOOM_FIRST;
    gActiveMapWindow = map;
    gMapMode = 24;
    gRedraws.clear();
    CancelMapTools();
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(gRedraws, std::vector<bool>{true});
    session.desktop.Remove(main);
    delete main;
    // Without an active window only the mode changes.
    gActiveMapWindow = nullptr;
    gMapMode = 2;
    gRedraws.clear();
    CancelActiveMapTool();
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_TRUE(gRedraws.empty());
    WindowsCallsSeam().Set(previousCalls);
    WindowCallsSeam().Set(previousWindows);
}

}  // namespace
