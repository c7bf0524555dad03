// QueuedEvents.cpp: an event put at the head of the input queue.
#include "windows/QueuedEvents.h"

#include "widgets/UI_INPUT_MANAGER.h"

void PutEventFirst(int32_t type, int32_t code, const void* pointer)
{
    if (UI_WIDGET::inputManager == nullptr)
        return;
    UI_MESSAGE event(type);
    event.code = code;
    event.pointer = const_cast<void*>(pointer);
    UI_WIDGET::inputManager->Put(&event, 0);
}
