// ArenaAccessors.h: the gam2arena accessors that hand the windows the
// Arena's own tables: the side manager, its first side and the unit list;
// and what the game clock shows beside the clock record: the rate a game
// behind its compression keeps, and whether the scenario has ended.
// The clock, queue, unit and contact-record accessors are core/gam2arena.h;
// a side by its id is gam2arena::GetSide (missions/gam2arena.h).
#pragma once

#include <cstdint>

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

// The game seconds per real second the running game keeps when it falls
// behind its compression (Arena::GetBehindRate); 0 when it keeps up and
// without an Arena.
uint32_t GetBehindRate();

// The scenario has ended: its evaluation is shown. HasGameEnded answers
// true from then until the game's clock moves on (Arena::HasEnded); false
// without an Arena. MarkGameEnded does nothing without one.
void MarkGameEnded();
bool HasGameEnded();

}  // namespace gam2arena
