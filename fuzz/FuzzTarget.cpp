// FuzzTarget.cpp: the shared set-up of the fuzz targets (see FuzzTarget.h).
#include "fuzz/FuzzTarget.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/EventList.h"
#include "core/ResourceLoader.h"
#include "platform/Exit.h"
#include "simulation/SimulationFills.h"
#include "tests/support/SampleMap.h"
#include "world/Map.h"
#include "simulation/EventFactory.h"

namespace fuzz {

namespace {

// The variable is read afresh on each call, and only the exact text "abort" counts; unset or any
// other value gives false.
bool AbortOnFatal()
{
    const char* mode = std::getenv("TESSARN_FUZZ_FATAL");
    return mode != nullptr && std::string(mode) == "abort";
}

// Returns to its caller unless aborting, so the load runs on past the report. The set's insert
// reports whether the text is new, which keeps a repeated report from flooding the output.
void NoteFatal(const char* text)
{
    if (AbortOnFatal())
        std::abort();
    static std::set<std::string> seen;
    if (seen.insert(text).second)
        std::fprintf(stderr, "fatal report (a finding, not a crash): %s\n", text);
}

void Quiet(const char*) {}

[[noreturn]] void ThrowExit(int code)
{
    if (AbortOnFatal())
        std::abort();
    // Throwing keeps the [[noreturn]] promise without ending the process; Guarded catches it.
    throw ProgramExit{code};
}

}  // namespace

void Guarded(const std::function<void()>& load)
{
    // Only ProgramExit is swallowed, and its code is dropped; any other exception passes through
    // to the caller. Whatever follows the exit point inside the load is skipped, except
    // destructors.
    try {
        load();
    } catch (const ProgramExit&) {
    }
}

std::string Bytes(const uint8_t* data, size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

const std::string& WorkDir()
{
    // Never destroyed, so that the removal at exit can still read it.
    static const std::string& dir = *new std::string([] {
        // The process ID keeps targets running side by side out of each other's files.
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("tessarn-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }());
    // Registered once, after dir is set, so the handler's own call of WorkDir at exit just returns
    // the path. The error_code overload keeps a failed removal from throwing there.
    static const bool removedAtExit = [] {
        return std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(WorkDir(), ignored);
        }) == 0;
    }();
    (void)removedAtExit;
    return dir;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string DataDir()
{
    return TESSARN_DATA_DIR;
}

void UseSampleResources()
{
    static std::unique_ptr<ResourceLoader> loader;
    // Later calls leave TheResourceLoader alone, so a target that points it elsewhere must put it
    // back itself.
    if (loader)
        return;
    const std::string ini = WorkDir() + "/resources.ini";
    WriteFile(ini, "[Tessarn3]\nResDirCount 1\nResDir1 " + DataDir() + "/RESOURCE\n");
    ConfigurationFileIO file(ini.c_str());
    loader = std::make_unique<ResourceLoader>(file);
    TheResourceLoader = loader.get();
}

void UseEventFactory()
{
    InstallEventFactory();
}

void UseSampleMap(std::string* section)
{
    static std::unique_ptr<Map> map;
    static std::string bytes;
    if (!map) {
        std::string error;
        // Land is 80 and sea -160; ice sets the lowest bit, giving 81 and -159.
        map = samplemap::LoadSampleMap(error, [](bool land, bool ice, int32_t, int32_t) -> int16_t {
            const int16_t cell = land ? 80 : -160;
            return ice ? static_cast<int16_t>(cell | 1) : cell;
        });
        if (!map) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        std::ostringstream out(std::ios::binary);
        // Saved straight after loading, before an input can change the map, so every caller gets
        // the same bytes.
        map->Save(out);
        bytes = out.str();
    }
    // Set on every call, even when the map is already loaded.
    gMap = map.get();
    if (section != nullptr)
        *section = bytes;
}

// Needs parts of at least 1. With 3 parts, the bytes 02 00 01 00 "abcd" give lengths 2 and 1, and
// so "ab", "c" and "d".
std::vector<std::string> Split(const std::string& bytes, size_t parts)
{
    std::vector<std::string> files(parts);
    size_t at = 2 * (parts - 1);
    for (size_t i = 0; i + 1 < parts; ++i) {
        size_t length = 0;
        // A length cut off by the end of the input stays 0. The unsigned casts stop bytes from
        // 0x80 up being sign-extended.
        if (2 * i + 1 < bytes.size())
            length = static_cast<unsigned char>(bytes[2 * i]) | static_cast<size_t>(static_cast<unsigned char>(bytes[2 * i + 1])) << 8;
        if (at < bytes.size()) {
            // substr clamps a length that runs past the end, and at moves by what was really
            // taken.
            files[i] = bytes.substr(at, length);
            at += files[i].size();
        }
    }
    if (at < bytes.size())
        files[parts - 1] = bytes.substr(at);
    return files;
}

std::string Join(const std::vector<std::string>& files)
{
    std::string head, body;
    for (size_t i = 0; i < files.size(); ++i) {
        if (i + 1 < files.size()) {
            // A u16 holds no more than 65,535, so a longer file is cut to match its length; the
            // last file has none and stays whole.
            const size_t length = std::min<size_t>(files[i].size(), 0xFFFF);
            head += static_cast<char>(length & 0xFF);
            head += static_cast<char>(length >> 8);
            body += files[i].substr(0, length);
        } else {
            body += files[i];
        }
    }
    return head + body;
}

void Seeds::Add(const std::string& name, const std::string& bytes)
{
    WriteFile(folder_ + "/" + name, bytes);
}

// arena_ is declared first, so it is already built when its address is installed. gAdmin is only
// remembered here, not changed.
GameState::GameState() : previousArena_(gam2arena::SetArenaState(&arena_)), previousAdmin_(gAdmin) {}

GameState::GameState(const VersionNumber& version) : GameState()
{
    admin_.SetFileVersion(version);
    gAdmin = &admin_;
}

// Runs before arena_ and admin_ are destroyed, so neither global is left pointing at them. Nested
// states must end in reverse order.
GameState::~GameState()
{
    gAdmin = previousAdmin_;
    gam2arena::SetArenaState(previousArena_);
}

}  // namespace fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Starts from the calls already installed, so those not replaced below stay in force.
    CoreCalls reports = CoreCallsSeam().Get();
    reports.fatal = &fuzz::NoteFatal;
    reports.error = &fuzz::Quiet;
    reports.post = &fuzz::Quiet;
    CoreCallsSeam().Set(reports);
    platform::SetExitHandler(&fuzz::ThrowExit);
    if (const char* folder = std::getenv("TESSARN_FUZZ_SEEDS")) {
        std::filesystem::create_directories(folder);
        fuzz::Seeds seeds(folder);
        FuzzSeeds(seeds);
        // Ends before any fuzzing starts; std::exit still runs the atexit removal of the work
        // folder.
        std::exit(0);
    }
    return 0;
}
