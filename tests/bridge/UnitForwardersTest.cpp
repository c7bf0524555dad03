// UnitForwardersTest.cpp: the windows' unit queries and commands handed on
// to the model: status state, weapon loads, the air order's aircraft and the
// player's selected units; missing units answer 0 or do nothing.
#include <gtest/gtest.h>

#include <vector>

#include "bridge/UnitForwarders.h"
#include "simulation/AirOrders.h"
#include "units/Mount.h"
#include "MapWorld.h"

namespace {

using mapworld::ENEMY;
using mapworld::PLAYER;

std::vector<uint16_t> Ids(const IDList& list)
{
    std::vector<uint16_t> ids;
    for (const IDNode* id = list.First(); id != nullptr; id = id->GetNext())
        ids.push_back(id->GetKey());
    return ids;
}

IDList& Listed(IDList& list, std::vector<uint16_t> ids)
{
    for (uint16_t id : ids)
        list.Insert(new IDNode(id));
    return list;
}

class UnitForwarders : public mapworld::MapWorld {
protected:
    ~UnitForwarders() override
    {
        AirOrderUnits.DeleteAll();
        AirOrderDestinations.DeleteAll();
    }
};

TEST_F(UnitForwarders, StatusStateReportsTheDataLinkBit)
{
    AddShip(11, PLAYER, 0, 0, true).SetFlags(0x100);
    AddShip(12, PLAYER, 0, 0, true).ClearFlags(0x100);
    EXPECT_EQ(Game2UI2::GetUnitStatusState(11), 2);
    EXPECT_EQ(Game2UI2::GetUnitStatusState(12), 0);
    EXPECT_EQ(Game2UI2::GetUnitStatusState(99), 0);
    EXPECT_EQ(Game2UI2::GetSensorState(0, 99), 0);
}

TEST_F(UnitForwarders, WeaponLoadsListEveryMagazineEntryOfTheListedUnits)
{
    auto& ship = AddShip(11, PLAYER, 0, 0, true);
    auto* mount = new Mount(1);
    for (uint16_t weaponID : {501, 502}) {
        auto* record = new WeaponRec(mount->weapons.NewKey());
        record->weaponID = weaponID;
        record->shotsLeft = 3;
        mount->weapons.Insert(record);
    }
    ship.mounts.Insert(mount);
    AddShip(12, PLAYER, 0, 0, true);   // nothing loaded
    IDList units;
    Chain<WeaponListEntry> loads;
    Game2UI2::CollectWeaponLoads(Listed(units, {11, 12, 99}), loads);
    std::vector<uint16_t> weapons;
    for (const WeaponListEntry* e = loads.First(); e != nullptr; e = e->GetNext()) {
        EXPECT_EQ(e->unitID, 11);
        weapons.push_back(e->weaponID);
    }
    EXPECT_EQ(weapons, (std::vector<uint16_t>{501, 502}));
}

TEST_F(UnitForwarders, AircraftListsTakeThePlayersAircraftOnly)
{
    AddUnit(new mapworld::KindUnit('P'), 11, PLAYER, 0, 0, true);
    AddUnit(new mapworld::KindUnit('A'), 12, PLAYER, 0, 0, true);
    AddUnit(new mapworld::KindUnit('P'), 13, ENEMY, 0, 0, false);
    AddShip(14, PLAYER, 0, 0, true);
    AirOrderDestinations.Insert(new IDNode(40));
    IDList listed;
    Game2UI2::FillAircraftLists(11, Listed(listed, {12, 13, 14, 99}));
    EXPECT_EQ(Ids(AirOrderUnits), (std::vector<uint16_t>{11, 12}));
    EXPECT_TRUE(Ids(AirOrderDestinations).empty());
}

TEST_F(UnitForwarders, PlayerUnitListKeepsTheRecordsOwnUnits)
{
    AddShip(11, PLAYER, 0, 0, true);
    AddShip(12, PLAYER, 0, 0, true);
    AddShip(13, ENEMY, 0, 0, false);
    record->selectedUnits.Insert(new IDNode(12));
    // The unit itself is kept as one of the record's own; the listed ones
    // only when they are own units that the side lets the windows select
    // (neither is here).
    IDList listed;
    Game2UI2::BuildPlayerUnitList(Listed(listed, {13}), 11);
    EXPECT_EQ(Ids(record->selectedUnits), (std::vector<uint16_t>{11}));
    Game2UI2::BuildPlayerUnitList(listed, 13);
    EXPECT_TRUE(Ids(record->selectedUnits).empty());
    Game2UI2::BuildPlayerUnitList(listed, 11);

    // Without a current record nothing changes.
    gam2arena::SetCurrentSide(nullptr);
    IDList none;
    Game2UI2::BuildPlayerUnitList(none, 12);
    EXPECT_EQ(Ids(record->selectedUnits), (std::vector<uint16_t>{11}));
}

}  // namespace
