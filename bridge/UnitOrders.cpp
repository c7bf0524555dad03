// UnitOrders.cpp: the unit orders of the Game2UI1 bridge (delete, attack,
// sonobuoy drops, sensors, communications, rearming), their delivery, and
// the pending sensor and communications settings the dialogs show.
#include "bridge/Game2UI1.h"

#include "bridge/MapObjects.h"
#include "bridge/UnitForwarders.h"
#include "bridge/gam2side.h"
#include "bridge/ui2game.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "simulation/AttackEvents.h"
#include "simulation/OrderEvents.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ReplenishEvent.h"
#include "simulation/ReplenishPlan.h"
#include "simulation/SonobuoyEvents.h"
#include "simulation/UnitOrderEvents.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/StationRecord.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace Game2UI1 {

namespace unit_orders {

// The setting kind of a communications order in GetPendingSettings.
constexpr uint8_t COMMUNICATIONS_KIND = 3;

// The sensor value of sensor kind 0, 1 or 2 (radars, sonars, jammers); 0 for
// any other kind.
uint32_t SensorValueOf(uint8_t sensorKind)
{
    switch (sensorKind) {
    case 0: return SetSensorsEvent::TYPE_RADAR;
    case 1: return SetSensorsEvent::TYPE_SONAR;
    case 2: return SetSensorsEvent::TYPE_ECM;
    default: return SetSensorsEvent::TYPE_ALL;
    }
}

// Deletes the unit's pending sensor orders of that sensor value.
void RemovePendingSensorOrders(uint16_t unitID, uint32_t sensorValue)
{
    ArenaAccess* const arena = gam2arena::GetArenaAccess();
    if (arena == nullptr)
        return;
    // Walks the unit's queued sensor orders, each search going on from the event found before.
    for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, EventCode::SET_SENSORS); e != nullptr;) {
        // The successor is looked up while e is still queued, because the search continues from e
        // and e may be deleted below.
        Event* const next = gam2arena::FindUnitEvent(unitID, e, EventCode::SET_SENSORS);
        const auto* const order = dynamic_cast<const SetSensorsEvent*>(e);
        // The order is deleted only once the queue has given it up; if Remove fails it is left
        // alone, as the queue may still hold it.
        if (order != nullptr && order->GetValue() == sensorValue && arena->Queue().Remove(e))
            delete e;
        e = next;
    }
}

// Hands an order to the station record that the unit's group keeps for it;
// without a group or station the order is deleted.
void DeliverToStation(uint16_t unitID, Event* order)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    // A parent id that resolves to nothing, or to a unit that is not a Group, ends as null here,
    // and so does the station below.
    Group* const group = unit != nullptr ? dynamic_cast<Group*>(gam2arena::FindUnit(unit->GetParentID())) : nullptr;
    StationRecord* const station = group != nullptr ? group->GetMemberStation(unitID) : nullptr;
    if (station == nullptr) {
        delete order;
        return;
    }
    station->AddStationEvent(order);
}

}  // namespace unit_orders

namespace unit_orders {

// Delivers a sensor or communications order by mode (see Game2UI1.h).
void Deliver(uint16_t unitID, const PositionObject* point, int16_t mode, Chain<Event>* chain, Event* order)
{
    // Each branch passes the order on or deletes it, so the caller must not touch it after this
    // call.
    switch (mode) {
    case DELIVER_NOW:
        // An order for a waypoint waits there, so the sensor orders already queued for the unit
        // stay in force and are not removed.
        if (point != nullptr) {
            game2ui::AttachOrderToWaypoint(unitID, point, order);
            return;
        }
        // A new sensor order replaces the queued ones with the same sensor value: a radar order
        // removes pending radar orders and leaves sonar orders. This has to come before the
        // posting, or the search could find the new order too. The type code test is what makes
        // the static_cast valid.
        if (order->TypeCode() == EventCode::SET_SENSORS)
            RemovePendingSensorOrders(unitID, static_cast<SetSensorsEvent*>(order)->GetValue());
        PostOrDrop(order);
        return;
    case DELIVER_STATION:
        DeliverToStation(unitID, order);
        return;
    default:
        if (chain == nullptr) {
            delete order;   // no chain to join
            return;
        }
        chain->Append(order);
        return;
    }
}

}  // namespace unit_orders

void DeleteUnit(uint16_t unitID, const PositionObject* point)
{
    if (gam2arena::FindUnit(unitID) == nullptr)
        return;
    // The event is made only after the unit was found, so an unknown id leaves nothing to free.
    auto* const order = new DeleteUnitEvent(unitID);
    if (point != nullptr)
        game2ui::AttachOrderToWaypoint(unitID, point, order);
    else
        PostOrDrop(order);
}

void AttackPoint(const IDList& units, uint16_t unitID, const LatLonPoint& point)
{
    SideContacts* const side = gam2arena::GetCurrentSide();
    if (side == nullptr)
        return;
    // The attack event is given only the record's key and the point, not the units, so the
    // selection in the record must be rebuilt before the event is posted.
    Game2UI2::BuildPlayerUnitList(units, unitID);
    ui2game_calls::SetBusyCursor();
    PostOrDrop(new AttackEvent(side->GetKey(), point));
}

void AttackTargets(const IDList& units, uint16_t objectID)
{
    SideContacts* const side = gam2arena::GetCurrentSide();
    // With objectID 0 and an empty list there is nothing to select, and the record's present
    // contact selection is kept.
    if (side == nullptr || (objectID == 0 && units.First() == nullptr))
        return;
    // The targets travel through the record, as the event below receives only its key; the
    // selection therefore comes first.
    side->SelectContacts(units, objectID);
    ui2game_calls::SetBusyCursor();
    PostOrDrop(new AttackEvent(side->GetKey()));
}

void DropSonobuoyAt(uint16_t unitID, PositionNode* point, uint8_t kind)
{
    // The point takes the event into its own list; without a point no event is created.
    if (point != nullptr)
        point->AddEvent(new DropSonobuoyEvent(unitID, 0, kind));
}

void DropSonobuoyNow(uint16_t unitID, uint8_t kind)
{
    if (unitID == 0)
        return;
    PostOrDrop(new DropSonobuoyEvent(unitID, 0, kind));
    // Only the immediate drop takes the unit back to its standing mission; a drop attached to a
    // path point leaves its mission alone.
    gam2side::ReturnToStandingMission(unitID);
}

// Reads the settings back from the queued orders. The four outputs are written only when true is
// returned, so a caller's defaults survive a false. The active period and jitter go to the second
// pair, the passive ones to the first.
bool GetPendingSettings(uint8_t kind, uint16_t unitID, uint16_t& secondValue, uint8_t& secondFlag,
                        uint16_t& firstValue, uint8_t& firstFlag)
{
    if (kind == unit_orders::COMMUNICATIONS_KIND) {
        const auto* const order = dynamic_cast<const SetCommunicationsEvent*>(
            gam2arena::FindUnitEvent(unitID, nullptr, EventCode::SET_COMMUNICATIONS));
        if (order == nullptr)
            return false;
        secondValue = order->GetActivePeriod();
        secondFlag = order->GetActiveJitter();
        firstValue = order->GetPassivePeriod();
        firstFlag = order->GetPassiveJitter();
        return true;
    }
    // SensorValueOf turns any kind above 2 into TYPE_ALL, so without this test kind 4 would report
    // an order meant for all sensors.
    if (kind > 2)
        return false;
    const uint32_t sensorValue = unit_orders::SensorValueOf(kind);
    // The unit may have several sensor orders queued; those for other sensor values are passed
    // over and the first match answers.
    for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, EventCode::SET_SENSORS); e != nullptr;
         e = gam2arena::FindUnitEvent(unitID, e, EventCode::SET_SENSORS)) {
        const auto* const order = dynamic_cast<const SetSensorsEvent*>(e);
        if (order == nullptr || order->GetValue() != sensorValue)
            continue;
        secondValue = order->GetActivePeriod();
        secondFlag = order->GetActiveJitter();
        firstValue = order->GetPassivePeriod();
        firstFlag = order->GetPassiveJitter();
        return true;
    }
    return false;
}

void OrderCommunications(uint8_t kind, uint16_t unitID, const PositionObject* point, int16_t mode,
                         Chain<Event>* chain, uint16_t firstValue, uint8_t firstFlag, uint16_t secondValue,
                         uint8_t secondFlag)
{
    if (gam2arena::FindUnit(unitID) == nullptr)
        return;
    auto* const order = new SetCommunicationsEvent();
    order->SetSubject(unitID);
    // Kinds 1 and 2 both order active communications, but only kind 1 carries periods; for the
    // others the event keeps the periods it was constructed with.
    order->SetMode(kind == 1 || kind == 2 ? SetCommunicationsEvent::MODE_ACTIVE : SetCommunicationsEvent::MODE_PASSIVE);
    if (kind == 1)
        order->SetPeriods(firstValue, firstFlag, secondValue, secondFlag);
    unit_orders::Deliver(unitID, point, mode, chain, order);
}

void OrderSensors(uint8_t emission, uint8_t sensorKind, uint16_t unitID, const PositionObject* point,
                  int16_t mode, Chain<Event>* chain, uint16_t firstValue, uint8_t firstFlag, uint16_t secondValue,
                  uint8_t secondFlag)
{
    if (gam2arena::FindUnit(unitID) == nullptr)
        return;
    // This is done whatever the delivery mode, so an order that only joins a waypoint, station or
    // chain also returns the unit to its standing mission at once.
    gam2side::ReturnToStandingMission(unitID);
    auto* const order = new SetSensorsEvent();
    order->SetSubject(unitID);
    // Emission 0 is passive, 1 and 2 are active, and 3 or more leaves the sensors to the default
    // mode.
    order->SetMode(emission == 0   ? SetSensorsEvent::MODE_PASSIVE
                   : emission <= 2 ? SetSensorsEvent::MODE_ACTIVE
                                   : SetSensorsEvent::MODE_DEFAULT);
    order->SetValue(unit_orders::SensorValueOf(sensorKind));
    // The second pair goes in first, matching GetPendingSettings, which reads the active values
    // into the second pair.
    order->SetCycle(secondValue, secondFlag, firstValue, firstFlag);
    unit_orders::Deliver(unitID, point, mode, chain, order);
}

void PostUnitEvent(uint16_t unitID)
{
    ui2game_calls::SetBusyCursor();
    PostOrDrop(new ReplenishEvent(0, unitID));
}

}  // namespace Game2UI1
