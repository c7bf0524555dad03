// Scen2ui.h: the bridge through which the windows and the after-action log
// read the scenario header object gAdmin, and the hooks through which the
// scenario file reaches what the windows keep in it: the map symbol set, the
// launch-list text and the window layout. Every header accessor tests gAdmin
// first.
#pragma once

#include <cstdint>
#include <iosfwd>

namespace Scen2ui {

// The name of the current scenario, "" before one is loaded. Without gAdmin:
// fatal error "Scen2ui::GetScenarioName : gAdmin is NULL", and null when that
// returns.
const char* GetScenarioName();

// What the windows install (a null member keeps the stand-in named with it).
struct Hooks {
    // Switches the map symbol set (1 or 2; 0 does nothing). Stand-in: the set
    // is only recorded as the one in force.
    void (*loadSymbolSet)(uint8_t set) = nullptr;
    // The set in force, 0 while none is loaded. Stand-in: the recorded set.
    uint8_t (*symbolSet)() = nullptr;
    // The window layout section: the open windows' records, then the end
    // marker. Stand-ins: the section of no window, the end marker alone.
    bool (*saveWindowLayout)(std::ostream& out) = nullptr;
    bool (*loadWindowLayout)(std::istream& in) = nullptr;
};
// Installs the hooks; returns the ones they replace.
Hooks SetHooks(const Hooks& hooks);

// The map symbol set: the scenario loader hands over the set stored in the
// file; the saver writes the set in force.
void LoadSymbolSet(uint16_t set);
uint8_t GetSymbolSet();

// The launch-list text record (LaunchListText::Load and Save).
bool LoadOrderOfBattle(std::istream& in);
bool SaveOrderOfBattle(std::ostream& out);

// Bytes of the window layout section's end marker (four 32-bit zeros).
constexpr int LAYOUT_END_SIZE = 16;

// The window layout section. Without installed windows the saver writes the
// end marker alone and the loader reads it whole: a marker cut short, or any
// window record (nothing here could open its window or skip its bytes), fails
// the stream and answers false.
bool LoadWindowLayout(std::istream& in);
bool SaveWindowLayout(std::ostream& out);

} // namespace Scen2ui
