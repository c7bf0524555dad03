// WindowsCalls.cpp: the installed windows calls, starting with the side
// set-up window's real steps.
#include "windows/WindowsCalls.h"

#include "windows/SideSetupWindow.h"

Seam<WindowsCalls>& WindowsCallsSeam()
{
    static Seam<WindowsCalls> seam{RealSideChoiceSteps(WindowsCalls{})};
    return seam;
}
