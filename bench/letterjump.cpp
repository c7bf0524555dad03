// letterjump.cpp: the cost of one letter jump in a list of 2,000
// entries, as in the database viewer's longest lists: the walk to the
// letter's first entry, the scroll of every entry, the choosing and the
// redraw of the list on a 1024 by 768 display over a memory screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/BenchDesk.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_MESSAGE.h"
#include "windows/LetterJumpListBox.h"

namespace {

constexpr int32_t ENTRIES = 2000;

// A list box of 30 by 20 cells on the desktop holding 2,000 entries, about
// 77 for each letter.
struct JumpDesk : BenchDesk {
    JumpDesk()
    {
        list = new LetterJumpListBox(2, 2, 30, 20);
        for (int32_t i = 0; i < ENTRIES; ++i) {
            std::string name(1, static_cast<char>('A' + i % 26));
            name += " class " + std::to_string(i);
            list->Add(new UI_BUTTON(0, 0, 28, name.c_str(), UI_BUTTON_FLAT));
        }
        desktop.Add(list);
    }
    LetterJumpListBox* list;
};

UI_MESSAGE Typed(char c)
{
    UI_MESSAGE m(UI_KEY_EVENT);
    m.code = 0x1E00 | static_cast<uint8_t>(c);
    m.keyData.keyValue = static_cast<uint8_t>(c);
    return m;
}

// Jumps to and fro between the first Y entry (near the end) and the first
// B entry (near the start), so each jump walks far and scrolls the list.
void BM_LetterJump(benchmark::State& state)
{
    JumpDesk desk;
    UI_MESSAGE keys[] = {Typed('y'), Typed('b')};
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(desk.list->Event(&keys[n & 1]));
        ++n;
    }
}
BENCHMARK(BM_LetterJump)->Unit(benchmark::kMicrosecond);

// A letter with no entry: only the walk, through every entry.
void BM_LetterWithoutEntry(benchmark::State& state)
{
    JumpDesk desk;
    for (auto* node = desk.list->head; node != nullptr; node = node->next) {
        auto* entry = static_cast<UI_BUTTON*>(node);
        if (entry->text[0] == 'Z')
            entry->text[0] = 'z';   // lower case sorts last and is never reached
    }
    UI_MESSAGE key = Typed('z');
    for (auto _ : state)
        benchmark::DoNotOptimize(desk.list->Event(&key));
}
BENCHMARK(BM_LetterWithoutEntry)->Unit(benchmark::kMicrosecond);

} // namespace
