// Interface.cpp: the root of the user interface.
#include "windows/Interface.h"

#include "bridge/InterfaceState.h"
#include "widgets/UI_INPUT_MANAGER.h"
#include "widgets/UI_MESSAGE.h"
#include "widgets/UI_WINDOW.h"
#include "windows/MapWindowCalls.h"

Interface* gInterface = nullptr;
uint8_t gAnimationPersist = 0;
FliPlayer* gAnimationPlayer = nullptr;
std::array<uint8_t, 1024> gStartupPalette{};
uint32_t gMemoryAtStart = 134217728;
uint32_t gMemoryOfInterface = 0;

namespace {

UI_INPUT_DEVICE* gMouseDevice = nullptr;

// The key code of Alt-F1 as the keyboard device reports it.
constexpr int32_t KEY_ALT_F1 = 0x6800;

}  // namespace

Interface::Interface(uint16_t, const uint8_t*) {}

Interface::~Interface() {}

bool Interface::Step()
{
    if (UI_WIDGET::inputManager == nullptr || UI_WIDGET::desktop == nullptr)
        return true;
    UI_MESSAGE event;
    if (UI_WIDGET::inputManager->Get(&event, UI_GET_NO_WAIT) != 0)
        return false;
    if (event.type == UI_KEY_EVENT && event.code == KEY_ALT_F1)
        MapWindowCall::SaveScreenshot();
    const int32_t answer = UI_WIDGET::desktop->Event(&event);
    return answer == UI_CODE_QUIT || answer == UI_CODE_NO_WINDOW;
}

void Interface::UpdateWindows(uint8_t) {}

void Interface::RefreshStatusWindow() {}

bool Interface::RefreshSuppressed()
{
    switch (gMapMode) {
    case 1: case 7: case 9: case 10: case 12: case 13: case 14: case 16: case 17: case 18: case 22: case 23:
        return true;
    default:
        return false;
    }
}

void Interface::CloseGameWindows() {}

UI_INPUT_DEVICE* Interface::Mouse()
{
    return gMouseDevice;
}

bool LoadStartupPalette(std::array<uint8_t, 1024>&)
{
    return false;
}
