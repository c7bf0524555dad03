// Tests of the Edit Missions window over a small side: the standing missions
// 1 ("Unassigned") and 2 ("Holding"), a created mission 3 ("Alpha") holding
// ship 11, ships 21 and 22 unassigned. What it shows on opening, the
// second-click rule that moves units, "~Ok" and "~Cancel" on the side's
// edit, the holding mission's limits, the intermittence dialog, renaming,
// deleting, the refresh on coming to the front, the opener's conditions, and
// closes other than "~Ok" and "~Cancel" (which drop the edit).
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "core/CommandMessage.h"
#include "core/ScenarioAdmin.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/PlaneRecRef.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "support/ButtonByText.h"
#include "support/ReportCapture.h"
#include "support/WindowSession.h"
#include "units/UnitTestSupport.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/CreateMissionWindow.h"
#include "windows/DataButton.h"
#include "windows/EditMissionsWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/PromptWindow.h"
#include "windows/ToggleButton.h"
#include "windows/WindowSetup.h"
#include "windows/WindowLookup.h"
#include "world/WorldCalls.h"

namespace {

constexpr uint16_t PLAYER = 1;
constexpr uint16_t ALPHA = 3;
constexpr uint16_t ALPHA_SHIP = 11;
constexpr uint16_t FREE_SHIP_A = 21;
constexpr uint16_t FREE_SHIP_B = 22;

// A created mission with nothing of its own.
class PlainMission : public MissionRecord {
public:
    // The key is what Staff().Find() looks missions up by, so it has to be set before the mission
    // is inserted.
    PlainMission(uint16_t id, const char* name, Side* side) : MissionRecord(4, name, side)
    {
        SetKey(id);
        missionType = 4;
    }
};

// A mission whose reference-point text says what was done to its points
// last.
class PointMission : public PlainMission {
public:
    using PlainMission::PlainMission;
    // Both overrides ignore the marked ids they are given, so the text changes on each press even
    // with nothing marked.
    void AddPoints(IDList*) override { Describe("added"); }
    void RemovePoints(IDList*) override { Describe("removed"); }

private:
    // The mission's text is a new[] array, so the old one is released with delete[], which does
    // nothing on null, and a larger one made. "added" needs 6 bytes: 5 characters and the end
    // mark.
    void Describe(const std::string& text)
    {
        delete[] savedName;
        savedName = new char[text.size() + 1];
        // std::string::copy writes no end mark, hence the separate line after it.
        text.copy(savedName, text.size());
        savedName[text.size()] = '\0';
    }
};

// Gives the row texts in list order, so comparing them checks the sorting as well as the contents.
// The cast is unchecked: every row must be a UI_BUTTON.
std::vector<std::string> Texts(const UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = AsWidget(row->next))
        texts.emplace_back(static_cast<UI_BUTTON*>(row)->text);
    return texts;
}

// Finds a row by the id it carries, not by its text or place. Rows that aren't DataButtons are
// passed over, and null means that the id isn't listed. Id 0 finds the aircraft lines, which stand
// for no unit.
DataButton* RowOf(const UI_LIST_BOX* list, intptr_t id)
{
    for (UI_WIDGET* row = list->First(); row != nullptr; row = AsWidget(row->next))
        if (auto* button = dynamic_cast<DataButton*>(row); button != nullptr && button->Data() == id)
            return button;
    return nullptr;
}

// The title bar hangs in the window's support list and not among its ordinary children, so that is
// the list searched.
std::string TitleOf(const UI_WINDOW* window)
{
    for (UI_NODE* n = window->supportList.head; n != nullptr; n = n->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
            return bar->GetText();
    return "";
}

bool Chosen(const UI_WIDGET* button)
{
    return (button->status & UI_STATUS_SELECTED) != 0;
}

// Builds a whole side in an arena, with real missions and units, and an empty desktop to open
// editors on. The cases compare the missions' committed lists with their edit copies, both reached
// through Mission().
class EditMissions : public testing::Test {
protected:
    // The steps depend on each other: the admin is in place before the arena is built, the side
    // before its missions, and the missions before the ships, since AddShip() writes into a
    // mission it expects to find.
    EditMissions()
    {
        previousAdmin_ = gAdmin;
        gAdmin = &admin_;
        arena_ = std::make_unique<Arena>();
        player_ = new Side("Blue", PLAYER);
        arena_->GetSideManager().AddSide(player_);
        arena_->GetSideManager().SetPlayerSide(player_);
        // Copies the calls now installed and replaces one, so the others keep working as they did.
        WorldCalls world = WorldCallsSeam().Get();
        world.getCurrentSideID = &Game2UI2_calls::GetCurrentSideID;   // the bridge's answer, as installed
        // Held in an optional so that the destructor can end the override at a chosen point
        // instead of at member destruction.
        previousSide_.emplace(WorldCallsSeam(), world);
        Staff().Insert(new PlainMission(ALPHA, "Alpha", player_));
        Staff().MissionNewName("Holding", STANDING_MISSION2_ID);   // no resource texts here
        AddShip(ALPHA_SHIP, "Kestrel", ALPHA);
        AddShip(FREE_SHIP_A, "Dunlin", STANDING_MISSION_ID);
        AddShip(FREE_SHIP_B, "Avocet", STANDING_MISSION_ID);
    }
    // Windows go first, because an editor deleted while open still drops the side's edit and needs
    // the side for it. The arena follows, then the override and the admin it was built under. The
    // marked objects are global and would otherwise reach the next case.
    ~EditMissions() override
    {
        session_.desktop.DeleteAll();
        arena_.reset();
        previousSide_.reset();
        gAdmin = previousAdmin_;
        gMarkedObjects.DeleteAll();
    }

    OpsStaff& Staff() const { return *player_->GetOpsStaff(); }
    // Gives null once a mission has been deleted, which the deleting case relies on. The other
    // helpers use the result unchecked, so their mission must exist.
    MissionRecord* Mission(uint16_t id) const { return Staff().Find(id); }
    // A ship is entered twice: as a unit in the arena, which supplies the class and name shown in
    // a row such as "FFG Kestrel", and as a record in its mission, which decides the list it
    // appears in.
    void AddShip(uint16_t id, const char* name, uint16_t missionID)
    {
        auto* ship = new unittest::TestUnit('S');
        ship->SetKey(id);
        ship->SetSideID(PLAYER);
        ship->SetName(name);
        ship->SetClassName("FFG");
        arena_->GetUnitList().Insert(ship);
        Mission(missionID)->units.Insert(new MissionUnitRec(id));
    }
    // Reads the committed list and not the edit copy, so a move made in the editor shows here only
    // after "~Ok".
    bool Holds(uint16_t missionID, uint16_t unitID) const
    {
        return Mission(missionID)->units.Find(unitID) != nullptr;
    }
    // A bare window with the right type is enough where the code under test looks windows up by
    // type alone.
    void AddWindowOfType(uint16_t type)
    {
        auto* window = new UI_WINDOW(0, 0, 40, 20, 0, 0);
        window->windowType = type;
        session_.desktop.Add(window);
    }
    // A window on the desktop, shown (it came to the front when added).
    EditMissionsWindow* Open(uint16_t missionID)
    {
        // The desktop gets the window from here on. Each case closes it, or leaves it to the
        // destructor's DeleteAll().
        auto* window = new EditMissionsWindow(missionID);
        session_.desktop.Add(window);
        return window;
    }
    bool EditorOnDesktop() { return HasWindowOfType(&session_.desktop, WINDOW_EDIT_MISSIONS); }
    // Unlike a full turn of the session this doesn't pump, so after a click on "~Ok" or "~Cancel"
    // the window is still there to be asked until the case calls Pump().
    void Click(UI_WIDGET* object)
    {
        ASSERT_NE(object, nullptr);
        // Copied before the press, since a click can list the rows anew and delete the one
        // clicked.
        const UI_RECT r = object->screenRect;
        session_.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.time.Advance(100);   // never a double click
    }
    // Calls the window's handler directly, without a mouse, so it works wherever the control lies
    // and hands back the handler's answer code.
    static int32_t Activate(UI_WIDGET* control)
    {
        UI_MESSAGE select(UI_CODE_SELECT);
        return EditMissionsWindow::OnControl(control, &select, UI_CODE_SELECT);
    }
    // The intermittence dialog and the rename prompt are both item table windows, so this finds
    // either one. Null means that neither is open.
    ItemTableWindow* ItemTable()
    {
        UI_WIDGET* found = nullptr;
        return FindWindowByType(&session_.desktop, WINDOW_ITEM_TABLE, found) ? dynamic_cast<ItemTableWindow*>(found)
                                                                             : nullptr;
    }

    WindowSession session_;
    ReportCapture reports_;
    ScenarioAdmin admin_;
    ScenarioAdmin* previousAdmin_ = nullptr;
    std::unique_ptr<Arena> arena_;
    Side* player_ = nullptr;
    std::optional<Seam<WorldCalls>::Override> previousSide_;
};

TEST_F(EditMissions, OpeningOnMissionZeroShowsTheFirstMissionOfTheListAndItsUnits)
{
    EditMissionsWindow* window = Open(0);
    EXPECT_EQ(window->windowType, WINDOW_EDIT_MISSIONS);
    EXPECT_TRUE(window->Editing());
    // Standing mission 1 isn't offered as a row: its units are what the unassigned list shows.
    EXPECT_EQ(Texts(window->MissionList()), (std::vector<std::string>{"Alpha", "Holding"}));
    EXPECT_EQ(window->SelectedMission(), ALPHA);
    EXPECT_TRUE(Chosen(RowOf(window->MissionList(), ALPHA)));
    EXPECT_EQ(Texts(window->AssignedList()), std::vector<std::string>{"FFG Kestrel"});
    // "Avocet" was added after "Dunlin" but comes first, as the rows are sorted by text.
    EXPECT_EQ(Texts(window->UnassignedList()), (std::vector<std::string>{"FFG Avocet", "FFG Dunlin"}));
    ASSERT_NE(window->Settings(), nullptr);
    // The same pointer, not equal contents: the window works directly on the mission's edit
    // record, so a change made through Settings() is a change to the edit.
    EXPECT_EQ(window->Settings(), Mission(ALPHA)->editSettings);
    for (int sensor = 0; sensor < 3; ++sensor)
        EXPECT_TRUE(Chosen(window->SensorButton(sensor, 0))) << sensor;   // no bits: Off
    EXPECT_TRUE(reports_.errors.empty());
}

// Long lists, as a large scenario gives them: the window opened on a
// mission far down its list shows that row marked and in view; the unit
// lists open at their tops with no row marked; the missions list scrolled
// on by its bar stops with its last row at its bottom.
TEST_F(EditMissions, LongListsOpenOnTheChosenMissionAndAtTheTopOfTheirUnits)
{
    constexpr int32_t MANY = 30;
    // Missions get ids 101 to 130 and ships 201 to 230, clear of the ids the fixture uses.
    for (int32_t n = 1; n <= MANY; ++n) {
        const auto id = static_cast<uint16_t>(100 + n);
        Staff().Insert(new PlainMission(id, ("Mission " + std::to_string(n)).c_str(), player_));
        AddShip(static_cast<uint16_t>(200 + n), ("Kaldrum " + std::to_string(n)).c_str(), STANDING_MISSION_ID);
    }
    constexpr uint16_t LAST = 100 + MANY;
    EditMissionsWindow* window = Open(LAST);
    UI_LIST_BOX* missions = window->MissionList();
    ASSERT_NE(missions->clipList.First(), nullptr);
    // The clip region is the part of the list that shows. A row is in view when its top and bottom
    // both lie within it.
    const UI_RECT missionArea = missions->clipList.First()->region;
    DataButton* chosen = RowOf(missions, LAST);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen, missions->Last());   // numbers sort as numbers
    EXPECT_TRUE(Chosen(chosen));
    EXPECT_EQ(missions->Current(), chosen);
    EXPECT_GE(chosen->screenRect.top, missionArea.top);
    EXPECT_LE(chosen->screenRect.bottom, missionArea.bottom);

    UI_LIST_BOX* units = window->UnassignedList();
    ASSERT_NE(units->clipList.First(), nullptr);
    ASSERT_NE(units->First(), nullptr);
    EXPECT_EQ(units->First()->screenRect.top, units->clipList.First()->region.top);
    EXPECT_TRUE(units->Current() == nullptr || units->Current() == units->First());
    EXPECT_EQ(Texts(window->UnassignedList()).back(), "FFG Kaldrum 30");

    // With Alpha and Holding the list has 32 rows, so 90 steps of one row each go well past its
    // end. The list has to stop by itself.
    for (int32_t n = 0; n < 3 * MANY; ++n) {
        UI_MESSAGE scroll(UI_CODE_SCROLL_VERTICAL);
        scroll.data[4] = CellHeight();
        missions->Event(&scroll);
    }
    EXPECT_EQ(missions->Last()->screenRect.bottom, missionArea.bottom);
}

TEST_F(EditMissions, OpensBelowTheMenuBar)
{
    auto* main = new UI_WINDOW(0, 0, 640, 18, 0, 0);
    // Marks the 640 by 18 size as pixels. It is set before the window is added, and the editor is
    // then expected to start below that strip.
    main->status |= UI_STATUS_IN_PIXELS;
    main->windowType = WINDOW_MAIN;
    session_.desktop.Add(main);
    EditMissionsWindow* window = Open(0);
    EXPECT_GT(window->screenRect.top, main->screenRect.bottom);
    EXPECT_EQ(window->screenRect.left, EditMissionsWindow::LEFT);
    EXPECT_LE(window->screenRect.bottom, 479);
}

TEST_F(EditMissions, WithoutASideTheWindowOpensEmptyAndItsButtonsActOnNoMission)
{
    // The side is taken away before the editor opens, so the window finds no missions and begins
    // no edit on any.
    arena_->GetSideManager().SetPlayerSide(nullptr);
    EditMissionsWindow* window = Open(0);
    EXPECT_EQ(window->SelectedMission(), 0);
    EXPECT_EQ(window->MissionList()->First(), nullptr);
    EXPECT_EQ(window->AssignedList()->First(), nullptr);
    EXPECT_EQ(window->UnassignedList()->First(), nullptr);
    EXPECT_EQ(window->Settings(), nullptr);
    EXPECT_FALSE(reports_.errors.empty());   // the bridge says so
    // Choosing On has no settings record to write into, so the mark goes back to Off instead of
    // showing a state that nothing holds.
    Activate(window->SensorButton(0, 2));
    EXPECT_TRUE(Chosen(window->SensorButton(0, 0)));
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
    EXPECT_FALSE(EditorOnDesktop());
}

// The editor remembers the last row clicked, and a click moves a unit only when it repeats that
// row. A move ends the pair: the next click on the unit starts a new one in the other list.
TEST_F(EditMissions, ASecondClickOnTheSameUnitRowMovesItAndOtherClicksOnlyMark)
{
    struct Row {
        const char* what;
        std::vector<uint16_t> clicks;   // unit ids, in order
        bool moved;                     // Dunlin ends assigned
    };
    // In the last row, clicks 1 and 2 take Dunlin to the assigned list, click 3 marks it there and
    // click 4 takes it back, so it ends unassigned.
    const Row rows[] = {
        {"one click marks", {FREE_SHIP_A}, false},
        {"two clicks move", {FREE_SHIP_A, FREE_SHIP_A}, true},
        {"another row in between", {FREE_SHIP_A, FREE_SHIP_B, FREE_SHIP_A}, false},
        {"a third click only marks it in its new list", {FREE_SHIP_A, FREE_SHIP_A, FREE_SHIP_A}, true},
        {"four clicks move it back", {FREE_SHIP_A, FREE_SHIP_A, FREE_SHIP_A, FREE_SHIP_A}, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EditMissionsWindow* window = Open(ALPHA);
        for (uint16_t id : row.clicks) {
            // Looked up again for each click, because a move leaves the unit with a row in the
            // other list.
            DataButton* target = RowOf(window->UnassignedList(), id);
            if (target == nullptr)
                target = RowOf(window->AssignedList(), id);
            Click(target);
        }
        EXPECT_EQ(RowOf(window->AssignedList(), FREE_SHIP_A) != nullptr, row.moved);
        EXPECT_EQ(RowOf(window->UnassignedList(), FREE_SHIP_A) == nullptr, row.moved);
        if (DataButton* moved = RowOf(window->AssignedList(), FREE_SHIP_A)) {
            // A moved row must take the value of its new list, as the handler tells the two lists
            // apart by it.
            EXPECT_EQ(moved->value, EDIT_MISSIONS_ASSIGNED_ROW);
        }
        // Kestrel, Dunlin and Avocet: a move may neither lose a unit nor list it twice.
        EXPECT_EQ(Texts(window->UnassignedList()).size() + Texts(window->AssignedList()).size(), 3u);
        // "~Cancel" drops the moves, so every round starts with Dunlin unassigned again.
        Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
        session_.Pump();
        ASSERT_FALSE(EditorOnDesktop());
    }
}

// Each round makes two opposite moves, Dunlin into Alpha and Kestrel out of it, so both directions
// are checked against the committed lists.
TEST_F(EditMissions, OkCommitsTheMovesAndCancelDropsThemAfterStoringTheLists)
{
    for (const int32_t button : {EDIT_MISSIONS_OK, EDIT_MISSIONS_CANCEL}) {
        SCOPED_TRACE(button);
        EditMissionsWindow* window = Open(ALPHA);
        Click(RowOf(window->UnassignedList(), FREE_SHIP_A));
        Click(RowOf(window->UnassignedList(), FREE_SHIP_A));
        Click(RowOf(window->AssignedList(), ALPHA_SHIP));
        Click(RowOf(window->AssignedList(), ALPHA_SHIP));
        Click(ButtonOfValue(window, button));
        // The edit ends within the click itself, while the window stays on the desktop until the
        // session is pumped.
        EXPECT_FALSE(window->Editing());
        session_.Pump();
        EXPECT_FALSE(EditorOnDesktop());
        const bool ok = button == EDIT_MISSIONS_OK;
        EXPECT_EQ(Holds(ALPHA, FREE_SHIP_A), ok);
        EXPECT_EQ(Holds(STANDING_MISSION_ID, ALPHA_SHIP), ok);
        EXPECT_EQ(Holds(ALPHA, ALPHA_SHIP), !ok);
        EXPECT_EQ(Mission(STANDING_MISSION_ID)->editSettings, nullptr);   // the edit has ended
        EXPECT_TRUE(Mission(ALPHA)->editUnits.First() == nullptr);
        // Only the "~Ok" round changed the committed lists, so only it has to be undone. The
        // "~Cancel" round then begins with the ships where the fixture put them.
        if (ok) {
            // Back as it was for the next round.
            Staff().MoveUnit(FREE_SHIP_A, ALPHA, STANDING_MISSION_ID);
            Staff().MoveUnit(ALPHA_SHIP, STANDING_MISSION_ID, ALPHA);
        }
    }
    EXPECT_TRUE(reports_.errors.empty());
    EXPECT_TRUE(reports_.fatals.empty());
}

// Closed by anything but "~Ok" and "~Cancel", the editor drops the side's
// edit: the next edit starts from the missions as they are, with no copy
// of the last one's aircraft left over.
TEST_F(EditMissions, ClosedAnyOtherWayTheEditorDropsTheEditSoTheNextEditSeesNoStaleCopy)
{
    // Gives Alpha 4 aircraft held by its ship. Opening an editor copies this reference into the
    // edit, and that copy is what could go stale.
    auto* reference = new PlaneRecRef(1);
    reference->holderID = ALPHA_SHIP;
    reference->recordID = 5;
    reference->count = 4;
    Mission(ALPHA)->planeRefs.Insert(reference);
    // A lambda without captures converts to a plain function pointer, so each way of closing can
    // be a row of the table.
    struct Row {
        const char* what;
        void (*close)(WindowSession&, EditMissionsWindow*);
    };
    const Row rows[] = {
        {"Alt-F4", [](WindowSession& s, EditMissionsWindow*) { s.Dispatch(WindowSession::Key(RAW_ALT_F4)); }},
        {"Esc", [](WindowSession& s, EditMissionsWindow*) { s.Dispatch(WindowSession::Key(RAW_ESC)); }},
        {"the game windows closing", [](WindowSession&, EditMissionsWindow*) { Interface::CloseGameWindows(); }},
        {"deleted", [](WindowSession& s, EditMissionsWindow* w) { s.desktop.Remove(w); delete w; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EditMissionsWindow* window = Open(ALPHA);
        ASSERT_NE(Mission(ALPHA)->editPlaneRefs.First(), nullptr);
        // What taking aircraft away in the air operations window leaves.
        Mission(ALPHA)->editPlaneRefs.First()->count = 1;
        Click(RowOf(window->UnassignedList(), FREE_SHIP_A));
        Click(RowOf(window->UnassignedList(), FREE_SHIP_A));
        // The window may be deleted from here on, so the checks that follow ask the side's
        // missions and not the window.
        row.close(session_, window);
        session_.Pump();
        ASSERT_FALSE(EditorOnDesktop());
        EXPECT_EQ(Mission(ALPHA)->editPlaneRefs.First(), nullptr);
        EXPECT_EQ(Mission(STANDING_MISSION_ID)->editSettings, nullptr);

        // A new edit copies the aircraft afresh, and its "~Ok" moves nothing.
        window = Open(ALPHA);
        ASSERT_NE(Mission(ALPHA)->editPlaneRefs.First(), nullptr);
        // The last edit had lowered its copy to 1. Reading 4 shows that the copy was made anew
        // from the committed reference.
        EXPECT_EQ(Mission(ALPHA)->editPlaneRefs.First()->count, 4);
        Activate(ButtonOfValue(window, EDIT_MISSIONS_OK));
        session_.Pump();
        EXPECT_FALSE(Holds(ALPHA, FREE_SHIP_A));
        EXPECT_TRUE(Holds(STANDING_MISSION_ID, FREE_SHIP_A));
    }
    EXPECT_TRUE(reports_.errors.empty());
}

// When the world is torn down the side can go before the windows do. The editor must then close
// without trying to end an edit on a side that is no longer there.
TEST_F(EditMissions, TheEndOfTheWorldBeforeTheEditorAsksNothingOfTheSide)
{
    Open(ALPHA);
    arena_->GetSideManager().SetPlayerSide(nullptr);
    // Emptied after the side is taken away, so that the check below counts only what closing the
    // editor reports.
    reports_.Clear();
    // This closes at once: the editor is gone without a pump.
    Interface::CloseGameWindows();
    EXPECT_FALSE(EditorOnDesktop());
    EXPECT_TRUE(reports_.errors.empty());
}

TEST_F(EditMissions, TheHoldingMissionKeepsItsEmissionsNameAndPlace)
{
    EditMissionsWindow* window = Open(STANDING_MISSION2_ID);
    ASSERT_EQ(window->SelectedMission(), STANDING_MISSION2_ID);
    ASSERT_NE(window->Settings(), nullptr);
    // Taken before the clicks, so that the comparison after them covers all the flag bits and not
    // just those of the sensors.
    const uint32_t flags = window->Settings()->flagBits;
    for (int sensor = 0; sensor < 3; ++sensor)
        for (int state : {1, 2}) {
            // The trace packs both numbers into one: 21 is sensor 2, state 1.
            SCOPED_TRACE(sensor * 10 + state);
            Click(window->SensorButton(sensor, state));
            // The click is refused as a whole: the mark stays on Off, the clicked button isn't
            // left marked, and Int opens no dialog.
            EXPECT_TRUE(Chosen(window->SensorButton(sensor, 0)));
            EXPECT_FALSE(Chosen(window->SensorButton(sensor, state)));
            EXPECT_EQ(ItemTable(), nullptr);
        }
    EXPECT_EQ(window->Settings()->flagBits, flags);
    uint16_t id = 0;
    char name[NameString::SIZE];
    // False tells the caller that there is no name to change, and so the rename button below opens
    // no prompt.
    EXPECT_FALSE(window->SelectedMissionName(id, name));
    Click(ButtonOfValue(window, EDIT_MISSIONS_RENAME));
    EXPECT_EQ(ItemTable(), nullptr);
    Click(ButtonOfValue(window, EDIT_MISSIONS_DELETE));
    EXPECT_NE(RowOf(window->MissionList(), STANDING_MISSION2_ID), nullptr);
    // The deletion has to be refused in the edit too, not just in the list, so the edit is
    // committed and the mission looked up afterwards.
    Activate(ButtonOfValue(window, EDIT_MISSIONS_OK));
    session_.Pump();
    EXPECT_NE(Mission(STANDING_MISSION2_ID), nullptr);
}

// Each sensor has three bits of its own, one per state, of which one is set at a time: for radar
// 0x2 is Off, 0x4 On and 0x8 Int. Times are kept in seconds, passive before active, while the
// dialog shows minutes, active before passive.
TEST_F(EditMissions, SensorStatesSetTheirBitsAndIntOpensTheDialogInMinutes)
{
    MissionRecord* alpha = Mission(ALPHA);
    alpha->missionFlags = 0x0004 | 0x0400 | 0x2000;   // radar on, sonar off, ECM off
    alpha->settingGroup1[0] = 600;   // radar passive 10 min
    alpha->settingGroup1[1] = 20;
    alpha->settingGroup1[2] = 125;   // active 2 min 5 s: shown as 2
    alpha->settingGroup1[3] = 30;
    EditMissionsWindow* window = Open(ALPHA);
    EXPECT_TRUE(Chosen(window->SensorButton(0, 2)));
    EXPECT_TRUE(Chosen(window->SensorButton(1, 0)));

    Click(window->SensorButton(2, 2));   // ECM On
    // 0xE000 covers the three ECM bits. Choosing On has to clear the Off bit 0x2000 as well as set
    // 0x4000.
    EXPECT_EQ(window->Settings()->flagBits & 0xE000, 0x4000u);
    Click(window->SensorButton(0, 1));   // radar Int
    // The Int bit is set by the click itself, before the dialog has been answered.
    EXPECT_EQ(window->Settings()->flagBits & 0xE, 0x8u);
    ItemTableWindow* dialog = ItemTable();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->WindowId(), COMMAND_INTERMITTENCE);
    ASSERT_EQ(dialog->Items().size(), 4u);
    std::vector<int32_t> shown;
    for (const ItemTableWindow::Item& item : dialog->Items())
        shown.push_back(*static_cast<UI_INTEGER_FIELD*>(item.object)->value);
    // The stored order 600, 20, 125, 30 is shown as active 125 / 60 = 2 with variance 30, then
    // passive 600 / 60 = 10 with variance 20. Variances aren't converted.
    EXPECT_EQ(shown, (std::vector<int32_t>{2, 30, 10, 20}));   // active, variance, passive, variance

    // Typed in the dialog's order: active 30 minutes, variance 100, passive 1 minute, variance 0.
    // Stored passive first, that becomes 60, 0, 1800, 100.
    const int32_t typed[] = {30, 100, 1, 0};
    for (size_t i = 0; i < 4; ++i) {
        int32_t value = typed[i];
        static_cast<UI_INTEGER_FIELD*>(dialog->Items()[i].object)->SetValue(&value);
    }
    Click(ButtonByText(dialog, "&Ok"));
    session_.Pump();
    EXPECT_EQ(ItemTable(), nullptr);
    const uint16_t* values = window->Settings()->settingValues;
    EXPECT_EQ(std::vector<uint16_t>(values, values + 4), (std::vector<uint16_t>{60, 0, 1800, 100}));

    Click(window->SensorButton(0, 0));   // radar Off
    EXPECT_EQ(window->Settings()->flagBits & 0xE, 0x2u);
    EXPECT_EQ(ItemTable(), nullptr);
    Activate(ButtonOfValue(window, EDIT_MISSIONS_OK));
    session_.Pump();
    EXPECT_EQ(alpha->settingGroup1[0], 60);
    EXPECT_EQ(alpha->settingGroup1[2], 1800);
    // 0xFC0E covers the state bits of all three sensors. What is left is radar Off (0x0002), sonar
    // Off as it began (0x0400) and ECM On (0x4000).
    EXPECT_EQ(alpha->missionFlags & 0xFC0E, 0x0002u | 0x0400u | 0x4000u);
}

// Each sensor's buttons are a group of their own: a choice for one sensor
// leaves the marks of the others as they were.
TEST_F(EditMissions, ChoosingOneSensorsStateKeepsTheOtherSensorsMarks)
{
    EditMissionsWindow* window = Open(ALPHA);   // no bits: every sensor Off
    // The state expected for each sensor, updated after every click. The five clicks end at Off,
    // Off, On.
    int chosen[3] = {0, 0, 0};
    const struct {
        int sensor, state;
    } clicks[] = {{0, 2}, {1, 2}, {2, 2}, {1, 0}, {0, 0}};
    for (const auto& click : clicks) {
        Click(window->SensorButton(click.sensor, click.state));
        chosen[click.sensor] = click.state;
        // All nine buttons are checked after each click, so a mark lost on another sensor shows at
        // the click that caused it.
        for (int sensor = 0; sensor < 3; ++sensor)
            for (int state = 0; state < 3; ++state)
                EXPECT_EQ(Chosen(window->SensorButton(sensor, state)), state == chosen[sensor])
                    << "after sensor " << click.sensor << " state " << click.state << ": sensor " << sensor
                    << " state " << state;
    }
}

TEST_F(EditMissions, EachSensorsIntOpensItsOwnDialogAndCancelKeepsItsValues)
{
    EditMissionsWindow* window = Open(ALPHA);
    EXPECT_EQ(TitleOf(window), "Edit Missions");
    EXPECT_EQ(window->windowFlags, 0x140);
    const char* const titles[] = {"Mission Radar Intermittance", "Mission Sonar Intermittance",
                                  "Mission ECM Intermittance"};
    for (int sensor = 0; sensor < 3; ++sensor) {
        SCOPED_TRACE(titles[sensor]);
        // The twelve values are laid out four to a sensor: radar from 0, sonar from 4, ECM from 8.
        // The pointer leads into the live edit record, so the checks after "&Cancel" see any write
        // to it.
        uint16_t* values = &window->Settings()->settingValues[4 * sensor];
        values[0] = 300;
        values[2] = 120;
        Click(window->SensorButton(sensor, 1));
        ItemTableWindow* dialog = ItemTable();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(TitleOf(dialog), titles[sensor]);
        // The first field is the active time, shown as 2 for the 120 seconds set above. Had
        // "&Cancel" stored it, values[2] would read 1500.
        int32_t typed = 25;
        static_cast<UI_INTEGER_FIELD*>(dialog->Items()[0].object)->SetValue(&typed);
        Click(ButtonByText(dialog, "&Cancel"));
        session_.Pump();
        EXPECT_EQ(ItemTable(), nullptr);
        EXPECT_EQ(values[0], 300);
        EXPECT_EQ(values[2], 120);
    }
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
}

// The answer is applied by a function of its own, given a mission and a sensor, and can arrive
// when another mission is shown. It must then write nothing, and likewise for a sensor value it
// doesn't know.
TEST_F(EditMissions, TheIntermittenceAnswerReachesOnlyTheMissionStillShownAndOnlyKnownSensors)
{
    EditMissionsWindow* window = Open(ALPHA);
    uint16_t* values = window->Settings()->settingValues;
    struct Row {
        const char* what;
        uint16_t mission;
        int32_t sensor;
        int first;   // index of the sonar or ECM values changed; -1: none
    };
    const Row rows[] = {
        {"sonar of the shown mission", ALPHA, EDIT_MISSIONS_SONAR_OFF, 4},
        {"ECM of the shown mission", ALPHA, EDIT_MISSIONS_ECM_OFF, 8},
        {"another mission", STANDING_MISSION2_ID, EDIT_MISSIONS_SONAR_OFF, -1},
        {"a value that is no sensor's", ALPHA, 18, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // All twelve start at 7, a value no answer here produces, so a write to the wrong sensor's
        // four would show.
        for (int i = 0; i < 12; ++i)
            values[i] = 7;
        auto* command = new CommandMessage(COMMAND_INTERMITTENCE, row.mission, static_cast<uintptr_t>(row.sensor), 0,
                                           &ApplyIntermittence, nullptr);
        // The numbers go in as the dialog orders them: active, variance, passive, variance.
        for (int16_t v : {int16_t{3}, int16_t{40}, int16_t{99}, int16_t{-5}})   // 99 and -5 held to their ranges
            command->AddShort(v);
        ApplyIntermittence(command);
        std::vector<uint16_t> expected(12, 7);
        if (row.first >= 0) {
            // Passive 99 is held to 30 minutes, 1800 seconds, and its variance -5 to 0. Active 3
            // minutes gives 180, with variance 40 as typed.
            expected[row.first] = 1800;
            expected[row.first + 1] = 0;
            expected[row.first + 2] = 180;
            expected[row.first + 3] = 40;
        }
        EXPECT_EQ(std::vector<uint16_t>(values, values + 12), expected);
    }
    // The opener has the same limit: 18 is no sensor's value, so no dialog appears.
    OpenIntermittenceDialog(ALPHA, 18, 60, 0, 60, 0);
    EXPECT_EQ(ItemTable(), nullptr);
}

// Renaming rewrites the mission list in the middle of an edit. A unit moved beforehand must stay
// moved, and the same mission must stay chosen although its row changes place.
TEST_F(EditMissions, RenamingChangesTheRowAndKeepsTheEditUnderWay)
{
    EditMissionsWindow* window = Open(ALPHA);
    Click(RowOf(window->UnassignedList(), FREE_SHIP_B));
    Click(RowOf(window->UnassignedList(), FREE_SHIP_B));
    uint16_t id = 0;
    char name[NameString::SIZE];
    ASSERT_TRUE(window->SelectedMissionName(id, name));
    EXPECT_EQ(id, ALPHA);
    EXPECT_STREQ(name, "Alpha");
    Click(ButtonOfValue(window, EDIT_MISSIONS_RENAME));
    ItemTableWindow* prompt = ItemTable();
    ASSERT_NE(prompt, nullptr);
    // The prompt's command carries the mission's id, so the answer is tied to that mission and not
    // to whichever row is marked when it comes.
    EXPECT_EQ(prompt->Command()->GetHeader()->param2, ALPHA);

    window->ApplyNewName(ALPHA, "Zulu Watch");
    // The name is changed on the mission itself straight away, without waiting for "~Ok".
    EXPECT_STREQ(Mission(ALPHA)->name, "Zulu Watch");
    // The list is sorted again: "Alpha" stood before "Holding", "Zulu Watch" goes after it.
    EXPECT_EQ(Texts(window->MissionList()), (std::vector<std::string>{"Holding", "Zulu Watch"}));
    EXPECT_EQ(window->SelectedMission(), ALPHA);
    EXPECT_TRUE(Chosen(RowOf(window->MissionList(), ALPHA)));
    EXPECT_NE(RowOf(window->AssignedList(), FREE_SHIP_B), nullptr);   // the move stands
    window->ApplyNewName(40, "Nobody");                                // no such row: nothing
    EXPECT_EQ(Texts(window->MissionList()), (std::vector<std::string>{"Holding", "Zulu Watch"}));

    Activate(ButtonOfValue(window, EDIT_MISSIONS_OK));
    session_.Pump();
    EXPECT_TRUE(Holds(ALPHA, FREE_SHIP_B));
    EXPECT_TRUE(reports_.errors.empty());
}

// The rename prompt proposes the name without the row's "[D]": an unchanged
// answer leaves the name as it was and the mark in front of it.
TEST_F(EditMissions, RenamingADelayedMissionKeepsItsMarkOutOfTheName)
{
    Mission(ALPHA)->missionFlags |= MissionFlag::DELAYED_START;
    EditMissionsWindow* window = Open(ALPHA);
    // The mark counts in the sorting, so the row that would stand first as "Alpha" now follows
    // "Holding".
    ASSERT_EQ(Texts(window->MissionList()), (std::vector<std::string>{"Holding", "[D]Alpha"}));
    for (const char* answer : {"", "Bravo"}) {   // "": the proposed name as it stands
        SCOPED_TRACE(answer);
        // A copy, because answering the prompt replaces the mission's name.
        const std::string before = Mission(ALPHA)->name;
        Click(ButtonOfValue(window, EDIT_MISSIONS_RENAME));
        ItemTableWindow* prompt = ItemTable();
        ASSERT_NE(prompt, nullptr);
        auto* field = static_cast<UI_STRING_FIELD*>(prompt->Items().at(0).object);
        // The field must show the bare name. If it held "[D]Alpha", an unchanged answer would put
        // the mark into the name, and the row would then carry it twice.
        EXPECT_EQ(std::string(field->GetText()), before);
        if (*answer != '\0')
            field->SetText(answer);
        Click(ButtonByText(prompt, "&Ok"));
        session_.Pump();
        ASSERT_EQ(ItemTable(), nullptr);
        const std::string after = *answer != '\0' ? answer : before;
        EXPECT_EQ(std::string(Mission(ALPHA)->name), after);
        EXPECT_EQ(Texts(window->MissionList()), (std::vector<std::string>{"Holding", "[D]" + after}));
    }
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
}

// The game goes on while the window is open: a mission that ends meanwhile
// takes its settings record with it, and the sensor buttons and an
// intermittence answer for it then change nothing.
TEST_F(EditMissions, AMissionEndedWhileShownLeavesTheSensorButtonsWithoutEffect)
{
    EditMissionsWindow* window = Open(ALPHA);
    ASSERT_NE(window->Settings(), nullptr);
    MissionRecord* alpha = Mission(ALPHA);
    // Takes the mission out of the staff before deleting it, as its end in play would, with the
    // editor still showing its row.
    Staff().Remove(alpha);
    delete alpha;
    Click(window->SensorButton(0, 2));   // radar On
    // Settings() has to answer null here and not the address of the deleted record, since the
    // buttons and the intermittence answer write through it.
    EXPECT_EQ(window->Settings(), nullptr);
    // With no record to hold the choice, the marks go back to Off, as they do in a window opened
    // without a side.
    EXPECT_TRUE(Chosen(window->SensorButton(0, 0)));
    EXPECT_FALSE(Chosen(window->SensorButton(0, 2)));
    auto* command =
        new CommandMessage(COMMAND_INTERMITTENCE, ALPHA, EDIT_MISSIONS_RADAR_OFF, 0, &ApplyIntermittence, nullptr);
    for (int16_t v : {int16_t{3}, int16_t{40}, int16_t{5}, int16_t{10}})
        command->AddShort(v);
    ApplyIntermittence(command);   // nothing to write into
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
    EXPECT_FALSE(EditorOnDesktop());
}

// Within the edit, deleting takes the row away and offers the mission's units as unassigned. "~Ok"
// then removes the mission itself and gives its ship to standing mission 1.
TEST_F(EditMissions, DeletingShowsTheFirstMissionLeftAndOkRemovesTheMission)
{
    EditMissionsWindow* window = Open(ALPHA);
    Click(ButtonOfValue(window, EDIT_MISSIONS_DELETE));
    EXPECT_EQ(RowOf(window->MissionList(), ALPHA), nullptr);
    // Holding is the one row left once Alpha's has gone, so it becomes the mission shown.
    EXPECT_EQ(window->SelectedMission(), STANDING_MISSION2_ID);
    EXPECT_TRUE(Chosen(RowOf(window->MissionList(), STANDING_MISSION2_ID)));
    // Alpha's ship is offered among the unassigned units now.
    EXPECT_NE(RowOf(window->UnassignedList(), ALPHA_SHIP), nullptr);
    Activate(ButtonOfValue(window, EDIT_MISSIONS_OK));
    session_.Pump();
    EXPECT_EQ(Mission(ALPHA), nullptr);
    EXPECT_TRUE(Holds(STANDING_MISSION_ID, ALPHA_SHIP));
}

// The lists on screen are written into the edit before another mission's are read. Without that
// step a move would be lost on every change of mission.
TEST_F(EditMissions, ClickingAMissionStoresTheShownListsFirst)
{
    EditMissionsWindow* window = Open(ALPHA);
    Click(RowOf(window->AssignedList(), ALPHA_SHIP));
    Click(RowOf(window->AssignedList(), ALPHA_SHIP));
    Click(RowOf(window->MissionList(), STANDING_MISSION2_ID));
    EXPECT_EQ(window->SelectedMission(), STANDING_MISSION2_ID);
    EXPECT_TRUE(window->AssignedList()->First() == nullptr);
    EXPECT_NE(RowOf(window->UnassignedList(), ALPHA_SHIP), nullptr);   // given back to mission 1
    // Going back reads Alpha from the stored edit. An empty list shows that Kestrel's move was
    // kept there and not only on screen.
    Click(RowOf(window->MissionList(), ALPHA));
    EXPECT_TRUE(window->AssignedList()->First() == nullptr);
    Activate(ButtonOfValue(window, EDIT_MISSIONS_OK));
    session_.Pump();
    EXPECT_TRUE(Holds(STANDING_MISSION_ID, ALPHA_SHIP));
}

TEST_F(EditMissions, ComingToTheFrontShowsAircraftGivenElsewhereAsALineThatNeverMoves)
{
    EditMissionsWindow* window = Open(ALPHA);
    EXPECT_EQ(Texts(window->AssignedList()), std::vector<std::string>{"FFG Kestrel"});
    // The air operations window gave Alpha two aircraft of its ship.
    auto* reference = new PlaneRecRef(1);
    reference->holderID = ALPHA_SHIP;
    reference->recordID = 5;
    reference->count = 2;
    // Goes into the edit copy, not the committed references, as a change made elsewhere during
    // this edit would.
    Mission(ALPHA)->editPlaneRefs.Insert(reference);
    // Coming to the front is when the editor reads the lists again, so the aircraft line appears
    // only after this message.
    SendMessage(window, UI_CODE_DRAW_CURRENT);
    ASSERT_EQ(Texts(window->AssignedList()).size(), 2u);
    DataButton* line = RowOf(window->AssignedList(), 0);
    ASSERT_NE(line, nullptr);
    // The line has neither unit list's value, so the rule of the second click doesn't apply to it.
    EXPECT_EQ(line->value, 0);
    Click(line);
    Click(line);
    // The same row object as before: the two clicks neither moved it nor caused the list to be
    // built again.
    EXPECT_EQ(RowOf(window->AssignedList(), 0), line);
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
}

// A click on a unit row of the editor behind another window brings it to the
// front first, which lists the units anew; the click reaches the new row.
TEST_F(EditMissions, AClickFromBehindReachesTheRowsListedOnComingToTheFront)
{
    EditMissionsWindow* window = Open(ALPHA);
    // The place on the screen is kept and not the row, because the first press replaces the rows.
    // Click() isn't used here, as it would need a pointer that is still good for the second click.
    const UI_RECT r = RowOf(window->UnassignedList(), FREE_SHIP_A)->screenRect;
    AddWindowOfType(WINDOW_MAIN_ZOOM);   // in front, away from the lists
    ASSERT_NE(session_.desktop.First(), window);
    // The first click has to do two things, bring the editor forward and mark the new row, for the
    // second to count as a repeat and move the ship.
    for (int click = 0; click < 2; ++click) {
        session_.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.time.Advance(100);
        session_.Pump();
    }
    EXPECT_EQ(session_.desktop.First(), window);
    EXPECT_NE(RowOf(window->AssignedList(), FREE_SHIP_A), nullptr);
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
}

TEST_F(EditMissions, TheReferencePointButtonsAddAndRemoveThenShowTheMissionsTextAgain)
{
    constexpr uint16_t CHARLIE = 5;
    Staff().Insert(new PointMission(CHARLIE, "Charlie", player_));
    EditMissionsWindow* window = Open(CHARLIE);
    ASSERT_EQ(window->SelectedMission(), CHARLIE);
    // Nothing has been added yet, so the mission has no text, and the field shows an empty string.
    EXPECT_STREQ(window->ReferencePointText()->GetText(), "");
    Click(ButtonOfValue(window, EDIT_MISSIONS_ADD_POINTS));
    // The text is produced by the mission during the press, so seeing it in the field shows that
    // the window asked for it again afterwards.
    EXPECT_STREQ(window->ReferencePointText()->GetText(), "added");
    Click(ButtonOfValue(window, EDIT_MISSIONS_REMOVE_POINTS));
    EXPECT_STREQ(window->ReferencePointText()->GetText(), "removed");
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
}

TEST_F(EditMissions, PointAndAircraftButtonsLeaveTheEditorOpen)
{
    EditMissionsWindow* window = Open(ALPHA);
    // Puts an id among the marked objects, so that the point buttons have something to pass on.
    gMarkedObjects.Insert(new IDNode(40));
    Click(ButtonOfValue(window, EDIT_MISSIONS_ADD_POINTS));
    Click(ButtonOfValue(window, EDIT_MISSIONS_REMOVE_POINTS));
    EXPECT_NE(window->ReferencePointText()->GetText(), nullptr);
    // No aircraft to list: no air operations window.
    Click(ButtonOfValue(window, EDIT_MISSIONS_ADD_AIRCRAFT));
    // Alpha has no aircraft references in this case, so neither aircraft button has anything to
    // list.
    Click(ButtonOfValue(window, EDIT_MISSIONS_REMOVE_AIRCRAFT));
    session_.Pump();
    EXPECT_FALSE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
    EXPECT_TRUE(EditorOnDesktop());
    EXPECT_TRUE(reports_.errors.empty());
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
}

// An air operations window over the mission's aircraft left open when the
// edit ends closes with it, uncommitted: its commit after the end would
// leave copies the next edit keeps.
TEST_F(EditMissions, TheEditsEndClosesItsAirOperationsWindowUncommitted)
{
    auto* reference = new PlaneRecRef(1);
    reference->holderID = ALPHA_SHIP;
    reference->recordID = 5;
    reference->count = 4;
    Mission(ALPHA)->planeRefs.Insert(reference);
    struct Row {
        const char* what;
        // The 0 also selects the branch below that sends the key instead of pressing a button.
        uint16_t button;   // 0: Alt-F4 to the editor in front
    };
    const Row rows[] = {{"~Ok", EDIT_MISSIONS_OK}, {"~Cancel", EDIT_MISSIONS_CANCEL}, {"Alt-F4", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EditMissionsWindow* window = Open(ALPHA);
        // Alpha has aircraft in the edit this time, so the button does open the air operations
        // window.
        Activate(ButtonOfValue(window, EDIT_MISSIONS_REMOVE_AIRCRAFT));
        session_.Pump();
        ASSERT_TRUE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
        if (row.button != 0) {
            Activate(ButtonOfValue(window, row.button));
        } else {
            // Adding a window that is already on the desktop moves it forward. The air operations
            // window was in front and would have taken the key itself.
            session_.desktop.Add(window);   // to the front
            session_.Dispatch(WindowSession::Key(RAW_ALT_F4));
        }
        session_.Pump();
        EXPECT_FALSE(EditorOnDesktop());
        EXPECT_FALSE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
        EXPECT_EQ(Mission(ALPHA)->editPlaneRefs.First(), nullptr);
        // The committed reference must still count 4 after every way of ending, "~Ok" included. It
        // also serves the next round as its starting state.
        ASSERT_NE(Mission(ALPHA)->planeRefs.First(), nullptr);
        EXPECT_EQ(Mission(ALPHA)->planeRefs.First()->count, 4);
    }
}

// The opener gives null when no main window is up and when an editor is already open, and
// otherwise the new window. Mission 0 leaves the choice to the editor, any other id is the mission
// shown.
TEST_F(EditMissions, TheOpenerNeedsTheMainWindowAndNoEditorAndOpensOnTheMissionGiven)
{
    EXPECT_EQ(OpenEditMissionsWindow(0), nullptr);   // no main window
    AddWindowOfType(WINDOW_MAIN);
    EditMissionsWindow* window = OpenEditMissionsWindow(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(OpenEditMissionsWindow(0), nullptr);   // one at a time
    Activate(ButtonOfValue(window, EDIT_MISSIONS_CANCEL));
    session_.Pump();
    ASSERT_FALSE(EditorOnDesktop());

    // As the Create Mission window's "Edit now" opens it on a new mission.
    EditMissionsWindow* const editor = OpenEditMissionsWindow(STANDING_MISSION2_ID);
    ASSERT_NE(editor, nullptr);
    UI_WIDGET* found = nullptr;
    ASSERT_TRUE(FindWindowByType(&session_.desktop, WINDOW_EDIT_MISSIONS, found));
    // The window handed back is the one found on the desktop, so the opener has added it itself.
    EXPECT_EQ(found, editor);
    EXPECT_EQ(editor->SelectedMission(), STANDING_MISSION2_ID);
    // Once "~Cancel" has ended the edit, the controls do nothing while the
    // close waits.
    EXPECT_EQ(Activate(ButtonOfValue(editor, EDIT_MISSIONS_CANCEL)), UI_CODE_SELECT);
    EXPECT_FALSE(editor->Editing());
    // The handler still answers UI_CODE_SELECT, but with the edit over it must not change the
    // mission shown or store any lists.
    EXPECT_EQ(Activate(RowOf(editor->MissionList(), ALPHA)), UI_CODE_SELECT);
    EXPECT_EQ(editor->SelectedMission(), STANDING_MISSION2_ID);
    session_.Pump();
    EXPECT_FALSE(EditorOnDesktop());
}

}  // namespace
