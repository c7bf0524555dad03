// ToolBarWindow.h: ToolBarWindow, what a map window carrying a strip of
// picture buttons (the zoom windows and the formation windows) shows of
// itself to those buttons and to the dialogs they open: its unit (the unit a
// zoom window is locked onto, the group a formation window shows), the lock
// flag, its scale and shown area, the redraw of its whole drawing area
// (when due, or at once), and a formation window's station sector (two
// corners) and station axis. The map windows derive from it; their window
// type and title are the window's own (windowType, Query request 12).
// It is also the taker of the picks armed on the map for it (PickTaker,
// bridge/PickTaker.h): its panel buttons' picks and the attack and
// replenishment picks it arms answer here, by kind; a derived window
// takes a pick kind of its own in its override.
#pragma once

#include <vector>

#include <cstdint>

#include "core/NavVector.h"
#include "bridge/PickTaker.h"
#include "core/XYRect.h"
#include "windows/GameWindow.h"

class ToolBarWindow : public GameWindow, public PickTaker {
public:
    using GameWindow::GameWindow;
    // A pick armed for the window ends unanswered with it: no click may
    // reach it once it is gone.
    ~ToolBarWindow() override;

    // The picks of the panel buttons (kinds of PanelButton.h: the station,
    // the aircraft's air order, the attack on and the move to a point; see
    // PanelPicks.h) and the attack and replenishment picks (AttackPick.h:
    // TARGET_PICK_ATTACK, TARGET_PICK_REPLENISH) answered for the window. A
    // kind the window does not know ends the pick.
    void OnPickPlaced(int16_t kind, uint16_t unitID, IDList& selection) override;
    // The attack pick gives the selection set aside back first; every pick
    // then ends as EndPickMode ends it (the window and the arming button
    // refreshed).
    void OnPickAborted(int16_t kind) override;
    // The attack picks (a target pick's or a panel button's) take a
    // contact of the current side, the replenishment pick one of the
    // player's own units.
    bool PickTakesObject(int16_t kind, uint16_t objectID) override;

    // Redraws the whole drawing area of the window.
    virtual void Redraw() = 0;
    // Redraws the whole drawing area at once, however lately it was drawn:
    // for a change the player made with a click.
    virtual void RedrawForced() = 0;

    // Map units per pixel across.
    virtual uint32_t GetScale() = 0;
    // The map area shown, in map units (y growing north: top > bottom).
    virtual XYRect GetShownArea() = 0;
    virtual void SetShownArea(const XYRect& area) = 0;

    // The unit a zoom window is locked onto, or the group a formation window
    // shows; 0: none.
    uint16_t unitID = 0;
    // Non-zero while the window follows unitID: a zoom window locked onto
    // it, a formation window always.
    uint8_t lockFlag = 0;

    // A formation window's station sector while it is drawn: its two
    // corners, each a range and a bearing from the group. The zoom windows
    // leave them 0.
    NavVector mDragStart;
    NavVector mDragCurrent;
    // A formation window's station axis (station area number, 0 to 2).
    uint16_t mCurrentAxis = 0;

    // The zoom buttons' zooms in, latest last: the area shown before each
    // and the area shown after it. A zoom out from the area a zoom in left
    // gives the one before back and drops the step; a zoom out from any
    // other area forgets them all.
    struct ZoomStep {
        XYRect before;
        XYRect after;
    };
    std::vector<ZoomStep> zoomSteps;

protected:
    // Ends a pick the window armed itself (window and control both this
    // one) as the window closes: an attack pick's selection set aside comes
    // back, and nothing is refreshed. Nothing for another pick.
    void DropOwnPick();
};
