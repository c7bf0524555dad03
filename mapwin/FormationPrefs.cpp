// FormationPrefs.cpp: the formation window's preferences dialog. The opener
// puts the window's three flag words into a command as 21 check boxes in the
// order of item table 34; on "&Ok" the dialog hands the command back to
// ApplyFormationPreferences. The command names its window by window type, so
// a window closed while the dialog was open is passed over.
#include "mapwin/FormationPrefs.h"

#include "core/CommandMessage.h"
#include "mapwin/Form_Window.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"

namespace formation_prefs {

// The display option bits the dialog rebuilds; the rest are kept.
constexpr uint32_t KEPT_OPTIONS = 0xFE01FF80;

}  // namespace formation_prefs

namespace formation_prefs {

constexpr const char* FORMATION_PREFERENCES_TITLE = "Formation Window Preferences";

// Bits of mShowFlags no box stands for: they always end set.
constexpr uint16_t ALL_SHOWN = 0xFFFF;

// Which flag word a box edits.
enum class Word : uint8_t { DISPLAY, SHOW, RANGE };

struct Box {
    Word word;
    uint32_t bit;
};

// The check boxes in table order.
constexpr Box BOXES[] = {
    {Word::DISPLAY, 0x1},   // Land Boundaries
    {Word::DISPLAY, 0x2},   // Borders
    {Word::SHOW, 0x1},      // Range Rings
    {Word::SHOW, 0x2},      // Reference Lines
    {Word::SHOW, 0x4},      // Threat Axes
    {Word::SHOW, 0x8},      // Threat Axes Labels
    {Word::SHOW, 0x20},     // Current Station
    {Word::SHOW, 0x40},     // Sprint Stations
    {Word::SHOW, 0x80},     // Cruise Stations
    {Word::SHOW, 0x100},    // CAP Stations
    {Word::SHOW, 0x200},    // Random Stations
    {Word::RANGE, 0x4},     // weapon ranges AAW
    {Word::RANGE, 0x1},     // ASuW
    {Word::RANGE, 0x2},     // ASW
    {Word::RANGE, 0x10},    // sensor ranges AS
    {Word::RANGE, 0x8},     // SS
    {Word::RANGE, 0x20},    // ASW
    {Word::SHOW, 0x400},    // Heli Sonar Sta.
    {Word::SHOW, 0x800},    // AEW Stations
    {Word::SHOW, 0x1000},   // Sonobuoy Stations
    {Word::SHOW, 0x2000},   // Anti-Ship Stations
};

// The formation window of that type among the desktop's windows, or null.
Form_Window* FormationWindowOfType(uint16_t windowType)
{
    if (UI_WIDGET::desktop == nullptr || windowType < WINDOW_FORMATION_FIRST || windowType > WINDOW_FORMATION_LAST)
        return nullptr;
    for (UI_WIDGET* w = UI_WIDGET::desktop->First(); w != nullptr; w = static_cast<UI_WIDGET*>(w->next))
        if (w->windowType == windowType)
            if (auto* formation = dynamic_cast<Form_Window*>(w))
                return formation;
    return nullptr;
}

uint32_t WordOf(const Form_Window& window, Word word)
{
    switch (word) {
    case Word::DISPLAY:
        return window.GetDisplayOptions();
    case Word::SHOW:
        return window.mShowFlags;
    case Word::RANGE:
        return window.GetUnitDrawingOption();
    }
    return 0;
}

}  // namespace formation_prefs

void OpenFormationPreferencesFor(uint16_t windowType)
{
    const Form_Window* window = formation_prefs::FormationWindowOfType(windowType);
    if (window == nullptr)
        return;
    auto* command = new CommandMessage(FORMATION_PREFERENCES_TABLE, windowType, 0, 0, &ApplyFormationPreferences,
                                       nullptr);
    for (const formation_prefs::Box& box : formation_prefs::BOXES)
        command->AddToggle((formation_prefs::WordOf(*window, box.word) & box.bit) != 0 ? 1 : 0, 0);
    OpenItemTableWindow(formation_prefs::FORMATION_PREFERENCES_TITLE, FORMATION_PREFERENCES_TABLE, command, 1);
}

void ApplyFormationPreferences(CommandMessage* command)
{
    if (command == nullptr)
        return;
    Form_Window* window = formation_prefs::FormationWindowOfType(static_cast<uint16_t>(command->GetHeader()->param1));
    if (window != nullptr) {
        command->FirstArgument();
        uint32_t display = window->GetDisplayOptions() & formation_prefs::KEPT_OPTIONS;
        uint32_t show = formation_prefs::ALL_SHOWN;
        uint32_t ranges = 0;
        for (const formation_prefs::Box& box : formation_prefs::BOXES) {
            const bool ticked = command->GetNextChar() > 0;
            switch (box.word) {
            case formation_prefs::Word::DISPLAY:
                display |= ticked ? box.bit : 0;
                break;
            case formation_prefs::Word::SHOW:
                show &= ticked ? ~0u : ~box.bit;
                break;
            case formation_prefs::Word::RANGE:
                ranges |= ticked ? box.bit : 0;
                break;
            }
        }
        window->SetDisplayOptions(display);
        window->mShowFlags = static_cast<uint16_t>(show);
        window->SetUnitDrawingOption(ranges);
        Interface::UpdateWindows(0);
    }
    delete command;
}
