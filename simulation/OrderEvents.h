// OrderEvents.h: SetCommunicationsEvent (0x4F), a unit's communications
// order: active or passive once, or alternating between the two with a
// period and a random spread for each. The periodic group review is
// GroupEvents.h; the sensor, speed and altitude orders live with the unit
// order events.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class SetCommunicationsEvent : public Event {
public:
    // Modes: 2 communications active, 3 passive; a new event holds
    // MODE_UNSET until its maker sets one (any mode other than 2 applies as
    // passive).
    static constexpr uint32_t MODE_ACTIVE = 2;
    static constexpr uint32_t MODE_PASSIVE = 3;
    static constexpr uint32_t MODE_UNSET = 5;
    // Jitters are percentages of the period, held to 0..MAX_JITTER so that
    // the spread never divides by 0.
    static constexpr uint8_t MAX_JITTER = 100;

    // Mode 5, unit 0, periods and jitters 0, due at 0.
    SetCommunicationsEvent() = default;
    // A complete order: periods in game seconds, jitters in percent (above
    // MAX_JITTER taken as MAX_JITTER). A passive period of 0 applies the mode
    // once; otherwise the order alternates.
    SetCommunicationsEvent(uint16_t unit, uint32_t mode, uint16_t passivePeriod, uint8_t passiveJitter,
                           uint16_t activePeriod, uint8_t activeJitter);

    void SetMode(uint32_t value) { mode = value; }
    uint32_t GetMode() const { return mode; }
    // Both periods (game seconds) and jitters (percent, held to MAX_JITTER).
    void SetPeriods(uint16_t passive, uint8_t passiveSpread, uint16_t active, uint8_t activeSpread);
    uint16_t GetPassivePeriod() const { return passivePeriod; }
    uint8_t GetPassiveJitter() const { return passiveJitter; }
    uint16_t GetActivePeriod() const { return activePeriod; }
    uint8_t GetActiveJitter() const { return activeJitter; }

    // Removes the unit's other queued communications orders, then sets the
    // unit's communications (mode 2 active, else passive). A steady order
    // ends there (false); an alternating one flips its mode and stays
    // queued, due after the period of the mode just set, spread by its
    // jitter: period x 100 / (100 + jitter - 2r), r drawn in 0..jitter-1.
    // False, with nothing done, when the unit no longer exists.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::SET_COMMUNICATIONS; }
    // Every field and the due time.
    Event* Clone() const override;
    // "Set communications " then " intermittant." for an alternating order,
    // else "Active." (mode 2), "Passive." (mode 3) or nothing more; cut to
    // size - 1 characters. The doubled blank and the spelling are the texts
    // players know from the order list.
    bool Describe(char* text, uint16_t size) const override;

    // Saved form, little-endian, 17 bytes: type code u8 0x4F, due time u32,
    // mode u32, passive period u16, passive jitter u8, active period u16,
    // active jitter u8, unit id u16. A jitter above MAX_JITTER loads as
    // MAX_JITTER. Load on a short read fails the stream, answers false and
    // changes nothing.
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

private:
    uint32_t mode = MODE_UNSET;
    uint16_t unitID = 0;
    uint16_t passivePeriod = 0;   // game seconds
    uint8_t passiveJitter = 0;    // percent
    uint16_t activePeriod = 0;    // game seconds
    uint8_t activeJitter = 0;     // percent
};
