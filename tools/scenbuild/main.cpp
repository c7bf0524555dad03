// scenbuild: the demo scenario builder. Builds the world a scenario source
// describes (data/scenarios/<name>.json, the form in ScenarioSource.h)
// through the program's classes and writes it as a scenario file with the
// program's own SaveScenarioFile:
//
//   scenbuild SOURCE_JSON SOURCES_DIR DATA_DIR OUTPUT
//
// SOURCES_DIR is the readable data folder (data/: the map outlines),
// DATA_DIR the built sample data set (ANNEX/, MAPS/, DOCTRINE/, and the
// RESOURCE/ texts the missions are described with). The build
// draws its random numbers from the source's seeds only, so the same source
// gives the same bytes on every run. And the ready INI file:
//
//   scenbuild --ini TEMPLATE WORKING_DIR OUTPUT
//
// copies the INI template by the program's rule with WORKING_DIR for '@'.
// And a ZadadiViv file from its source (ZadadiVivSource.h):
//
//   scenbuild --dsd SOURCE_JSON OUTPUT
// Exit code 0 on success, 1 on any error with the reason on standard error;
// no file is left at OUTPUT then. OUTPUT's folder is made when missing.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "IniTemplate.h"
#include "ScenarioSource.h"
#include "ZadadiVivSource.h"
#include "WorldBuilder.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"

namespace {

std::string WithSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// The program's reports go to standard error; a fatal one ends the build.
void PrintError(const char* text)
{
    std::cerr << "scenbuild: " << text << '\n';
}

void PrintFatal(const char* text)
{
    std::cerr << "scenbuild: fatal: " << text << '\n';
    std::exit(1);
}

void Quiet(const char*) {}

int MakeIni(const char* templatePath, const char* workingDir, const char* target)
{
    std::ifstream in(templatePath, std::ios::binary);
    if (!in.is_open()) {
        std::cerr << "scenbuild: cannot open " << templatePath << '\n';
        return 1;
    }
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out.is_open() || !CopyIniTemplate(in, out, workingDir) || !out.flush()) {
        std::cerr << "scenbuild: cannot write " << target << '\n';
        out.close();
        std::remove(target);
        return 1;
    }
    return 0;
}

int MakeZadadiViv(const char* sourcePath, const char* target)
{
    ZadadiVivSource source;
    std::string error;
    if (!ReadZadadiVivSource(sourcePath, source, error)) {
        std::cerr << "scenbuild: " << error << '\n';
        return 1;
    }
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(target).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out.is_open() || !WriteZadadiViv(out, source) || !out.flush()) {
        std::cerr << "scenbuild: cannot write " << target << '\n';
        out.close();
        std::remove(target);
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--ini") == 0)
        return MakeIni(argv[2], argv[3], argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--dsd") == 0)
        return MakeZadadiViv(argv[2], argv[3]);
    if (argc != 5) {
        std::cerr << "usage: scenbuild SOURCE_JSON SOURCES_DIR DATA_DIR OUTPUT\n"
                     "       scenbuild --ini TEMPLATE WORKING_DIR OUTPUT\n"
                     "       scenbuild --dsd SOURCE_JSON OUTPUT\n";
        return 1;
    }
    CoreCalls reports = CoreCallsSeam().Get();
    reports.fatal = &PrintFatal;
    reports.error = &PrintError;
    reports.post = &Quiet;
    CoreCallsSeam().Set(reports);
    ScenarioSource source;
    std::string error;
    if (!ReadScenarioSource(argv[1], source, error)) {
        std::cerr << "scenbuild: " << error << '\n';
        return 1;
    }
    const BuildFolders folders{WithSlash(argv[2]), WithSlash(argv[3])};
    std::error_code ignored;
    const std::filesystem::path parent = std::filesystem::path(argv[4]).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ignored);
    if (!BuildScenarioFile(source, folders, argv[4], error)) {
        std::cerr << "scenbuild: " << argv[1] << ": " << error << '\n';
        std::remove(argv[4]);
        return 1;
    }
    return 0;
}
