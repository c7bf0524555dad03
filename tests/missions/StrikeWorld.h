// StrikeWorld.h: what the strike mission tests run in: PlanningWorld's arena
// with events that remember their values, the paths handed to units noted,
// the sample resource texts, and a strike of side 1.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "PlanningWorld.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ResourceText.h"
#include "missions/StrikeMission.h"
#include "support/MissionsCallsGroups.h"
#include "support/TempTree.h"
#include "support/UnitsCallsGroups.h"
#include "units/PositionNode.h"
#include "units/UnitEvents.h"
#include "units/UnitTestSupport.h"
#include "units/UnitsCalls.h"

namespace striketest {

using unittest::TestEvent;

// Builds a strike mission on a fake arena whose event factories and mission calls are swapped for
// recording ones. The factories stamp these codes on TestEvents, and Taken() or Codes() drains the
// queue so that a test can compare them. Paths, postures and mission event delays go to the shared
// Notes() instead. A StrikeWorld clears those notes and puts its replacements in place before it
// creates the strike, and takes them down only after the strike is gone.
constexpr uint8_t SET_SENSORS = 0x08;
constexpr uint8_t LAND = 0x10;
constexpr uint8_t SET_SPEED = 0x3D;
constexpr uint8_t SET_ALTITUDE = 0x3E;
constexpr uint8_t DROP_BUOY = 0x45;
constexpr uint8_t MISSION_UNIT = 0x47;
constexpr uint8_t MISSION_EVENT = 0x54;

// A path handed to a unit: its one point and the codes of the point's events.
struct GivenPath {
    uint16_t unitID = 0;
    LatLonPoint point;
    std::vector<uint8_t> events;
};
// What the strike hands to the layers above.
struct Noted {
    std::vector<GivenPath> paths;
    std::vector<uint32_t> postures;
    std::vector<uint32_t> missionEventDelays;
};
// The replacement calls capture nothing, so they write to this one static object. It outlives any
// single world, and a new StrikeWorld wipes what an earlier one noted.
inline Noted& Notes()
{
    static Noted notes;
    return notes;
}

class StrikeWorld : public planningtest::PlanningWorld {
public:
    explicit StrikeWorld(uint16_t kind = 10, const IDList* targets = nullptr)
    {
        Notes() = Noted{};
        // Each table starts as a copy of the one now in force, is changed and then put in place,
        // so the later copies build on the earlier replacements. Taking a copy before the previous
        // emplace would lose those.
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        events.makeLandEvent = [](uint16_t unitID, uint16_t baseID, GameTime) -> Event* {
            return new TestEvent(LAND, unitID, baseID);
        };
        events.makeMissionUnitEvent = [](uint16_t unitID, GameTime due) -> Event* {
            // The value holds only the low 16 bits of the due time: 0 stays 0, but 70000 would
            // read back as 4464.
            return new TestEvent(MISSION_UNIT, unitID, static_cast<uint16_t>(static_cast<uint32_t>(due)));
        };
        events.makeSetAltitudeEvent = [](uint16_t unitID, int32_t altitude, GameTime) -> Event* {
            // A negative altitude wraps in the unsigned value: -100 reads back as 65436.
            return new TestEvent(SET_ALTITUDE, unitID, static_cast<uint16_t>(altitude));
        };
        events.makeSetSpeedEvent = [](uint16_t unitID, uint16_t knots, GameTime) -> Event* {
            return new TestEvent(SET_SPEED, unitID, knots);
        };
        events.makeDropSonobuoyEvent = [](uint16_t unitID, uint16_t, uint8_t) -> Event* {
            return new TestEvent(DROP_BUOY, unitID);
        };
        events.makeLaunchAircraftEvent = [](uint16_t holderID, uint16_t recordID, uint32_t value) -> Event* {
            // Packs two numbers into one value: record 2 with value 3 gives 0x0203, or 515. Both
            // must stay below 256 to be told apart.
            return new TestEvent(0x20, holderID, static_cast<uint16_t>(recordID << 8 | value));
        };
        previousEvents.emplace(UnitsCallsSeam(), events);
        MissionsCalls calls = WithoutMissionEventCalls(MissionsCallsSeam().Get());
        calls.makeSetSensorsEvent = [](uint16_t unitID, uint32_t mode, uint32_t kind, uint16_t, uint8_t, uint16_t,
                                       uint8_t) -> Event* {
            // Mode sits in the high byte and kind in the low one, so mode 1 with kind 2 reads back
            // as 258.
            return new TestEvent(SET_SENSORS, unitID, static_cast<uint16_t>(mode << 8 | kind));
        };
        calls.makeMissionEvent = [](uint16_t, uint16_t missionID, uint16_t code, uint32_t delay) -> Event* {
            // The 32-bit delay has no room in the event, whose value is taken by the code, so it
            // is noted apart. The subject of this event is the mission, not a unit.
            Notes().missionEventDelays.push_back(delay);
            return new TestEvent(MISSION_EVENT, missionID, code);
        };
        missionCalls.emplace(MissionsCallsSeam(), calls);
        UnitsCalls bridge = WithoutUnitBridge(UnitsCallsSeam().Get());
        bridge.setUnitPath = [](uint16_t unitID, const PositionNode* path) {
            // Reads the first node alone, its position and its events; later nodes are not noted.
            // The path must not be null, and nothing here keeps or frees it.
            GivenPath given{unitID, path->GetPosition(), {}};
            for (const Event* e = path->GetEvents().First(); e != nullptr; e = e->GetNext())
                given.events.push_back(e->TypeCode());
            Notes().paths.push_back(given);
        };
        previousBridge.emplace(UnitsCallsSeam(), bridge);
        UnitsCalls planes = UnitsCallsSeam().Get();   // side 1 is friendly with 3 (PlanningWorld's relations)
        // No other call of an aircraft in flight answers here.
        planes.getBaseName = nullptr;
        planes.checkVictoryConditions = nullptr;
        // Sides 1 and 3 add up to 4 and so are friends in either order, while 1 and 2 add up to 3
        // and are not. The sum knows nothing of other sides: 0 and 4 would pass as well.
        planes.areFriendly = [](uint16_t a, uint16_t b) { return a == b || a + b == 4; };
        previousPlanes.emplace(UnitsCallsSeam(), planes);
        MissionsCalls aircraft = WithoutMissionAircraftCalls(MissionsCallsSeam().Get());
        aircraft.setPosture = [](Unit&, uint32_t posture) { Notes().postures.push_back(posture); };
        aircraftCalls.emplace(MissionsCallsSeam(), aircraft);
        // The ini file has to be on disk before the reader below is given its path. Its single
        // resource directory lies under TESSARN_DATA_DIR, so the texts come from there and not
        // from the temporary tree.
        tree.File("tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + std::string(TESSARN_DATA_DIR) +
                                      "/RESOURCE\n");
        ConfigurationFileIO ini((tree.root + "/tessarn3.ini").c_str());
        loader = std::make_unique<ResourceLoader>(ini);
        // The global only borrows the loader, which this world owns; the destructor clears it
        // before the loader is freed.
        TheResourceLoader = loader.get();
        strike = std::make_unique<StrikeMission>(kind, "Strike", targets, &side);
        strike->SetKey(3);
    }
    ~StrikeWorld()
    {
        // The strike goes first, while its replaced calls and the loader still stand. Left to
        // member order it would go last, because it is declared first. The overrides then come off
        // in the reverse of the order they were put in place, which also differs from the order of
        // their declarations.
        strike.reset();
        TheResourceLoader = nullptr;
        loader.reset();
        aircraftCalls.reset();
        previousPlanes.reset();
        previousBridge.reset();
        missionCalls.reset();
        previousEvents.reset();
    }
    StrikeWorld(const StrikeWorld&) = delete;
    StrikeWorld& operator=(const StrikeWorld&) = delete;

    // A unit of the arena in the strike with that state.
    planningtest::FakeUnit& Add(uint16_t id, char letter, int16_t state = MissionUnitState::IDLE,
                                const LatLonPoint& at = {})
    {
        planningtest::FakeUnit& unit = AddUnit(id, letter, at, false);
        // The record carries the unit's own id as its key, which is what lets Rec() find it later.
        auto* r = new MissionUnitRec(id);
        r->state = state;
        strike->units.Insert(r);
        return unit;
    }
    // A real unit class placed in the arena and the strike.
    template <typename T>
    T& AddReal(uint16_t id, int16_t state = MissionUnitState::IDLE)
    {
        // Does by hand what a real class needs to count as a unit of the side: its key, the side's
        // key, a place in the arena's units and its id among the side's own units. Only then does
        // it get its record in the strike.
        auto* unit = new T();
        unit->SetKey(id);
        unit->sideEntryID = record->GetKey();
        units.Insert(unit);
        record->ownUnits.Insert(new IDNode(id));
        auto* r = new MissionUnitRec(id);
        r->state = state;
        strike->units.Insert(r);
        return *unit;
    }
    // The result of Find is dereferenced unchecked, so the id must already be in the strike, for
    // example through Add or AddReal.
    MissionUnitRec& Rec(uint16_t id) { return *strike->units.Find(id); }
    // A path of two points for the unit.
    static void GivePath(Unit& unit)
    {
        auto* first = new PositionNode(nullptr, nullptr);
        // The second node is handed the first as its predecessor and links itself behind it, so
        // its pointer need not be kept.
        new PositionNode(nullptr, first);
        unit.SetPath(first);
    }
    // The queued events as (code, unit, value), head first; the queue is
    // emptied.
    std::vector<std::tuple<uint8_t, uint16_t, uint16_t>> Taken()
    {
        std::vector<std::tuple<uint8_t, uint16_t, uint16_t>> seen;
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY)) {
            // The event must leave the queue before it is deleted, or the next search would come
            // upon freed memory. The cast below is unchecked too, so every queued event has to be
            // a TestEvent.
            state.Queue().Remove(e);
            seen.emplace_back(e->TypeCode(), e->GetSubject(), static_cast<TestEvent*>(e)->Value());
            delete e;
        }
        return seen;
    }
    // The codes of the queued events, head first; the queue is emptied.
    std::vector<uint8_t> Codes()
    {
        std::vector<uint8_t> codes;
        // Draining happens in Taken(), so a test that needs units or values as well must call
        // Taken() alone; a second call finds the queue empty.
        for (const auto& [code, unit, value] : Taken())
            codes.push_back(code);
        return codes;
    }

    std::unique_ptr<StrikeMission> strike;

private:
    std::optional<Seam<UnitsCalls>::Override> previousEvents;
    std::optional<Seam<MissionsCalls>::Override> missionCalls;
    std::optional<Seam<UnitsCalls>::Override> previousBridge;
    std::optional<Seam<MissionsCalls>::Override> aircraftCalls;
    std::optional<Seam<UnitsCalls>::Override> previousPlanes;
    TempTree tree;
    std::unique_ptr<ResourceLoader> loader;
};

} // namespace striketest
