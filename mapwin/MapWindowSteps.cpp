// MapWindowSteps.cpp: the steps of Map_Window that the zoom and formation
// windows build their own on: the start of their Event (Esc, and Enter that
// ends a target pick, taken first), their drawing and layout codes, the
// Shift pick, and the paint steps of a redraw. The redraw itself and the
// layout stay in Map_Window.cpp.
#include "mapwin/Map_Window.h"

#include <algorithm>
#include <cstdint>

#include "bridge/InterfaceState.h"
#include "bridge/MapObjects.h"
#include "core/IDList.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_CLIP_LIST.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_SCREEN.h"
#include "windows/AttackPick.h"
#include "windows/GameDisplay.h"
#include "windows/MapColourTable.h"
#include "windows/MapWindowState.h"
#include "windows/WindowLookup.h"
#include "world/game2ui.h"

namespace map_window_steps {


// The two pixel rectangles (edges included) share a pixel.
bool Overlap(const UI_RECT& a, const UI_RECT& b)
{
    // The edges belong to the rectangles, hence the test with or-equal: columns 0 to 9 and 9 to 20
    // share column 9, while 0 to 9 and 10 to 20 share none.
    return std::max(a.left, b.left) <= std::min(a.right, b.right) &&
           std::max(a.top, b.top) <= std::min(a.bottom, b.bottom);
}

}  // namespace map_window_steps

// Both edges of the client region count as inside. An empty clip list gives no client region, and
// then no point is inside.
bool Map_Window::PointerInClient(const UI_MESSAGE& event) const
{
    const UI_RECT* const client = GetClientRegion();
    return client != nullptr && event.point.column >= client->left && event.point.column <= client->right &&
           event.point.line >= client->top && event.point.line <= client->bottom;
}

// Looks for the object nearest the pointer within the pick square and adds it to the selection, or
// takes it out when it is already there. The current object is left out of this. At 50 map units a
// pixel the square reaches 10 pixels, so 500 map units, each way.
void Map_Window::ToggleSelected(const UI_MESSAGE& event, bool force)
{
    const uint16_t id = game2ui::FindNearestObject(GetPickRect(event), 0, displayOptions);
    if (id != 0 && id != gCurrentObjectID) {
        if (IDNode* const node = gSelectedObjects.Find(id)) {
            // The node is unlinked before it is deleted, so that the list never holds a freed
            // node.
            gSelectedObjects.Remove(node);
            delete node;
        } else {
            gSelectedObjects.Insert(new IDNode(id));
        }
    }
    // Runs also when nothing was picked. Without force the redraw interval can hold it back, so a
    // changed selection may show only at a later redraw.
    MapUpdate_Window(GetClientRegion(), force);
}

void Map_Window::CancelMode(UI_MESSAGE& /*event*/) {}

// A minimized window keeps its mode. The key is passed on in either case, so cancelling does not
// use it up.
EscKey Map_Window::OnEsc(UI_MESSAGE& event)
{
    if (!Minimised())
        CancelMode(event);
    return EscKey::PASS_ON;
}

int32_t Map_Window::Press(UI_MESSAGE& event, int32_t /*code*/)
{
    return UI_WINDOW::Event(&event);
}

int32_t Map_Window::Drag(UI_MESSAGE& event, int32_t /*code*/)
{
    return UI_WINDOW::Event(&event);
}

int32_t Map_Window::Release(UI_MESSAGE& event, int32_t /*code*/)
{
    return UI_WINDOW::Event(&event);
}

// Chooses by the code given, not by the event's own type.
int32_t Map_Window::TakePointerCode(UI_MESSAGE& event, int32_t code)
{
    switch (code) {
    case UI_CODE_PRESS:
        return Press(event, code);
    case UI_CODE_DRAG:
        return Drag(event, code);
    case UI_CODE_RELEASE:
        return Release(event, code);
    default:
        return UI_WINDOW::Event(&event);
    }
}

// True means the event is finished and the caller goes no further. False leaves it to the caller's
// later steps; for anything but a key, code is then still as the caller set it and the framework
// has not yet had the event.
bool Map_Window::StartEvent(UI_MESSAGE* event, int32_t& code, uint8_t* pickCursorSet)
{
    // Minimized: the window only passes on what it does not use.
    if ((status & UI_STATUS_MINIMIZED) != 0) {
        code = PassOnToMainWindow(this, event, UI_WINDOW::Event(event));
        return true;
    }
    if (event->type == UI_CODE_RESTORE || event->type == UI_CODE_MAXIMIZE) {
        // Makes the next layout code fit the picture anew, and keeps Layout from reading the size
        // change as a dragged edge.
        refitPending = 1;
    } else if (event->type == UI_KEY_EVENT) {
        // Enter (either key) ends an attack or replenishment pick before
        // the window's children see it: the tool bar's button in focus
        // would take it as a press.
        if ((event->code == ENTER_KEY_CODE || event->code == PAD_ENTER_KEY_CODE) && FinishTargetPick()) {
            if (pickCursorSet != nullptr)
                *pickCursorSet = SetPickCursor(*event) ? 1 : 0;
            return true;
        }
        code = UI_WINDOW::Event(event);
        // Only a key the framework has left unused reaches HandleKey. The pick cursor state goes
        // in and comes back through taken, also when the key is not handled.
        if (code == UI_KEY_EVENT || code == UI_CODE_NOT_HANDLED) {
            bool taken = pickCursorSet != nullptr && *pickCursorSet != 0;
            const bool handled = HandleKey(*event, code, taken);
            if (pickCursorSet != nullptr)
                *pickCursorSet = taken ? 1 : 0;
            if (handled)
                return true;
        }
    }
    return false;
}

bool Map_Window::TakeDrawOrLayout(UI_MESSAGE* event, int32_t& code)
{
    switch (code) {
    case UI_CODE_DRAW_CURRENT:
        gActiveMapWindow = this;
        if (!overview)
            Layout(&event->rect);
        // Layout clears this itself, but an overview skips Layout and would otherwise stay marked
        // for a refit.
        refitPending = 0;
        code = UI_WINDOW::Event(event);
        MapUpdate_Window(GetClientRegion(), true);
        return true;
    case UI_CODE_DRAW_INACTIVE:
    case UI_CODE_DRAW_NORMAL: {
        if (!map_window_steps::Overlap(event->rect, screenRect))
            return true;
        // Copied first, so that the paint covers the rectangle as it arrived, whatever the
        // framework does with the message.
        const UI_RECT uncovered = event->rect;
        if (!overview)
            Layout(nullptr);
        code = UI_WINDOW::Event(event);
        MapUpdate_Window(&uncovered, true);
        return true;
    }
    case UI_CODE_LAYOUT:
        // Fitting shrinks givenRect to the map's proportions, so it comes before the framework
        // handles the layout.
        if (overview || refitPending)
            FitDrawingArea();
        code = UI_WINDOW::Event(event);
        return true;
    default:
        return false;
    }
}

// No region, one with a right edge of 0, or the whole window means the full client region.
// Otherwise the two are intersected, and the result is inverted when they lie apart: columns 0 to
// 50 against 60 to 200 give left 60, right 50. MapUpdate_Window tests for that before it paints.
UI_RECT Map_Window::UpdateRectangle(const UI_RECT* region, const UI_RECT& client) const
{
    if (region == nullptr || region->right == 0 ||
        (region->left == screenRect.left && region->top == screenRect.top && region->right == screenRect.right &&
         region->bottom == screenRect.bottom))
        return client;
    return UI_RECT{std::max(region->left, client.left), std::max(region->top, client.top),
                   std::min(region->right, client.right), std::min(region->bottom, client.bottom)};
}

// Returns the display's former clip, which the caller must hand to EndPaint. Without a game
// display it is all zeros, and EndPaint does not use it.
UI_RECT Map_Window::BeginPaint(const UI_RECT& update, int32_t backgroundEntry)
{
    UI_SCREEN* const screen = UI_WIDGET::screen;
    UI_RECT heldClip{0, 0, 0, 0};
    if (auto* const display = dynamic_cast<GameDisplay*>(screen)) {
        heldClip = display->clipRect;
        display->clipRect = update;
        display->RefreshRect(update);
    }
    // While redrawing is set, LineClip confines lines and text to this rectangle instead of the
    // whole client region.
    updateRect = update;
    redrawing = 1;

    if (screen != nullptr) {
        const UI_COLOUR_ENTRY& entry = MapColourTable[backgroundEntry];
        const int32_t colour = screen->ColourIndex(&entry, 1);
        UI_COLOUR_ENTRY fill{};
        fill.fillPattern = 1;
        fill.foreground256 = fill.background256 = colour;
        fill.foreground16 = fill.background16 = colour;
        fill.foreground2 = fill.background2 = entry.foreground2;
        screen->DrawBox(screenNumber, update.left, update.top, update.right, update.bottom, &fill, 0, 1, 0, &update);
    }
    return heldClip;
}

void Map_Window::EndPaint(const UI_RECT& heldClip)
{
    redrawing = 0;
    if (auto* const display = dynamic_cast<GameDisplay*>(UI_WIDGET::screen)) {
        display->RefreshWindowArea(screenNumber);
        display->clipRect = heldClip;
    }
}

// Calls draw once for each visible area of this window that meets the update rectangle, so
// possibly several times or not at all. The list is being walked meanwhile, so draw must not
// change it. Another kind of screen gets one call with the whole rectangle.
void Map_Window::ForEachVisiblePiece(const UI_RECT& update, const std::function<void(const UI_RECT&)>& draw) const
{
    if (auto* const areas = dynamic_cast<UI_FG_DISPLAY*>(UI_WIDGET::screen)) {
        for (const UI_CLIP_RECT* area = areas->First(); area != nullptr; area = area->Next()) {
            UI_RECT piece;
            if (area->screenNumber == screenNumber && IntersectRects(area->region, update, piece))
                draw(piece);
        }
    } else {
        draw(update);
    }
}

// Moves only the picture's top left corner. Its right and bottom edges and the scale stay as they
// were until a fit, such as FitToParent, works them out from the new area.
void Map_Window::SetArea(const XYRect& area, int16_t x, int16_t y)
{
    shownArea = area;
    drawingArea.left = x;
    drawingArea.top = y;
}
