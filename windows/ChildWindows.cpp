// ChildWindows.cpp: the child-window questions and the raising of a window.
#include "windows/ChildWindows.h"

#include "widgets/UI_WINDOW.h"
#include "widgets/WindowMessages.h"
#include "windows/WindowLookup.h"

// Searches a parent's child list by address, and raises a desktop window by passing it to the
// desktop's Add. A null window is never found, but parent is read at once and must not be null.
bool HasChildWindow(const UI_WINDOW* parent, const UI_WIDGET* window)
{
    for (UI_WIDGET* child = parent->First(); child != nullptr; child = AsWidget(child->next))
        if (child == window)
            return true;
    return false;
}

bool BringWindowOfTypeToFront(uint16_t type)
{
    UI_WIDGET* window = nullptr;
    if (!FindWindowByType(UI_WIDGET::desktop, type, window) || window == nullptr)
        return false;
    UI_WIDGET::desktop->Add(window);
    return true;
}
