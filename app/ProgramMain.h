// ProgramMain.h: the program's start-up, run and shutdown. RunProgram is the
// whole of main: it reads the command line and the INI file, builds the
// long-lived objects in a fixed order (the header object, the resource
// loader, the Interface, the Map, the Arena, the Navigator, the Environment),
// opens the command-line scenario (or, when none was named or it did not
// open, runs the scenario selection through the installed window calls),
// turns the main loop and tears the objects down again. Every failure
// before the main loop ends it with its own exit code. With "--headless" it opens the scenario, runs it without a screen
// (simulation/HeadlessRun.h), prints the summary, saves when asked and ends;
// such a run never waits for a key, and Ctrl-C ends it in good order.
// "--seed=N" seeds every game loaded on either road (simulation/LoadSeed.h);
// "--tour-clock=PATH" hands the game clock of a run with windows to the
// commands of that pipe (simulation/TourClock.h).
#pragma once

#include <cstdint>
#include <string>

// The program's exit codes.
namespace ExitCode {
constexpr int NORMAL = 0;           // also after "--help"
constexpr int START_FAILED = 1;     // INI file, display size, out of memory; headless: no file
constexpr int USAGE = 2;            // "-?", a command line refused with the usage, a tour-clock pipe that did not open
constexpr int NO_HEADER = 3;
constexpr int VERSION = 4;          // the version was printed
constexpr int NO_MOUSE = 5;
constexpr int NO_DISPLAY = 6;
constexpr int NO_MAP = 7;
constexpr int NO_ARENA = 8;
constexpr int NO_NAVIGATOR = 9;
constexpr int NO_ENVIRONMENT = 10;
constexpr int FATAL = 100;
constexpr int INTERRUPTED = 130;    // SIGINT (Ctrl-C) ended the run, after its shutdown
constexpr int TERMINATED = 143;     // SIGTERM ended the run, after its shutdown
}  // namespace ExitCode

// main's work; answers the exit code. installScreenCalls installs the real
// Allegro calls of start-up and the windows' answers (main passes
// InstallMapScreenSeams of mapwin/MapwinFills.h); a run with "--headless"
// leaves them out.
int RunProgram(int argc, char** argv, void (*installScreenCalls)() = nullptr);

// The VESA mode of a video mode: 103, 105 and 107 give 0x103, 0x105 and
// 0x107, any other 0x101; with "-X" 0x8000 is added.
uint16_t VesaModeOf(uint16_t videoMode, bool xga);

// The world objects of steps 18 to 21 of start-up: gMap, the Arena (with its
// sonar start values and the weather alarm), gNavigator, gEnvironment. Answers
// 0, or the exit code of the first that could not be made.
int BuildWorld();

// The path under which the command-line file is opened: the name itself when
// it names an existing regular file, else the scenario folder of the INI file
// followed by the name when that names one; "" otherwise (an empty name, a
// folder, a named pipe or device, nothing there).
std::string ResolveCommandLineScenario(const char* name);
// Why the command-line file cannot be run, or "": a save that would go over
// one of the program's own files (OwnFiles.h; savePath, "" for none), a name
// that is there but is no regular file (a folder, or a named pipe or device,
// whose open would wait or read without end), or a save that would go over
// the file being run.
std::string RefuseCommandLineFiles(const char* name, const std::string& savePath);
// Opens and starts the file that ResolveCommandLineScenario finds through
// ui2map::StartScenario and registers its sides' threat zones with the
// navigation bridge; true when it was opened and started. On failure the
// cause is noted (core/FailureCause.h): the path and the system's text, or
// the section and record that the load refused.
bool OpenCommandLineScenario(const char* name);

// Deletes gEnvironment, the Navigator, the Arena, gMap, the Interface,
// TheResourceLoader, gAdmin and the movie maker, each when it exists, and
// nulls each pointer, and frees the sound manager's samples: a second call
// does nothing.
void ShutdownWorld();

// The two parts of the allocator's out-of-memory handler that start-up
// installs (InstallOutOfMemoryHandler of core/AllocationCheck.h, which
// retries after a purge that freed something and otherwise calls the handler
// in force before it): the purge frees the resource blocks nobody holds; the
// last resort, when nothing could be freed and no earlier handler exists,
// writes the palette file, closes Allegro, shuts the world down, writes
// "OUT OF MEMORY - TESSARN2 TERMINATED" and ends the program with exit code 1.
bool PurgeResourceCache();
[[noreturn]] void OutOfMemoryExit();

namespace program_main {
// The console wait of a run without a screen (LeaveOutTheScreen,
// app/AppFills.h): it never waits for a key, since nobody may be there.
void SkipConsoleWait();
}  // namespace program_main
