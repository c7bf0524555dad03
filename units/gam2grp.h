// gam2grp.h: the group calls of the unit model: gam2grp::GetGroupID, the
// formation a unit counts as part of, which the formation windows and the
// missions ask (it needs only the unit model, so it is answered here), and a
// unit's detachment from its group, which the bridge reports: a wrapper of
// a UnitsCalls member (UnitsCalls.h), nothing until it is filled.
#pragma once

#include <cstdint>

namespace gam2grp {
// 0 for id 0 or a missing unit; the unit's own id when it is a group; else
// the id of the group or base it belongs to (its parent, 0 for none).
uint16_t GetGroupID(uint16_t unitID);
// Detaches the unit from its group, which the bridge reports.
void DetachFromGroup(uint16_t groupID, uint16_t unitID);
}  // namespace gam2grp
