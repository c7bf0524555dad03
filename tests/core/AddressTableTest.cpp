// AddressTableTest.cpp: AddressTable answers the number an address was put
// in with, puts in an address met for the first time, keeps every entry
// when more addresses come than it was made ready for, and forgets them all
// when reset.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/AddressTable.h"

namespace {

TEST(AddressTable, AnAddressKeepsItsFirstNumberThroughGrowthAndReset)
{
    std::vector<int64_t> objects(1000);
    AddressTable table;
    table.Reset(10);   // far fewer than come: the table grows
    for (size_t i = 0; i < objects.size(); ++i) {
        bool added = false;
        EXPECT_EQ(table.Find(&objects[i], static_cast<int32_t>(i), added), static_cast<int32_t>(i));
        EXPECT_TRUE(added);
    }
    for (size_t i = 0; i < objects.size(); ++i) {
        bool added = true;
        EXPECT_EQ(table.Find(&objects[i], -1, added), static_cast<int32_t>(i));
        EXPECT_FALSE(added);
    }
    table.Reset(objects.size());
    bool added = false;
    EXPECT_EQ(table.Find(&objects[5], 77, added), 77);
    EXPECT_TRUE(added);

    AddressTable never;   // never reset: made ready at the first address
    EXPECT_EQ(never.Find(&objects[0], 3, added), 3);
    EXPECT_TRUE(added);
}

}  // namespace
