// ArenaWorld.h: a small world for the Arena's tests: units that log what the
// step asks of them, a fake millisecond clock, the Arena's calls recorded,
// and the step state and header object put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/ScenarioAdmin.h"
#include "core/StreamFields.h"
#include "platform/Clock.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "support/ReportCapture.h"
#include "support/SimulationCallsGroups.h"
#include "units/UnitFactory.h"

namespace arenaworld {

// What the units were asked, in order: "M3:15" unit 3 moved 15 s, "S1>2"
// unit 1 sensed unit 2, "P1>2" the pair detection of 1 with 2.
inline std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

class LogUnit : public Unit {
public:
    explicit LogUnit(char letter = 'U') : letter_(letter) {}

    char GetTypeLetter() const override { return letter_; }
    void Move(uint8_t elapsed) override
    {
        Log().push_back("M" + std::to_string(GetID()) + ":" + std::to_string(elapsed));
    }
    bool DetectUnit(Unit& other) override
    {
        Log().push_back("S" + std::to_string(GetID()) + ">" + std::to_string(other.GetID()));
        return false;
    }
    void UpdatePairDetection(Unit& other) override
    {
        Log().push_back("P" + std::to_string(GetID()) + ">" + std::to_string(other.GetID()));
    }
    void SaveFields(std::ostream& out) const override
    {
        SaveField(out, static_cast<uint8_t>(letter_));
        SaveUnitRecord(out);
    }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

private:
    char letter_;
};

inline Unit* MakeLogUnit()
{
    return new LogUnit('U');
}

// Counts of the Arena's outward calls.
struct Calls {
    int saves = 0;
    int refreshes = 0;
    int yields = 0;
    int cueResets = 0;
    bool zoomOpen = true;
    std::vector<uint16_t> removals;   // entry keys of posted removal events
};
inline Calls& Recorded()
{
    static Calls calls;
    return calls;
}

// An Arena whose ageing pass notes the keys of the empty entries it would
// post the removal of, and posts none.
class NotingArena : public Arena {
protected:
    Event* MakeRemoveEmptyEntryEvent(uint16_t entryKey) override
    {
        Recorded().removals.push_back(entryKey);
        return nullptr;
    }
};

class ArenaWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetArenaStepState();
        Log().clear();
        Recorded() = Calls();
        SimulationCalls calls = simulationcalls::WithoutArenaCalls(SimulationCallsSeam().Get());
        calls.saveGame = [](const char* name) {
            EXPECT_STREQ(name, "AUTO.SAV");
            ++Recorded().saves;
            return true;
        };
        calls.refreshGameWindows = [](uint8_t how) {
            EXPECT_EQ(how, 1);
            ++Recorded().refreshes;
        };
        calls.isWindowKindOpen = [](uint16_t kind) { return kind == 10 && Recorded().zoomOpen; };
        calls.yieldTimeslice = [] { ++Recorded().yields; };
        calls.resetCueCount = [] { ++Recorded().cueResets; };
        arenaCalls.emplace(SimulationCallsSeam(), calls);
        previousMaker = UnitFactory::Register('U', &MakeLogUnit);
        previousAdmin = gAdmin;
        gAdmin = &admin;
        admin.SetFileVersion(VersionNumber(3, 6, 3, 0));
        arena = std::make_unique<NotingArena>();
    }

    void TearDown() override
    {
        arena.reset();
        gAdmin = previousAdmin;
        UnitFactory::Register('U', previousMaker);
        arenaCalls.reset();
        SetAutoSave(false);
        ResetArenaStepState();
    }

    // A logging unit of that id (and letter) in the Arena's list.
    LogUnit& AddUnit(uint16_t id, char letter = 'U', uint32_t flags = 0)
    {
        auto* unit = new LogUnit(letter);
        unit->SetKey(id);
        unit->SetFlags(flags);
        arena->GetUnitList().Insert(unit);
        return *unit;
    }

    // Steps until the phase is `phase`, moving the fake clock on a second
    // whenever the pacing waits; at most `limit` calls.
    void StepTo(uint8_t phase, int limit = 1000)
    {
        for (int i = 0; i < limit && arena->GetPhase() != phase; ++i)
            StepPaced();
    }

    void StepPaced()
    {
        if (arena->GetPhase() == Arena::PHASE_PACING)
            clock.AdvanceMilliseconds(1000);
        arena->Step();
    }

    // One full cycle from phase 0 back to phase 0.
    void RunCycle()
    {
        ASSERT_EQ(arena->GetPhase(), 0);
        for (int i = 0; i < 1000 && arena->GetPhase() == 0; ++i)
            StepPaced();
        StepTo(0);
        ASSERT_EQ(arena->GetPhase(), 0);
    }

    platform::FakeClock clock{0, 0};
    ScenarioAdmin admin;
    ReportCapture reports;
    std::unique_ptr<Arena> arena;

private:
    std::optional<Seam<SimulationCalls>::Override> arenaCalls;
    UnitFactory::Maker previousMaker = nullptr;
    ScenarioAdmin* previousAdmin = nullptr;
};

} // namespace arenaworld
