// WindowSetup.h: FinishWindowSetup, the last step of the constructors of the
// windows that can be minimised or restored before they are ever shown (the
// message log, the status and zoom windows, the reference book...).
#pragma once

class UI_WINDOW;

// Makes the window's rectangle as given (givenRect) also the rectangle it is
// restored to (restoreRegion), so that a restore before any minimise or
// maximise puts it where it was created. Null does nothing.
void FinishWindowSetup(UI_WINDOW* window);
