// AircraftEvents.h: LandEvent (0x10), which takes an aircraft out of the air
// into its base's aircraft records. This is its least form: a landing hands
// the aircraft to its base as one record of its type and loadout; what
// groups and missions do on a landing comes with them. The speed order an
// aircraft gives itself is UnitOrderEvents.h. InstallAircraftEventMakers
// gives the unit model this class and the sonobuoy drop of SonobuoyEvents.h
// (units/UnitEvents.h).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class LandEvent : public Event {
public:
    LandEvent() = default;
    LandEvent(uint16_t planeID, uint16_t baseID, GameTime due);

    // When the aircraft ('P') and a base with aircraft records both exist,
    // the base gains a record of one aircraft of its type and loadout and
    // the aircraft leaves play at once. Otherwise nothing happens. Answers
    // false: the queue deletes the event.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return planeID; }
    void SetSubject(uint16_t subject) override { planeID = subject; }
    uint8_t TypeCode() const override { return EventCode::LAND; }
    // No Clone: a copied path or station list leaves a landing out.

    // Saved form, little-endian, 9 bytes:
    //   type code u8 0x10, planeID u16, baseID u16, due time u32
    // Load on a short read fails the stream and answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetBaseID() const { return baseID; }

private:
    uint16_t planeID = 0;
    uint16_t baseID = 0;
};

// Makes LandEvent and DropSonobuoyEvent the unit model's landing and
// sonobuoy drop events, keeping its other makers,
// and gives the air groups the destination of a landing event.
void InstallAircraftEventMakers();
