// PlayerSide.h: the player's side for the map window tests and benchmarks:
// side "Blue" (1) in an arena as the player's, its contact record (entry
// 10) the current side, and the map objects' calls installed; its own units
// put in the arena and in the record; a bare unit to place.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "bridge/BridgeFills.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/SideManager.h"
#include "simulation/Arena.h"
#include "units/Unit.h"

namespace playerside {

constexpr uint16_t SIDE = 1;
constexpr uint16_t ENTRY = 10;

// A unit with nothing of its own: type letter 'S', no fields to save.
class StubUnit : public Unit {
public:
    char GetTypeLetter() const override { return 'S'; }
    void SaveFields(std::ostream&) const override {}
    bool LoadFields(std::istream&) override { return true; }
};

// Makes Blue the arena's player side and its record current; the record,
// owned by the arena's entry list.
inline SideContacts* Start(Arena& arena)
{
    auto* blue = new Side("Blue", SIDE);
    arena.GetSideManager().AddSide(blue);
    arena.GetSideManager().SetPlayerSide(blue);
    auto* record = new SideContacts(ENTRY);
    arena.GetEntryList().Insert(record);
    gam2arena::SetCurrentSide(record);
    InstallMapObjectCalls();
    return record;
}

// Undoes Start's calls (the arena frees the side and its record).
inline void End()
{
    UninstallMapObjectCalls();
    gam2arena::SetCurrentSide(nullptr);
}

// unit, keyed id, as one of the player's own: in the arena's unit list and
// in record's own units.
inline void AddOwn(Arena& arena, SideContacts* record, Unit* unit, uint16_t id)
{
    unit->SetKey(id);
    unit->SetSideID(SIDE);
    unit->sideEntryID = ENTRY;
    arena.GetUnitList().Insert(unit);
    record->ownUnits.Insert(new IDNode(id));
}

}  // namespace playerside
