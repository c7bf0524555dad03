// MapPrefs.cpp: the Map Preferences window. The opener puts one map window's
// settings into a command in the order of item table 4 and opens the table's
// item window; on "&Ok" the window hands the edited command back to
// ApplyMapPrefs, which writes the settings into the map window again. The
// command names its map window by window type, so a window closed while the
// preferences were open is simply passed over.
#include "mapwin/MapPrefs.h"

#include <cstring>
#include <iterator>

#include "bridge/InterfaceState.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapWindowAnswers.h"
#include "mapwin/Map_Window.h"
#include "widgets/UI_STRING_FIELD.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/Interface.h"
#include "windows/ItemTableWindow.h"
#include "windows/WindowLookup.h"

namespace map_prefs {

// The bits the window edits are cleared before the edits go in; every other
// bit (data blocks, paths, groups, the unused ones) is kept.
constexpr uint32_t KEPT_OPTIONS = 0xFE00FDA1;

constexpr uint16_t MAP_PREFERENCES_TABLE = 4;
constexpr const char* MAP_PREFERENCES_TITLE = "Map Preferences";
constexpr const char* NO_WINDOW_ERROR = "map_pref::Map_Prefs: no window";
constexpr const char* BAD_GRID_ERROR = "Map_Prefs:: lat lon increment is not valid";

// The title buffer: the text field edits at most this many characters.
constexpr size_t TITLE_CHARACTERS = 50;

// The items of the table in order, by the bit each stands for.
constexpr uint32_t LAYER_BITS[] = {MapOption::DEPTHS, MapOption::ELEVATIONS, MapOption::ICE_PACK_BORDERS,
                                   MapOption::POLAR_ICE, MapOption::BORDERS};
constexpr uint8_t GRID_CHOICES[] = {GRID_NONE, GRID_1_DEGREE, GRID_5_DEGREES, GRID_10_DEGREES};
constexpr uint32_t WEATHER_BITS[] = {0, MapOption::WIND_SEA_STATE, MapOption::CLOUD_COVER,
                                     MapOption::PRECIPITATION};
constexpr uint32_t ZONE_BITS[] = {MapOption::SURFACE_THREAT, MapOption::SUB_THREAT, MapOption::AIRCRAFT_THREAT,
                                  MapOption::GENERAL_EXCLUSION, MapOption::NEUTRAL};
// Unit-drawing option: anti-air, anti-surface, anti-submarine, air search,
// surface search, sonar, endurance.
constexpr uint32_t RANGE_BITS[] = {0x4, 0x1, 0x2, 0x10, 0x8, 0x20, 0x40};
constexpr uint32_t MISC_BITS[] = {MapOption::DATA_LINKS, MapOption::SONOBUOYS};

Map_Window* MapWindowOfType(uint16_t windowType)
{
    UI_WIDGET* found = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, windowType, found))
        return nullptr;
    return dynamic_cast<Map_Window*>(found);
}

void AddChecks(CommandMessage& command, uint32_t word, const uint32_t* bits, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        command.AddToggle((word & bits[i]) != 0 ? 1 : 0, 0);
}

uint32_t ReadChecks(CommandMessage& command, const uint32_t* bits, size_t count)
{
    uint32_t word = 0;
    for (size_t i = 0; i < count; ++i)
        if (command.GetNextChar() > 0)
            word |= bits[i];
    return word;
}

// The weather radio shown as chosen: the first of the three bits set, or
// "No Weather".
size_t ChosenWeather(uint32_t options)
{
    for (size_t i = 1; i < std::size(WEATHER_BITS); ++i)
        if ((options & WEATHER_BITS[i]) != 0)
            return i;
    return 0;
}

}  // namespace map_prefs

void OpenMapPreferences(uint16_t windowType)
{
    Map_Window* map = map_prefs::MapWindowOfType(windowType);
    if (map == nullptr) {
        FatalError(map_prefs::NO_WINDOW_ERROR);
        return;
    }
    const uint8_t grid = map->GetGridIncrement();
    size_t gridChoice = std::size(map_prefs::GRID_CHOICES);
    for (size_t i = 0; i < std::size(map_prefs::GRID_CHOICES); ++i)
        if (map_prefs::GRID_CHOICES[i] == grid)
            gridChoice = i;
    if (gridChoice == std::size(map_prefs::GRID_CHOICES)) {
        FatalError(map_prefs::BAD_GRID_ERROR);
        return;
    }

    auto* command = new CommandMessage(map_prefs::MAP_PREFERENCES_TABLE, windowType, 0, 0, &ApplyMapPrefs, nullptr);
    const uint32_t options = map->GetDisplayOptions();
    map_prefs::AddChecks(*command, options, map_prefs::LAYER_BITS, std::size(map_prefs::LAYER_BITS));
    for (size_t i = 0; i < std::size(map_prefs::GRID_CHOICES); ++i)
        command->AddChoice(i == gridChoice ? 1 : 0, 0);

    auto* title = new char[map_prefs::TITLE_CHARACTERS + 1]();
    const char* current = map->titleBar != nullptr ? map->titleBar->GetText() : nullptr;
    if (current != nullptr)
        std::strncpy(title, current, map_prefs::TITLE_CHARACTERS);
    command->AddText(title);

    const size_t weather = map_prefs::ChosenWeather(options);
    for (size_t i = 0; i < std::size(map_prefs::WEATHER_BITS); ++i)
        command->AddChoice(i == weather ? 1 : 0, 0);
    map_prefs::AddChecks(*command, options, map_prefs::ZONE_BITS, std::size(map_prefs::ZONE_BITS));
    map_prefs::AddChecks(*command, map->GetUnitDrawingOption(), map_prefs::RANGE_BITS,
                         std::size(map_prefs::RANGE_BITS));
    map_prefs::AddChecks(*command, options, map_prefs::MISC_BITS, std::size(map_prefs::MISC_BITS));

    ItemTableWindow* window =
        OpenItemTableWindow(map_prefs::MAP_PREFERENCES_TITLE, map_prefs::MAP_PREFERENCES_TABLE, command, 1);
    if (window == nullptr)
        return;
    // The table's field keeps one character less than its maximum (the
    // framework counts the terminator); the name may use the whole buffer,
    // which the command still holds.
    for (const ItemTableWindow::Item& item : window->Items())
        if (item.kind == ITEM_KIND_TEXT)
            static_cast<UI_STRING_FIELD*>(item.object)
                ->SetText(title, static_cast<int32_t>(map_prefs::TITLE_CHARACTERS) + 1);
}

void ApplyMapPrefs(CommandMessage* command)
{
    if (command == nullptr)
        return;
    Map_Window* map = map_prefs::MapWindowOfType(static_cast<uint16_t>(command->GetHeader()->param1));
    if (map == nullptr) {
        delete command;   // the map window went while the preferences were open
        return;
    }
    command->FirstArgument();
    uint32_t options = map->GetDisplayOptions() & map_prefs::KEPT_OPTIONS;
    options |= map_prefs::ReadChecks(*command, map_prefs::LAYER_BITS, std::size(map_prefs::LAYER_BITS));

    // The last grid choice on wins; none on keeps the increment.
    uint8_t grid = map->GetGridIncrement();
    for (uint8_t choice : map_prefs::GRID_CHOICES)
        if (command->GetNextChar() > 0)
            grid = choice;

    const auto* title = static_cast<const char*>(command->GetNextPointer());
    if (title != nullptr) {
        SetMapWindowTitle(map, title);
        if (Main_Window* const main = DesktopMainWindow())
            main->SetWindowMenuItemText(map->windowType, title);
    }

    options |= map_prefs::ReadChecks(*command, map_prefs::WEATHER_BITS, std::size(map_prefs::WEATHER_BITS));
    options |= map_prefs::ReadChecks(*command, map_prefs::ZONE_BITS, std::size(map_prefs::ZONE_BITS));
    const uint32_t ranges = map_prefs::ReadChecks(*command, map_prefs::RANGE_BITS, std::size(map_prefs::RANGE_BITS));
    options |= map_prefs::ReadChecks(*command, map_prefs::MISC_BITS, std::size(map_prefs::MISC_BITS));

    map->SetDisplayOptions(options);
    map->SetUnitDrawingOption(ranges);
    map->SetGridIncrement(grid);
    if (gCurrentZoneID != 0)
        gClearSelectionPending = 1;
    Interface::UpdateWindows(0);
    delete command;
}
