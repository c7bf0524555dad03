// LaunchEntry.cpp: a launch entry made from an aircraft record or another
// entry, its record, and its loadout change.
#include "units/LaunchEntry.h"

#include "core/gam2arena.h"
#include "units/AircraftLogistics.h"
#include "units/LoadoutExchange.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"

namespace {

constexpr uint32_t SECONDS_PER_MINUTE = 60;

// Makes new nodes instead of sharing them, because a loadout exchange removes and deletes nodes of
// the entry's list and must not touch those of the source. It adds to what `to` already holds;
// both constructors pass a list that is still empty.
void CopySubstitutions(const NavIDList& from, NavIDList& to)
{
    for (const NavIDNode* node = static_cast<const NavIDNode*>(from.First()); node; node = node->GetNext())
        to.Insert(new NavIDNode(node->GetKey(), node->GetValue()));
}

}  // namespace

LaunchEntry::LaunchEntry(uint16_t key, const PlaneRec& record)
    : TreeListNode<LaunchEntry>(key),
      unitId(record.unitID),
      planeRecId(record.GetKey()),
      aircraftWanted(record.count),
      readyState(record.loadoutID),
      station(record.onStation),
      aircraftType(record.planeAnnexID)
{
    CopySubstitutions(record.substitutions, substitutions);
    const uint32_t now = gam2arena::GetGameTime();
    // Testing readyTime against now first keeps the difference from going below zero. The division
    // drops the remainder: 150 seconds left give 2 minutes, and 59 seconds give 0.
    if (!record.HasFlags(PlaneRec::READY_FLAGS) && record.readyTime > now) {
        const uint32_t minutes = (record.readyTime - now) / SECONDS_PER_MINUTE;
        // Without the cap, a wait of 65,536 minutes would be cut to 0 and read as no wait.
        minutesToReady = static_cast<uint16_t>(minutes > 0xFFFF ? 0xFFFF : minutes);
    }
}

LaunchEntry::LaunchEntry(uint16_t key, const LaunchEntry& other)
    : TreeListNode<LaunchEntry>(key),
      unitId(other.unitId),
      planeRecId(other.planeRecId),
      aircraftWanted(other.aircraftWanted),
      readyState(other.readyState),
      launchFlag(other.launchFlag),
      extra(other.extra),
      station(other.station),
      aircraftType(other.aircraftType),
      minutesToReady(other.minutesToReady)
{
    CopySubstitutions(other.substitutions, substitutions);
}

PlaneRec* LaunchEntry::FindRecord(PlaneRecList** list) const
{
    Unit* const unit = gam2arena::FindUnit(unitId);
    PlaneRecList* const records = unit != nullptr ? unit->GetPlaneRecList() : nullptr;
    // Set before the record is looked up, so the caller gets the holder's list even when the
    // record is gone, and null when the holder is.
    if (list != nullptr)
        *list = records;
    return records != nullptr ? records->Find(planeRecId) : nullptr;
}

void LaunchEntry::ChangeLoadout(uint16_t newLoadout, StockChain& stocks)
{
    // Runs while readyState still names the old loadout; set first, the two loadouts would be
    // equal and the exchange would return without moving any stock.
    if (AircraftLogistics::IsOn())
        ExchangeLoadoutStock(stocks, unitId, aircraftWanted, readyState, newLoadout, substitutions);
    readyState = newLoadout;
}
