// HeadlessRun.cpp: the "--" options, the run without a screen and its summary.
#include "simulation/HeadlessRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "annex/AnnexTables.h"
#include "annex/WeaponAnnex.h"
#include "core/ErrorReport.h"
#include "core/NavMath.h"
#include "engagement/PairGeometry.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "missions/VictoryCondition.h"
#include "missions/VictoryManager.h"
#include "platform/Clock.h"
#include "platform/Exit.h"
#include "platform/StopSignal.h"
#include "simulation/Arena.h"
#include "simulation/IniFile.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/ProgramOptions.h"
#include "simulation/SimulationCalls.h"
#include "simulation/StepTiming.h"
#include "simulation/TimeCompression.h"
#include "simulation/UnpacedClock.h"
#include "simulation/WeaponEvents.h"
#include "units/AirGroup.h"
#include "units/PositionNode.h"
#include "units/SonobuoyLine.h"
#include "units/Unit.h"
#include "units/Weapon.h"
#include "world/Environment.h"
#include "world/Navigator.h"
#include "world/Weather.h"

namespace {

// Weapon flags of a weapon that needs a sensor's guidance to its target.
constexpr uint32_t NEEDS_GUIDANCE = 0x2001;

// A decimal number of digits only, without sign, that fits `limit`.
bool ParseNumber(const char* text, uint64_t limit, uint64_t& value)
{
    if (text == nullptr || *text == '\0')
        return false;
    uint64_t result = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        result = result * 10 + static_cast<uint64_t>(*c - '0');
        if (result > limit)
            return false;
    }
    value = result;
    return true;
}

// A number written in decimal or, after "0x", in hexadecimal, at most limit.
bool ParseDecimalOrHex(const char* text, uint64_t limit, uint64_t& value)
{
    if (text == nullptr || std::strncmp(text, "0x", 2) != 0)
        return ParseNumber(text, limit, value);
    text += 2;
    if (*text == '\0')
        return false;
    uint64_t result = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        int digit = 0;
        if (*c >= '0' && *c <= '9')
            digit = *c - '0';
        else if (*c >= 'a' && *c <= 'f')
            digit = *c - 'a' + 10;
        else if (*c >= 'A' && *c <= 'F')
            digit = *c - 'A' + 10;
        else
            return false;
        result = result * 16 + static_cast<uint64_t>(digit);
        if (result > limit)
            return false;
    }
    value = result;
    return true;
}

// The value after "name=" when `argument` is that option; null otherwise.
const char* ValueOf(const char* argument, const char* name)
{
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0 || argument[length] != '=')
        return nullptr;
    return argument + length + 1;
}

bool IsOnLadder(uint64_t value)
{
    return std::find(std::begin(COMPRESSION_LADDER), std::end(COMPRESSION_LADDER), value) !=
           std::end(COMPRESSION_LADDER);
}

bool HeadlessRunIsWeapon(const Unit& unit)
{
    return unit.GetTypeLetter() == Weapon::TYPE_LETTER;
}

// Units whose deletion is no loss: groups and air groups break up when
// their members have gone, sonobuoy lines are spent.
bool IsContainerOrExpendable(const Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    return HeadlessRunIsWeapon(unit) || letter == 'G' || letter == static_cast<char>(AirGroup::TYPE_LETTER) ||
           letter == SonobuoyLine::TYPE_LETTER;
}

// Units whose own place is not travel of theirs: groups and air groups
// stand where their members are, a sonobuoy line where its buoys lie.
bool IsContainer(const Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    return letter == 'G' || letter == static_cast<char>(AirGroup::TYPE_LETTER) || letter == SonobuoyLine::TYPE_LETTER;
}

HeadlessSideTally& SideRow(std::vector<HeadlessSideTally>& sides, uint16_t sideID)
{
    for (HeadlessSideTally& row : sides) {
        if (row.sideID == sideID)
            return row;
    }
    HeadlessSideTally row;
    row.sideID = sideID;
    sides.push_back(row);
    return sides.back();
}

// Units and weapons per side now; `start` chooses the columns.
void CountUnits(Arena& arena, std::vector<HeadlessSideTally>& sides, bool start)
{
    for (Unit* unit = arena.GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        HeadlessSideTally& row = SideRow(sides, unit->GetSideID());
        uint32_t& count = HeadlessRunIsWeapon(*unit) ? (start ? row.weaponsAtStart : row.weaponsNow)
                                          : (start ? row.unitsAtStart : row.unitsNow);
        ++count;
    }
}

// The units of other sides on which each side's contact records hold a
// contact, weapons apart. A record belongs to the side of the units it
// lists as its own; a contact on a unit no longer in the Arena has no side
// to tell and is left out.
// A condition's description on one line: its lines after the first (which
// only says met or not), each trimmed, joined by blanks.
std::string OneLine(const std::string& description)
{
    std::string line;
    size_t start = description.find('\n');
    while (start != std::string::npos && start < description.size()) {
        const size_t end = description.find('\n', start + 1);
        std::string part = description.substr(start + 1, end == std::string::npos ? end : end - start - 1);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty())
            line += (line.empty() ? "" : " ") + part;
        start = end;
    }
    return line;
}

// Each side's victory conditions, met or not, as the run ended.
void ReadVictory(Arena& arena, std::vector<HeadlessSideTally>& sides)
{
    for (const Side* side = arena.GetSideManager().GetFirstSide(); side != nullptr; side = side->GetNext()) {
        const VictoryManager* const manager = side->GetVictoryManager();
        if (manager == nullptr)
            continue;
        HeadlessSideTally& row = SideRow(sides, side->GetID());
        for (uint8_t i = 0; i < manager->GetConditionCount(); ++i) {
            const VictoryCondition* const condition = manager->GetCondition(i);
            row.victory.push_back({condition->IsMet(), OneLine(condition->Describe())});
        }
    }
}

void CountContacts(Arena& arena, std::vector<HeadlessSideTally>& sides)
{
    std::map<uint16_t, uint16_t> sideOfRecord;
    for (Unit* unit = arena.GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->sideEntryID != 0)
            sideOfRecord.emplace(unit->sideEntryID, unit->GetSideID());
    }
    std::map<uint16_t, std::set<uint16_t>> units;
    std::map<uint16_t, std::set<uint16_t>> weapons;
    for (SideContacts* record = arena.GetEntryList().First(); record != nullptr; record = record->GetNext()) {
        const auto side = sideOfRecord.find(record->GetKey());
        if (side == sideOfRecord.end())
            continue;
        for (Contact* contact = record->contacts.First(); contact != nullptr; contact = contact->GetNext()) {
            const Unit* const seen = arena.FindUnit(contact->GetKey());
            if (seen == nullptr || seen->GetSideID() == side->second)
                continue;
            (HeadlessRunIsWeapon(*seen) ? weapons : units)[side->second].insert(seen->GetID());
        }
    }
    for (const auto& [sideID, ids] : units)
        SideRow(sides, sideID).contactsHeld = static_cast<uint32_t>(ids.size());
    for (const auto& [sideID, ids] : weapons)
        SideRow(sides, sideID).weaponContactsHeld = static_cast<uint32_t>(ids.size());
}

// Game seconds per wall second; 0 before any wall time has passed.
double Rate(uint32_t gameSeconds, double wallSeconds)
{
    return wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0;
}

// Waits, as the pacing phase does, until the game seconds the Arena ran
// since its last paced second have had their wall time at its compression;
// a stop signal ends the wait.
void WaitOutThePace(const Arena& arena)
{
    const uint16_t compression = arena.GetTimeCompression();
    if (compression == 0)
        return;
    const uint32_t due = static_cast<uint32_t>(arena.GetUnpacedSeconds()) * 1000u / compression;
    const uint32_t mark = static_cast<uint32_t>(GetArenaStepState().pacingMark);
    void (*const yield)() = SimulationCallsSeam().Get().yieldTimeslice;
    while (!platform::StopRequested()) {
        const int32_t elapsed = static_cast<int32_t>(platform::MilliClock() - mark);
        if (elapsed < 0 || static_cast<uint32_t>(elapsed) >= due)
            return;
        if (yield != nullptr)
            yield();
    }
}

void PrintProgress(std::FILE* out, uint32_t now, uint32_t start, uint32_t target, double wallSeconds)
{
    std::fprintf(out, "progress: game time %u (run %u -> %u), %.1f game seconds per wall second\n", now, start,
                 target, Rate(now - start, wallSeconds));
    std::fflush(out);
}

}  // namespace

bool ParseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& bad)
{
    const char* fileName = nullptr;
    const char* secondName = nullptr;
    std::map<std::string, std::string> given;   // option name -> the argument that gave it
    for (int i = 1; i < argc; ++i) {
        const char* const argument = argv[i];
        if (argument == nullptr)
            continue;
        if (argument[0] != '-') {
            if (fileName == nullptr)
                fileName = argument;
            else if (secondName == nullptr)
                secondName = argument;
            continue;
        }
        if (std::strncmp(argument, "--", 2) != 0)
            continue;
        // A later value would silently replace an earlier one (a second
        // --save would leave the first file unsaved): each option once.
        const std::string name(argument, std::strcspn(argument, "="));
        const auto [earlier, first] = given.emplace(name, argument);
        if (!first) {
            bad = "The option " + name + " was given twice (" + earlier->second + " and " + argument +
                  "); give it once.";
            return false;
        }
        uint64_t number = 0;
        bool good = true;
        if (std::strcmp(argument, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argument, "--help") == 0) {
            options.help = true;
        } else if (std::strcmp(argument, "--verbose") == 0) {
            options.verbose = true;
        } else if (std::strcmp(argument, "--unpaced") == 0) {
            options.unpaced = true;
        } else if (const char* value = ValueOf(argument, "--compression")) {
            good = ParseNumber(value, UINT16_MAX, number) && IsOnLadder(number);
            if (good)
                options.compression = static_cast<uint16_t>(number);
        } else if (const char* value = ValueOf(argument, "--game-time")) {
            // Kept below 2^31 so that the end time of any start fits the clock.
            good = ParseNumber(value, INT32_MAX, number) && number >= 1;
            if (good)
                options.gameSeconds = static_cast<uint32_t>(number);
        } else if (const char* value = ValueOf(argument, "--seed")) {
            good = ParseNumber(value, UINT32_MAX, number);
            if (good) {
                options.seed = static_cast<uint32_t>(number);
                options.seedGiven = true;
            }
        } else if (const char* value = ValueOf(argument, "--assistance")) {
            good = ParseDecimalOrHex(value, HeadlessOptions::FULL_ASSISTANCE, number);
            if (good)
                options.assistance = static_cast<uint16_t>(number);
        } else if (const char* value = ValueOf(argument, "--threads")) {
            good = ParseNumber(value, PairGeometry::MOST_THREADS, number) && number >= 1;
            if (good)
                options.threads = static_cast<unsigned>(number);
        } else if (const char* value = ValueOf(argument, "--save")) {
            good = *value != '\0';
            if (good)
                options.savePath = value;
        } else if (const char* value = ValueOf(argument, "--tour-clock")) {
            good = *value != '\0';
            if (good)
                options.tourClockPath = value;
        } else if (const char* value = ValueOf(argument, "--idle-pipe")) {
            good = *value != '\0';
            if (good)
                options.idlePipePath = value;
        } else {
            good = false;
        }
        if (!good) {
            bad = std::string("Unknown option or bad value: ") + argument;
            return false;
        }
    }
    // A run with windows opens the last name given, as the switches always
    // did; a run without a screen is told one file and runs only that.
    if (options.headless && secondName != nullptr) {
        bad = std::string("Only one scenario or saved game can be run: \"") + fileName + "\" and \"" + secondName +
              "\" were named";
        return false;
    }
    // The tour clock paces the windows' main loop; a run without a screen
    // runs its game time on its own.
    if (options.headless && !options.tourClockPath.empty()) {
        bad = "--tour-clock is for a run with windows and cannot be used with --headless";
        return false;
    }
    if (options.headless && !options.idlePipePath.empty()) {
        bad = "--idle-pipe is for a run with windows and cannot be used with --headless";
        return false;
    }
    return true;
}

void ApplyHeadlessAssistance(const HeadlessOptions& options)
{
    if (options.headless)
        gIniSettings.executiveOfficerAssistance = options.assistance;
}

void PrintHeadlessHelp()
{
    std::printf("Usage: Tessarn3 [options] FILE\n");
    std::printf("FILE is a scenario or saved game, found as named or in the INI file's scenario folder.\n\n");
    PrintUsage();
    std::printf("--headless         Run the scenario without a screen and print a summary\n");
    std::printf("--compression=N    Game seconds per second: 1, 5, 15, 30, 60, 300, 900 or 1800 (1800)\n");
    std::printf("--game-time=S      Game seconds to run (3600)\n");
    std::printf("--unpaced          Run as fast as the machine allows\n");
    std::printf("--seed=N           Seed of the random generator after every load, with windows too (the\n");
    std::printf("                   clock's otherwise; the summary shows the seed of every run)\n");
    std::printf("--assistance=N     The executive officer's help to the player's side, 0 to 0x7F\n");
    std::printf("                   (0x7F: every staff bit; 0: none, as a player meets the game)\n");
    std::printf("--threads=N        Threads of the simulation, 1 to 8 (the machine's cores, at most 8);\n");
    std::printf("                   the results are the same for every N\n");
    std::printf("--save=PATH        Save the game to PATH at the end (also after Ctrl-C)\n");
    std::printf("--tour-clock=PATH  With windows: game time passes only when a line \"run S\" comes\n");
    std::printf("                   through the pipe PATH; \"ran T\" is printed when S game seconds ran\n");
    std::printf("--idle-pipe=PATH   With windows: a line \"idle N\" through the pipe PATH is answered\n");
    std::printf("                   \"idle N\" once all input sent before it is handled and shown\n");
    std::printf("--verbose          Print the game messages as they come\n");
    std::printf("--help             Show this list\n");
    std::fflush(stdout);
}

HeadlessTally::HeadlessTally()
{
    CoreCalls calls = CoreCallsSeam().Get();
    previousWatch = calls.watch;
    previousWatchContext = calls.handlingWatchContext;
    calls.watch = &HeadlessTally::NoteHandledEvent;
    calls.handlingWatchContext = this;
    CoreCallsSeam().Set(calls);
}

HeadlessTally::~HeadlessTally()
{
    CoreCalls calls = CoreCallsSeam().Get();
    calls.watch = previousWatch;
    calls.handlingWatchContext = previousWatchContext;
    CoreCallsSeam().Set(calls);
}

void HeadlessTally::NoteHandledEvent(void* context, const Event& event)
{
    auto& tally = *static_cast<HeadlessTally*>(context);
    const uint8_t code = event.TypeCode();
    ++tally.eventsHandled;
    ++tally.eventsByType[code];
    if (code == EventCode::LAND)
        tally.landed.push_back(event.GetSubject());
    else if (code == EventCode::DELETE_UNIT)
        tally.NoteDeletion(event.GetSubject());
    else if (code == EventCode::NEW_UNIT)
        tally.NoteNewUnit(event);
    else if (code == EventCode::GUN_FIRE)
        tally.NoteGunFire(event);
    // A watch set before the run (a test's) sees the events too.
    if (tally.previousWatch != nullptr)
        tally.previousWatch(tally.previousWatchContext, event);
}

void HeadlessTally::BeforeArenaStep()
{
    pending.unitID = 0;
    Arena* const arena = gArena;
    if (arena == nullptr)
        return;
    if (arena->GetPhase() != Arena::PHASE_MOVE || arena->GetStepLength() == 0)
        return;
    const Unit* const unit =
        arena->GetUnitCursor() != nullptr ? arena->GetUnitCursor() : arena->GetUnitList().First();
    if (unit == nullptr || HeadlessRunIsWeapon(*unit))
        return;
    pending.unitID = unit->GetID();
    pending.position = unit->GetPosition();
    const PositionNode* const next = unit->GetPath();
    pending.hasPoint = next != nullptr;
    if (next != nullptr) {
        pending.point = next->GetPosition();
        pending.after = next->GetNext();
    }
}

// A point is reached when the unit stands on it and the point after it (or
// none, at the end of the path) now heads the path: a path replaced or
// cleared in the step reaches nothing.
void HeadlessTally::AfterArenaStep()
{
    if (pending.unitID == 0)
        return;   // most passes: no unit moved
    const PendingMove before = pending;
    pending.unitID = 0;
    if (gArena == nullptr)
        return;
    const Unit* const unit = gArena->FindUnit(before.unitID);
    if (unit == nullptr)
        return;
    const LatLonPoint now = unit->GetPosition();
    HeadlessMovement* row = nullptr;
    if (before.hasPoint && unit->GetPath() == before.after && now == before.point) {
        row = &MovementRow(unit->GetSideID());
        ++row->pathPointsReached;
    }
    if (now == before.position || IsContainer(*unit))
        return;
    if (row == nullptr)
        row = &MovementRow(unit->GetSideID());
    const int64_t range = NavMath::Get_Range(before.position, now);
    (unit->GetTypeLetter() == NewUnitEvent::PLANE_LETTER ? row->rangeFlown : row->rangeSailed) += range;
    if (moved.empty())
        moved.resize(size_t{UINT16_MAX} + 1);
    if (!moved[before.unitID]) {
        moved[before.unitID] = true;
        ++row->unitsMoved;
    }
}

HeadlessMovement& HeadlessTally::MovementRow(uint16_t sideID)
{
    for (auto& [side, row] : movementBySide) {
        if (side == sideID)
            return row;
    }
    movementBySide.emplace_back(sideID, HeadlessMovement{});
    return movementBySide.back().second;
}

void HeadlessTally::NoteGunFire(const Event& event)
{
    if (const auto* const burst = dynamic_cast<const GunFireEvent*>(&event))
        ++MovementRow(burst->firingSideID).gunBursts;
}

std::array<uint32_t, 3>& HeadlessTally::WeaponRow(uint16_t sideID)
{
    for (auto& [side, row] : weaponsBySide) {
        if (side == sideID)
            return row;
    }
    weaponsBySide.emplace_back(sideID, std::array<uint32_t, 3>{});
    return weaponsBySide.back().second;
}

// An aircraft coming into play from its launching unit is an aircraft
// launch of the side the event names. A weapon coming into play from its
// launcher is a launch of the launcher's side; one that needs guidance (flag
// 0x2001 of its record) is a guided one. A sonobuoy dropped is laid, not
// launched.
void HeadlessTally::NoteNewUnit(const Event& event)
{
    const auto* const arrival = dynamic_cast<const NewUnitEvent*>(&event);
    if (arrival == nullptr || arrival->firstID == 0)
        return;
    if (arrival->letter == NewUnitEvent::PLANE_LETTER) {
        ++MovementRow(arrival->sideID).aircraftLaunched;
        return;
    }
    if (arrival->letter != NewUnitEvent::WEAPON_LETTER)
        return;
    const WeaponAnnex* const record = Annex::FindWeapon(arrival->annexID);
    if (record != nullptr && record->GetWeaponKind() == WeaponKind::SONOBUOY) {
        ++MovementRow(arrival->sideID).sonobuoysLaid;
        return;
    }
    std::array<uint32_t, 3>& row = WeaponRow(arrival->sideID);
    ++row[0];
    if (record != nullptr && (record->weaponFlags & NEEDS_GUIDANCE) != 0)
        ++row[1];
}

void HeadlessTally::NoteDeletion(uint16_t unitID)
{
    const Unit* const unit = gArena->FindUnit(unitID);
    if (unit != nullptr && HeadlessRunIsWeapon(*unit) && unit->TestFlags(Weapon::DESTROYED))
        ++WeaponRow(unit->GetSideID())[2];
    if (unit == nullptr || IsContainerOrExpendable(*unit))
        return;   // already gone (a second deletion), or no loss
    const auto landing = std::find(landed.begin(), landed.end(), unitID);
    if (landing != landed.end()) {
        landed.erase(landing);
        return;
    }
    const uint16_t side = unit->GetSideID();
    for (auto& [sideID, count] : lostBySide) {
        if (sideID == side) {
            ++count;
            return;
        }
    }
    lostBySide.emplace_back(side, 1);
}

#ifdef TESSARN_STEP_TIMING
namespace {

// Charges the time since the last lap to a share.
class StepTimer {
public:
    void Lap(StepShare share)
    {
        const auto now = std::chrono::steady_clock::now();
        StepTimes& times = GatheredStepTimes();
        const auto index = static_cast<size_t>(share);
        times.nanoseconds[index] += static_cast<uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(now - mark).count());
        ++times.calls[index];
        mark = now;
    }

private:
    std::chrono::steady_clock::time_point mark = std::chrono::steady_clock::now();
};

}  // namespace

void HeadlessPass(HeadlessTally* tally)
{
    if (tally != nullptr)
        tally->BeforeArenaStep();
    StepTimer timer;
    if (gArena != nullptr) {
        const StepShare share = ShareOfArenaStep(*gArena);
        gArena->Step();
        timer.Lap(share);
    }
    if (tally != nullptr)
        tally->AfterArenaStep();
    if (gNavigator != nullptr) {
        gNavigator->Step();
        timer.Lap(StepShare::NAVIGATOR);
    }
    if (gEnvironment != nullptr) {
        gEnvironment->Update();
        timer.Lap(StepShare::WEATHER_AND_CLOCK);
    }
}
#else
void HeadlessPass(HeadlessTally* tally)
{
    if (tally != nullptr)
        tally->BeforeArenaStep();
    if (gArena != nullptr)
        gArena->Step();
    if (tally != nullptr)
        tally->AfterArenaStep();
    if (gNavigator != nullptr)
        gNavigator->Step();
    if (gEnvironment != nullptr)
        gEnvironment->Update();
}
#endif

bool IdleBetweenHeadlessPasses()
{
    if (gNavigator != nullptr && gNavigator->GetQueue().First() != nullptr)
        return false;   // the path search takes a slice every pass
    if (gEnvironment != nullptr) {
        const Weather* const weather = gEnvironment->GetWeatherGrid();
        if (weather != nullptr && (gEnvironment->IsUpdateRequested() || weather->IsStepPending()))
            return false;   // so does a weather step
    }
    return true;
}

namespace {

// Installs IdleBetweenHeadlessPasses as the Arena's question for the life of
// a run, and puts back the one it found.
class HeadlessIdleCall {
public:
    HeadlessIdleCall()
    {
        SimulationCalls calls = SimulationCallsSeam().Get();
        previous = calls.idleBetweenSteps;
        calls.idleBetweenSteps = &IdleBetweenHeadlessPasses;
        SimulationCallsSeam().Set(calls);
    }
    ~HeadlessIdleCall()
    {
        SimulationCalls calls = SimulationCallsSeam().Get();
        calls.idleBetweenSteps = previous;
        SimulationCallsSeam().Set(calls);
    }
    HeadlessIdleCall(const HeadlessIdleCall&) = delete;
    HeadlessIdleCall& operator=(const HeadlessIdleCall&) = delete;

private:
    bool (*previous)() = nullptr;
};

}  // namespace

HeadlessReport RunHeadless(const HeadlessOptions& options, const char* scenario, const HeadlessProgress& progress)
{
    HeadlessReport report;
    report.scenario = scenario != nullptr ? scenario : "";
    report.compression = options.compression;
    report.paced = !options.unpaced;
    Arena* const arena = gArena;
    if (arena == nullptr)
        return report;

    for (const Side* side = arena->GetSideManager().GetFirstSide(); side != nullptr; side = side->GetNext())
        SideRow(report.sides, side->GetID()).name = side->GetBaseName();
    CountUnits(*arena, report.sides, true);
    report.seed = arena->Generator().QuerySeed();

    SetUserTimeCompression(static_cast<int16_t>(options.compression));
    Game2UI2::SetTimeCompressionLock(false);

    std::unique_ptr<UnpacedClock> unpaced;
    if (options.unpaced)
        unpaced = std::make_unique<UnpacedClock>();
    else
        arena->PaceFromNow();

    HeadlessTally tally;
    // Between two steps the loop runs the path search and the weather, and
    // the tally, which reads nothing of the pair phase.
    const HeadlessIdleCall idleCall;
    report.startTime = static_cast<uint32_t>(arena->GetGameTime().Get());
    const uint64_t target = static_cast<uint64_t>(report.startTime) + options.gameSeconds;
    report.targetTime = static_cast<uint32_t>(target);
    const auto wallStart = std::chrono::steady_clock::now();
    auto lastProgress = wallStart;
    // The world may replace its Arena (a scenario loaded by an event); the
    // run then follows the new one.
    while (gArena != nullptr && static_cast<uint32_t>(gArena->GetGameTime().Get()) < target) {
        // Nobody is there to answer a pause the game asks for (a victory
        // question, say): the run goes on, as the player's unpause would.
        if (gArena->GetPhase() == Arena::PHASE_CLOCK && gArena->GetTimeCompression() == 0)
            Game2UI2::SetTimeCompressionLock(false);
        const uint32_t before = static_cast<uint32_t>(gArena->GetGameTime().Get());
        HeadlessPass(&tally);
        ++report.passes;
        if (gArena == nullptr)
            break;
        const uint32_t now = static_cast<uint32_t>(gArena->GetGameTime().Get());
        if (now == before)
            continue;
        // A step has ended: the place to stop at a signal, and to tell how far the run is.
        if (platform::StopRequested()) {
            report.interrupted = now < target;
            break;
        }
        if (progress.out != nullptr) {
            const auto wallNow = std::chrono::steady_clock::now();
            if (std::chrono::duration<double>(wallNow - lastProgress).count() >= progress.everySeconds) {
                lastProgress = wallNow;
                PrintProgress(progress.out, now, report.startTime, report.targetTime,
                              std::chrono::duration<double>(wallNow - wallStart).count());
            }
        }
    }
    if (!options.unpaced && !report.interrupted && gArena != nullptr)
        WaitOutThePace(*gArena);
    const auto wallEnd = std::chrono::steady_clock::now();
    unpaced.reset();

    report.wallSeconds = std::chrono::duration<double>(wallEnd - wallStart).count();
    report.endTime = gArena != nullptr ? static_cast<uint32_t>(gArena->GetGameTime().Get()) : report.startTime;
    report.eventsHandled = tally.eventsHandled;
    report.eventsByType = tally.eventsByType;
    if (gArena != nullptr) {
        CountUnits(*gArena, report.sides, false);
        CountContacts(*gArena, report.sides);
    }
    for (const auto& [sideID, count] : tally.lostBySide)
        SideRow(report.sides, sideID).unitsLost = count;
    for (const auto& [sideID, row] : tally.weaponsBySide) {
        HeadlessSideTally& side = SideRow(report.sides, sideID);
        side.weaponsLaunched = row[0];
        side.guidedLaunched = row[1];
        side.weaponsLost = row[2];
    }
    for (const auto& [sideID, row] : tally.movementBySide) {
        HeadlessSideTally& side = SideRow(report.sides, sideID);
        side.nmSailed = static_cast<double>(row.rangeSailed) / RANGE_PER_NM;
        side.nmFlown = static_cast<double>(row.rangeFlown) / RANGE_PER_NM;
        side.unitsMoved = row.unitsMoved;
        side.pathPointsReached = row.pathPointsReached;
        side.aircraftLaunched = row.aircraftLaunched;
        side.sonobuoysLaid = row.sonobuoysLaid;
        side.gunBursts = row.gunBursts;
    }
    if (gArena != nullptr)
        ReadVictory(*gArena, report.sides);
    std::sort(report.sides.begin(), report.sides.end(),
              [](const HeadlessSideTally& a, const HeadlessSideTally& b) { return a.sideID < b.sideID; });
    return report;
}

std::string DescribeEventCode(uint8_t code)
{
    const char* const name = EventClassName(code);
    if (name == nullptr)
        return "unknown";
    std::string words;
    std::string_view rest = name;
    constexpr std::string_view SUFFIX = "Event";
    if (rest.size() > SUFFIX.size() && rest.substr(rest.size() - SUFFIX.size()) == SUFFIX)
        rest.remove_suffix(SUFFIX.size());
    for (const char c : rest) {
        if (c >= 'A' && c <= 'Z') {
            if (!words.empty())
                words += ' ';
            words += static_cast<char>(c - 'A' + 'a');
        } else {
            words += c;
        }
    }
    return words;
}

void PrintHeadlessReport(const HeadlessReport& report, std::FILE* out)
{
    const uint32_t gameSeconds = report.endTime - report.startTime;
    const double rate = Rate(gameSeconds, report.wallSeconds);
    std::fprintf(out, "scenario: %s\n", report.scenario.c_str());
    std::fprintf(out, "seed: %u\n", report.seed);
    std::fprintf(out, "game time: %u -> %u\n", report.startTime, report.endTime);
    if (report.interrupted)
        std::fprintf(out, "interrupted: stopped by a signal before game time %u\n", report.targetTime);
    if (!report.paced) {
        std::fprintf(out, "compression: %u unpaced\n", report.compression);
    } else if (gameSeconds > 0 && rate < BEHIND_PACE_SHARE * report.compression) {
        std::fprintf(out, "compression: %u paced, fell behind: %.1f game seconds per wall second, %.0f%% of the pace\n",
                     report.compression, rate, 100.0 * rate / report.compression);
    } else {
        std::fprintf(out, "compression: %u paced\n", report.compression);
    }
    std::fprintf(out, "wall seconds: %.3f\n", report.wallSeconds);
    std::fprintf(out, "game seconds per wall second: %.1f\n", rate);
    std::fprintf(out, "events handled: %llu\n", static_cast<unsigned long long>(report.eventsHandled));
    std::fprintf(out, "events by type:");
    const char* separator = " ";
    for (size_t code = 0; code < report.eventsByType.size(); ++code) {
        if (report.eventsByType[code] == 0)
            continue;
        std::fprintf(out, "%s0x%02zx %s=%llu", separator, code, DescribeEventCode(static_cast<uint8_t>(code)).c_str(),
                     static_cast<unsigned long long>(report.eventsByType[code]));
        separator = ", ";
    }
    std::fprintf(out, "\n");
    for (const HeadlessSideTally& side : report.sides) {
        std::fprintf(out,
                     "side %u %s: units %u -> %u, weapons %u -> %u, lost %u, contacts %u, weapon contacts %u, "
                     "launched %u (%u guided), weapons lost %u\n",
                     side.sideID, side.name.c_str(), side.unitsAtStart, side.unitsNow, side.weaponsAtStart,
                     side.weaponsNow, side.unitsLost, side.contactsHeld, side.weaponContactsHeld,
                     side.weaponsLaunched, side.guidedLaunched, side.weaponsLost);
        std::fprintf(out,
                     "side %u %s moved: units %u, nm %.1f (sailed %.1f, flown %.1f), path points %u, "
                     "aircraft launched %u, sonobuoys laid %u, weapons fired %u (%u gun bursts)\n",
                     side.sideID, side.name.c_str(), side.unitsMoved, side.nmSailed + side.nmFlown, side.nmSailed,
                     side.nmFlown, side.pathPointsReached, side.aircraftLaunched, side.sonobuoysLaid,
                     side.weaponsLaunched + side.gunBursts, side.gunBursts);
        if (side.victory.empty())
            std::fprintf(out, "side %u %s victory: no conditions\n", side.sideID, side.name.c_str());
        for (size_t i = 0; i < side.victory.size(); ++i)
            std::fprintf(out, "side %u %s victory: condition %zu %s: %s\n", side.sideID, side.name.c_str(), i + 1,
                         side.victory[i].met ? "met" : "not met", side.victory[i].text.c_str());
    }
    std::fflush(out);
}

namespace {

// One report line: the text with one newline after it, whether or not it
// brings its own.
void WriteLine(std::FILE* out, const char* text)
{
    const size_t length = std::strlen(text);
    std::fprintf(out, length > 0 && text[length - 1] == '\n' ? "%s" : "%s\n", text);
    std::fflush(out);
}

// The error report written last and how often it came again unwritten.
struct RepeatedReport {
    bool any = false;
    std::string text;
    uint64_t more = 0;
};
RepeatedReport gLastError;

void WriteRepeats()
{
    if (gLastError.more > 0) {
        std::fprintf(stderr, "(the report above came %llu more time%s)\n",
                     static_cast<unsigned long long>(gLastError.more), gLastError.more == 1 ? "" : "s");
        std::fflush(stderr);
    }
    gLastError.more = 0;
}

}  // namespace

void HeadlessFatalError(const char* text)
{
    WriteRepeats();   // the count of the reports before the end is not lost
    std::printf("%s\n", text != nullptr ? text : "");
    std::printf("Fatal Error.  Unable to continue.  Sorry.\n");
    platform::ExitProgram(FATAL_EXIT_CODE);
}

void HeadlessErrorReport(const char* text)
{
    const char* const line = text != nullptr ? text : "";
    if (gLastError.any && gLastError.text == line) {
        ++gLastError.more;
        return;
    }
    WriteRepeats();
    gLastError.any = true;
    gLastError.text = line;
    std::fflush(stdout);   // the lines before it come first on a shared terminal
    WriteLine(stderr, line);
}

void FlushHeadlessReports()
{
    WriteRepeats();
    gLastError = RepeatedReport();
}

void HeadlessMessageLine(const char* text)
{
    WriteLine(stdout, text != nullptr ? text : "");
}

CoreCalls InstallHeadlessReports(bool verbose)
{
    CoreCalls calls = CoreCallsSeam().Get();
    calls.fatal = &HeadlessFatalError;
    calls.error = &HeadlessErrorReport;
    calls.post = verbose ? &HeadlessMessageLine : nullptr;   // null: dropped
    return CoreCallsSeam().Set(calls);
}
