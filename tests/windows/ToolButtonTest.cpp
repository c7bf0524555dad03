// ToolButtonTest.cpp: the tool button: its picture by kind and button size
// (a set the resources lack, a damaged picture), the select latch, releases
// inside and outside, the hot keys of its tool bar, and the command of each
// kind on a stand-in map window: the hooks, the zoom box, the sensor and
// speed dialogs, the lock toggle with its titles and window menu, and the
// detach.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "bridge/Notice.h"
#include "bridge/SpeedRequest.h"
#include "bridge/WindowCalls.h"
#include "core/CommandMessage.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/SoundPlayer.h"
#include "simulation/IniFile.h"
#include "support/ButtonPictures.h"
#include "support/PictureBlock.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/UnitsCallsGroups.h"
#include "support/WindowMenuTaker.h"
#include "support/WindowSession.h"
#include "support/WindowsCallsGroups.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/UnitsCalls.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/UI_TOOL_BAR.h"
#include "windows/ItemTableWindow.h"
#include "windows/PanelButton.h"
#include "windows/SensorDialog.h"
#include "windows/SpeedDialog.h"
#include "windows/ToolBarWindow.h"
#include "windows/ToolButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"

namespace {

using namespace mapworld;

constexpr uint16_t GROUP = 40;
constexpr uint16_t SHIP = 41;
constexpr uint16_t OTHER_SHIP = 42;
constexpr uint16_t STAYING_SHIP = 43;   // a member the detach tests leave alone

// Everything the button reached outside itself, in order.
std::vector<std::string> calls;
std::vector<uint32_t> sounds;

bool RecordSound(uint32_t resource)
{
    sounds.push_back(resource);
    return true;
}

WindowsCalls RecordingHooks(WindowsCalls hooks)
{
    hooks.mapPrefs = [](uint16_t type) { calls.push_back("prefs " + std::to_string(type)); };
    hooks.openFormationWindow = [](UI_WIDGET* window, uint16_t unit) {
        calls.push_back("formation " + std::to_string(window->windowType) + " " + std::to_string(unit));
    };
    hooks.openFormationPreferences = [](uint16_t type) {
        calls.push_back("formation prefs " + std::to_string(type));
    };
    return hooks;
}

// The main window: writes down the changes of its window menu it is told of,
// with the main window each names.
void RecordMenuChange(bool added, const WindowMenuNotice& change)
{
    if (added)
        calls.push_back("menu add " + std::to_string(change.mainWindow->windowType) + " " +
                        std::to_string(change.window->windowType));
    else
        calls.push_back("menu remove " + std::to_string(change.mainWindow->windowType) + " " +
                        std::to_string(change.windowType));
}

// The two sets of pictures of button sizes 0 and 1 and the type buttons in
// resource file 1 (entry e is (10 + e % 7) by (6 + e % 3) pixels of e), the
// titles in file 0x7B; Blue's group 40 with ships 41 and 42; a stand-in map
// window with a title bar and a tool bar on the desktop, and a main window
// of type 1 beside it.
class ToolButtons : public MapWorld {
protected:
    ToolButtons()
    {
        ResourceWriter sets = ButtonPictureSets();
        for (uint16_t entry = 0x36; entry <= 0x3A; ++entry)
            sets.AddBlock(entry, PictureBlock(24, 16, static_cast<uint8_t>(entry)));
        ResourceWriter texts(0x7B);
        texts.AddText(0x8B, "Zoom Window");
        texts.AddText(0x8C, "Zoom Window (Locked)");
        tree.Folder("RES");
        texts.WriteFile(tree.root + "/RES/TEXT.RES");
        pictures.emplace(tree, sets);

        Group& group = AddUnit(new Group(), GROUP, PLAYER, 0, 0, true);
        AddShip(SHIP, PLAYER, 0, 0, true);
        AddShip(OTHER_SHIP, PLAYER, 0, 0, true);
        group.AddMember(SHIP, nullptr);
        group.AddMember(OTHER_SHIP, nullptr);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;

        calls.clear();
        sounds.clear();
        previousPlayer = CoreCallsSeam().SetMember(&CoreCalls::playSound, RecordSound);
        previousCalls.emplace(WindowsCallsSeam(), WithoutMapWindowCalls(RecordingHooks(WindowsCallsSeam().Get())));
        previousBridge.emplace(UnitsCallsSeam(), WithoutUnitBridge(UnitsCallsSeam().Get()));

        main = new WindowMenuTaker(RecordMenuChange, 1);
        session.desktop.Add(main);
        map = new StandInMap;
        map->Add(new UI_TITLE_BAR("Zoom Window 3"));
        bar = new UI_TOOL_BAR(0, 0, 58, 2);
        map->Add(bar);
    }
    ~ToolButtons() override
    {
        session.desktop.Remove(map);
        delete map;
        previousBridge.reset();
        previousCalls.reset();
        CoreCallsSeam().SetMember(&CoreCalls::playSound, previousPlayer);
        ClearInterfaceSelection();
        gMapMode = MAP_MODE_NORMAL;
    }

    // Adds a tool button of kind with hotKey to the tool bar.
    ToolButton* Button(int16_t kind, int32_t hotKey = 0)
    {
        auto* button = new ToolButton(hotKey, 0, kind);
        bar->Add(button);
        return button;
    }
    // Puts the window, with the buttons added so far, on the desktop.
    void Show() { session.desktop.Add(map); }
    // Blue's group, its members in key order, and the group a unit is in.
    static Group& TheGroup() { return *dynamic_cast<Group*>(gam2arena::FindUnit(GROUP)); }
    static std::vector<uint16_t> Members()
    {
        std::vector<uint16_t> ids;
        for (const GroupEntry* entry = TheGroup().members.First(); entry != nullptr; entry = entry->GetNext())
            ids.push_back(entry->GetKey());
        return ids;
    }
    static uint16_t ParentOf(uint16_t unitID) { return gam2arena::FindUnit(unitID)->GetParentID(); }
    // The speed dialog on the desktop, if any: noted in calls as "speed
    // <unit>", with " at point" for a change at a path point, then taken off
    // the desktop and deleted without its answer applied.
    void NoteSpeedDialog()
    {
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next)) {
            auto* const dialog = dynamic_cast<SpeedDialog*>(w);
            if (dialog == nullptr)
                continue;
            calls.push_back("speed " + std::to_string(dialog->request->unitID) +
                            (dialog->request->atPoint ? " at point" : ""));
            // The tool bar's dialog answers through the bridge.
            EXPECT_EQ(dialog->apply, &Game2UI1::ApplySpeedDialog);
            dialog->apply = nullptr;
            session.desktop.Remove(dialog);
            delete dialog;
            return;
        }
    }
    // The sensor dialog on the desktop, if any: noted in calls as "sensors
    // <mode> <window type> <value>", the values its command carries after
    // its 28 settings, then taken off the desktop and deleted unanswered.
    void NoteSensorDialog()
    {
        UI_WIDGET* found = nullptr;
        if (!FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, found))
            return;
        auto* const dialog = dynamic_cast<ItemTableWindow*>(found);
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->WindowId(), SENSOR_DIALOG_CODE);
        CommandMessage* const command = dialog->Command();
        command->FirstArgument();
        for (int skipped = 0; skipped < 28; ++skipped)
            command->GetNextShort();
        const int32_t mode = command->GetNextShort();
        const int32_t type = static_cast<uint16_t>(command->GetNextShort());
        const int32_t value = command->GetNextShort();
        calls.push_back("sensors " + std::to_string(mode) + " " + std::to_string(type) + " " + std::to_string(value));
        session.desktop.Remove(dialog);
        delete dialog;
    }

    static int32_t Send(UI_WIDGET* object, UI_MESSAGE message) { return object->Event(&message); }
    static UI_MESSAGE Release(int32_t column, int32_t line)
    {
        return WidgetWorld::Mouse(RAW_LEFT_RELEASE, column, line);
    }
    static UI_MESSAGE Inside(const UI_WIDGET* object)
    {
        return Release(object->screenRect.left + 2, object->screenRect.top + 2);
    }
    std::string Title() const
    {
        for (UI_NODE* n = map->supportList.head; n != nullptr; n = n->next)
            if (auto* title = dynamic_cast<UI_TITLE_BAR*>(n))
                return title->GetText();
        return "";
    }

    TempTree tree;
    std::optional<ButtonPictures> pictures;
    SoundPlayer previousPlayer = nullptr;
    std::optional<Seam<WindowsCalls>::Override> previousCalls;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    WindowSession session;
    UI_WINDOW* main = nullptr;
    StandInMap* map = nullptr;
    UI_TOOL_BAR* bar = nullptr;
};

TEST(ToolButtonPictures, EachKindTakesItsEntryOfTheSetOfItsButtonSize)
{
    struct Row {
        int32_t kind;
        uint8_t size;
        int32_t resource;
    };
    const Row rows[] = {
        {2, 0, 0x10008},  {16, 0, 0x10008}, {3, 0, 0x1000B},  {5, 0, 0x10004},  {8, 0, 0x10002},
        {17, 0, 0x10002}, {9, 0, 0x10007},  {10, 0, 0x10009}, {11, 0, 0x1000C}, {14, 0, 0x1000C},
        {12, 0, 0x1000E}, {13, 0, 0x1000F}, {2, 1, 0x1001A},  {13, 1, 0x10021}, {3, 2, 0x1002F},
        {24, 2, 0x10036}, {25, 0, 0x10037}, {26, 1, 0x10038}, {27, 0, 0x10039}, {28, 9, 0x1003A},
        {0, 1, 0},        {1, 1, 0},        {4, 1, 0},        {15, 1, 0},       {23, 1, 0},
        {29, 1, 0},       {-2, 1, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ToolButton::PictureResource(row.kind, row.size), row.resource)
            << "kind " << row.kind << " size " << int{row.size};
}

TEST_F(ToolButtons, TheButtonIsSizedToItsPictureAndPointsAtItsPixels)
{
    // Button size 1: kind 2 shows entry 26, kind 13 entry 33.
    for (const auto& [kind, entry] : {std::pair<int16_t, int32_t>{2, 26}, {13, 33}, {26, 0x38}}) {
        SCOPED_TRACE(kind);
        ToolButton button(0x4200, 7, kind);
        const int32_t width = entry < 0x36 ? 10 + entry % 7 : 24;
        const int32_t height = entry < 0x36 ? 6 + entry % 3 : 16;
        EXPECT_EQ(button.HeldPicture(), 0x10000 + entry);
        EXPECT_EQ(button.bitmapWidth, width);
        EXPECT_EQ(button.bitmapHeight, height);
        ASSERT_NE(button.bitmapArray, nullptr);
        EXPECT_EQ(button.bitmapArray[0], entry);
        EXPECT_EQ(button.colorBitmap, button.bitmapArray);
        EXPECT_EQ(button.monoBitmap, nullptr);
        EXPECT_EQ(button.givenRect.left, 7);
        EXPECT_EQ(button.givenRect.right, 7 + width + 2 * 2 + 1);
        EXPECT_EQ(button.givenRect.bottom, height + 2 * 2 + 1);
        EXPECT_TRUE(button.status & UI_STATUS_IN_PIXELS);
        EXPECT_EQ(button.buttonFlags & 0x408, 0x408);
        EXPECT_EQ(button.value, kind);
        EXPECT_EQ(button.hotKey, 0x4200);
        EXPECT_EQ(button.selectLatch, 1);
    }
}

TEST_F(ToolButtons, APictureTheResourcesLackLeavesAButtonWithoutAnImage)
{
    // The INI may give any button size: set 9 lies beyond the file's table.
    // A kind without a picture, and short or impossible pictures, likewise.
    ResourceWriter damaged(1);
    damaged.AddBlock(8, PictureBlock(10, 6, 1).substr(0, 700));     // shorter than its palette
    damaged.AddBlock(11, PictureBlock(10, 6, 1).substr(0, 800));    // fewer pixels than its size
    damaged.AddBlock(4, PictureBlock(-3, 6, 1));                     // a negative width
    damaged.AddBlock(2, PictureBlock(5000, 1, 1));                   // wider than any picture
    damaged.WriteFile(tree.root + "/RES/PICTURES.RES");
    auto damagedLoader = InstallResourceLoader(tree);
    struct Row {
        const char* what;
        uint8_t size;
        int16_t kind;
    };
    const Row rows[] = {
        {"set 9", 9, 2}, {"no picture", 0, 4}, {"short palette", 0, 2},
        {"short pixels", 0, 3}, {"negative width", 0, 5}, {"too wide", 0, 8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        gIniSettings.buttonSize = row.size;
        testing::internal::CaptureStdout();
        {
            ToolButton button(0, 4, row.kind);
            EXPECT_EQ(button.HeldPicture(), 0);
            EXPECT_EQ(button.bitmapArray, nullptr);
            EXPECT_EQ(button.colorBitmap, nullptr);
            EXPECT_EQ(button.bitmapWidth, 0);
            EXPECT_EQ(button.givenRect.right - button.givenRect.left + 1, 1);
            EXPECT_EQ(button.selectLatch, 1);
        }
        // Nothing held, nothing given back: the loader reports no stray Free.
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    }
    TheResourceLoader = pictures->Loader();
}

TEST_F(ToolButtons, TheDestructorGivesThePictureBackOnce)
{
    { ToolButton button(0, 0, 3); }
    // A further Free finds no use left.
    testing::internal::CaptureStdout();
    pictures->Loader()->Free(0x1001D);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("not allocated"), std::string::npos);
}

TEST_F(ToolButtons, SelectsAlternateBetweenTheCommandAndTheLatch)
{
    ToolButton* zoom = Button(TOOL_ZOOM_BOX, 0x4400);
    Show();
    UI_MESSAGE enter = WidgetWorld::Key(0x1C0D);
    const UI_MESSAGE hotKey = WidgetWorld::Key(0x4400);
    // Enter, then the hot key, then Enter: command, latch only, command.
    Send(zoom, enter);
    EXPECT_EQ(gMapMode, MAP_MODE_ZOOM_WAIT);
    EXPECT_EQ(zoom->selectLatch, 0);
    gMapMode = MAP_MODE_NORMAL;
    EXPECT_EQ(Send(zoom, hotKey), UI_CODE_NOT_HANDLED);
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(zoom->selectLatch, 1);
    Send(zoom, enter);
    EXPECT_EQ(gMapMode, MAP_MODE_ZOOM_WAIT);
    EXPECT_EQ(sounds, (std::vector<uint32_t>{TOOL_CLICK_SOUND, TOOL_CLICK_SOUND}));
}

int32_t userCalls = 0;
int32_t CountUser(UI_WIDGET*, UI_MESSAGE*, int32_t code)
{
    ++userCalls;
    return code;
}

TEST_F(ToolButtons, ReleasesInsideRunTheCommandEveryTimeAndOutsideNothing)
{
    auto* zoom = new ToolButton(0, 0, TOOL_ZOOM_BOX, CountUser);
    bar->Add(zoom);
    Show();
    userCalls = 0;
    for (int32_t i = 0; i < 3; ++i) {
        gMapMode = MAP_MODE_NORMAL;
        zoom->buttonState |= UI_BUTTON_PRESSED;
        Send(zoom, Inside(zoom));
        EXPECT_EQ(gMapMode, MAP_MODE_ZOOM_WAIT);
        // The base took the release: the button is up, its user function ran.
        EXPECT_FALSE(zoom->buttonState & UI_BUTTON_PRESSED);
    }
    EXPECT_EQ(userCalls, 3);
    EXPECT_EQ(sounds.size(), 3u);
    EXPECT_EQ(zoom->selectLatch, 1) << "releases leave the latch alone";

    // Outside, one pixel beyond each edge: 1005 at once, the base not reached.
    gMapMode = MAP_MODE_NORMAL;
    const UI_RECT r = zoom->screenRect;
    for (const UI_MESSAGE& outside : {Release(r.left - 1, r.top), Release(r.right + 1, r.top),
                                      Release(r.left, r.top - 1), Release(r.left, r.bottom + 1)}) {
        zoom->buttonState |= UI_BUTTON_PRESSED;
        EXPECT_EQ(Send(zoom, outside), UI_CODE_RELEASE);
        EXPECT_TRUE(zoom->buttonState & UI_BUTTON_PRESSED);
    }
    EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
    EXPECT_EQ(userCalls, 3);
    EXPECT_EQ(sounds.size(), 3u);
}

TEST_F(ToolButtons, TheHotKeysOfTheWholeToolBarAreAnswered)
{
    // First a button without a hot key: keys whose raw value is 0 pass it by.
    ToolButton* none = Button(TOOL_TYPE_SHIP);
    ToolButton* prefs = Button(TOOL_MAP_PREFERENCES, 0x4200);
    // A plain picture button beside it (as the panel and zoom buttons are),
    // and one that cannot be chosen with the same key as a tool button.
    auto* plain = new UI_BUTTON(0, 0, 4, "Z", 0, 0, CountUser, 7);
    plain->hotKey = 'z';
    bar->Add(plain);
    auto* blocked = new UI_BUTTON(0, 0, 4, "B", 0, UI_FLAG_NOT_SELECTABLE, CountUser, 8);
    blocked->hotKey = 0x4400;
    bar->Add(blocked);
    ToolButton* zoom = Button(TOOL_ZOOM_BOX, 0x4400);
    Show();
    userCalls = 0;

    // Another tool button's key: that button carries out its command.
    Send(prefs, WidgetWorld::Key(0x4400));
    EXPECT_EQ(gMapMode, MAP_MODE_ZOOM_WAIT);
    EXPECT_EQ(zoom->selectLatch, 0);
    EXPECT_EQ(prefs->selectLatch, 1);
    EXPECT_EQ(userCalls, 0) << "the button that cannot be chosen is passed over";
    // The plain button's key, as the character in keyValue: its own Event.
    UI_MESSAGE z = WindowSession::KeyWith(0x2C7A, 0, 'z');
    z.code = 0x2C00;
    EXPECT_EQ(Send(zoom, z), UI_CODE_SELECT);
    EXPECT_EQ(userCalls, 1);
    // Its own key.
    Send(zoom, WidgetWorld::Key(0x4200));
    EXPECT_EQ(calls, (std::vector<std::string>{"prefs 1003"}));
    // A key no button carries.
    EXPECT_EQ(Send(zoom, WidgetWorld::Key(0x3B00)), UI_KEY_EVENT);
    EXPECT_EQ(sounds.size(), 2u);
    EXPECT_EQ(none->selectLatch, 1);
}

TEST_F(ToolButtons, EachKindCarriesOutItsCommand)
{
    struct Row {
        const char* what;
        int16_t kind;
        uint16_t selected;
        std::vector<uint16_t> selection;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"map preferences", TOOL_MAP_PREFERENCES, 0, {}, {"prefs 1003"}},
        {"formation window", TOOL_FORMATION_WINDOW, SHIP, {}, {"formation 1003 41"}},
        {"formation window, no unit", TOOL_FORMATION_WINDOW, 0, {OTHER_SHIP}, {}},
        {"formation window, unseen unit", TOOL_FORMATION_WINDOW, 77, {}, {}},
        {"sensors", TOOL_SENSORS, SHIP, {}, {"sensors 1 0 0"}},
        {"sensors of the selection", TOOL_SENSORS, 0, {OTHER_SHIP}, {"sensors 1 0 0"}},
        {"sensors, nothing selected", TOOL_SENSORS, 77, {}, {}},
        {"station sensors", TOOL_STATION_SENSORS, SHIP, {}, {"sensors 2 0 0"}},
        {"station sensors of the selection", TOOL_STATION_SENSORS, 0, {SHIP}, {"sensors 2 0 0"}},
        {"speed", TOOL_SPEED, SHIP, {}, {"speed 41"}},
        {"speed, unseen unit", TOOL_SPEED, 77, {}, {}},
        {"formation preferences", TOOL_FORMATION_PREFERENCES, 0, {}, {"formation prefs 1003"}},
        {"the click alone", TOOL_CLICK_ONLY, SHIP, {SHIP}, {}},
        {"kind 10", TOOL_UNUSED_10, SHIP, {}, {}},
        {"a type button", TOOL_TYPE_WEAPON, SHIP, {}, {}},
    };
    std::vector<ToolButton*> buttons;
    for (const Row& row : rows)
        buttons.push_back(Button(row.kind));
    Show();
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.what);
        calls.clear();
        sounds.clear();
        gCurrentObjectID = row.selected;
        for (const uint16_t id : row.selection)
            gSelectedObjects.Insert(new IDNode(id));
        Send(buttons[i], Inside(buttons[i]));
        NoteSpeedDialog();
        NoteSensorDialog();
        EXPECT_EQ(calls, row.expected);
        EXPECT_EQ(sounds, std::vector<uint32_t>{TOOL_CLICK_SOUND});
        EXPECT_EQ(gMapMode, MAP_MODE_NORMAL);
        EXPECT_EQ(gCurrentObjectID, row.selected) << "only the detach changes the selection";
        EXPECT_EQ(gSelectedObjects.First() != nullptr, !row.selection.empty());
        EXPECT_FALSE(map->lockFlag);
        EXPECT_EQ(map->redraws.size(), 0u);
        gSelectedObjects.DeleteAll();
    }
}

// The formation button says why it opens nothing: no unit of the player's
// selected, or one in no group. It once did nothing at all.
TEST_F(ToolButtons, TheFormationButtonSaysWhenThereIsNoFormation)
{
    constexpr uint16_t LONE_SHIP = 43;
    AddShip(LONE_SHIP, PLAYER, 0, 0, true);
    ToolButton* formation = Button(TOOL_FORMATION_WINDOW);
    Show();
    struct Row {
        uint16_t selected;
        std::vector<std::string> calls;
        std::vector<std::string> posts;
    };
    const Row rows[] = {
        {SHIP, {"formation 1003 41"}, {}},
        {LONE_SHIP, {}, {"The selected unit is in no group: there is no formation to show."}},
        {0, {}, {"Select one of your units first: the formation window shows its group."}},
        {77, {}, {"Select one of your units first: the formation window shows its group."}},   // unseen
    };
    ReportCapture reports;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.selected);
        calls.clear();
        reports.Clear();
        gCurrentObjectID = row.selected;
        Send(formation, Inside(formation));
        EXPECT_EQ(calls, row.calls);
        EXPECT_EQ(reports.posts, row.posts);
    }
    gCurrentObjectID = 0;
}

TEST_F(ToolButtons, TheSpeedDialogStartsAtTheCurrentWaypointOfThePathCopy)
{
    ToolButton* speed = Button(TOOL_SPEED);
    Show();
    gCurrentObjectID = SHIP;
    auto* waypoint = new PositionNode(LatLonPoint(100, 200));
    gCurrentWaypoint = waypoint;
    // A waypoint without the path copy is not taken.
    Send(speed, Inside(speed));
    NoteSpeedDialog();
    gCurrentPath = waypoint;
    Send(speed, Inside(speed));
    NoteSpeedDialog();
    EXPECT_EQ(calls, (std::vector<std::string>{"speed 41", "speed 41 at point"}));
}

// One speed dialog at a time: a second press says so in the message log and
// opens none; once the first is gone the button opens one again. A missing
// unit opens none and says nothing.
TEST_F(ToolButtons, TheSpeedButtonOpensOneDialogAtATime)
{
    ToolButton* speed = Button(TOOL_SPEED);
    Show();
    gCurrentObjectID = SHIP;
    ReportCapture reports;
    Send(speed, Inside(speed));
    Send(speed, Inside(speed));
    EXPECT_EQ(reports.posts, std::vector<std::string>{SPEED_DIALOG_OPEN_TEXT});
    NoteSpeedDialog();
    NoteSpeedDialog();
    EXPECT_EQ(calls, std::vector<std::string>{"speed 41"});

    reports.Clear();
    Send(speed, Inside(speed));
    NoteSpeedDialog();
    EXPECT_EQ(calls, (std::vector<std::string>{"speed 41", "speed 41"}));
    EXPECT_TRUE(reports.posts.empty());

    gCurrentObjectID = 99;   // no such unit
    Send(speed, Inside(speed));
    NoteSpeedDialog();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(reports.posts.empty());
    gCurrentObjectID = 0;
}

TEST_F(ToolButtons, TheLockFollowsTheSelectedUnitAndNamesItInTheTitle)
{
    ToolButton* lock = Button(TOOL_FOLLOW, 0x1480);
    Show();
    session.desktop.Add(main);
    gCurrentObjectID = SHIP;
    Send(lock, Inside(lock));
    EXPECT_TRUE(map->lockFlag);
    EXPECT_EQ(map->unitID, SHIP);
    EXPECT_EQ(Title(), "Zoom Window (Locked)");
    EXPECT_EQ(calls, (std::vector<std::string>{"menu remove 1 1003", "menu add 1 1003"}));
    EXPECT_EQ(session.desktop.First(), map) << "the window comes to the front";

    // Off again, whatever is selected now.
    session.desktop.Add(main);
    calls.clear();
    gCurrentObjectID = 0;
    Send(lock, Inside(lock));
    EXPECT_FALSE(map->lockFlag);
    EXPECT_EQ(map->unitID, 0);
    EXPECT_EQ(Title(), "Zoom Window");
    EXPECT_EQ(calls, (std::vector<std::string>{"menu remove 1 1003", "menu add 1 1003"}));
    EXPECT_EQ(session.desktop.First(), map);

    // Without a main window the menu is left alone.
    session.desktop.Remove(main);
    delete main;
    main = nullptr;
    calls.clear();
    gCurrentObjectID = OTHER_SHIP;
    Send(lock, Inside(lock));
    EXPECT_EQ(map->unitID, OTHER_SHIP);
    EXPECT_TRUE(calls.empty());
    // Every title text went back to the loader.
    testing::internal::CaptureStdout();
    pictures->Loader()->Free(0x7B008B);
    pictures->Loader()->Free(0x7B008C);
    const std::string report = testing::internal::GetCapturedStdout();
    EXPECT_NE(report.find("7b008b"), std::string::npos) << report;
    EXPECT_NE(report.find("7b008c"), std::string::npos) << report;
    // The title is the window's own copy, not the loader's block.
    pictures->Loader()->PurgeAll();
    EXPECT_EQ(Title(), "Zoom Window (Locked)");
}

TEST_F(ToolButtons, TheLockOnAUnitThatIsGoneChangesNothing)
{
    ToolButton* lock = Button(TOOL_FOLLOW);
    Show();
    session.desktop.Add(main);
    gCurrentObjectID = 77;
    Send(lock, Inside(lock));
    EXPECT_FALSE(map->lockFlag);
    EXPECT_EQ(map->unitID, 0);
    EXPECT_EQ(Title(), "Zoom Window 3");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(session.desktop.First(), main);
    EXPECT_EQ(sounds.size(), 1u) << "the click still plays";
}

TEST_F(ToolButtons, DetachTakesTheSelectedUnitAndTheSelectionOutOfTheGroup)
{
    AddShip(STAYING_SHIP, PLAYER, 0, 0, true);
    TheGroup().AddMember(STAYING_SHIP, nullptr);
    ToolButton* detach = Button(TOOL_DETACH, 0x2064);
    Show();
    map->unitID = GROUP;
    // With a selected unit: it and the selection leave, the unselected
    // member stays.
    gCurrentObjectID = SHIP;
    gSelectedObjects.Insert(new IDNode(OTHER_SHIP));
    Send(detach, Inside(detach));
    EXPECT_EQ(Members(), std::vector<uint16_t>{STAYING_SHIP});
    EXPECT_EQ(ParentOf(SHIP), 0);
    EXPECT_EQ(ParentOf(OTHER_SHIP), 0);
    EXPECT_EQ(ParentOf(STAYING_SHIP), GROUP);
    EXPECT_EQ(gCurrentObjectID, 0);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(map->redraws.size(), 1u);
    // With none: the selection list still leaves, and is emptied.
    TheGroup().AddMember(SHIP, nullptr);
    TheGroup().AddMember(OTHER_SHIP, nullptr);
    gSelectedObjects.Insert(new IDNode(OTHER_SHIP));
    Send(detach, Inside(detach));
    EXPECT_EQ(Members(), (std::vector<uint16_t>{SHIP, STAYING_SHIP}));
    EXPECT_EQ(ParentOf(OTHER_SHIP), 0);
    EXPECT_EQ(gSelectedObjects.First(), nullptr);
    EXPECT_EQ(map->redraws.size(), 2u);
}

TEST_F(ToolButtons, OnAWindowThatIsNoMapWindowTheLockAndDetachDoNothing)
{
    auto* plain = new UI_WINDOW(2, 2, 40, 10);
    auto* plainBar = new UI_TOOL_BAR(0, 0, 38, 2);
    plain->Add(plainBar);
    auto* lock = new ToolButton(0, 0, TOOL_FOLLOW);
    auto* detach = new ToolButton(0, 0, TOOL_DETACH);
    plainBar->Add(lock);
    plainBar->Add(detach);
    session.desktop.Add(plain);
    gCurrentObjectID = SHIP;
    Send(lock, Inside(lock));
    Send(detach, Inside(detach));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(ParentOf(SHIP), GROUP);
    EXPECT_EQ(gCurrentObjectID, SHIP);
    EXPECT_EQ(sounds.size(), 2u);
    // A tool button outside any tool bar answers keys as unmatched.
    ToolButton alone(0x4400, 0, TOOL_ZOOM_BOX);
    EXPECT_EQ(Send(&alone, WidgetWorld::Key(0x4400)), UI_KEY_EVENT);
    session.desktop.Remove(plain);
    delete plain;
    // The commands that serve a window reach no hook without one: the click
    // alone.
    for (const int16_t kind : {TOOL_MAP_PREFERENCES, TOOL_FORMATION_WINDOW, TOOL_FORMATION_PREFERENCES}) {
        SCOPED_TRACE(kind);
        sounds.clear();
        ToolButton loose(0, 0, kind);
        Send(&loose, WidgetWorld::Key(0x1C0D));
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(sounds, std::vector<uint32_t>{TOOL_CLICK_SOUND});
    }
}

// The sample data set: every kind with a picture finds it in each of the
// three sets (12, 24 and 36 pixels square), the type buttons and the axis
// pick button theirs, and
// every picture of file 1 carries the palette of entry 8, the start-up
// palette.
TEST(ToolButtonSampleData, EveryKindFindsItsPictureInEverySet)
{
    TempTree tree;
    tree.File("tessarn3.ini", std::string("[Tessarn3]\nResDirCount 1\nResDir1 ") + TESSARN_DATA_DIR + "/RESOURCE\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader sample(ini);
    ResourceLoader* const previousLoader = TheResourceLoader;
    TheResourceLoader = &sample;
    const uint8_t previousSize = gIniSettings.buttonSize;

    const char* const start = sample.Get(0x10008);
    ASSERT_NE(start, nullptr);
    const std::string palette(start + 4, 768);
    sample.Free(0x10008);
    for (int32_t entry = 0; entry <= 0x3D; ++entry) {
        const int32_t number = 0x10000 + entry;
        ASSERT_GT(sample.BlockSize(number), 772) << std::hex << number;
        const char* const block = sample.Get(number);
        EXPECT_EQ(std::string(block + 4, 768), palette) << std::hex << number;
        sample.Free(number);
    }
    for (uint8_t size = 0; size <= 2; ++size) {
        gIniSettings.buttonSize = size;
        for (int16_t kind = 0; kind <= TOOL_TYPE_FACILITY; ++kind) {
            if (ToolButton::PictureResource(kind, size) == 0)
                continue;
            ToolButton button(0, 0, kind);
            SCOPED_TRACE(testing::Message() << "size " << int{size} << " kind " << kind);
            EXPECT_NE(button.HeldPicture(), 0);
            const bool type = kind >= TOOL_TYPE_SHIP;
            EXPECT_EQ(button.bitmapWidth, type ? 24 : 12 * (size + 1));
            EXPECT_EQ(button.bitmapHeight, type ? 16 : 12 * (size + 1));
        }
        // The formation window's axis pick, a panel button past the sets.
        PanelButton axisPick(0, 0, PANEL_AXIS_PICK);
        EXPECT_NE(axisPick.HeldPicture(), 0) << "size " << int{size};
        EXPECT_EQ(axisPick.bitmapWidth, 12 * (size + 1)) << "size " << int{size};
        EXPECT_EQ(axisPick.bitmapHeight, 12 * (size + 1)) << "size " << int{size};
    }
    gIniSettings.buttonSize = previousSize;
    TheResourceLoader = previousLoader;
}

}  // namespace
