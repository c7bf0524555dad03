// Tests of PairDraws: while a pair's stream is open the thread's draws are
// the pair's own (the same on any thread, leaving the game's generator as
// it is, and the other threads' draws the generator's), a stream follows
// from the pass's base and the ordered pair, nested streams (and a pair's
// other direction) give way in turn, and neighbouring pairs and passes
// start unrelated streams.
#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

#include "core/ArenaState.h"
#include "core/PairDraws.h"
#include "core/gam2arena.h"

namespace {

constexpr uint64_t BASE = 0x1234567890ABCDEFu;

class PairDrawsTest : public testing::Test {
protected:
    PairDrawsTest()
    {
        previous_ = gam2arena::SetArenaState(&state);
        state.Generator().SetSeed(424242);
    }
    ~PairDrawsTest() override { gam2arena::SetArenaState(previous_); }

    // Ten draws of 0..999 with the pair's stream open.
    static std::vector<uint16_t> DrawsOf(uint16_t first, uint16_t second, uint64_t base = BASE)
    {
        PairDraws draws(base, first, second);
        std::vector<uint16_t> out;
        for (int i = 0; i < 10; ++i)
            out.push_back(gam2arena::Random(1000));
        return out;
    }

    ArenaState state;

private:
    ArenaState* previous_ = nullptr;
};

TEST_F(PairDrawsTest, APairDrawsItsOwnStreamAndLeavesTheGeneratorAsItIs)
{
    const std::vector<uint16_t> first = DrawsOf(7, 9);
    EXPECT_EQ(state.Generator().QuerySeed(), 424242u);

    // The same stream again, on this thread and on another.
    EXPECT_EQ(DrawsOf(7, 9), first);
    std::vector<uint16_t> elsewhere;
    std::thread([&] { elsewhere = DrawsOf(7, 9); }).join();
    EXPECT_EQ(elsewhere, first);

    // It is the stream SeedOf starts, advanced by the generator's formula.
    RandomGen expected(PairDraws::SeedOf(BASE, 7, 9));
    for (uint16_t drawn : first)
        EXPECT_EQ(drawn, expected.MPRandom(1000));

    // Closed, the draws are the game generator's again.
    RandomGen game(424242);
    EXPECT_FALSE(PairDraws::Open());
    EXPECT_EQ(gam2arena::Random(1000), game.MPRandom(1000));
    EXPECT_EQ(state.Generator().QuerySeed(), game.QuerySeed());
}

TEST_F(PairDrawsTest, AStreamOpenOnOneThreadLeavesTheOtherThreadsOnTheGenerator)
{
    RandomGen game(424242);
    PairDraws draws(BASE, 7, 9);
    uint16_t drawn = 0;
    bool open = true;
    std::thread([&] {
        open = PairDraws::Open();
        drawn = gam2arena::Random(1000);
    }).join();
    EXPECT_FALSE(open);
    EXPECT_EQ(drawn, game.MPRandom(1000));
    EXPECT_EQ(state.Generator().QuerySeed(), game.QuerySeed());
    EXPECT_TRUE(PairDraws::Open());
}

TEST_F(PairDrawsTest, AStreamChangesWithEachOfItsInputs)
{
    const std::vector<uint16_t> base = DrawsOf(7, 9);
    EXPECT_NE(DrawsOf(9, 7), base);    // the order counts
    EXPECT_NE(DrawsOf(7, 10), base);
    EXPECT_NE(DrawsOf(8, 9), base);
    EXPECT_NE(DrawsOf(7, 9, PairDraws::PassBase(424242, 3615)), DrawsOf(7, 9, PairDraws::PassBase(424242, 3600)));
    EXPECT_NE(DrawsOf(7, 9, PairDraws::PassBase(424243, 3600)), DrawsOf(7, 9, PairDraws::PassBase(424242, 3600)));
}

TEST_F(PairDrawsTest, ANestedStreamGivesWayToTheOneItTookOverFrom)
{
    const std::vector<uint16_t> outerAlone = DrawsOf(1, 2);
    const std::vector<uint16_t> innerAlone = DrawsOf(3, 4);
    std::vector<uint16_t> outer;
    {
        PairDraws draws(BASE, 1, 2);
        outer.push_back(gam2arena::Random(1000));
        EXPECT_EQ(DrawsOf(3, 4), innerAlone);
        for (int i = 1; i < 10; ++i)
            outer.push_back(gam2arena::Random(1000));
    }
    EXPECT_EQ(outer, outerAlone);
    EXPECT_FALSE(PairDraws::Open());
}

// A direction's stream is the pair stream of (observer, target) on the open
// stream's base, whatever the open one drew; it gives way to it in turn,
// and with no pair stream open the draws stay the generator's.
TEST_F(PairDrawsTest, EachDirectionOfAPairDrawsItsOwnStream)
{
    const std::vector<uint16_t> turnedAlone = DrawsOf(9, 7);
    const std::vector<uint16_t> outerAlone = DrawsOf(7, 9);
    for (const int drawnFirst : {0, 3}) {
        SCOPED_TRACE(drawnFirst);
        PairDraws draws(BASE, 7, 9);
        std::vector<uint16_t> outer;
        for (int i = 0; i < drawnFirst; ++i)
            outer.push_back(gam2arena::Random(1000));
        {
            const DirectionDraws other(9, 7);
            std::vector<uint16_t> turned;
            for (int i = 0; i < 10; ++i)
                turned.push_back(gam2arena::Random(1000));
            EXPECT_EQ(turned, turnedAlone);
        }
        while (outer.size() < 10)
            outer.push_back(gam2arena::Random(1000));
        EXPECT_EQ(outer, outerAlone);
    }
    RandomGen game(424242);
    {
        const DirectionDraws none(9, 7);
        EXPECT_FALSE(PairDraws::Open());
        EXPECT_EQ(gam2arena::Random(1000), game.MPRandom(1000));
    }
}

TEST_F(PairDrawsTest, WithNothingInstalledADrawIsZero)
{
    gam2arena::SetArenaState(nullptr);
    PairDraws draws(BASE, 1, 2);
    EXPECT_EQ(gam2arena::Random(1000), 0);
    gam2arena::SetArenaState(&state);
}

// The first draws of neighbouring pairs, and of one pair in neighbouring
// passes (game times 15 s apart), spread evenly over 0..9: a mix that left
// neighbours' seeds close would bunch them.
TEST(PairDraws, NeighbouringPairsAndPassesDrawUnrelatedFirstNumbers)
{
    constexpr int COUNT = 4000;
    const auto spread = [](const auto& firstDraw) {
        std::array<int, 10> tally{};
        for (int k = 0; k < COUNT; ++k)
            ++tally[firstDraw(k)];
        for (size_t d = 0; d < tally.size(); ++d)
            EXPECT_NEAR(tally[d], COUNT / 10, COUNT / 40) << "digit " << d;
    };
    const uint64_t base = PairDraws::PassBase(424242, 3600);
    {
        SCOPED_TRACE("pairs (1, k)");
        spread([&](int k) { return RandomGen(PairDraws::SeedOf(base, 1, static_cast<uint16_t>(k + 2))).MPRandom(10); });
    }
    {
        SCOPED_TRACE("passes 15 s apart");
        spread([](int k) {
            const uint64_t pass = PairDraws::PassBase(424242, static_cast<uint32_t>(15 * k));
            return RandomGen(PairDraws::SeedOf(pass, 1, 2)).MPRandom(10);
        });
    }
    // Every seed lies below the generator's modulus, and is not 0.
    for (const uint64_t edge : {uint64_t{0}, ~uint64_t{0}, PairDraws::PassBase(0xFFFFFFFFu, 0xFFFFFFFFu)}) {
        const uint32_t seed = PairDraws::SeedOf(edge, 0xFFFF, 0xFFFF);
        EXPECT_GE(seed, 1u);
        EXPECT_LE(seed, 2147483646u);
    }
}

} // namespace
