// SpeedDialogTest.cpp: the speed dialog: the buttons of each unit kind, the
// bands marked as it opens and as numbers are typed, the fields the buttons
// set, the request applied or dropped by each way of closing (with the game
// windows among them), the one-at-a-time rule and the dialog installed as
// the window calls' speed dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/SpeedRequest.h"
#include "bridge/WindowCalls.h"
#include "support/ButtonByText.h"
#include "support/SeamsInstalled.h"
#include "support/WindowSession.h"
#include "widgets/UI_INTEGER_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/GameMessageWindow.h"
#include "windows/Interface.h"
#include "windows/SpeedDialog.h"
#include "windows/ToggleButton.h"
#include "windows/WindowSetup.h"

namespace {

// What the apply routine received.
std::vector<std::string> gApplied;

void RecordApply(SpeedRequest* request)
{
    gApplied.push_back(std::to_string(request->unitID) + " " + std::to_string(request->speed) + " " +
                       std::to_string(request->altitude));
    delete request;
}

SpeedRequest* RequestFor(char kind, int32_t altitude, uint16_t speed)
{
    auto* request = new SpeedRequest;
    std::snprintf(request->title, sizeof request->title, "Set Speed For Test");
    request->kind = static_cast<uint32_t>(kind);
    request->unitID = 7;
    request->speed = speed;
    request->altitude = altitude;
    const uint16_t speeds[] = {0, 5, 15, 25, 30};
    std::memcpy(request->speedBands, speeds, sizeof speeds);
    std::snprintf(request->speedRange, sizeof request->speedRange, "0..30");
    if (kind == 'U') {
        const int32_t depths[] = {0, -20, -40, -100, -190, -370};
        std::memcpy(request->altitudeBands, depths, sizeof depths);
        std::snprintf(request->altitudeRange, sizeof request->altitudeRange, "-400..0");
    } else if (kind == 'P') {
        const int32_t heights[] = {10, 40, 610, 3510, 20010, 50010};
        std::memcpy(request->altitudeBands, heights, sizeof heights);
        std::snprintf(request->altitudeRange, sizeof request->altitudeRange, "0..30000");
    }
    return request;
}

// The text of the window's title bar.
std::string TitleOf(UI_WINDOW* window)
{
    for (UI_NODE* node = window->supportList.head; node != nullptr; node = node->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(AsWidget(node)))
            return bar->GetText();
    return "<none>";
}

class SpeedDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        gApplied.clear();
    }

    // A dialog over a request, on the session's desktop.
    SpeedDialog* Open(char kind, int32_t altitude, uint16_t speed)
    {
        auto* dialog = dynamic_cast<SpeedDialog*>(MakeSpeedDialog(RequestFor(kind, altitude, speed), &RecordApply));
        EXPECT_NE(dialog, nullptr);
        session.desktop.Add(dialog);
        return dialog;
    }

    static void Choose(UI_WIDGET* button)
    {
        UI_MESSAGE choose(UI_CODE_SELECT);
        button->Event(&choose);
    }

    static void TypeInto(UI_INTEGER_FIELD* field, int32_t value)
    {
        const std::string text = std::to_string(value);
        std::snprintf(field->text, static_cast<size_t>(field->maxLength) + 1, "%s", text.c_str());
        UI_MESSAGE confirm(UI_CODE_SELECT);
        field->Event(&confirm);
    }

    WindowSession session;
};

TEST_F(SpeedDialogs, EachKindShowsItsButtonsAndFields)
{
    struct Case {
        char kind;
        int speedButtons;
        const char* firstSpeed;
        int altitudeButtons;
        bool altitudeField;
    };
    const Case cases[] = {
        {'S', 5, "S&top", 0, false},
        {'G', 5, "S&top", 0, false},
        {'U', 5, "S&top", 6, true},
        {'P', 4, "Lo&iter", 5, true},
        {'A', 4, "Lo&iter", 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SpeedDialog* dialog = Open(c.kind, 0, 0);
        EXPECT_EQ(dialog->windowType, WINDOW_SPEED_DIALOG);
        EXPECT_EQ(dialog->speedButtonCount, c.speedButtons);
        EXPECT_STREQ(dialog->speedButtons[0]->text, c.firstSpeed);
        EXPECT_EQ(dialog->altitudeButtonCount, c.altitudeButtons);
        EXPECT_EQ(dialog->altitudeField != nullptr, c.altitudeField);
        EXPECT_NE(ButtonByText(dialog, "&Ok"), nullptr);
        EXPECT_NE(ButtonByText(dialog, "&Cancel"), nullptr);
        EXPECT_TRUE(IsSpeedDialogOpen());
        session.desktop.Remove(dialog);
        delete dialog;
        EXPECT_FALSE(IsSpeedDialogOpen());
    }
    // An aircraft's speed buttons start at its first band; the sixth
    // altitude value has no button.
    SpeedDialog* aircraft = Open('P', 0, 0);
    EXPECT_EQ(aircraft->speedBands[0], 5);
    EXPECT_EQ(ButtonByText(aircraft, "&Sub-Orbit"), nullptr);
    EXPECT_STREQ(aircraft->altitudeButtons[4]->text, "&V-High");
}

TEST_F(SpeedDialogs, TheBandsHoldingTheCurrentValuesStartMarked)
{
    struct Case {
        char kind;
        int32_t altitude;
        uint16_t speed;
        int speedMark;
        int altitudeMark;
    };
    const Case cases[] = {
        {'P', 500, 12, 1, 1},      // "C~ruise" (5 < 12 <= 15), "~Low" (40 <= 500 < 610)
        {'P', 5, 0, -1, -1},       // below every band: nothing marked
        {'P', 30000, 31, -1, 4},   // "~V-High" from 20010 up; a speed above every band
        {'U', -30, 5, 1, 1},       // "Cr~eep", "~Peri" (-40 < -30 <= -20)
        {'U', 0, 30, 4, 0},        // "Flan~k", "~Surf"
        {'U', -400, 0, -1, 5},     // at rest; "~V-Deep" from -370 down
        {'S', 0, 0, -1, -1},       // a ship at rest shows no marked button
        {'S', 0, 20, 3, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + std::to_string(c.altitude) + " " + std::to_string(c.speed));
        SpeedDialog* dialog = Open(c.kind, c.altitude, c.speed);
        EXPECT_EQ(dialog->MarkedSpeedButton(), c.speedMark);
        EXPECT_EQ(dialog->MarkedAltitudeButton(), c.altitudeMark);
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(SpeedDialogs, TypedValuesMarkTheirBandAndStayInTheField)
{
    struct Case {
        char kind;
        bool altitude;
        int32_t typed;
        int mark;
    };
    const Case cases[] = {
        {'P', true, 4000, 3},    // "~High": 3510 is the last band not above 4000
        {'P', true, 5, 4},       // below every band: the fifth button
        {'U', true, -100, 3},    // "~Inter"
        {'U', true, -30, 1},     // "~Peri"
        {'S', false, 16, 3},     // the first band of at least 16: "~Full"
        {'S', false, 0, 0},      // "S~top"
        {'S', false, 40, 4},     // above every band: "Flan~k"
        {'P', false, 40, 2},     // above every band: "~Full"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.kind) + " " + std::to_string(c.typed));
        SpeedDialog* dialog = Open(c.kind, 0, 0);
        UI_INTEGER_FIELD* field = c.altitude ? dialog->altitudeField : dialog->speedField;
        TypeInto(field, c.typed);
        EXPECT_EQ(c.altitude ? dialog->MarkedAltitudeButton() : dialog->MarkedSpeedButton(), c.mark);
        EXPECT_EQ(field->GetValue(), c.typed);
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

TEST_F(SpeedDialogs, ButtonsPutTheirBandIntoTheField)
{
    SpeedDialog* submarine = Open('U', -30, 5);
    Choose(ButtonByText(submarine, "&Deep"));
    EXPECT_EQ(submarine->altitudeField->GetValue(), -190);
    EXPECT_EQ(submarine->MarkedAltitudeButton(), 4);
    Choose(ButtonByText(submarine, "Flan&k"));
    EXPECT_EQ(submarine->speedField->GetValue(), 30);
    session.desktop.Remove(submarine);
    delete submarine;

    SpeedDialog* ship = Open('S', 0, 12);
    Choose(ButtonByText(ship, "S&top"));
    EXPECT_EQ(ship->speedField->GetValue(), 0);
    EXPECT_EQ(ship->MarkedSpeedButton(), 0);
    session.desktop.Remove(ship);
    delete ship;
}

TEST_F(SpeedDialogs, EachWayOfClosingAppliesOrDropsTheRequest)
{
    enum class Close { Ok, Cancel, Esc, Desktop, GameWindows };
    struct Case {
        const char* name;
        Close how;
        bool applied;
    };
    const Case cases[] = {
        {"Ok", Close::Ok, true},
        {"Cancel", Close::Cancel, false},
        {"Esc", Close::Esc, false},
        {"the window's own close", Close::Desktop, true},
        {"with the game windows", Close::GameWindows, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gApplied.clear();
        SpeedDialog* dialog = Open('U', -30, 5);
        Choose(ButtonByText(dialog, "&Deep"));
        Choose(ButtonByText(dialog, "C&ruise"));
        switch (c.how) {
        case Close::Ok:
            Choose(ButtonByText(dialog, "&Ok"));
            break;
        case Close::Cancel:
            Choose(ButtonByText(dialog, "&Cancel"));
            break;
        case Close::Esc:
            session.Dispatch(WindowSession::Key(RAW_ESC));
            break;
        case Close::Desktop: {
            UI_MESSAGE close(UI_CODE_CLOSE);
            session.desktop.Event(&close);
            break;
        }
        case Close::GameWindows:
            Interface::CloseGameWindows();
            break;
        }
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_FALSE(IsSpeedDialogOpen());
        if (c.applied)
            EXPECT_EQ(gApplied, std::vector<std::string>{"7 15 -190"});
        else
            EXPECT_TRUE(gApplied.empty());
    }
}

// A typed number outside the field's range (a field with a user function
// takes what is typed) reaches the order at the nearest bound of its range.
TEST_F(SpeedDialogs, TypedValuesBeyondTheirRangeAreHeldToItAtOk)
{
    struct Case {
        const char* name;
        int32_t speed;
        int32_t altitude;
        const char* applied;
    };
    const Case cases[] = {
        {"inside", 20, 12000, "7 20 12000"},
        {"above", 40, 999999, "7 30 30000"},
        {"below", -5, -70, "7 0 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gApplied.clear();
        SpeedDialog* dialog = Open('P', 500, 5);
        TypeInto(dialog->speedField, c.speed);
        TypeInto(dialog->altitudeField, c.altitude);
        Choose(ButtonByText(dialog, "&Ok"));
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(gApplied, std::vector<std::string>{c.applied});
    }
}

// A reload dialog carries the speed dialog's window type without being one:
// a speed dialog still opens beside it.
TEST_F(SpeedDialogs, AReloadDialogOnTheDesktopIsNoOpenSpeedDialog)
{
    auto* reload = new UI_WINDOW(0, 0, 10, 5);
    reload->windowType = WINDOW_RELOAD_DIALOG;
    session.desktop.Add(reload);
    EXPECT_FALSE(IsSpeedDialogOpen());
    Open('S', 0, 5);
    EXPECT_NE(dynamic_cast<SpeedDialog*>(session.desktop.First()), nullptr);
    EXPECT_TRUE(IsSpeedDialogOpen());
}

TEST_F(SpeedDialogs, AnUnknownKindGetsNoDialogAndALongTitleIsCut)
{
    EXPECT_EQ(MakeSpeedDialog(RequestFor('W', 0, 0)), nullptr);
    EXPECT_EQ(MakeSpeedDialog(nullptr), nullptr);
    EXPECT_FALSE(IsSpeedDialogOpen());

    // A title that fills its whole record, no zero left: the dialog still
    // opens, with the first 31 characters.
    SpeedRequest* request = RequestFor('S', 0, 0);
    std::memset(request->title, 'x', sizeof request->title);
    auto* dialog = new SpeedDialog(request, &RecordApply);
    EXPECT_EQ(dialog->request, request);
    EXPECT_EQ(TitleOf(dialog), std::string(31, 'x'));
    delete dialog;

    SpeedDialog* shortTitle = Open('S', 0, 0);
    EXPECT_EQ(TitleOf(shortTitle), "Set Speed For Test");
    EXPECT_EQ(gApplied.size(), 1u);
}

// A title longer than the dialog's 200 pixels widens it, so that the
// unit's name shows whole, and "~Cancel" keeps to its right edge; a short
// title leaves it as it is.
TEST_F(SpeedDialogs, ALongTitleWidensTheDialogAndCancelKeepsToItsRightEdge)
{
    const int32_t c = CellWidth();
    struct Case {
        const char* title;
        int32_t width;
    };
    const Case cases[] = {
        {"Set Speed For Test", 200},
        {"Set Speed/Depth For Dravik", 28 * c},
        {"Set Speed/Alt For Sendra ASW He", 33 * c},
    };
    int32_t gap200 = -1;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        SpeedRequest* request = RequestFor('U', -100, 0);
        std::snprintf(request->title, sizeof request->title, "%s", k.title);
        auto* dialog = dynamic_cast<SpeedDialog*>(MakeSpeedDialog(request, &RecordApply));
        ASSERT_NE(dialog, nullptr);
        session.desktop.Add(dialog);
        const UI_RECT window = dialog->screenRect;
        EXPECT_EQ(window.right - window.left + 1, std::max<int32_t>(k.width, 200));
        const UI_WIDGET* cancel = ButtonByText(dialog, "&Cancel");
        ASSERT_NE(cancel, nullptr);
        // As far from the right edge as in the dialog of 200 pixels.
        const int32_t gap = window.right - cancel->screenRect.right;
        if (gap200 < 0)
            gap200 = gap;
        EXPECT_EQ(gap, gap200);
        EXPECT_GT(gap, 0);
        session.desktop.Remove(dialog);
        delete dialog;
    }
}

// A start with a screen makes the game message window of the bridge (the
// speed dialog is the tool bar's own).
TEST(SpeedAndMessageSeams, AStartWithAScreenInstallsTheMessageWindow)
{
    SeamsInstalled seams;
    EXPECT_EQ(WindowCallsSeam().Get().makeMessageWindow, &MakeGameMessageWindow);
}

}  // namespace
