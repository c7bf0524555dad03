// game2ui.h: where an object stands on the projected map, as the windows and
// the bridge's own drawing ask for it (game2ui::GetObjectXY). The other
// game2ui calls are world/game2ui.h's.
#pragma once

#include <cstdint>

#include "core/XYPoint.h"
#include "world/game2ui.h"

namespace game2ui {

// The map point of an object of the player's picture: the current side
// record's contact with that id when it holds one; else, for a unit that
// record lists as its own, the unit's own map point. False without a current
// record (unit or not), and for an id that is neither; out is then left as
// it was.
bool GetObjectXY(uint16_t objectID, XYPoint& out);

}  // namespace game2ui
