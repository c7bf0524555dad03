// WindowedStartTest.cpp: a start with a screen, from the command line to the
// exit code, on a memory screen with a scripted mouse and keyboard: no mouse
// ends it with 5, a refused display with 6, a missing start-up palette leaves
// the screen black with one line; the stand-in main window's F12 (Ctrl-F12
// from the message log in front) stops and restarts the clock of a loaded
// scenario, and Alt-X with Enter on its confirmation quits with 0, the
// palette file written; a stop signal ends the run with 130 or 143 after the
// same shutdown.
#include <gtest/gtest.h>

#include <allegro.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramMain.h"
#include "RunProgramCaptured.h"
#include "WindowedScene.h"
#include "bridge/PlayerSide.h"
#include "bridge/WindowCalls.h"
#include "bridge/sndlink.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/Scen2ui.h"
#include "simulation/Arena.h"
#include "simulation/StartupCalls.h"
#include "support/MemoryScreen.h"
#include "support/ScriptedInput.h"
#include "support/ScriptedMouse.h"
#include "support/StartupScene.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_WIDGET.h"
#include "windows/Interface.h"
#include "windows/PaletteFile.h"
#include "windows/WindowsFills.h"

namespace {

const std::string DATA = TESSARN_DATA_DIR;

// Keys handed out one at a time: the first at once, each further one once
// the clock has changed between standing and running since the key before
// (or after `patience` asks, the main loop asking once a pass), with a note
// of the clock's state as each is handed out.
class StagedKeys : public ScriptedKeys {
public:
    int32_t patience = 20000;
    std::vector<bool> stoppedAtKey;   // IsTimeStopped as each key is handed out

    // The keys ran out and the program went on running: the test then stops
    // it as Ctrl-C does, rather than hanging, and fails (stop.gaveUp).
    OutOfKeysStop stop;

    // Queues a key that is handed out as soon as the one before it was taken,
    // whatever the clock does in between.
    void PressAtOnce(int32_t value, int32_t shifts)
    {
        atOnce_.insert(pressed_ + keys.size());
        Press(value, shifts);
    }

    bool KeyWaiting() override
    {
        if (keys.empty()) {
            stop.OutOfKeys();
            return false;
        }
        if (stoppedAtKey.empty() || atOnce_.count(pressed_) != 0)
            return true;
        return Game2UI2::IsTimeStopped() != stoppedAtKey.back() || ++asked_ >= patience;
    }
    int32_t ReadKey() override
    {
        asked_ = 0;
        ++pressed_;
        stoppedAtKey.push_back(Game2UI2::IsTimeStopped());
        return ScriptedKeys::ReadKey();
    }

private:
    int32_t asked_ = 0;
    size_t pressed_ = 0;          // keys taken so far
    std::set<size_t> atOnce_;     // indexes of the keys that do not wait
};

using WindowedStart = WindowedScene<StagedKeys>;

// Keys handed out at once; once they have run out and the Interface stands,
// a stop signal comes, once, as from another terminal. With `errorBox`, an
// error box is shown first and the signal comes while it waits for its
// close. A wait that the signal does not end gets Esc after many more asks
// (the backstop), so that the test fails rather than hangs.
class KeysThenSignal : public ScriptedKeys {
public:
    int signal = SIGINT;
    bool errorBox = false;
    bool raised = false;
    bool backstopUsed = false;

    // Ready for another run: no keys, the signal and the box as given.
    void Reset(int stopSignal, bool withErrorBox)
    {
        keys.clear();
        signal = stopSignal;
        errorBox = withErrorBox;
        raised = false;
        backstopUsed = false;
        boxShown_ = false;
        asksAfterSignal_ = 0;
    }

    bool KeyWaiting() override
    {
        if (!keys.empty())
            return true;
        if (gInterface == nullptr)
            return false;
        if (errorBox && !boxShown_) {
            boxShown_ = true;
            ErrorBox("a damaged record");   // its wait asks for keys again
            return !keys.empty();
        }
        if (!raised) {
            raised = true;
            std::raise(signal);
            return false;
        }
        if (++asksAfterSignal_ == BACKSTOP_ASKS && !backstopUsed) {
            backstopUsed = true;
            Press(KeyValue(KEY_ESC, 0x1B), 0);
            return true;
        }
        return false;
    }

private:
    static constexpr int32_t BACKSTOP_ASKS = 20000;
    bool boxShown_ = false;
    int32_t asksAfterSignal_ = 0;
};

using WindowedStop = WindowedScene<KeysThenSignal>;

// SIGINT and SIGTERM end a run with a screen as they end a headless run, after
// the same shutdown (the palette file written): with 130 and 143, also when
// the signal comes while an error box waits for its close. The code used to
// be 0, and the box's wait for the event behind its close went on until an
// event came.
TEST_F(WindowedStop, AStopSignalEndsTheRunWith130Or143AfterItsShutdown)
{
    struct Row {
        int signal;
        bool errorBox;
        int code;
    };
    const Row rows[] = {
        {SIGINT, false, ExitCode::INTERRUPTED},
        {SIGTERM, false, ExitCode::TERMINATED},
        {SIGINT, true, ExitCode::INTERRUPTED},
        {SIGTERM, true, ExitCode::TERMINATED},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "signal " << row.signal << (row.errorBox ? ", error box" : ""));
        tree.File("tessarn3.ini", "[Tessarn3]\nPalette end.pal\n");
        std::filesystem::remove(tree.root + "/end.pal");
        keys.Reset(row.signal, row.errorBox);
        EXPECT_EQ(Main({"-T"}), row.code) << console;
        EXPECT_TRUE(keys.raised);
        EXPECT_FALSE(keys.backstopUsed) << "the signal did not end the wait";
        EXPECT_TRUE(std::filesystem::exists(tree.root + "/end.pal"));   // written at the end
        EXPECT_EQ(gInterface, nullptr);                                   // shut down
    }
}

TEST_F(WindowedStart, NoMouseEndsWith5AfterItsTwoLines)
{
    tree.File("tessarn3.ini", "[Tessarn3]\n");
    mouse.present = false;
    mouse.installWorks = false;
    EXPECT_EQ(Main({"-T"}), ExitCode::NO_MOUSE);
    EXPECT_NE(console.find("A mouse was not detected on this system.\n"
                           "A MicroSoft compatible mouse driver is required to play Tessarn3.\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(gInterface, nullptr);
}

TEST_F(WindowedStart, RefusedDisplayEndsWith6AfterItsTwoLines)
{
    tree.File("tessarn3.ini", "[Tessarn3]\n");
    for (const auto& size : {std::pair{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}})
        memory.refused.insert(size);
    EXPECT_EQ(Main({"-T"}), ExitCode::NO_DISPLAY);
    EXPECT_NE(console.find("Display interface could not be created. Please check your\n"
                           "video device driver, or video mode in the INI file.\n"),
              std::string::npos)
        << console;
    EXPECT_EQ(gInterface, nullptr);
}

TEST_F(WindowedStart, MissingStartupPaletteLeavesItBlackAndAltXQuitsWith0)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nPalette start.pal\n");
    keys.Press(KeyValue(KEY_X), KB_ALT_FLAG);
    keys.PressAtOnce(KeyValue(KEY_ENTER), 0);   // the confirmation's OK
    EXPECT_EQ(Main({"-T"}), ExitCode::NORMAL) << console;
    EXPECT_FALSE(keys.stop.gaveUp) << "Alt-X did not quit";
    EXPECT_NE(console.find("The start-up palette (resource 0x10008) is missing or short; the screen starts black."),
              std::string::npos)
        << console;
    for (int entry = 0; entry < 256 * 4; ++entry)
        ASSERT_EQ(gStartupPalette[entry], 0) << entry;
    EXPECT_TRUE(std::filesystem::exists(tree.root + "/start.pal"));   // written at the end
    EXPECT_EQ(gInterface, nullptr);   // shut down
}

// The palette file is the player's own colours: one refused at the start
// (cut inside its second record) is left as it was at the exit, where it
// used to be written over with the built-in colours. (One that was read, or
// none, is written at the exit: the test above.)
TEST_F(WindowedStart, APaletteFileRefusedAtTheStartIsNotWrittenOverAtTheExit)
{
    std::ostringstream whole;
    ASSERT_TRUE(WritePaletteRecords(whole));
    const std::string cut = whole.str().substr(0, COLOUR_RECORD_BYTES + 20);
    tree.File("tessarn3.ini", "[Tessarn3]\nPalette own.pal\n");
    tree.File("own.pal", cut);
    keys.Press(KeyValue(KEY_X), KB_ALT_FLAG);
    keys.PressAtOnce(KeyValue(KEY_ENTER), 0);   // the confirmation's OK
    EXPECT_EQ(Main({"-T"}), ExitCode::NORMAL) << console;
    std::ifstream in(tree.root + "/own.pal", std::ios::binary);
    const std::string now((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(now, cut);
    EXPECT_NE(console.find("own.pal: record 2 of "), std::string::npos) << console;   // the refusal
    EXPECT_NE(console.find("own.pal: refused at the start; left as it was"), std::string::npos) << console;
}

TEST_F(WindowedStart, F12StopsAndRestartsTheClockOfALoadedGameAndAltXQuits)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + DATA + "/RESOURCE\nAnnexDir " + DATA +
                                  "/ANNEX/\nMapDir " + DATA + "/MAPS/\n");
    std::filesystem::copy_file(DATA + "/SCENARIO/still.scn", tree.root + "/still.scn");
    // The message log is in front: Ctrl takes F12 to the main window.
    keys.Press(KeyValue(KEY_F12), KB_CTRL_FLAG);
    keys.Press(KeyValue(KEY_F12), KB_CTRL_FLAG);
    keys.Press(KeyValue(KEY_X), KB_ALT_FLAG);
    keys.PressAtOnce(KeyValue(KEY_ENTER), 0);   // the confirmation's OK
    EXPECT_EQ(Main({"-T", "still.scn"}), ExitCode::NORMAL) << console;
    EXPECT_FALSE(keys.stop.gaveUp) << "Alt-X did not quit";
    // Loaded paused; running after the first F12; stopped after the second.
    EXPECT_EQ(keys.stoppedAtKey, (std::vector<bool>{true, false, true, true}));
}

}  // namespace
