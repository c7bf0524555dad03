// ZoomWorld.h: a small world for the zoom window tests: a session on a
// 640 by 480 display with a loaded one-tile map, the zoom windows' texts in
// a scratch resource folder, the window-counter at its start, the main
// window's window-menu calls written down ("add <type>", "remove <type>"),
// and the reports (error boxes, message-log lines) captured. Zoom windows
// the test opens on the desktop are deleted with the world.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bridge/InterfaceState.h"
#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "mapwin/Zoomwin.h"
#include "support/LoadedScenarioMap.h"
#include "support/ReportCapture.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "windows/Interface.h"
#include "windows/MapWindowCalls.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLayout.h"

class ZoomWorld {
public:
    ZoomWorld()
    {
        ResourceWriter texts(0x7B);
        texts.AddText(0x67, "Overview");
        texts.AddText(0x68, "Zoom Window ");
        texts.AddText(0x69, "No zoom icon");
        texts.AddText(0x6A, "+");
        texts.AddText(0x6B, "-");
        texts.AddText(0x6C, "Zoom Window (Locked)");
        tree.Folder("RES");
        texts.WriteFile(tree.root + "/RES/TEXT.RES");
        loader_ = InstallResourceLoader(tree);
        MenuCalls().clear();
        MapWindowCalls calls = GetMapWindowCalls();
        calls.addWindowMenuItem = [](UI_WIDGET*, UI_WIDGET* window) {
            MenuCalls().push_back("add " + std::to_string(window->windowType));
        };
        calls.removeWindowMenuItem = [](UI_WIDGET*, uint16_t type) {
            MenuCalls().push_back("remove " + std::to_string(type));
        };
        previousCalls_ = SetMapWindowCalls(calls);
        ResetWindowTypeCounters();
        gMapMode = MAP_MODE_NORMAL;
    }
    ~ZoomWorld()
    {
        for (UI_WIDGET* w = session.desktop.First(); w != nullptr;) {
            UI_WIDGET* next = static_cast<UI_WIDGET*>(w->next);
            if (dynamic_cast<Map_Window*>(w) != nullptr || w->windowType == WINDOW_MAIN) {
                session.desktop.Remove(w);
                delete w;
            }
            w = next;
        }
        SetMapWindowCalls(previousCalls_);
        TheResourceLoader = previousLoader_;
        ResetWindowTypeCounters();
        gMapMode = MAP_MODE_NORMAL;
        gActiveMapWindow = nullptr;
    }
    ZoomWorld(const ZoomWorld&) = delete;
    ZoomWorld& operator=(const ZoomWorld&) = delete;

    // The window-menu calls made while the world lives.
    static std::vector<std::string>& MenuCalls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

    // A main window (type 1) on the desktop, behind everything.
    UI_WINDOW* AddMainWindow()
    {
        auto* main = new UI_WINDOW(0, 0, 80, 1);
        main->windowType = WINDOW_MAIN;
        session.desktop.Add(main);
        return main;
    }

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
    ResourceLoader* previousLoader_ = TheResourceLoader;
    std::unique_ptr<ResourceLoader> loader_;
    MapWindowCalls previousCalls_;
};
