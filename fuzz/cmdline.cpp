// cmdline.cpp: fuzz target of the command line and its file checks: the
// arguments read as start-up reads them (ParseCommandLine, then
// ParseHeadlessOptions), then the named file found (ResolveCommandLineScenario)
// and refused as start-up refuses it (RefuseCommandLineFiles, a save onto the
// program's own files among them); a name found nowhere goes through
// OpenCommandLineScenario, which notes why. The input is
// the arguments after the program's name, each ended by a zero byte. The
// working directory holds a saved game, a folder and a named pipe, and so
// does the scenario folder: a check that opened the pipe would wait there.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "fuzz/FuzzTarget.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/ProgramOptions.h"

namespace {

constexpr size_t MOST_ARGUMENTS = 32;

// The working directory and the scenario folder, made once: each with a
// saved game, a folder and a named pipe. False when they cannot be made.
bool MakeFolders()
{
    const std::string& work = fuzz::WorkDir();
    if (chdir(work.c_str()) != 0)
        return false;
    for (const std::string& folder : {work + "/", work + "/SCENARIO/"}) {
        std::error_code ignored;
        std::filesystem::create_directories(folder + "folder.scn", ignored);
        if (!fuzz::WriteFile(folder + "duel.scn", "not much of a game"))
            return false;
        ::mkfifo((folder + "pipe.scn").c_str(), 0600);
    }
    gIniSettings.scenarioDir = "SCENARIO\\";
    gIniSettings.iniPath = "tessarn3.ini";   // a save onto it is refused
    return true;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    using namespace std::string_literals;
    seeds.Add("file", "duel.scn\0"s);
    seeds.Add("switches", "-T\0-v105\0-X\0-a\0-W\0-I.\\INI\\\0duel.scn\0"s);
    seeds.Add("headless", "--headless\0--game-time=600\0--compression=60\0--seed=7\0--save=out.sav\0duel.scn\0"s);
    seeds.Add("save-over-itself", "--headless\0--save=SCENARIO/duel.scn\0duel.scn\0"s);
    seeds.Add("save-over-the-ini", "--headless\0--save=./TESSARN3.INI\0duel.scn\0"s);
    seeds.Add("save-twice", "--headless\0--save=a.sav\0--save=b.sav\0duel.scn\0"s);
    seeds.Add("folder", "folder.scn\0"s);
    seeds.Add("pipe", "--headless\0pipe.scn\0"s);
    seeds.Add("missing", "--threads=2\0--assistance=3\0none.scn\0"s);
    seeds.Add("tour-clock", "--tour-clock=pipe.scn\0--unpaced\0--verbose\0-?\0"s);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = MakeFolders();
    if (!ready)
        return 0;
    const std::string bytes = fuzz::Bytes(data, size);
    std::vector<std::string> arguments{"Tessarn3"};
    for (size_t at = 0; at < bytes.size() && arguments.size() <= MOST_ARGUMENTS;) {
        const size_t end = bytes.find('\0', at);
        arguments.push_back(bytes.substr(at, end == std::string::npos ? std::string::npos : end - at));
        at = end == std::string::npos ? bytes.size() : end + 1;
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(arguments.size());

    const uint16_t autoSaveOff = gAutoSaveOff;
    const uint8_t showResolution = gShowWeaponAttackResolution;
    fuzz::Guarded([&] {
        ProgramOptions options;
        ParseCommandLine(argc, argv.data(), options);
        HeadlessOptions headless;
        std::string bad;
        ParseHeadlessOptions(argc, argv.data(), headless, bad);
        const char* const name = options.fileName;
        if (name[0] == '\0')
            return;
        const std::string refusal = RefuseCommandLineFiles(name, headless.savePath);
        if (refusal.empty() && ResolveCommandLineScenario(name).empty())
            OpenCommandLineScenario(name);
    });
    gAutoSaveOff = autoSaveOff;
    gShowWeaponAttackResolution = showResolution;
    return 0;
}
