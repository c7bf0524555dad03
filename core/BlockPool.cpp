// BlockPool.cpp: the per-thread lists of recycled blocks. Every block
// carries a header of its own ahead of the caller's bytes: the size class it
// was cut for (0: a large block, freed at once) and, while it waits on a
// list, the next block of that list. A thread keeping what it gives back
// for another chains those blocks by size on its own side, for the other to
// take over in one splice of each chain. Under AddressSanitizer a waiting
// block's bytes are poisoned, so a use after Give is still caught.
#include "core/BlockPool.h"

#include <cstdint>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TESSARN_POOL_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TESSARN_POOL_ASAN 1
#endif
#if defined(TESSARN_POOL_ASAN)
#include <sanitizer/asan_interface.h>
#define POOL_POISON(at, bytes) ASAN_POISON_MEMORY_REGION(at, bytes)
#define POOL_UNPOISON(at, bytes) ASAN_UNPOISON_MEMORY_REGION(at, bytes)
#else
#define POOL_POISON(at, bytes) ((void)(at), (void)(bytes))
#define POOL_UNPOISON(at, bytes) ((void)(at), (void)(bytes))
#endif

namespace BlockPool {

namespace {

// Ahead of every block; its size keeps the caller's bytes aligned as
// ::operator new aligns them.
struct alignas(alignof(std::max_align_t)) Header {
    std::size_t sizeClass;   // 1..CLASSES: bytes = sizeClass * STEP; 0: large
    Header* next;            // while waiting on a list
};

constexpr std::size_t CLASSES = SIZE_CLASSES;

// Trivially destructible, so the lists stay readable until the thread's
// memory goes; the Reaper below empties them when the thread ends.
struct Lists {
    Header* head[CLASSES + 1];
    std::size_t held;
    bool reaperSet;
    bool gone;   // the thread is ending: blocks go straight back
    bool keeping;   // KeepGiven: blocks go on the kept chains
    Kept kept;
    std::size_t owed[CLASSES + 1];   // taken while keeping, not yet given back
};
thread_local Lists tLists = {};

void FreeBlock(Header* header) noexcept
{
    ::operator delete(static_cast<void*>(header));
}

void* Payload(Header* header)
{
    return static_cast<void*>(header + 1);
}

void Release(Lists& lists) noexcept
{
    for (std::size_t c = 1; c <= CLASSES; ++c) {
        Header* header = lists.head[c];
        while (header != nullptr) {
            Header* const next = header->next;
            POOL_UNPOISON(Payload(header), c * STEP);
            FreeBlock(header);
            header = next;
        }
        lists.head[c] = nullptr;
    }
    lists.held = 0;
}

// Built on a thread's first Give: empties that thread's lists when it ends.
struct Reaper {
    ~Reaper()
    {
        Release(tLists);
        tLists.gone = true;
    }
};

void SetReaper() noexcept
{
    static thread_local Reaper reaper;
    (void)reaper;
    tLists.reaperSet = true;
}

std::size_t ClassOf(std::size_t bytes)
{
    if (bytes > LARGEST)
        return 0;
    return bytes == 0 ? 1 : (bytes + STEP - 1) / STEP;
}

// A waiting block of the class, null when its list is empty.
Header* Reuse(std::size_t sizeClass) noexcept
{
    Lists& lists = tLists;
    Header* const header = lists.head[sizeClass];
    if (header == nullptr)
        return nullptr;
    Header* const next = header->next;
    lists.head[sizeClass] = next;
    --lists.held;
    // The list's next block has mostly left the cache since it was given
    // back: its header is fetched now, so that the next request of the size
    // does not wait for it.
    __builtin_prefetch(next);
    POOL_UNPOISON(Payload(header), sizeClass * STEP);
    return header;
}

std::size_t BlockBytes(std::size_t bytes, std::size_t sizeClass)
{
    return sizeof(Header) + (sizeClass != 0 ? sizeClass * STEP : bytes);
}

// A block taken while the thread keeps what it gives back is owed to its
// own lists.
void NoteTaken(std::size_t sizeClass) noexcept
{
    Lists& lists = tLists;
    if (lists.keeping && sizeClass != 0)
        ++lists.owed[sizeClass];
}

}  // namespace

void* Take(std::size_t bytes)
{
    const std::size_t sizeClass = ClassOf(bytes);
    Header* header = sizeClass != 0 ? Reuse(sizeClass) : nullptr;
    if (header == nullptr) {
        header = static_cast<Header*>(::operator new(BlockBytes(bytes, sizeClass)));
        header->sizeClass = sizeClass;
    }
    NoteTaken(sizeClass);
    return Payload(header);
}

void* TryTake(std::size_t bytes) noexcept
{
    const std::size_t sizeClass = ClassOf(bytes);
    Header* header = sizeClass != 0 ? Reuse(sizeClass) : nullptr;
    if (header == nullptr) {
        header = static_cast<Header*>(::operator new(BlockBytes(bytes, sizeClass), std::nothrow));
        if (header == nullptr)
            return nullptr;
        header->sizeClass = sizeClass;
    }
    NoteTaken(sizeClass);
    return Payload(header);
}

void Give(void* block) noexcept
{
    if (block == nullptr)
        return;
    Header* const header = static_cast<Header*>(block) - 1;
    const std::size_t sizeClass = header->sizeClass;
    Lists& lists = tLists;
    if (sizeClass == 0 || lists.gone) {
        FreeBlock(header);
        return;
    }
    if (lists.keeping) {
        if (lists.owed[sizeClass] == 0) {
            Kept& kept = lists.kept;
            header->next = static_cast<Header*>(kept.head[sizeClass]);
            if (kept.head[sizeClass] == nullptr)
                kept.tail[sizeClass] = header;
            kept.head[sizeClass] = header;
            ++kept.count;
            POOL_POISON(block, sizeClass * STEP);
            return;
        }
        --lists.owed[sizeClass];
    }
    if (!lists.reaperSet)
        SetReaper();
    header->next = lists.head[sizeClass];
    lists.head[sizeClass] = header;
    ++lists.held;
    POOL_POISON(block, sizeClass * STEP);
}

void KeepGiven() noexcept
{
    tLists.keeping = true;
}

Kept TakeKept() noexcept
{
    Lists& lists = tLists;
    const Kept kept = lists.kept;
    lists.keeping = false;
    lists.kept = Kept{};
    return kept;
}

void Adopt(const Kept& kept) noexcept
{
    if (kept.count == 0)
        return;
    Lists& lists = tLists;
    if (lists.gone) {
        for (std::size_t c = 1; c <= CLASSES; ++c) {
            for (Header* header = static_cast<Header*>(kept.head[c]); header != nullptr;) {
                Header* const next = header->next;
                POOL_UNPOISON(Payload(header), c * STEP);
                FreeBlock(header);
                header = next;
            }
        }
        return;
    }
    if (!lists.reaperSet)
        SetReaper();
    for (std::size_t c = 1; c <= CLASSES; ++c) {
        if (kept.head[c] == nullptr)
            continue;
        static_cast<Header*>(kept.tail[c])->next = lists.head[c];
        lists.head[c] = static_cast<Header*>(kept.head[c]);
    }
    lists.held += kept.count;
}

std::size_t HeldBlocks() noexcept
{
    return tLists.held;
}

void ReleaseHeld() noexcept
{
    Release(tLists);
}

}  // namespace BlockPool
