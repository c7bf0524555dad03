// ActiveMapWindow.cpp: the installed answer to whether a map window is active.
#include "windows/ActiveMapWindow.h"

Seam<MapWindowActiveCall>& MapWindowActiveSeam()
{
    static Seam<MapWindowActiveCall> seam;
    return seam;
}

bool IsMapWindowActive()
{
    return MapWindowActiveSeam().Get() != nullptr && MapWindowActiveSeam().Get()();
}
