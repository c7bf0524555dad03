// PanelButton.h: PanelButton, the two-state picture buttons of the zoom and
// formation windows that switch the map into an interaction mode: editing
// the selected unit's path, drawing a threat zone, drawing a station's or an
// aircraft patrol sector, picking a point on the map for an order. Pressing
// one down enters its mode; pressing it up again (or completing the pick)
// leaves the mode and carries the command out. A pick button arms its pick
// for the map window that holds it, whose pick handler answers it
// (ToolBarWindow::OnPickPlaced); a button in no map window arms none. Also
// RefreshChildWindows, which pops every button of a strip back up.
//
// Pictures (file 1 of the resources): entry 18 x ButtonSize + n of the
// kind (the same sets as the tool buttons'); the axis pick's entry 0x3B +
// ButtonSize, past the sets. A set the resources lack, or a damaged
// picture, leaves a button without an image.
#pragma once

#include <cstdint>

#include "core/IDList.h"
#include "widgets/UI_BUTTON.h"
#include "windows/ButtonPicture.h"

class ToolBarWindow;

// Kinds of panel buttons: the value that chooses picture and command.
constexpr int16_t PANEL_PATH = 1;            // edit the selected unit's path
constexpr int16_t PANEL_ZONE = 2;            // draw a threat zone
constexpr int16_t PANEL_STATION_SECTOR = 3;  // draw a member's station sector
constexpr int16_t PANEL_STATION_PICK = 4;    // pick a station position
constexpr int16_t PANEL_AIR_SECTOR = 5;      // draw an aircraft patrol sector
constexpr int16_t PANEL_AIRCRAFT = 6;        // the air order of the selected aircraft
constexpr int16_t PANEL_ATTACK_POINT = 7;    // attack a point
constexpr int16_t PANEL_MOVE_POINT = 8;      // move the selected group to a point
constexpr int16_t PANEL_AXIS_PICK = 9;       // the unit a threat axis follows (mapwin/FormationAxisButton.h)

// The click every panel button plays when its command runs (file 7, entry 10).
constexpr uint32_t PANEL_CLICK_SOUND = 0x7000A;

// The least sector a patrol-type dialog is opened for: the ranges this far
// apart (range units) and the bearings one degree (angle units).
constexpr int32_t SECTOR_LEAST_RANGE = 102;
constexpr int32_t SECTOR_LEAST_BEARING = 245760;

// Whether the sector between the two corners (range, bearing) is large
// enough for a patrol-type dialog. The bearings are compared the short way
// round, so a sector across north is as narrow as it looks.
bool IsSectorLargeEnough(int32_t firstRange, int32_t firstBearing, int32_t secondRange, int32_t secondBearing);

class PanelButton : public UI_BUTTON {
public:
    // The picture resource of kind at buttonSize; 0 for a kind without one.
    static int32_t PictureResource(int32_t kind, uint8_t buttonSize);

    // A button at (left, 0) with the hot key and the kind as its value, the
    // picture of the kind at the INI's ButtonSize; armed and up. reserved is
    // not used.
    PanelButton(int32_t hotKeyCode, int16_t left, int16_t kind, int32_t reserved = 0);
    // Gives the picture back to the loader.
    ~PanelButton() override;
    PanelButton(const PanelButton&) = delete;
    PanelButton& operator=(const PanelButton&) = delete;

    // The hot keys of the strip, the pointer, the selects and releases that
    // run the command (see the .cpp); the rest to the base button.
    int32_t Event(UI_MESSAGE* event) override;

    int16_t Kind() const { return kind_; }
    bool IsDown() const { return down_; }
    // The resource number of the picture held; 0 when none.
    int32_t HeldPicture() const { return picture_.Held(); }
    // Up and armed again, as RefreshChildWindows leaves every button.
    void PopUp();

    // 1 after construction: a select runs the command only while armed and
    // disarms the button; a select while disarmed only arms it again.
    uint8_t armed = 1;

    // Unit ids: the units an attack or move pick (kinds 7 and 8) of this
    // button orders, those of the selected unit and the selection that are
    // visible to the player (no contacts), as they were when the button
    // went down. Filled by the press down (PointPickCase); read by
    // OnPanelPick7 and OnPanelPick8, which find the button in the pick slot
    // (gPickControl); emptied when the panel pick it armed ends or is
    // forgotten (EndPanelPick, OnStationPick), and deleted with the button.
    IDList orderUnits;

protected:
    // The kind's case: the new down bit, or the old one when the case
    // refuses. A kind without a case here goes down and up with nothing
    // done; a button of the map windows that serves one window alone
    // brings its own.
    virtual bool RunCommand(bool down);

private:
    // The map window that holds the button's strip (its grandparent).
    ToolBarWindow* MapWindow() const;
    bool PathCase(bool down);
    bool ZoneCase(bool down);
    bool StationSectorCase(bool down);
    bool StationPickCase(bool down);
    bool AirSectorCase(bool down);
    bool AircraftCase(bool down);
    bool PointPickCase(bool down);
    void Redraw(ToolBarWindow* window) const;
    void DrawEdge();

    int16_t kind_;
    bool down_ = false;
    ButtonPicture picture_;
};

// Every child of the window's parent (the whole strip, given one of its
// buttons) is armed and, when a panel button, popped up, and is sent the
// redisplay event. Given a window of the desktop (or one on no desktop),
// its own children are. Nothing for a null window.
void RefreshChildWindows(UI_WIDGET* window);
