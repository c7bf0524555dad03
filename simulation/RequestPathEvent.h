// RequestPathEvent.h: the event (0x01) that asks the navigator for a unit's
// path between two points.
#pragma once

#include <cstdint>

#include "core/Event.h"
#include "core/LatLonPoint.h"

class RequestPathEvent : public Event {
public:
    RequestPathEvent() = default;
    RequestPathEvent(const LatLonPoint& start, const LatLonPoint& end, uint16_t unitId,
                     uint16_t value, uint8_t mode);
    bool HandleEvent() override;
    uint16_t GetSubject() const override { return unitID; }
    void SetSubject(uint16_t subject) override { unitID = subject; }
    uint8_t TypeCode() const override { return EventCode::REQUEST_PATH; }
    bool Load(std::istream& in) override;
    void Save(std::ostream& out) const override;

    LatLonPoint start{};
    LatLonPoint end{};
    uint16_t unitID = 0;
    int16_t pathValue = 0;
    uint8_t pathMode = 0;
};
