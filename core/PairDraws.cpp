// PairDraws.cpp: the pair streams, one open at a time per thread.
#include "core/PairDraws.h"

namespace pair_draws {

// The seeds a pair's stream may start from: 1..2^31 - 2.
constexpr uint32_t SEED_COUNT = 2147483646;

// The stream open on this thread; null when none is.
thread_local PairDraws* gOpen = nullptr;

// SplitMix64's finaliser: every bit of the input moves about half the
// output's bits.
uint64_t Mixed(uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9u;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBu;
    x ^= x >> 31;
    return x;
}

}  // namespace pair_draws

PairDraws::PairDraws(uint64_t passBase, uint16_t first, uint16_t second)
    : outer_(pair_draws::gOpen), passBase_(passBase), first_(first), second_(second)
{
    pair_draws::gOpen = this;
}

PairDraws::~PairDraws()
{
    pair_draws::gOpen = outer_;
}

bool PairDraws::Open()
{
    return pair_draws::gOpen != nullptr;
}

uint16_t PairDraws::Draw(uint16_t n)
{
    PairDraws& open = *pair_draws::gOpen;
    if (!open.seeded_) {
        open.stream_.SetSeed(SeedOf(open.passBase_, open.first_, open.second_));
        open.seeded_ = true;
    }
    return open.stream_.MPRandom(n);
}

uint64_t PairDraws::OpenPassBase()
{
    return pair_draws::gOpen->passBase_;
}

DirectionDraws::DirectionDraws(uint16_t observer, uint16_t target)
{
    if (PairDraws::Open())
        draws_.emplace(PairDraws::OpenPassBase(), observer, target);
}

uint64_t PairDraws::PassBase(uint32_t generatorSeed, uint32_t gameTime)
{
    return pair_draws::Mixed(uint64_t{generatorSeed} << 32 | gameTime);
}

uint32_t PairDraws::SeedOf(uint64_t passBase, uint16_t first, uint16_t second)
{
    const uint64_t pair = uint64_t{first} << 16 | second;
    return static_cast<uint32_t>(pair_draws::Mixed(passBase ^ pair) % pair_draws::SEED_COUNT) + 1;
}
