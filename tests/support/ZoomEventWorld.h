// ZoomEventWorld.h: a zoom window on the desktop of a scripted session over
// the map world of the bridge tests (the player's side, its contact record,
// units placed by hand) with a one-tile scenario map loaded, so that points
// plotted on the window project to positions and back. The window writes its
// redraws down; its rectangle openings go to a recording routine instead of
// opening windows. Pixel helpers give the map point under a pixel and the
// pixel over a map point.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bridge/InterfaceState.h"
#include "bridge/MapWorld.h"
#include "core/IDList.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/Zoomwin.h"
#include "support/LoadedScenarioMap.h"
#include "support/WindowSession.h"
#include "units/PositionNode.h"
#include "windows/MapWindowState.h"
#include "world/Game2UI2.h"
#include "world/ui2map.h"

namespace zoomworld {

// A zoom window whose redraws are written down (forced or not) and still
// carried out.
class RecordingZoom : public Zoomwin {
public:
    RecordingZoom(int16_t x, int16_t y, int16_t width, int16_t height)
        : Zoomwin(x, y, width, height, false, MapOption::ALWAYS_AT_START, 0, 0)
    {
    }
    void MapUpdate_Window(const UI_RECT* region, bool force) override
    {
        redraws.push_back(force);
        Map_Window::MapUpdate_Window(region, force);
    }
    std::vector<bool> redraws;
};

// What the rectangle routine was handed.
struct Opened {
    XYPoint topLeft;
    XYPoint bottomRight;
};
inline std::vector<Opened>& OpenedRectangles()
{
    static std::vector<Opened> opened;
    return opened;
}
inline void RecordRectangle(Zoomwin&, XYPoint& topLeft, XYPoint& bottomRight)
{
    OpenedRectangles().push_back({topLeft, bottomRight});
}

// What the pick slot was called with.
struct Picked {
    uint16_t unitID;
    std::vector<uint16_t> selection;
};
inline std::vector<Picked>& PickCalls()
{
    static std::vector<Picked> calls;
    return calls;
}
inline std::vector<uint16_t> IdsOf(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* node = list.First(); node != nullptr; node = node->GetNext())
        ids.push_back(node->GetKey());
    return ids;
}
inline void RecordPick(uint16_t unitID, IDList& selection)
{
    PickCalls().push_back({unitID, IdsOf(selection)});
}

// The window, 400 by 300 pixels at (0, 20), showing a square of the map's
// middle at about 20 map units a pixel.
class ZoomEventWorld : public mapworld::MapWorld {
protected:
    ZoomEventWorld()
    {
        ClearInterfaceSelection();
        gMarkedObjects.DeleteAll();
        gCurrentRefPoint = 0;
        gMapMode = MAP_MODE_NORMAL;
        DisarmPick();
        Game2UI2::SetCurrentSideID(mapworld::PLAYER);
        OpenedRectangles().clear();
        PickCalls().clear();
        previousOpen = Zoomwin::openRectangle;
        Zoomwin::openRectangle = RecordRectangle;

        ui2map::GetMapBounds(bounds);
        window = new RecordingZoom(0, 20, 400, 300);
        session.desktop.Add(window);
        const int32_t midX = bounds.left + (bounds.right - bounds.left) / 2;
        const int32_t midY = bounds.bottom + (bounds.top - bounds.bottom) / 2;
        shown = XYRect(midX - 4000, midY + 3000, midX + 4000, midY - 3000);
        window->SetShownArea(shown);
        window->Redraw();
        window->redraws.clear();
    }
    ~ZoomEventWorld() override
    {
        session.desktop.Remove(window);
        delete window;
        Zoomwin::openRectangle = previousOpen;
        ClearInterfaceSelection();
        gMarkedObjects.DeleteAll();
        gCurrentRefPoint = 0;
        gMapMode = MAP_MODE_NORMAL;
        DisarmPick();
        gActiveMapWindow = nullptr;
    }

    const UI_RECT& Client() const { return *window->GetClientRegion(); }
    // A pixel of the client region, from its top left corner.
    int32_t Column(int32_t dx) const { return Client().left + dx; }
    int32_t Line(int32_t dy) const { return Client().top + dy; }
    XYPoint MapAt(int32_t column, int32_t line) const { return window->PixelToMap(column, line); }

    // The logical mouse events as the event map gives them.
    int32_t Send(int32_t code, int32_t column, int32_t line, int32_t raw = 0)
    {
        UI_MESSAGE message(code);
        message.code = raw;
        message.point = UI_POINT{column, line};
        return window->Event(&message);
    }
    int32_t Press(int32_t column, int32_t line) { return Send(UI_CODE_PRESS, column, line); }
    int32_t Drag(int32_t column, int32_t line) { return Send(UI_CODE_DRAG, column, line); }
    int32_t Release(int32_t column, int32_t line) { return Send(UI_CODE_RELEASE, column, line); }
    void Click(int32_t column, int32_t line)
    {
        Press(column, line);
        Release(column, line);
    }

    // A ship of the player's own, at the map point under the pixel.
    mapworld::KindUnit& ShipAt(uint16_t id, int32_t column, int32_t line)
    {
        const XYPoint at = MapAt(column, line);
        return AddShip(id, mapworld::PLAYER, at.x, at.y, true);
    }
    // A reference point of the player's side at the map point under the
    // pixel; its number.
    uint16_t PointAt(int32_t column, int32_t line)
    {
        const XYPoint at = MapAt(column, line);
        const uint16_t id = player->AddPoint(LatLonPoint(0, 0));
        mapworld::Place(*player->FindReferencePoint(id), at.x, at.y);
        return id;
    }

    static int32_t Count(const PositionNode* head)
    {
        int32_t n = 0;
        for (; head != nullptr; head = head->GetNext())
            ++n;
        return n;
    }

    LoadedScenarioMap loaded;
    WindowSession session;
    RecordingZoom* window = nullptr;
    XYRect bounds;
    XYRect shown;
    void (*previousOpen)(Zoomwin&, XYPoint&, XYPoint&) = nullptr;
};

}  // namespace zoomworld
