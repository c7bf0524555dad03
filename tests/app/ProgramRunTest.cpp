// ProgramRunTest.cpp: main from the command line to its exit code, in a
// scratch folder with the start-up calls faked: the switch table, the
// version and the run without a screen (a start with one: WindowedStartTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramMain.h"
#include "RunProgramCaptured.h"
#include "bridge/InterfaceState.h"
#include "bridge/sndlink.h"
#include "core/AllocationCheck.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "simulation/Arena.h"
#include "support/StartupScene.h"

namespace {

class ProgramRunTest : public StartupScene {
protected:
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        ShutdownWorld();
        sndlink::SetSoundFlags(0);
        CoreCallsSeam().SetMember(&CoreCalls::playSound, nullptr);
        ResetArenaStepState();
        StartupScene::TearDown();
    }

    // main over the arguments after the program name: its exit code, with
    // standard output in console.
    int Main(std::vector<std::string> arguments)
    {
        return RunProgramThrough(std::move(arguments), nullptr,
                                 [this](const std::function<void()>& step) { return Run(step); });
    }

    std::string IniPath() const { return tree.root + "/tessarn3.ini"; }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    bool Logged(const std::string& call) const
    {
        for (const std::string& entry : log) {
            if (entry.rfind(call, 0) == 0)
                return true;
        }
        return false;
    }
};

TEST_F(ProgramRunTest, UsageWithVersionPrintsTheSwitchTableOnlyAndMakesNoIniFile)
{
    EXPECT_EQ(Main({"-?", "-V"}), ExitCode::USAGE);
    EXPECT_EQ(ConsoleLines().size(), 10u);
    EXPECT_EQ(console.find("Version"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
    EXPECT_TRUE(log.empty());
}

TEST_F(ProgramRunTest, VersionPrintsOneLineAndLeavesTheIniFileAlone)
{
    const std::string ini = "[Tessarn3]\nSVGAMode 105\n";
    tree.File("tessarn3.ini", ini);
    const auto stamp = std::filesystem::last_write_time(IniPath());
    EXPECT_EQ(Main({"-V"}), ExitCode::VERSION);
    EXPECT_EQ(console, "Version: 3.6.3.0\n");
    EXPECT_EQ(Read(IniPath()), ini);
    EXPECT_EQ(std::filesystem::last_write_time(IniPath()), stamp);
    EXPECT_TRUE(log.empty());
}

TEST_F(ProgramRunTest, HeadlessWithoutAFileEndsWith1WithoutAllegroOrPalette)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nPalette pal.bin\n");
    tree.File("pal.bin", std::string(1024, '\0'));
    EXPECT_EQ(Main({"--headless"}), ExitCode::START_FAILED);
    EXPECT_NE(console.find("No scenario or saved game was named on the command line."), std::string::npos);
    EXPECT_FALSE(Logged("startAllegro"));
    EXPECT_FALSE(Logged("keyboard"));
    EXPECT_FALSE(Logged("mouse"));
    EXPECT_FALSE(Logged("loadPalette"));
    EXPECT_FALSE(Logged("sound"));
    EXPECT_EQ(gArena, nullptr);   // shut down
}

TEST_F(ProgramRunTest, SoundKeySetsTheFlagsAndAHeadlessRunStaysSilent)
{
    tree.File("tessarn3.ini", "[Tessarn3]\nSound 5\n");
    EXPECT_EQ(Main({"--headless"}), ExitCode::START_FAILED);
    EXPECT_EQ(sndlink::TestSoundFlags(0xFF), 5);
    const SoundPlayer player = CoreCallsSeam().SetMember(&CoreCalls::playSound, nullptr);
    EXPECT_NE(player, nullptr);   // the sound manager's play is installed ...
    CoreCallsSeam().SetMember(&CoreCalls::playSound, player);
    EXPECT_FALSE(sndlink::PlaySound(0x7000C));   // ... but no sound manager was built
}

// The message mask starts from the INI key, without the kinds of message box
// that the game options dialog turned off in an earlier run (their files in
// the options folder), which used to come back at every start.
TEST_F(ProgramRunTest, TheMessageMaskStartsFromTheIniKeyWithoutTheBoxesTurnedOff)
{
    struct Case {
        const char* ini;
        const char* optOut;   // a file in the options folder, or null
        uint16_t mask;
    };
    const Case cases[] = {
        {"[Tessarn3]\nExecutiveOfficerBoxAppears 20\n", nullptr, 0x14},
        {"[Tessarn3]\n", nullptr, 0xFFFF},   // the key missing: every class
        {"[Tessarn3]\nExecutiveOfficerBoxAppears 20\n", "options/NoNewContactsBox.opt", 0x10},
        {"[Tessarn3]\n", "options/NoContactChangeBox.opt", 0xFF77},
    };
    const uint16_t previous = gMessageMask;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        std::filesystem::remove_all(tree.root + "/options");
        if (c.optOut != nullptr)
            tree.File(c.optOut);
        gMessageMask = 0x1234;
        tree.File("tessarn3.ini", c.ini);
        EXPECT_EQ(Main({"--headless"}), ExitCode::START_FAILED);
        EXPECT_EQ(gMessageMask, c.mask);
    }
    gMessageMask = previous;
}

TEST_F(ProgramRunTest, HeadlessWithAMissingOrRefusedFileEndsWith1)
{
    tree.File("tessarn3.ini", "[Tessarn3]\n");
    tree.File("junk.scn", "not a scenario");
    for (const char* name : {"missing.scn", "junk.scn"}) {
        EXPECT_EQ(Main({"--headless", "--unpaced", name}), ExitCode::START_FAILED) << name;
        EXPECT_NE(console.find(std::string("The scenario or saved game \"") + name + "\" could not be opened."),
                  std::string::npos)
            << console;
    }
}

// Without an INI file start-up prompts twice (the file is made from the
// template; the template is missing too): a headless run used to wait for
// a key at each, on a terminal for ever.
TEST_F(ProgramRunTest, AHeadlessRunNeverWaitsForAKey)
{
    // The start-up exit ends the run before main puts its reports back.
    CoreCalls calls = CoreCallsSeam().Get();
    calls.fatal = nullptr;
    calls.error = nullptr;
    calls.post = nullptr;
    {
        const Seam<CoreCalls>::Override reports(CoreCallsSeam(), calls);
        EXPECT_EQ(Main({"--headless", "demo.scn"}), ExitCode::START_FAILED);
    }
    EXPECT_NE(console.find("Hit any key to continue."), std::string::npos) << console;
    EXPECT_NE(console.find("Hit any key to exit"), std::string::npos) << console;
    EXPECT_FALSE(Logged("waitKey"));   // the fake console wait of this scene
}

// A headless run writes the user options' lines of the message log, as every
// other, only with --verbose. They used to come always, RunInWindow's among
// them, of no use without a window.
TEST_F(ProgramRunTest, UserOptionsOfAHeadlessRunAreAnnouncedOnlyWithVerbose)
{
    tree.File("tessarn3.ini", "[Tessarn3]\n");
    tree.File("options/RunInWindow.opt");
    tree.File("options/UseNukes.opt");
    EXPECT_EQ(Main({"--headless"}), ExitCode::START_FAILED);
    EXPECT_EQ(console.find("User Option"), std::string::npos) << console;
    EXPECT_EQ(Main({"--headless", "--verbose"}), ExitCode::START_FAILED);
    EXPECT_NE(console.find("User Option 'RunInWindow' is on.\nUser Option 'UseNukes' is on.\n"), std::string::npos)
        << console;
}

TEST_F(ProgramRunTest, AHeadlessRunPutsTheFatalReportBackWhenItEnds)
{
    tree.File("tessarn3.ini", "[Tessarn3]\n");
    EXPECT_EQ(Main({"--headless"}), ExitCode::START_FAILED);
    // Back to standard output: the report returns instead of ending the program.
    EXPECT_EQ(Run([] { FatalError("after the run"); }), -1);
    EXPECT_EQ(console, "after the run\n");
}

}  // namespace
