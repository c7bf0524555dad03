// DifficultyWindowTest.cpp: the Difficulty Level window: its parts, "Ok" at
// once keeping the settings with real time off, the three presets, Cancel
// and Esc applying nothing, the Custom Difficulty Settings reaching the game
// only through "Ok", the pending settings unset once it closes, the book's
// topic, and the side set-up window's "Difficulty" button opening it.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/ResourceWriter.h"
#include "simulation/IniFile.h"
#include "support/ButtonByText.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "units/AircraftLogistics.h"
#include "units/DetectionOptions.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/CustomDifficulty.h"
#include "windows/DifficultyWindow.h"
#include "windows/GameBookTopic.h"
#include "windows/ItemTableWindow.h"
#include "windows/SideSetupWindow.h"
#include "windows/ToggleButton.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

namespace {

// The constructor writes this text into the resource file and the topic case compares against it,
// so a match there shows that the text came through the loader.
constexpr const char* BOOK_TOPIC = "Difficulty Level";

// Difficulty settings live outside any window, in the detection options, the ini settings and the
// aircraft logistics switch. The fixture therefore copies all three before a case and writes them
// back afterwards, so no case sees the choices of another.
class Difficulty : public testing::Test {
protected:
    // Member initializers run before this body, so previousLoader and the three saved settings
    // hold the values from before the case, although the body then replaces the loader and the
    // settings.
    Difficulty()
        : realism_(DetectionOptions::GetRealismLevel()), staff_(gIniSettings.executiveOfficerAssistance),
          logistics_(AircraftLogistics::IsOn())
    {
        ResetCustomDifficulty();
        ResourceWriter topics(4);
        topics.AddText(0x20, BOOK_TOPIC);
        tree.Folder("RES");
        EXPECT_TRUE(topics.WriteFile(tree.root + "/RES/TEXT4.RES"));
        loader = InstallResourceLoader(tree);
        // An empty topic at the start means that the topic case can't pass on text left by an
        // earlier one.
        SetGameBookTopic("");
        // The game's settings before each case: Auto ID with real time
        // enforced, navigation, weapon allocation and threat axes handled.
        DetectionOptions::SetRealismLevel(REALISM_AUTO_ID | 0x100);
        // The Default preset gives this same staff word, so a case that presses "&Ok" at once
        // expects it unchanged.
        gIniSettings.executiveOfficerAssistance = 0x13;
    }
    // The global loader pointer is put back here, before the members are destroyed, so it doesn't
    // outlive the loader this fixture owns.
    ~Difficulty() override
    {
        TheResourceLoader = previousLoader;
        ResetCustomDifficulty();
        DetectionOptions::SetRealismLevel(realism_);
        gIniSettings.executiveOfficerAssistance = staff_;
        AircraftLogistics::SetOn(logistics_);
    }

    // Searches the desktop's children by class and gives null when no such window is there, which
    // is how the cases check that it has closed.
    DifficultyWindow* Window()
    {
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr; w = AsWidget(w->next))
            if (auto* window = dynamic_cast<DifficultyWindow*>(w))
                return window;
        return nullptr;
    }
    // A dynamic_cast of null is null, so this gives null both when no item table window is found
    // and when the one found has another class.
    ItemTableWindow* CustomWindow()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    // Presses and releases at the middle of the object, then pumps the session so that a close the
    // click asked for has happened on return. A failed assertion leaves only this helper, not the
    // calling case.
    void Click(UI_WIDGET* object)
    {
        ASSERT_NE(object, nullptr);
        // The rectangle is copied first because handling the click may delete the object.
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    void Press(const char* button) { Click(ButtonByText(Window(), button)); }
    // Checks the front position too, since the clicks that follow go to screen positions and would
    // land on a window lying over this one.
    void Open()
    {
        ASSERT_NE(OpenDifficultyWindow(), nullptr);
        ASSERT_EQ(session.desktop.First(), Window());
    }
    uint16_t Realism() const { return DetectionOptions::GetRealismLevel(); }
    uint16_t Staff() const { return gIniSettings.executiveOfficerAssistance; }

    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
    ResourceLoader* previousLoader = TheResourceLoader;
    WindowSession session;
    uint16_t realism_;
    uint16_t staff_;
    bool logistics_;
};

TEST_F(Difficulty, OpensCentredWithItsPartsAndDefaultChosen)
{
    Open();
    DifficultyWindow* window = Window();
    // Screen and window are halved separately, each cut to a whole number. With a screen of 640
    // and a width of 401 this gives 320 - 200 = 120, where halving the difference would give 119.
    const int32_t left = ScreenWidth() / 2 - DifficultyWindow::WIDTH / 2;
    const int32_t top = ScreenHeight() / 2 - DifficultyWindow::HEIGHT / 2;
    EXPECT_EQ(window->givenRect.left, left);
    EXPECT_EQ(window->givenRect.top, top);
    // Rectangles include their right and bottom edges, hence the + 1.
    EXPECT_EQ(window->givenRect.right - window->givenRect.left + 1, DifficultyWindow::WIDTH);
    EXPECT_EQ(window->givenRect.bottom - window->givenRect.top + 1, DifficultyWindow::HEIGHT);
    EXPECT_EQ(window->windowFlags & 0x1C0, 0x1C0);   // neither sized nor moved, holds the desktop

    std::string title;
    for (UI_NODE* n = window->supportList.head; n != nullptr; n = n->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(n))
            title = bar->GetText();
    EXPECT_EQ(title, "Difficulty Level");

    struct Part {
        const char* text;
        int32_t value;
        bool preset;
    };
    const Part parts[] = {
        {"Easy", DIFFICULTY_EASY, true},         {"Average", DIFFICULTY_AVERAGE, true},
        {"Hard", DIFFICULTY_HARD, true},         {"Default", DIFFICULTY_DEFAULT, true},
        {"&Custom", DIFFICULTY_BUTTON_CUSTOM, false}, {"&Ok", DIFFICULTY_BUTTON_OK, false},
        {"&Cancel", DIFFICULTY_BUTTON_CANCEL, false},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.text);
        UI_BUTTON* button = ButtonByText(window, part.text);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->value, part.value);
        auto* toggle = dynamic_cast<ToggleButton*>(button);
        // The class tells the two kinds apart: presets are toggles that stay marked, while the
        // other three must not be.
        EXPECT_EQ(toggle != nullptr, part.preset);
        if (toggle != nullptr) {
            EXPECT_EQ(toggle->Group(), DIFFICULTY_PRESET_GROUP);
            EXPECT_EQ((toggle->status & UI_STATUS_SELECTED) != 0, part.value == DIFFICULTY_DEFAULT);
        }
    }
    // "Custom" is placed from half the window's height.
    const int32_t cw = CellWidth();
    // Works back to the left edge of the client area from "Easy", which is placed 7 cells in, so
    // the next check doesn't depend on the border's width.
    const int32_t clientLeft = ButtonByText(window, "Easy")->screenRect.left - 7 * cw;
    // The products come before the division, so the offset is half the height less 5 and then 2
    // cells. With a cell width of 8 that is HEIGHT / 2 - 40 - 16.
    EXPECT_EQ(ButtonByText(window, "&Custom")->screenRect.left - clientLeft,
              DifficultyWindow::HEIGHT / 2 - 10 * cw / 2 - 2 * cw);
    EXPECT_EQ(GetCustomDifficulty(), (CustomDifficulty{REALISM_AUTO_ID | 0x100, 0x13, 0}));   // Default pending
}

// Opening makes the current settings the pending ones with the 0x100 bit still in them. "&Ok" is
// what drops that bit, so the realism word goes from REALISM_AUTO_ID | 0x100 to REALISM_AUTO_ID.
TEST_F(Difficulty, OkAtOnceKeepsTheSettingsWithRealTimeOff)
{
    Open();
    Press("&Ok");
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(Realism(), REALISM_AUTO_ID);
    EXPECT_EQ(Staff(), 0x13);
    EXPECT_EQ(GetCustomDifficulty(), CustomDifficulty{});   // unset again
}

// Only "Hard" ends with the 0x100 bit set. The other three clear it, although each round starts
// with it on.
TEST_F(Difficulty, EachPresetThenOkSetsItsWords)
{
    struct Case {
        const char* preset;
        uint16_t realism, staff;
    };
    const Case cases[] = {
        {"Easy", REALISM_SHOW_ALL, 0x7F},
        {"Average", REALISM_AUTO_SIDE_ID, 0x37},
        {"Hard", 0x100, 0},
        {"Default", REALISM_AUTO_ID, 0x13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preset);
        // The round before has applied its own preset, so the starting words are set again.
        DetectionOptions::SetRealismLevel(REALISM_AUTO_ID | 0x100);
        gIniSettings.executiveOfficerAssistance = 0x13;
        Open();
        Press("Hard");   // another choice first: the last one counts
        Press(c.preset);
        EXPECT_NE(ButtonByText(Window(), c.preset)->status & UI_STATUS_SELECTED, 0);
        // Comparing with a std::string compares the characters, not the pointers. In the "Hard"
        // round "Easy" is the button that must be unmarked, and "Hard", pressed twice by then,
        // must still be marked.
        EXPECT_EQ(ButtonByText(Window(), c.preset == std::string("Hard") ? "Easy" : "Hard")->status &
                      UI_STATUS_SELECTED,
                  0);
        Press("&Ok");
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(Realism(), c.realism);
        EXPECT_EQ(Staff(), c.staff);
    }
}

TEST_F(Difficulty, CancelAndEscApplyNothing)
{
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "Cancel");
        Open();
        // "Easy" would give REALISM_SHOW_ALL and 0x7F, both different from the starting words, so
        // a choice that slipped through would show below.
        Press("Easy");
        if (esc) {
            session.Dispatch(WindowSession::Key(RAW_ESC));
            session.Pump();
        } else {
            Press("&Cancel");
        }
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(Realism(), REALISM_AUTO_ID | 0x100);
        EXPECT_EQ(Staff(), 0x13);
        EXPECT_EQ(GetCustomDifficulty(), CustomDifficulty{});
    }
}

TEST_F(Difficulty, ACustomChoiceReachesTheGameOnlyThroughOk)
{
    // The "&Cancel" round comes first and leaves the game's words alone, so the "&Ok" round starts
    // from the same ones without a reset.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        Open();
        Press("&Custom");
        ItemTableWindow* custom = CustomWindow();
        ASSERT_NE(custom, nullptr);
        EXPECT_EQ(session.desktop.First(), custom);
        // "Show All", the first detection choice, then the custom window's Ok.
        Click(custom->Items().at(0).object);
        Click(ButtonByText(custom, "&Ok"));
        EXPECT_EQ(CustomWindow(), nullptr);
        // Closing the custom window stores its choice in the pending settings. The game's own word
        // changes later, when the difficulty window's "&Ok" copies them over.
        EXPECT_EQ(GetCustomDifficulty().realismLevel, REALISM_SHOW_ALL);
        EXPECT_EQ(Realism(), REALISM_AUTO_ID | 0x100);   // not yet
        ASSERT_EQ(session.desktop.First(), Window());
        Press(ok ? "&Ok" : "&Cancel");
        EXPECT_EQ(Window(), nullptr);
        // Custom kept Enforce Real Time on and the staff handles as shown.
        EXPECT_EQ(Realism(), ok ? REALISM_SHOW_ALL | 0x100 : REALISM_AUTO_ID | 0x100);
        EXPECT_EQ(Staff(), 0x13);
        EXPECT_EQ(GetCustomDifficulty(), CustomDifficulty{});
    }
}

TEST_F(Difficulty, ComingToTheFrontSetsTheBookTopic)
{
    Open();
    UI_MESSAGE activate(UI_CODE_DRAW_CURRENT);
    Window()->Event(&activate);
    EXPECT_STREQ(GameBookTopic(), BOOK_TOPIC);
}

TEST_F(Difficulty, TheSideSetUpWindowsDifficultyButtonOpensIt)
{
    // The button is never put on a desktop: the static handler is called directly with it, and its
    // value SIDE_SETUP_DIFFICULTY picks the action.
    UI_BUTTON button(0, 0, 10, "Difficulty", 0, 0, nullptr, SIDE_SETUP_DIFFICULTY);
    UI_MESSAGE select(UI_CODE_SELECT);
    EXPECT_EQ(SideSetupWindow::OnPanelButton(&button, &select, UI_CODE_SELECT), UI_CODE_SELECT);
    EXPECT_NE(Window(), nullptr);
    Press("&Cancel");
    EXPECT_EQ(Window(), nullptr);
}

// A plain TEST, because the fixture's WindowSession brings a desktop with it. The first assertion
// makes sure that no earlier session left one behind.
TEST(DifficultyWindowWithoutADesktop, OpensNothingAndLeavesNothingPending)
{
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    ResetCustomDifficulty();
    EXPECT_EQ(OpenDifficultyWindow(), nullptr);
    EXPECT_EQ(GetCustomDifficulty(), CustomDifficulty{});
}

}  // namespace
