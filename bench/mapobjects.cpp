// mapobjects.cpp: the cost of the map objects the windows ask for on every
// redraw and click: the unit drawing of 1,000 units (half the player's, in
// its record, with every range ring, data-link lines and names) and 500
// contacts into a recording pen and symbol recorder; the object search in a
// crowded rectangle, stepping through its objects as repeated clicks do, and
// in a rectangle that holds only a contact whose unit is gone (a scan of
// every unit); the map symbol of an object; and the selection tests. Goals:
// the drawing at most 2 ms, a search at most 50 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/BenchDesk.h"

#include "bridge/BridgeFills.h"
#include "bridge/MapIconTable.h"
#include "bridge/MapObjects.h"
#include "bridge/Notice.h"
#include "bridge/WindowCalls.h"
#include "bridge/WindowTypes.h"
#include "bridge/MapUnitDrawing.h"
#include "bridge/PlayerSide.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"

#include "tests/support/RecordingPen.h"

namespace {

int64_t gIcons = 0;
int64_t gArcs = 0;

// A map window, counting the symbols and range rings the unit drawing tells
// the map windows to draw.
class CountingMapWindow : public UI_WINDOW {
public:
    CountingMapWindow() : UI_WINDOW(0, 0, 10, 1) { windowType = WINDOW_ZOOM_FIRST; }
    int32_t Event(UI_MESSAGE* event) override
    {
        if (IsNotice(*event, NoticeCode::MAP_ICON))
            ++gIcons;
        else if (IsNotice(*event, NoticeCode::MAP_ARC))
            ++gArcs;
        else
            return UI_WINDOW::Event(event);
        return event->code;
    }
};

class StubUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

void Place(PositionObject& object, int32_t x, int32_t y)
{
    object.UpdateXY();
    object.SetXY(XYPoint(x, y));
}

// An Arena with 1,000 units on a 40 x 25 grid 100 map units apart: the odd
// ids the player's (side 1, record 10), the even ids side 2's, each of which
// the player holds a contact on, beside it; a contact whose unit is gone
// far off at (10000, 10000).
class World {
public:
    World()
    {
        arena = std::make_unique<Arena>();
        auto* blue = new Side("Blue", 1);
        auto* red = new Side("Red", 2);
        arena->GetSideManager().AddSide(blue);
        arena->GetSideManager().AddSide(red);
        blue->SetRelation(2, 1);
        arena->GetSideManager().SetPlayerSide(blue);
        record = new SideContacts(10);
        arena->GetEntryList().Insert(record);
        gam2arena::SetCurrentSide(record);
        InstallMapObjectCalls();
        desk.desktop.Add(new CountingMapWindow);
        previous = WindowCallsSeam().Set(WindowCalls{});
        for (int i = 0; i < 1000; ++i) {
            const auto id = static_cast<uint16_t>(i + 1);
            const bool own = id % 2 == 1;
            auto* unit = new StubUnit();
            unit->SetKey(id);
            unit->SetSideID(own ? 1 : 2);
            unit->SetStateFlags(0x1000);
            unit->SetName("Unit");
            unit->sideEntryID = own ? 10 : 0;
            unit->weaponReach1 = 20;
            unit->weaponReach4 = 40;
            unit->passiveSonarReach = 15;
            unit->attachedID = own && id > 2 ? static_cast<uint16_t>(id - 2) : 0;
            const int32_t x = (i % 40) * 100, y = (i / 40) * 100;
            Place(*unit, x, y);
            arena->GetUnitList().Insert(unit);
            if (own) {
                record->ownUnits.Insert(new IDNode(id));
            } else {
                auto* contact = new Contact();
                contact->SetKey(id);
                contact->SetTypeFlags(1);
                contact->bandWord = 0x1000;
                contact->sideId = 2;
                Place(*contact, x + 10, y + 10);
                record->contacts.Insert(contact);
            }
        }
        auto* stale = new Contact();
        stale->SetKey(5000);
        stale->SetTypeFlags(1);
        stale->bandWord = 0x1000;
        Place(*stale, 10000, 10000);
        record->contacts.Insert(stale);
    }
    ~World()
    {
        WindowCallsSeam().Set(previous);
        UninstallMapObjectCalls();
        gam2arena::SetCurrentSide(nullptr);
    }

    BenchDesk desk;   // the desktop with the counting map window
    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
    WindowCalls previous;
};

World& TheWorld()
{
    static World world;
    return world;
}

void BM_DrawUnits(benchmark::State& state)
{
    World& world = TheWorld();
    (void)world;
    RecordingPenScope pen;
    const XYRect view{0, 2500, 4000, 0};
    for (auto _ : state) {
        pen.Clear();
        game2ui::DrawUnits(view, 0x7F, 1, 0x10000 | 0x20, true);
    }
    state.counters["symbols"] = static_cast<double>(gIcons) / static_cast<double>(state.iterations());
    state.counters["rings"] = static_cast<double>(gArcs) / static_cast<double>(state.iterations());
    gIcons = gArcs = 0;
}
BENCHMARK(BM_DrawUnits)->Unit(benchmark::kMicrosecond);

void BM_FindNearestObjectCrowded(benchmark::State& state)
{
    TheWorld();
    // 10 x 10 grid cells: 50 own units and 50 contacts.
    const XYRect rect{1000, 1950, 1950, 1000};
    uint16_t id = 0;
    for (auto _ : state) {
        id = game2ui::FindNearestObject(rect, id, 0);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_FindNearestObjectCrowded);

void BM_FindNearestObjectOnlyAStaleContact(benchmark::State& state)
{
    TheWorld();
    const XYRect rect{9990, 10010, 10010, 9990};
    for (auto _ : state) {
        const uint16_t id = game2ui::FindNearestObject(rect, 0, 0);
        benchmark::DoNotOptimize(id);
    }
}
BENCHMARK(BM_FindNearestObjectOnlyAStaleContact)->Unit(benchmark::kMicrosecond);

void BM_GetIconIndex(benchmark::State& state)
{
    TheWorld();
    const uint16_t words[] = {0x0200, 0x1000, 0x3000, 0x7000, 0x9100, 0xA000, 0x8000, 0x2000};
    unsigned i = 0;
    for (auto _ : state) {
        const uint8_t icon = game2ui::GetIconIndex(words[i & 7], static_cast<uint8_t>(1 + (i & 1)), false);
        benchmark::DoNotOptimize(icon);
        ++i;
    }
}
BENCHMARK(BM_GetIconIndex);

void BM_IsSelectableObject(benchmark::State& state)
{
    TheWorld();
    uint16_t id = 1;
    for (auto _ : state) {
        const bool selectable = Game2UI2::IsSelectableObject(id, 0x100);
        benchmark::DoNotOptimize(selectable);
        id = static_cast<uint16_t>(id % 1000 + 1);
    }
}
BENCHMARK(BM_IsSelectableObject);

void BM_IsSelectableUnitAndContact(benchmark::State& state)
{
    World& world = TheWorld();
    const Unit* unit = gam2arena::FindUnit(1);
    const Contact* contact = world.record->GetContact(2);
    for (auto _ : state) {
        const bool a = Game2UI2::IsSelectableUnit(unit, 0x300);
        const bool b = Game2UI2::IsSelectableContact(contact, 0x100);
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
}
BENCHMARK(BM_IsSelectableUnitAndContact);

}  // namespace
