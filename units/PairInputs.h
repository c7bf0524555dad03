// PairInputs.h: the count of changes to what the pair pass's verdicts read
// of the units and their side records: a unit's record, side, link reaches,
// reach caches, datalinks in use, jamming byte and the status bits the pair
// step tests; a record's contact list or the side a held contact shows; a
// weapon's impact. The pair geometry works out ahead which pairs the pair
// step would leave as they are, from the units as they stood when the pass
// began; it hands those verdicts out only while this count stands where it
// stood then. Read on the main thread; written there, and by the merges of
// contact updates where several threads run them at once (only the count
// matters, not which thread adds to it).
#pragma once

#include <atomic>
#include <cstdint>

namespace PairInputs {

inline std::atomic<uint64_t> gChanges{0};

// Something a verdict may have read has changed.
inline void Changed()
{
    gChanges.fetch_add(1, std::memory_order_relaxed);
}

inline uint64_t Changes()
{
    return gChanges.load(std::memory_order_relaxed);
}

}  // namespace PairInputs
