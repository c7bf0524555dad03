// VictoryReport.cpp: the texts a side's victory manager writes about itself
// for the player: the short status (what the side lost and expended) and the
// full report (outcome, rules verdict, conditions, violations, unit pairs).
// Every fixed piece of wording is a resource text; the lists and conditions
// describe themselves.
#include "missions/VictoryManager.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "missions/VictoryCondition.h"
#include "missions/VictoryItemList.h"
#include "missions/ViolationRecord.h"
#include "missions/gam2arena.h"
#include "missions/ui2game.h"
#include "missions/unit2gam.h"

namespace {

// The short status.
constexpr int32_t STATUS_HEADING_TEXT = 0x7B015A;
constexpr int32_t STATUS_NO_SIDE_TEXT = 0x7B015B;
constexpr int32_t STATUS_LOSSES_TEXT = 0x7B015C;
constexpr int32_t STATUS_EXPENDED_TEXT = 0x7B015D;

// The full report: heading and outcome.
constexpr int32_t REPORT_HEADING_TEXT = 0x7B013B;
constexpr int32_t REPORT_NO_SIDE_TEXT = 0x7B013C;
constexpr int32_t WON_TEXT = 0x7B013D;
// The _MORE and _LAST texts carry on from the text listed before them. WriteTexts puts them out in
// one call with nothing between, so their order in that call matters.
constexpr int32_t WON_MORE_TEXT = 0x7B013E;
constexpr int32_t NOT_WON_TEXT = 0x7B013F;
// The rules verdict: no violations.
constexpr int32_t CLEAN_TEXT = 0x7B0140;
constexpr int32_t CLEAN_PAIRS_TEXT = 0x7B0141;
constexpr int32_t CLEAN_PAIRS_MORE_TEXT = 0x7B0142;
// Violations, all against hostile sides.
constexpr int32_t VIOLATIONS_TEXT = 0x7B0143;
constexpr int32_t HOSTILE_WON_TEXT = 0x7B0144;
constexpr int32_t HOSTILE_WON_MORE_TEXT = 0x7B0145;
constexpr int32_t HOSTILE_WON_PAIRS_TEXT = 0x7B0146;
constexpr int32_t HOSTILE_WON_PAIRS_MORE_TEXT = 0x7B0147;
constexpr int32_t HOSTILE_LOST_TEXT = 0x7B0148;
constexpr int32_t HOSTILE_LOST_MORE_TEXT = 0x7B0149;
constexpr int32_t HOSTILE_LOST_PAIRS_TEXT = 0x7B014A;
constexpr int32_t HOSTILE_LOST_PAIRS_MORE_TEXT = 0x7B014B;
// Some violation against a side that is not hostile.
constexpr int32_t OTHERS_WON_TEXT = 0x7B014C;
constexpr int32_t OTHERS_LOST_TEXT = 0x7B014D;
constexpr int32_t OTHERS_VERDICT_TEXT = 0x7B014E;
constexpr int32_t OTHERS_VERDICT_MORE_TEXT = 0x7B014F;
constexpr int32_t OTHERS_VERDICT_LAST_TEXT = 0x7B0150;
constexpr int32_t OTHERS_PAIRS_TEXT = 0x7B0151;
constexpr int32_t OTHERS_PAIRS_MORE_TEXT = 0x7B0152;
// The sections.
constexpr int32_t CONDITIONS_HEADING_TEXT = 0x7B0154;
constexpr int32_t MET_HEADING_TEXT = 0x7B0155;
constexpr int32_t VICTORY_REPORT_SEPARATOR_TEXT = 0x7B0156;
constexpr int32_t NOT_MET_HEADING_TEXT = 0x7B0157;
constexpr int32_t VIOLATIONS_HEADING_TEXT = 0x7B0158;
constexpr int32_t UNIT_PAIRS_HEADING_TEXT = 0x7B0159;

// Writes resource texts one after another.
void WriteTexts(std::ostream& out, std::initializer_list<int32_t> numbers)
{
    // Nothing is put between the pieces, so line breaks must come from the resource texts or from
    // the caller.
    for (int32_t number : numbers)
        out << ResourceString(number);
}

// Ends a text: its terminating zero byte.
void EndText(std::ostream& out)
{
    // Streamed as a character, the zero becomes part of the stream's content: a string taken from
    // an ostringstream is one longer than its visible text, while readers of its c_str() stop
    // there.
    out << '\0';
}

// Whether every violation record was against a hostile side. Items of other
// kinds, which only a damaged file puts into the list, are no records.
bool AllHostile(const VictoryItemList& violations)
{
    // One record that is not hostile settles the answer. A list without violation records gives
    // true, so WriteVerdict deals with the empty list before it asks.
    for (int32_t i = 0; i < violations.GetCount(); ++i) {
        const VictoryItem* item = violations.Get(i);
        // The tag must be tested before the cast, because static_cast checks nothing at run time
        // and another kind of item has no hostility to read.
        if (item->GetTag() == VictoryTag::VIOLATION && !static_cast<const ViolationRecord*>(item)->IsHostile())
            return false;
    }
    return true;
}

}  // namespace

// Looks the name up by the manager's own side id. On failure it reports the `missing` text and
// writes nothing to the stream, leaving the caller to end the text and stop.
bool VictoryManager::WriteSideName(std::ostream& out, int32_t missing) const
{
    std::string name;
    if (!gam2arena::GetSideText(sideId, name)) {
        ReportResourceText(missing, "VictoryManager: side", &ErrorBox);
        return false;
    }
    out << name;
    return true;
}

void VictoryManager::DescribeStatus(std::ostream& out)
{
    WriteTexts(out, {STATUS_HEADING_TEXT});
    if (!WriteSideName(out, STATUS_NO_SIDE_TEXT)) {
        // The early way out needs its zero byte too; the text is then the heading alone.
        EndText(out);
        return;
    }
    out << "\n\n";
    WriteTexts(out, {STATUS_LOSSES_TEXT});
    // No line break is written between this list and the next heading, so any gap there has to
    // come from the texts themselves.
    out << "\n\n" << lossTally->Describe();
    WriteTexts(out, {STATUS_EXPENDED_TEXT});
    out << "\n\n" << expenditureTally->Describe();
    out << '\n';
    EndText(out);
}

// Evaluates first, then writes outcome, verdict and sections from the state that leaves. Both ways
// out go through EndText.
void VictoryManager::WriteReport(uint8_t showOutcome, std::ostream& out)
{
    // Must stay ahead of every FindMetCondition and IsMet below, so that picture, outcome and
    // lists agree with each other.
    Evaluate(nullptr);   // may itself announce a victory
    // Shown before the side's name is looked up, so a side that cannot be named still gets its
    // picture. With showOutcome 0 only the text is produced.
    if (showOutcome != 0)
        ui2game::ShowEndOfGamePicture(FindMetCondition() != nullptr ? 1 : 0);

    WriteTexts(out, {REPORT_HEADING_TEXT});
    if (!WriteSideName(out, REPORT_NO_SIDE_TEXT)) {
        EndText(out);
        return;
    }
    out << '\n';
    const bool anyMet = FindMetCondition() != nullptr;
    if (anyMet)
        WriteTexts(out, {WON_TEXT, WON_MORE_TEXT});
    else
        WriteTexts(out, {NOT_WON_TEXT});
    WriteVerdict(out, anyMet);

    out << "\n\n\n";
    WriteTexts(out, {CONDITIONS_HEADING_TEXT});
    out << '\n';
    // Stays false when there are no conditions at all, which is why the test for the unmet section
    // also looks at anyMet.
    bool anyUnmet = false;
    for (const std::unique_ptr<VictoryCondition>& condition : conditions)
        anyUnmet = anyUnmet || !condition->IsMet();
    if (anyMet) {
        WriteTexts(out, {MET_HEADING_TEXT});
        out << '\n';
        WriteConditions(out, true);
    }
    // With one condition met and one not, both sections appear; with all met, only the first. With
    // no conditions, this heading is written over an empty list, so the report never lacks both
    // sections.
    if (anyUnmet || !anyMet) {
        WriteTexts(out, {NOT_MET_HEADING_TEXT});
        out << '\n';
        WriteConditions(out, false);
    }
    // Unlike the conditions, violations and unit pairs get a heading only when their list has
    // entries.
    if (violations->GetCount() != 0) {
        WriteTexts(out, {VIOLATIONS_HEADING_TEXT});
        out << "\n\n" << violations->Describe();
    }
    if (unitEvents->GetCount() != 0) {
        WriteTexts(out, {UNIT_PAIRS_HEADING_TEXT});
        out << "\n\n" << unitEvents->Describe();
    }
    out << '\n';
    EndText(out);
}

// Picks the wording from three facts: whether there are violations, whether all were against
// hostile sides, and whether a condition is met. Unit pairs only add texts to the chosen branch.
// Example: two hostile violations, nothing met and one pair give 0x7B0143, then 0x7B0148 to
// 0x7B014B.
void VictoryManager::WriteVerdict(std::ostream& out, bool anyMet) const
{
    const bool pairs = unitEvents->GetCount() != 0;
    if (violations->GetCount() == 0) {
        WriteTexts(out, {CLEAN_TEXT});
        if (pairs)
            WriteTexts(out, {CLEAN_PAIRS_TEXT, CLEAN_PAIRS_MORE_TEXT});
        return;
    }
    WriteTexts(out, {VIOLATIONS_TEXT});
    if (AllHostile(*violations)) {
        if (anyMet) {
            WriteTexts(out, {HOSTILE_WON_TEXT, HOSTILE_WON_MORE_TEXT});
            if (pairs)
                WriteTexts(out, {HOSTILE_WON_PAIRS_TEXT, HOSTILE_WON_PAIRS_MORE_TEXT});
        } else {
            WriteTexts(out, {HOSTILE_LOST_TEXT, HOSTILE_LOST_MORE_TEXT});
            if (pairs)
                WriteTexts(out, {HOSTILE_LOST_PAIRS_TEXT, HOSTILE_LOST_PAIRS_MORE_TEXT});
        }
        return;
    }
    // A single violation against a side that is not hostile leads here, however many hostile ones
    // there are. The outcome changes only this first text; the verdict after it is the same for
    // both.
    WriteTexts(out, {anyMet ? OTHERS_WON_TEXT : OTHERS_LOST_TEXT});
    WriteTexts(out, {OTHERS_VERDICT_TEXT, OTHERS_VERDICT_MORE_TEXT, OTHERS_VERDICT_LAST_TEXT});
    if (pairs)
        WriteTexts(out, {OTHERS_PAIRS_TEXT, OTHERS_PAIRS_MORE_TEXT});
}

// Describes the conditions whose state equals `met`, in their stored order. For states met, unmet,
// met and `met` true, it writes the first, a separator with a newline, then the third.
void VictoryManager::WriteConditions(std::ostream& out, bool met) const
{
    bool first = true;
    for (const std::unique_ptr<VictoryCondition>& condition : conditions) {
        if (condition->IsMet() != met)
            continue;
        if (!first) {
            WriteTexts(out, {VICTORY_REPORT_SEPARATOR_TEXT});
            out << '\n';
        }
        // Cleared only after a match, so skipped conditions at the front cause no leading
        // separator.
        first = false;
        out << condition->Describe();
    }
}
