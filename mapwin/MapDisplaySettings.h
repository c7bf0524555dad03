// MapDisplaySettings.h: the three display settings every map window carries
// (display options, unit-drawing option, grid increment): the meaning of each
// display option bit, the valid grid increments, the start values the INI
// file gives. (The selection clear that applying the Map Preferences asks
// for is MapInteraction.h's.) The unit-drawing option's bits are
// the range rings of the bridge's unit drawing (RangeRing in
// bridge/MapUnitDrawing.h); the colour tables are MapColourTable
// (windows/MapColourTable.h) and the framework's UI_DEFAULT_COLOUR_TABLE.
#pragma once

#include <cstdint>

// Display option bits. The names in quotes are the labels of the Map
// Preferences window.
namespace MapOption {
constexpr uint32_t DEFAULT_BIT = 0x1;            // set in the default value; kept, never read here
constexpr uint32_t BORDERS = 0x2;                // "National Borders"
constexpr uint32_t ICE_PACK_BORDERS = 0x4;       // "Ice Pack Borders"
constexpr uint32_t ELEVATIONS = 0x8;             // "Land Elevations"
constexpr uint32_t DEPTHS = 0x10;                // "Water Depths"
constexpr uint32_t ALL_DATA_BLOCKS = 0x20;       // data blocks of every unit
constexpr uint32_t POLAR_ICE = 0x40;             // "Polar Ice Data"
constexpr uint32_t ALL_PATHS = 0x80;             // paths of every unit
constexpr uint32_t GROUPS = 0x100;               // groups shown and picked instead of their units
constexpr uint32_t SONOBUOYS = 0x200;            // "Show Sonobuoys": drawn and selectable
constexpr uint32_t CURRENT_DATA_BLOCK = 0x400;   // data block of the current object only
constexpr uint32_t CURRENT_PATH = 0x800;         // path of the current object only
constexpr uint32_t START_BIT = 0x8000;           // set at every start; kept, never read here
constexpr uint32_t DATA_LINKS = 0x10000;         // "Show Data Links"
constexpr uint32_t WIND_SEA_STATE = 0x20000;     // weather "Wind/Sea State"
constexpr uint32_t CLOUD_COVER = 0x40000;        // weather "Cloud Cover"
constexpr uint32_t PRECIPITATION = 0x80000;      // weather "Precipitation"
constexpr uint32_t SURFACE_THREAT = 0x100000;    // zones "Surface Threat"
constexpr uint32_t SUB_THREAT = 0x200000;        // zones "Sub Threat"
constexpr uint32_t AIRCRAFT_THREAT = 0x400000;   // zones "Aircraft Threat"
constexpr uint32_t GENERAL_EXCLUSION = 0x800000; // zones "General Exclusion"
constexpr uint32_t NEUTRAL = 0x1000000;          // zones "Neutral"

// At most one weather bit is set; none is "No Weather".
constexpr uint32_t WEATHER = WIND_SEA_STATE | CLOUD_COVER | PRECIPITATION;
// The two three-way choices (all, current object only, none).
constexpr uint32_t DATA_BLOCKS = ALL_DATA_BLOCKS | CURRENT_DATA_BLOCK;
constexpr uint32_t PATHS = ALL_PATHS | CURRENT_PATH;

// The INI value when MapPreferences is missing, and the bits ORed into it at
// every start: all paths, the current path, the start bit and data links.
constexpr uint32_t MISSING_PREFERENCES = 0x7;
constexpr uint32_t ALWAYS_AT_START = 0x18880;
}  // namespace MapOption

// Grid increments: latitude/longitude lines every 1, 5 or 10 degrees, or none.
constexpr uint8_t GRID_NONE = 0;
constexpr uint8_t GRID_1_DEGREE = 1;
constexpr uint8_t GRID_5_DEGREES = 5;
constexpr uint8_t GRID_10_DEGREES = 10;

// The increment itself when it is 0, 1, 5 or 10; any other value is 0. A
// value the INI file or a window record holds is taken through this wherever
// it enters a map window, so that no window keeps an increment the Map
// Preferences window cannot show.
uint8_t ValidGridIncrement(uint8_t increment);

// The start values of a map window made from the INI file: MapPreferences
// with MapOption::ALWAYS_AT_START ORed in, and LatLonIncrement made valid.
// The unit-drawing option starts at 0.
uint32_t StartDisplayOptions();
uint8_t StartGridIncrement();
