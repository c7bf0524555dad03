// UI_POPUP_MENU.cpp: the pop-up menu and the menu item: construction,
// requests, the pop-up's layout and keys, the item's choosing and the moves
// between menus, and the item's drawing.
#include "widgets/UI_POPUP_MENU.h"

#include <algorithm>

#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/WindowMessages.h"

namespace {

// Runs pop-up menus and the items in them. A pop-up is open while it is in the desktop's list; it
// stacks its items on layout, moves the mark with Up and Down, and turns a letter into a select
// message for an item. The item's Choose then opens a sub-menu, runs the button's action and
// closes the menus, steps out of a sub-menu, or queues a move for the menu bar. Parent pointers
// from a sub-menu to its item and from the item to its pop-up tell Choose at which level it is.
// The two UI_EntryMenu functions let bar titles and items share the forwarding to the pop-up each
// one holds.
constexpr uint16_t POPUP_LIST_FLAGS = UI_LIST_DRAG_CHOOSES;
constexpr int32_t ITEM_INSET = 4;        // pixels from the item's left to its tick
constexpr int32_t SUBMENU_OVERLAP = 8;   // a sub-menu's left is this far inside its item
constexpr int32_t ARROW_INSET = 8;       // the sub-menu arrow from the item's right edge

constexpr int32_t TICK_WIDTH = 9;
constexpr int32_t TICK_HEIGHT = 10;
constexpr int32_t ARROW_WIDTH = 5;
constexpr int32_t ARROW_HEIGHT = 9;
constexpr uint8_t UI_POPUP_MENU_O = 0xFF;
constexpr uint8_t UI_POPUP_MENU_X = 1;

// A tick: a stroke from the lower left rising to the upper right.
const uint8_t TICK[TICK_WIDTH * TICK_HEIGHT] = {
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_X,
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_X,
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O,
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
};

// A solid triangle pointing right.
const uint8_t SUBMENU_ARROW[ARROW_WIDTH * ARROW_HEIGHT] = {
    UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
    UI_POPUP_MENU_X, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O, UI_POPUP_MENU_O,
};

// The system bits in the order in which the first present decides, with the
// number identifier and the command each gives (0: none).
struct SystemItem {
    uint16_t bit;
    uint16_t number;
    // With 0 the search for a command passes over the entry, so the item keeps the value it had.
    int32_t command;
};
// The order is a rule: an item with both UI_ITEM_MOVE and UI_ITEM_CLOSE gets the number and the
// command of the move.
constexpr SystemItem SYSTEM_ITEMS[] = {
    {UI_ITEM_RESTORE, UI_NUMBER_RESTORE, UI_CODE_RESTORE},
    {UI_ITEM_MOVE, UI_NUMBER_MOVE, UI_CODE_MOVE},
    {UI_ITEM_SIZE, UI_NUMBER_SIZE, UI_CODE_SIZE},
    {UI_ITEM_MINIMIZE, UI_NUMBER_MINIMIZE, UI_CODE_MINIMIZE},
    {UI_ITEM_MAXIMIZE, UI_NUMBER_MAXIMIZE, UI_CODE_MAXIMIZE},
    {UI_ITEM_CLOSE, UI_NUMBER_CLOSE, UI_CODE_CLOSE},
    {UI_ITEM_SYSTEM, UI_NUMBER_SYSTEM, 0},
};

// The whole row with its spacing, unlike the line height below. It also serves as the horizontal
// room beside an item's text.
int32_t UiPopupMenuCellHeight()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->rowHeight : 1;
}

int32_t UiPopupMenuLineHeight()
{
    const UI_SCREEN* s = UI_WIDGET::screen;
    return s != nullptr ? s->rowHeight - s->spaceAbove - s->spaceBelow : 1;
}

// Either bit rules an object out: the object's own flag or the window flag.
bool Choosable(const UI_WIDGET* object)
{
    return !(object->flags & UI_FLAG_NOT_SELECTABLE) && !(object->windowFlags & UI_WINDOW_NEVER_CURRENT);
}

} // namespace

// Compares the low byte of the key value, with capitals made small, to each item's hotKey: 'F'
// (0x46) is looked up as 'f' (0x66), so a letter stored as a capital is never matched. When two
// items share a key, the first one that can be chosen gets it.
int32_t UI_ChooseItemByHotKey(UI_WINDOW& menu, const UI_MESSAGE* event)
{
    int32_t key = event->keyData.keyValue & 0xFF;
    if (key == 0 || key == 0xFF)
        return UI_CODE_NO_HOT_KEY;   // no character, or the character -1
    if (key >= 'A' && key <= 'Z')
        key += 'a' - 'A';
    for (UI_WIDGET* item = menu.First(); item != nullptr; item = AsWidget(item->next)) {
        if (item->hotKey != key || (item->flags & UI_FLAG_NOT_SELECTABLE))
            continue;
        // Add on an item already in the menu makes it the current one, so the mark is on the item
        // before it acts.
        menu.Add(item);
        UI_MESSAGE select(UI_CODE_SELECT);
        return item->Event(&select);
    }
    return UI_CODE_NO_HOT_KEY;
}

// Returns true when the request is dealt with here and *answer holds the result; on false *answer
// is untouched and the caller goes on to its button part.
bool UI_EntryMenuQuery(UI_BUTTON& entry, UI_POPUP_MENU& menu, int32_t request, void* data, uint16_t objectID,
                       void** answer)
{
    switch (request) {
    case UI_QUERY_FIND_NUMBER:
    case UI_QUERY_FIND_NAME:
        *answer = entry.UI_WIDGET::Query(request, data, objectID);
        // The entry goes before its menu, so it is the one found when both match. The menu gets
        // objectID 0 to use its own class.
        if (*answer == nullptr)
            *answer = menu.Query(request, data, 0);
        return true;
    case 0x80:
    case 0x81:
        // The class name in the call matters: a virtual call would land in the entry's own Query,
        // which calls this function again without end. Both answers are dropped and data is
        // returned.
        entry.UI_BUTTON::Query(request, data, objectID);
        menu.Query(request, data, 0);
        *answer = data;
        return true;
    default:
        return false;
    }
}

// Follows the same contract as UI_EntryMenuQuery: true means that the caller returns *answer at
// once.
bool UI_EntryMenuEvent(UI_BUTTON& entry, UI_POPUP_MENU& menu, UI_MESSAGE* event, int32_t code, int32_t* answer)
{
    switch (code) {
    case UI_CODE_SCREEN_CHANGED:
        *answer = entry.UI_BUTTON::Event(event);
        // A closed pop-up is not in the desktop's list, so the entry passes the display change on
        // to it.
        menu.Event(event);
        return true;
    case UI_CODE_ADD_OBJECT:
    case UI_CODE_REMOVE_OBJECT:
        // An object added to or removed from an entry belongs to its pop-up; the button part does
        // not see the message.
        menu.Event(event);
        *answer = code;
        return true;
    default:
        return false;
    }
}

// Closes from the front and stops at the first window that is not modal, so modal windows behind
// that one stay. The loop relies on each message taking the front window away. Without a desktop
// it does nothing.
void UI_CloseTemporaryWindows()
{
    UI_DESKTOP* d = UI_WIDGET::desktop;
    while (d != nullptr && d->First() != nullptr && (d->First()->windowFlags & UI_WINDOW_MODAL)) {
        UI_MESSAGE close(UI_CODE_CLOSE_TEMPORARY);
        d->Event(&close);
    }
}

// ---------------------------------------------------------------------------
// Pop-up menu

UI_POPUP_MENU::UI_POPUP_MENU(int32_t left, int32_t top, uint16_t menuListFlags, uint16_t objectFlags,
                             uint16_t objectWindowFlags)
    : UI_WINDOW(left, top, 0, 0, objectFlags, objectWindowFlags)
{
    // The initialise request only adds bits to listFlags, so the caller's bits set here survive
    // it.
    listFlags |= menuListFlags;
    UI_POPUP_MENU::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_POPUP_MENU);
    // Both ends are inclusive, so this is one pixel; the real size comes from LayOutItems.
    givenRect = screenRect = UI_RECT{left, top, left, top};
    status |= UI_STATUS_IN_PIXELS;   // placed in pixels by its owner
}

UI_POPUP_MENU::~UI_POPUP_MENU()
{
    // Done while the object is still whole, so the desktop's list keeps no link to a destroyed
    // menu.
    if (IsOpen())
        desktop->Remove(this);
}

void* UI_POPUP_MENU::Query(int32_t request, void* data, uint16_t objectID)
{
    if (request != UI_QUERY_INITIALISE)
        return UI_WINDOW::Query(request, data, objectID);
    SetClassChain({UI_ID_POPUP_MENU, UI_ID_MENU, UI_ID_WINDOW});
    listFlags |= POPUP_LIST_FLAGS;
    font = UI_FONT_WINDOW;
    return data;
}

bool UI_POPUP_MENU::IsOpen() const
{
    // Being in the desktop's list is the whole open state. There is no flag beside it to keep in
    // step, but each test walks the list.
    return desktop != nullptr && desktop->PositionOf(this) >= 0;
}

void UI_POPUP_MENU::Open(int32_t left, int32_t top)
{
    // An empty menu, one already open, or a missing desktop makes this a silent no-op.
    if (head == nullptr || IsOpen() || desktop == nullptr)
        return;
    // Differences of inclusive edges, without the extra 1, because they are added back to an edge:
    // 0 to 79 opened at 40 becomes 40 to 119, still 80 pixels.
    const int32_t width = givenRect.right - givenRect.left;
    const int32_t height = givenRect.bottom - givenRect.top;
    status |= UI_STATUS_IN_PIXELS;
    givenRect = UI_RECT{left, top, left + width, top + height};
    // Only the status bit of the item marked last time is cleared here; Current() still names that
    // item.
    if (Current() != nullptr)
        Current()->status &= ~UI_STATUS_CURRENT;
    // Comes last, so the desktop receives the menu with its new place already set.
    desktop->Add(this);
}

// As wide as the widest item and as high as all of them, stacked from the
// top; moved left or up to stay on the screen.
void UI_POPUP_MENU::LayOutItems()
{
    int32_t width = 0;
    int32_t height = 0;
    for (UI_WIDGET* object = First(); object != nullptr; object = AsWidget(object->next)) {
        // Menu items are measured by their content; other objects keep the size in their
        // givenRect.
        const auto* item = dynamic_cast<const UI_MENU_ITEM*>(object);
        const UI_RECT& g = object->givenRect;
        width = std::max(width, item != nullptr ? item->NaturalWidth() : g.right - g.left + 1);
        height += item != nullptr ? item->NaturalHeight() : g.bottom - g.top + 1;
    }
    UI_RECT& r = givenRect;
    r.right = r.left + width - 1;
    r.bottom = r.top + height - 1;
    // Room for the border lines. Width itself is not changed, so the items below keep the inner
    // width.
    if ((flags & UI_FLAG_BORDER) && (windowFlags & UI_WINDOW_MODAL)) {
        r.right += 2;
        r.bottom += 2;
    }
    // A menu that sits inside a parent without being modal is left where it is.
    if ((parent == nullptr || (windowFlags & UI_WINDOW_MODAL)) && screen != nullptr) {
        if (r.right >= screen->width) {
            // On a screen 640 wide, a menu from 600 to 679 moves by 40 to 560 to 639; its size
            // does not change.
            const int32_t by = r.right - (screen->width - 1);
            r.left -= by;
            r.right -= by;
        }
        if (r.bottom >= screen->height) {
            const int32_t by = r.bottom - (screen->height - 1);
            r.top -= by;
            r.bottom -= by;
        }
    }
    int32_t top = 0;
    for (UI_WIDGET* object = First(); object != nullptr; object = AsWidget(object->next)) {
        const auto* item = dynamic_cast<const UI_MENU_ITEM*>(object);
        const int32_t h = item != nullptr ? item->NaturalHeight() : object->givenRect.bottom - object->givenRect.top + 1;
        object->givenRect = UI_RECT{0, top, width - 1, top + h - 1};
        object->status |= UI_STATUS_IN_PIXELS;
        top += h;
    }
}

int32_t UI_POPUP_MENU::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_POPUP_MENU);
    // Looks at the raw key, not the mapped code, and the same event still goes through the switch
    // below.
    if (event->type == UI_KEY_EVENT && (event->code & 0xFFFF) == ESC_KEY_CODE && inputManager != nullptr) {
        UI_MESSAGE close(UI_CODE_CLOSE);
        close.pointer = this;
        inputManager->Put(&close, 0);   // at the head: closes this pop-up only
    }
    switch (code) {
    case UI_CODE_CHANGED:
    case UI_CODE_LAYOUT:
        // The items must have their places before the window part handles the layout.
        LayOutItems();
        return UI_WINDOW::Event(event);
    case UI_CODE_RELEASE:
        // The release after the press that opened the menu leaves it open.
        if (!PointInside(screenRect, event->point) && parent != nullptr &&
            PointInside(parent->screenRect, event->point))
            return code;
        return UI_WINDOW::Event(event);
    case UI_CODE_UP:
    case UI_CODE_DOWN: {
        if (Current() == nullptr) {
            // No item marked yet: the first (last) that can be chosen.
            UI_NODE* n = code == UI_CODE_DOWN ? head : tail;
            // Passes over separators and disabled items. When nothing can be chosen, n ends as
            // null and the key is used up without effect.
            while (n != nullptr && !Choosable(AsWidget(n)))
                n = code == UI_CODE_DOWN ? n->next : n->previous;
            if (n != nullptr)
                Add(AsWidget(n));
            return code;
        }
        UI_MESSAGE focus(code == UI_CODE_UP ? UI_CODE_PREVIOUS_FIELD : UI_CODE_NEXT_FIELD);
        // Goes round this class's Event, which refuses the field codes in the next cases.
        return UI_WINDOW::Event(&focus);
    }
    case UI_CODE_PREVIOUS_FIELD:
    case UI_CODE_NEXT_FIELD:
        return UI_CODE_NOT_HANDLED;
    case UI_KEY_EVENT:
        // Letters without Alt choose an item; with Alt the key goes to the window part.
        if (!(event->keyData.shifts & UI_SHIFT_ALT))
            return UI_ChooseItemByHotKey(*this, event);
        return UI_WINDOW::Event(event);
    default:
        return UI_WINDOW::Event(event);
    }
}

// ---------------------------------------------------------------------------
// Menu item

UI_MENU_ITEM::UI_MENU_ITEM(const char* newText, uint16_t menuItemFlags, uint16_t itemButtonFlags,
                           uint16_t objectFlags, UI_CALLBACK userFunction, int32_t itemValue)
    : UI_BUTTON(0, 0, 0, newText, itemButtonFlags, objectFlags, userFunction, itemValue), itemFlags(menuItemFlags),
      subMenu(0, 0)
{
    UI_MENU_ITEM::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_MENU_ITEM);
}

// The null text makes ApplyItemFlags treat the item as a separator and mark it as not selectable.
UI_MENU_ITEM::UI_MENU_ITEM() : UI_BUTTON(0, 0, 1, nullptr, UI_BUTTON_FLAT), itemFlags(UI_ITEM_SEPARATOR), subMenu(0, 0)
{
    UI_MENU_ITEM::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_MENU_ITEM);
}

UI_MENU_ITEM::~UI_MENU_ITEM()
{
    // The sub-menu is a member, so an open one has to leave the desktop before the item's memory
    // goes.
    if (subMenu.IsOpen())
        desktop->Remove(&subMenu);
}

int32_t UI_MENU_ITEM::NaturalWidth() const
{
    // The smallest width, so a separator never decides how wide the menu is.
    if (IsSeparator())
        return 1;
    const int32_t textWidth = screen != nullptr ? screen->StringWidth(text, screenNumber, font) : 0;
    // Text of 50 pixels with a row height of 18 gives 69, or 87 with a sub-menu, whose arrow needs
    // the second cell.
    return textWidth + UiPopupMenuCellHeight() + (HasSubMenu() ? UiPopupMenuCellHeight() : 0) + 1;
}

int32_t UI_MENU_ITEM::NaturalHeight() const
{
    // With a row height of 18 and spacing of 2 and 2, a separator is 10 lines high and a text item
    // 15.
    return IsSeparator() ? UiPopupMenuCellHeight() / 2 + 1 : UiPopupMenuLineHeight() + 1;
}

// What construction and request 6 apply: drawn flat and borderless; the
// first system bit gives the number and, with any of the low eight bits,
// the command posted as the value; an item without text is a separator,
// which is never chosen.
void UI_MENU_ITEM::ApplyItemFlags()
{
    flags &= ~UI_FLAG_BORDER;
    buttonFlags |= UI_BUTTON_FLAT;
    depth = 0;
    const SystemItem* first = nullptr;
    // No early exit is needed: once first is set, the remaining entries fail the test.
    for (const SystemItem& s : SYSTEM_ITEMS)
        if (first == nullptr && (itemFlags & s.bit))
            first = &s;
    if (first != nullptr)
        number = first->number;
    // The command is looked up apart from the number, because an entry can have a number and no
    // command.
    if (itemFlags & 0xFF) {
        buttonFlags |= UI_BUTTON_SEND_MESSAGE;
        for (const SystemItem& s : SYSTEM_ITEMS)
            if (s.command != 0 && (itemFlags & s.bit)) {
                value = s.command;
                break;
            }
    }
    // A callback given by the caller is kept. Once PostValue is in place, later calls find a
    // callback and skip this step.
    if (((buttonFlags | itemFlags) & UI_ITEM_SEND_VALUE) && callback == nullptr) {
        buttonFlags |= UI_BUTTON_SEND_MESSAGE;
        itemFlags |= UI_ITEM_SEND_VALUE;
        callback = PostValue;
    }
    // Replaces all item flags, not just one bit; the number and value set above stay.
    if (text == nullptr || text[0] == '\0')
        itemFlags = UI_ITEM_SEPARATOR;
    // Runs after the separator test, so an item without text is caught too. The flag is only added
    // here; dropping the item bit does not take it away again.
    if (itemFlags & (UI_ITEM_NOT_SELECTABLE | UI_ITEM_SEPARATOR))
        flags |= UI_FLAG_NOT_SELECTABLE;
}

void* UI_MENU_ITEM::Query(int32_t request, void* data, uint16_t objectID)
{
    if (objectID == 0)
        objectID = UI_ID_MENU_ITEM;
    switch (request) {
    case UI_QUERY_INITIALISE:
        SetClassChain({UI_ID_MENU_ITEM, UI_ID_MENU_ENTRY, UI_ID_BUTTON});
        font = UI_FONT_WINDOW;
        // This link lets Choose recognise that an item lies in a sub-menu and not directly under a
        // title.
        subMenu.parent = this;
        ApplyItemFlags();
        return data;
    case UI_QUERY_FLAGS_CHANGED:
        // Number, value and the button's flags are derived from the item flags, so they are worked
        // out again after a change.
        ApplyItemFlags();
        return data;
    case UI_QUERY_GET_FLAGS:
    case UI_QUERY_SET_FLAGS:
    case UI_QUERY_CLEAR_FLAGS:
        // The class ID picks the flag word: the item's own ID, or 0, means itemFlags; any other ID
        // goes to the button part.
        if (objectID != UI_ID_MENU_ITEM)
            return UI_BUTTON::Query(request, data, objectID);
        return BitsRequest(itemFlags, request, data);
    default: {
        void* answer = nullptr;
        if (UI_EntryMenuQuery(*this, subMenu, request, data, objectID, &answer))
            return answer;
        return UI_BUTTON::Query(request, data, objectID);
    }
    }
}

int32_t UI_MENU_ITEM::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_MENU_ITEM);
    int32_t answer = code;
    if (UI_EntryMenuEvent(*this, subMenu, event, code, &answer))
        return answer;
    switch (code) {
    case UI_CODE_LAYOUT:
        // The widget part has to run while givenRect still holds the full-width place from the
        // pop-up; after it, givenRect shrinks to the item's own size.
        UI_WIDGET::Event(event);
        givenRect.right = givenRect.left + NaturalWidth() - 1;
        givenRect.bottom = givenRect.top + NaturalHeight() - 1;
        return code;
    case UI_CODE_INITIALIZE:
        status |= UI_STATUS_DRAWS_ITSELF;
        return UI_BUTTON::Event(event);
    case UI_CODE_RELEASE:
        // A release counts as a choice only on an item in the pressed state and inside its
        // rectangle. The bit is cleared here because this release is not passed to the button
        // part.
        if ((buttonState & UI_BUTTON_PRESSED) && PointInside(screenRect, event->point)) {
            buttonState &= ~UI_BUTTON_PRESSED;
            return Choose(event, UI_CODE_SELECT);
        }
        return UI_BUTTON::Event(event);
    case UI_CODE_SELECT:
    case UI_CODE_LEFT:
    case UI_CODE_RIGHT:
        return Choose(event, code);
    default:
        return UI_BUTTON::Event(event);
    }
}

// Choosing, and Left and Right, in an open pop-up: opens the sub-menu, or
// chooses the item and closes the whole menu, or leaves a sub-menu, or has
// the menu bar move to the neighbouring item and open its pop-up.
int32_t UI_MENU_ITEM::Choose(UI_MESSAGE* event, int32_t code)
{
    // The cast gives null for a missing parent or one of another class, so an item acts only
    // inside an open pop-up.
    auto* own = dynamic_cast<UI_POPUP_MENU*>(parent);
    if (own == nullptr || !own->IsOpen())
        return UI_CODE_NOT_HANDLED;
    if (code == UI_CODE_SELECT && (flags & UI_FLAG_NOT_SELECTABLE))
        return UI_CODE_NOT_HANDLED;   // a separator or a disabled item
    if (code == UI_CODE_SELECT && HasSubMenu() && subMenu.IsOpen())
        return code;
    // Right on an item without a sub-menu falls through to the move along the bar.
    if ((code == UI_CODE_RIGHT || code == UI_CODE_SELECT) && HasSubMenu()) {
        // An item with right edge 120 and top 40 opens its sub-menu at 112, 39.
        subMenu.Open(screenRect.right - SUBMENU_OVERLAP, screenRect.top - 1);
        return code;
    }
    if (code == UI_CODE_SELECT) {
        // The event may be a mouse release, so the button part gets a copy turned into a plain
        // select, and the caller's record stays as it was.
        UI_MESSAGE select = *event;
        select.type = UI_CODE_SELECT;
        select.code = 0;
        const int32_t answer = UI_BUTTON::Event(&select);
        // Closing comes after the action, so the item's pop-up is still open while the button part
        // handles the select.
        UI_CloseTemporaryWindows();
        return answer;
    }
    // A pop-up under a bar title has a parent of another class, and a free-standing one has none.
    const bool inSubMenu = own->parent != nullptr && own->parent->HasClass(UI_ID_MENU_ITEM);
    if (code == UI_CODE_LEFT && inSubMenu) {
        if (desktop != nullptr) {
            UI_MESSAGE close(UI_CODE_CLOSE_TEMPORARY);
            // A single close message takes away only the front window, so the menu that holds this
            // sub-menu stays open.
            desktop->Event(&close);
        }
        return code;
    }
    // The menus close first, so that the queued keys are not taken by this pop-up.
    UI_CloseTemporaryWindows();
    if (inputManager != nullptr) {
        const UI_MESSAGE again(code);
        // The order in the queue matters: the bar moves to the neighbour first, then Down opens
        // that title's pop-up. Down first would open the old title again. Put copies the records,
        // so locals will do.
        inputManager->Put(&again, UI_PUT_AT_TAIL);
        const UI_MESSAGE down(UI_CODE_DOWN);
        inputManager->Put(&down, UI_PUT_AT_TAIL);
    }
    return code;
}

int32_t UI_MENU_ITEM::Draw(UI_MESSAGE*, int32_t code)
{
    // Cleared before the display test, so the request to redraw is dropped even when nothing can
    // be drawn.
    status &= ~UI_STATUS_REDRAW;
    if (screen == nullptr)
        return code;
    const int32_t id = screenNumber;
    UI_RECT area = screenRect;
    if (flags & UI_FLAG_BORDER)
        DrawBorder(id, &area, 0, code);
    // Fills the background first; the line, tick, text and arrow go on top of it.
    screen->DrawBox(id, area.left, area.top, area.right, area.bottom, colours, 0, 1, 0, &clipRect);
    if (IsSeparator()) {
        const int32_t line = (area.top + area.bottom) / 2;
        // Asks for the normal colours whatever code came in, so a separator never looks marked.
        screen->DrawLine(id, area.left, line, area.right, line, ChooseColours(UI_CODE_DRAW_NORMAL, UI_COLOUR_BORDER), 1,
                         0, &clipRect);
        return code;
    }
    const int32_t left = area.left + ITEM_INSET;
    const int32_t height = area.bottom - area.top;
    // Both bits are needed: the item must allow a tick and be selected at the moment.
    if ((status & UI_STATUS_SELECTED) && (itemFlags & UI_ITEM_CHECK_MARK))
        screen->DrawPixels(id, left, area.top + (height - TICK_HEIGHT) / 2, TICK_WIDTH, TICK_HEIGHT, TICK, colours,
                           &clipRect);
    // The room for the tick is kept even when none is drawn, so all texts line up: left 10 and
    // 8-pixel columns start the text at 30.
    UI_RECT textArea{left + 2 * screen->columnWidth, area.top, area.right, area.bottom};
    DrawText(id, &textArea, text, colours, 0, code);
    // With a right edge of 100, the 5-pixel arrow covers columns 92 to 96.
    if (HasSubMenu())
        screen->DrawPixels(id, area.right - ARROW_INSET, area.top + (height - ARROW_HEIGHT) / 2, ARROW_WIDTH,
                           ARROW_HEIGHT, SUBMENU_ARROW, colours, &clipRect);
    return code;
}
