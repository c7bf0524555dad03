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
