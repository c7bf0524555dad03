// Tests of the letter-jump list box and of CompareItemText, the order it
// keeps: trimmed texts compared byte by byte, numbers as numbers; the jump by a letter in
// either case or a digit, scrolled to where the current entry stood; keys
// without an entry, taken and ignored; no cycling among entries of one
// initial; and the keys that stay the list box's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_WINDOW.h"
#include "windows/CompareItemText.h"
#include "windows/LetterJumpListBox.h"

namespace {

int32_t Sign(int32_t value)
{
    return (value > 0) - (value < 0);
}

TEST(CompareItemText, ComparesTrimmedTextsByteByByte)
{
    struct Row {
        const char* existing;
        const char* added;
        int32_t expected;   // sign
    };
    const Row rows[] = {
        {"Alpha", "Alpha", 0},
        {"Alpha", "Bravo", -1},
        {"Bravo", "Alpha", 1},
        {"  Alpha ", "Alpha", 0},
        {"\tAlpha\t", " Alpha  ", 0},
        {"   ", "", 0},
        {"  Bravo", "Alpha", 1},       // the whole-text order puts it first
        {"  Bravo", " Alpha", 1},      // each side trimmed on its own
        {"Alp", "Alpha", -1},          // a text that starts the other sorts first
        {"Alpha ", "Alpha x", -1},     // trailing blanks gone: "Alpha" is the start
        {"A B", "AB", -1},             // an inner blank is a byte like any other
        {"Alpha  x", "Alpha x", -1},
        {"alpha", "Bravo", 1},         // case counts: lower case after upper
        {"&Bravo", "Alpha", -1},       // a hot-key marker is a byte too
        {"\xE9t\xE9", "zulu", 1},      // unsigned bytes
        {"CG Kaldrum 9 ", " CG Kaldrum 34", -1},   // numbers as numbers
        {"", "A", -1},
        {nullptr, "", 0},              // no text reads as empty
        {nullptr, "A", -1},
        {"A", nullptr, 1},
        {nullptr, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << '"' << (r.existing ? r.existing : "(null)") << "\" vs \""
                                        << (r.added ? r.added : "(null)") << '"');
        UI_BUTTON existing(0, 0, 10, r.existing);
        UI_BUTTON added(0, 0, 10, r.added);
        EXPECT_EQ(Sign(CompareItemText(&existing, &added)), r.expected);
        EXPECT_EQ(Sign(CompareItemText(&added, &existing)), -r.expected);
    }
}

TEST(CompareItemText, ARowWithoutTextSortsAsEmpty)
{
    UI_WIDGET plain(0, 0, 10, 1);
    UI_BUTTON named(0, 0, 10, " ");
    UI_BUTTON other(0, 0, 10, "A");
    EXPECT_EQ(CompareItemText(&plain, &named), 0);
    EXPECT_LT(CompareItemText(&plain, &other), 0);
}

std::vector<std::string> chosen;
int32_t NoteChoice(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code == UI_CODE_SELECT)
        chosen.push_back(static_cast<UI_BUTTON*>(object)->text);
    return code;
}

// Thirty entries given out of order, in a list box on the desktop that
// shows ten of them.
class LetterJump : public testing::Test {
protected:
    void SetUp() override
    {
        chosen.clear();
        list_ = new LetterJumpListBox(0, 0, 20, 10);
        const char* const names[] = {
            "Zulu",     "Charlie",  "bravo",    "Alpha",    "  Bravo",  "Charlie Two", "Delta",   "7th Fleet",
            "Echo",     "Foxtrot",  "Golf",     "Hotel",    "India",    "Juliet",      "Kilo",    "Lima",
            "Mike",     "November", "Oscar",    "Papa",     "Quebec",   "Romeo",       "Sierra",  "Tango",
            "Uniform",  "Victor",   "Whiskey",  "&Xray",    "Yankee",   "echo lower",
        };
        for (const char* name : names)
            list_->Add(new UI_BUTTON(0, 0, 10, name, UI_BUTTON_FLAT, 0, NoteChoice));
        session_.desktop.Add(list_);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (UI_NODE* n = list_->head; n != nullptr; n = n->next)
            texts.push_back(static_cast<UI_BUTTON*>(n)->text);
        return texts;
    }

    UI_BUTTON* Entry(const std::string& text) const
    {
        for (UI_NODE* n = list_->head; n != nullptr; n = n->next)
            if (static_cast<UI_BUTTON*>(n)->text == text)
                return static_cast<UI_BUTTON*>(n);
        return nullptr;
    }

    std::string CurrentText() const
    {
        return list_->Current() != nullptr ? static_cast<UI_BUTTON*>(list_->Current())->text : "(none)";
    }

    // A typed character with the framework's shift bits, sent to the list box.
    int32_t Type(char c, int32_t shifts = 0)
    {
        UI_MESSAGE key = WindowSession::KeyWith(0x1E00 | static_cast<uint8_t>(c), shifts, static_cast<uint8_t>(c));
        return list_->Event(&key);
    }

    WindowSession session_;
    LetterJumpListBox* list_ = nullptr;
};

TEST_F(LetterJump, KeepsItsEntriesInTrimmedTextOrder)
{
    EXPECT_EQ(list_->order, CompareItemText);
    EXPECT_TRUE(list_->listFlags & UI_LIST_NO_WRAP);
    EXPECT_TRUE(list_->listFlags & UI_LIST_LIST_BOX);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 30u);
    EXPECT_EQ(texts[0], "&Xray");
    EXPECT_EQ(texts[1], "7th Fleet");
    EXPECT_EQ(texts[2], "Alpha");
    EXPECT_EQ(texts[3], "  Bravo");
    EXPECT_EQ(texts[4], "Charlie");
    EXPECT_EQ(texts[5], "Charlie Two");
    EXPECT_EQ(texts[28], "bravo");
    EXPECT_EQ(texts[29], "echo lower");
}

TEST_F(LetterJump, EitherCaseJumpsToTheFirstEntryOfTheLetter)
{
    struct Row {
        char key;
        const char* entry;
    };
    const Row rows[] = {
        {'c', "Charlie"}, {'C', "Charlie"}, {'m', "Mike"}, {'7', "7th Fleet"}, {'y', "Yankee"}, {'A', "Alpha"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        chosen.clear();
        EXPECT_EQ(Type(r.key), 0);
        EXPECT_EQ(CurrentText(), r.entry);
        EXPECT_TRUE(list_->Current()->status & UI_STATUS_CURRENT);
        EXPECT_TRUE(list_->Current()->status & UI_STATUS_SELECTED);
        EXPECT_EQ(chosen, (std::vector<std::string>{r.entry}));
    }
}

TEST_F(LetterJump, TheSelectionMovesWithTheJump)
{
    auto selected = [this] {
        std::vector<std::string> texts;
        for (UI_NODE* n = list_->head; n != nullptr; n = n->next)
            if (static_cast<UI_WIDGET*>(n)->status & UI_STATUS_SELECTED)
                texts.push_back(static_cast<UI_BUTTON*>(n)->text);
        return texts;
    };
    const UI_RECT r = Entry("Charlie")->screenRect;
    session_.Press(r.left + 3, r.top + 3);
    session_.Release(r.left + 3, r.top + 3);
    ASSERT_EQ(selected(), (std::vector<std::string>{"Charlie"}));
    // The jumped-to entry used to lose its mark to the list's rule that only
    // the current entry, still Charlie while Kilo was chosen, stays selected.
    Type('k');
    EXPECT_EQ(selected(), (std::vector<std::string>{"Kilo"}));
    Type('d');
    EXPECT_EQ(selected(), (std::vector<std::string>{"Delta"}));
}

TEST_F(LetterJump, TheJumpedToEntryComesWhereTheCurrentOneStood)
{
    const int32_t top = list_->Current()->screenRect.top;   // the first entry, at the top
    ASSERT_EQ(CurrentText(), "&Xray");
    Type('k');
    EXPECT_EQ(Entry("Kilo")->screenRect.top, top);
    // Down two, then a jump back: the entry takes the place the current
    // one had, two lines down, as far as the first entry allows.
    session_.Dispatch(WindowSession::Key(RAW_DOWN));
    session_.Dispatch(WindowSession::Key(RAW_DOWN));
    ASSERT_EQ(CurrentText(), "Mike");
    const int32_t mikeTop = Entry("Mike")->screenRect.top;
    Type('l');
    EXPECT_EQ(CurrentText(), "Lima");
    EXPECT_EQ(Entry("Lima")->screenRect.top, mikeTop);
    Type('7');
    EXPECT_EQ(Entry("&Xray")->screenRect.top, top);   // never scrolled past the first entry
    EXPECT_EQ(CurrentText(), "7th Fleet");
}

TEST_F(LetterJump, AKeyWithoutAnEntryIsTakenAndChangesNothing)
{
    // Plain letters would otherwise reach the list's hot keys: "&Xray" has x.
    list_->windowFlags |= UI_WINDOW_LETTER_HOT_KEYS;
    Type('d');
    ASSERT_EQ(CurrentText(), "Delta");
    chosen.clear();
    const int32_t deltaTop = Entry("Delta")->screenRect.top;
    // No entry begins with X, B (the B entry begins with a blank) or E in
    // lower case; entries in lower case are never reached.
    for (char c : {'x', 'X', 'b', 'e'}) {
        SCOPED_TRACE(c);
        if (c == 'e')
            Entry("Echo")->text[0] = 'e';   // now "echo": no upper-case E left
        EXPECT_EQ(Type(c), 0);
        EXPECT_EQ(CurrentText(), "Delta");
        EXPECT_EQ(Entry("Delta")->screenRect.top, deltaTop);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(LetterJump, TypingTheSameInitialAgainDoesNotCycle)
{
    Type('c');
    Type('c');
    EXPECT_EQ(CurrentText(), "Charlie");
    session_.Dispatch(WindowSession::Key(RAW_DOWN));
    ASSERT_EQ(CurrentText(), "Charlie Two");
    Type('C');
    EXPECT_EQ(CurrentText(), "Charlie");
}

TEST_F(LetterJump, KeysWithCtrlOrAltAndOtherCharactersKeepTheListBoxMeaning)
{
    // Alt-X is the hot key of "&Xray", Alt-M no hot key at all.
    Type('m');
    ASSERT_EQ(CurrentText(), "Mike");
    chosen.clear();
    UI_MESSAGE altX = WindowSession::KeyWith(0x2D00, UI_SHIFT_ALT, 0);
    list_->Event(&altX);
    EXPECT_EQ(CurrentText(), "&Xray");
    EXPECT_EQ(chosen, (std::vector<std::string>{"&Xray"}));
    // Ctrl with a letter is not a jump: the list box does not use it.
    EXPECT_EQ(Type('g', UI_SHIFT_CTRL), UI_CODE_NOT_HANDLED);
    EXPECT_EQ(Type('g', UI_SHIFT_ALT), UI_CODE_NOT_HANDLED);
    EXPECT_EQ(CurrentText(), "&Xray");
    // A character that is no letter or digit, or none (an arrow), is the
    // list box's too.
    EXPECT_EQ(Type('-'), UI_CODE_NOT_HANDLED);
    EXPECT_EQ(list_->Event(&(altX = WindowSession::Key(RAW_DOWN))), UI_CODE_NEXT_FIELD);
    EXPECT_EQ(CurrentText(), "7th Fleet");
}

TEST_F(LetterJump, AnEmptyListTakesLettersQuietly)
{
    list_->DeleteAll();
    EXPECT_EQ(Type('a'), 0);
    EXPECT_EQ(list_->Current(), nullptr);
}

} // namespace
