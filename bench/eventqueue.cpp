// eventqueue.cpp: the cost of taking events out of the simulation's event
// queue (EventQueue::Remove), which the main loop does often: an order that
// replaces a pending one, a unit that leaves, a path that is cancelled. The
// queue holds 100, 1,000 or 10,000 events; the goal is a removal whose cost
// does not grow with the queue length. And the cost of posting an event
// (gam2arena::PostEvent) into a queue of 20,000: due at once, due soon, and
// due far ahead near the tail; the goal is at most 300 ns a post, the walk
// touching few events from whichever end is nearer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <istream>
#include <ostream>
#include <vector>

#include "core/ArenaState.h"
#include "core/Event.h"
#include "core/EventQueue.h"
#include "core/GameTime.h"
#include "core/gam2arena.h"

namespace {

// An event that does nothing but sit in the queue.
class IdleEvent : public Event {
public:
    bool HandleEvent() override { return false; }
    bool Load(std::istream&) override { return true; }
    void Save(std::ostream&) const override {}
};

// A queue of `count` events due one second apart, from second 1 on, and the
// events in queue order (the queue owns them).
struct FilledQueue {
    EventQueue queue;
    std::vector<Event*> events;

    explicit FilledQueue(int64_t count)
    {
        events.reserve(static_cast<size_t>(count));
        for (int64_t i = 0; i < count; ++i) {
            Event* const event = new IdleEvent();
            event->SetDueTime(GameTime(static_cast<uint32_t>(i + 1)));
            queue.Add(event);
            events.push_back(event);
        }
    }
};

// Takes out an event from anywhere in the queue (a fixed pseudo-random
// sequence of places) and puts it back at the tail, due with the last event,
// so that the queue keeps its length and the put-back costs no walk.
void BM_RemoveAnywhere(benchmark::State& state)
{
    FilledQueue filled(state.range(0));
    const uint32_t count = static_cast<uint32_t>(filled.events.size());
    uint32_t seed = 12345;
    for (auto _ : state) {
        seed = seed * 1664525u + 1013904223u;
        Event* const event = filled.events[(seed >> 8) % count];
        benchmark::DoNotOptimize(filled.queue.Remove(event));
        event->SetDueTime(filled.queue.GetTailTime());
        filled.queue.Add(event);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoveAnywhere)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// Takes the tail out and puts it back: the put-back appends at once, so the
// whole round trip is timed; a removal that walked the chain would pay for
// every event ahead of the tail.
void BM_RemoveAndPutBackTheTail(benchmark::State& state)
{
    FilledQueue filled(state.range(0));
    Event* const tail = filled.events.back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(filled.queue.Remove(tail));
        filled.queue.Add(tail);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RemoveAndPutBackTheTail)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);

// The game clock of the posting benchmarks, and the queue of 20,000 events
// due one a second from the second after it.
constexpr uint32_t POST_NOW = 1000;
constexpr int64_t POST_QUEUE_LENGTH = 20000;
// How many queued events the queue's walk compares to place `event`, just
// placed (due at `due`; the tail time before it was `tailBefore`): none for
// an event due at once or at or after the tail; back from the tail, those
// after it and the one it stopped at; forwards from the last due-at-once
// event (or the head), those before it and the one it stopped at.
int64_t EventsVisited(const EventQueue& queue, const Event* event, uint32_t due, uint32_t tailBefore)
{
    if (due == 0 || due >= tailBefore)
        return 0;
    int64_t visited = 0;
    const uint64_t midpoint = (uint64_t{POST_NOW} + tailBefore) >> 1;
    if (due > midpoint) {
        for (const Event* e = event->GetNext(); e != nullptr; e = e->GetNext())
            ++visited;
        return visited + (event->GetPrev() != nullptr ? 1 : 0);
    }
    const Event* e = queue.GetCursor() != nullptr ? queue.GetCursor() : queue.First();
    for (; e != nullptr && e != event; e = e->GetNext())
        ++visited;
    return visited + (event->GetNext() != nullptr ? 1 : 0);
}

// Posts an event due at `due` through gam2arena::PostEvent into the
// installed queue of 20,000 and takes it out again (EventQueue::Remove, whose
// cost does not grow with the queue: see above), so the queue keeps its
// length; pausing the timer for the removal would cost more than the post.
// Counter visited: the events the walk compares for one post.
void PostInto(benchmark::State& state, uint32_t due)
{
    ArenaState arena;
    ArenaState* const previous = gam2arena::SetArenaState(&arena);
    arena.SetGameTime(GameTime(POST_NOW));
    for (int64_t i = 0; i < POST_QUEUE_LENGTH; ++i) {
        Event* const event = new IdleEvent();
        event->SetDueTime(GameTime(static_cast<uint32_t>(POST_NOW + 1 + i)));
        gam2arena::PostEvent(event);
    }
    EventQueue& queue = arena.Queue();
    Event* const event = new IdleEvent();
    event->SetDueTime(GameTime(due));

    const uint32_t tailBefore = queue.GetTailTime().Get();
    gam2arena::PostEvent(event);
    state.counters["visited"] = static_cast<double>(EventsVisited(queue, event, due, tailBefore));
    queue.Remove(event);

    for (auto _ : state) {
        gam2arena::PostEvent(event);
        benchmark::DoNotOptimize(queue.Remove(event));
    }
    state.SetItemsProcessed(state.iterations());
    delete event;
    gam2arena::SetArenaState(previous);
}

void BM_PostDueAtOnce(benchmark::State& state)
{
    PostInto(state, 0);
}
BENCHMARK(BM_PostDueAtOnce)->Unit(benchmark::kNanosecond);

// Five seconds ahead: the walk goes forwards from the head.
void BM_PostDueSoon(benchmark::State& state)
{
    PostInto(state, POST_NOW + 5);
}
BENCHMARK(BM_PostDueSoon)->Unit(benchmark::kNanosecond);

// Five seconds before the last queued event: the walk goes back from the tail.
void BM_PostDueFarAhead(benchmark::State& state)
{
    PostInto(state, POST_NOW + static_cast<uint32_t>(POST_QUEUE_LENGTH) - 5);
}
BENCHMARK(BM_PostDueFarAhead)->Unit(benchmark::kNanosecond);

} // namespace
