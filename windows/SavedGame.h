// SavedGame.h: what the program knows of the current game's file: the full
// path of its last save, and the mark that the game has not been saved yet
// (the save name holding the SaveList pattern again), which every start of
// another game puts back so that the next Save asks for a name instead of
// writing over the earlier game's file.
#pragma once

// The full path of the last save; empty until the game was saved.
extern char gSavePath[256];

// The game just started has not been saved: the save name becomes the
// SaveList pattern (gIniSettings.saveName) and gSavePath is emptied.
void MarkGameUnsaved();
// True while the save name is still the SaveList pattern.
bool GameUnsaved();

// Opens and starts the game at path (ui2map::StartScenario with mode); a game
// that started is marked not yet saved. A game that did not start leaves the
// save name and path as they were. Answers whether it started.
bool StartUnsavedGame(const char* path, int mode);
