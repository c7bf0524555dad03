// StartupCalls.h: the calls that start-up makes into layers above the model
// (Allegro's start, keyboard and mouse, the palette file, the introduction's
// picture, sound and animation, ShutdownWorld of app/), installed by their
// owners; and StartupExit, the one way a start-up failure ends the program.
// The real Allegro calls are installed by InstallAllegroStartupCalls
// (widgets/AllegroStartup.h); main installs shutdownWorld.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StartupCalls {
    // ---- Allegro and the console ----
    // Allegro's system start with autodetection; false with Allegro's error
    // text in errorText when it fails (no display, say). Null: no Allegro (a
    // run without a screen), which counts as started.
    bool (*startAllegro)(std::string& errorText) = nullptr;
    // Allegro's keyboard and mouse installers.
    void (*installKeyboard)() = nullptr;
    void (*installMouse)() = nullptr;
    // Allegro's exit routine.
    void (*exitAllegro)() = nullptr;
    // Empties Allegro's keyboard buffer (harmless before Allegro starts).
    void (*clearKeyboardBuffer)() = nullptr;
    // Waits until a key is pressed on the console. Null: the console wait of
    // the platform layer, which never waits without a terminal.
    void (*waitForConsoleKey)() = nullptr;
    // Allegro's mouse speed, both axes.
    void (*setMouseSpeed)(int32_t xSpeed, int32_t ySpeed) = nullptr;

    // ---- the palette file (key Palette) ----
    // Reads the palette file at path (a program path text) into the colours
    // in force; called only when the file opens.
    void (*loadPaletteFile)(const char* path) = nullptr;
    // Writes the colours in force to the palette file at path.
    void (*savePaletteFile)(const char* path) = nullptr;

    // ---- the introduction ----
    // Builds the sound manager (sndlink::build_sound_manager).
    void (*buildSoundManager)() = nullptr;
    // Sets the 640x480 graphics mode (windowed with the RunInWindow option);
    // false, after its own message lines, when the display refuses it. Null
    // counts as refused.
    bool (*setGraphicsMode640x480)() = nullptr;
    // Loads the picture of the resource number and shows it at (x, y) for at
    // most waitSeconds with the show flags (0x01 fade in, 0x10 fade out),
    // calling whileShown once after it is drawn; the time whileShown takes
    // comes off the wait, and a key ends the wait early. Then the picture is
    // freed.
    void (*showTitlePicture)(int32_t resource, int32_t x, int32_t y, int32_t waitSeconds, uint8_t flags,
                             void (*whileShown)()) = nullptr;
    // Loads the sample at path and starts it once (volume 255, pan 128,
    // frequency 1000, no loop); false when it did not load.
    bool (*playIntroSample)(const std::string& path) = nullptr;
    // Stops and destroys the sample that playIntroSample loaded.
    void (*stopIntroSample)() = nullptr;
    // Plays the animation file at path in the rectangle; a key or a mouse
    // button ends it. A missing file shows nothing.
    void (*playTitleAnimation)(const std::string& path, int32_t x, int32_t y, int32_t width,
                               int32_t height) = nullptr;

    // ---- app/ ----
    // ShutdownWorld: deletes the global objects of start-up.
    void (*shutdownWorld)() = nullptr;
};

// Installs the calls and returns the ones they replace.
StartupCalls SetStartupCalls(const StartupCalls& calls);
const StartupCalls& GetStartupCalls();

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
