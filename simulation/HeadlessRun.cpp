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

#include "core/ErrorReport.h"
#include "engagement/SideContacts.h"
#include "missions/Side.h"
#include "platform/Clock.h"
#include "platform/Exit.h"
#include "simulation/Arena.h"
#include "simulation/ProgramOptions.h"
#include "simulation/StepTiming.h"
#include "simulation/TimeCompression.h"
#include "simulation/UnpacedClock.h"
#include "units/AirGroup.h"
#include "units/SonobuoyLine.h"
#include "units/Unit.h"
#include "units/Weapon.h"
#include "world/Environment.h"
#include "world/Navigator.h"

namespace {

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

bool IsWeapon(const Unit& unit)
{
    return unit.GetTypeLetter() == Weapon::TYPE_LETTER;
}

// Units whose deletion is no loss: groups and air groups break up when
// their members have gone, sonobuoy lines are spent.
bool IsContainerOrExpendable(const Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    return IsWeapon(unit) || letter == 'G' || letter == static_cast<char>(AirGroup::TYPE_LETTER) ||
           letter == SonobuoyLine::TYPE_LETTER;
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
        uint32_t& count = IsWeapon(*unit) ? (start ? row.weaponsAtStart : row.weaponsNow)
                                          : (start ? row.unitsAtStart : row.unitsNow);
        ++count;
    }
}

// The units on which each side's contact records hold a contact. A record
// belongs to the side of the units it lists as its own.
void CountContacts(Arena& arena, std::vector<HeadlessSideTally>& sides)
{
    std::map<uint16_t, uint16_t> sideOfRecord;
    for (Unit* unit = arena.GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (unit->sideEntryID != 0)
            sideOfRecord.emplace(unit->sideEntryID, unit->GetSideID());
    }
    std::map<uint16_t, std::set<uint16_t>> seen;
    for (SideContacts* record = arena.GetEntryList().First(); record != nullptr; record = record->GetNext()) {
        const auto side = sideOfRecord.find(record->GetKey());
        if (side == sideOfRecord.end())
            continue;
        for (Contact* contact = record->contacts.First(); contact != nullptr; contact = contact->GetNext())
            seen[side->second].insert(contact->GetKey());
    }
    for (const auto& [sideID, units] : seen)
        SideRow(sides, sideID).contactsHeld = static_cast<uint32_t>(units.size());
}

}  // namespace

bool ParseHeadlessOptions(int argc, char** argv, HeadlessOptions& options, std::string& bad)
{
    for (int i = 1; i < argc; ++i) {
        const char* const argument = argv[i];
        if (argument == nullptr || std::strncmp(argument, "--", 2) != 0)
            continue;
        uint64_t number = 0;
        bool good = true;
        if (std::strcmp(argument, "--headless") == 0) {
            options.headless = true;
        } else if (std::strcmp(argument, "--help") == 0) {
            options.help = true;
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
        } else if (const char* value = ValueOf(argument, "--save")) {
            good = *value != '\0';
            if (good)
                options.savePath = value;
        } else {
            good = false;
        }
        if (!good) {
            bad = argument;
            return false;
        }
    }
    return true;
}

void PrintHeadlessHelp()
{
    PrintUsage();
    std::printf("--headless         Run the scenario without a screen and print a summary\n");
    std::printf("--compression=N    Game seconds per second: 1, 5, 15, 30, 60, 300, 900 or 1800 (1800)\n");
    std::printf("--game-time=S      Game seconds to run (3600)\n");
    std::printf("--unpaced          Run as fast as the machine allows\n");
    std::printf("--seed=N           Seed of the random generator after loading\n");
    std::printf("--save=PATH        Save the game to PATH at the end\n");
    std::printf("--help             Show this list\n");
    std::fflush(stdout);
}

void HeadlessTally::BeforeArenaStep()
{
    Arena* const arena = gArena;
    if (arena == nullptr || arena->GetPhase() != Arena::PHASE_EVENTS)
        return;
    const Event* const head = arena->Queue().First();
    if (head == nullptr || !head->IsDue(arena->GetGameTime()))
        return;
    const uint8_t code = head->TypeCode();
    ++eventsHandled;
    ++eventsByType[code];
    if (code == EventCode::LAND)
        landed.push_back(head->GetSubject());
    else if (code == EventCode::DELETE_UNIT)
        NoteDeletion(head->GetSubject());
}

void HeadlessTally::NoteDeletion(uint16_t unitID)
{
    const Unit* const unit = gArena->FindUnit(unitID);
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
    if (gNavigator != nullptr)
        gNavigator->Step();
    if (gEnvironment != nullptr)
        gEnvironment->Update();
}
#endif

HeadlessReport RunHeadless(const HeadlessOptions& options, const char* scenario)
{
    HeadlessReport report;
    report.scenario = scenario != nullptr ? scenario : "";
    report.compression = options.compression;
    report.paced = !options.unpaced;
    Arena* const arena = gArena;
    if (arena == nullptr)
        return report;

    for (const Side* side = arena->GetSideManager().GetFirstSide(); side != nullptr; side = side->GetNext())
        SideRow(report.sides, side->GetID()).name = side->GetName();
    CountUnits(*arena, report.sides, true);

    SetUserTimeCompression(static_cast<int16_t>(options.compression));
    Game2UI2::SetTimeCompressionLock(false);

    std::unique_ptr<UnpacedClock> unpaced;
    if (options.unpaced)
        unpaced = std::make_unique<UnpacedClock>();

    HeadlessTally tally;
    report.startTime = static_cast<uint32_t>(arena->GetGameTime().Get());
    const uint64_t target = static_cast<uint64_t>(report.startTime) + options.gameSeconds;
    const auto wallStart = std::chrono::steady_clock::now();
    // The world may replace its Arena (a scenario loaded by an event); the
    // run then follows the new one.
    while (gArena != nullptr && static_cast<uint32_t>(gArena->GetGameTime().Get()) < target) {
        // Nobody is there to answer a pause the game asks for (a victory
        // question, say): the run goes on, as the player's unpause would.
        if (gArena->GetPhase() == Arena::PHASE_CLOCK && gArena->GetTimeCompression() == 0)
            Game2UI2::SetTimeCompressionLock(false);
        HeadlessPass(&tally);
        ++report.passes;
    }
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
    std::sort(report.sides.begin(), report.sides.end(),
              [](const HeadlessSideTally& a, const HeadlessSideTally& b) { return a.sideID < b.sideID; });
    return report;
}

void PrintHeadlessReport(const HeadlessReport& report, std::FILE* out)
{
    const uint32_t gameSeconds = report.endTime - report.startTime;
    std::fprintf(out, "scenario: %s\n", report.scenario.c_str());
    std::fprintf(out, "game time: %u -> %u\n", report.startTime, report.endTime);
    std::fprintf(out, "compression: %u %s\n", report.compression, report.paced ? "paced" : "unpaced");
    std::fprintf(out, "wall seconds: %.3f\n", report.wallSeconds);
    std::fprintf(out, "game seconds per wall second: %.1f\n",
                 report.wallSeconds > 0 ? gameSeconds / report.wallSeconds : 0.0);
    std::fprintf(out, "events handled: %llu\n", static_cast<unsigned long long>(report.eventsHandled));
    std::fprintf(out, "events by type:");
    for (size_t code = 0; code < report.eventsByType.size(); ++code) {
        if (report.eventsByType[code] != 0)
            std::fprintf(out, " 0x%02zx=%llu", code, static_cast<unsigned long long>(report.eventsByType[code]));
    }
    std::fprintf(out, "\n");
    for (const HeadlessSideTally& side : report.sides) {
        std::fprintf(out, "side %u %s: units %u -> %u, weapons %u -> %u, lost %u, contacts %u\n", side.sideID,
                     side.name.c_str(), side.unitsAtStart, side.unitsNow, side.weaponsAtStart, side.weaponsNow,
                     side.unitsLost, side.contactsHeld);
    }
    std::fflush(out);
}

void HeadlessFatalError(const char* text)
{
    std::printf("%s\n", text != nullptr ? text : "");
    std::printf("Fatal Error.  Unable to continue.  Sorry.\n");
    platform::ExitProgram(FATAL_EXIT_CODE);
}

ReportHandlers InstallHeadlessFatalReport()
{
    const ReportHandlers previous = SetReportHandlers({});
    ReportHandlers handlers = previous;
    handlers.fatal = &HeadlessFatalError;
    SetReportHandlers(handlers);
    return previous;
}
