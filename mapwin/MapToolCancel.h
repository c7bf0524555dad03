// MapToolCancel.h: the cancel of the map tool, which the main window does on
// the notice CANCEL_MAP_TOOL (bridge/Notice.h) that CancelMapTools
// (windows/WindowLookup.h) posts once for every map window on the desktop.
#pragma once

// What Escape does in a map window: the map mode back to 0 (no tool, no
// drag, no pick of a spot or point), and a forced redraw of the map window
// the player last worked in, so that no figure of the tool is left. Without
// such a window only the mode changes.
void CancelActiveMapTool();
