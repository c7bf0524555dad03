// AircraftEvents.h: LaunchAircraftEvent (0x0F), which takes the aircraft of
// one aircraft record into the air one by one, 120 game seconds apart, each
// as a plane made by a NewUnitEvent, forming an air group per flight; and
// LandEvent (0x10), which brings a plane (or each plane of an air group) back
// to a ship or facility and turns it into an aircraft record of that base.
// InstallAircraftEventMakers gives the unit model these classes and the
// sonobuoy drop of SonobuoyEvents.h (units/UnitEvents.h).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "core/IDList.h"

class PositionNode;
class Unit;

class LaunchAircraftEvent : public Event {
public:
    // Game seconds between two aircraft of a record.
    static constexpr uint32_t LAUNCH_INTERVAL = 120;
    // Game seconds from a launch step until its plane enters play.
    static constexpr uint32_t ENTRY_DELAY = 119;
    // Game seconds after the record's readiness event that the launch waits.
    static constexpr uint32_t READY_WAIT = 1;
    // Due time a new launch carries until its creator sets the real one.
    static constexpr uint32_t FIRST_DUE = 15;
    // Angle units (one arc-minute) between the two points of a start path.
    static constexpr int32_t START_LEG = 4096;

    // Every field 0, no path: the form the factory loads into.
    LaunchAircraftEvent() = default;
    // Due at FIRST_DUE. When the unit's aircraft record `recordKey` exists
    // and is not yet taken, it is marked taken (assigned); a record already
    // taken leaves the launching unit id 0, so that the event does nothing.
    // The path (the whole chain holding it; null: none) is taken over and
    // carried only.
    LaunchAircraftEvent(uint16_t launchingUnitID, uint16_t recordKey, PositionNode* path);
    ~LaunchAircraftEvent() override;
    LaunchAircraftEvent(const LaunchAircraftEvent&) = delete;
    LaunchAircraftEvent& operator=(const LaunchAircraftEvent&) = delete;

    // Aircraft per air group; 0 or 1 forms none.
    void SetFlightSize(uint16_t size) { flightSize = size; }
    uint16_t GetFlightSize() const { return flightSize; }
    uint16_t GetFlightPosition() const { return flightPosition; }
    uint16_t GetRecordKey() const { return recordKey; }
    // Moves the launch to another holder's record.
    void SetRecordKey(uint16_t key) { recordKey = key; }

    // Launches the next aircraft of the record (see the .cpp). True: queued
    // again (at the next launch, or one second after the record's readiness
    // event); false: the record is done or cannot launch.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return launchingUnitID; }
    void SetSubject(uint16_t subject) override { launchingUnitID = subject; }
    uint8_t TypeCode() const override { return EventCode::LAUNCH_AIRCRAFT; }
    // No Clone: a launch is never copied.

    // Saved form after the code, little-endian:
    //   due time          u32 game seconds
    //   path              u16 node count, then each PositionNode's record
    //   launchingUnitID   u16
    //   recordKey         u16
    //   value3, value4    u16 each
    //   idList            IDList (u16 count, ids)
    //   flightSize        u16
    //   flightPosition    u16
    // Load changes nothing unless the whole record was read; a short read
    // fails the stream and answers false.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    const PositionNode* GetPath() const { return path; }

private:
    PositionNode* path = nullptr;   // owned, carried only
    uint16_t launchingUnitID = 0;
    uint16_t recordKey = 0;
    uint16_t value3 = 0;            // carried only
    uint16_t value4 = 0;            // carried only
    IDList idList;                  // carried only
    uint16_t flightSize = 0;
    uint16_t flightPosition = 0;
};

class LandEvent : public Event {
public:
    // Below this many game seconds from its base a plane lands.
    static constexpr int32_t LANDING_SECONDS = 30;
    // Status bits: a base destroyed, a plane on its way to land.
    static constexpr uint32_t BASE_DESTROYED = 0x40;
    static constexpr uint32_t RETURNING = 0x200;

    LandEvent() = default;
    LandEvent(uint16_t planeID, uint16_t baseID, GameTime due);

    // An air group hands the landing to its planes and ends. A plane is
    // steered to meet its moving base and looked at again half the time
    // later (true), until it is less than LANDING_SECONDS out: then it
    // becomes an aircraft record of the base and leaves play (false). A
    // missing or destroyed base, or one that is no ship or facility, ends
    // the landing and clears the plane's landing flag and home base.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return planeID; }
    void SetSubject(uint16_t subject) override { planeID = subject; }
    uint8_t TypeCode() const override { return EventCode::LAND; }
    // No Clone: a landing is never copied.

    // Saved form, little-endian, 9 bytes:
    //   type code u8 0x10, planeID u16, baseID u16, due time u32
    // Load on a short read fails the stream and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetBaseID() const { return baseID; }
    void SetBaseID(uint16_t id) { baseID = id; }

private:
    uint16_t planeID = 0;
    uint16_t baseID = 0;
};

// The weapons a landing plane still carries go back to the base's magazines
// (with the aircraft logistics setting on): into the first magazine entry of
// the weapon that is not full, up to its capacity; without one, as a new
// entry of the base's first magazine (made when it has none).
void ReturnPlaneWeapons(const Unit& plane, Unit& base);

namespace aircraft_events {
// The unit model's landing, launch and sonobuoy drop events and their
// readers (units/UnitEvents.h), and the destination of a landing event the
// air groups ask, installed by InstallAircraftEventMakers (SimulationFills.h).
Event* MakeLandEvent(uint16_t planeID, uint16_t baseID, GameTime due);
Event* MakeLaunchAircraftEvent(uint16_t holderID, uint16_t planeRecID, uint32_t value);
uint16_t GetLaunchRecordID(const Event& event);
void ReaddressLaunchEvent(Event& event, uint16_t holderID, uint16_t planeRecID);
Event* MakeDropSonobuoyEvent(uint16_t unitID, uint16_t lineID, uint8_t buoyKind);
uint16_t GetLandDestination(const Event& event);
}  // namespace aircraft_events
