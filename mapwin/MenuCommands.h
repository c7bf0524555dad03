// MenuCommands.h: what the main window's menu items do: MainMenuCommand, the
// one callback of every ordinary item and window-menu entry; the pause item's
// and the close-window item's callbacks; the confirmations of the commands
// that end or replace a game; and the settings they keep.
#pragma once

#include <cstdint>

class CommandMessage;
struct UI_MESSAGE;
class UI_WIDGET;

// Pointer tracking: 0 off, 1 on; the zoom and formation windows read it on
// each pointer move.
extern uint8_t gPointerTracking;
// The full path of the last save; empty until the game was saved.
extern char gSavePath[256];
// The path of the last palette file loaded: both palette dialogs start there.
extern char gPaletteFile[256];

// The framework's user functions: each acts on the selection code 1002 only.
int32_t MainMenuCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code);
int32_t PauseItemCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code);
int32_t CloseFrontWindowCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code);

// The directory the Scenario Selection window starts from.
void SetScenarioSelectionDir(const char* path);

// The confirmations' answers: each acts, then deletes the command.
void ConfirmResign(CommandMessage* command);
void ConfirmLoadNewGame(CommandMessage* command);
void ConfirmOpenGame(CommandMessage* command);
