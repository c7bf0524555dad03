// ActiveMapWindow.h: whether a map window is active, that is, whether the
// player has worked in a map window that is still open. The map windows sit
// above this folder and install the answer (WindowsCalls::isMapWindowActive,
// InstallMapWindowSeams, mapwin/MapwinFills.cpp); until they do, none is
// active. The windows that act on the map's selection (the unit status
// window, its DATABASE button) ask it first.
#pragma once

// The installed answer; false without one.
bool IsMapWindowActive();
