// pcx.cpp: the cost of decoding a 1024 by 768 PCX entry of 256 colours, as
// PcxPicture::Load does once the entry is borrowed (goal: under 10 ms). The
// picture mixes long runs, short runs and single bytes, row by row.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "tests/support/MemoryScreen.h"
#include "windows/PcxPicture.h"

namespace {

constexpr uint16_t WIDTH = 1024;
constexpr uint16_t HEIGHT = 768;

void PutWord(std::string& out, size_t at, uint16_t value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

// Each row: a run of 63, runs of 5, then single bytes to the row's end.
std::string Entry()
{
    std::string out(128, '\0');
    out[0] = 10;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    PutWord(out, 8, WIDTH - 1);
    PutWord(out, 10, HEIGHT - 1);
    out[65] = 1;
    PutWord(out, 66, WIDTH);
    for (int32_t y = 0; y < HEIGHT; ++y) {
        int32_t x = 0;
        out.push_back(static_cast<char>(0xC0 | 63));
        out.push_back(static_cast<char>(y & 0x7F));
        x += 63;
        for (; x + 5 <= WIDTH / 2; x += 5) {
            out.push_back(static_cast<char>(0xC0 | 5));
            out.push_back(static_cast<char>(x & 0xFF));
        }
        for (; x < WIDTH; ++x)
            out.push_back(static_cast<char>((x + y) % 0xC0));
    }
    out.push_back(12);
    for (int32_t i = 0; i < 768; ++i)
        out.push_back(static_cast<char>(i));
    return out;
}

void BM_DecodePcx1024x768(benchmark::State& state)
{
    MemoryScreen screen;   // the graphics library, for the bitmap
    const std::string entry = Entry();
    const auto* bytes = reinterpret_cast<const uint8_t*>(entry.data());
    for (auto _ : state) {
        PcxPicture picture;
        picture.LoadFromBlock(bytes, static_cast<int32_t>(entry.size()), 0);
        if (picture.status != PCX_LOADED)
            state.SkipWithError("the entry did not decode");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(entry.size()));
}
BENCHMARK(BM_DecodePcx1024x768)->Unit(benchmark::kMillisecond);

}  // namespace
