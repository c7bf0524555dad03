// WindowLayoutFileTest.cpp: the window layout section inside whole scenario
// files opened as the windows open them (ui2map::StartScenario): a file the
// loader refuses leaves the game windows open and working and the log with
// its lines, an accepted file closes them once, the loading flag stands only
// during the load, and the layout list of a scenario source comes back as
// its windows once the scenario builder has written it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bridge/ScenarioStart.h"
#include "bridge/WindowCalls.h"
#include "core/CommandMessage.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "core/Scen2ui.h"
#include "simulation/ScenarioFileWorld.h"
#include "support/LogWindowWorld.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_WINDOW.h"
#include "windows/GameClockWindow.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/MemoryStatisticsWindow.h"
#include "windows/MessageLogWindow.h"
#include "windows/OrderOfBattleWindow.h"
#include "windows/StandInMainWindow.h"
#include "windows/UnitStatusWindow.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"
#include "world/game2ui.h"

namespace {

using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

// A main window stand-in that counts its deletions.
class CountedMainWindow : public UI_WINDOW {
public:
    explicit CountedMainWindow(int* deletions) : UI_WINDOW(0, 0, 0, 0, 0), deletions_(deletions)
    {
        windowType = WINDOW_MAIN;
        status |= UI_STATUS_IN_PIXELS;
        givenRect = UI_RECT{0, 0, 639, 20};
        screenRect = givenRect;
    }
    ~CountedMainWindow() override { ++*deletions_; }
    // The loading flag and the windows' update come as notices, as to the
    // real main window.
    int32_t Event(UI_MESSAGE* event) override
    {
        if (TakeMainWindowNotice(*event))
            return event->code;
        return UI_WINDOW::Event(event);
    }

private:
    int* deletions_;
};

// Whether the loading flag stood when the loader's error box came.
std::vector<bool> gLoadingAtErrorBox;
void NoteErrorBox(const char*)
{
    gLoadingAtErrorBox.push_back(Interface::Loading());
}
void Quiet(const char*) {}

class LayoutInFiles : public ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        gLoadingAtErrorBox.clear();
        previousCore_.emplace(CoreCallsSeam(), CoreCallsSeam().Get());
        InstallWindowLayoutHooks();
        previousCalls_ = WindowCallsSeam().Get();
        WindowCallsSeam().Set(WindowCalls{});
        CoreCalls reports = CoreCallsSeam().Get();
        reports.fatal = &Quiet;
        reports.error = &NoteErrorBox;
        reports.post = &Quiet;
        CoreCallsSeam().Set(reports);

        session_ = std::make_unique<LogWindowWorld>();
        session_->desktop.Add(new CountedMainWindow(&mainDeletions_));
        log_ = new MessageLogWindow(&session_->display);
        session_->desktop.Add(log_);
        log_->AddLine("Blue: two frigates at anchor.");
        memory_ = new MemoryStatisticsWindow;
        session_->desktop.Add(memory_);
        itemTable_ = OpenItemTableWindowAt("Name", 14, 50, 60, new CommandMessage(1, 0, 0, 0, nullptr, nullptr), 0);
        ASSERT_NE(itemTable_, nullptr);
        // The world's readers go without resource texts, as in the other
        // scenario file tests (the session's loader holds the windows' only).
        TheResourceLoader = nullptr;
    }

    void TearDown() override
    {
        session_.reset();
        WindowCallsSeam().Set(previousCalls_);
        previousCore_.reset();   // the report handlers and the layout hooks
        Interface::SetLoading(false);
        game2ui::SetScenarioEditFlag(0);
        game2ui::SetShowAll(false);
        ScenarioFileWorld::TearDown();
    }

    std::vector<UI_WIDGET*> Windows() const
    {
        std::vector<UI_WIDGET*> windows;
        for (UI_WIDGET* w = session_->desktop.First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
            windows.push_back(w);
        return windows;
    }

    MessageLogWindow* Log() const
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session_->desktop, WINDOW_MESSAGE_LOG, window);
        return dynamic_cast<MessageLogWindow*>(window);
    }

    std::unique_ptr<LogWindowWorld> session_;
    MessageLogWindow* log_ = nullptr;
    MemoryStatisticsWindow* memory_ = nullptr;
    ItemTableWindow* itemTable_ = nullptr;
    int mainDeletions_ = 0;

private:
    std::optional<Seam<CoreCalls>::Override> previousCore_;
    WindowCalls previousCalls_;
};

// Where the first reference list's count stands in a saved file of the
// running world.
size_t ReferenceListOffset()
{
    const auto sizeOf = [](auto write) {
        std::ostringstream out(std::ios::binary);
        write(out);
        return out.str().size();
    };
    const size_t settings = 79 + std::strlen(ScenarioAdmin::GetScenarioDescription()) + 1;
    const size_t map = settings + 5;
    const size_t weather = map + sizeOf([](std::ostream& out) { gMap->Save(out); });
    const size_t arena = weather + sizeOf([](std::ostream& out) { gEnvironment->Save(out); });
    const size_t sideCount = arena + 8 + 4 + 4;
    return sideCount + sizeOf([](std::ostream& out) { gArena->GetSideManager().Save(out); }) + 2;
}

// A refused file (its arena damaged, or its layout cut) leaves the game with
// every window it had, working, and the log with its lines; the loading
// flag stood while the loader said why, and is down again.
TEST_F(LayoutInFiles, RefusedFilesLeaveTheGameWindowsOpen)
{
    const std::string good = SavedBytes("good.sav");
    ASSERT_FALSE(good.empty());
    std::string damagedArena = good;
    const size_t lists = ReferenceListOffset();
    damagedArena[lists] = static_cast<char>(0xFF);
    damagedArena[lists + 1] = static_cast<char>(0xFF);
    struct Row {
        const char* what;
        std::string bytes;
    };
    std::string damagedMarker = good;
    damagedMarker.back() = 1;
    const Row rows[] = {
        {"a damaged arena", damagedArena},
        {"a cut layout", good.substr(0, good.size() - 1)},
        {"a layout marker not zero", damagedMarker},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        gLoadingAtErrorBox.clear();
        WriteBytes("bad.sav", r.bytes);
        const std::vector<UI_WIDGET*> before = Windows();
        const std::string text = log_->Text();

        EXPECT_FALSE(ui2map::StartScenario("bad.sav"));
        EXPECT_EQ(gLoadingAtErrorBox, std::vector<bool>{true});
        EXPECT_FALSE(Interface::Loading());
        EXPECT_EQ(Windows(), before);
        EXPECT_EQ(Log(), log_);
        EXPECT_EQ(log_->Text(), text);
        EXPECT_EQ(mainDeletions_, 0);

        // Still working: the log takes a line, the memory figures refresh.
        log_->AddLine("still here");
        EXPECT_EQ(std::string(log_->Text()).rfind("still here\n", 0), 0u);
        memory_->Field(2)->text[0] = '\0';
        Interface::UpdateWindows(0);
        EXPECT_NE(std::string(memory_->Field(2)->text), "");
    }
}

// An accepted file closes the game windows once the layout is read, and only
// once: the memory statistics and item-table windows go, the main window
// stays, and the log is the saved one.
TEST_F(LayoutInFiles, AcceptedFileClosesTheGameWindowsOnce)
{
    const std::string saved = log_->Text();
    ASSERT_FALSE(SavedBytes("good.sav").empty());
    log_->AddLine("after the save");
    ASSERT_TRUE(ui2map::StartScenario("good.sav"));
    EXPECT_FALSE(Interface::Loading());
    EXPECT_FALSE(HasWindowOfType(&session_->desktop, WINDOW_MEMORY_STATISTICS));
    EXPECT_FALSE(HasWindowOfType(&session_->desktop, WINDOW_ITEM_TABLE));
    EXPECT_EQ(mainDeletions_, 0);
    ASSERT_NE(Log(), nullptr);
    EXPECT_STREQ(Log()->Text(), saved.c_str());
    EXPECT_EQ(Windows().size(), 2u);
}

// A scenario source's layout list, written by the scenario builder, comes
// back as its windows, stacked in the list's order.
TEST_F(LayoutInFiles, SourceLayoutListComesBackAsItsWindows)
{
    const std::string scenbuild =
        std::filesystem::path(TESSARN_DATA_DIR).parent_path().string() + "/tools/scenbuild/scenbuild";
    tree.File("source.json", R"({
  "name": "Layout", "seed": 3,
  "map": { "area": [77, -5, 71, 7] },
  "sides": [ { "id": 1, "name": "Blue" } ],
  "units": [ { "name": "Alder", "kind": "ship", "record": 5, "side": 1, "at": [73.6, -3.0] } ],
  "layout": [
    { "type": 22, "rect": [100, 60, 400, 300] },
    { "type": 13, "rect": [20, 40, 300, 200], "minimised": true, "icon": [10, 40, 40, 32] },
    { "type": 4, "rect": [390, 20, 240, 60] },
    { "type": 2, "rect": [0, 396, 639, 83], "text": "Welcome aboard.\n" }
  ]
})");
    const std::string command = scenbuild + " source.json " + TESSARN_SOURCE_DIR + "/data " + TESSARN_DATA_DIR +
                                " layout.scn";
    ASSERT_EQ(std::system(command.c_str()), 0);

    ASSERT_TRUE(LoadScenarioFile("layout.scn"));

    std::vector<uint16_t> types;
    for (const UI_WIDGET* w : Windows())
        types.push_back(w->windowType);
    EXPECT_EQ(types, (std::vector<uint16_t>{WINDOW_ORDER_OF_BATTLE, WINDOW_UNIT_STATUS, WINDOW_GAME_CLOCK,
                                            WINDOW_MESSAGE_LOG, WINDOW_MAIN}));
    const std::vector<UI_WIDGET*> windows = Windows();
    ASSERT_EQ(windows.size(), 5u);
    EXPECT_NE(dynamic_cast<OrderOfBattleWindow*>(windows[0]), nullptr);
    EXPECT_NE(dynamic_cast<UnitStatusWindow*>(windows[1]), nullptr);
    EXPECT_NE(dynamic_cast<GameClockWindow*>(windows[2]), nullptr);
    EXPECT_EQ(windows[0]->givenRect.left, 100);
    EXPECT_EQ(windows[0]->givenRect.right, 500);
    EXPECT_NE(windows[1]->status & UI_STATUS_MINIMIZED, 0);
    EXPECT_EQ(static_cast<const UI_WINDOW*>(windows[1])->restoreRegion.left, 20);
    // Minimised, it stands at its icon's place.
    EXPECT_EQ(windows[1]->givenRect.left, 10);
    EXPECT_EQ(windows[1]->givenRect.top, 40);
    EXPECT_EQ(windows[2]->givenRect.left, 390);
    ASSERT_NE(Log(), nullptr);
    EXPECT_STREQ(Log()->Text(), "Welcome aboard.\n");
    EXPECT_EQ(Log()->givenRect.top, 396);
}

}  // namespace
