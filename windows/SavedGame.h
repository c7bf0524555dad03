// SavedGame.h: what the program knows of the current game's file: the full
// path of its last save, and the mark that the game has not been saved yet
// (the save name holding the SaveList pattern again), which every start of
// another game puts back so that the next Save asks for a name instead of
// writing over the earlier game's file.
#pragma once

#include <string>

// The full path of the last save; empty until the game was saved.
extern char gSavePath[256];

// The game just started has not been saved: the save name becomes the
// SaveList pattern (gIniSettings.saveName) and gSavePath is emptied.
void MarkGameUnsaved();
// True while the save name is still the SaveList pattern.
bool GameUnsaved();

// The folder where the save dialogs start, as a program path text: the
// folder of the last save (gSavePath) once the game has been saved; before
// that the saved game's own folder when the game was opened from one (a file
// with the full header); else the folder the program was started from, the
// working directory. Never the scenario folder of the data set, where a
// scenario opened from the Scenario Selection lies.
std::string SaveGameFolder();

// Opens and starts the game at path (ui2map::StartScenario with mode); a game
// that started is marked not yet saved. A game that did not start leaves the
// save name and path as they were. Answers whether it started.
bool StartUnsavedGame(const char* path, int mode);
