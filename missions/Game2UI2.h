// Game2UI2.h: a copy of a unit's planned path, as the missions take it; it
// needs only the unit model, so it is answered here.
#pragma once

#include <cstdint>

class PositionNode;

namespace Game2UI2 {
// A new copy of the unit's planned path (the caller frees it with
// DeletePositionNodes); null when the unit or its path is missing.
PositionNode* CopyUnitPath(uint16_t unitID);
}  // namespace Game2UI2
