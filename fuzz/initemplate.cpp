// initemplate.cpp: fuzz target of the INI file's road through its template
// (ReadIniFile without a tessarn3.ini): the template RESOURCE/default.ini is
// copied into a new tessarn3.ini, which is then read key by key into the
// settings, the resource loader built over it on the way. The input is the
// template; the working folder holds it and a small resource file (in the
// folder and in its RESOURCE folder), and loses the made INI file before each
// input. Start-up's calls into the layers above (the graphics library, the
// palette, the key waits) are the absent ones: they do nothing. Checked: the
// made file is the template after its first "##" with each '@' replaced by
// the working folder, and every folder setting ends in a backslash. An input
// is the whole start-up reading: the template written and copied, the made
// file read, the option files and the palette looked for through the
// case-blind path look-up, a resource file indexed; near 60 to 120 inputs a
// second, all of it the road fuzzed.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/FuzzTarget.h"
#include "platform/Path.h"
#include "simulation/IniFile.h"

namespace {

constexpr const char* RESOURCE_FILE = "TOPICS.RES";   // the smallest sample resource file

// The working folder, entered once; standard output, where start-up writes
// its prompts, goes nowhere.
const std::string& Folder()
{
    static const std::string folder = [] {
        const std::string path = fuzz::WorkDir() + "/initemplate";
        std::filesystem::create_directories(path + "/RESOURCE");
        const std::string resources = fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/" + RESOURCE_FILE);
        fuzz::WriteFile(path + "/" + RESOURCE_FILE, resources);
        fuzz::WriteFile(path + "/RESOURCE/" + RESOURCE_FILE, resources);
        if (chdir(path.c_str()) != 0 || std::freopen("/dev/null", "w", stdout) == nullptr)
            std::abort();
        return platform::CurrentDirectory();
    }();
    return folder;
}

// The template copied by the program's rule.
std::string Copied(const std::string& templateText, const std::string& folder)
{
    const size_t mark = templateText.find("##");
    std::string copy;
    if (mark == std::string::npos)
        return copy;
    for (const char c : templateText.substr(mark + 2)) {
        if (c == '@')
            copy += folder;
        else
            copy += c;
    }
    return copy;
}

bool EndsInBackslash(const std::string& folder)
{
    return !folder.empty() && folder.back() == '\\';
}

}  // namespace

void FuzzSeeds(fuzz::Seeds& seeds)
{
    seeds.Add("default.ini", fuzz::ReadFile(fuzz::DataDir() + "/RESOURCE/default.ini"));
    seeds.Add("no-mark", "[Tessarn3]\nResDirCount 1\nResDir1 @\\RESOURCE\\\n");
    seeds.Add("mark-only", "##");
    seeds.Add("odd-marks", "#a#\n###[Tessarn3]\nResDirCount 1\nResDir1 @\\RESOURCE\nMapDir @@\nSound x\n");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& folder = Folder();
    const std::string templateText = fuzz::Bytes(data, size);
    std::error_code ignored;
    std::filesystem::remove("tessarn3.ini", ignored);
    if (!fuzz::WriteFile("RESOURCE/default.ini", templateText))
        return 0;
    fuzz::Guarded([&] {
        char iniPath[256] = "";
        ReadIniFile(iniPath, sizeof iniPath);
        for (const std::string* dir : {&gIniSettings.musicDir, &gIniSettings.introDir, &gIniSettings.animDir,
                                       &gIniSettings.scenarioDir})
            if (!EndsInBackslash(*dir))
                std::abort();
    });
    // Made whether or not the reading went through.
    if (fuzz::ReadFile("tessarn3.ini") != Copied(templateText, folder))
        std::abort();
    return 0;
}
