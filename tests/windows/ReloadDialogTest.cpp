// ReloadDialogTest.cpp: the reload dialog over BuildReloadCommand's lists:
// its rows (each weapon of each magazine one row), one click selecting and
// more loading to each limit, unloading after another mount is chosen, the
// counts applied or dropped by each way of closing (with the game windows
// among them), the time compression held at 1, the "NO MOUNT" row, and the
// dialog installed as the window calls' reload dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bridge/WindowCalls.h"
#include "simulation/StoreWorld.h"
#include "simulation/TimeCompression.h"
#include "support/ButtonByText.h"
#include "support/SeamsInstalled.h"
#include "support/WindowSession.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_TITLE_BAR.h"
#include "widgets/WindowMessages.h"
#include "windows/DataButton.h"
#include "windows/Interface.h"
#include "windows/ReloadDialog.h"
#include "windows/WindowSetup.h"

namespace {

using namespace storeworld;

constexpr uint16_t SUPPLIER = 60;
constexpr uint16_t REARMED = 61;

std::vector<std::string> Texts(UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = AsWidget(row->next))
        texts.emplace_back(static_cast<UI_BUTTON*>(row)->text);
    return texts;
}

std::vector<std::string> Highlighted(UI_LIST_BOX* list)
{
    std::vector<std::string> texts;
    for (UI_WIDGET* row = list->First(); row != nullptr; row = AsWidget(row->next))
        if (row->status & UI_STATUS_SELECTED)
            texts.emplace_back(static_cast<UI_BUTTON*>(row)->text);
    return texts;
}

UI_WIDGET* Row(UI_LIST_BOX* list, size_t index)
{
    UI_WIDGET* row = list->First();
    for (size_t i = 0; i < index && row != nullptr; ++i)
        row = AsWidget(row->next);
    return row;
}

// A row or button chosen as a click on it chooses it: a row first becomes
// its list's current row.
void Choose(UI_WIDGET* object)
{
    ASSERT_NE(object, nullptr);
    if (auto* list = dynamic_cast<UI_LIST_BOX*>(object->parent))
        list->Add(object);
    UI_MESSAGE choose(UI_CODE_SELECT);
    object->Event(&choose);
}

void ChooseTimes(UI_WIDGET* object, int times)
{
    for (int i = 0; i < times; ++i)
        Choose(object);
}

std::string TitleOf(UI_WINDOW* window)
{
    for (UI_NODE* node = window->supportList.head; node != nullptr; node = node->next)
        if (auto* bar = dynamic_cast<UI_TITLE_BAR*>(AsWidget(node)))
            return bar->GetText();
    return "<none>";
}

// The supplier 60 with two holds (Sea Lance 5 of 60 and Shell 100 of 200;
// Shell 3 of 10); the rearmed unit 61 with a launcher of Sea Lances (4 of
// 8, the launcher 4 of 10) and a gun (Shell 2 of 5, the gun 2 of 5). The
// player's compression at 60 and the game running.
class ReloadDialogs : public StoreWorld {
protected:
    ReloadDialogs()
    {
        EndRealTimeLock();
        previousLock_ = IsTimeLocked();
        previousCompression_ = GetUserTimeCompression();
        SetTimeLock(false);
        SetUserTimeCompression(60);

        supplier = &AddUnit(SUPPLIER);
        Mount& first = AddStore(*supplier, 1, true, 300, 195, Mount::STATE_READY);
        AddWeapon(first, 1, MISSILE, 5, 60);
        AddWeapon(first, 2, SHELL, 100, 200);
        Mount& second = AddStore(*supplier, 2, true, 10, 7, Mount::STATE_READY);
        AddWeapon(second, 1, SHELL, 3, 10);
        rearmed = &AddUnit(REARMED);
        launcher = &AddStore(*rearmed, 1, false, 10, 6, Mount::STATE_READY);
        AddWeapon(*launcher, 1, MISSILE, 4, 8);
        gun = &AddStore(*rearmed, 2, false, 5, 3, Mount::STATE_READY);
        AddWeapon(*gun, 1, SHELL, 2, 5);
    }
    ~ReloadDialogs() override
    {
        while (UI_WIDGET* window = session.desktop.First()) {
            session.desktop.Remove(window);
            delete window;
        }
        EndRealTimeLock();
        SetUserTimeCompression(previousCompression_);
        SetTimeLock(previousLock_);
    }

    ReloadDialog* Open()
    {
        OpenReloadDialog(BuildReloadCommand(*supplier, *rearmed));
        return dynamic_cast<ReloadDialog*>(session.desktop.First());
    }

    StoreUnit* supplier = nullptr;
    StoreUnit* rearmed = nullptr;
    Mount* launcher = nullptr;
    Mount* gun = nullptr;
    WindowSession session;

private:
    bool previousLock_ = false;
    int16_t previousCompression_ = 0;
};

TEST_F(ReloadDialogs, ListsTheMountsTheFirstMountsWeaponsAndEachWeaponOfEachMagazine)
{
    ReloadDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowType, WINDOW_RELOAD_DIALOG);
    EXPECT_EQ(TitleOf(dialog), "Reload Weapon Selection");
    // 640 by 480 in cells of 8 by 14: at (8, 14), 608 by 438.
    EXPECT_EQ(dialog->givenRect.left, 8);
    EXPECT_EQ(dialog->givenRect.top, 14);
    EXPECT_EQ(dialog->givenRect.right, 8 + 608 - 1);
    EXPECT_EQ(dialog->givenRect.bottom, 14 + 438 - 1);
    EXPECT_EQ(dialog->NameWidth(), 34 - 16);
    EXPECT_NE(ButtonByText(dialog, "&Ok"), nullptr);
    EXPECT_NE(ButtonByText(dialog, "&Cancel"), nullptr);

    EXPECT_EQ(Texts(dialog->MountList()), (std::vector<std::string>{"Launcher x 4 / 10", "Launcher x 2 / 5"}));
    EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{"Sea Lance x 4 / 8"});
    EXPECT_EQ(Texts(dialog->MagazineList()),
              (std::vector<std::string>{"Sea Lance x 5 / 60", "Shell x 100 / 200", "Shell x 3 / 10"}));
    EXPECT_EQ(Highlighted(dialog->MountList()), std::vector<std::string>{"Launcher x 4 / 10"});
    EXPECT_EQ(Highlighted(dialog->MountWeaponList()), std::vector<std::string>{"Sea Lance x 4 / 8"});
    EXPECT_EQ(dialog->SelectedMount(), dialog->MountList()->First());
    EXPECT_EQ(dialog->SelectedMagazine(), dialog->MagazineList()->First());
    EXPECT_EQ(dialog->SelectedMountWeapon(), dialog->MountWeaponList()->First());
}

// In cells of the 640 by 480 screen (8 by 14 pixels, a row with 2 pixels of
// space above and below): 24 rows of list (R), columns of 34 cells (W). A
// label gives its corner only (it is as wide as its text), a button its
// columns only (it grows upwards to its text's height).
TEST_F(ReloadDialogs, TheControlsStandInTheirCells)
{
    ReloadDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(ScreenWidth() / CellWidth(), 80);
    ASSERT_EQ(ScreenHeight() / CellHeight(), 34);
    auto labelled = [dialog](const char* text) -> UI_WIDGET* {
        for (UI_WIDGET* child = dialog->First(); child != nullptr; child = AsWidget(child->next)) {
            auto* label = dynamic_cast<UI_LABEL*>(child);
            if (label != nullptr && label->GetText() != nullptr && std::string(label->GetText()) == text)
                return label;
        }
        return nullptr;
    };
    // The pixels of column c, row r; the last pixels of a control w cells
    // wide and h high.
    auto left = [](int32_t c) { return c * 8; };
    auto top = [](int32_t r) { return r * 14 + 2; };
    auto right = [](int32_t c, int32_t w) { return (c + w) * 8 - 1; };
    auto bottom = [](int32_t r, int32_t h) { return (r + h) * 14 - 1 - 2; };
    constexpr int32_t R = 24;
    constexpr int32_t W = 34;
    struct Place {
        const char* name;
        UI_WIDGET* control;
        int32_t left, top, right, bottom;   // -1: not given
    };
    const Place places[] = {
        {"Mount List", labelled("Mount List"), left(1), top(1), -1, -1},
        {"mount list", dialog->MountList(), left(1), top(2), right(1, W), bottom(2, R)},
        {"Mount Weapons", labelled("Mount Weapons"), left(W + 2), top(1), -1, -1},
        {"mount-weapon list", dialog->MountWeaponList(), left(W + 2), top(2), right(W + 2, W), bottom(2, R / 2 - 1)},
        {"Magazine Weapons", labelled("Magazine Weapons"), left(W + 2), top(R / 2 + 2), -1, -1},
        {"magazine list", dialog->MagazineList(), left(W + 2), top(R / 2 + 3), right(W + 2, W),
         bottom(R / 2 + 3, R / 2 - 1)},
        {"Ok", ButtonByText(dialog, "&Ok"), left(1), -1, right(1, 16), -1},
        {"Cancel", ButtonByText(dialog, "&Cancel"), left(3 * (W / 2) + 2), -1, right(3 * (W / 2) + 2, 16), -1},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        ASSERT_NE(place.control, nullptr);
        const UI_RECT& rect = place.control->givenRect;
        EXPECT_EQ(rect.left, place.left);
        EXPECT_EQ(place.top < 0 ? -1 : rect.top, place.top);
        EXPECT_EQ(place.right < 0 ? -1 : rect.right, place.right);
        EXPECT_EQ(place.bottom < 0 ? -1 : rect.bottom, place.bottom);
    }
}

TEST_F(ReloadDialogs, ARowTextCutsTheNameToTheColumn)
{
    EXPECT_EQ(ReloadDialog::RowText("Extended Range Guided", 8, 3, 12), "Extended x 3 / 12");
    EXPECT_EQ(ReloadDialog::RowText("Shell", 18, 0, 65535), "Shell x 0 / 65535");
    EXPECT_EQ(ReloadDialog::RowText("Shell", 0, 1, 2), " x 1 / 2");
    // A name longer than the room ends at the last whole word that fits,
    // where it was cut inside a word ("Cellwall Light Lau x 32 / 32"); a
    // first word longer than the room is still cut.
    EXPECT_EQ(ReloadDialog::RowText("Cellwall Light Launcher", 18, 32, 32), "Cellwall Light x 32 / 32");
    EXPECT_EQ(ReloadDialog::RowText("Minnow Light Torpedo", 18, 12, 12), "Minnow Light x 12 / 12");
    EXPECT_EQ(ReloadDialog::RowText("Seedpod Sonobuoy", 18, 40, 40), "Seedpod Sonobuoy x 40 / 40");
    EXPECT_EQ(ReloadDialog::RowText("Vane 76 Gun Mount x", 18, 1, 1), "Vane 76 Gun Mount x 1 / 1");
    EXPECT_EQ(ReloadDialog::RowText("Skylance Twin", 13, 1, 1), "Skylance Twin x 1 / 1");
    EXPECT_EQ(ReloadDialog::RowText("Harrowspearcanister Twin", 8, 1, 1), "Harrowsp x 1 / 1");
}

// A click on a magazine row only selects it; each further click loads one
// until the magazine is empty, the mount weapon is full or the mount is full.
TEST_F(ReloadDialogs, OneClickSelectsAndMoreLoadToEachLimit)
{
    struct Case {
        const char* name;
        uint16_t gunCapacity;
        uint16_t gunFree;
        uint16_t secondHoldShells;
        size_t magazineRow;      // the row clicked
        const char* gunRow;      // after ten more clicks
        const char* shellRow;
        const char* magazineText;
    };
    const Case cases[] = {
        {"the magazine empties", 10, 8, 2, 2, "Launcher x 4 / 10", "Shell x 4 / 5", "Shell x 0 / 10"},
        {"the mount weapon fills", 10, 8, 3, 1, "Launcher x 5 / 10", "Shell x 5 / 5", "Shell x 97 / 200"},
        {"the mount fills", 5, 2, 3, 1, "Launcher x 5 / 5", "Shell x 4 / 5", "Shell x 98 / 200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gun->capacity = c.gunCapacity;
        gun->emptySpace = c.gunFree;
        supplier->magazines.Find(2)->weapons.Find(1)->shotsLeft = c.secondHoldShells;
        ReloadDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        Choose(Row(dialog->MountList(), 1));   // the gun
        UI_WIDGET* row = Row(dialog->MagazineList(), c.magazineRow);
        const std::vector<std::string> before = Texts(dialog->MagazineList());
        Choose(row);
        EXPECT_EQ(dialog->SelectedMagazine(), row);
        EXPECT_EQ(Highlighted(dialog->MagazineList()), std::vector<std::string>{before[c.magazineRow]});
        EXPECT_EQ(Texts(dialog->MagazineList()), before);   // selected only
        ChooseTimes(row, 10);
        EXPECT_EQ(Texts(dialog->MountList())[1], c.gunRow);
        EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{c.shellRow});
        EXPECT_EQ(Texts(dialog->MagazineList())[c.magazineRow], c.magazineText);
        EXPECT_EQ(Texts(dialog->MountList())[0], "Launcher x 4 / 10");   // the launcher untouched
        Choose(ButtonByText(dialog, "&Cancel"));
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
    }
    EXPECT_TRUE(Queued<ReloadEvent>().empty());
}

TEST_F(ReloadDialogs, TheFirstMagazineRowLoadsAtOnceAndAWeaponTheMountLacksNever)
{
    ReloadDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    // The first row starts selected: its first click loads.
    Choose(dialog->MagazineList()->First());
    EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{"Sea Lance x 5 / 8"});
    EXPECT_EQ(Texts(dialog->MagazineList())[0], "Sea Lance x 4 / 60");
    UI_WIDGET* shells = Row(dialog->MagazineList(), 1);
    ChooseTimes(shells, 3);   // the launcher carries no shells
    EXPECT_EQ(Texts(dialog->MountList())[0], "Launcher x 5 / 10");
    EXPECT_EQ(Texts(dialog->MagazineList())[1], "Shell x 100 / 200");
}

TEST_F(ReloadDialogs, AfterAnotherMountItsFirstWeaponUnloadsAtOnce)
{
    ReloadDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Choose(Row(dialog->MountList(), 1));
    EXPECT_EQ(Highlighted(dialog->MountList()), std::vector<std::string>{"Launcher x 2 / 5"});
    EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{"Shell x 2 / 5"});
    EXPECT_EQ(dialog->SelectedMountWeapon(), dialog->MountWeaponList()->First());
    Choose(dialog->MountWeaponList()->First());
    EXPECT_EQ(Texts(dialog->MountList())[1], "Launcher x 1 / 5");
    EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{"Shell x 1 / 5"});
    // Back into the first magazine row of the weapon.
    EXPECT_EQ(Texts(dialog->MagazineList()),
              (std::vector<std::string>{"Sea Lance x 5 / 60", "Shell x 101 / 200", "Shell x 3 / 10"}));
    ChooseTimes(dialog->MountWeaponList()->First(), 3);   // one left, then none
    EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{"Shell x 0 / 5"});
    EXPECT_EQ(Texts(dialog->MountList())[1], "Launcher x 0 / 5");
    EXPECT_EQ(Texts(dialog->MagazineList())[1], "Shell x 102 / 200");
}

TEST_F(ReloadDialogs, AnUnloadIntoAFullMagazineDoesNothing)
{
    supplier->magazines.Find(1)->weapons.Find(1)->shotsLeft = 60;   // Sea Lance 60 of 60
    ReloadDialog* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    Choose(dialog->MountWeaponList()->First());
    EXPECT_EQ(Texts(dialog->MountWeaponList()), std::vector<std::string>{"Sea Lance x 4 / 8"});
    EXPECT_EQ(Texts(dialog->MagazineList())[0], "Sea Lance x 60 / 60");
}

// The counts reach the game (a transfer posted) by "&Ok" and by the title
// bar's close; not by "&Cancel", Esc, or the close of the game windows, which
// leaves the next scenario's units alone.
TEST_F(ReloadDialogs, EachWayOfClosingAppliesOrDropsTheCounts)
{
    enum class Close { Ok, Cancel, Esc, TitleBar, AltF4, GameWindows };
    struct Case {
        const char* name;
        Close how;
        bool applied;
    };
    const Case cases[] = {
        {"Ok", Close::Ok, true},
        {"Cancel", Close::Cancel, false},
        {"Esc", Close::Esc, false},
        {"the title bar's close", Close::TitleBar, true},
        {"Alt-F4", Close::AltF4, true},
        {"with the game windows", Close::GameWindows, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyQueue();
        launcher->inTransfer = 0;
        launcher->state = Mount::STATE_READY;
        launcher->weapons.Find(1)->thirdValue = 0;
        for (Mount* hold = supplier->magazines.First(); hold != nullptr; hold = hold->GetNext()) {
            hold->inTransfer = 0;
            hold->state = Mount::STATE_READY;
            for (WeaponRec* w = hold->weapons.First(); w != nullptr; w = w->GetNext())
                w->thirdValue = 0;
        }
        ReloadDialog* dialog = Open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(GetUserTimeCompression(), 1);
        ChooseTimes(dialog->MagazineList()->First(), 2);
        switch (c.how) {
        case Close::Ok:
            Choose(ButtonByText(dialog, "&Ok"));
            break;
        case Close::Cancel:
            Choose(ButtonByText(dialog, "&Cancel"));
            EXPECT_FALSE(dialog->WillApply());
            break;
        case Close::Esc:
            session.Dispatch(WindowSession::Key(RAW_ESC));
            break;
        case Close::TitleBar: {
            // What the title bar's system button puts on its close.
            UI_MESSAGE close(UI_CODE_CLOSE);
            close.pointer = dialog;
            session.manager.Put(&close, UI_PUT_AT_TAIL);
            break;
        }
        case Close::AltF4:
            session.Dispatch(WindowSession::Key(RAW_ALT_F4));
            break;
        case Close::GameWindows:
            Interface::CloseGameWindows();
            break;
        }
        session.Pump();
        EXPECT_EQ(session.desktop.First(), nullptr);
        EXPECT_EQ(GetUserTimeCompression(), 60);
        const auto reloads = Queued<ReloadEvent>();
        if (!c.applied) {
            EXPECT_TRUE(reloads.empty());
            EXPECT_EQ(launcher->inTransfer, 0);
            EXPECT_EQ(launcher->GetState(), Mount::STATE_READY);
            continue;
        }
        ASSERT_EQ(reloads.size(), 1u);
        EXPECT_EQ(reloads[0]->GetToMove(), 2);
        EXPECT_EQ(reloads[0]->GetSubject(), REARMED);
        EXPECT_EQ(reloads[0]->GetGivingUnitID(), SUPPLIER);
        EXPECT_EQ(launcher->inTransfer, 2);
    }
}

TEST_F(ReloadDialogs, WithoutACommandTheMountListShowsNoMountAndItsClickDoesNothing)
{
    auto* dialog = new ReloadDialog("Reload Weapon Selection", nullptr);
    session.desktop.Add(dialog);
    EXPECT_EQ(Texts(dialog->MountList()), std::vector<std::string>{"NO MOUNT"});
    EXPECT_EQ(dialog->SelectedMount(), nullptr);
    EXPECT_EQ(dialog->MountWeaponList()->First(), nullptr);
    EXPECT_EQ(dialog->MagazineList()->First(), nullptr);
    Choose(dialog->MountList()->First());
    EXPECT_EQ(dialog->SelectedMount(), nullptr);
    Choose(ButtonByText(dialog, "&Ok"));
    session.Pump();
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_EQ(GetUserTimeCompression(), 60);
}

TEST_F(ReloadDialogs, ALongTitleIsCutAndWithoutADesktopTheCommandIsDropped)
{
    auto* dialog = new ReloadDialog(std::string(300, 'x').c_str(), BuildReloadCommand(*supplier, *rearmed));
    EXPECT_EQ(dialog->Title(), std::string(255, 'x'));
    delete dialog;
    EXPECT_EQ(GetUserTimeCompression(), 60);
    EXPECT_EQ(Queued<ReloadEvent>().size(), 0u);   // unchanged counts: nothing moves

    UI_DESKTOP* desktop = UI_WIDGET::desktop;
    UI_WIDGET::desktop = nullptr;
    OpenReloadDialog(BuildReloadCommand(*supplier, *rearmed));   // the sanitizers see a leak otherwise
    OpenReloadDialog(nullptr);
    UI_WIDGET::desktop = desktop;
    EXPECT_EQ(session.desktop.First(), nullptr);
    EXPECT_EQ(GetUserTimeCompression(), 60);
}

TEST(ReloadDialogSeams, AStartWithAScreenInstallsTheDialog)
{
    SeamsInstalled seams;
    EXPECT_EQ(WindowCallsSeam().Get().openReloadWeaponSelection, &OpenReloadDialog);
}

}  // namespace
