// IdleSignalTest.cpp: the idle answer of a scripted run: when a request is
// answered, and what it brings in first.
#include "widgets/IdleSignal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int gSyncs = 0;
void CountSync()
{
    ++gSyncs;
}

// The pipe as a file the test appends its requests to; the answers and the
// reports caught in files of their own.
class IdleSignalTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("idle-signal-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
        pipe_ = (folder_ / "pipe").string();
        std::ofstream(pipe_).close();
        answers_ = std::tmpfile();
        errors_ = std::tmpfile();
        IdleSignal::SetStreams(answers_, errors_);
        gSyncs = 0;
        previousSync_ = IdleSignal::SetInputSync(&CountSync);
        std::string why;
        ASSERT_TRUE(IdleSignal::Open(pipe_, why)) << why;
    }
    void TearDown() override
    {
        IdleSignal::Close();
        IdleSignal::SetInputSync(previousSync_);
        IdleSignal::SetStreams(nullptr, nullptr);
        std::fclose(answers_);
        std::fclose(errors_);
        std::filesystem::remove_all(folder_);
    }
    void Ask(const std::string& line) { std::ofstream(pipe_, std::ios::app) << line << "\n"; }
    static std::string Text(std::FILE* file)
    {
        std::fflush(file);
        std::rewind(file);
        std::string text;
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            text += static_cast<char>(c);
        return text;
    }
    std::string Answers() { return Text(answers_); }

    std::filesystem::path folder_;
    std::string pipe_;
    std::FILE* answers_ = nullptr;
    std::FILE* errors_ = nullptr;
    IdleSignal::InputSync previousSync_ = nullptr;
};

}  // namespace

// The main loop's pass: its wait, then the refresh.
TEST_F(IdleSignalTest, AnswersAfterTwoQuietPassesEachShownAndBringsInTheInputFirst)
{
    Ask("idle 7");
    IdleSignal::NothingWaiting();   // a pass before the request was read counts for nothing
    IdleSignal::ScreenShown();      // the request read: the display's input brought in
    EXPECT_EQ(gSyncs, 1);
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(Answers(), "");       // the game's step after the refresh may still post
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(Answers(), "idle 7\n");
    EXPECT_TRUE(IdleSignal::Waiting().empty());
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(Answers(), "idle 7\n");   // answered once
}

TEST_F(IdleSignalTest, InputTakenMeanwhileStartsTheWaitOver)
{
    Ask("idle a-1");
    IdleSignal::ScreenShown();
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    IdleSignal::InputTaken();       // the click the sync brought in
    IdleSignal::ScreenShown();
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(Answers(), "");
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(Answers(), "idle a-1\n");
}

TEST_F(IdleSignalTest, ARequestComingDuringTheWaitIsAnsweredWithTheOneBeforeIt)
{
    Ask("idle 1");
    IdleSignal::ScreenShown();
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    Ask("idle 2");                  // its input is brought in too: the wait starts over
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(gSyncs, 2);
    EXPECT_EQ(Answers(), "");
    for (int pass = 0; pass < 2; ++pass) {
        IdleSignal::NothingWaiting();
        IdleSignal::ScreenShown();
    }
    EXPECT_EQ(Answers(), "idle 1\nidle 2\n");
}

TEST_F(IdleSignalTest, ALineNotUnderstoodIsReportedAndDropped)
{
    const char* const lines[] = {"idle", "idle two words", "run 5", "idle a;b"};
    for (const char* line : lines)
        Ask(line);
    Ask("   ");
    IdleSignal::ScreenShown();
    EXPECT_TRUE(IdleSignal::Waiting().empty());
    EXPECT_EQ(gSyncs, 0);
    const std::string errors = Text(errors_);
    for (const char* line : lines)
        EXPECT_NE(errors.find(std::string("--idle-pipe: unknown line \"") + line + "\""), std::string::npos) << line;
}

TEST(IdleSignalClosed, NothingIsReadOrAnsweredWithoutAPipe)
{
    IdleSignal::Close();
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_FALSE(IdleSignal::IsOpen());
    EXPECT_TRUE(IdleSignal::Waiting().empty());
    std::string why;
    EXPECT_FALSE(IdleSignal::Open("/nonexistent-folder/idle", why));
    EXPECT_NE(why.find("/nonexistent-folder/idle"), std::string::npos);
}
