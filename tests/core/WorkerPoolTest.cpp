// Tests of WorkerPool: every index of a job is worked exactly once, by one
// thread or many; a started job goes on while the caller works and is done
// once Wait returns; a new job, and the pool's end, wait for the one in hand.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/WorkerPool.h"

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

}  // namespace
