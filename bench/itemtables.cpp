// itemtables.cpp: the cost of the table-driven dialogs on a 1024 by 768
// display over a memory screen: building a window from its table with its
// values taken in and shown, and its OK write-back; and a choice list of
// 1,000 entries: building it, one choice (which clears the other entries),
// and its write-back. Goals: a window built in under 1 ms, the choice in
// the long list in under 1 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/BenchDesk.h"
#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/StringNode.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_MESSAGE.h"
#include "windows/ItemTableWindow.h"
#include "windows/ItemTables.h"

namespace {

constexpr int32_t LONG_LIST = 1000;

void Finished(CommandMessage* command)
{
    delete command;
}

char* TextBuffer(const char* text, size_t size)
{
    char* buffer = new char[size]();
    std::memcpy(buffer, text, std::min(size - 1, std::strlen(text)));
    return buffer;
}

Chain<StringNode>* Entries(int32_t count)
{
    auto* chain = new Chain<StringNode>;
    for (int32_t i = 0; i < count; ++i)
        chain->Append(new StringNode(("Entry " + std::to_string(i)).c_str(), i + 1));
    return chain;
}

// A command with one fitting argument for each item of the table: the
// first radio item set, numbers at the low end of their ranges.
CommandMessage* CommandFor(const ItemTableEntry* table, int32_t listEntries)
{
    auto* command = new CommandMessage(1, 0, 0, 0, &Finished, nullptr);
    bool firstRadio = true;
    for (const ItemTableEntry* e = table; e->code != ITEM_END; ++e) {
        switch (e->code) {
        case ITEM_RADIO:
            command->AddToggle(firstRadio ? 1 : 0, 0);
            firstRadio = false;
            break;
        case ITEM_CHECK_BOX:
            command->AddToggle(1, 0);
            break;
        case ITEM_TEXT_FIELD:
            command->AddText(TextBuffer("Name", 5));
            break;
        case ITEM_INTEGER_FIELD:
        case ITEM_BIGNUM_FIELD:
            command->AddShort(static_cast<int16_t>(e->text != nullptr ? std::atoi(e->text) : 0));
            break;
        case ITEM_LIST:
        case ITEM_LIST_SINGLE:
            command->AddTextList(Entries(listEntries));
            break;
        default:
            break;
        }
    }
    return command;
}

void Drain(UI_INPUT_MANAGER& manager)
{
    UI_MESSAGE m;
    while (manager.Get(&m, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0) {
    }
}

ItemTableWindow* Opened(BenchDesk& desk, uint16_t id, const ItemTableEntry* table, int32_t listEntries)
{
    auto* window = new ItemTableWindow(id, table, 20, 20, "Bench");
    window->TakeCommand(CommandFor(table, listEntries));
    desk.desktop.Add(window);
    return window;
}

// The table of window id; null, with the benchmark skipped, when it has none.
const ItemTableEntry* TableOrSkip(benchmark::State& state, uint16_t id)
{
    const ItemTableEntry* table = ItemTableOf(id);
    if (table == nullptr)
        state.SkipWithError("the window has no table yet");
    return table;
}

// Built, its values taken in, shown on the desktop; then taken off and
// deleted unanswered.
void BM_BuildTableWindow(benchmark::State& state)
{
    const auto id = static_cast<uint16_t>(state.range(0));
    const ItemTableEntry* table = TableOrSkip(state, id);
    if (table == nullptr)
        return;
    BenchDesk desk;
    for (auto _ : state) {
        ItemTableWindow* window = Opened(desk, id, table, 10);
        benchmark::DoNotOptimize(window);
        desk.desktop.Remove(window);
        delete window;
    }
}
BENCHMARK(BM_BuildTableWindow)->Arg(2)->Arg(5)->Arg(8)->Arg(29)->Unit(benchmark::kMicrosecond);

// Confirmed and deleted: every value written back and the command handed
// to its routine.
void BM_TableWriteBack(benchmark::State& state)
{
    const auto id = static_cast<uint16_t>(state.range(0));
    const ItemTableEntry* table = TableOrSkip(state, id);
    if (table == nullptr)
        return;
    BenchDesk desk;
    UI_MESSAGE ok(EVENT_ITEM_TABLE_OK);
    for (auto _ : state) {
        state.PauseTiming();
        ItemTableWindow* window = Opened(desk, id, table, 10);
        window->Event(&ok);
        desk.desktop.Remove(window);
        Drain(desk.manager);
        state.ResumeTiming();
        delete window;
    }
}
BENCHMARK(BM_TableWriteBack)->Arg(2)->Arg(5)->Arg(8)->Arg(29)->Unit(benchmark::kMicrosecond);

// A choice window of one list with 1,000 entries.
constexpr ItemTableEntry LONG_LIST_TABLE[] = {
    {ITEM_LIST_SINGLE, 0, nullptr, 32, 10},
    {ITEM_OK, 0, "&Ok", 10, 0},
    {ITEM_NEXT_COLUMN, 0, nullptr, 0, 0},
    {ITEM_CANCEL, 0, "&Cancel", 10, 0},
    {ITEM_END, 0, nullptr, 0, 0},
};

void BM_LongListBuild(benchmark::State& state)
{
    BenchDesk desk;
    for (auto _ : state) {
        ItemTableWindow* window = Opened(desk, 12, LONG_LIST_TABLE, LONG_LIST);
        desk.desktop.Remove(window);
        delete window;
    }
}
BENCHMARK(BM_LongListBuild)->Unit(benchmark::kMicrosecond);

// Enter on the first and the last entry in turn: each choice clears the
// entry chosen before and asks the window to confirm.
void BM_LongListChoice(benchmark::State& state)
{
    BenchDesk desk;
    ItemTableWindow* window = Opened(desk, 12, LONG_LIST_TABLE, LONG_LIST);
    auto* list = static_cast<UI_LIST_BOX*>(window->Items().front().object);
    UI_WIDGET* ends[] = {list->First(), list->Last()};
    UI_MESSAGE enter(UI_KEY_EVENT);
    enter.code = 0x1C0D;
    size_t n = 0;
    for (auto _ : state) {
        UI_MESSAGE m = enter;
        ends[n++ % 2]->Event(&m);
        Drain(desk.manager);
    }
    desk.desktop.Remove(window);
    delete window;
}
BENCHMARK(BM_LongListChoice)->Unit(benchmark::kMicrosecond);

void BM_LongListWriteBack(benchmark::State& state)
{
    BenchDesk desk;
    UI_MESSAGE ok(EVENT_ITEM_TABLE_OK);
    for (auto _ : state) {
        state.PauseTiming();
        ItemTableWindow* window = Opened(desk, 12, LONG_LIST_TABLE, LONG_LIST);
        window->Event(&ok);
        desk.desktop.Remove(window);
        Drain(desk.manager);
        state.ResumeTiming();
        delete window;
    }
}
BENCHMARK(BM_LongListWriteBack)->Unit(benchmark::kMicrosecond);

}  // namespace
