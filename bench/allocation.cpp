// allocation.cpp: the cost of the attack order's two dialogs on a 1024 by 768
// display over a memory screen. The weapon allocation window over 1,000
// attackers, 100 targets, 2,000 stock rows and 5,000 records: opening it
// (built and drawn), a target change (both right-hand lists refilled and
// sorted, drawn again), and 100 single allocations (clicks on the current
// available item). The ARM target window over 1,000 weapons of three
// sensors each: opening it. Goals: opening within 50 ms, a target change
// within 20 ms, the 100 allocations within 20 ms, the ARM window within
// 20 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "annex/TimedRecord.h"
#include "bench/BenchDesk.h"
#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/StringNode.h"
#include "simulation/AttackEvents.h"
#include "simulation/EmitterSelection.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/WindowMessages.h"
#include "windows/ARMTargetWindow.h"
#include "windows/DataButton.h"
#include "windows/WeaponAllocationWindow.h"

namespace {

// Synthetic command messages are built, handed to the real dialog windows on a BenchDesk, and the
// opening and the selections are timed. AttackCommand packs four lists in a fixed order, and
// FreeRowsAndRecords, attached to the same message, reads them back in that order to release the
// structs whose pointers travel as node values. Choose imitates a click by calling the window's
// choice function directly. Building the data and closing the windows stay out of the figures,
// either under PauseTiming or outside the loop.
constexpr int32_t ATTACKERS = 1000;
constexpr int32_t TARGETS = 100;
constexpr int32_t RECORDS = 5000;
constexpr int32_t ARMS = 1000;
// Target IDs run from 5001 to 5100, clear of the attacker IDs 1 to 1000.
constexpr uint16_t FIRST_TARGET = 5001;

// AttackCommand gives this function to the message it creates. A StringNode carries its value as
// an integer, so the structs behind the third and fourth lists must be cast back to their own
// types to be deleted. The reading order has to match the AddTextList order there; if a list
// moved, the casts would delete objects as the wrong type.
void FreeRowsAndRecords(CommandMessage* command)
{
    command->FirstArgument();
    // The attacker and target lists are stepped over, as their values are plain IDs with nothing
    // behind them to delete.
    command->GetNextPointer();
    command->GetNextPointer();
    if (Chain<StringNode>* rows = command->GetNextTextList())
        for (StringNode* n = rows->First(); n != nullptr; n = n->GetNext())
            delete reinterpret_cast<LauncherRow*>(n->GetValue());
    if (Chain<StringNode>* records = command->GetNextTextList())
        for (StringNode* n = records->First(); n != nullptr; n = n->GetNext())
            delete reinterpret_cast<TimedRecord*>(n->GetValue());
}

// Each attacker has two launchers and five records, at five targets; every
// record starts with one weapon allocated, so that each target shows about
// fifty allocations.
CommandMessage* AttackCommand()
{
    auto* attackers = new Chain<StringNode>;
    for (int32_t a = 1; a <= ATTACKERS; ++a)
        attackers->Append(new StringNode(("Unit " + std::to_string(a)).c_str(), a));
    auto* targets = new Chain<StringNode>;
    for (int32_t t = 0; t < TARGETS; ++t)
        targets->Append(new StringNode(("Contact " + std::to_string(t)).c_str(), FIRST_TARGET + t));
    auto* rows = new Chain<StringNode>;
    for (int32_t a = 1; a <= ATTACKERS; ++a)
        for (uint16_t launcher = 1; launcher <= 2; ++launcher) {
            // One row per launcher makes 1,000 x 2 = 2,000 rows. Launcher 1 holds weapon 51 and
            // launcher 2 weapon 52, the same pairing the records use below.
            auto* row = new LauncherRow;
            row->shooterID = static_cast<uint16_t>(a);
            row->launcherID = launcher;
            row->weaponID = static_cast<uint16_t>(50 + launcher);
            // More than the hundred weapons that BM_HundredSingleAllocations takes from one item.
            row->available = 200;
            rows->Append(new StringNode(nullptr, reinterpret_cast<intptr_t>(row)));
        }
    auto* records = new Chain<StringNode>;
    for (int32_t i = 0; i < RECORDS; ++i) {
        const int32_t a = 1 + i % ATTACKERS;
        // Tells which of the attacker's five records this is, 0 to 4. For i = 2007, a is 8 and k
        // is 2, which gives target 5001 + (8 + 40) % 100 = 5049, launcher 1 and weapon 51.
        const int32_t k = i / ATTACKERS;
        auto* r = new TimedRecord;
        r->idA = static_cast<uint16_t>(a);
        // Steps of 20 under a modulus of 100 give an attacker five different targets; a sixth
        // record would fall on the first target again.
        r->idD = static_cast<uint16_t>(FIRST_TARGET + (a + k * 20) % TARGETS);
        r->mountKey = static_cast<uint16_t>(1 + k % 2);
        r->weaponID = static_cast<uint16_t>(50 + r->mountKey);
        r->quantity = 1;
        // 7 and 13 share no factor, so value16 and firstTime repeat as a pair only after 91
        // records.
        r->value16 = static_cast<uint16_t>(i % 7);
        r->firstTime = GameTime(static_cast<uint32_t>(i % 13));
        records->Append(new StringNode(nullptr, reinterpret_cast<intptr_t>(r)));
    }
    auto* command = new CommandMessage(0, 0, 0, 0, nullptr, &FreeRowsAndRecords);
    command->AddTextList(attackers);
    command->AddTextList(targets);
    command->AddTextList(rows);
    command->AddTextList(records);
    return command;
}

// The window leaves the desktop before it is deleted, so that the desktop does not keep a pointer
// to a freed object.
void Close(BenchDesk& desk, UI_WIDGET* window)
{
    desk.desktop.Remove(window);
    delete window;
}

// The select message goes straight to WeaponAllocationChoice, so no mouse handling is part of the
// figures. The callers ignore the result and look at the window instead.
int32_t Choose(UI_WIDGET* object)
{
    UI_MESSAGE select(UI_KEY_EVENT);
    return WeaponAllocationChoice(object, &select, UI_CODE_SELECT);
}

void BM_OpenAllocationWindow(benchmark::State& state)
{
    BenchDesk desk;
    for (auto _ : state) {
        state.PauseTiming();
        CommandMessage* command = AttackCommand();
        state.ResumeTiming();
        // The timed part is the construction and the Add to the desktop; the message was built
        // with the clock stopped.
        auto* window = new WeaponAllocationWindow("Attack Dialog", command);
        desk.desktop.Add(window);
        state.PauseTiming();
        Close(desk, window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAllocationWindow)->Unit(benchmark::kMillisecond);

void BM_TargetChange(benchmark::State& state)
{
    BenchDesk desk;
    auto* window = new WeaponAllocationWindow("Attack Dialog", AttackCommand());
    desk.desktop.Add(window);
    UI_WIDGET* target = window->TargetList()->First();
    for (auto _ : state) {
        // The walk starts at the second target and wraps round after the last, so each iteration
        // selects another target than the one before it.
        target = target->next != nullptr ? AsWidget(target->next) : window->TargetList()->First();
        Choose(target);
    }
    benchmark::DoNotOptimize(window->AllocatedList()->First());
    Close(desk, window);
}
BENCHMARK(BM_TargetChange)->Unit(benchmark::kMillisecond);

void BM_HundredSingleAllocations(benchmark::State& state)
{
    BenchDesk desk;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration needs a new window, because the clicks use up stock.
        auto* window = new WeaponAllocationWindow("Attack Dialog", AttackCommand());
        desk.desktop.Add(window);
        // The first target's first allocation: its attacker's stock shows.
        Choose(window->TargetList()->First());
        // Kept from before the clicks so that the same record can be compared after them. It is
        // read for the last time before Close deletes the window.
        const TimedRecord* shown = reinterpret_cast<const TimedRecord*>(window->CurrentAvailable()->Data());
        const uint8_t before = shown->quantity;
        state.ResumeTiming();
        // The current item is asked for again at each click, so the click goes to whichever item
        // is current by then.
        for (int32_t i = 0; i < 100; ++i)
            Choose(window->CurrentAvailable());
        state.PauseTiming();
        // Guards against timing clicks that did nothing: each must take one weapon, so a quantity
        // of 200 has to read 100 here.
        if (shown->quantity != before - 100)
            state.SkipWithError("the clicks did not allocate");
        Close(desk, window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HundredSingleAllocations)->Unit(benchmark::kMillisecond);

void BM_OpenARMWindow(benchmark::State& state)
{
    BenchDesk desk;
    for (auto _ : state) {
        state.PauseTiming();
        auto* lines = new Chain<StringNode>;
        for (int32_t i = 0; i < ARMS; ++i) {
            // The line travels as the value of its node, as the rows do in AttackCommand. Its
            // record is allocated separately, while the sensor chain is part of the line.
            auto* line = new ArmWeaponLine;
            line->record = new TimedRecord;
            for (int32_t s = 1; s <= 3; ++s)
                line->sensorLines.Append(new StringNode(("Sensor " + std::to_string(s)).c_str(), s));
            lines->Append(new StringNode(("Weapon " + std::to_string(i)).c_str(), reinterpret_cast<intptr_t>(line)));
        }
        auto* command = new CommandMessage(0, 0, 0, 0, nullptr, &ArmSelectionCancelled);
        command->AddTextList(lines);
        state.ResumeTiming();
        ARMTargetWindow::Open(command);
        state.PauseTiming();
        // Open puts the window on the desktop itself, so it is picked up here as the desktop's
        // first object.
        Close(desk, desk.desktop.First());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenARMWindow)->Unit(benchmark::kMillisecond);

}  // namespace
