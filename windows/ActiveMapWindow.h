// ActiveMapWindow.h: whether a map window is active, that is, whether the
// player has worked in a map window that is still open. The map windows sit
// above this folder and install the answer (InstallMapWindowSeams,
// mapwin/MapwinFills.cpp); until they do, none is active.
// The windows that act on the map's selection (the unit status window, its
// DATABASE button) ask it first.
#pragma once

#include "core/Seam.h"

// The installed answer; null for none.
using MapWindowActiveCall = bool (*)();

// The installed answer; Set answers the one it replaces.
Seam<MapWindowActiveCall>& MapWindowActiveSeam();

// The installed answer; false without one.
bool IsMapWindowActive();
