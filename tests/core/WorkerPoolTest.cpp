// Tests of WorkerPool: every index of a job is worked exactly once, by one
// thread or many; a started job goes on while the caller works and is done
// once Wait returns; a new job, and the pool's end, wait for the one in hand;
// a fatal report or a failed allocation on a started thread is raised on the
// thread that waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/AllocationCheck.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/WorkerPool.h"
#include "support/FailedAllocation.h"

namespace {

// Counts how often each index was worked.
struct Tally {
    explicit Tally(size_t count) : calls(count) {}
    std::vector<std::atomic<int>> calls;
    void Expect(size_t count) const
    {
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(calls[i].load(), 1) << "index " << i;
    }
};

TEST(WorkerPool, RunWorksEveryIndexOnceWhateverTheThreads)
{
    for (const unsigned threads : {0u, 1u, 2u, 5u}) {
        SCOPED_TRACE(threads);
        WorkerPool pool(threads);
        EXPECT_EQ(pool.GetThreadCount(), threads == 0 ? 1u : threads);
        for (const size_t count : {size_t{0}, size_t{1}, size_t{7}, size_t{500}}) {
            Tally tally(count);
            pool.Run(count, [&](size_t i) { ++tally.calls[i]; });
            tally.Expect(count);
        }
    }
}

TEST(WorkerPool, AStartedJobGoesOnWhileTheCallerWorksAndIsDoneAfterWait)
{
    WorkerPool pool(3);
    Tally tally(64);
    std::atomic<bool> release{false};
    std::atomic<int> started{0};
    pool.Start(64, [&](size_t i) {
        ++started;
        while (!release.load())
            std::this_thread::yield();
        ++tally.calls[i];
    });
    // The two workers take an index each and hold there: the caller is free.
    while (started.load() < 2)
        std::this_thread::yield();
    EXPECT_EQ(tally.calls[0].load() + tally.calls[1].load(), 0);
    release = true;
    pool.Wait();
    tally.Expect(64);
    pool.Wait();   // nothing in hand: returns at once
}

TEST(WorkerPool, ANewJobAndThePoolsEndWaitForTheJobInHand)
{
    Tally first(40);
    Tally second(40);
    {
        WorkerPool pool(4);
        const auto slow = [&](size_t i) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++first.calls[i];
        };
        pool.Start(40, slow);
        pool.Start(40, [&](size_t i) { ++second.calls[i]; });
        first.Expect(40);
        pool.Start(40, slow);   // the third job: left to the destructor
    }
    for (size_t i = 0; i < 40; ++i)
        EXPECT_EQ(first.calls[i].load(), 2) << "index " << i;
    second.Expect(40);
}

// The fatal reports seen, each with the thread it came on.
struct FatalSeen {
    std::string text;
    std::thread::id thread;
};
std::vector<FatalSeen> gFatalSeen;
void NoteFatal(const char* text)
{
    gFatalSeen.push_back({text, std::this_thread::get_id()});
}

// Runs `fail` as index 0 of a two-index job on the pool's started thread
// (the caller takes no index before the worker has begun), then waits.
// Answers how often each index was worked.
std::vector<int> FailOnTheWorker(const std::function<void()>& fail)
{
    WorkerPool pool(2);
    std::vector<int> calls(2, 0);
    std::promise<void> begun;
    pool.Start(1, [&](size_t) {
        begun.set_value();
        ++calls[0];
        fail();
    });
    begun.get_future().wait();
    pool.Wait();
    pool.Run(1, [&](size_t) { ++calls[1]; });   // the pool still works
    return calls;
}

class WorkerFailureTest : public testing::Test {
protected:
    void SetUp() override
    {
        gFatalSeen.clear();
        CoreCalls calls = CoreCallsSeam().Get();
        calls.fatal = &NoteFatal;
        calls.error = nullptr;
        calls.post = nullptr;
        reports.emplace(CoreCallsSeam(), calls);
    }
    void TearDown() override
    {
        RemoveOutOfMemoryHandler();
        reports.reset();
    }
    std::optional<Seam<CoreCalls>::Override> reports;
};

// It used to reach the handler on the worker, which ends the program there.
TEST_F(WorkerFailureTest, AFatalReportOnAWorkerIsRaisedOnceOnTheWaitingThread)
{
    const std::vector<int> calls = FailOnTheWorker([] {
        FatalError("Unit list damaged.");
        FatalError("A second report is dropped.");
    });
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    ASSERT_EQ(gFatalSeen.size(), 1u);
    EXPECT_EQ(gFatalSeen[0].text, "Unit list damaged.");
    EXPECT_EQ(gFatalSeen[0].thread, std::this_thread::get_id());
}

TEST_F(WorkerFailureTest, ALongFatalTextIsCutToTheRoomKept)
{
    const std::string text(WorkerPool::HELD_TEXT_ROOM + 40, 'x');
    FailOnTheWorker([&] { FatalError(text.c_str()); });
    ASSERT_EQ(gFatalSeen.size(), 1u);
    EXPECT_EQ(gFatalSeen[0].text, text.substr(0, WorkerPool::HELD_TEXT_ROOM - 1));
}

// The purges, each with its thread: the first frees something, so that the
// handler returns; the later free nothing.
std::vector<std::thread::id> gPurgedOn;
bool PurgeOnce()
{
    gPurgedOn.push_back(std::this_thread::get_id());
    return gPurgedOn.size() == 1;
}

// The handler frees something (and so returns): the work cut short is lost,
// which is the fatal out-of-memory report. It used to purge on the worker,
// and the allocation failing again there ended the program.
TEST_F(WorkerFailureTest, AFailedAllocationOnAWorkerIsHandledOnTheWaitingThread)
{
    gPurgedOn.clear();
    InstallOutOfMemoryHandler(&PurgeOnce, nullptr);
    const std::vector<int> calls = FailOnTheWorker([] { FailAllocation(); });
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(gPurgedOn, std::vector<std::thread::id>{std::this_thread::get_id()});
    ASSERT_EQ(gFatalSeen.size(), 1u);
    EXPECT_EQ(gFatalSeen[0].text, "Out of memory.  Quit now.");
    EXPECT_EQ(gFatalSeen[0].thread, std::this_thread::get_id());
}

// A creation that gives null on failure: the worker goes on with its null
// and its allocation check's report; the allocation comes first.
TEST_F(WorkerFailureTest, ANullCreationOnAWorkerGivesTheAllocationThenTheReport)
{
    gPurgedOn.clear();
    InstallOutOfMemoryHandler(&PurgeOnce, nullptr);
    FailOnTheWorker([] {
        void* made = nullptr;
        try {
            FailAllocation();
        } catch (const std::bad_alloc&) {
        }
        AllocationCheck(made);
    });
    EXPECT_EQ(gPurgedOn.size(), 1u);
    ASSERT_EQ(gFatalSeen.size(), 2u);
    EXPECT_EQ(gFatalSeen[0].text, "Out of memory.  Quit now.");
    EXPECT_EQ(gFatalSeen[1].text, "Out of memory.  Quit now.");
}

// Off the pool's threads nothing is held: the report goes to the handler.
TEST_F(WorkerFailureTest, OffThePoolAReportGoesStraightToTheHandler)
{
    EXPECT_FALSE(WorkerPool::HoldFatalReport("x"));
    EXPECT_FALSE(WorkerPool::HoldFailedAllocation());
    FatalError("On the main thread.");
    ASSERT_EQ(gFatalSeen.size(), 1u);
    WorkerPool pool(1);
    pool.Run(1, [](size_t) { FatalError("On the caller's share."); });
    ASSERT_EQ(gFatalSeen.size(), 2u);
    EXPECT_EQ(gFatalSeen[1].text, "On the caller's share.");
}

}  // namespace
