// AllegroStartup.h: the real Allegro calls behind the start-up calls of
// simulation/SimulationCalls.h (system start, keyboard, mouse, exit, keyboard
// buffer, mouse speed, the 640x480 mode of the introduction), installed by
// InstallAllegroStartupCalls (WidgetsFills.cpp).
#pragma once

#include <cstdint>
#include <string>

namespace allegro_startup {
// System start with autodetection; false with the failure's text.
bool StartAllegro(std::string& errorText);
void InstallAllegroKeyboard();
void InstallAllegroMouse();
void ExitAllegro();
// Allegro's keyboard buffer and the keys the key layer keeps itself.
void ClearKeyboardBuffer();
void SetMouseSpeed(int32_t xSpeed, int32_t ySpeed);
bool SetGraphicsMode640x480();
}  // namespace allegro_startup
