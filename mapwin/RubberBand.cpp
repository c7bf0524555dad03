// RubberBand.cpp: dragging a waypoint or a zone corner in a zoom window
// (gMapMode 7): moved, dropped onto a neighbour to delete it, or pulled out
// of a leg's middle to insert one; the edited list goes to the game.
#include "mapwin/Zoomwin.h"

void Zoomwin::set_up_rubber_band(int16_t /*kind*/, PositionNode* /*anchor*/) {}

void Zoomwin::drag_rubber_band(int32_t /*x*/, int32_t /*y*/) {}

void Zoomwin::release_rubber_band() {}
