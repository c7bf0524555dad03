// ActiveMapWindow.cpp: the installed answer to whether a map window is active.
#include "windows/ActiveMapWindow.h"

#include "windows/WindowsCalls.h"

bool IsMapWindowActive()
{
    return WindowsCallsSeam().Get().isMapWindowActive != nullptr && WindowsCallsSeam().Get().isMapWindowActive();
}
