// ScenarioFile.h: scenario and saved-game files. One stream of sections
// written one after the other by the objects that own them: header, settings,
// map, weather, arena, navigator, notes, window layout. Loading replaces the
// world objects only when the whole file was read; saving replaces the target
// file only when every section was written.
#pragma once

#include <istream>

// Opens and loads the file at `path`; true when every section was read. On
// failure the world is as it was before the call and the opened-file path
// (world/OpenedFilePath.h) is emptied.
bool LoadScenarioFile(const char* path);

// Reads every section from `in` into new world objects; true when all were
// read. On failure the world is as it was before the call.
bool ScenarioLoader(std::istream& in);

// Writes every section of the running world to `path`; true when all were
// written and the file replaced. On failure the old file is kept.
bool SaveScenarioFile(const char* path);
