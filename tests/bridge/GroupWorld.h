// GroupWorld.h: the map-object world (MapWorld.h) with the group bridge
// installed, aircraft with a plant, type, loadout and a mission the test
// chooses, a group of the player's side and helpers to join members.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "MapWorld.h"
#include "bridge/BridgeFills.h"
#include "bridge/gam2grp.h"
#include "core/gam2arena.h"
#include "units/Plane.h"
#include "units/PropulsionPlant.h"
#include "units/UnitsCalls.h"
#include "units/gam2side.h"

namespace groupworld {

using namespace mapworld;

// The mission of each unit, as gam2side::GetUnitMissionID answers it.
inline std::map<uint16_t, uint16_t>& Missions()
{
    static std::map<uint16_t, uint16_t> missions;
    return missions;
}

inline uint16_t MissionOf(uint16_t unitID)
{
    const auto found = Missions().find(unitID);
    return found != Missions().end() ? found->second : 0;
}

class GroupWorld : public MapWorld {
protected:
    GroupWorld()
    {
        InstallGroupCalls();
        Missions().clear();
        UnitsCalls stations = UnitsCallsSeam().Get();
        stations.getUnitMissionID = &MissionOf;
        previousMission.emplace(UnitsCallsSeam(), stations);
    }
    ~GroupWorld() override
    {
        previousMission.reset();
        UninstallGroupCalls();
    }

    // One of the player's own aircraft of a type, loadout and mission.
    Plane& AddPlane(uint16_t id, uint16_t type, uint16_t loadout, uint16_t mission)
    {
        auto* plane = new Plane();
        auto* plant = new PropulsionPlant();
        plant->SetKey(1);
        plane->plants.Insert(plant);
        plane->SetAnnexID(type);
        plane->loadoutID = loadout;
        Missions()[id] = mission;
        return AddUnit(plane, id, PLAYER, 0, 0, true);
    }

    // A group of the player's side holding the ships of the ids given.
    Group& AddGroup(uint16_t id, const std::vector<uint16_t>& shipIDs)
    {
        Group& group = AddUnit(new Group(), id, PLAYER, 0, 0, true);
        for (const uint16_t ship : shipIDs) {
            AddShip(ship, PLAYER, 0, 0, true);
            group.AddMember(ship, nullptr);
        }
        return group;
    }

    uint16_t ParentOf(uint16_t id) const { return gam2arena::FindUnit(id)->GetParentID(); }

    std::optional<Seam<UnitsCalls>::Override> previousMission;
};

}  // namespace groupworld
