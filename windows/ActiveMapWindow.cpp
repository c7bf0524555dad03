// ActiveMapWindow.cpp: the installed answer to whether a map window is active.
#include "windows/ActiveMapWindow.h"

namespace {

MapWindowActiveCall gMapWindowActive = nullptr;

}  // namespace

MapWindowActiveCall SetMapWindowActiveCall(MapWindowActiveCall call)
{
    const MapWindowActiveCall previous = gMapWindowActive;
    gMapWindowActive = call;
    return previous;
}

bool IsMapWindowActive()
{
    return gMapWindowActive != nullptr && gMapWindowActive();
}
