// DisplayInputSync.cpp: every input event the X server has sent the window
// brought into Allegro's key and mouse state, and Allegro's mouse kept on the
// X pointer.
#include "widgets/DisplayInputSync.h"

#include <allegro.h>
#include <xalleg.h>
#include <allegro/internal/aintern.h>
#include <allegro/platform/aintunix.h>

namespace {

bool HaveXDisplay()
{
    return system_driver != nullptr && system_driver->id == SYSTEM_XWINDOWS && _xwin.display != nullptr;
}

}  // namespace

void SyncDisplayInput()
{
    if (!HaveXDisplay())
        return;
    // Allegro's input thread reads the display too: its lock is held round
    // the round trip. The library's lock macros count in a volatile int,
    // whose ++ and -- C++20 deprecates.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-volatile"
#endif
    XLOCK();
    XSync(_xwin.display, False);
    XUNLOCK();
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    _xwin_handle_input();
}

void FollowDisplayPointer()
{
    // Called on every read of the mouse: the lock only when there is
    // something to end.
    if (!HaveXDisplay() || _xwin.mouse_warped == 0)
        return;
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-volatile"
#endif
    XLOCK();
    _xwin.mouse_warped = 0;
    XUNLOCK();
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
}
