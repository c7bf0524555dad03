// AboutWindow.h: AboutWindow, the framed About box with one of four pages of
// fixed text: the program's credits with its version (page 0), its test team
// (1), the credits of the earlier game with the version (2) and that game's
// test team (3). Pages 0 and 2 carry a "Beta Testers" button that opens the
// matching team page in a further About window. OpenAboutBox is the menu's
// opener.
#pragma once

#include <cstdint>
#include <string>

#include "windows/GameWindow.h"

// The events the "Beta Testers" button puts: open the earlier game's test
// team (page 3), or the program's own (page 1).
constexpr int32_t EVENT_ABOUT_OLD_TESTERS = 10005;
constexpr int32_t EVENT_ABOUT_TESTERS = 10006;

// The page of the About window built last (every constructor stores its
// page here; the "Beta Testers" button reads it). 0 until one is built.
extern int32_t gAboutPage;

class AboutWindow : public GameWindow {
public:
    static constexpr int32_t WIDTH = 625;    // pixels
    static constexpr int32_t HEIGHT = 415;
    static constexpr int32_t PAGES = 4;
    // The credit lines of each page, the version line not counted.
    static constexpr int32_t LINE_COUNTS[PAGES] = {11, 18, 23, 18};

    // The window of page 0 to 3 (any other page counts as 0), centred on the
    // screen as if 624 by 414, with border, system button, title, the page's
    // lines, on pages 0 and 2 the version line ("Version: " and the
    // program's version) and the "Beta Testers" button; window type 14.
    explicit AboutWindow(int32_t page);
    ~AboutWindow() override = default;
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // Every event passes the global keys; EVENT_ABOUT_OLD_TESTERS adds an
    // About window of page 3 to the desktop, EVENT_ABOUT_TESTERS one of page
    // 1, each answering its event's type; the rest goes to the window.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Unlike most windows, the About window's Esc close waits behind what is
    // already queued (at its tail); the key goes on.
    EscKey OnEsc(UI_MESSAGE& event) override;

    // The "Beta Testers" button's user function: on UI_CODE_SELECT it puts
    // the event copy, retyped EVENT_ABOUT_OLD_TESTERS while gAboutPage is 2
    // and EVENT_ABOUT_TESTERS otherwise, at the tail of the queue and answers
    // UI_CODE_SELECT; any other code answers 0 and does nothing.
    static int32_t OnBetaTesters(UI_WIDGET* button, UI_MESSAGE* event, int32_t code);

    int32_t Page() const { return page_; }

private:
    void AddPage(int32_t cw, int32_t ch);
    void AddLine(int32_t x, int32_t y, const char* text);

    int32_t page_;
};

// The text of the version line: "Version: " and the program's version, at
// most 39 characters.
std::string AboutVersionText();

// The About command: an About window already open comes to the front (the
// front one of them); otherwise one of page (0 to 3) is added. Nothing
// without a desktop.
void OpenAboutBox(int32_t page);
