// Sanitizers.h: whether the tests run under AddressSanitizer and
// UndefinedBehaviorSanitizer, and the cuts a sweep over every cut of a file
// tries there. The plain build tries every cut; the sanitizers' build, many
// times slower, a spread sample (the fuzz targets cover the rest).
#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

// TESSARN_SANITIZE comes from the build (the top-level CMakeLists.txt); the
// compilers' own marks catch a tree built with the sanitizers some other way.
#if defined(TESSARN_SANITIZE) || defined(__SANITIZE_ADDRESS__)
#define TESSARN_UNDER_SANITIZERS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define TESSARN_UNDER_SANITIZERS 1
#endif
#endif

#if defined(TESSARN_UNDER_SANITIZERS)
inline constexpr bool UNDER_SANITIZERS = true;
#else
inline constexpr bool UNDER_SANITIZERS = false;
#endif

// The cuts 0 .. size-1 of a file of `size` bytes that a sweep tries, in
// increasing order. In the plain build every one. Under the sanitizers about
// `samples` cuts spread evenly, the first and last `ends` cuts, and each
// boundary with the cut on either side of it (boundaries at or past `size`
// are left out).
inline std::vector<size_t> CutsToTry(size_t size, std::initializer_list<size_t> boundaries = {},
                                     size_t samples = 256, size_t ends = 16)
{
    std::vector<size_t> cuts;
    if (!UNDER_SANITIZERS || size <= samples + 2 * ends) {
        cuts.resize(size);
        for (size_t n = 0; n < size; ++n)
            cuts[n] = n;
        return cuts;
    }
    const size_t step = std::max<size_t>(1, size / samples);
    for (size_t n = 0; n < size; n += step)
        cuts.push_back(n);
    for (size_t n = 0; n < ends; ++n) {
        cuts.push_back(n);
        cuts.push_back(size - 1 - n);
    }
    for (size_t boundary : boundaries) {
        if (boundary > 0 && boundary - 1 < size)
            cuts.push_back(boundary - 1);
        for (size_t n : {boundary, boundary + 1})
            if (n < size)
                cuts.push_back(n);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}
