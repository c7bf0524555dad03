// MissionNames.h: the two word lists a new mission's proposed name is drawn
// from (missnoun.txt and missadj.txt in the working directory), loaded with
// every Arena, and the proposal itself. The Create Mission window that shows
// the name is CreateMissionWindow.h's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The longest word a list keeps, in characters; longer words are cut.
constexpr size_t MISSION_WORD_LENGTH = 15;
// The most words a list keeps (its count is 16-bit); later words are left out.
constexpr size_t MISSION_WORDS_MAX = 0xFFFF;
// The proposal's buffer, in bytes with its end: a name holds at most 39
// characters.
constexpr size_t MISSION_NAME_BUFFER = 40;

// The word list files.
constexpr const char* MISSION_NOUN_FILE = "missnoun.txt";
constexpr const char* MISSION_ADJECTIVE_FILE = "missadj.txt";
// The one word of a list whose file is missing or holds no word.
constexpr const char* MISSION_NOUN_FALLBACK = "NOUN";
constexpr const char* MISSION_ADJECTIVE_FALLBACK = "ADJECTIVE";
// The proposal while either list is not loaded.
constexpr const char* MISSION_GENERIC_NAME = "GENERIC NAME";

// Loads both lists from the working directory, nouns first; a later call
// replaces them. Installed as the Arena's loader of the mission names.
void LoadMissionNameLists();
// The same from the files in folder (a path ending without a slash).
void LoadMissionNameListsFrom(const std::string& folder);
// Drops both lists: the state before the first load.
void ForgetMissionNameLists();

// The words of a list, in reverse file order; empty until loaded, never
// empty after.
const std::vector<std::string>& MissionNouns();
const std::vector<std::string>& MissionAdjectives();

// A random adjective, a blank and a random noun, cut to 39 characters: the
// noun is drawn first, then the adjective, each from the game's generator
// (gam2arena::Random) over its list's count. MISSION_GENERIC_NAME while a
// list is not loaded.
std::string ProposeMissionName();
