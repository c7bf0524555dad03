// RemovalEvents.h: the two events that take things out of play: the deletion
// of a unit (DeleteUnitEvent, 0x43) and the removal of a unit entry that has
// no members left (RemoveEmptyEntryEvent, 0x50), with their saved forms. The
// two interface calls the deletion ends with are gam2side::DeleteUnit
// (gam2side.h) and ui2game::UnitDeleted (ui2game.h). InstallRemovalEventMakers lets the contact
// records and the Arena's ageing pass make the empty-entry event.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

// Takes a unit out of play: its own clean-up, the other units' jamming
// entries keyed by it, its queued contact updates, the recent contacts on it,
// then the sides and the windows. A unit already gone is left alone, so a
// unit scheduled for deletion twice is deleted once.
class DeleteUnitEvent : public Event {
public:
    // Contacts seen this many game seconds before the deletion or later go
    // with the unit; older ones stay where the side last knew it.
    static constexpr uint32_t RECENT_SECONDS = 30;

    DeleteUnitEvent() = default;
    // Due at 0, before every other event, unless the maker sets another time.
    explicit DeleteUnitEvent(uint16_t unit) : unitID(unit) {}

    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::DELETE_UNIT; }
    // The copy is due at once.
    Event* Clone() const override { return new DeleteUnitEvent(unitID); }
    // "Delete Unit", cut to size - 1 characters.
    bool Describe(char* text, uint16_t size) const override;

    // Saved form, little-endian, 7 bytes: type code u8 0x43, unitID u16, due
    // time u32. Load on a short read fails the stream and answers false.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    uint16_t unitID = 0;
};

// Removes a unit entry from the Arena's unit-entry list and deletes it, when
// it still has no members by the time the event falls due.
class RemoveEmptyEntryEvent : public Event {
public:
    RemoveEmptyEntryEvent() = default;
    // Due at the current game time.
    explicit RemoveEmptyEntryEvent(uint16_t entryKey);

    // Arena::RemoveEntryIfEmpty with the entry key; handled once.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::REMOVE_EMPTY_ENTRY; }
    uint16_t GetEntryKey() const { return entryKey; }

    // Saved form, little-endian, 7 bytes: type code u8 0x50, entry key u16,
    // due time u32. Load on a short read fails the stream and answers false.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

private:
    uint16_t entryKey = 0;
};

namespace removal_events {
// The empty-entry event of the Arena's ageing pass and, installed by
// InstallRemovalEventMakers (SimulationFills.h), of the contact records.
Event* MakeRemoveEmptyEntry(uint16_t entryKey);
}  // namespace removal_events
