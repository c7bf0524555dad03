// ScenarioFile.h: scenario and saved-game files. One stream of sections
// written one after the other by the objects that own them: header, settings,
// map, weather, arena, navigator, notes, window layout. Loading replaces the
// world objects only when the whole file was read; saving replaces the target
// file only when every section was written.
//
// File layout, little-endian, sections back to back without markers:
//   header        ScenarioAdmin::WriteHeader (its flag byte: 0 a saved game,
//                 1 a scenario whose side is still to be chosen)
//   settings      u16 RealismLevel, u16 ExecutiveOfficerAssistance,
//                 u8 symbol set (1 or 2)            only with a full header
//   map           Map::Save / Map::Create_Map
//   weather       Environment::Save / Load
//   arena         Arena::Save / Load
//   navigator     Navigator::Save / Load
//   notes         the launch-list text record        only with a full header
//   window layout Scen2ui::SaveWindowLayout / LoadWindowLayout
//
// On loading, RealismLevel and the symbol set come from the file; the
// ExecutiveOfficerAssistance word is read and passed over (the INI's stays).
// A file without the settings block puts the player's chosen RealismLevel
// back in force (DetectionOptions::GetChosenRealismLevel), so that the word
// of a saved game opened before does not carry into it.
// The path of the file being opened is the opened-file path
// (world/OpenedFilePath.h), emptied when a load fails.
#pragma once

#include <istream>
#include <memory>
#include <streambuf>
#include <string>

// Opens and loads the file at `path`; true when every section was read. On
// failure the world is as it was before the call, the opened-file path
// (world/OpenedFilePath.h) is emptied and the cause is noted (as below).
bool LoadScenarioFile(const char* path);

// Reads every section from `in` into new world objects; true when all were
// read. On failure the world is as it was before the call, the error box
// holds the loader's text and, on the next line, the file (shownPath, when
// given, and ": ") and the cause, which is also
// noted (core/FailureCause.h): "the <section> section (from byte N) was
// refused: <why>", why being the path of a data file that did not open with
// the system's text, a record the scenario needs that its data set lacks, or
// the first report raised in the section (the record refused).
bool ScenarioLoader(std::istream& in, const std::string& shownPath = "");

// Writes every section of the running world to `path`; true when all were
// written and the file replaced. On failure the old file is kept, the
// temporary file is removed, the game goes on, and the cause is noted
// (core/FailureCause.h) and shown on the error box's second line: the file
// that failed with the system's text (a full disk), or the section that
// could not be written. A record's Save that meets a failed stream notes its
// own text and never ends the program.
//
// The program saves games (full header, settings and notes). The scenario
// form, written by the scenario builder alone, has the short header and
// neither settings block nor notes: opened, it asks the player for a side.
enum class ScenarioFileForm { SAVED_GAME, SCENARIO };
bool SaveScenarioFile(const char* path, ScenarioFileForm form = ScenarioFileForm::SAVED_GAME);

// Tests: while a filter is set, a save writes its sections through the
// buffer the filter answers for the temporary file's buffer, which passes
// them on (or fails a write, as a full disk does); null, the state at
// start, writes them to the file directly. Answers the filter set before.
using SaveStreamFilter = std::unique_ptr<std::streambuf> (*)(std::streambuf& file);
SaveStreamFilter SetSaveStreamFilter(SaveStreamFilter filter);

// The name of the temporary file a save of `path` writes before it replaces
// the file, beside it: the name with a dot before it and ".saving" after it
// ("saves/game.sav" -> "saves/.game.sav.saving").
std::string ScenarioSaveTemporary(const char* path);
