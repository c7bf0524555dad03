// IdleSignalTest.cpp: the idle answer of a scripted run: when a request is
// answered, and what it brings in first.
#include "widgets/IdleSignal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/IdleRequests.h"

namespace {

int gSyncs = 0;
void CountSync()
{
    ++gSyncs;
}

// The pipe, the answers and the reports of tests/support/IdleRequests.h,
// with the display's input sync counted.
class IdleSignalTest : public testing::Test {
protected:
    void SetUp() override
    {
        gSyncs = 0;
        ASSERT_TRUE(requests_.Opened()) << requests_.Why();
    }
    void Ask(const std::string& line) { requests_.Ask(line); }
    std::string Answers() const { return requests_.Answers(); }
    std::string Errors() const { return requests_.Errors(); }

    IdleRequests requests_{&CountSync};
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

// A device that put its read off (the mouse reads at most every 16 ms) may
// have input waiting: its pass counts for nothing, as if input was taken.
TEST_F(IdleSignalTest, APassWhoseInputReadWasPutOffCountsForNothing)
{
    Ask("idle 3");
    IdleSignal::ScreenShown();
    for (int pass = 0; pass < 2; ++pass) {
        IdleSignal::InputPutOff();
        IdleSignal::NothingWaiting();
        IdleSignal::ScreenShown();
    }
    EXPECT_EQ(Answers(), "");
    IdleSignal::NothingWaiting();   // the read was made and found nothing
    IdleSignal::ScreenShown();
    IdleSignal::NothingWaiting();
    IdleSignal::ScreenShown();
    EXPECT_EQ(Answers(), "idle 3\n");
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
    const std::string errors = Errors();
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
