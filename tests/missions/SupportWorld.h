// SupportWorld.h: what the support mission tests run in: the recon world
// (arena, side, noted bridge calls, remembering events, sample texts, units
// with a speed plant) with a support mission of side 1 in place of the recon,
// and the group joins and share-contacts events it asks for noted.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "missions/MissionsCalls.h"
#include "missions/SupportMission.h"
#include "ReconWorld.h"

namespace supporttest {

using namespace recontest;

constexpr uint8_t SHARE_CONTACTS = 0x53;

// Group joins asked for: (escort, unit, value).
inline std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>& Joins()
{
    static std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> joins;
    return joins;
}

// A recon world unit whose detection reach (nautical miles) the test sets;
// a submarine's bands reach down to -30.
class SupportUnit : public ReconUnit {
public:
    SupportUnit(uint16_t id, char letter) : ReconUnit(id, letter)
    {
        if (letter == 'U')
            SetFloor(-30);
    }
    // The lowest altitude of every band.
    void SetFloor(int16_t floor)
    {
        for (auto& row : plants.First()->speedTable)
            for (auto& entry : row)
                entry.floor = floor;
    }
    uint16_t GetSensorReach(uint32_t) const override { return sensorNM; }
    uint16_t sensorNM = 0;
};

class SupportWorld : public ReconWorld {
public:
    SupportWorld()
    {
        Joins().clear();
        MissionsCalls calls = MissionsCallsSeam().Get();
        calls.joinGroup = [](uint16_t first, uint16_t second, uint16_t value) {
            Joins().emplace_back(first, second, value);
        };
        calls.makeShareContactsEvent = [](uint16_t unitID) -> Event* {
            return new TestEvent(SHARE_CONTACTS, unitID);
        };
        MissionsCallsSeam().Set(calls);
    }
    ~SupportWorld() { support.reset(); }

    // Reference points of side 1 at these positions (ids 1, 2, ...), and a
    // support mission (id 5) of the kind over `ids` (all of them when empty).
    SupportMission& MakeSupport(const std::vector<LatLonPoint>& at, std::vector<uint16_t> ids = {},
                                uint16_t kind = SupportMission::KIND_RECON_SHIP)
    {
        for (const LatLonPoint& p : at)
            made.push_back(side.AddPoint(p));
        IDList list;
        for (const uint16_t id : ids.empty() ? made : ids)
            list.Insert(new IDNode(id));
        support = std::make_unique<SupportMission>(kind, "Aid", &list, &side);
        support->SetKey(5);
        return *support;
    }
    // A unit of the arena and of the scanned record, in the mission with
    // that state.
    SupportUnit& Join(uint16_t id, char letter = 'S', int16_t state = SupportState::TRAVEL,
                      const LatLonPoint& at = {})
    {
        auto* unit = new SupportUnit(id, letter);
        unit->SetPosition(at);
        unit->sideEntryID = record->GetKey();
        units.Insert(unit);
        record->ownUnits.Insert(new IDNode(id));
        auto* r = new MissionUnitRec(id);
        r->state = state;
        support->units.Insert(r);
        return *unit;
    }
    MissionUnitRec& Entry(uint16_t id) { return *support->units.Find(id); }
    // The one-point paths given, as ranges from `from`.
    std::vector<int32_t> PathRanges(const LatLonPoint& from) const
    {
        std::vector<int32_t> ranges;
        for (const auto& [unitID, point] : Notes().paths)
            ranges.push_back(NavMath::Get_Vector(from, point).range);
        return ranges;
    }

    std::unique_ptr<SupportMission> support;
};

} // namespace supporttest
