// ModalWait.h: the wait of a modal window's own event loop. Such a loop
// serves its window until the window's end, but a stop signal (Ctrl-C) must
// end it too, at once: the main loop outside then ends the program in order.
#pragma once

#include "widgets/UI_MESSAGE.h"

// Refreshes the screen and takes the next event into event, giving the
// machine back a moment while the queue is empty. Answers false, with
// nothing taken, once a stop signal has come, or when no event can ever
// come (no input manager, or one without devices).
//
// The screenshot key (Alt-F1) works in a modal loop as in the main loop: the
// wait calls the installed screenshot call (WidgetsCalls::saveModalScreenshot)
// when it takes that key, before the modal window sees it.
bool WaitForModalEvent(UI_MESSAGE& event);
