// OrderOfBattleWindow.h: OrderOfBattleWindow, the window that shows the
// scenario's order of battle, the launch-list text (core/LaunchListText.h)
// in place, its layout builder (type 22) and the open-or-raise routine of the
// Order of Battle command.
#pragma once

#include <cstdint>
#include <string>

#include "windows/GameWindow.h"

class UI_TEXT_FIELD;
struct LayoutRecord;

// The reference book's topic that F11 opens.
constexpr const char* ORDER_OF_BATTLE_BOOK_TOPIC = "Order of Battle";

class OrderOfBattleWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 475;    // pixels
    static constexpr int32_t HEIGHT = 250;

    // At (screen width / 4, screen height / 4 - 62), 475 x 250, of window
    // type 22, with a text field over the order-of-battle text. The caller
    // adds it to the desktop.
    OrderOfBattleWindow();
    ~OrderOfBattleWindow() override = default;
    OrderOfBattleWindow(const OrderOfBattleWindow&) = delete;
    OrderOfBattleWindow& operator=(const OrderOfBattleWindow&) = delete;

    // A text set since the field last took it (a side chosen while the
    // window stands open) is laid out afresh first (ShowLaunchList), so that
    // every line of it can be reached. F11 opens the reference book at
    // "Order of Battle", the window kept; every event then passes the global
    // keys and goes to the window's own handling.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc, after the text is brought up to date as for every event, asks for
    // the window's close (at the head of the input queue); the key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    UI_TEXT_FIELD* TextField() const { return field_; }

private:
    // Lays the launch list text out afresh when it changed since the field
    // last took it.
    void ShowLaunchList();

    UI_TEXT_FIELD* field_ = nullptr;   // a child of the window
    // The text as the field last laid it out: the field keeps the lengths
    // of its lines and of the whole text, which a new text in place leaves
    // behind.
    std::string shownText_;
};

// The Order of Battle command: with a scenario loaded, brings the window of
// type 22 to the front or opens a new one; nothing otherwise.
void OpenOrderOfBattleCommand();

// The window of a type-22 record of the window layout section, not yet on
// the desktop: placed at the record's rectangle.
UI_WINDOW* BuildOrderOfBattleWindow(const LayoutRecord& record);
