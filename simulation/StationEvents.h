// StationEvents.h: StationUpdateEvent (0x3C), the notice that a member of a
// group has reached its formation station, so that the group reviews its
// stations. The stations themselves live with the unit model
// (units/StationRecord.h).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"
#include "core/GameTime.h"

class StationUpdateEvent : public Event {
public:
    // An empty event (no member, no group) for Load to fill.
    StationUpdateEvent() = default;
    // For member memberID, due at `due`; the group is the member's group at
    // this moment (its parent id; 0 when the member does not exist).
    StationUpdateEvent(uint16_t memberID, GameTime due);

    // Deletes the member's other queued station updates; then, when the
    // member still exists and still belongs to the group, marks its station
    // in the group as in station and has the group review its stations
    // (without re-aiming). Answers false: the queue deletes it.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return memberID; }
    void SetSubject(uint16_t subject) override { memberID = subject; }
    uint8_t TypeCode() const override { return EventCode::STATION_UPDATE; }
    // The same group, member and due time.
    Event* Clone() const override;

    // Saved form, little-endian, 9 bytes:
    //   type code u8 0x3C, groupID u16, memberID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetGroupID() const { return groupID; }

private:
    uint16_t groupID = 0;    // the member's group when the event was made
    uint16_t memberID = 0;   // the unit that reached its station
};
