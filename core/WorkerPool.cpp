// WorkerPool.cpp: the waiting threads and the hand-over of a job's indices.
#include "core/WorkerPool.h"

#include <pthread.h>
#include <signal.h>

#include <system_error>
#include <utility>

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
    std::unique_lock<std::mutex> guard(lock);
    settled.wait(guard, [this] { return working == 0; });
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

void WorkerPool::Work()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> guard(lock);
            wake.wait(guard, [&] { return closing || round != seen; });
            if (closing)
                return;
            seen = round;
        }
        TakeIndices();
        bool last = false;
        {
            std::lock_guard<std::mutex> guard(lock);
            last = --working == 0;
        }
        if (last)
            settled.notify_one();
    }
}
