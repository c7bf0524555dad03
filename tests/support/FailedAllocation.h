// FailedAllocation.h: what an allocation does when the system has no memory
// for it, without asking for any: the allocator's new-handler is called until
// it throws, or std::bad_alloc when none is installed.
#pragma once

#include <new>

inline void FailAllocation()
{
    for (;;) {
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr)
            throw std::bad_alloc();
        handler();
    }
}
