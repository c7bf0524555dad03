// ChildWindows.h: whether a window stands among another window's children,
// and bringing the desktop's window of a type to the front.
#pragma once

#include <cstdint>

class UI_WIDGET;
class UI_WINDOW;

// Whether window is one of parent's children now. Compares addresses only: a
// window that left the list may be deleted already.
bool HasChildWindow(const UI_WINDOW* parent, const UI_WIDGET* window);

// Puts the desktop's first window of type in front of the others and answers
// true; false, with nothing moved, when the desktop has none.
bool BringWindowOfTypeToFront(uint16_t type);
