// ToolCommandCalls.cpp: the installed tool-button commands.
#include "windows/ToolCommandCalls.h"

Seam<ToolCommandCalls>& ToolCommandCallsSeam()
{
    static Seam<ToolCommandCalls> seam;
    return seam;
}

void Map_Prefs(uint16_t windowType)
{
    if (ToolCommandCallsSeam().Get().mapPrefs != nullptr)
        ToolCommandCallsSeam().Get().mapPrefs(windowType);
}

void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID)
{
    if (ToolCommandCallsSeam().Get().openFormationWindow != nullptr)
        ToolCommandCallsSeam().Get().openFormationWindow(window, unitID);
}

void OpenSensorDialog(int32_t mode, uint16_t windowType, int8_t value)
{
    if (ToolCommandCallsSeam().Get().openSensorDialog != nullptr)
        ToolCommandCallsSeam().Get().openSensorDialog(mode, windowType, value);
}

void OpenFormationPreferences(uint16_t windowType)
{
    if (ToolCommandCallsSeam().Get().openFormationPreferences != nullptr)
        ToolCommandCallsSeam().Get().openFormationPreferences(windowType);
}
