// ZoomWorld.h: a small world for the zoom window tests: a session on a 640 by
// 480 display with a loaded one-tile map, the zoom windows' texts in a scratch
// resource folder, the window-counter at its start, a main window to put on
// the desktop whose window menu the test reads (MapWindowDesk::WindowMenu),
// and the reports (error boxes, message-log lines) captured. Zoom windows the
// test opens on the desktop are deleted with the world.
#pragma once

#include <cstdint>

#include "bridge/InterfaceState.h"
#include "mapwin/Zoomwin.h"
#include "support/LoadedScenarioMap.h"
#include "support/MapWindowDesk.h"
#include "support/ReportCapture.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLayout.h"

class ZoomWorld {
public:
    ZoomWorld() = default;
    ZoomWorld(const ZoomWorld&) = delete;
    ZoomWorld& operator=(const ZoomWorld&) = delete;

    // A main window (type 1) on the desktop, behind everything.
    UI_WINDOW* AddMainWindow() { return desk_.AddMainWindow(); }

    // A zoom window at (left, top), width by height pixels, on the desktop,
    // showing area.
    Zoomwin* Open(int16_t left, int16_t top, int16_t width, int16_t height, const XYRect& area,
                  bool overview = false)
    {
        auto* window = new Zoomwin(left, top, width, height, overview, 0, 0, 0);
        window->status |= UI_STATUS_IN_PIXELS;
        window->SetShownArea(area);
        session.desktop.Add(window);
        window->ComputeScale();
        return window;
    }

    TempTree tree;
    ReportCapture reports;
    LoadedScenarioMap map;
    WindowSession session;

private:
    MapWindowDesk desk_{tree,
                        session,
                        {{0x67, "Overview"},
                         {0x68, "Zoom Window "},
                         {0x69, "No zoom icon"},
                         {0x6A, "+"},
                         {0x6B, "-"},
                         {0x6C, "Zoom Window (Locked)"}}};
};
