// MapWindowKeys.cpp: the map keys every map window shares, and the selection
// operations its derived windows call: stepping through objects, the data
// block and path cycles, sonobuoy drops, grouping, the place, delete and
// fire-at-spot interactions, the attack and replenishment picks, units or
// groups, reference point marking, centring on the followed unit, and
// forgetting an object that left the game.
#include "mapwin/Map_Window.h"

#include <cstdint>
#include <set>

#include "bridge/ContactOrders.h"
#include "bridge/Game2UI1.h"
#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "bridge/PlayerSide.h"
#include "bridge/SonobuoyLegs.h"
#include "bridge/UnitPaths.h"
#include "bridge/gam2grp.h"
#include "bridge/gam2side.h"
#include "core/ErrorReport.h"
#include "core/SoundPlayer.h"
#include "core/gam2arena.h"
#include "mapwin/MapDisplaySettings.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "units/Group.h"
#include "units/PositionNode.h"
#include "units/gam2grp.h"
#include "units/gam2side.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "windows/AttackPick.h"
#include "windows/Interface.h"
#include "windows/PanelButton.h"
#include "windows/PromptWindow.h"
#include "windows/WindowLookup.h"
#include "world/GISManager.h"
#include "world/Game2UI2.h"
#include "world/Nav2Game.h"
#include "world/game2ui.h"

namespace map_window_keys {

// The sound of a map command, played before its message.
constexpr uint32_t COMMAND_SOUND = 0x7000A;

// The pointers of the modes.
constexpr int32_t POINTER_ZOOM = 0x530;
constexpr int32_t POINTER_PLOT = 0x533;
constexpr int32_t POINTER_PLACE = 0x535;
constexpr int32_t POINTER_FIRE = 0x536;
constexpr int32_t POINTER_PICK = 0x53D;

// The sonobuoy kinds of the three drop keys.
constexpr uint8_t BUOY_KIND_0 = 0;
constexpr uint8_t BUOY_KIND_1 = 1;
constexpr uint8_t BUOY_KIND_3 = 3;

// The standing mission the U key gives the aircraft records.
constexpr uint16_t STANDING_MISSION = 1;

// The modes in which Space and Backspace step to the next object: none, the
// reference point picks and fire at spot. Every drag and plot keeps the
// current object.
bool StepsObjects(uint16_t mode)
{
    switch (mode) {
    case MAP_MODE_NORMAL: case MAP_MODE_SPARE_3: case MAP_MODE_SPARE_5: case MAP_MODE_SPARE_6:
    case MAP_MODE_ADD_REFERENCE_POINT: case MAP_MODE_DELETE_REFERENCE_POINT: case MAP_MODE_MOVE_REFERENCE_POINT:
    case MAP_MODE_FIRE_AT_SPOT:
        return true;
    default:
        return false;
    }
}

// The command sound, then the line in the message log.
void Tell(const char* text)
{
    sndlink::PlaySound(COMMAND_SOUND);
    PostToMessageLog(text);
}

// Steps of node from head (0 for head itself); -1 when the chain from head
// does not hold it.
int32_t IndexInChain(const PositionNode* head, const PositionNode* node)
{
    int32_t index = 0;
    for (const PositionNode* at = head; at != nullptr; at = at->GetNext(), ++index) {
        if (at == node)
            return index;
    }
    return -1;
}

// The node index steps after head; null when the chain ends first or the
// index is negative.
PositionNode* NodeAt(PositionNode* head, int32_t index)
{
    if (index < 0)
        return nullptr;
    PositionNode* at = head;
    for (; at != nullptr && index > 0; --index)
        at = at->GetNext();
    return at;
}

// The copy of the object's path that becomes the working copy: only of an
// object the player commands (or while everything is shown). A contact's
// unit keeps its plans to itself: its path drawn as the current path would
// show the player where the enemy is going.
PositionNode* CopyPathOfOwnObject(uint16_t id)
{
    return id != 0 && game2ui_calls::IsVisibleToPlayer(id) ? Game2UI2::CopyUnitPath(id) : nullptr;
}

// Toggles a reference point's place in gMarkedObjects; a point that goes in
// becomes the current one.
void ToggleMarked(uint16_t point)
{
    if (IDNode* const node = gMarkedObjects.Find(point)) {
        gMarkedObjects.Remove(node);
        delete node;
        return;
    }
    gCurrentRefPoint = point;
    gMarkedObjects.Insert(new IDNode(point));
}

// Drops a sonobuoy of the kind from the current object, onto the waypoint
// being edited or at once (the window redraws for the latter).
void DropSonobuoy(Map_Window& window, uint8_t kind)
{
    const uint16_t unitID = gCurrentObjectID;
    if (!game2ui_calls::IsVisibleToPlayer(unitID))
        return;
    sndlink::PlaySound(COMMAND_SOUND);
    if (Game2UI2::FindSonobuoyTypeOf(unitID, kind) == 0)
        return;
    if (gCurrentWaypoint != nullptr && gCurrentPath != nullptr) {
        // A path is being edited: the drop goes on the waypoint, and the
        // same waypoint (by its place in the path) stays current in the
        // fresh copy.
        gam2side::ReturnToStandingMission(unitID);
        Game2UI1::DropSonobuoyAt(unitID, gCurrentWaypoint, kind);
        const int32_t index = IndexInChain(gCurrentPath, gCurrentWaypoint);
        Game2UI_calls::SetUnitPath(unitID, gCurrentPath);
        ClearSelection();
        ReplaceCurrentPath(Game2UI2::CopyUnitPath(unitID));
        gCurrentWaypoint = NodeAt(gCurrentPath, index);
        PostToMessageLog("Unit will drop sonobuoy at current waypoint.");
        return;
    }
    Game2UI1::DropSonobuoyNow(unitID, kind);
    PostToMessageLog("Unit dropping sonobuoy.");
    window.Redraw();
}

// The path-plotting button of the window's tool bar (a strip among its
// children); null when the window carries none.
PanelButton* PathButtonOf(const UI_WINDOW& window)
{
    for (const UI_NODE_LIST* list : {&window.supportList, static_cast<const UI_NODE_LIST*>(&window)}) {
        for (UI_NODE* node = list->head; node != nullptr; node = node->next) {
            const auto* const strip = dynamic_cast<const UI_WINDOW*>(node);
            if (strip == nullptr)
                continue;
            for (UI_WIDGET* child = strip->First(); child != nullptr; child = static_cast<UI_WIDGET*>(child->next)) {
                auto* const button = dynamic_cast<PanelButton*>(child);
                if (button != nullptr && button->Kind() == PANEL_PATH)
                    return button;
            }
        }
    }
    return nullptr;
}

}  // namespace map_window_keys

bool Map_Window::HandleKey(UI_MESSAGE& event, int32_t& result, bool& pickCursorSet)
{
    switch (event.code) {
    case SPACE_KEY_CODE:
    case BACKSPACE_KEY_CODE: {
        if (!map_window_keys::StepsObjects(gMapMode))
            return false;
        // Space: the player's next own unit; Backspace: the next object of
        // any kind, contacts among them, in key order.
        const uint16_t next = event.code == SPACE_KEY_CODE
                                  ? game2ui::FindNextOwnUnit(shownArea, gCurrentObjectID, displayOptions)
                                  : game2ui::FindObjectInRect(shownArea, gCurrentObjectID, displayOptions);
        if (next == 0)
            return false;
        gCurrentObjectID = next;
        ClearSelection();
        ReplaceCurrentPath(map_window_keys::CopyPathOfOwnObject(next));
        MapUpdate_Window(GetClientRegion(), true);
        return false;
    }
    case PAD_STAR_KEY_CODE: {
        // The bit for all objects is tested first: with both set the cycle
        // goes to the current object only.
        const char* text = nullptr;
        if ((displayOptions & MapOption::ALL_DATA_BLOCKS) != 0) {
            displayOptions = (displayOptions & ~MapOption::DATA_BLOCKS) | MapOption::CURRENT_DATA_BLOCK;
            text = "Now showing current unit's datablock.";
        } else if ((displayOptions & MapOption::CURRENT_DATA_BLOCK) != 0) {
            displayOptions &= ~MapOption::DATA_BLOCKS;
            text = "Now showing no datablocks.";
        } else {
            displayOptions |= MapOption::ALL_DATA_BLOCKS;
            text = "Now showing all datablocks.";
        }
        map_window_keys::Tell(text);
        Redraw();
        return false;
    }
    case SLASH_KEY_CODE: {
        const char* text = nullptr;
        if ((displayOptions & MapOption::ALL_PATHS) != 0) {
            displayOptions = (displayOptions & ~MapOption::PATHS) | MapOption::CURRENT_PATH;
            text = "Now showing selected unit's path.";
        } else if ((displayOptions & MapOption::CURRENT_PATH) != 0) {
            displayOptions &= ~MapOption::PATHS;
            text = "Now showing no paths.";
        } else {
            displayOptions |= MapOption::ALL_PATHS;
            text = "Now showing all paths.";
        }
        map_window_keys::Tell(text);
        Redraw();
        return false;
    }
    case OPEN_BRACKET_KEY_CODE:
        map_window_keys::DropSonobuoy(*this, map_window_keys::BUOY_KIND_1);
        return false;
    case CLOSE_BRACKET_KEY_CODE:
        map_window_keys::DropSonobuoy(*this, map_window_keys::BUOY_KIND_3);
        return false;
    case PERIOD_KEY_CODE:
        map_window_keys::DropSonobuoy(*this, map_window_keys::BUOY_KIND_0);
        return false;
    case G_KEY_CODE:
        gam2grp::GroupUnitList(gSelectedObjects);
        gSelectedObjects.DeleteAll();
        map_window_keys::Tell("Selected units grouped together.");
        return false;
    case H_KEY_CODE:
        Game2UI2::DeclareHostile(gCurrentObjectID, &gSelectedObjects);
        return false;
    case U_KEY_CODE:
        if (gCurrentObjectID != 0)
            gam2side::SetPlaneMissions(gCurrentObjectID, map_window_keys::STANDING_MISSION);
        for (const IDNode* node = gSelectedObjects.First(); node != nullptr; node = node->GetNext())
            gam2side::SetPlaneMissions(node->GetKey(), map_window_keys::STANDING_MISSION);
        return false;
    case M_S_KEY_CODE:
        ToggleGISShowFlag();
        return false;
    case Z_86_KEY_CODE:   // taken, with nothing to do
    case X_84_KEY_CODE:
        return false;
    case HOME_KEY_CODE:
        OpenPromptWindow(this, PROMPT_RENAME);
        return false;
    case CTRL_HOME_KEY_CODE:
        OpenPromptWindow(this, PROMPT_RENAME_REFERENCE_POINT);
        return false;
    case PGUP_KEY_CODE:
        ToggleUnitsGroups();
        return false;
    case PGDN_KEY_CODE:
        if (gCurrentObjectID != 0)
            Game2UI::ReportContact(gCurrentObjectID);
        return false;
    case INS_KEY_CODE:
        gMapMode = MAP_MODE_ADD_REFERENCE_POINT;
        pickCursorSet = SetPickCursor(event);
        map_window_keys::Tell("Now click on spot to place this object.");
        return false;
    case PAD_DEL_KEY_CODE:
        gMapMode = MAP_MODE_DELETE_REFERENCE_POINT;
        pickCursorSet = SetPickCursor(event);
        map_window_keys::Tell("Now click on object to delete.");
        return false;
    case CTRL_F1_KEY_CODE:
        gMapMode = MAP_MODE_FIRE_AT_SPOT;
        // A pick a window armed gives way to the spot: its window is told
        // and the slot emptied.
        if (IsPickArmed())
            EndPickMode();
        pickCursorSet = SetPickCursor(event);
        map_window_keys::Tell("Please click the spot you wish to fire at now.");
        return false;
    case CTRL_F2_KEY_CODE:
    case CTRL_F3_KEY_CODE:
        // Armed by the window itself: it has no control of its own to name.
        PressPickCommand(event.code == CTRL_F2_KEY_CODE ? TARGET_PICK_ATTACK : TARGET_PICK_REPLENISH, *this, this);
        pickCursorSet = SetPickCursor(event);
        return false;
    default:
        break;
    }
    // Every other key is the main window's, so that its menu keys work here.
    UI_WIDGET* main = nullptr;
    if (!FindWindowByType(desktop, WINDOW_MAIN, main) || main == nullptr)
        return false;
    result = main->Event(&event);
    return true;
}

void Map_Window::ToggleUnitsGroups()
{
    const uint16_t current = gCurrentObjectID;
    if (Unit* const unit = current != 0 ? gam2arena::FindUnit(current) : nullptr) {
        const char* text = nullptr;
        uint16_t shown = 0;
        if ((displayOptions & MapOption::GROUPS) == 0) {
            shown = gam2grp::GetGroupID(current);
            text = "Now displaying groups.";
        } else {
            if (const auto* const group = dynamic_cast<const Group*>(unit))
                shown = group->leadID;
            text = "Now displaying units.";
        }
        // A unit in no group, or a group without a lead, stays current.
        if (shown != 0)
            gCurrentObjectID = shown;
        map_window_keys::Tell(text);
    }
    gSelectedObjects.DeleteAll();
    displayOptions ^= MapOption::GROUPS;
    ClearSelection();
    ReplaceCurrentPath(map_window_keys::CopyPathOfOwnObject(gCurrentObjectID));
    Redraw();
}

bool Map_Window::SetPickCursor(UI_MESSAGE& event)
{
    const UI_RECT* client = GetClientRegion();
    const bool inside = client != nullptr && event.point.column >= client->left &&
                        event.point.column <= client->right && event.point.line >= client->top &&
                        event.point.line <= client->bottom;
    if (!inside && event.type != UI_KEY_EVENT)
        return false;
    int32_t pointer = 0;
    switch (gMapMode) {
    case MAP_MODE_ZOOM_RECTANGLE: case MAP_MODE_ZOOM_WAIT: pointer = map_window_keys::POINTER_ZOOM; break;
    case MAP_MODE_PLOT_PATH: case MAP_MODE_PLOT_ZONE: pointer = map_window_keys::POINTER_PLOT; break;
    case MAP_MODE_ADD_REFERENCE_POINT: case MAP_MODE_DELETE_REFERENCE_POINT: case MAP_MODE_MOVE_REFERENCE_POINT:
        pointer = map_window_keys::POINTER_PLACE;
        break;
    case MAP_MODE_FIRE_AT_SPOT: pointer = map_window_keys::POINTER_FIRE; break;
    case MAP_MODE_BUSY: pointer = UI_POINTER_BUSY; break;
    default:
        if (!IsPickArmed())
            return false;
        pointer = map_window_keys::POINTER_PICK;
        break;
    }
    if (inputManager != nullptr)
        inputManager->SendToDevice(UI_MOUSE_EVENT, pointer);
    return true;
}

void Map_Window::FireAtSpot(UI_MESSAGE& event)
{
    const XYPoint spot = PixelToMap(event.point.column, event.point.line);
    Game2UI1::AttackPoint(gSelectedObjects, gCurrentObjectID, Nav2Game::XYToLatLon(spot));
    // The tool bar's buttons come up again, so that none still shows a mode
    // the order has ended.
    if (PanelButton* const pathButton = map_window_keys::PathButtonOf(*this))
        RefreshChildWindows(pathButton);
    Redraw();
}

void Map_Window::ToggleMarkedInRect(XYRect rect)
{
    const uint16_t side = Game2UI2_calls::GetCurrentSideID();
    // Each point once: the search goes on after the last one answered and
    // ends with 0, and a search that came round again ends too.
    std::set<uint16_t> seen;
    for (uint16_t point = game2ui::FindReferencePointInRect(rect, 0, side); point != 0 && seen.insert(point).second;
         point = game2ui::FindReferencePointInRect(rect, point, side))
        map_window_keys::ToggleMarked(point);
    // A rectangle round no point leaves the marks as they were: the usual
    // redraw, which the window's own rectangle handling asks for anyway.
    if (seen.empty())
        Redraw();
    else
        ShowReferencePointEdit();
}

bool Map_Window::MarkNextInRect(XYRect rect)
{
    const uint16_t side = Game2UI2_calls::GetCurrentSideID();
    uint16_t point = game2ui::FindReferencePointInRect(rect, gCurrentRefPoint, side);
    if (point == 0 && gCurrentRefPoint != 0)
        point = game2ui::FindReferencePointInRect(rect, 0, side);
    if (point == 0)
        return false;
    map_window_keys::ToggleMarked(point);
    ShowReferencePointEdit();
    return true;
}

void Map_Window::CentreOnFollowedUnit()
{
    XYPoint at;
    if (!game2ui::GetObjectXY(unitID, at))
        return;
    const int64_t middleX = (int64_t{shownArea.left} + shownArea.right) / 2;
    const int64_t middleY = (int64_t{shownArea.top} + shownArea.bottom) / 2;
    const auto dx = static_cast<int32_t>(at.x - middleX);
    const auto dy = static_cast<int32_t>(at.y - middleY);
    shownArea = XYRect(shownArea.left + dx, shownArea.top + dy, shownArea.right + dx, shownArea.bottom + dy);
}

void Map_Window::ForgetObject(uint16_t id)
{
    // The first map window to take it clears the shared selection; the
    // others find it gone.
    if (gCurrentObjectID == id)
        gCurrentObjectID = 0;
    if (IDNode* const node = gSelectedObjects.Find(id)) {
        gSelectedObjects.Remove(node);
        delete node;
    }
    // A numbered zoom window stops following it; the overview and the
    // formation windows keep what they show.
    if (windowType >= WINDOW_ZOOM_FIRST && windowType <= WINDOW_ZOOM_LAST && unitID == id) {
        lockFlag = 0;
        unitID = 0;
    }
}
