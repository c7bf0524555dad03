// MapWindowSeams.h: what the map windows install at a start with a screen
// into the layers below them: the answer to whether a map window is active
// (windows/ActiveMapWindow.h), the overview window's title change
// (WindowsCalls::setZoomWindowTitle), the bridge's range ring
// (WindowCalls::drawArc) and its test of a marked reference point
// (WindowCalls::isInMapIdList). A start without a screen installs none of
// it: the ring then draws nothing. The point-of-interest mark the bridge
// posts as a notice, taken by the main window.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"

class UI_WIDGET;

// InstallScreenSeams (windows/ScreenSeams.h), then InstallMapWindowSeams.
void InstallMapScreenSeams();
// The map windows' calls alone, keeping every other installed call.
void InstallMapWindowSeams();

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

// The bridge's point-of-interest notice, as the main window takes it: the mark of directive symbol in colour
// at the point, on gCurrentMapWindow, or with everyMapWindow on every map
// window of the desktop that is not minimized. Nothing without a window.
void DrawMapPointOfInterest(const LatLonPoint& at, uint8_t symbol, uint8_t colour, bool everyMapWindow);
// The bridge's range ring on gCurrentMapWindow: the whole circle of range
// round centre in colour (the bearings are not used). Nothing without one.
void DrawMapArc(const LatLonPoint& centre, int32_t startBearing, int32_t endBearing, int32_t range, int16_t colour);
