// Map_Window.cpp: the map window base: construction, the conversions between
// map units and pixels, scale, fitting and re-layout, the redraw, the pen,
// the current path and the object symbols.
#include "mapwin/Map_Window.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "bridge/InterfaceState.h"
#include "bridge/MapIconTable.h"
#include "bridge/MapObjects.h"
#include "bridge/MapSymbolRecord.h"
#include "bridge/MapUnitDrawing.h"
#include "bridge/ThreatZones.h"
#include "bridge/gam2side.h"
#include "core/NameString.h"
#include "core/NavMath.h"
#include "core/ResourceText.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "mapwin/Main_Window.h"
#include "mapwin/MapDisplaySettings.h"
#include "mapwin/MapDraw.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/NodeXY.h"
#include "mapwin/TimedMapMark.h"
#include "simulation/TimeCompression.h"
#include "units/PositionNode.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "units/gam2grp.h"
#include "units/gam2side.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_BORDER.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_MAXIMIZE_BUTTON.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_SYSTEM_BUTTON.h"
#include "widgets/UI_TITLE_BAR.h"
#include "windows/AttackPick.h"
#include "windows/BitmapButton.h"
#include "windows/ErrorServices.h"
#include "windows/GameDisplay.h"
#include "windows/Interface.h"
#include "windows/MapCanvas.h"
#include "windows/MapColourTable.h"
#include "windows/MapWindowState.h"
#include "windows/PanelPicks.h"
#include "windows/SymbolSet.h"
#include "windows/WindowLookup.h"
#include "windows/WindowSetup.h"
#include "world/AreaPolygon.h"
#include "world/AreaPolygonList.h"
#include "world/Environment.h"
#include "world/GISManager.h"
#include "world/Game2UI2.h"
#include "world/Map.h"
#include "world/Nav2Game.h"
#include "world/UncertainPoly.h"
#include "world/game2ui.h"
#include "world/ui2map.h"

Map_Window* gCurrentMapWindow = nullptr;

void SetCurrentMapWindow(Map_Window* window)
{
    gCurrentMapWindow = window;
    SetMapPen(window != nullptr ? &window->MapPenOf() : nullptr);
}

namespace map_window {

// Pick squares: half-side in pixels, and the map scale from which the
// smaller one is used (a coarse map packs objects closer together).
constexpr int32_t WIDE_PICK_PIXELS = 10;
constexpr int32_t NARROW_PICK_PIXELS = 5;
constexpr uint32_t NARROW_PICK_SCALE = 100;

// Narrows a 64-bit intermediate to a map or pixel coordinate (two's
// complement wrap). The differences and products before it are taken in 64
// bits, so a distance beyond 32 bits does not wrap on the way.
int32_t Narrow(int64_t value)
{
    return static_cast<int32_t>(value);
}

// The map edge `pixels` from an edge at `origin` at `scale` map units a
// pixel, held to 32 bits where Narrow would wrap: a window laid out far
// wider or higher than its picture at a coarse scale (the framework's least
// size over a damaged layout record) reaches past 32-bit map units, and a
// wrapped edge turned the shown area inside out and slipped past the map's
// bounds; within 32 bits it is the edge PixelToMap gives.
int32_t EdgeAt(int64_t pixels, int32_t scale, int32_t origin)
{
    const int64_t edge = pixels * scale + origin;
    return static_cast<int32_t>(std::clamp<int64_t>(edge, INT32_MIN, INT32_MAX));
}

// True when the pixel rectangle is at least one pixel wide and high
// (right - left and bottom - top both 1 or more): the only regions a map can
// be scaled into.
bool HasRoom(const UI_RECT& region)
{
    return int64_t{region.right} - region.left >= 1 && int64_t{region.bottom} - region.top >= 1;
}

// distance / scale, truncated towards zero; scale is not 0. The common case
// (both fit 32 bits, a positive scale) takes the 32-bit division, several
// times quicker than the 64-bit one: every map figure converts each point.
int64_t Quotient(int64_t distance, int32_t scale)
{
    if (scale > 0 && distance >= INT32_MIN && distance <= INT32_MAX)
        return static_cast<int32_t>(distance) / scale;
    return distance / scale;
}

// A whole map-units-per-pixel figure that divides: 0 or less counts as 1.
int64_t Divisor(int64_t scale)
{
    return std::max<int64_t>(scale, 1);
}

}  // namespace map_window

Map_Window::Map_Window(int16_t x, int16_t y, int16_t width, int16_t height, bool isOverview,
                       uint32_t options, uint32_t unitOption, uint8_t increment)
    : ToolBarWindow(x, y, width, height, 0, 0, 0, nullptr),
      displayOptions(options),
      unitDrawingOption(unitOption),
      overview(isOverview ? 1 : 0),
      gridIncrement(ValidGridIncrement(increment))
{
    // A map window is laid out in pixels from the start, never in cells.
    status |= UI_STATUS_IN_PIXELS;
    ApplySymbolSet(0);

    gCurrentRefPoint = 0;
    gMapMode = MAP_MODE_NORMAL;
    gMapInteraction.bandKind = 0;

    // The derived window sets the real shown area; until then the corner
    // holds the window's position.
    shownArea.left = x;
    shownArea.top = y;
    drawingArea = XYRect(x, y, int32_t{x} + width, int32_t{y} + height);

    Add(new UI_BORDER);
    Add(new UI_MAXIMIZE_BUTTON);
    Add(new UI_MINIMIZE_BUTTON);
    if (overview == 0)
        Add(new UI_SYSTEM_BUTTON);
}

Map_Window::~Map_Window()
{
    // Set again by the next redraw and the next activation of a map window
    // that remains. A pen of a map window goes with it: the bridge's drawing
    // must not reach a window that is gone, nor one no longer current.
    MapPen* const installed = GetMapPen();
    if (installed == &mapPen || (gCurrentMapWindow != nullptr && installed == &gCurrentMapWindow->MapPenOf()))
        SetMapPen(nullptr);
    gCurrentMapWindow = nullptr;
    gActiveMapWindow = nullptr;
    // A target pick this window armed ends with it, as Esc ends it, but
    // without refreshing a window on its way out. (A pick one of its
    // buttons armed ends in that button's destructor.)
    DropOwnPick();
    if (overview != 0) {
        // The overview lives as long as the game: its end ends the map.
        FreeSymbolSet();
        ClearSelection();
        gMarkedObjects.DeleteAll();
    }
}

int32_t Map_Window::WindowEvent(UI_MESSAGE* event)
{
    if (TakeMapNotice(*event))
        return event->code;
    return MapEvent(event, UI_ID_WIDGET);
}

namespace map_window {

// The map colour entry the redraw paints the window's background with.
constexpr int32_t BACKGROUND_ENTRY = 0;

// Map colour entries of the redraw and the current path.
constexpr int16_t PATH_LEG_COLOUR = 20;
constexpr int16_t WAYPOINT_COLOUR = 21;
constexpr int16_t MIDPOINT_COLOUR = 22;
constexpr int16_t CURRENT_WAYPOINT_COLOUR = 23;
constexpr int16_t ZONE_MARKER_COLOUR = 24;
// The entry a symbol's leader takes over its own, and a symbol with an area
// of uncertainty over its plain one.
constexpr int16_t SHADE_STEP = 27;
// Pixels right of a zone's marker where its name is written.
constexpr int32_t ZONE_NAME_OFFSET = 10;
// A speed leader's length: distance units per knot of speed, and the least
// speed it is drawn for.
constexpr int32_t LEADER_PER_KNOT = 128;
constexpr uint16_t LEAST_LEADER_SPEED = 150;
// The symbol scale in quarters: large below this map scale.
constexpr uint32_t LARGE_SYMBOL_SCALE = 2000;
constexpr int32_t LARGE_SYMBOL = 6;
constexpr int32_t SMALL_SYMBOL = 4;
// The data block: where each of its four fields starts in the text, and the
// line each is written on, relative to the symbol.
constexpr int32_t DATA_FIELD_OFFSETS[4] = {0, 6, 11, 17};
constexpr int32_t DATA_FIELD_LINES[4] = {-16, -6, 4, 14};
// The symbols with a bar above them when the object's marks ask for it.
constexpr uint16_t BARRED_ICONS[] = {2, 4, 5, 10, 43, 54, 56, 57, 61};
constexpr uint32_t MARK_DAMAGE = 0x20;
constexpr uint32_t MARK_BAR = 0x10;

// A colour index made ready for the display's line operation: -1 draws
// entry 1 in exclusive-or mode; any other index outside the table gives no
// pen (false).
struct LinePen {
    const UI_COLOUR_ENTRY* entry = nullptr;
    int32_t mode = FG_MODE_SOLID;
};

bool LinePenFor(int32_t colour, LinePen& pen)
{
    if (colour == MapDraw::XOR_COLOUR) {
        pen = LinePen{&MapColourTable[1], FG_MODE_XOR};
        return true;
    }
    if (colour < 0 || colour >= MAP_COLOUR_ENTRIES)
        return false;
    pen = LinePen{&MapColourTable[colour], FG_MODE_SOLID};
    return true;
}

// The map canvas of the program's display, made again when the display is
// another one; null without a game display.
MapCanvas* CanvasOf(UI_SCREEN* screen)
{
    static std::unique_ptr<MapCanvas> canvas;
    static GameDisplay* boundTo = nullptr;
    auto* display = dynamic_cast<GameDisplay*>(screen);
    if (display != boundTo) {
        canvas = display != nullptr ? std::make_unique<MapCanvas>(*display) : nullptr;
        boundTo = display;
    }
    return canvas.get();
}

bool IsBarred(uint16_t icon)
{
    return std::find(std::begin(BARRED_ICONS), std::end(BARRED_ICONS), icon) != std::end(BARRED_ICONS);
}

// The entry a symbol is drawn in by its icon number (0 to 76).
int16_t SymbolColour(uint16_t icon)
{
    if (icon <= 20)
        return 7;
    if (icon <= 40)
        return 6;
    if (icon <= 51)
        return 8;
    if (icon <= 71)
        return 9;
    if (icon == game2ui::REFERENCE_POINT_ICON || icon == 74)
        return 37;
    if (icon == game2ui::SELECTED_REFERENCE_POINT_ICON)
        return 38;
    return 6;
}

// Whether the current object (or, without one, the selection, zone or
// plotted path) gets its boxes and path drawn.
bool MarksCurrentObject(uint32_t options)
{
    if (gCurrentObjectID == 0) {
        return gSelectedObjects.First() != nullptr || gCurrentZoneID != 0 || gMapMode == MAP_MODE_PLOT_ZONE ||
               gMapMode == MAP_MODE_PLOT_PATH;
    }
    SideContacts* const record = gam2arena::GetCurrentSide();
    if (record == nullptr)
        return false;
    if (record->GetContact(gCurrentObjectID) != nullptr)
        return true;
    const Unit* const unit = gam2arena::FindUnit(gCurrentObjectID);
    if (unit == nullptr)
        return false;
    if ((options & MapOption::GROUPS) != 0)
        return unit->IsGroup() || gam2grp::GetGroupID(gCurrentObjectID) == 0;
    return !unit->IsGroup();
}

}  // namespace map_window

void UpdateMapWindow(Map_Window* window, const UI_RECT* region, bool force)
{
    if (window == nullptr) {
        FatalError(Map_Window::NULL_WINDOW_TEXT);
        return;
    }
    window->MapUpdate_Window(region, force);
}

void Map_Window::MapUpdate_Window(const UI_RECT* region, bool force)
{
    // The windows stand over a world set aside while a game loads.
    if (Interface::Loading())
        return;
    // An unforced redraw waits 15 game seconds after the last; a game clock
    // behind the last redraw (an earlier game loaded under the window) does
    // not hold it back.
    const uint32_t now = gam2arena::GetGameTime();
    if (!force && lastRedrawTime != 0 && now >= lastRedrawTime && now - lastRedrawTime < REDRAW_INTERVAL &&
        !IsTimeLocked())
        return;
    const UI_RECT* client = GetClientRegion();
    if (client == nullptr || !map_window::HasRoom(*client))
        return;
    const UI_RECT q = *client;

    lastRedrawTime = now;
    Interface::RefreshStatusWindow();
    SetCurrentMapWindow(this);

    if (lockFlag != 0) {
        XYPoint at;
        if (game2ui::GetObjectXY(unitID, at)) {
            const XYPoint middle =
                XYPoint::Midpoint(XYPoint(shownArea.left, shownArea.top), XYPoint(shownArea.right, shownArea.bottom));
            const int32_t dx = at.x - middle.x;
            const int32_t dy = at.y - middle.y;
            shownArea = XYRect(shownArea.left + dx, shownArea.top + dy, shownArea.right + dx, shownArea.bottom + dy);
        }
    }

    const UI_RECT u = UpdateRectangle(region, q);
    TakeClientRegion(q);
    mapScale = GetScale();
    if (u.left > u.right || u.top > u.bottom)
        return;   // the region lies outside the window: nothing to paint
    const UI_RECT heldClip = BeginPaint(u, map_window::BACKGROUND_ENTRY);

    // The map only where the window shows: each of its visible areas inside
    // the update rectangle.
    if (gMap != nullptr && gEnvironment != nullptr && ui2map::HasMapBounds()) {
        ForEachVisiblePiece(u, [this](const UI_RECT& piece) {
            const XYPoint topLeft = PixelToMap(piece.left, piece.top);
            const XYPoint bottomRight = PixelToMap(piece.right, piece.bottom);
            ui2map::Draw_Map_In_Window(XYRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), displayOptions,
                                       gridIncrement);
        });
    }

    // The objects, zones, marks and overlays are asked for over the whole
    // window, not the update rectangle alone: a figure reaches out from the
    // point it belongs to (a speed leader, a data block, half a symbol), so
    // one whose point lies outside the rectangle may still cross it, and a
    // window closed over the map would leave that part of it missing. What
    // they draw stays clipped to the update rectangle.
    const XYPoint topLeft = PixelToMap(q.left, q.top);
    const XYPoint bottomRight = PixelToMap(q.right, q.bottom);
    const XYRect m(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    const bool dataBlocks = (displayOptions & MapOption::ALL_DATA_BLOCKS) != 0 ||
                            ((displayOptions & MapOption::CURRENT_DATA_BLOCK) != 0 && gMarkedObjects.First() != nullptr);
    game2ui::DrawUnits(m, unitDrawingOption, gCurrentObjectID, displayOptions, dataBlocks);
    game2ui::DrawThreatPolys(m, displayOptions, 0);
    DrawTimedMapMarks(m);
    DrawGISOverlays(m);

    if (map_window::MarksCurrentObject(displayOptions)) {
        MapDraw::DrawPointOfInterest(*this, XYPoint(), MapDraw::MARK_SELECTION_BOXES, 0);
        EmbellishCurrentPath();
    }
    EndPaint(heldClip);
}

void Map_Window::Redraw()
{
    MapUpdate_Window(GetClientRegion(), false);
}

void Map_Window::ShowReferencePointEdit()
{
    MapUpdate_Window(GetClientRegion(), true);
}

const UI_RECT* Map_Window::LineClip() const
{
    return redrawing != 0 ? &updateRect : GetClientRegion();
}

void Map_Window::ScreenLine(XYPoint from, XYPoint to, int16_t colour) const
{
    map_window::LinePen linePen;
    const UI_RECT* clip = LineClip();
    if (UI_WIDGET::screen == nullptr || clip == nullptr || !map_window::LinePenFor(colour, linePen))
        return;
    UI_WIDGET::screen->DrawLine(screenNumber, from.x, from.y, to.x, to.y, linePen.entry, 1, linePen.mode, clip);
}

void Map_Window::MoveTo(XYPoint point)
{
    pen = MapToPixel(point);
}

void Map_Window::LineTo(XYPoint point, int16_t colour)
{
    const XYPoint q = MapToPixel(point);
    MapCanvas* const canvas = map_window::CanvasOf(UI_WIDGET::screen);
    const UI_RECT* clip = LineClip();
    if (canvas != nullptr && colour >= 0 && clip != nullptr) {
        // The canvas counts rows up from the bottom as the map does.
        const int32_t last = UI_WIDGET::screen->height - 1;
        canvas->DrawLine(colour, pen.x, last - pen.y, q.x, last - q.y, screenNumber, clip);
    } else {
        // Without the program's display, and for the exclusive-or entry,
        // the screen's own line operation.
        ScreenLine(pen, q, colour);
    }
    pen = q;
}

void Map_Window::ThickLineTo(XYPoint point, int16_t colour)
{
    const XYPoint q = MapToPixel(point);
    ScreenLine(pen, q, colour);
    pen = q;
}

void Map_Window::EmbellishCurrentPath()
{
    if (gCurrentPath == nullptr)
        return;
    if (gClearSelectionPending != 0) {
        gClearSelectionPending = 0;
        ClearSelection();
        return;
    }
    const bool zoneEdit = gMapMode == MAP_MODE_PLOT_ZONE;
    XYPoint objectAt;
    bool objectPlaced = false;
    if (gCurrentObjectID != 0) {
        if (gMapMode != MAP_MODE_PLOT_PATH && !zoneEdit && (displayOptions & MapOption::PATHS) == 0)
            return;
        if (!game2ui_calls::IsContactOfPlayer(gCurrentObjectID))
            return;
        if (!game2ui::GetObjectXY(gCurrentObjectID, objectAt))
            return;
        objectPlaced = true;
        MoveTo(objectAt);
    } else if (gCurrentZoneID != 0 || zoneEdit) {
        MoveTo(NodeXY(*gCurrentPath));
    } else {
        PostToMessageLog(NO_PATH_OWNER_TEXT);
    }

    bool currentSeen = false;
    for (PositionNode* node = gCurrentPath; node != nullptr; node = node->GetNext()) {
        const XYPoint at = NodeXY(*node);
        ThickLineTo(at, map_window::PATH_LEG_COLOUR);
        const bool current = node == gCurrentWaypoint;
        currentSeen = currentSeen || current;
        MapDraw::DrawPointOfInterest(*this, at, MapDraw::MARK_SMALL_OCTAGON,
                                     current ? map_window::CURRENT_WAYPOINT_COLOUR : map_window::WAYPOINT_COLOUR);
    }

    // The leg midpoints: a zone's outline being edited from its first point,
    // a path from its object; a selected zone's outline has none.
    PositionNode* from = nullptr;
    XYPoint a;
    if (zoneEdit) {
        a = NodeXY(*gCurrentPath);
        from = gCurrentPath->GetNext();
    } else if (objectPlaced) {
        a = objectAt;
        from = gCurrentPath;
    }
    for (PositionNode* node = from; node != nullptr; node = node->GetNext()) {
        const XYPoint p = NodeXY(*node);
        MapDraw::DrawPointOfInterest(*this, XYPoint::Midpoint(a, p), MapDraw::MARK_TRIANGLE,
                                     map_window::MIDPOINT_COLOUR);
        a = p;
    }
    if (!currentSeen)
        gCurrentWaypoint = nullptr;

    if (gCurrentZoneID == 0 || (displayOptions & MapOption::DATA_BLOCKS) == 0)
        return;
    AreaPolygonList* const zones = Game2UI2_calls::GetThreatZoneList(0);
    AreaPolygon* const zone = zones != nullptr ? zones->Find(static_cast<int16_t>(gCurrentZoneID)) : nullptr;
    if (zone == nullptr) {
        PostToMessageLog(NO_ZONE_TEXT);
        return;
    }
    const UI_RECT* clip = LineClip();
    map_window::LinePen textPen;
    if (UI_WIDGET::screen == nullptr || clip == nullptr ||
        !map_window::LinePenFor(map_window::CURRENT_WAYPOINT_COLOUR, textPen))
        return;
    const XYPoint marker = MapToPixel(zone->GetMarkerPoint());
    UI_WIDGET::screen->DrawString(screenNumber, marker.x + map_window::ZONE_NAME_OFFSET, marker.y, zone->name.Text(),
                                  textPen.entry, -1, 0, 0, clip, UI_FONT_NO_MARKER);
}

void Map_Window::DrawIcon(const MapSymbolRecord& record)
{
    if (record.icon == 0xFFFF)
        return;   // -1: nothing to draw
    if (record.icon >= game2ui::ICON_LIMIT) {
        PostToMessageLog(DRAW_ICON_OUT_OF_BOUNDS_TEXT);
        return;
    }
    const uint16_t icon = record.icon;
    const auto c =
        static_cast<int16_t>(map_window::SymbolColour(icon) + (record.area != nullptr ? map_window::SHADE_STEP : 0));
    const XYPoint p = MapToPixel(record.point);
    const int32_t s = mapScale < map_window::LARGE_SYMBOL_SCALE ? map_window::LARGE_SYMBOL : map_window::SMALL_SYMBOL;

    if (record.speed != 0) {
        const int32_t speed = std::max(record.speed, map_window::LEAST_LEADER_SPEED);
        const LatLonPoint end = NavMath::Get_LatLonPoint_From_Vector(
            Nav2Game::XYToLatLon(record.point), speed * map_window::LEADER_PER_KNOT, record.course);
        ScreenLine(p, MapToPixel(Nav2Game::LatLonToXY(end)), static_cast<int16_t>(c + map_window::SHADE_STEP));
    }

    if (record.name != nullptr) {
        const bool reference = icon == game2ui::SELECTED_REFERENCE_POINT_ICON;
        const bool anyReference = reference || icon == game2ui::REFERENCE_POINT_ICON;
        const bool shown = (displayOptions & MapOption::ALL_DATA_BLOCKS) != 0 ||
                           ((displayOptions & MapOption::CURRENT_DATA_BLOCK) != 0 &&
                            ((reference && gMarkedObjects.Find(record.id) != nullptr) ||
                             (!anyReference && record.id == gCurrentObjectID)));
        map_window::LinePen textPen;
        const UI_RECT* clip = LineClip();
        if (shown && UI_WIDGET::screen != nullptr && clip != nullptr && map_window::LinePenFor(c, textPen)) {
            const char* text = record.name->Text();
            const auto length = static_cast<int32_t>(std::strlen(text));
            for (int field = 0; field < 4; ++field) {
                const int32_t begin = map_window::DATA_FIELD_OFFSETS[field];
                if (begin >= length)
                    break;
                const int32_t end = field < 3 ? std::min(map_window::DATA_FIELD_OFFSETS[field + 1], length) : length;
                char part[NameString::SIZE] = {};
                std::memcpy(part, text + begin, static_cast<size_t>(end - begin));
                UI_WIDGET::screen->DrawString(screenNumber, p.x + 4 * s, p.y + map_window::DATA_FIELD_LINES[field],
                                              part, textPen.entry, -1, 0, 0, clip, UI_FONT_NO_MARKER);
            }
        }
    }

    // The glyph: pairs of signed bytes, each a step scaled by s quarters
    // from the symbol's point; a pen pair lifts or lowers the pen.
    size_t size = 0;
    const int8_t* strokes = SymbolGlyphStrokes(icon, size);
    XYPoint offset;
    XYPoint previous = p;
    bool down = true;
    for (size_t i = 0; strokes != nullptr && i + 1 < size; i += 2) {
        const int8_t dx = strokes[i];
        const int8_t dy = strokes[i + 1];
        if (dx == GLYPH_PEN) {
            if (dy == GLYPH_END)
                break;
            down = !down;
            continue;
        }
        offset.x += dx * s;
        offset.y += dy * s;
        const XYPoint next(p.x + (offset.x >> 2), p.y + (offset.y >> 2));
        if (down)
            ScreenLine(previous, next, c);
        previous = next;
    }

    const auto line = [this, c](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        ScreenLine(XYPoint(x1, y1), XYPoint(x2, y2), c);
    };
    if ((record.typeWord & map_window::MARK_DAMAGE) != 0) {
        line(p.x + 8, p.y + 8, p.x + 8, p.y + 13);
        line(p.x + 8, p.y + 8, p.x + 11, p.y + 13);
        line(p.x + 11, p.y + 8, p.x + 11, p.y + 13);
    }
    if ((record.typeWord & map_window::MARK_BAR) != 0 && map_window::IsBarred(icon))
        line(p.x - (6 * s) / 4, p.y - (7 * s) / 4, p.x + (6 * s) / 4, p.y - (7 * s) / 4);
    if (icon >= 21 && icon <= 40) {
        if (game2ui_calls::IsContactOfPlayer(record.id) && game2ui::HasRecords(record.id)) {
            line(p.x + 8, p.y - 12, p.x + 12, p.y - 8);
            line(p.x + 12, p.y - 12, p.x + 8, p.y - 8);
        }
        if (gam2side::IsFocusUnit(record.id) && game2ui_calls::IsVisibleToPlayer(record.id)) {
            line(p.x - 12, p.y - 5, p.x - 12, p.y - 12);
            line(p.x - 12, p.y - 12, p.x - 8, p.y - 10);
            line(p.x - 8, p.y - 10, p.x - 12, p.y - 8);
        }
    } else if (icon <= 71 && game2ui::IsFlaggedContact(record.id)) {
        line(p.x + 12, p.y - 10, p.x + 14, p.y - 8);
        line(p.x + 12, p.y - 8, p.x + 10, p.y - 10);
        line(p.x + 10, p.y - 10, p.x + 12, p.y - 12);
        line(p.x + 12, p.y - 12, p.x + 14, p.y - 10);
        line(p.x + 14, p.y - 10, p.x + 12, p.y - 8);
    }
    if (record.area != nullptr)
        const_cast<Uncertain_Poly*>(record.area)->Draw(shownArea);
}

void Map_Window::Pen::MoveTo(const XYPoint& point)
{
    window_.MoveTo(point);
}

void Map_Window::Pen::LineTo(const XYPoint& point, int16_t colour)
{
    window_.LineTo(point, colour);
}

void Map_Window::Pen::StyledLineTo(const XYPoint& point, int16_t style)
{
    // No map window draws a pattern: the style names the entry.
    window_.LineTo(point, style);
}

void Map_Window::Pen::ThickLineTo(const XYPoint& point, int16_t colour)
{
    window_.ThickLineTo(point, colour);
}

void Map_Window::Pen::Plot(const XYPoint& point, int16_t colour)
{
    MapDraw::DrawPointOfInterest(window_, point, MapDraw::MARK_PLOT_CROSS, colour);
}

int32_t Map_Window::Pen::GetScale() const
{
    return static_cast<int32_t>(window_.mapScale);
}

void Map_Window::Pen::DrawZoneMarker(const XYPoint& point)
{
    MapDraw::DrawPointOfInterest(window_, point, MapDraw::MARK_LARGE_OCTAGON, map_window::ZONE_MARKER_COLOUR);
}

void Map_Window::RedrawForced()
{
    MapUpdate_Window(GetClientRegion(), true);
}

void Map_Window::MapUpdate(uint8_t /*flag*/)
{
    // A game clock behind the last redraw (an earlier game loaded under the
    // window) does not hold it back, as in MapUpdate_Window.
    const uint32_t now = gam2arena::GetGameTime();
    const uint32_t interval = RefreshInterval();
    if (interval > REDRAW_INTERVAL && lastRedrawTime != 0 && now >= lastRedrawTime &&
        now - lastRedrawTime < interval && !IsTimeLocked())
        return;
    Redraw();
}

uint32_t Map_Window::RefreshInterval()
{
    const uint32_t compression = gam2arena::GetTimeCompression();
    return std::max(REDRAW_INTERVAL, compression * MAP_REFRESH_MS / 1000);
}

namespace map_window {

// Needs: pixels >= 1. The whole map units a pixel of a span of `pixels`
// showing `shown` map units, at least 1: a span showing fewer units than it
// has pixels is drawn at one unit a pixel, since a scale of 0 would put the
// whole span on one map point (a window's first layout then collapsed its
// shown area to nothing, which its saved record could not load back as).
int32_t WholeUnitsPerPixel(int64_t shown, int64_t pixels)
{
    return std::max(Narrow(shown / pixels), int32_t{1});
}

}  // namespace map_window

uint32_t Map_Window::GetScale()
{
    const int64_t across = int64_t{drawingArea.right} - drawingArea.left;
    if (across < 1)
        return static_cast<uint32_t>(scale.x);
    return static_cast<uint32_t>(map_window::WholeUnitsPerPixel(int64_t{shownArea.right} - shownArea.left, across));
}

void Map_Window::ComputeScale()
{
    const int64_t across = int64_t{drawingArea.right} - drawingArea.left;
    const int64_t down = int64_t{drawingArea.bottom} - drawingArea.top;
    if (across < 1 || down < 1)
        return;
    scale.x = map_window::WholeUnitsPerPixel(int64_t{shownArea.right} - shownArea.left, across);
    scale.y = map_window::WholeUnitsPerPixel(int64_t{shownArea.top} - shownArea.bottom, down);
}

XYRect Map_Window::GetShownArea()
{
    return shownArea;
}

void Map_Window::SetShownArea(const XYRect& area)
{
    shownArea = area;
    keepScale = 0;
}

void Map_Window::TakeClientRegion(const UI_RECT& region)
{
    drawingArea = XYRect(region.left, region.top, region.right, region.bottom);
    if (keepScale != 0 && scale.x > 0 && scale.y > 0) {
        shownArea.right = map_window::EdgeAt(int64_t{region.right} - region.left, scale.x, shownArea.left);
        shownArea.bottom = map_window::EdgeAt(-(int64_t{region.bottom} - region.top), scale.y, shownArea.top);
    } else {
        ComputeScale();
    }
}

const UI_RECT* Map_Window::GetClientRegion() const
{
    const UI_CLIP_RECT* first = clipList.First();
    return first != nullptr ? &first->region : nullptr;
}

XYPoint Map_Window::MapToPixel(XYPoint point) const
{
    XYPoint pixel;
    if (scale.x != 0)
        pixel.x =
            map_window::Narrow(map_window::Quotient(int64_t{point.x} - shownArea.left, scale.x) + drawingArea.left);
    if (scale.y != 0)
        pixel.y = map_window::Narrow(drawingArea.bottom -
                                     map_window::Quotient(int64_t{point.y} - shownArea.bottom, scale.y));
    return pixel;
}

XYPoint Map_Window::PixelToMap(XYPoint pixel) const
{
    return PixelToMap(pixel.x, pixel.y);
}

XYPoint Map_Window::PixelToMap(int32_t x, int32_t y) const
{
    return XYPoint(map_window::Narrow((int64_t{x} - drawingArea.left) * scale.x + shownArea.left),
                   map_window::Narrow(shownArea.top - (int64_t{y} - drawingArea.top) * scale.y));
}

bool Map_Window::FitFrame(const UI_RECT& frame, const XYRect& shown, XYRect& fitted)
{
    if (!map_window::HasRoom(frame))
        return false;
    const int64_t frameWidth = int64_t{frame.right} - frame.left;
    const int64_t frameHeight = int64_t{frame.bottom} - frame.top;
    const int64_t shownWidth = int64_t{shown.right} - shown.left;
    const int64_t shownHeight = int64_t{shown.top} - shown.bottom;
    const int64_t vertical = shownHeight / frameHeight;
    const int64_t horizontal = shownWidth / frameWidth;
    if (vertical < horizontal) {
        // The width limits: full width, the height from the whole scale.
        fitted = XYRect(frame.left, frame.top, frame.right,
                        map_window::Narrow(shownHeight / map_window::Divisor(horizontal) + frame.top));
    } else {
        // The height limits (ties too): full height, the width follows.
        fitted = XYRect(frame.left, frame.top,
                        map_window::Narrow(shownWidth / map_window::Divisor(vertical) + frame.left), frame.bottom);
    }
    return true;
}

void Map_Window::FitDrawingArea()
{
    // A frame that is this window's last fitted picture of the same shown
    // area is fitted already. Fitted again, a picture whose whole scale
    // leaves a remainder can lose a few pixels each way: the overview, fitted
    // by its load and again by its first layout, shrank on every save and
    // load of a narrow map.
    const UI_RECT& last = fittedFrame;
    const bool fitted = givenRect.left == last.left && givenRect.top == last.top && givenRect.right == last.right &&
                        givenRect.bottom == last.bottom && shownArea == fittedArea;
    if (fitted)
        drawingArea = XYRect(last.left, last.top, last.right, last.bottom);
    else if (!FitFrame(givenRect, shownArea, drawingArea))
        return;
    // The window shrinks to the fitted picture; the next redraw takes the
    // scale again.
    keepScale = 0;
    givenRect = UI_RECT{drawingArea.left, drawingArea.top, drawingArea.right, drawingArea.bottom};
    fittedFrame = givenRect;
    fittedArea = shownArea;
}

void Map_Window::Layout(const UI_RECT* requested)
{
    const UI_RECT* client = GetClientRegion();
    const bool clientHasRoom = client != nullptr && map_window::HasRoom(*client);
    if (refitPending == 0 && requested != nullptr && clientHasRoom) {
        const UI_RECT wanted = *requested;
        const UI_RECT last = lastLayoutRegion;
        const UI_RECT inside = *client;
        const UI_RECT outside = screenRect;
        // The client region the requested window would have: the frame,
        // title and tool bars keep their thickness.
        const UI_RECT wantedInside{wanted.left + (inside.left - outside.left), wanted.top + (inside.top - outside.top),
                                   wanted.right + (inside.right - outside.right),
                                   wanted.bottom + (inside.bottom - outside.bottom)};
        const bool moved = (wanted.top != last.top && wanted.bottom != last.bottom) ||
                           (wanted.left != last.left && wanted.right != last.right);
        if (!map_window::HasRoom(wantedInside)) {
            // Too small to show a map: the picture stays as it is until the
            // window has room again. The framework still holds the window at
            // its least size, whose client region need not be the one the
            // shown area was laid out for: from now until a new shown area
            // is set, the scale stays and the shown area's right and bottom
            // edges follow the client region.
            keepScale = 1;
        } else if (moved) {
            shownArea.right = map_window::EdgeAt(int64_t{inside.right} - inside.left, scale.x, shownArea.left);
            shownArea.bottom = map_window::EdgeAt(-(int64_t{inside.bottom} - inside.top), scale.y, shownArea.top);
            lastLayoutRegion = outside;
        } else {
            XYRect bounds;
            ui2map::GetMapBounds(bounds);
            // Without a map there is no bound to stop at.
            const bool bounded = bounds != XYRect();
            XYRect shown = shownArea;
            XYRect drawing = drawingArea;
            bool clamped = false;
            // The map edges under the moved window edges, held in 32 bits
            // so that the bounds stop them.
            const auto mapX = [&](int32_t x) {
                return map_window::EdgeAt(int64_t{x} - drawingArea.left, scale.x, shownArea.left);
            };
            const auto mapY = [&](int32_t y) {
                return map_window::EdgeAt(drawingArea.top - int64_t{y}, scale.y, shownArea.top);
            };
            if (wanted.top != last.top) {
                drawing.top = wantedInside.top;
                shown.top = mapY(drawing.top);
                if (bounded && shown.top > bounds.top) {
                    shown.top = bounds.top;
                    drawing.top = MapToPixel(XYPoint(shown.left, shown.top)).y;
                    clamped = true;
                }
            }
            if (wanted.bottom != last.bottom) {
                drawing.bottom = wantedInside.bottom;
                shown.bottom = mapY(drawing.bottom);
                if (bounded && shown.bottom < bounds.bottom) {
                    shown.bottom = bounds.bottom;
                    drawing.bottom = MapToPixel(XYPoint(shown.left, shown.bottom)).y;
                    clamped = true;
                }
            }
            if (wanted.right != last.right) {
                drawing.right = wantedInside.right;
                shown.right = mapX(drawing.right);
                if (bounded && shown.right > bounds.right) {
                    shown.right = bounds.right;
                    drawing.right = MapToPixel(XYPoint(shown.right, shown.top)).x;
                    clamped = true;
                }
            }
            if (wanted.left != last.left) {
                drawing.left = wantedInside.left;
                shown.left = mapX(drawing.left);
                if (bounded && shown.left < bounds.left) {
                    shown.left = bounds.left;
                    drawing.left = MapToPixel(XYPoint(shown.left, shown.top)).x;
                    clamped = true;
                }
            }
            if (clamped) {
                // A bound that stops an edge within a pixel of the opposite
                // one (an area far wider than the map, from a damaged record)
                // still leaves a picture a pixel across: one of none has no
                // scale, and the window would save what does not load back.
                if (drawing.right - drawing.left < 1) {
                    if (wanted.right != last.right)
                        drawing.right = drawing.left + 1;
                    else
                        drawing.left = drawing.right - 1;
                }
                if (drawing.bottom - drawing.top < 1) {
                    if (wanted.bottom != last.bottom)
                        drawing.bottom = drawing.top + 1;
                    else
                        drawing.top = drawing.bottom - 1;
                }
                // The window shrinks back to the bound: its regions follow
                // the drawing area, the frame keeping its thickness.
                drawingArea = drawing;
                const UI_RECT shrunk{drawing.left - inside.left + outside.left, drawing.top - inside.top + outside.top,
                                     drawing.right - inside.right + outside.right,
                                     drawing.bottom - inside.bottom + outside.bottom};
                screenRect = shrunk;
                givenRect = shrunk;
                UI_MESSAGE relayout(UI_CODE_LAYOUT);
                UI_WINDOW::Event(&relayout);
            }
            shownArea = shown;
            lastLayoutRegion = screenRect;
        }
    }
    client = GetClientRegion();
    if (client != nullptr && map_window::HasRoom(*client))
        TakeClientRegion(*client);
    refitPending = 0;
}

XYRect Map_Window::GetPickRect(const UI_MESSAGE& event) const
{
    const int32_t half =
        mapScale < map_window::NARROW_PICK_SCALE ? map_window::WIDE_PICK_PIXELS : map_window::NARROW_PICK_PIXELS;
    const XYPoint topLeft = PixelToMap(event.point.column - half, event.point.line - half);
    const XYPoint bottomRight = PixelToMap(event.point.column + half, event.point.line + half);
    return XYRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

bool Map_Window::GivePointPick(const UI_MESSAGE& event, const XYRect& rect)
{
    if (!PanelPickWantsPoint())
        return false;
    const uint16_t taken = FindTakenObject(rect);
    TakeMapClick(taken != 0 ? taken : game2ui::FindNearestObject(rect, 0, displayOptions),
                 Nav2Game::XYToLatLon(PixelToMap(event.point.column, event.point.line)));
    return true;
}

uint16_t Map_Window::FindTakenObject(const XYRect& rect) const
{
    std::set<uint16_t> seen;   // the search comes round again at the end
    for (uint16_t id = game2ui::FindNearestObject(rect, 0, displayOptions); id != 0 && seen.insert(id).second;
         id = game2ui::FindNearestObject(rect, id, displayOptions)) {
        if (TargetPickTakes(id))
            return id;
    }
    return 0;
}

void Map_Window::SetGridIncrement(uint8_t increment)
{
    gridIncrement = ValidGridIncrement(increment);
}

bool FitToParent(Map_Window& window, const Map_Window& parent)
{
    const UI_RECT* const client = parent.GetClientRegion();
    const XYRect& s = window.shownArea;
    // An area with no width or height (a rectangle dragged wholly past the
    // map's edge and clamped) would give an inverted window.
    if (client == nullptr || s.right <= s.left || s.top <= s.bottom)
        return false;
    const UI_RECT& k = *client;
    XYRect& d = window.drawingArea;
    const int32_t w = std::max<int32_t>(static_cast<int16_t>((k.right - k.left) * 3 / 4), MAP_WINDOW_LEAST_SIDE);
    const int32_t h = std::max<int32_t>(static_cast<int16_t>((k.bottom - k.top) * 3 / 4), MAP_WINDOW_LEAST_SIDE);
    if ((s.top - s.bottom) / h < (s.right - s.left) / w) {
        const int32_t perPixel = (s.right - s.left) / w;
        if (perPixel == 0)
            return false;
        d.right = d.left + w;
        d.bottom = d.top + (s.top - s.bottom) / perPixel;
    } else {
        const int32_t perPixel = (s.top - s.bottom) / h;
        if (perPixel == 0)
            return false;
        d.bottom = d.top + h;
        d.right = d.left + (s.right - s.left) / perPixel;
    }
    window.givenRect = UI_RECT{d.left, d.top, d.right, d.bottom};
    window.screenRect = window.givenRect;
    // The picture lies inside the frame by the parent's own margins.
    const UI_RECT& p = parent.screenRect;
    d.left += k.left - p.left;
    d.top += k.top - p.top;
    d.right -= p.right - k.right;
    d.bottom -= p.bottom - k.bottom;
    return true;
}

void AddMapWindowTitleBar(Map_Window& window, const char* title)
{
    constexpr int32_t TITLE_BAR_HOT_KEY = 0xFF;
    window.titleBar = new UI_TITLE_BAR(title, UI_FLAG_CENTRED);
    window.titleBar->HotKey(TITLE_BAR_HOT_KEY);
    window.Add(window.titleBar);
}

BitmapButton* FrameMapWindow(Map_Window& window, const std::string& title, int32_t picture, int32_t noIconText,
                             const char* owner)
{
    BitmapButton* const iconButton = MakeMinimisedIcon(&window, title.c_str(), picture);
    if (iconButton == nullptr)
        ReportResourceText(noIconText, owner, &ErrorBox);
    FinishWindowSetup(&window);
    AddMapWindowTitleBar(window, title.c_str());
    return iconButton;
}

void UnframeMapWindow(Map_Window& window, BitmapButton* iconButton)
{
    RemoveFromWindowMenu(window);
    DeleteMinimisedIcon(&window, iconButton);
}

void AddToWindowMenu(Map_Window& window)
{
    if (Main_Window* const main = DesktopMainWindow())
        main->AddWindowMenuItem(&window);
}

void RemoveFromWindowMenu(const Map_Window& window)
{
    if (Main_Window* const main = DesktopMainWindow())
        main->RemoveWindowMenuItem(window.windowType);
}
