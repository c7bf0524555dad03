// StartupCalls.cpp: the start-up calls, their absent behaviour and the
// start-up exit.
#include "simulation/StartupCalls.h"

#include <cstdio>

#include "platform/Console.h"
#include "platform/Exit.h"
#include "simulation/IniFile.h"
#include "simulation/SimulationCalls.h"

namespace StartupCall {

// Clears errorText before anything else, so the caller never sees text left from an earlier
// attempt. With no start call installed, the null test alone makes the answer true and start-up
// carries on; otherwise the installed call decides and may fill errorText.
bool StartAllegro(std::string& errorText)
{
    errorText.clear();
    const SimulationCalls& calls = SimulationCallsSeam().Get();
    return calls.startAllegro == nullptr || calls.startAllegro(errorText);
}

void InstallKeyboard()
{
    if (SimulationCallsSeam().Get().installKeyboard != nullptr)
        SimulationCallsSeam().Get().installKeyboard();
}

void InstallMouse()
{
    if (SimulationCallsSeam().Get().installMouse != nullptr)
        SimulationCallsSeam().Get().installMouse();
}

void ExitAllegro()
{
    if (SimulationCallsSeam().Get().exitAllegro != nullptr)
        SimulationCallsSeam().Get().exitAllegro();
}

void ClearKeyboardBuffer()
{
    if (SimulationCallsSeam().Get().clearKeyboardBuffer != nullptr)
        SimulationCallsSeam().Get().clearKeyboardBuffer();
}

// Unlike its neighbours, this one does not fall back to doing nothing: without an installed call
// the platform's own wait runs, so StartupExit still pauses before the program ends.
void WaitForConsoleKey()
{
    if (SimulationCallsSeam().Get().waitForConsoleKey != nullptr)
        SimulationCallsSeam().Get().waitForConsoleKey();
    else
        platform::WaitForConsoleKey();
}

void SetMouseSpeed(int32_t xSpeed, int32_t ySpeed)
{
    if (SimulationCallsSeam().Get().setMouseSpeed != nullptr)
        SimulationCallsSeam().Get().setMouseSpeed(xSpeed, ySpeed);
}

void LoadPaletteFile(const char* path)
{
    if (SimulationCallsSeam().Get().loadPaletteFile != nullptr)
        SimulationCallsSeam().Get().loadPaletteFile(path);
}

void SavePaletteFile(const char* path)
{
    if (SimulationCallsSeam().Get().savePaletteFile != nullptr)
        SimulationCallsSeam().Get().savePaletteFile(path);
}

void BuildSoundManager()
{
    if (SimulationCallsSeam().Get().buildSoundManager != nullptr)
        SimulationCallsSeam().Get().buildSoundManager();
}

bool SetGraphicsMode640x480()
{
    const SimulationCalls& calls = SimulationCallsSeam().Get();
    // A missing call counts as a refused mode, the opposite of StartAllegro. StartSoundAndIntro
    // answers false with StartupExit, so without this member only its skip path gets through.
    return calls.setGraphicsMode640x480 != nullptr && calls.setGraphicsMode640x480();
}

void ShowTitlePicture(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                      void (*whileShown)())
{
    // An installed call takes over whileShown as well; it is not run again here, so that call has
    // to run it.
    if (SimulationCallsSeam().Get().showTitlePicture != nullptr)
        SimulationCallsSeam().Get().showTitlePicture(resource, x, y, waitSeconds, flags, whileShown);
    else if (whileShown != nullptr)
        whileShown();   // the sound manager is built whether or not a picture shows
}

bool PlayIntroSample(const std::string& path)
{
    const SimulationCalls& calls = SimulationCallsSeam().Get();
    // False also covers a missing call, and StartSoundAndIntro then leaves out StopIntroSample.
    return calls.playIntroSample != nullptr && calls.playIntroSample(path);
}

void StopIntroSample()
{
    if (SimulationCallsSeam().Get().stopIntroSample != nullptr)
        SimulationCallsSeam().Get().stopIntroSample();
}

void PlayTitleAnimation(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (SimulationCallsSeam().Get().playTitleAnimation != nullptr)
        SimulationCallsSeam().Get().playTitleAnimation(path, x, y, width, height);
}

void ShutdownWorld()
{
    if (SimulationCallsSeam().Get().shutdownWorld != nullptr)
        SimulationCallsSeam().Get().shutdownWorld();
}

}  // namespace StartupCall

void StartupExit(const std::vector<std::string>& lines)
{
    // Each line goes through "%s", so a percent sign in a message is printed as it stands. An
    // empty list prints nothing and the exit goes on.
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    StartupCall::SavePaletteFile(gIniSettings.palette.c_str());
    StartupCall::ExitAllegro();
    StartupCall::ShutdownWorld();
    std::printf("\n\n\nHit any key to exit\n");
    // Standard output may be buffered, so without the flush the wait could begin before the
    // messages and the prompt are visible.
    std::fflush(stdout);
    StartupCall::ClearKeyboardBuffer();
    StartupCall::WaitForConsoleKey();
    // The function is declared noreturn, so this call must not come back; running off the end
    // would be undefined behaviour.
    platform::ExitProgram(1);
}
