// MovieMakerShutdownTest.cpp: the program's shutdown deletes a running movie
// maker with the other global objects.
#include <gtest/gtest.h>

#include "app/ProgramMain.h"
#include "simulation/UserOptions.h"
#include "support/TempTree.h"
#include "windows/MovieMaker.h"

namespace {

using MovieMakerShutdown = InTempTree;

TEST_F(MovieMakerShutdown, ShutdownDeletesTheMovieMaker)
{
    const uint8_t optionWas = gUserOptionFlags[USER_OPTION_MOVIE_MAKER];
    gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = 1;
    StartMovieMaker("Gulf");
    gUserOptionFlags[USER_OPTION_MOVIE_MAKER] = optionWas;
    ASSERT_NE(gMovieMaker, nullptr);
    ShutdownWorld();
    EXPECT_EQ(gMovieMaker, nullptr);
    ShutdownWorld();   // a double delete would fail under the sanitizers
    EXPECT_EQ(gMovieMaker, nullptr);
}

}  // namespace
