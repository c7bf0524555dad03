// UI_MAXIMIZE_BUTTON.cpp: the maximize and minimize buttons: their settings,
// pictures, placement at the title line's end and the press loop that holds
// the mouse until the release.
#include "widgets/UI_MAXIMIZE_BUTTON.h"

#include <cstring>

#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WINDOW.h"

namespace {

// Runs the two size buttons of a window through one set of helpers, with a SizeButtonSettings
// record supplying what differs between them. Each layout looks at the parent's status, picks the
// normal or the restore form and moves the button to its place. Each drawing first rewrites the
// pixels of the picture in the button's colour, since the picture arrays are shared by all these
// buttons. A press does not return until the release has arrived or no more input can be had.
constexpr uint8_t UI_MAXIMIZE_BUTTON_O = 0xFF;   // transparent
// Recolour overwrites this value, so it only has to differ from the transparent one.
constexpr uint8_t UI_MAXIMIZE_BUTTON_X = 1;      // drawn

// What tells the two buttons apart.
struct SizeButtonSettings {
    // Also tells SizeButtonEvent which button it serves, for the rule that applies to the minimize
    // button alone.
    uint16_t classId;
    uint16_t number;
    const char* searchName;
    int32_t hotKey;
    int32_t normalValue;      // the command while the window has its normal size
    uint16_t restoreStatus;   // the window's status bit that calls for restoring
    // Not const, because Recolour writes the colour into the shared array itself.
    uint8_t* normalPicture;
};

constexpr uint16_t SIZE_BUTTON_FLAGS = 0x601;
// Used twice: the constructors pass it to UI_BUTTON, and ApplySettings assigns it again on every
// initialise request.
constexpr uint16_t SIZE_OBJECT_FLAGS = 0x225;
constexpr int32_t SIZE_BUTTON_DEPTH = 1;

} // namespace

uint8_t UI_MAXIMIZE_PICTURE[2 + 7 * 5] = {
    7, 5,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
};

uint8_t UI_MINIMIZE_PICTURE[2 + 7 * 5] = {
    7, 5,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
};

uint8_t UI_RESTORE_PICTURE[2 + 7 * 11] = {
    7, 11,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
    UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_X, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O, UI_MAXIMIZE_BUTTON_O,
};

namespace {

const SizeButtonSettings MAXIMIZE{UI_ID_MAXIMIZE_BUTTON, 0xFFFE, "NUMID_MAXIMIZE", UI_HOTKEY_MAXIMIZE,
                                  UI_CODE_MAXIMIZE, UI_STATUS_MAXIMIZED, UI_MAXIMIZE_PICTURE};
const SizeButtonSettings MINIMIZE{UI_ID_MINIMIZE_BUTTON, 0xFFFD, "NUMID_MINIMIZE", UI_HOTKEY_MINIMIZE,
                                  UI_CODE_MINIMIZE, UI_STATUS_MINIMIZED, UI_MINIMIZE_PICTURE};

// Called from the constructors and again for UI_QUERY_INITIALISE, so it must be harmless to
// repeat: it only assigns fixed values or sets a bit.
void ApplySettings(UI_BUTTON& button, const SizeButtonSettings& settings)
{
    button.classChain[0] = settings.classId;
    button.classChain[1] = UI_ID_BUTTON;
    button.classId = settings.classId;
    button.number = settings.number;
    // A name shorter than the limit is padded with zeros up to it, so nothing of an earlier name
    // remains there. The last byte of the field is not written.
    std::strncpy(button.searchName, settings.searchName, UI_SEARCH_NAME_SIZE - 1);
    // Replaces whatever object flags were set before, while the window flags on the next line keep
    // their other bits.
    button.flags = SIZE_OBJECT_FLAGS;
    button.windowFlags |= UI_WINDOW_NEVER_CURRENT;
    button.hotKey = settings.hotKey;
    button.depth = SIZE_BUTTON_DEPTH;
}

// The form for the window's size: the restore form (selected, value
// UI_CODE_RESTORE) while its status has the settings' bit.
void ChooseForm(UI_BUTTON& button, const SizeButtonSettings& settings)
{
    // A button without a parent takes the normal form.
    const bool restore = button.parent != nullptr && (button.parent->status & settings.restoreStatus);
    if (restore)
        button.status |= UI_STATUS_SELECTED;
    else
        button.status &= ~UI_STATUS_SELECTED;
    // The value follows the same test as the picture, so the command always matches what is shown:
    // the maximize button holds UI_CODE_MAXIMIZE until its window is maximized, then
    // UI_CODE_RESTORE.
    button.value = restore ? UI_CODE_RESTORE : settings.normalValue;
    // A picture of the button's own (given through its request) gives way to
    // the shared one, which the button never frees.
    if (!(button.buttonFlags & UI_BUTTON_STATIC_BITMAP))
        delete[] button.bitmapArray;
    // Set only after the test above has read the old state. From here on the bit keeps the next
    // layout from passing a shared array to delete[].
    button.buttonFlags |= UI_BUTTON_STATIC_BITMAP;
    uint8_t* picture = restore ? UI_RESTORE_PICTURE : settings.normalPicture;
    // The size is read anew at each choice because the forms differ: 7 by 5 pixels for the normal
    // pictures, 7 by 11 for restore.
    button.bitmapWidth = picture[0];
    button.bitmapHeight = picture[1];
    // Skips the two size bytes, so that bitmapArray points at the first pixel.
    button.bitmapArray = picture + 2;
}

// One pixel up and right of its given spot, a square one text line high
// measured leftwards from its right edge.
void PlaceAtLineEnd(UI_BUTTON& button)
{
    if (UI_WIDGET::screen == nullptr)
        return;
    const UI_SCREEN& display = *UI_WIDGET::screen;
    const int32_t side = display.rowHeight - display.spaceAbove - display.spaceBelow;
    UI_RECT& r = button.screenRect;
    // These steps are relative to the present rectangle, so a second call without a fresh layout
    // would move the button again. With a side of 15, top 50 and right 300 become top 49, right
    // 301, bottom 64 and left 286.
    r.top -= 1;
    r.right += 1;
    r.bottom = r.top + side;
    r.left = r.right - side;
}

// Must run before each drawing, because another button sharing the picture may have left its own
// colour in it. Transparent pixels are skipped and so keep the outline for the next pass.
void Recolour(UI_BUTTON& button)
{
    if (button.bitmapArray == nullptr || UI_WIDGET::screen == nullptr)
        return;
    const auto colour = static_cast<uint8_t>(UI_WIDGET::screen->ColourIndex(button.colours, 1));
    const int32_t count = button.bitmapWidth * button.bitmapHeight;
    for (int32_t i = 0; i < count; ++i)
        if (button.bitmapArray[i] != UI_MAXIMIZE_BUTTON_O)
            button.bitmapArray[i] = colour;
}

// The press: the button takes it, then holds the mouse until the release,
// giving framework events to the button and program events to the desktop.
int32_t HoldUntilRelease(UI_BUTTON& button, UI_MESSAGE* press)
{
    // Calls the button part directly, here and in the loop, so an event handled during the hold
    // does not come back to SizeButtonEvent and start a second hold.
    button.UI_BUTTON::Event(press);
    UI_INPUT_MANAGER* manager = UI_WIDGET::inputManager;
    while (manager != nullptr) {
        UI_MESSAGE next;
        if (manager->Get(&next, 0) != 0)
            break;   // nothing could bring the release
        // Mapped before the message is handed on, so the test for the release does not depend on
        // what the handler does with it.
        const int32_t code = button.MapEvent(&next, button.classId);
        if (next.type < UI_FIRST_PROGRAM_EVENT)
            button.UI_BUTTON::Event(&next);
        else if (UI_WIDGET::desktop != nullptr)
            UI_WIDGET::desktop->Event(&next);
        // Tested after the dispatch, so the release itself is still delivered before the loop
        // ends.
        if (code == UI_CODE_RELEASE)
            break;
    }
    // The answer is the release even if there was no input manager or Get failed, since the press
    // is over for the caller in each case.
    return UI_CODE_RELEASE;
}

int32_t SizeButtonEvent(UI_BUTTON& button, UI_MESSAGE* event, const SizeButtonSettings& settings)
{
    const int32_t code = button.MapEvent(event, settings.classId);
    switch (code) {
    case UI_CODE_DRAW_INACTIVE:
    case UI_CODE_DRAW_NORMAL:
        // The widget part goes first because Recolour reads button.colours; the button part
        // follows once the pixels carry the colour.
        button.UI_WIDGET::Event(event);
        Recolour(button);
        return button.UI_BUTTON::Event(event);
    case UI_CODE_CHANGED:
    case UI_CODE_LAYOUT: {
        // The form comes first, so that the button part lays itself out with the picture and value
        // that fit the window's present state.
        ChooseForm(button, settings);
        const int32_t answer = button.UI_BUTTON::Event(event);
        button.text = nullptr;
        // Has to follow the button part's layout, as it shifts the rectangle found at that point.
        PlaceAtLineEnd(button);
        // Both pointers are dropped at each layout, in which ChooseForm may just have switched the
        // picture.
        button.colorBitmap = nullptr;
        button.monoBitmap = nullptr;
        return answer;
    }
    case UI_CODE_PRESS:
    case UI_CODE_DRAG:
    case UI_CODE_RELEASE: {
        // A maximized window's minimize button cannot be pressed.
        const bool locked = settings.classId == UI_ID_MINIMIZE_BUTTON && button.parent != nullptr &&
                            (button.parent->status & UI_STATUS_MAXIMIZED);
        // The button part never sees the event, so nothing is pressed and no hold begins.
        if (locked)
            return code;
        if (code == UI_CODE_PRESS)
            return HoldUntilRelease(button, event);
        // Drags and releases that arrive outside a hold; those during one are read by
        // HoldUntilRelease.
        return button.UI_BUTTON::Event(event);
    }
    default:
        return button.UI_BUTTON::Event(event);
    }
}

} // namespace

UI_MAXIMIZE_BUTTON::UI_MAXIMIZE_BUTTON()
    : UI_BUTTON(0, 0, 0, nullptr, SIZE_BUTTON_FLAGS, SIZE_OBJECT_FLAGS)
{
    ApplySettings(*this, MAXIMIZE);
}

UI_MAXIMIZE_BUTTON::~UI_MAXIMIZE_BUTTON()
{
    text = nullptr;
    // This destructor runs before UI_BUTTON's, which then finds no shared array to free. A picture
    // of the button's own has the bit clear and is left to the button part.
    if (buttonFlags & UI_BUTTON_STATIC_BITMAP)
        bitmapArray = nullptr;   // the shared picture
}

void* UI_MAXIMIZE_BUTTON::Query(int32_t request, void* data, uint16_t objectID)
{
    // Only the initialise request is answered here, and it is not passed on to UI_BUTTON.
    if (request != UI_QUERY_INITIALISE)
        return UI_BUTTON::Query(request, data, objectID);
    ApplySettings(*this, MAXIMIZE);
    return data;
}

int32_t UI_MAXIMIZE_BUTTON::Event(UI_MESSAGE* event)
{
    return SizeButtonEvent(*this, event, MAXIMIZE);
}

// Built with the same flags as the maximize button; ApplySettings then gives it its own class,
// number, name and hot key.
UI_MINIMIZE_BUTTON::UI_MINIMIZE_BUTTON()
    : UI_BUTTON(0, 0, 0, nullptr, SIZE_BUTTON_FLAGS, SIZE_OBJECT_FLAGS)
{
    ApplySettings(*this, MINIMIZE);
}

UI_MINIMIZE_BUTTON::~UI_MINIMIZE_BUTTON()
{
    text = nullptr;
    // The same rule as for the maximize button: the pointer is cleared only while it refers to a
    // shared picture.
    if (buttonFlags & UI_BUTTON_STATIC_BITMAP)
        bitmapArray = nullptr;   // the shared picture
}

void* UI_MINIMIZE_BUTTON::Query(int32_t request, void* data, uint16_t objectID)
{
    if (request != UI_QUERY_INITIALISE)
        return UI_BUTTON::Query(request, data, objectID);
    // Brings back the fixed settings only; the form, value and picture wait for the next layout.
    ApplySettings(*this, MINIMIZE);
    return data;
}

int32_t UI_MINIMIZE_BUTTON::Event(UI_MESSAGE* event)
{
    // The MINIMIZE record makes the shared handler test UI_STATUS_MINIMIZED for the restore form
    // and ignore the mouse while the window is maximized.
    return SizeButtonEvent(*this, event, MINIMIZE);
}
