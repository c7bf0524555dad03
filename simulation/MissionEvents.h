// MissionEvents.h: the events that keep the missions and stations running:
// MissionEvent (0x54), a code for one mission of a side at a set time;
// MissionUnitEvent (0x47), a unit's next step in the mission that holds it;
// UpdateSideMissionsEvent (0x44), a side's update of all its missions; and
// StationSetEvent (0x40), a group member's station acting at a set time.
// The mission events find the side and hand over to it; the side's ops staff
// finds the mission. InstallMissionEventMakers gives the missions and the
// unit model these classes.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "core/GameTime.h"

class MissionEvent : public Event {
public:
    MissionEvent() = default;
    // Due `delay` game seconds after the present game time.
    MissionEvent(uint16_t sideID, uint16_t missionID, uint16_t value, uint32_t delay);

    // The side's ops staff hands value to the mission; nothing when the side
    // or the mission is gone. Answers false: the queue deletes the event.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::MISSION; }
    Event* Clone() const override;

    // Saved form, little-endian, 11 bytes:
    //   type code u8 0x54, missionID u16, sideID u16, value u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetSideID() const { return sideID; }
    uint16_t GetMissionID() const { return missionID; }
    uint16_t GetValue() const { return value; }

private:
    uint16_t missionID = 0;
    uint16_t sideID = 0;
    uint16_t value = 0;
};

class MissionUnitEvent : public Event {
public:
    MissionUnitEvent() = default;
    // Code 0, due time 0: due at once when posted; the creator sets the code.
    explicit MissionUnitEvent(uint16_t unitID);

    // Drops the unit's other queued mission-unit events, then the ops staff
    // of the unit's side steps the unit in the mission that holds it with
    // the code; nothing when the unit, its side or such a mission is gone.
    // Answers false: the queue deletes the event.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::MISSION_UNIT; }
    // The unit and the code; the due time stays 0.
    Event* Clone() const override;
    // The stored time is a delay: it becomes the due time from now.
    void ResolveDueTime() override;

    // Saved form, little-endian, 8 bytes:
    //   type code u8 0x47, unitID u16, code u8, due time u32
    // Load on a short read fails the stream, changes nothing and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint8_t GetCode() const { return code; }
    void SetCode(uint8_t value) { code = value; }

private:
    uint16_t unitID = 0;
    uint8_t code = 0;
};

// Enters the queue only from a loaded event list.
class UpdateSideMissionsEvent : public Event {
public:
    UpdateSideMissionsEvent() = default;

    // The side updates every mission in its list order; nothing when the
    // side is gone. Answers false: the queue deletes the event.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::UPDATE_SIDE_MISSIONS; }

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x44, sideID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetSideID() const { return sideID; }

private:
    uint16_t sideID = 0;
};

class StationSetEvent : public Event {
public:
    StationSetEvent() = default;
    StationSetEvent(uint16_t unitID, GameTime due);

    // Drops the unit's other queued station-set events; then the station of
    // the unit in its group checks itself (StationRecord::CheckStation).
    // Nothing without the unit, its group or its station. Answers false.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::STATION_SET; }
    // The unit and the due time.
    Event* Clone() const override;

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x40, unitID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

private:
    uint16_t unitID = 0;
};

namespace mission_events {
// The unit model's mission-unit event and station events and the missions'
// mission event, installed by InstallMissionEventMakers (SimulationFills.h).
using StationEventMaker = Event* (*)(uint8_t typeCode, uint16_t unitID, GameTime due);
// Makes StationSetEvent for its code and hands the station events of the
// other codes to the maker it was installed over.
Event* MakeStationEventOfCode(uint8_t typeCode, uint16_t unitID, GameTime due);
// The station maker to install in place of `installed`: MakeStationEventOfCode,
// which keeps `installed` for the other codes unless `installed` is itself
// (so a second install keeps the maker of the first).
StationEventMaker StationEventsOver(StationEventMaker installed);
Event* MakeMissionUnitEvent(uint16_t unitID, GameTime due);
Event* MakeMissionEvent(uint16_t sideID, uint16_t missionID, uint16_t code, uint32_t delay);
}  // namespace mission_events
