// SideSetupWindow.cpp: the side set-up window: its parts, the copy of the
// sides it works on, the list of sides, the accept, and the opener a
// scenario's start calls.
#include "windows/SideSetupWindow.h"

#include <cstring>
#include <string>

#include "bridge/ArenaAccessors.h"
#include "core/ResourceText.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/IniFile.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LIST_BOX.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_TEXT_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "world/game2ui.h"
#include "windows/DifficultyWindow.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/ScrolledList.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

// The working copy of the sides: CopySides allocates it and the window's destructor deletes it and
// resets it to null. Being one global, it can serve just one window at a time.
SideManager* gSideSetupSides = nullptr;

namespace side_setup_window {

constexpr uint16_t WINDOW_FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_LOCK;
constexpr uint16_t PANEL_BUTTON_FLAGS = UI_BUTTON_AUTO_HEIGHT;
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;
// The side list's width, in cells.
constexpr int32_t LIST_WIDTH = 33;

constexpr uint16_t SIDE_BUTTON_FLAGS = UI_BUTTON_FLAT;
constexpr uint16_t DESCRIPTION_FLAGS = UI_FLAG_VIEW_ONLY | UI_FLAG_BORDER;

// The parts, in cells.
constexpr int32_t LIST_COLUMN = 1, LIST_ROW = 1, LIST_HEIGHT = 8;
constexpr int32_t ACCEPT_COLUMN = 4, ACCEPT_ROW = 10, ACCEPT_WIDTH = 10;
constexpr int32_t DESCRIPTION_COLUMN = 36, DESCRIPTION_ROW = 1, DESCRIPTION_WIDTH = 40, DESCRIPTION_HEIGHT = 8;
constexpr int32_t DIFFICULTY_COLUMN = 38, DIFFICULTY_ROW = 10, DIFFICULTY_WIDTH = 15;
// A side button's width when the list has no client area yet (no display).
constexpr int32_t DEFAULT_SIDE_BUTTON_CELLS = side_setup_window::LIST_WIDTH - 2;

constexpr const char* DIFFICULTY_TEXT = "Difficulty";

// Accept button and double click both end here. The choice isn't applied in the button's callback:
// the message joins the tail of the queue, and WindowEvent applies it when it arrives.
void PutAccept()
{
    if (UI_WIDGET::inputManager == nullptr)
        return;
    UI_MESSAGE accept(EVENT_SIDE_SETUP_ACCEPT);
    UI_WIDGET::inputManager->Put(&accept, UI_PUT_AT_TAIL);
}

// Copies at most SideSetupWindow::TEXT_SIZE - 1 characters of text (null:
// empty) into the window's buffer.
void CopyDescription(char* buffer, const char* text)
{
    // The limit of TEXT_SIZE - 1 leaves room for the terminator, so a longer text is cut. Null
    // gives n = 0, which skips the copy and leaves an empty string.
    const size_t n = text != nullptr ? strnlen(text, SideSetupWindow::TEXT_SIZE - 1) : 0;
    if (n > 0)
        std::memcpy(buffer, text, n);
    buffer[n] = '\0';
}

}  // namespace side_setup_window

// The button carries its side's ID, so OnSideButton can pass the choice on without looking up the
// name. The value SIDE_SETUP_SIDE is what that callback checks for.
SideButton::SideButton(int32_t width, const char* name, uint16_t id)
    : UI_BUTTON(0, 0, width, name, side_setup_window::SIDE_BUTTON_FLAGS, UI_FLAG_BORDER, &SideSetupWindow::OnSideButton,
                SIDE_SETUP_SIDE),
      sideID(id)
{
}

SideSetupWindow::SideSetupWindow()
    : GameWindow(ScreenWidth() / 2 - WIDTH / 2, ScreenHeight() / 2 - HEIGHT / 2, WIDTH, HEIGHT, UI_FLAG_BORDER,
                side_setup_window::WINDOW_FLAGS)
{
    PlaceAtScreenCentre(this, WIDTH, HEIGHT);
    listFlags |= UI_LIST_LIST_BOX;
    // OpenSideSetup finds an already open window by this type.
    windowType = WINDOW_SIDE_SETUP;
    // The buffer must hold a terminated string before the description field below is built on it.
    text[0] = '\0';

    sideList = NewScrolledList(ListUnits::CELLS, side_setup_window::LIST_COLUMN, side_setup_window::LIST_ROW, side_setup_window::LIST_WIDTH, side_setup_window::LIST_HEIGHT, nullptr,
                               UI_LIST_NO_WRAP, ListBorders::LIST_AND_BAR);

    const std::string acceptText = ResourceString(SIDE_SETUP_ACCEPT_TEXT);
    auto* accept = new UI_BUTTON(side_setup_window::ACCEPT_COLUMN, side_setup_window::ACCEPT_ROW, side_setup_window::ACCEPT_WIDTH, acceptText.c_str(), side_setup_window::PANEL_BUTTON_FLAGS,
                                 UI_FLAG_CENTRED, &OnPanelButton, SIDE_SETUP_ACCEPT);
    Add(new UI_BORDER);

    description = NewScrolledPane(new UI_TEXT_FIELD(side_setup_window::DESCRIPTION_COLUMN, side_setup_window::DESCRIPTION_ROW, side_setup_window::DESCRIPTION_WIDTH,
                                                    side_setup_window::DESCRIPTION_HEIGHT, text, TEXT_SIZE, 0, side_setup_window::DESCRIPTION_FLAGS, nullptr),
                                  ListBorders::LIST_AND_BAR);
    auto* difficulty = new UI_BUTTON(side_setup_window::DIFFICULTY_COLUMN, side_setup_window::DIFFICULTY_ROW, side_setup_window::DIFFICULTY_WIDTH, side_setup_window::DIFFICULTY_TEXT,
                                     side_setup_window::PANEL_BUTTON_FLAGS, UI_FLAG_CENTRED, &OnPanelButton, SIDE_SETUP_DIFFICULTY);

    // The list is filled from the copy, so the copy has to be made first.
    CopySides();
    FillSideList();
    const std::string title = ResourceString(SIDE_SETUP_TITLE_TEXT);

    Add(new UI_TITLE_BAR(title.c_str(), side_setup_window::TITLE_FLAGS));
    Add(sideList);
    Add(accept);
    Add(difficulty);
    Add(description);
    // Preselects the first side through the button's own select event, so its description shows at
    // once. This comes after the list is added, because OnSideButton reaches the window through
    // the button's TopLevel. With no playable side the list is empty and nothing is selected.
    if (UI_WIDGET* const first = sideList->First()) {
        UI_MESSAGE select(UI_CODE_SELECT);
        first->Event(&select);
    }
}

// Runs however the window goes away, so the copy is freed and the scenario edit flag cleared even
// when no side was accepted.
SideSetupWindow::~SideSetupWindow()
{
    delete gSideSetupSides;
    gSideSetupSides = nullptr;
    game2ui::SetScenarioEditFlag(0);
    Interface::UpdateWindows(1);
}

// Everything but the accept message goes to the base window. On accept the choice is applied
// first, while the copy of the sides still exists, since the destructor frees it.
int32_t SideSetupWindow::WindowEvent(UI_MESSAGE* event)
{
    if (event->type != EVENT_SIDE_SETUP_ACCEPT)
        return UI_WINDOW::Event(event);
    ApplyChoice();
    if (desktop != nullptr)
        desktop->Add(this);
    // Closing is requested rather than done by a delete here, because the window is still inside
    // its own event handler.
    RequestClose(CloseOrder::AFTER_QUEUED);
    return EVENT_SIDE_SETUP_ACCEPT;
}

// Rebuilds the copy from the Arena's sides, taking just base name, ID, name and the playable flag.
// Choices made in the window change this copy, and the Arena's sides stay as they are until
// ApplyChoice.
void SideSetupWindow::CopySides()
{
    delete gSideSetupSides;
    gSideSetupSides = new SideManager;
    currentSideID = 0;
    const SideManager* const arenaSides = gam2arena::GetSideManager();
    // The copy stays an empty manager, not null, and currentSideID stays 0, which stands for no
    // side.
    if (arenaSides == nullptr)
        return;
    for (const Side* side = arenaSides->GetFirstSide(); side != nullptr; side = side->GetNext()) {
        auto* const copy = new Side(side->GetBaseName(), side->GetID());
        copy->SetName(side->GetName());
        copy->SetHumanPlayable(side->GetHumanPlayable());
        gSideSetupSides->AddSide(copy);
    }
    // The first playable side becomes the default: with side 1 not playable and sides 2 and 3
    // playable, in that order, the choice starts at 2.
    for (Side* side = gSideSetupSides->GetFirstSide(); side != nullptr; side = side->GetNext()) {
        if (side->GetHumanPlayable() != 0) {
            gSideSetupSides->SetPlayerSide(side);
            currentSideID = side->GetID();
            break;
        }
    }
}

void SideSetupWindow::FillSideList()
{
    sideList->DeleteAll();
    // One list line wide: the list's client area once it has one.
    int32_t width = side_setup_window::DEFAULT_SIDE_BUTTON_CELLS;
    // The width is the client area in whole cells less 2: 264 pixels at 8 per column give 33 - 2 =
    // 31, the same as the default. Testing columnWidth also keeps the division from dividing by
    // zero.
    if (screen != nullptr && sideList->screenNumber != 0 && screen->columnWidth > 0)
        width = (sideList->screenRect.right - sideList->screenRect.left + 1) / screen->columnWidth - 2;
    if (gSideSetupSides != nullptr) {
        for (const Side* side = gSideSetupSides->GetFirstSide(); side != nullptr; side = side->GetNext())
            if (side->GetHumanPlayable() != 0)
                sideList->Add(new SideButton(width, side->GetBaseName(), side->GetID()));
    }
    UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
    sideList->Event(&redisplay);
}

void SideSetupWindow::ApplyChoice()
{
    // Both player sides are read before any step runs, since SetPlayerSide below changes the
    // Arena's and the comparison would then find no difference. A missing manager counts as side
    // 0.
    SideManager* const arenaSides = gam2arena::GetSideManager();
    const uint16_t arenaPlayer = arenaSides != nullptr ? arenaSides->GetPlayerSideID() : 0;
    const uint16_t chosenPlayer = gSideSetupSides != nullptr ? gSideSetupSides->GetPlayerSideID() : 0;
    if (arenaPlayer != chosenPlayer)
        steps->ClearSelection();
    const uint16_t id = currentSideID;
    // The choice goes over by ID, because the copy's Side objects are not the Arena's. With no
    // side chosen, or an ID the Arena lacks, the steps in this block are skipped and just the
    // window refresh below remains.
    if (id != 0 && arenaSides != nullptr && arenaSides->GetSide(id) != nullptr) {
        steps->SetPlayerSide(id);
        steps->ClearOrders(id);
        steps->PlayerSideChanged(id);
        steps->SetShowAll(false);
        steps->SetScenarioEditFlag(0);
        steps->RegisterPlayerUnits();
        steps->WriteOrderOfBattle(id);
    }
    steps->RefreshGameWindows(0);
}

void SideSetupWindow::SelectSide(uint16_t sideID)
{
    // ID 0 or one missing from the copy gives null: the description is emptied and the copy's
    // player side stays as it was, while currentSideID still takes the ID.
    Side* const side = sideID != 0 && gSideSetupSides != nullptr ? gSideSetupSides->GetSide(sideID) : nullptr;
    side_setup_window::CopyDescription(text, side != nullptr ? side->GetName() : nullptr);
    description->SetText(text);
    if (side != nullptr)
        gSideSetupSides->SetPlayerSide(side);
    currentSideID = sideID;
    if (description->screenNumber != 0) {
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        description->Event(&redisplay);
    }
}

// Shared by the accept and difficulty buttons, told apart by their value. Codes other than select
// return 0.
int32_t SideSetupWindow::OnPanelButton(UI_WIDGET* button, UI_MESSAGE*, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    const auto* const panel = dynamic_cast<UI_BUTTON*>(button);
    if (panel == nullptr)
        return UI_CODE_SELECT;
    if (panel->value == SIDE_SETUP_ACCEPT)
        side_setup_window::PutAccept();
    else if (panel->value == SIDE_SETUP_DIFFICULTY)
        OpenDifficultyWindow();
    return UI_CODE_SELECT;
}

int32_t SideSetupWindow::OnSideButton(UI_WIDGET* button, UI_MESSAGE*, int32_t code)
{
    auto* const side = dynamic_cast<SideButton*>(button);
    if (side == nullptr || side->value != SIDE_SETUP_SIDE)
        return 0;
    // A double click selects nothing itself; the accept uses currentSideID as it stands when the
    // message is handled.
    if (code == UI_CODE_DOUBLE_CLICK) {
        side_setup_window::PutAccept();
        return code;
    }
    if (code != UI_CODE_SELECT)
        return 0;
    // The callback has no window pointer, so it finds the window from the button's top level;
    // under another kind of window nothing is selected.
    if (auto* const window = dynamic_cast<SideSetupWindow*>(button->TopLevel()))
        window->SelectSide(side->sideID);
    return code;
}

void OpenSideSetup(const char* savePattern, int32_t timeItemText)
{
    // A new scenario's first save is offered under the SaveList patterns
    // again, whatever name the last game was saved under.
    if (savePattern != nullptr)
        gIniSettings.saveName = savePattern;
    // The main window's pause item says whether the new game's clock runs.
    MapWindowCall::SetPauseItemText(timeItemText);
    UI_WINDOW* const desktop = UI_WIDGET::desktop;
    // The save name and the pause item are already set by now, so they take effect even without a
    // desktop.
    if (desktop == nullptr)
        return;
    // One window at a time: the copy of the sides is one.
    for (UI_WIDGET* old = nullptr; FindWindowByType(desktop, WINDOW_SIDE_SETUP, old) && old != nullptr;
         old = nullptr) {
        // The old window must be gone before the new one is built: its destructor deletes
        // gSideSetupSides, which would otherwise be the new window's copy.
        desktop->Remove(old);
        delete old;
    }
    desktop->Add(new SideSetupWindow);
}
