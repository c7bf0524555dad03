// GameMessageWindow.h: GameMessageWindow, the window of a message from the
// player's staff (window type 21): the text, a "Keep 1-1" toggle, and either
// "C~ontinue" or the question's "~Yes" and "~No". While any is open the
// time compression stands at 1; the last to close without "Keep 1-1" brings
// the player's back. The windows cascade from (100, 100). Made through
// WindowCalls::makeMessageWindow (ui2game::PostGameMessage and
// ShowMessageWindow), which InstallGameMessageWindow (WindowsFills.cpp) fills.
#pragma once

#include <cstdint>

#include "bridge/WindowCalls.h"
#include "windows/GameWindow.h"

class UI_BUTTON;
class UI_TEXT_FIELD;

// The window's title: text 123/126.
constexpr int32_t GAME_MESSAGE_TITLE_TEXT = 0x7B007E;

class GameMessageWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 300;    // pixels
    static constexpr int32_t HEIGHT = 230;
    static constexpr int32_t CASCADE_START = 100;
    static constexpr int32_t CASCADE_STEP_X = 15;
    static constexpr int32_t CASCADE_STEP_Y = 10;

    // A window of the text at the cascade position with the window flags
    // style plus UI_WINDOW_NO_SIZE; the cascade moves on by (15, 10), back
    // to 100 on an axis where the next window would pass the screen's edge.
    // A null answer gives the one-button form ("C~ontinue"), otherwise the
    // question ("~Yes", "~No"), whose answer goes to answer with the reply
    // value as the window closes. "Keep 1-1" starts as the last window left
    // it. Drops the time compression to 1 (PushRealTime).
    GameMessageWindow(const char* text, uint16_t reply, MessageReply answer, uint16_t style);
    // Moves the cascade back to the window's corner where that lies above or
    // left of it, remembers "Keep 1-1" and, pressed, ends the real-time hold
    // at 1 (EndRealTimeLock), else lets the compression back (PopRealTime);
    // tells the bridge it has closed (ui2game::MessageWindowClosed); then
    // calls the answer with the reply value and the answer byte, unless
    // the window is being closed with the game windows or the Interface at the
    // program's end (the game it asked about is ending).
    ~GameMessageWindow() override;
    GameMessageWindow(const GameMessageWindow&) = delete;
    GameMessageWindow& operator=(const GameMessageWindow&) = delete;

    // Esc has asked for the window's close (the base's, ahead of the queue:
    // answer 0); every event passes the global keys and goes to the window.
    int32_t WindowEvent(UI_MESSAGE* event) override;

    // Whether "Keep 1-1" is pressed now.
    bool KeepRealTime() const;

    // Where the next window opens, and the state the next "Keep 1-1" starts
    // in; ResetCascade puts both back to their start (100, 100, off).
    static int32_t CascadeX();
    static int32_t CascadeY();
    static bool KeepRealTimeRemembered();
    static void ResetCascade();

    uint8_t answerByte = 0;   // 1 yes, 0 no
    uint16_t reply;
    MessageReply answer;
    UI_TEXT_FIELD* textField = nullptr;
    UI_BUTTON* keepButton = nullptr;
    UI_BUTTON* yesButton = nullptr;   // "C~ontinue" or "~Yes"
    UI_BUTTON* noButton = nullptr;    // the question's "~No"; null otherwise

private:
    static int32_t OnAnswerButton(UI_WIDGET* object, UI_MESSAGE* event, int32_t code);
};

// WindowCalls::makeMessageWindow: a new message window, not yet on the
// desktop.
UI_WIDGET* MakeGameMessageWindow(const char* text, uint16_t reply, MessageReply answer, uint16_t style);
