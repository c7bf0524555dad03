// DecibelTest.cpp: the decibel table and the level sum.
#include <gtest/gtest.h>

#include <cstdint>

#include "engagement/Decibel.h"

namespace {

TEST(Log10Times100, TruncatesEachDecadeBeforeTheTable)
{
    struct Row { uint32_t value, expected; };
    const Row rows[] = {
        {0, 0},          {1, 0},          {2, 30},         {3, 48},          {9, 95},
        {10, 100},       {15, 118},       {98, 199},       {99, 200},        {100, 200},
        {150, 218},      {199, 228},      // 19 after one division, not 230
        {999, 300},      {1000, 300},     {4294967295u, 962},
        // Either side of each decade from 10^4 up, where the count of
        // divisions changes, and of a few powers of two, where the bit
        // width the digit count starts from changes.
        {9999, 400},     {10000, 400},    {99999, 500},     {100000, 500},
        {999999, 600},   {1000000, 600},  {9999999, 700},   {10000000, 700},
        {99999999, 800}, {100000000, 800}, {999999999, 900}, {1000000000, 900},
        {1023, 300},     {1024, 300},     {8191, 391},      {8192, 391},
        {131071, 511},   {131072, 511},   {1048575, 600},   {1048576, 600},
        {2147483647, 932}, {2147483648u, 932},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(Log10Times100(r.value), r.expected);
    }
}

TEST(DecibelSum, AddsTwoForEqualOneForNeighbours)
{
    struct Row { uint16_t a, b; uint32_t expected; };
    const Row rows[] = {
        {10, 10, 12}, {10, 11, 12}, {11, 10, 12}, {10, 12, 12}, {12, 10, 12},
        {0, 0, 2},    {65535, 65535, 65537},      {65535, 0, 65535},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.a << " + " << r.b);
        EXPECT_EQ(DecibelSum(r.a, r.b), r.expected);
    }
}

}  // namespace
