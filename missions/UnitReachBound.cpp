// UnitReachBound.cpp: the bound from above on a unit's reach against a
// contact class, from its mount and sensor records (UnitReachBound.h).
#include "missions/UnitReachBound.h"

#include <algorithm>
#include <bit>
#include <typeinfo>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "core/Units.h"
#include "units/AirBase.h"
#include "units/Facility.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/Ship.h"
#include "units/Submarine.h"

namespace {

// The sensor modes MovingObject::GetSensorReach asks with: capability bits,
// by the bound's mode indices.
constexpr uint32_t SENSOR_MODE_VALUES[] = {0x1, 0x2, 0x8};   // surface, air, subsurface

// Whether the unit's weapon and sensor reach are MovingObject's own walks:
// the unit classes that do not answer them otherwise.
bool HasOwnReach(const Unit& unit)
{
    const std::type_info& type = typeid(unit);
    return type == typeid(Ship) || type == typeid(Submarine) || type == typeid(Facility) ||
           type == typeid(Plane) || type == typeid(Group) || type == typeid(AirBase);
}

}  // namespace

UnitReachBound::Mode UnitReachBound::ModeOf(uint32_t kind)
{
    const uint16_t mode = MovingObject::SensorReachMode(kind);
    for (int m = 0; m < MODE_COUNT; ++m) {
        if (SENSOR_MODE_VALUES[m] == mode)
            return static_cast<Mode>(m);
    }
    return MODE_SURFACE_INDEX;
}

UnitReachBound::Question::Question(uint32_t targetClass)
    : kind_(targetClass & ~MovingObject::KIND_IGNORED_BIT),
      cachedKind_(MovingObject::WeaponReachIsCached(kind_)),
      mode_(ModeOf(kind_)),
      perMile_((targetClass == 0x2 || targetClass == 0x800) ? 5 * RANGE_PER_NM : RANGE_PER_NM),
      lookoutMiles_(gDefaultSensor != nullptr ? gDefaultSensor->GetRange(SENSOR_MODE_VALUES[mode_], false) : 0),
      weaponTable_(Annex::Tables().Weapons()),
      weaponTableChanges_(Annex::Tables().Weapons() != nullptr ? Annex::Tables().Weapons()->GetChangeCount() : 0)
{
}

void UnitReachBound::Make(const Unit& unit, const Question& question)
{
    const AnnexTable<WeaponAnnex>* const weapons = question.weaponTable_;
    unit_ = &unit;
    madeCount_ = unit.madeCount;
    mountChanges_ = unit.mounts.GetChangeCount();
    weaponChanges_ = WeaponChangesOf(unit);
    sensorChanges_ = unit.sensors.GetChangeCount();
    weaponTable_ = question.weaponTable_;
    weaponTableChanges_ = question.weaponTableChanges_;

    bounded_ = HasOwnReach(unit);
    weaponMask_ = 0;
    std::fill(std::begin(longestByBit_), std::end(longestByBit_), uint16_t{0});
    chancesLongest_ = 0;
    std::fill(std::begin(sonarLongest_), std::end(sonarLongest_), uint16_t{0});
    for (std::vector<const Sensor*>& sonars : sonars_)
        sonars.clear();
    // A weapon's reach is its record's maximum range when its target mask
    // meets the class, or, for a mask of 16, when its chances cover it; 0
    // for a decoy or without a record. Shots, the mount's state and the
    // horizon's cap only lower it.
    for (const Mount* mount = unit.mounts.First(); mount != nullptr && weapons != nullptr; mount = mount->GetNext()) {
        for (const WeaponRec* weapon = mount->weapons.First(); weapon != nullptr; weapon = weapon->GetNext()) {
            const WeaponAnnex* const record = weapons->Find(weapon->weaponID);
            if (record == nullptr || record->GetWeaponKind() == WEAPON_KIND_DECOY)
                continue;
            const auto tenths = static_cast<uint16_t>(std::min<uint32_t>(record->maxRange, UINT16_MAX));
            if (record->targetMask == DECOY_TARGET_MASK) {
                chancesLongest_ = std::max(chancesLongest_, tenths);
                continue;
            }
            weaponMask_ |= record->targetMask;
            for (uint32_t bits = record->targetMask; bits != 0; bits &= bits - 1)
                longestByBit_[std::countr_zero(bits)] = std::max(longestByBit_[std::countr_zero(bits)], tenths);
        }
    }
    // A sonar's range in a mode is 0 unless the mode is among its
    // capabilities, and never beyond its maximum range, in any state. A
    // sensor that asks a flag word has its range asked otherwise, and may
    // switch an aircraft's sonar as it is asked: that unit is asked always.
    for (const Sensor* sensor = unit.sensors.First(); sensor != nullptr; sensor = sensor->GetNext()) {
        if (sensor->GetFlagWord() != 0)
            bounded_ = false;
        if (!MovingObject::CountsByOwnRange(sensor->GetSensorType()))
            continue;
        for (int m = 0; m < MODE_COUNT; ++m) {
            if ((sensor->capabilities & SENSOR_MODE_VALUES[m]) == 0)
                continue;
            sonarLongest_[m] = std::max(sonarLongest_[m], sensor->maxRange.Get());
            sonars_[m].push_back(sensor);
        }
    }
    for (std::vector<const Sensor*>& sonars : sonars_) {
        std::sort(sonars.begin(), sonars.end(),
                  [](const Sensor* a, const Sensor* b) { return a->maxRange.Get() > b->maxRange.Get(); });
    }
}

uint32_t UnitReachBound::SensorReachOf(const Question& question) const
{
    // A sensor's range for its own platform is 0 unless the mode is among
    // its capabilities, and never beyond its maximum range; asking it
    // changes nothing.
    uint16_t best = question.lookoutMiles_;
    for (const Sensor* sonar : sonars_[question.mode_]) {
        if (sonar->maxRange.Get() <= best)
            break;
        best = std::max(best, sonar->GetRangeDefault(SENSOR_MODE_VALUES[question.mode_]));
    }
    return uint32_t{best} * question.perMile_;
}
