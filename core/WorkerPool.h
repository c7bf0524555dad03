// WorkerPool.h: WorkerPool, a few threads kept waiting to share one job with
// the thread that hands it over. The job runs once for every index of a
// range, the indices taken in rising order by whichever thread is free. The
// caller may wait for the whole job (Run), or go on with its own work while
// the pool works and wait later (Start, then Wait). The model's threaded work
// (the pair geometry, engagement/PairGeometry.h) runs on one such pool.
// A fatal report or a failed allocation on a started thread never ends the
// program there: it is kept, and raised on the waiting thread once the job
// is over (see Wait).
#pragma once

#include <array>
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
    // Then raises on the calling thread what a started thread kept of the
    // job: a failed allocation first, as one of its own that nothing can
    // save (the allocator's new-handler is called, which frees what it can,
    // ends the program or throws std::bad_alloc out of Wait; when it returns,
    // the work the failure cut short is lost, and FatalError reports
    // "Out of memory.  Quit now."), then the first fatal report, through
    // FatalError. Each is raised once.
    void Wait();
    // Start, then Wait.
    void Run(size_t count, std::function<void(size_t)> job);

    // On a started thread of any pool: keeps the text (cut to the first
    // HELD_TEXT_ROOM - 1 bytes) for the waiting thread, unless a report is
    // kept already, and answers true; FatalError then returns to its caller,
    // which goes on with its neutral value. Elsewhere false, and nothing kept.
    static bool HoldFatalReport(const char* text);
    // On a started thread of any pool: notes that an allocation failed, for
    // the waiting thread, and answers true; the allocator's new-handler then
    // fails the allocation at once (a started thread frees nothing and never
    // ends the program). Elsewhere false.
    static bool HoldFailedAllocation();

    static constexpr size_t HELD_TEXT_ROOM = 512;

private:
    void Work();
    void TakeIndices();
    void TakeIndicesOnWorker();
    void RaiseHeldFailures();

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
    // Kept from the started threads, under the lock, until Wait raises them.
    bool allocationFailed = false;
    bool fatalHeld = false;
    std::array<char, HELD_TEXT_ROOM> fatalText{};
};
