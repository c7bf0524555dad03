// TankerEvent.h: TankerEvent (0x13), one air-to-air refuelling, from the
// moment a receiving aircraft (a plane or an air group) is sent to a tanker
// until the agreed fuel has passed or the refuelling fails. Each time it
// falls due it either steers the receiver towards the tanker and comes back
// at the moment of the meeting, or, once the two are within one nautical
// mile and level, moves one slice of fuel and comes back one pacing second
// later. The air order makes it (tanker_event::MakeTankerEvent); a new path
// for the receiver removes it.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class Unit;

class TankerEvent : public Event {
public:
    // Status bits: a refuelling under way; a plane's landing flag, cleared
    // when its refuelling ends.
    static constexpr uint32_t REFUELLING = 0x800;
    static constexpr uint32_t RETURNING = 0x200;
    // Fuel moved per game second of the pacing interval.
    static constexpr uint32_t FUEL_PER_SECOND = 50;
    // The fuel kind aircraft burn, as the units count it.
    static constexpr uint32_t AIRCRAFT_FUEL = 7;
    // Range units (one nautical mile) within which fuel passes.
    static constexpr int32_t CONTACT_RANGE = 4096;
    static constexpr uint16_t MESSAGE_CLASS = 0x20;
    // After the receiver's names, before the tanker's, when the receiver
    // cannot reach the tanker.
    static constexpr int32_t TEXT_CANNOT_REACH = 0x7B0266;

    TankerEvent() = default;
    // Due at once. When the tanker exists and the amount is not 0, the
    // amount is promised at once (added to the tanker's committed fuel).
    TankerEvent(uint16_t receiverID, uint16_t tankerID, uint32_t amount);
    // A fuel promise still open is taken back (the tanker, when nothing else
    // is promised, stops refuelling and speeds up again); the receiver stops
    // refuelling.
    ~TankerEvent() override;
    TankerEvent(const TankerEvent&) = delete;
    TankerEvent& operator=(const TankerEvent&) = delete;

    // See the .cpp. True: queued again at its new time; false: deleted.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return receiverID; }
    void SetSubject(uint16_t subject) override { receiverID = subject; }
    uint8_t TypeCode() const override { return EventCode::TANKER; }
    // No Clone and no Describe: the base's.

    // Saved form, little-endian, 13 bytes:
    //   type code u8 0x13, due time u32, receiverID u16, tankerID u16,
    //   fuel to pass u32
    // The three flags are not saved: after a load the messages come again and
    // the fuel is promised again on the next handling. Load changes nothing
    // unless the whole record was read; a short read fails the stream and
    // answers false.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetTankerID() const { return tankerID; }
    uint32_t GetFuelToPass() const { return fuelToPass; }
    bool IsCommitted() const { return committed; }

private:
    // Tells the tanker it need not keep its bit and slow speed when nothing
    // more is promised.
    static void ReleaseTankerIfDone(Unit& tanker);

    uint16_t receiverID = 0;
    uint16_t tankerID = 0;
    uint32_t fuelToPass = 0;
    bool committed = false;
    bool refuelMessageSent = false;
    bool interceptMessageSent = false;
};

namespace tanker_event {
// The refuelling the air orders post, due at once; a negative amount passes
// none.
Event* MakeTankerEvent(uint16_t receiverID, uint16_t tankerID, int32_t amount);
}  // namespace tanker_event
