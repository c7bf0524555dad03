// Zoomwin.h: Zoomwin, the map window with a tool bar through which the
// player works on the map: the overview window (window type 10, the whole
// map, no zoom buttons, cannot be closed) and the numbered zoom windows
// (1000 to 9999) dragged open on a part of it. Its mouse handling picks
// objects, zones, waypoints and reference points, drags zoom and selection
// rectangles, plots paths and zones and drags their points (the rubber band);
// its keys are the map keys (Map_Window::HandleKey). It keeps its record in
// the window layout of scenario and saved-game files.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "core/XYPoint.h"
#include "core/XYRect.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/Map_Window.h"

class BitmapButton;
class PanelButton;
class PositionNode;

// What the zoom windows' press, drags and release share (the dragged
// rectangle, the rubber band, the last click) is gMapInteraction
// (MapInteraction.h). The numbered zoom windows take their types from the
// window layout's counter (windows/WindowLayout.h: TakeZoomWindowType).

class Zoomwin : public Map_Window {
public:
    // A zoom window at (x, y), width by height pixels, not yet on the
    // desktop: the overview (type 10) with the overview flag, else the next
    // numbered type; its title, icon button, title bar and tool bar, and its
    // entry in the main window's window menu.
    Zoomwin(int16_t x, int16_t y, int16_t width, int16_t height, bool overview, uint32_t displayOptions,
            uint32_t unitDrawingOption, uint8_t gridIncrement);
    // Removes the window-menu entry.
    ~Zoomwin() override;

    int32_t WindowEvent(UI_MESSAGE* event) override;

    // Creation: opens a new zoom window on the map rectangle (top left,
    // bottom right; clamped to the map bounds in place) dragged on this one.
    void create_zoom_window(XYPoint& topLeft, XYPoint& bottomRight);
    // Sizes a new window from its shown area and the parent's client
    // region; true when it cannot be made (less than a map unit a pixel).
    bool FitToParent(Map_Window& parent);
    // Sets the outline's first corner (unless x1 is negative) and its
    // moving corner.
    static void SetDragRect(DragOutline& outline, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    // The outline's corners as the framework's 16-bit pixels, ordered: left
    // at most right, top at most bottom.
    static UI_RECT DraggedRect(const DragOutline& outline);

    // The node index steps after head (null at 0 or past the end; head for
    // a negative index), and the index of the first node at target's
    // position (-1 for the head, 0 for none).
    static PositionNode* WaypointAt(PositionNode* head, int16_t index);
    static int16_t WaypointIndex(PositionNode* target, PositionNode* head);
    // Whether p lies in the square round centre of tenths × 5 × scale / 10
    // map units' half-side.
    bool IsNearPoint(XYPoint centre, XYPoint p, int16_t tenths);

    // The press (event code 1003): the pick chain or the mode's action; the
    // answer is the event code Event returns.
    int32_t Press(UI_MESSAGE& event, int32_t code) override;
    bool PickObject(UI_MESSAGE& event, const XYRect& rect);
    bool PickZone(UI_MESSAGE& event, const XYRect& rect);
    bool PickWaypoint(UI_MESSAGE& event, const XYRect& rect);
    void AddPathPoint(UI_MESSAGE& event);
    void AddZonePoint(UI_MESSAGE& event);
    void MoveRefPoint(UI_MESSAGE& event);
    void DeleteRefPoint(UI_MESSAGE& event);

    // The rubber band (gMapMode 7): dragging a waypoint or zone corner.
    void set_up_rubber_band(int16_t kind, PositionNode* anchor);
    void drag_rubber_band(int32_t x, int32_t y);
    void release_rubber_band();

    PanelButton* pathButton = nullptr;   // kind 1: path plotting
    PanelButton* zoneButton = nullptr;   // kind 2: zone plotting
    // Map units: the last point a press on this window added in modes 2, 8
    // and 19 (a path or zone point, a reference point); kept after.
    XYPoint lastPlotPoint;

    // Creation and the layout record.
    // A window type dealt by the window layout reader (10: the overview).
    struct DealtType {
        uint16_t type;
    };
    // As the first constructor, with the type the layout reader dealt: no
    // type is taken from the counter.
    Zoomwin(DealtType dealt, int16_t x, int16_t y, int16_t width, int16_t height, uint32_t displayOptions,
            uint32_t unitDrawingOption, uint8_t gridIncrement);
    Zoomwin(const Zoomwin&) = delete;
    Zoomwin& operator=(const Zoomwin&) = delete;

    // The window's record of the window layout (ZoomwinLayout.h), its type
    // word first; false, nothing written, on a failed stream.
    bool Save(std::ostream& out) const;
    // Reads the record after its type word and gives it to the window; false,
    // the window unchanged, on a failed stream or a record cut short or
    // damaged.
    bool Load(std::istream& in);

    static constexpr const char* SMALLER_TEXT = "Zoomwin::create_zoom_window: can't make a smaller zoom win";
    static constexpr const char* NO_NUMBER_TEXT = "Zoomwin::create_zoom_window: every zoom window number is taken";
    // Where the icon stands and its picture; the titles and texts.
    static constexpr int32_t ICON_PICTURE = 0x30000;
    static constexpr int32_t OVERVIEW_TITLE_TEXT = 0x7B0067;
    static constexpr int32_t ZOOM_TITLE_TEXT = 0x7B0068;
    static constexpr int32_t NO_ICON_TEXT = 0x7B0069;
    static constexpr int32_t ZOOM_IN_TEXT = 0x7B006A;
    static constexpr int32_t ZOOM_OUT_TEXT = 0x7B006B;
    static constexpr int32_t FOLLOWING_TITLE_TEXT = 0x7B006C;

    BitmapButton* iconButton = nullptr;   // the picture shown while minimized; null without one

    // The event handling's own steps.
    // Draws gMapInteraction.dragRect inverted (entry 19, exclusive-or)
    // clipped to the client region: twice at one place leaves nothing.
    void DrawDragOutline();
    // gMapInteraction.dragRect becomes all five points at (x, y), drawn
    // inverted.
    void StartDragOutline(int32_t x, int32_t y);
    // What a release of a zoom rectangle (gMapMode 1) opens: the new window
    // on the map rectangle from topLeft to bottomRight
    // (create_zoom_window). Tests may put their own routine in its place.
    static void (*openRectangle)(Zoomwin& window, XYPoint& topLeft, XYPoint& bottomRight);

private:
    // Whether the event being handled showed the mode's own pointer (a
    // press, a key): the press passes on to the framework only when it did
    // not. Cleared at the start of each event.
    uint8_t mapEventTaken = 0;
    // The steps of construction after the type is known.
    void Build(int16_t x, int16_t width);
    void CancelMode(UI_MESSAGE& event) override;
    int32_t Drag(UI_MESSAGE& event, int32_t code) override;
    int32_t Release(UI_MESSAGE& event, int32_t code) override;
    void ReleaseRectangle(UI_MESSAGE& event);
    void ReleasePlotting(UI_MESSAGE& event);
    int32_t ReleaseRangeLine(UI_MESSAGE& event, int32_t code);
    void Recentre(UI_MESSAGE& event);
    // The leg walk of PickWaypoint: true when a leg's midpoint lies in rect.
    bool PickLeg(const XYRect& rect);
    // Appends a plotted point at the pointer after gCurrentWaypoint.
    void AppendPlotPoint(UI_MESSAGE& event, bool clearOnNewList);
};

// The routine create_zoom_window is reached through by default.
void OpenZoomWindowOnRectangle(Zoomwin& window, XYPoint& topLeft, XYPoint& bottomRight);
