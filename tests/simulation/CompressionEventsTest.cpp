// CompressionEventsTest.cpp: the time-compression event sets the
// simulation's compression and refreshes the clock window; events posted in
// one cycle take effect in posting order; its saved form.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "simulation/CompressionEvents.h"
#include "simulation/SimulationCalls.h"
#include "support/Bytes.h"

namespace {

std::vector<uint16_t> gShown;   // the compression each clock refresh saw

// A seam call takes a plain function, so the values go to a file-level list; reading the
// compression during the refresh shows that it was set before the clock was redrawn.
void NoteClock() { gShown.push_back(gam2arena::GetTimeCompression()); }

class CompressionEvents : public testing::Test {
protected:
    CompressionEvents()
    {
        previousState = gam2arena::SetArenaState(&arena);
        // Starting from the installed table keeps its other calls and replaces just the clock
        // refresh.
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.updateClockWindow = &NoteClock;
        clockWindow.emplace(SimulationCallsSeam(), calls);
        gShown.clear();
    }
    ~CompressionEvents() override
    {
        // The override is ended by hand because members outlive the destructor's body, and it
        // would otherwise go only after the previous arena state is back.
        clockWindow.reset();
        gam2arena::SetArenaState(previousState);
    }

    ArenaState arena;
    ArenaState* previousState = nullptr;
    std::optional<Seam<SimulationCalls>::Override> clockWindow;
};

TEST_F(CompressionEvents, TakeEffectInPostingOrderAndRefreshTheClock)
{
    arena.SetTimeCompression(15);
    arena.SetGameTime(GameTime(5000));
    auto* stop = new SetTimeCompressionEvent(0);
    // Both events keep time 0, so at 5000 they are due together and only posting order separates
    // them.
    EXPECT_EQ(stop->GetTime(), GameTime(0));
    gam2arena::PostEvent(stop);
    auto* run = new SetTimeCompressionEvent;
    run->SetCompression(300);
    gam2arena::PostEvent(run);

    // One call handles one event, so the stop shows as 0 before the second call sets 300.
    EXPECT_FALSE(arena.Queue().ProcessDueEvents(GameTime(5000)));
    EXPECT_EQ(gam2arena::GetTimeCompression(), 0);
    EXPECT_FALSE(arena.Queue().ProcessDueEvents(GameTime(5000)));
    EXPECT_EQ(gam2arena::GetTimeCompression(), 300);
    EXPECT_TRUE(arena.Queue().IsEmpty());   // both deleted once handled
    EXPECT_EQ(gShown, (std::vector<uint16_t>{0, 300}));
}

TEST_F(CompressionEvents, SavedFormIsSevenBytesAndRoundTrips)
{
    SetTimeCompressionEvent event(1800);
    event.SetTime(GameTime(0x0A0B0C0D));
    EXPECT_EQ(event.Clone(), nullptr);
    EXPECT_EQ(event.GetSubject(), 0);
    std::ostringstream out;
    event.Save(out);
    const std::string bytes = out.str();
    // The type code 0x03, then 1800 (0x0708) and the four-byte time, each low byte first.
    EXPECT_EQ(bytes, Bytes({0x03, 0x08, 0x07, 0x0D, 0x0C, 0x0B, 0x0A}));

    SetTimeCompressionEvent copy;
    // Load expects the record without its leading type code.
    std::istringstream in(bytes.substr(1));
    ASSERT_TRUE(copy.Load(in));
    EXPECT_EQ(copy.GetCompression(), 1800);
    EXPECT_EQ(copy.GetTime(), GameTime(0x0A0B0C0D));
    // The cuts leave 0 to 5 of the six bytes Load needs; even with both compression bytes present,
    // a failed load must leave it at 0.
    for (size_t cut = 1; cut < bytes.size(); ++cut) {
        SetTimeCompressionEvent damaged;
        std::istringstream part(bytes.substr(1, cut - 1));
        EXPECT_FALSE(damaged.Load(part)) << cut;
        EXPECT_EQ(damaged.GetCompression(), 0) << cut;
    }
}

} // namespace
