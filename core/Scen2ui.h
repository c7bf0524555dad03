// Scen2ui.h: the bridge through which the windows and the after-action log
// read the scenario header object gAdmin, the callers of the hooks through
// which the scenario file reaches what the windows keep in it (the map symbol
// set, the launch-list text and the window layout; the hooks are members of
// CoreCalls, core/CoreCalls.h), and the file dialogs' path splitter. Closing
// the game windows is bridge/WindowCalls.h.
//
// Every header accessor tests gAdmin first: without it, the fatal error
// "Scen2ui::<name> : gAdmin is NULL" (GetScenarioName's text is
// "Scen2ui::GetScenarioName : gAdmin is NULL"), and when that returns a
// getter answers null (false) and a setter does nothing. The texts live in
// ScenarioAdmin's bounded buffers, always terminated: a setter cuts a longer
// text to the buffer (name 36 bytes, description 4095, scratch file 255).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Scen2ui {

// The name of the current scenario, "" before one is loaded.
const char* GetScenarioName();
// Copies the name; null is taken as "".
void SetScenarioName(const char* name);
// The description of the current scenario.
const char* GetScenarioDescription();
void SetScenarioDescription(const char* text);
// The name and description the last LoadTempScenarioData read.
const char* GetTempScenarioName();
const char* GetTempScenarioDescription();
// Reads the header of the scenario or saved game at path (a program path
// text) into the temporary name and description, for the scenario chooser
// to show a file before it is opened. A file that cannot be opened, or whose
// header is damaged, leaves the temporary texts as they were, answers false
// and is reported in one error box in the player's words: OPEN_FAILED_TEXT,
// the path as shown (platform::ShownPath), then why: MISSING_TEXT,
// UNREADABLE_TEXT or NOT_A_GAME_TEXT.
bool LoadTempScenarioData(const char* path);
constexpr const char* OPEN_FAILED_TEXT = "Could not open ";
constexpr const char* MISSING_TEXT = ": there is no such file.";
constexpr const char* UNREADABLE_TEXT = ": the file may not be read.";
constexpr const char* NOT_A_GAME_TEXT = ": it is not a scenario or saved game, or it is damaged.";
// Whether a scenario is loaded: its name is not empty.
bool IsScenarioLoaded();
// The map scratch file name.
const char* GetMapScratchFile();
void SetMapScratchFile(const char* fileName);

// Splits a file dialog's path at its last separator ('\' or '/', the file
// dialog's own) into the file name and the directory with its closing
// separator; the path itself is cut just after that separator. A path whose
// last name holds no '.' answers false and changes nothing. Without a
// separator, or with the only one in front ("\a.sav", "/a.sav"), the whole
// path is the name and the directory is empty; the path stays whole.
bool SplitPath(std::string& path, std::string& name, std::string& dir);

// The map symbol set: the scenario loader hands over the set stored in the
// file (1 or 2; any other value changes nothing); the saver writes the set
// in force.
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
