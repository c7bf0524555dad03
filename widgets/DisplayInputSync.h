// DisplayInputSync.h: SyncDisplayInput, which brings in every input event
// the X server has sent the program's window so far, so that Allegro's key
// and mouse state (and the callbacks the input devices hook) hold it before
// the next poll. The idle answer of a scripted run (IdleSignal) calls it
// when a request comes. And FollowDisplayPointer, which keeps Allegro's
// mouse on the X pointer from the mouse's installation on.
#pragma once

// A round trip to the X server (whose answer comes after every event sent
// before it), then Allegro's own input handler over what came. Does nothing
// without Allegro's X11 system driver and its display.
void SyncDisplayInput();

// Makes Allegro's mouse follow the X pointer from now on. Placing the mouse
// (install_mouse places it at the screen's centre, and Allegro places it
// again later, once the display is up) puts Allegro's X11 driver in its
// relative mode for the next 25 or so passes of its input handler:
// each move then counts as a distance from the last one seen, its own warps
// of the pointer drop the moves after them, and at the end the X pointer is
// warped to wherever Allegro's mouse got to. A press in that time comes at
// Allegro's place, not where the pointer is; on a busy machine those passes
// can last into the first clicks. Ends that mode at once, without the warp;
// the next move or crossing of the window puts Allegro's mouse where the
// pointer is. Does nothing without Allegro's X11 system driver and its
// display.
void FollowDisplayPointer();
