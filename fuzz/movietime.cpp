// movietime.cpp: fuzz target of the movie maker's schedule file reader
// (ReadMovieInterval), which reads MovieTime.txt in the working directory:
// whatever the file holds, the interval is a whole number of game seconds,
// never below 0.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "windows/MovieMaker.h"

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("fifteen.txt", "15\n");
    seeds.Add("signed.txt", "  -30 seconds\r\n");
    seeds.Add("large.txt", "99999999999999999999");
    seeds.Add("words.txt", "every minute");
    seeds.Add("empty.txt", "");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The reader looks in the working directory: the target's own folder.
    static const bool inWorkDir = chdir(fuzz::WorkDir().c_str()) == 0;
    if (!inWorkDir)
        return 0;
    fuzz::WriteFile(MOVIE_SCHEDULE_FILE, fuzz::Bytes(data, size));
    fuzz::Guarded([] {
        if (ReadMovieInterval() < 0)
            std::abort();
    });
    return 0;
}
