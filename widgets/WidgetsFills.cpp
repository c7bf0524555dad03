// WidgetsFills.cpp: where every call the widgets fill in lands: Allegro's
// start, keyboard, mouse and exit in the simulation's start-up calls.
#include "widgets/WidgetsFills.h"

#include "simulation/SimulationCalls.h"
#include "widgets/AllegroStartup.h"

void InstallAllegroStartupCalls()
{
    // Allegro's system, keyboard, mouse and screen mode for start-up.
    SimulationCalls calls = SimulationCallsSeam().Get();
    calls.startAllegro = &allegro_startup::StartAllegro;
    calls.installKeyboard = &allegro_startup::InstallAllegroKeyboard;
    calls.installMouse = &allegro_startup::InstallAllegroMouse;
    calls.exitAllegro = &allegro_startup::ExitAllegro;
    calls.clearKeyboardBuffer = &allegro_startup::ClearKeyboardBuffer;
    calls.setMouseSpeed = &allegro_startup::SetMouseSpeed;
    calls.setGraphicsMode640x480 = &allegro_startup::SetGraphicsMode640x480;
    SimulationCallsSeam().Set(calls);
}
