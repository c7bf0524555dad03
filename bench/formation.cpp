// formation.cpp: the cost of a formation window's redraw on a 1024 by 768
// memory screen over the sample sea: a 250 by 250 plot round a group of 160
// member ships, 20 on each of eight station kinds, with four range rings,
// three threat axes and every overlay drawn, the current object one of the
// members. Goal: at most 2 ms a redraw.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bridge/BridgeFills.h"
#include "bridge/InterfaceState.h"
#include "bridge/gam2grp.h"
#include "core/IDList.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "mapwin/Form_Window.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "units/Group.h"
#include "units/StationRecord.h"
#include "widgets/UI_CLIP_LIST.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"

#include "bench/BenchDesk.h"
#include "bench/BenchSea.h"
#include "tests/support/SampleMap.h"

namespace {

class StubUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

constexpr uint16_t GROUP = 1000;
constexpr int32_t MEMBERS_PER_KIND = 20;
constexpr uint8_t KINDS[] = {2, 3, 4, 5, 6, 7, 8, 11};
constexpr int32_t NM = RANGE_PER_NM;
constexpr int32_t DEGREE = ANGLE_PER_DEGREE;
// The plot's scale: map units a pixel.
constexpr int32_t PER_PIXEL = 40;
// The display's number for the plot when the desktop gave it none.
constexpr int32_t PLOT_SCREEN = 7;

void Put(PositionObject& object, XYPoint at)
{
    object.SetPosition(Nav2Game::XYToLatLon(at));
    object.UpdateXY();
    object.SetXY(at);
}

// The desk, the sample sea as gMap, the player's side, the group and its
// members at (74 N, 1 E), and its formation window on the desktop.
class Scene : public SeaScene {
public:
    Scene()
    {
        if (!sea.Install(samplemap::LoadSampleMap(sea.error, &samplemap::FlatSea), false))
            return;

        arena = std::make_unique<Arena>();
        auto* blue = new Side("Blue", 1);
        arena->GetSideManager().AddSide(blue);
        arena->GetSideManager().SetPlayerSide(blue);
        Game2UI2::SetCurrentSideID(1);
        record = new SideContacts(10);
        arena->GetEntryList().Insert(record);
        gam2arena::SetCurrentSide(record);
        InstallMapObjectCalls();
        InstallGroupCalls();

        const XYPoint centre = Nav2Game::LatLonToXY(samplemap::At(74, 1));
        auto* group = new Group();
        Own(group, GROUP, centre);
        uint16_t id = 1;
        for (const uint8_t kind : KINDS) {
            for (int32_t i = 0; i < MEMBERS_PER_KIND; ++i, ++id) {
                Own(new StubUnit(), id, XYPoint(centre.x + 20 * id, centre.y - 15 * id));
                group->AddMember(id, nullptr);
                if (kind != StationKind::KEEP)
                    group->SetMemberStationKind(id, kind);
                if (StationRecord* s = group->GetMemberStation(id)) {
                    s->axis = static_cast<uint16_t>(i % 3);
                    s->minRange = (1 + i % 5) * NM;
                    s->maxRange = s->minRange + 2 * NM;
                    s->leftBearing = (i * 17 % 360) * DEGREE;
                    s->rightBearing = s->leftBearing + 20 * DEGREE;
                }
            }
        }
        gCurrentObjectID = 1;

        window = new Form_Window(0, 22, 258, 294, GROUP, 0x400, 0u, 0);
        window->status |= UI_STATUS_IN_PIXELS;
        desk.desktop.Add(window);
        // The plot's client region, 250 by 250 pixels, under the title and
        // tool bars.
        window->clipList.DeleteAll();
        window->clipList.InsertBefore(nullptr, new UI_CLIP_RECT(0, UI_RECT{4, 62, 254, 312}));
        if (window->screenNumber == 0)
            window->screenNumber = PLOT_SCREEN;
        desk.display.AssignArea(window->screenNumber, 0, 22, 258, 316);
        const UI_RECT& q = *window->GetClientRegion();
        const int32_t halfWidth = (q.right - q.left) / 2 * PER_PIXEL;
        const int32_t halfHeight = (q.bottom - q.top) / 2 * PER_PIXEL;
        window->SetShownArea(
            XYRect(centre.x - halfWidth, centre.y + halfHeight, centre.x + halfWidth, centre.y - halfHeight));
        for (int32_t i = 0; i < 4; ++i)
            window->mRingRange[i] = (i + 1) * 2 * NM;
        window->mShowFlags = 0x3FFF;
        clientWidth = q.right - q.left;
        clientHeight = q.bottom - q.top;
    }
    ~Scene()
    {
        gCurrentObjectID = 0;
        gMapMode = MAP_MODE_NORMAL;
        CloseBenchWindow(desk, window);
        if (arena) {
            UninstallGroupCalls();
            UninstallMapObjectCalls();
            gam2arena::SetCurrentSide(nullptr);
            arena.reset();
        }
        sea.Restore();
    }

    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
    Form_Window* window = nullptr;
    int32_t clientWidth = 0;
    int32_t clientHeight = 0;

private:
    void Own(Unit* unit, uint16_t id, XYPoint at)
    {
        unit->SetKey(id);
        unit->SetSideID(1);
        unit->SetStateFlags(0x1000);
        unit->sideEntryID = 10;
        Put(*unit, at);
        arena->GetUnitList().Insert(unit);
        record->ownUnits.Insert(new IDNode(id));
    }
};

void BM_FormationRedraw250(benchmark::State& state)
{
    Scene scene;
    if (!scene.Ready(state))
        return;
    for (auto _ : state)
        scene.window->MapUpdate_Window(nullptr, false);
    // The station boxes the plot draws, all kinds together.
    int32_t boxes = 0;
    for (const uint8_t kind : KINDS) {
        std::unique_ptr<Group::StationSector[]> sectors;
        uint16_t count = 0;
        gam2grp::GetStationRects(GROUP, kind, sectors, count);
        boxes += count;
    }
    state.counters["boxes"] = boxes;
    state.counters["width"] = scene.clientWidth;
    state.counters["height"] = scene.clientHeight;
}
BENCHMARK(BM_FormationRedraw250)->Unit(benchmark::kMillisecond);

}  // namespace
