// HeadlessRun.h: running an opened scenario without a screen. The options
// that begin "--" (the switches of ProgramOptions.h leave them alone), the
// run itself (the user's compression set and the game unpaused as the pause
// command does, then the Arena, Navigator and Environment stepped until the
// game clock has grown by the asked game time or a stop signal came), its
// progress lines and summary, and the reports of a run without windows.
//
// The program's main and the loop benchmark share this one run routine.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/EventQueue.h"
#include "core/LatLonPoint.h"

class Arena;
class Event;
class PositionNode;

// What the "--" options ask for.
struct HeadlessOptions {
    bool headless = false;        // "--headless"
    bool help = false;            // "--help"
    bool verbose = false;         // "--verbose": the game messages on standard output
    uint16_t compression = 1800;  // "--compression=N", a value of the compression ladder
    uint32_t gameSeconds = 3600;  // "--game-time=S", at least 1
    bool unpaced = false;         // "--unpaced": the pacing phase never waits
    bool seedGiven = false;       // "--seed=N" given
    uint32_t seed = 0;            // the Arena's generator after loading
    std::string savePath;         // "--save=PATH"; "" saves nothing
    // "--tour-clock=PATH": a run with windows whose game clock advances only
    // as the commands read from the pipe at PATH ask (simulation/TourClock.h);
    // "" paces it by the wall clock.
    std::string tourClockPath;
    std::string idlePipePath;    // "--idle-pipe=PATH": a scripted run's questions whether the windows are idle
    // "--assistance=N": the executive officer's assistance of the player's
    // side, every staff bit by default (nobody is at the controls).
    uint16_t assistance = FULL_ASSISTANCE;
    // "--threads=N", 1 to PairGeometry::MOST_THREADS, with windows too: the
    // threads that work out the pair pass's geometry ahead
    // (engagement/PairGeometry.h) and the overlaps of the contact merges,
    // and merge the run of contact updates each step's events begin with
    // whenever the main loop, with windows or without, has nothing else to
    // do between two events (SimulationCalls::idleBetweenSteps); 0 when not
    // given (the cores the process may run on, at most that many). The
    // results are the same for every count.
    unsigned threads = 0;

    static constexpr uint16_t FULL_ASSISTANCE = 0x7F;
};

// The compression values a player can choose, lowest first.
constexpr uint16_t COMPRESSION_LADDER[] = {1, 5, 15, 30, 60, 300, 900, 1800};

// Reads every argument of argv[1..argc-1] that begins "--" into `options`
// (the others are left to ParseCommandLine). False for an unknown "--"
// option or a bad value, for an option given twice (with any values), and,
// with "--headless", for a second file name (an
// argument not beginning with '-' after another; without it the last name
// is opened) or "--tour-clock", with the line that says so in `bad`.
bool ParseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& bad);

// A run without a screen plays the player's side with the executive
// officer's assistance the options ask for, in place of the INI file's
// (gIniSettings.executiveOfficerAssistance, read before); a run with windows
// keeps the INI file's.
void ApplyHeadlessAssistance(const HeadlessOptions& options);

// The form of the command line, the switch table of "-?" (PrintUsage) and
// the lines of the "--" options, on standard output.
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
    // Units of other sides that the side's contact records hold contacts on:
    // weapons apart; contacts on the side's own units, or on units no longer
    // there, are not counted.
    uint32_t contactsHeld = 0;
    uint32_t weaponContactsHeld = 0;
    // Weapons the side's units launched during the run (a weapon brought
    // into play with no launcher is not counted), and how many of them need
    // a sensor's guidance to their target.
    uint32_t weaponsLaunched = 0;
    uint32_t guidedLaunched = 0;
    // The side's weapons destroyed in play: shot down or hit, not spent.
    uint32_t weaponsLost = 0;
    // The movement of the side's units in their own steps, weapons apart:
    // the nautical miles sailed (every unit but aircraft, groups, air groups
    // and sonobuoy lines, whose places are their members' or their buoys')
    // and flown (aircraft), and how many units moved at all.
    double nmSailed = 0;
    double nmFlown = 0;
    uint32_t unitsMoved = 0;
    // The points of their paths the side's units reached (groups and air
    // groups among them, weapons apart).
    uint32_t pathPointsReached = 0;
    // Aircraft that entered play from their launching unit.
    uint32_t aircraftLaunched = 0;
    // Sonobuoys dropped into the sea by the side's units (not counted among
    // the weapons launched: a buoy is laid to listen, at no target).
    uint32_t sonobuoysLaid = 0;
    // Gun bursts fired: rounds that never fly as weapons. The weapons fired
    // are the weapons launched and these bursts.
    uint32_t gunBursts = 0;
    // The side's victory conditions as the run ended, in order: whether each
    // is met, and what it asks in one line.
    struct Condition {
        bool met = false;
        std::string text;
    };
    std::vector<Condition> victory;
};

// What one run did.
struct HeadlessReport {
    std::string scenario;
    uint32_t seed = 0;             // the Arena's generator as the run began
    uint32_t startTime = 0;        // game seconds
    uint32_t endTime = 0;
    uint32_t targetTime = 0;       // the game time the run was to reach
    bool interrupted = false;      // a stop signal ended it before that
    uint16_t compression = 0;
    bool paced = true;
    double wallSeconds = 0;
    uint64_t passes = 0;
    uint64_t eventsHandled = 0;
    std::array<uint64_t, 256> eventsByType{};
    std::vector<HeadlessSideTally> sides;
};

// The movement of one side's units that a run counts (HeadlessSideTally).
struct HeadlessMovement {
    int64_t rangeSailed = 0;   // range units
    int64_t rangeFlown = 0;
    uint32_t unitsMoved = 0;
    uint32_t pathPointsReached = 0;
    uint32_t aircraftLaunched = 0;
    uint32_t sonobuoysLaid = 0;
    uint32_t gunBursts = 0;
};

// Counts kept while the loop turns: the events handled by type code, the
// aircraft that landed and the units lost per side, and the units' movement.
class HeadlessTally {
public:
    // While it lives, every event a queue handles is counted here (the
    // handling watch of CoreCalls); the watch it found comes back after.
    HeadlessTally();
    ~HeadlessTally();
    HeadlessTally(const HeadlessTally&) = delete;
    HeadlessTally& operator=(const HeadlessTally&) = delete;

    // Notes the step of one unit's movement the coming Arena step makes, if
    // any: its place, its next path point and the point after that.
    void BeforeArenaStep();
    // After that step: how far the unit moved and whether it reached its
    // next path point (it stands on the point, and the point after it, or
    // none at the end of the path, now heads the path).
    void AfterArenaStep();

    uint64_t eventsHandled = 0;
    std::array<uint64_t, 256> eventsByType{};
    std::vector<uint16_t> landed;                            // plane ids of handled landings
    std::vector<std::pair<uint16_t, uint32_t>> lostBySide;   // side id, units lost
    // Per side id: weapons launched, those needing guidance, weapons lost.
    std::vector<std::pair<uint16_t, std::array<uint32_t, 3>>> weaponsBySide;
    std::vector<std::pair<uint16_t, HeadlessMovement>> movementBySide;

private:
    void NoteDeletion(uint16_t unitID);
    void NoteNewUnit(const Event& event);
    void NoteGunFire(const Event& event);
    // The watch: one event about to be handled, passed on to the watch the
    // tally replaced.
    static void NoteHandledEvent(void* tally, const Event& event);
    void (*previousWatch)(void* context, const Event& event) = nullptr;
    void* previousWatchContext = nullptr;
    std::array<uint32_t, 3>& WeaponRow(uint16_t sideID);
    HeadlessMovement& MovementRow(uint16_t sideID);

    // The unit whose movement step comes next (id 0: none), as it stood.
    struct PendingMove {
        uint16_t unitID = 0;
        LatLonPoint position;
        bool hasPoint = false;          // a path point comes next
        LatLonPoint point;              // that point's place
        const PositionNode* after = nullptr;   // the point after it
    };
    PendingMove pending;
    // The ids of units counted as moved (a bit each).
    std::vector<bool> moved;
};

// One pass of the headless loop: the Arena step, the Navigator step and the
// Environment step, as the main loop makes them. With a tally, the events
// the pass handles and the movement of the unit it steps are counted.
void HeadlessPass(HeadlessTally* tally = nullptr);
// Whether a pass of HeadlessPass would now do nothing besides the Arena's
// step: no path request is queued and the weather has no step to take.
// RunHeadless installs it as the Arena's SimulationCalls::idleBetweenSteps.
bool IdleBetweenHeadlessPasses();

// Where a run writes its progress lines ("progress: game time T (run S ->
// E), R game seconds per wall second"): a line each time `everySeconds` wall
// seconds have passed since the last; none without a stream.
struct HeadlessProgress {
    std::FILE* out = nullptr;
    double everySeconds = 10;
};

// Runs the world that is open (gArena, gNavigator, gEnvironment; an absent
// Navigator or Environment is skipped) for `options.gameSeconds` game
// seconds: sets the user's compression, unpauses, and turns the loop until
// the first clock advance that reaches the start time plus that span, or
// the first clock advance after a stop signal (platform/StopSignal.h). A
// paced run counts its first paced second from its start and, when it ends
// on its game time, waits out the game seconds it ran since the last paced
// second, so that it takes the wall time its compression gives. The world is
// left as it is. `scenario` names the file in the summary. Without an Arena
// nothing runs and the report says so by its zero passes.
HeadlessReport RunHeadless(const HeadlessOptions& options, const char* scenario,
                           const HeadlessProgress& progress = {});

// A paced run has fallen behind when it reached less than this share of
// its compression in game seconds per wall second.
constexpr double BEHIND_PACE_SHARE = 0.95;

// The words of an event type code, from the name of its class
// ("ContactUpdateEvent" gives "contact update"); "unknown" for a code that
// names no class.
std::string DescribeEventCode(uint8_t code);

// Writes the summary as "key: value" lines.
void PrintHeadlessReport(const HeadlessReport& report, std::FILE* out = stdout);

// The reports of a run without windows (in CoreCalls): a fatal error
// writes its text and the closing line on standard output and ends the
// program with exit code 100; every error report goes to standard error,
// one that repeats the report before it being counted instead ("(the report
// above came N more times)" when another report comes or at
// FlushHeadlessReports); the game messages of the message log go to
// standard output when `verbose`, and nowhere otherwise. Installing keeps the
// other members of CoreCalls and answers the record it replaced, whose report
// handlers a caller puts back.
void HeadlessFatalError(const char* text);
void HeadlessErrorReport(const char* text);
void HeadlessMessageLine(const char* text);
CoreCalls InstallHeadlessReports(bool verbose);
// Writes the count of the repeats not yet told, and forgets the last report.
void FlushHeadlessReports();
// The exit code of a fatal error.
constexpr int FATAL_EXIT_CODE = 100;
