// AirOpsWindowTest.cpp: the air operations window: its row texts and their
// order, the one-window rule and the window interface's member, the splits
// the count prompts answer, Clear, the loadout view, each mode's commit and
// every other close, the time compression held while it is open, and the
// mission assignments of the Edit Missions window through a whole edit.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/PlayerSide.h"
#include "bridge/UI2SIDE.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "core/IDList.h"
#include "core/ScenarioAdmin.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/ui2game.h"
#include "missions/MissionNameRecord.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/PlaneRecRef.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "simulation/TimeCompression.h"
#include "support/ButtonByText.h"
#include "support/WindowSession.h"
#include "units/AircraftLogistics.h"
#include "units/LaunchEntry.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/AirOpsWindow.h"
#include "windows/DataButton.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MissionAirOps.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"
#include "world/WorldCalls.h"

namespace {

constexpr uint16_t PLAYER = 1;
constexpr uint16_t HOLDER = 30;
constexpr uint16_t PLANE = 7;        // "F-9 Tiger"
constexpr uint16_t BARE_PLANE = 8;   // a type with no loadout records
constexpr uint16_t STRIKE = 21;      // loadout "Strike", range 400
constexpr uint16_t PATROL = 22;      // loadout "Patrol", range 600
constexpr uint16_t MISSILE = 90;
constexpr uint16_t PATROL_POINT = 40;

// A ship that holds aircraft records and a weapon stock.
class Holder : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    bool LoadFields(std::istream&) override { return true; }
    void SaveFields(std::ostream&) const override {}
    // Records are looked up through their unit, so a record taken out of this list counts as gone
    // for the window even while a launch entry still names it.
    PlaneRecList* GetPlaneRecList() override { return &records; }
    void CollectWeaponEntries(StockChain& chain, bool) override
    {
        // Makes a new entry for every weapon at each call and leaves it to the chain. The holder's
        // ID marks whose stock it is.
        for (const auto& [weapon, rounds] : stock)
            chain.Append(new StockEntry(GetID(), weapon, rounds));
    }
    PlaneRecList records;
    std::vector<std::pair<uint16_t, uint16_t>> stock;
};

// Field of width w: text padded with blanks.
std::string Pad(const std::string& text, size_t width)
{
    // Text wider than the field comes back whole. The comparison comes before the subtraction
    // because the sizes are unsigned and 4 - 5 would wrap to a huge count.
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

// Builds the expected row: 4 for the count, 22 for the aircraft, 3 blanks, 22 for the loadout, 7
// of status and 20 of assignment, 78 characters in all. The status is not padded, so callers pass
// it 7 wide, as in "READY  ".
std::string Row(const std::string& count, const std::string& loadout, const std::string& status,
                const std::string& assignment)
{
    return Pad(count, 4) + Pad("F-9 Tiger", 22) + "   " + Pad(loadout, 22) + status + Pad(assignment, 20);
}

// Sets up a small world for the window: one side, one ship with aircraft, two loadouts with
// records and one weapon. The time settings, gAdmin, the annex tables and the world calls are
// global, so the constructor saves or fills them and the destructor undoes that.
class AirOps : public testing::Test {
protected:
    AirOps()
    {
        AircraftLogistics::SetOn(false);
        // Ended before the lock and the compression are read, so that a hold still running from
        // before does not end up among the values to restore.
        EndRealTimeLock();
        previousLock_ = IsTimeLocked();
        previousCompression_ = GetUserTimeCompression();
        SetTimeLock(false);
        previousAdmin_ = gAdmin;
        gAdmin = &admin_;
        arena_ = std::make_unique<Arena>();
        // The side manager gets the side, and the fixture keeps a plain pointer that is good as
        // long as the arena stands. Its ID must equal PLAYER, which the holder and the missions
        // use.
        player_ = new Side("Blue", PLAYER);
        arena_->GetSideManager().AddSide(player_);
        arena_->GetSideManager().SetPlayerSide(player_);
        // Starts from the calls installed now and changes one member, so the other calls keep
        // working. The override lasts until the destructor resets it.
        WorldCalls world = WorldCallsSeam().Get();
        world.getCurrentSideID = &Game2UI2_calls::GetCurrentSideID;   // the bridge's answer, as installed
        previousSide_.emplace(WorldCallsSeam(), world);

        Annex::Tables().Create();
        auto* plane = new PlaneAnnex(PLANE);
        plane->className.Set("F-9");
        plane->secondName.Set("Tiger");
        // The second number is the loadout's range, and the window shows half of it: 400 gives 200
        // and 600 gives 300. The plane's usableRange of 500 gives the 250 of Minimal.
        plane->loadouts.Insert(new NavIDNode(STRIKE, 400));
        plane->loadouts.Insert(new NavIDNode(PATROL, 600));
        plane->loadouts.Insert(new NavIDNode(77, 900));   // no record: not offered
        plane->usableRange = 500;
        Annex::Tables().Planes()->Insert(plane);
        auto* bare = new PlaneAnnex(BARE_PLANE);
        // Has a range but no loadouts, so that a type offering Minimal alone can be told from a
        // type with no record at all.
        bare->usableRange = 300;
        Annex::Tables().Planes()->Insert(bare);
        for (const auto& [id, name] : {std::pair<uint16_t, const char*>{STRIKE, "Strike"}, {PATROL, "Patrol"}}) {
            auto* loadout = new LoadoutAnnex(id);
            loadout->name.Set(name);
            Annex::Tables().Loadouts()->Insert(loadout);
        }
        // Strike carries two missiles an aircraft.
        auto* weapon = new WeaponAnnex(MISSILE);
        weapon->weaponKind = WEAPON_KIND_MISSILE;
        Annex::Tables().Weapons()->Insert(weapon);
        auto* rec = new WeaponRec(1);
        rec->weaponID = MISSILE;
        // Two shots an aircraft decide how many a stock can arm: 5 missiles arm 5 / 2 = 2 aircraft
        // and leave 1.
        rec->shotsLeft = 2;
        Annex::Tables().WeaponRecs()->Insert(rec);
        Annex::Tables().Loadouts()->Find(STRIKE)->weaponRecIDs.Insert(new IDNode(1));

        holder_ = new Holder;
        // Key and side are set before the ship goes into the unit list. The aircraft records name
        // this key as their unit, so a different one would leave them without a holder.
        holder_->SetKey(HOLDER);
        holder_->SetSideID(PLAYER);
        arena_->GetUnitList().Insert(holder_);
    }
    ~AirOps() override
    {
        // Windows go first, while the arena, the annex tables and the replaced world calls they
        // may use are still there. A test that failed halfway may have left one open.
        while (UI_WIDGET* window = session_.desktop.First()) {
            session_.desktop.Remove(window);
            delete window;
        }
        Annex::Tables().Delete();
        arena_.reset();
        previousSide_.reset();
        gAdmin = previousAdmin_;
        AircraftLogistics::SetOn(false);
        // Any hold on time ends before the saved compression and lock are put back, so that it
        // cannot act on the restored values.
        EndRealTimeLock();
        SetUserTimeCompression(previousCompression_);
        SetTimeLock(previousLock_);
    }

    // Puts a record of "F-9 Tiger" aircraft into the holder's list, ready unless other flags are
    // given. The list keeps the record, so the pointer is good until a test removes the record or
    // empties the list.
    PlaneRec* AddRecord(uint16_t key, uint8_t count, uint16_t loadout, uint32_t flags = PlaneRec::READY_FLAGS)
    {
        auto* record = new PlaneRec(key);
        record->unitID = HOLDER;
        record->planeAnnexID = PLANE;
        record->count = count;
        record->loadoutID = loadout;
        record->flags = flags;
        holder_->records.Insert(record);
        return record;
    }
    // A list of an entry for each record, in the order given.
    static LaunchList* ListOf(std::initializer_list<PlaneRec*> records)
    {
        // The keys come from the list itself and run 1, 2, 3 in the order given, which the tests
        // count on when they name entries. An entry starts with its record's loadout in
        // readyState.
        auto* list = new LaunchList;
        for (PlaneRec* record : records)
            list->Insert(new LaunchEntry(list->NewKey(), *record));
        return list;
    }
    AirOpsWindow* Open(LaunchList* list, uint16_t mode = AIR_OPS_LAUNCH)
    {
        // The list is handed over for good: a window that opens keeps it, and a refused one
        // deletes it. The caller must not touch it after a null result.
        return OpenAirOpsWindow(list, mode);
    }
    AirOpsWindow* Window()
    {
        // Starts as null and is looked up afresh at each call, so the tests can ask whether the
        // window has closed without using an old pointer.
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session_.desktop, WINDOW_AIR_OPERATIONS, window);
        return dynamic_cast<AirOpsWindow*>(window);
    }
    // The rows' texts in list order.
    static std::vector<std::string> Rows(UI_LIST_BOX* list)
    {
        // A row without text gives an empty string and is not skipped, so the number of rows stays
        // right and a blank row shows up in a comparison.
        std::vector<std::string> rows;
        for (UI_WIDGET* child = list->First(); child != nullptr; child = AsWidget(child->next))
            if (auto* row = dynamic_cast<DataButton*>(child))
                rows.push_back(row->text != nullptr ? row->text : "");
        return rows;
    }
    static DataButton* RowOf(UI_LIST_BOX* list, intptr_t data)
    {
        // A row's data is the entry's key in the aircraft list and the loadout's ID in the loadout
        // list, so one search serves both. Null means no such row.
        for (UI_WIDGET* child = list->First(); child != nullptr; child = AsWidget(child->next))
            if (auto* row = dynamic_cast<DataButton*>(child); row != nullptr && row->Data() == data)
                return row;
        return nullptr;
    }
    ItemTableWindow* Prompt()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session_.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    void Click(UI_WIDGET* object)
    {
        ASSERT_NE(object, nullptr);
        // The place is copied before the press, because handling the click may close the window
        // and delete the object. Press, release and pump take the road a real click takes.
        const UI_RECT r = object->screenRect;
        session_.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session_.Pump();
    }
    // Answers the open "How many?" prompt.
    void Answer(const char* count)
    {
        ItemTableWindow* prompt = Prompt();
        ASSERT_NE(prompt, nullptr);
        // The first item of the prompt is the number field. The text is set directly, while Ok is
        // clicked, so the answer travels through the window's own message handling.
        static_cast<UI_STRING_FIELD*>(prompt->Items().at(0).object)->SetText(count);
        Click(ButtonByText(prompt, "&Ok"));
    }
    // Chooses the row of that entry, then the order button, and answers.
    void Order(AirOpsWindow* window, uint16_t key, const char* count)
    {
        // Goes through Act and not through clicks, so it works wherever the row stands. The order
        // button only opens the prompt; the list changes when the answer comes in.
        window->Act(AirOpsWindow::CODE_ROW, RowOf(window->AircraftList(), key));
        window->Act(AirOpsWindow::CODE_ORDER, nullptr);
        Answer(count);
    }
    std::vector<std::string> EntryCounts(const LaunchList* list) const
    {
        // Writes an entry as key, colon, aircraft, an "o" if ordered, slash and loadout: "2:1o/21"
        // is entry 2 with one aircraft ordered, carrying loadout 21. The order of the list is
        // kept.
        std::vector<std::string> counts;
        for (const LaunchEntry* e = list->First(); e != nullptr; e = e->GetNext())
            counts.push_back(std::to_string(e->GetKey()) + ":" + std::to_string(e->aircraftWanted) +
                             (e->launchFlag != 0 ? "o" : "") + "/" + std::to_string(e->readyState));
        return counts;
    }

    OpsStaff* Staff() const { return player_->GetOpsStaff(); }
    uint32_t AircraftOf(uint16_t missionID) const
    {
        // Sums the mission's references and not the holder's records, so two references to one
        // record both count. The mission must exist, since the result of Find is used unchecked.
        uint32_t total = 0;
        for (const PlaneRecRef* r = Staff()->Find(missionID)->planeRefs.First(); r; r = r->GetNext())
            total += r->count;
        return total;
    }
    // A record of count aircraft at the holder in mission 1.
    void GiveStanding(uint16_t recordID, uint8_t count)
    {
        // The record and the mission must name each other: the record carries the mission's ID,
        // and the mission gets a committed reference to the record. With one half missing the two
        // sides would disagree about the aircraft.
        PlaneRec* record = AddRecord(recordID, count, STRIKE);
        record->missionID = STANDING_MISSION_ID;
        MissionRecord* standing = Staff()->Find(STANDING_MISSION_ID);
        auto* ref = new PlaneRecRef(*record, standing->planeRefs.NewKey());
        ref->refState = PlaneRecRef::COMMITTED;
        standing->planeRefs.Insert(ref);
    }
    uint16_t NewMission()
    {
        // The same point is given in the call's own list and in the global pick list. The global
        // one is emptied afterwards so that a second mission does not start with this point; an ID
        // of 0 means none was made.
        IDList ids;
        ids.Insert(new IDNode(PATROL_POINT));
        gMapPickList.Insert(new IDNode(PATROL_POINT));
        const uint16_t id = UI2SIDE::CREATENEWMISSION(PLAYER, "Sea Watch", 1, MissionNameRecord(), &ids);
        gMapPickList.DeleteAll();
        return id;
    }

    WindowSession session_;
    ScenarioAdmin admin_;
    ScenarioAdmin* previousAdmin_ = nullptr;
    // Held by pointer because the arena must be made after gAdmin is set and gone before gAdmin is
    // put back, inside the constructor and destructor bodies.
    std::unique_ptr<Arena> arena_;
    Side* player_ = nullptr;
    std::optional<Seam<WorldCalls>::Override> previousSide_;
    Holder* holder_ = nullptr;
    bool previousLock_ = false;
    int16_t previousCompression_ = 15;
};

TEST_F(AirOps, RowTextsHoldCountAircraftLoadoutStatusAndAssignment)
{
    // Ready times are measured against this: 1000 + 65 * 60 is 3900 seconds ahead, shown as 1:05,
    // while 900 has passed and shows 0:00.
    arena_->SetGameTime(GameTime(1000));
    struct Case {
        const char* what;
        uint16_t loadout;       // of the entry; the record carries STRIKE
        uint32_t flags;
        uint32_t readyTime;
        uint8_t ordered;
        uint16_t mode;
        std::string row;
    };
    // READY needs both the flags and the record's own loadout. The record carries Strike, so an
    // entry changed to Patrol or to no loadout shows 0:00 although the flags are set. An ordered
    // entry names its order by the mode.
    const Case cases[] = {
        {"ready", STRIKE, PlaneRec::READY_FLAGS, 0, 0, 1, Row("3", "Strike", "READY  ", "Unassigned")},
        {"65 minutes", STRIKE, 0, 1000 + 65 * 60, 0, 1, Row("3", "Strike", " 1:05  ", "Unassigned")},
        {"time passed, flags not set", STRIKE, 0, 900, 0, 1, Row("3", "Strike", " 0:00  ", "Unassigned")},
        {"another loadout", PATROL, PlaneRec::READY_FLAGS, 0, 0, 1, Row("3", "Patrol", " 0:00  ", "Unassigned")},
        {"no loadout record", 0, PlaneRec::READY_FLAGS, 0, 0, 1, Row("3", "Minimal", " 0:00  ", "Unassigned")},
        {"ordered, mode 1", STRIKE, PlaneRec::READY_FLAGS, 0, 1, 1, Row("3", "Strike", "READY  ", "O/T Launch")},
        {"ordered, mode 2", STRIKE, PlaneRec::READY_FLAGS, 0, 1, 2, Row("3", "Strike", "READY  ", "O/T Mission")},
        {"ordered, mode 3", STRIKE, PlaneRec::READY_FLAGS, 0, 1, 3, Row("3", "Strike", "READY  ", "O/T Station")},
        {"ordered, mode 4", STRIKE, PlaneRec::READY_FLAGS, 0, 1, 4, Row("3", "Strike", "READY  ", "O/T Standby")},
    };
    for (const Case& c : cases) {
        // Every case uses record key 5 again, so the one before it has to go first.
        holder_->records.DeleteAll();
        PlaneRec* record = AddRecord(5, 3, STRIKE, c.flags);
        record->readyTime = c.readyTime;
        LaunchList* list = ListOf({record});
        // The entry is changed before the window opens, because the rows are read straight after
        // opening, with nothing in between to rebuild them.
        list->First()->readyState = c.loadout;
        list->First()->launchFlag = c.ordered;
        AirOpsWindow* window = Open(list, c.mode);
        ASSERT_NE(window, nullptr) << c.what;
        EXPECT_EQ(Rows(window->AircraftList()), std::vector<std::string>{c.row}) << c.what;
        EXPECT_LE(c.row.size(), AirOpsWindow::ROW_TEXT_MOST);
        // Removed and deleted in every round: while one window is open, the next Open would be
        // refused and give null.
        session_.desktop.Remove(window);
        delete window;
    }
}

TEST_F(AirOps, AssignmentsOfEntriesNotOrderedAndARecordGone)
{
    const uint16_t mission = NewMission();
    ASSERT_NE(mission, 0);
    PlaneRec* inMission = AddRecord(1, 1, STRIKE);
    inMission->missionID = mission;
    PlaneRec* unknownMission = AddRecord(2, 1, STRIKE);
    // No mission has this ID, so there is no name to show and the row falls back to "A Mission".
    unknownMission->missionID = 999;
    PlaneRec* launching = AddRecord(3, 1, STRIKE);
    launching->onStation = 1;
    PlaneRec* gone = AddRecord(4, 1, STRIKE);
    LaunchList* list = ListOf({inMission, unknownMission, launching, gone});
    // Taken away after the list was made, so the entry stays and names a record that can no longer
    // be found. Its row text is then empty.
    holder_->records.Remove(gone);
    delete gone;
    AirOpsWindow* window = Open(list);
    ASSERT_NE(window, nullptr);
    const std::string name = UI2SIDE::GetMissionName(mission);
    EXPECT_EQ(window->BuildRowText(*list->Find(1)), Row("1", "Strike", "READY  ", name));
    EXPECT_EQ(window->BuildRowText(*list->Find(2)), Row("1", "Strike", "READY  ", "A Mission"));
    EXPECT_EQ(window->BuildRowText(*list->Find(3)), Row("1", "Strike", "READY  ", "Launching"));
    EXPECT_EQ(window->BuildRowText(*list->Find(4)), "");
}

// Rows sort by their text with numbers read as numbers: an entry of 2
// aircraft comes before one of 12 (byte order put 12 first).
TEST_F(AirOps, RowsSortByTextSoTwoComeBeforeTwelve)
{
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 2, STRIKE), AddRecord(2, 12, STRIKE)}));
    ASSERT_NE(window, nullptr);
    const auto rows = Rows(window->AircraftList());
    ASSERT_EQ(rows.size(), 2u);
    // The first four characters are the count column, enough to tell the two rows apart.
    EXPECT_EQ(rows[0].substr(0, 4), "2   ");
    EXPECT_EQ(rows[1].substr(0, 4), "12  ");
    // The first row is selected and shown.
    EXPECT_EQ(window->SelectedKey(), 1);
    EXPECT_EQ(window->HeaderText(), std::string("#   Aircraft                  Loadout              Status  Assignment"));
    // The type reaches the entry from the record's planeAnnexID. The loadout view depends on it to
    // find what can be offered.
    EXPECT_EQ(window->Entries()->Find(2)->aircraftType, PLANE);
    // A click on the other row chooses it.
    Click(RowOf(window->AircraftList(), 2));
    EXPECT_EQ(window->SelectedKey(), 2);
}

TEST_F(AirOps, OneWindowAtATimeAndTheInterfaceMemberOpensIt)
{
    PlaneRec* record = AddRecord(1, 4, STRIKE);
    // The game's road: the window interface's member, then a refusal.
    const WindowCalls previous = WindowCallsSeam().Get();
    // Puts the maker into the window calls, which is how ui2game reaches the window without
    // calling it directly. The earlier calls are set back below, so later tests see them
    // unchanged.
    InstallAirOpsWindow();
    InstallWindowServices();
    EXPECT_EQ(WindowCallsSeam().Get().makeAirOperationsWindow, &MakeAirOpsWindow);
    ui2game::OpenAirOperations(ListOf({record}), AIR_OPS_LAUNCH);
    AirOpsWindow* opened = Window();
    ui2game::OpenAirOperations(ListOf({record}), AIR_OPS_LAUNCH);   // deleted
    UninstallWindowServices();
    WindowCallsSeam().Set(previous);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Window(), opened);
    session_.desktop.Remove(opened);
    delete opened;

    // Without a list there is nothing to show, so no window is made. The next Open succeeds, which
    // shows that this call left no window behind.
    EXPECT_EQ(MakeAirOpsWindow(nullptr, 1), nullptr);
    AirOpsWindow* first = Open(ListOf({record}));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->windowType, WINDOW_AIR_OPERATIONS);
    EXPECT_TRUE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
    // A second list is refused and deleted (the sanitizers see no leak).
    EXPECT_EQ(MakeAirOpsWindow(ListOf({record}), 1), nullptr);
    EXPECT_EQ(Open(ListOf({record})), nullptr);
    EXPECT_EQ(Window(), first);
    session_.desktop.Remove(first);
    delete first;
    EXPECT_FALSE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
}

TEST_F(AirOps, CancelDeletesTheListAndTheTimeCompressionComesBack)
{
    // A value other than 1, so that both the drop to 1 while the window is open and the return to
    // 60 can be seen.
    SetUserTimeCompression(60);
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 4, STRIKE)}));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetUserTimeCompression(), 1);
    Click(ButtonByText(window, "&Cancel"));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
    EXPECT_EQ(GetUserTimeCompression(), 60);
    // Nothing was ordered or handed on, so the record keeps all four. The same record serves the
    // second half of the test.
    EXPECT_EQ(holder_->records.Find(1)->count, 4);

    // Esc: back from the loadout view first, then the window closes.
    window = Open(ListOf({holder_->records.Find(1)}));
    window->Act(AirOpsWindow::CODE_READY, nullptr);
    ASSERT_TRUE(window->InLoadoutView());
    session_.Dispatch(WindowSession::Key(RAW_ESC));
    session_.Pump();
    EXPECT_FALSE(window->InLoadoutView());
    EXPECT_EQ(Window(), window);
    session_.Dispatch(WindowSession::Key(RAW_ESC));
    session_.Pump();
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(GetUserTimeCompression(), 60);
}

TEST_F(AirOps, ClosedOtherThanByItsButtonsItCommitsNothing)
{
    SetUserTimeCompression(30);
    PlaneRec* record = AddRecord(1, 4, STRIKE);
    for (int way = 0; way < 2; ++way) {
        AirOpsWindow* window = Open(ListOf({record}));
        ASSERT_NE(window, nullptr);
        // Splits the window's list into 2 and 2, while the holder's record stays at 4 until a
        // commit. An early commit would show below as a lower count or a second record.
        Order(window, 1, "2");
        if (way == 0)
            Interface::CloseGameWindows();
        else
            session_.Dispatch(UI_MESSAGE(UI_CODE_CLOSE));   // Alt-F4's close of the front window
        EXPECT_EQ(Window(), nullptr) << way;
        EXPECT_EQ(holder_->records.Find(1)->count, 4) << way;
        // Looks for a second record, which a launch of two aircraft would have split off.
        EXPECT_EQ(holder_->records.First()->GetNext(), nullptr) << way;
        EXPECT_EQ(GetUserTimeCompression(), 30) << way;
    }
}

TEST_F(AirOps, ContinueHandsTheListToEachModesCommit)
{
    // Mode 1: the two ordered aircraft are split off their record to launch.
    AddRecord(1, 4, STRIKE);
    AirOpsWindow* window = Open(ListOf({holder_->records.Find(1)}));
    Order(window, 1, "2");
    Click(ButtonByText(window, "C&ontinue"));
    EXPECT_EQ(Window(), nullptr);
    // The four become two records of two: the old one keeps its key and the remainder, and a new
    // one follows it with the aircraft to launch.
    EXPECT_EQ(holder_->records.Find(1)->count, 2);
    ASSERT_NE(holder_->records.Find(1)->GetNext(), nullptr);
    EXPECT_EQ(holder_->records.Find(1)->GetNext()->count, 2);

    // Mode 3 without a sector drawn: the list is taken and deleted.
    window = Open(ListOf({holder_->records.Find(1)}), AIR_OPS_ASSIGN_STATION);
    ASSERT_NE(window, nullptr);
    // The order button's text depends on the mode, so it is found by its value. Nothing is ordered
    // here, and Continue must still close the window.
    EXPECT_EQ(std::string(ButtonOfValue(window, AirOpsWindow::CODE_ORDER)->text), "&Assign");
    Click(ButtonByText(window, "C&ontinue"));
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(HasWindowOfType(&session_.desktop, WINDOW_AIR_OPERATIONS));
}

TEST_F(AirOps, AnAnswerAboveTheCountOrdersTheWholeEntryNotACopy)
{
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 3, STRIKE)}));
    LaunchEntry* entry = window->Entries()->First();
    // 5 is more than the entry's 3, so the answer is cut to 3 and the entry itself is marked as
    // ordered. The same pointer below shows that no copy was made and no empty remainder left.
    Order(window, entry->GetKey(), "5");
    EXPECT_EQ(EntryCounts(window->Entries()), std::vector<std::string>{"1:3o/21"});
    EXPECT_EQ(window->Entries()->First(), entry);
    EXPECT_EQ(window->SelectedKey(), 1);
    EXPECT_EQ(std::string(window->InfoText()), "No entry selected.");

    // Part of another: the rest stays, a new entry of the answer is ordered.
    window->Entries()->First()->launchFlag = 0;
    // One of three is split off: entry 1 keeps 2 and stays without an order, and a new entry with
    // key 2 gets the one. The selection moves to the new entry.
    Order(window, 1, "1");
    EXPECT_EQ(EntryCounts(window->Entries()), (std::vector<std::string>{"1:2/21", "2:1o/21"}));
    EXPECT_EQ(window->SelectedKey(), 2);
    EXPECT_EQ(Rows(window->AircraftList()).size(), 2u);
    // Nothing for an answer of 0.
    Order(window, 1, "0");
    // The same text as before the answer: a 0 neither splits the entry nor marks it, and no empty
    // entry appears.
    EXPECT_EQ(EntryCounts(window->Entries()), (std::vector<std::string>{"1:2/21", "2:1o/21"}));
}

TEST_F(AirOps, ClearMergesIntoATwinOrTakesTheRecordsLoadoutBack)
{
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 4, STRIKE)}));
    Order(window, 1, "3");
    ASSERT_EQ(EntryCounts(window->Entries()), (std::vector<std::string>{"1:1/21", "2:3o/21"}));
    // Entry 1 is a twin, of the same record and loadout and not ordered. The 3 go back into its 1,
    // the result is 4 under key 1, and entry 2 disappears together with the selection.
    window->Act(AirOpsWindow::CODE_CLEAR, nullptr);   // the ordered entry 2 is selected
    EXPECT_EQ(EntryCounts(window->Entries()), std::vector<std::string>{"1:4/21"});
    EXPECT_EQ(Rows(window->AircraftList()), std::vector<std::string>{Row("4", "Strike", "READY  ", "Unassigned")});
    EXPECT_EQ(window->SelectedKey(), 0);
    EXPECT_EQ(std::string(window->InfoText()), "No entry selected.");

    // No twin: the ordered entry with another loadout takes the record's back.
    window->Entries()->First()->readyState = PATROL;
    // The whole entry is ordered, so no remainder is left to merge with. Clear then drops the
    // order and changes loadout 22 back to the record's 21.
    Order(window, 1, "4");
    window->Act(AirOpsWindow::CODE_CLEAR, nullptr);
    EXPECT_EQ(EntryCounts(window->Entries()), std::vector<std::string>{"1:4/21"});
    // Not ordered, with its record: Clear does nothing.
    window->Entries()->First()->readyState = PATROL;
    window->Act(AirOpsWindow::CODE_CLEAR, nullptr);
    EXPECT_EQ(EntryCounts(window->Entries()), std::vector<std::string>{"1:4/22"});
}

TEST_F(AirOps, FaultRows)
{
    // Clear of an entry whose record is gone: no loadout to take back, the
    // entry keeps its own and only loses its order.
    PlaneRec* record = AddRecord(1, 4, STRIKE);
    AirOpsWindow* window = Open(ListOf({record}));
    Order(window, 1, "4");
    window->Entries()->First()->readyState = PATROL;
    // The entry outlives its record here, so Clear has nowhere to read a loadout from and must
    // leave 22 alone.
    holder_->records.Remove(record);
    delete record;
    window->Act(AirOpsWindow::CODE_CLEAR, nullptr);
    EXPECT_EQ(EntryCounts(window->Entries()), std::vector<std::string>{"1:4/22"});
    session_.desktop.Remove(window);
    delete window;

    // Continue in the loadout view with no row selected (no type record; no
    // row of the entry's loadout): back to the main view, no prompt.
    for (const uint16_t type : {uint16_t{99}, PLANE}) {
        // Loadout 55 matches no row in the view, so nothing is preselected. With type 99 there are
        // no rows at all; with PLANE there are rows but none that fits.
        PlaneRec* other = AddRecord(2, 2, 55);   // a loadout the type does not list
        other->planeAnnexID = type;
        window = Open(ListOf({other}));
        window->Act(AirOpsWindow::CODE_READY, nullptr);
        ASSERT_TRUE(window->InLoadoutView()) << type;
        window->Act(AirOpsWindow::CODE_CONTINUE, nullptr);
        EXPECT_FALSE(window->InLoadoutView()) << type;
        EXPECT_EQ(Prompt(), nullptr) << type;
        EXPECT_EQ(window->HeaderText(),
                  std::string("#   Aircraft                  Loadout              Status  Assignment"));
        // Leaving the view without a choice must keep the entry's loadout, even one that the type
        // does not list.
        EXPECT_EQ(EntryCounts(window->Entries()), std::vector<std::string>{"1:2/55"});
        session_.desktop.Remove(window);
        delete window;
        holder_->records.DeleteAll();
    }
}

TEST_F(AirOps, TheLoadoutViewOffersTheTypesLoadoutsAndMinimal)
{
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 4, STRIKE)}));
    window->Act(AirOpsWindow::CODE_READY, nullptr);
    ASSERT_TRUE(window->InLoadoutView());
    EXPECT_EQ(window->HeaderText(), std::string("     Available Loadouts                  Number    Range (nm)"));
    // The rows sort by name, so Minimal comes first although it has no record. Loadout 77 is
    // absent, and without logistics the number reads "Unlimited".
    EXPECT_EQ(Rows(window->LoadoutList()),
              (std::vector<std::string>{Pad("Minimal", 35) + "Unlimited        250",
                                        Pad("Patrol", 35) + "Unlimited        300",
                                        Pad("Strike", 35) + "Unlimited        200"}));
    // The view opens with the entry's present loadout chosen, so Continue without another click
    // would keep Strike.
    EXPECT_NE(RowOf(window->LoadoutList(), STRIKE)->status & UI_STATUS_SELECTED, 0);

    // Patrol for 3 of the 4.
    window->Act(AirOpsWindow::CODE_LOADOUT_ROW, RowOf(window->LoadoutList(), PATROL));
    window->Act(AirOpsWindow::CODE_CONTINUE, nullptr);
    EXPECT_FALSE(window->InLoadoutView());
    ASSERT_NE(Prompt(), nullptr);
    // Nothing limits the number without logistics, so the prompt proposes the whole entry of 4.
    EXPECT_EQ(window->ProposedCount(), 4);
    Answer("3");
    // Changing the loadout splits like an order, 4 into 1 and 3, but the new entry carries no "o":
    // it is refitted and not yet sent anywhere.
    EXPECT_EQ(EntryCounts(window->Entries()), (std::vector<std::string>{"1:1/21", "2:3/22"}));
    EXPECT_EQ(window->HeaderText(), std::string("#   Aircraft                  Loadout              Status  Assignment"));

    // Cancel in the view returns to the main view.
    window->Act(AirOpsWindow::CODE_READY, nullptr);
    window->Act(AirOpsWindow::CODE_CANCEL, nullptr);
    EXPECT_FALSE(window->InLoadoutView());
    EXPECT_NE(window->Entries(), nullptr);

    // A type without loadout records offers Minimal alone; no type record,
    // nothing.
    EXPECT_EQ(AirOpsWindow::BuildLoadoutChoices(BARE_PLANE, HOLDER, window->Stocks()).size(), 1u);
    // Minimal needs no weapons, so its number is a fixed constant and not one worked out from the
    // stock.
    EXPECT_EQ(AirOpsWindow::BuildLoadoutChoices(BARE_PLANE, HOLDER, window->Stocks())[0].available,
              LOADOUT_MINIMAL_NUMBER);
    EXPECT_TRUE(AirOpsWindow::BuildLoadoutChoices(99, HOLDER, window->Stocks()).empty());
}

TEST_F(AirOps, WithLogisticsTheStockCountsAndPaysForANewLoadout)
{
    // Switched on before the window opens, since the window's own stocks have to be there for the
    // numbers below. The destructor switches it off again.
    AircraftLogistics::SetOn(true);
    holder_->stock = {{MISSILE, 5}};
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 4, PATROL)}));
    window->Act(AirOpsWindow::CODE_READY, nullptr);
    const auto rows = Rows(window->LoadoutList());
    ASSERT_EQ(rows.size(), 3u);
    // 5 missiles at 2 an aircraft arm 2. The bracketed number is 9 characters wide like
    // "Unlimited", so the range column stays in line.
    EXPECT_EQ(rows[2], Pad("Strike", 35) + "(     2 )        200");
    window->Act(AirOpsWindow::CODE_LOADOUT_ROW, RowOf(window->LoadoutList(), STRIKE));
    window->Act(AirOpsWindow::CODE_CONTINUE, nullptr);
    // The smaller of the entry's 4 aircraft and the 2 the stock can arm. The answer of 4 below is
    // cut to the same limit, so two aircraft keep Patrol.
    EXPECT_EQ(window->ProposedCount(), 2);   // the stock arms two
    Answer("4");
    EXPECT_EQ(EntryCounts(window->Entries()), (std::vector<std::string>{"1:2/22", "2:2/21"}));
    ASSERT_NE(window->Stocks().First(), nullptr);
    // Refitting two aircraft takes 2 * 2 = 4 of the 5 missiles. This is the window's running
    // stock, which the next choice has to live on.
    EXPECT_EQ(window->Stocks().First()->count, 1);

    // Now the stock arms none: Strike can be chosen, but no answer changes
    // anything.
    window->Act(AirOpsWindow::CODE_ROW, RowOf(window->AircraftList(), 1));
    window->Act(AirOpsWindow::CODE_READY, nullptr);
    // One missile is left, and 1 / 2 gives 0 aircraft. The row stays in the list, so it can still
    // be chosen.
    EXPECT_EQ(Rows(window->LoadoutList())[2], Pad("Strike", 35) + "(     0 )        200");
    window->Act(AirOpsWindow::CODE_LOADOUT_ROW, RowOf(window->LoadoutList(), STRIKE));
    window->Act(AirOpsWindow::CODE_CONTINUE, nullptr);
    Answer("2");
    EXPECT_EQ(EntryCounts(window->Entries()), (std::vector<std::string>{"1:2/22", "2:2/21"}));
}

TEST_F(AirOps, AssignAndRemoveThroughAnEditMoveExactlyTheOrderedAircraft)
{
    const uint16_t mission = NewMission();
    ASSERT_NE(mission, 0);
    GiveStanding(1, 4);
    ASSERT_EQ(AircraftOf(STANDING_MISSION_ID), 4u);

    // The dropped edit comes first and leaves all four in the standing mission, so the kept one
    // starts from the same state. In the other order, the second round would start from 2 and 2.
    for (const bool keep : {false, true}) {
        // Asking for the mission list is what begins an edit; the list it returns belongs to the
        // caller and is not needed here.
        delete UI2SIDE::GetMissionList();   // the edit begins
        OpenMissionAirOps(mission, true);
        AirOpsWindow* window = Window();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Mode(), AIR_OPS_ASSIGN_MISSION);
        // The mission is noted while the window is open, so that Continue knows where the aircraft
        // go. It must read 0 once the window has closed, or a later window could act on it.
        EXPECT_EQ(RecordedAirOpsMission(), mission);
        Order(window, window->Entries()->First()->GetKey(), "2");
        Click(ButtonByText(window, "C&ontinue"));
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(RecordedAirOpsMission(), 0);
        // 1 keeps the edit and 0 drops it. Until this call the move exists in the edit alone, so
        // the counts are read after it.
        UI2SIDE::StopEditingMissions(keep ? 1 : 0);
        EXPECT_EQ(AircraftOf(mission), keep ? 2u : 0u) << keep;
        EXPECT_EQ(AircraftOf(STANDING_MISSION_ID), keep ? 2u : 4u) << keep;
    }

    // Back: one of the mission's two leaves it.
    delete UI2SIDE::GetMissionList();
    OpenMissionAirOps(mission, false);
    AirOpsWindow* window = Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Mode(), AIR_OPS_REMOVE_MISSION);
    EXPECT_EQ(std::string(ButtonOfValue(window, AirOpsWindow::CODE_ORDER)->text), "Un&assign");
    Order(window, window->Entries()->First()->GetKey(), "1");
    Click(ButtonByText(window, "C&ontinue"));
    UI2SIDE::StopEditingMissions(1);
    // One of the mission's two goes back: 2 - 1 = 1 here and 2 + 1 = 3 in the standing mission,
    // still four in all.
    EXPECT_EQ(AircraftOf(mission), 1u);
    EXPECT_EQ(AircraftOf(STANDING_MISSION_ID), 3u);

    // Nothing opens for the standing mission, or while a window is open.
    delete UI2SIDE::GetMissionList();
    // The standing mission is where aircraft are taken from and returned to, so assigning to it
    // would move them nowhere.
    OpenMissionAirOps(STANDING_MISSION_ID, true);
    EXPECT_EQ(Window(), nullptr);
    AirOpsWindow* other = Open(ListOf({holder_->records.First()}));
    OpenMissionAirOps(mission, false);
    EXPECT_EQ(Window(), other);
    // A refused opening must not leave its mission noted, since the window that is open belongs to
    // something else.
    EXPECT_EQ(RecordedAirOpsMission(), 0);
    UI2SIDE::StopEditingMissions(0);
}

// Two aircraft assigned to a mission and taken back before the edit's Ok:
// the standing mission's copy then names its record twice (what it kept and
// what came back), and both count.
TEST_F(AirOps, AircraftAssignedAndTakenBackInOneEditAreAllThereAfterIt)
{
    const uint16_t mission = NewMission();
    ASSERT_NE(mission, 0);
    GiveStanding(1, 4);
    delete UI2SIDE::GetMissionList();
    // Both windows are opened within one edit, with no stop between them. The second therefore has
    // to see the two aircraft the first one moved.
    OpenMissionAirOps(mission, true);
    ASSERT_NE(Window(), nullptr);
    Order(Window(), Window()->Entries()->First()->GetKey(), "2");
    Click(ButtonByText(Window(), "C&ontinue"));
    OpenMissionAirOps(mission, false);
    ASSERT_NE(Window(), nullptr);
    Order(Window(), Window()->Entries()->First()->GetKey(), "2");
    Click(ButtonByText(Window(), "C&ontinue"));
    UI2SIDE::StopEditingMissions(1);
    EXPECT_EQ(AircraftOf(mission), 0u);
    // The references to one record add up here, 2 kept and 2 returned. Counting a record once
    // would give 2.
    EXPECT_EQ(AircraftOf(STANDING_MISSION_ID), 4u);
}

TEST_F(AirOps, RowsStandOneUnderAnotherAfterEachSplitAndClear)
{
    // The rows a split, a whole entry's order and Clear make stand each on a
    // line of its own, in list order: a row added to a shown list without
    // being stacked lay over another, hiding it.
    AirOpsWindow* window = Open(ListOf({AddRecord(1, 4, STRIKE), AddRecord(2, 2, PATROL)}));
    ASSERT_NE(window, nullptr);
    // Walks the shown rows from the top and checks that they go downwards without overlapping,
    // stay inside the list and match the entries in number. The label tells which step failed.
    const auto expectStacked = [window](const char* what) {
        const UI_RECT list = window->AircraftList()->screenRect;
        // One above the list's top edge, so that the first row may stand right on that edge and
        // still pass the strict comparison.
        int32_t lastTop = list.top - 1;
        size_t rows = 0;
        for (UI_WIDGET* child = window->AircraftList()->First(); child != nullptr; child = AsWidget(child->next)) {
            if (dynamic_cast<DataButton*>(child) == nullptr)
                continue;
            ++rows;
            EXPECT_GT(child->screenRect.top, lastTop) << what << ", row " << rows;
            EXPECT_LE(child->screenRect.bottom, list.bottom) << what << ", row " << rows;
            // The next row must start below this row's last line, which also catches rows that
            // overlap in part.
            lastTop = child->screenRect.bottom;
        }
        size_t entries = 0;
        for (const LaunchEntry* e = window->Entries()->First(); e != nullptr; e = e->GetNext())
            ++entries;
        EXPECT_EQ(rows, entries) << what;
    };
    expectStacked("opened");
    // Makes three rows out of two: the rest of entry 1, entry 2 and the new one. This is the case
    // where a row joins a list already on show.
    Order(window, 1, "2");
    expectStacked("2 of 4 ordered");
    // Takes all of entry 2, so the row changes its text and place in the order but no row is
    // added.
    Order(window, 2, "2");
    expectStacked("all of an entry ordered");
    window->Act(AirOpsWindow::CODE_CLEAR, nullptr);
    expectStacked("cleared");
}

// An aircraft of the standing mission in the air has left its holder's
// records: assigning leaves it out (it showed as an empty row), and with
// nothing else to assign no window opens.
TEST_F(AirOps, AssigningLeavesOutAircraftWhoseRecordHasLeftTheHolder)
{
    const uint16_t mission = NewMission();
    ASSERT_NE(mission, 0);
    GiveStanding(1, 4);
    GiveStanding(2, 1);
    // Found before it is taken out, as the list no longer knows it afterwards. The standing
    // mission keeps its reference to record 2, and that reference is what assigning must skip.
    PlaneRec* aloft = holder_->records.Find(2);
    holder_->records.Remove(aloft);
    delete aloft;

    delete UI2SIDE::GetMissionList();   // the edit begins
    OpenMissionAirOps(mission, true);
    AirOpsWindow* window = Window();
    ASSERT_NE(window, nullptr);
    std::vector<uint16_t> records;
    // Reads the record behind every entry, because the entry's own key would not tell which
    // aircraft were offered.
    for (const LaunchEntry* e = window->Entries()->First(); e != nullptr; e = e->GetNext())
        records.push_back(e->planeRecId);
    EXPECT_EQ(records, std::vector<uint16_t>{1});
    for (const std::string& row : Rows(window->AircraftList()))
        EXPECT_FALSE(row.empty());
    Click(ButtonByText(window, "&Cancel"));
    EXPECT_EQ(Window(), nullptr);
    // Ends the edit without keeping it, so that the second half begins one of its own.
    UI2SIDE::StopEditingMissions(0);

    // Only the one in the air: nothing to assign.
    holder_->records.DeleteAll();
    delete UI2SIDE::GetMissionList();
    // The mission still refers to aircraft, but the holder has no records left. The list would be
    // empty, so no window opens.
    OpenMissionAirOps(mission, true);
    EXPECT_EQ(Window(), nullptr);
    UI2SIDE::StopEditingMissions(0);
}

}  // namespace
