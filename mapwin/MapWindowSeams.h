// MapWindowSeams.h: what the map windows install at a start with a screen
// into the layers below them: the answer to whether a map window is active
// (windows/ActiveMapWindow.h) and the overview window's title change
// (MapWindowCalls::setZoomWindowTitle). A start without a screen installs
// none of it.
#pragma once

class UI_WIDGET;

// InstallScreenSeams (windows/ScreenSeams.h), then InstallMapWindowSeams.
void InstallMapScreenSeams();
// The map windows' calls alone, keeping every other installed call.
void InstallMapWindowSeams();

// Whether the player has worked in a map window that is still open
// (gActiveMapWindow set).
bool AnyMapWindowActive();
// Gives a map window a new title: its title bar's text and its minimized
// icon's title. Nothing for a window that is not a map window or a null
// title.
void SetMapWindowTitle(UI_WIDGET* window, const char* title);
