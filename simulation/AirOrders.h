// AirOrders.h: the aircraft order the player gives in two clicks on the map
// (BeginAirOrder remembers the aircraft, CompleteAirOrder reads the second
// click and decides: intercept, land or refuel, or fly home) and
// LandOrRefuelEvent (0x11), which carries the order out when it falls due.
// Also the side's two intercept orders (gam2side::OrderSideMission and
// OrderIntercept). The landing event is AircraftEvents.h, the tanker event
// TankerEvent.h.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "core/IDList.h"

// The order between its two clicks: the aircraft to be ordered (unit ids,
// ascending), and the targets, landing places or tankers chosen by the
// second click. Both are empty outside an order.
extern IDList AirOrderUnits;
extern IDList AirOrderDestinations;

// The first click: empties both lists, then puts into AirOrderUnits the
// given unit (when not 0) and every unit of the selection (null: none) that
// exists, belongs to the player's side and is a plane ('P') or an air group
// ('A'). Repeated ids are kept as they come.
void BeginAirOrder(uint16_t unitID, const IDList* selection);

// The second click, on unit clickedID (0: empty water) with the selection of
// that moment (null: none). Hostile or missing units make an intercept
// order, own landing places a landing order, own aircraft a refuelling
// order; when the only aircraft named are those being ordered, each ordered
// plane is sent home instead (air groups stay). The order is posted as one
// LandOrRefuelEvent and both lists end empty. In a game without a player
// side nothing can be ordered: both lists are emptied and nothing else
// happens.
void CompleteAirOrder(uint16_t clickedID, const IDList* selection);

class LandOrRefuelEvent : public Event {
public:
    // Message texts.
    static constexpr int32_t TEXT_NO_FUEL_TO_GIVE = 0x7B0263;     // after the tanker's names
    static constexpr int32_t TEXT_CANNOT_TAKE_FUEL = 0x7B0264;    // after the receiver's names
    static constexpr int32_t TEXT_CANNOT_REFUEL = 0x7B0265;       // after the tanker's names
    static constexpr uint16_t MESSAGE_CLASS = 0x20;
    // The fuel kind of aircraft fuel, as the units count it.
    static constexpr uint32_t AIRCRAFT_FUEL = 7;
    // Plane flag bits that allow landing on a ship or an air group.
    static constexpr uint32_t SHIPBOARD_FLAGS = 0x20100000;

    // Empty lists, side 0, both flags 0; the factory's form before Load.
    LandOrRefuelEvent() = default;
    // One aircraft toward one destination: Units = {unitID}; Destinations =
    // the members of the destination when it is a group, else the
    // destination itself when it exists, else nothing; SideID the unit's
    // side (0 when the unit is missing).
    LandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag, uint8_t landFlag);
    // Takes every id of AirOrderUnits and AirOrderDestinations (both lists
    // end empty); SideID 0, the player's side when handled.
    LandOrRefuelEvent(uint8_t interceptFlag, uint8_t landFlag);

    // Drops the aircraft that are gone, changed side or are not aircraft,
    // then hands the order on: an intercept mission of the side, a landing
    // event per plane that a destination takes, a tanker event per aircraft
    // that a tanker can fill; aircraft nothing could take get a message.
    // Answers false: the queue deletes the event.
    bool HandleEvent() override;
    // The single ordered aircraft, or 0 for several or none.
    uint16_t GetSubject() const override;
    uint8_t TypeCode() const override { return EventCode::LAND_OR_REFUEL; }
    // No Clone: a copied path or station list leaves the order out.

    // Saved form, little-endian, no due time (a loaded order is due at once):
    //   type code      u8   0x11
    //   Units          IDList   u16 count, ids u16 ascending
    //   Destinations   IDList
    //   InterceptFlag  u8
    //   LandFlag       u8
    //   SideID         u16
    // Load fills nothing unless the whole record was read; a short read
    // fails the stream and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t SideID = 0;          // the ordering side; 0: the player's when handled
    IDList Units;                 // the aircraft ordered
    IDList Destinations;          // targets, landing places or tankers
    uint8_t InterceptFlag = 0;    // not 0: intercept order
    uint8_t LandFlag = 0;         // not 0: landing order; both 0: refuelling

private:
    // Keeps the aircraft of the side, each id once; an air group ordered to
    // land gives way to its members, which land one by one.
    void CheckUnits(uint16_t side);
    void OrderLanding();
    void OrderRefuelling();
};

namespace air_orders {
// The unit model's air order (units/UnitEvents.h), installed by
// InstallAirOrderEventMakers (SimulationFills.h).
Event* MakeLandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag, uint8_t landFlag);
}  // namespace air_orders

namespace gam2side {
// The side's intercept orders: when the side exists, the current contact
// record's contacts on the targets are brought up to the present game time
// (when there is a current record), then the side forms an intercept
// mission of the units against the targets: OrderSideMission takes only the
// planes and air groups of the list (the air order), OrderIntercept every
// unit that can take part (the intercept question): Side::
// AssignInterceptMission and CreateInterceptMission.
void OrderSideMission(uint16_t sideID, const IDList& units, const IDList& targets);
void OrderIntercept(uint16_t sideID, const IDList& units, const IDList& targets);
}  // namespace gam2side
