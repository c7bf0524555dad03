// SideSetupWindow.h: SideSetupWindow, the dialog in which the player chooses
// the side he will command when a scenario still to be set up opens; its
// SideButton list entries; gSideSetupSides, the scratch copy of the sides it
// works on; the hook of its "Difficulty" button; and its opener, which the
// main window calls at a scenario's start. The steps its accept takes are
// SideChoiceSteps.h's.
#pragma once

#include <cstdint>
#include <memory>

#include "bridge/WindowTypes.h"
#include "widgets/UI_BUTTON.h"
#include "windows/GameWindow.h"
#include "windows/SideChoiceSteps.h"

class SideManager;
class UI_LIST_BOX;
class UI_TEXT_FIELD;

// The event the accept button (or a second click on a side) puts; the
// window applies the choice when it comes back and closes.
constexpr int32_t EVENT_SIDE_SETUP_ACCEPT = 10004;

// Resource texts: the accept button's caption and the window's title.
constexpr int32_t SIDE_SETUP_ACCEPT_TEXT = 0x7B0000;
constexpr int32_t SIDE_SETUP_TITLE_TEXT = 0x7B004D;

// The button values: accept, "Difficulty", and a side of the list.
constexpr int32_t SIDE_SETUP_ACCEPT = 1;
constexpr int32_t SIDE_SETUP_DIFFICULTY = 7;
constexpr int32_t SIDE_SETUP_SIDE = 3;

// The scratch copy of the Arena's sides that an open side set-up window
// works on; its player side is the side selected in the window. Owned by the
// window; null while none is open.
extern SideManager* gSideSetupSides;

// A side of the list: a flat, bordered button with the side's name, one
// list line wide.
class SideButton : public UI_BUTTON {
public:
    SideButton(int32_t width, const char* name, uint16_t sideID);
    ~SideButton() override = default;
    SideButton(const SideButton&) = delete;
    SideButton& operator=(const SideButton&) = delete;

    uint16_t sideID;
};

class SideSetupWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 630;    // pixels
    static constexpr int32_t HEIGHT = 279;
    static constexpr int32_t TEXT_SIZE = 10000;   // the description buffer, with its terminator

    // The window centred on the screen (as 640 by 480 without a display),
    // over a fresh copy of the Arena's sides (CopySides) with a button for
    // each side a human may play; the first of them is selected and its
    // description shown. Window type 8. The creator adds it to the desktop.
    SideSetupWindow();
    // Deletes gSideSetupSides, clears the scenario-edit flag and has the
    // windows updated (the map shows the units again).
    ~SideSetupWindow() override;
    SideSetupWindow(const SideSetupWindow&) = delete;
    SideSetupWindow& operator=(const SideSetupWindow&) = delete;

    // EVENT_SIDE_SETUP_ACCEPT applies the choice (ApplyChoice), brings the
    // window to the front and puts its close (at the tail of the queue),
    // answering the event's type; every other event goes to the window.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc does not close the window: it goes on as any key.
    EscKey OnEsc(UI_MESSAGE& /*event*/) override { return EscKey::PASS_ON; }

    // Deletes an old gSideSetupSides and makes a new one holding a copy of
    // every side of the Arena's side manager, in order (name, id,
    // description, whether a human may play it); its first human-playable
    // side becomes its player side and currentSideID (0: none). Without an
    // Arena the copy is empty.
    void CopySides();
    // The list again: a SideButton for every human-playable side of the
    // copy, in order; the list is redisplayed.
    void FillSideList();
    // The accept: when the player sides of the Arena and of the copy differ,
    // the map selection is cleared; then, when a side is chosen and the
    // Arena has it, the window's steps from SetPlayerSide to
    // WriteOrderOfBattle in order; last the game windows are refreshed. A
    // chosen side the Arena lacks changes nothing.
    void ApplyChoice();

    // The accept and "Difficulty" buttons: on UI_CODE_SELECT the accept puts
    // EVENT_SIDE_SETUP_ACCEPT at the tail of the queue and "Difficulty" runs
    // the difficulty hook; both answer UI_CODE_SELECT. Other codes answer 0.
    static int32_t OnPanelButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);
    // A side of the list: UI_CODE_SELECT shows that side's description (an
    // empty pane for side 0) and makes it the copy's player side and
    // currentSideID; UI_CODE_DOUBLE_CLICK puts EVENT_SIDE_SETUP_ACCEPT at
    // once. Both answer their code; other codes, and other buttons, answer 0.
    static int32_t OnSideButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

    // What the accept does to the game: the real steps, or a test's.
    std::unique_ptr<SideChoiceSteps> steps = std::make_unique<SideChoiceSteps>();
    uint16_t currentSideID = 0;
    char text[TEXT_SIZE];
    UI_LIST_BOX* sideList = nullptr;
    UI_TEXT_FIELD* description = nullptr;

private:
    void SelectSide(uint16_t sideID);
};

// The start of a scenario whose side is still to be chosen (what the main
// window does with the bridge's NoticeCode::SET_UP_SCENARIO_START): the save
// pattern becomes savePattern, the main window's pause item shows text
// resource timeItemText
// (MapWindowCall::SetPauseItemText), a side set-up window already open is
// closed and a new one added to the desktop. No window without a desktop.
void OpenSideSetup(const char* savePattern, int32_t timeItemText);
