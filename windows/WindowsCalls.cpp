// WindowsCalls.cpp: the one installed record of the windows' upward calls.
#include "windows/WindowsCalls.h"

Seam<WindowsCalls>& WindowsCallsSeam()
{
    static Seam<WindowsCalls> seam;
    return seam;
}
