// gunfire.cpp: a 50-round burst at an aircraft, queued behind 20,000 later
// events and resolved through the queue: the hit chance with its aspect and
// crossing, one draw per round and the warheads of every hit applied
// through the weapon's impact. Goal: well under 1 ms a burst.
#include <benchmark/benchmark.h>

#include "BenchEvents.h"
#include "annex/AnnexTables.h"
#include "annex/WarheadAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/ArenaState.h"
#include "core/IDNode.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/WeaponRun.h"
#include "simulation/WeaponEvents.h"
#include "units/UnitList.h"

namespace {

constexpr uint16_t GUN = 1, FIRER = 1, TARGET = 2;

// A unit that takes every hit and stays in play.
class Target : public Unit {
public:
    Target(uint16_t id, uint32_t mask) : mask_(mask) { SetKey(id); }
    char GetTypeLetter() const override { return 'A'; }
    uint32_t GetTargetMask() const override { return mask_; }
    int32_t ApplyDamage(int32_t amount, uint32_t, uint32_t) override
    {
        taken += amount;
        return 0;
    }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }
    int64_t taken = 0;

private:
    uint32_t mask_;
};

void BM_FiftyRoundBurst(benchmark::State& bench)
{
    ArenaState state;
    UnitList units;
    ArenaState* previousState = gam2arena::SetArenaState(&state);
    UnitList* previousUnits = UnitList::SetArenaList(&units);
    Annex::Tables().Create();
    auto* shell = new WarheadAnnex(1);
    shell->warheadType = 0x20;
    shell->damage = 10;
    shell->count = 1;
    Annex::Tables().Warheads()->Insert(shell);
    auto* record = new WeaponAnnex(GUN);
    record->maxRange = 140;
    record->airChance = 40;
    record->airChanceLong = 20;
    record->warheadIDs.Insert(new IDNode(1));
    Annex::Tables().Weapons()->Insert(record);

    auto* firer = new Target(FIRER, 1);
    units.Insert(firer);
    auto* target = new Target(TARGET, 4);
    target->SetPosition(LatLonPoint(3 * RANGE_PER_NM, RANGE_PER_NM));
    target->speed = 450;
    target->course = 90 * ANGLE_PER_DEGREE;
    units.Insert(target);
    state.SetGameTime(GameTime(100));
    for (uint16_t i = 0; i < 20000; ++i) {
        auto* later = new bench::BenchEvent(EventCode::ALARM, i);
        later->SetTime(GameTime(100000u + i));
        state.Queue().Add(later);
    }

    for (auto _ : bench) {
        auto* burst = new GunFireEvent(GUN, TARGET, firer, 50);
        burst->SetTime(GameTime(100));
        gam2arena::PostEvent(burst);
        benchmark::DoNotOptimize(state.Queue().ProcessDueEvents(state.GetGameTime()));
    }
    // Damage points per burst: shows the rounds were resolved.
    bench.counters["points"] = benchmark::Counter(static_cast<double>(target->taken) / bench.iterations());

    units.DeleteAll();
    Annex::Tables().Delete();
    UnitList::SetArenaList(previousUnits);
    gam2arena::SetArenaState(previousState);
}
BENCHMARK(BM_FiftyRoundBurst)->Unit(benchmark::kMicrosecond);

}  // namespace
