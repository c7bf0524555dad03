// MapWindowDesk.h: MapWindowDesk, what the map window test worlds
// (ZoomWorld.h, FormationWorld.h) set up alike: the windows' texts
// (resource 0x7B) in a scratch resource folder, the window-type counters at
// their start and gMapMode normal; on asking, the map windows' main window,
// whose window menu the test reads (WindowMenu). At its end the map windows
// and main windows left on the session's desktop are deleted and all of it
// (the windows calls too) is put back.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ResourceLoader.h"
#include "core/ResourceWriter.h"
#include "mapwin/Main_Window.h"
#include "mapwin/Map_Window.h"
#include "mapwin/MenuCommands.h"
#include "support/ResourceFolder.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "widgets/UI_MENU_BAR.h"
#include "widgets/UI_POPUP_MENU.h"
#include "widgets/WindowMessages.h"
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

    // The map windows' main window (type 1) on the session's display, put on
    // the desktop: the windows opened after it list themselves in its window
    // menu (WindowMenu).
    UI_WINDOW* AddMainWindow()
    {
        auto* main = new Main_Window(&session_.display);
        session_.desktop.Add(main);
        return main;
    }

    // The window entries of main's window menu in menu order, each
    // "<window type> <text>"; none when main is not the map windows' main
    // window.
    static std::vector<std::string> WindowMenu(const UI_WINDOW* main)
    {
        std::vector<std::string> entries;
        const auto* mainWindow = dynamic_cast<const Main_Window*>(main);
        if (mainWindow == nullptr || mainWindow->windowMenu == nullptr)
            return entries;
        for (UI_WIDGET* o = mainWindow->windowMenu->popup.First(); o != nullptr; o = AsWidget(o->next)) {
            const auto* item = dynamic_cast<const UI_MENU_ITEM*>(o);
            if (item != nullptr && item->value == MenuCommand::WINDOW_ENTRY)
                entries.push_back(std::to_string(item->windowType) + " " + (item->text != nullptr ? item->text : ""));
        }
        return entries;
    }

private:
    WindowSession& session_;
    ResourceLoader* previousLoader_ = TheResourceLoader;
    std::unique_ptr<ResourceLoader> loader_;
    std::optional<Seam<WindowsCalls>::Override> previousCalls_;
};
