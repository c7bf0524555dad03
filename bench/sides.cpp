// sides.cpp: the cost of the side sweep and of a new unit's offer round.
// The sweep: 4 sides of 20 missions each (the two standing ones and 18
// created), 200 units in all, every side with its own contact record of 500
// contacts, all due for a look at the start of each sweep; the figure is the
// worst single SideManager::Update call of a sweep (goal: at most 2 ms).
// The offer: Side::AddUnit of the side's 1,000th unit, offered in both
// passes to the 999 units already there, none of which takes it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "missions/MissionRecord.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace {

// Builds a small world in memory and times two side operations on it. World puts its own state,
// unit list and contact record list in the Arena's place and restores the old ones at the end;
// SweepScene adds sides, missions, units and contacts on top. The sweep benchmark resets the
// contacts, then calls Update until it reports the sweep done, timing each call by itself. The
// AddUnit benchmark needs only World, a lone Side and ships that refuse every offer.
constexpr int SIDE_COUNT = 4;
constexpr int MISSIONS_PER_SIDE = 20;
constexpr int UNIT_COUNT = 200;
constexpr int CONTACT_COUNT = 500;
constexpr uint16_t FIRST_CONTACT = 5000;
constexpr uint16_t FIRST_RECORD_KEY = 10;

// A ship that never takes a new unit into its data link.
class QuietShip : public Unit {
public:
    QuietShip(uint16_t id, uint16_t side)
    {
        SetKey(id);
        SetSideID(side);
    }
    char GetTypeLetter() const override { return 'S'; }
    // A fixed answer, since these scenes load no map to take terrain from.
    uint8_t HasTerrainLineOfSight(Unit&) override { return 1; }
    int32_t UpdateDataLink(Unit&, int32_t, uint8_t, uint8_t, uint16_t) override { return 0; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

// Each setter returns what was installed before, and the destructor installs those again in
// reverse order, so one benchmark leaves none of its lists behind for the next.
struct World {
    World()
    {
        previousState = gam2arena::SetArenaState(&state);
        previousUnits = UnitList::SetArenaList(&units);
        previousPictures = SideContactsList::SetArenaList(&pictures);
    }
    ~World()
    {
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        SideContactsList::SetArenaList(previousPictures);
        UnitList::SetArenaList(previousUnits);
        gam2arena::SetArenaState(previousState);
    }
    void DropEvents()
    {
        // The event leaves the queue before it is deleted, so the next search cannot meet a freed
        // one.
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY)) {
            state.Queue().Remove(e);
            delete e;
        }
    }

    ArenaState state;
    UnitList units;
    SideContactsList pictures;
    ArenaState* previousState = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousPictures = nullptr;
};

struct SweepScene : World {
    SweepScene()
    {
        for (int s = 1; s <= SIDE_COUNT; ++s)
            manager.AddSide(new Side("Side", static_cast<uint16_t>(s)));
        for (int s = 1; s <= SIDE_COUNT; ++s) {
            Side* const side = manager.GetSide(static_cast<uint16_t>(s));
            // Sides of equal parity get relation 2, the side itself included, and the others 1:
            // side 1 has 2 towards 1 and 3, and 1 towards 2 and 4.
            for (int other = 1; other <= SIDE_COUNT; ++other)
                side->SetRelation(static_cast<uint16_t>(other), other % 2 == s % 2 ? 2 : 1);
            auto* const record = new SideContacts(static_cast<uint16_t>(FIRST_RECORD_KEY + s));
            pictures.Insert(record);
            // The contacts lie on a grid 40 wide: number 499 sits at column 19, row 12. Their side
            // ids go round 1 to 4, so 125 contacts of each record carry its own side's id. The
            // keys 5000 to 5499 repeat from record to record, each having its own list.
            for (int i = 0; i < CONTACT_COUNT; ++i) {
                auto* c = new Contact();
                c->SetKey(static_cast<uint16_t>(FIRST_CONTACT + i));
                c->SetTypeFlags(0x1);
                c->SetPosition({(i % 40) * 4096, (i / 40) * 4096});
                c->sideId = static_cast<uint8_t>(1 + i % SIDE_COUNT);
                c->sizeClass = 4;
                record->contacts.Insert(c);
            }
            OpsStaff* const staff = side->GetOpsStaff();
            // The standing missions come with the Side, and the unit loop below counts on them
            // when it looks up missions 1 to 20.
            for (int m = FIRST_CREATED_MISSION_ID; m <= MISSIONS_PER_SIDE; ++m) {
                auto* const mission = new MissionRecord(3, "Bench", side);
                mission->missionType = 3;
                mission->SetKey(static_cast<uint16_t>(m));
                staff->Insert(mission);
            }
        }
        // The units go round the sides, and within a side round its missions.
        for (int i = 0; i < UNIT_COUNT; ++i) {
            const uint16_t sideID = static_cast<uint16_t>(1 + i % SIDE_COUNT);
            auto* const ship = new QuietShip(static_cast<uint16_t>(1 + i), sideID);
            ship->SetPosition({(i % 20) * 4096, 3 * 4096});
            ship->sideEntryID = static_cast<uint16_t>(FIRST_RECORD_KEY + sideID);
            units.Insert(ship);
            SideContacts* const record = pictures.Find(ship->sideEntryID);
            record->ownUnits.Insert(new IDNode(ship->GetID()));
            // Dividing by SIDE_COUNT moves the mission on once per round of the sides; with i % 20
            // alone each side would reach only 5 missions. For i = 86 the unit is 87, the side 3
            // and the mission 1 + 21 % 20 = 2. Of a side's 50 units, missions 1 to 10 get three
            // each and 11 to 20 two.
            const uint16_t missionID = static_cast<uint16_t>(1 + (i / SIDE_COUNT) % MISSIONS_PER_SIDE);
            auto* const member = new MissionUnitRec(ship->GetID());
            member->state = MissionUnitState::IDLE;
            manager.GetSide(sideID)->GetOpsStaff()->Find(missionID)->units.Insert(member);
        }
        gam2arena::SetCurrentSide(pictures.First());
        manager.SetPlayerSide(manager.GetSide(1));
    }
    ~SweepScene()
    {
        // The current side points into pictures, so it is cleared before that list goes.
        gam2arena::SetCurrentSide(nullptr);
    }

    // Every contact due for a look again; an empty queue.
    void Reset()
    {
        for (SideContacts* r = pictures.First(); r != nullptr; r = r->GetNext())
            for (Contact* c = r->contacts.First(); c != nullptr; c = c->GetNext()) {
                c->changeBits = 0x1;
                c->pendingHold = 0;
            }
        DropEvents();
    }

    // As a member of the derived scene it is destroyed while World's lists are still installed.
    SideManager manager;
};

void BM_SideSweepWorstUpdate(benchmark::State& bench)
{
    SweepScene scene;
    int64_t calls = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        scene.Reset();
        bench.ResumeTiming();
        double worst = 0;
        bool done = false;
        // Set back for each sweep, so the counter shows the calls of the last one, not a sum.
        calls = 0;
        while (!done) {
            const auto start = std::chrono::steady_clock::now();
            done = scene.manager.Update(1);
            const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
            worst = std::max(worst, took.count());
            ++calls;
        }
        // Hands over the slowest call alone; with UseManualTime the reported figure is the mean of
        // these worst times, not the length of a sweep.
        bench.SetIterationTime(worst);
    }
    bench.counters["calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_SideSweepWorstUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SideAddThousandthUnit(benchmark::State& bench)
{
    World world;
    Side side("Blue", 1);
    for (int i = 1; i < 1000; ++i) {
        auto* const ship = new QuietShip(static_cast<uint16_t>(i), 1);
        ship->SetPosition({(i % 30) * 4096, (i / 30) * 4096});
        ship->sideEntryID = static_cast<uint16_t>(i);
        world.units.Insert(ship);
    }
    auto* const fresh = new QuietShip(1000, 1);
    fresh->sideEntryID = 1000;
    // Listed before the timed loop, because AddUnit is given only the id.
    world.units.Insert(fresh);
    for (auto _ : bench)
        side.AddUnit(1000);
}
BENCHMARK(BM_SideAddThousandthUnit)->Unit(benchmark::kMicrosecond);

}  // namespace
