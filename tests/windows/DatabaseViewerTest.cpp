// Tests of the platform database viewer over the sample database: what its
// pages list and show, its commands and the last-command rule, the units it
// starts from (own, contact, air group, air base), ShowUnit, its deletion,
// the modal opener's endings, the map's database command, and its closing
// when the tables it reads are freed by a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/DeletionWatch.h"
#include "annex/AnnexCalls.h"
#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "bridge/InterfaceState.h"
#include "bridge/Notice.h"
#include "bridge/WindowTypes.h"
#include "core/CoreCalls.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "support/SeamsInstalled.h"
#include "support/RecordingDisplay.h"
#include "support/ViewerSampleDatabase.h"
#include "support/WindowSession.h"
#include "units/AirBase.h"
#include "units/AirGroup.h"
#include "units/Facility.h"
#include "units/Plane.h"
#include "units/Ship.h"
#include "units/DetectionOptions.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/DatabasePictureWindow.h"
#include "windows/DatabaseViewer.h"
#include "windows/GameBook.h"
#include "windows/Interface.h"
#include "windows/LetterJumpListBox.h"
#include "windows/LoadoutReport.h"
#include "windows/MountReport.h"
#include "windows/StandInMainWindow.h"
#include "windows/ToolButton.h"
#include "windows/UnitClassPanes.h"
#include "windows/ViewerRecordLists.h"
#include "windows/WeaponReport.h"
#include "windows/WindowLookup.h"

namespace {

using Rows = std::vector<std::pair<std::string, intptr_t>>;

std::map<uint16_t, Unit*>& Units()
{
    static std::map<uint16_t, Unit*> units;
    return units;
}

Unit* FindTestUnit(uint16_t unitID)
{
    const auto found = Units().find(unitID);
    return found != Units().end() ? found->second : nullptr;
}

// The texts and values of a list, which is deleted.
Rows Take(Chain<StringNode>* list)
{
    Rows rows;
    for (const StringNode* n = list->First(); n; n = n->GetNext())
        rows.emplace_back(n->GetText(), n->GetValue());
    list->DeleteAll();
    delete list;
    return rows;
}

Rows Sorted(Rows rows)
{
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return std::strcmp(a.first.c_str(), b.first.c_str()) < 0; });
    return rows;
}

class DatabaseViewerTest : public ViewerSampleDatabase {
protected:
    void SetUp() override
    {
        ViewerSampleDatabase::SetUp();
        previousLookup_ = CoreCallsSeam().SetMember(&CoreCalls::findUnit, FindTestUnit);
        previousClose_ = AnnexCallsSeam().SetMember(&AnnexCalls::closeViewerTablesUsers, &CloseDatabaseViewers);
        gViewerLastCommand = 0;
    }
    void TearDown() override
    {
        CloseDatabaseViewers();
        AnnexCallsSeam().SetMember(&AnnexCalls::closeViewerTablesUsers, previousClose_);
        gam2arena::SetCurrentSide(nullptr);
        CoreCallsSeam().SetMember(&CoreCalls::findUnit, previousLookup_);
        Units().clear();
        ViewerSampleDatabase::TearDown();
    }

    // A click of the mouse through the desktop on the viewer's text button
    // of that value, and the events it posts handled.
    void ClickButton(DatabaseViewer* viewer, int32_t value)
    {
        UI_BUTTON* const button = viewer->ShownButton(value);
        ASSERT_NE(button, nullptr);
        const UI_RECT r = button->screenRect;
        world.Press(r.left + 2, r.top + 1);
        world.Release(r.left + 2, r.top + 1);
        world.Pump();
    }

    // A unit of class annexID; one of the current side's own units when
    // `own`.
    template <class U>
    U& AddUnit(uint16_t unitID, uint16_t annexID, bool own)
    {
        auto unit = std::make_unique<U>();
        unit->SetAnnexID(annexID);
        Units()[unitID] = unit.get();
        if (own)
            CurrentSide().ownUnits.Insert(new IDNode(unitID));
        owned_.push_back(std::move(unit));
        return static_cast<U&>(*owned_.back());
    }

    // A current side holding a contact on the unit.
    Contact& ContactOn(uint16_t unitID)
    {
        auto* const contact = new Contact();
        contact->SetKey(unitID);
        CurrentSide().contacts.Insert(contact);
        return *contact;
    }

    // The player's contact record, made the current side when first asked.
    SideContacts& CurrentSide()
    {
        if (side_ == nullptr) {
            previousList_ = SideContactsList::SetArenaList(&sides_);
            side_ = new SideContacts(10);
            sides_.Insert(side_);
            gam2arena::SetCurrentSide(side_);
        }
        return *side_;
    }

    DatabaseViewer* Open(uint16_t unitID = 0, const IDList* list = nullptr)
    {
        return OpenDatabaseViewer(20, 40, list, unitID, false);
    }

    static Rows RowsOf(const DatabaseViewer* viewer)
    {
        Rows rows;
        for (UI_WIDGET* child = viewer->EntryList()->First(); child; child = AsWidget(child->next)) {
            auto* const row = dynamic_cast<DataButton*>(child);
            EXPECT_NE(row, nullptr);
            if (row != nullptr)
                rows.emplace_back(row->text, row->Data());
        }
        return rows;
    }

    // The values of the text buttons the page shows, left to right.
    static std::vector<int32_t> TextButtons(const DatabaseViewer* viewer)
    {
        std::vector<int32_t> values;
        for (UI_WIDGET* child = viewer->First(); child; child = AsWidget(child->next)) {
            auto* const button = dynamic_cast<UI_BUTTON*>(child);
            if (button != nullptr && dynamic_cast<ToolButton*>(child) == nullptr)
                values.push_back(button->value);
        }
        return values;
    }
    static int TypeButtons(const DatabaseViewer* viewer)
    {
        int count = 0;
        for (UI_WIDGET* child = viewer->First(); child; child = AsWidget(child->next))
            count += dynamic_cast<ToolButton*>(child) != nullptr;
        return count;
    }

    // Chooses the button as the framework does: its user function with the
    // select notification.
    static int32_t Choose(UI_BUTTON* button)
    {
        EXPECT_NE(button, nullptr);
        if (button == nullptr)
            return 0;
        UI_MESSAGE select(UI_CODE_SELECT);
        return button->callback(button, &select, UI_CODE_SELECT);
    }
    static void Press(DatabaseViewer* viewer, int32_t value) { Choose(viewer->ShownButton(value)); }
    static ToolButton* TypeButton(DatabaseViewer* viewer, int32_t kind)
    {
        for (UI_WIDGET* child = viewer->First(); child; child = AsWidget(child->next)) {
            auto* const button = dynamic_cast<ToolButton*>(child);
            if (button != nullptr && button->value == kind)
                return button;
        }
        return nullptr;
    }
    static DataButton* RowWithValue(DatabaseViewer* viewer, intptr_t value)
    {
        return dynamic_cast<DataButton*>(FindChildByKey(viewer->EntryList(), value));
    }

    // Brings every row of the page's list into view in turn (the page's own
    // drawing shows the first rows, each scroll draws the rows it uncovers)
    // and expects each row's text drawn with its last character inside the
    // clip it was drawn in. Answers the number of rows.
    int ExpectRowsFit(DatabaseViewer* viewer)
    {
        LetterJumpListBox* const list = viewer->EntryList();
        const Rows rows = RowsOf(viewer);
        for (UI_WIDGET* child = list->First(); child; child = AsWidget(child->next)) {
            list->Add(child);
            UI_MESSAGE show(UI_CODE_SHOW_CURRENT_VERTICAL);
            list->Event(&show);
        }
        for (const auto& [name, id] : rows) {
            // The row is drawn again with each scroll: its farthest overrun
            // counts, once.
            bool drawn = false;
            int32_t overrun = INT32_MIN;
            for (const RecordingDisplay::Call& call : world.display.Of("text")) {
                if (call.text != name)
                    continue;
                drawn = true;
                const int32_t last = call.rect.left + world.display.StringWidth(name.c_str(), 0, 0) - 1;
                overrun = std::max(overrun, last - call.clip.right);
            }
            EXPECT_TRUE(drawn) << name;
            if (drawn) {
                EXPECT_LE(overrun, 0) << name << " runs past its row by " << overrun << " pixels";
            }
        }
        return static_cast<int>(rows.size());
    }
    static std::string ShipPane(uint16_t id)
    {
        char text[VIEWER_REPORT_SIZE];
        ShipDataText(id, text, sizeof text);
        return text;
    }

    // Watches the viewer that the modal opener puts on the desktop, from the
    // first poll of its loop on; the scripted mouse's own poll step, if
    // any, follows. The next viewer is watched once the last one is gone.
    void WatchModalViewers()
    {
        const auto ownStep = world.mouse->onPoll;
        world.mouse->onPoll = [this, ownStep](ScriptedDevice& device) {
            UI_WIDGET* viewer = nullptr;
            if (!viewers_.Watching() && FindWindowByType(&world.desktop, WINDOW_DATABASE_VIEWER, viewer))
                viewers_.Watch(static_cast<UI_WINDOW*>(viewer));
            if (ownStep)
                ownStep(device);
        };
    }

    WindowSession world;
    DeletionWatch viewers_;   // the viewers a test sees deleted
    gam2arena::UnitLookup previousLookup_ = nullptr;
    decltype(AnnexCalls::closeViewerTablesUsers) previousClose_ = nullptr;
    std::vector<std::unique_ptr<Unit>> owned_;
    SideContactsList sides_;
    SideContactsList* previousList_ = nullptr;
    SideContacts* side_ = nullptr;

    ~DatabaseViewerTest() override
    {
        if (side_ != nullptr)
            SideContactsList::SetArenaList(previousList_);
    }
};

// ---- the platform page ----

TEST_F(DatabaseViewerTest, WithoutUnitListsEveryShipClassAndShowsTheFirstRow)
{
    DatabaseViewer* const viewer = Open();
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowType, WINDOW_DATABASE_VIEWER);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_PLATFORMS);
    EXPECT_EQ(viewer->TypeLetter(), 'S');
    EXPECT_FALSE(viewer->ShowAll());

    const Rows expected = Sorted(Take(ListKnownShips(0, nullptr)));
    ASSERT_EQ(expected.size(), 18u);
    EXPECT_EQ(RowsOf(viewer), expected);
    EXPECT_EQ(viewer->CurrentRecord(), static_cast<uint32_t>(expected.front().second));
    EXPECT_EQ(viewer->EntryList()->Current(), viewer->EntryList()->First());
    EXPECT_EQ(std::string(viewer->Title()), "Data for " + expected.front().first + " platform");
    EXPECT_EQ(std::string(viewer->ReportText()), ShipPane(static_cast<uint16_t>(expected.front().second)));
    EXPECT_EQ(TextButtons(viewer), (std::vector<int32_t>{VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS,
                                                         VIEWER_CMD_PICTURE}));
    EXPECT_STREQ(viewer->ShownButton(VIEWER_CMD_SHOW_ALL)->text, "Show All");
    EXPECT_EQ(TypeButtons(viewer), 5);
}

// The buttons by type: a weapon page has only "Show All"; a facility page
// has no "Picture". Choosing a type shows every class of it.
TEST_F(DatabaseViewerTest, TypeButtonsChangeTheListAndTheButtons)
{
    const struct {
        int32_t kind;
        char letter;
        Chain<StringNode>* (*all)(uint16_t, const IDList*);
        std::vector<int32_t> buttons;
    } rows[] = {
        {VIEWER_CMD_WEAPON_TYPE, 'W', &ListKnownWeapons, {VIEWER_CMD_SHOW_ALL}},
        {VIEWER_CMD_FACILITIES, 'F', &ListKnownFacilities,
         {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS}},
        {VIEWER_CMD_PLANES, 'P', &ListKnownPlanes,
         {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS, VIEWER_CMD_PICTURE}},
        {VIEWER_CMD_SUBS, 'U', &ListKnownSubs,
         {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS, VIEWER_CMD_PICTURE}},
    };
    DatabaseViewer* const viewer = Open();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.letter);
        Choose(TypeButton(viewer, row.kind));
        EXPECT_EQ(viewer->TypeLetter(), row.letter);
        EXPECT_EQ(gViewerLastCommand, row.kind);
        EXPECT_TRUE(viewer->ShowAll());
        EXPECT_STREQ(viewer->ShownButton(VIEWER_CMD_SHOW_ALL)->text, "Show Selected");
        EXPECT_EQ(RowsOf(viewer), Sorted(Take(row.all(0, nullptr))));
        EXPECT_EQ(TextButtons(viewer), row.buttons);
        EXPECT_EQ(TypeButtons(viewer), 5);
    }
}

// The type button that was the last command does nothing; after a row was
// chosen it rebuilds the list.
TEST_F(DatabaseViewerTest, SameTypeButtonTwiceDoesNothingUntilARowIsChosen)
{
    DatabaseViewer* const viewer = Open();
    Choose(TypeButton(viewer, VIEWER_CMD_PLANES));
    const Rows planes = RowsOf(viewer);
    ASSERT_GE(planes.size(), 2u);
    Choose(RowWithValue(viewer, planes[1].second));
    ASSERT_EQ(viewer->CurrentRecord(), static_cast<uint32_t>(planes[1].second));
    gViewerLastCommand = VIEWER_CMD_PLANES;   // as if the row had not been chosen

    Choose(TypeButton(viewer, VIEWER_CMD_PLANES));
    EXPECT_EQ(viewer->CurrentRecord(), static_cast<uint32_t>(planes[1].second));

    Choose(RowWithValue(viewer, planes[1].second));
    EXPECT_EQ(gViewerLastCommand, VIEWER_CMD_ROW);
    Choose(TypeButton(viewer, VIEWER_CMD_PLANES));
    EXPECT_EQ(viewer->CurrentRecord(), static_cast<uint32_t>(planes[0].second));
    EXPECT_EQ(RowsOf(viewer), planes);
}

TEST_F(DatabaseViewerTest, ShowAllTogglesItsText)
{
    DatabaseViewer* const viewer = Open();
    Press(viewer, VIEWER_CMD_SHOW_ALL);
    EXPECT_TRUE(viewer->ShowAll());
    EXPECT_STREQ(viewer->ShownButton(VIEWER_CMD_SHOW_ALL)->text, "Show Selected");
    Press(viewer, VIEWER_CMD_SHOW_ALL);
    EXPECT_FALSE(viewer->ShowAll());
    EXPECT_STREQ(viewer->ShownButton(VIEWER_CMD_SHOW_ALL)->text, "Show All");
    EXPECT_EQ(RowsOf(viewer).size(), 18u);
}

// ---- the other pages ----

// "Mounts", a mount, "Weapons", then "Mount" returns to the mounts page with
// that mount selected; "Platforms" returns to the platform "Mounts" left.
TEST_F(DatabaseViewerTest, PagesReturnToWhatWasSelected)
{
    DatabaseViewer* const viewer = Open();
    Choose(RowWithValue(viewer, 1));
    ASSERT_EQ(viewer->CurrentRecord(), 1u);

    Press(viewer, VIEWER_CMD_SENSORS);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_SENSORS);
    EXPECT_EQ(TextButtons(viewer), (std::vector<int32_t>{VIEWER_CMD_PLATFORMS}));
    EXPECT_EQ(TypeButtons(viewer), 0);
    EXPECT_EQ(RowsOf(viewer), Sorted(Take(ListPlatformSensors(1, 'S'))));
    EXPECT_NE(std::string(viewer->Title()).find(" sensor"), std::string::npos);
    Press(viewer, VIEWER_CMD_PLATFORMS);
    EXPECT_EQ(viewer->CurrentRecord(), 1u);

    Press(viewer, VIEWER_CMD_MOUNTS);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_MOUNTS);
    EXPECT_EQ(viewer->SavedPlatform(), 1u);
    EXPECT_EQ(TextButtons(viewer), (std::vector<int32_t>{VIEWER_CMD_PLATFORMS, VIEWER_CMD_WEAPONS}));
    const Rows mounts = RowsOf(viewer);
    ASSERT_GE(mounts.size(), 2u);
    const intptr_t mount = mounts.back().second;
    Choose(RowWithValue(viewer, mount));
    char mountReport[VIEWER_REPORT_SIZE];
    MountReport(static_cast<uint16_t>(mount), mountReport, sizeof mountReport);
    EXPECT_STREQ(viewer->ReportText(), mountReport);

    Press(viewer, VIEWER_CMD_WEAPONS);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_WEAPONS);
    EXPECT_EQ(viewer->SavedMount(), static_cast<uint32_t>(mount));
    EXPECT_EQ(TextButtons(viewer), (std::vector<int32_t>{VIEWER_CMD_PLATFORMS, VIEWER_CMD_MOUNT}));

    Press(viewer, VIEWER_CMD_MOUNT);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_MOUNTS);
    EXPECT_EQ(viewer->CurrentRecord(), static_cast<uint32_t>(mount));
    EXPECT_EQ(static_cast<DataButton*>(viewer->EntryList()->Current())->Data(), mount);

    Press(viewer, VIEWER_CMD_PLATFORMS);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_PLATFORMS);
    EXPECT_EQ(viewer->SavedMount(), 0u);
    EXPECT_EQ(viewer->CurrentRecord(), 1u);
    EXPECT_EQ(static_cast<DataButton*>(viewer->EntryList()->Current())->Data(), 1);
    EXPECT_EQ(TypeButtons(viewer), 5);
}

// Every list the viewer shows for the data set is written whole inside its
// rows: the platforms of each type, and for each ship, submarine, aircraft
// and facility class its sensors, its mounts (an aircraft's loadouts) and the
// weapons of each mount. A row's clip takes in its name's last character.
// Names of more than 25 characters ran past the list's edge and were cut,
// "Halvard 3D Air Search Rad", "Anti-Submarine Destroyer ".
TEST_F(DatabaseViewerTest, EveryListedNameFitsItsRow)
{
    struct Kind {
        const char* list;
        int32_t button;
        bool components;   // sensors and mounts pages
    };
    static constexpr Kind KINDS[] = {
        {"ship classes", VIEWER_CMD_SHIPS, true},
        {"submarine classes", VIEWER_CMD_SUBS, true},
        {"aircraft classes", VIEWER_CMD_PLANES, true},
        {"weapon classes", VIEWER_CMD_WEAPON_TYPE, false},
        {"facilities", VIEWER_CMD_FACILITIES, true},
    };
    DatabaseViewer* const viewer = Open();
    // Rows checked per list, each list named as the player sees it.
    std::map<std::string, int> checked;
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.list);
        gViewerLastCommand = 0;
        world.display.calls.clear();
        Choose(TypeButton(viewer, kind.button));
        checked[kind.list] += ExpectRowsFit(viewer);
        if (!kind.components)
            continue;
        const bool loadouts = kind.button == VIEWER_CMD_PLANES;
        for (const auto& [platform, record] : RowsOf(viewer)) {
            SCOPED_TRACE(platform);
            Choose(RowWithValue(viewer, record));
            world.display.calls.clear();
            Press(viewer, VIEWER_CMD_SENSORS);
            checked["sensors"] += ExpectRowsFit(viewer);
            Press(viewer, VIEWER_CMD_PLATFORMS);

            world.display.calls.clear();
            Press(viewer, VIEWER_CMD_MOUNTS);
            checked[loadouts ? "loadouts" : "mounts"] += ExpectRowsFit(viewer);
            for (const auto& [mount, id] : RowsOf(viewer)) {
                SCOPED_TRACE(mount);
                Choose(RowWithValue(viewer, id));
                world.display.calls.clear();
                Press(viewer, VIEWER_CMD_WEAPONS);
                checked[loadouts ? "loadout weapons" : "mount weapons"] += ExpectRowsFit(viewer);
                Press(viewer, VIEWER_CMD_MOUNT);
            }
            Press(viewer, VIEWER_CMD_PLATFORMS);
        }
    }
    // Every list was walked and held rows.
    for (const char* list : {"ship classes", "submarine classes", "aircraft classes", "weapon classes", "facilities",
                             "sensors", "mounts", "loadouts", "mount weapons", "loadout weapons"})
        EXPECT_GT(checked[list], 0) << list;
    EXPECT_GT(checked["sensors"], 40);
}

// An aircraft's mounts page lists its loadouts and shows a loadout report.
TEST_F(DatabaseViewerTest, AircraftMountsAreLoadouts)
{
    DatabaseViewer* const viewer = Open();
    Choose(TypeButton(viewer, VIEWER_CMD_PLANES));
    Choose(RowWithValue(viewer, 1));
    Press(viewer, VIEWER_CMD_MOUNTS);
    EXPECT_EQ(RowsOf(viewer), Sorted(Take(ListPlatformMounts(1, 'P'))));
    char report[VIEWER_REPORT_SIZE];
    LoadoutReport(static_cast<uint16_t>(viewer->CurrentRecord()), report, sizeof report);
    EXPECT_STREQ(viewer->ReportText(), report);
}

// A page without entries: the title says so and the pane holds a blank.
TEST_F(DatabaseViewerTest, EmptyPageTitleAndBlankReport)
{
    DatabaseViewer* const viewer = Open();
    Choose(TypeButton(viewer, VIEWER_CMD_FACILITIES));
    const Rows facilities = RowsOf(viewer);
    intptr_t withoutMounts = -1;
    for (const auto& row : facilities) {
        if (Take(ListPlatformMounts(static_cast<uint16_t>(row.second), 'F')).empty()) {
            withoutMounts = row.second;
            break;
        }
    }
    if (withoutMounts < 0) {
        // Every sample facility has mounts: the weapons page of a record
        // that holds none is empty instead.
        viewer->ShowEntry(nullptr, VIEWER_PAGE_WEAPONS, 'F', true);
        EXPECT_STREQ(viewer->Title(), "No entries in database for weapon");
        EXPECT_STREQ(viewer->ReportText(), " ");
        return;
    }
    Choose(RowWithValue(viewer, withoutMounts));
    Press(viewer, VIEWER_CMD_MOUNTS);
    EXPECT_TRUE(RowsOf(viewer).empty());
    EXPECT_STREQ(viewer->Title(), "No entries in database for mount");
    EXPECT_STREQ(viewer->ReportText(), " ");
}

TEST_F(DatabaseViewerTest, TitleIsCutAt79CharactersAndNamesThePage)
{
    DatabaseViewer* const viewer = Open();
    const std::string name(100, 'x');
    viewer->ShowEntry(name.c_str(), VIEWER_PAGE_PLATFORMS, 'S', false);
    EXPECT_EQ(std::strlen(viewer->Title()), 79u);
    EXPECT_EQ(std::string(viewer->Title()), ("Data for " + name).substr(0, 79));
    const struct {
        uint16_t page;
        const char* title;
    } rows[] = {{1, "No entries in database for platform"}, {2, "No entries in database for sensor"},
                {3, "No entries in database for mount"},    {4, "No entries in database for weapon"},
                {9, "No entries in database for keen thing"}};
    for (const auto& row : rows) {
        viewer->ShowEntry(nullptr, row.page, 'S', true);
        EXPECT_STREQ(viewer->Title(), row.title);
    }
}

// ---- the picture ----

TEST_F(DatabaseViewerTest, PictureOpensOneWindowAndNoneWithoutAPicture)
{
    DatabaseViewer* const viewer = Open();
    const ShipAnnex* const withPicture = Annex::Tables().Ships()->Find(1);
    ASSERT_NE(withPicture->pictureNumber, 0);
    Choose(RowWithValue(viewer, 1));
    Press(viewer, VIEWER_CMD_PICTURE);
    UI_WIDGET* const first = viewer->PictureWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_NE(dynamic_cast<DatabasePictureWindow*>(first), nullptr);
    Press(viewer, VIEWER_CMD_PICTURE);
    int pictures = 0;
    for (UI_WIDGET* w = world.desktop.First(); w; w = AsWidget(w->next))
        pictures += dynamic_cast<DatabasePictureWindow*>(w) != nullptr;
    EXPECT_EQ(pictures, 1);

    // A class without a picture opens none and the previous one goes. Every
    // class of the sample data has its picture: one is taken away here.
    const intptr_t without = RowsOf(viewer).back().second;
    ASSERT_NE(without, 1);
    ShipAnnex* const bare = Annex::Tables().Ships()->Find(static_cast<uint16_t>(without));
    const uint16_t picture = bare->pictureNumber;
    bare->pictureNumber = 0;
    Choose(RowWithValue(viewer, without));
    Press(viewer, VIEWER_CMD_PICTURE);
    bare->pictureNumber = picture;
    EXPECT_EQ(viewer->PictureWindow(), nullptr);
    for (UI_WIDGET* w = world.desktop.First(); w; w = AsWidget(w->next))
        EXPECT_EQ(dynamic_cast<DatabasePictureWindow*>(w), nullptr);
}

// Esc in the picture window, in front of its viewer, closes the picture
// alone (it used to close nothing); the viewer then deletes nothing again
// (the sanitizers watch).
TEST_F(DatabaseViewerTest, EscInThePictureClosesThePictureOnly)
{
    DatabaseViewer* const viewer = Open();
    Choose(RowWithValue(viewer, 1));
    Press(viewer, VIEWER_CMD_PICTURE);
    UI_WIDGET* const picture = viewer->PictureWindow();
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(world.desktop.First(), picture);
    world.Dispatch(WindowSession::Key(0x011B));
    world.Pump();
    EXPECT_EQ(world.desktop.First(), viewer);
    for (UI_WIDGET* w = world.desktop.First(); w; w = AsWidget(w->next))
        EXPECT_EQ(dynamic_cast<DatabasePictureWindow*>(w), nullptr);
    world.desktop.Remove(viewer);
    delete viewer;
}

// Deleting the viewer deletes every control once (the sanitizers watch)
// and the picture window still on the desktop; one the user closed is not
// touched again.
TEST_F(DatabaseViewerTest, DeletionTakesItsControlsAndAPictureWindowStillShown)
{
    for (bool closedFirst : {false, true}) {
        SCOPED_TRACE(closedFirst);
        DatabaseViewer* const viewer = Open();
        Choose(RowWithValue(viewer, 1));
        Press(viewer, VIEWER_CMD_MOUNTS);   // every page's controls made
        Press(viewer, VIEWER_CMD_WEAPONS);
        Press(viewer, VIEWER_CMD_PLATFORMS);
        Press(viewer, VIEWER_CMD_PICTURE);
        UI_WIDGET* const picture = viewer->PictureWindow();
        ASSERT_NE(picture, nullptr);
        if (closedFirst) {
            world.desktop.Remove(picture);
            delete picture;
        }
        world.desktop.Remove(viewer);
        delete viewer;
        EXPECT_EQ(world.desktop.First(), nullptr);
    }
}

// ---- the unit shown first ----

TEST_F(DatabaseViewerTest, OwnUnitListsItsClassAndTheSelection)
{
    AddUnit<Ship>(101, 1, true);
    AddUnit<Ship>(102, 3, true);
    AddUnit<Facility>(103, 7, true);
    ContactOn(999);   // a current side
    IDList selection;
    for (uint16_t id : {102, 103})
        selection.Insert(new IDNode(id));
    DatabaseViewer* const viewer = Open(101, &selection);
    EXPECT_EQ(viewer->TypeLetter(), 'S');
    EXPECT_EQ(RowsOf(viewer), Sorted(Take(ListKnownShips(101, &selection))));
    EXPECT_EQ(RowsOf(viewer).size(), 2u);

    // ShowUnit keeps page, type and show all.
    Press(viewer, VIEWER_CMD_SHOW_ALL);
    Choose(RowWithValue(viewer, 1));
    Press(viewer, VIEWER_CMD_SENSORS);
    viewer->ShowUnit(nullptr, 102);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_SENSORS);
    EXPECT_EQ(viewer->TypeLetter(), 'S');
    EXPECT_TRUE(viewer->ShowAll());
    EXPECT_EQ(RowsOf(viewer), Sorted(Take(ListPlatformSensors(1, 'S'))));
    EXPECT_EQ(world.desktop.First(), viewer);
}

// A contact not identified lists the classes its sensors allow; an empty
// candidate list falls back to every class of the type.
TEST_F(DatabaseViewerTest, UnidentifiedContactListsItsCandidates)
{
    AddUnit<Ship>(104, 2, false);
    Contact& contact = ContactOn(104);
    contact.sensorsEver.Insert(new IDNode(1));
    DatabaseViewer* const viewer = Open(104);
    IDList sensors;
    sensors.Insert(new IDNode(1));
    const Rows candidates = Sorted(Take(ListShipEntries(sensors)));
    ASSERT_FALSE(candidates.empty());
    ASSERT_LT(candidates.size(), 18u);
    EXPECT_EQ(RowsOf(viewer), candidates);

    contact.sensorsEver.DeleteAll();
    viewer->ShowUnit(nullptr, 104);
    EXPECT_EQ(RowsOf(viewer).size(), 18u);

    // Identified: the class itself.
    contact.identifiedAs = 2;
    viewer->ShowUnit(nullptr, 104);
    EXPECT_EQ(RowsOf(viewer), Sorted(Take(ListKnownShips(104, nullptr))));
    EXPECT_EQ(RowsOf(viewer).size(), 1u);
}

// An air group shows its lead's aircraft class; an air base every facility.
TEST_F(DatabaseViewerTest, AirGroupShowsItsLeadAndAirBaseEveryFacility)
{
    AddUnit<Plane>(201, 1, true);
    AirGroup& group = AddUnit<AirGroup>(200, 0, true);
    group.leadID = 201;
    AddUnit<AirBase>(300, 0, true);
    ContactOn(999);

    DatabaseViewer* const viewer = Open(200);
    EXPECT_EQ(viewer->TypeLetter(), 'P');
    EXPECT_EQ(RowsOf(viewer), Take(ListKnownPlanes(201, nullptr)));
    EXPECT_EQ(RowsOf(viewer).size(), 1u);
    char pane[VIEWER_REPORT_SIZE];
    PlaneDataText(1, pane, sizeof pane);
    EXPECT_STREQ(viewer->ReportText(), pane);

    viewer->ShowUnit(nullptr, 300);
    EXPECT_EQ(viewer->TypeLetter(), 'F');
    EXPECT_EQ(RowsOf(viewer), Sorted(Take(ListKnownFacilities(0, nullptr))));
}

// ---- keys, the modal opener and the map's command ----

TEST_F(DatabaseViewerTest, EscAsksForItsClose)
{
    DatabaseViewer* const viewer = Open();
    world.Dispatch(WindowSession::Key(0x011B));
    UI_MESSAGE queued;
    ASSERT_EQ(world.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(queued.type, UI_CODE_CLOSE);
    EXPECT_EQ(queued.pointer, viewer);
    EXPECT_NE(world.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
}

// F11 opens the reference book (at the viewer's page).
TEST_F(DatabaseViewerTest, F11OpensTheReferenceBook)
{
    Open();
    world.Dispatch(WindowSession::Key(0x8500));
    std::vector<GameBook*> books;
    for (UI_WIDGET* w = world.desktop.First(); w; w = AsWidget(w->next))
        if (auto* book = dynamic_cast<GameBook*>(w))
            books.push_back(book);
    ASSERT_EQ(books.size(), 1u);
    EXPECT_NE(books.front()->CurrentPage(), GameBook::INDEX_PAGE);
}

// A click on a type button and on a row, through the desktop.
TEST_F(DatabaseViewerTest, ClicksOnATypeButtonAndARow)
{
    DatabaseViewer* const viewer = Open();
    ToolButton* const weapons = TypeButton(viewer, VIEWER_CMD_WEAPON_TYPE);
    ASSERT_NE(weapons, nullptr);
    const UI_RECT r = weapons->screenRect;
    // The press holds the button until the release, which the mouse brings.
    world.mouse->Script(WidgetWorld::Mouse(RAW_LEFT_RELEASE, r.left + 1, r.top + 1));
    world.Press(r.left + 1, r.top + 1);
    world.Pump();
    EXPECT_EQ(viewer->TypeLetter(), 'W');
    EXPECT_EQ(gViewerLastCommand, VIEWER_CMD_WEAPON_TYPE);

    const Rows rows = RowsOf(viewer);
    ASSERT_GE(rows.size(), 2u);
    DataButton* const second = RowWithValue(viewer, rows[1].second);
    const UI_RECT s = second->screenRect;
    world.Press(s.left + 2, s.top + 1);
    world.Release(s.left + 2, s.top + 1);
    world.Pump();
    EXPECT_EQ(viewer->CurrentRecord(), static_cast<uint32_t>(rows[1].second));
    char report[VIEWER_REPORT_SIZE];
    WeaponReport(static_cast<uint16_t>(rows[1].second), report, sizeof report);
    EXPECT_STREQ(viewer->ReportText(), report);
}

TEST_F(DatabaseViewerTest, ModalLoopEndings)
{
    auto typed = [](int32_t type, int32_t code = 0) {
        UI_MESSAGE m(type);
        m.code = code;
        return m;
    };
    const struct {
        const char* what;
        std::vector<UI_MESSAGE> script;
        std::vector<int32_t> left;   // events the loop did not take, pointer moves aside
    } rows[] = {
        {"Esc", {typed(UI_CODE_POINTER_MOVE), WindowSession::Key(0x011B)}, {}},
        {"close request", {typed(UI_CODE_CLOSE)}, {}},
        // The exit request ends the loop and goes on to the main loop, also
        // when another event follows it.
        {"exit request", {typed(UI_CODE_QUIT), typed(UI_CODE_POINTER_MOVE)}, {UI_CODE_QUIT}},
        {"program's exit request", {typed(UI_CODE_QUIT, 11234), typed(UI_CODE_HELP)}, {UI_CODE_QUIT, UI_CODE_HELP}},
        // Alt-F4: the desktop deletes the viewer; the loop ends at once and
        // deletes nothing again (the sanitizers watch).
        {"Alt-F4", {WindowSession::KeyWith(RAW_ALT_F4, UI_SHIFT_ALT), typed(UI_CODE_HELP)}, {UI_CODE_HELP}},
    };
    world.desktop.Add(new UI_WINDOW(1, 1, 10, 5));   // stays behind
    WatchModalViewers();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        for (const UI_MESSAGE& m : row.script)
            world.mouse->Script(m);
        EXPECT_EQ(OpenDatabaseViewer(20, 40, nullptr, 0, true), nullptr);
        EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
        EXPECT_TRUE(viewers_.AllGone());
        std::vector<int32_t> left;
        UI_MESSAGE m;
        while (world.manager.Get(&m, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            if (m.type != UI_CODE_POINTER_MOVE)
                left.push_back(m.type);
        for (const auto& scripted : world.mouse->script)
            if (scripted.first.type != UI_CODE_POINTER_MOVE)
                left.push_back(scripted.first.type);
        world.mouse->script.clear();
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, row.left);
    }
}

TEST_F(DatabaseViewerTest, MapCommandOpensOrBringsToFront)
{
    AddUnit<Ship>(101, 1, true);
    ContactOn(999);
    gCurrentObjectID = 101;
    const uint16_t realism = DetectionOptions::GetRealismLevel();
    DetectionOptions::SetRealismLevel(0x100);   // not modal

    OpenDatabaseWindowCommand(true);
    UI_WIDGET* viewer = nullptr;
    ASSERT_TRUE(FindWindowByType(&world.desktop, WINDOW_DATABASE_VIEWER, viewer));
    auto* const shown = static_cast<DatabaseViewer*>(viewer);
    EXPECT_EQ(RowsOf(shown).size(), 1u);
    EXPECT_EQ(shown->screenRect.left, 20);
    EXPECT_EQ(shown->screenRect.top, 40);

    world.desktop.Add(new UI_WINDOW(1, 1, 10, 5));
    ASSERT_NE(world.desktop.First(), viewer);
    OpenDatabaseWindowCommand(true);
    EXPECT_EQ(world.desktop.First(), viewer);
    int viewers = 0;
    for (UI_WIDGET* w = world.desktop.First(); w; w = AsWidget(w->next))
        viewers += w->windowType == WINDOW_DATABASE_VIEWER;
    EXPECT_EQ(viewers, 1);

    // Without an active map window: every ship class.
    CloseDatabaseViewers();
    OpenDatabaseWindowCommand(false);
    ASSERT_TRUE(FindWindowByType(&world.desktop, WINDOW_DATABASE_VIEWER, viewer));
    EXPECT_EQ(RowsOf(static_cast<DatabaseViewer*>(viewer)).size(), 18u);

    DetectionOptions::SetRealismLevel(realism);
    gCurrentObjectID = 0;
}

// ---- loads ----

// Freeing the platform lists and the viewer tables, as every load does,
// first removes and deletes an open viewer; the tables can then go (the
// sanitizers watch that nothing freed is read).
TEST_F(DatabaseViewerTest, FreeingTheTablesClosesTheViewerFirst)
{
    DatabaseViewer* const viewer = Open();
    viewers_.Watch(viewer);
    Choose(TypeButton(viewer, VIEWER_CMD_FACILITIES));
    Choose(RowWithValue(viewer, 8));   // a facility only the files hold
    Annex::LoadPlatformLists(sampleannex::SAMPLE_DIR);
    EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
    EXPECT_TRUE(viewers_.AllGone());

    Open();
    Annex::FreeScenarioAnnex();
    EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
}

// A modal viewer whose loop serves a load (here a window that frees the
// tables on an event, as the load command would) ends as after Alt-F4.
class LoadingWindow : public UI_WINDOW {
public:
    LoadingWindow() : UI_WINDOW(0, 0, 10, 5) {}
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == 4242) {
            Annex::FreePlatformLists();
            return 4242;
        }
        return UI_WINDOW::Event(event);
    }
};

// A load asked for with a key the viewer passes on to the main window: the
// viewer leaves the desktop at once and is deleted when its key is done.
class LoadingMainWindow : public UI_WINDOW {
public:
    LoadingMainWindow() : UI_WINDOW(0, 0, 10, 5) { windowType = 1; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT && (event->keyData.shifts & UI_SHIFT_CTRL)) {
            ++loads;
            Annex::FreePlatformLists();
            return 0;
        }
        return UI_WINDOW::Event(event);
    }
    int loads = 0;
};

TEST_F(DatabaseViewerTest, LoadFromAKeyItPassesOnClosesTheViewer)
{
    auto* const main = new LoadingMainWindow;
    world.desktop.Add(main);
    WatchModalViewers();
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal);
        if (modal) {
            world.mouse->Script(WindowSession::KeyWith(0x2600, UI_SHIFT_CTRL, 'l'));
            world.mouse->Script(UI_MESSAGE(UI_CODE_POINTER_MOVE));
            OpenDatabaseViewer(20, 40, nullptr, 0, true);
        } else {
            viewers_.Watch(Open());
            world.Dispatch(WindowSession::KeyWith(0x2600, UI_SHIFT_CTRL, 'l'));
        }
        EXPECT_EQ(main->loads, modal ? 2 : 1);
        EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
        EXPECT_TRUE(viewers_.AllGone());
        world.mouse->script.clear();
        world.Pump();
    }
}

// With the window seams installed, every load's start (accepted or
// refused: the flag is set before the file is read) closes the viewer, and
// so does the release of the tables.
TEST_F(DatabaseViewerTest, InstalledSeamsCloseTheViewerAtEveryLoad)
{
    AnnexCallsSeam().SetMember(&AnnexCalls::closeViewerTablesUsers, nullptr);   // only what the seams install
    SeamsInstalled seams;
    auto* const main = new StandInMainWindow;   // takes the loading notice
    world.desktop.Add(main);
    Open();
    PostNotice(NoticeCode::LOADING, 1);
    EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
    EXPECT_TRUE(Interface::Loading());   // the interface's flag still follows
    PostNotice(NoticeCode::LOADING, 0);
    EXPECT_FALSE(Interface::Loading());
    world.desktop.Remove(main);
    delete main;

    Open();
    Annex::FreePlatformLists();
    EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
}

TEST_F(DatabaseViewerTest, LoadDuringTheModalLoopEndsIt)
{
    world.desktop.Add(new LoadingWindow);
    world.mouse->Script(UI_MESSAGE(UI_CODE_POINTER_MOVE));
    int loads = 0;
    world.mouse->onPoll = [&loads](ScriptedDevice& device) {
        // Once the viewer is up, the load goes to the window behind it;
        // then one more event, so that the loop looks again.
        if (device.script.empty() && loads == 0) {
            ++loads;
            UI_WIDGET* behind = AsWidget(UI_WIDGET::desktop->First()->next);
            UI_MESSAGE m(4242);
            behind->Event(&m);
            device.Script(UI_MESSAGE(UI_CODE_POINTER_MOVE));
        }
    };
    WatchModalViewers();
    OpenDatabaseViewer(20, 40, nullptr, 0, true);
    world.mouse->onPoll = nullptr;
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(HasWindowOfType(&world.desktop, WINDOW_DATABASE_VIEWER));
    EXPECT_TRUE(viewers_.AllGone());
}


// The text buttons chosen with the mouse through the desktop: each page's
// buttons and only those stay in the window after the change.
TEST_F(DatabaseViewerTest, TextButtonsClickedThroughTheDesktop)
{
    DatabaseViewer* const viewer = Open();
    Choose(RowWithValue(viewer, 1));
    const struct {
        int32_t value;
        uint16_t page;
        std::vector<int32_t> buttons;
    } rows[] = {
        {VIEWER_CMD_SENSORS, VIEWER_PAGE_SENSORS, {VIEWER_CMD_PLATFORMS}},
        {VIEWER_CMD_PLATFORMS, VIEWER_PAGE_PLATFORMS,
         {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS, VIEWER_CMD_PICTURE}},
        {VIEWER_CMD_MOUNTS, VIEWER_PAGE_MOUNTS, {VIEWER_CMD_PLATFORMS, VIEWER_CMD_WEAPONS}},
        {VIEWER_CMD_WEAPONS, VIEWER_PAGE_WEAPONS, {VIEWER_CMD_PLATFORMS, VIEWER_CMD_MOUNT}},
        {VIEWER_CMD_MOUNT, VIEWER_PAGE_MOUNTS, {VIEWER_CMD_PLATFORMS, VIEWER_CMD_WEAPONS}},
        {VIEWER_CMD_PLATFORMS, VIEWER_PAGE_PLATFORMS,
         {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS, VIEWER_CMD_PICTURE}},
        {VIEWER_CMD_SHOW_ALL, VIEWER_PAGE_PLATFORMS,
         {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_MOUNTS, VIEWER_CMD_PICTURE}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        ClickButton(viewer, row.value);
        EXPECT_EQ(gViewerLastCommand, row.value);
        EXPECT_EQ(viewer->Page(), row.page);
        EXPECT_EQ(TextButtons(viewer), row.buttons);
    }
    EXPECT_TRUE(viewer->ShowAll());
}


// After a button's page change ("Show All" among them) the entry list has
// the focus again, so its current row is drawn marked; the list shows whole
// rows only, all above the type buttons.
TEST_F(DatabaseViewerTest, TheListKeepsItsMarkedRowAfterAPageChangeAndEndsAboveTheTypeButtons)
{
    DatabaseViewer* const viewer = Open();
    UI_LIST_BOX* const list = viewer->EntryList();
    for (const int32_t value : {VIEWER_CMD_SHOW_ALL, VIEWER_CMD_SENSORS, VIEWER_CMD_PLATFORMS, VIEWER_CMD_SHOW_ALL}) {
        SCOPED_TRACE(value);
        ClickButton(viewer, value);
        EXPECT_EQ(viewer->Current(), list);
        ASSERT_NE(list->Current(), nullptr);
        EXPECT_NE(list->Current()->status & UI_STATUS_CURRENT, 0);
    }
    ASSERT_NE(list->clipList.First(), nullptr);
    const UI_RECT area = list->clipList.First()->region;
    const int32_t row = list->First()->screenRect.bottom - list->First()->screenRect.top + 1;
    EXPECT_EQ((area.bottom - area.top + 1) % row, 0);
    int32_t buttonsTop = INT32_MAX;
    for (UI_WIDGET* child = viewer->First(); child != nullptr; child = AsWidget(child->next))
        if (dynamic_cast<ToolButton*>(child) != nullptr)
            buttonsTop = std::min(buttonsTop, child->screenRect.top);
    ASSERT_NE(buttonsTop, INT32_MAX);
    EXPECT_LT(list->screenRect.bottom, buttonsTop);
}

// Esc with the report pane current: the pane asks for the viewer's close,
// once.
TEST_F(DatabaseViewerTest, EscInTheReportPaneAsksOnce)
{
    DatabaseViewer* const viewer = Open();
    ViewerReportPane* pane = nullptr;
    for (UI_WIDGET* child = viewer->First(); child; child = AsWidget(child->next))
        if (auto* p = dynamic_cast<ViewerReportPane*>(child))
            pane = p;
    ASSERT_NE(pane, nullptr);
    const UI_RECT r = pane->screenRect;
    world.Press(r.left + 20, r.top + 20);
    world.Release(r.left + 20, r.top + 20);
    world.Pump();
    ASSERT_EQ(viewer->Current(), pane);
    world.Dispatch(WindowSession::Key(0x011B));
    UI_MESSAGE queued;
    ASSERT_EQ(world.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(queued.type, UI_CODE_CLOSE);
    EXPECT_EQ(queued.pointer, viewer);
    EXPECT_NE(world.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
}


// ShowUnit draws the new page, also when the viewer is already in front
// (bringing it forward draws nothing then).
TEST_F(DatabaseViewerTest, ShowUnitDrawsTheNewPage)
{
    AddUnit<Facility>(103, 7, true);
    AddUnit<Ship>(104, 3, true);
    ContactOn(999);
    DatabaseViewer* const viewer = Open();
    for (bool inFront : {true, false}) {
        SCOPED_TRACE(inFront);
        if (!inFront)
            world.desktop.Add(new UI_WINDOW(300, 200, 20, 5));
        ASSERT_EQ(world.desktop.First() == viewer, inFront);
        world.display.calls.clear();
        viewer->ShowUnit(nullptr, inFront ? 103 : 104);
        EXPECT_EQ(world.desktop.First(), viewer);
        const Rows rows = RowsOf(viewer);
        ASSERT_FALSE(rows.empty());
        bool rowDrawn = false;
        for (const auto& call : world.display.Of("text"))
            rowDrawn = rowDrawn || (!call.text.empty() && rows.front().first.find(call.text) != std::string::npos);
        EXPECT_TRUE(rowDrawn) << rows.front().first;
    }
}



// A page without entries has no current record: "Weapons" on a platform
// without mounts lists nothing, not the weapons of the mount that bears
// the platform's number.
TEST_F(DatabaseViewerTest, WeaponsOfAnEmptyMountsPageListNothing)
{
    DatabaseViewer* const viewer = Open();
    Choose(TypeButton(viewer, VIEWER_CMD_FACILITIES));
    Choose(RowWithValue(viewer, 1));
    ASSERT_TRUE(Take(ListPlatformMounts(1, 'F')).empty());
    ASSERT_FALSE(Take(ListMountWeapons(1, 'F')).empty());   // mount 1 holds weapons
    Press(viewer, VIEWER_CMD_MOUNTS);
    ASSERT_TRUE(RowsOf(viewer).empty());
    Press(viewer, VIEWER_CMD_WEAPONS);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_WEAPONS);
    EXPECT_TRUE(RowsOf(viewer).empty());
    EXPECT_STREQ(viewer->Title(), "No entries in database for weapon");
    // "Mount" and "Platforms" find the way back.
    Press(viewer, VIEWER_CMD_MOUNT);
    EXPECT_EQ(viewer->Page(), VIEWER_PAGE_MOUNTS);
    Press(viewer, VIEWER_CMD_PLATFORMS);
    EXPECT_EQ(viewer->CurrentRecord(), 1u);
}

}  // namespace
