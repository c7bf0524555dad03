// WindowsCallsGroups.h: a copy of the windows calls with one group of
// members null (the map windows', the tool buttons' windows, a kind's layout
// records), the start of a test that stands in for that group alone and
// leaves the others as they are installed.
#pragma once

#include "windows/WindowsCalls.h"

inline WindowsCalls WithoutMapWindowCalls(WindowsCalls calls)
{
    calls.makeMainWindow = nullptr;
    calls.openLoadFileDialog = nullptr;
    calls.openOverviewWindow = nullptr;
    return calls;
}

inline WindowsCalls WithoutToolCommands(WindowsCalls calls)
{
    calls.mapPrefs = nullptr;
    calls.openFormationWindow = nullptr;
    calls.openFormationPreferences = nullptr;
    return calls;
}

inline WindowsCalls WithoutZoomLayout(WindowsCalls calls)
{
    calls.readZoomLayout = nullptr;
    calls.buildZoomLayout = nullptr;
    calls.saveZoomLayout = nullptr;
    return calls;
}

inline WindowsCalls WithoutFormationLayout(WindowsCalls calls)
{
    calls.readFormationLayout = nullptr;
    calls.buildFormationLayout = nullptr;
    calls.saveFormationLayout = nullptr;
    return calls;
}
