// loadstep.cpp: fuzz target of a scenario or saved game that loads and then
// plays: the file is opened as the command line opens it (the program's
// start-up seams, a world built once over the sample data set) and, when the
// load takes it, run without a screen for five game minutes. A load may
// refuse a file; once it has taken one, no fatal error may follow: the
// target aborts at the first fatal report after a load that succeeded, so
// that libFuzzer keeps the file. The seeds are the sample duel and air
// defence scenarios and a game saved ten minutes into the air defence.
// An input costs a load of a whole sample scenario (the annex read from its
// files) and twenty steps of its world: the target runs a few inputs a
// second, not hundreds. The program runs in the target's own folder (its
// INI file and the logs written beside an opened file): inputs named on the
// command line are given by absolute paths, as scripts/fuzz gives them.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppFills.h"
#include "app/ProgramMain.h"
#include "core/CoreCalls.h"
#include "fuzz/FuzzTarget.h"
#include "simulation/Arena.h"
#include "simulation/HeadlessRun.h"
#include "simulation/IniFile.h"
#include "simulation/ScenarioFile.h"

namespace {

// Game seconds a loaded file runs.
constexpr uint32_t RUN_SECONDS = 300;

bool gLoaded = false;   // a load has taken the file being run

void FatalAfterLoad(const char* text)
{
    if (!gLoaded)
        return;   // a report outside the load's own catch, before it took the file
    std::fprintf(stderr, "fatal error after a load that succeeded: %s\n", text != nullptr ? text : "");
    std::abort();
}

void Quiet(const char*) {}

// The program's start-up without a screen, once: the INI file of the sample
// data set read, the seams installed and the world objects built.
bool StartProgram()
{
    const std::string& work = fuzz::WorkDir();
    if (chdir(work.c_str()) != 0)
        return false;
    const std::string data = fuzz::DataDir();
    if (!fuzz::WriteFile(work + "/tessarn3.ini", "[Tessarn3]\nResDirCount 1\nResDir1 " + data + "/RESOURCE\nAnnexDir "
                                                     + data + "/ANNEX/\nMapDir " + data + "/MAPS/\n"))
        return false;
    LeaveOutTheScreen();
    InstallHeadlessLayoutReaders();
    char iniPath[4096] = ".\\";
    ReadIniFile(iniPath, sizeof iniPath);
    InstallStartupSeams(false);
    if (BuildWorld() != ExitCode::NORMAL)
        return false;
    CoreCalls reports = CoreCallsSeam().Get();
    reports.fatal = &FatalAfterLoad;
    reports.error = &Quiet;
    reports.post = &Quiet;
    CoreCallsSeam().Set(reports);
    return true;
}

// Opens the file at `path` and, when it loads, runs it; true when it loaded.
bool LoadAndRun(const std::string& path)
{
    gLoaded = false;
    if (!OpenCommandLineScenario(path.c_str()))
        return false;
    gLoaded = true;
    HeadlessOptions options;
    options.unpaced = true;
    options.compression = 60;
    options.gameSeconds = RUN_SECONDS;
    RunHeadless(options, path.c_str());
    gLoaded = false;
    return true;
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    if (!StartProgram())
        std::abort();
    const std::string data = fuzz::DataDir() + "/SCENARIO/";
    for (const char* name : {"duel.scn", "airdefence.scn"})
        seeds.Add(name, fuzz::ReadFile(data + name));
    // A saved game: the air defence ten minutes on, its aircraft aloft.
    const std::string copy = fuzz::WorkDir() + "/airdefence.scn";
    const std::string saved = fuzz::WorkDir() + "/airdefence.sav";
    if (fuzz::WriteFile(copy, fuzz::ReadFile(data + "airdefence.scn")) && OpenCommandLineScenario(copy.c_str())) {
        HeadlessOptions options;
        options.unpaced = true;
        options.gameSeconds = 600;
        RunHeadless(options, copy.c_str());
        if (SaveScenarioFile(saved.c_str(), ScenarioFileForm::SAVED_GAME))
            seeds.Add("airdefence.sav", fuzz::ReadFile(saved));
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = StartProgram();
    if (!ready)
        return 0;
    const std::string path = fuzz::WorkDir() + "/input.sav";
    if (!fuzz::WriteFile(path, fuzz::Bytes(data, size)))
        return 0;
    fuzz::Guarded([&] { LoadAndRun(path); });
    gLoaded = false;
    return 0;
}
