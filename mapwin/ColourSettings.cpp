// ColourSettings.cpp: the colour settings windows. Each window is a list of
// fields in the order of its item table; a field names the colour it shows
// and writes (a map colour entry, one column of a row of the framework's
// window colour table, or the screen's background) and, for rows that have
// no field of their own, the row that takes the same value. The opener puts
// the current indexes into a command and opens the table's item window; the
// callback writes the edited indexes back and asks for a redisplay.
#include "mapwin/ColourSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/CommandMessage.h"
#include "core/ResourceText.h"
#include "widgets/EventColourTables.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WIDGET.h"
#include "windows/ItemTableWindow.h"
#include "windows/MapColourTable.h"
#include "windows/PaletteFile.h"

namespace colour_settings {

// What a field shows and writes.
enum class Kind : uint8_t {
    MAP_BACKGROUND,   // a map colour entry, shown by its background; writes both
    MAP_FOREGROUND,   // a map colour entry, shown by its foreground; writes both
    ROW_FOREGROUND,   // the foreground of a window colour row
    ROW_BACKGROUND,   // the background of a window colour row
    SCREEN,           // the screen behind the windows: background shown, both written
};

constexpr int16_t NO_COPY = -1;

struct Field {
    Kind kind;
    int16_t index;    // the map entry or the window colour row
    int16_t copyTo;   // a second row that takes the same value, or NO_COPY
};

constexpr Field MapBg(int16_t entry) { return {Kind::MAP_BACKGROUND, entry, NO_COPY}; }
constexpr Field MapFg(int16_t entry) { return {Kind::MAP_FOREGROUND, entry, NO_COPY}; }
constexpr Field RowFg(int16_t row, int16_t copyTo = NO_COPY) { return {Kind::ROW_FOREGROUND, row, copyTo}; }
constexpr Field RowBg(int16_t row, int16_t copyTo = NO_COPY) { return {Kind::ROW_BACKGROUND, row, copyTo}; }
constexpr Field SCREEN_FIELD{Kind::SCREEN, 0, NO_COPY};

// Map colours: the layers, depths and heights, then the threat zones.
constexpr Field MAP_FIELDS[] = {
    MapBg(0),  MapBg(1),  MapBg(2),  MapBg(3),  MapBg(4),  MapBg(5),
    MapFg(10), MapFg(11), MapFg(12), MapFg(13), MapFg(14), MapFg(15), MapFg(16), MapFg(17), MapFg(18),
    MapFg(48), MapFg(49), MapFg(50), MapFg(51), MapFg(52), MapFg(53), MapFg(54), MapFg(55),
};

// Tactical colours: the four tracked unit icons, the nine marks, the four
// lost unit icons, then the thirteen rows of the right-hand block.
constexpr Field TACTICAL_FIELDS[] = {
    MapBg(6),  MapBg(7),  MapBg(8),  MapBg(9),
    MapBg(19), MapBg(20), MapBg(21), MapBg(22), MapBg(23), MapBg(24), MapBg(25), MapBg(47), MapBg(26),
    MapBg(33), MapBg(34), MapBg(35), MapBg(36),
    MapBg(37), MapBg(38), MapBg(43), MapBg(44), MapBg(45), MapBg(46), MapBg(40), MapBg(39), MapBg(41),
    MapBg(42), MapBg(27), MapBg(28), MapBg(29),
};

// Window colours: nine foregrounds from "Window Borders (Active)" on, then
// ten backgrounds from "Main Background" on. The active menu item row's
// values also go to row 10, the non-selectable one's to row 8.
constexpr Field WINDOW_FIELDS[] = {
    RowFg(21), RowFg(22), RowFg(0), RowFg(1), RowFg(4), RowFg(5), RowFg(7, 10), RowFg(11), RowFg(9, 8),
    SCREEN_FIELD,
    RowBg(21), RowBg(22), RowBg(0), RowBg(1), RowBg(4), RowBg(5), RowBg(7, 10), RowBg(11), RowBg(9, 8),
};

// Text colours: ten foregrounds from "Lists" on (static text's also goes to
// row 19), the three help entries, then the backgrounds of the first three
// and the last seven rows.
constexpr Field TEXT_FIELDS[] = {
    RowFg(13), RowFg(14), RowFg(20, 19), RowFg(15), RowFg(16), RowFg(17), RowFg(18), RowFg(23), RowFg(24), RowFg(32),
    MapFg(30), MapFg(31), MapFg(32),
    RowBg(12), RowBg(13), RowBg(14),
    RowBg(15), RowBg(16), RowBg(17), RowBg(18), RowBg(23), RowBg(24), RowBg(32),
};

// Weather colours: clouds, fog, rain and snow, then the nine sea states.
constexpr Field WEATHER_FIELDS[] = {
    MapBg(56), MapBg(57), MapBg(58), MapBg(59), MapBg(60), MapBg(61), MapBg(62),
    MapBg(63), MapBg(64), MapBg(65), MapBg(66), MapBg(67), MapBg(68), MapBg(69),
    MapBg(70), MapBg(71), MapBg(72), MapBg(73), MapBg(74), MapBg(75), MapBg(76),
};

struct ColourWindow {
    uint16_t table;            // the item table, also the command's code
    int32_t titleText;         // the title's resource text, or 0 for titleLiteral
    const char* titleLiteral;
    const Field* fields;
    size_t count;
    CommandRoutine apply;
};

template <size_t N>
constexpr ColourWindow Window(uint16_t table, int32_t titleText, const char* titleLiteral, const Field (&fields)[N],
                              CommandRoutine apply)
{
    return {table, titleText, titleLiteral, fields, N, apply};
}

// Where the windows open on the screen.
constexpr int32_t WINDOW_LEFT = 20;
constexpr int32_t WINDOW_TOP = 20;
constexpr int32_t LARGEST_INDEX = 255;

UI_COLOUR_ENTRY& RowColours(int16_t row)
{
    return UI_DEFAULT_COLOUR_TABLE[row].colours;
}

int16_t Shown(const Field& field)
{
    int32_t value = 0;
    switch (field.kind) {
    case Kind::MAP_BACKGROUND:
        value = MapColourTable[static_cast<size_t>(field.index)].background256;
        break;
    case Kind::MAP_FOREGROUND:
        value = MapColourTable[static_cast<size_t>(field.index)].foreground256;
        break;
    case Kind::ROW_FOREGROUND:
        value = RowColours(field.index).foreground256;
        break;
    case Kind::ROW_BACKGROUND:
        value = RowColours(field.index).background256;
        break;
    case Kind::SCREEN:
        value = ScreenColourRecord.background256;
        break;
    }
    return static_cast<int16_t>(value);
}

void Write(const Field& field, int32_t value)
{
    switch (field.kind) {
    case Kind::MAP_BACKGROUND:
    case Kind::MAP_FOREGROUND: {
        UI_COLOUR_ENTRY& entry = MapColourTable[static_cast<size_t>(field.index)];
        entry.foreground256 = entry.background256 = value;
        break;
    }
    case Kind::ROW_FOREGROUND:
        RowColours(field.index).foreground256 = value;
        if (field.copyTo != NO_COPY)
            RowColours(field.copyTo).foreground256 = value;
        break;
    case Kind::ROW_BACKGROUND:
        RowColours(field.index).background256 = value;
        if (field.copyTo != NO_COPY)
            RowColours(field.copyTo).background256 = value;
        break;
    case Kind::SCREEN:
        // The record the palette file keeps, and the display's own copy that
        // the screen is painted with.
        ScreenColourRecord.foreground256 = ScreenColourRecord.background256 = value;
        UI_FG_DISPLAY::backgroundColours.foreground256 = UI_FG_DISPLAY::backgroundColours.background256 = value;
        break;
    }
}

void Open(const ColourWindow& window)
{
    auto* command = new CommandMessage(window.table, 0, 0, 0, window.apply, nullptr);
    for (size_t i = 0; i < window.count; ++i)
        command->AddShort(Shown(window.fields[i]));
    const std::string title = window.titleText != 0 ? ResourceString(window.titleText) : window.titleLiteral;
    OpenItemTableWindowAt(title.c_str(), window.table, WINDOW_LEFT, WINDOW_TOP, command, 0);
}

void Apply(const ColourWindow& window, CommandMessage* command)
{
    if (command == nullptr)
        return;
    command->FirstArgument();
    // A value beyond the palette's 256 colours is taken as the nearest end.
    for (size_t i = 0; i < window.count; ++i)
        Write(window.fields[i], std::clamp<int32_t>(command->GetNextShort(), 0, LARGEST_INDEX));
    delete command;
    if (UI_WIDGET::inputManager != nullptr) {
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        UI_WIDGET::inputManager->Put(&redisplay, UI_PUT_AT_TAIL);
    }
}

}  // namespace colour_settings

namespace colour_settings {

const ColourWindow MAP_COLOURS = Window(5, 0x7B0077, nullptr, MAP_FIELDS, &ApplyMapColours);
const ColourWindow TACTICAL_COLOURS = Window(8, 0x7B0078, nullptr, TACTICAL_FIELDS, &ApplyTacticalColours);
const ColourWindow WINDOW_COLOURS = Window(7, 0x7B0079, nullptr, WINDOW_FIELDS, &ApplyWindowColours);
const ColourWindow TEXT_COLOURS = Window(9, 0x7B007A, nullptr, TEXT_FIELDS, &ApplyTextColours);
const ColourWindow WEATHER_COLOURS = Window(21, 0, "Modify Weather Colors", WEATHER_FIELDS, &ApplyWeatherColours);

}  // namespace colour_settings

void OpenMapColours() { colour_settings::Open(colour_settings::MAP_COLOURS); }
void OpenTacticalColours() { colour_settings::Open(colour_settings::TACTICAL_COLOURS); }
void OpenWindowColours() { colour_settings::Open(colour_settings::WINDOW_COLOURS); }
void OpenTextColours() { colour_settings::Open(colour_settings::TEXT_COLOURS); }
void OpenWeatherColours() { colour_settings::Open(colour_settings::WEATHER_COLOURS); }

void ApplyMapColours(CommandMessage* command) { colour_settings::Apply(colour_settings::MAP_COLOURS, command); }
void ApplyTacticalColours(CommandMessage* command) { colour_settings::Apply(colour_settings::TACTICAL_COLOURS, command); }
void ApplyWindowColours(CommandMessage* command) { colour_settings::Apply(colour_settings::WINDOW_COLOURS, command); }
void ApplyTextColours(CommandMessage* command) { colour_settings::Apply(colour_settings::TEXT_COLOURS, command); }
void ApplyWeatherColours(CommandMessage* command) { colour_settings::Apply(colour_settings::WEATHER_COLOURS, command); }
