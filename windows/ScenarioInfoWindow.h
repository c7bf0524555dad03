// ScenarioInfoWindow.h: ScenarioInfoWindow, the one window that shows a
// scenario's name and description or the player's orders, in five modes:
// the confirmation after a file was chosen for loading (0), the confirmation
// before saving, where name and description are edited (1), the Scenario
// Info window (2), the description confirmation (3) and the Orders window
// (4). The confirmations run modally in RunScenarioInfoBox; the Scenario
// Info and Orders windows stay on the desktop until closed and open through
// OpenScenarioInfoWindow and OpenOrdersWindow.
#pragma once

#include <cstdint>

#include "windows/GameWindow.h"

class BitmapButton;
class UI_STRING_FIELD;
class UI_TEXT_FIELD;

// The modes.
constexpr uint8_t SCENARIO_INFO_LOAD = 0;        // name and description of a file chosen for loading
constexpr uint8_t SCENARIO_INFO_SAVE = 1;        // name and description edited before saving
constexpr uint8_t SCENARIO_INFO_VIEW = 2;        // the Scenario Info window
constexpr uint8_t SCENARIO_INFO_DESCRIPTION = 3; // the description edited, then dropped
constexpr uint8_t SCENARIO_INFO_ORDERS = 4;      // the player side's orders

// The events of the confirmations: the end of the box (its code 1 after
// "C~ontinue", 0 after "~Cancel" or Esc) and the continue before it.
constexpr int32_t EVENT_SCENARIO_INFO_DONE = 10007;
constexpr int32_t EVENT_SCENARIO_INFO_CONTINUE = 10004;

// The book topic of the windows and the picture of their icon.
constexpr int32_t SCENARIO_INFO_BOOK_TOPIC_TEXT = 0x40007;
constexpr int32_t SCENARIO_INFO_ICON_PICTURE = 0x30002;

// What an error box says when the icon cannot be made.
constexpr const char* SCENARIO_INFO_NO_ICON = "xx23: can't make scen info icon.";
// The name stored when the edited name is empty.
constexpr const char* SCENARIO_UNTITLED = "Untitled";

class ScenarioInfoWindow : public GameWindow {
public:
    // Characters of the title: as many as the title bar shows at 8-pixel
    // cells (a scenario's name has 36 at most). A longer title given in
    // modes 1 and 3, a save's path, keeps its end behind "...".
    static constexpr int32_t TITLE_LENGTH = 52;
    static constexpr int32_t TEXT_LENGTH = 4096;    // characters of the shown or edited text
    static constexpr int32_t NAME_LENGTH = 35;      // characters of the edited name
    static constexpr int32_t WIDTH = 450;           // pixels
    static constexpr int32_t HEIGHT = 300;

    // A window of mode 0 to 4 (a larger mode counts as 2), centred on the
    // screen. text is the file path in mode 0 (a file that cannot be read
    // shows an empty name and description), the title in modes 1 and 3 (null
    // or empty: "Scenario Description"; longer than TITLE_LENGTH: its end);
    // modes 2 and 4 ignore it. Mode 4 shows
    // the player side's long text (empty without a player side) under the
    // title "Orders" and is of window type 16; the others are of type 6.
    // Modes 2 and 4 have an icon of picture 0x30002; without it an error box
    // says "xx23: can't make scen info icon." and the window goes on without.
    ScenarioInfoWindow(const char* text, uint8_t mode);
    ~ScenarioInfoWindow() override;
    ScenarioInfoWindow(const ScenarioInfoWindow&) = delete;
    ScenarioInfoWindow& operator=(const ScenarioInfoWindow&) = delete;

    // Every event goes on to the window (Esc too, after OnEsc); the
    // activation event makes text 0x40007 the book's topic. EVENT_SCENARIO_INFO_CONTINUE in mode 1 stores the edited name
    // (cut to 35 characters; empty: "Untitled") and description, retitles the
    // main zoom window and removes and adds again its entry in the main
    // window's window menu; in every mode it then puts
    // EVENT_SCENARIO_INFO_DONE with code 1 ahead of the queue and answers
    // EVENT_SCENARIO_INFO_CONTINUE. The Scenario
    // Info and Orders windows pass the global keys, and pass on to the main
    // window what they leave while minimised.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc closes the Scenario Info and Orders windows (UI_CODE_CLOSE, at the
    // head of the queue; nothing while minimised) and cancels a confirmation
    // (EVENT_SCENARIO_INFO_DONE, code 0, ahead of the queue); nothing without
    // an input manager. The key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    uint8_t Mode() const { return mode_; }
    const char* Title() const { return title_; }
    const char* Text() const { return text_; }
    uint16_t TextLength() const { return textLength_; }
    UI_TEXT_FIELD* TextField() const { return textField_; }
    UI_STRING_FIELD* NameField() const { return nameField_; }   // mode 1 only
    BitmapButton* Icon() const { return iconButton_; }          // modes 2 and 4, when made

private:
    void FillTexts(const char* text);
    void AddControls();
    void StoreEdits();
    bool Lasting() const { return mode_ == SCENARIO_INFO_VIEW || mode_ == SCENARIO_INFO_ORDERS; }

    uint8_t mode_;
    char title_[TITLE_LENGTH + 1] = {};
    char text_[TEXT_LENGTH + 1] = {};
    uint16_t textLength_ = 0;
    UI_TEXT_FIELD* textField_ = nullptr;      // a client object, deleted first
    UI_STRING_FIELD* nameField_ = nullptr;    // a client object
    BitmapButton* iconButton_ = nullptr;      // held as icon, in no list; owned
};

// The buttons' user function: on UI_CODE_SELECT the button of value 0 puts
// EVENT_SCENARIO_INFO_DONE with code 0 and the one of value 1
// EVENT_SCENARIO_INFO_CONTINUE, both ahead of the queue, and answers
// UI_CODE_SELECT; any other code answers 0 and does nothing.
int32_t OnScenarioInfoButton(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

// Runs a confirmation (mode 0, 1 or 3) on root: the box locks what lies
// behind it, and each pass refreshes the screen, waits for the next event and
// hands it to root, until the event taken is EVENT_SCENARIO_INFO_DONE
// (answers whether its code's low byte is not 0), root answers UI_CODE_QUIT
// or UI_CODE_NO_WINDOW, the box has left root (closed by Alt-F4: root has
// deleted it) or no event can come (these answer false). The box is then
// removed and deleted, while still on root. The program's exit request
// (UI_CODE_QUIT with EXIT_REQUEST_CODE) is put back at the tail of the queue,
// so that the main loop ends too. A null root answers false.
bool RunScenarioInfoBox(uint8_t mode, const char* text, UI_WINDOW* root);

// The Scenario Info command: while a scenario is loaded, brings the open
// scenario information window (type 6) to the front or else opens one of
// mode 2. Nothing without a desktop.
void OpenScenarioInfoWindow();
// The Orders command: while the player's side exists, brings the open Orders
// window (type 16) to the front or else opens one. Nothing without a desktop.
void OpenOrdersWindow();
