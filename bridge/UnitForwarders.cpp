// UnitForwarders.cpp: unit queries and commands of the windows, handed on to
// the game model.
#include "bridge/UnitForwarders.h"

#include "bridge/ArenaAccessors.h"
#include "bridge/PlayerSide.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "missions/gam2arena.h"
#include "simulation/AirOrders.h"
#include "units/Unit.h"

namespace unit_forwarders {

// The status bit GetUnitStatusState reports, and its answer.
constexpr uint32_t STATUS_BIT = 0x100;
constexpr uint8_t STATUS_SET = 2;
// The sensor types the three sensor questions ask about.
constexpr uint8_t SENSOR_TYPES[] = {1, 5, 7};

}  // namespace unit_forwarders

namespace Game2UI2 {

void CollectWeaponLoads(const IDList& units, Chain<WeaponListEntry>& out)
{
    for (const IDNode* id = units.First(); id != nullptr; id = id->GetNext()) {
        // An id that no longer resolves is passed over and the remaining units still add their
        // records; out is appended to, not emptied first.
        if (const Unit* const unit = gam2arena::FindUnit(id->GetKey()))
            unit->ListWeapons(out);
    }
}

void UpdateAllSides()
{
    // The successor is asked of a side after that side's update, so a side must outlive its own
    // update.
    for (Side* side = gam2arena::GetFirstSide(); side != nullptr; side = side->GetNext())
        side->UpdateAllMissions();
}

void FillAircraftLists(uint16_t unitID, const IDList& units)
{
    // Without a player side BeginAirOrder is not reached, so the lists of the previous air order
    // stay as they were.
    if (Game2UI2_calls::GetCurrentSideID() != 0)
        BeginAirOrder(unitID, &units);
}

uint16_t SetFocusUnit(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    // The side is taken from the unit, not from the player, so a unit of another side is focused
    // by that side's staff.
    Side* const side = unit != nullptr ? gam2arena::GetSide(unit->GetSideID()) : nullptr;
    return side != nullptr ? side->SetFocusUnit(unitID) : 0;
}

uint8_t GetUnitStatusState(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit != nullptr && unit->TestFlags(unit_forwarders::STATUS_BIT) ? unit_forwarders::STATUS_SET : 0;
}

uint8_t GetSensorState(uint8_t which, uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return 0;
    // The table has one byte per entry, so sizeof is also the number of entries and keeps the
    // index in range: which 1 asks for type 5, while which 3 is past the end and asks for type 0.
    const uint8_t type = which < sizeof unit_forwarders::SENSOR_TYPES ? unit_forwarders::SENSOR_TYPES[which] : 0;
    return static_cast<uint8_t>(unit->GetSensorTypeState(type));
}

void BuildPlayerUnitList(const IDList& units, uint16_t unitID)
{
    SideContacts* const record = gam2arena::GetCurrentSide();
    // Without a player side the record keeps the selection it had.
    if (Game2UI2_calls::GetCurrentSideID() != 0 && record != nullptr)
        record->SelectUnits(units, unitID);
}

}  // namespace Game2UI2
