// FormationWorld.h: a small world for the formation window tests: the group
// bridge over the map world of the bridge tests (its reports captured), a
// one-tile scenario map loaded, a session on the recording display, the
// formation windows' texts in a scratch resource folder and the window-type
// counters at their start. It holds one group of the player's side inside the
// map's tile with four member ships: a cruise station tied to axis 0, a sprint
// station tied to axis 1, a CAP station and a second cruise station; two axes
// stand (slot 0 at north, slot 1 at 120 degrees), slot 2 is empty. Windows the
// test leaves on the desktop are deleted with the world.
#pragma once

#include <cstdint>

#include "bridge/GroupWorld.h"
#include "bridge/InterfaceState.h"
#include "mapwin/Form_Window.h"
#include "support/LoadedScenarioMap.h"
#include "support/MapWindowDesk.h"
#include "support/TempTree.h"
#include "support/WindowSession.h"
#include "units/StationRecord.h"
#include "widgets/UI_CLIP_LIST.h"
#include "windows/Interface.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLayout.h"
#include "world/Game2UI2.h"
#include "world/MapTestSupport.h"
#include "world/Nav2Game.h"
#include "world/ui2map.h"

namespace formationworld {

constexpr int32_t DEGREE = 245760;   // bearing units in a degree
constexpr int32_t NM = 4096;         // range units in a nautical mile
constexpr uint16_t GROUP = 100;
// The members: 1 and 4 keep a cruise station, 2 a sprint station, 3 a CAP
// station; 1 is tied to axis 0, 2 to axis 1.
constexpr uint16_t CRUISE = 1;
constexpr uint16_t SPRINT = 2;
constexpr uint16_t CAP = 3;
constexpr uint16_t CRUISE_TWO = 4;
constexpr uint16_t STRANGER = 50;    // a ship of the player's in no group

class FormationWorld : public groupworld::GroupWorld {
protected:
    FormationWorld()
    {
        ClearInterfaceSelection();
        Game2UI2::SetCurrentSideID(mapworld::PLAYER);

        ui2map::GetMapBounds(bounds);
        // Inside the map's one tile, where figures round the group are drawn.
        centre = Nav2Game::LatLonToXY(LatLonPoint(maptest::Deg(10.5), maptest::Deg(20.5)));
        group = &AddUnit(new Group(), GROUP, mapworld::PLAYER, centre.x, centre.y, true);
        for (const uint16_t id : {CRUISE, SPRINT, CAP, CRUISE_TWO}) {
            AddShip(id, mapworld::PLAYER, centre.x + 10 * id, centre.y, true);
            group->AddMember(id, nullptr);
        }
        AddShip(STRANGER, mapworld::PLAYER, centre.x - 500, centre.y, true);
        MoveGroup(centre);
        group->SetMemberStationKind(SPRINT, StationKind::SPRINT_DRIFT);
        group->SetMemberStationKind(CAP, StationKind::CAP);
        delete group->axes[2];
        group->axes[2] = nullptr;
        group->SetAxisBearing(0, 0);
        group->SetAxisBearing(1, 120 * DEGREE);
        SetStation(CRUISE, 0, 2 * NM, -10 * DEGREE, 4 * NM, 10 * DEGREE);
        SetStation(SPRINT, 1, 3 * NM, -20 * DEGREE, 6 * NM, 20 * DEGREE);
        SetStation(CAP, 0, 8 * NM, 40 * DEGREE, 12 * NM, 80 * DEGREE);
        SetStation(CRUISE_TWO, 0, 1 * NM, 170 * DEGREE, 2 * NM, 190 * DEGREE);
    }
    ~FormationWorld() override { ClearInterfaceSelection(); }
    FormationWorld(const FormationWorld&) = delete;
    FormationWorld& operator=(const FormationWorld&) = delete;

    // A member's station: its axis slot and its two corners relative to the
    // axis (ranges and bearings).
    void SetStation(uint16_t member, uint16_t axis, int32_t minRange, int32_t left, int32_t maxRange, int32_t right)
    {
        StationRecord* s = group->GetMemberStation(member);
        ASSERT_NE(s, nullptr) << "member " << member;
        s->axis = axis;
        s->minRange = minRange;
        s->leftBearing = left;
        s->maxRange = maxRange;
        s->rightBearing = right;
    }

    // A main window (type 1) on the desktop, behind everything.
    UI_WINDOW* AddMainWindow() { return desk_.AddMainWindow(); }

    // A formation window on the desktop following the group: its client
    // region 250 by 250 pixels at (20, 60), showing a square of side pixels
    // times perPixel map units round the group, its rings every 2 miles.
    Form_Window* OpenPlot(int32_t perPixel = 20)
    {
        constexpr int32_t SIDE = 250;
        auto* window = new Form_Window(16, 20, SIDE + 8, SIDE + 44, GROUP, 0, 0, 0);
        window->status |= UI_STATUS_IN_PIXELS;
        session.desktop.Add(window);
        window->screenRect = UI_RECT{16, 20, 16 + SIDE + 8, 20 + SIDE + 44};
        window->clipList.DeleteAll();
        window->clipList.InsertBefore(nullptr, new UI_CLIP_RECT(0, UI_RECT{20, 60, 20 + SIDE, 60 + SIDE}));
        const int32_t half = SIDE / 2 * perPixel;
        window->SetShownArea(XYRect(centre.x - half, centre.y + half, centre.x + half, centre.y - half));
        window->drawingArea = XYRect(20, 60, 20 + SIDE, 60 + SIDE);
        window->ComputeScale();
        for (int32_t i = 0; i < 4; ++i)
            window->mRingRange[i] = 2 * NM * (i + 1);
        return window;
    }

    // Moves the group and its members to the map point.
    void MoveGroup(XYPoint to)
    {
        Put(*group, to);
        for (const uint16_t id : {CRUISE, SPRINT, CAP, CRUISE_TWO})
            Put(*gam2arena::FindUnit(id), XYPoint(to.x + 10 * id, to.y));
    }
    // Puts the object at the map point and at its latitude and longitude.
    static void Put(PositionObject& object, XYPoint at)
    {
        object.SetPosition(Nav2Game::XYToLatLon(at));
        mapworld::Place(object, at.x, at.y);
    }

    TempTree tree;
    LoadedScenarioMap loaded;
    WindowSession session;
    XYRect bounds;
    XYPoint centre;           // the group's map point
    Group* group = nullptr;

private:
    MapWindowDesk desk_{tree,
                        session,
                        {{0x6F, "Formation "},
                         {0x70, "No formation icon"},
                         {0x71, "+"},
                         {0x72, "-"},
                         {0x73, "Formation Window Preferences"},
                         {0x74, "Primary"},
                         {0x75, "Secondary"},
                         {0x76, "Tertiary"}}};
};

}  // namespace formationworld
