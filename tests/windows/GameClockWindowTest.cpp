// Tests of the game clock window: its parts and where they stand, the clock
// it shows (compression units, years, no date), minimising, the keys it hands
// to the main window, its layout record (round trip, scale, cut and damaged
// records, the section's builder), the menu command and the clock update
// the bridge calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bridge/ArenaAccessors.h"
#include "bridge/BridgeFills.h"
#include "bridge/WindowCalls.h"
#include "bridge/ui2game.h"
#include "core/ArenaState.h"
#include "core/ResourceLoader.h"
#include "core/ResourceText.h"
#include "core/ResourceWriter.h"
#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/ui2game.h"
#include "simulation/RequestPathEvent.h"
#include "support/LoadedScenarioMap.h"
#include "support/LogWindowWorld.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/SampleResources.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_DATE_FIELD.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_TIME_FIELD.h"
#include "windows/BitmapButton.h"
#include "windows/GameBookTopic.h"
#include "windows/GameClockWindow.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "world/MapTestSupport.h"
#include "world/ui2map.h"

namespace {

// Drives one GameClockWindow on a test desktop, mostly by direct calls and messages, and compares
// its fields, position and saved bytes with literal values. ClockWorld writes the resource texts
// below and installs a loader for them; the GameClock fixture opens the window and removes it
// again. Later tests pass the window's layout record through string streams, and ClockOfTheGame
// puts an arena behind the menu command and the bridge's update. The loader, layout scale, arena
// and book topic are shared by the whole program, so tests that change them have to leave them fit
// for the next one.
constexpr const char* MENU_TITLE = "Game Clock";
constexpr const char* TIME_LABEL = "Time:";
constexpr const char* DATE_LABEL = "Date:";
constexpr const char* COMPRESSION_LABEL = "Compression:";
constexpr const char* FIRST_UNIT = "first";
constexpr const char* NO_ICON = "The clock's icon is missing.";
constexpr const char* MINUTES = "min/sec";
constexpr const char* SECONDS = "sec/sec";
constexpr const char* STOPPED = "stopped";
constexpr const char* NOTE = "hrs";
constexpr const char* CLOCK_TOPIC = "Game Clock Window";

// Builds a record with the compression first and the time last, midnight when left out. The year
// is a byte counted from 1900: 91 shows as 1991, 105 as 2005 and the largest, 255, as 2155.
GameClockRecord Clock(uint16_t compression, uint8_t year, uint8_t month, uint8_t day, uint8_t hour = 0,
                      uint8_t minute = 0, uint8_t second = 0)
{
    GameClockRecord record;
    record.compression = compression;
    record.year = year;
    record.month = month;
    record.day = day;
    record.hour = hour;
    record.minute = minute;
    record.second = second;
    return record;
}

// A window session with the clock's texts (file 123), its book topic (file
// 4) and, when asked for, its icon picture (file 3, block 2).
struct ClockWorld : WindowSession {
    explicit ClockWorld(bool withIcon = true)
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x42, MENU_TITLE);
        texts.AddText(0x55, COMPRESSION_LABEL);
        texts.AddText(0x56, DATE_LABEL);
        texts.AddText(0x57, TIME_LABEL);
        texts.AddText(0x58, FIRST_UNIT);
        texts.AddText(0x59, NO_ICON);
        texts.AddText(0x5A, MINUTES);
        texts.AddText(0x5B, SECONDS);
        texts.AddText(0x5C, STOPPED);
        texts.AddText(0x5D, NOTE);
        ResourceWriter topics(4);
        topics.AddText(9, CLOCK_TOPIC);
        tree.Folder("RES");
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and cannot be
        // used in a constructor.
        EXPECT_TRUE(texts.WriteFile(tree.root + "/RES/TEXT123.RES"));
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
        if (withIcon) {
            ResourceWriter pictures(3);
            pictures.AddBlock(2, PictureBlock(32, 24));
            EXPECT_TRUE(pictures.WriteFile(tree.root + "/RES/PICT3.RES"));
        }
        loader = InstallResourceLoader(tree);
    }
    // The body runs before the members are destroyed, so the global pointer no longer names this
    // world's loader when the loader is freed.
    ~ClockWorld() { TheResourceLoader = previousLoader_; }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;

private:
    // A default initialiser runs before the constructor's body, so this keeps the loader that was
    // there before InstallResourceLoader replaced it.
    ResourceLoader* previousLoader_ = TheResourceLoader;
};

// Takes the number of characters from the field's own length, so an empty field gives an empty
// string.
std::string TextOf(const UI_STRING_FIELD* field)
{
    return std::string(field->text, static_cast<size_t>(field->length));
}

class GameClock : public ::testing::Test {
protected:
    // The desktop holds the window while clock_ only points at it. A second call overwrites
    // clock_, so a test that opens again must first remove and delete the earlier window, or
    // TearDown will not find it. The usual record is 14:05:09 on 5 March 1991 at compression 60.
    GameClockWindow* Open(const GameClockRecord& record = Clock(60, 91, 3, 5, 14, 5, 9), int32_t x = 390,
                          int32_t y = 20)
    {
        clock_ = new GameClockWindow(record, x, y, MENU_TITLE);
        world_.desktop.Add(clock_);
        return clock_;
    }
    void TearDown() override
    {
        // A test may have had the window closed, and so deleted, by the desktop. The pointer is
        // therefore looked up among the desktop's windows before it is used, and a window no
        // longer there is left alone.
        if (clock_ != nullptr && IsOnDesktop(clock_)) {
            world_.desktop.Remove(clock_);
            delete clock_;
        }
    }
    // Compares addresses only and never reads through the pointer asked about, so it can be called
    // with a window that has already been deleted.
    bool IsOnDesktop(UI_WIDGET* window) const
    {
        for (UI_WIDGET* w = world_.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            if (w == window)
                return true;
        return false;
    }
    // Hands the message straight to the window's Event, without the input queue, so its effect is
    // there when the call returns. Messages the window itself queues still wait for a Pump.
    void Send(int32_t type)
    {
        UI_MESSAGE command(type);
        command.pointer = clock_;
        clock_->Event(&command);
    }
    // What the window shows: time, date, compression and its unit.
    std::vector<std::string> Shown() const
    {
        return {TextOf(clock_->TimeField()), TextOf(clock_->DateField()), TextOf(clock_->CompressionField()),
                clock_->UnitLabel()->GetText()};
    }

    ClockWorld world_;
    GameClockWindow* clock_ = nullptr;
};

TEST_F(GameClock, StandsWhereAskedWithItsRowsLaidOutByTheirLabels)
{
    Open();
    EXPECT_EQ(clock_->windowType, WINDOW_GAME_CLOCK);
    EXPECT_EQ(clock_->givenRect.left, 390);
    EXPECT_EQ(clock_->givenRect.top, 20);
    EXPECT_EQ(clock_->givenRect.right - clock_->givenRect.left + 1, 250);
    EXPECT_EQ(clock_->givenRect.bottom - clock_->givenRect.top + 1, 100 + CellHeight());
    EXPECT_EQ(clock_->restoreRegion.left, 390);   // FinishWindowSetup
    EXPECT_NE(clock_->windowFlags & UI_WINDOW_NO_SIZE, 0);
    const auto* title = static_cast<const char*>(clock_->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    ASSERT_NE(title, nullptr);
    EXPECT_STREQ(title, MENU_TITLE);
    ASSERT_NE(clock_->Icon(), nullptr);
    EXPECT_EQ(clock_->icon, clock_->Icon());
    EXPECT_STREQ(clock_->Icon()->text, MENU_TITLE);
    EXPECT_EQ(clock_->Icon()->picture, GAME_CLOCK_ICON_PICTURE);

    // The client objects in the order they were added: the three row labels,
    // the time, date and compression fields, the unit label, the note, and
    // the fourth row's label, rate and unit, empty while the game keeps up.
    std::vector<UI_WIDGET*> children;
    for (UI_WIDGET* child = clock_->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next))
        children.push_back(child);
    // The fourth row's three labels exist from the start with empty texts, so the count is 11
    // whether or not the game is behind. The checks below rely on this order to tell the children
    // apart.
    ASSERT_EQ(children.size(), 11u);
    const std::vector<std::string> labels = {TIME_LABEL, DATE_LABEL, COMPRESSION_LABEL};
    for (size_t n = 0; n < labels.size(); ++n) {
        auto* label = dynamic_cast<UI_LABEL*>(children[n]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->GetText()), labels[n]);
        EXPECT_EQ(label->givenRect.left, CellWidth());
        EXPECT_EQ(label->givenRect.top, static_cast<int32_t>(n) * CellHeight());
    }
    EXPECT_EQ(children[3], clock_->TimeField());
    EXPECT_EQ(children[4], clock_->DateField());
    EXPECT_EQ(children[5], clock_->CompressionField());
    EXPECT_EQ(children[6], clock_->UnitLabel());
    EXPECT_EQ(children[8], clock_->ActualLabel());
    EXPECT_EQ(children[9], clock_->ActualRate());
    EXPECT_EQ(children[10], clock_->ActualUnit());

    // Each field one column after its label's end; the unit four columns
    // after the compression field; the note at column 22 of the time row.
    struct Row { const UI_WIDGET* object; int32_t column, row, widthCells; };
    // Columns are counted in cells from the client's left edge. "Time:" fills columns 1 to 5, so
    // its field starts at 6; "Compression:" fills 1 to 12, so its field starts at 13 and the unit
    // at 13 + 4 = 17. A width of -1 leaves the width unchecked.
    const Row rows[] = {
        {clock_->TimeField(), 6, 0, 10},
        {clock_->DateField(), 6, 1, 20},
        {clock_->CompressionField(), 13, 2, 3},
        {clock_->UnitLabel(), 17, 2, -1},
        {children[7], 22, 0, -1},
        {clock_->ActualLabel(), 1, 3, -1},   // the labels are as wide as their texts
        {clock_->ActualRate(), 13, 3, -1},
        {clock_->ActualUnit(), 17, 3, -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.column);
        EXPECT_EQ(r.object->givenRect.left, r.column * CellWidth());
        EXPECT_EQ(r.object->givenRect.top, r.row * CellHeight());
        if (r.widthCells > 0) {
            // The right edge is inclusive, so one is added to compare it with the first pixel of
            // the next cell: the time field ends where column 16 begins.
            EXPECT_EQ(r.object->givenRect.right + 1, (r.column + r.widthCells) * CellWidth());
        }
    }
    EXPECT_STREQ(static_cast<UI_LABEL*>(children[7])->GetText(), NOTE);
    for (const UI_LABEL* label : {clock_->ActualLabel(), clock_->ActualRate(), clock_->ActualUnit()})
        EXPECT_STREQ(label->GetText(), "");
}

TEST_F(GameClock, ShowsTheRecordsDateTimeAndCompression)
{
    Open();
    struct Row {
        GameClockRecord record;
        std::vector<std::string> shown;   // time, date, compression, unit
    };
    // A compression is game seconds per second: 15 and 30 are shown as they are, while 60 and
    // above are divided by 60, so 900 gives 15 and 1800 gives 30. Zero has its own unit text. The
    // sixteen bits of -60 read unsigned are 65476, which is why that row shows whether the sign is
    // kept.
    const Row rows[] = {
        {Clock(900, 91, 3, 5, 14, 5, 9), {"14:05:09", "5 March 1991", "15", MINUTES}},
        {Clock(15, 91, 3, 5, 14, 5, 9), {"14:05:09", "5 March 1991", "15", SECONDS}},
        {Clock(0, 91, 3, 5, 14, 5, 9), {"14:05:09", "5 March 1991", "0", STOPPED}},
        {Clock(1, 91, 3, 5), {"00:00:00", "5 March 1991", "1", SECONDS}},
        {Clock(60, 91, 3, 5), {"00:00:00", "5 March 1991", "1", MINUTES}},
        {Clock(1800, 91, 3, 5), {"00:00:00", "5 March 1991", "30", MINUTES}},
        {Clock(30, 99, 12, 31, 23, 59, 59), {"23:59:59", "31 December 1999", "30", SECONDS}},
        {Clock(300, 105, 1, 1), {"00:00:00", "1 January 2005", "5", MINUTES}},
        {Clock(5, 255, 6, 30), {"00:00:00", "30 June 2155", "5", SECONDS}},
        // The compression is signed: used to show 65476 as 1091 minutes.
        {Clock(static_cast<uint16_t>(-60), 91, 3, 5), {"00:00:00", "5 March 1991", "-1", MINUTES}},
        // A record of zeros, as before a game runs: no date.
        {Clock(0, 0, 0, 0), {"00:00:00", "", "0", STOPPED}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.shown[1] + " " + r.shown[2]);
        // One window takes the records one after another, so each must replace what the last one
        // left. The final row shows that the date text is emptied when there is no date.
        clock_->SetClock(r.record);
        EXPECT_EQ(Shown(), r.shown);
    }
    clock_->SetClock(Clock(900, 105, 2, 28, 1, 2, 3));
    EXPECT_EQ(clock_->Compression(), 900);
    // The window keeps the full year, 1900 + 105, and not the record's byte.
    EXPECT_EQ(clock_->Year(), 2005);
    EXPECT_EQ(clock_->Month(), 2);
    EXPECT_EQ(clock_->Day(), 28);
    EXPECT_EQ(clock_->Hour(), 1);
    EXPECT_EQ(clock_->Minute(), 2);
    EXPECT_EQ(clock_->Second(), 3);
}

// The fourth row: the rate a game behind its compression keeps, in the
// compression's units, or nothing while the game keeps up.
TEST_F(GameClock, ShowsTheRateKeptOnlyWhileTheGameFallsBehind)
{
    Open(Clock(300, 91, 3, 5));
    // Reads the three labels afresh at each call, so it can be used again after every change of
    // the rate.
    const auto actual = [this] {
        return std::vector<std::string>{clock_->ActualLabel()->GetText(), clock_->ActualRate()->GetText(),
                                        clock_->ActualUnit()->GetText()};
    };
    struct Row {
        uint32_t rate;
        std::vector<std::string> shown;   // label, rate, unit
    };
    // The change of unit comes at 1000 here and not at 60 as in the compression row: 110 and 999
    // stay in seconds. Minutes are rounded to the nearest, halves up: 1709 / 60 is 28.48 and gives
    // 28, 1710 / 60 is 28.5 and gives 29. Zero stands for a game that keeps up, and comes twice to
    // show the row emptied after each unit.
    const Row rows[] = {
        {110, {GAME_CLOCK_ACTUAL_LABEL, "110", SECONDS}},
        {0, {"", "", ""}},
        {1, {GAME_CLOCK_ACTUAL_LABEL, "1", SECONDS}},
        {999, {GAME_CLOCK_ACTUAL_LABEL, "999", SECONDS}},
        {1000, {GAME_CLOCK_ACTUAL_LABEL, "17", MINUTES}},   // 16.7 minutes
        {1709, {GAME_CLOCK_ACTUAL_LABEL, "28", MINUTES}},
        {1710, {GAME_CLOCK_ACTUAL_LABEL, "29", MINUTES}},
        {0, {"", "", ""}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.rate);
        clock_->SetBehindRate(r.rate);
        EXPECT_EQ(clock_->BehindRate(), r.rate);
        EXPECT_EQ(actual(), r.shown);
        EXPECT_EQ(Shown()[2], "5");   // the compression row stays the player's choice
    }

    // Minimised, the row waits for the next rate after a restore.
    clock_->SetBehindRate(110);
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(clock_->Minimised());
    // This zero would empty the row if it were taken; the 110 still shown after the restore proves
    // that it was not.
    clock_->SetBehindRate(0);
    Send(UI_CODE_RESTORE);
    EXPECT_EQ(actual(), (std::vector<std::string>{GAME_CLOCK_ACTUAL_LABEL, "110", SECONDS}));
}

TEST_F(GameClock, IgnoresTheClockWhileMinimisedUntilTheNextAfterARestore)
{
    Open(Clock(60, 91, 3, 5, 14, 5, 9));
    const std::vector<std::string> before = Shown();
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(clock_->Minimised());
    // Every part of this record that is shown differs from the one before, so a single field taken
    // while minimised would fail the comparison below.
    clock_->SetClock(Clock(900, 92, 4, 6, 1, 2, 3));
    Send(UI_CODE_RESTORE);
    ASSERT_FALSE(clock_->Minimised());
    EXPECT_EQ(Shown(), before);   // stale until the next clock
    clock_->SetClock(Clock(900, 92, 4, 6, 1, 2, 3));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"01:02:03", "6 April 1992", "15", MINUTES}));
}

// The kept values and the shown texts part here: the message clears only the kept date and time.
// The compression survives, and the fields go on showing the old clock until a next SetClock
// writes them.
TEST_F(GameClock, InitialisingZeroesTheKeptDateAndTimeAndLeavesTheFields)
{
    Open();
    clock_->SetClock(Clock(15, 91, 3, 5, 14, 5, 9));
    const std::vector<std::string> shown = Shown();
    Send(UI_CODE_INITIALIZE);
    EXPECT_EQ(clock_->Year() + clock_->Month() + clock_->Day(), 0);
    EXPECT_EQ(clock_->Hour() + clock_->Minute() + clock_->Second(), 0);
    EXPECT_EQ(clock_->Compression(), 15);
    EXPECT_EQ(Shown(), shown);
}

TEST_F(GameClock, ActivationMakesTheClockTheBookTopic)
{
    Open();
    // Another topic is set first, so that the clock's topic can only have come from the message.
    SetGameBookTopic("elsewhere");
    Send(UI_CODE_DRAW_CURRENT);
    EXPECT_STREQ(GameBookTopic(), CLOCK_TOPIC);
}

TEST_F(GameClock, EscClosesTheClockAndReachesTheMainWindowLikeEveryKey)
{
    // Added before the clock, so the clock stands in front of it. KeyTaker counts the keys it is
    // given, and its answer 777 must come back through the clock's Event unchanged.
    auto* mainWindow = new KeyTaker;
    world_.desktop.Add(mainWindow);
    Open();

    UI_MESSAGE letter = WindowSession::Key(0x1E61);
    EXPECT_EQ(clock_->Event(&letter), 777);
    EXPECT_EQ(mainWindow->keys, 1);
    UI_MESSAGE queued;
    // Get answers nonzero when the queue is empty, so an ordinary key has asked for nothing
    // further.
    EXPECT_NE(world_.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);   // nothing asked

    UI_MESSAGE esc = WindowSession::Key(RAW_ESC);
    EXPECT_EQ(clock_->Event(&esc), 777);
    EXPECT_EQ(mainWindow->keys, 2);
    // Esc only queues a close message. The window lives on through its own Event call and is
    // deleted when the desktop handles the queue here.
    world_.Pump();
    EXPECT_FALSE(IsOnDesktop(clock_));   // closed and deleted by the desktop
    // Cleared because the window is gone and TearDown would otherwise look for it by a stale
    // address.
    clock_ = nullptr;
    EXPECT_TRUE(IsOnDesktop(mainWindow));
    world_.desktop.Remove(mainWindow);
    delete mainWindow;
}

TEST_F(GameClock, WithoutAMainWindowKeysAreAnsweredAsUnusedAndEscStillCloses)
{
    Open();
    UI_MESSAGE letter = WindowSession::Key(0x1E61);
    EXPECT_EQ(clock_->Event(&letter), UI_KEY_EVENT);
    UI_MESSAGE esc = WindowSession::Key(RAW_ESC);
    EXPECT_EQ(clock_->Event(&esc), UI_KEY_EVENT);
    UI_MESSAGE queued;
    // Zero means that a message was taken from the queue. It is the close request and names the
    // clock as its target, so the desktop knows which window to close.
    ASSERT_EQ(world_.manager.Get(&queued, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(queued.type, UI_CODE_CLOSE);
    EXPECT_EQ(queued.pointer, clock_);
}

// A minimised window takes another path for its events, and keys must still reach the main window
// on it.
TEST_F(GameClock, WhileMinimisedPassesWhatItLeavesToTheMainWindow)
{
    auto* mainWindow = new KeyTaker;
    world_.desktop.Add(mainWindow);
    Open();
    Send(UI_CODE_MINIMIZE);
    ASSERT_TRUE(clock_->Minimised());
    EXPECT_EQ(clock_->givenRect.left, 10);   // at its icon
    EXPECT_EQ(clock_->givenRect.top, 40);
    UI_MESSAGE letter = WindowSession::Key(0x1E61);
    EXPECT_EQ(clock_->Event(&letter), 777);
    EXPECT_EQ(mainWindow->keys, 1);
    world_.desktop.Remove(mainWindow);
    delete mainWindow;
}

TEST(GameClockWithoutIcon, SaysSoInAnErrorBoxAndGoesOn)
{
    ClockWorld world(false);
    // Must stand before the window is made, since the missing icon is reported while the
    // constructor runs.
    ReportCapture reports;
    // Never added to the desktop, so it can be a local object freed at the end of the test. Its
    // fields are filled by the constructor all the same: 60 shows as 1.
    GameClockWindow clock(Clock(60, 91, 3, 5), 390, 20, MENU_TITLE);
    EXPECT_EQ(reports.errors, (std::vector<std::string>{NO_ICON}));
    EXPECT_EQ(clock.Icon(), nullptr);
    EXPECT_EQ(clock.icon, nullptr);
    EXPECT_EQ(TextOf(clock.CompressionField()), "1");
}

// ---- the layout record ----

// The record's bytes after its type word.
std::string RecordBytes(const LayoutRect& rect, uint8_t minimised, const LayoutRect& icon)
{
    // The order is the record's format: eight bytes of window rectangle, one byte for minimised,
    // eight bytes of icon rectangle, 17 in all. LoadLayout reads them in the same order.
    std::stringstream out;
    SaveLayoutRect(out, rect);
    SaveField(out, minimised);
    SaveLayoutRect(out, icon);
    return out.str();
}

TEST_F(GameClock, LayoutRecordComesBackAsSaved)
{
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised ? "minimised" : "shown");
        // At a width of 640 the scale is 64000 / 640 = 100, which leaves positions as they are, so
        // the numbers saved can be compared directly.
        SetLayoutScaleForWidth(640);
        Open(Clock(60, 91, 3, 5), 380, 30);
        if (minimised)
            Send(UI_CODE_MINIMIZE);
        std::stringstream stream;
        ASSERT_TRUE(clock_->SaveLayout(stream));
        // The type word, the window's rectangle, the minimised byte and the icon's rectangle: 19
        // bytes.
        EXPECT_EQ(stream.str().size(), 2u + 8u + 1u + 8u);
        world_.desktop.Remove(clock_);
        delete clock_;

        // SaveLayout writes the type word but LoadLayout does not read it. The caller takes it off
        // the stream first, as a section's reader must do to know which window to make.
        uint16_t type = 0;
        LoadField(stream, type);
        EXPECT_EQ(type, WINDOW_GAME_CLOCK);
        // Made at 0, 0, so that the position found afterwards can only come from the record.
        clock_ = new GameClockWindow(Clock(60, 91, 3, 5), 0, 0, GAME_CLOCK_LAYOUT_TITLE);
        ASSERT_TRUE(clock_->LoadLayout(stream));
        EXPECT_EQ(stream.peek(), std::char_traits<char>::eof());   // the whole record read
        world_.desktop.Add(clock_);
        EXPECT_EQ(clock_->Minimised(), minimised);
        // The restore region holds the normal place in both passes; the window's own rectangle is
        // at the icon while it is minimised.
        EXPECT_EQ(clock_->restoreRegion.left, 380);
        EXPECT_EQ(clock_->restoreRegion.top, 30);
        // Edges are inclusive: a window 250 wide starting at 380 ends at 629.
        EXPECT_EQ(clock_->restoreRegion.right, 380 + 249);
        EXPECT_EQ(clock_->restoreRegion.bottom, 30 + GameClockWindow::Height() - 1);
        if (minimised) {
            EXPECT_EQ(clock_->givenRect.left, 10);   // at its icon
            Send(UI_CODE_RESTORE);
            ASSERT_FALSE(clock_->Minimised());
        }
        EXPECT_EQ(clock_->givenRect.left, 380);
        EXPECT_EQ(clock_->givenRect.top, 30);
        world_.desktop.Remove(clock_);
        delete clock_;
        clock_ = nullptr;
    }
}

TEST_F(GameClock, LayoutPositionsTravelScaledToTheScreenWidth)
{
    Open(Clock(60, 91, 3, 5), 560, 20);
    // The scale turns screen positions into those of a screen 640 wide: 560 * 80 / 100 = 448 and
    // 20 * 80 / 100 = 16. The stored width is right minus left, 249 for a window of 250.
    SetLayoutScaleForWidth(800);   // 64000 / 800 = 80
    std::stringstream stream;
    ASSERT_TRUE(clock_->SaveLayout(stream));
    uint16_t type = 0;
    LoadField(stream, type);
    LayoutRecord stored;
    ASSERT_TRUE(ReadLayoutRecord(stream, type, stored));
    const auto height = static_cast<int16_t>(GameClockWindow::Height() - 1);
    EXPECT_EQ(stored.rect, (LayoutRect{448, 16, 249, height}));   // sizes unscaled

    struct Row { int32_t screenWidth, left, top; };
    // Reading divides by the scale of the screen in use: at 800, 448 * 100 / 80 is 560 again; at
    // 640 the scale is 100 and 448 stays. The same record thus keeps its relative place on either
    // screen.
    const Row rows[] = {{800, 560, 20}, {640, 448, 16}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.screenWidth);
        SetLayoutScaleForWidth(r.screenWidth);
        GameClockWindow loaded(Clock(60, 91, 3, 5), 0, 0, GAME_CLOCK_LAYOUT_TITLE);
        std::stringstream in(RecordBytes(stored.rect, 0, stored.icon));
        ASSERT_TRUE(loaded.LoadLayout(in));
        EXPECT_EQ(loaded.givenRect.left, r.left);
        EXPECT_EQ(loaded.givenRect.top, r.top);
    }
    // The scale outlives the test, so it is put back to the one that leaves positions unchanged.
    SetLayoutScaleForWidth(640);
}

TEST_F(GameClock, RefusesACutOrDamagedRecordAndStaysWhereItIs)
{
    SetLayoutScaleForWidth(640);
    Open(Clock(60, 91, 3, 5), 390, 20);
    const UI_RECT where = clock_->givenRect;
    const std::string bytes = RecordBytes({100, 50, 250, 100}, 0, {10, 40, 40, 32});
    // Tries every length from 0 to 16 of the 17 bytes, so the record ends once inside or before
    // each of its values. The position is checked after each, because a load that set the
    // rectangle before reading the rest would already have moved the window.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::stringstream in(bytes.substr(0, cut));
        EXPECT_FALSE(clock_->LoadLayout(in));
        EXPECT_EQ(clock_->givenRect.left, where.left);
    }

    // A window no wider or higher than nothing: the record is damaged.
    const LayoutRect damaged[] = {{100, 50, 0, 100}, {100, 50, 250, 0}, {100, 50, -5, 100}, {100, 50, 250, -1}};
    for (const LayoutRect& rect : damaged) {
        SCOPED_TRACE(rect.width * 1000 + rect.height);
        // Both states are tried because the rectangle goes to a different place in each: the
        // window itself, or its restore region. A refused record must not minimise the window
        // either.
        for (const uint8_t minimised : {uint8_t{0}, uint8_t{1}}) {
            std::stringstream in(RecordBytes(rect, minimised, {10, 40, 40, 32}));
            EXPECT_FALSE(clock_->LoadLayout(in));
            EXPECT_EQ(clock_->givenRect.left, where.left);
            EXPECT_FALSE(clock_->Minimised());
        }
    }

    std::stringstream bad;
    // A stream that had failed before the call makes both directions answer false.
    bad.setstate(std::ios::failbit);
    EXPECT_FALSE(clock_->LoadLayout(bad));
    EXPECT_FALSE(clock_->SaveLayout(bad));
    // The same bytes uncut are accepted, so the refusals above came from the damage and left the
    // window able to load.
    std::stringstream whole(bytes);
    EXPECT_TRUE(clock_->LoadLayout(whole));
    EXPECT_EQ(clock_->givenRect.left, 100);
}

// The window cannot be sized: a record keeps its place but not its size. A
// layout saved when the clock had three rows (99 high) used to cut off the
// row of the rate kept.
TEST_F(GameClock, KeepsItsOwnSizeWhateverTheRecordSays)
{
    SetLayoutScaleForWidth(640);
    Open(Clock(60, 91, 3, 5), 390, 20);
    // One rectangle lower than the window, one larger in both directions and one of a single
    // pixel's difference: the place 100, 50 is taken from each and the size from none.
    const LayoutRect rects[] = {{100, 50, 249, 99}, {100, 50, 400, 300}, {100, 50, 1, 1}};
    for (const LayoutRect& rect : rects) {
        SCOPED_TRACE(rect.width * 1000 + rect.height);
        for (const uint8_t minimised : {uint8_t{0}, uint8_t{1}}) {
            std::stringstream in(RecordBytes(rect, minimised, {10, 40, 40, 32}));
            ASSERT_TRUE(clock_->LoadLayout(in));
            // While minimised the window's own rectangle is the icon's, so the normal size has to
            // be looked for in the restore region.
            const UI_RECT& normal = minimised != 0 ? clock_->restoreRegion : clock_->givenRect;
            EXPECT_EQ(normal.left, 100);
            EXPECT_EQ(normal.top, 50);
            EXPECT_EQ(normal.right - normal.left + 1, GameClockWindow::WIDTH);
            EXPECT_EQ(normal.bottom - normal.top + 1, GameClockWindow::Height());
            // Brings the window back, so that the next rectangle starts from a window shown
            // normally.
            if (minimised != 0)
                Send(UI_CODE_RESTORE);
        }
    }
}

// A layout section of the records given (each its type word and bytes), with
// the end marker.
std::string Section(const std::vector<std::pair<uint16_t, std::string>>& records)
{
    std::stringstream out;
    // The type word goes in front of each record here because RecordBytes leaves it out.
    for (const auto& [type, bytes] : records) {
        SaveField(out, type);
        out << bytes;
    }
    out << std::string(Scen2ui::LAYOUT_END_SIZE, '\0');
    return out.str();
}

TEST_F(GameClock, TheLayoutSectionBuildsTheClockOrRefusesAFileWithADamagedOne)
{
    SetLayoutScaleFromScreen();
    Open(Clock(60, 91, 3, 5), 390, 20);
    // A second window type is tried with the same bytes, so the refusal is not the clock's alone.
    for (const uint16_t type : {WINDOW_GAME_CLOCK, WINDOW_UNIT_STATUS}) {
        SCOPED_TRACE(type);
        for (const LayoutRect& rect : {LayoutRect{100, 50, 0, 100}, LayoutRect{100, 50, 250, 0}}) {
            // The section is complete and properly ended, so the zero width or height is the only
            // reason left to refuse it.
            std::stringstream in(Section({{type, RecordBytes(rect, 0, {10, 40, 40, 32})}}));
            EXPECT_FALSE(Interface::Load(in));
        }
    }
    // Nothing changed: the game's windows stay as they were.
    ASSERT_EQ(world_.desktop.First(), clock_);
    EXPECT_EQ(clock_->next, nullptr);
    EXPECT_EQ(clock_->givenRect.left, 390);
    EXPECT_FALSE(clock_->Minimised());
    // A load that succeeds closes the open windows before it makes those of the file. The pointer
    // would be stale afterwards, so it is dropped now and found again by type below.
    clock_ = nullptr;   // the load below closes it with the game's windows

    std::stringstream in(Section({{WINDOW_GAME_CLOCK, RecordBytes({300, 60, 250, 100}, 1, {10, 40, 40, 32})}}));
    ASSERT_TRUE(Interface::Load(in));
    UI_WIDGET* found = nullptr;
    ASSERT_TRUE(FindWindowByType(&world_.desktop, WINDOW_GAME_CLOCK, found));
    clock_ = dynamic_cast<GameClockWindow*>(found);
    ASSERT_NE(clock_, nullptr);
    EXPECT_EQ(world_.desktop.First(), clock_);   // the one clock
    EXPECT_EQ(clock_->next, nullptr);
    const auto* title = static_cast<const char*>(clock_->Query(UI_QUERY_GET_TEXT, nullptr, 0));
    ASSERT_NE(title, nullptr);
    // A rebuilt clock gets its title from this constant, since the record carries none.
    EXPECT_STREQ(title, GAME_CLOCK_LAYOUT_TITLE);
    EXPECT_TRUE(clock_->Minimised());
    EXPECT_EQ(clock_->restoreRegion.left, 300);
    EXPECT_EQ(clock_->restoreRegion.top, 60);
}

// ---- the menu command and the clock update ----

class ClockOfTheGame : public GameClock {
protected:
    // The game starts at 06:00:00 and has run 3727 seconds, one hour, two minutes and seven
    // seconds, so the tests expect 07:02:07. A compression of 300 shows as 5 minutes per second.
    void SetUp() override
    {
        previousArena_ = gam2arena::SetArenaState(&arena_);
        ASSERT_TRUE(arena_.SetStartDate(1991, 3, 5, 6, 0, 0));
        arena_.SetGameTime(3600 + 120 + 7);
        arena_.SetTimeCompression(300);
    }
    void TearDown() override
    {
        // The window is removed first, while the arena it was opened with is still installed; only
        // then does the earlier arena come back.
        GameClock::TearDown();
        gam2arena::SetArenaState(previousArena_);
    }
    // Counts by the object's real type, so other windows on the desktop do not matter, and lists
    // the front one first.
    std::vector<GameClockWindow*> Clocks() const
    {
        std::vector<GameClockWindow*> clocks;
        for (UI_WIDGET* w = world_.desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            if (auto* clock = dynamic_cast<GameClockWindow*>(w); clock != nullptr)
                clocks.push_back(clock);
        return clocks;
    }

    ArenaState arena_;
    ArenaState* previousArena_ = nullptr;
};

TEST_F(ClockOfTheGame, TheMenuOpensOneClockOnlyWhileAScenarioIsLoaded)
{
    OpenClockWindowCommand();   // no map
    EXPECT_TRUE(Clocks().empty());

    // The scenario counts as loaded while this object lives, so it has to stay in scope for both
    // uses of the command.
    LoadedScenarioMap map;
    ASSERT_TRUE(ui2map::HasMapBounds());
    OpenClockWindowCommand();
    ASSERT_EQ(Clocks().size(), 1u);
    clock_ = Clocks()[0];
    // The clock is 250 wide, so this puts it against the screen's right edge.
    EXPECT_EQ(clock_->givenRect.left, ScreenWidth() - 250);
    EXPECT_EQ(clock_->givenRect.top, 20);
    EXPECT_STREQ(static_cast<const char*>(clock_->Query(UI_QUERY_GET_TEXT, nullptr, 0)), MENU_TITLE);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"07:02:07", "5 March 1991", "5", MINUTES}));

    // Twice: the one there comes to the front.
    auto* other = new KeyTaker;
    world_.desktop.Add(other);
    ASSERT_EQ(world_.desktop.First(), other);
    OpenClockWindowCommand();
    EXPECT_EQ(Clocks().size(), 1u);
    EXPECT_EQ(world_.desktop.First(), clock_);
    world_.desktop.Remove(other);
    delete other;
}

TEST_F(ClockOfTheGame, TheBridgeShowsTheGamesClockInTheClockWindow)
{
    InstallWindowServices();

    // Opened with a record of zeros, so the date and time expected next can only have come through
    // the bridge.
    Open(Clock(0, 0, 0, 0));
    ui2game::UpdateClockWindow();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"07:02:07", "5 March 1991", "5", MINUTES}));
    arena_.AdvanceGameTime(60);
    arena_.SetTimeCompression(15);
    // The general refresh must update the clock too, without a call of its own: 60 seconds more
    // make 07:03:07, and 15 is below 60 and so shows in seconds.
    ui2game::RefreshGameWindows(0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"07:03:07", "5 March 1991", "15", SECONDS}));

    // Undoes the install above, which would otherwise stay in force for later tests.
    UninstallWindowServices();
}

// Once the scenario has ended (its evaluation opened), the clock shows the
// compression as 0, stopped, and no rate kept: it used to go on showing the
// compression the game last ran at. A game stepped on after its end shows
// its compression again.
TEST_F(GameClock, AnEndedScenariosClockShowsItStopped)
{
    InstallWindowServices();
    {
        // The inner block ends the arena's life before the window services are uninstalled, and
        // the clock is deleted within it, before the arena goes.
        Arena arena;   // installs itself
        arena.SetStartDate(1991, 3, 5, 6, 0, 0);
        arena.SetTimeCompression(300);
        Open(Clock(0, 0, 0, 0));
        ui2game::UpdateClockWindow();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"06:00:00", "5 March 1991", "5", MINUTES}));

        // Only the end is marked; the arena's compression remains 300. That is why 5 minutes can
        // come back below without being set again.
        gam2arena::MarkGameEnded();
        ui2game::UpdateClockWindow();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"06:00:00", "5 March 1991", "0", STOPPED}));
        EXPECT_STREQ(clock_->ActualLabel()->GetText(), "");

        // The menu's clock, opened now, shows the same.
        world_.desktop.Remove(clock_);
        // The first window has to go before the command is used, since the command brings an open
        // clock to the front and makes no new one.
        delete clock_;
        clock_ = nullptr;
        LoadedScenarioMap map;
        OpenClockWindowCommand();
        clock_ = dynamic_cast<GameClockWindow*>(world_.desktop.First());
        ASSERT_NE(clock_, nullptr);
        EXPECT_EQ(Shown(), (std::vector<std::string>{"06:00:00", "5 March 1991", "0", STOPPED}));

        // Moving the game's time on after the end is what makes the clock run again: 06:00:15,
        // with the compression it had before.
        arena.SetGameTime(GameTime(15));
        ui2game::UpdateClockWindow();
        EXPECT_EQ(Shown(), (std::vector<std::string>{"06:00:15", "5 March 1991", "5", MINUTES}));
        world_.desktop.Remove(clock_);
        delete clock_;
        clock_ = nullptr;
    }
    UninstallWindowServices();
}

}  // namespace

namespace {

// The sample data set: the clock opened from the menu carries the title of
// the clock a load rebuilds, so that a save and a load keep its title.
TEST(GameClockSampleData, TheMenusClockIsTitledAsTheLoadedOne)
{
    SampleResources sample;
    // The menu takes the title from a resource text and a load takes it from a constant in the
    // program. Nothing else ties the two together, so changing one without the other fails here.
    EXPECT_EQ(ResourceString(GAME_CLOCK_TITLE_TEXT), GAME_CLOCK_LAYOUT_TITLE);
}

}  // namespace
