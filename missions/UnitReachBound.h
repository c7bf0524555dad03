// UnitReachBound.h: UnitReachBound, a bound from above on a unit's reach
// against a contact class (MissionRecord::GetUnitReach) made from the records
// of its mounts and sensors alone, kept from scan to scan while those records
// stand, with the unit's sensor reach worked out from the sonars kept with it;
// and UnitReachBoundList, a mission's kept bounds. The reach itself is
// MissionOrders.cpp.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "annex/AnnexTables.h"
#include "units/Unit.h"

// GetUnitReach is the larger of the unit's weapon reach (the longest reach of
// its ready mounts' weapons with shots left, under the horizon's cap) and its
// sensor reach (the shared lookout's and its sonars' reach for its own noise
// and sea). Both move as the unit fires, moves and switches its sensors; the
// records they are worked out from do not: each weapon's weapon.dat figures,
// each sensor's type, capabilities and maximum range. The bound takes from
// them, per weapon, the record's maximum range whatever the shots and the
// mount's state, and per sonar its maximum range whatever its state.
//
// Kept figures stand while the unit is the same object (MovingObject's
// madeCount), its mount, weapon and sensor lists have the same members
// (their change counts) and weapon.dat's table is the same: a weapon record's
// weapon id and a sensor's type, capabilities and maximum range are set before
// it is listed and never after, and weapon.dat's records are changed only as
// they are read.
class UnitReachBound {
public:
    // Of's answer when no bound is known.
    static constexpr uint32_t UNBOUNDED = UINT32_MAX;

    // What the bounds of all the units against one class share, read once
    // for the lot: the figures of the class, the shared lookout's range in
    // its sensor mode, and weapon.dat's table as it stands.
    class Question {
    public:
        explicit Question(uint32_t targetClass);
        // Whether the class's weapon reach comes from the units' caches
        // (kinds 1, 2, 0x800, 4, 8 and 12, bit 0x10 ignored): no bound then.
        bool Unbounded() const { return cachedKind_; }

    private:
        friend class UnitReachBound;
        uint32_t kind_;           // the class without bit 0x10
        bool cachedKind_;
        uint8_t mode_;            // Mode
        uint32_t perMile_;        // range units to GetUnitReach's sensor mile
        uint16_t lookoutMiles_;   // the shared lookout's range in the mode
        const AnnexTable<WeaponAnnex>* weaponTable_;
        uint32_t weaponTableChanges_;
    };

    // Whether the kept figures were made from this unit's records as they
    // stand now.
    bool Holds(const Unit& unit, const Question& question) const
    {
        // The list's change count first: an unchanged mount list has the
        // same mounts, whose weapon lists' counts only grow.
        return unit_ == &unit && madeCount_ == unit.madeCount && mountChanges_ == unit.mounts.GetChangeCount() &&
               sensorChanges_ == unit.sensors.GetChangeCount() && weaponTable_ == question.weaponTable_ &&
               weaponTableChanges_ == question.weaponTableChanges_ && weaponChanges_ == WeaponChangesOf(unit);
    }
    // Makes the figures from the unit's records.
    void Make(const Unit& unit, const Question& question);

    // The bound (range units) of GetUnitReach(unit, targetClass), for the
    // unit the figures were made from and the question's class, and its
    // weapon half (WeaponsOf): both UNBOUNDED for a unit whose reach is not
    // MovingObject's own (an air group answers with its lead's, the test
    // units with their own), or one with a sensor that asks a flag word. Not
    // for an Unbounded question.
    struct Bound {
        uint32_t reach;
        uint32_t weapons;
    };
    Bound Of(const Question& question) const
    {
        const uint32_t weapons = WeaponsOf(question);
        if (weapons == UNBOUNDED)
            return {UNBOUNDED, UNBOUNDED};
        const uint16_t sensorMiles = std::max(question.lookoutMiles_, sonarLongest_[question.mode_]);
        return {std::max(weapons, uint32_t{sensorMiles} * question.perMile_), weapons};
    }
    // MissionRecord::GetUnitSensorReach for the question's class, for the
    // unit the figures were made from while they hold, and only where Of is
    // bounded: the same answer as the unit's own walk of its sensors
    // (MovingObject::GetSensorReach, with no sensor asking a flag word),
    // from the shared lookout's range and those of the sonars that count,
    // asked longest maximum range first and only while one could still
    // reach farther than the best so far.
    uint32_t SensorReachOf(const Question& question) const;
    // The weapon half of Of: the bound of the unit's weapon reach, at
    // GetUnitReach's 409 range units to the tenth of a mile; UNBOUNDED as Of.
    // Where the unit's sensor reach is no less, GetUnitReach is that.
    uint32_t WeaponsOf(const Question& question) const
    {
        if (!bounded_)
            return UNBOUNDED;
        uint16_t longest = chancesLongest_;
        for (uint32_t bits = question.kind_ & weaponMask_; bits != 0; bits &= bits - 1)
            longest = std::max(longest, longestByBit_[std::countr_zero(bits)]);
        return uint32_t{longest} * 409;
    }

private:
    // The sensor modes of MovingObject::GetSensorReach, as indices.
    enum Mode : uint8_t { MODE_SURFACE_INDEX, MODE_AIR_INDEX, MODE_SUBSURFACE_INDEX, MODE_COUNT };
    static Mode ModeOf(uint32_t kind);
    // The sum of the change counts of the unit's mounts' weapon lists.
    static uint32_t WeaponChangesOf(const Unit& unit)
    {
        uint32_t sum = 0;
        for (const Mount* mount = unit.mounts.First(); mount != nullptr; mount = mount->GetNext())
            sum += mount->weapons.GetChangeCount();
        return sum;
    }

    // What the figures were made from.
    const Unit* unit_ = nullptr;
    uint64_t madeCount_ = 0;
    uint32_t mountChanges_ = 0;     // the mount list's change count
    uint32_t weaponChanges_ = 0;    // WeaponChangesOf
    uint32_t sensorChanges_ = 0;    // the sensor list's change count
    const AnnexTable<WeaponAnnex>* weaponTable_ = nullptr;
    uint32_t weaponTableChanges_ = 0;

    bool bounded_ = false;          // the reach is MovingObject's own, and no sensor asks a flag word
    // Tenths of a nautical mile: per bit of the weapons' target masks, the
    // longest maximum range of a weapon whose mask has it, and the longest
    // of the weapons of mask 16, whose chances may reach any class.
    uint32_t weaponMask_ = 0;
    uint16_t longestByBit_[32] = {};
    uint16_t chancesLongest_ = 0;
    uint16_t sonarLongest_[MODE_COUNT] = {};   // nautical miles, per mode
    // Per mode, the sensors whose range for their own platform counts for
    // the sensor reach and whose capabilities have the mode, longest
    // maximum range first.
    std::vector<const Sensor*> sonars_[MODE_COUNT];
};

// The kept bounds of a mission's units, one per unit of its unit list
// (counted from 0), and the count of their changes: each bound made again,
// and each resizing of the list, adds one (wrapping round at 2^32). A bound
// read while the count stands where it stood when the bound was checked is
// the one checked.
struct UnitReachBoundList {
    std::vector<UnitReachBound> bounds;
    uint32_t changes = 0;
};
