// ModalWait.cpp: the wait of a modal window's own event loop.
#include "widgets/ModalWait.h"

#include <chrono>
#include <thread>

#include "platform/StopSignal.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyTranslation.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_WIDGET.h"
#include "widgets/WidgetsCalls.h"

namespace {

// How long a pass that found the queue empty gives the machine back.
constexpr std::chrono::milliseconds IDLE_PAUSE{5};

}  // namespace

bool WaitForModalEvent(UI_MESSAGE& event)
{
    for (;;) {
        fg_refresh_screen();
        UI_INPUT_MANAGER* const input = UI_WIDGET::inputManager;
        if (input == nullptr || platform::StopRequested())
            return false;
        if (input->Get(&event, UI_GET_NO_WAIT) == 0) {
            if (event.type == UI_KEY_EVENT && event.code == ALT_F1_KEY_CODE
                && WidgetsCallsSeam().Get().saveModalScreenshot != nullptr)
                WidgetsCallsSeam().Get().saveModalScreenshot();
            return true;
        }
        if (input->head == nullptr)
            return false;
        std::this_thread::sleep_for(IDLE_PAUSE);
    }
}
