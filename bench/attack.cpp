// attack.cpp: the cost of an attack order of 20 attackers on 10 targets with
// 20,000 events queued (goal: under 1 ms). BM_AttackOrder: the order's
// handling, automatic: every attacker plans two shots per target, the 400
// shots are tallied into 40 launcher rows and shared out, and the execution
// is built (each shooter told of its shots) and queued. BM_AttackExecution:
// one handling of that execution, every shot accepted by its mount and kept
// waiting for a ready round (the longest handling: nothing is spent, the
// records go round again).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "bench/MissionBenchWorld.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "simulation/AttackEvents.h"
#include "units/Mount.h"

namespace {

constexpr int QUEUED = 20000;
constexpr int ATTACKERS = 20;
constexpr int TARGETS = 10;
constexpr uint16_t ENTRY = 1;
constexpr uint16_t FIRST_ATTACKER = 1;
constexpr uint16_t FIRST_TARGET = 500;
constexpr uint16_t MISSILE = 1;
constexpr uint16_t GUN = 2;

// Weapons that may fire without a target unit in play (the targets are
// contacts only).
constexpr uint32_t FIRES_WITHOUT_TARGET = 0x20000;

// An attacker offering two shots (missile and gun) at every target from two
// mounts (keys as the weapons), each holding rounds of its weapon but none
// ready: every shot is accepted and waits.
class Attacker : public BenchShip {
public:
    Attacker()
    {
        for (uint16_t weapon : {MISSILE, GUN}) {
            auto* mount = new Mount(weapon);
            auto* record = new WeaponRec(weapon);
            record->weaponID = weapon;
            record->shotsLeft = 100;
            mount->weapons.Insert(record);
            mount->SetOwner(this);
            mounts.Insert(mount);
        }
    }
    void BuildEngagementList(uint32_t, uint16_t targetID, const NavVector&, Chain<TimedRecord>& out,
                             uint32_t) override
    {
        for (uint16_t weapon : {MISSILE, GUN}) {
            auto* r = new TimedRecord;
            r->idA = GetID();
            r->idD = targetID;
            r->mountKey = weapon;
            r->weaponRecKey = weapon;
            r->weaponID = weapon;
            r->quantity = 4;
            out.Append(r);
        }
    }
};

struct AttackWorld {
    bench::MissionBenchWorld world{false};
    SideContacts* entry = nullptr;

    AttackWorld()
    {
        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        for (uint16_t id : {MISSILE, GUN}) {
            auto* warhead = new WarheadAnnex(id);
            warhead->warheadType = 4;
            warhead->damage = static_cast<uint16_t>(100 * id);
            t.Warheads()->Insert(warhead);
            auto* weapon = new WeaponAnnex(id);
            weapon->targetMask = 1;
            weapon->weaponFlags = FIRES_WITHOUT_TARGET;
            weapon->warheadIDs.Insert(new IDNode(id));
            t.Weapons()->Insert(weapon);
        }
        entry = new SideContacts(ENTRY);
        world.records.Insert(entry);
        for (int i = 0; i < ATTACKERS; ++i) {
            auto* unit = new Attacker();
            unit->SetKey(static_cast<uint16_t>(FIRST_ATTACKER + i));
            unit->SetSideID(1);
            unit->sideEntryID = ENTRY;
            world.units.Insert(unit);
        }
        for (int i = 0; i < TARGETS; ++i) {
            auto* contact = new Contact();
            contact->SetKey(static_cast<uint16_t>(FIRST_TARGET + i));
            contact->sideId = 2;
            contact->targetMask = 1;
            contact->changeBits = 16;   // the 160 weapons shared out whole
            entry->contacts.Insert(contact);
        }
        for (int i = 0; i < QUEUED; ++i) {
            auto* event = new bench::BenchEvent(EventCode::SET_SPEED, static_cast<uint16_t>(1000 + i % 2000));
            event->SetDueTime(GameTime(static_cast<uint32_t>(1 + i)));
            world.arena.Queue().Add(event);
        }
    }
    ~AttackWorld() { Annex::Tables().Delete(); }

    AttackEvent* NewOrder() const
    {
        for (int i = 0; i < ATTACKERS; ++i)
            entry->selectedUnits.Insert(new IDNode(static_cast<uint16_t>(FIRST_ATTACKER + i)));
        for (int i = 0; i < TARGETS; ++i)
            entry->selectedContacts.Insert(new IDNode(static_cast<uint16_t>(FIRST_TARGET + i)));
        auto* order = new AttackEvent(ENTRY);
        order->SetAutomatic(1);
        return order;
    }

    // Takes the queued execution out (null when none).
    AttackExecutionEvent* TakeExecution()
    {
        Event* const e = gam2arena::FindEvent(nullptr, EventCode::ATTACK_EXECUTION);
        if (e != nullptr)
            world.arena.Queue().Remove(e);
        return static_cast<AttackExecutionEvent*>(e);
    }

    // The shooters forget the assignments they were told of.
    void ForgetAssignments()
    {
        for (Unit* u = world.units.First(); u != nullptr; u = u->GetNext())
            u->TargetingRecords().DeleteAll();
    }
};

void BM_AttackOrder(benchmark::State& state)
{
    AttackWorld w;
    for (auto _ : state) {
        state.PauseTiming();
        AttackEvent* order = w.NewOrder();
        state.ResumeTiming();
        benchmark::DoNotOptimize(order->HandleEvent());
        state.PauseTiming();
        delete order;
        delete w.TakeExecution();
        w.ForgetAssignments();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AttackOrder)->Unit(benchmark::kMicrosecond);

void BM_AttackExecution(benchmark::State& state)
{
    AttackWorld w;
    AttackEvent* order = w.NewOrder();
    order->HandleEvent();
    delete order;
    AttackExecutionEvent* execution = w.TakeExecution();
    int records = 0;
    for (const TimedRecord* r = execution->GetRecords().First(); r != nullptr; r = r->GetNext())
        ++records;
    state.counters["records"] = records;
    for (auto _ : state)
        benchmark::DoNotOptimize(execution->HandleEvent());
    int kept = 0;
    for (const TimedRecord* r = execution->GetRecords().First(); r != nullptr; r = r->GetNext())
        ++kept;
    if (kept != records)
        state.SkipWithError("the shots did not wait: the handlings measured are not the longest");
    delete execution;
    w.ForgetAssignments();
}
BENCHMARK(BM_AttackExecution)->Unit(benchmark::kMicrosecond);

}  // namespace
