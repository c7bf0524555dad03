// StepTimingTest.cpp: the sorting of the headless loop's passes into shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <istream>
#include <ostream>
#include <utility>
#include <vector>

#include "simulation/ArenaWorld.h"
#include "simulation/StepTiming.h"

using namespace arenaworld;

namespace {

// An event of a chosen code that does nothing when handled.
class CodedEvent : public Event {
public:
    CodedEvent(uint8_t code, uint32_t due) : code_(code) { SetDueTime(GameTime(due)); }
    bool HandleEvent() override { return false; }
    uint8_t TypeCode() const override { return code_; }
    bool Load(std::istream&) override { return false; }
    void Save(std::ostream&) const override {}

private:
    uint8_t code_;
};

TEST(StepTiming, EventCodesFallIntoTheirShares)
{
    const struct {
        uint8_t code;
        StepShare share;
    } rows[] = {
        {0x02, StepShare::CONTACTS}, {0x05, StepShare::CONTACTS}, {0x53, StepShare::CONTACTS},
        {0x55, StepShare::CONTACTS}, {0x44, StepShare::MISSIONS}, {0x47, StepShare::MISSIONS},
        {0x54, StepShare::MISSIONS}, {0x09, StepShare::WEAPONS},  {0x0a, StepShare::WEAPONS},
        {0x0c, StepShare::WEAPONS},  {0x0d, StepShare::WEAPONS},  {0x14, StepShare::WEAPONS},
        {0x48, StepShare::WEAPONS},  {0x4c, StepShare::WEAPONS},  {0x00, StepShare::OTHER_EVENTS},
        {0x4a, StepShare::OTHER_EVENTS}, {0xff, StepShare::OTHER_EVENTS},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShareOfEventCode(row.code), row.share) << int{row.code};
}

TEST(StepTiming, EveryShareHasItsOwnName)
{
    for (size_t a = 0; a < STEP_SHARE_COUNT; ++a)
        for (size_t b = a + 1; b < STEP_SHARE_COUNT; ++b)
            EXPECT_STRNE(StepShareName(static_cast<StepShare>(a)), StepShareName(static_cast<StepShare>(b)));
}

// Each pass of one cycle is charged by what the Arena is about to do: the
// movement phase by the letter of the unit it moves next, the events phase
// by the code of the event due next (or none due), the other phases by
// their number.
class StepShares : public ArenaWorld {};

TEST_F(StepShares, EveryPassOfACycleGoesToTheShareOfWhatItDoes)
{
    AddUnit(1);
    AddUnit(2, 'W');
    AddUnit(3);
    arena->SetTimeCompression(15);
    RunCycle();   // the step length is set by the first cycle's clock
    ASSERT_EQ(arena->GetGameTime().Get(), 15u);
    arena->Queue().Add(new CodedEvent(0x48, 5));
    arena->Queue().Add(new CodedEvent(0x54, 10));
    arena->Queue().Add(new CodedEvent(0x02, 500));   // not due this cycle

    std::vector<std::pair<int, StepShare>> passes;
    bool left = false;   // the movement phase is over
    while (passes.size() < 1000 && !(left && arena->GetPhase() == Arena::PHASE_MOVE)) {
        passes.emplace_back(arena->GetPhase(), ShareOfArenaStep(*arena));
        StepPaced();
        left = left || arena->GetPhase() != Arena::PHASE_MOVE;
    }

    const std::vector<std::pair<int, StepShare>> expected = {
        {Arena::PHASE_MOVE, StepShare::MOVEMENT},
        {Arena::PHASE_MOVE, StepShare::WEAPONS},
        {Arena::PHASE_MOVE, StepShare::MOVEMENT},
        {Arena::PHASE_EVENTS, StepShare::WEAPONS},
        {Arena::PHASE_EVENTS, StepShare::MISSIONS},
        {Arena::PHASE_EVENTS, StepShare::OTHER_EVENTS},
    };
    ASSERT_GE(passes.size(), expected.size());
    const std::vector<std::pair<int, StepShare>> first(passes.begin(), passes.begin() + 6);
    EXPECT_EQ(first, expected);
    for (size_t at = expected.size(); at < passes.size(); ++at) {
        const auto [phase, share] = passes[at];
        SCOPED_TRACE(phase);
        switch (phase) {
        case Arena::PHASE_PARTNERS:
        case Arena::PHASE_PAIRS: EXPECT_EQ(share, StepShare::SENSORS); break;
        case Arena::PHASE_CONTACTS:
        case Arena::PHASE_AGEING: EXPECT_EQ(share, StepShare::CONTACTS); break;
        case Arena::PHASE_SIDES: EXPECT_EQ(share, StepShare::MISSIONS); break;
        case Arena::PHASE_PACING:
        case Arena::PHASE_CLOCK: EXPECT_EQ(share, StepShare::WEATHER_AND_CLOCK); break;
        default: ADD_FAILURE() << "a second pass of the first two phases";
        }
    }
    // Every later phase was met.
    for (int phase = Arena::PHASE_PARTNERS; phase < Arena::PHASE_COUNT; ++phase) {
        EXPECT_TRUE(std::any_of(passes.begin(), passes.end(), [&](const auto& pass) { return pass.first == phase; }))
            << phase;
    }
}

}  // namespace
