// WindowSetup.h: FinishWindowSetup, the last step of the constructors of the
// windows that can be minimised or restored before they are ever shown (the
// message log, the status and zoom windows, the reference book...), and the
// icon a window shows while it is minimised, the placing of a window's parts
// (and of a dialog at the screen's middle) in pixels, and the screen's size and character cell that windows are laid
// out by.
#pragma once

#include <cstdint>

#include "widgets/UI_MESSAGE.h"

class BitmapButton;
class UI_WIDGET;
class UI_WINDOW;

// Puts object at rect, in pixels inside its parent's client area: the
// rectangle is both its given and its screen rectangle until it is laid out.
void PlaceInPixels(UI_WIDGET* object, const UI_RECT& rect);

// PlaceInPixels at the rectangle from left, top to right, bottom; answers
// object, so that it can be placed as it is added.
template <typename Object>
Object* Placed(Object* object, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    PlaceInPixels(object, UI_RECT{left, top, right, bottom});
    return object;
}

// PlaceInPixels at the middle of the screen (ScreenWidth, ScreenHeight):
// width by height pixels, the left and top edges half the size short of the
// screen's middle. The set-up of the dialogs that open centred.
void PlaceAtScreenCentre(UI_WIDGET* window, int32_t width, int32_t height);

// PlaceInPixels one character cell in from the screen's top left corner,
// cellsShort cells narrower and lower than the screen (CellWidth,
// CellHeight). The set-up of the windows that fill most of the screen.
void PlaceCellInFromScreen(UI_WIDGET* window, int32_t cellsShort);

// Makes the window's rectangle as given (givenRect) also the rectangle it is
// restored to (restoreRegion), so that a restore before any minimise or
// maximise puts it where it was created. Null does nothing.
void FinishWindowSetup(UI_WINDOW* window);

// Makes the picture button that stands for window while it is minimised and
// makes it window's icon (UI_WINDOW::icon). The icon stands in no list of the
// window: it is laid out, drawn and given the window's events only while the
// window is minimised, at its own rectangle in pixels (at 10, 40, the picture
// with a margin of 4 all round); pressing it posts UI_CODE_RESTORE. The
// window owns the button it answers. Without the picture nothing is made and
// the answer is null.
BitmapButton* MakeMinimisedIcon(UI_WINDOW* window, const char* title, int32_t picture);

// The end of the button MakeMinimisedIcon made for window, in the window's
// destructor: it stops being the window's icon and is deleted. Null does
// nothing.
void DeleteMinimisedIcon(UI_WINDOW* window, UI_WIDGET* iconButton);

// The screen's width and height and the width and height of its character
// cell, in pixels; without a screen those windows are laid out for: 640 by
// 480 in 8 by 16 cells.
int32_t ScreenWidth();
int32_t ScreenHeight();
int32_t CellWidth();
int32_t CellHeight();
