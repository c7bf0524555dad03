// MapDraw.h: the drawing operations every map window shares, each acting on
// one Map_Window: figures built on the earth (circles, arcs and annular
// sectors round a map position), the point-of-interest marks, the range line
// and the arrowhead. Every line is one pixel wide, drawn through the
// display's line operation on the window's screen and clipped to its client
// region; a window without a client region, or a run without a display,
// draws nothing. The split of a segment at the antimeridian for the panel
// buttons (ConvertSegment) lives in windows/MapDraw.h.
//
// Colours are indexes into MapColourTable (0 to 76). Index -1 draws entry 1
// in exclusive-or mode, so that the same figure drawn again erases it; any
// other index outside the table draws nothing.
#pragma once

#include <cstdint>

#include "core/LatLonPoint.h"
#include "core/NavVector.h"
#include "core/Units.h"
#include "core/XYPoint.h"

class Map_Window;

namespace MapDraw {

// The colour index that draws entry 1 in exclusive-or mode.
constexpr int16_t XOR_COLOUR = -1;
// The bearing step of a figure's chords: 15 degrees, 24 to a circle.
constexpr int32_t CHORD_STEP = 15 * ANGLE_PER_DEGREE;

// An arc of radius range (range units) round centre (map units), clockwise
// from startBearing to endBearing (angle units; an end below the start
// sweeps through north), with a radial line from the centre to each end.
// Equal bearings, or withRadials false, draw the whole circle without
// radials instead. Chords with neither end in the map area are left out
// (AlignChordEnds); the radials are always drawn.
void DrawArc(Map_Window& window, XYPoint centre, int32_t startBearing, int32_t endBearing, int32_t range,
             int16_t colour, bool withRadials);
// The annular sector between the corners (range, bearing) first and second
// round centre: the radials at both bearings between the two ranges, then
// the outer and the inner arc clockwise from the first bearing to the
// second. Equal bearings take the second one unit larger. Every line is
// drawn.
void DrawSector(Map_Window& window, XYPoint centre, NavVector first, NavVector second, int16_t colour);
// DrawArc with radials, or DrawSector, round the map position the bridge
// gives for the unit or contact (game2ui::GetObjectXY); nothing without one.
void DrawUnitArc(Map_Window& window, uint16_t unitID, int32_t startBearing, int32_t endBearing, int32_t range,
                 int16_t colour);
void DrawUnitSector(Map_Window& window, uint16_t unitID, NavVector first, NavVector second, int16_t colour);

// Exchanges the two whole corners when needed so that the clockwise sweep
// from the first bearing to the second is at most 180 degrees. Bearings
// exactly 180 degrees apart, and equal bearings, are always exchanged.
void OrderSectorEdges(NavVector& first, NavVector& second);
// Whether the chord between the two points is drawn: false when neither lies
// in the map area (Nav2Game::IsInMap), true otherwise. With one end inside
// and one outside on the far side of the antimeridian, the outside end's
// longitude moves by 360 degrees to the inside end's side.
bool AlignChordEnds(LatLonPoint& first, LatLonPoint& second);

// Point-of-interest marks (directive numbers).
constexpr int16_t MARK_SELECTION_BOXES = 0;   // boxes round the current and selected objects
constexpr int16_t MARK_PLOT_CROSS = 2;
constexpr int16_t MARK_SMALL_OCTAGON = 3;
constexpr int16_t MARK_TRIANGLE = 4;
constexpr int16_t MARK_LARGE_OCTAGON = 5;
constexpr int16_t MARK_IMPACT_STAR = 6;       // only inside the shown area

// The mark size of a map scale (map units per pixel): 6 below 2000, 4 below
// 4000, 3 below 7000, 2 below 9000, else 1.
int32_t MarkSize(uint32_t mapScale);
// Draws the mark of the directive at position (map units) in colour
// (directives 2 to 5; 0 draws in entries 24 and 22, 6 in entry 8). The
// selection boxes take the bridge's positions of gCurrentObjectID and each
// of gSelectedObjects, not position. Any other directive draws nothing and
// writes "MapDraw::DrawPointOfInterest: unknown directive" to the message
// log.
void DrawPointOfInterest(Map_Window& window, XYPoint position, int16_t directive, int16_t colour);

// The range line's state (its anchor, the drag point, which is also the
// arrowhead's tip, and its start pixel) is gMapInteraction's
// (MapInteraction.h).

// True when q lies within 5 pixels of p in both x and y, measured in map
// units through the window's PixelToMap.
bool IsNearPixel(const Map_Window& window, XYPoint p, XYPoint q);
// Starts the range line from the unit or contact at the mouse (x, y):
// gMapMode 9, or 0 when the bridge gives the object no position.
void StartRangeLine(Map_Window& window, uint16_t objectID, int32_t x, int32_t y);
// Moves the mouse end: erases the line, then draws it to (x, y).
void MoveRangeLine(Map_Window& window, int32_t x, int32_t y);
// Erases the line; gMapMode 0.
void EndRangeLine(Map_Window& window);
// One line, entry 3 in exclusive-or mode, from the range-line start to the
// drag point; unless reuse, the start is first taken afresh as anchorPoint's
// pixel.
void DrawRangeLine(Map_Window& window, XYPoint anchorPoint, bool reuse);
// The arrowhead at the end of vector from start (map units): its two base
// corners lie the ground distance of 8 pixels from the end, 135 degrees
// either side of the bearing back to the start; the tip is the drag point,
// which the caller sets to the end's pixel first. Normal mode.
void DrawArrowHead(Map_Window& window, XYPoint start, NavVector vector, int16_t colour);

}  // namespace MapDraw
