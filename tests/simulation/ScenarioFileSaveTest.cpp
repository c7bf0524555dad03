// Tests of saving: the old file survives a stream that fails at any byte, a
// writer killed part way and a folder that does not exist; a killed writer's
// temporary goes with the next save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "ScenarioFileWorld.h"
#include "core/CoreCalls.h"
#include "core/FailureCause.h"
#include "missions/VictoryCheckEvent.h"
#include "support/CutBuffer.h"
#include "support/Sanitizers.h"

namespace {

using scenarioworld::ReadBytes;
using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

class SaveFailures : public ScenarioFileWorld {
protected:
    void TearDown() override
    {
        cut.reset();
        ScenarioFileWorld::TearDown();
    }

    // Installs a save filter that passes the first limit bytes (and with
    // kill ends the process at the next); the fixture's end takes it out.
    void CutAfter(size_t limit, bool kill = false)
    {
        cut.reset();
        cut.emplace(limit, kill);
    }

    std::optional<CutSaves> cut;
};

TEST_F(SaveFailures, StreamFailingAtAnyByteKeepsTheOldFile)
{
    const std::string good = SavedBytes("game.sav");
    ASSERT_FALSE(good.empty());
    const std::string temporary = ScenarioSaveTemporary("game.sav");
    for (size_t limit : CutsToTry(good.size())) {
        SCOPED_TRACE(testing::Message() << "fails after " << limit << " bytes");
        CutAfter(limit);
        reports.Clear();
        ASSERT_FALSE(SaveScenarioFile("game.sav"));
        ASSERT_EQ(reports.errors.size(), 1u);
        ASSERT_FALSE(std::filesystem::exists(temporary));
        if (limit % 101 == 0 || limit + 20 > good.size()) {
            ASSERT_TRUE(ReadBytes("game.sav") == good);
        }
    }
    EXPECT_TRUE(ReadBytes("game.sav") == good);
    CutAfter(good.size());             // room for the whole file
    EXPECT_TRUE(SaveScenarioFile("game.sav"));
    EXPECT_TRUE(ReadBytes("game.sav") == good);
}

template <class Write>
size_t SizeOf(Write write)
{
    std::ostringstream out(std::ios::binary);
    write(out);
    return out.str().size();
}

// A disk that fills part way through a save: the save is refused with its
// cause on the error box's second line, the temporary goes, the old file
// stays and the game goes on. A record's Save meeting the failed stream
// used to end the program (the victory check's fatal report).
TEST_F(SaveFailures, FullDiskRefusesTheSaveWithItsCauseAndTheGameGoesOn)
{
    // A victory check with a due time found nowhere else in the file.
    auto* check = new VictoryCheckEvent;
    check->SetDueTime(0x0BADF00D);
    gArena->Queue().Add(check);
    const std::string good = SavedBytes("game.sav");
    ASSERT_FALSE(good.empty());
    const size_t checkAt = good.find(std::string("\x4A\x0D\xF0\xAD\x0B", 5));
    ASSERT_NE(checkAt, std::string::npos);

    const size_t settings = SizeOf([](std::ostream& out) { gAdmin->WriteHeader(out); });
    const size_t map = settings + 5;
    const size_t weather = map + SizeOf([](std::ostream& out) { gMap->Save(out); });
    const size_t arena = weather + SizeOf([](std::ostream& out) { gEnvironment->Save(out); });
    const size_t navigator = arena + SizeOf([](std::ostream& out) { gArena->Save(out); });
    const size_t notes = navigator + SizeOf([](std::ostream& out) { gNavigator->Save(out); });
    const size_t layout = notes + SizeOf([](std::ostream& out) { Scen2ui::SaveOrderOfBattle(out); });
    ASSERT_EQ(layout + SizeOf([](std::ostream& out) { Scen2ui::SaveWindowLayout(out); }), good.size());
    ASSERT_TRUE(checkAt > arena && checkAt < navigator);

    struct Row {
        size_t room;                   // bytes the disk takes
        std::string cause;
    };
    const Row rows[] = {
        {0, "the header section could not be written"},
        {settings + 2, "the settings section could not be written"},
        {map + 1, "the map section could not be written"},
        {weather + 1, "the weather section could not be written"},
        {arena + 1, "the arena section could not be written"},
        {checkAt, "VictoryCheckEvent::Save"},   // the record's own text
        {checkAt + 4, "VictoryCheckEvent::Save"},
        {navigator + 1, "the navigator section could not be written"},
        {notes + 1, "the notes section could not be written"},
        {layout + 1, "the window layout section could not be written"},
        {good.size() - 1, "the window layout section could not be written"},
    };
    const std::string temporary = ScenarioSaveTemporary("game.sav");
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "room for " << r.room << " of " << good.size() << " bytes");
        CutAfter(r.room);
        reports.Clear();
        ASSERT_FALSE(SaveScenarioFile("game.sav"));
        EXPECT_TRUE(reports.fatals.empty());
        EXPECT_EQ(GetFailureCause().rfind(r.cause, 0), 0u) << GetFailureCause();
        ASSERT_EQ(reports.errors.size(), 1u);
        EXPECT_EQ(reports.errors[0], "Scenario not saved: writing game.sav failed; the file is kept as it was.\n"
                                         + GetFailureCause());
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_TRUE(ReadBytes("game.sav") == good);
    }
    // The game went on as it was: with room again it saves the same bytes.
    cut.reset();
    EXPECT_TRUE(SaveScenarioFile("game.sav"));
    EXPECT_TRUE(ReadBytes("game.sav") == good);
}

// A window layout writer that answers false with its stream still good (a
// window whose record could not be written) refuses the save as well.
TEST_F(SaveFailures, LayoutWriterAnsweringFalseKeepsTheOldFile)
{
    const std::string good = SavedBytes("game.sav");
    ASSERT_FALSE(good.empty());
    CoreCalls hooks = CoreCallsSeam().Get();
    hooks.saveWindowLayout = [](std::ostream& out) {
        out.put('\x02');   // part of a record, then the answer false
        return false;
    };
    bool saved = false;
    {
        const Seam<CoreCalls>::Override refusing(CoreCallsSeam(), hooks);
        reports.Clear();
        saved = SaveScenarioFile("game.sav");
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(GetFailureCause().rfind("the window layout section could not be written", 0), 0u)
        << GetFailureCause();
    EXPECT_EQ(reports.errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(ScenarioSaveTemporary("game.sav")));
    EXPECT_TRUE(ReadBytes("game.sav") == good);
}

// A write the system refuses, through the saver's own file writer: the file
// size limit stands in for a full disk. The path asked for and the system's
// text are the cause (it used to name the hidden temporary).
TEST_F(SaveFailures, WriteRefusedBySystemNamesTheFileAndTheSystemText)
{
    const std::string good = SavedBytes("game.sav");
    ASSERT_GT(good.size(), 4096u);
    rlimit previous{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 4096;
    void (*previousSignal)(int) = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    reports.Clear();
    const bool saved = SaveScenarioFile("game.sav");
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousSignal);

    EXPECT_FALSE(saved);
    EXPECT_TRUE(reports.fatals.empty());
    EXPECT_EQ(GetFailureCause(), std::string("game.sav: ") + std::strerror(EFBIG));
    ASSERT_EQ(reports.errors.size(), 1u);
    EXPECT_EQ(reports.errors[0], "Scenario not saved: writing game.sav failed; the file is kept as it was.\n"
                                     + GetFailureCause());
    EXPECT_FALSE(std::filesystem::exists(ScenarioSaveTemporary("game.sav")));
    EXPECT_TRUE(ReadBytes("game.sav") == good);
}

TEST_F(SaveFailures, KilledWriterLeavesTheOldFileAndItsTemporaryGoesNextTime)
{
    const std::string good = SavedBytes("game.sav");
    ASSERT_FALSE(good.empty());
    const std::string temporary = ScenarioSaveTemporary("game.sav");
    for (size_t limit : {size_t{0}, good.size() / 2, good.size() - 1}) {
        SCOPED_TRACE(testing::Message() << "killed after " << limit << " bytes");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            CutAfter(limit, true);
            SaveScenarioFile("game.sav");
            ::_exit(0);                // not reached: the cut kills the writer
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_TRUE(ReadBytes("game.sav") == good);
        ASSERT_TRUE(std::filesystem::exists(temporary));
        EXPECT_EQ(ReadBytes(temporary).size(), limit);

        // The next save of that file clears the temporary away.
        EXPECT_TRUE(SaveScenarioFile("game.sav"));
        EXPECT_FALSE(std::filesystem::exists(temporary));
        EXPECT_TRUE(ReadBytes("game.sav") == good);
    }
}

TEST(SaveTemporary, IsAHiddenNameBesideTheTarget)
{
    const struct {
        const char* target;
        const char* temporary;
    } rows[] = {
        {"game.sav", ".game.sav.saving"},
        {"game", ".game.saving"},
        {"game.tmp", ".game.tmp.saving"},
        {"/no/such/folder/AUTO.SAV", "/no/such/folder/.AUTO.SAV.saving"},
        {"saves\\AUTO.SAV", "saves/.AUTO.SAV.saving"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(ScenarioSaveTemporary(r.target), r.temporary) << r.target;
    }
}

TEST_F(SaveFailures, OtherFilesBesideTheTargetAreLeftAlone)
{
    // Files whose names a save of "game" could take for its own temporary.
    const std::vector<std::string> others = {"game.tmp", "game.sav", "game~", ".game"};
    for (const std::string& other : others)
        WriteBytes(other, "another game: " + other);
    for (int save = 0; save < 2; ++save) {   // the second replaces the first
        ASSERT_TRUE(SaveScenarioFile("game"));
    }
    for (const std::string& other : others) {
        EXPECT_EQ(ReadBytes(other), "another game: " + other);
    }
    EXPECT_FALSE(std::filesystem::exists(ScenarioSaveTemporary("game")));
    EXPECT_FALSE(ReadBytes("game").empty());
}

TEST_F(SaveFailures, FolderThatDoesNotExistShowsTheBoxAndKeepsTheGame)
{
    const std::vector<std::string> before = WorldState();
    reports.Clear();
    EXPECT_FALSE(SaveScenarioFile("nofolder/game.sav"));
    ASSERT_EQ(reports.errors.size(), 1u);
    // The file asked for is named, not the hidden temporary written first.
    EXPECT_EQ(reports.errors[0], "File Stream did not open!  Scenario not saved!\n"
                                 "nofolder/game.sav: No such file or directory");
    EXPECT_FALSE(std::filesystem::exists("nofolder"));
    EXPECT_EQ(WorldState(), before);
}

TEST_F(SaveFailures, NothingToSaveWithoutAWorld)
{
    Navigator* const navigator = gNavigator;
    gNavigator = nullptr;
    reports.Clear();
    EXPECT_FALSE(SaveScenarioFile("game.sav"));
    EXPECT_FALSE(std::filesystem::exists("game.sav"));
    EXPECT_FALSE(std::filesystem::exists(ScenarioSaveTemporary("game.sav")));
    EXPECT_EQ(reports.errors.size(), 1u);
    gNavigator = navigator;
    EXPECT_FALSE(SaveScenarioFile(""));
}

} // namespace
