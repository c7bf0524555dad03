// Tests of the unit-count victory condition: counting lost units in either
// sense, kind losses, chains, descriptions, the saved record and its refusals.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/ResourceText.h"
#include "missions/AreaVictoryCondition.h"
#include "missions/VictoryCondition.h"
#include "support/ReportCapture.h"
#include "ConditionWorld.h"

using namespace conditiontest;

namespace {

std::string R(int32_t number) { return ResourceString(number); }

// A condition about the units named, hostile or friendly.
std::unique_ptr<VictoryCondition> About(std::initializer_list<std::string> targets, uint8_t hostile,
                                        uint16_t required, uint16_t threshold)
{
    UnitsSpec s;
    s.targets = ListOf(targets);
    s.hostile = hostile;
    s.required = required;
    s.damageThreshold = threshold;
    // The record carries the met flag as saved, so it has to open at the value its sense starts
    // from: 0 for hostile, 1 for friendly, the same values SetSense gives.
    s.met = hostile ? 0 : 1;
    return Read(UnitsRecord(s));
}

}  // namespace

TEST(VictoryCondition, PlainConditionIsFriendlyAndUnmet)
{
    VictoryCondition c;
    EXPECT_EQ(c.GetKind(), VictoryCondition::KIND_UNITS);
    // A new condition is friendly but its flag is 0. The friendly start of 1 comes from SetSense,
    // so building the object alone does not give it.
    EXPECT_EQ(c.GetMetFlag(), 0);
    EXPECT_EQ(c.GetHostile(), 0);
    EXPECT_EQ(c.GetTargets().GetCount(), 0);
    EXPECT_EQ(c.GetSubCondition(), nullptr);
    c.SetSense(0);
    EXPECT_EQ(c.GetMetFlag(), 1);   // the friendly sense starts met
    c.SetSense(1);
    EXPECT_EQ(c.GetMetFlag(), 0);
    EXPECT_EQ(c.GetHostile(), 1);
}

// Each row reports one unit to a condition of side 1. In this world side 2 is its enemy and side 3
// its ally. A hostile condition goes from unmet to met once enough enemy units count; a friendly
// one goes the other way, from met to broken, once enough own or allied units count.
TEST(VictoryCondition, LostUnitsCountByRelationThresholdAndOnce)
{
    struct Row {
        const char* what;
        uint8_t hostile;
        uint16_t required, threshold;
        uint16_t side;
        int32_t damage;
        bool target;
        int losses;           // the unit is reported lost this many times
        uint16_t count;       // afterwards
        uint8_t met;
    };
    // Two rows traced: damage 80 reaches a threshold of 50, so the count becomes 1, equals the
    // required 1 and the flag turns to 1. In the last row the same own unit is lost twice but
    // counts once; 1 is below the required 2, so the friendly condition stays met.
    const Row rows[] = {
        {"hostile destroyed", 1, 1, 100, 2, 100, true, 1, 1, 1},
        {"hostile 80% under 100", 1, 1, 100, 2, 80, true, 1, 0, 0},
        {"hostile 80% over 50", 1, 1, 50, 2, 80, true, 1, 1, 1},
        {"own side is no enemy", 1, 1, 100, 1, 100, true, 1, 0, 0},
        {"not a target", 1, 1, 100, 2, 100, false, 1, 0, 0},
        {"lost twice counts once", 1, 2, 100, 2, 100, true, 2, 1, 0},
        {"required 0", 1, 0, 100, 2, 100, true, 1, 1, 1},
        {"friendly own unit breaks", 0, 1, 100, 1, 100, true, 1, 1, 0},
        {"friendly allied unit", 0, 1, 100, 3, 100, true, 1, 1, 0},
        {"friendly enemy unit ignored", 0, 1, 100, 2, 100, true, 1, 0, 1},
        {"friendly below threshold", 0, 1, 60, 1, 59, true, 1, 0, 1},
        {"friendly needs two", 0, 2, 100, 1, 100, true, 2, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ConditionWorld world;
        LossUnit& u = world.AddUnit(7, r.side, "Vela");
        u.damage = r.damage;
        // A row whose unit is no target names unit 8 instead, so the target list is still filled
        // and the unit fails by not matching it.
        auto c = About({r.target ? UnitRecord(7, "Vela") : UnitRecord(8, "Other")}, r.hostile, r.required,
                       r.threshold);
        ASSERT_NE(c, nullptr);
        for (int i = 0; i < r.losses; ++i)
            c->CheckUnit(&u, 1);
        EXPECT_EQ(c->GetCount(), r.count);
        EXPECT_EQ(c->GetMetFlag(), r.met);
        // The count starts at 0 here, so the list of counted units must be exactly as long as the
        // count, also when a unit is reported twice.
        EXPECT_EQ(c->GetCounted().GetCount(), r.count);
    }
}

TEST(VictoryCondition, DistinctUnitsReachTheRequiredCount)
{
    ConditionWorld world;
    LossUnit& a = world.AddUnit(7, 2, "Vela");
    LossUnit& b = world.AddUnit(8, 2, "Ursa");
    auto c = About({UnitRecord(7, "Vela"), UnitRecord(8, "Ursa")}, 1, 2, 100);
    c->CheckUnit(&a, 1);
    EXPECT_EQ(c->GetMetFlag(), 0);
    c->CheckUnit(&b, 1);
    EXPECT_EQ(c->GetMetFlag(), 1);
    c->CheckUnit(nullptr, 1);   // the periodic check changes nothing
    EXPECT_EQ(c->GetMetFlag(), 1);
    EXPECT_EQ(c->GetCount(), 2);
}

// A kind loss is reported as a number of units at once, with the platform, the letter and the
// losing side, and not as a unit. There is thus no unit to remember, and the whole number is added
// to the count when the kind and the relation fit.
TEST(VictoryCondition, KindLossesCountInTheSensesRelation)
{
    struct Row {
        const char* what;
        uint8_t hostile;
        uint16_t required, count;
        uint16_t platform, letter, number, loser;
        uint16_t countAfter;
        uint8_t metAfter;
    };
    // The count before is part of the row. By an ally: 1 + 3 = 4 reaches the required 4. The wrap:
    // 65535 + 2 = 65537 is kept in 16 bits as 1, which is below 100, so the flag stays 0. With 0
    // required, a report of 0 units is enough, as the count of 0 already reaches it.
    const Row rows[] = {
        {"hostile aircraft", 1, 3, 0, 40, 'P', 3, 2, 3, 1},
        {"hostile too few", 1, 3, 0, 40, 'P', 2, 2, 2, 0},
        {"loser not hostile", 1, 1, 0, 40, 'P', 5, 3, 0, 0},
        {"other platform", 1, 1, 0, 41, 'P', 5, 2, 0, 0},
        {"other letter", 1, 1, 0, 40, 'S', 5, 2, 0, 0},
        {"friendly aircraft lost", 0, 4, 0, 40, 'P', 4, 1, 4, 1},
        {"friendly by an ally", 0, 4, 1, 40, 'P', 3, 3, 4, 1},
        {"friendly enemy's loss", 0, 1, 0, 40, 'P', 1, 2, 0, 0},
        {"wraps at 16 bits", 1, 100, 65535, 40, 'P', 2, 2, 1, 0},
        {"required 0", 1, 0, 0, 40, 'P', 0, 2, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ConditionWorld world;
        UnitsSpec s;
        s.targets = ListOf({KindRecord(40, 'P')});
        s.hostile = r.hostile;
        s.required = r.required;
        s.count = r.count;
        s.met = 0;   // the kind test sets met in both senses
        auto c = Read(UnitsRecord(s));
        ASSERT_NE(c, nullptr);
        // The fourth argument is the side the condition belongs to, 1 in each row; the fifth is
        // the side that lost the units.
        c->CountKindLoss(r.platform, r.letter, r.number, 1, r.loser);
        EXPECT_EQ(c->GetCount(), r.countAfter);
        EXPECT_EQ(c->GetMetFlag(), r.metAfter);
    }
}

TEST(VictoryCondition, FriendlyWeaponKindIsMetByWeaponsFired)
{
    ConditionWorld world;
    UnitsSpec s;
    s.hostile = 0;
    // A friendly condition set up through SetSense would start met; the record starts at 0 so that
    // the change to 1 can be seen.
    s.met = 0;
    s.required = 6;
    s.targets = ListOf({KindRecord(12, 'W')});
    auto c = Read(UnitsRecord(s));
    c->CountKindLoss(12, 'W', 4, 1, 1);   // fired by the own side
    EXPECT_EQ(c->GetMetFlag(), 0);
    // The ally's 2 join the own side's 4, and 6 reaches the required 6.
    c->CountKindLoss(12, 'W', 2, 1, 3);   // and by an ally
    EXPECT_EQ(c->GetMetFlag(), 1);
    EXPECT_EQ(c->GetCount(), 6);
}

// Head and sub-condition have the same target and otherwise the same settings, so the loss that
// meets the head would meet the sub-condition as well if it were handed on. CheckUnit differs: it
// does go down the chain.
TEST(VictoryCondition, KindLossIsNotPassedDownTheChain)
{
    ConditionWorld world;
    UnitsSpec sub;
    sub.targets = ListOf({KindRecord(40, 'W')});
    UnitsSpec head;
    head.targets = ListOf({KindRecord(40, 'W')});
    head.sub = UnitsRecord(sub);
    auto c = Read(UnitsRecord(head));
    c->CountKindLoss(40, 'W', 1, 1, 2);
    EXPECT_EQ(c->GetMetFlag(), 1);
    EXPECT_EQ(c->GetSubCondition()->GetMetFlag(), 0);
}

// GetMetFlag answers for one condition alone, IsMet for it together with those below it. The head
// watches one unit and the sub-condition another, so the two can be met one after the other.
TEST(VictoryCondition, ChainIsMetOnlyWhenEveryMemberIs)
{
    ConditionWorld world;
    LossUnit& a = world.AddUnit(7, 2, "Vela");
    LossUnit& b = world.AddUnit(8, 2, "Ursa");
    UnitsSpec sub;
    sub.targets = ListOf({UnitRecord(8, "Ursa")});
    UnitsSpec head;
    head.targets = ListOf({UnitRecord(7, "Vela")});
    head.sub = UnitsRecord(sub);
    auto c = Read(UnitsRecord(head));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->GetSubCondition(), nullptr);

    c->CheckUnit(&a, 1);
    EXPECT_EQ(c->GetMetFlag(), 1);
    EXPECT_FALSE(c->IsMet());   // the sub-condition is not met yet
    c->CheckUnit(&b, 1);        // reaches the sub-condition through the head
    EXPECT_EQ(c->GetSubCondition()->GetMetFlag(), 1);
    EXPECT_TRUE(c->IsMet());
}

// The unit is an enemy target that would count for side 1; with side 0 the fatal report comes and
// the count stays at 0.
TEST(VictoryCondition, SideZeroIsFatalAndChangesNothing)
{
    ConditionWorld world;
    ReportCapture capture;
    LossUnit& a = world.AddUnit(7, 2, "Vela");
    auto c = About({UnitRecord(7, "Vela")}, 1, 1, 100);
    c->CheckUnit(&a, 0);
    EXPECT_EQ(capture.fatals, std::vector<std::string>{R(VictoryCondition::NO_SIDE_TEXT)});
    EXPECT_EQ(c->GetCount(), 0);
}

TEST(VictoryCondition, DescribesEachSenseAndItsChain)
{
    ConditionWorld world;
    // Built from the item's own Describe, so the test fixes the framing around the targets, a
    // newline before and two after, and not the item's wording.
    const std::string list = "\n" + PlatformKindItem(0, 'X').Describe() + "\n\n";   // the targets' own text
    struct Row {
        const char* what;
        uint8_t hostile, met;
        uint16_t required, threshold;
        std::string expected;
    };
    // The first line depends on the met flag: 0x7B0184 when met, 0x7B0185 when not. In the hostile
    // rows the threshold is printed as a number at 50 and left out at 100, while the friendly text
    // prints it at 100 too. The required number has separate texts behind it for one and for
    // several.
    const Row rows[] = {
        {"hostile destroy one", 1, 0, 1, 100,
         R(0x7B0185) + "\n" + R(0x7B0187) + "1" + R(0x7B0189) + R(0x7B018B) + "\n" + R(0x7B018C) + list},
        {"hostile damage many", 1, 1, 3, 50,
         R(0x7B0184) + "\n" + R(0x7B0186) + "3" + R(0x7B0188) + " 50" + R(0x7B018A) + R(0x7B018B) + "\n" +
             R(0x7B018C) + list},
        {"friendly one", 0, 1, 1, 100,
         R(0x7B0184) + "\n" + R(0x7B018D) + "1" + R(0x7B018F) + "100" + R(0x7B0190) + "\n" + R(0x7B0191) + list},
        {"friendly many", 0, 0, 2, 70,
         R(0x7B0185) + "\n" + R(0x7B018D) + "2" + R(0x7B018E) + "70" + R(0x7B0190) + "\n" + R(0x7B0191) + list},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        UnitsSpec s;
        s.targets = ListOf({KindRecord(0, 'X')});
        s.hostile = r.hostile;
        s.met = r.met;
        s.required = r.required;
        s.damageThreshold = r.threshold;
        auto c = Read(UnitsRecord(s));
        EXPECT_EQ(c->Describe(), r.expected);

        // The right side is built before the assignment, while the spec still has no
        // sub-condition, so the chain has exactly two members with the same fields. Their
        // descriptions are joined by one text and two newlines.
        s.sub = UnitsRecord(s);
        auto chain = Read(UnitsRecord(s));
        EXPECT_EQ(chain->Describe(), r.expected + R(0x7B0192) + "\n\n" + r.expected);
    }
    // If the texts were blank, the comparisons above would hold without showing which of them had
    // been picked.
    EXPECT_NE(R(0x7B0187), "");   // the sample texts are there
}

TEST(VictoryCondition, RecordRoundTripsByteForByte)
{
    ConditionWorld world;
    AreaSpec area;
    area.targets = ListOf({UnitRecord(9, "Lynx")});
    UnitsSpec s;
    s.required = 3;
    s.damageThreshold = 75;
    // The count of 2 differs on purpose from the one unit in the counted list: reading takes both
    // as stored and does not work one out from the other.
    s.count = 2;
    s.met = 0;
    s.hostile = 1;
    s.targets = ListOf({UnitRecord(7, "Vela"), KindRecord(40, 'P')});
    s.counted = ListOf({UnitRecord(7, "Vela")});
    // A units condition may have an area condition below it; the nested record brings its own kind
    // byte, which decides the type made.
    s.sub = AreaRecord(area);
    const std::string bytes = UnitsRecord(s);
    auto c = Read(bytes);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetRequired(), 3);
    EXPECT_EQ(c->GetDamageThreshold(), 75);
    EXPECT_EQ(c->GetCount(), 2);
    EXPECT_EQ(c->GetTargets().GetCount(), 2);
    EXPECT_EQ(c->GetCounted().GetCount(), 1);
    ASSERT_NE(c->GetSubCondition(), nullptr);
    EXPECT_EQ(c->GetSubCondition()->GetKind(), VictoryCondition::KIND_AREA);
    EXPECT_EQ(Saved(*c), bytes);

    VictoryCondition plain;
    // A condition that was never read or set up saves zeros in its number fields.
    EXPECT_EQ(Saved(plain), UnitsRecord(UnitsSpec{0, 0, 0, 0, 0}));
}

TEST(VictoryCondition, CutRecordIsRefusedWhole)
{
    ConditionWorld world;
    ReportCapture capture;
    UnitsSpec sub;
    sub.targets = ListOf({UnitRecord(8, "Ursa")});
    UnitsSpec s;
    s.targets = ListOf({UnitRecord(7, "Vela")});
    s.counted = ListOf({UnitRecord(7, "Vela")});
    s.sub = UnitsRecord(sub);
    const std::string bytes = UnitsRecord(s);
    // LoadKind gets the kind as an argument and reads what follows the kind byte, so the body
    // starts at offset 1. The cuts run from no body at all to one byte short. The later ones fall
    // inside the nested sub-condition, and the head must be refused there too although its own
    // fields were complete.
    for (size_t n = 1; n < bytes.size(); ++n) {
        SCOPED_TRACE(n);
        std::istringstream in(bytes.substr(1, n - 1));
        EXPECT_EQ(VictoryCondition::LoadKind(VictoryCondition::KIND_UNITS, in), nullptr);
        EXPECT_TRUE(in.fail());
    }
    EXPECT_TRUE(capture.fatals.empty());
}

TEST(VictoryCondition, SubConditionKindsOnReading)
{
    ConditionWorld world;
    struct Row {
        uint8_t subKind;
        bool accepted;
        bool fatal;
    };
    // Kind 0 in the sub-condition's place ends the chain: the record is accepted and the bytes
    // behind it do not matter. The other three are no known kinds, so the whole condition is
    // refused with one fatal report.
    const Row rows[] = {{0, true, false}, {3, false, true}, {7, false, true}, {255, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(int{r.subKind});
        ReportCapture capture;
        UnitsSpec s;
        s.sub = std::string(1, static_cast<char>(r.subKind)) + "trailing";
        auto c = Read(UnitsRecord(s));
        EXPECT_EQ(c != nullptr, r.accepted);
        if (c) {
            EXPECT_EQ(c->GetSubCondition(), nullptr);
        }
        EXPECT_EQ(capture.fatals.size(), r.fatal ? 1u : 0u);
        // The size check above does not stop the test when it fails, so the first report is read
        // only if there is one.
        if (r.fatal && !capture.fatals.empty()) {
            EXPECT_EQ(capture.fatals[0], R(VictoryCondition::BAD_SUB_KIND_TEXT));
        }
    }
}

// A file can nest records without end; a chain of more than 64 is refused
// rather than read by ever deeper calls until the stack runs out. The refusal
// is an error box: it used to be a fatal report, ending the program on a
// damaged saved game that the manager's load refuses anyway.
TEST(VictoryCondition, OverlongChainIsRefused)
{
    ConditionWorld world;
    // Builds the chain from the inside out: it starts with the mark for no sub-condition, and each
    // turn wraps the bytes so far into a new record. A length of 1 is thus a lone condition.
    const auto chainOf = [](int length) {
        std::string bytes = NO_SUB;
        for (int i = 0; i < length; ++i) {
            UnitsSpec s;
            s.sub = bytes;
            bytes = UnitsRecord(s);
        }
        return bytes;
    };
    {
        ReportCapture capture;
        auto c = Read(chainOf(65));   // the head and 64 below it
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(capture.fatals.empty());
        EXPECT_TRUE(capture.errors.empty());
    }
    // 66 is the head with 65 below it, one more than allowed: the whole chain is refused with a
    // single error report.
    ReportCapture capture;
    EXPECT_EQ(Read(chainOf(66)), nullptr);
    EXPECT_TRUE(capture.fatals.empty());
    EXPECT_EQ(capture.errors, std::vector<std::string>{"VictoryCondition::LoadData: sub-condition chain deeper than 64"});
    // Far past the limit, to show that reading gives up by depth and does not follow the nesting
    // to its end.
    EXPECT_EQ(Read(chainOf(5000)), nullptr);
    EXPECT_TRUE(capture.fatals.empty());
}
