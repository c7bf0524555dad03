// MapWindowDesk.h: MapWindowDesk, what the map window test worlds
// (ZoomWorld.h, FormationWorld.h) set up alike: the windows' texts
// (resource 0x7B) in a scratch resource folder, the changes of the window
// menu that its main window is told of written down ("add <type>",
// "remove <type>"), the window-type counters at their start and gMapMode
// normal. At its end the map windows and main windows left on the session's
// desktop are deleted and all of it (the windows calls too) is put back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ResourceLoader.h"
#include "bridge/Notice.h"
#include "core/ResourceWriter.h"
#include "mapwin/Map_Window.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowMenuTaker.h"
#include "support/WindowSession.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLayout.h"
#include "windows/WindowsCalls.h"

class MapWindowDesk {
public:
    // One text of resource 0x7B: its number in the resource, and the text.
    struct Text {
        uint16_t number;
        const char* text;
    };

    // Needs: tree and session outlive the desk.
    MapWindowDesk(TempTree& tree, WindowSession& session, std::initializer_list<Text> texts) : session_(session)
    {
        ResourceWriter writer(0x7B);
        for (const Text& t : texts)
            writer.AddText(t.number, t.text);
        tree.Folder("RES");
        writer.WriteFile(tree.root + "/RES/TEXT.RES");
        loader_ = InstallResourceLoader(tree);
        MenuCalls().clear();
        previousCalls_.emplace(WindowsCallsSeam(), WindowsCallsSeam().Get());
        ResetWindowTypeCounters();
        gMapMode = MAP_MODE_NORMAL;
    }
    ~MapWindowDesk()
    {
        for (UI_WIDGET* w = session_.desktop.First(); w != nullptr;) {
            UI_WIDGET* next = static_cast<UI_WIDGET*>(w->next);
            if (dynamic_cast<Map_Window*>(w) != nullptr || w->windowType == WINDOW_MAIN) {
                session_.desktop.Remove(w);
                delete w;
            }
            w = next;
        }
        previousCalls_.reset();
        TheResourceLoader = previousLoader_;
        ResetWindowTypeCounters();
        gMapMode = MAP_MODE_NORMAL;
        gActiveMapWindow = nullptr;
    }
    MapWindowDesk(const MapWindowDesk&) = delete;
    MapWindowDesk& operator=(const MapWindowDesk&) = delete;

    // The window-menu changes told to the main window while the desk stands.
    static std::vector<std::string>& MenuCalls()
    {
        static std::vector<std::string> calls;
        return calls;
    }

    // A main window (type 1) on the desktop, behind everything, that writes
    // down the window-menu changes it is told of (MenuCalls).
    UI_WINDOW* AddMainWindow()
    {
        auto* main = new WindowMenuTaker([](bool added, const WindowMenuNotice& change) {
            MenuCalls().push_back(added ? "add " + std::to_string(change.window->windowType)
                                        : "remove " + std::to_string(change.windowType));
        });
        session_.desktop.Add(main);
        return main;
    }

private:
    WindowSession& session_;
    ResourceLoader* previousLoader_ = TheResourceLoader;
    std::unique_ptr<ResourceLoader> loader_;
    std::optional<Seam<WindowsCalls>::Override> previousCalls_;
};
