// Tests of the item-table windows: the values a window takes from its
// command and writes back on OK, Cancel by Esc and by a close from outside,
// the lists and their two list modes, the layout's columns, the help topics,
// F12, the ids without a table, the data buttons and FindChildByKey, and the
// time-compression dialog opened through the window seams.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bridge/WindowCalls.h"
#include "core/ArenaState.h"
#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/ConfigurationFileIO.h"
#include "core/ErrorReport.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "core/Scen2ui.h"
#include "core/StringNode.h"
#include "core/gam2arena.h"
#include "simulation/Arena.h"
#include "simulation/CompressionEvents.h"
#include "simulation/StartupCalls.h"
#include "simulation/TimeCompression.h"
#include "support/ButtonByText.h"
#include "support/NoticeTaker.h"
#include "support/ReportCapture.h"
#include "support/SeamsInstalled.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/GameBookTopic.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/ItemTables.h"
#include "windows/RadioItem.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsFills.h"

namespace {

// What became of the commands handed to the windows.
int32_t answered = 0;
// Counts the calls of Destroyed, which NewCommand gives to each command. Read together with
// answered it tells the two endings apart: 1 and 1 for a command that was answered and then
// deleted by Answer, 0 answered and 1 destroyed for one dropped with its window.
int32_t destroyed = 0;
// Reads the command's values inside the result routine, the last moment they exist, as Answer
// deletes the command straight after. The tests set it to lambdas that hold references to their
// own locals, so it must not outlive the test that set it.
std::function<void(CommandMessage*)> onAnswer;

// The result routine: notes the answer, lets the test read the command, and
// deletes it as every owner of a finished command does.
void Answer(CommandMessage* command)
{
    ++answered;
    // Runs before the delete below; a callback that wants a value later has to copy it out.
    if (onAnswer)
        onAnswer(command);
    delete command;
}
// The result routine of a list that reports at once: the window keeps the
// command.
void Look(CommandMessage* command)
{
    // No delete here, unlike Answer: the window stays open and still holds the command, and
    // destroys it when it closes. Deleting it here would leave the window with a dead pointer.
    ++answered;
    if (onAnswer)
        onAnswer(command);
}
void Destroyed(CommandMessage*)
{
    ++destroyed;
}

// A list mode of 0 lets a choice confirm the window, 1 reports it while the window stays open. A
// command of mode 1 needs Look as its routine, since the default Answer would delete it under the
// open window.
CommandMessage* NewCommand(uint16_t listMode, CommandRoutine answer = &Answer)
{
    return new CommandMessage(1, 0, 0, listMode, answer, &Destroyed);
}

// A copy of text in a zero-filled buffer of size bytes.
char* OwnedText(const char* text, size_t size)
{
    // The empty parentheses zero the buffer, and strncpy fills at most size - 1 bytes, so the text
    // is terminated even when it is cut. "abc" with size 4 just fits; size must be at least 1, or
    // size - 1 wraps round.
    char* copy = new char[size]();
    std::strncpy(copy, text, size - 1);
    return copy;
}

// Builds a list whose entries carry the data words 100, 101, 102 and so on, so that a data word
// cannot be mistaken for a position. The default of -1 matches no index and leaves the whole list
// unchosen; Entries({"North", "South", "East"}, 1) chooses South.
Chain<StringNode>* Entries(const std::vector<std::string>& texts, int32_t selected = -1)
{
    auto* chain = new Chain<StringNode>;
    for (size_t i = 0; i < texts.size(); ++i) {
        auto* node = new StringNode(texts[i].c_str(), static_cast<intptr_t>(100 + i));
        node->SetSelected(static_cast<int32_t>(i) == selected ? 1 : 0);
        chain->Append(node);
    }
    return chain;
}

// One item of every kind that exchanges a value.
constexpr ItemTableEntry EVERY_KIND[] = {
    {ITEM_RADIO, 0, "One", 10, 0},
    {ITEM_RADIO, 0, "Two", 10, 0},
    {ITEM_CHECK_BOX, 0, "Check", 0, 0},
    {ITEM_LABEL, 0, "Name:", 0, 0},
    {ITEM_TEXT_FIELD, 0, nullptr, 20, 32},
    {ITEM_INTEGER_FIELD, 0, "0..59", 5, 0},
    {ITEM_BIGNUM_FIELD, 0, "0..5000", 7, 0},
    {ITEM_LIST_SINGLE, 0, nullptr, 16, 4},
    {ITEM_OK, 0, "&Ok", 10, 0},
    {ITEM_NEXT_COLUMN, 0, nullptr, 0, 0},
    {ITEM_CANCEL, 0, "&Cancel", 10, 0},
    {ITEM_END, 0, nullptr, 0, 0},
};

// A list alone, as the choice windows have it.
constexpr ItemTableEntry LIST_ONLY[] = {
    {ITEM_LIST, 0, nullptr, 20, 5},
    {ITEM_OK, 0, "&Ok", 10, 0},
    {ITEM_NEXT_COLUMN, 0, nullptr, 0, 0},
    {ITEM_CANCEL, 0, "&Cancel", 10, 0},
    {ITEM_END, 0, nullptr, 0, 0},
};

// Gives each test a fresh session with its own desktop, and helpers that open a window and work it
// as a user would. A window still open at the end goes with the session, and its command with it.
class ItemTableWindows : public testing::Test {
protected:
    void SetUp() override
    {
        // The counters are globals and carry over from test to test; the session's end may also
        // raise destroyed after TearDown has run, so they are cleared at the start.
        answered = 0;
        destroyed = 0;
        onAnswer = nullptr;
    }
    // The session is a member and is destroyed after TearDown, when the test's locals are already
    // gone. Clearing the callback first means nothing can call into those dead references.
    void TearDown() override { onAnswer = nullptr; }

    // The command is handed over before the window goes on the desktop, so the window has its
    // values by the time it is shown. From then on the command belongs to the window, or to the
    // result routine that takes it, and a test must not delete it.
    ItemTableWindow* Open(uint16_t id, const ItemTableEntry* table, CommandMessage* command)
    {
        auto* window = new ItemTableWindow(id, table, 20, 20, "Test");
        window->TakeCommand(command);
        session_.desktop.Add(window);
        return window;
    }

    // Asks for the window type, which all item-table windows share, so it is true while any of
    // them is on the desktop, whatever its id.
    bool Open() { return HasWindowOfType(&session_.desktop, WINDOW_ITEM_TABLE); }

    static UI_BUTTON* Button(UI_WINDOW* window, const char* text) { return ButtonByText(window, text); }

    // Presses and releases in the middle of an object of the fixture's own session. A null object
    // fails the test but returns only from this helper, not from the test that called it.
    void Click(UI_WIDGET* object)
    {
        ASSERT_NE(object, nullptr);
        // A copy, with the point worked out before the press, so that the release lands on the
        // same spot without touching the object again. Edges 20 and 59, for instance, give column
        // 39.
        const UI_RECT r = object->screenRect;
        const int32_t column = (r.left + r.right) / 2;
        const int32_t line = (r.top + r.bottom) / 2;
        session_.Press(column, line);
        session_.Release(column, line);
    }

    // Keeps the order of Items(), which is the table's, so at(n) is the n-th object of that kind
    // counted from 0. The kind is an ITEM_KIND_ value and not one of the table's own ITEM_ codes.
    // Labels and the Ok and Cancel buttons are not among the items.
    std::vector<UI_WIDGET*> Objects(const ItemTableWindow* window, uint16_t kind) const
    {
        std::vector<UI_WIDGET*> found;
        for (const ItemTableWindow::Item& item : window->Items())
            if (item.kind == kind)
                found.push_back(item.object);
        return found;
    }

    static bool Selected(const UI_WIDGET* object) { return (object->status & UI_STATUS_SELECTED) != 0; }

    WindowSession session_;
};

// The values differ from each other, so two fields filled in the wrong order would show up in the
// comparison.
TEST_F(ItemTableWindows, Window2TakesItsBytesThenThirteenShortsInTableOrder)
{
    CommandMessage* command = NewCommand(0);
    // One byte for each radio button in table order; the 1 in third place is what the marks
    // {false, false, true, false} below come from.
    const int8_t radios[] = {0, 0, 1, 0};
    for (int8_t r : radios)
        command->AddToggle(r, 0);
    command->AddToggle(1, 0);   // computer generated weather
    const std::vector<int16_t> values = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 2026, 15, 16};
    for (int16_t v : values)
        command->AddShort(v);
    ItemTableWindow* window = Open(2, ItemTableOf(2), command);

    std::vector<uint16_t> kinds;
    for (const ItemTableWindow::Item& item : window->Items())
        kinds.push_back(item.kind);
    // Four radio buttons (1) and a check box (2); with the 13 number fields added below, that
    // makes 18 items.
    std::vector<uint16_t> expectedKinds = {1, 1, 1, 1, 2};
    expectedKinds.insert(expectedKinds.end(), 13, ITEM_KIND_INTEGER);
    ASSERT_EQ(kinds, expectedKinds);

    std::vector<bool> marks;
    for (UI_WIDGET* radio : Objects(window, ITEM_KIND_RADIO))
        marks.push_back(Selected(radio));
    EXPECT_EQ(marks, (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(Selected(Objects(window, ITEM_KIND_CHECK_BOX).at(0)));
    std::vector<int16_t> shown;
    // The field holds a wider number than the command carried, so it is narrowed back to a short
    // for the comparison.
    for (UI_WIDGET* field : Objects(window, ITEM_KIND_INTEGER))
        shown.push_back(static_cast<int16_t>(*static_cast<UI_INTEGER_FIELD*>(field)->value));
    EXPECT_EQ(shown, values);
    // The first number field is the current one.
    EXPECT_EQ(window->Current(), Objects(window, ITEM_KIND_INTEGER).at(0));
}

TEST_F(ItemTableWindows, OkWritesEveryKindBackInOrderAndHandsTheCommandOver)
{
    // The values go in by the order of EVERY_KIND: One, Two, Check, the text, the two numbers and
    // the list. The label and the buttons take none, which leaves the seven items asserted below.
    CommandMessage* command = NewCommand(0);
    command->AddToggle(1, 0);
    command->AddToggle(0, 0);
    command->AddToggle(0, 0);
    command->AddText(OwnedText("abc", 4));   // shorter than what is typed over it
    command->AddShort(12);
    command->AddShort(1234);
    command->AddTextList(Entries({"North", "South", "East"}, 1));
    ItemTableWindow* window = Open(40, EVERY_KIND, command);
    ASSERT_EQ(window->Items().size(), 7u);

    // One was set by the command, so this click must also clear it: the pair goes from 1, 0 to 0,
    // 1.
    Click(Button(window, "Two"));
    Click(Button(window, "Check"));
    auto* list = static_cast<UI_LIST_BOX*>(Objects(window, ITEM_KIND_LIST).at(0));
    EXPECT_TRUE(Selected(AsWidget(list->First()->next)));   // the opener's choice shows
    Click(AsWidget(list->Last()));
    auto* text = static_cast<UI_STRING_FIELD*>(Objects(window, ITEM_KIND_TEXT).at(0));
    // The text has 31 characters, which with the terminator fill the 32 given in the table.
    // Writing it back into the command's 4-byte buffer would overrun it, so OK has to provide a
    // larger one.
    text->SetText("Sea Wolf of the northern patrol");   // as long as the field holds, over a 4-byte text
    int32_t minutes = 42;
    static_cast<UI_INTEGER_FIELD*>(Objects(window, ITEM_KIND_INTEGER).at(0))->SetValue(&minutes);

    // Holds copies of what the command returns, the text as a std::string included, because the
    // command is deleted before the checks below run.
    struct Returned {
        int8_t one, two, check;
        std::string text;
        int16_t minutes;
        int32_t big;
        std::vector<int> selected;
    } returned{};
    // Each getter steps on to the next value, so the calls have to follow the order in which the
    // values were added: the third GetNextChar is the check box.
    onAnswer = [&returned](CommandMessage* c) {
        returned.one = c->GetNextChar();
        returned.two = c->GetNextChar();
        returned.check = c->GetNextChar();
        returned.text = static_cast<const char*>(c->GetNextPointer());
        returned.minutes = c->GetNextShort();
        returned.big = c->GetNextShort();
        Chain<StringNode>* entries = c->GetNextTextList();
        for (StringNode* n = entries->First(); n != nullptr; n = n->GetNext())
            returned.selected.push_back(n->GetSelected());
    };
    Click(Button(window, "&Ok"));
    EXPECT_EQ(answered, 0);   // the choice comes back through the queue
    session_.Pump();
    EXPECT_FALSE(Open());
    // Stops the test if no answer came, as the zeros in returned would then say nothing about the
    // window.
    ASSERT_EQ(answered, 1);
    // A count of 2 would mean that the window deleted the command again after handing it over.
    EXPECT_EQ(destroyed, 1);   // by the routine that took it
    EXPECT_EQ(returned.one, 0);
    EXPECT_EQ(returned.two, 1);
    EXPECT_EQ(returned.check, 1);
    EXPECT_EQ(returned.text, "Sea Wolf of the northern patrol");
    EXPECT_EQ(returned.minutes, 42);
    EXPECT_EQ(returned.big, 1234);
    EXPECT_EQ(returned.selected, (std::vector<int>{0, 0, 1}));
}

// A toggle below 0 disables its item: a click leaves it clear, and OK
// writes 0 for it.
TEST_F(ItemTableWindows, ADisabledCheckBoxIgnoresClicksAndComesBackClear)
{
    // Just the three toggles are supplied, though the table also has a text, two numbers and a
    // list; the window must still open and answer on OK.
    CommandMessage* command = NewCommand(0);
    command->AddToggle(1, 0);
    command->AddToggle(0, 0);
    command->AddToggle(0, 1);   // the check box: disabled
    ItemTableWindow* window = Open(40, EVERY_KIND, command);
    UI_BUTTON* check = Button(window, "Check");
    ASSERT_NE(check, nullptr);
    Click(check);
    EXPECT_FALSE(Selected(check));
    // Starts at a value that OK does not write, so the 0 expected at the end must have come from
    // the command.
    int8_t returned = -2;
    onAnswer = [&returned](CommandMessage* c) {
        c->GetNextChar();
        c->GetNextChar();
        returned = c->GetNextChar();
    };
    Click(Button(window, "&Ok"));
    session_.Pump();
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(returned, 0);
}

TEST_F(ItemTableWindows, EscAndACloseFromOutsideDeleteTheCommandUnanswered)
{
    const std::vector<std::string> ways = {"Esc", "Cancel", "close message", "desktop deleted"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        answered = 0;
        destroyed = 0;
        // Each way gets a session of its own, since the last one ends by destroying it. The click
        // on Cancel is therefore made by hand: the Click helper works on the fixture's session.
        auto session = std::make_unique<WindowSession>();
        auto* window = new ItemTableWindow(28, ItemTableOf(28), 10, 10, "Exit");
        CommandMessage* command = NewCommand(0);
        window->TakeCommand(command);
        session->desktop.Add(window);
        if (way == "Esc") {
            session->Dispatch(WindowSession::Key(RAW_ESC));
        } else if (way == "Cancel") {
            UI_BUTTON* cancel = Button(window, "&Cancel");
            ASSERT_NE(cancel, nullptr);
            const UI_RECT r = cancel->screenRect;
            session->Press(r.left + 3, r.top + 3);
            session->Release(r.left + 3, r.top + 3);
        } else if (way == "close message") {
            session->Dispatch(UI_MESSAGE(UI_CODE_CLOSE));
        }
        // With the desktop gone there is no queue left to pump and no window to look for; deleting
        // the desktop must itself take the window and its command along.
        if (way == "desktop deleted") {
            session.reset();
        } else {
            // The other three ways close the window through the queue, so it is gone only after
            // the pump.
            session->Pump();
            EXPECT_FALSE(HasWindowOfType(&session->desktop, WINDOW_ITEM_TABLE));
        }
        EXPECT_EQ(answered, 0);
        EXPECT_EQ(destroyed, 1);
    }
}

TEST_F(ItemTableWindows, AChoiceInListModeZeroConfirmsTheWindow)
{
    CommandMessage* command = NewCommand(0);
    command->AddTextList(Entries({"Alpha", "Bravo", "Charlie"}));
    ItemTableWindow* window = Open(12, LIST_ONLY, command);
    auto* list = static_cast<UI_LIST_BOX*>(Objects(window, ITEM_KIND_LIST).at(0));
    std::vector<intptr_t> data;
    for (UI_WIDGET* entry = list->First(); entry != nullptr; entry = AsWidget(entry->next)) {
        // The list's entries must be data buttons: their flags carry the list mode to the click,
        // and their data words are the ones Entries numbered from 100.
        auto* button = dynamic_cast<DataButton*>(entry);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->buttonFlags, DATA_BUTTON_CONFIRMS);
        data.push_back(button->Data());
    }
    EXPECT_EQ(data, (std::vector<intptr_t>{100, 101, 102}));

    std::vector<int> selected;
    onAnswer = [&selected](CommandMessage* c) {
        for (StringNode* n = c->GetNextTextList()->First(); n != nullptr; n = n->GetNext())
            selected.push_back(n->GetSelected());
    };
    // Clicks Bravo, the second of three, which gives {0, 1, 0}. No click on OK follows; the choice
    // alone closes the window.
    Click(AsWidget(list->First()->next));
    session_.Pump();
    EXPECT_FALSE(Open());
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(selected, (std::vector<int>{0, 1, 0}));
}

TEST_F(ItemTableWindows, AChoiceInListModeOneAnswersAtOnceAndTheWindowStays)
{
    CommandMessage* command = NewCommand(1, &Look);
    command->AddTextList(Entries({"Alpha", "Bravo", "Charlie"}, 0));
    ItemTableWindow* window = Open(17, LIST_ONLY, command);
    auto* list = static_cast<UI_LIST_BOX*>(Objects(window, ITEM_KIND_LIST).at(0));
    EXPECT_EQ(static_cast<DataButton*>(list->First())->buttonFlags, DATA_BUTTON_REPORTS);

    std::vector<int> selected;
    onAnswer = [&selected](CommandMessage* c) {
        // This routine can run once for each choice while the window is open, so the marks of an
        // earlier call are dropped first.
        selected.clear();
        for (StringNode* n = c->GetNextTextList()->First(); n != nullptr; n = n->GetNext())
            selected.push_back(n->GetSelected());
    };
    Click(list->Last());
    // Answered before any pump, unlike an OK, which comes back through the queue.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(selected, (std::vector<int>{0, 0, 1}));
    session_.Pump();
    EXPECT_TRUE(Open());
    // The window still holds the very command it reported, ready for the next choice.
    EXPECT_EQ(window->Command(), command);
    // Closed by Esc later, the command goes unanswered.
    session_.Dispatch(WindowSession::Key(RAW_ESC));
    session_.Pump();
    EXPECT_FALSE(Open());
    // Still the one answer from the click; the one destruction comes from the closing window, as
    // Look deletes nothing.
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ItemTableWindows, EnterInAConfirmingFieldConfirmsTheWindow)
{
    CommandMessage* command = NewCommand(0);
    // An empty text in a one-byte buffer; the eight letters typed below have to come back all the
    // same.
    command->AddText(OwnedText("", 1));
    ItemTableWindow* window = Open(14, ItemTableOf(14), command);
    // Typed keys go to the current object, so the text field must already be that one when the
    // window opens.
    ASSERT_EQ(window->Current(), Objects(window, ITEM_KIND_TEXT).at(0));
    std::string typed;
    onAnswer = [&typed](CommandMessage* c) { typed = static_cast<const char*>(c->GetNextPointer()); };
    session_.Type("Bismarck");
    session_.Dispatch(WindowSession::Key(RAW_ENTER));
    session_.Pump();
    EXPECT_FALSE(Open());
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(typed, "Bismarck");
}

TEST_F(ItemTableWindows, AValueOutsideItsRangeIsRefusedByItsField)
{
    CommandMessage* command = NewCommand(0);
    for (int i = 0; i < 5; ++i)
        command->AddToggle(0, 0);
    // The eleventh number gets a four-digit value, as in the other test that fills this window;
    // the rest get 5, the value expected back at the end.
    for (int i = 0; i < 13; ++i)
        command->AddShort(i == 10 ? 2000 : 5);
    ItemTableWindow* window = Open(2, ItemTableOf(2), command);
    // The current field holds days 0..31.
    session_.Type("45");
    // Leaving the field makes it check its value: 45 lies outside 0..31, so the 5 from the command
    // stands when OK reads it.
    session_.Dispatch(WindowSession::Key(RAW_TAB));
    int16_t days = -1;
    onAnswer = [&days](CommandMessage* c) {
        for (int i = 0; i < 5; ++i)
            c->GetNextChar();
        days = c->GetNextShort();
    };
    Click(Button(window, "&Ok"));
    session_.Pump();
    ASSERT_EQ(answered, 1);
    EXPECT_EQ(days, 5);
}

// Columns of labels: the window is as high as its longest column, plus half
// a line; every item lies inside it.
TEST_F(ItemTableWindows, TheLongestColumnSetsTheHeight)
{
    // One-letter names let the tables below read as layouts: THREE_ONE is a column of three labels
    // beside a column of one.
    constexpr ItemTableEntry L = {ITEM_LABEL, 0, "Label", 0, 0};
    constexpr ItemTableEntry N = {ITEM_NEXT_COLUMN, 0, nullptr, 0, 0};
    constexpr ItemTableEntry E = {ITEM_END, 0, nullptr, 0, 0};
    constexpr ItemTableEntry THREE_ONE[] = {L, L, L, N, L, E};
    constexpr ItemTableEntry THREE_TWO[] = {L, L, L, N, L, L, E};
    constexpr ItemTableEntry ONE_FOUR[] = {L, N, L, L, L, L, E};
    // The window is laid out by its constructor alone and needs no desktop. The result is used
    // just to compare tables, so leaving out the 1 for the inclusive edge does not matter.
    auto height = [](const ItemTableEntry* table) {
        ItemTableWindow window(40, table, 0, 0, "Columns");
        return window.givenRect.bottom - window.givenRect.top;
    };
    const int32_t h = session_.display.rowHeight;
    // The longest columns count 3 and 3, so the heights agree although the second columns differ.
    // In ONE_FOUR the longest has 4 labels and stands second, which adds one row height.
    EXPECT_EQ(height(THREE_ONE), height(THREE_TWO));
    EXPECT_EQ(height(ONE_FOUR), height(THREE_ONE) + h);

    // Window 28: seven half lines and a button beside a label.
    ItemTableWindow* window = Open(28, ItemTableOf(28), NewCommand(0));
    const UI_RECT& frame = window->screenRect;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        EXPECT_GE(child->screenRect.left, frame.left + UI_FRAME_WIDTH);
        EXPECT_LE(child->screenRect.right, frame.right - UI_FRAME_WIDTH);
        EXPECT_LE(child->screenRect.bottom, frame.bottom - UI_FRAME_WIDTH);
    }
    // The three columns stand side by side.
    UI_BUTTON* ok = Button(window, "&Ok");
    UI_BUTTON* cancel = Button(window, "&Cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->screenRect.top, cancel->screenRect.top);
    EXPECT_LT(ok->screenRect.right, cancel->screenRect.left);
}

TEST_F(ItemTableWindows, OpeningCentresTheWindowAndOpeningAtPlacesIt)
{
    // The last argument decides whether the window is locked: 1 here, 0 for the placed window
    // below.
    ItemTableWindow* centred = OpenItemTableWindow("Exit", 28, NewCommand(0), 1);
    ASSERT_NE(centred, nullptr);
    const UI_RECT& r = centred->screenRect;
    // Edges are inclusive, hence the + 1 in the width. A window 201 wide would start at 320 - 100
    // = 220 and end at 420.
    EXPECT_EQ(r.left, 640 / 2 - (r.right - r.left + 1) / 2);
    EXPECT_EQ(r.top, 480 / 2 - (r.bottom - r.top + 1) / 2);
    EXPECT_TRUE(centred->windowFlags & UI_WINDOW_LOCK);
    EXPECT_EQ(session_.desktop.First(), centred);
    ItemTableWindow* placed = OpenItemTableWindowAt("Name", 14, 50, 60, NewCommand(0), 0);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->screenRect.left, 50);
    EXPECT_EQ(placed->screenRect.top, 60);
    EXPECT_FALSE(placed->windowFlags & UI_WINDOW_LOCK);
    EXPECT_EQ(placed->windowType, WINDOW_ITEM_TABLE);
}

TEST_F(ItemTableWindows, IdsWithoutATableAreFatalAndTheCommandGoes)
{
    // Collects the fatal reports so that the test can go on after them and read their texts.
    ReportCapture reports;
    for (uint16_t id : {13, 22, 23, 36, 0, 42}) {
        SCOPED_TRACE(id);
        destroyed = 0;
        reports.Clear();
        EXPECT_EQ(OpenItemTableWindow("None", id, NewCommand(0), 0), nullptr);
        ASSERT_EQ(reports.fatals.size(), 1u);
        // The spaces on both sides make the whole number match: an id of 2 is not found in a text
        // that says 22.
        EXPECT_NE(reports.fatals[0].find(" " + std::to_string(id) + " "), std::string::npos) << reports.fatals[0];
        // No window takes the command, so the opening function deletes it; a caller must not touch
        // it after the call, even when the answer is null.
        EXPECT_EQ(destroyed, 1);
        EXPECT_FALSE(Open());
    }
    EXPECT_EQ(answered, 0);
}

TEST_F(ItemTableWindows, F12PausesInSomeWindowsAndPassesTheFilterInOthers)
{
    // A main window that counts the pause switches it is told of.
    static int32_t pauses = 0;
    // Static so that the lambda below can reach it without a capture; being static, it keeps its
    // value if the test is run again and has to be reset.
    pauses = 0;
    auto* const main = new NoticeTaker(NoticeCode::TOGGLE_PAUSE, [](const UI_MESSAGE&) { ++pauses; });
    session_.desktop.Add(main);
    const std::vector<std::pair<uint16_t, int32_t>> cases = {{4, 1}, {10, 1}, {14, 1}, {26, 1}, {29, 1}, {35, 1},
                                                             {6, 0}, {2, 0}, {28, 0}};
    for (const auto& [id, expected] : cases) {
        SCOPED_TRACE(id);
        pauses = 0;
        ItemTableWindow* window = Open(id, ItemTableOf(id), NewCommand(0));
        session_.Dispatch(WindowSession::Key(0x8600));
        EXPECT_EQ(pauses, expected);
        // Taken off the desktop before the delete, so that the desktop keeps no pointer to it and
        // the next case's window is the only one in front of the main window.
        session_.desktop.Remove(window);
        delete window;
    }
    session_.desktop.Remove(main);
    delete main;
}

// A stand-in for the main map window: counts the keys handed to it.
class KeyCountingMap : public UI_WINDOW {
public:
    // The type WINDOW_MAIN is what makes this window stand for the map.
    KeyCountingMap() : UI_WINDOW(0, 0, 60, 20) { windowType = WINDOW_MAIN; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (event->type == UI_KEY_EVENT) {
            ++keys;
            return UI_KEY_EVENT;
        }
        return UI_WINDOW::Event(event);
    }
    int32_t keys = 0;
};

// Ctrl keys reach the map from the windows that pass the filter, except Tab,
// which moves on in the window itself; the windows that pause on F12 keep
// every key.
TEST_F(ItemTableWindows, CtrlKeysReachTheMapOnlyFromTheFilteringWindows)
{
    auto* map = new KeyCountingMap;
    session_.desktop.Add(map);
    // The letter's control code 1 in the low byte, where the plain key 0x1E61 has the character
    // 'a'.
    constexpr int32_t CTRL_A = 0x1E01;
    for (const auto& [id, reaches] : std::vector<std::pair<uint16_t, bool>>{{6, true}, {2, true}, {4, false}}) {
        SCOPED_TRACE(id);
        map->keys = 0;
        ItemTableWindow* window = Open(id, ItemTableOf(id), NewCommand(0));
        session_.Dispatch(WindowSession::KeyWith(CTRL_A, UI_SHIFT_CTRL));
        EXPECT_EQ(map->keys, reaches ? 1 : 0);
        const UI_WIDGET* before = window->Current();
        session_.Dispatch(WindowSession::KeyWith(RAW_TAB, UI_SHIFT_CTRL));
        // The count must not have moved since the key before: for window 6 it is 1 after Ctrl-A
        // and still 1 after Ctrl-Tab.
        EXPECT_EQ(map->keys, reaches ? 1 : 0);
        EXPECT_NE(window->Current(), before);   // Tab went on to the window
        session_.desktop.Remove(window);
        delete window;
    }
    session_.desktop.Remove(map);
    delete map;
}

TEST_F(ItemTableWindows, TheActivationSetsEachWindowsBookTopic)
{
    TempTree tree;
    ResourceWriter topics(4);
    // The texts number the topics in decimal: index 0x0C reads "Topic 12" and 0x1B reads "Topic
    // 27", the form the comparison below builds too.
    for (uint16_t index = 0x0C; index <= 0x1B; ++index)
        topics.AddText(index, "Topic " + std::to_string(index));
    tree.Folder("RES");
    ASSERT_TRUE(topics.WriteFile(tree.root + "/RES/BOOK4.RES"));
    tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + tree.root + "/RES\n");
    ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
    ResourceLoader loader(ini);
    ResourceLoader* const previous = TheResourceLoader;
    // The global points at a local loader here, so it must be set back before this function ends.
    TheResourceLoader = &loader;

    const std::vector<std::pair<uint16_t, int32_t>> cases = {
        {1, 0x0C}, {2, 0x0D}, {3, 0x0E}, {4, 0x0F}, {5, 0x10}, {7, 0x10}, {8, 0x10}, {9, 0x10},
        {6, 0x11}, {10, 0x12}, {11, 0x13}, {12, 0x14}, {14, 0x16}, {15, 0x17}, {16, 0x17}, {17, 0x17},
        {18, 0x18}, {19, 0x19}, {20, 0x1A}, {30, 0x15}, {33, 0x15}, {21, 0x1B}, {26, 0x1B}, {41, 0x1B}};
    for (const auto& [id, topic] : cases) {
        SCOPED_TRACE(id);
        // Several windows share a topic, such as 0x10 for 5, 7, 8 and 9. Without this reset, a
        // window that sets nothing would pass on the text left by the one before it.
        SetGameBookTopic("none");
        ASSERT_NE(ItemTableOf(id), nullptr);
        ItemTableWindow window(id, ItemTableOf(id), 0, 0, "Topic");
        // The activation is sent straight to the window, which is on no desktop. Window 14 then
        // has to set topic 0x16, "Topic 22".
        UI_MESSAGE activate(UI_CODE_DRAW_CURRENT);
        window.Event(&activate);
        EXPECT_EQ(std::string(GameBookTopic()), "Topic " + std::to_string(topic));
    }
    TheResourceLoader = previous;
}

// Three data buttons in a window that keeps several choices (so that the
// window itself clears nothing), the first chosen; then the third is chosen.
// Its button flags decide whether the first keeps its choice.
TEST_F(ItemTableWindows, ADataButtonClearsItsSiblingsUnlessRadioOrCheckBox)
{
    const std::vector<std::pair<uint16_t, bool>> cases = {
        {0, true}, {DATA_BUTTON_CONFIRMS, true}, {UI_BUTTON_RADIO, false}, {UI_BUTTON_CHECK_BOX, false}};
    for (const auto& [buttonFlags, clears] : cases) {
        SCOPED_TRACE(buttonFlags);
        auto* window = new UI_WINDOW(2, 2, 40, 10);
        window->listFlags |= UI_LIST_MULTIPLE_SELECTION;
        DataButton* buttons[3];
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new DataButton(1, 1 + 2 * i, 12, ("Entry " + std::to_string(i)).c_str(), 7 + i, buttonFlags);
            window->Add(buttons[i]);
        }
        session_.desktop.Add(window);
        // The mark is set directly rather than by a key, so no clearing among the siblings has run
        // before the one under test.
        buttons[0]->status |= UI_STATUS_SELECTED;
        window->Add(buttons[2]);   // current
        session_.Dispatch(WindowSession::Key(RAW_ENTER));
        EXPECT_TRUE(Selected(buttons[2]));
        EXPECT_EQ(Selected(buttons[0]), !clears);
        EXPECT_FALSE(Selected(buttons[1]));
        session_.desktop.Remove(window);
        delete window;
    }
}

TEST_F(ItemTableWindows, FindChildByKeyReadsTheDataWords)
{
    UI_WINDOW window(0, 0, 40, 10);
    auto* label = new UI_LABEL(1, 1, "Key 9");
    // The same number as the key sought below, but in a label: the search must go by the data
    // words of data buttons and pass this over.
    label->number = 9;   // holds no key
    int32_t somewhere = 0;
    const auto pointerKey = reinterpret_cast<intptr_t>(&somewhere);
    auto* nine = new DataButton(1, 2, 10, "Nine", 9);
    auto* pointed = new DataButton(1, 3, 10, "Pointer", pointerKey);
    window.Add(label);
    window.Add(nine);
    window.Add(pointed);
    EXPECT_EQ(FindChildByKey(&window, 9), nine);
    EXPECT_EQ(FindChildByKey(&window, pointerKey), pointed);
    // Without a match the first child is the answer, so a result that is not null does not prove
    // that the key was found. Null comes back just for a window without children or for no window.
    EXPECT_EQ(FindChildByKey(&window, 0), label);
    EXPECT_EQ(FindChildByKey(&window, 11), label);
    UI_WINDOW empty(0, 0, 10, 5);
    EXPECT_EQ(FindChildByKey(&empty, 9), nullptr);
    EXPECT_EQ(FindChildByKey(nullptr, 9), nullptr);
}

// The compressions posted to the game, taken out of its queue.
std::vector<uint16_t> PostedCompressions(ArenaState& arena)
{
    std::vector<uint16_t> values;
    // The search starts from the front each time, and the event found is taken out of the queue
    // before it is deleted, so the loop ends when none is left. Calling this therefore also
    // empties the queue of these events.
    while (Event* e = gam2arena::FindEvent(nullptr, EventCode::SET_TIME_COMPRESSION)) {
        arena.Queue().Remove(e);
        values.push_back(static_cast<SetTimeCompressionEvent*>(e)->GetCompression());
        delete e;
    }
    return values;
}

TEST_F(ItemTableWindows, TheTimeCompressionDialogIsWindowSix)
{
    // The compression and the time lock are global to the program; both are saved here and put
    // back at the end.
    const int16_t userBefore = GetUserTimeCompression();
    const bool lockBefore = IsTimeLocked();
    ArenaState arena;
    ArenaState* const previousArena = gam2arena::SetArenaState(&arena);
    SeamsInstalled seams;
    struct Case {
        const char* choice;
        const char* button;
        bool locked;
        int16_t after;
        std::vector<uint16_t> posted;
    };
    // The compressions are in seconds: "5  Minutes" gives 300. Cancel leaves the 15 set before the
    // dialog opens, and posts nothing.
    const Case cases[] = {
        {"5  Minutes", "&Ok", false, 300, {300}},
        {"30 Seconds", "&Ok", true, 30, {}},   // paused: chosen, not posted
        {"1  Second", "&Cancel", false, 15, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice) + " " + c.button);
        SetTimeLock(c.locked);
        SetUserTimeCompression(15);
        // The result is dropped on purpose: this clears away what the settings above may have
        // posted, so that the later call sees just what the dialog posts.
        PostedCompressions(arena);
        OpenTimeCompressionDialog();
        UI_WIDGET* front = session_.desktop.First();
        auto* window = dynamic_cast<ItemTableWindow*>(front);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->WindowId(), 6);
        std::vector<bool> marks;
        for (UI_WIDGET* radio : Objects(window, ITEM_KIND_RADIO))
            marks.push_back(Selected(radio));
        // The third rung is marked, the one for the 15 set above.
        EXPECT_EQ(marks, (std::vector<bool>{false, false, true, false, false, false, false, false}));
        // Without a field, the chosen rung has the focus mark.
        EXPECT_EQ(window->Current(), Objects(window, ITEM_KIND_RADIO).at(2));
        Click(Button(window, c.choice));
        Click(Button(window, c.button));
        session_.Pump();
        EXPECT_FALSE(Open());
        EXPECT_EQ(GetUserTimeCompression(), c.after);
        EXPECT_EQ(PostedCompressions(arena), c.posted);
    }
    SetTimeLock(false);
    SetUserTimeCompression(userBefore);
    SetTimeLock(lockBefore);
    // The arena goes back last, so that anything the restoring calls above post lands in the
    // test's own arena.
    gam2arena::SetArenaState(previousArena);
}

}  // namespace
