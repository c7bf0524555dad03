// WindowSetup.cpp: the last step of a window's construction.
#include "windows/WindowSetup.h"

#include "widgets/UI_WINDOW.h"

void FinishWindowSetup(UI_WINDOW* window)
{
    if (window != nullptr)
        window->restoreRegion = window->givenRect;
}
