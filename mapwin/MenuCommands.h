// MenuCommands.h: what the main window's menu items do: MainMenuCommand, the
// one callback of every ordinary item and window-menu entry; the pause item's
// and the close-window item's callbacks; the confirmations of the commands
// that end or replace a game; and the settings they keep.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Seam.h"
#include "windows/SavedGame.h"

class CommandMessage;
struct UI_MESSAGE;
class UI_WIDGET;
class UI_WINDOW;

// Pointer tracking: 0 off, 1 on; the zoom and formation windows read it on
// each pointer move.
extern uint8_t gPointerTracking;
// The animations switch (non-zero: on), reached through this pointer; null
// means the Interface's own (gInterface->animations).
extern uint8_t* gAnimations;
// gSavePath, the full path of the last save, is SavedGame.h's.
// The path of the last palette file loaded: both palette dialogs start there.
extern char gPaletteFile[256];

// The command values of the menu items, named here and nowhere else: the
// menus (MainMenuRows.cpp) and MainMenuCommand read them.
namespace MenuCommand {
constexpr int32_t SAVE_AS = 0x3E8;
constexpr int32_t OPEN_GAME = 0x3E9;
constexpr int32_t SAVE = 0x3EA;
constexpr int32_t POINTER_TRACKING = 0x3EC;
constexpr int32_t CLOCK = 0x3EF;
constexpr int32_t LOAD_PALETTE = 0x3F0;
constexpr int32_t WINDOW_ENTRY = 0x3F2;
constexpr int32_t MESSAGE_LOG = 0x3F3;
constexpr int32_t SYMBOL_SET_2 = 0x3F4;
constexpr int32_t SYMBOL_SET_1 = 0x3F5;
constexpr int32_t SCREENSHOT = 0x3F6;
constexpr int32_t DEFAULT_PALETTE = 0x3F7;
constexpr int32_t SCENARIO_DESCRIPTION = 0x3F8;
constexpr int32_t DATABASE = 0x3F9;
constexpr int32_t FOCUS_UNIT = 0x3FE;
constexpr int32_t GAME_OPTIONS = 0x400;
constexpr int32_t UNIT_STATUS = 0x402;
constexpr int32_t CREDITS = 0x403;
constexpr int32_t LOAD_NEW_GAME = 0x404;
constexpr int32_t SYMBOL_LEGEND = 0x406;
constexpr int32_t WAYPOINT_ORDERS = 0x407;
constexpr int32_t SIDE_ORDERS = 0x408;
constexpr int32_t EXIT = 0x409;
constexpr int32_t RESIGN = 0x40A;
constexpr int32_t CREATE_MISSION = 0x40B;
constexpr int32_t EDIT_MISSIONS = 0x40C;
constexpr int32_t ADD_REFERENCE_POINT = 0x40D;
constexpr int32_t MOVE_REFERENCE_POINT = 0x40E;
constexpr int32_t DELETE_REFERENCE_POINT = 0x40F;
constexpr int32_t TUTORIAL = 0x411;
constexpr int32_t MAP_COLOUR_LEGEND = 0x412;
constexpr int32_t TACTICAL_COLOUR_LEGEND = 0x413;
constexpr int32_t WEATHER_COLOUR_LEGEND = 0x415;
constexpr int32_t ORDER_OF_BATTLE = 0x419;
constexpr int32_t ABOUT = 0x420;
constexpr int32_t ATTACK_TARGETS = 0x421;
constexpr int32_t REPLENISH = 0x422;
constexpr int32_t MAP_COLOURS = 5;
constexpr int32_t TIME_COMPRESSION = 6;
constexpr int32_t WINDOW_COLOURS = 7;
constexpr int32_t TACTICAL_COLOURS = 8;
constexpr int32_t TEXT_COLOURS = 9;
constexpr int32_t SAVE_PALETTE = 10;
constexpr int32_t WEATHER_COLOURS = 21;
}  // namespace MenuCommand

// The confirmation window's item table.
constexpr uint16_t CONFIRMATION_TABLE = 28;
// The pause item's texts: shown while the game clock stands, and while it runs.
constexpr int32_t PAUSE_TEXT_STOPPED = 0x7B0014;
constexpr int32_t PAUSE_TEXT_RUNNING = 0x7B0015;
// The pointer-tracking item's texts: shown while tracking is off, and on.
constexpr int32_t TRACK_TEXT_OFF = 0x7B0017;
constexpr int32_t TRACK_TEXT_ON = 0x7B0043;

// The framework's user functions: each acts on the selection code 1002 only.
// MainMenuCommand answers 1002 whatever the command did, 0 for other codes.
int32_t MainMenuCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code);
int32_t PauseItemCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code);
int32_t CloseFrontWindowCommand(UI_WIDGET* item, UI_MESSAGE* event, int32_t code);

// The directory the Scenario Selection window starts from (the INI file's
// ScenarioDir, gIniSettings.scenarioDir); null changes nothing.
void SetScenarioSelectionDir(const char* path);

// The confirmations' answers: each acts, then deletes the command.
// ConfirmExit is the stand-in main window's (windows/StandInMainWindow.h).
void ConfirmResign(CommandMessage* command);
void ConfirmLoadNewGame(CommandMessage* command);
void ConfirmOpenGame(CommandMessage* command);

// Opens the modal confirmation window (item table 28) titled title, whose
// "&Ok" calls answer with the command.
void AskConfirmation(const char* title, void (*answer)(CommandMessage*));
// The title of the confirmation that asks ConfirmExit (the menu's Exit and
// Alt+X).
constexpr const char* EXIT_CONFIRMATION_TITLE = "Exit Tessarn3";

// The pause item's text after a game was opened: the item of the main window
// (type 1 on the desktop) shows text 0x7B0014 while the game stands, else
// 0x7B0015. Nothing without a main window of the map windows.
void ShowPauseItemText();
// The pointer-tracking switch, its text going to item (null: no text).
void SwitchPointerTracking(UI_WIDGET* item);
// The pause switch on item (null: the switch without a text): a running game
// stops, item shows 0x7B0014 and, under RealismLevel 0x100, the Game Paused
// box opens; a standing game runs again at its former compression, item
// showing 0x7B0015.
void ApplyPauseSwitch(UI_WIDGET* item);

// The map windows' Load File road: the file dialog over the saved games, a
// chosen game starting (windows/FileDialog.h OpenLoadFileDialog), then the
// pause item's text.
void OpenGameFileRoad();

// The dialogs and the game operations the file commands go through; a test
// puts its own in. Each member is the real operation by default.
struct MenuFileCalls {
    bool (*askForFileName)(uint8_t mode, uint8_t confirmKind, const char* initial, const char* directory,
                           char* result, size_t resultBytes, bool confirm);
    uint8_t (*runFileDialog)(uint8_t mode, const char* initial, const char* directory, char* result,
                             size_t resultBytes, UI_WINDOW* root);
    bool (*saveGame)(const char* path);
    void (*startScenarioSelection)();
    void (*openLoadFileDialog)();
};
// The installed calls, the real ones until replaced (DefaultMenuFileCalls,
// mapwin/MapwinFills.h); Set answers the ones it replaces.
Seam<MenuFileCalls>& MenuFileCallsSeam();
