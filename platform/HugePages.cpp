// HugePages.cpp: starting the program again with its heap in huge pages.
#include "platform/HugePages.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cstdlib>
#include <fstream>

namespace platform {

namespace {

constexpr std::string_view TUNABLE = "glibc.malloc.hugetlb";
constexpr const char* KERNEL_MODE_FILE = "/sys/kernel/mm/transparent_hugepage/enabled";

// What KeepHeapPages sets. 64 MB is one heap of a thread's arena: a larger
// pad or threshold would change nothing there. 32 MB is the largest block
// glibc lets the heap serve in place of a mapping.
constexpr int KEPT_TOP_BYTES = 64 << 20;
constexpr int LARGEST_HEAP_BLOCK_BYTES = 32 << 20;

bool OptedOut(const char* optOut)
{
    return optOut != nullptr && std::string_view(optOut) == "0";
}

}  // namespace

std::optional<std::string> HugePageTunables(std::string_view kernelMode, const char* tunables, const char* optOut,
                                            const char* preload)
{
    if (OptedOut(optOut))
        return std::nullopt;
    if (preload != nullptr && std::string_view(preload).find("vgpreload") != std::string_view::npos)
        return std::nullopt;
    // Only where memory has to ask: with "[always]" the heap has huge pages
    // already, with "[never]" it gets none however it asks.
    if (kernelMode.find("[madvise]") == std::string_view::npos)
        return std::nullopt;
    const std::string_view current = tunables != nullptr ? tunables : "";
    if (current.find(TUNABLE) != std::string_view::npos)
        return std::nullopt;
    std::string value(current);
    if (!value.empty())
        value += ':';
    value += TUNABLE;
    value += "=1";
    return value;
}

bool KeepHeapPages()
{
#if defined(__GLIBC__)
    // Each setting answers 1 where it was taken.
    return mallopt(M_TRIM_THRESHOLD, KEPT_TOP_BYTES) == 1 && mallopt(M_TOP_PAD, KEPT_TOP_BYTES) == 1 &&
           mallopt(M_MMAP_THRESHOLD, LARGEST_HEAP_BLOCK_BYTES) == 1;
#else
    return false;
#endif
}

#if defined(__linux__) && defined(__GLIBC__)
namespace {

// Starts the program again in place with GLIBC_TUNABLES set to value;
// returns only where that failed, the environment as it was.
void StartAgain(char** argv, const std::string& value, const char* previous)
{
    // The program's own file by its name, so that the process keeps its
    // name (started as /proc/self/exe it would be called "exe").
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    const std::string kept = previous != nullptr ? previous : "";
    if (setenv("GLIBC_TUNABLES", value.c_str(), 1) != 0)
        return;
    execv(path, argv);
    // Not started again: the environment goes back to what it was.
    if (previous != nullptr)
        setenv("GLIBC_TUNABLES", kept.c_str(), 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

}  // namespace
#endif

void HeapInHugePages(char** argv)
{
#if defined(__linux__) && defined(__GLIBC__)
    std::string mode;
    std::ifstream file(KERNEL_MODE_FILE);
    std::getline(file, mode);
    const char* const previous = std::getenv("GLIBC_TUNABLES");
    const char* const optOut = std::getenv("TESSARN_HUGE_PAGES");
    const std::optional<std::string> value = HugePageTunables(mode, previous, optOut, std::getenv("LD_PRELOAD"));
    if (value && argv != nullptr)
        StartAgain(argv, *value, previous);
    if (!OptedOut(optOut))
        KeepHeapPages();
#else
    (void)argv;
#endif
}

}  // namespace platform
