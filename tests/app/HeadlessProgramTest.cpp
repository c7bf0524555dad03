// HeadlessProgramTest.cpp: main with "--headless" over a saved file of a
// small world: the run, its summary, the save at the end, exit code 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramMain.h"
#include "core/AllocationCheck.h"
#include "core/ResourceLoader.h"
#include "core/StreamFields.h"
#include "missions/VictoryCheckEvent.h"
#include "simulation/ScenarioFileWorld.h"
#include "simulation/StartupCalls.h"
#include "RunProgramCaptured.h"

namespace {

// Passes the first `limit` bytes on to the file, then fails every write.
class CutBuffer : public std::streambuf {
public:
    CutBuffer(std::streambuf& file, size_t limit) : file_(file), left_(limit) {}

protected:
    int_type overflow(int_type c) override
    {
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override
    {
        const std::streamsize passed = std::min<std::streamsize>(n, static_cast<std::streamsize>(left_));
        file_.sputn(s, passed);
        left_ -= static_cast<size_t>(passed);
        return passed;
    }
    int sync() override { return file_.pubsync(); }

private:
    std::streambuf& file_;
    size_t left_;
};

// An event of a code no class has, as a damaged file would hold one.
class UnknownCodeEvent : public Event {
public:
    bool HandleEvent() override { return false; }
    bool Load(std::istream&) override { return false; }
    void Save(std::ostream& out) const override
    {
        SaveField(out, uint8_t{0xFE});
        SaveField(out, uint32_t{600});
    }
};

class HeadlessProgramTest : public scenarioworld::ScenarioFileWorld {
protected:
    void SetUp() override
    {
        ScenarioFileWorld::SetUp();
        savedCalls = GetStartupCalls();
        const std::string data = TESSARN_DATA_DIR;
        scenarioworld::WriteBytes("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + data +
                                                      "/RESOURCE\nAnnexDir " + data + "/ANNEX/\nMapDir " + data +
                                                      "/MAPS/\n");
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        SetStartupCalls(savedCalls);
        delete TheResourceLoader;
        TheResourceLoader = nullptr;
        ScenarioFileWorld::TearDown();
    }

    // main over the arguments after the program name, with its standard
    // output in console.
    int Main(std::vector<std::string> arguments)
    {
        return RunProgramCaptured(std::move(arguments), console);
    }

    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(console);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    StartupCalls savedCalls;
    std::string console;
};

TEST_F(HeadlessProgramTest, RunsTheFilePrintsTheSummarySavesAndEndsWith0)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();   // the program builds its own

    ASSERT_EQ(Main({"--headless", "--unpaced", "--game-time=120", "--seed=7", "--save=end.sav", "start.sav"}),
              ExitCode::NORMAL)
        << console;
    const std::vector<std::string> lines = Lines();
    ASSERT_GE(lines.size(), 9u) << console;
    const std::vector<std::string> summary(lines.end() - 9, lines.end());
    EXPECT_EQ(summary[0], "scenario: start.sav");
    EXPECT_EQ(summary[1], "game time: 0 -> 120");
    EXPECT_EQ(summary[2], "compression: 1800 unpaced");
    EXPECT_EQ(summary[5].rfind("events handled: ", 0), 0u);
    EXPECT_EQ(summary[7].rfind("side 1 Blue: units 2 -> 2, weapons 0 -> 0, lost 0, contacts ", 0), 0u);
    EXPECT_EQ(summary[8].rfind("side 2 Red: units 1 -> 1, weapons 0 -> 0, lost 0, contacts ", 0), 0u);
    EXPECT_EQ(gArena, nullptr);   // shut down

    // The game saved at the end opens at the time the run reached.
    gAdmin = new ScenarioAdmin;
    ASSERT_EQ(::BuildWorld(), ExitCode::NORMAL);
    ASSERT_TRUE(LoadScenarioFile("end.sav"));
    EXPECT_EQ(gArena->GetGameTime().Get(), 120u);
}

TEST_F(HeadlessProgramTest, ASaveThatFailsEndsWith1AfterTheSummary)
{
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "--game-time=15", "--save=no/such/folder/end.sav", "start.sav"}),
              ExitCode::START_FAILED);
    EXPECT_NE(console.find("game time: 0 -> 15"), std::string::npos) << console;
    EXPECT_NE(console.find("The game could not be saved to \"no/such/folder/end.sav\".\n"
                           "no/such/folder/.end.sav.saving: No such file or directory\n"),
              std::string::npos)
        << console;
}

// A stream that fails in the arena section, at or before the victory check's
// record, as a disk filling there does: the run used to end with the
// record's fatal report and exit code 100, leaving the temporary behind.
TEST_F(HeadlessProgramTest, ASaveFailingInARecordEndsWith1WithTheCause)
{
    auto* check = new VictoryCheckEvent;
    check->SetDueTime(0x0BADF00D);
    gArena->Queue().Add(check);
    ASSERT_TRUE(SaveScenarioFile("start.sav"));
    const std::string bytes = scenarioworld::ReadBytes("start.sav");
    const size_t checkAt = bytes.find(std::string("\x4A\x0D\xF0\xAD\x0B", 5));
    ASSERT_NE(checkAt, std::string::npos);
    ShutdownWorld();
    SetSaveStreamFilter([checkAt](std::streambuf& file) -> std::unique_ptr<std::streambuf> {
        return std::make_unique<CutBuffer>(file, checkAt + 2);
    });
    const int code = Main({"--headless", "--unpaced", "--game-time=15", "--save=end.sav", "start.sav"});
    SetSaveStreamFilter(nullptr);
    EXPECT_EQ(code, ExitCode::START_FAILED) << console;
    // The run moves the record a little; the cut lands in it or before it,
    // in the arena section, where the record's fatal report was reached.
    const std::string report = "The game could not be saved to \"end.sav\".\n";
    const size_t at = console.find(report);
    ASSERT_NE(at, std::string::npos) << console;
    const std::string cause = console.substr(at + report.size(), console.find('\n', at + report.size()) - at - report.size());
    EXPECT_TRUE(cause == "the arena section could not be written" || cause.rfind("VictoryCheckEvent::Save", 0) == 0)
        << cause;
    EXPECT_EQ(console.find("Fatal Error"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(ScenarioSaveTemporary("end.sav")));
    EXPECT_FALSE(std::filesystem::exists("end.sav"));
}

TEST_F(HeadlessProgramTest, AMissingFileEndsWith1WithTheSystemText)
{
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "absent.sav"}), ExitCode::START_FAILED);
    EXPECT_NE(console.find("The scenario or saved game \"absent.sav\" could not be opened.\n"
                           "absent.sav: No such file or directory\n"),
              std::string::npos)
        << console;
}

TEST_F(HeadlessProgramTest, AFatalReportWhileTheFileLoadsRefusesItWith1Not100)
{
    gArena->Queue().Add(new UnknownCodeEvent);
    ASSERT_TRUE(SaveScenarioFile("damaged.sav"));
    ShutdownWorld();
    EXPECT_EQ(Main({"--headless", "--unpaced", "damaged.sav"}), ExitCode::START_FAILED);
    EXPECT_NE(console.find("The scenario or saved game \"damaged.sav\" could not be opened.\n"
                           "the arena section (from byte "),
              std::string::npos)
        << console;
    EXPECT_NE(console.find(") was refused: Attempted to Load Unknown Event!\n"), std::string::npos) << console;
    EXPECT_EQ(console.find("Fatal Error.  Unable to continue.  Sorry."), std::string::npos);
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_NE(reports.errors[0].find("Attempted to Load Unknown Event!"), std::string::npos) << reports.errors[0];
}

}  // namespace
