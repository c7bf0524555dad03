// SensorList.h: SensorList, the keyed list of a unit's sensors, which keeps
// beside it a compact copy of its sensors' search gates for the detection
// pass. The gates themselves and the sensor classes are Sensor.h.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/TreeListOf.h"
#include "units/Sensor.h"

// A keyed list of sensors, owned as TreeListOf owns its elements. The search
// entries list, in key order, each sensor whose state lets it search
// (Sensor::MaySearchInState) and whose sector mask is not empty, with a copy
// of the gates MaySearch reads: the detection pass tests a pair against
// these without reading the sensors themselves.
//
// The copy is made again, when next asked, once the list's membership has
// changed (TreeList::GetChangeCount) or any sensor's gates have
// (Sensor::GateChanges, which also counts each sensor deleted). It is never
// saved.
class SensorList : public TreeListOf<Sensor> {
public:
    // A sensor's gates in the form the pair test reads fastest: the range
    // gates as the bounds of the ranges they let through, the flag gates as
    // the NEEDS_FLAG_ bits wanted.
    struct SearchEntry {
        Sensor* sensor;
        uint32_t searchBands;     // the sensor's band mask in search
        int32_t nearest;          // range units: 2 x minRange, or INT32_MIN without NEEDS_MIN_RANGE
        int32_t farthest;         // range units: the last range whose whole miles are at most
                                  // maxRange, or INT32_MAX without NEEDS_MAX_RANGE
        uint16_t targetClasses;   // the sensor's sector mask
        uint8_t flagsNeeded;      // Sensor::NEEDS_FLAG_A and NEEDS_FLAG_B bits
        bool needsEmission : 1;   // Sensor::NEEDS_EMISSION
        bool sonar : 1;           // a sonar's (its class code SONAR or ACTIVE_SONAR)

        // The entry of a sensor whose state gate passed.
        static SearchEntry Of(Sensor& sensor);
        // The flags as NEEDS_FLAG_ bits, as MaySearchWith takes them.
        static uint8_t FlagBits(bool flagA, bool flagB)
        {
            return static_cast<uint8_t>((flagA ? Sensor::NEEDS_FLAG_A : 0) | (flagB ? Sensor::NEEDS_FLAG_B : 0));
        }
        // Sensor::MaySearch of the sensor, whose state gate already passed.
        bool MaySearch(int32_t range, bool flagA, bool flagB) const
        {
            return MaySearchWith(FlagBits(flagA, flagB), range);
        }
        // MaySearch with the flags as FlagBits.
        bool MaySearchWith(uint8_t flags, int32_t range) const
        {
            return (flagsNeeded & ~flags) == 0 && range >= nearest && range <= farthest;
        }
        // Sensor::MayHear of the sensor; U is Unit.
        template <class U>
        bool MayHear(const U& target) const
        {
            return !needsEmission || target.GetEmissionLevel(searchBands) != 0;
        }
    };

    // The search entries as the sensors stand now, made again first when
    // they are stale. The answer stays valid until the list or a sensor's
    // gates change (SearchEntriesCurrent).
    std::span<const SearchEntry> SearchEntries()
    {
        if (!SearchEntriesCurrent())
            MakeSearchEntries();
        return entries_;
    }
    // Whether the entries last made still stand for the list.
    bool SearchEntriesCurrent() const
    {
        return made_ && madeAtList_ == GetChangeCount() && madeAtGates_ == Sensor::GateChanges();
    }

private:
    void MakeSearchEntries();

    std::vector<SearchEntry> entries_;
    uint32_t madeAtList_ = 0;    // the list's change count when made
    uint32_t madeAtGates_ = 0;   // Sensor::GateChanges when made
    bool made_ = false;
};
