// HeadlessRun.h: running an opened scenario without a screen. The options
// that begin "--" (the switches of ProgramOptions.h leave them alone), the
// run itself (the user's compression set and the game unpaused as the pause
// command does, then the Arena, Navigator and Environment stepped until the
// game clock has grown by the asked game time) and its summary.
//
// The program's main and the loop benchmark share this one run routine.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/ErrorReport.h"

// What the "--" options ask for.
struct HeadlessOptions {
    bool headless = false;        // "--headless"
    bool help = false;            // "--help"
    uint16_t compression = 1800;  // "--compression=N", a value of the compression ladder
    uint32_t gameSeconds = 3600;  // "--game-time=S", at least 1
    bool unpaced = false;         // "--unpaced": the pacing phase never waits
    bool seedGiven = false;       // "--seed=N" given
    uint32_t seed = 0;            // the Arena's generator after loading
    std::string savePath;         // "--save=PATH"; "" saves nothing
};

// The compression values a player can choose, lowest first.
constexpr uint16_t COMPRESSION_LADDER[] = {1, 5, 15, 30, 60, 300, 900, 1800};

// Reads every argument of argv[1..argc-1] that begins "--" into `options`
// (the others are left to ParseCommandLine). False for an unknown "--"
// option or a bad value, with that argument in `bad`.
bool ParseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& bad);

// The lines of the "--" options, after the switch table of "-?"
// (PrintUsage), on standard output.
void PrintHeadlessHelp();

// What one run did, per side.
struct HeadlessSideTally {
    uint16_t sideID = 0;
    std::string name;
    uint32_t unitsAtStart = 0;     // units of the side other than weapons
    uint32_t weaponsAtStart = 0;
    uint32_t unitsNow = 0;
    uint32_t weaponsNow = 0;
    uint32_t unitsLost = 0;        // destroyed: not landed, not expended
    uint32_t contactsHeld = 0;     // units the side's contact records hold contacts on
};

// What one run did.
struct HeadlessReport {
    std::string scenario;
    uint32_t startTime = 0;        // game seconds
    uint32_t endTime = 0;
    uint16_t compression = 0;
    bool paced = true;
    double wallSeconds = 0;
    uint64_t passes = 0;
    uint64_t eventsHandled = 0;
    std::array<uint64_t, 256> eventsByType{};
    std::vector<HeadlessSideTally> sides;
};

// Counts kept while the loop turns: the events handled by type code, the
// aircraft that landed and the units lost per side.
class HeadlessTally {
public:
    // Notes what the coming Arena step will handle, when it handles an event.
    void BeforeArenaStep();

    uint64_t eventsHandled = 0;
    std::array<uint64_t, 256> eventsByType{};
    std::vector<uint16_t> landed;                            // plane ids of handled landings
    std::vector<std::pair<uint16_t, uint32_t>> lostBySide;   // side id, units lost

private:
    void NoteDeletion(uint16_t unitID);
};

// One pass of the headless loop: the Arena step, the Navigator step and the
// Environment step, as the main loop makes them. With a tally, the events
// the pass handles are counted.
void HeadlessPass(HeadlessTally* tally = nullptr);

// Runs the world that is open (gArena, gNavigator, gEnvironment; an absent
// Navigator or Environment is skipped) for `options.gameSeconds` game
// seconds: sets the user's compression, unpauses, and turns the loop until
// the first clock advance that reaches the start time plus that span. The
// world is left as it is. `scenario` names the file in the summary.
// Without an Arena nothing runs and the report says so by its zero passes.
HeadlessReport RunHeadless(const HeadlessOptions& options, const char* scenario);

// Writes the summary as "key: value" lines.
void PrintHeadlessReport(const HeadlessReport& report, std::FILE* out = stdout);

// The text and the closing line that a fatal error writes in a headless run
// before the program ends with exit code 100. Installed as the fatal report
// of a headless run (SetReportHandlers); the other reports are left as they
// are. Answers the handlers it replaced, for SetReportHandlers to put back.
void HeadlessFatalError(const char* text);
ReportHandlers InstallHeadlessFatalReport();
// The exit code of a fatal error.
constexpr int FATAL_EXIT_CODE = 100;
