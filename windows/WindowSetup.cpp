// WindowSetup.cpp: the placing of windows and their parts in pixels, the
// last step of a window's construction, and the icon a window shows while it
// is minimised.
#include "windows/WindowSetup.h"

#include "widgets/UI_SCREEN.h"
#include "widgets/UI_WINDOW.h"
#include "windows/BitmapButton.h"

namespace window_setup {

// Without a screen windows are laid out for 640 by 480 in 8 by 16 cells.
constexpr int32_t DEFAULT_WIDTH = 640;
constexpr int32_t DEFAULT_HEIGHT = 480;
constexpr int32_t DEFAULT_CELL_WIDTH = 8;
constexpr int32_t DEFAULT_CELL_HEIGHT = 16;

// Where an icon stands, pixels, and its margin round the picture.
constexpr int16_t ICON_LEFT = 10;
constexpr int16_t ICON_TOP = 40;
constexpr int32_t ICON_MARGIN = 4;

}  // namespace window_setup

void PlaceInPixels(UI_WIDGET* object, const UI_RECT& rect)
{
    object->status |= UI_STATUS_IN_PIXELS;
    object->givenRect = rect;
    object->screenRect = rect;
}

void PlaceAtScreenCentre(UI_WIDGET* window, int32_t width, int32_t height)
{
    const int32_t left = ScreenWidth() / 2 - width / 2;
    const int32_t top = ScreenHeight() / 2 - height / 2;
    PlaceInPixels(window, UI_RECT{left, top, left + width - 1, top + height - 1});
}

void PlaceCellInFromScreen(UI_WIDGET* window, int32_t cellsShort)
{
    const int32_t cw = CellWidth();
    const int32_t ch = CellHeight();
    PlaceInPixels(window, UI_RECT{cw, ch, cw + (ScreenWidth() - cellsShort * cw) - 1,
                                  ch + (ScreenHeight() - cellsShort * ch) - 1});
}

void FinishWindowSetup(UI_WINDOW* window)
{
    if (window != nullptr)
        window->restoreRegion = window->givenRect;
}

BitmapButton* MakeMinimisedIcon(UI_WINDOW* window, const char* title, int32_t picture)
{
    const int16_t left = window_setup::ICON_LEFT;
    const int16_t top = window_setup::ICON_TOP;
    const int32_t margin = window_setup::ICON_MARGIN;
    auto* button = new BitmapButton(left, top, title, picture);
    if (!button->HasPicture()) {
        delete button;
        return nullptr;
    }
    button->parent = window;
    button->windowFlags |= UI_WINDOW_MODAL;   // laid out at its own rectangle
    PlaceInPixels(button, UI_RECT{left, top, left + button->bitmapWidth + 2 * margin - 1,
                                  top + button->bitmapHeight + 2 * margin - 1});
    button->clipRect = button->givenRect;
    button->buttonFlags |= UI_BUTTON_SEND_MESSAGE;
    button->value = UI_CODE_RESTORE;
    button->callback = &UI_BUTTON::PostValue;
    window->icon = button;
    return button;
}

void DeleteMinimisedIcon(UI_WINDOW* window, UI_WIDGET* iconButton)
{
    if (iconButton == nullptr)
        return;
    if (window->icon == iconButton)
        window->icon = nullptr;
    delete iconButton;
}

int32_t ScreenWidth()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->width : window_setup::DEFAULT_WIDTH;
}

int32_t ScreenHeight()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->height : window_setup::DEFAULT_HEIGHT;
}

int32_t CellWidth()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->columnWidth : window_setup::DEFAULT_CELL_WIDTH;
}

int32_t CellHeight()
{
    return UI_WIDGET::screen != nullptr ? UI_WIDGET::screen->rowHeight : window_setup::DEFAULT_CELL_HEIGHT;
}
