// MainWindowKeys.cpp: the main window's keys, the pause switch and the
// close-window item.
#include "mapwin/Main_Window.h"
#include "mapwin/MenuCommands.h"

int32_t Main_Window::Event(UI_MESSAGE* event)
{
    return UI_WINDOW::Event(event);
}

void Main_Window::TogglePause() {}

int32_t PauseItemCommand(UI_WIDGET* /*item*/, UI_MESSAGE* /*event*/, int32_t code)
{
    return code;
}

int32_t CloseFrontWindowCommand(UI_WIDGET* /*item*/, UI_MESSAGE* /*event*/, int32_t code)
{
    return code;
}
