// Tests of the toggle button: its flags and group word, groups side by side
// in one window (chosen by the mouse and by Enter), a choice taken again,
// and the buttons that share the group's number without being members.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/WindowSession.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_WINDOW.h"
#include "windows/ToggleButton.h"

namespace {

std::vector<int32_t> chosenValues;
int32_t NoteChoice(UI_WIDGET* object, UI_MESSAGE*, int32_t code)
{
    if (code == UI_CODE_SELECT)
        chosenValues.push_back(static_cast<UI_BUTTON*>(object)->value);
    return code;
}

bool Selected(const UI_WIDGET* object)
{
    return object->status & UI_STATUS_SELECTED;
}

TEST(ToggleButton, CarriesTheToggleFlagsAndItsGroupInTheTypeWord)
{
    ToggleButton b(2, 3, 12, "&Low", 14, 0, NoteChoice, 7);
    EXPECT_EQ(b.buttonFlags & TOGGLE_BUTTON_FLAGS, 0x102);
    EXPECT_EQ(b.windowType, 14);
    EXPECT_EQ(b.Group(), 14);
    EXPECT_EQ(b.value, 7);
    EXPECT_EQ(b.callback, NoteChoice);
    EXPECT_STREQ(b.text, "&Low");
    EXPECT_EQ(b.hotKey, 'l');
    EXPECT_FALSE(Selected(&b));
    // The group is a signed 16-bit number kept in the unsigned word.
    ToggleButton negative(0, 0, 5, "X", -2);
    EXPECT_EQ(negative.windowType, 0xFFFE);
    EXPECT_EQ(negative.Group(), -2);
}

// Four rows of three choices, groups 14 to 17, in a window on the desktop
// whose selection toggles (as dialogs with several groups and check boxes
// are built). Button (row, column) has the value 10 * row + column.
class ToggleGroups : public testing::Test {
protected:
    void SetUp() override
    {
        chosenValues.clear();
        window_ = new UI_WINDOW(2, 2, 60, 12);
        window_->listFlags |= UI_LIST_MULTIPLE_SELECTION;
        for (int32_t row = 0; row < 4; ++row)
            for (int32_t column = 0; column < 3; ++column) {
                const std::string label = "Choice " + std::to_string(10 * row + column);
                buttons_[row][column] = new ToggleButton(1 + 15 * column, 1 + 2 * row, 12, label.c_str(),
                                                         static_cast<int16_t>(14 + row), 0, NoteChoice,
                                                         10 * row + column);
                window_->Add(buttons_[row][column]);
            }
        session_.desktop.Add(window_);
    }

    int32_t Click(ToggleButton* b)
    {
        const UI_RECT r = b->screenRect;
        const int32_t answer = session_.Press(r.left + 3, r.top + 3);
        session_.Release(r.left + 3, r.top + 3);
        return answer;
    }

    // The selected column of each row, -1 for none, -2 for more than one.
    std::vector<int32_t> Rows() const
    {
        std::vector<int32_t> chosen;
        for (const auto& row : buttons_) {
            int32_t found = -1;
            for (int32_t column = 0; column < 3; ++column)
                if (Selected(row[column]))
                    found = found == -1 ? column : -2;
            chosen.push_back(found);
        }
        return chosen;
    }

    WindowSession session_;
    UI_WINDOW* window_ = nullptr;
    ToggleButton* buttons_[4][3] = {};
};

TEST_F(ToggleGroups, EachRowKeepsItsOwnChoice)
{
    Click(buttons_[0][1]);
    Click(buttons_[1][0]);
    Click(buttons_[2][2]);
    Click(buttons_[3][1]);
    ASSERT_EQ(Rows(), (std::vector<int32_t>{1, 0, 2, 1}));
    // Another choice in one row moves that row's mark alone.
    Click(buttons_[1][2]);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{1, 2, 2, 1}));
    Click(buttons_[3][0]);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{1, 2, 2, 0}));
    // The press chooses (0x2): one choosing per click.
    EXPECT_EQ(chosenValues, (std::vector<int32_t>{1, 10, 22, 31, 12, 30}));
}

TEST_F(ToggleGroups, ChoosingTheChosenButtonAgainKeepsIt)
{
    // In a window whose selection toggles, a second click would otherwise
    // clear the row's only mark.
    Click(buttons_[2][1]);
    Click(buttons_[2][1]);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, -1, 1, -1}));
}

TEST_F(ToggleGroups, EnterChoosesTheCurrentButtonAndClearsItsRow)
{
    Click(buttons_[0][0]);
    Click(buttons_[1][0]);
    Click(buttons_[0][2]);   // current now
    window_->Add(buttons_[0][1]);
    ASSERT_EQ(window_->Current(), buttons_[0][1]);
    session_.Dispatch(WindowSession::Key(RAW_ENTER));
    EXPECT_EQ(Rows(), (std::vector<int32_t>{1, 0, -1, -1}));
}

TEST_F(ToggleGroups, ClearedButtonsAreDrawnAgain)
{
    Click(buttons_[0][0]);
    Click(buttons_[1][1]);   // current, so the window's own change of focus draws only it
    session_.display.calls.clear();
    Click(buttons_[0][2]);
    const UI_RECT cleared = buttons_[0][0]->screenRect;
    bool redrawn = false;
    for (const auto& call : session_.display.Of("box"))
        redrawn = redrawn || (call.rect.top >= cleared.top && call.rect.bottom <= cleared.bottom &&
                              call.rect.left >= cleared.left && call.rect.right <= cleared.right);
    EXPECT_TRUE(redrawn);
}

TEST_F(ToggleGroups, OnlyToggleButtonsOfTheGroupAreCleared)
{
    // A plain button and a check box that hold the group's number in their
    // type word, both selected, lack the toggle flag 0x100: they stay.
    auto* plain = new UI_BUTTON(1, 9, 12, "Plain");
    plain->windowType = 15;
    auto* check = new UI_BUTTON(16, 9, 12, "Check", UI_BUTTON_CHECK_BOX);
    check->windowType = 15;
    window_->Add(plain);
    window_->Add(check);
    plain->status |= UI_STATUS_SELECTED;
    check->status |= UI_STATUS_SELECTED;
    Click(buttons_[1][0]);
    Click(buttons_[1][1]);
    EXPECT_EQ(Rows(), (std::vector<int32_t>{-1, 1, -1, -1}));
    EXPECT_TRUE(Selected(plain));
    EXPECT_TRUE(Selected(check));
}

TEST(ToggleButton, WithoutAWindowItIsChosenAsAButton)
{
    WidgetWorld world;
    chosenValues.clear();
    ToggleButton b(0, 0, 10, "Alone", 3, 0, NoteChoice, 5);
    UI_MESSAGE enter = WidgetWorld::Key(RAW_ENTER);
    EXPECT_NE(b.Event(&enter), UI_CODE_NOT_HANDLED);
    EXPECT_EQ(chosenValues, (std::vector<int32_t>{5}));
}

} // namespace
