// StartupCalls.h: the calls that start-up makes into layers above the model
// (Allegro's start, keyboard and mouse, the palette file, the introduction's
// picture, sound and animation, ShutdownWorld of app/), each answering for
// its installed member of SimulationCalls (SimulationCalls.h) or its absent
// behaviour; and StartupExit, the one way a start-up failure ends the
// program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace StartupCall {
// Each installed call, or its absent behaviour: nothing happens, false for
// the graphics mode and the sample, true for Allegro's start.
bool StartAllegro(std::string& errorText);
void InstallKeyboard();
void InstallMouse();
void ExitAllegro();
void ClearKeyboardBuffer();
void WaitForConsoleKey();
void SetMouseSpeed(int32_t xSpeed, int32_t ySpeed);
void LoadPaletteFile(const char* path);
void SavePaletteFile(const char* path);
void BuildSoundManager();
bool SetGraphicsMode640x480();
void ShowTitlePicture(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                      void (*whileShown)());
bool PlayIntroSample(const std::string& path);
void StopIntroSample();
void PlayTitleAnimation(const std::string& path, int32_t x, int32_t y, int32_t width, int32_t height);
void ShutdownWorld();
}  // namespace StartupCall

// The start-up exit: writes each line and a newline to standard output, then
// SavePaletteFile with the Palette path (gIniSettings.palette), Allegro's exit, ShutdownWorld, three
// empty lines and "Hit any key to exit"; clears the keyboard buffer, waits
// for a console key and ends the program with exit code 1
// (platform::ExitProgram, so a test's exit handler sees it).
[[noreturn]] void StartupExit(const std::vector<std::string>& lines);
