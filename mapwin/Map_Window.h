// Map_Window.h: Map_Window, the base of every window that shows the map (the
// overview and numbered zoom windows, the formation windows): the map area it
// shows, the pixel rectangle that area is drawn into, the scale between them,
// the conversions both ways, the re-layout after a move or size, and the
// per-window display settings; gCurrentMapWindow, the window being drawn.
// What the map windows' press, drags and release share is gMapInteraction
// (MapInteraction.h).
// The bits of the display settings are named in MapDisplaySettings.h; the
// selection the map windows share is the bridge's (bridge/InterfaceState.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/MapPen.h"
#include "core/XYPoint.h"
#include "core/XYRect.h"
#include "widgets/UI_MESSAGE.h"
#include "windows/ToolBarWindow.h"

class BitmapButton;
class UI_TITLE_BAR;
class Map_Window;
struct MapSymbolRecord;

// The map window being drawn: set by each redraw before it draws; the bridge's
// map pen and the point-of-interest marks draw into it. Null: none.
extern Map_Window* gCurrentMapWindow;
// window->MapUpdate_Window(region, force); a null window is the fatal error
// Map_Window::NULL_WINDOW_TEXT.
void UpdateMapWindow(Map_Window* window, const UI_RECT* region, bool force);
// Sizes a new window's drawing area from the parent's client region: each
// side three quarters of the parent's (kept to 16 bits), at least
// MAP_WINDOW_LEAST_SIDE, keeping the shown area's proportions; the placement
// follows the drawing area and the picture lies inside it by the parent's
// own margins. False, the window unchanged, without a client region, without
// a shown area, or where the area would show less than a map unit a pixel.
bool FitToParent(Map_Window& window, const Map_Window& parent);
// Gives a new window its title bar showing the title (hot key 0xFF).
void AddMapWindowTitleBar(Map_Window& window, const char* title);
// The frame of a new zoom or formation window: its picture for while it is
// minimized (from the title and the picture number; without one the text
// noIconText is reported for owner in an error box), the end of its setup
// (windows/WindowSetup.h) and its title bar. Answers the picture, null
// without one.
BitmapButton* FrameMapWindow(Map_Window& window, const std::string& title, int32_t picture, int32_t noIconText,
                             const char* owner);
// The end of a framed window: its window-menu entry goes, and its picture,
// which stands in no list of the window, is deleted.
void UnframeMapWindow(Map_Window& window, BitmapButton* iconButton);
// Puts the window in the main window's window menu, and takes it out
// (Main_Window::AddWindowMenuItem, RemoveWindowMenuItem); each does nothing
// without a desktop or a main window.
void AddToWindowMenu(Map_Window& window);
void RemoveFromWindowMenu(const Map_Window& window);
// The least side of FitToParent's drawing area, pixels.
constexpr int32_t MAP_WINDOW_LEAST_SIDE = 200;
// Makes window gCurrentMapWindow and installs its pen as the map pen
// (SetMapPen), so that the bridge's map drawing goes to it; null empties
// both.
void SetCurrentMapWindow(Map_Window* window);

class Map_Window : public ToolBarWindow {
public:
    // A window at (x, y), width by height pixels, not yet on the desktop.
    // The shown area is (x, y, 0, 0) until the derived window sets the real
    // one; the drawing area is (x, y, x + width, y + height). A grid
    // increment other than 0, 1, 5 or 10 is taken as 0. Makes sure a symbol
    // set is loaded; resets gCurrentRefPoint, gMapMode and the rubber
    // band's kind (gMapInteraction.bandKind).
    // The overview window gets no system button, so it cannot be closed
    // from a system menu.
    Map_Window(int16_t x, int16_t y, int16_t width, int16_t height, bool overview, uint32_t displayOptions,
               uint32_t unitDrawingOption, uint8_t gridIncrement);
    // Clears gCurrentMapWindow and gActiveMapWindow, and the map pen when it
    // is a map window's. The overview window's
    // also unloads the symbol glyphs, clears the selection and empties
    // gMarkedObjects.
    ~Map_Window() override;

    // Only maps the event (class 18) and answers the logical code; every
    // derived window replaces it.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Esc does not close a map window: unless it is minimised, it ends the
    // window's pointer mode (CancelMode) before the key goes on to the
    // window's steps (StartEvent).
    EscKey OnEsc(UI_MESSAGE& event) override;

    // Redraws region (screen pixels) of the window, or the whole client
    // region when region is the window's screen region, has a right edge of
    // 0 or is null: background, map, objects, zones, timed marks, overlays
    // and the current object's marks, into the back buffer, then copied to
    // the screen. Nothing while a game loads; an unforced redraw within 15
    // game seconds of the last one is skipped unless time compression is
    // locked. A window without a client region of at least one pixel each
    // way is left as it is.
    virtual void MapUpdate_Window(const UI_RECT* region, bool force);
    // MapUpdate_Window over the client region, not forced.
    void Redraw() override;
    // Switches between showing units and showing their groups (option
    // 0x100): the selection is emptied, then the window redraws.
    virtual void ToggleUnitsGroups();
    // The pen (map units in, pixels kept): MoveTo sets the pen; LineTo draws
    // a one-pixel line in a map colour entry from the pen to the point through
    // the display's map canvas; ThickLineTo draws it through the screen's line
    // operation clipped to the client region. Both leave the pen at the point.
    void MoveTo(XYPoint point);
    void LineTo(XYPoint point, int16_t colour);
    void ThickLineTo(XYPoint point, int16_t colour);
    // Draws the current path (gCurrentPath) of the current object or zone:
    // legs, waypoint marks, leg midpoints and the zone's name.
    void EmbellishCurrentPath();
    // Draws one object's symbol with its speed leader, data block and marks.
    // Icon 0xFFFF (-1) draws nothing; an icon above 76 posts
    // DRAW_ICON_OUT_OF_BOUNDS_TEXT to the message log and draws nothing.
    void DrawIcon(const MapSymbolRecord& record);
    static constexpr const char* DRAW_ICON_OUT_OF_BOUNDS_TEXT = "Map_Window::DrawIcon: iconNumber is out of bounds";
    static constexpr const char* NO_PATH_OWNER_TEXT =
        "Map_Window::EmbellishCurrentPath: no selected poly or unit, but we have a path_head...";
    static constexpr const char* NO_ZONE_TEXT = "MapWin::EmbellishCurrentPath: poly is NULL";
    static constexpr const char* NULL_WINDOW_TEXT = "Map_Window::MapUpdate_Window: this == NULL";
    // Game seconds an unforced redraw waits after the last one.
    static constexpr uint32_t REDRAW_INTERVAL = 15;
    // Milliseconds of real time a map shown as the game runs lasts at
    // least: ten redraws a second are what the eye follows, and at 1800x a
    // redraw at every 15-second step (8 ms of real time) would cost the
    // game's steps more than their own work.
    static constexpr uint32_t MAP_REFRESH_MS = 100;

    // The window's side of the map pen (core/MapPen.h): the bridge's map
    // drawing reaches the window through it while the window is
    // gCurrentMapWindow. Plot is the point-of-interest plot cross, the zone
    // marker the large octagon in entry 24, the scale the map scale; a styled
    // line is drawn as a plain line in the entry given.
    class Pen : public MapPen {
    public:
        explicit Pen(Map_Window& window) : window_(window) {}
        void MoveTo(const XYPoint& point) override;
        void LineTo(const XYPoint& point, int16_t colour) override;
        void StyledLineTo(const XYPoint& point, int16_t style) override;
        void ThickLineTo(const XYPoint& point, int16_t colour) override;
        void Plot(const XYPoint& point, int16_t colour) override;
        int32_t GetScale() const override;
        void DrawZoneMarker(const XYPoint& point) override;

    private:
        Map_Window& window_;
    };
    Pen& MapPenOf() { return mapPen; }

    // The map keys (every derived window's Event hands its key events here).
    // True only when the key was handed to the main window (window type 1),
    // whose answer is then in result; pickCursorSet tells whether a pick
    // pointer was sent.
    bool HandleKey(UI_MESSAGE& event, int32_t& result, bool& pickCursorSet);
    // Sends the pointer of the current gMapMode to the mouse when the event
    // lies in the client region or is a key event; false when none was sent.
    bool SetPickCursor(UI_MESSAGE& event);
    // Whether the event's pointer lies in the client region, edges included.
    bool PointerInClient(const UI_MESSAGE& event) const;
    // A pointer pick with Shift held: the object nearest the pointer (other
    // than the current object) joins the selection, or leaves it when it is
    // in it already; the window then redraws, forced or not.
    void ToggleSelected(const UI_MESSAGE& event, bool force);
    // Escape pressed in the window: the window's own pointer mode ends. The
    // base has none.
    virtual void CancelMode(UI_MESSAGE& event);
    // The pointer's press (event code 1003), move with the button held
    // (1004) and release (1005) in the derived window's own mode; the answer
    // is the event code Event returns. The base passes each on to the
    // children.
    virtual int32_t Press(UI_MESSAGE& event, int32_t code);
    virtual int32_t Drag(UI_MESSAGE& event, int32_t code);
    virtual int32_t Release(UI_MESSAGE& event, int32_t code);
    // Orders the selected units to fire at the clicked spot.
    void FireAtSpot(UI_MESSAGE& event);
    // Toggles every reference point of the current side inside rect (map
    // units) in gMarkedObjects, then redraws: forced when a point was
    // toggled, else not.
    void ToggleMarkedInRect(XYRect rect);
    // Toggles the next reference point inside rect after gCurrentRefPoint,
    // then redraws forced; false (and no redraw) when there is none.
    bool MarkNextInRect(XYRect rect);
    // The redraw after the player added, moved, deleted, marked or unmarked
    // a reference point: forced, so that the change shows at once. An
    // unforced one waits out the 15 game seconds since the last redraw, and
    // while the game stands it never comes.
    void ShowReferencePointEdit();
    // Centres the shown area on the followed unit (unitID).
    void CentreOnFollowedUnit();
    // An object leaves the game, as this window takes it: it stops being
    // current or selected (the selection the map windows share shows it),
    // and this window stops following it when it is a numbered zoom window.
    void ForgetObject(uint16_t id);
    // The notices the bridge addresses to the map windows (bridge/Notice.h),
    // taken first in their WindowEvent: a unit that left the game
    // (ForgetObject); a point of interest, a range ring and a symbol drawn on
    // this window when it is the one being drawn (gCurrentMapWindow), or the
    // point on every map window not minimised when the mark asks so; the
    // scenario's title (the main zoom window's). True when event was one.
    bool TakeMapNotice(const UI_MESSAGE& event);

    // MapUpdate_Window over the client region, forced.
    void RedrawForced() override;
    // The refresh after a game step: Redraw, unless the game runs so fast
    // that the last redraw lies less than RefreshInterval() game seconds
    // back (and the time is not locked).
    void MapUpdate(uint8_t flag) override;
    // Game seconds between two redraws of the game's refresh: the game
    // seconds of one MAP_REFRESH_MS at the Arena's compression, at least
    // REDRAW_INTERVAL (below 150x, and while the clock stands, it is that).
    static uint32_t RefreshInterval();

    // The shown area takes area; the drawing area's left and top x and y.
    void SetArea(const XYRect& area, int16_t x, int16_t y);

    // Map units per pixel across: shown width / drawing width, truncated,
    // at least 1. A drawing area less than one pixel wide answers the scale
    // held (x).
    uint32_t GetScale() override;
    // scale.x = shown width / drawing width, scale.y = shown height /
    // drawing height, truncated, each at least 1: a shown area narrower or
    // lower than its picture in map units is drawn at one unit a pixel. A
    // drawing area less than one pixel wide or high leaves the scale as it
    // is.
    void ComputeScale();
    XYRect GetShownArea() override;
    // Copies the four edges; the next redraw takes the scale from them.
    void SetShownArea(const XYRect& area) override;
    // The client region (inside frame, title and tool bars): the region of
    // the first element of the clip list; null when there is none.
    const UI_RECT* GetClientRegion() const;

    // Map units to pixels: x from the left edges, y from the bottom edges of
    // the two areas. A coordinate whose scale is 0 comes out 0.
    XYPoint MapToPixel(XYPoint point) const;
    // Pixels to map units: x from the left edges, y from the top edges. Not
    // the exact inverse of MapToPixel: they agree only when the drawing
    // height times scale.y is the shown height.
    XYPoint PixelToMap(XYPoint pixel) const;
    XYPoint PixelToMap(int32_t x, int32_t y) const;

    // Fits the drawing area into the window's framework rectangle keeping the
    // shown area's proportions, and shrinks the window to it. A framework
    // rectangle less than one pixel wide or high changes nothing; a whole
    // scale of 0 counts as 1. A framework rectangle that is the picture the
    // last fit gave, for the same shown area, is kept as it stands.
    void FitDrawingArea();
    // The drawing area FitDrawingArea gives a framework rectangle `frame`
    // (pixels) for a shown area `shown` (map units), in `fitted`; false, and
    // `fitted` untouched, for a frame less than one pixel wide or high. The
    // window layout's writer asks it where a loaded overview will stand.
    static bool FitFrame(const UI_RECT& frame, const XYRect& shown, XYRect& fitted);
    // Re-lays the window out after a move or size to `requested` (screen
    // pixels; null: none): a move keeps the picture, a dragged edge shows
    // more or less of the map at the same scale, never beyond the map's
    // bounds (the window then shrinks back to the bound). A client region,
    // present or requested, less than one pixel wide or high changes no area
    // or scale; after such a request the scale stays through the layouts and
    // redraws that follow (the framework holds the window at its least
    // size), the shown area following the client region, until a new shown
    // area is set.
    void Layout(const UI_RECT* requested);
    // The map area round the event's pointer: a square of half-side 10
    // pixels while the map scale is below 100, else 5.
    XYRect GetPickRect(const UI_MESSAGE& event) const;
    // With a panel button's point pick armed (PanelPickWantsPoint), hands it
    // the point pressed and the object in rect that the pick takes as its
    // target (the attack's contact, FindTakenObject), or else the object
    // nearest it (TakeMapClick), and answers true; false otherwise.
    bool GivePointPick(const UI_MESSAGE& event, const XYRect& rect);
    // The first object in rect that the armed pick takes (TargetPickTakes),
    // in the order the object search walks them; 0 when none.
    uint16_t FindTakenObject(const XYRect& rect) const;

    // The display settings (MapDisplaySettings.h); redrawing is the caller's.
    uint32_t GetDisplayOptions() const { return displayOptions; }
    void SetDisplayOptions(uint32_t options) { displayOptions = options; }
    uint32_t GetUnitDrawingOption() const { return unitDrawingOption; }
    void SetUnitDrawingOption(uint32_t option) { unitDrawingOption = option; }
    uint8_t GetGridIncrement() const { return gridIncrement; }
    // A value other than 0, 1, 5 or 10 is taken as 0 (no grid).
    void SetGridIncrement(uint8_t increment);

    UI_RECT lastLayoutRegion{0, 0, 0, 0};   // screen region after the last Layout
    uint8_t refitPending = 0;   // set by the derived Event after a framework move or size
    uint32_t mapScale = 0;      // map units per pixel across, taken at each redraw
    XYPoint scale;              // map units per pixel: x across, y down
    XYRect shownArea;           // map units, y north (top > bottom)
    XYRect drawingArea;         // pixels, y down (top < bottom)
    UI_TITLE_BAR* titleBar = nullptr;   // set by the derived window
    uint32_t lastRedrawTime = 0;        // game seconds of the last redraw carried out
    XYPoint pen;                        // pixel position of the drawing pen
    uint32_t displayOptions;
    uint32_t unitDrawingOption;
    uint8_t overview;                   // non-zero for the main overview window
    uint8_t gridIncrement;
    Pen mapPen{*this};                  // installed while the window is gCurrentMapWindow
    uint8_t keepScale = 0;              // set after a request too small for a map, until a new shown area
    UI_RECT updateRect{0, 0, 0, 0};     // the rectangle a redraw under way paints
    uint8_t redrawing = 0;              // 1 while MapUpdate_Window draws
    UI_RECT fittedFrame{0, 0, 0, 0};    // pixels: the picture FitDrawingArea gave last
    XYRect fittedArea;                  // map units: the shown area it was fitted for

protected:
    // The steps every derived window's Event starts with, code being the
    // answer of MapEvent. A minimized window gives the event to its children
    // and the rest to the main window; a restore or maximize asks for a refit
    // at the next layout; Enter while an attack or replenishment pick is
    // armed finishes it (FinishTargetPick) and is answered; a key event (Esc
    // has been to CancelMode, OnEsc) goes to the children and, when none
    // takes it, to the map keys. pickCursorSet
    // keeps HandleKey's pick-pointer answer (in: the answer so far); null:
    // not kept. True when the event is answered, the answer in code; false
    // leaves code for the derived window's own switch.
    bool StartEvent(UI_MESSAGE* event, int32_t& code, uint8_t* pickCursorSet);
    // The framework's drawing and layout codes as every derived window takes
    // them: a draw re-lays the window out (the overview excepted) and redraws
    // what it uncovers, forced; a layout fits the drawing area when a refit
    // waits (the overview: always). True when code was one of them, the
    // answer in code.
    bool TakeDrawOrLayout(UI_MESSAGE* event, int32_t& code);
    // The last step of every derived window's Event: the pointer's press,
    // drag and release go to Press, Drag and Release, every other code to
    // the children. Answers the event's code.
    int32_t TakePointerCode(UI_MESSAGE& event, int32_t code);

    // The paint steps of a redraw.
    // The update rectangle of a redraw of region (screen pixels; null, a
    // right edge of 0 or the window's screen region: all of it) inside the
    // client region. It comes out inverted (left past right or top past
    // bottom) when the region lies outside the client region.
    UI_RECT UpdateRectangle(const UI_RECT* region, const UI_RECT& client) const;
    // Starts painting the update rectangle: the game display's clip and
    // refresh take it, lines clip to it (redrawing is set), and it is filled
    // with the background's map colour entry. Answers the display's clip
    // held, for EndPaint.
    UI_RECT BeginPaint(const UI_RECT& update, int32_t backgroundEntry);
    // Ends the paint: the window area is copied to the screen and the
    // display's clip given back.
    void EndPaint(const UI_RECT& heldClip);
    // Calls draw with each of the window's visible areas inside the update
    // rectangle, or with the whole rectangle on a screen that keeps no
    // areas.
    void ForEachVisiblePiece(const UI_RECT& update, const std::function<void(const UI_RECT&)>& draw) const;

private:
    // The client region becomes the drawing area: the scale follows the
    // shown area, or, while keepScale is set, the shown area's right and
    // bottom edges follow the region at the scale held.
    void TakeClientRegion(const UI_RECT& region);
    // Where lines are clipped: the update rectangle during a redraw, else
    // the client region (null: none).
    const UI_RECT* LineClip() const;
    // A one-pixel line between two pixels of the window in a map colour (-1:
    // entry 1 in exclusive-or mode) through the screen's line operation.
    void ScreenLine(XYPoint from, XYPoint to, int16_t colour) const;
};
