// BlockPool.h: BlockPool, recycled memory for the small objects the
// simulation makes and drops by the thousand every step (contacts, their
// areas of uncertainty and the areas' point arrays). A block given back goes
// on the calling thread's list of blocks of its size and the next request of
// that size takes it again, so the general allocator is asked only while a
// list is empty. Classes opt in through their own operator new and delete;
// arrays through TakeArray and GiveArray.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace BlockPool {

// Sizes are rounded up to a multiple of STEP bytes; requests above LARGEST
// bytes are passed to the general allocator each time.
constexpr std::size_t STEP = 16;
constexpr std::size_t LARGEST = 2048;

// A block of at least `bytes` bytes, aligned as ::operator new aligns, its
// contents unspecified (a recycled block keeps what its last user wrote).
// Take fails as ::operator new(bytes) does, by throwing std::bad_alloc once
// the new-handler gives up; TryTake answers null instead.
void* Take(std::size_t bytes);
void* TryTake(std::size_t bytes) noexcept;

// Hands back a block from Take or TryTake (of any thread); null does nothing.
// It waits on the calling thread's list, linked through a header of its own
// ahead of the caller's bytes, which are left as they were.
void Give(void* block) noexcept;

// The number of blocks waiting on the calling thread's lists, of every size.
std::size_t HeldBlocks() noexcept;
// Frees every block waiting on the calling thread's lists to the general
// allocator. A thread's lists are also freed when it ends.
void ReleaseHeld() noexcept;

// Blocks given back on one thread for another to reuse: work handed to
// other threads frees there what the handing thread made, and that thread
// would otherwise find its lists empty and ask the general allocator again.
// While KeepGiven is on for a thread, what it gives back waits on chains of
// its own instead of its lists, but for as many blocks of each size as it
// has taken while keeping and not yet given back (a debt carried from one
// keeping to the next): it keeps for itself what it needs, and its lists
// stay as long as its own work asks. TakeKept ends the keeping and answers
// the chains, which Adopt puts on the calling thread's lists (after the two
// threads have met, as a pool's Wait makes them) without reading the blocks
// again.
constexpr std::size_t SIZE_CLASSES = LARGEST / STEP;
struct Kept {
    void* head[SIZE_CLASSES + 1] = {};   // a chain for each size, as the lists
    void* tail[SIZE_CLASSES + 1] = {};
    std::size_t count = 0;
};
void KeepGiven() noexcept;
Kept TakeKept() noexcept;
void Adopt(const Kept& kept) noexcept;

// A new array of n value-initialised elements of a trivially destructible
// type from the pool; null (no report) when memory runs out. n below 1 is
// taken as 1, as new T[0] also gives a block.
template <class T>
T* TakeArray(long n) noexcept
{
    static_assert(std::is_trivially_destructible_v<T>, "the pool runs no destructors");
    const std::size_t elements = n > 0 ? static_cast<std::size_t>(n) : 1;
    void* const block = TryTake(elements * sizeof(T));
    if (block == nullptr)
        return nullptr;
    T* const array = static_cast<T*>(block);
    for (std::size_t i = 0; i < elements; ++i)
        ::new (static_cast<void*>(array + i)) T();
    return array;
}

// Hands back an array from TakeArray; null does nothing.
template <class T>
void GiveArray(T* array) noexcept
{
    Give(array);
}

}  // namespace BlockPool
