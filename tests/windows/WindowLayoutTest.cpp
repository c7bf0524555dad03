// WindowLayoutTest.cpp: the window layout section on a scripted desktop:
// positions kept in the 640-pixel frame, the end marker alone, a minimised
// log, the types dealt to rebuilt zoom and formation windows, a section that
// saves back to its own bytes, every cut and damage refused with the windows
// unchanged, a stream that fails while saving, the run without a desktop,
// and the lines a load posts kept on the log it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "core/Scen2ui.h"
#include "core/StreamFields.h"
#include "simulation/TimeCompression.h"
#include "support/LogWindowWorld.h"
#include "support/ReportCapture.h"
#include "support/WindowSession.h"
#include "support/WindowsCallsGroups.h"
#include "widgets/UI_WINDOW.h"
#include "windows/BitmapButton.h"
#include "windows/GameClockWindow.h"
#include "windows/Interface.h"
#include "windows/LayoutScale.h"
#include "windows/MessageLogWindow.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLayoutRecord.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"

namespace {

// A window of a type at a rectangle in pixels.
class PlacedWindow : public UI_WINDOW {
public:
    PlacedWindow(uint16_t type, int32_t left, int32_t top, int32_t width, int32_t height)
        : UI_WINDOW(0, 0, 0, 0, 0)
    {
        windowType = type;
        status |= UI_STATUS_IN_PIXELS;
        givenRect = UI_RECT{left, top, left + width, top + height};
        screenRect = givenRect;
    }
    uint16_t field = 0;   // a map window's own saved field
};

// A window that holds the game at real time while it is open, as a staff
// message does.
class RealTimeWindow : public PlacedWindow {
public:
    RealTimeWindow() : PlacedWindow(5, 100, 100, 50, 50) { PushRealTime(); }
    ~RealTimeWindow() override { PopRealTime(); }
};

// The stand-in of a zoom or formation window's record: one u16 of its own.
struct ProbeMapValues : MapWindowLayoutValues {
    uint16_t field = 0;
    bool Write(std::ostream& out) const override { return static_cast<bool>(SaveField(out, field)); }
};

std::unique_ptr<MapWindowLayoutValues> ReadProbe(std::istream& in, uint16_t)
{
    auto values = std::make_unique<ProbeMapValues>();
    if (!LoadField(in, values->field))
        return nullptr;
    return values;
}

UI_WINDOW* BuildProbe(const MapWindowLayoutValues& values, uint16_t type)
{
    auto* window = new PlacedWindow(type, 0, 22, 300, 200);
    window->field = static_cast<const ProbeMapValues&>(values).field;
    return window;
}

bool SaveProbe(const UI_WINDOW& window, std::ostream& out)
{
    SaveField(out, window.windowType);
    SaveField(out, static_cast<const PlacedWindow&>(window).field);
    return static_cast<bool>(out);
}

// Writes `limit` bytes, then fails, as a full disk does.
class FullDisk : public std::streambuf {
public:
    explicit FullDisk(size_t limit) : limit_(limit) {}

protected:
    int_type overflow(int_type c) override
    {
        if (written_ >= limit_)
            return traits_type::eof();
        ++written_;
        return traits_type::not_eof(c);
    }

private:
    size_t limit_;
    size_t written_ = 0;
};

class WindowLayout : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousScale_ = gLayoutScale;
        WindowsCalls calls = WindowsCallsSeam().Get();
        calls.readZoomLayout = calls.readFormationLayout = &ReadProbe;
        calls.buildZoomLayout = calls.buildFormationLayout = &BuildProbe;
        calls.saveZoomLayout = calls.saveFormationLayout = &SaveProbe;
        previousCalls_.emplace(WindowsCallsSeam(), calls);
        ResetWindowTypeCounters();

        world_ = std::make_unique<LogWindowWorld>();
        world_->desktop.Add(new PlacedWindow(WINDOW_MAIN, 0, 0, 639, 20));
        world_->desktop.Add(new MessageLogWindow(&world_->display));
    }

    void TearDown() override
    {
        world_.reset();
        previousCalls_.reset();
        ResetWindowTypeCounters();
        Interface::SetLoading(false);
        gLayoutScale = previousScale_;
    }

    MessageLogWindow* Log() const
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&world_->desktop, WINDOW_MESSAGE_LOG, window);
        return dynamic_cast<MessageLogWindow*>(window);
    }

    PlacedWindow* Open(uint16_t type, int32_t left, int32_t top, int32_t width, int32_t height)
    {
        auto* window = new PlacedWindow(type, left, top, width, height);
        world_->desktop.Add(window);
        return window;
    }

    // The windows on the desktop, front first.
    std::vector<UI_WIDGET*> Windows() const
    {
        std::vector<UI_WIDGET*> windows;
        for (UI_WIDGET* w = world_->desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            windows.push_back(w);
        return windows;
    }

    std::vector<uint16_t> Types() const
    {
        std::vector<uint16_t> types;
        for (const UI_WIDGET* w : Windows())
            types.push_back(w->windowType);
        return types;
    }

    static std::string Saved()
    {
        std::ostringstream out(std::ios::binary);
        EXPECT_TRUE(Interface::Save(out));
        return out.str();
    }

    static bool LoadBytes(const std::string& bytes)
    {
        std::istringstream in(bytes, std::ios::binary);
        return Interface::Load(in);
    }

    // A section of records (written by the record writer) and the marker.
    static std::string Section(const std::vector<LayoutRecord>& records)
    {
        std::ostringstream out(std::ios::binary);
        for (const LayoutRecord& record : records)
            EXPECT_TRUE(WriteLayoutRecord(out, record));
        out << std::string(Scen2ui::LAYOUT_END_SIZE, '\0');
        return out.str();
    }

    static LayoutRecord Record(uint16_t type, LayoutRect rect = {}, uint16_t field = 0)
    {
        LayoutRecord record;
        record.type = type;
        record.rect = rect;
        if (KindOfLayoutRecord(type) == LayoutRecordKind::ZOOM ||
            KindOfLayoutRecord(type) == LayoutRecordKind::FORMATION) {
            auto values = std::make_shared<ProbeMapValues>();
            values->field = field;
            record.mapValues = values;
        }
        return record;
    }

    std::unique_ptr<LogWindowWorld> world_;

private:
    LayoutScale previousScale_;
    std::optional<Seam<WindowsCalls>::Override> previousCalls_;
};

// Positions travel in a frame 640 pixels wide; widths and heights as they are.
TEST_F(WindowLayout, PositionsTravelInThe640PixelFrame)
{
    struct Row {
        int32_t savedAt, loadedAt, x, stored, loadedX;
    };
    const Row rows[] = {
        {1024, 640, 512, 318, 318},    // 512 * 62 / 100 = 317.44 away from zero
        {640, 1024, 317, 317, 511},    // 317 * 100 / 62
        {800, 800, 400, 320, 400},
        {1280, 640, -10, -5, -5},      // a window partly off the left edge
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.savedAt << " to " << r.loadedAt << " at " << r.x);
        world_->display.width = r.savedAt;
        PlacedWindow* window = Open(WINDOW_ORDER_OF_BATTLE, r.x, 30, 200, 150);
        const std::string bytes = Saved();
        world_->desktop.Remove(window);
        delete window;

        std::istringstream in(bytes, std::ios::binary);
        uint16_t type = 0;
        int16_t left = 0, top = 0, width = 0, height = 0;
        LoadField(in, type);
        if (type == WINDOW_ORDER_OF_BATTLE) {
            LoadField(in, left);
            LoadField(in, top);
            LoadField(in, width);
            LoadField(in, height);
        }
        ASSERT_EQ(type, WINDOW_ORDER_OF_BATTLE);   // the front window's record comes first
        EXPECT_EQ(left, r.stored);
        EXPECT_EQ(width, 200);
        EXPECT_EQ(height, 150);

        world_->display.width = r.loadedAt;
        ASSERT_TRUE(LoadBytes(bytes));
        UI_WIDGET* loaded = nullptr;
        ASSERT_TRUE(FindWindowByType(&world_->desktop, WINDOW_ORDER_OF_BATTLE, loaded));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->givenRect.left, r.loadedX);
        EXPECT_EQ(loaded->givenRect.right - loaded->givenRect.left, 200);
        EXPECT_EQ(loaded->givenRect.bottom - loaded->givenRect.top, 150);
        world_->desktop.Remove(loaded);
        delete loaded;
    }
}

// The end marker alone: the main window and the log stay the same windows;
// the game windows close, as with every file accepted.
TEST_F(WindowLayout, EndMarkerAloneKeepsTheStartUpWindows)
{
    const std::vector<UI_WIDGET*> startUp = Windows();
    Open(5, 100, 100, 50, 50);   // an item-table window
    ASSERT_TRUE(LoadBytes(std::string(Scen2ui::LAYOUT_END_SIZE, '\0')));
    EXPECT_EQ(Windows(), startUp);
}

// A game loaded while the running one holds a modal window open: the load
// closes the window, and the loaded game must come up paused with the
// compression its file gave, not the one the window held back.
TEST_F(WindowLayout, ALoadPausesTheGameBeforeItClosesAModalWindow)
{
    SetTimeLock(false);
    SetUserTimeCompression(15);
    world_->desktop.Add(new RealTimeWindow);
    ASSERT_EQ(GetUserTimeCompression(), 1);
    SetUserTimeCompression(60);   // the loaded file's compression
    ASSERT_TRUE(LoadBytes(std::string(Scen2ui::LAYOUT_END_SIZE, '\0')));
    EXPECT_FALSE(HasWindowOfType(&world_->desktop, 5));
    EXPECT_TRUE(IsTimeLocked());
    EXPECT_EQ(GetUserTimeCompression(), 60);
    // The closed window's nesting went with it: once the game runs, the
    // next modal window gives the compression back when it closes.
    SetTimeLock(false);
    delete new RealTimeWindow;
    EXPECT_EQ(GetUserTimeCompression(), 60);
    // The program starts locked at 15, with nothing nested.
    EndRealTimeLock();
    SetTimeLock(true);
    SetUserTimeCompression(15);
}

TEST_F(WindowLayout, MinimisedLogComesBackMinimisedAtItsIcon)
{
    MessageLogWindow* log = Log();
    ASSERT_NE(log, nullptr);
    log->AddLine("first");
    log->AddLine("second");
    const UI_RECT normal = log->givenRect;
    UI_MESSAGE minimise(UI_CODE_MINIMIZE);
    minimise.pointer = log;
    log->Event(&minimise);
    ASSERT_TRUE(log->Minimised());
    const UI_RECT icon = log->Icon()->screenRect;
    const std::string bytes = Saved();

    log->AddLine("after the save");
    ASSERT_TRUE(LoadBytes(bytes));
    MessageLogWindow* loaded = Log();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->Minimised());
    EXPECT_STREQ(loaded->Text(), "second\nfirst\n");
    EXPECT_EQ(loaded->givenRect.left, icon.left);
    EXPECT_EQ(loaded->givenRect.top, icon.top);
    EXPECT_EQ(loaded->restoreRegion.top, normal.top);
    EXPECT_EQ(loaded->restoreRegion.right, normal.right);
    EXPECT_EQ(Types(), (std::vector<uint16_t>{WINDOW_MESSAGE_LOG, WINDOW_MAIN}));
}

// A rebuilt zoom or formation window takes the next free type of its kind;
// the saved type only pushes the counter past it.
TEST_F(WindowLayout, RebuiltMapWindowsTakeTheirTypesFromTheCounters)
{
    struct Row {
        const char* what;
        std::vector<uint16_t> saved;
        std::vector<uint16_t> rebuilt;   // in file order
        uint16_t nextZoom, nextFormation;
    };
    const Row rows[] = {
        {"zoom 1005 then 1002", {1005, 1002}, {1000, 1006}, 1007, 30000},
        {"the main zoom window keeps its type", {10, 1000}, {10, 1000}, 1001, 30000},
        // A second main zoom window would outlive every later game: the
        // closing of the game windows takes only the first.
        {"one main zoom window", {10, 10}, {10}, 1000, 30000},
        {"formation 40000", {40000}, {30000}, 1000, 40001},
        {"the last zoom type", {9999, 1000}, {1000}, 0, 30000},   // nothing left for the second
        {"the last formation type", {65000, 65000}, {30000}, 1000, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::vector<LayoutRecord> records;
        for (const uint16_t type : r.saved)
            records.push_back(Record(type, {}, static_cast<uint16_t>(type + 1)));
        ASSERT_TRUE(LoadBytes(Section(records)));
        // Stacked as saved: the first record's window stands in front.
        std::vector<uint16_t> rebuilt;
        for (UI_WIDGET* w : Windows()) {
            if (auto* map = dynamic_cast<PlacedWindow*>(w); map != nullptr && map->windowType != WINDOW_MAIN) {
                rebuilt.push_back(map->windowType);
                EXPECT_EQ(map->field, r.saved[rebuilt.size() - 1] + 1);   // its own values went with it
            }
        }
        EXPECT_EQ(rebuilt, r.rebuilt);
        EXPECT_EQ(NextZoomWindowType(), r.nextZoom);
        EXPECT_EQ(NextFormationWindowType(), r.nextFormation);
    }
}

// Every window that has a record, saved, loaded and saved again: the same
// bytes, the windows stacked as before.
TEST_F(WindowLayout, SavesBackToItsOwnBytes)
{
    Log()->AddLine("a line of the log");
    // The clock keeps its own size on loading: saved at that size.
    Open(WINDOW_GAME_CLOCK, 390, 20, GameClockWindow::WIDTH - 1, GameClockWindow::Height() - 1);
    PlacedWindow* status = Open(WINDOW_UNIT_STATUS, 20, 40, 300, 200);
    UI_MESSAGE minimise(UI_CODE_MINIMIZE);
    minimise.pointer = status;
    status->Event(&minimise);
    ASSERT_NE(status->status & UI_STATUS_MINIMIZED, 0);
    Open(WINDOW_ORDER_OF_BATTLE, 100, 60, 400, 300);
    Open(1000, 0, 22, 639, 457)->field = 7;
    Open(30000, 0, 22, 639, 457)->field = 9;
    Open(WINDOW_MEMORY_STATISTICS, 287, 282, 350, 195);   // never written
    const std::vector<uint16_t> types = Types();

    const std::string first = Saved();
    ASSERT_TRUE(LoadBytes(first));
    std::vector<uint16_t> expected = types;
    expected.erase(std::find(expected.begin(), expected.end(), WINDOW_MEMORY_STATISTICS));
    EXPECT_EQ(Types(), expected);
    // The game windows come back as themselves, built by their own builders.
    UI_WIDGET* found = nullptr;
    ASSERT_TRUE(FindWindowByType(&world_->desktop, WINDOW_GAME_CLOCK, found));
    EXPECT_NE(dynamic_cast<GameClockWindow*>(found), nullptr);
    ASSERT_TRUE(FindWindowByType(&world_->desktop, WINDOW_UNIT_STATUS, found));
    EXPECT_NE(dynamic_cast<UnitStatusWindow*>(found), nullptr);
    ASSERT_TRUE(FindWindowByType(&world_->desktop, WINDOW_ORDER_OF_BATTLE, found));
    EXPECT_NE(dynamic_cast<OrderOfBattleWindow*>(found), nullptr);
    EXPECT_EQ(Saved(), first);
}

// A log text longer than the log keeps is cut to its capacity, and the
// records after it are read from where it ends.
TEST_F(WindowLayout, LongLogTextIsCutAndTheNextRecordStillReads)
{
    std::ostringstream out(std::ios::binary);
    SaveField(out, WINDOW_MESSAGE_LOG);
    for (const int16_t value : {0, 300, 639, 100})
        SaveField(out, value);
    SaveField(out, uint8_t{0});
    for (int i = 0; i < 4; ++i)
        SaveField(out, int16_t{0});
    SaveField(out, int16_t{5001});
    out << std::string(5000, 'z') << '\0';
    ASSERT_TRUE(WriteLayoutRecord(out, Record(WINDOW_ORDER_OF_BATTLE, {100, 60, 400, 300})));
    out << std::string(Scen2ui::LAYOUT_END_SIZE, '\0');

    ASSERT_TRUE(LoadBytes(out.str()));
    ASSERT_NE(Log(), nullptr);
    EXPECT_EQ(std::string(Log()->Text()), std::string(LAYOUT_LOG_TEXT_MAX, 'z'));
    EXPECT_EQ(Log()->givenRect.top, 300);
    EXPECT_EQ(Types(), (std::vector<uint16_t>{WINDOW_MESSAGE_LOG, WINDOW_ORDER_OF_BATTLE, WINDOW_MAIN}));
}

// A memory statistics record is read and dropped: no window is made of it
// (it used to be made and never put anywhere, a window lost on every load),
// while the records around it make their windows.
TEST_F(WindowLayout, TheMemoryRecordMakesNoWindow)
{
    LayoutRecord memory = Record(WINDOW_MEMORY_STATISTICS, {287, 282, 350, 195});
    EXPECT_TRUE(LoadBytes(Section({Record(WINDOW_GAME_CLOCK, {390, 20, 240, 60}), memory,
                                   Record(WINDOW_UNIT_STATUS, {20, 40, 300, 200})})));
    EXPECT_EQ(Types(),
              (std::vector<uint16_t>{WINDOW_GAME_CLOCK, WINDOW_UNIT_STATUS, WINDOW_MESSAGE_LOG, WINDOW_MAIN}));
}

// Any cut of a section, and any damage the reader can see, is refused with
// every window as it was: nothing closes, nothing is made, the log keeps its
// text.
TEST_F(WindowLayout, RefusedSectionsLeaveTheWindowsAsTheyWere)
{
    Log()->AddLine("kept");
    Open(5, 100, 100, 50, 50);
    Open(WINDOW_ORDER_OF_BATTLE, 100, 60, 400, 300);
    Open(1003, 0, 22, 639, 457);
    const std::string good = Saved();
    const std::vector<UI_WIDGET*> before = Windows();
    const auto expectUnchanged = [&] {
        EXPECT_EQ(Windows(), before);
        EXPECT_STREQ(Log()->Text(), "kept\n");
        EXPECT_EQ(NextZoomWindowType(), 1000);
    };

    for (size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        EXPECT_FALSE(LoadBytes(good.substr(0, length)));
        expectUnchanged();
    }

    std::string notZero = good;
    notZero.back() = 1;
    std::string logLength = Section({Record(WINDOW_MESSAGE_LOG)});
    logLength[2 + 17] = 0;   // the text length (n, one more than the text) 0
    logLength[2 + 18] = 0;
    struct Row {
        const char* what;
        std::string bytes;
        bool withoutMapReaders;
    };
    const Row rows[] = {
        {"a marker byte not zero", notZero, false},
        {"the main window's type", Section({}).insert(0, std::string("\x01\x00", 2)), false},
        {"an item-table window's type", Section({}).insert(0, std::string("\x05\x00", 2)), false},
        {"a type no window has", Section({}).insert(0, std::string("\x39\x30", 2)), false},   // 12345
        {"a log text of length 0", logLength, false},
        {"a zoom window without its reader", good, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        std::optional<Seam<WindowsCalls>::Override> noReader;
        if (r.withoutMapReaders)
            noReader.emplace(WindowsCallsSeam(), WithoutZoomLayout(WindowsCallsSeam().Get()));
        EXPECT_FALSE(LoadBytes(r.bytes));
        noReader.reset();
        expectUnchanged();
    }
    EXPECT_TRUE(LoadBytes(good));   // and the whole section loads
}

// A stream that fails while the section is written (a full disk) is a
// false answer with the stream failed, never a fatal report: the saver then
// keeps the old file and the game goes on.
TEST_F(WindowLayout, SaveAnswersFalseOnAFailingStream)
{
    Log()->AddLine("a line");
    Open(WINDOW_ORDER_OF_BATTLE, 100, 60, 400, 300);
    const size_t whole = Saved().size();
    ReportCapture reports;
    for (const size_t room : {size_t{0}, size_t{1}, size_t{12}, whole / 2, whole - 1}) {
        SCOPED_TRACE(testing::Message() << room << " bytes of room");
        FullDisk disk(room);
        std::ostream out(&disk);
        EXPECT_FALSE(Interface::Save(out));
        EXPECT_FALSE(out);
    }
    std::ostringstream bad;
    bad.setstate(std::ios::badbit);
    EXPECT_FALSE(Interface::Save(bad));
    EXPECT_TRUE(reports.fatals.empty());
}

// The lines posted while a file loads stay on top of the log the section
// leaves: the cleared log of a file without a log record, or the restored
// one.
TEST_F(WindowLayout, LinesPostedDuringTheLoadStayOnTheLog)
{
    Log()->AddLine("the old game's line");
    const std::string withLog = Saved();
    Log()->AddLine("another old line");

    struct Row {
        const char* what;
        std::string section;
        const char* text;
    };
    const Row rows[] = {
        {"no log record", std::string(Scen2ui::LAYOUT_END_SIZE, '\0'), "Loading Interface...\nLoading Map...\n"},
        {"a log record", withLog, "Loading Interface...\nLoading Map...\nthe old game's line\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        Interface::SetLoading(true);
        EXPECT_TRUE(Interface::Loading());
        Log()->AddLine("Loading Map...");
        Log()->AddLine("Loading Interface...");
        EXPECT_TRUE(LoadBytes(r.section));
        Interface::SetLoading(false);
        EXPECT_FALSE(Interface::Loading());
        EXPECT_STREQ(Log()->Text(), r.text);
    }
    // Outside a load the log is what the section leaves.
    Log()->AddLine("a line");
    EXPECT_TRUE(LoadBytes(std::string(Scen2ui::LAYOUT_END_SIZE, '\0')));
    EXPECT_STREQ(Log()->Text(), "");
}

// Without a desktop the section is the marker alone, and a section with
// records is read whole and dropped.
TEST(WindowLayoutWithoutDesktop, WritesTheMarkerAndReadsRecordsAndDropsThem)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    std::ostringstream out(std::ios::binary);
    EXPECT_TRUE(Interface::Save(out));
    EXPECT_EQ(out.str(), std::string(Scen2ui::LAYOUT_END_SIZE, '\0'));

    std::ostringstream section(std::ios::binary);
    LayoutRecord log;
    log.type = WINDOW_MESSAGE_LOG;
    log.text = "saved with a screen";
    LayoutRecord orderOfBattle;
    orderOfBattle.type = WINDOW_ORDER_OF_BATTLE;
    ASSERT_TRUE(WriteLayoutRecord(section, log));
    ASSERT_TRUE(WriteLayoutRecord(section, orderOfBattle));
    section << std::string(Scen2ui::LAYOUT_END_SIZE, '\0') << "after";
    std::istringstream in(section.str(), std::ios::binary);
    EXPECT_TRUE(Interface::Load(in));
    std::string rest;
    in >> rest;
    EXPECT_EQ(rest, "after");   // the marker read whole, nothing beyond it
}

}  // namespace
