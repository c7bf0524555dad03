// Tests of NaturalTextOrder, the order of the sorted lists: numbers compare
// by value wherever both texts hold one, everything else byte by byte; and
// of the framework's text order, which uses it.
#include <gtest/gtest.h>

#include <cstdint>

#include "widgets/NaturalTextOrder.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_WINDOW.h"

namespace {

int32_t Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

TEST(NaturalTextOrder, ReadsDigitRunsAsNumbers)
{
    struct Row {
        const char* a;
        const char* b;
        int32_t expected;   // sign
    };
    const Row rows[] = {
        {"CG Kaldrum 9", "CG Kaldrum 34", -1},
        {"CG Kaldrum 34", "CG Kaldrum 34", 0},
        {"2 aircraft", "12 aircraft", -1},
        {"Contact-2", "Contact-10", -1},
        {"W9x", "W10a", -1},                      // the number decides before the letters after it
        {"A10B2", "A10B10", -1},                  // every run on its own
        {"7", "007", -1},                         // same value: fewer zeros first
        {"0", "00", -1},
        {"x0", "x", 1},
        {"99", "100000000000000000000000", -1},   // longer than any integer type
        {"100000000000000000000001", "100000000000000000000000", 1},
        {"Alpha 3", "Alpha", 1},                  // a text that starts the other sorts first
        {"Alpha", "Bravo", -1},
        {"alpha", "Bravo", 1},                    // case counts
        {"1", "A", -1},                           // a digit against a letter: byte order
        {"A1", "A-", 1},
        {"\xE9", "z", 1},                         // unsigned bytes
        {"", "", 0},
        {"", "0", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << '"' << r.a << "\" vs \"" << r.b << '"');
        EXPECT_EQ(Sign(NaturalTextOrder(r.a, r.b)), r.expected);
        EXPECT_EQ(Sign(NaturalTextOrder(r.b, r.a)), -r.expected);
    }
}

// A sorted list box keeps ship names with numbers in number order.
TEST(NaturalTextOrder, SortsTheRowsOfASortedList)
{
    UI_LIST_BOX list(0, 0, 20, 10, UI_TextOrder);
    for (const char* name : {"CG Kaldrum 34", "CG Kaldrum 9", "CG Kaldrum 100", "CG Kaldrum 10"})
        list.Add(new UI_BUTTON(0, 0, 10, name));
    const char* expected[] = {"CG Kaldrum 9", "CG Kaldrum 10", "CG Kaldrum 34", "CG Kaldrum 100"};
    size_t k = 0;
    for (UI_NODE* node = list.First(); node != nullptr; node = node->next, ++k) {
        ASSERT_LT(k, std::size(expected));
        EXPECT_STREQ(static_cast<UI_BUTTON*>(node)->text, expected[k]);
    }
    EXPECT_EQ(k, std::size(expected));
}

}  // namespace
