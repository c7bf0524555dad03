// NameHomes.h: the checker that keeps the map mode numbers, the window type
// numbers, the key codes and the menu command numbers in one header each
// (bridge/MapMode.h, bridge/WindowTypes.h, widgets/KeyTranslation.h,
// mapwin/MenuCommands.h). It scans the sources of the
// layer folders and of tests, bench, fuzz and tools for a second definition
// of a mode or a window type, the program's own sources for a mode or a
// window type written as a bare number or a key code defined outside its
// header, and the key code header for one code under two names.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace homes {

constexpr const char* HOME_OF_MAP_MODES = "bridge/MapMode.h";
constexpr const char* HOME_OF_WINDOW_TYPES = "bridge/WindowTypes.h";
constexpr const char* HOME_OF_KEY_CODES = "widgets/KeyTranslation.h";
constexpr const char* HOME_OF_MENU_COMMANDS = "mapwin/MenuCommands.h";

// One stray: the file relative to the tree's root, its 1-based line and what
// is wrong there.
struct Stray {
    std::string file;
    int line = 0;
    std::string what;
};

// Every stray in the tree at root, whose layer folders are the list given
// (lowest first, as the top-level CMakeLists.txt orders them):
// - a MAP_MODE_ name defined anywhere but the map mode home;
// - a MODE_ constant given a number in a file that reads gMapMode;
// - in a layer folder, gMapMode set or compared to a bare number, or a bare
//   number as a case of a switch on it;
// - a window type name of the home defined again elsewhere, or a constant
//   given one of the home's numbers elsewhere and used as a window type
//   (assigned to or compared with windowType, or looked for by
//   FindWindowByType, HasWindowOfType or findWindowByType); a test's own
//   zoom or formation window type, dealt from a range, is no second name;
// - in a layer folder, a window type other than 0 written as a bare number
//   in those places;
// - in the window type home, one number under two names (an alias names the
//   other name, not the number);
// - in widgets or a layer folder above it, a KEY_ or _KEY_CODE constant
//   defined anywhere but the key code home, and a constant of another name
//   written in hex whose value is one of the home's codes;
// - in the key code home, one code under two names, or a name that stands
//   for another;
// - the menu commands' namespace MenuCommand opened outside the menu command
//   home, one menu command number under two names in it, and a constant
//   named as a command (CMD_ first or _COMMAND last) given one of its
//   numbers anywhere else.
// Comments and string literals are skipped. Files are visited in path order.
std::vector<Stray> FindStrays(const std::filesystem::path& root, const std::vector<std::string>& layers);

// "mapwin/Zoomwin.h:159: MAP_MODE_ZOOM_RECTANGLE is defined outside bridge/MapMode.h"
std::string Describe(const Stray& stray);

}  // namespace homes
