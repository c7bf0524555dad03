// ToolCommandCalls.cpp: the callers of the installed tool-button commands.
#include "windows/ToolCommandCalls.h"

#include "windows/WindowsCalls.h"

// Forwards three tool-button commands to the functions installed in the WindowsCalls seam. Each
// caller tests its own entry just before using it, so one command can be installed while the
// others still do nothing.
void Map_Prefs(uint16_t windowType)
{
    if (WindowsCallsSeam().Get().mapPrefs != nullptr)
        WindowsCallsSeam().Get().mapPrefs(windowType);
}

void OpenFormationWindow(UI_WIDGET* window, uint16_t unitID)
{
    if (WindowsCallsSeam().Get().openFormationWindow != nullptr)
        WindowsCallsSeam().Get().openFormationWindow(window, unitID);
}

void OpenFormationPreferences(uint16_t windowType)
{
    if (WindowsCallsSeam().Get().openFormationPreferences != nullptr)
        WindowsCallsSeam().Get().openFormationPreferences(windowType);
}
