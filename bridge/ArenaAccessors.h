// ArenaAccessors.h: the gam2arena accessors that hand the windows the
// Arena's own tables: the side manager, its first side and the unit list.
// The clock, queue, unit and contact-record accessors are core/gam2arena.h;
// a side by its id is gam2arena::GetSide (missions/MissionCalls.h).
#pragma once

class Side;
class SideManager;
class UnitList;

namespace gam2arena {

// The first side of the side manager in identifier order; null without an
// Arena or without sides.
Side* GetFirstSide();

// The Arena's side manager; null without an Arena.
SideManager* GetSideManager();

// The Arena's unit list itself; null without an Arena.
UnitList* GetUnitTable();

}  // namespace gam2arena
