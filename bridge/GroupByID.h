// GroupByID.h: GroupByID, the group a unit id names, found afresh in the
// Arena's units as the group calls find every unit by id on each call.
#pragma once

#include <cstdint>

#include "core/gam2arena.h"
#include "units/Group.h"
#include "units/Unit.h"

// The group with that id; null for 0, an id no unit has, or a unit that is
// not a group.
inline Group* GroupByID(uint16_t unitID)
{
    Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    return unit != nullptr && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}
