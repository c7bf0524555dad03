// WidgetsCalls.h: WidgetsCalls, the one record of calls through which the
// window framework reaches the layers above it (the screenshot of a modal
// loop), and WidgetsCallsSeam, where they are installed. The null-checking
// callers stay beside the code that uses them (ModalWait.cpp). A null member
// is skipped.
#pragma once

#include "core/Seam.h"

struct WidgetsCalls {
    // ---- the modal loops' wait (ModalWait.h), installed by the Interface
    // for as long as it lives (windows/Interface.cpp). ----
    // Writes the screen to the next free screenshot file when a modal loop
    // takes the screenshot key (Alt-F1). Unset: the key only passes on.
    void (*saveModalScreenshot)() = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<WidgetsCalls>& WidgetsCallsSeam();
