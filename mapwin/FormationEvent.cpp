// FormationEvent.cpp: the formation window's pointer interaction: picks,
// drags of threat axes, range rings and station boxes, selection bands.
#include "mapwin/Form_Window.h"

int32_t Form_Window::Event(UI_MESSAGE* event)
{
    return Map_Window::Event(event);
}
