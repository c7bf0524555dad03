// LaunchEntry.h: LaunchEntry, one line of a launch list: aircraft of one
// record of a carrier, base or group to be made ready or launched. The
// launch orders (engagement/LaunchOrders.h) carry such lists out; the type
// summaries of a group keep one per record they can launch; the air
// operations window edits such a list before its orders go out, splitting
// entries, marking them ordered and choosing their loadout.
#pragma once

#include <cstdint>

#include "annex/StockEntry.h"
#include "core/IDList.h"
#include "core/TreeListOf.h"

class PlaneRec;
class PlaneRecList;

class LaunchEntry : public TreeListNode<LaunchEntry> {
public:
    LaunchEntry() = default;
    explicit LaunchEntry(uint16_t key) : TreeListNode<LaunchEntry>(key) {}
    // An entry for all the record's aircraft with the loadout they carry,
    // not marked for launch: the record's type, station state, weapon
    // substitutions and the whole minutes until its ready time (0 when it
    // is ready or the time has passed).
    LaunchEntry(uint16_t key, const PlaneRec& record);
    // Every field of other, the substitutions node by node, under key.
    LaunchEntry(uint16_t key, const LaunchEntry& other);
    LaunchEntry(const LaunchEntry&) = delete;
    LaunchEntry& operator=(const LaunchEntry&) = delete;
    ~LaunchEntry() override = default;

    // The entry's record, looked up in its holder's list (null when the
    // holder or the record is gone); `list` receives the holder's list.
    PlaneRec* FindRecord(PlaneRecList** list = nullptr) const;

    // Gives the entry the loadout newLoadout. With the aircraft logistics
    // setting on, the weapons of the old loadout go back to the holder's
    // stock in `stocks` and those of the new one are drawn from it, the
    // substitutions following (ExchangeLoadoutStock, as an aircraft
    // reference's loadout change does); with it off only the loadout
    // changes. An id that names no loadout record is the minimal loadout,
    // which carries no weapons.
    void ChangeLoadout(uint16_t newLoadout, StockChain& stocks);

    uint16_t unitId = 0;          // the holder of the record
    uint16_t planeRecId = 0;      // the record in the holder's list
    uint8_t aircraftWanted = 0;   // how many of its aircraft go
    uint16_t readyState = 0;      // the loadout the aircraft are to carry
    uint8_t launchFlag = 0;       // non-zero: launch now (or launched)
    uint32_t extra = 0;           // carried along with the entry and its splits
    uint16_t station = 0;         // non-zero: the aircraft are taken for a station
    uint16_t aircraftType = 0;    // plane.dat record; 0 until known
    uint16_t minutesToReady = 0;  // whole minutes until the aircraft are ready
    NavIDList substitutions;      // weapon named by the loadout -> weapon carried
};

using LaunchList = TreeListOf<LaunchEntry>;
