// TourSaveCheck.cpp: the tour's check of a game it saved, read back by the
// program's own loader without a screen (the world built as the headless
// run builds it, from the INI file of the folder it runs in):
//   TourSaveCheck FILE --unit=NAME [--legs=N] [--speed=KNOTS]
//                 [--windows=KIND,...]
// --legs: the named unit's planned path holds N points; --speed: its
// ordered speed in knots; --windows: the window layout section holds
// exactly these kinds (overview, zoom, log; a kind given twice, two of it),
// other windows listed but not counted. Prints what it found; exit code 0
// when everything asked holds, 1 when not, 2 for a bad command line or a
// file that does not load.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/CoreCalls.h"
#include "core/ScenarioAdmin.h"
#include "core/Scen2ui.h"
#include "core/Units.h"
#include "mapwin/FormationLayout.h"
#include "mapwin/MapwinFills.h"
#include "mapwin/ZoomwinLayout.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "units/Unit.h"
#include "windows/WindowLayoutRecord.h"

namespace {

// The record types of the layout section read by the check.
std::vector<uint16_t> gLayoutTypes;

// Reads the little-endian u16 at the stream; false when cut.
bool ReadWord(std::istream& in, uint16_t& value)
{
    unsigned char bytes[2];
    if (!in.read(reinterpret_cast<char*>(bytes), 2))
        return false;
    value = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    return true;
}

// The layout section's hook: each record read by its own reader, its type
// noted; the end marker read whole.
bool ReadLayoutTypes(std::istream& in)
{
    gLayoutTypes.clear();
    for (;;) {
        uint16_t type = 0;
        if (!ReadWord(in, type))
            return false;
        if (type == 0) {
            char rest[Scen2ui::LAYOUT_END_SIZE - 2];
            return static_cast<bool>(in.read(rest, sizeof rest));
        }
        switch (KindOfLayoutRecord(type)) {
        case LayoutRecordKind::ZOOM:
            if (ReadZoomwinLayout(in, type) == nullptr)
                return false;
            break;
        case LayoutRecordKind::FORMATION:
            if (ReadFormationLayout(in, type) == nullptr)
                return false;
            break;
        case LayoutRecordKind::UNKNOWN:
            return false;
        default: {
            LayoutRecord record;
            if (!ReadLayoutRecord(in, type, record))
                return false;
            break;
        }
        }
        gLayoutTypes.push_back(type);
    }
}

bool WriteNoLayout(std::ostream& out)
{
    const char marker[Scen2ui::LAYOUT_END_SIZE] = {};
    return static_cast<bool>(out.write(marker, sizeof marker));
}

// The kind word of a record type.
std::string KindOfType(uint16_t type)
{
    if (type == 2)
        return "log";
    if (type == 10)
        return "overview";
    if (type >= 1000 && type <= 9999)
        return "zoom";
    if (type >= 30000)
        return "formation";
    return "type " + std::to_string(type);
}

double Degrees(int32_t angle)
{
    return static_cast<double>(angle) / ANGLE_PER_DEGREE;
}

struct Asked {
    std::string file;
    std::string unit;
    int legs = -1;
    int speed = -1;
    std::vector<std::string> windows;
    bool windowsGiven = false;
};

bool ReadArguments(int argc, char** argv, Asked& asked)
{
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument.rfind("--unit=", 0) == 0) {
            asked.unit = argument.substr(7);
        } else if (argument.rfind("--legs=", 0) == 0) {
            asked.legs = std::atoi(argument.c_str() + 7);
        } else if (argument.rfind("--speed=", 0) == 0) {
            asked.speed = std::atoi(argument.c_str() + 8);
        } else if (argument.rfind("--windows=", 0) == 0) {
            asked.windowsGiven = true;
            std::string list = argument.substr(10);
            for (size_t at = 0; at < list.size();) {
                size_t comma = list.find(',', at);
                if (comma == std::string::npos)
                    comma = list.size();
                asked.windows.push_back(list.substr(at, comma - at));
                at = comma + 1;
            }
        } else if (argument.rfind("--", 0) != 0 && asked.file.empty()) {
            asked.file = argument;
        } else {
            std::printf("TourSaveCheck: unknown argument %s\n", argument.c_str());
            return false;
        }
    }
    if (asked.file.empty() || (asked.unit.empty() && (asked.legs >= 0 || asked.speed >= 0))) {
        std::printf("usage: TourSaveCheck FILE --unit=NAME [--legs=N] [--speed=KNOTS] [--windows=KIND,...]\n");
        return false;
    }
    return true;
}

// Checks the named unit; false when something asked does not hold.
bool CheckUnit(const Asked& asked)
{
    Unit* found = nullptr;
    for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
        if (std::strcmp(unit->GetName().Text(), asked.unit.c_str()) == 0)
            found = unit;
    }
    if (found == nullptr) {
        std::printf("  no unit named \"%s\" in the saved game\n", asked.unit.c_str());
        return false;
    }
    bool good = true;
    int legs = 0;
    const LatLonPoint at = found->GetPosition();
    std::printf("  %s at (%.3f, %.3f): speed %u knots; path:", asked.unit.c_str(), Degrees(at.lat), Degrees(at.lon),
                found->speed);
    for (const PositionNode* node = found->GetPath(); node != nullptr; node = node->GetNext()) {
        const LatLonPoint point = node->GetPosition();
        std::printf(" (%.3f, %.3f)", Degrees(point.lat), Degrees(point.lon));
        ++legs;
    }
    std::printf("%s\n", legs == 0 ? " none" : "");
    if (asked.legs >= 0 && legs != asked.legs) {
        std::printf("  FAILED: %d points planned, not %d\n", legs, asked.legs);
        good = false;
    }
    if (asked.speed >= 0 && found->speed != asked.speed) {
        std::printf("  FAILED: speed %u knots, not %d\n", found->speed, asked.speed);
        good = false;
    }
    return good;
}

// Checks the kinds of the layout's records; false when they differ.
bool CheckWindows(const Asked& asked)
{
    std::map<std::string, int> counted, wanted;
    std::printf("  window layout:");
    for (const uint16_t type : gLayoutTypes) {
        std::printf(" %u (%s)", type, KindOfType(type).c_str());
        const std::string kind = KindOfType(type);
        if (kind == "log" || kind == "overview" || kind == "zoom")
            ++counted[kind];
    }
    std::printf("%s\n", gLayoutTypes.empty() ? " no records" : "");
    for (const std::string& kind : asked.windows)
        ++wanted[kind];
    if (counted != wanted) {
        std::printf("  FAILED: the layout's overview, zoom and log windows are not the ones asked\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Asked asked;
    if (!ReadArguments(argc, argv, asked))
        return 2;

    gAdmin = new ScenarioAdmin;
    LeaveOutTheScreen();
    InstallHeadlessReports(false);
    InstallZoomwinLayoutCalls();
    InstallFormationLayoutCalls();
    CoreCalls hooks = CoreCallsSeam().Get();
    hooks.loadWindowLayout = &ReadLayoutTypes;
    hooks.saveWindowLayout = &WriteNoLayout;
    CoreCallsSeam().Set(hooks);

    char iniPath[255] = {};
    ReadIniFile(iniPath, sizeof iniPath);
    InstallStartupSeams(false);
    if (BuildWorld() != 0) {
        std::printf("TourSaveCheck: the world could not be built\n");
        return 2;
    }
    if (!OpenCommandLineScenario(asked.file.c_str()) || gArena == nullptr) {
        std::printf("TourSaveCheck: %s could not be opened\n", asked.file.c_str());
        ShutdownWorld();
        return 2;
    }
    std::printf("TourSaveCheck %s:\n", asked.file.c_str());
    bool good = true;
    if (!asked.unit.empty())
        good = CheckUnit(asked) && good;
    if (asked.windowsGiven)
        good = CheckWindows(asked) && good;
    ShutdownWorld();
    return good ? 0 : 1;
}
