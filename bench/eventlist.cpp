// eventlist.cpp: the cost of writing and reading the saved form of an event
// list (SaveEventList, LoadEventList through the event factory), as a saved
// game writes the event queue. A large game holds about 10,000 queued events
// and saves every 11 paced seconds. Each class the factory makes is measured
// on its own, 20,000 events of it, and all classes together in turn; the goal
// is under 1 microsecond per event each way. Counters: per_event (seconds
// per event) and bytes_per_event.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/Chain.h"
#include "core/Event.h"
#include "core/EventList.h"
#include "simulation/EventFactory.h"
#include "simulation/SimulationFills.h"

namespace {

constexpr int EVENTS = 20000;

// The codes the factory makes a class for.
std::vector<uint8_t> Codes()
{
    std::vector<uint8_t> codes;
    for (int code = 1; code < EVENT_FACTORY_ROWS; ++code) {
        if (GetEventMaker(static_cast<uint8_t>(code)) != nullptr)
            codes.push_back(static_cast<uint8_t>(code));
    }
    return codes;
}

// EVENTS events of the given codes in turn, each with its own subject and a
// due time a second after the one before.
void Fill(Chain<Event>& events, const std::vector<uint8_t>& codes)
{
    for (int i = 0; i < EVENTS; ++i) {
        Event* const event = MakeEventOfCode(codes[static_cast<size_t>(i) % codes.size()]);
        event->SetSubject(static_cast<uint16_t>(i));
        event->SetDueTime(GameTime(static_cast<uint32_t>(i + 1)));
        events.Append(event);
    }
}

void SetCounters(benchmark::State& state, size_t bytes)
{
    state.SetItemsProcessed(state.iterations() * EVENTS);
    state.counters["per_event"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * EVENTS,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["bytes_per_event"] = static_cast<double>(bytes) / EVENTS;
}

void Save(benchmark::State& state, std::vector<uint8_t> codes)
{
    InstallEventFactory();
    Chain<Event> events;
    Fill(events, codes);
    std::string buffer;
    size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out(std::move(buffer));
        if (!SaveEventList(events, out))
            state.SkipWithError("the list was not written");
        buffer = std::move(out).str();
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data());
        buffer.clear();
    }
    SetCounters(state, bytes);
}

void Load(benchmark::State& state, std::vector<uint8_t> codes)
{
    InstallEventFactory();
    std::string bytes;
    {
        Chain<Event> events;
        Fill(events, codes);
        std::ostringstream out;
        SaveEventList(events, out);
        bytes = out.str();
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto* const back = new Chain<Event>;
        std::istringstream in(bytes);
        state.ResumeTiming();
        if (!LoadEventList(*back, in))
            state.SkipWithError("the list was refused");
        state.PauseTiming();
        delete back;   // deletes the events
        state.ResumeTiming();
    }
    SetCounters(state, bytes.size());
}

// One pair of benchmarks per class, named by it, and one of all classes.
const bool registered = [] {
    const std::vector<uint8_t> codes = Codes();
    for (uint8_t code : codes) {
        const std::string name = EventClassName(code);
        benchmark::RegisterBenchmark(("Save/" + name).c_str(), Save, std::vector<uint8_t>{code})
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Load/" + name).c_str(), Load, std::vector<uint8_t>{code})
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("Save/EveryClass", Save, codes)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Load/EveryClass", Load, codes)->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
