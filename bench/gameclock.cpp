// gameclock.cpp: the cost of the game clock window's SetClock, which the
// bridge calls after every game step, with its drawing on a 1024 by 768
// display: the clock a second on (the usual step), the same clock again, and
// a compression that changes its unit at every call.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/BenchDesk.h"
#include "bench/BenchResourceLoader.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/gam2arena.h"
#include "windows/GameClockWindow.h"

namespace {

// The clock's texts and icon in a scratch folder, and their loader.
class ClockResources {
public:
    ClockResources()
    {
        char name[] = "/tmp/tessarn_clockbench_XXXXXX";
        if (mkdtemp(name) != nullptr)
            folder_ = name;
        ResourceWriter texts(0x7B);
        texts.AddText(0x42, "Game Clock");
        texts.AddText(0x55, "Compression:");
        texts.AddText(0x56, "Date:");
        texts.AddText(0x57, "Time:");
        texts.AddText(0x58, "sec/sec");
        texts.AddText(0x5A, "min/sec");
        texts.AddText(0x5B, "sec/sec");
        texts.AddText(0x5C, "stopped");
        texts.AddText(0x5D, "hrs");
        texts.WriteFile(folder_ + "/TEXT123.RES");
        // A 32 by 24 icon: the size words, a palette of zeros, the pixels.
        std::string icon = {32, 0, 24, 0};
        icon.append(768, '\0');
        icon.append(32 * 24, '\7');
        ResourceWriter pictures(3);
        pictures.AddBlock(2, icon);
        pictures.WriteFile(folder_ + "/PICT3.RES");
        loader_ = MakeBenchResourceLoader(folder_ + "/bench.ini", folder_);
        previous_ = TheResourceLoader;
        TheResourceLoader = loader_.get();
    }
    ~ClockResources()
    {
        TheResourceLoader = previous_;
        loader_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ClockResources(const ClockResources&) = delete;
    ClockResources& operator=(const ClockResources&) = delete;

private:
    std::string folder_;
    std::unique_ptr<ResourceLoader> loader_;
    ResourceLoader* previous_ = nullptr;
};

GameClockRecord StartOfDay(uint16_t compression)
{
    GameClockRecord record;
    record.compression = compression;
    record.year = 91;
    record.month = 3;
    record.day = 5;
    return record;
}

// A clock window on the desktop, and the record that runs it.
struct ClockDesk : BenchDesk {
    ClockDesk() : clock(new GameClockWindow(StartOfDay(60), 1024 - 250, 20, "Game Clock"))
    {
        desktop.Add(clock);
    }
    ClockResources resources;
    GameClockWindow* clock;   // the desktop's
};

void BM_SetClockNextSecond(benchmark::State& state)
{
    ClockDesk desk;
    GameClockRecord record = StartOfDay(60);
    int32_t second = 0;
    for (auto _ : state) {
        second = (second + 1) % 86400;
        record.hour = static_cast<uint8_t>(second / 3600);
        record.minute = static_cast<uint8_t>(second / 60 % 60);
        record.second = static_cast<uint8_t>(second % 60);
        desk.clock->SetClock(record);
    }
}
BENCHMARK(BM_SetClockNextSecond)->Unit(benchmark::kMicrosecond);

void BM_SetClockUnchanged(benchmark::State& state)
{
    ClockDesk desk;
    const GameClockRecord record = StartOfDay(60);
    for (auto _ : state)
        desk.clock->SetClock(record);
}
BENCHMARK(BM_SetClockUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SetClockNewCompression(benchmark::State& state)
{
    ClockDesk desk;
    GameClockRecord record = StartOfDay(60);
    for (auto _ : state) {
        record.compression = record.compression == 60 ? 15 : 60;
        desk.clock->SetClock(record);
    }
}
BENCHMARK(BM_SetClockNewCompression)->Unit(benchmark::kMicrosecond);

}  // namespace
