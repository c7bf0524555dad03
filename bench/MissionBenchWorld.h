// MissionBenchWorld.h: what the mission benchmarks run on: an installed game
// clock and queue, unit list and contact records, the unit orders a mission
// step posts made as queued bench events, and the emptying of the queue
// between passes. Everything is uninstalled again when the world goes.
#pragma once

#include <cstdint>
#include <optional>

#include "bench/BenchEvents.h"
#include "bench/BenchShip.h"
#include "core/IDList.h"
#include "core/ArenaState.h"
#include "core/gam2arena.h"
#include "engagement/SideContactsList.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsCalls.h"
#include "missions/Side.h"
#include "tests/support/UnitsCallsGroups.h"
#include "units/UnitEvents.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"

namespace bench {

inline Event* MakeAltitude(uint16_t unit, int32_t, GameTime due)
{
    auto* e = new BenchEvent(EventCode::SET_ALTITUDE, unit);
    e->SetDueTime(due);
    return e;
}

inline Event* MakeMissionUnit(uint16_t unit, GameTime due)
{
    auto* e = new BenchEvent(EventCode::MISSION_UNIT, unit);
    e->SetDueTime(due);
    return e;
}

inline Event* MakeSensors(uint16_t unit, uint32_t, uint32_t, uint16_t, uint8_t, uint16_t, uint8_t)
{
    return new BenchEvent(EventCode::SET_SENSORS, unit);
}

class MissionBenchWorld {
public:
    // Without orderEvents no order maker is installed, so a mission's
    // orders make no event at all.
    explicit MissionBenchWorld(bool orderEvents = true)
        : previousArena_(gam2arena::SetArenaState(&arena)),
          previousUnits_(UnitList::SetArenaList(&units)),
          previousRecords_(SideContactsList::SetArenaList(&records))
    {
        UnitsCalls events = WithoutUnitEvents(UnitsCallsSeam().Get());
        if (orderEvents) {
            events.makeSetSpeedEvent = MakeSpeed;
            events.makeSetAltitudeEvent = MakeAltitude;
            events.makeMissionUnitEvent = MakeMissionUnit;
        }
        previousEvents_.emplace(UnitsCallsSeam(), events);
    }
    ~MissionBenchWorld()
    {
        EmptyQueue();
        for (Unit* u = units.First(); u != nullptr; u = u->GetNext())
            u->ForgetMemberships();
        if (sensorEvents_)
            MissionsCallsSeam().Set(previousCalls_);
        previousEvents_.reset();
        SideContactsList::SetArenaList(previousRecords_);
        UnitList::SetArenaList(previousUnits_);
        gam2arena::SetArenaState(previousArena_);
    }
    MissionBenchWorld(const MissionBenchWorld&) = delete;
    MissionBenchWorld& operator=(const MissionBenchWorld&) = delete;

    // Sensor settings the step posts become queued bench events too.
    void MakeSensorEvents()
    {
        MissionsCalls calls = MissionsCallsSeam().Get();
        if (!sensorEvents_)
            previousCalls_ = calls;
        sensorEvents_ = true;
        calls.makeSetSensorsEvent = MakeSensors;
        MissionsCallsSeam().Set(calls);
    }

    // Eight reference points of the side, 60 to 62 degrees north, listed in
    // points.
    static void AddEightPoints(Side& side, IDList& points)
    {
        constexpr int32_t DEGREE = 60 * RANGE_PER_NM;
        for (int i = 0; i < 8; ++i)
            points.Insert(new IDNode(side.AddPoint(LatLonPoint((60 + i % 3) * DEGREE, (i * 2) * DEGREE))));
    }

    // Ships 1..count between 59 and 63 degrees north, each a unit of the
    // mission in the state stateOf answers for its id.
    void AddShips(MissionRecord& mission, uint16_t count, int16_t (*stateOf)(uint16_t id))
    {
        constexpr int32_t DEGREE = 60 * RANGE_PER_NM;
        for (uint16_t id = 1; id <= count; ++id) {
            auto* ship = new BenchShip();
            ship->SetKey(id);
            ship->SetPosition(LatLonPoint((59 + id % 5) * DEGREE, (id % 17) * DEGREE));
            units.Insert(ship);
            auto* record = new MissionUnitRec(id);
            record->state = stateOf(id);
            mission.units.Insert(record);
        }
    }

    // Deletes every queued event.
    void EmptyQueue()
    {
        while (Event* e = gam2arena::FindEvent(nullptr, EventCode::ANY)) {
            arena.Queue().Remove(e);
            delete e;
        }
    }

    ArenaState arena;
    UnitList units;
    SideContactsList records;

private:
    ArenaState* previousArena_;
    UnitList* previousUnits_;
    SideContactsList* previousRecords_;
    std::optional<Seam<UnitsCalls>::Override> previousEvents_;
    MissionsCalls previousCalls_;
    bool sensorEvents_ = false;
};

}  // namespace bench
