// RecordingDesk.h: the desktop of the fuzz targets whose loaders build or
// show windows: a recording display (tests/support/RecordingDisplay.h), the
// input manager and the desktop that publishes both. A target that keeps one
// from input to input has it forget what the display wrote down before each
// input: kept, the drawings and the areas assigned to windows grew without
// end (the windowlayout target's memory reached 490 MB in a run).
#pragma once

#include "tests/support/RecordingDisplay.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WINDOW.h"

namespace fuzz {

struct RecordingDesk {
    RecordingDisplay display;
    UI_INPUT_MANAGER manager{&display, 100};
    UI_DESKTOP desktop{&display, &manager};

    // Forgets the drawings and the areas assigned to windows so far.
    void Forget()
    {
        display.calls.clear();
        display.assigned.clear();
    }
};

}  // namespace fuzz
