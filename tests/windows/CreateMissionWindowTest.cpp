// Tests of the Create Mission window: what it shows when it opens, what its
// arguments give back (mission type, "Edit now", emission flags, delay),
// which lists each kind of mission empties, the mission made for the
// player's side through the window itself, and when "Edit now" opens the
// mission editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "core/CommandMessage.h"
#include "core/IDList.h"
#include "core/ScenarioAdmin.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/PatrolMission.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "support/ButtonByText.h"
#include "support/ReportCapture.h"
#include "support/WindowSession.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_WINDOW.h"
#include "windows/CreateMissionWindow.h"
#include "windows/EditMissionsWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MissionNames.h"
#include "windows/WindowLookup.h"
#include "world/WorldCalls.h"

namespace {

constexpr uint16_t PLAYER = 1;
constexpr uint16_t PATROL_POINT = 40;   // a reference point id: any id makes a patrol valid
// The error expected when a mission is asked for while there is no player side. Tests without a
// side use it as proof that creation was attempted, and its absence as proof that it was not.
constexpr const char* NO_SIDE = "UI2SIDE::CREATENEWMISSION: no current side!";

// The twelve mission types in the order of their radio items.
constexpr uint32_t TYPES_IN_ITEM_ORDER[] = {
    MISSION_TYPE_TRANSIT,       MISSION_TYPE_FERRY,        MISSION_TYPE_AIR_INTERCEPT,
    MISSION_TYPE_GROUND_STRIKE, MISSION_TYPE_SHIP_STRIKE,  MISSION_TYPE_SUB_STRIKE,
    MISSION_TYPE_PATROL_AAW,    MISSION_TYPE_PATROL_ASU,   MISSION_TYPE_PATROL_ASW,
    MISSION_TYPE_SUPPORT,       MISSION_TYPE_RECON_GROUND, MISSION_TYPE_RECON_SHIP,
};

// What the user chose, as the window writes it back.
struct Form {
    const char* name = "Sea Watch";
    uint32_t type = 0;   // 0: no item on
    bool editNow = false;
    bool oneThird = false;
    int16_t days = 0, hours = 0, minutes = 0;
    bool passive[3] = {}, intermittent[3] = {}, active[3] = {};   // RAD, SON, ECM
};

// Builds by hand the command the window would send back. The arguments carry no labels, so their
// order is the contract: name, twelve type toggles, "Edit now", "1/3 Rule", then three groups of
// one number and three toggles. A change to the window's item table has to be matched here.
CommandMessage* CommandOf(const Form& form)
{
    auto* command = new CommandMessage(CREATE_MISSION_WINDOW, 0, 0, 0, &ApplyCreateMission, nullptr);
    const std::string name = form.name;
    // One byte more than the name, because std::string::copy writes no terminator; the line after
    // the copy adds it. The buffer is handed to the command and not freed here.
    char* text = new char[name.size() + 1];
    name.copy(text, name.size());
    text[name.size()] = '\0';
    command->AddText(text);
    // Exactly one toggle is on for a single known type. With type 0 none compares equal, which is
    // how the "no type chosen" case is made.
    for (uint32_t type : TYPES_IN_ITEM_ORDER)
        command->AddToggle(form.type == type ? 1 : 0, 0);
    command->AddToggle(form.editNow ? 1 : 0, 0);
    command->AddToggle(form.oneThird ? 1 : 0, 0);
    // The delay fields are interleaved with the emission columns, not sent together: days go
    // before the passive toggles, hours before the intermittent ones and minutes before the active
    // ones.
    const int16_t fields[] = {form.days, form.hours, form.minutes};
    const bool* columns[] = {form.passive, form.intermittent, form.active};
    for (int column = 0; column < 3; ++column) {
        command->AddShort(fields[column]);
        for (int row = 0; row < 3; ++row)
            command->AddToggle(columns[column][row] ? 1 : 0, 0);
    }
    return command;
}

// The ids a list holds, in order.
std::vector<uint16_t> Ids(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    return ids;
}

// The code under test works on process-wide state (last mission type, pick list, selection, name
// lists, gAdmin), so the fixture resets what it can before and after each test. A side exists only
// in tests that call WithPlayerSide; the others run without one on purpose.
class CreateMission : public testing::Test {
protected:
    CreateMission()
    {
        gLastMissionType = 0;
        ClearInterfaceSelection();
        // With no name lists loaded the window proposes the generic name, which the opening test
        // relies on.
        ForgetMissionNameLists();
    }
    ~CreateMission() override
    {
        // An Edit Missions window ends its edit of the side as it goes.
        session_.desktop.DeleteAll();
        ClearInterfaceSelection();
        gLastMissionType = 0;
        // arena_ is set only by WithPlayerSide. Without this check, a test that never called it
        // would overwrite gAdmin with the null previousAdmin_.
        if (arena_) {
            // The arena goes first, while gAdmin still points to admin_ and the side override
            // still stands; only then are the two put back, in the reverse of the order in which
            // WithPlayerSide set them up.
            arena_.reset();
            previousSide_.reset();
            gAdmin = previousAdmin_;
        }
    }

    // An Arena whose player side (id 1) can make missions.
    void WithPlayerSide()
    {
        previousAdmin_ = gAdmin;
        // Set before the Arena is made, so that it is built and used with this test's own
        // administration.
        gAdmin = &admin_;
        arena_ = std::make_unique<Arena>();
        player_ = new Side("Blue", PLAYER);
        arena_->GetSideManager().AddSide(player_);
        arena_->GetSideManager().SetPlayerSide(player_);
        // Starts from the calls already installed and replaces just one, so the other world calls
        // behave as before. The override lasts until previousSide_ is reset.
        WorldCalls world = WorldCallsSeam().Get();
        world.getCurrentSideID = &Game2UI2_calls::GetCurrentSideID;   // the bridge's answer, as installed
        previousSide_.emplace(WorldCallsSeam(), world);
    }
    // Needs WithPlayerSide first, since player_ is null until then. Gives null when no mission has
    // the id, so callers check the result before using it.
    MissionRecord* Mission(uint16_t id) const
    {
        for (MissionRecord* m = player_->GetOpsStaff()->First(); m != nullptr; m = m->GetNext())
            if (m->GetID() == id)
                return m;
        return nullptr;
    }
    // Takes the highest id rather than relying on the list's order. Gives 0 when there are no
    // missions; Mission then finds nothing and the caller's null check fails the test.
    uint16_t NewestMissionID() const
    {
        uint16_t newest = 0;
        for (const MissionRecord* m = player_->GetOpsStaff()->First(); m != nullptr; m = m->GetNext())
            newest = std::max(newest, m->GetID());
        return newest;
    }
    static void PickPatrolPoint() { gMapPickList.Insert(new IDNode(PATROL_POINT)); }

    // The window's items that exchange a value, in argument order.
    static std::vector<UI_WIDGET*> Items(const ItemTableWindow* window)
    {
        std::vector<UI_WIDGET*> objects;
        for (const ItemTableWindow::Item& item : window->Items())
            objects.push_back(item.object);
        return objects;
    }
    static bool Selected(const UI_WIDGET* object) { return (object->status & UI_STATUS_SELECTED) != 0; }
    // Presses and releases at the middle of the widget, through the session's input rather than by
    // calling the widget. The rectangle is copied first, so the release does not read the widget
    // again. The assertion leaves only this helper: the test itself goes on after a null widget.
    void Click(UI_WIDGET* object)
    {
        ASSERT_NE(object, nullptr);
        const UI_RECT r = object->screenRect;
        session_.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // The missions that the Edit Missions windows on the desktop show, front
    // first.
    std::vector<uint16_t> EditedMissions() const
    {
        std::vector<uint16_t> ids;
        for (UI_WIDGET* w = session_.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            if (const auto* editor = dynamic_cast<const EditMissionsWindow*>(w); editor != nullptr)
                ids.push_back(editor->SelectedMission());
        return ids;
    }
    // A window of the type on the desktop, as the main map window or the
    // mission editor would be.
    void AddWindowOfType(uint16_t type)
    {
        // Only the type is set, which is enough for code that looks windows up by type. The window
        // is left to the desktop, whose DeleteAll clears it away.
        auto* window = new UI_WINDOW(0, 0, 40, 20, 0, 0);
        window->windowType = type;
        session_.desktop.Add(window);
    }

    WindowSession session_;
    ReportCapture reports_;
    ScenarioAdmin admin_;
    // Meaningful only while arena_ is set.
    ScenarioAdmin* previousAdmin_ = nullptr;
    std::unique_ptr<Arena> arena_;
    Side* player_ = nullptr;
    std::optional<Seam<WorldCalls>::Override> previousSide_;
};

// Besides the twelve single types, the table tries 0, two bits that belong to no type, and two
// valid types combined. All of these give kind 0, so the whole value has to match; one known bit
// within it is not enough. Kind 8 belongs to none of the types.
TEST_F(CreateMission, EachTypeBitNamesItsKindAndNothingElseDoes)
{
    const std::pair<uint32_t, uint16_t> rows[] = {
        {MISSION_TYPE_PATROL_AAW, 1},     {MISSION_TYPE_PATROL_ASU, 2},    {MISSION_TYPE_PATROL_ASW, 3},
        {MISSION_TYPE_TRANSIT, 4},        {MISSION_TYPE_RECON_GROUND, 5},  {MISSION_TYPE_SUPPORT, 6},
        {MISSION_TYPE_RECON_SHIP, 7},     {MISSION_TYPE_AIR_INTERCEPT, 9}, {MISSION_TYPE_GROUND_STRIKE, 10},
        {MISSION_TYPE_SHIP_STRIKE, 11},   {MISSION_TYPE_SUB_STRIKE, 12},   {MISSION_TYPE_FERRY, 13},
        {0, 0},                           {0x80, 0},                       {0x2000, 0},
        {MISSION_TYPE_TRANSIT | MISSION_TYPE_FERRY, 0},
    };
    for (const auto& [type, kind] : rows)
        EXPECT_EQ(MissionKindOfType(type), kind) << std::hex << type;
}

TEST_F(CreateMission, TheArgumentsGiveTheFlagsAndTheDelayInSeconds)
{
    struct Row {
        const char* what;
        Form form;
        uint32_t flags;
        uint32_t delay;
    };
    Form everyColumn;
    everyColumn.oneThird = true;
    // One emitter in each column, so the expected flags tie single bits to single choices: 0x0002
    // is also in the passive row, 0x1000 in the intermittent row and 0x4000 in the active row.
    // Swapped rows or columns would show here.
    everyColumn.passive[0] = everyColumn.intermittent[1] = everyColumn.active[2] = true;
    Form delay;
    // (1 * 24 + 2) * 60 + 3 = 1563 minutes, times 60 is 93780 seconds.
    delay.days = 1, delay.hours = 2, delay.minutes = 3;
    Form longest;
    // The hours go up to 59, not 23, so the longest delay is more than 1000 days: 24059 hours and
    // 59 minutes, or 86615940 seconds.
    longest.days = 1000, longest.hours = 59, longest.minutes = 59;
    Form outside;
    // Each field is brought to its nearest limit by itself, with no carry: 2000 days become 1000,
    // -4 hours become 0 and 75 minutes become 59, which gives 86403540 seconds.
    outside.days = 2000, outside.hours = -4, outside.minutes = 75;
    Form allActive;
    allActive.active[0] = allActive.active[1] = allActive.active[2] = true;
    Form allPassive;
    allPassive.passive[0] = allPassive.passive[1] = allPassive.passive[2] = true;
    Form allIntermittent;
    allIntermittent.intermittent[0] = allIntermittent.intermittent[1] = allIntermittent.intermittent[2] = true;
    const Row rows[] = {
        {"nothing on", Form{}, 0, 0},
        {"1/3 Rule, RAD passive, SON intermittent, ECM active", everyColumn, 0x10000 | 0x0002 | 0x1000 | 0x4000, 0},
        {"passive column", allPassive, 0x0002 | 0x0400 | 0x2000, 0},
        {"intermittent column", allIntermittent, 0x0008 | 0x1000 | 0x8000, 0},
        {"active column", allActive, 0x0004 | 0x0800 | 0x4000, 0},
        {"1 day 2 hours 3 minutes", delay, 0, 93780},
        {"the longest delay", longest, 0, ((1000u * 24 + 59) * 60 + 59) * 60},
        {"fields outside their ranges", outside, 0, ((1000u * 24 + 0) * 60 + 59) * 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Reading the choice leaves the command with the test, so it is freed here.
        // ApplyCreateMission is given the bare pointer instead, and the tests do not touch it
        // afterwards.
        std::unique_ptr<CommandMessage> command(CommandOf(row.form));
        const CreateMissionChoice choice = ReadCreateMissionChoice(command.get());
        EXPECT_EQ(choice.name, "Sea Watch");
        EXPECT_EQ(choice.settings.flagBits, row.flags);
        EXPECT_EQ(choice.settings.delay, row.delay);
        EXPECT_EQ(choice.settings.delayTime, 0u);   // the rest keeps its defaults
        EXPECT_EQ(choice.settings.settingCode, 0);
    }
    Form longName;
    // Cut after 40 characters, in the middle of a word: "An operation whose name runs well past
    // t".
    longName.name = "An operation whose name runs well past the forty characters";
    std::unique_ptr<CommandMessage> command(CommandOf(longName));
    EXPECT_EQ(ReadCreateMissionChoice(command.get()).name, std::string(longName.name, 40));
}

TEST_F(CreateMission, AreaKindsEmptyThePickListAndTargetedKindsTheSelection)
{
    // Without a player side nothing is made, but the lists go all the same.
    for (uint32_t type : TYPES_IN_ITEM_ORDER) {
        const uint16_t kind = MissionKindOfType(type);
        SCOPED_TRACE(kind);
        // Each turn expects exactly one error, so those of the turn before must go first.
        reports_.Clear();
        PickPatrolPoint();
        gSelectedObjects.Insert(new IDNode(7));
        // A value other than 0, so that the reset by the targeted kinds can be seen.
        gCurrentObjectID = 9;
        Form form;
        form.type = type;
        ApplyCreateMission(CommandOf(form));
        EXPECT_EQ(reports_.errors, std::vector<std::string>{NO_SIDE});
        EXPECT_EQ(gLastMissionType, type);
        // Kinds 1 to 7 (patrols, transit, recon, support) work on map points; 9 to 13 (intercept,
        // strikes, ferry) work on selected objects. Transit is kind 4 and Ferry kind 13, so these
        // two neighbours in the item order fall on different sides.
        if (kind <= 7) {
            EXPECT_TRUE(Ids(gMapPickList).empty());
            EXPECT_EQ(Ids(gSelectedObjects), std::vector<uint16_t>{7});
            EXPECT_EQ(gCurrentObjectID, 9);
        } else {
            EXPECT_EQ(Ids(gMapPickList), std::vector<uint16_t>{PATROL_POINT});
            EXPECT_TRUE(Ids(gSelectedObjects).empty());
            EXPECT_EQ(gCurrentObjectID, 0);
        }
        // Each kind leaves one half in place: Transit, for example, leaves object 7 selected and
        // gCurrentObjectID at 9. Those remains must not reach the next turn's comparisons.
        ClearInterfaceSelection();
    }
}

// With no type chosen nothing is created, whatever the last type, and the
// last type stays.
TEST_F(CreateMission, NoTypeChosenKeepsTheLastTypeAndCreatesNothing)
{
    // The second value matters most: a remembered Support must not stand in for the missing
    // choice.
    for (const uint32_t last : {0u, MISSION_TYPE_SUPPORT}) {
        SCOPED_TRACE(last);
        gLastMissionType = last;
        PickPatrolPoint();
        ApplyCreateMission(CommandOf(Form{}));
        EXPECT_EQ(gLastMissionType, last);
        // There is no player side here, so asking for a mission would have left the NO_SIDE error.
        EXPECT_TRUE(reports_.errors.empty());   // the bridge was not asked
        EXPECT_EQ(Ids(gMapPickList), std::vector<uint16_t>{PATROL_POINT});
        gMapPickList.DeleteAll();
    }
}

TEST_F(CreateMission, TheWindowOpensWithTheProposalAndTheLastChoices)
{
    // Set before the window opens, because the radio items are preset from it at that time.
    gLastMissionType = MISSION_TYPE_SHIP_STRIKE;
    UI_WINDOW asker(0, 0, 10, 10, 0, 0);
    ItemTableWindow* window = OpenCreateMissionWindow(&asker);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(HasWindowOfType(&session_.desktop, WINDOW_ITEM_TABLE));
    EXPECT_EQ(window->WindowId(), CREATE_MISSION_WINDOW);
    EXPECT_EQ(window->Command()->GetHeader()->param1, reinterpret_cast<uintptr_t>(&asker));
    EXPECT_EQ(window->Command()->GetHeader()->onResult, &ApplyCreateMission);

    const std::vector<UI_WIDGET*> items = Items(window);
    // The positions used below and in the next test follow from this sum: 0 is the name, 1 to 12
    // the types, 13 "Edit now", 14 "1/3 Rule", and 15 to 26 three groups of four.
    ASSERT_EQ(items.size(), 1u + 12 + 2 + 3 * 4);
    EXPECT_STREQ(static_cast<UI_STRING_FIELD*>(items[0])->GetText(), MISSION_GENERIC_NAME);   // no list loaded
    std::vector<bool> types;
    for (size_t i = 1; i <= 12; ++i)
        types.push_back(Selected(items[i]));
    std::vector<bool> expected(12, false);
    // Ship Strike is fifth in TYPES_IN_ITEM_ORDER, so it is index 4 here and items[5] in the
    // window.
    expected[4] = true;   // "Ship Strike"
    EXPECT_EQ(types, expected);
    EXPECT_FALSE(Selected(items[13]));   // "Edit now"
    EXPECT_TRUE(Selected(items[14]));    // "1/3 Rule"
    for (size_t column = 0; column < 3; ++column) {
        // The groups start at 15, 19 and 23, each a number field followed by its RAD, SON and ECM
        // toggles.
        UI_WIDGET* const* group = &items[15 + 4 * column];
        EXPECT_EQ(*static_cast<UI_INTEGER_FIELD*>(group[0])->value, 0);
        for (size_t row = 1; row <= 3; ++row)
            EXPECT_EQ(Selected(group[row]), column == 0) << column << " " << row;   // only "Pas" on
    }
}

TEST_F(CreateMission, OkMakesTheMissionForThePlayersSideAndTheWindowRemembersTheType)
{
    WithPlayerSide();
    // "Edit now" opens the editor only when a main map window is on the desktop.
    AddWindowOfType(WINDOW_MAIN);
    PickPatrolPoint();
    ItemTableWindow* window = OpenCreateMissionWindow(nullptr);
    ASSERT_NE(window, nullptr);
    std::vector<UI_WIDGET*> items = Items(window);
    static_cast<UI_STRING_FIELD*>(items[0])->SetText("Northern Screen");
    Click(ButtonByText(window, "Patrol ASu"));
    Click(ButtonByText(window, "Edit now"));
    int32_t days = 1, hours = 2, minutes = 3;
    // Items 15, 19 and 23 head the three columns, so they are days, hours and minutes.
    static_cast<UI_INTEGER_FIELD*>(items[15])->SetValue(&days);
    static_cast<UI_INTEGER_FIELD*>(items[19])->SetValue(&hours);
    static_cast<UI_INTEGER_FIELD*>(items[23])->SetValue(&minutes);
    // 15 + 4 + 3 = 22: the third toggle of the second column. Choosing it also takes ECM out of
    // "Pas", as the flags expected below show.
    Click(items[22]);   // ECM "Int"
    Click(ButtonByText(window, "&Ok"));
    session_.Pump();
    EXPECT_FALSE(HasWindowOfType(&session_.desktop, WINDOW_ITEM_TABLE));

    // The arena is new and had no mission, so the highest id is the one just made.
    const uint16_t id = NewestMissionID();
    MissionRecord* const mission = Mission(id);
    ASSERT_NE(mission, nullptr);
    EXPECT_STREQ(mission->GetName(), "Northern Screen");
    EXPECT_EQ(mission->creationKind, 2);
    // Only the emission settings and the 1/3 rule are compared, since other bits such as the
    // delayed start are set as well. RAD, SON and the 1/3 rule were never clicked and keep what
    // the window opened with.
    EXPECT_EQ(mission->missionFlags & (MissionFlag::SETTING_BITS | MISSION_ONE_THIRD_RULE),
              MISSION_ONE_THIRD_RULE | MISSION_RADAR_PASSIVE | MISSION_SONAR_PASSIVE | MISSION_ECM_INTERMITTENT);
    EXPECT_NE(mission->missionFlags & MissionFlag::DELAYED_START, 0u);   // the 93780 s delay
    EXPECT_TRUE(Ids(gMapPickList).empty());
    EXPECT_EQ(EditedMissions(), std::vector<uint16_t>{id});
    EXPECT_TRUE(reports_.errors.empty());

    // The next window shows the type chosen, and "Edit now" off as every
    // time: the same clicks give the same mission and editor again.
    window = OpenCreateMissionWindow(nullptr);
    ASSERT_NE(window, nullptr);
    items = Items(window);
    EXPECT_TRUE(Selected(ButtonByText(window, "Patrol ASu")));
    EXPECT_FALSE(Selected(items[13]));
    Click(ButtonByText(window, "&Cancel"));
    session_.Pump();
    EXPECT_EQ(NewestMissionID(), id);   // Cancel makes nothing
}

// The map's pick list is the marked reference points: the points the
// player marks on the map are the ones an area mission is made on, and the
// marks go with them. The pick list used to be a list of its own that
// nothing filled, so every patrol was refused for want of points.
TEST_F(CreateMission, ThePointsMarkedOnTheMapAreTheOnesAPatrolIsMadeOn)
{
    WithPlayerSide();
    // Put in through gMarkedObjects, not gMapPickList, so the test fails if the two ever become
    // separate lists.
    gMarkedObjects.Insert(new IDNode(PATROL_POINT));
    Form form;
    form.type = MISSION_TYPE_PATROL_ASW;
    ApplyCreateMission(CommandOf(form));

    EXPECT_TRUE(reports_.errors.empty());
    // A cast of null gives null, so the check below covers both a mission that was not made and
    // one of another class.
    auto* const patrol = dynamic_cast<PatrolMission*>(Mission(NewestMissionID()));
    ASSERT_NE(patrol, nullptr);
    EXPECT_EQ(Ids(patrol->PatrolPoints), std::vector<uint16_t>{PATROL_POINT});
    EXPECT_TRUE(Ids(gMarkedObjects).empty());
}

// The first row meets every condition and each later row takes away exactly one, so a failure
// names the condition that was not honoured.
TEST_F(CreateMission, EditNowOpensTheEditorOnlyWithTheMainWindowANewMissionAndNoEditorOpen)
{
    WithPlayerSide();
    struct Row {
        const char* what;
        // What each row sets up; edited is the outcome expected.
        bool editNow, mainWindow, editorOpen, pickedPoint, desktop;
        bool edited;
    };
    const Row rows[] = {
        {"everything in place", true, true, false, true, true, true},
        {"Edit now off", false, true, false, true, true, false},
        {"no main map window", true, false, false, true, true, false},
        {"an editor open already", true, true, true, true, true, false},
        {"no mission made (nothing picked)", true, true, false, false, true, false},
        {"no desktop to open it on", true, true, false, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Also removes the editor opened by the first row, which would otherwise block the rows
        // after it. The missions are kept, so in the "nothing picked" row older ones exist and
        // still must not be opened.
        session_.desktop.DeleteAll();
        if (row.mainWindow)
            AddWindowOfType(WINDOW_MAIN);
        if (row.editorOpen)
            AddWindowOfType(WINDOW_EDIT_MISSIONS);
        // The row without a point needs an empty pick list. It gets one because each row before it
        // made a patrol, and that emptied the list.
        if (row.pickedPoint)
            PickPatrolPoint();
        Form form;
        form.type = MISSION_TYPE_PATROL_AAW;
        form.editNow = row.editNow;
        UI_DESKTOP* const desktop = UI_WIDGET::desktop;
        if (!row.desktop)
            UI_WIDGET::desktop = nullptr;
        ApplyCreateMission(CommandOf(form));
        // Put back straight after the call, for later code that uses the desktop. EditedMissions
        // reads session_.desktop itself and does not depend on this pointer.
        UI_WIDGET::desktop = desktop;
        EXPECT_EQ(!EditedMissions().empty(), row.edited);
        if (row.edited) {
            EXPECT_EQ(EditedMissions(), std::vector<uint16_t>{NewestMissionID()});
            EXPECT_EQ(session_.desktop.First()->windowType, WINDOW_EDIT_MISSIONS);   // in front
        }
    }
}

}  // namespace
