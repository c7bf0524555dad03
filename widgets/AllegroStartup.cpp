// AllegroStartup.cpp: Allegro's start, keyboard, mouse and exit for start-up.
#include "widgets/AllegroStartup.h"

#include <allegro.h>

#include <cerrno>
#include <cstdlib>

#include "simulation/UserOptions.h"
#include "widgets/GraphicsSetup.h"
#include "widgets/KeyInput.h"

namespace allegro_startup {

// System start with autodetection; without a display it fails, and every
// later graphics call would crash, so the failure goes back with its text.
bool StartAllegro(std::string& errorText)
{
    if (install_allegro(SYSTEM_AUTODETECT, &errno, std::atexit) == 0)
        return true;
    errorText = allegro_error;
    if (errorText.empty())   // Allegro leaves its text empty when no system driver starts
        errorText = "no system driver could start (no display?)";
    return false;
}

void InstallAllegroKeyboard()
{
    InstallKeyboard();
}

void InstallAllegroMouse()
{
    InstallMouse();
}

void ExitAllegro()
{
    allegro_exit();
}

// Allegro's keyboard buffer exists only once its keyboard is installed; the
// keys the key layer keeps itself (KeyInput.h) go too.
void ClearKeyboardBuffer()
{
    if (keyboard_driver != nullptr)
        clear_keybuf();
    DropWaitingKeys();
}

void SetMouseSpeed(int32_t xSpeed, int32_t ySpeed)
{
    if (mouse_driver != nullptr)
        set_mouse_speed(xSpeed, ySpeed);
}

bool SetGraphicsMode640x480()
{
    fg_set_run_in_window(IsUserOptionOn(USER_OPTION_RUN_IN_WINDOW) ? 1 : 0);
    return fg_init_640x480() != 0;
}

}  // namespace allegro_startup
