// QueuedEvents.h: putting an event of a window's own at the head of the input
// queue, to be taken on the next pass before anything already queued.
#pragma once

#include <cstdint>

// Puts the event {type, code, pointer} at the head of the input queue.
// Nothing without an input manager.
void PutEventFirst(int32_t type, int32_t code, const void* pointer = nullptr);
