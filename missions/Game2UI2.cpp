// Game2UI2.cpp: a copy of a unit's planned path.
#include "missions/Game2UI2.h"

#include "core/gam2arena.h"
#include "units/PositionNode.h"
#include "units/Unit.h"

namespace Game2UI2 {

PositionNode* CopyUnitPath(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    return unit ? PositionNode::CopyChain(unit->GetPath()) : nullptr;
}

}  // namespace Game2UI2
