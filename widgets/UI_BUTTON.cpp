// UI_BUTTON.cpp: the button's construction, requests, choosing (with the
// repeat loop and the double click), the message poster and its drawing.
#include "widgets/UI_BUTTON.h"

#include <cstring>
#include <string>
#include <thread>

#include "core/TextUtil.h"
#include "platform/StopSignal.h"
#include "widgets/FrameworkHooks.h"
#include "widgets/TimeOfDay.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WINDOW.h"

// Turns pointer and key messages into runs of a button's user function, for push buttons, check
// boxes and radio buttons alike. Event sends pointer messages to HandlePointer, which tracks the
// pressed state and calls Choose on the acting message, while a select message goes to Choose
// directly. A button that sends messages and has no user function gets PostValue, which queues the
// button's value as an event. The time of the last choice is shared by all buttons and measures
// both the double click and the repeat interval. Changes to buttonFlags take full effect only
// after ApplyFlagRules has run.
int32_t UI_BUTTON::lastChosen = 0;
bool UI_BUTTON::lastChosenSet = false;

namespace {

// Window commands a button posts to its window rather than to itself.
bool IsWindowCommand(int32_t value)
{
    switch (value) {
    case UI_CODE_RESTORE:
    case 1013:
    case 1014:
    case UI_CODE_MINIMIZE:
    case UI_CODE_MAXIMIZE:
    case UI_CODE_CLOSE:
        return true;
    default:
        return false;
    }
}

bool UiButtonInside(const UI_RECT& r, const UI_POINT& p)
{
    // The edges belong to the rectangle, as screen regions here include their last column and
    // line.
    return p.column >= r.left && p.column <= r.right && p.line >= r.top && p.line <= r.bottom;
}

// A 16-bit or 32-bit field's request: with data, the value goes there (get)
// or comes from there (set); without, the get answers the field's address.
template <typename Field>
void* GetField(Field& field, void* data)
{
    // The address is that of the live field, not of a copy, so it is valid only as long as the
    // button. PostValue reads the flags and the value this way.
    if (data == nullptr)
        return &field;
    *static_cast<Field*>(data) = field;
    return data;
}

template <typename Field>
void* SetField(Field& field, void* data)
{
    if (data != nullptr)
        field = *static_cast<const Field*>(data);
    return data;
}

} // namespace

UI_BUTTON::UI_BUTTON(int32_t left, int32_t top, int32_t width, const char* newText, uint16_t newButtonFlags,
                     uint16_t objectFlags, UI_CALLBACK userFunction, int32_t buttonValue, const char* bitmap)
    : UI_WIDGET(left, top, width, 1, objectFlags, 0), buttonFlags(newButtonFlags), value(buttonValue),
      bitmapName(StringDuplicate(bitmap))
{
    // The callback must be in place before ApplyFlagRules, which installs PostValue only where it
    // finds none.
    callback = userFunction;
    InitialiseButton();
    ApplyFlagRules(UI_ID_BUTTON);
    if (newText != nullptr) {
        // With the flag the button uses the caller's text in place, so that text must outlive the
        // button; otherwise it owns a copy that the destructor deletes.
        text = (flags & UI_FLAG_TEXT_NOT_COPIED) ? const_cast<char*>(newText) : StringDuplicate(newText);
        HotKeyFromText(text);
    }
    if (screenNumber != 0) {
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        Event(&redisplay);
    }
}

UI_BUTTON::~UI_BUTTON()
{
    if (!(flags & UI_FLAG_TEXT_NOT_COPIED))
        delete[] text;
    delete[] bitmapName;
    FreeBitmap();
}

void UI_BUTTON::FreeBitmap()
{
    // A static picture belongs to someone else and is only forgotten. Callers that replace the
    // picture must therefore call this before they clear the static flag.
    if (!(buttonFlags & UI_BUTTON_STATIC_BITMAP))
        delete[] bitmapArray;
    bitmapArray = nullptr;
    colorBitmap = nullptr;
    monoBitmap = nullptr;
}

void UI_BUTTON::InitialiseButton()
{
    classChain[0] = UI_ID_BUTTON;
    classId = UI_ID_BUTTON;
    HotKeyFromText(text);
    // A picture already present is kept, so repeating the initialise request does not read storage
    // again.
    if (bitmapArray == nullptr && bitmapName != nullptr)
        ReadBitmap();
}

// Reads the picture named bitmapName from the default storage's directory
// "~UI_BITMAP": u16 width, u16 height, then the bytes row by row. A missing
// or damaged picture leaves the button without one.
void UI_BUTTON::ReadBitmap()
{
    UI_STORAGE* storage = UI_STORAGE::defaultStorage;
    if (storage == nullptr || storage->storageError != 0 || !storage->ChangeDirectory("~UI_BITMAP"))
        return;
    UI_STORAGE_OBJECT* object = storage->OpenObject(bitmapName);
    if (object == nullptr)
        return;
    uint16_t width = 0;
    uint16_t height = 0;
    // The order of the tests matters: both sizes are read and checked against the limit before
    // they decide how much is allocated.
    if (object->Load(&width) && object->Load(&height) && width > 0 && height > 0 && width <= UI_BITMAP_LIMIT &&
        height <= UI_BITMAP_LIMIT) {
        const int32_t count = int32_t{width} * height;
        auto* bytes = new uint8_t[static_cast<size_t>(count)];
        // The old picture goes only once every byte of the new one has arrived, so a failed read
        // changes nothing in the button. FreeBitmap runs before the flag is cleared because it
        // reads the flag to decide whether to delete.
        if (object->Load(bytes, count)) {
            FreeBitmap();
            buttonFlags &= ~UI_BUTTON_STATIC_BITMAP;
            bitmapArray = bytes;
            bitmapWidth = width;
            bitmapHeight = height;
        } else {
            delete[] bytes;
        }
    }
    delete object;
}

// What requests 0 and 6 share: the poster for a message button without a
// user function, the fixed look of check boxes and radio buttons, the edge
// depth, and a button on the screen set up again.
void UI_BUTTON::ApplyFlagRules(uint16_t objectID)
{
    // A user function given by the caller takes precedence; the flag alone then posts nothing.
    if ((buttonFlags & UI_BUTTON_SEND_MESSAGE) && callback == nullptr)
        callback = PostValue;
    // This must come before the depth is set, because marking these buttons flat is what brings
    // their depth to 0 below.
    if (buttonFlags & (UI_BUTTON_CHECK_BOX | UI_BUTTON_RADIO)) {
        flags &= ~UI_FLAG_CENTRED;
        buttonFlags &= ~(UI_BUTTON_NO_TOGGLE | UI_BUTTON_AUTO_HEIGHT);
        buttonFlags |= UI_BUTTON_FLAT;
    }
    // Flat buttons have no edge; one that stops being flat takes the usual
    // two pixels, while the one-pixel edge of the small buttons stays.
    if (buttonFlags & UI_BUTTON_FLAT)
        depth = 0;
    else if (depth == 0)
        depth = 2;
    // Only a request addressed to the button itself sets it up again on the screen; one meant for
    // a base class changes the fields and stops there.
    if ((objectID == 0 || objectID == UI_ID_BUTTON) && (status & UI_STATUS_ON_SCREEN)) {
        UI_MESSAGE initialise(UI_CODE_INITIALIZE);
        Event(&initialise);
        UI_MESSAGE layout(UI_CODE_LAYOUT);
        Event(&layout);
    }
}

void* UI_BUTTON::Query(int32_t request, void* data, uint16_t objectID)
{
    if (objectID == 0)
        objectID = UI_ID_BUTTON;
    const bool own = objectID == UI_ID_BUTTON;
    switch (request) {
    case UI_QUERY_INITIALISE:
        InitialiseButton();
        ApplyFlagRules(objectID);
        return data;
    case UI_QUERY_FLAGS_CHANGED:
        // The widget takes in its own changed flags first, so the button's rules have the last
        // word on them.
        UI_WIDGET::Query(request, data, objectID);
        ApplyFlagRules(objectID);
        return data;
    case UI_QUERY_GET_FLAGS:
        // The object ID picks the field: the button's own ID means buttonFlags, any other goes on
        // to the widget.
        return own ? GetField(buttonFlags, data) : UI_WIDGET::Query(request, data, objectID);
    case UI_QUERY_SET_FLAGS:
    case UI_QUERY_CLEAR_FLAGS:
    case UI_QUERY_SET_STATUS:
    case UI_QUERY_CLEAR_STATUS: {
        if (!own)
            return UI_WIDGET::Query(request, data, objectID);
        // The comparison picks the field by request number, so it holds only while the two flag
        // requests are numbered below the two status requests.
        uint16_t& field = request <= UI_QUERY_CLEAR_FLAGS ? buttonFlags : buttonState;
        if (data == nullptr)
            return nullptr;
        // With 0x0006 set and 0x0002 to clear, the mask keeps 0x0004; bits not named in data stay
        // as they were.
        const uint16_t bits = *static_cast<const uint16_t*>(data);
        if (request == UI_QUERY_SET_FLAGS || request == UI_QUERY_SET_STATUS)
            field |= bits;
        else
            field &= static_cast<uint16_t>(~bits);
        return data;
    }
    case UI_QUERY_GET_STATUS:
        return own ? GetField(buttonState, data) : UI_WIDGET::Query(request, data, objectID);
    case UI_QUERY_REDISPLAY:
        if (screenNumber != 0) {
            UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
            Event(&redisplay);
        }
        return data;
    case UI_QUERY_GET_TEXT:
        if (data != nullptr)
            *static_cast<char**>(data) = text;
        return text;
    case UI_QUERY_SET_TEXT:
        SetText(static_cast<const char*>(data));
        return data;
    case UI_QUERY_COPY_TEXT:
        if (data != nullptr)
            std::strcpy(static_cast<char*>(data), text != nullptr ? text : "");
        return data;
    case UI_QUERY_GET_VALUE:
        return GetField(value, data);
    case UI_QUERY_SET_VALUE:
        return SetField(value, data);
    case UI_QUERY_GET_BITMAP_WIDTH:
        return GetField(bitmapWidth, data);
    case UI_QUERY_SET_BITMAP_WIDTH:
        return SetField(bitmapWidth, data);
    case UI_QUERY_GET_BITMAP_HEIGHT:
        return GetField(bitmapHeight, data);
    case UI_QUERY_SET_BITMAP_HEIGHT:
        return SetField(bitmapHeight, data);
    case UI_QUERY_GET_BITMAP:
        // The answer is the button's own array, not a copy, and it dies with the next change of
        // picture.
        return bitmapArray;
    // The byte count comes from the stored width and height, so both must be set before this
    // request. Null data, or a size of zero, leaves the button without a picture.
    case UI_QUERY_SET_BITMAP: {
        FreeBitmap();
        buttonFlags &= ~UI_BUTTON_STATIC_BITMAP;
        if (data != nullptr && bitmapWidth > 0 && bitmapHeight > 0) {
            const size_t count = static_cast<size_t>(bitmapWidth) * static_cast<size_t>(bitmapHeight);
            bitmapArray = new uint8_t[count];
            std::memcpy(bitmapArray, data, count);
        }
        return data;
    }
    default:
        return UI_WIDGET::Query(request, data, objectID);
    }
}

void UI_BUTTON::SetText(const char* newText)
{
    if (newText == nullptr)
        return;
    const bool kept = flags & UI_FLAG_TEXT_NOT_COPIED;
    // The copy is made before the old text is deleted, so newText may point into the old text.
    // When the text is not owned, or is the very same pointer, only the pointer is stored.
    if (!kept && text != newText) {
        char* copy = StringDuplicate(newText);
        delete[] text;
        text = copy;
    } else {
        text = const_cast<char*>(newText);
    }
    HotKeyFromText(text);
    if (screenNumber != 0) {
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        Event(&redisplay);
    }
}

const char* UI_BUTTON::GetTrimmedText(int32_t flag)
{
    // Flag 0 answers the text as it stands, markers included, and null when there is none.
    if (flag == 0)
        return text;
    // One string serves all buttons, so the answer is good only until the next call that trims.
    static std::string trimmed;
    trimmed.clear();
    const char* from = text != nullptr ? text : "";
    while (*from == ' ' || *from == '\t')
        ++from;
    // " &Save && Exit " becomes "Save & Exit": the single ampersand is dropped, the double one
    // gives one, and the blanks at both ends go.
    for (const char* c = from; *c != '\0'; ++c) {
        if (*c == '&') {
            if (c[1] != '&')
                continue;   // a marker
            ++c;            // "&&": one ampersand
        }
        trimmed += *c;
    }
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.pop_back();
    return trimmed.c_str();
}

int32_t UI_BUTTON::PostValue(UI_WIDGET* object, UI_MESSAGE* event, int32_t code)
{
    // Codes other than a choice pass through unchanged, so this function can stand wherever a user
    // function does.
    if ((code != UI_CODE_SELECT && code != UI_CODE_DOUBLE_CLICK) || (object->status & UI_STATUS_NO_CALLBACK))
        return code;
    // A static function has only the widget pointer, so it asks through Query; with null data the
    // answers are the addresses of the button's own fields.
    const auto* ownFlags = static_cast<const uint16_t*>(object->Query(UI_QUERY_GET_FLAGS, nullptr, UI_ID_BUTTON));
    const auto* ownValue = static_cast<const int32_t*>(object->Query(UI_QUERY_GET_VALUE, nullptr, UI_ID_BUTTON));
    if (ownFlags == nullptr || ownValue == nullptr)
        return code;
    // A double-click button posts on Enter, its hot key and a double click,
    // not on a single click (whose event is a bare release).
    if ((*ownFlags & UI_BUTTON_DOUBLE_CLICK) && code == UI_CODE_SELECT &&
        object->MapEvent(event, object->classId) != UI_CODE_SELECT)
        return UI_CODE_SELECT;
    // The copy keeps the rest of the event, such as the pointer position. The type becomes the
    // button's value, and pointer names the sender unless a window command replaces it below.
    UI_MESSAGE posted = *event;
    posted.type = *ownValue;
    posted.code = 0;
    posted.pointer = object;
    // The search climbs from the button's parent to the nearest window that is not a menu, so a
    // menu item closes the window that holds the menu and not the menu. When there is none,
    // pointer is null.
    if (IsWindowCommand(*ownValue)) {
        UI_WIDGET* window = object->parent;
        while (window != nullptr && !(window->HasClass(UI_ID_WINDOW) && !window->HasClass(UI_ID_MENU)))
            window = window->parent;
        posted.pointer = window;
    }
    // The event is queued at the tail and not handled here, so it comes after whatever is already
    // waiting, and the button's own handling finishes first.
    if (inputManager != nullptr)
        inputManager->Put(&posted, UI_PUT_AT_TAIL);
    return code;
}

int32_t UI_BUTTON::Event(UI_MESSAGE* event)
{
    // The first event of any button starts the clock, so later intervals are measured from a real
    // time and not from 0.
    if (!lastChosenSet) {
        lastChosen = TimeOfDayHundredths();
        lastChosenSet = true;
    }
    const int32_t code = MapEvent(event, UI_ID_BUTTON);
    switch (code) {
    case UI_CODE_DRAW_NORMAL:
    case UI_CODE_DRAW_INACTIVE:
    case UI_CODE_DRAW_CURRENT:
    case UI_CODE_DEACTIVATE:
        UI_WIDGET::Event(event);
        // The widget's handling above decides through the redraw status whether anything needs
        // painting; the status is cleared once that is done.
        if ((status & UI_STATUS_REDRAW) && screen != nullptr) {
            screen->HoldScreen(screenNumber, screenRect.left, screenRect.top, screenRect.right, screenRect.bottom);
            Draw(event, code);
            screen->ReleaseScreen(screenNumber);
            status &= ~UI_STATUS_REDRAW;
        }
        return code;
    case UI_CODE_INITIALIZE:
    case UI_CODE_LAYOUT:
        UI_WIDGET::Event(event);
        // The height is fitted after the widget has laid out the region, since FitHeight moves the
        // top relative to the bottom found there.
        if (buttonFlags & UI_BUTTON_AUTO_HEIGHT)
            FitHeight();
        // The display keeps no device images, so the picture stays as it is.
        return code;
    case UI_CODE_UP:
    case UI_CODE_LEFT:
    case UI_CODE_DOWN:
    case UI_CODE_RIGHT:
        MoveToNeighbour(code);
        return code;
    case UI_CODE_PRESS:
    case UI_CODE_DRAG:
    case UI_CODE_RELEASE:
        return HandlePointer(event);
    case UI_CODE_SELECT:
        return Choose(event, code);
    default:
        return UI_WIDGET::Event(event);
    }
}

// A button as high as its picture and text, at least one text line; the
// bottom stays where it is.
void UI_BUTTON::FitHeight()
{
    if (screen == nullptr)
        return;
    // The edge allows for the border and, on a raised button, six pixels more. A raised button
    // without a border and with a picture 32 high gets 32 + 8 = 40; centred text adds one row.
    int32_t edge = (flags & UI_FLAG_BORDER) ? 4 : 2;
    if (!(buttonFlags & UI_BUTTON_FLAT))
        edge += 6;
    int32_t height = 0;
    if (bitmapHeight != 0) {
        height = bitmapHeight + edge;
        if (text != nullptr && (flags & UI_FLAG_CENTRED))
            height += screen->rowHeight;
    }
    // Multiplying before dividing keeps the extra ninth in whole numbers: a row height of 18 gives
    // 20.
    const int32_t least = screen->rowHeight * 10 / 9;
    if (height < least)
        height = least;
    // Both rectangles change together, so the given position and the one on the screen agree on
    // the height.
    givenRect.top = givenRect.bottom - height;
    screenRect.top = screenRect.bottom - height;
}

// The arrow keys move the focus to the previous or next choosable button of
// the same list, wrapping at either end.
void UI_BUTTON::MoveToNeighbour(int32_t code)
{
    const bool backwards = code == UI_CODE_UP || code == UI_CODE_LEFT;
    auto choosable = [](UI_NODE* node) {
        auto* object = static_cast<UI_WIDGET*>(node);
        return object->HasClass(UI_ID_BUTTON) && !(object->flags & UI_FLAG_NOT_SELECTABLE);
    };
    UI_NODE* end = this;   // the far end of the list, where the search wraps to
    while ((backwards ? end->next : end->previous) != nullptr)
        end = backwards ? end->next : end->previous;
    UI_NODE* found = nullptr;
    // The first pass goes from this button towards the end of the list in the direction of the
    // key.
    for (UI_NODE* n = backwards ? previous : next; n != nullptr && found == nullptr;
         n = backwards ? n->previous : n->next)
        if (choosable(n))
            found = n;
    // The second pass starts at the far end and stops at this button. In a list A, B, C with the
    // focus on A, Up finds nothing before A, wraps to C and takes it if it can be chosen.
    for (UI_NODE* n = end; found == nullptr && n != this; n = backwards ? n->previous : n->next)
        if (choosable(n))
            found = n;
    if (found == nullptr || found == this || parent == nullptr)
        return;
    // The focus moves through the parent: it is handed the found button as an object to add,
    // although that button is already in its list.
    UI_MESSAGE add(UI_CODE_ADD_OBJECT);
    add.pointer = found;
    parent->Event(&add);
}

int32_t UI_BUTTON::HandlePointer(UI_MESSAGE* event)
{
    // With callbacks switched off the button neither shows a press nor acts; only the widget's
    // handling remains.
    if (status & UI_STATUS_NO_CALLBACK)
        return UI_WIDGET::Event(event);
    const int32_t code = UI_WIDGET::Event(event);
    if (code == UI_CODE_RELEASE && !(buttonState & UI_BUTTON_PRESSED))
        return code;   // released without a press on this button
    const uint16_t before = buttonState;
    // A message the widget did not handle counts like a release, and any other answer marks the
    // button as pressed.
    if (code == UI_CODE_NOT_HANDLED || code == UI_CODE_RELEASE)
        buttonState &= ~UI_BUTTON_PRESSED;
    else
        buttonState |= UI_BUTTON_PRESSED;
    // The edge is redrawn only when the pressed state really changed, so a run of drag messages
    // does not repaint it each time.
    if (before != buttonState && !(buttonFlags & UI_BUTTON_FLAT) && depth != 0)
        RedrawEdge();
    // This comes before the test for the acting message, so a repeating button enters its loop on
    // the press whether or not it is also set to act on the press.
    if ((buttonFlags & UI_BUTTON_REPEAT) && code == UI_CODE_PRESS)
        return RepeatWhileHeld(event);
    // A button normally acts on the release; the flag moves the action to the press, and the
    // release that follows then only lifts the edge.
    const int32_t acting = (buttonFlags & UI_BUTTON_ON_PRESS) ? UI_CODE_PRESS : UI_CODE_RELEASE;
    if (code != acting)
        return code;
    return Choose(event, code);
}

// The edge drawn again pressed in or raised, inside the outline.
void UI_BUTTON::RedrawEdge()
{
    if (screen == nullptr || screenNumber == 0)
        return;
    // One pixel is left on each side for the outline that Draw puts there, so the two must stay in
    // agreement.
    UI_RECT area{screenRect.left + 1, screenRect.top + 1, screenRect.right - 1, screenRect.bottom - 1};
    screen->HoldScreen(screenNumber, area.left, area.top, area.right, area.bottom);
    // A negative depth draws the edge pressed in.
    DrawShadow(screenNumber, &area, (buttonState & UI_BUTTON_PRESSED) ? -depth : depth, 0, UI_CODE_DRAW_CURRENT);
    screen->ReleaseScreen(screenNumber);
}

// Holds the mouse while the button is pressed: each time the queue is empty
// with the pointer over the button and more than the repeat interval since
// the last firing, the user function runs again. Program events go on to
// the desktop. The release ends the loop and is handled as usual. With no
// device that could bring the release the loop ends at once.
int32_t UI_BUTTON::RepeatWhileHeld(UI_MESSAGE* press)
{
    if (inputManager == nullptr)
        return UI_CODE_PRESS;
    // The pointer starts at the press and follows the mouse messages below, so the test for being
    // over the button uses the latest known position.
    UI_POINT pointer = press->point;
    for (;;) {
        UI_MESSAGE next;
        if (inputManager->Get(&next, UI_GET_NO_WAIT) != 0) {
            // No device could bring the release, or a stop signal came.
            if (inputManager->head == nullptr || platform::StopRequested())
                return UI_CODE_PRESS;
            std::this_thread::yield();   // held still: let others run between polls
            const int32_t now = TimeOfDayHundredths();
            // The release normally stores the time of a choice, but it comes only at the end of
            // this loop, so each firing stores the time itself. Moving the pointer off the button
            // pauses the firing without ending the loop.
            if (UiButtonInside(screenRect, pointer) && ElapsedHundredths(lastChosen, now) > UI_REPEAT_INTERVAL) {
                UI_MESSAGE held(UI_CODE_DRAG);
                held.point = pointer;
                RunCallback(&held, UI_CODE_SELECT);
                lastChosen = now;
            }
            continue;
        }
        const int32_t code = MapEvent(&next, UI_ID_BUTTON);
        if (next.type >= UI_FIRST_PROGRAM_EVENT) {
            // Events with program numbers must be delivered while the loop holds control; they may
            // include those that PostValue queued during the repeats.
            if (desktop != nullptr)
                desktop->Event(&next);
            continue;
        }
        if (next.type == UI_MOUSE_EVENT)
            pointer = next.point;
        if (code == UI_CODE_RELEASE) {
            // The pressed state was set before the loop began, so HandlePointer does not discard
            // this release as one without a press.
            Event(&next);
            return UI_CODE_RELEASE;
        }
    }
}

int32_t UI_BUTTON::Choose(UI_MESSAGE* event, int32_t code)
{
    const int32_t now = TimeOfDayHundredths();
    const int32_t elapsed = ElapsedHundredths(lastChosen, now);
    // The selected state is noted before the callback runs, so that a change made during the
    // choice can be seen afterwards.
    const uint16_t selectedBefore = status & UI_STATUS_SELECTED;
    const bool inList = parent != nullptr && parent->HasClass(UI_ID_LIST);
    int32_t answer;
    // A second release soon after the last choice calls the user function directly with the
    // double-click code. Buttons in a list are left out, and lastChosen keeps the time of the
    // first click.
    if ((buttonFlags & UI_BUTTON_DOUBLE_CLICK) && code == UI_CODE_RELEASE && callback != nullptr && !inList &&
        elapsed < UI_DOUBLE_CLICK_TIME) {
        UI_MESSAGE copy = *event;
        answer = callback(this, &copy, UI_CODE_DOUBLE_CLICK);
    } else if (code == UI_CODE_RELEASE) {
        // The user function gets a bare release in place of the real event. PostValue relies on
        // this to tell a single click from Enter or the hot key.
        UI_MESSAGE release(UI_CODE_RELEASE);
        lastChosen = now;
        answer = RunCallback(&release, UI_CODE_SELECT);
    } else {
        // A press or a key choice passes the real event on and does not move lastChosen, so it
        // cannot begin a double click.
        answer = RunCallback(event, UI_CODE_SELECT);
    }
    // Check boxes and radio buttons are redrawn here only when the choice changed their selected
    // state.
    if ((buttonFlags & (UI_BUTTON_CHECK_BOX | UI_BUTTON_RADIO)) &&
        (status & UI_STATUS_SELECTED) != selectedBefore && screen != nullptr && screenNumber != 0) {
        // Draw leaves colours alone for the current state, so they must be chosen before it is
        // called.
        colours = ChooseColours(UI_CODE_DRAW_CURRENT, 0);
        UI_MESSAGE draw(UI_CODE_DRAW_CURRENT);
        draw.rect = screenRect;
        screen->HoldScreen(screenNumber, screenRect.left, screenRect.top, screenRect.right, screenRect.bottom);
        Draw(&draw, UI_CODE_DRAW_CURRENT);
        screen->ReleaseScreen(screenNumber);
    }
    return answer;
}

int32_t UI_BUTTON::Draw(UI_MESSAGE*, int32_t code)
{
    if (screen == nullptr)
        return code;
    const int32_t id = screenNumber;
    UI_RECT area = screenRect;
    const UI_COLOUR_ENTRY* outline = ChooseColours(code, UI_COLOUR_BORDER);
    if (flags & UI_FLAG_BORDER)
        DrawBorder(id, &area, 0, code);
    if (depth > 1) {   // an outline with open corners
        // Each line stops one pixel short of the corners: from column 10 to 50 the upper one runs
        // from 11 to 49.
        screen->DrawLine(id, area.left + 1, area.top, area.right - 1, area.top, outline, 1, 0, &clipRect);
        screen->DrawLine(id, area.left + 1, area.bottom, area.right - 1, area.bottom, outline, 1, 0, &clipRect);
        screen->DrawLine(id, area.left, area.top + 1, area.left, area.bottom - 1, outline, 1, 0, &clipRect);
        screen->DrawLine(id, area.right, area.top + 1, area.right, area.bottom - 1, outline, 1, 0, &clipRect);
        area = UI_RECT{area.left + 1, area.top + 1, area.right - 1, area.bottom - 1};
    }
    const bool flat = buttonFlags & UI_BUTTON_FLAT;
    const bool mark = buttonFlags & (UI_BUTTON_CHECK_BOX | UI_BUTTON_RADIO);
    if (code != UI_CODE_DRAW_CURRENT) {
        // This test comes first because check boxes and radio buttons are flat as well and would
        // otherwise take a list's colours.
        if (mark)
            colours = ChooseColours(code, UI_ID_WINDOW);
        else if (flat)
            colours = ChooseColours(code, parent != nullptr && parent->HasClass(UI_ID_LIST) &&
                                                  !parent->HasClass(UI_ID_ROW_WINDOW)
                                              ? UI_ID_LIST
                                              : UI_ID_WINDOW);
    }
    // The entry is kept in a local so that the steps below share one set of colours, and it is
    // written back to the field at the end.
    const UI_COLOUR_ENTRY* fill = colours;
    if (!flat) {
        DrawShadow(id, &area, (buttonState & UI_BUTTON_PRESSED) ? -depth : depth, 1, code);
        if (depth == 0)   // no edge fills the face: fill it here
            screen->DrawBox(id, area.left, area.top, area.right, area.bottom, fill, 0, 1, 0, &clipRect);
    } else {
        // Inside a list box the fill starts further left by the button's own offset, so the
        // coloured bar covers the indent as well.
        const int32_t left = parent != nullptr && parent->HasClass(UI_ID_LIST_BOX) ? area.left - givenRect.left
                                                                                   : area.left;
        screen->DrawBox(id, left, area.top, area.right, area.bottom, fill, 0, 1, 0, &clipRect);
    }
    area.left += 4;
    if (flags & (UI_FLAG_CENTRED | UI_FLAG_RIGHT))
        area.right -= 4;
    // With neither a picture nor a mark, the text gets the whole face and the placing of an image
    // is skipped.
    if (bitmapArray == nullptr && colorBitmap == nullptr && !mark) {
        DrawText(id, &area, text, fill, 0, code);
        return code;
    }

    int32_t imageWidth = bitmapWidth;
    int32_t imageHeight = bitmapHeight;
    // The mark is a square that follows the font: two pixels larger than the text height.
    if (mark)
        imageWidth = imageHeight = screen->StringHeight(text, id, font) + 2;
    int32_t left = area.left;
    if (flags & UI_FLAG_RIGHT)
        left = area.right - imageWidth + 1;
    else if (flags & UI_FLAG_CENTRED)
        left = area.left + (area.right - area.left + 1 - imageWidth) / 2;
    const bool hasText = text != nullptr && text[0] != '\0';
    // A centred image with text stands at the top to leave room for the text under it; otherwise
    // it is centred between top and bottom.
    const int32_t top = (flags & UI_FLAG_CENTRED) && hasText
                            ? area.top + 2
                            : area.top + (area.bottom - area.top + 1 - imageHeight) / 2;
    if (buttonFlags & UI_BUTTON_CHECK_BOX) {
        const int32_t right = left + imageWidth - 1;
        const int32_t bottom = top + imageHeight - 1;
        screen->DrawBox(id, left, top, right, bottom, fill, 1, 1, 0, &clipRect);
        if (status & UI_STATUS_SELECTED) {
            // The check is a cross made of the square's two diagonals.
            screen->DrawLine(id, left, top, right, bottom, fill, 1, 0, &clipRect);
            screen->DrawLine(id, left, bottom, right, top, fill, 1, 0, &clipRect);
        }
    } else if (buttonFlags & UI_BUTTON_RADIO) {
        // Halving drops a remainder: an image 19 wide gives a radius of 9, and the dot in the
        // chosen button then has a radius of 4.
        const int32_t radius = imageWidth / 2;
        const int32_t column = left + radius;
        const int32_t line = top + radius;
        // A ring; the chosen one has a dot in it.
        screen->DrawEllipse(id, column, line, 0, 360, radius, radius, fill, 0, 0, &clipRect);
        if (status & UI_STATUS_SELECTED)
            screen->DrawEllipse(id, column, line, 0, 360, radius / 2, radius / 2, fill, 1, 0, &clipRect);
    } else {
        screen->DrawPixels(id, left, top, imageWidth, imageHeight, bitmapArray, nullptr, &clipRect);
    }
    if (hasText) {
        // The alignment flag may be changed for this one DrawText call, so the flags are saved and
        // put back after it.
        const uint16_t savedFlags = flags;
        if (flags & UI_FLAG_CENTRED) {
            // Centred text goes into a strip along the bottom, a little lower than one row, below
            // the image placed at the top.
            area.top = area.bottom - screen->rowHeight + 4;
        } else if (flags & UI_FLAG_RIGHT) {
            area.right -= imageWidth - 4;
            // The image already holds the right side, so the text is drawn without right alignment
            // in the area that is left.
            flags &= ~UI_FLAG_RIGHT;
        } else {
            // Otherwise the text starts four pixels after the image's width.
            area.left += imageWidth + 4;
        }
        DrawText(id, &area, text, fill, 0, code);
        flags = savedFlags;
    }
    colours = fill;
    return code;
}
