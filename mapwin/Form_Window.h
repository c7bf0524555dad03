// Form_Window.h: Form_Window, the small map window that follows one
// formation (a group) across the map and draws over it the formation's range
// rings, threat axes and its members' station boxes, which the player edits
// with the pointer; numbered from 30000 (window types 30000 to 65000). It
// keeps its record in the window layout of scenario and saved-game files.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/NavVector.h"
#include "core/XYPoint.h"
#include "core/XYRect.h"
#include "mapwin/Map_Window.h"

class BitmapButton;
class IDList;
class PanelButton;
class UI_WIDGET;

class Form_Window : public Map_Window {
public:
    // A formation window at (x, y), width by height pixels, following the
    // formation formationID, not yet on the desktop: its type from the
    // layout's formation counter, title, icon, title bar, tool bar of ten
    // buttons, and its entry in the main window's window menu.
    Form_Window(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t formationID, uint32_t displayOptions,
                uint32_t unitDrawingOption, uint8_t gridIncrement);
    // A type dealt by the window layout reader.
    struct DealtType {
        uint16_t type;
    };
    // As the first constructor, with the type the layout reader dealt: no
    // type is taken from the counter.
    Form_Window(DealtType dealt, int16_t x, int16_t y, int16_t width, int16_t height, uint16_t formationID,
                uint32_t displayOptions, uint32_t unitDrawingOption, uint8_t gridIncrement);
    // Removes the window-menu entry.
    ~Form_Window() override;
    Form_Window(const Form_Window&) = delete;
    Form_Window& operator=(const Form_Window&) = delete;

    // The pointer on the plot: picks, drags of axes, rings and station boxes,
    // selection bands; keys go to the map keys.
    int32_t WindowEvent(UI_MESSAGE* event) override;
    // Redraws the plot, never throttled: the map, the formation's units and
    // the overlays of mShowFlags.
    void MapUpdate_Window(const UI_RECT* region, bool force) override;
    // A formation window does not switch between units and groups.
    void ToggleUnitsGroups() override;
    // The axis-unit pick (PANEL_AXIS_PICK, armed by the window's axis
    // button) ties the current axis to the unit (FormationAxisPick); every
    // other kind as a map window takes it.
    void OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection) override;

    // Draws every overlay whose flag is set in mShowFlags.
    void DrawOverlay(const XYRect& area);

    // The plot's figures.
    // The radius of the axis handle circle (range units); 0 without a
    // position for the group (gMapMode then 0).
    int32_t HandleRadius();
    // Whether bearing lies in the sector from -> to (clockwise), edges
    // included.
    static bool BearingInSector(int32_t bearing, int32_t from, int32_t to);
    // Draws the full circle round centre inverted.
    void DrawXorCircle(XYPoint centre, int32_t range);
    // Draws every station box of kind of group's members at unit's position.
    void DrawStationSectors(uint16_t unitID, uint16_t groupID, uint16_t kind);
    // The pixel of the point at vector from the map point.
    XYPoint PixelAtVector(XYPoint point, const NavVector& vector);
    // The pixel of the point at (range, bearing) from a pixel point, moved by
    // one cell of the graphic display: a pixel right and a pixel up, whatever
    // the character cell.
    XYPoint LabelPixelAt(XYPoint pixel, int32_t range, int32_t bearing);

    XYRect workRect;                        // zero at construction
    int32_t mRingRange[4] = {0, 0, 0, 0};   // ring radii, range units; 0: an empty slot
    int32_t mAxisFrom = 0;                  // the dragged axis sector's bearings
    int32_t mAxisTo = 0;
    XYPoint mDragCentre;                    // the plot's drag centre
    PanelButton* mStationButton = nullptr;      // the tool bar's panel button of kind 3
    PanelButton* mAirStationButton = nullptr;   // the tool bar's panel button of kind 5
    uint16_t mShowFlags = 0x3F;             // the overlays drawn
    // mDragStart, mDragCurrent and mCurrentAxis are the map-window
    // interface's (windows/ToolBarWindow.h).

    // The ring radii q, 2q, 3q and 4q, q a quarter of the range from the
    // formation's map point to the nearer of the area's left and top edges
    // (its left edge when that lies nearer in map units, else its top).
    void SetRingsFrom(const XYRect& area, XYPoint formation);

    // The title and icon texts, the icon's picture, the zoom buttons' texts
    // and the three axis names.
    static constexpr int32_t TITLE_TEXT = 0x7B006F;
    static constexpr int32_t NO_ICON_TEXT = 0x7B0070;
    static constexpr int32_t ZOOM_IN_TEXT = 0x7B0071;
    static constexpr int32_t ZOOM_OUT_TEXT = 0x7B0072;
    static constexpr int32_t AXIS_NAME_TEXT = 0x7B0074;   // slot 0; slots 1 and 2 follow
    static constexpr int32_t ICON_PICTURE = 0x30000;

    BitmapButton* iconButton = nullptr;   // the picture shown while minimized; null without one

    // The pointer interaction's steps.
    // The steps of the three mouse codes and of Escape (Map_Window's Event
    // steps hand them here).
    int32_t Press(UI_MESSAGE& event, int32_t code) override;
    int32_t Drag(UI_MESSAGE& event, int32_t code) override;
    int32_t Release(UI_MESSAGE& event, int32_t code) override;
    void CancelMode(UI_MESSAGE& event) override;
    // The press's tests in order; true when one of them took the press.
    bool PressOnUnit(const XYRect& rect);
    bool PressOnAxis(const XYRect& rect, XYPoint group, const NavVector& pointer);
    bool PressOnRing(const XYRect& rect, XYPoint group, const NavVector& pointer);
    // The release of a press that picked a unit.
    int32_t ClickUnit(UI_MESSAGE& event, int32_t code);
    // The axis edge and handle drags: the sector shown for the pointer.
    void DraggedSector(int32_t& from, int32_t& to) const;
    // The vector from the group's position to the pointer; false without a
    // position (mode 0 then).
    bool PointerVector(const UI_MESSAGE& event, XYPoint& group, NavVector& vector);
    // The map point at (range, bearing) from a map point.
    static XYPoint PointAt(XYPoint from, int32_t range, int32_t bearing);

    // The construction after the type is known: title, icon, tool bar,
    // window-menu entry.
    void Build(int16_t width, uint16_t formationID);

    // The window's record of the window layout (mapwin/FormationLayout.h).
    // Writes the record, its type word first; false, nothing written, when
    // the stream failed.
    bool Save(std::ostream& out) const;
    // Reads the record after its type word, all of it, and only then takes
    // it; false, nothing changed, when the stream failed or the record is
    // cut short or damaged.
    bool Load(std::istream& in);
};

// Opens a formation window for the formation of unit over the map window
// (installed as the tool buttons' OpenFormationWindow).
void OpenFormationWindowFor(Map_Window& mapWindow, uint16_t unitID);

// The tool buttons' hook: the formation window of the unit's formation over
// window when it is a map window.
void OpenFormationWindowOver(UI_WIDGET* window, uint16_t unitID);

// The axis-unit pick. Arms the pick (kind PANEL_AXIS_PICK) for window,
// naming the button that asks as its control (gPickControl, so that a pick
// that takes the slot brings the button up); the picked unit becomes
// the reference of the window's current axis. While it waits, a press on a
// unit in that window leaves the current axis as it is: the axis to tie was
// chosen before the pick.
void StartFormationAxisPick(Form_Window& window, UI_WIDGET* button);
// The axis pick's answer (the window's OnPickPlaced): ties axis
// mCurrentAxis of the arming window's group to unitID when the desktop
// still holds the window, tells the arming button twice (select events with
// zero data), and in every case ends the pick.
void FormationAxisPick(uint16_t unitID, IDList& selection);
// Ends the axis pick that button armed, or any axis pick for a null button,
// without telling the button: the slot is emptied and its window and button
// forgotten. Nothing for another pick.
void EndFormationAxisPick(const UI_WIDGET* button);
