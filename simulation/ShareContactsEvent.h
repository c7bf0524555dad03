// ShareContactsEvent.h: ShareContactsEvent (0x53), a unit reporting what its
// side record holds to the friendly records within the range of its data
// links, posted due at once. The missions post it through
// MakeShareContactsEvent (missions/MissionCalls.h), which
// InstallShareContactsEventMaker (SimulationFills.h) fills.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class ShareContactsEvent : public Event {
public:
    // The factory's empty event (unit 0), filled by Load.
    ShareContactsEvent() = default;
    // Due at once (time 0).
    explicit ShareContactsEvent(uint16_t unitID);

    // R = the longest reach (nautical miles) of the reporting unit's data
    // links that carry flag 0x1; with R not 0, every other side record that
    // holds a unit of a side friendly to the reporter's, no more than R whole
    // nautical miles away and above 40 m deep (altitude above -4), is given
    // a contact on each of the reporter's record's own units and a copy of
    // every contact of that record, once per record. Nothing without the
    // unit, such a link or the reporter's record. Answers false: the queue
    // deletes the event.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::SHARE_CONTACTS; }
    // The same unit and due time.
    Event* Clone() const override;
    // The fixed text "Share contacts", cut to size - 1 characters.
    bool Describe(char* text, uint16_t size) const override;

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x53, unitID u16, due time u32
    // Load on a short read fails the stream, changes nothing and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

private:
    uint16_t unitID = 0;
};

namespace share_contacts_event {
// The missions' share-contacts event, installed by
// InstallShareContactsEventMaker (SimulationFills.h).
Event* MakeShareContactsEvent(uint16_t unitID);
}  // namespace share_contacts_event
