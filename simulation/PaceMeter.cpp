// PaceMeter.cpp: the game seconds a paced game runs per real second,
// measured over spans of real time between steps.
#include "simulation/PaceMeter.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr uint64_t MS_PER_SECOND = 1000;
constexpr uint64_t PERCENT = 100;

} // namespace

void PaceMeter::StartSpan(uint32_t nowMs, uint32_t gameSeconds)
{
    spanStartMs_ = nowMs;
    spanStartGame_ = gameSeconds;
    spanWaited_ = false;
}

void PaceMeter::Note(uint16_t compression, uint32_t nowMs, uint32_t gameSeconds, bool waited)
{
    // Differences on the wrapping millisecond counter.
    const uint32_t sinceLast = nowMs - lastMs_;
    const bool newCompression = !started_ || compression != compression_;
    lastMs_ = nowMs;
    if (newCompression || sinceLast > GAP_MS || gameSeconds < spanStartGame_) {
        if (newCompression)
            behindRate_ = 0;
        started_ = true;
        compression_ = compression;
        StartSpan(nowMs, gameSeconds);
        return;
    }
    spanWaited_ = spanWaited_ || waited;
    const uint32_t spanMs = nowMs - spanStartMs_;
    if (spanMs < SPAN_MS)
        return;
    // Compared before dividing: at a compression of 1 the rounding of a
    // second would call every game behind.
    const uint64_t game = gameSeconds - spanStartGame_;
    const bool behind =
        !spanWaited_ && game * MS_PER_SECOND * PERCENT < uint64_t{compression_} * BEHIND_SHARE * spanMs;
    behindRate_ = behind ? static_cast<uint32_t>(std::max<uint64_t>(1, game * MS_PER_SECOND / spanMs)) : 0;
    StartSpan(nowMs, gameSeconds);
}

uint32_t PaceMeter::BehindRate() const
{
    return compression_ != 0 ? behindRate_ : 0;
}
