// InterceptWindowTest.cpp: the intercept assignment window over the bridge's
// launch command: its rows and the first aircraft's mounts, the marks sent on
// "~Ok" (three of five, none), one window at a time, and every other way of
// closing deleting the command with nothing ordered.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bridge/LaunchList.h"
#include "bridge/MapWorld.h"
#include "core/CommandMessage.h"
#include "simulation/AirOrders.h"
#include "simulation/SimulationCalls.h"
#include "support/ButtonByText.h"
#include "support/InterceptOrderSide.h"
#include "support/SimulationCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "support/WindowSession.h"
#include "units/Mount.h"
#include "units/Status.h"
#include "units/UnitsCalls.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/InterceptWindow.h"
#include "windows/Interface.h"
#include "windows/WindowSetup.h"

namespace {

using namespace mapworld;

constexpr uint16_t CONTACT = 200;
constexpr uint16_t FIRST_AIRCRAFT = 11;
constexpr int AIRCRAFT = 5;

// The orders the player's side was given.
std::vector<InterceptOrder> gOrders;
int gDestroyed = 0;

// The status line of a mount: its key.
bool MountLine(const Mount& mount, char* out, uint16_t size)
{
    std::snprintf(out, size, "Mount %u\n", static_cast<unsigned>(mount.GetKey()));
    return true;
}

// The player's five aircraft 11-15 (aircraft 11 with mount 7, aircraft 12
// with mounts 1 and 2), the contact 200; the side's intercept order and the
// mount lines recorded.
class InterceptWindows : public MapWorld {
protected:
    InterceptWindows()
    {
        gOrders.clear();
        gDestroyed = 0;
        ReplacePlayerSide(new InterceptOrderSide("Blue", PLAYER, gOrders));
        UnitsCalls units = WithoutUnitBridge(UnitsCallsSeam().Get());
        units.getMountStatusText = &MountLine;
        previousUnits_.emplace(UnitsCallsSeam(), units);

        AddContact(CONTACT, 0, 0);
        for (int i = 0; i < AIRCRAFT; ++i) {
            KindUnit& plane = AddUnit(new KindUnit('P'), static_cast<uint16_t>(FIRST_AIRCRAFT + i), PLAYER, 0, 0, true);
            plane.SetName(("Hawk " + std::to_string(i + 1)).c_str());
            plane.SetClassName("F-4");
        }
        AddMount(FIRST_AIRCRAFT, 7);
        for (uint16_t key : {1, 2})
            AddMount(FIRST_AIRCRAFT + 1, key);
    }
    ~InterceptWindows() override
    {
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        previousUnits_.reset();
    }

    static void AddMount(uint16_t unitID, uint16_t key)
    {
        Unit* unit = gam2arena::FindUnit(unitID);
        ASSERT_NE(unit, nullptr);
        auto* mount = new Mount(key);
        mount->SetOwner(unit);
        unit->mounts.Insert(mount);
    }

    // The bridge's command against the contact, its deletion counted.
    static CommandMessage* Command()
    {
        CommandMessage* command = Game2UI2::BuildLaunchList(CONTACT);
        EXPECT_NE(command, nullptr);
        if (command != nullptr)
            command->GetHeader()->onDestroy = [](CommandMessage*) { ++gDestroyed; };
        return command;
    }

    InterceptWindow* Open()
    {
        EXPECT_TRUE(OpenInterceptWindow(Command()));
        return dynamic_cast<InterceptWindow*>(session.desktop.First());
    }

    static std::vector<UI_WIDGET*> Rows(InterceptWindow* window)
    {
        std::vector<UI_WIDGET*> rows;
        for (UI_WIDGET* row = window->List()->First(); row != nullptr; row = AsWidget(row->next))
            rows.push_back(row);
        return rows;
    }

    // A row or button chosen as a click on it chooses it.
    static void Choose(UI_WIDGET* object)
    {
        UI_MESSAGE choose(UI_CODE_SELECT);
        object->Event(&choose);
    }

    WindowSession session;

private:
    std::optional<Seam<UnitsCalls>::Override> previousUnits_;
};

TEST_F(InterceptWindows, OpensAtItsPlaceWithOneRowPerAircraftAndTheFirstOnesMounts)
{
    InterceptWindow* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowType, WINDOW_INTERCEPT);
    EXPECT_EQ(window->givenRect.left, 20);
    EXPECT_EQ(window->givenRect.top, 20);
    EXPECT_EQ(window->givenRect.right - window->givenRect.left + 1, 590);
    EXPECT_EQ(window->givenRect.bottom - window->givenRect.top + 1, 350);
    EXPECT_FALSE(window->Answered());
    EXPECT_NE(ButtonByText(window, "&Ok"), nullptr);
    EXPECT_NE(ButtonByText(window, "&Cancel"), nullptr);

    const std::vector<UI_WIDGET*> rows = Rows(window);
    ASSERT_EQ(rows.size(), static_cast<size_t>(AIRCRAFT));
    for (int i = 0; i < AIRCRAFT; ++i) {
        const auto* row = dynamic_cast<DataButton*>(rows[i]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->Data(), FIRST_AIRCRAFT + i);
        EXPECT_EQ(std::string(row->text).rfind("F-4 Hawk " + std::to_string(i + 1), 0), 0u) << row->text;
        EXPECT_EQ(row->status & UI_STATUS_SELECTED, 0);
    }
    EXPECT_EQ(window->SelectedRow(), rows[0]);
    EXPECT_STREQ(window->InformationPane()->GetText(), "Mount 7\n");

    // Another row shows its aircraft's mounts; choosing it also marks it.
    Choose(rows[1]);
    EXPECT_EQ(window->SelectedRow(), rows[1]);
    EXPECT_STREQ(window->InformationPane()->GetText(), "Mount 1\nMount 2\n");
    EXPECT_NE(rows[1]->status & UI_STATUS_SELECTED, 0);
}

// In pixels inside the window, with h the text cell's height: the header,
// the list, the information label and pane, "~Ok" and "~Cancel" (a label is
// as wide and high as its text: only its corner is given).
TEST_F(InterceptWindows, TheControlsStandAtTheirPlaces)
{
    InterceptWindow* window = Open();
    ASSERT_NE(window, nullptr);
    const int32_t h = CellHeight();
    struct Place {
        const char* name;
        UI_WIDGET* control;
        UI_RECT rect;   // right -1: the corner only
    };
    UI_WIDGET* header = nullptr;
    UI_WIDGET* information = nullptr;
    for (UI_WIDGET* child = window->First(); child != nullptr; child = AsWidget(child->next)) {
        auto* label = dynamic_cast<UI_LABEL*>(child);
        if (label == nullptr || label->GetText() == nullptr)
            continue;
        const std::string text = label->GetText();
        if (text == "   Aircraft                     Loadout            Distance  Endurance")
            header = label;
        else if (text == "                         Aircraft Information")
            information = label;
    }
    const Place places[] = {
        {"header", header, {3, 0, -1, -1}},
        {"list", window->List(), {3, h, 572, h + 350 - 10 * h - 1}},
        {"information label", information, {3, 350 - 9 * h, -1, -1}},
        {"information pane", window->InformationPane(), {3, 350 - 8 * h, 572, 350 - 3 * h - 1}},
        {"Ok", ButtonByText(window, "&Ok"), {3, 355 - 3 * h, 100, 355 - 2 * h - 1}},
        {"Cancel", ButtonByText(window, "&Cancel"), {475, 355 - 3 * h, 572, 355 - 2 * h - 1}},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NE(place.control, nullptr);
        EXPECT_EQ(place.control->givenRect.left, place.rect.left);
        EXPECT_EQ(place.control->givenRect.top, place.rect.top);
        if (place.rect.right < 0)
            continue;
        EXPECT_EQ(place.control->givenRect.right, place.rect.right);
        EXPECT_EQ(place.control->givenRect.bottom, place.rect.bottom);
    }
}

TEST_F(InterceptWindows, OkSendsExactlyTheMarkedAircraftAgainstTheContact)
{
    struct Case {
        const char* name;
        std::vector<int> marked;      // rows chosen, in this order (twice: unmarked again)
        std::vector<uint16_t> sent;   // empty: no order
    };
    const Case cases[] = {
        {"three of five", {0, 2, 4}, {11, 13, 15}},
        {"a row marked and unmarked", {3, 1, 3}, {12}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gOrders.clear();
        gDestroyed = 0;
        InterceptWindow* window = Open();
        ASSERT_NE(window, nullptr);
        const std::vector<UI_WIDGET*> rows = Rows(window);
        for (int row : c.marked)
            Choose(rows[row]);
        Choose(ButtonByText(window, "&Ok"));
        EXPECT_TRUE(window->Answered());
        EXPECT_EQ(window->Command(), nullptr);
        EXPECT_EQ(gDestroyed, 1);
        if (c.sent.empty()) {
            EXPECT_TRUE(gOrders.empty());
        } else {
            ASSERT_EQ(gOrders.size(), 1u);
            EXPECT_EQ(gOrders[0].units, c.sent);
            EXPECT_EQ(gOrders[0].targets, std::vector<uint16_t>{CONTACT});
        }
        // A second click before the close is taken orders nothing more.
        Choose(ButtonByText(window, "&Ok"));
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(gOrders.size(), c.sent.empty() ? 0u : 1u);
        EXPECT_EQ(gDestroyed, 1);
    }
}

TEST_F(InterceptWindows, ASecondCommandWhileOneIsOpenOpensNoSecondWindow)
{
    InterceptWindow* window = Open();
    ASSERT_NE(window, nullptr);
    CommandMessage* second = Command();
    EXPECT_FALSE(OpenInterceptWindow(second));   // the caller keeps it
    EXPECT_EQ(session.desktop.First(), window);
    EXPECT_EQ(window->next, nullptr);
    delete second;
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_FALSE(OpenInterceptWindow(nullptr));

    // Once it is closed, the next one opens.
    Choose(ButtonByText(window, "&Cancel"));
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_NE(Open(), nullptr);
}

// However the window goes without "~Ok", its command is deleted once and
// nothing is ordered (the sanitizer build sees a command left behind).
TEST_F(InterceptWindows, EveryOtherCloseDeletesTheCommandUnsent)
{
    enum class Close { Cancel, Esc, AltF4, Desktop, GameWindows };
    struct Case {
        const char* name;
        Close how;
    };
    const Case cases[] = {
        {"Cancel", Close::Cancel},
        {"Esc", Close::Esc},
        {"Alt-F4", Close::AltF4},
        {"the window's own close", Close::Desktop},
        {"with the game windows", Close::GameWindows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gOrders.clear();
        gDestroyed = 0;
        InterceptWindow* window = Open();
        ASSERT_NE(window, nullptr);
        Choose(Rows(window)[2]);
        switch (c.how) {
        case Close::Cancel:
            Choose(ButtonByText(window, "&Cancel"));
            EXPECT_TRUE(window->Answered());
            EXPECT_EQ(gDestroyed, 1);
            break;
        case Close::Esc:
            session.Dispatch(WindowSession::Key(RAW_ESC));
            break;
        case Close::AltF4:
            session.Dispatch(WindowSession::Key(RAW_ALT_F4));
            break;
        case Close::Desktop: {
            UI_MESSAGE close(UI_CODE_CLOSE);
            close.pointer = window;
            session.desktop.Event(&close);
            break;
        }
        case Close::GameWindows:
            Interface::CloseGameWindows();
            break;
        }
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(gDestroyed, 1);
        EXPECT_TRUE(gOrders.empty());
    }
}

TEST_F(InterceptWindows, WithoutADesktopNothingOpensAndTheCallerKeepsTheCommand)
{
    UI_DESKTOP* desktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = nullptr;
    CommandMessage* command = Command();
    EXPECT_FALSE(OpenInterceptWindow(command));
    UI_WIDGET::desktop = desktop;
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_EQ(gDestroyed, 0);
    delete command;
}

}  // namespace
