// UI_MENU_BAR.cpp: the menu bar and its titles: construction, requests, the
// bar's rows, the keys along the bar, and opening and drawing a title.
#include "widgets/UI_MENU_BAR.h"

#include <string>

#include "widgets/UI_SCREEN.h"
#include "widgets/WindowMessages.h"

namespace {

// Puts a strip of titles along the top of a window and drops a title's pop-up under it. The bar's
// Event lays the titles out, turns Left and Right into field moves, and hands Up and Down to the
// current title, which opens its pop-up. Titles measure their text on UI_CODE_INITIALIZE and the
// bar reads the width back from givenRect, so initialising has to come before layout.
constexpr uint16_t UI_MENU_BAR_TITLE_BUTTON_FLAGS = UI_BUTTON_NO_TOGGLE | UI_BUTTON_ON_PRESS | UI_BUTTON_FLAT;
constexpr int32_t TITLE_TEXT_INSET = 4;

// The row height less its spacing: 18 with 2 above and 2 below gives 14. Without a display it is
// 1, so sizes stay positive.
int32_t UiMenuBarLineHeight()
{
    const UI_SCREEN* s = UI_WIDGET::screen;
    return s != nullptr ? s->rowHeight - s->spaceAbove - s->spaceBelow : 1;
}

// Null counts as empty. The result is only a first width for the button; UI_CODE_INITIALIZE
// replaces it with pixels once there is a display.
int32_t TextLength(const char* text)
{
    int32_t n = 0;
    while (text != nullptr && text[n] != '\0')
        ++n;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------
// Title

UI_MENU_BAR_ITEM::UI_MENU_BAR_ITEM(const char* newText, uint16_t menuListFlags, UI_CALLBACK userFunction,
                                   int32_t itemValue)
    : UI_BUTTON(0, 0, TextLength(newText), newText, UI_MENU_BAR_TITLE_BUTTON_FLAGS, UI_FLAG_CENTRED, userFunction, itemValue),
      popup(0, 0, menuListFlags)
{
    // UI_BUTTON's constructor cannot reach this override through a virtual call, so the title's
    // own set-up is started here.
    UI_MENU_BAR_ITEM::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_MENU_BAR_ITEM);
}

UI_MENU_BAR_ITEM::~UI_MENU_BAR_ITEM()
{
    // The pop-up is a member and goes away with the title, so the desktop must let go of it first.
    // IsOpen also proves that desktop is not null.
    if (popup.IsOpen())
        desktop->Remove(&popup);
}

void* UI_MENU_BAR_ITEM::Query(int32_t request, void* data, uint16_t objectID)
{
    if (objectID == 0)
        objectID = UI_ID_MENU_BAR_ITEM;
    switch (request) {
    case UI_QUERY_INITIALISE:
        SetClassChain({UI_ID_MENU_BAR_ITEM, UI_ID_MENU_ENTRY, UI_ID_BUTTON});
        font = UI_FONT_WINDOW;
        // The pop-up tests a mouse release against its parent's rectangle, and its items look at
        // the parent's class to tell a sub-menu from a title's pop-up.
        popup.parent = this;
        return data;
    default: {
        void* answer = nullptr;
        // True means answered, even with a null answer, so a search that found nothing is not run
        // again by the button.
        if (UI_EntryMenuQuery(*this, popup, request, data, objectID, &answer))
            return answer;
        return UI_BUTTON::Query(request, data, objectID);
    }
    }
}

int32_t UI_MENU_BAR_ITEM::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_MENU_BAR_ITEM);
    int32_t answer = code;
    if (UI_EntryMenuEvent(*this, popup, event, code, &answer))
        return answer;
    switch (code) {
    case UI_CODE_INITIALIZE:
        status |= UI_STATUS_DRAWS_ITSELF;
        // The button part goes first, so the size computed below is the one that stays.
        UI_BUTTON::Event(event);
        if (screen != nullptr) {
            // One column of room on each side; the right edge is inclusive. From left 0, 40 pixels
            // of text and 8-pixel columns give right 55, a width of 56.
            givenRect.right = givenRect.left + screen->StringWidth(text, screenNumber, font) + 2 * screen->columnWidth - 1;
            givenRect.bottom = givenRect.top + UiMenuBarLineHeight();
        }
        return code;
    case UI_CODE_SELECT:
        return Activate(event, code);
    case UI_CODE_PRESS:
        // The widget part sees the press first, and nothing opens when it does not handle it.
        if (UI_WIDGET::Event(event) == UI_CODE_NOT_HANDLED)
            return UI_CODE_NOT_HANDLED;
        return Activate(event, code);
    case UI_CODE_UP:
    case UI_CODE_DOWN:
        return OpenPopup(code);
    default:
        return UI_BUTTON::Event(event);
    }
}

int32_t UI_MENU_BAR_ITEM::Activate(UI_MESSAGE* event, int32_t code)
{
    // The callback wins over the pop-up and gets UI_CODE_SELECT for a press too.
    if (callback != nullptr)
        return RunCallback(event, UI_CODE_SELECT);
    return OpenPopup(code);
}

// The pop-up just under the title, when it has items and is not open.
int32_t UI_MENU_BAR_ITEM::OpenPopup(int32_t code)
{
    popup.Open(screenRect.left, screenRect.bottom + 1);
    return code;
}

int32_t UI_MENU_BAR_ITEM::Draw(UI_MESSAGE*, int32_t code)
{
    if (screen == nullptr)
        return code;
    const int32_t id = screenNumber;
    // A copy, because the text inset moves its left edge while screenRect must go on giving the
    // pop-up its place.
    UI_RECT area = screenRect;
    if (flags & UI_FLAG_BORDER)
        DrawBorder(id, &area, 0, code);
    screen->DrawBox(id, area.left, area.top, area.right, area.bottom, colours, 0, 1, 0, &clipRect);
    area.left += TITLE_TEXT_INSET;
    DrawText(id, &area, text, colours, 0, code);
    return code;
}

// ---------------------------------------------------------------------------
// Bar

UI_MENU_BAR::UI_MENU_BAR(int32_t blanks, uint16_t objectFlags, uint16_t objectWindowFlags)
    : UI_WINDOW(0, 0, 0, 0, static_cast<uint16_t>(objectFlags | UI_FLAG_SUPPORT), objectWindowFlags),
      leadingBlanks(blanks)
{
    UI_MENU_BAR::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_MENU_BAR);
    if (leadingBlanks > 0) {
        const std::string spaces(static_cast<size_t>(leadingBlanks), ' ');
        auto* spacer = new UI_MENU_BAR_ITEM(spaces.c_str());
        // Set before Add, so the bar takes in a title that already cannot be chosen.
        spacer->flags |= UI_FLAG_NOT_SELECTABLE;
        Add(spacer);
    }
}

void* UI_MENU_BAR::Query(int32_t request, void* data, uint16_t objectID)
{
    if (objectID == 0)
        objectID = UI_ID_MENU_BAR;
    switch (request) {
    case UI_QUERY_INITIALISE:
        SetClassChain({UI_ID_MENU_BAR, UI_ID_MENU, UI_ID_WINDOW});
        hotKey = 0xFF;   // every Alt key reaches the bar first
        listFlags |= UI_LIST_DRAG_CHOOSES;
        font = UI_FONT_WINDOW;
        return data;
    case UI_QUERY_FLAGS_CHANGED:
        // The window gets objectID 0, which names no class of the bar. A request addressed to
        // another class ID stays with the window part.
        if (screenNumber != 0 && objectID == UI_ID_MENU_BAR && parent != nullptr)
            return parent->Query(request, data, 0);
        return UI_WINDOW::Query(request, data, objectID);
    default:
        return UI_WINDOW::Query(request, data, objectID);
    }
}

int32_t UI_MENU_BAR::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_MENU_BAR);
    switch (code) {
    case UI_CODE_CHANGED:
    case UI_CODE_LAYOUT:
        return LayOutBar(event, code);
    case UI_CODE_UP:
    case UI_CODE_DOWN:
        // Without a current title there is no pop-up to open.
        return Current() != nullptr ? Current()->Event(event) : UI_CODE_NOT_HANDLED;
    case UI_CODE_LEFT:
    case UI_CODE_RIGHT: {
        // Sent straight to the window part: this class's own Event answers field codes with
        // UI_CODE_NOT_HANDLED, so the move would be lost there.
        UI_MESSAGE focus(code == UI_CODE_LEFT ? UI_CODE_PREVIOUS_FIELD : UI_CODE_NEXT_FIELD);
        return UI_WINDOW::Event(&focus);
    }
    case UI_CODE_PREVIOUS_FIELD:
    case UI_CODE_NEXT_FIELD:
        return UI_CODE_NOT_HANDLED;
    case UI_KEY_EVENT:
        if (!(event->keyData.shifts & UI_SHIFT_ALT))
            return UI_ChooseItemByHotKey(*this, event);
        return UI_WINDOW::Event(event);
    default:
        return UI_WINDOW::Event(event);
    }
}

// One text line high across the window, with a border; the titles from the
// left, a new row (and the bar one row higher) for a title that would pass
// the right edge.
int32_t UI_MENU_BAR::LayOutBar(UI_MESSAGE* event, int32_t code)
{
    UI_WIDGET::Event(event);
    // One clip rectangle is added below at each layout; without this the old ones would pile up.
    clipList.DeleteAll();
    flags |= UI_FLAG_BORDER;
    UI_RECT& r = screenRect;
    // The side and top border lines go one pixel outside the rectangle left by the widget part.
    r.left -= 1;
    r.right += 1;
    r.top -= 1;
    const int32_t rowHeight = UiMenuBarLineHeight();
    // One row plus two border lines: top -1 and a row of 14 give bottom 14, which is 16 lines.
    r.bottom = r.top + rowHeight + 1;
    const int32_t innerWidth = r.right - r.left - 1;
    int32_t x = 0;
    int32_t y = 0;
    for (UI_WIDGET* item = First(); item != nullptr; item = AsWidget(item->next)) {
        const int32_t w = item->givenRect.right - item->givenRect.left + 1;
        // With 100 pixels inside, titles of 60 and 50 need two rows. The test on x keeps a title
        // wider than the bar from leaving an empty row before it.
        if (x > 0 && x + w > innerWidth) {
            x = 0;
            y += rowHeight;
            r.bottom += rowHeight;
        }
        // The width is written back unchanged, so a repeated layout gives the same rows.
        item->givenRect = UI_RECT{x, y, x + w - 1, y + rowHeight - 1};
        item->status |= UI_STATUS_IN_PIXELS;
        x += w;
    }
    // Made after the loop, when the bottom edge includes every added row; it leaves out the
    // border.
    clipList.InsertBefore(nullptr, new UI_CLIP_RECT(screenNumber, UI_RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}));
    // The titles get the message last, once their places and the bar's rectangle are final.
    for (UI_WIDGET* item = First(); item != nullptr; item = AsWidget(item->next))
        item->Event(event);
    return code;
}
