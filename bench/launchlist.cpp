// launchlist.cpp: the cost of the two texts the side set-up and contact order
// windows ask the bridge for: the order of battle of a side of 1,000 units in
// 100 groups (each group's members carrying two aircraft records), and the
// launch list against a contact over 500 of the player's aircraft. Goals: the
// order of battle at most 5 ms, the launch list at most 2 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "annex/AnnexTables.h"
#include "annex/LoadoutAnnex.h"
#include "annex/PlaneAnnex.h"
#include "bridge/BridgeFills.h"
#include "bridge/LaunchList.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"

namespace {

constexpr uint16_t PLAYER = 1;
constexpr uint16_t RECORD = 10;
constexpr uint16_t CONTACT = 60000;

class StubShip : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
    PlaneRecList* GetPlaneRecList() override { return &records; }
    PlaneRecList records;
};

class StubGroup : public StubShip {
public:
    char GetTypeLetter() const override { return 'G'; }
    bool IsGroup() const override { return true; }
};

// An Arena with side 1 the player's (record 10 current), the plane.dat and
// loadout tables, and side 2 holding a contact of the player's.
class World {
public:
    World()
    {
        arena = std::make_unique<Arena>();
        auto* blue = new Side("Blue", PLAYER);
        arena->GetSideManager().AddSide(blue);
        arena->GetSideManager().AddSide(new Side("Red", 2));
        arena->GetSideManager().SetPlayerSide(blue);
        record = new SideContacts(RECORD);
        arena->GetEntryList().Insert(record);
        gam2arena::SetCurrentSide(record);
        InstallMapObjectCalls();
        Annex::Tables().Create();
        for (uint16_t id = 1; id <= 20; ++id) {
            auto* type = new PlaneAnnex(id);
            type->className.Set("F-14A Tomcat");
            Annex::Tables().Planes()->Insert(type);
            auto* loadout = new LoadoutAnnex(id);
            loadout->name.Set("Long Range Strike Package");
            Annex::Tables().Loadouts()->Insert(loadout);
        }
        auto* contact = new Contact();
        contact->SetKey(CONTACT);
        contact->SetPosition(LatLonPoint(100 * 4096, 50 * 4096));
        record->contacts.Insert(contact);
    }
    ~World()
    {
        UninstallMapObjectCalls();
        Annex::Tables().Delete();
        arena.reset();
    }

    // 100 groups of 10 ships each, the ids of groups and members mixed in the
    // unit list as a scenario's are; every member with two aircraft records.
    void AddGroups()
    {
        uint16_t id = 1;
        for (int g = 0; g < 100; ++g) {
            const uint16_t groupID = id++;
            Add(new StubGroup(), groupID, "Task Force");
            for (int m = 0; m < 10; ++m) {
                auto* ship = new StubShip();
                Add(ship, id++, "Member ship", groupID);
                for (uint16_t r = 0; r < 2; ++r) {
                    auto* rec = new PlaneRec(ship->records.NewKey());
                    rec->planeAnnexID = static_cast<uint16_t>(1 + (id + r) % 20);
                    rec->count = 4;
                    ship->records.Insert(rec);
                }
            }
        }
    }

    // 500 of the player's aircraft in its record, spread round the contact.
    void AddAircraft()
    {
        for (uint16_t i = 0; i < 500; ++i) {
            auto* plane = new Plane();
            plane->loadoutID = static_cast<uint16_t>(i % 22);   // 0 and unknown ids among them
            plane->SetPosition(LatLonPoint(i * 300, -i * 200));
            Add(plane, static_cast<uint16_t>(i + 1), "Fighter of the air wing");
            record->ownUnits.Insert(new IDNode(static_cast<uint16_t>(i + 1)));
        }
    }

private:
    void Add(Unit* unit, uint16_t id, const char* name, uint16_t group = 0)
    {
        unit->SetKey(id);
        unit->SetSideID(PLAYER);
        unit->SetName(name);
        unit->SetClassName("CG-47 Ticonderoga");
        unit->SetParentID(group);
        unit->sideEntryID = RECORD;
        arena->GetUnitList().Insert(unit);
    }

    std::unique_ptr<Arena> arena;
    SideContacts* record = nullptr;
};

void OrderOfBattle(benchmark::State& state)
{
    World world;
    world.AddGroups();
    for (auto _ : state) {
        Game2UI2::WriteOrderOfBattle(PLAYER);
        benchmark::ClobberMemory();
    }
    state.counters["chars"] = static_cast<double>(Game2UI2::OrderOfBattleText(PLAYER).size());
}
BENCHMARK(OrderOfBattle)->Unit(benchmark::kMillisecond);

void LaunchList(benchmark::State& state)
{
    World world;
    world.AddAircraft();
    for (auto _ : state) {
        CommandMessage* command = Game2UI2::BuildLaunchList(CONTACT);
        benchmark::DoNotOptimize(command);
        delete command;
    }
}
BENCHMARK(LaunchList)->Unit(benchmark::kMillisecond);

}  // namespace
