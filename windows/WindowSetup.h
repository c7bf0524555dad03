// WindowSetup.h: FinishWindowSetup, the last step of the constructors of the
// windows that can be minimised or restored before they are ever shown (the
// message log, the status and zoom windows, the reference book...), and the
// icon a window shows while it is minimised.
#pragma once

#include <cstdint>

class BitmapButton;
class UI_WINDOW;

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
