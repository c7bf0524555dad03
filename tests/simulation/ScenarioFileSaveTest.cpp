// Tests of saving: the old file survives a stream that fails at any byte, a
// writer killed part way and a folder that does not exist; a killed writer's
// temporary goes with the next save.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "ScenarioFileWorld.h"
#include "support/Sanitizers.h"

namespace {

using scenarioworld::ReadBytes;
using scenarioworld::ScenarioFileWorld;
using scenarioworld::WriteBytes;

// Passes the first `limit` bytes on to the file, then fails every write
// (or, with `kill`, ends the process on the spot).
class CutBuffer : public std::streambuf {
public:
    CutBuffer(std::streambuf& file, size_t limit, bool kill) : file_(file), left_(limit), kill_(kill) {}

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
        if (passed < n && kill_) {
            file_.pubsync();           // what was written so far reaches the temporary
            ::raise(SIGKILL);
        }
        return passed;
    }
    int sync() override { return file_.pubsync(); }

private:
    std::streambuf& file_;
    size_t left_;
    bool kill_;
};

class SaveFailures : public ScenarioFileWorld {
protected:
    void TearDown() override
    {
        SetSaveStreamFilter(nullptr);
        ScenarioFileWorld::TearDown();
    }

    static void CutAfter(size_t limit, bool kill = false)
    {
        SetSaveStreamFilter([limit, kill](std::streambuf& file) -> std::unique_ptr<std::streambuf> {
            return std::make_unique<CutBuffer>(file, limit, kill);
        });
    }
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
    EXPECT_EQ(reports.errors[0], "File Stream did not open!  Scenario not saved!\n");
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
