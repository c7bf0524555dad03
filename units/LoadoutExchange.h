// LoadoutExchange.h: the weapons that move between a number of aircraft and
// their base's magazine stock when the aircraft change loadout: the old
// loadout's weapons go back to stock, the new loadout's are drawn, with
// alternative weapons standing in where the stock runs short. An aircraft
// reference (PlaneRecRef::SetLoadout) and the air operations window's
// entries both use it; the stock chain belongs to the caller.
#pragma once

#include <cstdint>

#include "annex/StockEntry.h"
#include "core/IDList.h"

// The capacity of a stock entry a returned weapon opens.
constexpr uint16_t NEW_STOCK_CAPACITY = 0x7FFF;

// Moves the weapons of `aircraft` aircraft held by baseID from the loadout
// oldLoadout to newLoadout (loadout.dat records; a loadout record's weapons,
// each WeaponRec's rounds per aircraft). Nothing happens when the two are
// equal.
//
// The base's stock range is its run of entries in the chain; a facility in a
// group without entries of its own takes the run of the group's first member
// facility that has entries (as LoadoutAnnex::CountLoadouts counts).
//
// Back to stock: for each weapon of the old loadout, the weapon carried (the
// substitution's, whose node is taken out, else the loadout's own); a weapon
// the database holds and magazines count adds its rounds (16-bit) to its
// entry in the range, capped at the capacity and never lowering a stock; a
// weapon without an entry opens one of NEW_STOCK_CAPACITY after the range's
// first entry (its unit), or at the chain's end for the base when the range
// is empty.
//
// Drawn: the substitutions are emptied, then for each weapon of the new
// loadout the candidates are tried from the loadout's own weapon on: one the
// database lacks is noted as carried-nothing (0); one magazines do not count
// is carried (noted when it stands in); a counted one whose entry covers the
// rounds is drawn (noted when it stands in); an entry that does not cover
// them is drained to 0 and the candidate's alternative is tried next. An
// alternative of 0, or one tried already for this weapon (a ring of
// alternatives), ends the search with the loadout's own weapon standing.
void ExchangeLoadoutStock(StockChain& stocks, uint16_t baseID, uint8_t aircraft, uint16_t oldLoadout,
                          uint16_t newLoadout, NavIDList& substitutions);
