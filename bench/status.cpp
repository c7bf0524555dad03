// status.cpp: the cost of the unit information panels the windows refresh
// every frame: ClearUnitStatus plus GetUnitStatusText for an own ship and
// for a contact, and the roster of a 40-member group (goal 20 us a panel).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/BenchResourceLoader.h"
#include "core/ResourceLoader.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "units/Group.h"
#include "units/Status.h"
#include "units/UnitList.h"
#include "world/game2ui.h"

#include "BenchShip.h"

namespace {

// A ship that fills the rows a ship's own panel does, its time and damage
// report included.
class PanelShip : public BenchShip {
public:
    void GetStatus(UnitStatus& status) const override
    {
        SetStatusRow(status, UnitStatus::ROW_NAME, GetName().Text());
        const int numberRows[] = {UnitStatus::ROW_SIDE, UnitStatus::ROW_CLASS, UnitStatus::ROW_COURSE,
                                  UnitStatus::ROW_SPEED, UnitStatus::ROW_DAMAGE, UnitStatus::ROW_EMCON,
                                  UnitStatus::ROW_MISSION, UnitStatus::ROW_RUNWAY, UnitStatus::ROW_READY_AIRCRAFT,
                                  UnitStatus::ROW_SEA_STATE, UnitStatus::ROW_CLOUDS, UnitStatus::ROW_PRECIPITATION,
                                  UnitStatus::ROW_ACTIVE_COMM, UnitStatus::ROW_PASSIVE_COMM};
        for (const int row : numberRows)
            SetStatusRowNumber(status, row, static_cast<uint32_t>(row * 37));
        FormatStatusTime(45296, status.lines[UnitStatus::ROW_FUEL]);
        std::snprintf(status.damageReport, sizeof status.damageReport, "Steering Failure, Flooding");
        status.lineCount = UnitStatus::KIND_WORD_OTHER;
    }
};

// A unit list with a ship (id 1, own), its contact on a ship (id 2), a
// 40-member group (id 3), the side's contacts and the sample resource texts.
class Panels {
public:
    explicit Panels(benchmark::State& state)
    {
        const std::string ini = std::string("/tmp/tessarn-bench-status-") + std::to_string(::getpid()) + ".ini";
        loader = MakeBenchResourceLoader(ini, std::string(TESSARN_DATA_DIR) + "/RESOURCE");
        TheResourceLoader = loader.get();
        previousArena = gam2arena::SetArenaState(&arena);
        previousUnits = UnitList::SetArenaList(&units);
        previousSides = SideContactsList::SetArenaList(&sides);
        side = new SideContacts(1);
        sides.Insert(side);
        arena.SetStartDate(1991, 6, 1, 8, 0, 0);
        auto* own = new PanelShip();
        own->SetKey(1);
        own->SetName("Resolute");
        units.Insert(own);
        auto* other = new PanelShip();
        other->SetKey(2);
        units.Insert(other);
        Contact* c = new Contact(*other, 1);
        c->sizeClass = 8;
        c->knownBits = ContactKnown::COURSE | ContactKnown::SPEED;
        side->MergeContact(&c);
        gam2arena::SetCurrentSide(side);
        game2ui::SetContactOfPlayer(1, true);
        group = new Group();
        group->SetKey(3);
        units.Insert(group);
        for (uint16_t id = 100; id < 140; ++id) {
            auto* member = new PanelShip();
            member->SetKey(id);
            member->SetName(("Escort " + std::to_string(id)).c_str());
            units.Insert(member);
            group->members.Insert(new GroupEntry(id));
        }
        UnitStatus check;
        GetUnitStatusText(2, &check);
        if (check.lineCount != UnitStatus::KIND_WORD_CONTACT || check.lines[25][0] == '\0')
            state.SkipWithError("the contact panel is not filled (resource texts missing?)");
    }
    ~Panels()
    {
        game2ui::ClearContactsOfPlayer();
        gam2arena::SetCurrentSide(nullptr);
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        units.DeleteAll();
        UnitList::SetArenaList(previousUnits);
        SideContactsList::SetArenaList(previousSides);
        gam2arena::SetArenaState(previousArena);
        TheResourceLoader = nullptr;
    }

    ArenaState arena;
    UnitList units;
    SideContactsList sides;
    SideContacts* side = nullptr;   // owned by sides
    Group* group = nullptr;

private:
    std::unique_ptr<ResourceLoader> loader;
    ArenaState* previousArena = nullptr;
    UnitList* previousUnits = nullptr;
    SideContactsList* previousSides = nullptr;
};

// Arg: the unit id, 1 for the own ship, 2 for the contact.
void Panel(benchmark::State& state)
{
    Panels panels(state);
    const auto id = static_cast<uint16_t>(state.range(0));
    UnitStatus status;
    for (auto _ : state) {
        ClearUnitStatus(status);
        GetUnitStatusText(id, &status);
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(Panel)->ArgName("unit")->Arg(1)->Arg(2);

void RosterOf40(benchmark::State& state)
{
    Panels panels(state);
    char text[2048];
    for (auto _ : state) {
        GetGroupRosterText(3, text, sizeof text);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(RosterOf40);

}  // namespace
