// StopSignalTest.cpp: SIGINT and SIGTERM caught as a request to stop, the
// second signal ending the program, the earlier handlers put back.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/StopSignal.h"

using namespace platform;

namespace {

volatile std::sig_atomic_t gEarlierHandlerSaw = 0;

extern "C" void EarlierHandler(int number)
{
    gEarlierHandlerSaw = number;
}

TEST(StopSignalTest, EachSignalIsNotedAsARequestToStop)
{
    for (const int number : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(number);
        ClearStopRequest();
        StopSignalCatch catcher;
        EXPECT_FALSE(StopRequested());
        ASSERT_EQ(raise(number), 0);
        EXPECT_TRUE(StopRequested());
        EXPECT_EQ(StopSignalNumber(), number);
    }
    ClearStopRequest();
    EXPECT_FALSE(StopRequested());
    EXPECT_EQ(StopSignalNumber(), 0);
}

TEST(StopSignalTest, TheEarlierHandlersComeBack)
{
    struct sigaction earlier {};
    earlier.sa_handler = &EarlierHandler;
    sigemptyset(&earlier.sa_mask);
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGTERM, &earlier, &saved), 0);
    {
        StopSignalCatch catcher;
    }
    gEarlierHandlerSaw = 0;
    ASSERT_EQ(raise(SIGTERM), 0);
    EXPECT_EQ(gEarlierHandlerSaw, SIGTERM);
    EXPECT_FALSE(StopRequested());
    sigaction(SIGTERM, &saved, nullptr);
}

// A run that does not look at the request still ends at the second Ctrl-C.
TEST(StopSignalTest, TheSecondSignalEndsTheProgram)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        StopSignalCatch catcher;
        raise(SIGINT);
        if (!StopRequested())
            _exit(3);
        raise(SIGINT);
        _exit(4);   // not reached when the default action ended the program
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
}

}  // namespace
