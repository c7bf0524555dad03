// MarkerEvent.h: an event that only notes what an installed maker was asked
// for (a type code, a unit and one value) and does nothing when handled.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/Event.h"

class Marker : public Event {
public:
    Marker(uint8_t code, uint16_t unit, int32_t value) : code_(code), unit_(unit), value_(value) {}
    bool HandleEvent() override { return false; }
    uint16_t GetSubject() const override { return unit_; }
    void SetSubject(uint16_t unit) override { unit_ = unit; }
    uint8_t TypeCode() const override { return code_; }
    bool Load(std::istream& in) override { return LoadBase(in); }
    void Save(std::ostream& out) const override { SaveBase(out); }
    int32_t Value() const { return value_; }

private:
    uint8_t code_;
    uint16_t unit_;
    int32_t value_;
};
