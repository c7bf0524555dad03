// PromptWindowTest.cpp: the name and number prompts: which prompt each kind
// opens for what is selected, the renames they apply, the number prompts'
// askers, what Cancel and the other closes leave, the object and asker
// looked up again at Ok; the Custom Difficulty Settings prompt over the
// pending settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "core/CommandMessage.h"
#include "simulation/IniFile.h"
#include "support/ButtonByText.h"
#include "support/WindowSession.h"
#include "units/AircraftLogistics.h"
#include "units/DetectionOptions.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/ReferencePoint.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/CustomDifficulty.h"
#include "windows/GameWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/PictureMessageBox.h"
#include "windows/PromptWindow.h"
#include "windows/RadioItem.h"
#include "windows/WindowLookup.h"
#include "world/AreaPolygonList.h"

namespace {

using namespace mapworld;

// The object IDs the tests put into gCurrentObjectID. The units themselves are made in the Prompts
// constructor, so a test must use that fixture before it selects one.
constexpr uint16_t GROUP = 40;
constexpr uint16_t SHIP = 41;
constexpr uint16_t ENEMY_SHIP = 50;
constexpr uint16_t UNSEEN_SHIP = 51;

// A window that asks: a map window (its updates counted) that also offers
// what the count and mission prompts ask of their askers.
class Asker : public GameWindow, public PromptAsker {
public:
    explicit Asker(uint16_t type) : GameWindow(10, 10, 200, 100, 0, 0) { windowType = type; }

    // Counts refreshes instead of drawing, so a test can tell one refresh from none or from
    // several; the argument is ignored.
    void MapUpdate(uint8_t) override { ++updates; }
    // The text a number prompt starts with; tests change proposed before opening, so that the
    // shown text can be traced to this asker.
    uint16_t ProposedCount() const override { return proposed; }
    // A fixed 6, which no test types as a count: a 6 in a recorded split can only have come from
    // here.
    uint16_t ChosenLoadout() const override { return 6; }
    // Writes the three arguments in order, so an order of 3 reads "split 3 0 0" and a loadout
    // split of 0 reads "split 0 6 1".
    void SplitEntry(uint16_t count, uint16_t loadout, uint8_t withLoadout) override
    {
        calls.push_back("split " + std::to_string(count) + " " + std::to_string(loadout) + " " +
                        std::to_string(withLoadout));
    }
    bool SelectedMissionName(uint16_t& missionID, char (&name)[NameString::SIZE]) const override
    {
        // Mission 0 stands for no selection: the answer is false and both outputs stay untouched,
        // which keeps the Rename Mission prompt from opening.
        if (mission == 0)
            return false;
        missionID = mission;
        std::snprintf(name, sizeof name, "%s", missionName.c_str());
        return true;
    }
    void ApplyNewName(uint16_t missionID, const char* name) override
    {
        // Records the ID handed in, not the asker's own mission, so a test that changes mission
        // while the prompt is open sees which of the two was used.
        calls.push_back("rename " + std::to_string(missionID) + " " + name);
    }
    void AllocateNumber(uint16_t count) override { calls.push_back("allocate " + std::to_string(count)); }

    int updates = 0;
    uint16_t proposed = 4;
    uint16_t mission = 0;
    std::string missionName;
    // The answers in the order they came; comparing the whole list also shows that no further call
    // was made.
    std::vector<std::string> calls;
};

// Blue's group 40 (ship 41 in it), Red's ship 50 on which Blue's record
// holds a contact and Red's ship 51 it knows nothing of; Blue's threat zone
// 1 and reference point 1; the selection empty.
class Prompts : public MapWorld {
protected:
    // Builds the world the tests share. The zone and the reference point are the first of their
    // kind added, and the tests select both by the number 1.
    Prompts()
    {
        InstallUnitPathCalls();
        Group& group = AddUnit(new Group(), GROUP, PLAYER, 0, 0, true);
        group.SetName("Alpha");
        AddShip(SHIP, PLAYER, 0, 0, true);
        group.AddMember(SHIP, nullptr);
        AddShip(ENEMY_SHIP, ENEMY, 10, 10, false);
        AddShip(UNSEEN_SHIP, ENEMY, 20, 20, false);
        // The contact carries a name of its own, apart from the unit's: a rename of an enemy ship
        // must change this one.
        AddContact(ENEMY_SHIP, 10, 10).name.Set("Bogey");
        PositionNode* outline = nullptr;
        for (const LatLonPoint& p : {LatLonPoint(100, 100), LatLonPoint(100, 200), LatLonPoint(200, 200)}) {
            auto* node = new PositionNode(p);
            // The first node becomes the head of the chain, and each later one goes behind the
            // current last, so the three corners keep the order of the list.
            if (outline != nullptr)
                outline->LastOfChain()->InsertChainAfter(node);
            else
                outline = node;
        }
        // Add answers with the new zone's number, and Find turns that into the zone, whose name
        // the tests read directly.
        zone = player->GetThreatZones()->Find(player->GetThreatZones()->Add(0x10, outline));
        // The chain built above is deleted here by the fixture, and only after Add has had it.
        DeletePositionNodes(&outline);
        point = player->FindReferencePoint(player->AddPoint(LatLonPoint(300, 400)));
        point->name.Set("Dock");
        ClearInterfaceSelection();
    }
    ~Prompts() override
    {
        // The selection lives in globals that outlast the fixture; left set, it would reach into
        // whatever test runs next.
        ClearInterfaceSelection();
        UninstallUnitPathCalls();
    }

    // The prompt on the desktop, or null.
    ItemTableWindow* Prompt()
    {
        // Starts as null, and the cast of a null pointer gives null again, so a desktop without a
        // prompt needs no case of its own.
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    std::string Title()
    {
        // Needs an open prompt, as Prompt() is used without a check; the first title bar in the
        // support list decides, and without one the title is empty.
        for (UI_NODE* n = Prompt()->supportList.head; n != nullptr; n = n->next)
            if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
                return bar->GetText();
        return "";
    }
    // The prompt's first item is taken to be its text field. The cast is unchecked, so call this
    // only while a name or number prompt is open, not over another item table.
    UI_STRING_FIELD* Field() { return static_cast<UI_STRING_FIELD*>(Prompt()->Items().at(0).object); }
    std::string Shown() { return Field()->GetText(); }

    // Types text over the field's and confirms with the button given.
    void Answer(const char* text, const char* button = "&Ok")
    {
        // Sets the text straight into the field rather than through keys; only the button goes
        // through the mouse path.
        Field()->SetText(text);
        Press(button);
    }
    void Press(const char* button)
    {
        // Finds the button by its text with the ampersand, then clicks its middle. A failed
        // assertion leaves only this helper; the calling test runs on.
        UI_BUTTON* pressed = ButtonByText(Prompt(), button);
        ASSERT_NE(pressed, nullptr);
        const UI_RECT r = pressed->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // The messages the click leaves behind are handled here; the tests look at the closed
        // prompt and its results right after this.
        session.Pump();
    }
    // Sends the close message without pumping, so the caller pumps before it looks at the desktop.
    void CloseFromOutside() { session.Dispatch(UI_MESSAGE(UI_CODE_CLOSE)); }

    WindowSession session;
    AreaPolygon* zone = nullptr;
    ReferencePoint* point = nullptr;
};

TEST_F(Prompts, EachKindOpensWhatTheSelectionAllows)
{
    struct Case {
        const char* name;
        uint8_t kind;
        uint16_t object, zone, refPoint;
        const char* title;   // null: nothing opens
        const char* shown;
    };
    // Zone and point 1 exist, 9 and 7 do not. The row with both an object and a zone shows that
    // the object wins, and kind 6 opens nothing although object, zone and point are all selected.
    const Case cases[] = {
        {"nothing selected", PROMPT_RENAME, 0, 0, 0, nullptr, ""},
        {"own group", PROMPT_RENAME, GROUP, 0, 0, "Rename Group", "Alpha"},
        {"own ship, not a group", PROMPT_RENAME, SHIP, 0, 0, nullptr, ""},
        {"unseen unit with a contact", PROMPT_RENAME, ENEMY_SHIP, 0, 0, "Rename Contact", "Bogey"},
        {"unseen unit without one", PROMPT_RENAME, UNSEEN_SHIP, 0, 0, nullptr, ""},
        {"zone, no object", PROMPT_RENAME, 0, 1, 0, "Rename Threat Poly", ""},
        {"absent zone", PROMPT_RENAME, 0, 9, 0, nullptr, ""},
        {"object before zone", PROMPT_RENAME, GROUP, 1, 0, "Rename Group", "Alpha"},
        {"reference point", PROMPT_RENAME_REFERENCE_POINT, 0, 0, 1, "Rename Reference Point", "Dock"},
        {"absent point", PROMPT_RENAME_REFERENCE_POINT, 0, 0, 7, nullptr, ""},
        {"kind 6", 6, GROUP, 1, 1, nullptr, ""},
        {"no asker for a count", PROMPT_HOW_MANY_ORDER, 0, 0, 0, nullptr, ""},
        {"no asker for weapons", PROMPT_NUMBER_OF_WEAPONS, 0, 0, 0, nullptr, ""},
    };
    // Gives the zone a known empty name, which its row expects to see in the field.
    zone->name.Set("");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gCurrentObjectID = c.object;
        gCurrentZoneID = c.zone;
        gCurrentRefPoint = c.refPoint;
        // No asker is given: the renames work from the selection alone, while the two number
        // prompts in the table have nobody to answer and must not open. The result must be the
        // very window on the desktop, or null with none there.
        UI_WIDGET* opened = OpenPromptWindow(nullptr, c.kind);
        EXPECT_EQ(opened, Prompt());
        if (c.title == nullptr) {
            EXPECT_EQ(Prompt(), nullptr);
            continue;
        }
        ASSERT_NE(Prompt(), nullptr);
        EXPECT_EQ(Title(), c.title);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Prompt()->windowFlags & UI_WINDOW_LOCK, 0);   // the renames are not modal
        // Each opened prompt is closed before the next row; one left open would be found by
        // Prompt() and make a row that opens nothing look wrong.
        Press("&Cancel");
        EXPECT_EQ(Prompt(), nullptr);
    }
}

TEST_F(Prompts, RenamesSetTheNameTheLabelAndRefreshTheAskingMapWindow)
{
    // The one asker for every rename below, so its counter adds up over the whole test.
    auto* zoom = new Asker(WINDOW_ZOOM_FIRST);
    session.desktop.Add(zoom);

    gCurrentObjectID = GROUP;
    OpenPromptWindow(zoom, PROMPT_RENAME);
    Answer("Bravo");
    EXPECT_STREQ(gam2arena::FindUnit(GROUP)->GetName().Text(), "Bravo");
    // Only the first four characters are compared, enough to show that the label follows the new
    // name.
    EXPECT_EQ(std::string(gam2arena::FindUnit(GROUP)->GetLabel()).substr(0, 4), "Brav");

    gCurrentObjectID = ENEMY_SHIP;
    OpenPromptWindow(zoom, PROMPT_RENAME);
    Answer("Goblin");
    EXPECT_STREQ(record->GetContact(ENEMY_SHIP)->name.Text(), "Goblin");

    // A zone's name ends with one blank, the whole cut to a name's field.
    gCurrentObjectID = 0;
    // The object was set to 0 first, since a selected object would take the rename before the
    // zone.
    gCurrentZoneID = 1;
    OpenPromptWindow(zoom, PROMPT_RENAME);
    Answer("Box");
    EXPECT_STREQ(zone->name.Text(), "Box ");
    OpenPromptWindow(zoom, PROMPT_RENAME);
    // 34 digits are typed; with the blank the name would be 35 characters, and 31 are kept, so
    // here the blank itself falls to the cut.
    Answer("0123456789012345678901234567890123");
    EXPECT_STREQ(zone->name.Text(), "0123456789012345678901234567890");

    gCurrentRefPoint = 1;
    OpenPromptWindow(zoom, PROMPT_RENAME_REFERENCE_POINT);
    Answer("Pier");
    EXPECT_STREQ(point->name.Text(), "Pier");
    // The label begins with the new name followed by the point's number: "Pier" and 1.
    EXPECT_EQ(std::string(point->label.Text()).substr(0, 5), "Pier1");
    // Five prompts were confirmed: group, contact, the zone twice, and the point. Each gave one
    // refresh.
    EXPECT_EQ(zoom->updates, 5);
}

TEST_F(Prompts, OnlyAVisibleMapWindowIsRefreshedAndSuppressionHoldsIt)
{
    struct Case {
        const char* name;
        uint16_t type;
        uint16_t status;
        uint16_t mode;
        int updates;
    };
    // The types 2000 and 30000 are refreshed, while the main zoom window is not. The last two rows
    // take the refreshed type 2000 and change one condition each, so the status or the mode alone
    // must hold the refresh back.
    const Case cases[] = {
        {"zoom window", 2000, 0, MAP_MODE_NORMAL, 1},
        {"formation window", 30000, 0, MAP_MODE_NORMAL, 1},
        {"main zoom window", WINDOW_MAIN_ZOOM, 0, MAP_MODE_NORMAL, 0},
        {"minimised", 2000, UI_STATUS_MINIMIZED, MAP_MODE_NORMAL, 0},
        {"refresh suppressed", 2000, 0, MAP_MODE_RUBBER_BAND, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* window = new Asker(c.type);
        session.desktop.Add(window);
        gCurrentObjectID = GROUP;
        OpenPromptWindow(window, PROMPT_RENAME);
        // Status and map mode change after the prompt has opened, so what counts is the window's
        // state at Ok. The status is or-ed in to keep the bits the desktop has set.
        window->status |= c.status;
        gMapMode = c.mode;
        Answer("Bravo");
        // The mode is a global; it goes back to normal before the check so that the next row opens
        // its prompt under normal conditions.
        gMapMode = MAP_MODE_NORMAL;
        EXPECT_EQ(window->updates, c.updates);
        session.desktop.Remove(window);
        delete window;
    }
}

TEST_F(Prompts, CancelAndEveryOtherCloseApplyNothing)
{
    gCurrentObjectID = GROUP;
    OpenPromptWindow(nullptr, PROMPT_RENAME);
    // The new text is in the field when Cancel is pressed, so an applied name would show.
    Answer("Bravo", "&Cancel");
    OpenPromptWindow(nullptr, PROMPT_RENAME);
    Field()->SetText("Bravo");
    session.Dispatch(WindowSession::Key(0x011B));   // Esc
    session.Pump();
    EXPECT_EQ(Prompt(), nullptr);
    OpenPromptWindow(nullptr, PROMPT_RENAME);
    Field()->SetText("Bravo");
    CloseFromOutside();
    session.Pump();
    EXPECT_EQ(Prompt(), nullptr);
    // One check serves the three closes: nothing puts "Alpha" back in between, so a rename by any
    // of them would still be seen here.
    EXPECT_STREQ(gam2arena::FindUnit(GROUP)->GetName().Text(), "Alpha");
}

TEST_F(Prompts, TheAnswerGoesToTheObjectItWasAskedForWhateverIsSelectedAtOk)
{
    gCurrentObjectID = GROUP;
    OpenPromptWindow(nullptr, PROMPT_RENAME);
    gCurrentObjectID = ENEMY_SHIP;   // the player picked something else meanwhile
    Answer("Bravo");
    EXPECT_STREQ(gam2arena::FindUnit(GROUP)->GetName().Text(), "Bravo");
    EXPECT_STREQ(record->GetContact(ENEMY_SHIP)->name.Text(), "Bogey");

    // The contact is dropped while its prompt is open: nothing is renamed.
    OpenPromptWindow(nullptr, PROMPT_RENAME);
    // The selection is still the enemy ship, so this prompt is a Rename Contact one; the answer
    // must neither fail on the lost contact nor make a new one.
    record->DeleteContacts(ENEMY_SHIP);
    Answer("Goblin");
    EXPECT_EQ(record->GetContact(ENEMY_SHIP), nullptr);

    // The point is deleted meanwhile and another takes the selection.
    gCurrentRefPoint = 1;
    OpenPromptWindow(nullptr, PROMPT_RENAME_REFERENCE_POINT);
    // The new point is added while point 1 still exists, so that it gets another number. Were it
    // numbered 1, the prompt would find it under the number it remembers, and the test would prove
    // nothing; the assertion below guards this.
    gCurrentRefPoint = player->AddPoint(LatLonPoint(500, 500));
    player->DeletePoint(1);
    ASSERT_NE(gCurrentRefPoint, 1);
    Answer("Pier");
    // The new point was never named, so an empty name shows that the answer did not go to the
    // selected point instead.
    EXPECT_STREQ(player->FindReferencePoint(gCurrentRefPoint)->name.Text(), "");
}

TEST_F(Prompts, AClosedAskerIsNeitherRefreshedNorCalled)
{
    auto* zoom = new Asker(2000);
    session.desktop.Add(zoom);
    gCurrentObjectID = GROUP;
    OpenPromptWindow(zoom, PROMPT_RENAME);
    // Taken off the desktop before it is deleted, so the prompt's later search for its asker
    // cannot meet a deleted window there.
    session.desktop.Remove(zoom);
    delete zoom;
    Answer("Bravo");   // the rename still holds; no window to refresh
    EXPECT_STREQ(gam2arena::FindUnit(GROUP)->GetName().Text(), "Bravo");

    // The mission and allocation askers: gone before Ok, not called.
    for (const uint8_t kind : {PROMPT_RENAME_MISSION, PROMPT_NUMBER_OF_WEAPONS}) {
        SCOPED_TRACE(int{kind});
        // The mission number and name are needed for the Rename Mission prompt to open at all; the
        // weapons prompt takes the proposed 4.
        auto* asker = new Asker(18);
        asker->mission = 3;
        asker->missionName = "Strike";
        session.desktop.Add(asker);
        OpenPromptWindow(asker, kind);
        ASSERT_NE(Prompt(), nullptr);
        // A search by window type alone would find this window and answer it, which the empty call
        // list below rules out.
        auto* other = new Asker(18);   // another window of the same type stays
        session.desktop.Add(other);
        session.desktop.Remove(asker);
        delete asker;
        // "2" is valid both as a name and as a number, so either kind of prompt would have had
        // something to pass on.
        Answer("2");
        EXPECT_TRUE(other->calls.empty());
        session.desktop.Remove(other);
        delete other;
    }
}

TEST_F(Prompts, MissionAndWeaponPromptsAnswerTheirAsker)
{
    auto* editor = new Asker(18);
    session.desktop.Add(editor);
    OpenPromptWindow(editor, PROMPT_RENAME_MISSION);   // no mission selected
    EXPECT_EQ(Prompt(), nullptr);
    editor->mission = 3;
    editor->missionName = "Strike";
    OpenPromptWindow(editor, PROMPT_RENAME_MISSION);
    EXPECT_EQ(Title(), "Rename Mission");
    EXPECT_EQ(Shown(), "Strike");
    EXPECT_EQ(Prompt()->windowFlags & UI_WINDOW_LOCK, 0);   // the game goes on
    // The prompt keeps the mission it was opened for: the recorded call at the end names 3, not 4.
    editor->mission = 4;   // another row selected meanwhile
    Answer("Deep Strike");

    editor->proposed = 12;
    OpenPromptWindow(editor, PROMPT_NUMBER_OF_WEAPONS);
    EXPECT_EQ(Title(), "Number of Weapons");
    EXPECT_EQ(Shown(), "12");
    EXPECT_EQ(Prompt()->windowFlags & UI_WINDOW_LOCK, 0);
    Answer("5");
    // The renames and allocations come in the order answered, each once; the attempt without a
    // selected mission left no entry.
    EXPECT_EQ(editor->calls, (std::vector<std::string>{"rename 3 Deep Strike", "allocate 5"}));
}

TEST_F(Prompts, HowManyReachesOnlyTheAirOperationsWindowThatAsked)
{
    auto* airOps = new Asker(WINDOW_AIR_OPERATIONS);
    session.desktop.Add(airOps);
    airOps->proposed = 8;
    OpenPromptWindow(airOps, PROMPT_HOW_MANY_ORDER);
    EXPECT_EQ(Title(), "How many?");
    EXPECT_EQ(Shown(), "8");
    EXPECT_NE(Prompt()->windowFlags & UI_WINDOW_LOCK, 0);   // modal
    Answer("3");
    OpenPromptWindow(airOps, PROMPT_HOW_MANY_LOADOUT);
    EXPECT_NE(Prompt()->windowFlags & UI_WINDOW_LOCK, 0);
    // The loadout prompt passes the asker's loadout 6 and the flag 1, and a count of 0 is still
    // handed on: "split 0 6 1". The order prompt leaves both at 0.
    Answer("two");   // not a number: 0
    OpenPromptWindow(airOps, PROMPT_HOW_MANY_ORDER);
    // The count is 16 bits wide, so the answer stops at 65535 instead of wrapping round to a small
    // number.
    Answer("99999999999");   // saturates
    EXPECT_EQ(airOps->calls, (std::vector<std::string>{"split 3 0 0", "split 0 6 1", "split 65535 0 0"}));

    // An asker of another type is not the air operations window.
    auto* zoom = new Asker(2000);
    // This asker offers the same calls, and its prompt does open, but the answer is dropped
    // because its type is not WINDOW_AIR_OPERATIONS.
    session.desktop.Add(zoom);
    OpenPromptWindow(zoom, PROMPT_HOW_MANY_ORDER);
    Answer("3");
    EXPECT_TRUE(zoom->calls.empty());
}

TEST(PromptNumbers, LeadingDigitsSaturatingAtACount)
{
    struct Case {
        const char* text;
        uint16_t value;
    };
    // Leading blanks and a plus are passed over, and reading ends at the first character that is
    // no digit: "3 ships" gives 3, "-4" gives 0. The limit goes by value and not by length: 65536
    // is held at 65535, while a long run of zeros before 42 still gives 42.
    const Case cases[] = {
        {"12", 12},       {"  7", 7},           {"+5", 5},          {"3 ships", 3}, {"", 0},
        {"abc", 0},       {"-4", 0},            {"65535", 65535},   {"65536", 65535},
        {"0000000000000000000000042", 42},      {"999999999999999999999999", 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PromptNumber(c.text), c.value) << c.text;
    // Null counts as no digits, like the empty text.
    EXPECT_EQ(PromptNumber(nullptr), 0);
}

// ---- Custom Difficulty Settings ----

class CustomDifficultySettings : public testing::Test {
protected:
    // Keeps the game's own settings, which are global and which these tests overwrite, then
    // empties the pending settings so that each test starts with nothing chosen.
    CustomDifficultySettings()
        : realism_(DetectionOptions::GetRealismLevel()), chosenRealism_(DetectionOptions::GetChosenRealismLevel()),
          staff_(gIniSettings.executiveOfficerAssistance), logistics_(AircraftLogistics::IsOn())
    {
        ResetCustomDifficulty();
    }
    // Puts the kept values back here rather than at the end of each test, so they return even when
    // an assertion has ended a test early.
    ~CustomDifficultySettings() override
    {
        ResetCustomDifficulty();
        DetectionOptions::SetChosenRealismLevel(chosenRealism_);
        DetectionOptions::SetRealismLevel(realism_);
        gIniSettings.executiveOfficerAssistance = staff_;
        AircraftLogistics::SetOn(logistics_);
    }

    ItemTableWindow* Window()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    // The marks of the five detection choices and the seven checks.
    std::vector<int> Marks()
    {
        std::vector<int> marks;
        // The marks follow the order of the window's items: the detection choices are 0 to 4 and
        // the checks 5 to 11. The window must be open.
        for (const ItemTableWindow::Item& item : Window()->Items())
            marks.push_back((item.object->status & UI_STATUS_SELECTED) != 0 ? 1 : 0);
        return marks;
    }
    void Confirm(const char* button = "&Ok")
    {
        // The same click as in the prompts' fixture: the middle of the button found by its text,
        // then a pump so that the window can close.
        UI_BUTTON* pressed = ButtonByText(Window(), button);
        ASSERT_NE(pressed, nullptr);
        const UI_RECT r = pressed->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }

    WindowSession session;
    uint16_t realism_;
    uint16_t chosenRealism_;
    uint16_t staff_;
    bool logistics_;
};

TEST_F(CustomDifficultySettings, EachLevelAndTheStaffHandlesComeBackAsTheyWent)
{
    struct Case {
        uint16_t realism;
        uint16_t staff;
        uint8_t enforce;
        std::vector<int> detection;   // Show All .. Full Reality
        uint8_t enforceBack;          // Full Reality brings Enforce Real Time on
    };
    // Each level down the list drops the highest bit: 15, 7, 3, 1, 0, and the one marked choice
    // moves along by one. The last row goes in with enforcement 0 and comes back with 1. The staff
    // words 0x7F and 0x37 hold bits without a check, which must survive too.
    const Case cases[] = {
        {15, 0x7F, 0, {1, 0, 0, 0, 0}, 0},
        {7, 0x37, 1, {0, 1, 0, 0, 0}, 1},
        {3, 0x13, 0, {0, 0, 1, 0, 0}, 0},
        {1, 0x40, 0, {0, 0, 0, 1, 0}, 0},
        {0, 0, 0, {0, 0, 0, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realism);
        SetCustomDifficulty(c.realism, c.staff, c.enforce);
        ASSERT_NE(OpenCustomDifficultySettings(), nullptr);
        // Read before the confirmation, which closes the window and its items with it.
        const std::vector<int> marks = Marks();
        // Ends the test if the item count is off, since the next line reads the first five marks
        // without a check of its own.
        ASSERT_EQ(marks.size(), 12u);
        EXPECT_EQ(std::vector<int>(marks.begin(), marks.begin() + 5), c.detection);
        Confirm();
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(GetCustomDifficulty(), (CustomDifficulty{c.realism, c.staff, c.enforceBack}));
    }
    // The game's settings are left alone until the Difficulty Level window
    // applies them.
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), realism_);
}

TEST_F(CustomDifficultySettings, UnsetWordsShowTheGameSettings)
{
    // These are the game's values, not pending ones: the fixture has just reset the pending
    // settings, so the window has to fall back on these.
    DetectionOptions::SetRealismLevel(0x107);   // Auto ID with real time enforced
    gIniSettings.executiveOfficerAssistance = 0x21;
    AircraftLogistics::SetOn(true);
    OpenCustomDifficultySettings();
    // 0x107 is level 7, the second choice, plus the real-time bit. Of the seven checks four are
    // set: one for real time, two for the staff bits 0x01 and 0x20, and the last for logistics.
    EXPECT_EQ(Marks(), (std::vector<int>{0, 1, 0, 0, 0, 1, 1, 0, 0, 1, 0, 1}));
    EXPECT_NE(Window()->windowFlags & UI_WINDOW_LOCK, 0);   // modal, at (50, 50)
    EXPECT_EQ(Window()->givenRect.left, 50);
    EXPECT_EQ(Window()->givenRect.top, 50);
    Confirm("&Cancel");
    // Cancel leaves the pending settings unset instead of storing the values the window had shown.
    EXPECT_EQ(GetCustomDifficulty(), CustomDifficulty{});
    EXPECT_TRUE(AircraftLogistics::IsOn());
}

TEST_F(CustomDifficultySettings, ChoicesGoToThePendingSettingsAndLogisticsAtOnce)
{
    SetCustomDifficulty(15, 0x0C, 0);   // the two bits without a check of their own
    AircraftLogistics::SetOn(false);
    OpenCustomDifficultySettings();
    // A reference to the window's own list, used only before Confirm closes the window.
    const std::vector<ItemTableWindow::Item>& items = Window()->Items();
    for (const size_t pressed : {size_t{3}, size_t{7}, size_t{11}}) {   // Auto Datalink, Weapon Allocation, Logistics
        const UI_RECT r = items.at(pressed).object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    Confirm();
    // Auto Datalink replaces Show All, so 15 becomes 1. Weapon Allocation adds 0x02 to the 0x0C
    // that has no checks: 0x0E.
    EXPECT_EQ(GetCustomDifficulty(), (CustomDifficulty{1, 0x0E, 0}));
    // Logistics is not part of the pending settings; Ok has switched it on before
    // ApplyCustomDifficulty is called.
    EXPECT_TRUE(AircraftLogistics::IsOn());

    ApplyCustomDifficulty();
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), 1);
    EXPECT_EQ(DetectionOptions::GetChosenRealismLevel(), 1);   // a scenario opened later keeps it
    EXPECT_EQ(gIniSettings.executiveOfficerAssistance, 0x0E);
    // Level 0 is a real choice, unlike an unset word: applying it clears the 1 from above and
    // leaves only the real-time bit.
    SetCustomDifficulty(0, 0, 1);
    ApplyCustomDifficulty();
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), REALISM_REAL_TIME);
}

TEST_F(CustomDifficultySettings, ApplyingUnsetWordsKeepsTheGameValues)
{
    DetectionOptions::SetRealismLevel(0x103);
    gIniSettings.executiveOfficerAssistance = 0x37;
    ApplyCustomDifficulty();   // nothing chosen: only the real-time bit follows the flag
    // The reset flag is off, so 0x103 loses 0x100 and keeps its level 3; the staff word is
    // untouched.
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), 3);
    EXPECT_EQ(gIniSettings.executiveOfficerAssistance, 0x37);
}

}  // namespace
