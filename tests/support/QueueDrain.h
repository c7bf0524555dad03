// QueueDrain.h: what an input manager's queue holds, taken out in the order
// it hands it out, for tests that look at the requests a window queued (its
// close request, and where it stands beside what was queued before).
#pragma once

#include <cstdint>
#include <vector>

#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MESSAGE.h"

struct Queued {
    int32_t type;
    int32_t code;
    void* pointer;
};

// The queue's messages in order; the queue is emptied.
inline std::vector<Queued> Drain(UI_INPUT_MANAGER& manager)
{
    std::vector<Queued> queued;
    UI_MESSAGE next;
    while (manager.Get(&next, UI_GET_NO_WAIT | UI_GET_NO_POLL) == 0)
        queued.push_back({next.type, next.code, next.pointer});
    return queued;
}
