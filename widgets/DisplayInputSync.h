// DisplayInputSync.h: SyncDisplayInput, which brings in every input event
// the X server has sent the program's window so far, so that Allegro's key
// and mouse state (and the callbacks the input devices hook) hold it before
// the next poll. The idle answer of a scripted run (IdleSignal) calls it
// when a request comes.
#pragma once

// A round trip to the X server (whose answer comes after every event sent
// before it), then Allegro's own input handler over what came. Does nothing
// without Allegro's X11 system driver and its display.
void SyncDisplayInput();
