// StartupCalls.cpp: the start-up calls, their absent behaviour and the
// start-up exit.
#include "simulation/StartupCalls.h"

#include <cstdio>

#include "platform/Console.h"
#include "platform/Exit.h"
#include "simulation/IniFile.h"

namespace {
StartupCalls gStartupCalls;
}  // namespace

StartupCalls SetStartupCalls(const StartupCalls& calls)
{
    const StartupCalls previous = gStartupCalls;
    gStartupCalls = calls;
    return previous;
}

const StartupCalls& GetStartupCalls()
{
    return gStartupCalls;
}

namespace StartupCall {

bool StartAllegro(std::string& errorText)
{
    errorText.clear();
    return gStartupCalls.startAllegro == nullptr || gStartupCalls.startAllegro(errorText);
}

void InstallKeyboard()
{
    if (gStartupCalls.installKeyboard != nullptr)
        gStartupCalls.installKeyboard();
}

void InstallMouse()
{
    if (gStartupCalls.installMouse != nullptr)
        gStartupCalls.installMouse();
}

void ExitAllegro()
{
    if (gStartupCalls.exitAllegro != nullptr)
        gStartupCalls.exitAllegro();
}

void ClearKeyboardBuffer()
{
    if (gStartupCalls.clearKeyboardBuffer != nullptr)
        gStartupCalls.clearKeyboardBuffer();
}

void WaitForConsoleKey()
{
    if (gStartupCalls.waitForConsoleKey != nullptr)
        gStartupCalls.waitForConsoleKey();
    else
        platform::WaitForConsoleKey();
}

void SetMouseSpeed(int32_t xSpeed, int32_t ySpeed)
{
    if (gStartupCalls.setMouseSpeed != nullptr)
        gStartupCalls.setMouseSpeed(xSpeed, ySpeed);
}

void LoadPaletteFile(const char* path)
{
    if (gStartupCalls.loadPaletteFile != nullptr)
        gStartupCalls.loadPaletteFile(path);
}

void SavePaletteFile(const char* path)
{
    if (gStartupCalls.savePaletteFile != nullptr)
        gStartupCalls.savePaletteFile(path);
}

void BuildSoundManager()
{
    if (gStartupCalls.buildSoundManager != nullptr)
        gStartupCalls.buildSoundManager();
}

bool SetGraphicsMode640x480()
{
    return gStartupCalls.setGraphicsMode640x480 != nullptr && gStartupCalls.setGraphicsMode640x480();
}

void ShowTitlePicture(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                      void (*whileShown)())
{
    if (gStartupCalls.showTitlePicture != nullptr)
        gStartupCalls.showTitlePicture(resource, x, y, waitSeconds, flags, whileShown);
    else if (whileShown != nullptr)
        whileShown();   // the sound manager is built whether or not a picture shows
}

bool PlayIntroSample(const std::string& path)
{
    return gStartupCalls.playIntroSample != nullptr && gStartupCalls.playIntroSample(path);
}

void StopIntroSample()
{
    if (gStartupCalls.stopIntroSample != nullptr)
        gStartupCalls.stopIntroSample();
}

void PlayTitleAnimation(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (gStartupCalls.playTitleAnimation != nullptr)
        gStartupCalls.playTitleAnimation(path, x, y, width, height);
}

void ShutdownWorld()
{
    if (gStartupCalls.shutdownWorld != nullptr)
        gStartupCalls.shutdownWorld();
}

}  // namespace StartupCall

void StartupExit(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    StartupCall::SavePaletteFile(gIniSettings.palette.c_str());
    StartupCall::ExitAllegro();
    StartupCall::ShutdownWorld();
    std::printf("\n\n\nHit any key to exit\n");
    std::fflush(stdout);
    StartupCall::ClearKeyboardBuffer();
    StartupCall::WaitForConsoleKey();
    platform::ExitProgram(1);
}
