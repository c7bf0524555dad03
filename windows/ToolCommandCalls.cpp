// ToolCommandCalls.cpp: the installed tool-button commands.
#include "windows/ToolCommandCalls.h"

namespace {

ToolCommandCalls gToolCommandCallsCalls;

}  // namespace

ToolCommandCalls SetToolCommandCalls(const ToolCommandCalls& calls)
{
    const ToolCommandCalls previous = gToolCommandCallsCalls;
    gToolCommandCallsCalls = calls;
    return previous;
}

const ToolCommandCalls& GetToolCommandCalls()
{
    return gToolCommandCallsCalls;
}

void Map_Prefs(uint16_t windowType)
{
    if (gToolCommandCallsCalls.mapPrefs != nullptr)
        gToolCommandCallsCalls.mapPrefs(windowType);
}

void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID)
{
    if (gToolCommandCallsCalls.openFormationWindow != nullptr)
        gToolCommandCallsCalls.openFormationWindow(window, unitID);
}

void OpenSensorDialog(int32_t mode, uint16_t windowType, int8_t value)
{
    if (gToolCommandCallsCalls.openSensorDialog != nullptr)
        gToolCommandCallsCalls.openSensorDialog(mode, windowType, value);
}

void OpenFormationPreferences(uint16_t windowType)
{
    if (gToolCommandCallsCalls.openFormationPreferences != nullptr)
        gToolCommandCallsCalls.openFormationPreferences(windowType);
}
