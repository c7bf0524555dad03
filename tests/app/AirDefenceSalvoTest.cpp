// AirDefenceSalvoTest.cpp: the air defence ships' fire discipline in the
// built airdefence scenario: how many missiles each of the strike's aircraft
// and anti-ship missiles draws, that no contact has more than its share in
// flight at it, and that a contact that survives the shots at it is engaged
// again; over the whole strike and with one ship against one contact.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/CoreCalls.h"
#include "core/EventQueue.h"
#include "windows/WindowLayout.h"
#include "DataSetWorld.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/NewUnitEvent.h"
#include "units/Unit.h"
#include "units/Weapon.h"

namespace {

constexpr uint8_t SALVO_SHIPS = 1;
// A missile or aircraft contact is engaged by two shots at a time.
constexpr int SALVO_SHARE_IN_FLIGHT = 2;
// The run is stopped at every step of the 1800x compression.
constexpr uint32_t SALVO_LOOK_SECONDS = 15;

// The scenario's units by id, in the order it lists them: the cruiser, the
// two frigates, the four strike aircraft and the two anti-ship missiles.
constexpr uint16_t SALVO_CRUISER = 1;
constexpr uint16_t SALVO_FIRST_AIRCRAFT = 4;
constexpr uint16_t SALVO_FIRST_MISSILE = 8;
constexpr uint16_t SALVO_LAST_TARGET = 9;

std::string SalvoTargetName(uint16_t id)
{
    return (id >= SALVO_FIRST_MISSILE ? "missile " : "aircraft ") + std::to_string(id);
}

// The ships' weapons in flight at a target.
int SalvoInFlightAt(uint16_t target)
{
    int count = 0;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        const auto* const weapon = dynamic_cast<const Weapon*>(unit);
        if (weapon != nullptr && weapon->GetSideID() == SALVO_SHIPS && weapon->targetID == target)
            ++count;
    }
    return count;
}

// The ships' launches by target, as each comes into play: how many, the
// most in flight at the target with it, and the targets launched at again
// once every earlier shot at them had ended.
struct SalvoLog {
    std::map<uint16_t, int> launched;
    std::map<uint16_t, int> mostInFlight;
    std::set<uint16_t> engagedAgain;

    static void Watch(void* context, const Event& event)
    {
        const auto* const arrival = dynamic_cast<const NewUnitEvent*>(&event);
        if (arrival == nullptr || arrival->letter != NewUnitEvent::WEAPON_LETTER || arrival->sideID != SALVO_SHIPS
            || arrival->firstID == 0 || arrival->secondID == 0)
            return;
        auto& log = *static_cast<SalvoLog*>(context);
        const uint16_t target = arrival->secondID;
        const int before = SalvoInFlightAt(target);   // the new weapon is not in play yet
        if (log.launched[target] > 0 && before == 0)
            log.engagedAgain.insert(target);
        ++log.launched[target];
        log.mostInFlight[target] = std::max(log.mostInFlight[target], before + 1);
    }
};

class AirDefenceSalvoTest : public DataSetWorld {
protected:
    // Runs the opened world for `seconds` in runs of SALVO_LOOK_SECONDS,
    // noting the ships' shots; `first` is called after the first run, once
    // the strike has come into play.
    template <typename First>
    SalvoLog Run(uint32_t seconds, First first)
    {
        SalvoLog log;
        CoreCalls calls = CoreCallsSeam().Get();
        calls.watch = &SalvoLog::Watch;
        calls.handlingWatchContext = &log;
        const Seam<CoreCalls>::Override watching(CoreCallsSeam(), calls);
        HeadlessOptions options;
        options.unpaced = true;
        options.gameSeconds = SALVO_LOOK_SECONDS;
        for (uint32_t run = 0; run < seconds; run += SALVO_LOOK_SECONDS) {
            RunHeadless(options, "airdefence.scn");
            if (run == 0)
                first();
        }
        return log;
    }
};

// Five minutes of the whole strike, seed by seed: each of the four aircraft
// and two anti-ship missiles draws missiles, none has more than its share in
// flight at it at any step (the ships once fired a salvo from every launcher
// at every contact at each planning pass: 172 missiles, 56 at one
// anti-ship missile), and contacts that survive their shots are engaged
// again.
TEST_F(AirDefenceSalvoTest, EachContactDrawsItsShareWhileItsShotsFly)
{
    for (const uint32_t seed : {1u, 2u, 3u, 5u, 48u}) {
        ASSERT_TRUE(Open(Copy("airdefence"), seed));
        SalvoLog log = Run(300, [] {});
        int total = 0;
        for (uint16_t id = SALVO_FIRST_AIRCRAFT; id <= SALVO_LAST_TARGET; ++id) {
            EXPECT_GE(log.launched[id], 1) << "seed " << seed << ", " << SalvoTargetName(id);
            EXPECT_LE(log.mostInFlight[id], SALVO_SHARE_IN_FLIGHT) << "seed " << seed << ", " << SalvoTargetName(id);
            total += log.launched[id];
        }
        EXPECT_LE(total, 30) << "seed " << seed;
        EXPECT_FALSE(log.engagedAgain.empty()) << "seed " << seed;
        ShutdownWorld();
    }
}

// One ship against one contact: the cruiser against the anti-ship missile
// aimed at her, then against one strike aircraft, every other unit taken
// out of play once the strike has come in. Her shots in flight at it never
// exceed its share; when they miss, she fires again.
TEST_F(AirDefenceSalvoTest, OneShipFiresAgainOnlyWhenItsShotMisses)
{
    struct Row {
        uint16_t target;
        uint32_t seed;
    };
    const Row rows[] = {{SALVO_FIRST_MISSILE, 1}, {SALVO_FIRST_AIRCRAFT, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(SalvoTargetName(row.target));
        ASSERT_TRUE(Open(Copy("airdefence"), row.seed));
        SalvoLog log = Run(180, [&] {
            for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
                if (unit->GetID() != SALVO_CRUISER && unit->GetID() != row.target)
                    unit->ScheduleDeletion(0);
        });
        EXPECT_GE(log.launched[row.target], 2);
        EXPECT_LE(log.mostInFlight[row.target], SALVO_SHARE_IN_FLIGHT);
        EXPECT_EQ(log.engagedAgain.count(row.target), 1u);
        for (const auto& [other, count] : log.launched)
            EXPECT_EQ(other, row.target) << count << " at " << other;
        ShutdownWorld();
    }
}

}  // namespace
