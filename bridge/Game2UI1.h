// Game2UI1.h: the Game2UI1 bridge: the weather texts of the unit and weather
// windows, the request of the speed dialog and the carrying out of its
// answer, and the unit orders of the map and dialog windows (delete, attack,
// drop a sonobuoy, sensors, communications, rearm) turned into events. An
// order is posted to the Arena's queue at once, attached to a point of the
// unit's path (game2ui::AttachOrderToWaypoint), handed to the station record
// of a group member, or appended to an event chain the caller is building.
// A missing unit, or a missing current side for the attacks, ends an order
// without effect; an order with nowhere to go is deleted.
#pragma once

#include <cstdint>

#include "core/Chain.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/LatLonPoint.h"

class PositionNode;
class PositionObject;
struct SpeedRequest;

namespace Game2UI1 {

// ---- weather texts ----

// The precipitation text of a code ("Clear" for a code outside the table)
// into the buffer, cut to size - 1 characters, and its zero. A null buffer
// or a size of 0 or less writes nothing.
void GetPrecipitationText(char* buffer, int8_t code, int16_t bufferSize);
// The same with the cloud cover table; a null buffer or a size below 1 is
// reported (FatalError) and writes nothing.
void GetCloudCoverText(char* buffer, int8_t code, int16_t bufferSize);

// ---- the speed dialog ----

// Whether the speed dialog serves the unit of that type word (its object
// group, bits 0xFE00), and as which kind: 'S' for groups 0x0200, 0x1000 and
// 0x2000, 'P' for 0x0400, 0x5000, 0x6000 and 0x7000, 'U' for 0x0600, 0x3000
// and 0x4000; 0 for any other group.
char SpeedDialogKind(uint16_t typeWord);
// The request for the unit (null when the unit is missing or of no kind
// above); `point`, when given, is where the change is to happen. The caller
// owns it.
SpeedRequest* MakeSpeedRequest(uint16_t unitID, const PositionObject* point);
// Carries out the answer: the unit returns to its standing missions; for
// 'P' and 'U' an altitude order (the request's altitude / 10), then for
// every kind a speed order (the request's speed). Without a point the
// unit's pending orders of the same type go first and the order is posted;
// with one it is attached at that point of the unit's path. A speed other
// than 0 ordered now for a ship or submarine with no path and none being
// planned is not ordered: the message log says "<name> needs a course
// first: plot her path, then set her speed.", and a ship is given nothing
// (a submarine still its depth). Deletes the request; null does nothing.
void ApplySpeedDialog(SpeedRequest* request);
// A course plotted for a unit lying stopped is sailed: a ship, a group of
// ships or a submarine (kinds 'S' and 'U' above) with speed 0, a course
// (Nav2Game::HasCourse) and no speed order waiting is ordered at once her
// cruise speed (setting 1 at her position's altitude, when not 0), and the
// message log says "<name> sails her course at cruise speed: <n> knots.".
// Nothing for another unit or a missing one. The speed dialog sets another.
void SailPlottedCourse(uint16_t unitID);

// ---- unit orders ----

// Delivery modes of the sensor and communications orders.
constexpr int16_t DELIVER_NOW = 1;       // at the path point when given, else posted now
constexpr int16_t DELIVER_STATION = 2;   // to the member's station record in its group
// Any other mode: appended to the caller's event chain.

// A DeleteUnitEvent for an existing unit, posted now or attached at the
// path point.
void DeleteUnit(uint16_t unitID, const PositionObject* point);
// With a current side: its record selects the listed own units and the unit
// as attackers, the busy pointer shows, and an AttackEvent of the record on
// the point is posted.
void AttackPoint(const IDList& units, uint16_t unitID, const LatLonPoint& point);
// With a current side, unless the id is 0 and the list is empty: its record
// selects the listed units and the id that it holds as contacts as targets,
// the busy pointer shows, and an AttackEvent of the record is posted.
void AttackTargets(const IDList& units, uint16_t objectID);
// A DropSonobuoyEvent (buoy line 0, the kind) hung on the path point; nothing
// without a point.
void DropSonobuoyAt(uint16_t unitID, PositionNode* point, uint8_t kind);
// For a unit id other than 0: a DropSonobuoyEvent (buoy line 0, the kind)
// posted now, and the unit returns to its standing missions.
void DropSonobuoyNow(uint16_t unitID, uint8_t kind);

// The first pending order of the unit of a setting kind: 3 a communications
// order, 0, 1, 2 a sensor order of sensor value 1, 5 or 7. Its second pair
// (active period, active spread) and first pair (passive period, passive
// spread) are written out in that order; nothing is written when there is
// none. Answers whether one was found.
bool GetPendingSettings(uint8_t kind, uint16_t unitID, uint16_t& secondValue, uint8_t& secondFlag,
                        uint16_t& firstValue, uint8_t& firstFlag);
// A communications order for an existing unit: active for setting kind 1 or
// 2, else passive; kind 1 stores the two pairs (first passive, second active)
// and so alternates; then delivered by mode (no earlier order is removed).
void OrderCommunications(uint8_t kind, uint16_t unitID, const PositionObject* point, int16_t mode,
                         Chain<Event>* chain, uint16_t firstValue, uint8_t firstFlag, uint16_t secondValue,
                         uint8_t secondFlag);
// A sensor order for an existing unit, which first returns to its standing
// missions: passive for emission kind 0, active for 1 or 2, else the default
// mode; sensor value 1, 5 or 7 for sensor kind 0, 1 or 2 (else 0); the two
// pairs as its cycle (first passive, second active). Delivered by mode; mode
// 1 without a point first deletes the unit's pending sensor orders of the
// same sensor value.
void OrderSensors(uint8_t emission, uint8_t sensorKind, uint16_t unitID, const PositionObject* point,
                  int16_t mode, Chain<Event>* chain, uint16_t firstValue, uint8_t firstFlag, uint16_t secondValue,
                  uint8_t secondFlag);
// The busy pointer, then a rearming of the unit from its own magazines
// (ReplenishEvent 0x15, supplier 0, transfer not started) posted now.
void PostUnitEvent(uint16_t unitID);

}  // namespace Game2UI1
