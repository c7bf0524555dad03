// BenchInterceptor.h: the aircraft the intercept and transit benchmarks send
// after their targets: 5, 12, 20 and 28 knots, two weapons against
// anything, attack altitudes 50 to 90, and every point within reach.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "bench/BenchEvents.h"
#include "units/Unit.h"

namespace bench {

class Interceptor : public Unit {
public:
    // reach: the weapon reach against any class (nautical miles).
    explicit Interceptor(uint16_t id, uint16_t reach = 0) : reach_(reach)
    {
        SetKey(id);
        const uint16_t speeds[] = {5, 12, 20, 28};
        plants.Insert(SpeedPlant(speeds));
    }
    char GetTypeLetter() const override { return 'P'; }
    uint16_t GetWeaponReach(uint32_t classBits) const override
    {
        return reach_ != 0 ? reach_ : Unit::GetWeaponReach(classBits);
    }
    int32_t SumWeaponRatings(uint32_t) const override { return 2; }
    void GetAttackAltitudes(uint32_t, int16_t& low, int16_t& high) const override
    {
        low = 50;
        high = 90;
    }
    bool CanReachPoint(const LatLonPoint&, uint16_t, int32_t) override { return true; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }

private:
    uint16_t reach_;
};

}  // namespace bench
