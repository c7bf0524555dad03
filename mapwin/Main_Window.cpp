// Main_Window.cpp: the main window and its menu tree; the window menu.
#include "mapwin/Main_Window.h"

#include "windows/Interface.h"

Main_Window::Main_Window(UI_SCREEN* /*display*/) : UI_WINDOW(0, 0, -1, 1)
{
    windowType = WINDOW_MAIN;
}

Main_Window::~Main_Window() = default;

void Main_Window::AddWindowMenuItem(UI_WIDGET* /*window*/) {}

void Main_Window::RemoveWindowMenuItem(uint16_t /*type*/) {}

void Main_Window::SetWindowMenuItemText(uint16_t /*type*/, const char* /*text*/) {}
