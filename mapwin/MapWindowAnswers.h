// MapWindowAnswers.h: what the map windows answer for the layers below them
// (installed by InstallMapWindowSeams, mapwin/MapwinFills.h): whether a map
// window is active (windows/ActiveMapWindow.h), a map window's new title
// (also the main zoom window's ZOOM_WINDOW_TITLE notice) and the bridge's test of a marked
// reference point (WindowCalls::isInMapIdList); and the point-of-interest
// mark and the range ring the bridge posts as notices, which the main window
// draws.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class UI_WIDGET;

// Whether the player has worked in a map window that is still open
// (gActiveMapWindow set).
bool AnyMapWindowActive();
// The bridge's test of the map's ID list: whether the main window (type 1)
// is on the desktop and id is among the marked reference points
// (gMarkedObjects). Such a point is drawn with its marked icon.
bool IsMarkedOnMainWindow(uint16_t id);
// Gives a map window a new title: its title bar's text and its minimized
// icon's title. Nothing for a window that is not a map window or a null
// title.
void SetMapWindowTitle(UI_WIDGET* window, const char* title);

