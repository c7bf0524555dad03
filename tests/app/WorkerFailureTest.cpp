// WorkerFailureTest.cpp: a fatal report or a failed allocation on one of the
// pair pass's worker threads ends the program from the main thread, with the
// report's text and exit code, where the program's exit used to wait for
// the very worker that was ending it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <future>
#include <new>

#include "app/ProgramMain.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/WorkerPool.h"
#include "engagement/PairGeometry.h"
#include "simulation/HeadlessRun.h"
#include "support/FailedAllocation.h"

namespace {

// Runs `fail` on a worker of the pass's pool (the pool whose closing the
// program's exit waits for), then waits for the job as a pass step does.
void FailOnAPassWorker(void (*fail)())
{
    std::fflush(stdout);
    dup2(STDERR_FILENO, STDOUT_FILENO);   // the reports' lines, where the check reads
    PairGeometry::SetThreadCount(2);
    WorkerPool* const pool = PairGeometry::IdlePool();
    if (pool == nullptr)
        std::exit(99);
    std::promise<void> begun;
    pool->Start(1, [&](size_t) {
        begun.set_value();
        fail();
    });
    begun.get_future().wait();
    pool->Wait();
    std::exit(98);   // the failure was not raised
}

TEST(WorkerFailureDeathTest, AFatalReportOnAWorkerEndsTheRunWithCode100)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallHeadlessReports(false);
            FailOnAPassWorker([] { FatalError("Unit list damaged."); });
        },
        testing::ExitedWithCode(FATAL_EXIT_CODE), "Unit list damaged.\nFatal Error.  Unable to continue.  Sorry.");
}

TEST(WorkerFailureDeathTest, AFailedAllocationOnAWorkerEndsTheRunWithCode1)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            InstallOutOfMemoryHandler(&PurgeResourceCache, &OutOfMemoryExit);
            FailOnAPassWorker(&FailAllocation);
        },
        testing::ExitedWithCode(1), "OUT OF MEMORY - TESSARN2 TERMINATED");
}

}  // namespace
