// FormationRedraw.cpp: the formation window's redraw and its overlays: the
// reference lines, the range rings and their labels, the threat axes, the
// station boxes by kind and the current object's station.
#include "mapwin/Form_Window.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/MapUnitDrawing.h"
#include "bridge/PlayerSide.h"
#include "bridge/gam2grp.h"
#include "core/ResourceText.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "mapwin/FormationPlot.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapInteraction.h"
#include "units/gam2grp.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_SCREEN.h"
#include "windows/Interface.h"
#include "windows/MapColourTable.h"
#include "world/Map.h"
#include "world/ui2map.h"

namespace formation_redraw {

constexpr int16_t BACKGROUND_COLOUR = 0;
// The colour entry of each threat axis slot.
constexpr int16_t AXIS_COLOURS[3] = {29, 28, 27};

// The reference lines' gap round the centre and their inset from the edges.
constexpr int32_t REFERENCE_GAP = 20;
constexpr int32_t REFERENCE_INSET = 10;

// The station kinds drawn by flag, in drawing order.
struct KindFlag {
    uint16_t flag;
    uint16_t kind;
};
constexpr KindFlag STATION_KINDS[] = {
    {0x0040, 2}, {0x0080, 3}, {0x0100, 4},  {0x0200, 5},
    {0x0400, 6}, {0x0800, 7}, {0x1000, 8}, {0x2000, 11},
};

// An axis name is the first four characters of its text and a space.
constexpr size_t AXIS_NAME_LENGTH = 4;

}  // namespace formation_redraw

void Form_Window::MapUpdate_Window(const UI_RECT* region, bool /*force*/)
{
    // The windows stand over a world set aside while a game loads.
    if (Interface::Loading())
        return;
    const UI_RECT* const client = GetClientRegion();
    if (client == nullptr || client->right <= client->left || client->bottom <= client->top)
        return;
    const UI_RECT q = *client;

    // Every call redraws: the formation moves with each game step.
    Interface::RefreshStatusWindow();
    SetCurrentMapWindow(this);
    mapScale = GetScale();
    CentreOnFollowedUnit();

    const UI_RECT u = UpdateRectangle(region, q);
    drawingArea = XYRect(q.left, q.top, q.right, q.bottom);
    ComputeScale();
    if (u.left > u.right || u.top > u.bottom)
        return;   // the region lies outside the window: nothing to paint
    const UI_RECT heldClip = BeginPaint(u, formation_redraw::BACKGROUND_COLOUR);

    // The map and the overlays in each visible piece of the window inside
    // the update rectangle.
    ForEachVisiblePiece(u, [this](const UI_RECT& piece) {
        const XYPoint topLeft = PixelToMap(piece.left, piece.top);
        const XYPoint bottomRight = PixelToMap(piece.right, piece.bottom);
        const XYRect m(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
        if (gMap != nullptr && ui2map::HasMapBounds())
            ui2map::Draw_Map_In_Window(m, displayOptions, 0);
        DrawOverlay(m);
    });

    const XYPoint topLeft = PixelToMap(u.left, u.top);
    const XYPoint bottomRight = PixelToMap(u.right, u.bottom);
    game2ui::DrawUnits(XYRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), unitDrawingOption,
                       gCurrentObjectID, displayOptions, false);
    // The selection marks stand for a current unit alone: with none, or a
    // contact current, there is nothing to ask (a missing unit is a fatal
    // error to IsSelectableUnit).
    const Unit* const current = gam2arena::FindUnit(gCurrentObjectID);
    if (current != nullptr && Game2UI2::IsSelectableUnit(current, displayOptions))
        MapDraw::DrawPointOfInterest(*this, XYPoint(), MapDraw::MARK_SELECTION_BOXES, 0);
    EndPaint(heldClip);
}

void Form_Window::DrawOverlay(const XYRect& /*area*/)
{
    UI_SCREEN* const screen = UI_WIDGET::screen;
    const UI_RECT* const client = GetClientRegion();
    const UI_RECT* const clip = redrawing != 0 ? &updateRect : client;
    const auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, int16_t colour) {
        if (screen != nullptr && clip != nullptr)
            screen->DrawLine(screenNumber, x1, y1, x2, y2, &MapColourTable[colour], 1, FG_MODE_SOLID, clip);
    };
    const auto text = [&](XYPoint at, const char* s, int16_t colour) {
        if (screen != nullptr && clip != nullptr)
            screen->DrawString(screenNumber, at.x, at.y, s, &MapColourTable[colour], -1, 0, 0, clip,
                               UI_FONT_NO_MARKER);
    };

    const XYRect& d = drawingArea;
    const XYPoint centre(d.left + ((d.right - d.left) >> 1), d.top + ((d.bottom - d.top) >> 1));

    if ((mShowFlags & formation_plot::SHOW_REFERENCE) != 0) {
        line(centre.x - formation_redraw::REFERENCE_GAP, centre.y, d.left + formation_redraw::REFERENCE_INSET, centre.y, formation_plot::PLOT_COLOUR);
        line(centre.x + formation_redraw::REFERENCE_GAP, centre.y, d.right - formation_redraw::REFERENCE_INSET, centre.y, formation_plot::PLOT_COLOUR);
        line(centre.x, centre.y - formation_redraw::REFERENCE_GAP, centre.x, d.top + formation_redraw::REFERENCE_INSET, formation_plot::PLOT_COLOUR);
        line(centre.x, centre.y + formation_redraw::REFERENCE_GAP, centre.x, d.bottom - formation_redraw::REFERENCE_INSET, formation_plot::PLOT_COLOUR);
    }

    if ((mShowFlags & formation_plot::SHOW_RINGS) != 0) {
        for (const int32_t range : mRingRange) {
            MapDraw::DrawUnitArc(*this, unitID, 0, 0, range, formation_plot::PLOT_COLOUR);
            std::ostringstream label;
            label << range / RANGE_PER_NM;
            const std::string s = label.str();
            for (int32_t quarter = 0; quarter < 4; ++quarter)
                text(LabelPixelAt(centre, range, quarter * ANGLE_RIGHT), s.c_str(), formation_plot::PLOT_COLOUR);
        }
    }

    const bool exists = Game2UI2::UnitExists(unitID);
    const bool ownObject = gCurrentObjectID != 0 && gam2grp::GetGroupID(gCurrentObjectID) == unitID;
    if ((mShowFlags & formation_plot::SHOW_AXES) != 0 && exists && ownObject) {
        XYPoint position;
        if (!game2ui::GetObjectXY(unitID, position)) {
            // A drag under way on the plot is abandoned with the axes.
            gMapMode = MAP_MODE_NORMAL;
            return;
        }
        std::string names[3];
        for (int32_t slot = 0; slot < 3; ++slot)
            names[slot] = ResourceString(AXIS_NAME_TEXT + slot).substr(0, formation_redraw::AXIS_NAME_LENGTH) + " ";
        for (uint16_t slot = 0; slot < 3; ++slot) {
            const int16_t colour = formation_redraw::AXIS_COLOURS[slot];
            const int32_t handle = HandleRadius();
            const int32_t bearing = gam2grp::GetAxisBearing(unitID, slot);
            if (bearing == -1)
                continue;
            if (slot == mCurrentAxis) {
                int32_t from = 0;
                int32_t to = 0;
                if (gam2grp::GetAxisSector(unitID, slot, from, to) < 0)
                    continue;
                MapDraw::DrawArc(*this, position, from, to, handle, colour, true);
                if ((mShowFlags & formation_plot::SHOW_AXIS_NAME) != 0 && screen != nullptr) {
                    const char* name = names[slot].c_str();
                    XYPoint at = PixelAtVector(position, NavVector(handle, bearing));
                    at.x -= screen->StringWidth(name, screenNumber, UI_FONT_NO_MARKER) / 2;
                    const int32_t height = screen->StringHeight(name, screenNumber, UI_FONT_NO_MARKER);
                    at.y -= height + height / 2;
                    gMapInteraction.dragPoint = at;
                    text(at, name, colour);
                }
            } else {
                gMapInteraction.dragPoint = PixelAtVector(position, NavVector(handle, bearing));
                MapDraw::DrawArrowHead(*this, position, NavVector(handle, bearing), colour);
            }
        }
    }

    if (!exists)
        return;
    for (const formation_redraw::KindFlag& k : formation_redraw::STATION_KINDS)
        if ((mShowFlags & k.flag) != 0)
            DrawStationSectors(unitID, unitID, k.kind);

    if ((mShowFlags & formation_plot::SHOW_CURRENT_STATION) != 0 && ownObject &&
        Game2UI2::UnitExists(gCurrentObjectID)) {
        NavVector first;
        NavVector second;
        if (!gam2grp::GetStationRange(gCurrentObjectID, first, second))
            return;
        const int32_t axis = gam2grp::GetStationAxis(gCurrentObjectID);
        if (axis < 0 || axis > 2)
            return;
        MapDraw::DrawUnitSector(*this, unitID, first, second, formation_redraw::AXIS_COLOURS[axis]);
    }
}
