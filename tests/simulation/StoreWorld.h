// StoreWorld.h: a small world for the logistics events' tests: a game clock
// and queue, units that hold mounts, magazines and aircraft records, the
// weapon, mount, magazine, loadout and plane records they name, and the
// calls the events reach recorded (messages to the player, mission
// questions, the weapon transfer window and the cursors). Everything is put
// back when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/EngagementCalls.h"
#include "engagement/EngagementFills.h"
#include "engagement/WeaponFireCalls.h"
#include "simulation/ReloadEvents.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/SimulationCalls.h"
#include "simulation/SimulationFills.h"
#include "support/EngagementCallsGroups.h"
#include "support/SimulationCallsGroups.h"
#include "support/UnitsCallsGroups.h"
#include "units/Mount.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "world/game2ui.h"

namespace storeworld {

constexpr uint16_t MISSILE = 11;      // weapon.dat: "Sea" "Lance"
constexpr uint16_t SHELL = 12;        // weapon.dat: no first name, "Shell"
constexpr uint16_t UNLISTED = 13;     // a weapon without a record
constexpr uint16_t LAUNCHER = 1;      // mount.dat "Launcher"
constexpr uint16_t HOLD = 2;          // magazine.dat "Forward Hold"
constexpr uint16_t FIGHTER = 21;      // plane.dat "Hornet"
constexpr uint16_t STRIKE = 31;       // loadout.dat: no readying time
constexpr uint16_t SLOW_LOAD = 32;    // loadout.dat: 45 minutes
constexpr uint32_t NOW = 1000;

// What the events asked of the interface and the missions.
struct Recorded {
    struct Message {
        uint16_t side;
        std::string text;
        uint16_t messageClass;
    };
    std::vector<Message> messages;
    std::vector<std::vector<uint16_t>> askedMissions;   // mission, holder, kept, merged
    std::vector<CommandMessage*> windows;               // opened, owned here
    int busyCursors = 0;
    int normalCursors = 0;
};
inline Recorded& Calls()
{
    static Recorded recorded;
    return recorded;
}

// A unit of any letter with aircraft records.
class StoreUnit : public Unit {
public:
    explicit StoreUnit(char letter) : letter_(letter) {}
    char GetTypeLetter() const override { return letter_; }
    PlaneRecList* GetPlaneRecList() override { return &records; }
    void SaveFields(std::ostream& out) const override { SaveUnitRecord(out); }
    bool LoadFields(std::istream& in) override { return LoadUnitRecord(in); }

    PlaneRecList records;

private:
    char letter_;
};

class StoreWorld : public testing::Test {
protected:
    StoreWorld()
    {
        previousState = gam2arena::SetArenaState(&arena);
        previousList = UnitList::SetArenaList(&units);
        arena.SetGameTime(GameTime(NOW));
        previousUnitEvents.emplace(UnitsCallsSeam(), WithoutUnitEvents(UnitsCallsSeam().Get()));
        fireCalls.emplace(EngagementCallsSeam(), engagementcalls::WithoutWeaponFireCalls());
        InstallReloadEvents();
        Calls() = Recorded();
        UnitsCalls bridge = UnitsCallsSeam().Get();
        // No other call of an aircraft in flight answers here.
        bridge.areFriendly = nullptr;
        bridge.getBaseName = nullptr;
        bridge.checkVictoryConditions = nullptr;
        bridge.postGameMessage = [](uint16_t side, uint16_t, const char* text, uint16_t messageClass, char) {
            Calls().messages.push_back({side, text, messageClass});
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        UnitsCalls records = UnitsCallsSeam().Get();
        // No other call of the aircraft records answers here.
        records.checkVictoryConditions2 = nullptr;
        records.askMission = [](uint16_t mission, uint16_t holder, uint16_t kept, uint16_t merged) {
            Calls().askedMissions.push_back({mission, holder, kept, merged});
        };
        previousRecords.emplace(UnitsCallsSeam(), records);
        SimulationCalls window = simulationcalls::WithoutReplenishCalls(SimulationCallsSeam().Get());
        window.openReloadWeaponSelection = [](CommandMessage* command) { Calls().windows.push_back(command); };
        window.setBusyCursor = [] { ++Calls().busyCursors; };
        window.setNormalCursor = [] { ++Calls().normalCursors; };
        windowOverride.emplace(SimulationCallsSeam(), window);
        game2ui::ClearVisibility();

        Annex::Tables().Create();
        AnnexTables& t = Annex::Tables();
        auto* missile = new WeaponAnnex(MISSILE);
        missile->className.Set("Sea");
        missile->secondName.Set("Lance");
        t.Weapons()->Insert(missile);
        auto* shell = new WeaponAnnex(SHELL);
        shell->secondName.Set("Shell");
        t.Weapons()->Insert(shell);
        auto* launcher = new MountAnnex(LAUNCHER);
        launcher->name.Set("Launcher");
        t.Mounts()->Insert(launcher);
        auto* hold = new MountAnnex(HOLD);
        hold->name.Set("Forward Hold");
        t.Magazines()->Insert(hold);
        auto* fighter = new PlaneAnnex(FIGHTER);
        fighter->className.Set("Hornet");
        t.Planes()->Insert(fighter);
        t.Loadouts()->Insert(new LoadoutAnnex(STRIKE));
        auto* slow = new LoadoutAnnex(SLOW_LOAD);
        slow->armingMinutes = 45;
        t.Loadouts()->Insert(slow);
    }

    ~StoreWorld() override
    {
        EmptyQueue();
        for (CommandMessage* command : Calls().windows)
            delete command;
        Calls().windows.clear();
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        units.DeleteAll();
        Annex::Tables().Delete();
        game2ui::ClearVisibility();
        windowOverride.reset();
        previousRecords.reset();
        previousBridge.reset();
        fireCalls.reset();
        previousUnitEvents.reset();
        UnitList::SetArenaList(previousList);
        gam2arena::SetArenaState(previousState);
    }

    StoreUnit& AddUnit(uint16_t id, char letter = 'S')
    {
        auto* unit = new StoreUnit(letter);
        unit->SetKey(id);
        units.Insert(unit);
        return *unit;
    }

    // A store of the unit: a mount of record LAUNCHER or a magazine of
    // record HOLD, in the given state, holding `capacity` with `free` room.
    Mount& AddStore(Unit& unit, uint16_t key, bool magazine, uint16_t capacity, uint16_t free,
                    uint32_t state = Mount::STATE_BUSY)
    {
        auto* store = new Mount(key);
        store->SetOwner(&unit);
        store->mountAnnexID = magazine ? HOLD : LAUNCHER;
        store->capacity = capacity;
        store->emptySpace = free;
        store->state = state;
        (magazine ? unit.magazines : unit.mounts).Insert(store);
        return *store;
    }

    // A weapon entry of a store.
    WeaponRec& AddWeapon(Mount& store, uint16_t key, uint16_t weaponID, uint16_t count, uint16_t maximum,
                         int8_t quota = 100, int8_t reloadTime = 0)
    {
        auto* weapon = new WeaponRec(key);
        weapon->weaponID = weaponID;
        weapon->shotsLeft = count;
        weapon->secondValue = maximum;
        weapon->readyShots = quota;
        weapon->fireInterval = reloadTime;
        store.weapons.Insert(weapon);
        return *weapon;
    }

    // The queued events of a class, head first.
    template <class E>
    std::vector<E*> Queued()
    {
        std::vector<E*> found;
        for (Event* e = arena.Queue().First(); e != nullptr; e = e->GetNext()) {
            if (auto* typed = dynamic_cast<E*>(e))
                found.push_back(typed);
        }
        return found;
    }

    void EmptyQueue()
    {
        while (Event* e = arena.Queue().First()) {
            arena.Queue().Remove(e);
            delete e;
        }
    }

    ArenaState arena;
    UnitList units;

private:
    ArenaState* previousState = nullptr;
    UnitList* previousList = nullptr;
    std::optional<Seam<UnitsCalls>::Override> previousUnitEvents;
    std::optional<Seam<EngagementCalls>::Override> fireCalls;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    std::optional<Seam<UnitsCalls>::Override> previousRecords;
    std::optional<Seam<SimulationCalls>::Override> windowOverride;
};

// The record of an event, type code first.
inline std::string Saved(const Event& event)
{
    std::ostringstream out;
    event.Save(out);
    return out.str();
}

// Reads a record written by Save, past its type code, into `into`.
inline bool ReadBack(const std::string& bytes, Event& into)
{
    std::istringstream in(bytes.substr(1));
    return into.Load(in);
}

}  // namespace storeworld
