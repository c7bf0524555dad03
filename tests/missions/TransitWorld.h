// TransitWorld.h: what the transit mission tests run in: the recon tests'
// world (arena, side 1 with its reference points, remembering events, noted
// bridge calls, resource texts, units with a speed plant) with a transit
// mission of side 1 instead, and the group joins asked of the bridge.
#pragma once

#include <memory>
#include <tuple>
#include <vector>

#include "missions/MissionsCalls.h"
#include "missions/TransitMission.h"
#include "ReconWorld.h"

namespace transittest {

using recontest::NM;
using recontest::North;
using recontest::Notes;
using recontest::ReconUnit;

inline std::vector<std::tuple<uint16_t, uint16_t, uint16_t>>& Joins()
{
    static std::vector<std::tuple<uint16_t, uint16_t, uint16_t>> joins;
    return joins;
}

class TransitWorld : public recontest::ReconWorld {
public:
    TransitWorld()
    {
        Joins().clear();
        MissionsCalls calls = MissionsCallsSeam().Get();
        calls.joinGroup = [](uint16_t first, uint16_t second, uint16_t value) {
            Joins().emplace_back(first, second, value);
        };
        MissionsCallsSeam().Set(calls);
    }
    ~TransitWorld() { transit.reset(); }

    // Reference points of side 1 at these positions, and a transit (id 6)
    // toward `ids` (all the points made when empty).
    TransitMission& MakeTransit(const std::vector<LatLonPoint>& at, std::vector<uint16_t> ids = {})
    {
        for (const LatLonPoint& p : at)
            made.push_back(side.AddPoint(p));
        IDList list;
        for (const uint16_t id : ids.empty() ? made : ids)
            list.Insert(new IDNode(id));
        transit = std::make_unique<TransitMission>(TransitMission::KIND, "Run", &list, &side);
        transit->SetKey(6);
        return *transit;
    }
    // A unit of the arena, on the scanned record, in the transit with that
    // state.
    ReconUnit& Put(uint16_t id, char letter, int16_t state = TransitState::TRAVEL, const LatLonPoint& at = {})
    {
        auto* unit = new ReconUnit(id, letter);
        unit->SetPosition(at);
        unit->sideEntryID = record->GetKey();
        units.Insert(unit);
        record->ownUnits.Insert(new IDNode(id));
        auto* r = new MissionUnitRec(id);
        r->state = state;
        transit->units.Insert(r);
        return *unit;
    }
    // A plane with home base `base`, in the transit with that state.
    Plane& PutPlane(uint16_t id, uint16_t base, int16_t state = TransitState::TRAVEL, const LatLonPoint& at = {})
    {
        auto* plane = new Plane();
        plane->SetKey(id);
        plane->SetPosition(at);
        plane->homeBaseID = base;
        plane->sideEntryID = record->GetKey();
        units.Insert(plane);
        auto* r = new MissionUnitRec(id);
        r->state = state;
        transit->units.Insert(r);
        return *plane;
    }
    // Takes the unit out of the arena, the scanned record and the mission.
    void Drop(uint16_t id)
    {
        if (MissionUnitRec* r = transit->units.Find(id)) {
            transit->units.Remove(r);
            delete r;
        }
        if (Unit* u = gam2arena::FindUnit(id)) {
            u->ForgetMemberships();
            units.Remove(u);
            delete u;
        }
        if (IDNode* n = record->ownUnits.Find(id)) {
            record->ownUnits.Remove(n);
            delete n;
        }
    }
    MissionUnitRec& Item(uint16_t id) { return *transit->units.Find(id); }

    std::unique_ptr<TransitMission> transit;
};

} // namespace transittest
