// AlarmEvents.h: AlarmEvent (0x46), a repeating timer on the event queue that
// calls the handler of its kind every Interval game seconds, and
// AlarmHandlerTable, the handlers by kind. The weather alarm is posted and
// cancelled by the time-compression control (TimeCompression.h).
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

// What an alarm of a kind does when it fires.
using AlarmHandler = void (*)();

// The handlers by kind: kind 0 has none; kind 1 asks the environment for a
// weather update (gam2anim::RequestWeatherUpdate).
constexpr uint16_t ALARM_KIND_COUNT = 2;
constexpr uint16_t ALARM_KIND_WEATHER = 1;
extern const AlarmHandler AlarmHandlerTable[ALARM_KIND_COUNT];

class AlarmEvent : public Event {
public:
    // The message-log line of an alarm made with arguments it cannot use.
    static constexpr const char* INVALID_TEXT = "Invalid alarm event requested.";

    // An empty alarm (no interval, kind 0, not valid) for Load to fill.
    AlarmEvent() = default;
    // An alarm every `interval` game seconds of kind `kind`, first due at
    // game time `interval` itself (not now plus interval): one posted late
    // fires for each missed interval in turn. An interval of 0, or a kind
    // without a handler, posts INVALID_TEXT to the message log; the alarm is
    // made all the same, never calls a handler and leaves the queue the
    // first time it falls due. The caller posts it.
    AlarmEvent(uint16_t interval, uint16_t kind);

    // A valid alarm calls its handler, moves its due time on by Interval and
    // answers true (the queue keeps it); an invalid one answers false (the
    // queue deletes it).
    bool HandleEvent() override;
    uint8_t TypeCode() const override { return EventCode::ALARM; }

    // Saved form, little-endian, 10 bytes:
    //   type code u8 0x46, Valid u8, Interval u16 (game seconds), Kind u16,
    //   due time u32 (game seconds)
    // Load on a short read fails the stream, changes nothing and answers
    // false. A record marked valid whose interval is 0 or whose kind has no
    // handler is read as invalid, so that it leaves the queue when due
    // instead of staying due for ever.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    uint16_t GetInterval() const { return interval; }
    uint16_t GetKind() const { return kind; }
    bool IsValid() const { return valid != 0; }

private:
    // True when an alarm of this interval and kind can fire.
    static bool CanFire(uint16_t interval, uint16_t kind);

    uint16_t interval = 0;   // game seconds between two firings
    uint8_t valid = 0;       // 1: fires; 0: leaves the queue when due
    uint16_t kind = 0;       // index into AlarmHandlerTable
};
