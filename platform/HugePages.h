// HugePages.h: the program's heap in transparent huge pages. A run walks
// some hundreds of megabytes of small records (units, contacts and their
// areas, queued events) in an order the processor cannot foresee; in 4 KB
// pages nearly every such read also misses the processor's cache of address
// translations, in 2 MB pages hardly any. Linux most often gives huge pages
// only to memory that asks for them (madvise), and glibc's allocator asks
// for all of its heap when its tunable glibc.malloc.hugetlb is 1, which it
// reads from the environment (GLIBC_TUNABLES) as the program starts: too
// early for the program to set it itself, so the program starts again.
// Once it runs, the program keeps the heap it has grown instead of giving
// its top back to the kernel: a run frees and takes again tens of megabytes
// each pass (the worker threads' rows, the contact updates), and every page
// given back is faulted in and zeroed again when it is next taken, a whole
// 2 MB at a time in huge pages.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Where the kernel gives huge pages only to memory that asks for them, and
// nothing in the environment has chosen already, starts the program again
// in place (the same process, file, arguments and environment, with the
// tunable added to GLIBC_TUNABLES); otherwise, or when that fails, it returns and
// the program goes on as it was started. Does not start again where the
// environment holds TESSARN_HUGE_PAGES=0, or under valgrind (whose tools
// would not follow). Where it returns, the heap is kept (KeepHeapPages;
// under valgrind its allocator takes the settings or ignores them), unless
// the environment holds TESSARN_HUGE_PAGES=0, which leaves the heap as glibc
// has it. Called first thing in main, with main's argv, before any thread
// starts.
void HeapInHugePages(char** argv);

// The allocator keeps what the program frees: the top of each heap (the
// main one and the threads' own) is given back only beyond 64 MB free, a
// heap grows 64 MB ahead at a time, and blocks up to 32 MB come from the
// heap rather than each from a mapping of its own that is given back when
// freed. False where the allocator refused a setting (under a sanitizer's
// allocator, which takes none).
bool KeepHeapPages();

// The rule behind it: the GLIBC_TUNABLES value to start again with, or none
// to go on as started. `kernelMode` is the text of
// /sys/kernel/mm/transparent_hugepage/enabled ("always [madvise] never",
// the mode in brackets; empty where there is none); the other three are the
// environment's GLIBC_TUNABLES, TESSARN_HUGE_PAGES and LD_PRELOAD, null
// where unset. Any choice of glibc.malloc.hugetlb already made is kept.
std::optional<std::string> HugePageTunables(std::string_view kernelMode, const char* tunables, const char* optOut,
                                            const char* preload);

}  // namespace platform
