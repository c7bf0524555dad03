// RubberBand.cpp: dragging a waypoint or a zone corner in a zoom window
// (gMapMode 7): moved, dropped onto a neighbour to delete it, or pulled out
// of a leg's middle to insert one; the edited list goes to the game. The
// press that starts a drag is Zoomwin::PickWaypoint's (ZoomwinPress.cpp).
#include "mapwin/Zoomwin.h"

#include <cstdint>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/ThreatZones.h"
#include "bridge/UnitPaths.h"
#include "bridge/gam2side.h"
#include "core/ErrorReport.h"
#include "mapwin/MapInteraction.h"
#include "mapwin/NodeXY.h"
#include "mapwin/RubberBandKinds.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "units/PositionNode.h"
#include "widgets/DrawingPrimitives.h"
#include "widgets/UI_SCREEN.h"
#include "windows/MapColourTable.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"

namespace rubber_band_file {

constexpr int16_t RUBBER_LINE_ENTRY = 9;   // map colour entry of the rubber lines
constexpr int16_t NEAR_TENTHS = 10;        // "near": within 5 pixels each way

const char* const SET_UP_NO_ANCHOR_TEXT = "zoomwin::set_up_rubber_band: tempPoint is NULL";
const char* const DRAG_NO_ANCHOR_TEXT = "zoomwin::drag_rubber_band: tempPoint is NULL";

bool ZoneIsCurrent()
{
    return gCurrentZoneID != 0;
}

// Whether there is anything to edit: the current object or zone.
bool HasOwner()
{
    return Game2UI2::UnitExists(gCurrentObjectID) || ZoneIsCurrent();
}

// Whether the anchor still lies in the working copy the drag began on.
bool AnchorStillHeld()
{
    return gCurrentPathReplacements == gMapInteraction.bandDragCopy && gCurrentPath != nullptr &&
           gMapInteraction.bandAnchor->FirstOfChain() == gCurrentPath;
}

// The drag's nodes and points, taken afresh from the working list: the
// anchor T, its first and second predecessors P1 and P2 (map units), the
// current object's position U when the kind needs it, and the rubber lines'
// fixed ends A and B and the initial free end (pixels).
struct Band {
    uint16_t kind = 0;
    PositionNode* anchor = nullptr;
    PositionNode* first = nullptr;    // null: none
    PositionNode* second = nullptr;   // null: none
    XYPoint t, p1, p2, u;
    XYPoint a, b, start;              // pixels
    bool twoLines = true;
};

// Fills the band for the kind; false when it cannot be had: an unknown
// kind, a kind 1 or 2 anchor without a predecessor, or the object's
// position needed and missing.
bool TakeBand(const Zoomwin& window, uint16_t kind, PositionNode* anchor, Band& band)
{
    band = Band();
    band.kind = kind;
    band.anchor = anchor;
    band.t = NodeXY(*anchor);
    band.first = anchor->GetPrev();
    if (band.first != nullptr) {
        band.p1 = NodeXY(*band.first);
        band.second = band.first->GetPrev();
        if (band.second != nullptr)
            band.p2 = NodeXY(*band.second);
    }
    bool needsObject = false;
    switch (kind) {
    case rubber_band::MOVE_POINT:
        if (band.first == nullptr)
            return false;
        needsObject = band.second == nullptr && !ZoneIsCurrent();
        break;
    case rubber_band::INSERT_IN_LEG:
        if (band.first == nullptr)
            return false;
        break;
    case rubber_band::INSERT_FIRST:
        needsObject = true;
        break;
    case rubber_band::MOVE_LAST:
        needsObject = band.first == nullptr;
        break;
    default:
        return false;
    }
    if (needsObject && !game2ui::GetObjectXY(gCurrentObjectID, band.u))
        return false;

    band.b = window.MapToPixel(band.t);
    switch (kind) {
    case rubber_band::MOVE_POINT:
        band.a = window.MapToPixel(band.second != nullptr ? band.p2 : ZoneIsCurrent() ? band.p1 : band.u);
        band.start = window.MapToPixel(band.p1);
        break;
    case rubber_band::INSERT_IN_LEG:
        band.a = window.MapToPixel(band.p1);
        band.start = window.MapToPixel(XYPoint::Midpoint(band.p1, band.t));
        break;
    case rubber_band::INSERT_FIRST:
        band.a = window.MapToPixel(band.u);
        band.start = window.MapToPixel(XYPoint::Midpoint(band.u, band.t));
        break;
    default:   // MOVE_LAST
        band.a = window.MapToPixel(band.first != nullptr ? band.p1 : band.u);
        band.start = band.b;
        band.twoLines = false;
        break;
    }
    return true;
}

// The kind's lines from their fixed ends to `end`, in exclusive-or mode
// clipped to the client region: drawn twice they leave the screen as it was.
void DrawRubberLines(const Zoomwin& window, const Band& band, XYPoint end)
{
    const UI_RECT* const clip = window.GetClientRegion();
    UI_SCREEN* const screen = UI_WIDGET::screen;
    if (screen == nullptr || clip == nullptr)
        return;
    const UI_COLOUR_ENTRY* const colour = &MapColourTable[RUBBER_LINE_ENTRY];
    screen->DrawLine(window.screenNumber, band.a.x, band.a.y, end.x, end.y, colour, 1, FG_MODE_XOR, clip);
    if (band.twoLines)
        screen->DrawLine(window.screenNumber, band.b.x, band.b.y, end.x, end.y, colour, 1, FG_MODE_XOR, clip);
}

// Whether there is an edit to drag: an owner (HasOwner) and an anchor; a
// missing anchor is reported in an error box with noAnchorText.
bool HasOwnerAndAnchor(const PositionNode* anchor, const char* noAnchorText)
{
    if (!HasOwner())
        return false;
    if (anchor == nullptr) {
        ErrorBox(noAnchorText);
        return false;
    }
    return true;
}

// The band of the drag under way, taken afresh round the anchor node
// (gMapInteraction.bandAnchor); false when the drag's nodes went with an
// older working copy or the band cannot be had.
bool TakeHeldBand(const Zoomwin& window, Band& band)
{
    return AnchorStillHeld() && TakeBand(window, gMapInteraction.bandKind, gMapInteraction.bandAnchor, band);
}

// The node after which `steps` further steps land, or null when the list
// ends first; the head for 0 steps.
PositionNode* StepsAfter(PositionNode* head, int32_t steps)
{
    PositionNode* node = head;
    for (int32_t i = 0; i < steps && node != nullptr; ++i)
        node = node->GetNext();
    return node;
}

// The current waypoint found again in the new copy one place before the
// index it had in the old list: none for an empty copy or index 1, the first
// node for 0 or a negative index.
PositionNode* OneBefore(PositionNode* copy, int16_t index)
{
    if (copy == nullptr || index == 1)
        return nullptr;
    if (index <= 0)
        return copy;
    return StepsAfter(copy, index - 1);
}

}  // namespace rubber_band_file

void Zoomwin::set_up_rubber_band(int16_t kind, PositionNode* anchor)
{
    gMapMode = MAP_MODE_RUBBER_BAND;
    gMapInteraction.bandKind = static_cast<uint16_t>(kind);
    gMapInteraction.bandAnchor = anchor;
    gMapInteraction.bandDragCopy = gCurrentPathReplacements;
    if (!rubber_band_file::HasOwnerAndAnchor(anchor, rubber_band_file::SET_UP_NO_ANCHOR_TEXT))
        return;
    rubber_band_file::Band band;
    if (!rubber_band_file::TakeBand(*this, gMapInteraction.bandKind, anchor, band)) {
        gMapMode = MAP_MODE_NORMAL;
        return;
    }
    gMapInteraction.bandEnd = band.start;
    rubber_band_file::DrawRubberLines(*this, band, gMapInteraction.bandEnd);
}

void Zoomwin::drag_rubber_band(int32_t x, int32_t y)
{
    if (!rubber_band_file::HasOwnerAndAnchor(gMapInteraction.bandAnchor, rubber_band_file::DRAG_NO_ANCHOR_TEXT))
        return;
    rubber_band_file::Band band;
    if (!rubber_band_file::TakeHeldBand(*this, band)) {
        gMapMode = MAP_MODE_NORMAL;
        return;
    }
    rubber_band_file::DrawRubberLines(*this, band, gMapInteraction.bandEnd);
    gMapInteraction.bandEnd = XYPoint(x, y);
    rubber_band_file::DrawRubberLines(*this, band, gMapInteraction.bandEnd);
}

void Zoomwin::release_rubber_band()
{
    gMapMode = MAP_MODE_NORMAL;
    const UI_RECT* const client = GetClientRegion();
    const UI_RECT region = client != nullptr ? *client : UI_RECT{0, 0, 0, 0};
    if (!rubber_band_file::HasOwnerAndAnchor(gMapInteraction.bandAnchor, rubber_band_file::DRAG_NO_ANCHOR_TEXT))
        return;
    rubber_band_file::Band band;
    if (!rubber_band_file::TakeHeldBand(*this, band))
        return;
    rubber_band_file::DrawRubberLines(*this, band, gMapInteraction.bandEnd);

    const XYPoint drop = PixelToMap(gMapInteraction.bandEnd);
    auto isNear = [&](XYPoint point) { return IsNearPoint(drop, point, rubber_band_file::NEAR_TENTHS); };
    const bool zone = rubber_band_file::ZoneIsCurrent();
    const uint16_t object = gCurrentObjectID;

    // The edit works on the list taken out of gCurrentPath: the game calls
    // below may replace the working copy (the bridge rebuilds it when the
    // object's path changes), and must not free the nodes held here.
    PositionNode* head = gCurrentPath;
    PositionNode* removed = nullptr;   // a deleted node, freed once the edit is handed on
    // A zone's corners come closed: the last node repeats the first. That
    // node cannot be picked (the first, at the same place, is found first),
    // so it follows the first corner; else a moved or deleted first corner
    // would stay in the outline through it.
    PositionNode* const closing = zone ? head->LastOfChain() : nullptr;
    const bool closed = closing != nullptr && closing != head && closing->GetPosition() == head->GetPosition();
    bool deleted = false;
    // A dragged node dropped on a neighbour is taken out of the list (a
    // dragged head gives way to nextHead); dropped elsewhere, it moves there.
    auto dropDragged = [&](PositionNode* dragged, bool onNeighbour, PositionNode* nextHead) {
        if (onNeighbour) {
            if (dragged == head)
                head = nextHead;
            dragged->Unlink();
            removed = dragged;
            deleted = true;
        } else {
            dragged->SetPosition(Nav2Game::XYToLatLon(drop));
            dragged->UpdateXY();
        }
    };
    switch (band.kind) {
    case rubber_band::MOVE_POINT: {
        PositionNode* const dragged = band.first;
        if (isNear(band.p1))
            return;   // dropped where it was
        const bool onNeighbour = isNear(band.t) || (band.second != nullptr ? isNear(band.p2) : !zone && isNear(band.u));
        if (onNeighbour && dragged == head)
            gCurrentWaypoint = nullptr;
        dropDragged(dragged, onNeighbour, band.anchor);
        break;
    }
    case rubber_band::INSERT_IN_LEG: {
        if (isNear(XYPoint::Midpoint(band.t, band.p1)))
            return;
        auto* const inserted = new PositionNode(Nav2Game::XYToLatLon(drop));
        band.first->SetNext(inserted);
        inserted->SetPrev(band.first);
        inserted->SetNext(band.anchor);
        band.anchor->SetPrev(inserted);
        break;
    }
    case rubber_band::INSERT_FIRST: {
        if (isNear(XYPoint::Midpoint(band.t, band.u)))
            return;
        auto* const inserted = new PositionNode(Nav2Game::XYToLatLon(drop));
        inserted->SetNext(band.anchor);
        band.anchor->SetPrev(inserted);
        head = inserted;
        break;
    }
    default: {   // MOVE_LAST
        PositionNode* const dragged = band.anchor;
        if (isNear(band.t))
            return;
        dropDragged(dragged, band.first != nullptr ? isNear(band.p1) : isNear(band.u), nullptr);
        break;
    }
    }
    if (closed && head != nullptr && closing != removed && closing->GetPosition() != head->GetPosition()) {
        closing->SetPosition(head->GetPosition());
        closing->UpdateXY();
    }
    gCurrentPath = nullptr;   // the edited list is `head` now

    // The index of the current waypoint in the edited list, by position: a
    // deleted current waypoint is not found (0).
    const int16_t index = WaypointIndex(gCurrentWaypoint, head);
    PositionNode* current = nullptr;
    if (zone) {
        const uint16_t side = Game2UI2_calls::GetCurrentSideID();
        const uint16_t zoneID = gCurrentZoneID;
        Game2UI_calls::SetThreatPoly(zoneID, head, Game2UI2::GetThreatPolyType(zoneID, side), side);
        gCurrentWaypoint = nullptr;
        DeletePositionNodes(&head);
        ReplaceCurrentPath(Game2UI2::GetThreatPolyPoints(zoneID, side));
        current = rubber_band_file::OneBefore(gCurrentPath, index);
    } else if (!deleted && !Game2UI_calls::BuildNavPath(object, head)) {
        // A path the object cannot follow: the edit is dropped and the copy
        // rebuilt from the path it still has.
        gCurrentWaypoint = nullptr;
        DeletePositionNodes(&head);
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(object));
    } else {
        gam2side::ReturnToStandingMission(object);
        Game2UI_calls::SetUnitPath(object, head);
        gCurrentWaypoint = nullptr;
        DeletePositionNodes(&head);
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(object));
        current = deleted ? rubber_band_file::OneBefore(gCurrentPath, index) : WaypointAt(gCurrentPath, index);
    }
    gCurrentWaypoint = current;
    delete removed;

    MapUpdate_Window(&region, false);
    gMapMode = MAP_MODE_NORMAL;
}
