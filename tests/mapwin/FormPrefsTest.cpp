// FormPrefsTest.cpp: the formation window's preferences dialog driven
// through its item window: the boxes shown as the flags stand, each box
// reaching its own bit, every box ticked and every box cleared, the bits the
// dialog does not edit kept, two windows keeping their own settings, and
// Cancel or a window closed meanwhile changing nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "bridge/WindowCalls.h"
#include "mapwin/Form_Window.h"
#include "mapwin/FormationPrefs.h"
#include "mapwin/MapwinFills.h"
#include "support/ButtonByText.h"
#include "support/LoadedScenarioMap.h"
#include "support/WindowSession.h"
#include "support/WindowsCallsGroups.h"
#include "widgets/UI_BUTTON.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/ToolCommandCalls.h"
#include "windows/WindowLayout.h"
#include "windows/WindowLookup.h"
#include "windows/WindowsCalls.h"

namespace {

// The flag word a box edits, and its bit.
enum class Flags { DISPLAY, SHOW, RANGE };
struct PrefsBox {
    Flags word;
    uint32_t bit;
};

// The 21 boxes in the order of the dialog.
const PrefsBox PREFS_BOXES[] = {
    {Flags::DISPLAY, 0x1},  {Flags::DISPLAY, 0x2},                                                  // land, borders
    {Flags::SHOW, 0x1},     {Flags::SHOW, 0x2},    {Flags::SHOW, 0x4},   {Flags::SHOW, 0x8},         // rings..labels
    {Flags::SHOW, 0x20},                                                                             // current station
    {Flags::SHOW, 0x40},    {Flags::SHOW, 0x80},   {Flags::SHOW, 0x100}, {Flags::SHOW, 0x200},       // sprint..random
    {Flags::RANGE, 0x4},    {Flags::RANGE, 0x1},   {Flags::RANGE, 0x2},                              // weapon ranges
    {Flags::RANGE, 0x10},   {Flags::RANGE, 0x8},   {Flags::RANGE, 0x20},                             // sensor ranges
    {Flags::SHOW, 0x400},   {Flags::SHOW, 0x800},  {Flags::SHOW, 0x1000}, {Flags::SHOW, 0x2000},     // by type
};
constexpr size_t PREFS_BOX_COUNT = std::size(PREFS_BOXES);

constexpr uint16_t FIRST_FORMATION = WINDOW_FORMATION_FIRST;
constexpr uint16_t SECOND_FORMATION = WINDOW_FORMATION_FIRST + 1;

class FormationPreferences : public testing::Test {
protected:
    ~FormationPreferences() override
    {
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
    }

    Form_Window* AddFormation(uint16_t type, uint32_t options, uint16_t show, uint32_t ranges)
    {
        auto* window = new Form_Window(10, 30, 120, 100, 7, options, ranges, 0);
        window->windowType = type;
        window->mShowFlags = show;
        session.desktop.Add(window);
        return window;
    }
    ItemTableWindow* Dialog()
    {
        UI_WIDGET* window = nullptr;
        FindWindowByType(&session.desktop, WINDOW_ITEM_TABLE, window);
        return dynamic_cast<ItemTableWindow*>(window);
    }
    void Open(uint16_t type)
    {
        OpenFormationPreferencesFor(type);
        ASSERT_NE(Dialog(), nullptr);
        ASSERT_EQ(Dialog()->Items().size(), PREFS_BOX_COUNT);
    }
    // The boxes as shown, 1 ticked and 0 not.
    std::vector<int> Shown()
    {
        std::vector<int> ticks;
        for (const ItemTableWindow::Item& item : Dialog()->Items())
            ticks.push_back((item.object->status & UI_STATUS_SELECTED) != 0);
        return ticks;
    }
    void Click(UI_WIDGET* object)
    {
        const UI_RECT r = object->screenRect;
        session.Press((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Release((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        session.Pump();
    }
    // Every box clicked to ticked (true) or cleared (false).
    void SetAll(bool ticked)
    {
        for (const ItemTableWindow::Item& item : Dialog()->Items())
            if (((item.object->status & UI_STATUS_SELECTED) != 0) != ticked)
                Click(item.object);
    }
    void Press(const char* button)
    {
        UI_BUTTON* pressed = ButtonByText(Dialog(), button);
        ASSERT_NE(pressed, nullptr);
        Click(pressed);
        EXPECT_EQ(Dialog(), nullptr);
    }

    LoadedScenarioMap scenarioMap;
    WindowSession session;
};

}  // namespace

TEST_F(FormationPreferences, OpensModalWithTheBoxesAsTheFlagsStand)
{
    AddFormation(FIRST_FORMATION, 0x2 | 0x80, 0x1 | 0x8 | 0x100 | 0x800, 0x1 | 0x20);
    Open(FIRST_FORMATION);
    EXPECT_EQ(Shown(), (std::vector<int>{0, 1, /*show*/ 1, 0, 0, 1, 0, 0, 0, 1, 0, /*weapons*/ 0, 1, 0,
                                         /*sensors*/ 0, 0, 1, /*by type*/ 0, 1, 0, 0}));
    EXPECT_NE(Dialog()->windowFlags & UI_WINDOW_LOCK, 0);
    Press("&Cancel");
}

TEST_F(FormationPreferences, EachBoxWritesItsOwnBit)
{
    // Outside the rebuilt display bits everything is kept.
    const uint32_t kept = 0xFE01FF80;
    Form_Window* window = AddFormation(FIRST_FORMATION, kept, 0, 0);
    for (size_t i = 0; i < PREFS_BOX_COUNT; ++i) {
        SCOPED_TRACE(i);
        const PrefsBox& box = PREFS_BOXES[i];
        window->SetDisplayOptions(kept);
        window->mShowFlags = 0;
        window->SetUnitDrawingOption(0);
        Open(FIRST_FORMATION);
        Click(Dialog()->Items().at(i).object);
        Press("&Ok");
        EXPECT_EQ(window->GetDisplayOptions(), kept | (box.word == Flags::DISPLAY ? box.bit : 0));
        EXPECT_EQ(window->mShowFlags, 0xC010u | (box.word == Flags::SHOW ? box.bit : 0));
        EXPECT_EQ(window->GetUnitDrawingOption(), box.word == Flags::RANGE ? box.bit : 0);
    }
}

TEST_F(FormationPreferences, EveryBoxTickedOrClearedSetsTheWholeWords)
{
    struct Case {
        bool ticked;
        uint32_t options;
        uint16_t show;
        uint32_t ranges;
    };
    // All ticked: every show bit, the six range bits and both map layers; all
    // cleared: only the bits no box stands for, and the display options
    // outside the dialog's bits (0x1 to 0x40 and 0x20000 to 0x1000000 go).
    const Case cases[] = {{true, 0xFE01FF83, 0xFFFF, 0x3F}, {false, 0xFE01FF80, 0xC010, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticked);
        Form_Window* window = AddFormation(FIRST_FORMATION, 0xFFFFFFFF, c.ticked ? 0 : 0xFFFF, 0xFFFFFFFF);
        Open(FIRST_FORMATION);
        SetAll(c.ticked);
        Press("&Ok");
        EXPECT_EQ(window->GetDisplayOptions(), c.options);
        EXPECT_EQ(window->mShowFlags, c.show);
        EXPECT_EQ(window->GetUnitDrawingOption(), c.ranges);
        session.desktop.Remove(window);
        delete window;
    }
}

TEST_F(FormationPreferences, TwoWindowsKeepTheirOwnSettings)
{
    Form_Window* first = AddFormation(FIRST_FORMATION, 0x3, 0x3F, 0x5);
    Form_Window* second = AddFormation(SECOND_FORMATION, 0x3, 0x3F, 0x5);
    Open(SECOND_FORMATION);
    EXPECT_EQ(Shown()[2], 1);
    SetAll(false);
    Press("&Ok");
    EXPECT_EQ(second->mShowFlags, 0xC010u);
    EXPECT_EQ(second->GetUnitDrawingOption(), 0u);
    EXPECT_EQ(first->mShowFlags, 0x3Fu);
    EXPECT_EQ(first->GetDisplayOptions(), 0x3u);
    EXPECT_EQ(first->GetUnitDrawingOption(), 0x5u);

    // The first window's dialog shows its own flags still.
    Open(FIRST_FORMATION);
    EXPECT_EQ(Shown()[2], 1);
    Press("&Cancel");
}

TEST_F(FormationPreferences, CancelOrAWindowClosedMeanwhileChangesNothing)
{
    Form_Window* window = AddFormation(FIRST_FORMATION, 0x1, 0x3F, 0x4);
    Open(FIRST_FORMATION);
    SetAll(false);
    Press("&Cancel");
    EXPECT_EQ(window->mShowFlags, 0x3Fu);
    EXPECT_EQ(window->GetDisplayOptions(), 0x1u);
    EXPECT_EQ(window->GetUnitDrawingOption(), 0x4u);

    // Another formation window of a later type is left alone when the one the
    // dialog was opened for has gone.
    Open(FIRST_FORMATION);
    SetAll(false);
    session.desktop.Remove(window);
    delete window;
    Form_Window* other = AddFormation(SECOND_FORMATION, 0x1, 0x3F, 0x4);
    Press("&Ok");
    EXPECT_EQ(other->mShowFlags, 0x3Fu);
    EXPECT_EQ(other->GetUnitDrawingOption(), 0x4u);

    // No window of the type: no dialog.
    OpenFormationPreferencesFor(FIRST_FORMATION);
    EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(FormationPreferences, TheToolButtonsCallOpensTheDialog)
{
    const WindowsCalls calls = WindowsCallsSeam().Get();
    const WindowCalls windowCalls = WindowCallsSeam().Get();
    WindowsCallsSeam().Set(WithoutFormationLayout(WithoutZoomLayout(calls)));
    InstallMapWindowSeams();
    AddFormation(SECOND_FORMATION, 0, 0x3F, 0);
    OpenFormationPreferences(SECOND_FORMATION);
    ItemTableWindow* dialog = Dialog();
    WindowsCallsSeam().Set(calls);
    WindowCallsSeam().Set(windowCalls);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->WindowId(), FORMATION_PREFERENCES_TABLE);
    Press("&Cancel");
}
