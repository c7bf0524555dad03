// InterceptWindow.h: the "Assign Aircraft to Intercept Target" window, over
// the bridge's command of intercept candidates (Game2UI2::BuildLaunchList:
// code 0, the contact's id, its result routine, one chain of LaunchLines).
// The player marks any number of the aircraft; "~Ok" writes each row's mark
// into its launch line and hands the command to its result routine
// (Game2UI2::LaunchSelected), which sends the marked aircraft and deletes
// it; "~Cancel", or any other way of closing, deletes the command unsent.
// Not modal; at most one is open.
#pragma once

#include <cstdint>

#include "bridge/WindowTypes.h"
#include "windows/GameWindow.h"

class CommandMessage;
class UI_LIST_BOX;
class UI_TEXT_FIELD;

class InterceptWindow : public GameWindow {
public:
    // The codes of the rows and buttons.
    static constexpr int32_t CODE_ROW = 2;
    static constexpr int32_t CODE_OK = 11;
    static constexpr int32_t CODE_CANCEL = 12;

    // At (x, y), 590 by 350 pixels, with border, minimize button and title:
    // the header, one row per launch line of the command (which the window
    // owns from now on; null gives an empty list), the information pane
    // showing the first row's mounts, "~Ok" and "~Cancel".
    InterceptWindow(int32_t x, int32_t y, CommandMessage* command);
    // A command still held (the window closed other than by its buttons) is
    // deleted, nothing ordered; the rows go.
    ~InterceptWindow() override;
    InterceptWindow(const InterceptWindow&) = delete;
    InterceptWindow& operator=(const InterceptWindow&) = delete;

    // Every event passes the global keys, and the window handles it.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc asks for the window to be closed behind what is queued (nothing is
    // ordered), minimised or not; the key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    UI_LIST_BOX* List() const { return list_; }
    UI_TEXT_FIELD* InformationPane() const { return pane_; }
    UI_WIDGET* SelectedRow() const { return selectedRow_; }
    CommandMessage* Command() const { return command_; }
    // Set once "~Ok" or "~Cancel" has answered the command: from then on,
    // while the close waits in the queue, the rows and buttons do nothing.
    bool Answered() const { return answered_; }

    // The user function of the rows and buttons: on UI_CODE_SELECT, until
    // the window is answered, dispatches on the object's value (row, "~Ok",
    // "~Cancel"); answers UI_CODE_SELECT, 0 for anything else.
    static int32_t OnButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);

private:
    void ShowRow(UI_WIDGET* row);
    void Commit();
    void Cancel();
    void PostClose();

    CommandMessage* command_ = nullptr;
    UI_LIST_BOX* list_ = nullptr;
    UI_TEXT_FIELD* pane_ = nullptr;
    UI_WIDGET* selectedRow_ = nullptr;
    bool answered_ = false;
};

// Opens the window at (20, 20) over command (its candidate rows), which it
// then owns. Refused (answers false, the caller keeps the command) when the
// command is null or such a window is open.
bool OpenInterceptWindow(CommandMessage* command);
