// AboutWindow.cpp: the About box: its four pages of credit lines, the
// version line, the "Beta Testers" button and the events that open the team
// pages.
#include "windows/AboutWindow.h"

#include <cstdio>
#include <iterator>

#include "core/ScenarioAdmin.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_LABEL.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"

// Builds the four-page About box and links its pages through queued events. The constructor places
// the frame, records its page in gAboutPage and lets AddPage put in the title, the lines and, on
// pages 0 and 2, the version line and the button. A press of that button reaches the static
// OnBetaTesters, which reads gAboutPage and puts a retyped copy of the event in the input queue.
// WindowEvent picks that event up and adds a further window for the team page. OpenAboutBox reuses
// a window that is already open.
int32_t gAboutPage = 0;

namespace about_window {


// Where the box stands: this far left of and above the screen's centre.
constexpr int32_t LEFT_OF_CENTRE = 312;
// Half of 624 and half of 414, each one pixel short of WIDTH and HEIGHT. On a 1024 by 768 screen
// the box starts at 512 - 312 = 200 and 384 - 207 = 177.
constexpr int32_t ABOVE_CENTRE = 207;

constexpr uint16_t FLAGS = UI_WINDOW_NO_SIZE | UI_WINDOW_NO_MOVE | UI_WINDOW_LOCK;
constexpr uint16_t TITLE_FLAGS = UI_FLAG_CENTRED | UI_FLAG_BORDER;

constexpr const char* BETA_TESTERS_TEXT = "Beta Testers";
constexpr uint16_t BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT;
constexpr int32_t BUTTON_CELLS = 25;

constexpr int32_t BUTTON_LIFT = 15;   // pixels between the button's line and the bottom, beyond a line

constexpr int32_t VERSION_BUFFER = 40;   // the version line with its terminator
constexpr const char* VERSION_PREFIX = "Version: ";
// Pages 0 and 1 space their lines at nine tenths of a character line.
constexpr double LINE_SCALE = 0.9;

constexpr const char* TITLES[AboutWindow::PAGES] = {"About Tessarn3", "About Tessarn3 Beta Testers",
                                                    "Tessarn II Development Team", "Tessarn II Beta Testers"};

// Line n stands on the row in OWN_CREDIT_ROWS[n], so the two tables must keep the same order;
// jumps in the rows, such as 3 to 6, make the gaps between groups.
constexpr const char* OWN_CREDITS[11] = {
    "Tessarn3, a simulation of naval and air warfare",
    "Simulation design: the Tessarn3 design team",
    "Programming: the Tessarn3 engine team",
    "Sensor and weapon modelling: the analysis team",
    "Platform database: the research team",
    "Maps and geography: the cartography team",
    "Interface and graphics: the interface team",
    "Sound and animation: the media team",
    "Scenario design: the scenario team",
    "Testing: the Tessarn3 test teams",
    "Documentation: the writing team",
};
// Rows of the lines on page 0, in scaled lines.
constexpr int32_t OWN_CREDIT_ROWS[11] = {1, 2, 3, 6, 7, 8, 9, 10, 13, 14, 15};

constexpr const char* OWN_TESTERS[18] = {
    "The Tessarn3 test teams",
    "(in no particular order)",
    "Test team, surface warfare",
    "Test team, subsurface warfare",
    "Test team, air warfare",
    "Test team, strike warfare",
    "Test team, electronic warfare",
    "Test team, amphibious operations",
    "Test team, logistics and replenishment",
    "Test team, scenario balance",
    "Test team, database accuracy",
    "Test team, user interface",
    "Test team, documentation",
    "Test team, performance",
    "Test team, installation and set-up",
    "Test team, tutorial and reference book",
    "Test team, long campaigns",
    "Our thanks to every tester.",
};

// Page 2's lines in the order they are made, at (column, row) in cells.
struct PlacedLine {
    int32_t column;
    int32_t row;
    const char* text;
};
constexpr PlacedLine EARLIER_CREDITS[23] = {
    {2, 1, "Tessarn II was made by:"},
    {42, 1, "Game design"},
    {42, 3, "Design team"},
    {42, 4, "Research team"},
    {57, 5, "Naval systems"},
    {57, 6, "Air systems"},
    {42, 7, "Programming"},
    {42, 8, "Engine team"},
    {7, 3, "Producer's office"},
    {2, 4, "Project management"},
    {2, 5, "Schedule and budget"},
    {2, 6, "Quality assurance"},
    {2, 7, "Test coordination"},
    {2, 8, "Compatibility testing"},
    {42, 9, "Interface team"},
    {42, 10, "Graphics team"},
    {42, 11, "Sound team"},
    {58, 12, "Music and effects"},
    {2, 10, "Documentation"},
    {2, 11, "Manual writers"},
    {2, 12, "Map makers"},
    {2, 13, "Scenario writers"},
    {20, 14, "With thanks to everyone who played it"},
};

constexpr const char* EARLIER_TESTERS[18] = {
    "The Tessarn II test teams",
    "Test team, convoy escort",
    "Test team, carrier operations",
    "Test team, mine warfare",
    "Test team, coastal operations",
    "Test team, anti-submarine patrols",
    "Test team, air defence",
    "Test team, long-range strike",
    "Test team, search and rescue",
    "Test team, weather and sea states",
    "Test team, sensors",
    "Test team, weapons",
    "Test team, doctrine",
    "Test team, scenario editor",
    "Test team, saved games",
    "Test team, manuals",
    "Test team, sound and video",
    "Our thanks to every tester.",
};

// AddPage counts pages 0, 1 and 3 with LINE_COUNTS while it indexes these arrays, so a table that
// changes size needs its count in the header changed with it. Page 2 is walked by the array's own
// length.
static_assert(std::size(OWN_CREDITS) == AboutWindow::LINE_COUNTS[0]);
static_assert(std::size(OWN_TESTERS) == AboutWindow::LINE_COUNTS[1]);
static_assert(std::size(EARLIER_CREDITS) == AboutWindow::LINE_COUNTS[2]);
static_assert(std::size(EARLIER_TESTERS) == AboutWindow::LINE_COUNTS[3]);

// page_ indexes TITLES without a further check, so an odd value is turned into a page that exists:
// 3 stays 3, while 4 and -1 both become 0.
int32_t ValidPage(int32_t page)
{
    return page >= 0 && page < AboutWindow::PAGES ? page : 0;
}

}  // namespace about_window

std::string AboutVersionText()
{
    // Without a scenario header object the program's own version stands.
    const ScenarioAdmin fallback;
    const ScenarioAdmin& admin = gAdmin != nullptr ? *gAdmin : fallback;
    char line[about_window::VERSION_BUFFER];
    std::snprintf(line, sizeof line, "%s%s", about_window::VERSION_PREFIX, admin.GetVersionText());
    return line;
}

AboutWindow::AboutWindow(int32_t page)
    : GameWindow(ScreenWidth() / 2 - about_window::LEFT_OF_CENTRE, ScreenHeight() / 2 - about_window::ABOVE_CENTRE, WIDTH, HEIGHT, 0,
                about_window::FLAGS),
      page_(about_window::ValidPage(page))
{
    status |= UI_STATUS_IN_PIXELS;
    const int32_t left = ScreenWidth() / 2 - about_window::LEFT_OF_CENTRE;
    const int32_t top = ScreenHeight() / 2 - about_window::ABOVE_CENTRE;
    // Right and bottom are inclusive, hence the - 1: from left 200 the right edge is 200 + 625 - 1
    // = 824. AddPage measures the button's place from this rectangle, so it has to be set before
    // that call.
    givenRect = UI_RECT{left, top, left + WIDTH - 1, top + HEIGHT - 1};
    screenRect = givenRect;
    gAboutPage = page_;

    Add(new UI_BORDER);
    Add(new UI_SYSTEM_BUTTON);
    windowType = WINDOW_ABOUT;
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    AddPage(cw, ch);
}

void AboutWindow::AddLine(int32_t x, int32_t y, const char* text)
{
    auto* label = new UI_LABEL(x, y, text, 0);
    label->status |= UI_STATUS_IN_PIXELS;
    Add(label);
}

// Lays out one page from the cell size. The button is made first for the two pages that have one,
// but page 0 adds it before its lines and page 2 after them. On pages 1 and 3 the pointer stays
// null and is not used.
void AboutWindow::AddPage(int32_t cw, int32_t ch)
{
    UI_BUTTON* button = nullptr;
    if (page_ == 0 || page_ == 2) {
        const int32_t width = about_window::BUTTON_CELLS * cw;
        // Only the rectangle's extent matters here, since places in the window count from its own
        // corner. With cells of 8 by 16 the button is 200 wide, starts at 312 - 100 = 212 and has
        // its top at 414 - 31 = 383.
        const int32_t buttonLeft = (givenRect.right - givenRect.left) / 2 - width / 2;
        const int32_t buttonTop = (givenRect.bottom - givenRect.top) - (ch + about_window::BUTTON_LIFT);
        button = new UI_BUTTON(buttonLeft, buttonTop, width, about_window::BETA_TESTERS_TEXT, about_window::BUTTON_FLAGS, UI_FLAG_CENTRED,
                               &AboutWindow::OnBetaTesters, 1);
        button->status |= UI_STATUS_IN_PIXELS;
    }
    const std::string version = AboutVersionText();
    // The scaled line of pages 0 and 1, and the line it came from again.
    const auto scaled = static_cast<int32_t>(ch * about_window::LINE_SCALE);
    // Both casts drop the fraction, so the way back need not reach ch again: a height of 16 gives
    // 14 scaled and 14 / 0.9 = 15 unscaled.
    const auto unscaled = static_cast<int32_t>(scaled / about_window::LINE_SCALE);

    Add(new UI_TITLE_BAR(about_window::TITLES[page_], about_window::TITLE_FLAGS));
    switch (page_) {
    case 0:
        Add(button);
        for (int32_t n = 0; n < LINE_COUNTS[0]; ++n)
            AddLine(4 * cw, about_window::OWN_CREDIT_ROWS[n] * scaled, about_window::OWN_CREDITS[n]);
        // Row 15 counted in the taller line lands below credit row 15: at a height of 16 that is
        // 225 against 210.
        AddLine(31 * cw, 15 * unscaled, version.c_str());
        break;
    case 1: {
        // A wider gap before the third and the fourth line.
        int32_t y = scaled / 2;
        for (int32_t n = 0; n < LINE_COUNTS[1]; ++n) {
            if (n > 0)
                y += n == 2 || n == 3 ? 2 * scaled : scaled;
            AddLine(12 * cw, y, about_window::OWN_TESTERS[n]);
        }
        break;
    }
    case 2:
        for (const about_window::PlacedLine& line : about_window::EARLIER_CREDITS)
            AddLine(line.column * cw, line.row * ch, line.text);
        AddLine(31 * cw, 16 * ch - ch / 2, version.c_str());
        Add(button);
        break;
    // Page 3, the one value left after ValidPage. Its lines use the full character height.
    default:
        for (int32_t n = 0; n < LINE_COUNTS[3]; ++n)
            AddLine(cw, n * ch, about_window::EARLIER_TESTERS[n]);
        break;
    }
}

EscKey AboutWindow::OnEsc(UI_MESSAGE& /*event*/)
{
    RequestClose(CloseOrder::AFTER_QUEUED);
    return EscKey::PASS_ON;
}

int32_t AboutWindow::WindowEvent(UI_MESSAGE* event)
{
    const int32_t filtered = FilterGlobalKeys(this, event);
    // The two About events end here; without a desktop their type is still returned, but no window
    // is made. The new window shows page 1 or 3, neither of which has a button, so the chain stops
    // there.
    if (filtered == EVENT_ABOUT_OLD_TESTERS || filtered == EVENT_ABOUT_TESTERS) {
        if (desktop != nullptr)
            desktop->Add(new AboutWindow(filtered == EVENT_ABOUT_OLD_TESTERS ? 3 : 1));
        return filtered;
    }
    return UI_WINDOW::Event(event);
}

int32_t AboutWindow::OnBetaTesters(UI_WIDGET* /*button*/, UI_MESSAGE* event, int32_t code)
{
    if (code != UI_CODE_SELECT)
        return 0;
    if (event != nullptr && inputManager != nullptr) {
        UI_MESSAGE copy = *event;
        copy.type = gAboutPage == 2 ? EVENT_ABOUT_OLD_TESTERS : EVENT_ABOUT_TESTERS;
        inputManager->Put(&copy, UI_PUT_AT_TAIL);
    }
    return UI_CODE_SELECT;
}

void OpenAboutBox(int32_t page)
{
    if (UI_WIDGET::desktop == nullptr)
        return;
    UI_WIDGET* open = nullptr;
    // The page asked for counts only when no About window is found; one that is open comes forward
    // with the page it already shows.
    if (FindWindowByType(UI_WIDGET::desktop, WINDOW_ABOUT, open) && open != nullptr) {
        UI_WIDGET::desktop->Add(open);
        return;
    }
    UI_WIDGET::desktop->Add(new AboutWindow(page));
}
