// The weapon allocation window: its lists when it opens, the order of the
// right-hand lists, allocating and taking back (one, all, a number typed),
// the 255 limit of a record's count, a target change, Ok and Cancel, the
// user function finding its button's window, and the modal loop's endings
// (the program's exit request included).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "annex/TimedRecord.h"
#include "core/CommandMessage.h"
#include "simulation/AttackEvents.h"
#include "support/ButtonByText.h"
#include "support/MissionsCallsGroups.h"
#include "support/DeletionWatch.h"
#include "support/ScenarioWordsSet.h"
#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/ItemTableWindow.h"
#include "windows/WeaponAllocationWindow.h"
#include "windows/WindowLookup.h"

namespace {

// Attacker ids and target ids share no value, so a comparison that mixed up the two lists would
// fail.
constexpr uint16_t ALPHA = 101;
constexpr uint16_t BRAVO = 102;
constexpr uint16_t NEAR = 201;
constexpr uint16_t FAR = 202;

// What the command's routines saw, and the rows and records it owns (freed
// by its clean-up, as the attack order's command frees them).
struct Owned {
    int results = 0;
    int cleanUps = 0;
    std::vector<LauncherRow*> rows;
    std::vector<TimedRecord*> records;
};
// Result and CleanUp are handed only the command, so they reach the counters and vectors through
// this pointer. They use it unchecked: it must point to the Owned given to Command whenever that
// command is answered or cleaned up.
Owned* gOwned = nullptr;

void Result(CommandMessage*)
{
    ++gOwned->results;
}

void CleanUp(CommandMessage*)
{
    // A count rather than a flag, so that a test expecting 1 also fails on a second clean-up. The
    // vectors are emptied below, so such a second run would delete nothing twice.
    ++gOwned->cleanUps;
    for (LauncherRow* row : gOwned->rows)
        delete row;
    for (TimedRecord* record : gOwned->records)
        delete record;
    gOwned->rows.clear();
    gOwned->records.clear();
}

struct Row {
    uint16_t shooter, launcher, weapon, available;
};
// The members after weapon have defaults: {ALPHA, NEAR, 1, 50} is a possible allocation with
// nothing allocated yet, and a fifth value presets its count.
struct Record {
    uint16_t attacker, target, mount, weapon;
    uint8_t count = 0;
    uint16_t flags = 0;
    uint16_t priority = 0;
    uint32_t first = 0;
};

Chain<StringNode>* Lines(const std::vector<std::pair<const char*, intptr_t>>& lines)
{
    auto* chain = new Chain<StringNode>;
    for (const auto& [text, value] : lines)
        chain->Append(new StringNode(text, value));
    return chain;
}

// The caller owns the result: Command leaves it to CleanUp by way of owned.records, while the
// sorting test deletes its own.
TimedRecord* NewRecord(const Record& r)
{
    auto* record = new TimedRecord;
    record->idA = r.attacker;
    record->idD = r.target;
    record->mountKey = r.mount;
    record->weaponID = r.weapon;
    record->quantity = r.count;
    record->resultBits = r.flags;
    record->value16 = r.priority;
    record->firstTime = GameTime(r.first);
    return record;
}

// Builds a command with its four lists in the order attackers, targets, launcher rows, records.
// The last two carry addresses as node values, with no text. Each row and record is also kept in
// owned in the order given, so a test reads the first as owned.rows[0] or owned.records[0]. The
// same owned must be behind gOwned when the clean-up runs.
CommandMessage* Command(Owned& owned, const std::vector<Row>& rows, const std::vector<Record>& records)
{
    auto* command = new CommandMessage(0, 0, 0, 7, &Result, &CleanUp);
    command->AddTextList(Lines({{"Alpha", ALPHA}, {"Bravo", BRAVO}}));
    command->AddTextList(Lines({{"Near", NEAR}, {"Far", FAR}}));
    auto* rowList = new Chain<StringNode>;
    for (const Row& r : rows) {
        auto* row = new LauncherRow;
        row->shooterID = r.shooter;
        row->launcherID = r.launcher;
        row->weaponID = r.weapon;
        row->available = r.available;
        owned.rows.push_back(row);
        rowList->Append(new StringNode(nullptr, reinterpret_cast<intptr_t>(row)));
    }
    auto* recordList = new Chain<StringNode>;
    for (const Record& r : records) {
        owned.records.push_back(NewRecord(r));
        recordList->Append(new StringNode(nullptr, reinterpret_cast<intptr_t>(owned.records.back())));
    }
    command->AddTextList(rowList);
    command->AddTextList(recordList);
    return command;
}

// Holds for items of the two right-hand lists, whose data is a record's address. In the available
// list the record's quantity is the stock shown; in the allocated list it is the number allocated.
const TimedRecord* RecordOf(UI_WIDGET* item)
{
    return reinterpret_cast<const TimedRecord*>(static_cast<DataButton*>(item)->Data());
}

// (attacker, mount, count) of each item, in list order.
struct Line {
    uint16_t attacker, mount;
    int count;
    bool operator==(const Line&) const = default;
};
// Reads the records behind the items and not their captions, so the result shows order and counts
// without depending on the wording.
std::vector<Line> Lines(UI_LIST_BOX* list)
{
    std::vector<Line> lines;
    for (UI_WIDGET* item = list->First(); item != nullptr; item = AsWidget(item->next))
        lines.push_back({RecordOf(item)->idA, RecordOf(item)->mountKey, RecordOf(item)->quantity});
    return lines;
}

// Calls the user function directly with the select code, without mouse or key. The answer is
// UI_CODE_SELECT when a window took the choice and 0 when the object stands in no allocation
// window.
int32_t Choose(UI_WIDGET* object)
{
    UI_MESSAGE select(UI_KEY_EVENT);
    return WeaponAllocationChoice(object, &select, UI_CODE_SELECT);
}

class WeaponAllocation : public testing::Test {
protected:
    WeaponAllocation() { gOwned = &owned; }
    ~WeaponAllocation() override
    {
        // First is asked again on each pass because the window it gave before has been deleted.
        // The windows go before gOwned is cleared, as a command's clean-up still needs it.
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
        gOwned = nullptr;
    }

    // The window over the command, on the desktop without its loop.
    WeaponAllocationWindow* Open(const std::vector<Row>& rows, const std::vector<Record>& records)
    {
        auto* window = new WeaponAllocationWindow("Attack Dialog", Command(owned, rows, records));
        session.desktop.Add(window);
        return window;
    }
    // The usual order: Alpha has two launchers for Near, Bravo one for Far.
    WeaponAllocationWindow* OpenUsual()
    {
        // Tests index these by position. Rows 0 and 1 are Alpha's launchers with 4 and 2 weapons,
        // row 2 is Bravo's with 3. Records 0 and 1 are Alpha on Near with launchers 1 and 2,
        // record 2 is Bravo on Far, record 3 is Alpha on Far. Records 0 and 3 both draw on row 0.
        return Open({{ALPHA, 1, 50, 4}, {ALPHA, 2, 60, 2}, {BRAVO, 1, 50, 3}},
                    {{ALPHA, NEAR, 1, 50}, {ALPHA, NEAR, 2, 60}, {BRAVO, FAR, 1, 50}, {ALPHA, FAR, 1, 50}});
    }
    // Has window's deletion seen by watch.
    void Witness(WeaponAllocationWindow* window)
    {
        // A failed ASSERT returns from this helper only; the calling test or script step runs on.
        ASSERT_NE(window, nullptr);
        watch.Watch(window);
    }
    // The list serves only to check that the item still stands in it; the choice itself goes to
    // the item.
    void Click(UI_LIST_BOX* list, UI_WIDGET* item)
    {
        ASSERT_NE(item, nullptr);
        ASSERT_EQ(item->parent, list);
        EXPECT_EQ(Choose(item), UI_CODE_SELECT);
    }

    // Members are destroyed in reverse order, so the session goes first, while the watch and the
    // counters still exist.
    Owned owned;
    DeletionWatch watch;   // the windows witnessed, seen deleted
    WindowSession session;
};

TEST_F(WeaponAllocation, OpensOnTheFirstAttackerAndTargetWithTheirStock)
{
    WeaponAllocationWindow* window = OpenUsual();
    EXPECT_EQ(FindWeaponAllocationWindow(), window);
    EXPECT_EQ(window->AttackerID(), ALPHA);
    EXPECT_EQ(window->TargetID(), NEAR);
    EXPECT_TRUE(window->AttackerList()->First()->status & UI_STATUS_SELECTED);
    EXPECT_TRUE(window->TargetList()->First()->status & UI_STATUS_SELECTED);
    // Bravo's launcher is left out, and the count shown below is that of the current item, 4, not
    // Alpha's total of 6.
    EXPECT_EQ(Lines(window->AvailableList()), (std::vector<Line>{{ALPHA, 1, 4}, {ALPHA, 2, 2}}));
    EXPECT_EQ(window->AvailableCount(), 4);
    EXPECT_TRUE(window->CurrentAvailable()->flags & ALLOCATION_ITEM_CURRENT);
    // All records start with a count of 0, and a record without weapons has no item in the
    // allocated list.
    EXPECT_EQ(window->AllocatedList()->First(), nullptr);
}

// The user function acts on the allocation window its button stands in; a
// button in none is not answered.
TEST_F(WeaponAllocation, AChoiceActsOnTheWindowOfItsButton)
{
    WeaponAllocationWindow* window = OpenUsual();
    // It has the same user function and value as the window's own button, so only its lack of a
    // window can make the answer 0 and leave the stock at 4.
    UI_BUTTON loose(0, 0, 16, "&Allocate All", 0, 0, &WeaponAllocationChoice, ALLOCATION_VALUE_ALLOCATE_ALL);
    EXPECT_EQ(Choose(&loose), 0);
    EXPECT_EQ(owned.rows[0]->available, 4);
    EXPECT_EQ(Choose(ButtonOfValue(window, ALLOCATION_VALUE_ALLOCATE_ALL)), UI_CODE_SELECT);
    EXPECT_EQ(owned.rows[0]->available, 0);
}

TEST_F(WeaponAllocation, AllocatingAllThenTakingBackOneByOneRestoresTheStock)
{
    WeaponAllocationWindow* window = OpenUsual();
    // "All" means the whole stock of the current item: launcher 1 goes from 4 to 0 while launcher
    // 2 keeps its 2.
    Choose(ButtonOfValue(window, ALLOCATION_VALUE_ALLOCATE_ALL));
    EXPECT_EQ(owned.rows[0]->available, 0);
    EXPECT_EQ(owned.records[0]->quantity, 4);
    // The emptied copy keeps its place, its caption "None" (it went last,
    // among the inactive items, as the player watched).
    EXPECT_EQ(Lines(window->AvailableList()), (std::vector<Line>{{ALPHA, 1, 0}, {ALPHA, 2, 2}}));
    EXPECT_EQ(window->CurrentAvailable(), window->AvailableList()->First());
    EXPECT_EQ(Lines(window->AllocatedList()), (std::vector<Line>{{ALPHA, 1, 4}}));

    UI_WIDGET* allocated = window->AllocatedList()->First();
    EXPECT_EQ(window->CurrentAllocated(), allocated);
    // Each pass moves one weapon back: the record goes 3, 2, 1, 0 as the stock goes 1, 2, 3, 4, so
    // the two always add up to 4. The same item pointer is used throughout, so the item must
    // outlive its own last event.
    for (int left = 3; left >= 0; --left) {
        // Enter on the item itself: the button's own choosing runs on after
        // the last weapon has taken the item out of its list.
        UI_MESSAGE enter = WidgetWorld::Key(RAW_ENTER);
        allocated->Event(&enter);
        EXPECT_EQ(owned.records[0]->quantity, left);
        EXPECT_EQ(owned.rows[0]->available, 4 - left);
    }
    EXPECT_EQ(window->AllocatedList()->First(), nullptr);
    EXPECT_EQ(window->CurrentAllocated(), nullptr);
    EXPECT_EQ(Lines(window->AvailableList()), (std::vector<Line>{{ALPHA, 1, 4}, {ALPHA, 2, 2}}));
}

TEST_F(WeaponAllocation, AClickChoosesTheItemAndASecondAllocatesOne)
{
    WeaponAllocationWindow* window = OpenUsual();
    UI_WIDGET* second = window->AvailableList()->Last();
    // The first click only makes the item current: the count shown becomes launcher 2's 2 and its
    // record stays at 0. The click on the item that is already current is the one that moves a
    // weapon, leaving 1 and 1.
    Click(window->AvailableList(), second);
    EXPECT_EQ(window->CurrentAvailable(), second);
    EXPECT_FALSE(window->AvailableList()->First()->flags & ALLOCATION_ITEM_CURRENT);
    EXPECT_EQ(window->AvailableCount(), 2);
    EXPECT_EQ(owned.records[1]->quantity, 0);
    Click(window->AvailableList(), second);
    EXPECT_EQ(owned.records[1]->quantity, 1);
    EXPECT_EQ(owned.rows[1]->available, 1);
    EXPECT_EQ(window->AvailableCount(), 1);
    // Deallocate All takes every weapon of the current allocated item back.
    Choose(ButtonOfValue(window, ALLOCATION_VALUE_DEALLOCATE_ALL));
    EXPECT_EQ(owned.records[1]->quantity, 0);
    EXPECT_EQ(owned.rows[1]->available, 2);
}

TEST_F(WeaponAllocation, ANumberTypedIsAllocatedUnlessAboveTheCountShown)
{
    struct Case {
        uint16_t typed;
        int allocated;
    };
    // With a stock of 4, the number 4 is the last one accepted. 5 is refused whole, not cut down
    // to 4, and so is 65535, the largest value the type holds; 0 changes nothing.
    const Case cases[] = {{2, 2}, {4, 4}, {5, 0}, {0xFFFF, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        WeaponAllocationWindow* window = OpenUsual();
        window->AllocateNumber(c.typed);
        EXPECT_EQ(owned.records[0]->quantity, c.allocated);
        EXPECT_EQ(owned.rows[0]->available, 4 - c.allocated);
        EXPECT_EQ(window->AvailableCount(), 4 - c.allocated);
        // Each case needs a window of its own over fresh records, so the old one leaves the
        // desktop and is deleted before the next is opened.
        session.desktop.Remove(window);
        delete window;
        // Comes after the deletion because it drops the pointers to the rows and records. gOwned
        // stays valid, as the object keeps its address.
        owned = Owned();
    }
}

TEST_F(WeaponAllocation, ACountStopsAt255AndTheRestStaysInStock)
{
    WeaponAllocationWindow* window = Open({{ALPHA, 1, 50, 300}}, {{ALPHA, NEAR, 1, 50}});
    // The stock is 300, but the count shown stops at what one record can take.
    EXPECT_EQ(window->AvailableCount(), 255);
    Choose(ButtonOfValue(window, ALLOCATION_VALUE_ALLOCATE_ALL));
    // 255 of the 300 go to the record and 45 stay in the row. From here the record's limit, and no
    // longer the stock, decides what may move.
    EXPECT_EQ(owned.records[0]->quantity, 255);
    EXPECT_EQ(owned.rows[0]->available, 45);
    EXPECT_EQ(window->AvailableCount(), 45);
    // 45 weapons are left, yet neither a click nor a typed 1 moves any: the record already stands
    // at 255. Taking one back then gives 254 and 46, still 300 together.
    Click(window->AvailableList(), window->CurrentAvailable());   // nothing fits any more
    window->AllocateNumber(1);
    EXPECT_EQ(owned.records[0]->quantity, 255);
    EXPECT_EQ(owned.rows[0]->available, 45);
    Click(window->AllocatedList(), window->CurrentAllocated());
    EXPECT_EQ(owned.records[0]->quantity, 254);
    EXPECT_EQ(owned.rows[0]->available, 46);
}

TEST_F(WeaponAllocation, ATargetChangeShowsTheAttackerOfItsFirstAllocation)
{
    // For Far, Bravo's record already holds 2 weapons and Alpha's holds none, so the change of
    // target has an allocation to find that is not the current attacker's.
    WeaponAllocationWindow* window = Open({{ALPHA, 1, 50, 4}, {BRAVO, 1, 50, 3}},
                                          {{ALPHA, NEAR, 1, 50}, {BRAVO, FAR, 1, 50, 2}, {ALPHA, FAR, 1, 50}});
    UI_WIDGET* alpha = window->AttackerList()->First();
    UI_WIDGET* bravo = window->AttackerList()->Last();
    Click(window->TargetList(), window->TargetList()->Last());
    EXPECT_EQ(window->TargetID(), FAR);
    EXPECT_EQ(window->AttackerID(), BRAVO);
    EXPECT_TRUE(bravo->status & UI_STATUS_SELECTED);
    EXPECT_TRUE(alpha->status & UI_STATUS_SELECTED);   // the list box keeps what it keeps
    EXPECT_EQ(Lines(window->AllocatedList()), (std::vector<Line>{{BRAVO, 1, 2}}));
    // The 2 weapons preset in the record are not taken off the stock: the row's own 3 is shown.
    EXPECT_EQ(Lines(window->AvailableList()), (std::vector<Line>{{BRAVO, 1, 3}}));
    // An attacker without stock for the target offers nothing.
    Click(window->AttackerList(), alpha);
    Click(window->TargetList(), window->TargetList()->First());
    Click(window->AttackerList(), bravo);
    // Bravo has 3 weapons in stock but no record for Near, and without a record there is nothing
    // to offer. Allocate All then has no current item and must leave the 3 alone.
    EXPECT_EQ(window->AvailableList()->First(), nullptr);
    Choose(ButtonOfValue(window, ALLOCATION_VALUE_ALLOCATE_ALL));
    EXPECT_EQ(owned.rows[1]->available, 3);
}

TEST_F(WeaponAllocation, TheRightHandListsSortActiveFirstThenPriorityTimeAndKeys)
{
    struct Case {
        const char* what;
        Record before, after;
    };
    // In each case the key named decides, while keys that rank lower would mostly put the pair the
    // other way round. Under "higher priority", 5 goes before 4 although its time is 90 against
    // 10. Under "flagged is inactive", a count of 5 with flag 0x2 sorts behind a count of 1
    // without it. Under "inactive by attacker", attacker 1 goes before 2 despite the lower
    // priority and later time, so those two keys do not count among inactive records.
    const Case cases[] = {
        {"active first", {9, 1, 9, 9, 1, 0, 0}, {1, 1, 1, 1, 0, 0, 9}},
        {"flagged is inactive", {9, 1, 9, 9, 1, 0, 0}, {1, 1, 1, 1, 5, 0x2, 9}},
        {"higher priority", {9, 1, 9, 9, 1, 0, 5, 90}, {1, 1, 1, 1, 1, 0, 4, 10}},
        {"earlier time", {9, 1, 9, 9, 1, 0, 5, 10}, {1, 1, 1, 1, 1, 0, 5, 90}},
        {"inactive by attacker", {1, 1, 9, 9, 0, 0, 0, 90}, {2, 1, 1, 1, 0, 0, 9, 10}},
        {"then mount", {1, 1, 1, 9, 1, 0, 5, 10}, {1, 1, 2, 1, 1, 0, 5, 10}},
        {"then weapon", {1, 1, 1, 1, 1, 0, 5, 10}, {1, 1, 1, 2, 1, 0, 5, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimedRecord* before = NewRecord(c.before);
        TimedRecord* after = NewRecord(c.after);
        DataButton a(0, 0, 1, "", reinterpret_cast<intptr_t>(before));
        DataButton b(0, 0, 1, "", reinterpret_cast<intptr_t>(after));
        // Both directions are checked, since a sort needs the order to change sign when its
        // arguments are swapped.
        EXPECT_LT(WeaponAllocationWindow::Order(&a, &b), 0);
        EXPECT_GT(WeaponAllocationWindow::Order(&b, &a), 0);
        // These records were never put in owned, so CleanUp does not know them.
        delete before;
        delete after;
    }
}

TEST_F(WeaponAllocation, OkCallsTheResultRoutineOnceAndCancelNone)
{
    struct Case {
        int32_t button;
        int results;
    };
    for (const Case& c : {Case{ALLOCATION_VALUE_OK, 1}, Case{ALLOCATION_VALUE_CANCEL, 0}}) {
        SCOPED_TRACE(c.button);
        // Each case expects exact counts, so the counters and the watch start afresh.
        owned = Owned();
        watch = DeletionWatch();
        WeaponAllocationWindow* window = OpenUsual();
        Witness(window);
        Choose(ButtonOfValue(window, c.button));
        // The checks on the closed window come after the pump, which lets the session work through
        // what the choice left to do.
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
        EXPECT_TRUE(watch.AllGone());   // closed is deleted, not only taken off
        EXPECT_EQ(owned.results, c.results);
        EXPECT_EQ(owned.cleanUps, 1);   // the command's clean-up frees rows and records
    }
}

TEST_F(WeaponAllocation, TheNumberPromptProposesTheCountShownAndItsAnswerAllocates)
{
    WeaponAllocationWindow* window = OpenUsual();
    Choose(ButtonOfValue(window, ALLOCATION_VALUE_ENTER_NUMBER));
    UI_WIDGET* found = nullptr;
    // The prompt is looked up by its window type on the desktop; the cast then gives null if the
    // window found is of another class.
    FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, found);
    auto* prompt = dynamic_cast<ItemTableWindow*>(found);
    ASSERT_NE(prompt, nullptr);
    auto* field = static_cast<UI_STRING_FIELD*>(prompt->Items().at(0).object);
    // The number proposed is the count shown for the current item. Changing it to 3 leaves 4 - 3 =
    // 1 in stock.
    EXPECT_STREQ(field->GetText(), "4");
    field->SetText("3");
    UI_BUTTON* ok = ButtonByText(prompt, "&Ok");
    ASSERT_NE(ok, nullptr);
    // A copy, so that the point of the release does not depend on the button still being there
    // after the press. This test goes through the mouse, where others call the user function
    // directly.
    const UI_RECT r = ok->screenRect;
    session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    session.Pump();
    EXPECT_EQ(owned.records[0]->quantity, 3);
    EXPECT_EQ(owned.rows[0]->available, 1);
    EXPECT_EQ(window->AvailableCount(), 1);
}

// ---- the modal loop ----

class AllocationLoop : public WeaponAllocation {
protected:
    // Each poll of the mouse runs the next step of the script; past its end
    // a poll puts an end of every loop, so that a loop that should have
    // ended fails rather than waits for ever.
    void Script(std::vector<std::function<void()>> steps)
    {
        steps_ = std::move(steps);
        session.mouse->onPoll = [this](ScriptedDevice&) {
            // next_ moves on before the step runs, so a poll made from inside a step gets the
            // following step and not the same one again.
            if (next_ < steps_.size())
                steps_[next_++]();
            else
                Put(UI_CODE_QUIT, SCRIPT_ENDED);
        };
    }
    // Differs from the code the exit request test uses, so that test can tell its own quit from
    // the script's.
    static constexpr int32_t SCRIPT_ENDED = 999;
    void Put(int32_t type, int32_t code = 0)
    {
        UI_MESSAGE m(type);
        m.code = code;
        session.manager.Put(&m, UI_PUT_AT_TAIL);
    }

    std::vector<std::function<void()>> steps_;
    // Counts the steps begun and stops at the script's length. Script does not reset it, so a test
    // that runs several scripts must set it to 0 itself.
    size_t next_ = 0;
};

TEST_F(AllocationLoop, RunsUntilOkOrCancelClosesTheWindow)
{
    struct Case {
        int32_t button;
        int results;
    };
    for (const Case& c : {Case{ALLOCATION_VALUE_OK, 1}, Case{ALLOCATION_VALUE_CANCEL, 0}}) {
        SCOPED_TRACE(c.button);
        owned = Owned();
        next_ = 0;
        watch = DeletionWatch();
        // The window has to be witnessed from inside the loop: the call that opens it returns only
        // once it is closed. The redisplay message gives the loop something to take that does not
        // end it, so that it polls again and reaches the second step.
        Script({[this] {
                    Witness(FindWeaponAllocationWindow());
                    Put(UI_CODE_REDISPLAY);
                },
                [c] { Choose(ButtonOfValue(FindWeaponAllocationWindow(), c.button)); }});
        OpenWeaponAllocationWindow("Attack Dialog",
                                   Command(owned, {{ALPHA, 1, 50, 4}}, {{ALPHA, NEAR, 1, 50}}));
        EXPECT_EQ(next_, 2u);
        EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
        EXPECT_TRUE(watch.AllGone());
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(owned.results, c.results);
        EXPECT_EQ(owned.cleanUps, 1);
        // next_ stays at 2 even if the loop polls once more after the window closed, but such a
        // poll leaves a quit in the queue. Draining the queue brings it to light. The reads must
        // not poll, as a poll would itself put a quit there.
        UI_MESSAGE left;
        while (session.manager.Get(&left, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
            EXPECT_NE(left.type, UI_CODE_QUIT);
    }
}

TEST_F(AllocationLoop, TheNumberPromptClosingLeavesTheLoopRunning)
{
    // The four steps open the prompt, answer it with 3, send a harmless message, and press Ok on
    // the allocation window. The last two are reached only if the loop outlives the prompt.
    Script({[this] {
                Witness(FindWeaponAllocationWindow());
                Choose(ButtonOfValue(FindWeaponAllocationWindow(), ALLOCATION_VALUE_ENTER_NUMBER));
            },
            [this] {
                UI_WIDGET* found = nullptr;
                FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, found);
                auto* prompt = dynamic_cast<ItemTableWindow*>(found);
                ASSERT_NE(prompt, nullptr);
                static_cast<UI_STRING_FIELD*>(prompt->Items().at(0).object)->SetText("3");
                UI_BUTTON* ok = ButtonByText(prompt, "&Ok");
                ASSERT_NE(ok, nullptr);
                UI_MESSAGE enter = WidgetWorld::Key(RAW_ENTER);
                ok->Event(&enter);
            },
            [this] { Put(UI_CODE_REDISPLAY); },
            [this] {
                // A failed ASSERT leaves only this step. The window would then stay open, and the
                // next poll ends the loop with the script's quit.
                ASSERT_NE(FindWeaponAllocationWindow(), nullptr);
                EXPECT_EQ(owned.records[0]->quantity, 3);
                Choose(ButtonOfValue(FindWeaponAllocationWindow(), ALLOCATION_VALUE_OK));
            }});
    OpenWeaponAllocationWindow("Attack Dialog", Command(owned, {{ALPHA, 1, 50, 4}}, {{ALPHA, NEAR, 1, 50}}));
    EXPECT_EQ(next_, 4u);
    EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
    EXPECT_TRUE(watch.AllGone());   // the window; the prompt has no witness
    EXPECT_EQ(owned.results, 1);
    EXPECT_EQ(owned.cleanUps, 1);
}

TEST_F(AllocationLoop, TheProgramsExitRequestEndsTheLoopAndIsPutBack)
{
    Script({[this] {
        Witness(FindWeaponAllocationWindow());
        Put(UI_CODE_QUIT, 11234);
    }});
    OpenWeaponAllocationWindow("Attack Dialog", Command(owned, {{ALPHA, 1, 50, 4}}, {{ALPHA, NEAR, 1, 50}}));
    // Unlike Ok and Cancel, the exit request does not delete the window; the fixture's destructor
    // does that here.
    EXPECT_TRUE(watch.Watching());
    ASSERT_NE(FindWeaponAllocationWindow(), nullptr);   // still open: the program ends
    EXPECT_EQ(session.desktop.First(), FindWeaponAllocationWindow());
    UI_MESSAGE next;
    // The loop had to take the message to see it, so finding it here with its code unchanged shows
    // that it was put back for whoever reads the queue next.
    ASSERT_EQ(session.manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL), 0);
    EXPECT_EQ(next.type, UI_CODE_QUIT);
    EXPECT_EQ(next.code, 11234);
}

TEST_F(AllocationLoop, TheScenarioFlagLeavesTheWindowOpenWithoutALoop)
{
    // Must be in force before the window is opened, since it decides whether the opening call runs
    // a loop.
    const ScenarioWordsSet flags(SCENARIO_ALLOCATION_NOT_MODAL);
    // With no steps, the first poll would already put a quit, so a loop started by mistake would
    // end instead of hanging the test.
    Script({});
    OpenWeaponAllocationWindow("Attack Dialog", Command(owned, {{ALPHA, 1, 50, 4}}, {{ALPHA, NEAR, 1, 50}}));
    ASSERT_NE(FindWeaponAllocationWindow(), nullptr);
    EXPECT_EQ(session.desktop.First(), FindWeaponAllocationWindow());
    EXPECT_FALSE(FindWeaponAllocationWindow()->windowFlags & UI_WINDOW_LOCK);
    EXPECT_EQ(session.mouse->polls, 0);   // no loop took an event
}

TEST_F(AllocationLoop, ASecondWindowDeletesItsCommand)
{
    WeaponAllocationWindow* window = OpenUsual();
    Owned second;
    // Set before the call, so that the refused command's clean-up frees the second set of rows and
    // records and not those the open window still uses.
    gOwned = &second;
    OpenWeaponAllocationWindow("Attack Dialog", Command(second, {{ALPHA, 1, 50, 4}}, {{ALPHA, NEAR, 1, 50}}));
    EXPECT_EQ(second.cleanUps, 1);
    EXPECT_EQ(second.results, 0);
    EXPECT_EQ(FindWeaponAllocationWindow(), window);
    // The fixture's destructor deletes the first window, whose clean-up needs the first set again;
    // second is gone by then.
    gOwned = &owned;
}

// A plain test without the fixture, whose session would supply a desktop. The assertion below also
// requires that earlier tests left none behind.
TEST(WeaponAllocationOpen, WithoutADesktopTheCommandIsDeleted)
{
    Owned owned;
    gOwned = &owned;
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    OpenWeaponAllocationWindow("Attack Dialog", Command(owned, {{ALPHA, 1, 50, 4}}, {{ALPHA, NEAR, 1, 50}}));
    EXPECT_EQ(FindWeaponAllocationWindow(), nullptr);
    EXPECT_EQ(owned.results, 0);
    EXPECT_EQ(owned.cleanUps, 1);
    // owned is local to this test, so the pointer must not outlast it.
    gOwned = nullptr;
}

}  // namespace
