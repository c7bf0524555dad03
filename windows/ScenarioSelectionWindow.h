// ScenarioSelectionWindow.h: the Scenario Selection window, where the user
// picks a scenario at start-up and for a new game: the ZadadiViv files of the
// scenario folder (ZadadiViv.h) in one list, the scenarios of the chosen one
// in another, and the description of the ZadadiViv or of the chosen scenario
// (from the scenario file's own header) below them. RunScenarioSelection runs
// it in a loop of its own, the game standing meanwhile; StartScenarioSelection
// then opens the chosen file. The rows are ScenarioListEntry.h's.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows/GameWindow.h"

class UI_LIST_BOX;
class UI_TEXT_FIELD;

// The events the window puts for itself, always at the head of the queue:
// the selection done (code 1 accept, 0 load a file instead), and the end of
// the loop (type UI_CODE_QUIT, code 1 chosen, 0 not).
constexpr int32_t EVENT_SELECTION_DONE = 10004;

class ScenarioSelectionWindow : public GameWindow {
public:
    static constexpr size_t DESCRIPTION_BYTES = 4096;   // the description with its zero
    static constexpr size_t PATH_BYTES = 255;           // a path with its zero

    // Builds the window centred on the screen, lists the ZadadiViv files of
    // the scenario folder (gIniSettings.scenarioDir) and, when there is one,
    // chooses the first so that its scenarios and description show.
    ScenarioSelectionWindow();
    ~ScenarioSelectionWindow() override = default;

    // Enter asks for the selection done with 1; Alt-X goes to the main
    // window (type 1) when there is one; every key then goes on to the
    // window. The selection-done request puts the end of the loop: 1 when it
    // carries 1 and a scenario is chosen, else 0.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for the selection done with 0 (ahead of the queue), not for
    // the window's close; the key goes on to the window.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Fills the ZadadiViv list from the scenario folder's *.dsd files in the
    // listing's order (folders left out). A file that does not open or is
    // shorter than its title shows its file name.
    void FillZadadiVivList();
    // Makes path the current ZadadiViv, lists its scenarios and shows its
    // description; a file that does not open or ends early shows what it
    // holds before its end (nothing for a file that does not open).
    void LoadZadadiViv(const char* path);
    // Shows the description from the header of the scenario file at path and
    // makes it the chosen scenario; a file that does not open or is no
    // regular file (a folder, a named pipe) shows "This scenario could not be
    // found." and leaves none chosen.
    void LoadScenarioDescription(const char* path);

    // Puts a request at the head of the input queue: an event of type with code.
    static void PutRequest(int32_t type, int32_t code);

    const char* ChosenScenario() const { return chosenScenario_; }
    const char* CurrentZadadiViv() const { return currentZadadiViv_; }
    const char* Description() const { return description_; }
    UI_LIST_BOX* ZadadiVivList() const { return zadadivivList_; }
    UI_LIST_BOX* ScenarioList() const { return scenarioList_; }
    UI_TEXT_FIELD* DescriptionField() const { return descriptionField_; }
    UI_WIDGET* OkButton() const { return okButton_; }
    UI_WIDGET* LoadFileButton() const { return loadFileButton_; }

private:
    friend int32_t OnZadadiVivChosen(UI_WIDGET*, UI_MESSAGE*, int32_t);
    friend int32_t OnScenarioChosen(UI_WIDGET*, UI_MESSAGE*, int32_t);

    void ShowDescription();
    void SetChosenScenario(const char* path);
    void SetCurrentZadadiViv(const char* path);

    UI_LIST_BOX* zadadivivList_ = nullptr;
    UI_LIST_BOX* scenarioList_ = nullptr;
    UI_TEXT_FIELD* descriptionField_ = nullptr;
    UI_WIDGET* okButton_ = nullptr;
    UI_WIDGET* loadFileButton_ = nullptr;
    char description_[DESCRIPTION_BYTES] = {};
    char chosenScenario_[PATH_BYTES] = {};     // "" while none is chosen
    char currentZadadiViv_[PATH_BYTES] = {};   // "" while no ZadadiViv description shows
    int16_t cellWidth_ = 8;                    // the display's cell width, pixels
};

// The user functions of the rows and buttons, called by the framework with
// the row or button, the event and its code. A row's choosing (1002) of a
// ZadadiViv other than the current one loads it and empties the chosen
// scenario; a scenario row's choosing (1002) or double click (1012) of
// another scenario shows its description and empties the current ZadadiViv,
// and the double click then asks for the selection done with 1. The buttons
// act on 1002: "~Ok" (value 1) asks for the selection done with 1 once a
// scenario is chosen and does nothing before; "~Load File" (value 0) asks
// with 0. Any other code answers 0.
int32_t OnZadadiVivChosen(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnScenarioChosen(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
int32_t OnSelectionButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

// Runs the window on root (the desktop) until it ends. True with the chosen
// scenario's full path in path (at least PATH_BYTES bytes). Otherwise path is
// emptied and false answered: after "~Load File", Esc or Enter without a
// choice the window goes and the Load File road runs
// (MapWindowCall::OpenLoadFileDialog); after the program's exit request
// (or a stop signal) the window stays and an end of the program's loop is
// put for the main loop. Nothing runs without root or an input manager.
bool RunScenarioSelection(UI_WINDOW* root, char* path);

// Runs the selection on the desktop and, when a scenario was chosen, opens it
// with ui2map::StartScenario; a game that started is marked not yet saved
// (MarkGameUnsaved, SavedGame.h). Start-up calls it when no file was named or the
// named one did not open; the new-game commands of the menus call it too.
void StartScenarioSelection();
