// SeamTest.cpp: Seam, the installed value of a record of calls: set answers
// the value it replaces, and a scoped override puts back what it found.
#include <gtest/gtest.h>

#include "core/Seam.h"

namespace {

int Seven()
{
    return 7;
}

int Nine()
{
    return 9;
}

struct Calls {
    int (*answer)() = nullptr;
};

TEST(Seam, SetAnswersTheValueItReplaces)
{
    Seam<Calls> seam;
    EXPECT_EQ(seam.Get().answer, nullptr);
    const Calls previous = seam.Set({&Seven});
    EXPECT_EQ(previous.answer, nullptr);
    EXPECT_EQ(seam.Get().answer(), 7);
    EXPECT_EQ(seam.Set({&Nine}).answer, &Seven);

    Seam<int (*)()> single{&Seven};
    EXPECT_EQ(single.Get(), &Seven);
}

// The override puts back the value it found, also when the value was set
// again inside its scope; overrides nest.
TEST(Seam, AnOverrideRestoresWhatItFound)
{
    Seam<Calls> seam;
    seam.Set({&Seven});
    {
        Seam<Calls>::Override outer(seam, {&Nine});
        EXPECT_EQ(outer.Previous().answer, &Seven);
        EXPECT_EQ(seam.Get().answer, &Nine);
        {
            Seam<Calls>::Override inner(seam, {});
            EXPECT_EQ(seam.Get().answer, nullptr);
        }
        EXPECT_EQ(seam.Get().answer, &Nine);
        seam.Set({});
    }
    EXPECT_EQ(seam.Get().answer, &Seven);
}

}  // namespace
