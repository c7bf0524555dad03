// RequestPathEvent.h: the event (0x01) that asks the navigator for a unit's
// path between two points (the window refresh the route events end with is
// ui2game::RefreshGameWindows, ui2game.h). The Navigator's answer comes back
// as a PathReturnEvent (world/PathReturnEvent.h).
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/LatLonPoint.h"

class RequestPathEvent : public Event {
public:
    RequestPathEvent() = default;
    // A request for the unit's route from start to end; value is the
    // navigation type (1 to 7) and mode the requesting side's number. Due at
    // once unless the maker sets a time.
    RequestPathEvent(const LatLonPoint& start, const LatLonPoint& end, uint16_t unitId,
                     uint16_t value, uint8_t mode);

    // Hands the request to the Navigator (Nav2Game::RequestPath) and returns
    // false. A vanished unit makes it do nothing. The unit's ROUTE_PENDING
    // status bit (units/Nav2Game.h) tells whether a request is outstanding
    // already: then that request, or its answer still queued, is dropped in
    // favour of this one; otherwise the bit is set, with PATH_REQUESTED in
    // the unit's state flags. The
    // unit's queued tanker events go. A request that the Navigator answers
    // at once (a clear straight leg, or a refusal) is handed straight back
    // through Game2Nav::ReturnPath; a queued one is the Navigator's.
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::REQUEST_PATH; }

    // Saved form, little-endian, 26 bytes:
    //   type code     u8    0x01
    //   start         i32 lat, i32 lon   angle units
    //   end           i32 lat, i32 lon   angle units
    //   unit id       u16
    //   path value    i16   navigation type
    //   path mode     u8    side number
    //   due time      u32   game seconds
    // Load on a short read fails the stream, answers false and leaves the
    // event as it was.
    void Save(std::ostream& out) const override;
    bool Load(std::istream& in) override;

    LatLonPoint start{};
    LatLonPoint end{};
    uint16_t unitID = 0;
    int16_t pathValue = 0;
    uint8_t pathMode = 0;
};
