// PairDraws.h: PairDraws, the stream of draws of one pair of units, and
// DirectionDraws, the stream of one direction of the open pair. While
// one lives on a thread, that thread's draws (gam2arena::Random) come from
// it instead of the game's generator.
#pragma once

#include <cstdint>
#include <optional>

#include "core/RandomGen.h"

// The draws of one pair step. The stream is seeded, at its first draw, from
// the pass's base (PassBase: the game generator's seed and the game time as
// the pair pass began) and the two unit ids in their order (first, second);
// the game's generator does not advance for it. What a pair draws so does
// not hang on what the pass's other pairs drew, on what drew from the game's
// generator while the pass was broken off, nor on the thread that steps it;
// and a pair draws anew from one pass to the next (the game time moves on).
// Lives on the stack of the thread that steps the pair; one at a time per
// thread (a nested one takes over until it ends).
class PairDraws {
public:
    PairDraws(uint64_t passBase, uint16_t first, uint16_t second);
    ~PairDraws();
    PairDraws(const PairDraws&) = delete;
    PairDraws& operator=(const PairDraws&) = delete;

    // Whether a pair's stream is open on this thread.
    static bool Open();
    // A draw in 0..n-1 from this thread's pair stream, seeding it first when
    // it has not drawn yet (0 when n is 0, the stream still advancing).
    // Needs: Open().
    static uint16_t Draw(uint16_t n);

    // A pass's base: the game generator's seed and the game time (seconds)
    // as the pass begins, mixed.
    static uint64_t PassBase(uint32_t generatorSeed, uint32_t gameTime);
    // The base of the stream open on this thread. Needs: Open().
    static uint64_t OpenPassBase();
    // The seed a pair's stream starts from: the pass's base and the pair
    // mixed, in 1..2^31 - 2, below the generator's modulus 2^31 - 1 as every
    // seed the generator leaves is (RandomGen::MPRandom).
    static uint32_t SeedOf(uint64_t passBase, uint16_t first, uint16_t second);

private:
    PairDraws* outer_ = nullptr;   // the stream this one took over from
    uint64_t passBase_;
    uint16_t first_;
    uint16_t second_;
    bool seeded_ = false;
    RandomGen stream_{0};
};

// The draws of one direction of the pair whose stream is open on this
// thread, the observer's look at the target: while it lives, the stream of
// the same pass's base and (observer, target) takes over, so that each
// direction of a pair draws from its own stream, whatever the other drew
// before it. With no pair stream open it changes nothing (the draws stay
// the game generator's).
class DirectionDraws {
public:
    DirectionDraws(uint16_t observer, uint16_t target);
    DirectionDraws(const DirectionDraws&) = delete;
    DirectionDraws& operator=(const DirectionDraws&) = delete;

private:
    std::optional<PairDraws> draws_;
};
