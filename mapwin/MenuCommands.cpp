// MenuCommands.cpp: the main window's menu commands and their confirmations.
#include "mapwin/MenuCommands.h"

uint8_t gPointerTracking = 0;
char gSavePath[256] = "";
char gPaletteFile[256] = "";

namespace {

constexpr int32_t SELECTED = 1002;   // the framework's selection code

}  // namespace

int32_t MainMenuCommand(UI_WIDGET* /*item*/, UI_MESSAGE* /*event*/, int32_t code)
{
    return code == SELECTED ? SELECTED : 0;
}

void SetScenarioSelectionDir(const char* /*path*/) {}

void ConfirmResign(CommandMessage* /*command*/) {}

void ConfirmLoadNewGame(CommandMessage* /*command*/) {}

void ConfirmOpenGame(CommandMessage* /*command*/) {}
