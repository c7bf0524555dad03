// VictoryReportTest.cpp: the texts a victory manager writes about its side:
// the short status and the full report, section by section, with the
// outcome picture and the bridge's status and evaluation calls.
#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>

#include "core/ResourceText.h"
#include "missions/UnitClassLossRecord.h"
#include "missions/UnitPairRecord.h"
#include "missions/VictoryItemList.h"
#include "missions/VictoryManager.h"
#include "missions/ViolationRecord.h"
#include "VictoryManagerWorld.h"

namespace {

using managertest::ScriptedCondition;
using managertest::ManagerWorld;

// Resource texts one after another.
std::string Texts(std::initializer_list<int32_t> numbers)
{
    std::string text;
    for (int32_t number : numbers)
        text += ResourceString(number);
    return text;
}

// The returned string keeps the zero character that ends the text, which is why expected values
// append '\0'.
std::string Status(VictoryManager& manager)
{
    std::ostringstream out;
    manager.DescribeStatus(out);
    return out.str();
}

// Writing a report also runs the manager's periodic check, so a call here can change the state of
// the manager and its conditions. With showOutcome left at 0 no picture is shown.
std::string Report(VictoryManager& manager, uint8_t showOutcome = 0)
{
    std::ostringstream out;
    manager.WriteReport(showOutcome, out);
    return out.str();
}

TEST(VictoryStatus, NamesTheSideAndListsLossesThenExpenditure)
{
    ManagerWorld world;
    VictoryManager& manager = world.AddSide(1, "Blue");
    manager.RecordKindLoss(31, 'P', 1, 2);
    manager.RecordKindLoss(12, 'W', 1, 5);
    // The closing zero is added as a single character, since a zero inside a string literal would
    // end the text there and be lost.
    const std::string expected = Texts({0x7B015A}) + "Blue" + "\n\n" + Texts({0x7B015C}) + "\n\n" +
                                 manager.GetLossTally().Describe() + Texts({0x7B015D}) + "\n\n" +
                                 manager.GetExpenditureTally().Describe() + "\n" + '\0';
    EXPECT_EQ(Status(manager), expected);
    // The expected text above is built from the tally's own Describe and would match even if the
    // tally were empty. Looking for the count 2 shows that the 'P' loss really reached it.
    EXPECT_NE(manager.GetLossTally().Describe().find(" 2 "), std::string::npos);
}

TEST(VictoryStatus, ASideWithoutNameEndsAfterTheHeading)
{
    ManagerWorld world;
    // This manager has side id 1, but no side was added, so there is no name to find. Both texts
    // then stop after their heading, and each reports its own error.
    VictoryManager manager(1);   // of no side the side manager holds
    EXPECT_EQ(Status(manager), Texts({0x7B015A}) + '\0');
    EXPECT_EQ(world.reports.errors, std::vector<std::string>{ResourceString(0x7B015B)});
    EXPECT_EQ(Report(manager), Texts({0x7B013B}) + '\0');
    EXPECT_EQ(world.reports.errors.back(), ResourceString(0x7B013C));
}

// The report's head (name and outcome) and verdict for each mix of a met
// condition, violations (all hostile or not) and unit-pair records.
TEST(VictoryReport, OutcomeAndRulesVerdict)
{
    enum Violations { NONE, ALL_HOSTILE, SOME_NOT_HOSTILE };
    struct Row {
        const char* name;
        bool met;
        Violations violations;
        bool pairs;
        std::initializer_list<int32_t> verdict;
    };
    // Each verdict is built in steps. A win gives 0x7B013D and 0x7B013E, a loss 0x7B013F; then
    // comes 0x7B0140 without violations or 0x7B0143 with them. Violations add texts chosen by
    // hostility and outcome, and unit pairs add two more at the end. For example, "hostile, lost,
    // pairs" runs 013F, 0143, 0148, 0149, then 014A and 014B for the pairs.
    const Row rows[] = {
        {"clean, lost", false, NONE, false, {0x7B013F, 0x7B0140}},
        {"clean, won, pairs", true, NONE, true, {0x7B013D, 0x7B013E, 0x7B0140, 0x7B0141, 0x7B0142}},
        {"hostile, won", true, ALL_HOSTILE, false, {0x7B013D, 0x7B013E, 0x7B0143, 0x7B0144, 0x7B0145}},
        {"hostile, won, pairs", true, ALL_HOSTILE, true,
         {0x7B013D, 0x7B013E, 0x7B0143, 0x7B0144, 0x7B0145, 0x7B0146, 0x7B0147}},
        {"hostile, lost", false, ALL_HOSTILE, false, {0x7B013F, 0x7B0143, 0x7B0148, 0x7B0149}},
        {"hostile, lost, pairs", false, ALL_HOSTILE, true,
         {0x7B013F, 0x7B0143, 0x7B0148, 0x7B0149, 0x7B014A, 0x7B014B}},
        {"not hostile, won", true, SOME_NOT_HOSTILE, false,
         {0x7B013D, 0x7B013E, 0x7B0143, 0x7B014C, 0x7B014E, 0x7B014F, 0x7B0150}},
        {"not hostile, lost, pairs", false, SOME_NOT_HOSTILE, true,
         {0x7B013F, 0x7B0143, 0x7B014D, 0x7B014E, 0x7B014F, 0x7B0150, 0x7B0151, 0x7B0152}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new world for each row gives empty records and an empty picture list.
        ManagerWorld world;
        VictoryManager& manager = world.AddSide(1, "Blue");
        manager.AddCondition(new ScriptedCondition(r.met, "cond"));
        if (r.violations != NONE) {
            // The first violation is hostile in both cases and only the second varies, so a single
            // one that is not hostile is enough to change the verdict. The records go straight
            // into the list, so no units with these names are needed.
            manager.GetViolations().Add(new ViolationRecord(2, 1, "Victim", 9, "Violator"));
            manager.GetViolations().Add(new ViolationRecord(3, r.violations == ALL_HOSTILE ? 1 : 0, "V2", 9, "X"));
        }
        if (r.pairs)
            manager.GetUnitEvents().Add(new UnitPairRecord(1, "Actor", "Other"));
        // Only the start of the report is compared, up to the heading of the conditions; the
        // sections after it have their own tests.
        const std::string head = Texts({0x7B013B}) + "Blue\n" + Texts(r.verdict) + "\n\n\n" + Texts({0x7B0154});
        EXPECT_EQ(Report(manager).substr(0, head.size()), head);
        EXPECT_TRUE(world.shown.pictures.empty());   // showOutcome 0
    }
}

TEST(VictoryReport, MetAndUnmetSectionsWithSeparators)
{
    ManagerWorld world;
    // The managers below are built apart from this side but carry its id, and without a side 1 to
    // name, their reports would end after the first heading.
    world.AddSide(1, "Blue");
    struct Row { const char* name; std::vector<bool> met; std::string sections; };
    const std::string met = Texts({0x7B0155}) + "\n";
    const std::string unmet = Texts({0x7B0157}) + "\n";
    const std::string separator = Texts({0x7B0156}) + "\n";
    // The separator stands only between two conditions of the same section, so three unmet ones
    // take two and one of each kind takes none. With no conditions the unmet heading still
    // appears, with nothing under it.
    const Row rows[] = {
        {"no conditions", {}, unmet},
        {"one met, one not", {true, false}, met + "c0" + unmet + "c1"},
        {"two met", {true, true}, met + "c0" + separator + "c1"},
        {"three unmet", {false, false, false}, unmet + "c0" + separator + "c1" + separator + "c2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VictoryManager manager(1);
        for (size_t i = 0; i < r.met.size(); ++i)
            manager.AddCondition(new ScriptedCondition(r.met[i], "c" + std::to_string(i)));
        const std::string report = Report(manager);
        const std::string heading = Texts({0x7B0154}) + "\n";
        const size_t at = report.find(heading);
        ASSERT_NE(at, std::string::npos);
        // The comparison runs to the end of the report, so it also shows that no violation or unit
        // pair section is written when those lists are empty.
        EXPECT_EQ(report.substr(at + heading.size()), r.sections + "\n" + '\0');
        // The outcome of a manager without a met condition.
        EXPECT_EQ(report.find(Texts({0x7B013F})) != std::string::npos, !r.met.size() || !r.met[0]);
    }
}

TEST(VictoryReport, ListsViolationsAndUnitPairsAfterTheConditions)
{
    ManagerWorld world;
    VictoryManager& manager = world.AddSide(1, "Blue");
    manager.GetViolations().Add(new ViolationRecord(2, 1, "Victim", 9, "Violator"));
    manager.GetUnitEvents().Add(new UnitPairRecord(1, "Actor", "Other"));
    manager.RecordKindLoss(31, 'P', 1, 2);   // the tallies are the status's, not the report's
    const std::string tail = Texts({0x7B0157}) + "\n" + Texts({0x7B0158}) + "\n\n" +
                             manager.GetViolations().Describe() + Texts({0x7B0159}) + "\n\n" +
                             manager.GetUnitEvents().Describe() + "\n" + '\0';
    const std::string report = Report(manager);
    // If the report were shorter than the tail, the unsigned subtraction below would wrap round
    // and substr would throw.
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
    // The loss recorded above keeps this description from being empty; an empty text would be
    // found at position 0.
    EXPECT_EQ(report.find(manager.GetLossTally().Describe()), std::string::npos);
}

TEST(VictoryReport, RunsThePeriodicCheckFirstAndShowsTheOutcomeWhenAsked)
{
    ManagerWorld world;
    VictoryManager& manager = world.AddSide(1, "Blue");
    // The pointer is kept so the test can read what the condition was shown and change its state
    // between reports.
    auto* condition = new ScriptedCondition(true);
    manager.AddCondition(condition);
    world.SetTime(300);
    Report(manager, 0);
    // The single 0 is the periodic check, which passes no unit. It is looked at before the later
    // reports, which run the check again.
    EXPECT_EQ(condition->seenUnits, std::vector<uint16_t>{0});
    // The condition was met at the check, so the hold starts at the current game time of 300.
    EXPECT_EQ(manager.GetHoldStart(), 300u);
    EXPECT_TRUE(world.shown.pictures.empty());
    Report(manager, 1);
    condition->metNow = false;
    Report(manager, 1);
    // The first report asked for no picture; the other two give 1 while the condition is met and 0
    // after it is cleared.
    EXPECT_EQ(world.shown.pictures, (std::vector<int>{1, 0}));
}

TEST(VictoryReport, BridgeHandsTheTextsToTheEvaluationPane)
{
    ManagerWorld world;
    VictoryManager& manager = world.AddSide(2, "Red");
    Game2UI2::SetCurrentSideID(2);
    // Side 0 stands for the current side, set to 2 just above.
    unit2gam::ShowVictoryStatus(0);
    unit2gam::ShowEvaluation(2, 0);
    ASSERT_EQ(world.shown.evaluations.size(), 2u);
    // The bridge passes the text as a C string, so the recorded copy lacks the closing zero;
    // c_str() makes the expected text stop there too.
    EXPECT_EQ(world.shown.evaluations[0], Status(manager).c_str());
    EXPECT_EQ(world.shown.evaluations[1], Report(manager).c_str());

    world.shown.evaluations.clear();
    unit2gam::ShowVictoryStatus(5);   // no such side: nothing
    unit2gam::ShowEvaluation(5, 1);
    // Of the two calls only ShowEvaluation leaves a text for a side that does not exist, and it
    // shows no picture even with 1 as its second argument.
    EXPECT_EQ(world.shown.evaluations,
              std::vector<std::string>{"There is no Victory Manager, probably because there is no side.\n"});
    EXPECT_TRUE(world.shown.pictures.empty());
}

}  // namespace
