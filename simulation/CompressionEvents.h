// CompressionEvents.h: SetTimeCompressionEvent (0x03), which carries a new
// time compression into the simulation at its next event phase. Every change
// of the compression (TimeCompression.h) goes through one of these. The
// clock window it refreshes is reached through ui2game.h.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class SetTimeCompressionEvent : public Event {
public:
    // Compression 0, due at once; the maker stores the value.
    SetTimeCompressionEvent() = default;
    // Due at once (time 0). compression: game seconds per real second; 0
    // stops the game clock.
    explicit SetTimeCompressionEvent(uint16_t compression);

    // Stores the compression as the simulation's (gam2arena::
    // SetTimeCompression), refreshes the clock window and answers false.
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::SET_TIME_COMPRESSION; }

    // Saved form, little-endian, 7 bytes:
    //   type code u8 0x03, compression u16, due time u32 (game seconds)
    // Load on a short read fails the stream, changes nothing and answers
    // false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetCompression() const { return compression; }
    void SetCompression(uint16_t value) { compression = value; }

private:
    uint16_t compression = 0;   // game seconds per real second
};
