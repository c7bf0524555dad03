// The ARM target window: the weapon and sensor lists, a choice stored at once
// and shown again, "NONE", Ok and Cancel (the result routine, the clean-up
// run once), empty inputs, and the opener without a desktop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "annex/TimedRecord.h"
#include "core/CommandMessage.h"
#include "simulation/EmitterSelection.h"
#include "support/ButtonByText.h"
#include "support/WindowSession.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/WindowMessages.h"
#include "windows/ARMTargetWindow.h"
#include "windows/DataButton.h"

namespace {

// What the command's routines saw.
struct Routines {
    int accepted = 0;
    int cleanedUp = 0;
    std::vector<uint16_t> choicesAtAccept;    // each record's idC when accepted
    std::vector<uint16_t> choicesAtCleanUp;   // ...and when cleaned up
};
// The command's routines are plain functions that receive only the command, so they reach the
// counters through this pointer. It must be set before a command can run them.
Routines* gRoutines = nullptr;

// Reads each weapon's stored choice in list order. Nodes that no longer hold a weapon line are
// skipped, so a command whose lines have been taken gives an empty result.
std::vector<uint16_t> Choices(CommandMessage* command)
{
    std::vector<uint16_t> choices;
    // Starts again at the first argument, because the same command is read once on acceptance and
    // again at clean-up.
    command->FirstArgument();
    if (Chain<StringNode>* lines = command->GetNextTextList())
        for (const StringNode* n = lines->First(); n != nullptr; n = n->GetNext())
            if (const ArmWeaponLine* line = WeaponLineOf(*n))
                choices.push_back(line->record->idC);
    return choices;
}

// Only reads the command: the weapon lines stay in it, so the clean-up that follows Ok still finds
// the same choices.
void Accepted(CommandMessage* command)
{
    ++gRoutines->accepted;
    gRoutines->choicesAtAccept = Choices(command);
}

void CleanedUp(CommandMessage* command)
{
    ++gRoutines->cleanedUp;
    // The choices must be copied before the next call, which disposes of the weapon lines they are
    // read from.
    gRoutines->choicesAtCleanUp = Choices(command);
    ArmSelectionCancelled(command);
}

// One weapon of a test command. A preset equal to one of the sensor keys marks that sensor when
// the weapon is shown; a preset of 0, matching no key here, marks "NONE".
struct Weapon {
    const char* caption;
    uint16_t preset;   // idC
    std::vector<std::pair<const char*, uint16_t>> sensors;
};

// Builds a command with one text list. Each node carries its weapon line as an integer made from
// the pointer, which WeaponLineOf turns back. Nothing built here is deleted by the tests: the
// command and its routines answer for it.
CommandMessage* Command(const std::vector<Weapon>& weapons)
{
    auto* lines = new Chain<StringNode>;
    for (const Weapon& w : weapons) {
        auto* line = new ArmWeaponLine;
        line->record = new TimedRecord;
        line->record->idC = w.preset;
        // The key is the number that lands in the record's idC when this sensor is chosen.
        for (const auto& [text, key] : w.sensors)
            line->sensorLines.Append(new StringNode(text, key));
        lines->Append(new StringNode(w.caption, reinterpret_cast<intptr_t>(line)));
    }
    auto* command = new CommandMessage(0, 0, 0, 0, &Accepted, &CleanedUp);
    command->AddTextList(lines);
    return command;
}

std::vector<std::string> Texts(UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* item = list->First(); item != nullptr; item = AsWidget(item->next))
        texts.emplace_back(static_cast<UI_BUTTON*>(item)->text);
    return texts;
}

// The texts of the items marked selected.
std::vector<std::string> Selected(UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* item = list->First(); item != nullptr; item = AsWidget(item->next))
        if (item->status & UI_STATUS_SELECTED)
            texts.emplace_back(static_cast<UI_BUTTON*>(item)->text);
    return texts;
}

// Finds the first item with exactly this text, or null. Look items up afresh after choosing a
// weapon, since that fills the sensor list anew.
UI_WIDGET* Item(UI_LIST_BOX* list, const std::string& text)
{
    for (UI_WIDGET* item = list->First(); item != nullptr; item = AsWidget(item->next))
        if (text == static_cast<UI_BUTTON*>(item)->text)
            return item;
    return nullptr;
}

// Calls the choice handler directly with the select code, without going through mouse or keys.
// List items and the Ok and Cancel buttons share this handler.
int32_t Choose(UI_WIDGET* object)
{
    UI_MESSAGE select(UI_KEY_EVENT);
    return ARMTargetChoice(object, &select, UI_CODE_SELECT);
}

class ARMTargetWindowTest : public testing::Test {
protected:
    ARMTargetWindowTest() { gRoutines = &routines; }
    ~ARMTargetWindowTest() override
    {
        // Several tests leave their window open. Each is taken off the desktop before it is
        // deleted, and gRoutines is cleared only afterwards, so a clean-up run by a deletion still
        // has its counters.
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        gRoutines = nullptr;
    }

    ARMTargetWindow* Open(const std::vector<Weapon>& weapons)
    {
        ARMTargetWindow::Open(Command(weapons));
        // Null when no window came up or the first one is of another class, hence the ASSERT_NE
        // after each call.
        return dynamic_cast<ARMTargetWindow*>(session.desktop.First());
    }

    // Ranger starts with no choice (0); Seeker's preset 21 is the key of its only sensor. Both
    // starting states are thus covered.
    const std::vector<Weapon> twoWeapons{
        {"Ranger", 0, {{"Radar A -- search", 11}, {"Jammer -- on", 12}}},
        {"Seeker", 21, {{"Radar B -- track", 21}}},
    };
    Routines routines;
    WindowSession session;
};

TEST_F(ARMTargetWindowTest, ListsTheWeaponsAndTheSensorsOfTheFirstWithItsChoiceMarked)
{
    ARMTargetWindow* window = Open(twoWeapons);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Texts(window->WeaponList()), (std::vector<std::string>{"Ranger", "Seeker"}));
    EXPECT_EQ(Selected(window->WeaponList()), (std::vector<std::string>{"Ranger"}));
    EXPECT_EQ(window->CurrentWeapon(), window->WeaponList()->First());
    EXPECT_EQ(Texts(window->SensorList()), (std::vector<std::string>{"Radar A -- search", "Jammer -- on", "NONE"}));
    EXPECT_EQ(Selected(window->SensorList()), (std::vector<std::string>{"NONE"}));

    EXPECT_EQ(Choose(Item(window->WeaponList(), "Seeker")), UI_CODE_SELECT);
    EXPECT_EQ(Texts(window->SensorList()), (std::vector<std::string>{"Radar B -- track", "NONE"}));
    EXPECT_EQ(Selected(window->SensorList()), (std::vector<std::string>{"Radar B -- track"}));
}

TEST_F(ARMTargetWindowTest, AChoiceIsStoredAtOnceAndShownAgain)
{
    ARMTargetWindow* window = Open(twoWeapons);
    ASSERT_NE(window, nullptr);
    // Ranger's record goes from 0 to 12, then Seeker's from 21 to 0. Going back to each weapon
    // shows that the mark follows the record and not the last click.
    Choose(Item(window->SensorList(), "Jammer -- on"));
    EXPECT_EQ(window->CurrentLine()->record->idC, 12);
    Choose(Item(window->WeaponList(), "Seeker"));
    Choose(Item(window->SensorList(), "NONE"));   // "NONE" stores 0
    EXPECT_EQ(window->CurrentLine()->record->idC, 0);
    Choose(Item(window->WeaponList(), "Ranger"));
    EXPECT_EQ(Selected(window->SensorList()), (std::vector<std::string>{"Jammer -- on"}));
    Choose(Item(window->WeaponList(), "Seeker"));
    EXPECT_EQ(Selected(window->SensorList()), (std::vector<std::string>{"NONE"}));
}

TEST_F(ARMTargetWindowTest, OkAcceptsAndCancelOnlyCleansUpKeepingTheChoices)
{
    struct Case {
        int32_t button;
        int accepted;
    };
    for (const Case& c : {Case{ARM_VALUE_OK, 1}, Case{ARM_VALUE_CANCEL, 0}}) {
        SCOPED_TRACE(c.button);
        // Assigns to the same object instead of replacing it, so gRoutines stays valid while the
        // counts start again from zero.
        routines = Routines();
        ARMTargetWindow* window = Open(twoWeapons);
        ASSERT_NE(window, nullptr);
        Choose(Item(window->SensorList(), "Radar A -- search"));
        EXPECT_EQ(Choose(ButtonOfValue(window, c.button)), UI_CODE_SELECT);
        EXPECT_EQ(session.desktop.First(), window);   // closes when the request is taken
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(routines.accepted, c.accepted);
        if (c.accepted != 0) {
            EXPECT_EQ(routines.choicesAtAccept, (std::vector<uint16_t>{11, 21}));
        }
        EXPECT_EQ(routines.cleanedUp, 1);
        // Ranger now holds the chosen 11 and Seeker its preset 21. Cancel gives the same pair,
        // because a choice is written at once and not undone.
        EXPECT_EQ(routines.choicesAtCleanUp, (std::vector<uint16_t>{11, 21}));
    }
}

TEST_F(ARMTargetWindowTest, WithTheLandedRoutinesOkTakesTheChosenRecordsAndFreesTheRest)
{
    // The sanitizer build sees a record freed twice or left behind.
    auto* command = Command(twoWeapons);
    // The routines are swapped before the window opens, so the counting ones never run. With
    // Ranger at 0 and Seeker at 21, Ok meets one record without a choice and one with.
    command->GetHeader()->onResult = &ArmSelectionAccepted;
    command->GetHeader()->onDestroy = &ArmSelectionCancelled;
    ARMTargetWindow::Open(command);
    auto* window = dynamic_cast<ARMTargetWindow*>(session.desktop.First());
    ASSERT_NE(window, nullptr);
    Choose(ButtonOfValue(window, ARM_VALUE_OK));
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);
}

TEST_F(ARMTargetWindowTest, EmptyInputsGiveEmptyListsAndStillClose)
{
    ARMTargetWindow* window = Open({});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->WeaponList()->First(), nullptr);
    EXPECT_EQ(window->CurrentWeapon(), nullptr);
    // With no current weapon even "NONE" is absent; a weapon without sensors, as below, does get
    // it.
    EXPECT_EQ(window->SensorList()->First(), nullptr);
    Choose(ButtonOfValue(window, ARM_VALUE_CANCEL));
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_EQ(routines.cleanedUp, 1);

    window = Open({{"Ranger", 0, {}}});
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Texts(window->SensorList()), (std::vector<std::string>{"NONE"}));
    EXPECT_EQ(Selected(window->SensorList()), (std::vector<std::string>{"NONE"}));
}

// Uses no fixture, because a WindowSession would supply the desktop that must be missing here.
TEST(ARMTargetWindowOpen, WithoutADesktopThePresetChoicesAreAccepted)
{
    Routines routines;
    gRoutines = &routines;
    ASSERT_EQ(UI_WIDGET::desktop, nullptr);
    ARMTargetWindow::Open(Command({{"Ranger", 12, {{"Jammer -- on", 12}}}}));
    EXPECT_EQ(routines.accepted, 0);   // the landed accept routine, not the command's
    EXPECT_EQ(routines.cleanedUp, 1);
    EXPECT_TRUE(routines.choicesAtCleanUp.empty());   // it took every weapon line
    // The counters are local to this test, so the pointer must not outlive them.
    gRoutines = nullptr;
}

}  // namespace
