// MapInteraction.h: MapInteraction, the state of the player's pointer work
// on the map that the map windows share, and its one instance,
// gMapInteraction. A press, the drags after it and the release go to
// whichever map window lies under the pointer at each step, and gMapMode
// (bridge/MapMode.h) is one for the program: a drag begun in one window goes
// on and ends in another, and two clicks in two windows make a double click.
// So what a press leaves for the moves and the release (the dragged
// rectangle, the rubber band, the range line, a pending click, the time of
// the last click) is kept here, once, not in the window pressed. What only
// one event of one window uses is that window's own; which window armed a
// pick under way is the pick slot's (bridge/InterfaceState.h).
#pragma once

#include <cstdint>

#include "core/XYPoint.h"

class PositionNode;

// The outline of the zoom or selection rectangle being dragged: five pixel
// points (x1,y1), (x2,y1), (x2,y2), (x1,y2), (x1,y1).
struct DragOutline {
    int32_t points[10] = {};
};

struct MapInteraction {
    // The rectangle drag (zoom rectangle, selection rectangle, the
    // formation window's selection band).
    // Screen pixels. Set on the press that starts the drag, its moving
    // corner on each move and the release (Zoomwin, ZoomwinEvent.cpp;
    // Form_Window, FormationEvent.cpp); never cleared, a drag starts it anew.
    DragOutline dragRect;

    // The zoom windows' clicks (ZoomwinEvent.cpp).
    // Hundredths of the day (TimeOfDayHundredths): the last release that did
    // not make a double click, plotting or on the range line's object; taken
    // first when a zoom window handles its first event. Never cleared.
    int32_t lastClickTime = 0;
    // Whether lastClickTime has been taken: set by the first event any zoom
    // window handles, never cleared.
    bool clickTimeStarted = false;

    // The rubber band: a waypoint or zone corner dragged in a zoom window
    // (gMapMode 7, RubberBand.cpp). Set by Zoomwin::set_up_rubber_band;
    // each keeps its last value after the drag.
    // The kind of the drag (mapwin/RubberBandKinds.h, 1 to 4); 0: none.
    // Cleared to 0 by every new map window (Map_Window's constructor).
    uint16_t bandKind = 0;
    // The node the drag is anchored on, in gCurrentPath's working copy.
    PositionNode* bandAnchor = nullptr;
    // Window pixels: the free end of the rubber lines, where the dragged
    // point is drawn now (the drop point of the release); moved by
    // Zoomwin::drag_rubber_band.
    XYPoint bandEnd;
    // gCurrentPathReplacements when the drag began: a later copy means the
    // nodes the drag holds were freed with the old one.
    uint32_t bandDragCopy = 0;

    // The range line from the unit pressed to the pointer (gMapMode 9,
    // MapDraw.cpp); each keeps its last value after the line ends.
    // Map units: the unit's position, set by MapDraw::StartRangeLine; the
    // zoom window's range-line release compares the release point with it.
    XYPoint rangeAnchor;
    // Window pixels: the mouse end of the line, set by StartRangeLine and
    // MoveRangeLine; also the arrowhead's tip (MapDraw::DrawArrowHead),
    // which the formation window's redraw sets before it draws one.
    XYPoint dragPoint;
    // Window pixels: the anchor's pixel as the line was last drawn fresh
    // (MapDraw::DrawRangeLine).
    XYPoint rangeLineStart;

    // The formation windows' clicks (FormationEvent.cpp). Shared, not a
    // formation window's own: the release of a press, and the second click
    // of a double click, may come to another formation window than the
    // press. (The axis-unit pick keeps nothing here: the pick slot names the
    // window that armed it and the button that asked, gPickWindow and
    // gPickControl.)
    // A press on a unit waits for its release (a click): set by the press
    // on a unit, cleared by every press in the plot and by the click's
    // release.
    bool formationClickPending = false;
    // Hundredths of the day: the last click on the current object that did
    // not make a double click; -1 before the first. Never cleared.
    int32_t formationLastClick = -1;
};

// The one instance, which every map window reads and writes.
extern MapInteraction gMapInteraction;
