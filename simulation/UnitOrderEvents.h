// UnitOrderEvents.h: the orders that change one unit over game time:
// SetAltitudeEvent (0x3E) climbs or dives a unit step by step to an ordered
// altitude, SetSpeedEvent (0x3D) sets an ordered speed, and SetSensorsEvent
// (0x08) switches a unit's sensors active or passive, once or on an
// intermittent cycle. The fourth order, the sharing of contacts, is
// ShareContactsEvent.h. InstallUnitOrderEventMakers gives the unit model and
// the missions these classes.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class Unit;

class SetAltitudeEvent : public Event {
public:
    // The factory's empty event (unit 0, altitude 0), filled by Load.
    SetAltitudeEvent() = default;
    // An order for the unit to reach `altitude` (tens of metres, negative
    // for depth). Due time 0 makes it a fresh order, which replaces the
    // unit's other queued altitude orders when handled.
    SetAltitudeEvent(uint16_t unitID, int32_t altitude, GameTime due = GameTime());

    // One step towards the ordered altitude, which is first corrected into
    // what the unit may reach: below the ground or sea floor it becomes one
    // above it; an aircraft keeps its least height over the ground (ground
    // below sea level counting as 0); the unit's altitude limits hold. The
    // step is the unit's climb or dive rate times the time compression,
    // tenths rounded up; with compression 0 nothing moves. A unit that ran
    // at its top speed takes the top speed of its new altitude, and none
    // keeps a speed above it. A submarine orders its sensors for its depth
    // at every step. Answers true (due again after compression + 1 game
    // seconds) until the step reaches the altitude; false when the unit is
    // gone, already there, or has no rate in that direction.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::SET_ALTITUDE; }
    // The same unit, altitude and due time.
    Event* Clone() const override;
    // "Set Altitude to " and the altitude with "0 meters." appended, so 30
    // reads as 300 meters.
    bool Describe(char* text, uint16_t size) const override;

    // Saved form, little-endian, 11 bytes:
    //   type code u8 0x3E, unitID u16, altitude i32 (tens of metres, as
    //   corrected by the last handling), due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    int32_t GetAltitude() const { return altitude; }

private:
    uint16_t unitID = 0;
    int32_t altitude = 0;   // tens of metres
};

class SetSpeedEvent : public Event {
public:
    SetSpeedEvent() = default;
    SetSpeedEvent(uint16_t unitID, uint16_t knots, GameTime due = GameTime());

    // Sets the unit's speed at its altitude; a unit that is gone is skipped.
    // Answers false: the queue deletes the event.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::SET_SPEED; }
    // The same unit, speed and due time.
    Event* Clone() const override;
    // "Set Speed  to " (two blanks), the speed and " knots.".
    bool Describe(char* text, uint16_t size) const override;

    // Saved form, little-endian, 9 bytes:
    //   type code u8 0x3D, unitID u16, knots u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetKnots() const { return knots; }

private:
    uint16_t unitID = 0;
    uint16_t knots = 0;
};

class SetSensorsEvent : public Event {
public:
    // Sensor types that select sensors; any other type only sets a unit's
    // emitter bit (radar suite, sonar kinds) or nothing.
    static constexpr uint32_t TYPE_ALL = 0;
    static constexpr uint32_t TYPE_RADAR = 1;
    static constexpr uint32_t TYPE_SONAR = 5;
    static constexpr uint32_t TYPE_ECM = 7;
    // Modes handed to the sensors; others (the default 5) pass unchanged.
    static constexpr uint32_t MODE_ACTIVE = 2;
    static constexpr uint32_t MODE_PASSIVE = 3;
    static constexpr uint32_t MODE_DEFAULT = 5;
    // The largest jitter, percent: a larger one is held here, so that the
    // divisor of the cycle's period never reaches 0.
    static constexpr uint8_t MAX_JITTER = 100;

    // Mode 5, type 0, unit and sensor 0, not intermittent, due at once; the
    // creator sets the unit, mode and type (and the cycle).
    SetSensorsEvent() = default;

    // A group hands a copy of the order to each member (the older orders
    // of the same type of those members are deleted first); a member whose
    // station carries sensor orders of its own is passed over while the
    // group is visible to the player. Otherwise the order switches the
    // unit's sensors (type 0: all of them, or the one of sensorID; types 1,
    // 5, 7: its radars, sonars or jammers, with the unit's emitter bit of
    // the type), then the unit's emitting and jamming state follows its
    // sensors. An intermittent order (active period not 0, a type that
    // selects, and the unit has a sensor of it) answers true, due again
    // after the period of the phase it flips to, spread by its jitter;
    // every other order answers false.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::SET_SENSORS; }
    // Every field and the due time.
    Event* Clone() const override;
    // "Set all sensors ", "Set <sensor name> " or "Set <type name> ", then
    // "Active." or "Passive." (nothing for another mode), or " intermittant."
    // for a cycle. A single sensor whose unit or sensor is gone writes
    // nothing and answers false.
    bool Describe(char* text, uint16_t size) const override;

    // Saved form, little-endian, 23 bytes:
    //   type code u8 0x08, due time u32, mode u32, sensor type u32,
    //   activePeriod u16, activeJitter u8, passivePeriod u16,
    //   passiveJitter u8, unitID u16, sensorID u16
    // A jitter above MAX_JITTER loads as MAX_JITTER. Load on a short read
    // fails the stream, changes nothing and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    void SetMode(uint32_t value) { mode = value; }
    uint32_t GetMode() const { return mode; }
    // The sensor type.
    void SetValue(uint32_t type) { sensorType = type; }
    uint32_t GetValue() const { return sensorType; }
    void SetSensorID(uint16_t id) { sensorID = id; }
    uint16_t GetSensorID() const { return sensorID; }
    // The intermittent cycle: seconds active and passive, each spread by
    // its jitter (percent, held to MAX_JITTER); an active period of 0 is no
    // cycle.
    void SetCycle(uint16_t activeSeconds, uint8_t activeSpread, uint16_t passiveSeconds, uint8_t passiveSpread);
    uint16_t GetActivePeriod() const { return activePeriod; }
    uint8_t GetActiveJitter() const { return activeJitter; }
    uint16_t GetPassivePeriod() const { return passivePeriod; }
    uint8_t GetPassiveJitter() const { return passiveJitter; }

    // Whether the order would switch a sensor of that type carried by the
    // unit (or one of its mounts): an order for all sensors, for that one
    // sensor, or of the type's class.
    bool Switches(const Unit& unit, uint8_t type) const;

private:
    // The order copied to every member of a group (see HandleEvent).
    void OrderMembers(Unit& group);
    // The switch of one unit's sensors; answers whether a cycle goes on.
    bool SwitchSensors(Unit& unit);

    uint32_t mode = MODE_DEFAULT;
    uint32_t sensorType = TYPE_ALL;
    uint16_t unitID = 0;
    uint16_t sensorID = 0;        // 0: every sensor (with type 0)
    uint16_t activePeriod = 0;    // game seconds; 0: not intermittent
    uint8_t activeJitter = 0;     // percent
    uint16_t passivePeriod = 0;   // game seconds
    uint8_t passiveJitter = 0;    // percent
};

namespace unit_order_events {
// The unit model's speed, altitude and sensor orders with the readers of a
// queued sensor order, and the missions' full sensor order, installed by
// InstallUnitOrderEventMakers (SimulationFills.h).
Event* MakeSpeed(uint16_t unitID, uint16_t knots, GameTime due);
Event* MakeAltitude(uint16_t unitID, int32_t altitude, GameTime due);
Event* MakeSensors(uint16_t unitID, uint32_t mode, uint32_t sensorType, uint16_t activePeriod, uint8_t activeJitter,
                   uint16_t passivePeriod, uint8_t passiveJitter);
Event* MakePlainSensors(uint16_t unitID, uint32_t mode, uint32_t sensorType);
uint32_t SensorTypeOf(const Event& event);
bool OrderSwitches(const Event& event, const Unit& unit, uint8_t sensorType);
}  // namespace unit_order_events
