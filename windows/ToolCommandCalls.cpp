// ToolCommandCalls.cpp: the installed tool-button commands.
#include "windows/ToolCommandCalls.h"

namespace {

ToolCommandCalls gCalls;

}  // namespace

ToolCommandCalls SetToolCommandCalls(const ToolCommandCalls& calls)
{
    const ToolCommandCalls previous = gCalls;
    gCalls = calls;
    return previous;
}

const ToolCommandCalls& GetToolCommandCalls()
{
    return gCalls;
}

void Map_Prefs(uint16_t windowType)
{
    if (gCalls.mapPrefs != nullptr)
        gCalls.mapPrefs(windowType);
}

void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID)
{
    if (gCalls.openFormationWindow != nullptr)
        gCalls.openFormationWindow(window, unitID);
}

void OpenSensorDialog(int32_t mode, uint16_t windowType, uint8_t value)
{
    if (gCalls.openSensorDialog != nullptr)
        gCalls.openSensorDialog(mode, windowType, value);
}

void OpenFormationPreferences(uint16_t windowType)
{
    if (gCalls.openFormationPreferences != nullptr)
        gCalls.openFormationPreferences(windowType);
}
