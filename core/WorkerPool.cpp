// WorkerPool.cpp: the waiting threads and the hand-over of a job's indices.
#include "core/WorkerPool.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

#include "core/ErrorReport.h"

namespace {

// The pool whose started thread this is; null on every other thread.
thread_local WorkerPool* tOwnPool = nullptr;

}  // namespace

WorkerPool::WorkerPool(unsigned threads)
{
    // The workers start with every signal blocked, so that a signal sent to
    // the process (a stop asked with Ctrl-C) goes to the threads that wait
    // for it, never to a worker.
    sigset_t all;
    sigset_t kept;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &kept);
    // A thread the system refuses leaves the pool smaller; with none, the
    // caller works every job alone.
    for (unsigned i = 1; i < threads; ++i) {
        try {
            workers.emplace_back([this] { Work(); });
        } catch (const std::system_error&) {
            break;
        }
        pthread_setname_np(workers.back().native_handle(), "tessarn-worker");
    }
    pthread_sigmask(SIG_SETMASK, &kept, nullptr);
}

WorkerPool::~WorkerPool()
{
    Wait();
    {
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    wake.notify_all();
    for (std::thread& worker : workers)
        worker.join();
}

void WorkerPool::Start(size_t indices, std::function<void(size_t)> work)
{
    Wait();
    {
        std::lock_guard<std::mutex> guard(lock);
        job = std::move(work);
        count = indices;
        next = 0;
        working = static_cast<unsigned>(workers.size());
        ++round;
    }
    if (!workers.empty())
        wake.notify_all();
}

void WorkerPool::Wait()
{
    TakeIndices();
    {
        std::unique_lock<std::mutex> guard(lock);
        settled.wait(guard, [this] { return working == 0; });
    }
    RaiseHeldFailures();
}

void WorkerPool::Run(size_t indices, std::function<void(size_t)> work)
{
    Start(indices, std::move(work));
    Wait();
}

// Takes the current job's indices one at a time until none is left. The
// jobs this pool runs take tens of microseconds an index or more, so one
// lock for the hand-over is never what they wait on.
void WorkerPool::TakeIndices()
{
    for (;;) {
        size_t index = 0;
        {
            std::lock_guard<std::mutex> guard(lock);
            if (next >= count)
                return;
            index = next++;
        }
        job(index);
    }
}

// A started thread's share: as TakeIndices, but a failed allocation ends
// the share, noted for the waiting thread, in place of ending the thread
// (and with it the program); the indices left are the others' to take.
void WorkerPool::TakeIndicesOnWorker()
{
    try {
        TakeIndices();
    } catch (const std::bad_alloc&) {
        std::lock_guard<std::mutex> guard(lock);
        allocationFailed = true;
    }
}

// The waiting thread, every started thread idle: what they kept of the job,
// raised here as this thread's own and forgotten.
void WorkerPool::RaiseHeldFailures()
{
    bool allocation = false;
    bool fatal = false;
    std::array<char, HELD_TEXT_ROOM> text{};
    {
        std::lock_guard<std::mutex> guard(lock);
        allocation = allocationFailed;
        fatal = fatalHeld;
        text = fatalText;
        allocationFailed = false;
        fatalHeld = false;
    }
    if (allocation) {
        // What the allocator does on this thread when memory runs out: the
        // handler frees what it can, or ends the program. The cut-short work
        // cannot be tried again, so a handler that returns leaves the fatal.
        const std::new_handler handler = std::get_new_handler();
        if (handler != nullptr)
            handler();
        FatalError("Out of memory.  Quit now.");
    }
    if (fatal)
        FatalError(text.data());
}

bool WorkerPool::HoldFatalReport(const char* text)
{
    WorkerPool* const pool = tOwnPool;
    if (pool == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(pool->lock);
    if (!pool->fatalHeld) {
        pool->fatalHeld = true;
        const char* const kept = text != nullptr ? text : "";
        const size_t length = std::min(std::strlen(kept), HELD_TEXT_ROOM - 1);
        std::memcpy(pool->fatalText.data(), kept, length);
        pool->fatalText[length] = '\0';
    }
    return true;
}

bool WorkerPool::HoldFailedAllocation()
{
    WorkerPool* const pool = tOwnPool;
    if (pool == nullptr)
        return false;
    std::lock_guard<std::mutex> guard(pool->lock);
    pool->allocationFailed = true;
    return true;
}

void WorkerPool::Work()
{
    tOwnPool = this;
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [&] { return closing || round != seen; });
            if (closing)
                return;
            seen = round;
        }
        TakeIndicesOnWorker();
        bool last = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            last = --working == 0;
        }
        if (last)
            settled.notify_one();
    }
}
