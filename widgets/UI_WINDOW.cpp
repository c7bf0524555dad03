// UI_WINDOW.cpp: the window: construction, requests, its two child lists
// (Add, Remove), the room it gives each child, its drawing, its event
// handling (focus, hot keys, mouse routing, layout, drawing messages,
// minimize, maximize and restore, scrolling, help) and the move-and-size
// loop. The desktop's own operations are in UI_DESKTOP.cpp.
#include "widgets/UI_WINDOW.h"

#include <algorithm>
#include <cstring>

#include "widgets/FrameworkHooks.h"
#include "widgets/NaturalTextOrder.h"
#include "widgets/UI_BUTTON.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/WindowMessages.h"

namespace {

constexpr int32_t FRAME_WIDTH = 4;             // pixels of a window's frame on each side
constexpr int32_t LEAST_WIDTH_CELLS = 10;      // a window is never narrower
constexpr int32_t LEAST_CHILD_WIDTH_CELLS = 2;
constexpr uint16_t UI_ID_ROW_LAYOUT = 23;
constexpr int32_t UI_HOTKEY_ANY = 0xFF;        // takes every hot key
// MouseEvent reads these two masks together: a down bit without a changed bit means a button that
// was already held. A code of 0x0100 counts as held, while 0x1100 does not, because a button has
// just changed.
constexpr int32_t MOUSE_BUTTONS_DOWN = 0x0700;
constexpr int32_t MOUSE_BUTTONS_CHANGED = 0x7000;
// Edges of the frame that follow the pointer in the move-and-size loop.
constexpr int32_t UI_WINDOW_EDGE_LEFT = 0x1000;
constexpr int32_t UI_WINDOW_EDGE_TOP = 0x800;
constexpr int32_t UI_WINDOW_EDGE_RIGHT = 0x2000;
constexpr int32_t UI_WINDOW_EDGE_BOTTOM = 0x8000;
// The starting mask of DragFrame, where all four edges follow the pointer, so the frame moves
// without changing its size. It also filters the edge bits out of an event code when sizing.
constexpr int32_t EDGES_ALL = UI_WINDOW_EDGE_LEFT | UI_WINDOW_EDGE_TOP | UI_WINDOW_EDGE_RIGHT | UI_WINDOW_EDGE_BOTTOM;

// Edges are inclusive, so {0, 0, 9, 9} shrunk by 1 gives {1, 1, 8, 8}. Nothing stops a very small
// rectangle from coming out with right below left.
UI_RECT UiWindowShrunk(const UI_RECT& r, int32_t by)
{
    return UI_RECT{r.left + by, r.top + by, r.right - by, r.bottom - by};
}

// The smallest rectangle that holds both. When the two lie apart it also covers the space between
// them, so a redraw with it touches more than the two places.
UI_RECT Union(const UI_RECT& a, const UI_RECT& b)
{
    return UI_RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
}

// An object the keyboard may make current.
bool Eligible(const UI_WIDGET* object)
{
    // The two bits live in different words, and either of them keeps an object out of keyboard
    // focus. MouseEvent uses the same test to choose between a real change of focus and a passing
    // one.
    return !(object->flags & UI_FLAG_NOT_SELECTABLE) && !(object->windowFlags & UI_WINDOW_NEVER_CURRENT);
}

bool IsKeyEvent(const UI_MESSAGE* event)
{
    return event->type == UI_KEY_EVENT;
}

// Without a display the answer is 1, so sizes reckoned in cells stay usable numbers instead of
// needing a null test at the caller.
int32_t CellWidth()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->columnWidth : 1;
}

int32_t CellHeight()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->rowHeight : 1;
}

// Query is not a const method, hence the cast. The answer may be null, which UI_TextOrder has to
// allow for.
const char* TextOf(const UI_NODE* node)
{
    return static_cast<const char*>(const_cast<UI_NODE*>(node)->Query(UI_QUERY_GET_TEXT, nullptr, 0));
}

} // namespace

// An object without text sorts before one that has text: a null existing text against a real added
// one gives 0 - 1 = -1, and two nulls give 0. NaturalTextOrder therefore gets two real strings.
int32_t UI_TextOrder(const UI_NODE* existing, const UI_NODE* added)
{
    const char* a = TextOf(existing);
    const char* b = TextOf(added);
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    return NaturalTextOrder(a, b);   // numbers as numbers, else unsigned bytes
}

UI_WINDOW::UI_WINDOW(int32_t left, int32_t top, int32_t width, int32_t height, uint16_t objectFlags,
                     uint16_t objectWindowFlags, int32_t windowHelpTopic, UI_WIDGET* object)
    : UI_WIDGET(left, top, width, height, objectFlags, objectWindowFlags)
{
    helpTopic = windowHelpTopic;
    // While this constructor runs, the derived part of an object does not exist yet, so this sets
    // up the window level alone. A derived class has to run its own initialise request from its
    // own constructor.
    UI_WINDOW::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_WINDOW);
    if (object != nullptr) {
        // The flag has to be set before Add, which chooses between the support list and the client
        // list by it.
        object->flags |= UI_FLAG_SUPPORT;
        UI_WINDOW::Add(object);
    }
}

UI_WINDOW::~UI_WINDOW()
{
    // The block goes with delete[], so it must come from new[] or be null. The child lists are
    // emptied with the plain list operation below, not with this class's DeleteAll, so children
    // get no UI_CODE_REMOVED when a window is destroyed.
    delete[] ownedArray;
    clipList.DeleteAll();
    supportList.DeleteAll();
    UI_NODE_LIST::DeleteAll();
}

bool UI_WINDOW::IsTopLevel() const
{
    // A window that has not been added to a parent counts as top level too, so it takes the
    // top-level branches of layout and drawing until it gets one.
    return parent == nullptr || parent->HasClass(UI_ID_DESKTOP);
}

void UI_WINDOW::DeleteAll()
{
    // The clients hear of their removal while they are still whole and linked, and are released
    // afterwards. The next pointer is read after the handler returns, so a handler must not unlink
    // its object. Support objects are left untouched.
    UI_MESSAGE removed(UI_CODE_REMOVED);
    for (UI_WIDGET* object = First(); object != nullptr; object = AsWidget(object->next)) {
        object->screenNumber = 0;
        object->Event(&removed);
    }
    UI_NODE_LIST::DeleteAll();
}

// ---------------------------------------------------------------------------
// Children

UI_WIDGET* UI_WINDOW::Add(UI_WIDGET* object)
{
    // Add has two uses. An object in neither list is inserted, and it is set up at once when the
    // window is already on screen. An object already in its list is made current, which is how
    // MoveFocus, FocusEnd, MenuKey, HotKeyEvent and MouseEvent move the focus.
    if (object == nullptr)
        return nullptr;
    // Adding the object that is already current just puts its status bit back, with no messages
    // and no redraw.
    if (object == current) {
        object->status |= UI_STATUS_CURRENT;
        return object;
    }
    const bool support = object->flags & UI_FLAG_SUPPORT;
    UI_NODE_LIST& list = support ? supportList : *this;
    bool added = false;
    if (list.PositionOf(object) < 0) {
        list.Insert(object);
        object->parent = this;
        added = true;
        // A new client takes the focus here if it is a window within a window or came already
        // marked current. The earlier holder merely loses its bit. No message goes out, since
        // nothing has been laid out or drawn for the newcomer yet.
        if (!support && ((object->windowFlags & UI_WINDOW_IN_WINDOW) || (object->status & UI_STATUS_CURRENT))) {
            if (Current() != nullptr && Current() != object)
                Current()->status &= ~UI_STATUS_CURRENT;
            current = object;
            object->status |= UI_STATUS_CURRENT;
        }
    } else {
        UI_WIDGET* old = Current();
        UI_RECT redraw = old != nullptr ? old->screenRect : object->screenRect;
        // A child window that becomes current is also brought to the front: it is relinked at the
        // end of the list, which is drawn last and which MouseEvent searches first. It claims its
        // screen area before the draw message below, so that its pixels belong to it by then.
        if (!support && (object->windowFlags & UI_WINDOW_IN_WINDOW)) {
            Unlink(object);
            InsertBefore(nullptr, object);
            SendMessage(object, UI_CODE_CLAIM_REGION);
            redraw = object->screenRect;
        }
        // The pointer changes before the old object hears of it, so a handler that looks at the
        // window's current object during UI_CODE_DEACTIVATE already finds the new one.
        current = object;
        if (old != nullptr && old != object) {
            if (status & UI_STATUS_APPLYING)
                old->status &= ~UI_STATUS_CURRENT;
            else
                SendMessage(old, UI_CODE_DEACTIVATE, object->screenRect);
        }
        // The climb stops at a modal window or at the top of the parent chain. If that window is
        // not the desktop's first, the change is recorded in the status bit without drawing, and a
        // later DrawMessage shows it.
        UI_WIDGET* top = this;
        while (top->parent != nullptr && !(top->windowFlags & UI_WINDOW_MODAL))
            top = top->parent;
        if (!(status & UI_STATUS_APPLYING) && desktop != nullptr && top == desktop->First()) {
            if (inputManager != nullptr)
                inputManager->SendToDevice(UI_CURSOR_DEVICE, UI_DEVICE_OFF);
            SendMessage(object, UI_CODE_DRAW_CURRENT, redraw);
        } else {
            object->status |= UI_STATUS_CURRENT;
        }
        // In a list where focus selects, moving the focus also chooses the object. Multiple
        // selection turns this off, because there the focus may travel without changing what is
        // chosen.
        if ((listFlags & UI_LIST_FOCUS_SELECTS) && !(listFlags & UI_LIST_MULTIPLE_SELECTION))
            SendMessage(object, UI_CODE_SELECT);
    }
    // Late arrival in a window that is on screen. The order matters: layout has to give the object
    // its rectangle before it can claim the area, and before that rectangle can be cut from the
    // free room left for later children.
    if (added && screenNumber != 0 && object->screenNumber == 0) {
        SendMessage(object, UI_CODE_INITIALIZE);
        SendMessage(object, UI_CODE_LAYOUT);
        if (object->windowFlags & UI_WINDOW_IN_WINDOW)
            SendMessage(object, UI_CODE_CLAIM_REGION);
        if (object->flags & UI_FLAG_TAKES_ROOM)
            clipList.Cut(screenNumber, object->screenRect, IsTopLevel() ? 1 : 0);
        if (current == nullptr && Eligible(object) && !support)
            current = object;
    }
    return object;
}

UI_WIDGET* UI_WINDOW::Remove(UI_WIDGET* object)
{
    if (object == nullptr)
        return nullptr;
    // Membership is looked up in the lists rather than read from the support flag, so an object
    // whose flag changed after it was added is still found where it really is.
    const bool support = supportList.PositionOf(object) >= 0;
    if (!support && PositionOf(object) < 0)
        return nullptr;   // not ours: nothing changes
    const bool wasCurrent = object == current;
    UI_WIDGET* following;
    if (support) {
        following = AsWidget(supportList.Unlink(object));
        object->screenNumber = 0;
    } else {
        following = AsWidget(Unlink(object));
    }
    // This runs after the unlinking, so head can no longer be the removed object, and it is null
    // when no client is left. Focus also falls back to the first client when the removed object
    // was a support object.
    if (wasCurrent)
        current = head;
    if (verticalScroll == object)
        verticalScroll = nullptr;
    else if (horizontalScroll == object)
        horizontalScroll = nullptr;
    else if (icon == object)
        icon = nullptr;
    // The pointer's holder must not outlive the object it names.
    if (mouseHolder == object)
        mouseHolder = nullptr;
    if (defaultButton == object)
        defaultButton = nullptr;
    // The message goes out after the unlinking but before parent is cleared, so the handler can
    // still reach its window. A support object gets no message, just a zero screenNumber above.
    if (!support) {
        SendMessage(object, UI_CODE_REMOVED);
        // If the current object, for instance a menu bar, was to hand the focus back to the
        // removed object, it is given the first eligible client instead. Otherwise MenuKey would
        // later add an object that is gone.
        if (Current() != nullptr && Current()->previousCurrent == object) {
            UI_WIDGET* replacement = First();
            while (replacement != nullptr && !Eligible(replacement))
                replacement = AsWidget(replacement->next);
            Current()->previousCurrent = replacement;
            if (replacement != nullptr)
                replacement->status |= UI_STATUS_CURRENT;
        }
    }
    // The object is unlinked but not deleted: from here on the caller owns it. The answer is what
    // followed it in its list, or null.
    object->parent = nullptr;
    return following;
}

void UI_WINDOW::ChildRoom(UI_WIDGET* object)
{
    if (object == nullptr)
        return;
    if (object == this) {   // a top-level or modal window keeps what it was given
        screenRect = givenRect;
        clipRect = givenRect;
        clipList.DeleteAll();
        return;
    }
    // This makes sure there is at least one free area, so that chosen below cannot be null.
    if (clipList.First() == nullptr)
        clipList.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, (flags & UI_FLAG_BORDER) ? UiWindowShrunk(screenRect, 1)
                                                                                               : screenRect));
    // The topmost area, or the lowest for an object kept at the bottom.
    const bool atBottom = (object->flags & UI_FLAG_TAKES_ROOM) && (object->flags & UI_FLAG_RIGHT);
    // The comparison is strict, so among equals the earlier area wins: with tops of 20, 5 and 5
    // the second one is chosen.
    const UI_CLIP_RECT* chosen = clipList.First();
    for (const UI_CLIP_RECT* r = chosen->Next(); r != nullptr; r = r->Next()) {
        if (atBottom ? r->region.bottom > chosen->region.bottom : r->region.top < chosen->region.top)
            chosen = r;
    }
    const UI_RECT& room = chosen->region;
    // std::clamp needs a low bound not above the high one. The inner max keeps that true when
    // clipRect is empty: with left 0 and right -1 both edges are held to 0 rather than the call
    // being undefined.
    object->clipRect = UI_RECT{std::clamp(room.left, clipRect.left, std::max(clipRect.left, clipRect.right)),
                               std::clamp(room.top, clipRect.top, std::max(clipRect.top, clipRect.bottom)),
                               std::clamp(room.right, clipRect.left, std::max(clipRect.left, clipRect.right)),
                               std::clamp(room.bottom, clipRect.top, std::max(clipRect.top, clipRect.bottom))};
    // An object that takes room gets the whole area, and its own rectangle is ignored. For the
    // others givenRect is an offset from the area's corner: {10, 5, 50, 20} in an area starting at
    // (100, 40) becomes {110, 45, 150, 60}. It may reach beyond the area; clipRect holds the
    // limit.
    if (object->flags & UI_FLAG_TAKES_ROOM)
        object->screenRect = room;
    else
        object->screenRect = UI_RECT{object->givenRect.left + room.left, object->givenRect.top + room.top,
                                     object->givenRect.right + room.left, object->givenRect.bottom + room.top};
}

int32_t UI_WINDOW::Draw(UI_MESSAGE* event, int32_t code)
{
    if (screen == nullptr)
        return 0;
    // HoldScreen and the ReleaseScreen at the end form a pair around the whole drawing, so a
    // return added between them would leave the screen held.
    screen->HoldScreen(screenNumber, screenRect.left, screenRect.top, screenRect.right, screenRect.bottom);
    if ((flags & UI_FLAG_BORDER) && RectsOverlap(screenRect, event->rect)) {
        UI_RECT area = screenRect;
        DrawBorder(screenNumber, &area, 0, code);
    }
    // A window without clients may come here with no free area recorded. Its whole interior is
    // then entered as one, or the loop below would paint nothing.
    if (head == nullptr && clipList.First() == nullptr)
        clipList.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, (flags & UI_FLAG_BORDER) ? UiWindowShrunk(screenRect, 1)
                                                                                               : screenRect));
    // Just the free areas are filled, and of those the part inside the event's rectangle. Children
    // that take room were cut out of this list during layout, so the background is not painted
    // over them.
    for (const UI_CLIP_RECT* r = clipList.First(); r != nullptr; r = r->Next()) {
        UI_RECT part;
        if (IntersectRects(r->region, event->rect, part))
            screen->DrawBox(screenNumber, part.left, part.top, part.right, part.bottom, colours, 0, 1, 0, &clipRect);
    }
    screen->ReleaseScreen(screenNumber);
    return 0;
}

// ---------------------------------------------------------------------------
// Requests

void* UI_WINDOW::Query(int32_t request, void* data, uint16_t objectID)
{
    // The class id chooses whose data a request means. With UI_ID_WINDOW or 0 the flag requests
    // work on listFlags, and with another id they go to UI_WIDGET.
    if (objectID == 0)
        objectID = UI_ID_WINDOW;
    switch (request) {
    case UI_QUERY_INITIALISE:
        SetClassChain({UI_ID_WINDOW});
        font = UI_FONT_WINDOW;
        defaultButton = nullptr;
        verticalScroll = nullptr;
        horizontalScroll = nullptr;
        [[fallthrough]];
    case UI_QUERY_FLAGS_CHANGED:
        // The base gets the flags-changed request even when this level is being initialised, so
        // its own initialise is not repeated from here. It has to come before the status test
        // below, which relies on the bit that request refreshes.
        UI_WIDGET::Query(UI_QUERY_FLAGS_CHANGED, data, objectID);
        if (listFlags & UI_LIST_SORTED)
            order = UI_TextOrder;
        // A change to the window's own list flags can alter the arrangement, so a window on screen
        // is set up and laid out again. A change addressed to another class id does not cause
        // this.
        if (objectID == UI_ID_WINDOW && (status & UI_STATUS_ON_SCREEN)) {
            SendMessage(this, UI_CODE_INITIALIZE);
            SendMessage(this, UI_CODE_LAYOUT);
        }
        return data;
    case UI_QUERY_FIND_NUMBER:
    case UI_QUERY_FIND_NAME: {
        // The search goes depth first: the window itself, then its support objects, then its
        // clients, with each child searching its own children in turn. The first match wins, so a
        // duplicate number or name further on stays hidden.
        if (void* found = UI_WIDGET::Query(request, data, objectID))
            return found;
        for (UI_NODE_LIST* list : {&supportList, static_cast<UI_NODE_LIST*>(this)})
            for (UI_NODE* object = list->head; object != nullptr; object = object->next)
                if (void* found = object->Query(request, data, 0))
                    return found;
        return nullptr;
    }
    case UI_QUERY_GET_FLAGS:
    case UI_QUERY_SET_FLAGS:
    case UI_QUERY_CLEAR_FLAGS:
        if (objectID != UI_ID_WINDOW)
            return UI_WIDGET::Query(request, data, objectID);
        // Without a place to copy to, the caller gets the address of listFlags itself and can
        // change the flags directly, without the flags-changed request having run.
        if (request == UI_QUERY_GET_FLAGS && data == nullptr)
            return &listFlags;
        if (data == nullptr)
            return nullptr;
        if (request == UI_QUERY_GET_FLAGS)
            *static_cast<uint16_t*>(data) = listFlags;
        else if (request == UI_QUERY_SET_FLAGS)
            listFlags |= *static_cast<const uint16_t*>(data);
        else
            listFlags &= static_cast<uint16_t>(~*static_cast<const uint16_t*>(data));
        return data;
    case UI_QUERY_GET_TEXT:
    case UI_QUERY_COPY_TEXT:
    case UI_QUERY_SET_TEXT: {
        // The title: the title bar's text, or the icon's.
        void* answer = data;
        // A get is answered by the first title bar or icon in the list. A set goes on through the
        // list, so the title bar and the icon end up with the same text. With neither present,
        // data comes back unchanged.
        for (UI_NODE* node = supportList.head; node != nullptr; node = node->next) {
            UI_WIDGET* object = AsWidget(node);
            if (!object->HasClass(UI_ID_TITLE_BAR) && !object->HasClass(UI_ID_ICON))
                continue;
            answer = object->Query(request, data, 0);
            if (request != UI_QUERY_SET_TEXT)
                return answer;
        }
        return request == UI_QUERY_SET_TEXT ? data : answer;
    }
    // This and the next request register an object without taking ownership. Remove clears the
    // pointer when that object leaves the window.
    case UI_QUERY_VERTICAL_SCROLL:
        verticalScroll = static_cast<UI_WIDGET*>(data);
        return data;
    case UI_QUERY_HORIZONTAL_SCROLL:
        horizontalScroll = static_cast<UI_WIDGET*>(data);
        return data;
    case UI_QUERY_DEFAULT_BUTTON:
        // A window icon (an icon among the support objects) registers with
        // the same request: it becomes the icon that stands for the window
        // while it is minimized. A client icon, such as a picture button,
        // still designates the default button.
        if (data != nullptr && static_cast<UI_WIDGET*>(data)->HasClass(UI_ID_ICON) &&
            (static_cast<UI_WIDGET*>(data)->flags & UI_FLAG_SUPPORT))
            icon = static_cast<UI_WIDGET*>(data);
        else
            defaultButton = static_cast<UI_WIDGET*>(data);
        return data;
    case UI_QUERY_SINGLE_SELECTION: {
        // The current object is the one that stays chosen. If it is not itself selected, or
        // several may be selected, nothing changes; otherwise the other selected clients lose
        // their bit first and are then redisplayed, so they draw as unselected.
        UI_WIDGET* chosen = Current();
        if (chosen == nullptr || !(chosen->status & UI_STATUS_SELECTED) || (listFlags & UI_LIST_MULTIPLE_SELECTION))
            return data;
        for (UI_WIDGET* object = First(); object != nullptr; object = AsWidget(object->next)) {
            if (object == chosen || !(object->status & UI_STATUS_SELECTED))
                continue;
            object->status &= ~UI_STATUS_SELECTED;
            SendMessage(object, UI_CODE_REDISPLAY);
        }
        return data;
    }
    // Answers the first free area left by the support objects and other room takers, or the whole
    // window when no area is recorded.
    case UI_QUERY_FIRST_CLIP:
        if (data != nullptr)
            *static_cast<UI_RECT*>(data) = clipList.First() != nullptr ? clipList.First()->region : screenRect;
        return data;
    default:
        return UI_WIDGET::Query(request, data, objectID);
    }
}

// ---------------------------------------------------------------------------
// Events

int32_t UI_WINDOW::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_WINDOW);

    // A minimized window is its icon, except for what changes its size.
    if ((status & UI_STATUS_MINIMIZED) && icon != nullptr && code != UI_CODE_LAYOUT && code != UI_CODE_MOVE &&
        code != UI_CODE_RESTORE && code != UI_CODE_MAXIMIZE && code != UI_CODE_MINIMIZE &&
        !(IsKeyEvent(event) && (event->keyData.shifts & UI_SHIFT_ALT)))
        return icon->Event(event);

    switch (code) {
    case UI_CODE_CHILD_RESTORE:
    case UI_CODE_CHILD_MAXIMIZE:
    case UI_CODE_CHILD_MINIMIZE:
    case UI_CODE_CHILD_MOVE:
    case UI_CODE_CHILD_SIZE:
        return ChildVariant(event, code);
    case UI_CODE_CHILD_CLOSE:
        return CloseChild(code);
    case UI_CODE_SCREEN_CHANGED:
    case UI_CODE_REMOVED:
        UI_WIDGET::Event(event);
        // The same event object is passed to the window, its support objects and its clients, so a
        // handler that altered it would change what the following objects see.
        for (UI_NODE_LIST* list : {&supportList, static_cast<UI_NODE_LIST*>(this)})
            for (UI_NODE* object = list->head; object != nullptr; object = object->next)
                AsWidget(object)->Event(event);
        return code;
    // Removal by message leaves the object alive, so the sender has to keep its pointer and
    // release it.
    case UI_CODE_REMOVE_OBJECT:
        Remove(static_cast<UI_WIDGET*>(event->pointer));
        return code;
    case UI_CODE_ADD_OBJECT:
        Add(static_cast<UI_WIDGET*>(event->pointer));
        return code;
    case UI_CODE_DRAW_NORMAL:
    case UI_CODE_DRAW_INACTIVE:
    case UI_CODE_DRAW_CURRENT:
    case UI_CODE_DEACTIVATE:
        return DrawMessage(event, code);
    case UI_CODE_LAYOUT:
    case UI_CODE_CHANGED:
        return LayOutWindow(event, code);
    case UI_CODE_CLAIM_REGION:
        return ClaimRegion(code);
    case UI_CODE_REDISPLAY:
        UI_WIDGET::Event(event);
        return code;
    case UI_CODE_INITIALIZE:
        return InitialiseChildren(event, code);
    case UI_CODE_MENU_KEY:
    case UI_CODE_CANCEL:
        return MenuKey(code);
    case UI_CODE_MINIMIZE:
    case UI_CODE_MAXIMIZE:
    case UI_CODE_RESTORE:
        return ChangeSize(event, code);
    case UI_CODE_MOVE:
    case UI_CODE_SIZE:
        return MoveOrSize(event, code);
    case UI_CODE_SCROLL_VERTICAL:
    case UI_CODE_SCROLL_HORIZONTAL:
    case UI_CODE_SHOW_CURRENT_VERTICAL:
    case UI_CODE_SHOW_CURRENT_HORIZONTAL:
        return Scroll(event, code);
    case UI_CODE_HELP:
        return Help(event, code);
    case UI_CODE_PREVIOUS_FIELD:
    case UI_CODE_NEXT_FIELD:
    case UI_CODE_NEXT_CHILD_WINDOW:
        return MoveFocus(event, code);
    case UI_CODE_FIRST_FIELD:
    case UI_CODE_LAST_FIELD:
        return FocusEnd(event, code);
    // Alt keys, and plain keys in a window with letter hot keys, go to the hot-key search. If no
    // object takes such a key the answer is UI_CODE_NOT_HANDLED, and it is not offered to the
    // current child as ordinary input.
    case UI_KEY_EVENT:
        if ((event->keyData.shifts & UI_SHIFT_ALT) || (windowFlags & UI_WINDOW_LETTER_HOT_KEYS))
            return HotKeyEvent(event);
        return ToCurrent(event);
    case UI_CODE_POINTER_MOVE:
    case UI_CODE_PRESS:
    case UI_CODE_DRAG:
    case UI_CODE_RELEASE:
    case UI_MOUSE_EVENT:
        return MouseEvent(event, code);
    default:
        return ToCurrent(event);
    }
}

int32_t UI_WINDOW::ToCurrent(UI_MESSAGE* event)
{
    return Current() != nullptr ? Current()->Event(event) : UI_CODE_NOT_HANDLED;
}

// A window command that is not a key, carries no raw code and names another
// object belongs to the current child.
bool UI_WINDOW::AddressedElsewhere(const UI_MESSAGE* event) const
{
    // A null pointer also differs from this window, so a bare command with raw code 0 counts as
    // meant for the current child. The callers test for a current child as well, and without one
    // the window carries out the command itself.
    return !IsKeyEvent(event) && event->code == 0 && event->pointer != this;
}

int32_t UI_WINDOW::ChildVariant(UI_MESSAGE* event, int32_t code)
{
    // The child form of a command is turned into the plain one in a copy, so the caller's event
    // keeps its type. A top-level window passes it to its current child, and a child window
    // carries it out itself.
    UI_MESSAGE command = *event;
    switch (code) {
    case UI_CODE_CHILD_RESTORE: command.type = UI_CODE_RESTORE; break;
    case UI_CODE_CHILD_MAXIMIZE: command.type = UI_CODE_MAXIMIZE; break;
    case UI_CODE_CHILD_MINIMIZE: command.type = UI_CODE_MINIMIZE; break;
    case UI_CODE_CHILD_MOVE: command.type = UI_CODE_MOVE; break;
    default: command.type = UI_CODE_SIZE; break;
    }
    if (!(windowFlags & UI_WINDOW_IN_WINDOW))
        return UI_CODE_NOT_HANDLED;
    if (IsTopLevel()) {
        if (Current() == nullptr)
            return UI_CODE_NOT_HANDLED;
        Current()->Event(&command);
        return code;
    }
    return Event(&command);
}

int32_t UI_WINDOW::CloseChild(int32_t code)
{
    UI_WIDGET* child = Current();
    if (!IsTopLevel() || !(windowFlags & UI_WINDOW_IN_WINDOW) || child == nullptr)
        return code;
    // The rectangle is saved before the child is told of its removal. Afterwards the window takes
    // the screen area back and then redraws that place, in this order so that the drawing lands on
    // an area it owns. The child is deleted last, unless it is marked as kept.
    const UI_RECT old = child->screenRect;
    Remove(child);
    SendMessage(this, UI_CODE_CLAIM_REGION);
    SendMessage(this, UI_CODE_DRAW_CURRENT, old);
    if (!(child->windowFlags & UI_WINDOW_KEPT))
        delete child;
    return code;
}

int32_t UI_WINDOW::DrawMessage(UI_MESSAGE* event, int32_t code)
{
    if (screenNumber == 0)
        return code;
    UI_WIDGET::Event(event);
    if (code == UI_CODE_DRAW_CURRENT && inputManager != nullptr)
        inputManager->SendToDevice(UI_CURSOR_DEVICE, UI_DEVICE_OFF);
    // When a top-level window is deactivated while its menu bar is current, the focus goes back to
    // the object the bar remembered. The window then comes back later with that object current
    // instead of an open menu bar.
    if (code == UI_CODE_DEACTIVATE && IsTopLevel() && Current() != nullptr &&
        (Current()->flags & UI_FLAG_SUPPORT) && Current()->previousCurrent != nullptr &&
        Current()->HasClass(UI_ID_MENU_BAR)) {
        UI_WIDGET* remembered = Current()->previousCurrent;
        Current()->previousCurrent = nullptr;
        current = remembered;
    }
    // A child window holds its screen area during the whole pass, children included. The opened
    // flag makes the release at the end match a hold that was really made.
    const bool inWindow = !IsTopLevel();
    bool opened = false;
    if (inWindow && RectsOverlap(event->rect, screenRect) && screen != nullptr) {
        screen->HoldScreen(screenNumber, screenRect.left, screenRect.top, screenRect.right, screenRect.bottom);
        opened = true;
    }
    if (status & UI_STATUS_REDRAW)
        Draw(event, code);

    // The current object gets the event as it came, and the others a weaker form: drawing as
    // current becomes normal for them, and deactivation becomes inactive drawing. The copies leave
    // the caller's event as it was.
    UI_MESSAGE forCurrent = *event;
    UI_MESSAGE forOthers = *event;
    if (code == UI_CODE_DRAW_CURRENT)
        forOthers.type = UI_CODE_DRAW_NORMAL;
    else if (code == UI_CODE_DEACTIVATE)
        forOthers.type = UI_CODE_DRAW_INACTIVE;
    // A child window asked to draw normally is not its parent's current object, so everything in
    // it, its own current child included, is shown as inactive.
    if (code == UI_CODE_DRAW_NORMAL && inWindow && (windowFlags & UI_WINDOW_IN_WINDOW))
        forCurrent.type = forOthers.type = UI_CODE_DRAW_INACTIVE;

    for (UI_NODE* node = supportList.head; node != nullptr; node = node->next) {
        UI_WIDGET* object = AsWidget(node);
        object->Event((object->status & UI_STATUS_CURRENT) ? &forCurrent : &forOthers);
    }
    // Without a current object, a window that holds windows takes its last client, the one in
    // front, while another takes its first.
    if (current == nullptr && head != nullptr) {
        current = (windowFlags & UI_WINDOW_IN_WINDOW) ? tail : head;
        Current()->status |= UI_STATUS_CURRENT;
    }
    // With multiple selection the clients' current bits are left as they are. Otherwise this pass
    // sets the bit on the current object when drawing as current, and clears it on the others it
    // redraws.
    const bool focusStays = listFlags & UI_LIST_MULTIPLE_SELECTION;
    for (UI_NODE* node = head; node != nullptr; node = node->next) {
        UI_WIDGET* object = AsWidget(node);
        if (object == current) {
            if (code == UI_CODE_DRAW_CURRENT && !focusStays)
                object->status |= UI_STATUS_CURRENT;
            // The current client is told even when it lies outside the event's rectangle, because
            // its look may depend on the change of focus. Other clients are skipped unless they
            // overlap the rectangle.
            object->Event((object->status & UI_STATUS_CURRENT) ? &forCurrent : &forOthers);
        } else if (RectsOverlap(object->screenRect, event->rect)) {
            if (!focusStays)
                object->status &= ~UI_STATUS_CURRENT;
            object->Event(&forOthers);
        }
    }
    if (opened)
        screen->ReleaseScreen(screenNumber);
    status &= ~UI_STATUS_REDRAW;
    return code;
}

int32_t UI_WINDOW::LayOutWindow(UI_MESSAGE* event, int32_t code)
{
    const bool topLevel = IsTopLevel();
    // While minimized, the icon takes over the window's three rectangles and the layout event. The
    // children are not laid out, and they keep their earlier places until the window is restored.
    if ((status & UI_STATUS_MINIMIZED) && icon != nullptr) {
        if (!topLevel) {
            UI_WIDGET::Event(event);
        } else {
            clipRect = givenRect;
            screenRect = givenRect;
        }
        icon->givenRect = givenRect;
        icon->clipRect = clipRect;
        icon->screenRect = screenRect;
        icon->Event(event);
        return code;
    }
    clipList.DeleteAll();
    // Sizes are compared in pixels, so a rectangle still given in cells is left alone. The top
    // left corner stays and the window grows right and down: with columns of 8 pixels the least
    // width is 80, so 100 to 140 becomes 100 to 179.
    if ((topLevel || (windowFlags & UI_WINDOW_IN_WINDOW)) && (status & UI_STATUS_IN_PIXELS) && screen != nullptr) {
        const int32_t leastWidth = screen->columnWidth * LEAST_WIDTH_CELLS;
        const int32_t leastHeight = screen->rowHeight + 2 * FRAME_WIDTH;
        if (givenRect.right - givenRect.left + 1 < leastWidth)
            givenRect.right = givenRect.left + leastWidth - 1;
        if (givenRect.bottom - givenRect.top + 1 < leastHeight)
            givenRect.bottom = givenRect.top + leastHeight - 1;
    }
    // The free area below is built from screenRect, so the base layout, which places the window,
    // has to come first. A maximized child window then takes its whole clip rectangle.
    UI_WIDGET::Event(event);
    if (!topLevel && (windowFlags & UI_WINDOW_IN_WINDOW) && (status & UI_STATUS_MAXIMIZED))
        screenRect = clipRect;
    clipList.InsertBefore(nullptr,
                          new UI_CLIP_RECT(screenNumber, (flags & UI_FLAG_BORDER) ? UiWindowShrunk(screenRect, 1) : screenRect));
    // Support objects are laid out before the clients, so the clients share what is left. Each
    // client that takes room is cut out before the next one is laid out, which makes the list
    // order decide their places.
    LayOutSupport(event);
    for (UI_NODE* node = head; node != nullptr; node = node->next) {
        UI_WIDGET* object = AsWidget(node);
        object->Event(event);
        if (object->flags & UI_FLAG_TAKES_ROOM)
            clipList.Cut(screenNumber, object->screenRect, topLevel ? 1 : 0);
    }
    return code;
}

void UI_WINDOW::LayOutSupport(UI_MESSAGE* event)
{
    for (UI_NODE* node = supportList.head; node != nullptr; node = node->next) {
        UI_WIDGET* object = AsWidget(node);
        object->Event(event);
        // The inside of an object that fills the window replaces the free room altogether. Cuts
        // made by support objects earlier in the list are lost, so such an object belongs ahead of
        // those that take room.
        if (object->windowFlags & UI_WINDOW_FILL_PARENT) {
            clipList.DeleteAll();
            clipList.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, UiWindowShrunk(object->screenRect, 1)));
        } else if (object->flags & UI_FLAG_TAKES_ROOM) {
            clipList.Cut(screenNumber, object->screenRect, IsTopLevel() ? 1 : 0);
        }
    }
}

int32_t UI_WINDOW::ClaimRegion(int32_t code)
{
    UI_RECT claimed = screenRect;
    // A child window claims no more than its visible part. When nothing is visible the rectangle
    // is made empty, with right below left, and the test before AssignArea skips it.
    if (!IsTopLevel() && !IntersectRects(screenRect, clipRect, claimed))
        claimed = UI_RECT{0, 0, -1, -1};
    if (Current() != nullptr)
        Current()->status |= UI_STATUS_REDRAW;
    if (screen != nullptr && claimed.left <= claimed.right)
        screen->AssignArea(screenNumber, claimed.left, claimed.top, claimed.right, claimed.bottom);
    // Child windows claim after their parent, in list order, so where two overlap the later one,
    // which is in front, ends up with the pixels. This pass goes one level down, as a child window
    // is not top level.
    if (IsTopLevel() && (windowFlags & UI_WINDOW_IN_WINDOW))
        for (UI_NODE* node = head; node != nullptr; node = node->next)
            if (AsWidget(node)->windowFlags & UI_WINDOW_IN_WINDOW)
                SendMessage(AsWidget(node), UI_CODE_CLAIM_REGION);
    return code;
}

int32_t UI_WINDOW::InitialiseChildren(UI_MESSAGE* event, int32_t code)
{
    UI_WIDGET::Event(event);
    for (UI_NODE* node = supportList.head; node != nullptr; node = node->next)
        AsWidget(node)->Event(event);
    const bool focusSelects = (listFlags & UI_LIST_FOCUS_SELECTS) && !(listFlags & UI_LIST_MULTIPLE_SELECTION);
    // Where focus selects, the selected bit goes along with the current bit, so such a list starts
    // with its current object already chosen.
    const uint16_t currentBits = focusSelects ? UI_STATUS_CURRENT | UI_STATUS_SELECTED : UI_STATUS_CURRENT;
    for (UI_NODE* node = head; node != nullptr; node = node->next) {
        UI_WIDGET* object = AsWidget(node);
        // An existing current object keeps its place. With none, the first eligible client gets
        // it: for a label that cannot be selected followed by A and B, the label is passed over, A
        // becomes current, and B then loses its bit because current is set.
        if (object != current && (current != nullptr || !Eligible(object))) {
            object->status &= ~UI_STATUS_CURRENT;
        } else {
            if (Current() != nullptr && Current() != object)
                Current()->status &= ~currentBits;
            current = object;
            object->status |= currentBits;
        }
        object->Event(event);
    }
    return code;
}

int32_t UI_WINDOW::MenuKey(int32_t code)
{
    UI_WIDGET* menuBar = nullptr;
    // The search runs from the end of the support list and stops at the first menu bar. For the
    // menu key, a system button met before that is selected instead; one that lies ahead of the
    // menu bar in the list is not reached.
    for (UI_NODE* node = supportList.tail; node != nullptr && menuBar == nullptr; node = node->previous) {
        UI_WIDGET* object = AsWidget(node);
        if (code == UI_CODE_MENU_KEY && object->HasClass(UI_ID_SYSTEM_BUTTON)) {
            SendMessage(object, UI_CODE_SELECT);
            return code;
        }
        if (object->HasClass(UI_ID_MENU_BAR) && !(status & UI_STATUS_MINIMIZED))
            menuBar = object;
    }
    if (menuBar == nullptr)
        return UI_CODE_NOT_HANDLED;
    // The menu key works as a switch. Pressed while the bar is current, it gives the focus back to
    // the remembered object, or to nothing if there is none. The cancel code can leave the menu
    // bar in the same way but does not enter it.
    if (menuBar == current) {
        if (menuBar->previousCurrent != nullptr) {
            Add(menuBar->previousCurrent);
        } else {
            menuBar->status &= ~UI_STATUS_CURRENT;
            current = nullptr;
            SendMessage(menuBar, UI_CODE_DEACTIVATE, menuBar->screenRect);
        }
    } else if (code == UI_CODE_MENU_KEY) {
        // The present focus has to be noted before Add, which replaces the current pointer.
        menuBar->previousCurrent = Current();
        Add(menuBar);
    }
    return code;
}

// Minimize, maximize and restore.
int32_t UI_WINDOW::ChangeSize(UI_MESSAGE* event, int32_t code)
{
    if (AddressedElsewhere(event) && Current() != nullptr) {
        Current()->Event(event);
        return code;
    }
    const bool maximized = status & UI_STATUS_MAXIMIZED;
    const bool minimized = status & UI_STATUS_MINIMIZED;
    const bool topLevel = IsTopLevel();
    const UI_RECT old = screenRect;
    // Minimize and maximize each act as a switch: repeating one in its own state restores the
    // window from restoreRegion. Going straight from minimized to maximized, or back, is refused,
    // so restoreRegion holds the normal rectangle and is not overwritten by a temporary one.
    if ((code == UI_CODE_RESTORE && (maximized || minimized)) || (code == UI_CODE_MINIMIZE && minimized) ||
        (code == UI_CODE_MAXIMIZE && maximized)) {
        givenRect = restoreRegion;
        status &= ~(UI_STATUS_MAXIMIZED | UI_STATUS_MINIMIZED);
    } else if (code == UI_CODE_MAXIMIZE && !minimized) {
        restoreRegion = givenRect;
        // The maximized rectangle starts two pixels less than one cell row down: with rows of 20
        // pixels, top is 18. For a child the numbers count from its parent's free room, and
        // LayOutWindow replaces the result by the clip rectangle when the child is a window within
        // a window.
        const int32_t top = CellHeight() - 2;
        if (topLevel && screen != nullptr)
            givenRect = UI_RECT{0, top, screen->width - 1, screen->height - 1};
        else if (parent != nullptr)
            givenRect = UI_RECT{0, top, parent->givenRect.right - parent->givenRect.left,
                                parent->givenRect.bottom - parent->givenRect.top};
        status |= UI_STATUS_MAXIMIZED;
    } else if (code == UI_CODE_MINIMIZE && !maximized) {
        restoreRegion = givenRect;
        if (icon != nullptr) {
            // The icon's place is taken in the coordinates givenRect uses: screen pixels at top
            // level, an offset within the parent for a child.
            givenRect = topLevel ? icon->screenRect : icon->givenRect;
        } else {
            const int32_t side = screen != nullptr ? screen->rowHeight - screen->spaceAbove - screen->spaceBelow : 0;
            givenRect.right = givenRect.left + CellWidth() * LEAST_WIDTH_CELLS - 1;
            givenRect.bottom = givenRect.top + side + 5;
        }
        status |= UI_STATUS_MINIMIZED;
    } else {
        return UI_CODE_NOT_HANDLED;
    }
    // Layout has to come before the repaint, which compares the old rectangle with the new
    // screenRect to see which places must be drawn.
    SendMessage(this, UI_CODE_LAYOUT);
    HideCursorAndPointer();
    RepaintAfterChange(old, false);
    return code;
}

void UI_WINDOW::RepaintAfterChange(const UI_RECT& old, bool dragged)
{
    if (IsTopLevel()) {
        if (screen != nullptr && desktop != nullptr) {
            // The screen first goes back to the desktop, then the windows claim their parts from
            // the last to the first. The desktop's first window is in front, so it claims last and
            // wins where windows overlap. The background fill then reaches just the part of the
            // old place that no window owns.
            screen->AssignArea(desktop->screenNumber, 0, 0, screen->width - 1, screen->height - 1);
            for (UI_NODE* node = desktop->tail; node != nullptr; node = node->previous)
                SendMessage(AsWidget(node), UI_CODE_CLAIM_REGION);
            desktop->FillBackground(old);
        }
        SendMessage(this, UI_CODE_DRAW_CURRENT, screenRect);
        if (desktop != nullptr)
            for (UI_NODE* node = desktop->tail; node != nullptr; node = node->previous)
                if (node != this && RectsOverlap(AsWidget(node)->screenRect, old))
                    SendMessage(AsWidget(node), UI_CODE_DRAW_INACTIVE, old);
        return;
    }
    if (parent == nullptr)
        return;
    if (windowFlags & UI_WINDOW_IN_WINDOW)
        SendMessage(parent, UI_CODE_CLAIM_REGION);
    // When the old and new places overlap, one draw over their union covers both, and the redraw
    // bit makes the window paint itself in that pass.
    if (RectsOverlap(old, screenRect)) {
        status |= UI_STATUS_REDRAW;
        SendMessage(parent, UI_CODE_DRAW_CURRENT, Union(old, screenRect));
    } else if (!dragged) {
        // Minimized to an icon elsewhere: both places are drawn.
        SendMessage(parent, UI_CODE_DRAW_CURRENT, Union(old, screenRect));
    } else {
        SendMessage(parent, UI_CODE_DRAW_CURRENT, (parent->windowFlags & UI_WINDOW_IN_WINDOW) ? clipRect : old);
    }
}

int32_t UI_WINDOW::MoveOrSize(UI_MESSAGE* event, int32_t code)
{
    if (AddressedElsewhere(event) && Current() != nullptr) {
        Current()->Event(event);
        return code;
    }
    // A refused move or size still answers its code, so the request counts as handled and is not
    // tried elsewhere. A minimized window may be moved even when its normal form is fixed, but it
    // cannot be sized.
    if (code == UI_CODE_MOVE &&
        ((status & UI_STATUS_MAXIMIZED) || ((windowFlags & UI_WINDOW_NO_MOVE) && !(status & UI_STATUS_MINIMIZED))))
        return code;
    if (code == UI_CODE_SIZE && ((status & UI_STATUS_MINIMIZED) || (windowFlags & UI_WINDOW_NO_SIZE)))
        return code;
    UI_MESSAGE start = *event;
    // DragFrame reads edge bits out of code. When the command was mapped from another event, such
    // as a key, that field means something else, so it is cleared and sizing falls back to the
    // right and bottom edges.
    if (code != start.type) {
        start.type = code;
        start.code = 0;
    }
    DragFrame(&start);
    return code;
}

int32_t UI_WINDOW::Scroll(UI_MESSAGE* event, int32_t code)
{
    UI_WIDGET* now = Current();
    if (now == nullptr || head == nullptr)
        return UI_CODE_NOT_HANDLED;
    // The visible part of the client room: the first free area, cut down to what the window may
    // show.
    UI_RECT area = clipList.First() != nullptr ? clipList.First()->region : screenRect;
    area = UI_RECT{std::max(area.left, clipRect.left), std::max(area.top, clipRect.top),
                   std::min(area.right, clipRect.right), std::min(area.bottom, clipRect.bottom)};
    int32_t dx = 0;
    int32_t dy = 0;
    // The distance is the summed height of the objects from the current one back to the first that
    // fits. With the area ending at 99 and rows at 100 to 109 and 110 to 119, the last being
    // current, dy is -10 - 10 = -20, which brings its bottom to 99. This relies on the list order
    // following the order on screen.
    if (code == UI_CODE_SHOW_CURRENT_VERTICAL) {
        if (now->screenRect.bottom > area.bottom) {
            for (UI_NODE* n = now; n != nullptr && AsWidget(n)->screenRect.bottom > area.bottom; n = n->previous)
                dy += AsWidget(n)->screenRect.top - AsWidget(n)->screenRect.bottom - 1;
        } else if (now->screenRect.top < area.top) {
            for (UI_NODE* n = now; n != nullptr && AsWidget(n)->screenRect.top < area.top; n = n->next)
                dy += AsWidget(n)->screenRect.bottom - AsWidget(n)->screenRect.top + 1;
        }
    } else if (code == UI_CODE_SHOW_CURRENT_HORIZONTAL) {
        // Each column (objects sharing an edge) counts once.
        if (now->screenRect.right > area.right) {
            // A starting value that no real edge has, so the first column is counted.
            int32_t counted = INT32_MIN;
            for (UI_NODE* n = now; n != nullptr && AsWidget(n)->screenRect.right > area.right; n = n->previous) {
                const UI_RECT& r = AsWidget(n)->screenRect;
                if (r.right != counted)
                    dx += r.left - r.right - 1;
                counted = r.right;
            }
        } else if (now->screenRect.left < area.left) {
            int32_t counted = INT32_MIN;
            for (UI_NODE* n = now; n != nullptr && AsWidget(n)->screenRect.left < area.left; n = n->next) {
                const UI_RECT& r = AsWidget(n)->screenRect;
                if (r.left != counted)
                    dx += r.right - r.left + 1;
                counted = r.left;
            }
        }
    } else {
        // The bar handles the event first, and the distance is read from the event after that. It
        // is negated because scrolling forward moves the objects back: a value of 10 shifts them
        // by -10.
        UI_WIDGET* bar = code == UI_CODE_SCROLL_HORIZONTAL ? horizontalScroll : verticalScroll;
        if (bar != nullptr)
            bar->Event(event);
        (code == UI_CODE_SCROLL_HORIZONTAL ? dx : dy) = -event->data[4];
    }
    // Never past the first object's edge, nor the last object's: sideways
    // the last object's left edge may reach the area's; downwards the last
    // object's bottom stops at the area's bottom, so that a list scrolled to
    // its end still fills its area (one shorter than its area does not move).
    const UI_RECT& first = First()->screenRect;
    const UI_RECT& last = Last()->screenRect;
    dx = std::max(std::min(dx, area.left - first.left), area.left - last.left);
    const int32_t highest = area.top - first.top;
    // With an area of 0 to 99, a first top of 0 and a last bottom of 149, a request for -80 is
    // held to -50. If the last bottom is 59, both limits are 0 and nothing moves.
    dy = std::max(std::min(dy, highest), std::min(area.bottom - last.bottom, highest));
    // Unmoved content is reported as not handled, so the caller can tell that the end was reached.
    if (dx == 0 && dy == 0)
        return UI_CODE_NOT_HANDLED;
    // Objects that take room, being placed by layout, stay put. The others have both rectangles
    // moved, so the next layout keeps the scrolled position instead of jumping back.
    for (UI_NODE* node = head; node != nullptr; node = node->next) {
        UI_WIDGET* object = AsWidget(node);
        if (object->flags & UI_FLAG_TAKES_ROOM)
            continue;
        object->screenRect = UI_RECT{object->screenRect.left + dx, object->screenRect.top + dy,
                                     object->screenRect.right + dx, object->screenRect.bottom + dy};
        object->givenRect = UI_RECT{object->givenRect.left + dx, object->givenRect.top + dy,
                                    object->givenRect.right + dx, object->givenRect.bottom + dy};
    }
    if (status & UI_STATUS_APPLYING)
        return code;
    const int32_t width = area.right - area.left + 1;
    const int32_t height = area.bottom - area.top + 1;
    const bool onScreen = screen != nullptr && screenRect.left >= 0 && screenRect.top >= 0 &&
                          screenRect.right < screen->width && screenRect.bottom < screen->height;
    UI_RECT strip = area;
    // Shifting pixels works for a window wholly on the display, moved along one axis by less than
    // the area's size. In other cases strip stays the whole area and everything is drawn again.
    if (onScreen && (dx == 0 || dy == 0) && std::abs(dx) < width && std::abs(dy) < height) {
        // Keep what stays visible and draw only the strip it uncovers.
        UI_RECT kept = area;
        if (dy < 0)
            kept.top -= dy, strip.top = area.bottom + dy + 1;
        else if (dy > 0)
            kept.bottom -= dy, strip.bottom = area.top + dy - 1;
        if (dx < 0)
            kept.left -= dx, strip.left = area.right + dx + 1;
        else if (dx > 0)
            kept.right -= dx, strip.right = area.left + dx - 1;
        screen->ShiftArea(kept, kept.left + dx, kept.top + dy, screenNumber);
    }
    SendMessage(this, UI_CODE_DRAW_CURRENT, strip);
    return code;
}

int32_t UI_WINDOW::Help(UI_MESSAGE* event, int32_t code)
{
    // The innermost object is asked first. A child window without a help topic passes the request
    // back, so it climbs until a window has a topic or the top level is reached, which shows its
    // help even for topic 0.
    if (Current() != nullptr && Current()->Event(event) != UI_CODE_NOT_HANDLED)
        return code;
    if (!IsTopLevel() && helpTopic == 0)
        return UI_CODE_NOT_HANDLED;
    if (helpSystem != nullptr)
        helpSystem->DisplayHelp(desktop, helpTopic);
    return code;
}

int32_t UI_WINDOW::MoveFocus(UI_MESSAGE* event, int32_t code)
{
    if (code == UI_CODE_NEXT_CHILD_WINDOW && !(IsTopLevel() && (windowFlags & UI_WINDOW_IN_WINDOW)))
        return UI_CODE_NOT_HANDLED;
    const bool backwards = code == UI_CODE_PREVIOUS_FIELD;
    UI_WIDGET* now = Current();
    if (now == nullptr) {
        Add(backwards ? Last() : First());
        return UI_CODE_NOT_HANDLED;
    }
    // The current child has the first chance, so a nested window moves the focus among its own
    // objects until it answers that it cannot.
    if (now->Event(event) != UI_CODE_NOT_HANDLED)
        return code;
    // The search below ends when it comes back to its starting object. A support object is not in
    // the client list, so starting from one could go round without meeting it again.
    if (now->flags & UI_FLAG_SUPPORT)
        return UI_CODE_NOT_HANDLED;
    UI_NODE* n = now;
    for (;;) {
        n = backwards ? n->previous : n->next;
        if (n == nullptr) {
            if (listFlags & UI_LIST_NO_WRAP)
                return UI_CODE_NOT_HANDLED;
            n = backwards ? tail : head;
        }
        if (n == now)
            return UI_CODE_NOT_HANDLED;
        if (Eligible(AsWidget(n)))
            break;
    }
    // The direction bits are set just for the length of Add, so that handlers called from it can
    // tell which way the focus came. They have to be cleared again afterwards.
    const uint16_t moving = backwards ? UI_LIST_MOVING_BACKWARD : UI_LIST_MOVING_FORWARD;
    listFlags |= moving;
    Add(AsWidget(n));
    listFlags &= ~moving;
    return code;
}

int32_t UI_WINDOW::FocusEnd(UI_MESSAGE* event, int32_t code)
{
    if (Current() != nullptr) {
        const int32_t answer = Current()->Event(event);
        if (answer != UI_CODE_NOT_HANDLED)
            return answer;
    }
    const bool fromStart = code == UI_CODE_FIRST_FIELD;
    UI_NODE* n = fromStart ? head : tail;
    while (n != nullptr && !Eligible(AsWidget(n)))
        n = fromStart ? n->next : n->previous;
    if (n != nullptr) {
        // Going to the first field counts as moving backward and going to the last as moving
        // forward, as if the focus had travelled there step by step.
        const uint16_t moving = fromStart ? UI_LIST_MOVING_BACKWARD : UI_LIST_MOVING_FORWARD;
        listFlags |= moving;
        Add(AsWidget(n));
        listFlags &= ~moving;
    }
    return code;
}

// A hot key: the support objects first, then the client objects.
int32_t UI_WINDOW::HotKeyEvent(UI_MESSAGE* event)
{
    int32_t key;
    // In a window with letter hot keys a plain key stands for itself, by its low byte. With Alt
    // the key goes through the hot-key table instead.
    if ((windowFlags & UI_WINDOW_LETTER_HOT_KEYS) && !(event->keyData.shifts & UI_SHIFT_ALT))
        key = event->keyData.keyValue & 0xFF;
    else
        key = LookUpEvent(hotKeyTable, event, UI_ID_WIDGET, UI_ID_WIDGET, UI_ID_WIDGET, UI_ID_WIDGET, UI_ID_WIDGET);
    // The lookup gives back the event's own type when no record matches.
    if (key == UI_KEY_EVENT)
        return UI_CODE_NOT_HANDLED;   // the table has no hot key for it
    // HotKeyFromText stores hot keys in lower case, so a capital is folded before the comparison:
    // 'F' finds an object with 'f'.
    if (key >= 'A' && key <= 'Z')
        key += 'a' - 'A';
    for (UI_NODE_LIST* list : {&supportList, static_cast<UI_NODE_LIST*>(this)}) {
        const bool support = list == &supportList;
        for (UI_NODE* node = list->head; node != nullptr; node = node->next) {
            UI_WIDGET* object = AsWidget(node);
            // An object that takes every hot key is given the event itself, and the search goes on
            // if it declines. When it accepts it becomes current and remembers the earlier focus;
            // a support object does so without the drawing Add would cause.
            if (object->hotKey == UI_HOTKEY_ANY) {
                if ((status & UI_STATUS_MINIMIZED) || object->Event(event) == UI_CODE_NOT_HANDLED)
                    continue;
                if (object != current) {
                    object->previousCurrent = Current();
                    if (support)
                        MakeCurrentDirectly(object);
                    else
                        Add(object);
                }
                return UI_KEY_EVENT;
            }
            // A client barred from being current cannot be reached by hot key, but a support
            // object with the same bit can, since it is not made current here. If two objects
            // share a key, the first one found takes it.
            if (object->hotKey != key || (object->flags & UI_FLAG_NOT_SELECTABLE) ||
                (!support && (object->windowFlags & UI_WINDOW_NEVER_CURRENT)))
                continue;
            if (!support)
                Add(object);
            // A button or icon is pressed by its hot key, and the answer is its own. Other objects
            // just receive the focus if they are clients.
            if (!object->HasClass(UI_ID_BUTTON) && !object->HasClass(UI_ID_ICON))
                return UI_KEY_EVENT;
            UI_MESSAGE select(UI_CODE_SELECT);
            return object->Event(&select);
        }
    }
    return UI_CODE_NOT_HANDLED;
}

// The current pointer of the client list set without the redraw of Add.
void UI_WINDOW::MakeCurrentDirectly(UI_WIDGET* object)
{
    if (Current() != nullptr && Current() != object)
        Current()->status &= ~UI_STATUS_CURRENT;
    current = object;
    object->status |= UI_STATUS_CURRENT;
}

int32_t UI_WINDOW::MouseEvent(UI_MESSAGE* event, int32_t code)
{
    const UI_POINT& p = event->point;
    // A point outside the window still goes to the current object, so that an action begun inside,
    // such as a drag, can go on there.
    if (!PointInside(screenRect, p)) {
        if (Current() != nullptr)
            return Current()->Event(event);
        NormalPointer();
        return UI_CODE_NOT_HANDLED;
    }
    // The pointer has left the holder; a frame (filling the window) holds
    // the pointer while it is outside its own region.
    const bool holderFills = mouseHolder != nullptr && (mouseHolder->windowFlags & UI_WINDOW_FILL_PARENT);
    // One comparison covers both kinds of holder. An ordinary holder is left when the point is not
    // inside it, false == false. A frame is left when the point enters its inner region, true ==
    // true.
    if (mouseHolder != nullptr && PointInside(mouseHolder->screenRect, p) == holderFills) {
        if (!(status & UI_STATUS_MOUSE_ANYWAY))
            mouseHolder->Event(event);
        mouseHolder = nullptr;
    }
    // The current object hears of a release elsewhere, so it can end what the press began. If it
    // was current just for the press, the pointer goes back to the client whose current bit is
    // still set, or to null.
    if (code == UI_CODE_RELEASE && Current() != nullptr && !PointInside(Current()->screenRect, p)) {
        UI_WIDGET* was = Current();
        was->Event(event);
        if (was->windowFlags & UI_WINDOW_NEVER_CURRENT) {
            UI_WIDGET* marked = First();
            while (marked != nullptr && !(marked->status & UI_STATUS_CURRENT))
                marked = AsWidget(marked->next);
            current = marked;
        }
    }
    const bool held = (event->code & MOUSE_BUTTONS_DOWN) && !(event->code & MOUSE_BUTTONS_CHANGED);
    // While a button is held, raw mouse events stay with the current object even above its
    // neighbours. Lists that choose while dragging are the exception, as they have to find the
    // object under the pointer.
    if (event->type == UI_MOUSE_EVENT && held && Current() != nullptr &&
        !(code == UI_CODE_DRAG && (listFlags & UI_LIST_DRAG_CHOOSES)))
        return Current()->Event(event);

    // The object under the pointer: support objects first, then the client
    // objects from the top (the last drawn) down.
    auto under = [&](UI_WIDGET* object) {
        // Objects that cannot be selected are passed over unless the window's status asks for
        // mouse events regardless. A frame that fills the window is hit outside its own rectangle,
        // which describes the inside of the window.
        if ((object->flags & UI_FLAG_NOT_SELECTABLE) && !(status & UI_STATUS_MOUSE_ANYWAY))
            return false;
        if (object->windowFlags & UI_WINDOW_FILL_PARENT)
            return !PointInside(object->screenRect, p);
        return PointInside(object->screenRect, p);
    };
    UI_WIDGET* found = nullptr;
    for (UI_NODE* node = supportList.head; node != nullptr && found == nullptr; node = node->next)
        if (under(AsWidget(node)))
            found = AsWidget(node);
    for (UI_NODE* node = tail; node != nullptr && found == nullptr; node = node->previous)
        if (under(AsWidget(node)))
            found = AsWidget(node);
    // Nothing lies under the pointer, so the window handles the event itself with the base
    // handler.
    if (found == nullptr) {
        status &= ~UI_STATUS_POINTER_OVER;
        NormalPointer();
        UI_WIDGET::Event(event);
        return code;
    }
    const bool support = found->flags & UI_FLAG_SUPPORT;
    // A minimized window lets the mouse reach its support buttons and nothing else.
    if ((status & UI_STATUS_MINIMIZED) && !(support && found->HasClass(UI_ID_BUTTON)))
        return UI_CODE_NOT_HANDLED;
    // A press on an eligible object moves the focus through Add. A client that may not be current
    // is made so by the pointer alone, leaving the status bits as they are; the bits are what lets
    // the release find the real focus again.
    if (code == UI_CODE_PRESS || (code == UI_CODE_DRAG && (listFlags & UI_LIST_DRAG_CHOOSES))) {
        if (Eligible(found)) {
            if (support)
                found->previousCurrent = Current();
            Add(found);
        } else if (!support && code == UI_CODE_PRESS) {
            current = found;
        }
    } else if (code == UI_CODE_RELEASE && !support && !Eligible(found)) {
        UI_WIDGET* marked = First();
        while (marked != nullptr && !(marked->status & UI_STATUS_CURRENT))
            marked = AsWidget(marked->next);
        current = marked;
    }
    // A support object stays the holder until the pointer leaves it, when it gets one more event
    // from the check near the top. The event itself is passed on after the focus has changed.
    if (support && code != UI_CODE_POINTER_MOVE)
        mouseHolder = found;
    found->Event(event);
    return code;
}

// ---------------------------------------------------------------------------
// The move-and-size loop

void UI_WINDOW::DragFrame(UI_MESSAGE* event)
{
    if (screen == nullptr || inputManager == nullptr)
        return;
    const bool topLevel = IsTopLevel();
    // A child that takes room is placed by its parent's layout, so dragging it would have no
    // lasting effect.
    if (!topLevel && (flags & UI_FLAG_TAKES_ROOM))
        return;
    const bool isIcon = HasClass(UI_ID_ICON);
    const bool sizing = event->type == UI_CODE_SIZE && !isIcon;
    int32_t mask = EDGES_ALL;
    if (sizing)
        mask = (event->code & EDGES_ALL) != 0 ? (event->code & EDGES_ALL) : (UI_WINDOW_EDGE_RIGHT | UI_WINDOW_EDGE_BOTTOM);
    // A row window keeps its height. If the top or bottom edge was the one grabbed, the mask
    // becomes 0 and the loop is not entered.
    if (sizing && HasClass(UI_ID_ROW_WINDOW))
        mask &= ~(UI_WINDOW_EDGE_TOP | UI_WINDOW_EDGE_BOTTOM);
    if (mask == 0)
        return;
    const UI_RECT bounds = topLevel ? UI_RECT{0, 0, screen->width - 1, screen->height - 1} : clipRect;
    const bool list = HasClass(UI_ID_LIST);
    const int32_t leastHeight = (topLevel || !list) ? screen->rowHeight + 2 * FRAME_WIDTH
                                                    : screen->rowHeight - screen->spaceAbove - screen->spaceBelow;
    const int32_t leastWidth = (list || HasClass(UI_ID_SCROLL_BAR) || HasClass(UI_ID_ROW_LAYOUT))
                                   ? LEAST_CHILD_WIDTH_CELLS * screen->columnWidth
                                   : LEAST_WIDTH_CELLS * screen->columnWidth;

    const UI_COLOUR_ENTRY* frameColours = &UI_FG_DISPLAY::frameColours;
    const UI_RECT start = screenRect;
    UI_RECT frame = start;
    // Exclusive-or drawing undoes itself when repeated. The frame drawn here is taken away by the
    // same call after the loop, so each way out of the loop has to reach that call with frame at
    // its last drawn place.
    screen->DrawBox(UI_ALL_SCREENS, frame.left, frame.top, frame.right, frame.bottom, frameColours, 1, 0,
                    FG_MODE_XOR, nullptr);
    UI_POINT origin = event->point;
    UI_POINT pointer = origin;
    bool sawPointer = false;
    int32_t dx = 0;
    int32_t dy = 0;
    // Cancel is the starting assumption, so a loop that ends because no input can arrive changes
    // nothing.
    int32_t ending = UI_CODE_CANCEL;
    for (;;) {
        UI_MESSAGE next;
        if (inputManager->Get(&next, 0) != 0)
            break;   // no device could end the loop: as Esc
        const int32_t code = MapEvent(&next, UI_ID_WIDGET);
        const int32_t oldDx = dx;
        const int32_t oldDy = dy;
        // Offsets are measured from origin to the present pointer, not added up, so missed pointer
        // events do no harm. A press sets a new origin. Clamping to the bounds keeps the pointer's
        // side of the reckoning on the display or inside the parent's room.
        if (code == UI_CODE_PRESS || code == UI_CODE_DRAG) {
            if (code == UI_CODE_PRESS)
                origin = next.point;
            pointer = UI_POINT{std::clamp(next.point.column, bounds.left, std::max(bounds.left, bounds.right)),
                               std::clamp(next.point.line, bounds.top, std::max(bounds.top, bounds.bottom))};
            dx = pointer.column - origin.column;
            dy = pointer.line - origin.line;
            sawPointer = true;
        } else if (code == UI_CODE_UP || code == UI_CODE_DOWN || code == UI_CODE_LEFT || code == UI_CODE_RIGHT) {
            // Arrow keys add one cell to the running offset.
            if (code == UI_CODE_UP)
                dy -= screen->rowHeight;
            else if (code == UI_CODE_DOWN)
                dy += screen->rowHeight;
            else if (code == UI_CODE_LEFT)
                dx -= screen->columnWidth;
            else
                dx += screen->columnWidth;
            const UI_RECT moved{start.left + dx, start.top + dy, start.right + dx, start.bottom + dy};
            if (!RectsOverlap(moved, bounds)) {   // wholly outside: taken back
                dx = oldDx;
                dy = oldDy;
            }
        } else if (next.type >= UI_FIRST_PROGRAM_EVENT) {
            if (desktop != nullptr)
                desktop->Event(&next);
        }
        // Each edge in the mask is its starting value plus the whole offset, and the others stay.
        // For a start of 10 to 50 with the right edge moving and dx = 5, the frame becomes 10 to
        // 55.
        UI_RECT moved = frame;
        if (mask & UI_WINDOW_EDGE_LEFT)
            moved.left = start.left + dx;
        if (mask & UI_WINDOW_EDGE_RIGHT)
            moved.right = start.right + dx;
        if (mask & UI_WINDOW_EDGE_TOP)
            moved.top = start.top + dy;
        if (mask & UI_WINDOW_EDGE_BOTTOM)
            moved.bottom = start.bottom + dy;
        // A frame that would get too small keeps its last accepted edges on that axis, while the
        // other axis can still follow the pointer.
        if (sizing && !(status & UI_STATUS_MINIMIZED)) {
            if (moved.right - moved.left + 1 < leastWidth)
                moved.left = frame.left, moved.right = frame.right;
            if (moved.bottom - moved.top + 1 < leastHeight)
                moved.top = frame.top, moved.bottom = frame.bottom;
        }
        if (moved.left != frame.left || moved.top != frame.top || moved.right != frame.right ||
            moved.bottom != frame.bottom) {
            screen->XorFrame(frame, moved, UI_ALL_SCREENS);
            frame = moved;
        }
        if (code == UI_CODE_RELEASE || code == UI_CODE_SELECT || code == UI_CODE_CANCEL) {
            ending = code;
            break;
        }
    }
    screen->DrawBox(UI_ALL_SCREENS, frame.left, frame.top, frame.right, frame.bottom, frameColours, 1, 0,
                    FG_MODE_XOR, nullptr);
    const bool changed = frame.left != start.left || frame.top != start.top || frame.right != start.right ||
                         frame.bottom != start.bottom;
    if (ending != UI_CODE_CANCEL && changed) {
        // The differences are added because givenRect of a child counts from the parent's room,
        // while frame is in screen pixels. A child given at 10 and shown at 110, dragged to 130,
        // gets 30.
        givenRect.left += frame.left - start.left;
        givenRect.top += frame.top - start.top;
        givenRect.right += frame.right - start.right;
        givenRect.bottom += frame.bottom - start.bottom;
        SendMessage(this, UI_CODE_LAYOUT);
        // While the bit is set, Add and Scroll update their state without drawing, as the repaint
        // here covers it. The earlier state is remembered, so an outer operation that had set the
        // bit keeps it.
        const bool applying = status & UI_STATUS_APPLYING;
        status |= UI_STATUS_APPLYING;
        RepaintAfterChange(start, true);
        if (!applying)
            status &= ~UI_STATUS_APPLYING;
    }
    // A pointer move is queued at the last pointer place, so the object now under it can react. A
    // drag done by keys alone queues nothing.
    if (sawPointer) {
        UI_MESSAGE moved(UI_CODE_POINTER_MOVE);
        moved.point = pointer;
        inputManager->Put(&moved, UI_PUT_AT_TAIL);
    }
}
