// SeamTest.cpp: Seam, the installed value of a record of calls: set answers
// the value it replaces, a set of one member keeps the others, and a scoped
// override puts back what it found.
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

struct TwoCalls {
    int (*first)() = nullptr;
    int (*second)() = nullptr;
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

// A set of one member answers that member and leaves the other as it was;
// setting back what it answered restores the record, also a null member.
TEST(Seam, SetMemberKeepsTheOtherMembers)
{
    Seam<TwoCalls> seam;
    seam.Set({&Seven, nullptr});
    EXPECT_EQ(seam.SetMember(&TwoCalls::second, &Nine), nullptr);
    EXPECT_EQ(seam.Get().first, &Seven);
    EXPECT_EQ(seam.Get().second(), 9);
    const auto previous = seam.SetMember(&TwoCalls::first, nullptr);
    EXPECT_EQ(previous, &Seven);
    EXPECT_EQ(seam.Get().first, nullptr);
    EXPECT_EQ(seam.Get().second, &Nine);
    seam.SetMember(&TwoCalls::first, previous);
    EXPECT_EQ(seam.SetMember(&TwoCalls::second, nullptr), &Nine);
    EXPECT_EQ(seam.Get().first, &Seven);
    EXPECT_EQ(seam.Get().second, nullptr);

    // A lambda without captures is taken as the member's pointer.
    seam.SetMember(&TwoCalls::second, [] { return 3; });
    EXPECT_EQ(seam.Get().second(), 3);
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
