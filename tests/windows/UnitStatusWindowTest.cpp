// Tests of the unit status window: its place, the layout of the rows (the
// value column, the titles, the no-selection row), the refresh (a new
// object, values in place or laid out anew, rows that come and go, the
// minimised window), the buttons, Esc and the book topic, the layout record
// (normal and minimised, scaled, cut and without room) and the command that
// opens it. The rows come from a stand-in for the contact texts, so that any
// record can be shown.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "core/CoreCalls.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "support/LoadedScenarioMap.h"
#include "support/LogWindowWorld.h"
#include "support/MissionsCallsGroups.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/ScenarioWordsSet.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "units/Status.h"
#include "units/Unit.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/BitmapButton.h"
#include "windows/DatabaseViewer.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/StatusReportWindow.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "windows/WindowsCalls.h"
#include "world/WorldCalls.h"

namespace {

constexpr const char* ICON_TEXT = "Status";
constexpr const char* NO_ICON_TEXT = "The status icon is missing.";
constexpr const char* NO_SELECTION_TEXT = "No unit selected";
constexpr const char* BOOK_TOPIC = "Unit Status";
constexpr int32_t CHAR = 8;       // the recording display's character cell
constexpr int32_t ROW = 14 - 4;   // its line height less 4

// What the stand-in for the contact texts writes: the rows and the kind
// word of the object shown, whatever its id.
std::map<int, std::string> gRows;
uint16_t gKind = 0;
bool gMapActive = true;

// The object shown, whatever its id: a unit of the player's view, which
// writes its own status rows.
class RowsUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
    void GetStatus(UnitStatus& status) const override
    {
        for (const auto& [row, text] : gRows)
            std::snprintf(status.lines[row], UnitStatus::LINE_SIZE, "%s", text.c_str());
        status.lineCount = gKind;
    }
};

Unit* ShownUnit(uint16_t /*unitID*/)
{
    static RowsUnit unit;
    return &unit;
}

bool OfPlayer(uint16_t /*unitID*/)
{
    return true;
}

bool MapActive()
{
    return gMapActive;
}

// A session with the window's resources (its icon text and no-icon text,
// the no-selection text, the status report's pane texts, the book topic
// and, when asked for, the icon's picture), the shown unit of the player's
// view and an active map window.
struct StatusWindowWorld : WindowSession {
    explicit StatusWindowWorld(bool withIcon = true)
    {
        tree.Folder("RES");
        ResourceWriter texts(0x7B);
        texts.AddText(0x61, ICON_TEXT);
        texts.AddText(0x62, NO_ICON_TEXT);
        texts.AddText(0x225, NO_SELECTION_TEXT);
        // The status report's panes.
        texts.AddText(0x226, "No sensors known.");
        texts.AddText(0x227, "The unit is gone.");
        texts.AddText(0x228, "Not one of ours.");
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        ResourceWriter topics(4);
        topics.AddText(0x0B, BOOK_TOPIC);
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
        if (withIcon) {
            ResourceWriter pictures(3);
            pictures.AddBlock(6, PictureBlock(32, 24));
            EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/PICT3.RES"));
        }
        loader = InstallResourceLoader(tree);
        CoreCalls lookup = CoreCallsSeam().Get();
        lookup.findUnit = &ShownUnit;
        previousLookup_.emplace(CoreCallsSeam(), lookup);
        WorldCalls view = WorldCallsSeam().Get();
        view.isContactOfPlayer = &OfPlayer;
        previousView_.emplace(WorldCallsSeam(), view);
        WindowsCalls mapActive = WindowsCallsSeam().Get();
        mapActive.isMapWindowActive = &MapActive;
        previousMapCall_.emplace(WindowsCallsSeam(), mapActive);
        gRows.clear();
        gKind = 0;
        gMapActive = true;
        gCurrentObjectID = 7;
    }
    ~StatusWindowWorld()
    {
        previousLookup_.reset();
        previousView_.reset();
        previousMapCall_.reset();
        gCurrentObjectID = 0;
        TheResourceLoader = previousLoader_;
        gLayoutScale = previousScale_;
    }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    ResourceLoader* previousLoader_ = TheResourceLoader;
    LayoutScale previousScale_ = gLayoutScale;
    std::optional<Seam<CoreCalls>::Override> previousLookup_;
    std::optional<Seam<WorldCalls>::Override> previousView_;
    std::optional<Seam<WindowsCalls>::Override> previousMapCall_;
};

class StatusWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Whatever the test left on the desktop goes with it.
        while (UI_WIDGET* window = world_.desktop.First()) {
            world_.desktop.Remove(window);
            delete window;
        }
    }

    UnitStatusWindow* Open()
    {
        window_ = new UnitStatusWindow(20, 40, 0);
        world_.desktop.Add(window_);
        return window_;
    }
    int32_t Send(int32_t type)
    {
        UI_MESSAGE command(type);
        command.pointer = window_;
        return window_->Event(&command);
    }
    // The rows shown, in row order.
    std::vector<int> ShownRows() const
    {
        std::vector<int> rows;
        for (int row = 0; row < UnitStatusWindow::ROW_COUNT; ++row)
            if (window_->RowShown(row))
                rows.push_back(row);
        return rows;
    }
    std::string Value(int row) const { return window_->Field(row)->GetText(); }
    // Presses a button as its user routine hears it.
    int32_t Press(UI_BUTTON* button)
    {
        UI_MESSAGE select(UI_CODE_SELECT);
        return UnitStatusWindow::ButtonPressed(button, &select, UI_CODE_SELECT);
    }

    StatusWindowWorld world_;
    UnitStatusWindow* window_ = nullptr;
};

bool SameRect(const UI_RECT& a, const UI_RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// A record of the window after its type word, in stored units.
std::string Record(int16_t left, int16_t top, int16_t width, int16_t height, uint8_t minimised, int16_t iconLeft,
                   int16_t iconTop, int16_t iconWidth, int16_t iconHeight)
{
    std::stringstream out;
    for (const int16_t v : {left, top, width, height})
        SaveField(out, v);
    SaveField(out, minimised);
    for (const int16_t v : {iconLeft, iconTop, iconWidth, iconHeight})
        SaveField(out, v);
    return out.str();
}

TEST_F(StatusWindow, StandsAtTheRightEdgeEmptyUntilTheFirstRefresh)
{
    Open();
    EXPECT_EQ(window_->windowType, WINDOW_UNIT_STATUS);
    EXPECT_TRUE(SameRect(window_->givenRect, UI_RECT{640 - 250, 122, 639, 122 + 263}));
    EXPECT_TRUE(SameRect(window_->restoreRegion, window_->givenRect));
    EXPECT_STREQ(window_->Title(), "Unit Status");
    ASSERT_NE(window_->Icon(), nullptr);
    EXPECT_EQ(window_->icon, window_->Icon());
    EXPECT_STREQ(window_->Icon()->text, ICON_TEXT);
    EXPECT_EQ(window_->ObjectID(), 0);
    EXPECT_EQ(window_->Status().lineCount, 15);
    EXPECT_EQ(window_->Layouts(), 0u);
    EXPECT_TRUE(ShownRows().empty());
    EXPECT_EQ(window_->DatabaseButton()->parent, nullptr);
    EXPECT_EQ(window_->ReportButton()->parent, nullptr);
    EXPECT_STREQ(window_->DamageReportLabel()->GetText(), "Damage Report:");
    EXPECT_EQ(window_->DamageReportLabel()->parent, nullptr);
}

TEST_F(StatusWindow, LaysOutTheRowsWithValuesUnderTheButtons)
{
    gRows = {{0, "Kestrel"}, {5, "18 kts"}, {21, "ASW patrol"}};
    Open()->Refresh();
    EXPECT_EQ(window_->ObjectID(), 7);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 5, 21}));
    EXPECT_EQ(Value(0), "Kestrel");
    EXPECT_EQ(Value(21), "ASW patrol");

    const UI_RECT database = window_->DatabaseButton()->screenRect;
    const UI_RECT report = window_->ReportButton()->screenRect;
    EXPECT_EQ(database.right - database.left + 1, 100);
    EXPECT_EQ(report.left - database.right - 1, 4);
    EXPECT_EQ(report.top, database.top);
    EXPECT_EQ(window_->DatabaseButton()->parent, window_);
    // The first row two rows below the client area's top (the buttons
    // stand 5 pixels down), each further row one row lower.
    const int rows[] = {0, 5, 21};
    for (size_t n = 0; n < 3; ++n) {
        SCOPED_TRACE(rows[n]);
        const UI_RECT label = window_->Label(rows[n])->screenRect;
        const UI_RECT field = window_->Field(rows[n])->screenRect;
        EXPECT_EQ(label.top - database.top, 2 * ROW - 5 + static_cast<int>(n) * ROW);
        EXPECT_EQ(label.left - database.left, 1 * CHAR - 16);
        EXPECT_EQ(field.top, label.top);
        // As wide as the value and one character more.
        EXPECT_EQ(field.right - field.left + 1, (static_cast<int>(Value(rows[n]).size()) + 1) * CHAR);
    }
}

// The value column starts two characters after the longest label among the
// rows shown, wherever that row stands.
TEST_F(StatusWindow, ValuesStartTwoCharactersAfterTheLongestShownLabel)
{
    struct Case {
        std::map<int, std::string> rows;
        int longest;   // characters of the longest label shown
    };
    const Case cases[] = {
        {{{0, "Kestrel"}}, 5},                              // "Name:"
        {{{0, "Kestrel"}, {7, "120 ft"}}, 6},               // "Depth:"
        {{{0, "Kestrel"}, {18, "0:04:10"}}, 12},            // "Detect Time:"
        {{{13, "No unit selected"}}, 1},                    // the blank label
        {{{12, "3"}, {30, "40 nm"}, {31, "12 nm"}}, 11},    // "Dmgd Units:"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.longest);
        gRows = c.rows;
        ++gCurrentObjectID;
        Open()->Refresh();
        for (const auto& [row, text] : c.rows) {
            const int offset = window_->Field(row)->screenRect.left - window_->Label(row)->screenRect.left;
            EXPECT_EQ(offset, (c.longest + 2 - 1) * CHAR) << row;
        }
        world_.desktop.Remove(window_);
        delete window_;
    }
    window_ = nullptr;
}

TEST_F(StatusWindow, TitleFollowsTheKindFlags)
{
    struct Case { uint16_t kind; const char* title; };
    const Case cases[] = {
        {0x40, "Contact Status"}, {0x20, "Group Status"}, {0x80, "Base Status"},
        {0x60, "Contact Status"},  // a contact before a group
        {0xA0, "Group Status"},    // a group before a base
        {0x0F, "Unit Status"},     {0, "Unit Status"},
        {41, "Group Status"},      {141, "Base Status"}, {77, "Contact Status"},   // the classes' words
    };
    gRows = {{0, "Kestrel"}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        gKind = c.kind;
        ++gCurrentObjectID;
        window_->Refresh();
        EXPECT_STREQ(window_->Title(), c.title);
    }
}

// Without a selection or without an active map window the object is 0: the
// no-selection text alone, in row 13, under the title "Unit Status".
TEST_F(StatusWindow, ObjectZeroShowsTheNoSelectionRow)
{
    struct Case { bool mapActive; uint16_t selected; };
    const Case cases[] = {{false, 7}, {true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapActive);
        gRows = {{0, "Kestrel"}};
        gKind = 0x40;
        gCurrentObjectID = 9;
        Open()->Refresh();
        ASSERT_EQ(ShownRows(), std::vector<int>{0});
        gMapActive = c.mapActive;
        gCurrentObjectID = c.selected;
        window_->Refresh();
        EXPECT_EQ(window_->ObjectID(), 0);
        EXPECT_EQ(ShownRows(), std::vector<int>{13});
        EXPECT_EQ(Value(13), NO_SELECTION_TEXT);
        EXPECT_STREQ(window_->Title(), "Unit Status");
        gMapActive = true;
        world_.desktop.Remove(window_);
        delete window_;
    }
    window_ = nullptr;
}

TEST_F(StatusWindow, AnotherObjectIsLaidOutAgainEvenWithTheSameRows)
{
    gRows = {{0, "Kestrel"}, {5, "18 kts"}};
    Open()->Refresh();
    ASSERT_EQ(window_->Layouts(), 1u);
    window_->Refresh();
    EXPECT_EQ(window_->Layouts(), 1u);   // nothing changed
    gCurrentObjectID = 8;
    window_->Refresh();
    EXPECT_EQ(window_->Layouts(), 2u);
    EXPECT_EQ(window_->ObjectID(), 8);
}

// A value of the same length is written into its field; another length,
// or a row that comes or goes, lays the window out again. Rows used to keep
// a value that went (a target, incoming missiles) on screen until the next
// layout, and a row that came back with the text its field kept stayed
// hidden: both now lay out.
TEST_F(StatusWindow, RefreshWritesInPlaceOrLaysOutAgain)
{
    struct Case {
        const char* name;
        std::map<int, std::string> before, after;
        bool laidOut;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"same length", {{0, "Kestrel"}, {5, "18 kts"}}, {{0, "Kestrel"}, {5, "19 kts"}}, false, {0, 5}},
        {"longer", {{0, "Kestrel"}, {5, "9 kts"}}, {{0, "Kestrel"}, {5, "10 kts"}}, true, {0, 5}},
        {"shorter", {{0, "Kestrel"}, {5, "10 kts"}}, {{0, "Kestrel"}, {5, "9 kts"}}, true, {0, 5}},
        {"a row comes", {{0, "Kestrel"}}, {{0, "Kestrel"}, {16, "Vosk"}}, true, {0, 16}},
        {"a row goes", {{0, "Kestrel"}, {20, "2"}}, {{0, "Kestrel"}}, true, {0}},
        {"unchanged", {{0, "Kestrel"}, {20, "2"}}, {{0, "Kestrel"}, {20, "2"}}, false, {0, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gRows = c.before;
        ++gCurrentObjectID;
        Open()->Refresh();
        const uint32_t layouts = window_->Layouts();
        gRows = c.after;
        window_->Refresh();
        EXPECT_EQ(window_->Layouts(), layouts + (c.laidOut ? 1 : 0));
        EXPECT_EQ(ShownRows(), c.shown);
        for (const auto& [row, text] : c.after)
            EXPECT_EQ(Value(row), text) << row;
        world_.desktop.Remove(window_);
        delete window_;
    }
    window_ = nullptr;
}

TEST_F(StatusWindow, RowThatComesBackWithItsOldTextIsShownAgain)
{
    gRows = {{0, "Kestrel"}, {20, "2"}};
    Open()->Refresh();
    gRows = {{0, "Kestrel"}};
    window_->Refresh();
    ASSERT_FALSE(window_->RowShown(20));
    gRows = {{0, "Kestrel"}, {20, "2"}};
    window_->Refresh();
    EXPECT_TRUE(window_->RowShown(20));
    EXPECT_EQ(window_->Field(20)->parent, window_);
}

// A value that would run past the window's edge (a contact's name beside
// "Detect Time:" was cut to "Submerged Contac") widens the window to the
// left, its right edge kept; the next object, shown whole in the width the
// window had, leaves it as wide (narrowed back, the window changed its width
// and jumped sideways at each Space). A window the player made wider stays
// so.
TEST_F(StatusWindow, WidensForAValueThatWouldRunPastItsEdge)
{
    const std::map<int, std::string> contact = {{0, "Submerged Contact-12"}, {18, "10:06:22"}};
    const std::map<int, std::string> unit = {{0, "Kestrel"}, {5, "18 kts"}};
    // Every field lies inside the window's client area, the frame's side
    // (the button's offset less its place) short of the window's right edge.
    const auto fieldsInside = [this] {
        const int side = window_->DatabaseButton()->screenRect.left - window_->screenRect.left - 16;
        for (int row = 0; row < UnitStatusWindow::ROW_COUNT; ++row) {
            if (window_->RowShown(row)) {
                EXPECT_LE(window_->Field(row)->screenRect.right, window_->screenRect.right - side) << row;
            }
        }
    };
    gRows = contact;
    Open()->Refresh();
    const UI_RECT wide = window_->screenRect;
    EXPECT_GT(wide.right - wide.left + 1, UnitStatusWindow::WIDTH);
    EXPECT_EQ(wide.right, 639);
    EXPECT_EQ(wide.top, UnitStatusWindow::TOP);
    EXPECT_TRUE(SameRect(window_->givenRect, wide));
    fieldsInside();

    gRows = unit;
    ++gCurrentObjectID;
    window_->Refresh();
    EXPECT_TRUE(SameRect(window_->screenRect, wide));
    fieldsInside();

    // Made wider than the contact needs, the window keeps its width.
    window_->givenRect.left = 640 - 400;
    window_->screenRect = window_->givenRect;
    Send(UI_CODE_LAYOUT);
    for (const auto& rows : {contact, unit}) {
        gRows = rows;
        ++gCurrentObjectID;
        window_->Refresh();
        EXPECT_EQ(window_->screenRect.right - window_->screenRect.left + 1, 400);
        fieldsInside();
    }
}

TEST_F(StatusWindow, MinimisedItDoesNotRefresh)
{
    gRows = {{0, "Kestrel"}};
    Open()->Refresh();
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(window_->Minimised());
    gRows = {{0, "Albatross"}};
    gCurrentObjectID = 8;
    window_->Refresh();
    EXPECT_EQ(window_->ObjectID(), 7);
    EXPECT_EQ(window_->Layouts(), 1u);
    EXPECT_EQ(Value(0), "Kestrel");
    // Nor through the interface, which passes minimised windows by.
    Interface::RefreshStatusWindow();
    EXPECT_EQ(window_->ObjectID(), 7);
    Send(UI_CODE_RESTORE);
    Interface::RefreshStatusWindow();
    EXPECT_EQ(window_->ObjectID(), 8);
    EXPECT_EQ(Value(0), "Albatross");
}

TEST_F(StatusWindow, EscClosesItAndActivationSetsTheBookTopic)
{
    Open();
    SetGameBookTopic("elsewhere");
    Send(UI_CODE_DRAW_CURRENT);
    EXPECT_STREQ(GameBookTopic(), BOOK_TOPIC);

    world_.Dispatch(WindowSession::Key(RAW_ESC));
    world_.Pump();
    EXPECT_FALSE(HasWindowOfType(&world_.desktop, WINDOW_UNIT_STATUS));
    window_ = nullptr;   // the desktop deleted it
}

TEST_F(StatusWindow, MinimisedEscLeavesItOpen)
{
    Open();
    Send(UI_CODE_MINIMIZE);
    world_.Dispatch(WindowSession::Key(RAW_ESC));
    world_.Pump();
    EXPECT_TRUE(HasWindowOfType(&world_.desktop, WINDOW_UNIT_STATUS));
}

TEST_F(StatusWindow, ButtonRoutineAnswersThePressAndPassesOtherCodes)
{
    gMapActive = false;
    gRows = {{0, "Kestrel"}};
    Open()->Refresh();
    UI_MESSAGE event(UI_CODE_SELECT);
    EXPECT_EQ(UnitStatusWindow::ButtonPressed(window_->DatabaseButton(), &event, UI_CODE_DOUBLE_CLICK),
              UI_CODE_DOUBLE_CLICK);
    EXPECT_EQ(UnitStatusWindow::ButtonPressed(window_->DatabaseButton(), &event, UI_CODE_SELECT), UI_CODE_SELECT);
    UI_BUTTON other(0, 0, 10, "Other", 0, 0, nullptr, 9);
    EXPECT_EQ(UnitStatusWindow::ButtonPressed(&other, &event, UI_CODE_SELECT), UI_CODE_SELECT);
}

TEST_F(StatusWindow, DatabaseWithoutAnActiveMapWindowDoesNothing)
{
    gRows = {{0, "Kestrel"}};
    Open()->Refresh();
    gMapActive = false;
    EXPECT_EQ(Press(window_->DatabaseButton()), UI_CODE_SELECT);
    EXPECT_FALSE(HasWindowOfType(&world_.desktop, WINDOW_DATABASE_VIEWER));
}

TEST_F(StatusWindow, DatabaseRetargetsTheOpenViewer)
{
    ReportCapture reports;   // the viewer's own complaints about its tables
    gRows = {{0, "Kestrel"}};
    Open()->Refresh();
    auto* viewer = new DatabaseViewer(20, 40, nullptr, 3);
    world_.desktop.Add(viewer);
    world_.desktop.Add(window_);   // the status window in front
    ASSERT_EQ(world_.desktop.First(), window_);
    gCurrentObjectID = 12;
    EXPECT_EQ(Press(window_->DatabaseButton()), UI_CODE_SELECT);
    // No second viewer: the one open comes to the front.
    int viewers = 0;
    for (UI_WIDGET* w = world_.desktop.First(); w != nullptr; w = AsWidget(w->next))
        viewers += w->windowType == WINDOW_DATABASE_VIEWER;
    EXPECT_EQ(viewers, 1);
    EXPECT_EQ(world_.desktop.First(), viewer);
}

// With no viewer open, one opens on the selection; the scenario's flag 0x100
// keeps it beside the game rather than modal.
TEST_F(StatusWindow, DatabaseOpensAViewerWhenNoneIsOpen)
{
    ReportCapture reports;   // the viewer's own complaints about its tables
    const ScenarioWordsSet viewerBesideTheGame(0x100);
    gRows = {{0, "Kestrel"}};
    Open()->Refresh();
    EXPECT_EQ(Press(window_->DatabaseButton()), UI_CODE_SELECT);
    UI_WIDGET* found = nullptr;
    EXPECT_TRUE(FindWindowByType(&world_.desktop, WINDOW_DATABASE_VIEWER, found));
    EXPECT_EQ(world_.desktop.First(), found);
}

TEST_F(StatusWindow, ReportOpensTheStatusReportOnTheShownObject)
{
    gRows = {{0, "Kestrel"}, {8, "12%"}};
    gKind = 0x40;
    Open()->Refresh();
    gCurrentObjectID = 99;   // selected since, not yet shown
    gRows = {{0, "Albatross"}};
    EXPECT_EQ(Press(window_->ReportButton()), UI_CODE_SELECT);
    UI_WIDGET* found = nullptr;
    ASSERT_TRUE(FindWindowByType(&world_.desktop, WINDOW_STATUS_REPORT, found));
    auto* report = dynamic_cast<StatusReportWindow*>(found);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->ObjectID(), 7);
    // The record the window shows, not one filled afresh.
    EXPECT_STREQ(report->Field(0)->GetText(), "Kestrel");
    EXPECT_STREQ(report->Field(8)->GetText(), "12%");
}

TEST_F(StatusWindow, SavedAndLoadedItStandsAsItWas)
{
    struct Case { const char* name; bool minimised; };
    const Case cases[] = {{"normal", false}, {"minimised", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        PlaceInPixels(window_, UI_RECT{300, 100, 300 + 249, 100 + 263});
        window_->restoreRegion = window_->givenRect;
        const UI_RECT normal = window_->givenRect;
        if (c.minimised)
            Send(UI_CODE_MINIMIZE);
        std::stringstream bytes;
        ASSERT_TRUE(window_->Save(bytes));
        uint16_t type = 0;
        LoadField(bytes, type);
        EXPECT_EQ(type, WINDOW_UNIT_STATUS);
        EXPECT_EQ(bytes.str().size(), 2u + 17u);

        auto* loaded = new UnitStatusWindow(0, 0, 0);
        ASSERT_TRUE(loaded->Load(bytes));
        world_.desktop.Add(loaded);
        EXPECT_EQ(loaded->Minimised(), c.minimised);
        EXPECT_TRUE(SameRect(loaded->restoreRegion, normal));
        if (c.minimised)
            EXPECT_TRUE(SameRect(loaded->givenRect, window_->givenRect));
        else
            EXPECT_TRUE(SameRect(loaded->givenRect, normal));
        for (UnitStatusWindow* w : {loaded, window_}) {
            world_.desktop.Remove(w);
            delete w;
        }
    }
    window_ = nullptr;
}

// Positions travel in a frame 640 pixels wide; sizes as they are.
TEST_F(StatusWindow, PositionsAreScaledToTheScreenWidth)
{
    Open();
    PlaceInPixels(window_, UI_RECT{560, 122, 560 + 249, 122 + 263});
    SetLayoutScaleForWidth(800);
    std::stringstream bytes;
    ASSERT_TRUE(window_->Save(bytes));
    uint16_t type = 0;
    int16_t left = 0, top = 0, width = 0, height = 0;
    LoadField(bytes, type);
    LoadField(bytes, left);
    LoadField(bytes, top);
    LoadField(bytes, width);
    LoadField(bytes, height);
    EXPECT_EQ(left, 448);
    EXPECT_EQ(top, 98);   // 122 x 80 / 100 = 97.6 away from zero (97 read back at 121)
    EXPECT_EQ(width, 249);
    EXPECT_EQ(height, 263);

    SetLayoutScaleForWidth(640);
    std::stringstream in(Record(448, 97, 249, 263, 0, 10, 40, 40, 32));
    ASSERT_TRUE(window_->Load(in));
    EXPECT_EQ(window_->givenRect.left, 448);
    EXPECT_EQ(window_->givenRect.top, 97);
    EXPECT_EQ(window_->givenRect.right - window_->givenRect.left, 249);
}

// A record whose icon place has no room (a scenario's, written without one)
// leaves the icon where it was made, so that the window minimises to it; a
// place with room moves it there.
TEST_F(StatusWindow, IconPlaceWithoutRoomLeavesTheIconWhereItWasMade)
{
    Open();
    const UI_RECT made = window_->Icon()->screenRect;
    ASSERT_GT(made.right, made.left);
    std::stringstream empty(Record(300, 50, 249, 263, 0, 0, 0, 0, 0));
    ASSERT_TRUE(window_->Load(empty));
    EXPECT_TRUE(SameRect(window_->Icon()->screenRect, made));
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(window_->Minimised());
    EXPECT_TRUE(SameRect(window_->givenRect, made));
    Send(UI_CODE_RESTORE);

    std::stringstream placed(Record(300, 50, 249, 263, 0, 20, 60, 39, 31));
    ASSERT_TRUE(window_->Load(placed));
    EXPECT_TRUE(SameRect(window_->Icon()->screenRect, UI_RECT{20, 60, 59, 91}));
}

TEST_F(StatusWindow, RefusesACutRecordOrOneWithoutRoom)
{
    Open();
    const UI_RECT given = window_->givenRect;
    const std::string bytes = Record(1, 2, 249, 263, 1, 3, 4, 40, 30);
    ASSERT_EQ(bytes.size(), 17u);
    std::vector<std::string> refused;
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        refused.push_back(bytes.substr(0, cut));
    refused.push_back(Record(1, 2, 0, 263, 0, 3, 4, 40, 30));
    refused.push_back(Record(1, 2, 249, 0, 1, 3, 4, 40, 30));
    refused.push_back(Record(1, 2, -5, 263, 0, 3, 4, 40, 30));
    refused.push_back(Record(1, 2, 249, -1, 0, 3, 4, 40, 30));
    for (const std::string& r : refused) {
        SCOPED_TRACE(r.size());
        std::stringstream in(r);
        EXPECT_FALSE(window_->Load(in));
        EXPECT_FALSE(window_->Minimised());
        EXPECT_TRUE(SameRect(window_->givenRect, given));
        EXPECT_TRUE(SameRect(window_->restoreRegion, given));
    }
    std::stringstream bad(bytes);
    bad.setstate(std::ios::failbit);
    EXPECT_FALSE(window_->Load(bad));
    std::stringstream out;
    out.setstate(std::ios::failbit);
    EXPECT_FALSE(window_->Save(out));
}

// The section refuses a clock or status record without room as damage,
// while the memory statistics window's record may stand empty.
TEST(StatusWindowRecord, WithoutRoomIsDamage)
{
    struct Case { uint16_t type; int16_t width, height; bool read; };
    const Case cases[] = {
        {WINDOW_UNIT_STATUS, 0, 263, false},  {WINDOW_UNIT_STATUS, 249, 0, false},
        {WINDOW_UNIT_STATUS, 1, 1, true},     {WINDOW_GAME_CLOCK, 0, 60, false},
        {WINDOW_GAME_CLOCK, 240, -3, false},  {WINDOW_GAME_CLOCK, 240, 60, true},
        {WINDOW_MEMORY_STATISTICS, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.width << "x" << c.height);
        std::stringstream in(Record(10, 20, c.width, c.height, 0, 0, 0, 0, 0));
        LayoutRecord record;
        EXPECT_EQ(ReadLayoutRecord(in, c.type, record), c.read);
    }
}

TEST_F(StatusWindow, LayoutSectionRebuildsItInPlace)
{
    SetLayoutScaleForWidth(640);
    std::stringstream section;
    SaveField<uint16_t>(section, WINDOW_UNIT_STATUS);
    section << Record(300, 50, 249, 263, 0, 10, 40, 40, 32);
    section << std::string(16, '\0');
    ASSERT_TRUE(Interface::Load(section));
    UI_WIDGET* found = nullptr;
    ASSERT_TRUE(FindWindowByType(&world_.desktop, WINDOW_UNIT_STATUS, found));
    auto* status = dynamic_cast<UnitStatusWindow*>(found);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->givenRect.left, 300);
    EXPECT_EQ(status->givenRect.top, 50);
    EXPECT_FALSE(status->Minimised());

    // A record without room refuses the whole section, the window kept.
    std::stringstream damaged;
    SaveField<uint16_t>(damaged, WINDOW_UNIT_STATUS);
    damaged << Record(300, 50, 0, 263, 0, 10, 40, 40, 32);
    damaged << std::string(16, '\0');
    EXPECT_FALSE(Interface::Load(damaged));
    UI_WIDGET* still = nullptr;
    EXPECT_TRUE(FindWindowByType(&world_.desktop, WINDOW_UNIT_STATUS, still));
    EXPECT_EQ(still, found);
}

TEST_F(StatusWindow, CommandOpensOneWindowAndBringsItToTheFront)
{
    ScenarioAdmin admin;
    ScenarioAdmin* const previousAdmin = gAdmin;
    gAdmin = &admin;
    OpenUnitStatusWindowCommand();
    EXPECT_FALSE(HasWindowOfType(&world_.desktop, WINDOW_UNIT_STATUS));   // no scenario

    LoadedScenarioMap map;
    OpenUnitStatusWindowCommand();
    UI_WIDGET* opened = nullptr;
    ASSERT_TRUE(FindWindowByType(&world_.desktop, WINDOW_UNIT_STATUS, opened));
    auto* status = dynamic_cast<UnitStatusWindow*>(opened);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->givenRect.left, 640 - 250);   // it places itself
    auto* other = new UI_WINDOW(0, 0, 10, 5);
    world_.desktop.Add(other);
    ASSERT_EQ(world_.desktop.First(), other);
    OpenUnitStatusWindowCommand();
    EXPECT_EQ(world_.desktop.First(), opened);
    int count = 0;
    for (UI_WIDGET* w = world_.desktop.First(); w != nullptr; w = AsWidget(w->next))
        count += w->windowType == WINDOW_UNIT_STATUS;
    EXPECT_EQ(count, 1);
    gAdmin = previousAdmin;
}

// The command shows the selection at once, in a new window and in one it
// brings to the front: a paused game redraws no map that would refresh it.
// It used to open empty and stay so until the game went on.
TEST_F(StatusWindow, CommandShowsTheSelectionAtOnce)
{
    ScenarioAdmin admin;
    ScenarioAdmin* const previousAdmin = gAdmin;
    gAdmin = &admin;
    LoadedScenarioMap map;
    struct Case {
        const char* what;
        bool mapActive;
        uint16_t selected;
        const char* name;
        uint16_t shown;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {"opened", true, 7, "Kestrel", 7, {0, 5}},
        {"raised on another unit", true, 8, "Albatross", 8, {0, 5}},
        {"raised without an active map window", false, 8, "Albatross", 0, {13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gRows = {{0, c.name}, {5, "18 kts"}};
        gMapActive = c.mapActive;
        gCurrentObjectID = c.selected;
        if (window_ != nullptr)
            world_.desktop.Add(new UI_WINDOW(0, 0, 10, 5));   // the status window behind another
        OpenUnitStatusWindowCommand();
        UI_WIDGET* opened = nullptr;
        ASSERT_TRUE(FindWindowByType(&world_.desktop, WINDOW_UNIT_STATUS, opened));
        window_ = dynamic_cast<UnitStatusWindow*>(opened);
        ASSERT_NE(window_, nullptr);
        EXPECT_EQ(world_.desktop.First(), opened);
        EXPECT_EQ(window_->ObjectID(), c.shown);
        EXPECT_EQ(ShownRows(), c.rows);
        if (c.shown != 0) {
            EXPECT_EQ(Value(0), c.name);
        }
    }
    gAdmin = previousAdmin;
}

TEST(StatusWindowWithoutIcon, SaysSoInAnErrorBoxAndGoesOn)
{
    StatusWindowWorld world(false);
    ReportCapture reports;
    auto* window = new UnitStatusWindow(0, 0, 0);
    EXPECT_EQ(reports.errors, std::vector<std::string>{NO_ICON_TEXT});
    EXPECT_EQ(window->Icon(), nullptr);
    world.desktop.Add(window);
    EXPECT_TRUE(HasWindowOfType(&world.desktop, WINDOW_UNIT_STATUS));
    world.desktop.Remove(window);
    delete window;
}

}  // namespace
