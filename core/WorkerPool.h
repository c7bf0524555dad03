// WorkerPool.h: WorkerPool, a few threads kept waiting to share one job with
// the thread that hands it over. The job runs once for every index of a
// range, the indices taken in rising order by whichever thread is free. The
// caller may wait for the whole job (Run), or go on with its own work while
// the pool works and wait later (Start, then Wait). The model's threaded work
// (the pair geometry, engagement/PairGeometry.h) runs on one such pool.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class WorkerPool {
public:
    // A pool of `threads` threads in all, the caller of Run among them:
    // threads - 1 are started (fewer when the system refuses one); 0 counts
    // as 1 (Run then works alone, and a started job waits for Wait).
    explicit WorkerPool(unsigned threads);
    // Waits for the job in hand, then ends the threads.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The threads that work a job, the caller of Run included.
    unsigned GetThreadCount() const { return static_cast<unsigned>(workers.size()) + 1; }

    // Hands over a job: job(i) is called once for every i below `count`, on
    // the pool's threads, while the caller goes on. The calls may run at once
    // in any mix, so job must write only what its own index owns. A job in
    // hand is waited for first. Start, Wait and Run are called from one
    // thread at a time.
    void Start(size_t count, std::function<void(size_t)> job);
    // Takes the job's indices not yet taken on the calling thread too, then
    // waits until every call has returned. Nothing when no job is in hand.
    void Wait();
    // Start, then Wait.
    void Run(size_t count, std::function<void(size_t)> job);

private:
    void Work();
    void TakeIndices();

    std::vector<std::thread> workers;
    std::mutex lock;
    std::condition_variable wake;     // a job handed over, or the pool closing
    std::condition_variable settled;  // a worker finished its share
    std::function<void(size_t)> job;
    size_t count = 0;
    size_t next = 0;        // the next index to take, under the lock
    unsigned round = 0;     // counts the jobs handed over
    unsigned working = 0;   // workers still on the current job
    bool closing = false;
};
