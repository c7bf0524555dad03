// UI_BORDER.cpp: the window border: identifiers, layout, pointer shapes,
// the press that starts sizing, and drawing.
#include "widgets/UI_BORDER.h"

#include <cstring>

#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"

namespace {

constexpr uint16_t BORDER_FLAGS = UI_FLAG_SUPPORT | UI_FLAG_TAKES_ROOM;
constexpr uint16_t BORDER_WINDOW_FLAGS = UI_WINDOW_FILL_PARENT | UI_WINDOW_NEVER_CURRENT;
// Edge bits, as the window's sizing loop reads them.
constexpr int32_t UI_BORDER_EDGE_LEFT = 0x1000;
constexpr int32_t UI_BORDER_EDGE_RIGHT = 0x2000;
constexpr int32_t UI_BORDER_EDGE_TOP = 0x800;
constexpr int32_t UI_BORDER_EDGE_BOTTOM = 0x8000;
constexpr uint32_t STATE_HIGHLIGHT = 0x40;   // colour state of a window that asks for it (0x8000)
constexpr uint16_t UI_WINDOW_HIGHLIGHT_FRAME = 0x8000;

int32_t UiBorderCellHeight()
{
    // Without a screen the cell height falls back to one.
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->rowHeight : 1;
}

bool UiBorderInside(const UI_RECT& outer, const UI_RECT& inner)
{
    // Shared edges count as inside, so two equal rectangles pass.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

} // namespace

// Edge bits from both directions make a corner. 0x1800 is left and top and gives the falling
// shape; 0x2800 is right and top and gives the rising one.
int32_t UI_PointerForEdges(int32_t edges)
{
    const bool across = edges & (UI_BORDER_EDGE_LEFT | UI_BORDER_EDGE_RIGHT);
    const bool upDown = edges & (UI_BORDER_EDGE_TOP | UI_BORDER_EDGE_BOTTOM);
    if (across && upDown) {
        const bool falling = ((edges & UI_BORDER_EDGE_LEFT) && (edges & UI_BORDER_EDGE_TOP)) ||
                             ((edges & UI_BORDER_EDGE_RIGHT) && (edges & UI_BORDER_EDGE_BOTTOM));
        return falling ? UI_POINTER_SIZE_FALLING : UI_POINTER_SIZE_RISING;
    }
    if (across)
        return UI_POINTER_SIZE_ACROSS;
    if (upDown)
        return UI_POINTER_SIZE_UP_DOWN;
    return UI_POINTER_NORMAL;
}

UI_BORDER::UI_BORDER(uint16_t style) : UI_WIDGET(0, 0, 0, 0, BORDER_FLAGS, BORDER_WINDOW_FLAGS), borderStyle(style)
{
    UI_BORDER::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_BORDER);
}

void* UI_BORDER::Query(int32_t request, void* data, uint16_t objectID)
{
    if (request != UI_QUERY_INITIALISE)
        return UI_WIDGET::Query(request, data, objectID == 0 ? UI_ID_BORDER : objectID);
    // The widget's own initialising runs first, so the class chain, number and search name set
    // after it are the ones that stay.
    UI_WIDGET::Query(request, data, UI_ID_WIDGET);
    SetClassChain({UI_ID_BORDER});
    number = UI_BORDER_NUMBER;
    std::strncpy(searchName, "NUMID_BORDER", UI_SEARCH_NAME_SIZE - 1);
    windowFlags |= UI_WINDOW_NEVER_CURRENT;
    return data;
}

// A window that can be sized and is neither maximized nor minimized.
bool UI_BORDER::SizableParent() const
{
    return parent != nullptr && !(parent->windowFlags & UI_WINDOW_NO_SIZE) &&
           !(parent->status & (UI_STATUS_MAXIMIZED | UI_STATUS_MINIMIZED));
}

// The edges within a cell height of point, measured from the border's region.
int32_t UI_BORDER::EdgesAt(const UI_POINT& point) const
{
    // screenRect is the area inside the frame, so the whole band and one cell further in count as
    // an edge. With a cell height of 16 and screenRect.left at 4, columns up to 20 are the left
    // edge. The four tests are independent, which is how a corner gets two bits.
    const int32_t c = UiBorderCellHeight();
    int32_t edges = 0;
    if (point.column <= screenRect.left + c)
        edges |= UI_BORDER_EDGE_LEFT;
    if (point.column >= screenRect.right - c)
        edges |= UI_BORDER_EDGE_RIGHT;
    if (point.line <= screenRect.top + c)
        edges |= UI_BORDER_EDGE_TOP;
    if (point.line >= screenRect.bottom - c)
        edges |= UI_BORDER_EDGE_BOTTOM;
    return edges;
}

int32_t UI_BORDER::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_BORDER);
    switch (code) {
    case UI_CODE_DRAW_INACTIVE:
    case UI_CODE_DRAW_NORMAL: {
        // The type may be changed below, and the caller's event must keep its own.
        UI_MESSAGE copy = *event;
        // The frame of the front window of a window of windows stays lit.
        if (code == UI_CODE_DRAW_INACTIVE && parent != nullptr && (parent->windowFlags & UI_WINDOW_IN_WINDOW) &&
            parent->parent != nullptr && (parent->parent->status & UI_STATUS_CURRENT) &&
            (parent->next == nullptr || !(AsWidget(parent->next)->windowFlags & UI_WINDOW_IN_WINDOW)))
            copy.type = UI_CODE_DRAW_NORMAL;
        UI_WIDGET::Event(&copy);
        // The overlap is tested against the window's region, not the border's, because the band
        // lies outside the border's own screenRect.
        if (parent != nullptr && RectsOverlap(event->rect, parent->screenRect) && screen != nullptr) {
            status |= UI_STATUS_REDRAW;
            screen->HoldScreen(screenNumber, parent->screenRect.left, parent->screenRect.top,
                               parent->screenRect.right, parent->screenRect.bottom);
            // The code is mapped again from the copy, whose type may now be the normal drawing
            // instead of the inactive one.
            Draw(&copy, MapEvent(&copy, UI_ID_BORDER));
            screen->ReleaseScreen(screenNumber);
            status &= ~UI_STATUS_REDRAW;
        }
        return code;
    }
    case UI_CODE_CHANGED:
    case UI_CODE_LAYOUT:
        // The widget's handling must come first, because the lines below change screenRect
        // relative to what it leaves there.
        UI_WIDGET::Event(event);
        // A maximized window inside a window shows no frame: the region grows by one pixel on each
        // side, and Draw returns early on the same test. Otherwise it shrinks by the frame width,
        // so 0 to 99 becomes 4 to 95.
        if (parent != nullptr && (parent->windowFlags & UI_WINDOW_IN_WINDOW) && (parent->status & UI_STATUS_MAXIMIZED))
            screenRect = UI_RECT{screenRect.left - 1, screenRect.top - 1, screenRect.right + 1, screenRect.bottom + 1};
        else
            screenRect = UI_RECT{screenRect.left + UI_FRAME_WIDTH, screenRect.top + UI_FRAME_WIDTH,
                                 screenRect.right - UI_FRAME_WIDTH, screenRect.bottom - UI_FRAME_WIDTH};
        return code;
    case UI_CODE_POINTER_MOVE:
    case UI_CODE_PRESS: {
        if (!SizableParent())
            return code;
        const int32_t edges = EdgesAt(event->point);
        if (code == UI_CODE_PRESS) {
            // The border only names the edges and the starting point; the window's own handling of
            // this message does the sizing.
            UI_MESSAGE size(UI_CODE_SIZE);
            size.code = edges;
            size.point = event->point;
            size.pointer = parent;
            parent->Event(&size);
        } else if (inputManager != nullptr) {
            // Away from the edges the set is 0, which asks for the normal pointer, so a sizing
            // shape does not linger.
            inputManager->SendToDevice(UI_MOUSE_EVENT, UI_PointerForEdges(edges));
        }
        return code;
    }
    default:
        return UI_WIDGET::Event(event);
    }
}

int32_t UI_BORDER::Draw(UI_MESSAGE* event, int32_t code)
{
    if (screen == nullptr || parent == nullptr)
        return 1;
    const UI_RECT outer = parent->screenRect;
    const UI_RECT inner = screenRect;
    if ((parent->windowFlags & UI_WINDOW_IN_WINDOW) && (parent->status & UI_STATUS_MAXIMIZED))
        return 1;
    // An inactive drawing whose rectangle covers the whole window is skipped; one that covers only
    // a part goes on.
    if (code == UI_CODE_DRAW_INACTIVE && UiBorderInside(outer, event->rect))
        return 1;
    const int32_t id = screenNumber;
    const UI_COLOUR_ENTRY* line = ChooseColours(code, UI_COLOUR_BORDER);
    screen->DrawBox(id, outer.left, outer.top, outer.right, outer.bottom, line, 1, 0, 0, nullptr);
    screen->DrawBox(id, inner.left, inner.top, inner.right, inner.bottom, line, 1, 0, 0, nullptr);
    // Only the fill of the band below uses these colours; the outlines keep the entry in line.
    if (code == UI_CODE_DRAW_NORMAL && (parent->windowFlags & UI_WINDOW_HIGHLIGHT_FRAME))
        colours = LookUpColours(colourTable, STATE_HIGHLIGHT | 1, UI_ID_BORDER, UI_ID_WIDGET, UI_ID_WIDGET,
                                UI_ID_WIDGET, UI_ID_WIDGET);
    // The band starts one pixel inside the window's outline so that the fill does not paint over
    // it.
    const UI_RECT band{outer.left + 1, outer.top + 1, outer.right - 1, outer.bottom - 1};
    const UI_RECT parts[4] = {
        {band.left, band.top, band.right, inner.top - 1},
        {band.left, inner.bottom + 1, band.right, band.bottom},
        {band.left, inner.top, inner.left - 1, inner.bottom},
        {inner.right + 1, inner.top, band.right, inner.bottom},
    };
    // A frame too thin to leave room between its outlines gives strips with crossed edges, which
    // are passed over.
    for (const UI_RECT& p : parts)
        if (p.left <= p.right && p.top <= p.bottom)
            screen->DrawBox(id, p.left, p.top, p.right, p.bottom, colours, 0, 1, 0, nullptr);
    // Each box outlines the middle part of one side and leaves the corners as handles of their
    // own. With inner 4 to 95 and a cell of 16, the upper box runs from column 20 to 79, the same
    // limits EdgesAt uses to tell a corner from a side.
    if (!(parent->windowFlags & UI_WINDOW_NO_SIZE)) {
        const int32_t c = UiBorderCellHeight();
        screen->DrawBox(id, inner.left + c, outer.top, inner.right - c, inner.top, line, 1, 0, 0, nullptr);
        screen->DrawBox(id, inner.left + c, inner.bottom, inner.right - c, outer.bottom, line, 1, 0, 0, nullptr);
        screen->DrawBox(id, outer.left, inner.top + c, inner.left, inner.bottom - c, line, 1, 0, 0, nullptr);
        screen->DrawBox(id, inner.right, inner.top + c, outer.right, inner.bottom - c, line, 1, 0, 0, nullptr);
    }
    return 1;
}
