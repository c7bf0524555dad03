// UI_DESKTOP.cpp: the desktop window manager (declared in UI_WINDOW.h):
// construction and end, its requests, showing and removing windows, and its
// event handling: routing, closing, modal windows, the exit question, the
// cascade, the redisplay, the next window and a new display.
#include "widgets/UI_WINDOW.h"

#include <algorithm>
#include <vector>

#include "widgets/FrameworkHooks.h"
#include "widgets/PasteBuffer.h"
#include "widgets/UI_FG_DISPLAY.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_SCREEN.h"
#include "widgets/WindowMessages.h"

// Manages the windows of a screen as one linked list, front window first, and keeps the screen's
// drawing areas in step with that order. Add and AddBehindStaying decide where a window goes, and
// Bring does the work: lay out, claim the region, link, draw. Remove deals the regions out again
// from back to front and redraws what was uncovered. Event works mostly on the front window, while
// RoutePointer searches by position. A window's screen number ties it to its areas: the desktop
// has 1, and Bring numbers new windows from 2.
int32_t UI_DESKTOP::nextScreenNumber = 1;

namespace {

constexpr int32_t NO_UNION = 4095;   // a union of no rectangles: left and top 4095, right and bottom 0
constexpr int32_t CASCADE_COLUMNS = 3;   // cell widths between cascaded windows

bool UiDesktopModal(const UI_WIDGET* window)
{
    return window->windowFlags & UI_WINDOW_MODAL;
}

const UI_RECT NO_RECT{-1, -1, -1, -1};

// The union of the rectangles of the windows from front up to window that
// overlap it: what they covered of it, which it draws when it comes
// forward. NO_UNION's rectangle when none does.
UI_RECT CoveredOf(UI_WIDGET* front, const UI_WIDGET* window)
{
    // The start values give way to the first overlapping rectangle: with 10, 5, 50, 20 the minima
    // become 10 and 5 and the maxima 50 and 20.
    UI_RECT covered{NO_UNION, NO_UNION, 0, 0};
    for (UI_WIDGET* w = front; w != nullptr && w != window; w = static_cast<UI_WIDGET*>(w->next)) {
        if (!RectsOverlap(w->screenRect, window->screenRect))
            continue;
        covered = UI_RECT{std::min(covered.left, w->screenRect.left), std::min(covered.top, w->screenRect.top),
                          std::max(covered.right, w->screenRect.right), std::max(covered.bottom, w->screenRect.bottom)};
    }
    return covered;
}

} // namespace

UI_DESKTOP::UI_DESKTOP(UI_SCREEN* display, UI_INPUT_MANAGER* manager, UI_EXIT_FUNCTION exit)
    : UI_WINDOW(0, 0, display != nullptr ? display->width : 0, display != nullptr ? display->height : 0),
      exitFunction(exit)
{
    UI_DESKTOP::Query(UI_QUERY_INITIALISE, nullptr, UI_ID_DESKTOP);
    status |= UI_STATUS_IN_PIXELS;
    screenNumber = 1;
    nextScreenNumber = 1;
    screen = display;
    inputManager = manager;
    desktop = this;
}

UI_DESKTOP::~UI_DESKTOP()
{
    // Each window is unlinked before it hears of its removal, and First() is read anew on each
    // pass because the list shrinks. A window with UI_WINDOW_KEPT is not deleted and stays with
    // its owner. The screen and the desktop pointer are cleared last, so they are still set while
    // the windows handle the message.
    UI_MESSAGE removed(UI_CODE_REMOVED);
    while (UI_WIDGET* window = First()) {
        Unlink(window);
        window->Event(&removed);
        if (!(window->windowFlags & UI_WINDOW_KEPT))
            delete window;
    }
    FreePasteBuffer();
    screen = nullptr;
    inputManager = nullptr;
    desktop = nullptr;
}

void* UI_DESKTOP::Query(int32_t request, void* data, uint16_t objectID)
{
    switch (request) {
    case UI_QUERY_INITIALISE:
        SetClassChain({UI_ID_DESKTOP, UI_ID_WINDOW});
        return data;
    case UI_QUERY_FIND_NUMBER:
    case UI_QUERY_FIND_NAME:
        for (UI_WIDGET* window = First(); window != nullptr; window = AsWidget(window->next))
            if (void* found = window->UI_WIDGET::Query(request, data, objectID))
                return found;
        return nullptr;
    default:
        return nullptr;
    }
}

void UI_DESKTOP::FillBackground(const UI_RECT& r)
{
    // Drawn under the desktop's own screen number, so the fill reaches just the areas no window
    // has claimed.
    if (screen != nullptr)
        screen->DrawBox(screenNumber, r.left, r.top, r.right, r.bottom, &UI_FG_DISPLAY::backgroundColours, 0, 1, 0,
                        nullptr);
}

// Remove, then delete unless the window is kept.
void UI_DESKTOP::CloseWindow(UI_WIDGET* window)
{
    Remove(window);
    if (!(window->windowFlags & UI_WINDOW_KEPT))
        delete window;
}

// The modal windows at the front, or only the pop-ups among them (modal
// windows opened by an object, which is their parent).
void UI_DESKTOP::CloseModalWindows(bool popUpsOnly)
{
    // First() is asked again after each close. With popUpsOnly the loop ends at the first modal
    // window without a parent, even if pop-ups lie behind it.
    while (First() != nullptr && UiDesktopModal(First()) && (!popUpsOnly || First()->parent != nullptr))
        CloseWindow(First());
}

UI_WIDGET* UI_DESKTOP::Add(UI_WIDGET* window)
{
    if (window == nullptr)
        return nullptr;
    const bool onDesktop = PositionOf(window) >= 0;
    // A plain window cannot come in front of modal ones, so those at the front are closed first. A
    // modal window already on the desktop closes just what lies in front of it, and a new one
    // opens on top of the others. The window itself is not among those closed.
    if (!UiDesktopModal(window))
        CloseModalWindows(false);
    else if (onDesktop)
        while (First() != window)
            CloseWindow(First());
    if (window == First())
        return window;
    return Bring(window, {});
}

UI_WIDGET* UI_DESKTOP::AddBehindStaying(UI_WIDGET* window)
{
    if (window == nullptr || UiDesktopModal(window) || (window->windowFlags & UI_WINDOW_STAYS_IN_FRONT))
        return Add(window);
    // The unbroken run of staying windows at the front. With A and B staying in the order A, B, C,
    // D, bringing D gives A, B, D, C, while C is in its place already.
    std::vector<UI_WIDGET*> staying;   // front first
    for (UI_WIDGET* w = First(); w != nullptr && w != window; w = AsWidget(w->next)) {
        if (!(w->windowFlags & UI_WINDOW_STAYS_IN_FRONT) || UiDesktopModal(w))
            break;
        staying.push_back(w);
    }
    if (staying.empty())
        return Add(window);
    if (AsWidget(staying.back()->next) == window)
        return window;   // in its place already
    return Bring(window, staying);
}

UI_WIDGET* UI_DESKTOP::Bring(UI_WIDGET* window, const std::vector<UI_WIDGET*>& staying)
{
    const bool onDesktop = PositionOf(window) >= 0;
    // Measured while the window is still linked, since its place in the list tells which windows
    // covered it.
    UI_RECT redraw = CoveredOf(First(), window);
    // Screen number 0 marks a window not shown before. Modal windows are set up again each time,
    // as their place may depend on the owner.
    if (window->screenNumber == 0 || UiDesktopModal(window)) {
        SendMessage(window, UI_CODE_INITIALIZE);
        if (window->screenNumber == 0)
            window->screenNumber = ++nextScreenNumber;
        SendMessage(window, UI_CODE_LAYOUT);
        if (UiDesktopModal(window) && screen != nullptr) {
            // Pulled onto the screen, or above its owner when it would pass
            // the bottom.
            UI_RECT& r = window->givenRect;
            const int32_t width = r.right - r.left;
            const int32_t height = r.bottom - r.top;
            if (r.left < 0)
                r.left = 0, r.right = width;
            // On a screen 640 wide, a window from 600 to 700 moves to 539 to 639 and keeps its
            // width.
            if (r.right >= screen->width)
                r.right = screen->width - 1, r.left = r.right - width;
            // With the owner's top at 300 and a height of 100, the window goes to 199 to 299. The
            // second layout message below applies the corrected rectangle.
            if (r.bottom >= screen->height && window->parent != nullptr) {
                r.bottom = window->parent->screenRect.top - 1;
                r.top = r.bottom - height;
                if (r.top < 0)
                    r.top = 0, r.bottom = height;
            }
            SendMessage(window, UI_CODE_LAYOUT);
        }
        redraw = window->screenRect;
    }
    HideCursorAndPointer();
    // A window that was on the desktop draws just what was covered; one that comes in new has
    // nothing on the screen yet and draws itself whole.
    if (onDesktop)
        Unlink(window);
    else
        redraw = window->screenRect;
    // The claim must precede the drawing, which is clipped to the areas that carry the window's
    // number.
    SendMessage(window, UI_CODE_CLAIM_REGION);
    if (!staying.empty()) {
        // Its claim took the screen under the staying windows too: they
        // take their parts back, so that its drawing leaves them as they are.
        for (auto w = staying.rbegin(); w != staying.rend(); ++w)
            SendMessage(*w, UI_CODE_CLAIM_REGION);
        InsertBefore(staying.back()->next, window);
        // Drawn as inactive, and nobody is deactivated: the staying window in front remains the
        // current one.
        SendMessage(window, UI_CODE_DRAW_INACTIVE, redraw);
        return window;
    }
    // Read after the unlinking, so it cannot be the window itself. Under a modal window the former
    // front is not deactivated and keeps its current look.
    UI_WIDGET* previousFront = First();
    InsertBefore(head, window);
    if (previousFront != nullptr && !UiDesktopModal(window))
        SendMessage(previousFront, UI_CODE_DEACTIVATE, NO_RECT);
    SendMessage(window, UI_CODE_DRAW_CURRENT, redraw);
    return window;
}


UI_WIDGET* UI_DESKTOP::Remove(UI_WIDGET* window)
{
    if (window == nullptr)
        return nullptr;
    window->status &= ~UI_STATUS_CURRENT;
    // Cleared before the early return, so that no later drag or release goes to a window that may
    // be deleted.
    if (window == pressedBehind)
        pressedBehind = nullptr;
    if (PositionOf(window) < 0)
        return window;
    SendMessage(window, UI_CODE_DEACTIVATE, NO_RECT);
    HideCursorAndPointer();
    const UI_RECT removed = window->screenRect;
    // The whole screen goes back to the desktop, then the remaining windows claim from back to
    // front. A later claim takes over what an earlier one held, so the front window ends up with
    // its full region.
    if (screen != nullptr)
        screen->AssignArea(screenNumber, 0, 0, screen->width - 1, screen->height - 1);
    for (UI_NODE* node = tail; node != nullptr; node = node->previous)
        if (node != window)
            SendMessage(AsWidget(node), UI_CODE_CLAIM_REGION);
    FillBackground(removed);
    // The window is still linked here, so its successor is the new front when it was the front
    // itself.
    UI_WIDGET* newFront = First() != window ? First() : AsWidget(window->next);
    for (UI_NODE* node = tail; node != nullptr; node = node->previous) {
        UI_WIDGET* w = AsWidget(node);
        if (w == window)
            continue;
        if (w == newFront) {
            // The new front window always becomes current, so that its title
            // shows it and the keys reach it.
            SendMessage(w, UI_CODE_DRAW_CURRENT, removed);
            break;
        }
        if (!RectsOverlap(w->screenRect, removed))
            continue;
        UI_WIDGET* inFront = AsWidget(w->previous);
        if (inFront == window)
            inFront = AsWidget(window->previous);
        // The window right behind a modal one is drawn as current, matching Bring, which leaves it
        // active when the modal window opens.
        const bool underModal = inFront != nullptr && UiDesktopModal(inFront);
        SendMessage(w, !UiDesktopModal(w) && !underModal ? UI_CODE_DRAW_INACTIVE : UI_CODE_DRAW_CURRENT, removed);
    }
    UI_WIDGET* following = AsWidget(Unlink(window));
    SendMessage(window, UI_CODE_REMOVED);
    return following;
}

int32_t UI_DESKTOP::Event(UI_MESSAGE* event)
{
    const int32_t code = MapEvent(event, UI_ID_DESKTOP);
    // Past this block the list has a front window, which the cases below rely on when they use
    // First() without a check.
    if (head == nullptr) {
        if (code == UI_CODE_QUIT)
            return code;
        if (code == UI_CODE_EXIT_REQUEST)
            return ExitQuestion(code);
        return UI_CODE_NO_WINDOW;
    }
    switch (code) {
    case UI_CODE_QUIT:
        return code;
    case UI_CODE_EXIT_REQUEST:
        return ExitQuestion(code);
    case UI_CODE_SCREEN_CHANGED:
        CloseModalWindows(false);
        NewDisplay(event);
        return code;
    case UI_CODE_CASCADE:
        Cascade();
        return code;
    case UI_CODE_CLOSE_TEMPORARY:
        if (!UiDesktopModal(First())) {
            // An event that was itself the close request ends here; one that was merely mapped to
            // it, such as a key, still goes to the front window.
            if (event->type == UI_CODE_CLOSE_TEMPORARY)
                return code;
            First()->Event(event);
        } else {
            CloseWindow(First());
        }
        return code;
    case UI_CODE_REDISPLAY:
        RedrawAll();
        return code;
    case UI_CODE_CLOSE:
        return CloseFront(event, code);
    case UI_CODE_RESTORE:
    case UI_CODE_MAXIMIZE:
    case UI_CODE_MINIMIZE:
    case UI_CODE_MOVE:
    case UI_CODE_SIZE:
        CloseModalWindows(true);
        return First() != nullptr ? First()->Event(event) : UI_CODE_NO_WINDOW;
    case UI_CODE_POINTER_MOVE:
        return RoutePointer(event, code);
    case UI_CODE_PRESS:
        pressedBehind = nullptr;
        return RoutePointer(event, code);
    case UI_CODE_DRAG:
    case UI_CODE_RELEASE:
        // After a press on a window that could not come forward, the drag and the release follow
        // that window instead of the front one. The position check guards against its having left
        // the desktop.
        if (pressedBehind != nullptr && PositionOf(pressedBehind) >= 0) {
            UI_WIDGET* const pressed = pressedBehind;
            if (code == UI_CODE_RELEASE)
                pressedBehind = nullptr;
            return pressed->Event(event);
        }
        return First()->Event(event);
    case UI_CODE_HELP: {
        if (MapEvent(event, UI_ID_WIDGET) == UI_CODE_HELP) {
            UI_MESSAGE help(UI_CODE_HELP);
            return First()->Event(&help);
        }
        if (helpSystem != nullptr)
            helpSystem->DisplayHelp(this, 0);
        return code;
    }
    case UI_CODE_NEXT_WINDOW:
        NextWindow();
        return code;
    default:
        return First()->Event(event);
    }
}

int32_t UI_DESKTOP::ExitQuestion(int32_t code)
{
    // A locked front window refuses the exit before the program is asked. Without an exit function
    // the answer is to quit; returning code means going on.
    if (First() != nullptr && (First()->windowFlags & UI_WINDOW_LOCK))
        return code;
    if (exitFunction != nullptr && exitFunction(screen, inputManager, this) != UI_CODE_QUIT)
        return code;
    return UI_CODE_QUIT;
}

int32_t UI_DESKTOP::CloseFront(UI_MESSAGE* event, int32_t code)
{
    // A close that names a pop-up on the desktop (Esc in a menu) closes it
    // and the pop-ups opened from it, and leaves the menus behind it open.
    auto* named = static_cast<UI_WIDGET*>(event->pointer);
    // The position is checked first: the pointer may name something that is not a window on the
    // desktop, and its flags may be read just after that.
    if (named != nullptr && PositionOf(named) >= 0 && UiDesktopModal(named) && named->parent != nullptr) {
        while (First() != named)
            CloseWindow(First());
        CloseWindow(named);
        return code;
    }
    CloseModalWindows(true);
    UI_WIDGET* front = First();
    if (front == nullptr)
        return UI_CODE_NO_WINDOW;
    // A window that carries the desktop's number stands for the desktop, so closing it asks the
    // exit question.
    if (front->screenNumber == screenNumber)
        return ExitQuestion(code);
    if (front->windowFlags & UI_WINDOW_NO_CLOSE)
        return code;
    if (event->pointer != nullptr && event->pointer != front && event->type != UI_KEY_EVENT)
        return code;   // a close meant for another object
    CloseWindow(front);
    if (head == nullptr && inputManager != nullptr) {
        UI_MESSAGE none(UI_CODE_NO_WINDOW);
        inputManager->Put(&none, 0);   // at the head: the very next pass ends
    }
    return code;
}

int32_t UI_DESKTOP::RoutePointer(UI_MESSAGE* event, int32_t code)
{
    const UI_POINT& p = event->point;
    for (UI_WIDGET* window = First(); window != nullptr;) {
        // Taken before the event is delivered, because the handler may close and delete the
        // window.
        UI_WIDGET* behind = AsWidget(window->next);
        if ((window->flags & UI_FLAG_NOT_SELECTABLE) || !PointInside(window->screenRect, p)) {
            // A locked window ends the search even when the point lies outside it, so nothing
            // behind it hears the pointer.
            if (window->windowFlags & UI_WINDOW_LOCK)
                break;
            window = behind;
            continue;
        }
        if (code == UI_CODE_PRESS && window != First()) {
            // A press on the owner of the pop-up in front goes to it as it is.
            UI_WIDGET* front = First();
            bool owner = false;
            if (!(window->status & UI_STATUS_MINIMIZED) && UiDesktopModal(front) && front->parent != nullptr &&
                front->next == window) {
                // The point must lie in the object that opened the pop-up and in its parents up to
                // this window. Then the press is delivered without Add, which would close the
                // pop-up before its owner could answer.
                for (UI_WIDGET* up = front->parent; up != nullptr && PointInside(up->screenRect, p); up = up->parent)
                    if (up == window) {
                        owner = true;
                        break;
                    }
            }
            if (owner)
                return window->Event(event);
            if (!(front->windowFlags & UI_WINDOW_STAYS_IN_FRONT) || (window->windowFlags & UI_WINDOW_STAYS_IN_FRONT))
                Add(window);
            else
                pressedBehind = window;
        }
        const int32_t answer = window->Event(event);
        if (answer != UI_CODE_NOT_HANDLED)
            return answer;
        // The handler may also have removed the window behind, so it is looked up again before
        // use.
        window = PositionOf(behind) >= 0 ? behind : nullptr;
    }
    NormalPointer();
    return code;
}

void UI_DESKTOP::RedrawAll()
{
    FillBackground(screenRect);
    for (UI_NODE* node = tail; node != nullptr; node = node->previous) {
        UI_WIDGET* window = AsWidget(node);
        SendMessage(window, node == head ? UI_CODE_DRAW_CURRENT : UI_CODE_DRAW_INACTIVE, window->screenRect);
    }
}

void UI_DESKTOP::Cascade()
{
    if (screen == nullptr)
        return;
    screen->AssignArea(screenNumber, 0, 0, screen->width - 1, screen->height - 1);
    const int32_t stepX = CASCADE_COLUMNS * screen->columnWidth;
    // One and a half rows down for each window: a row height of 20 gives a step of 30. Only top
    // starts over at the bottom edge; left goes on growing.
    const int32_t stepY = screen->rowHeight * 3 / 2;
    int32_t left = 0;
    int32_t top = 0;
    for (UI_NODE* node = tail; node != nullptr; node = node->previous) {
        UI_WIDGET* window = AsWidget(node);
        UI_RECT& r = window->givenRect;
        const int32_t width = r.right - r.left;
        const int32_t height = r.bottom - r.top;
        if (top + height >= screen->height)
            top = 0;
        r = UI_RECT{left, top, left + width, top + height};
        SendMessage(window, UI_CODE_LAYOUT);
        SendMessage(window, UI_CODE_CLAIM_REGION);
        left += stepX;
        top += stepY;
    }
    RedrawAll();
}

void UI_DESKTOP::NewDisplay(UI_MESSAGE* event)
{
    auto* display = static_cast<UI_SCREEN*>(event->pointer);
    // Without a display, the windows are just told of the change and keep their places.
    if (display == nullptr) {
        status &= ~UI_STATUS_IN_PIXELS;
        for (UI_NODE* node = head; node != nullptr; node = node->next)
            AsWidget(node)->Event(event);
        return;
    }
    screen = display;
    status |= UI_STATUS_IN_PIXELS;
    givenRect = screenRect = clipRect = UI_RECT{0, 0, display->width - 1, display->height - 1};
    // Forget drops the list without its windows, so the last one is taken first and the rest are
    // reached through their previous links, each read before it is cleared.
    UI_WIDGET* back = Last();
    Forget();
    screenNumber = 1;
    nextScreenNumber = 1;
    // Again from the back to the front, so the old front window is in front.
    while (back != nullptr) {
        UI_WIDGET* before = AsWidget(back->previous);
        back->previous = back->next = nullptr;
        Add(back);
        back = before;
    }
    if (inputManager != nullptr) {
        UI_MESSAGE redisplay(UI_CODE_REDISPLAY);
        inputManager->Put(&redisplay, 0);
    }
}

void UI_DESKTOP::NextWindow()
{
    UI_WIDGET* plain = First();
    while (plain != nullptr && UiDesktopModal(plain))
        plain = AsWidget(plain->next);
    if (plain == nullptr || (plain->windowFlags & UI_WINDOW_LOCK) || plain == Last())
        return;
    // Bringing up the last window cycles through them: A, B, C becomes C, A, B and then B, C, A.
    Add(Last());
}

bool IsOnDesktop(const UI_WIDGET* window)
{
    if (UI_WIDGET::desktop == nullptr || window == nullptr)
        return false;
    // Only addresses are compared and window is not read, so a pointer to a deleted window may be
    // asked about.
    for (UI_WIDGET* child = UI_WIDGET::desktop->First(); child != nullptr; child = AsWidget(child->next))
        if (child == window)
            return true;
    return false;
}
