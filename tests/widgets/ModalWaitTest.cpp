// Tests of the modal loops' wait: the screenshot key (Alt-F1) taken in a
// modal loop calls the installed screenshot call once, before the modal
// window sees the key, which it still gets; other keys, and other events
// that carry the same code, call nothing; without a call the key passes on.
#include <gtest/gtest.h>

#include <vector>

#include "widgets/ModalWait.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WIDGET.h"
#include "widgets/WidgetsCalls.h"

namespace {

int gShots = 0;

void CountShot()
{
    ++gShots;
}

TEST(WaitForModalEvent, TheScreenshotKeyCallsTheScreenshotCall)
{
    constexpr int32_t ALT_F1 = 0x6800;
    struct Row {
        const char* what;
        int32_t type;
        int32_t code;
        bool installed;
        int shots;
    };
    const Row rows[] = {
        {"Alt-F1", UI_KEY_EVENT, ALT_F1, true, 1},
        {"another key", UI_KEY_EVENT, 0x1C0D, true, 0},
        {"no key, the same code", 50, ALT_F1, true, 0},
        {"Alt-F1 without a call", UI_KEY_EVENT, ALT_F1, false, 0},
    };
    UI_INPUT_MANAGER* const previousManager = UI_WIDGET::inputManager;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        UI_INPUT_MANAGER manager(nullptr, 8);
        UI_WIDGET::inputManager = &manager;
        WidgetsCalls calls = WidgetsCallsSeam().Get();
        calls.saveModalScreenshot = row.installed ? &CountShot : nullptr;
        const Seam<WidgetsCalls>::Override screenshot(WidgetsCallsSeam(), calls);
        gShots = 0;
        UI_MESSAGE queued(row.type);
        queued.code = row.code;
        manager.Put(&queued, UI_PUT_AT_TAIL);

        UI_MESSAGE taken;
        ASSERT_TRUE(WaitForModalEvent(taken));
        EXPECT_EQ(taken.type, row.type);   // the modal window still gets it
        EXPECT_EQ(taken.code, row.code);
        EXPECT_EQ(gShots, row.shots);
    }
    UI_WIDGET::inputManager = previousManager;
}

}  // namespace
