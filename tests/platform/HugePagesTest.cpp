// Tests of the rule that starts the program again with its heap in huge
// pages: only where the kernel's mode is madvise, never over a choice the
// environment made, and the tunables already set kept.
#include <gtest/gtest.h>

#include "platform/HugePages.h"

TEST(HugePageTunables, StartsAgainOnlyWhereMemoryHasToAsk)
{
    const std::string added = "glibc.malloc.hugetlb=1";
    struct Row {
        const char* name;
        const char* mode;
        const char* tunables;
        const char* optOut;
        const char* preload;
        std::optional<std::string> expected;
    };
    const Row rows[] = {
        {"madvise mode", "always [madvise] never", nullptr, nullptr, nullptr, added},
        {"other tunables kept", "always [madvise] never", "glibc.malloc.arena_max=2", nullptr, nullptr,
         "glibc.malloc.arena_max=2:" + added},
        {"empty tunables", "always [madvise] never", "", nullptr, nullptr, added},
        {"asked not to", "always [madvise] never", nullptr, "0", nullptr, std::nullopt},
        {"any other answer asks", "always [madvise] never", nullptr, "1", nullptr, added},
        {"already chosen", "always [madvise] never", "glibc.malloc.hugetlb=0", nullptr, nullptr, std::nullopt},
        {"started again already", "always [madvise] never", added.c_str(), nullptr, nullptr, std::nullopt},
        {"always", "[always] madvise never", nullptr, nullptr, nullptr, std::nullopt},
        {"never", "always madvise [never]", nullptr, nullptr, nullptr, std::nullopt},
        {"no such file", "", nullptr, nullptr, nullptr, std::nullopt},
        {"under valgrind", "always [madvise] never", nullptr, nullptr,
         "/usr/libexec/valgrind/vgpreload_core-amd64-linux.so", std::nullopt},
        {"another preload", "always [madvise] never", nullptr, nullptr, "/usr/lib/libextra.so", added},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::HugePageTunables(row.mode, row.tunables, row.optOut, row.preload), row.expected);
    }
}

#if defined(__GLIBC__)
#include <malloc.h>

#include <cstdlib>
#include <cstring>

// A block of some megabytes comes from the heap, not from a mapping of its
// own, and once freed its pages stay with the program.
TEST(KeepHeapPages, TheHeapKeepsWhatIsFreed)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator takes no settings";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the sanitizer's allocator takes no settings";
#endif
#endif
    ASSERT_TRUE(platform::KeepHeapPages());
    constexpr size_t BLOCK = 8 << 20;
    const size_t mappedBefore = mallinfo2().hblkhd;
    char* block = static_cast<char*>(std::malloc(BLOCK));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, BLOCK);
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);   // not a mapping of its own
    std::free(block);
    // What stays free at the top, ready for the next block without a fault.
    EXPECT_GE(mallinfo2().keepcost, BLOCK);
}
#endif
