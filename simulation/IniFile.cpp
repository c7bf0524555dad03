// IniFile.cpp: making the program's INI file from its template and reading
// it at start-up.
#include "simulation/IniFile.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "annex/AnnexTables.h"
#include "core/AfterActionLog.h"
#include "core/ConfigurationFileIO.h"
#include "core/ResourceLoader.h"
#include "core/ScenarioAdmin.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "missions/DoctrineDir.h"
#include "platform/Path.h"
#include "simulation/StartupCalls.h"
#include "simulation/UserOptions.h"
#include "units/AircraftLogistics.h"
#include "units/DetectionOptions.h"
#include "world/MapDir.h"

IniSettings gIniSettings;

namespace {

constexpr const char* SECTION = "Tessarn3";
constexpr const char* INI_NAME = "tessarn3.ini";
constexpr char STOP = '\n';

// Buffer length of the flag keys, the terminating zero included.
constexpr int32_t FLAG_LENGTH = 5;
// The longest folder or file text taken, the longest path Linux opens: a
// folder or file key is taken whole up to it, and refused past it, never cut.
constexpr int32_t PATH_TEXT_MAX = 4095;
// The longest pattern of LoadList and SaveList taken: the name field of the
// file dialogs, which shows it and starts with it, holds 254 characters.
constexpr int32_t PATTERN_TEXT_MAX = 254;
// The longest Scratchfile name taken: what the scenario header object keeps.
constexpr int32_t SCRATCH_TEXT_MAX = ScenarioAdmin::SCRATCH_FILE_SIZE - 1;
// The longest working directory text the template copy accepts.
constexpr size_t WORKING_DIRECTORY_MAX = 1024;

constexpr uint16_t DEFAULT_VIDEO_MODE = 101;
constexpr uint32_t MAP_PREFERENCES_ALWAYS = 0x18880;
constexpr uint16_t BOX_APPEARS_8 = 0x0008;   // brings 0x0080 with it
constexpr uint16_t BOX_APPEARS_80 = 0x0080;

const char* const SUPPORT_LINE = "Please contact Tessarn3 technical support.";

// One key read through the open reader: each answers whether the key was
// there; a missing key, section or unreadable value leaves the default.
class KeyReader {
public:
    KeyReader(ConfigurationFileIO& ini, const std::string& iniPath) : ini_(ini), iniPath_(iniPath) {}

    bool Integer(const char* key, int32_t& value)
    {
        const int32_t read = ini_.GetLongInt(SECTION, key);
        if (ini_.GetConfigurationError() != CONFIG_OK || read == CONFIG_NO_VALUE)
            return false;
        value = read;
        return true;
    }

    // The text of up to length - 1 characters, to the line's end.
    bool Text(const char* key, int32_t length, std::string& value)
    {
        std::vector<char> buffer(static_cast<size_t>(length), '\0');
        if (ini_.GetString(SECTION, key, buffer.data(), length, STOP) != 1 ||
            ini_.GetConfigurationError() != CONFIG_OK)
            return false;
        buffer.back() = '\0';
        value = buffer.data();
        return true;
    }

    // A text taken whole up to limit characters; a longer one ends the start
    // with a message naming the key, what its value is (`what`: "folder",
    // "file name", "pattern") and the limit: a cut folder or file would name
    // another, every file in a cut folder would go unfound, and the palette
    // would be written at the end to a file the player never named.
    bool Whole(const char* key, int32_t limit, const std::string& what, std::string& value)
    {
        // One byte more than the limit shows a text that does not fit.
        if (!Text(key, limit + 2, value))
            return false;
        if (value.size() > static_cast<size_t>(limit))
            StartupExit({"The INI file " + platform::ShownPath(iniPath_) + ": the " + what + " of the key " + key +
                             " is longer than " + std::to_string(limit) + " characters.",
                         " Please give a shorter " + what + " there."});
        return true;
    }

    bool Folder(const char* key, std::string& value) { return Whole(key, PATH_TEXT_MAX, "folder", value); }

    // A whole text (as Whole), or the fallback when the key is missing.
    std::string WholeOr(const char* key, int32_t limit, const std::string& what, const char* fallback)
    {
        std::string value;
        return Whole(key, limit, what, value) ? value : std::string(fallback);
    }

    // A flag that is on unless its text equals "OFF" in any case.
    bool OnUnlessOff(const char* key)
    {
        std::string value;
        return !(Text(key, FLAG_LENGTH, value) && platform::EqualIgnoringCase(value, "OFF"));
    }

private:
    ConfigurationFileIO& ini_;
    const std::string& iniPath_;
};

// A directory text with a backslash appended when it does not end in one; an
// empty value counts as missing (the working directory).
std::string Directory(KeyReader& keys, const char* key)
{
    std::string value;
    if (!keys.Folder(key, value) || value.empty())
        return ".\\";
    if (value.back() != '\\')
        value += '\\';
    return value;
}

// Prints the prompt lines, then waits for a key on the console.
void PromptAndWait(const std::string& text)
{
    std::printf("%s", text.c_str());
    std::fflush(stdout);
    StartupCall::ClearKeyboardBuffer();
    StartupCall::WaitForConsoleKey();
}

// Copies the template into the new INI file: nothing up to and including the
// first "##"; after it every character, with each '@' replaced by the
// working directory. A '#' followed by anything else before the mark is
// dropped with that character.
void CopyTemplate(std::istream& from, std::ostream& to, const std::string& workingDirectory)
{
    bool copying = false;
    char c = 0;
    while (from.good() && to.good() && from.get(c)) {
        if (!copying) {
            if (c == '#' && from.get(c) && c == '#')
                copying = true;
            continue;
        }
        if (c == '@')
            to << workingDirectory;
        else
            to.put(c);
    }
}

// The template's path as a start-up message names it: in the working
// directory, which a relative name leaves unsaid.
std::string TemplateShownPath()
{
    const std::string folder = platform::CurrentDirectory();
    return folder.empty() ? std::string(INI_TEMPLATE_PATH) : folder + "/" + INI_TEMPLATE_PATH;
}

// Makes the INI file at iniPath from the template, or takes the start-up exit.
void CreateFromTemplate(const std::string& iniPath)
{
    PromptAndWait(std::string("Tessarn3.ini not found.  Creating Tessarn3.ini from default.ini.  ") +
                  "On some systems, Tessarn3 may exit, or give strange error messages " +
                  " after creating Tessarn3.ini.  Try running Tessarn3 again if this happens.\n" +
                  "\nHit any key to continue.\n\n");

    std::ifstream from(platform::NativePath(INI_TEMPLATE_PATH), std::ios::binary);
    if (!from.is_open())
        StartupExit({"Could not find Tessarn3.ini file.", " Could not find default.ini file in RESOURCE directory.",
                     "  Please reinstall Tessarn3, or copy default.ini from",
                     "   the Tessarn3CD into your RESOURCE directory.",
                     "The INI file: " + platform::ShownPath(iniPath) + "; the template looked for: " +
                         platform::ShownPath(TemplateShownPath())});

    std::ofstream to(platform::NativePathForCreate(iniPath), std::ios::binary | std::ios::trunc);

    const std::string workingDirectory = platform::CurrentDirectory();
    if (workingDirectory.empty() || workingDirectory.size() >= WORKING_DIRECTORY_MAX)
        StartupExit({"Could not get working directory path.", SUPPORT_LINE});

    if (!to.is_open())
        StartupExit({"Unable to create " + iniPath, " even though it doesn't exist?!?!", "", SUPPORT_LINE});

    CopyTemplate(from, to, workingDirectory);
    to.flush();
    if (to.fail())
        StartupExit({"Could not write Tessarn3.ini file.", " Please delete the file: " + iniPath,
                     "  And then try again.", "  If you've already received this message once, ",
                     "   please contact Tessarn3 technical support."});
    from.close();
    to.close();

    PromptAndWait(std::string("Tessarn3.ini has been successfully created.  Attempting to continue now.  ") +
                  "If the program exits, or gives an error message, please try running it again.\n" +
                  "\nPress any key to continue.\n");
}

// Starts Allegro, its keyboard and its mouse; a failed start (no display)
// takes the start-up exit with Allegro's own text and the way to run without
// a display, before any graphics call could crash on the missing system.
void StartAllegro()
{
    std::string errorText;
    if (!StartupCall::StartAllegro(errorText)) {
        if (errorText.empty())
            errorText = "no reason given";
        StartupExit({"Could not start Allegro: " + errorText, "Tessarn3 needs a display to run.",
                     "Without one, run a scenario with --headless (Tessarn3 --help lists the options)."});
    }
    StartupCall::InstallKeyboard();
    StartupCall::InstallMouse();
}

// Builds TheResourceLoader over the open reader; a failed allocation leaves
// it null. A loader of an earlier reading is replaced.
void BuildResourceLoader(ConfigurationFileIO& ini)
{
    delete TheResourceLoader;
    TheResourceLoader = nullptr;
    TheResourceLoader = new (std::nothrow) ResourceLoader(ini);
}

}  // namespace

uint32_t ReadIniFile(char* iniPath, size_t capacity)
{
    // 1. The texts of the load and save commands and the palette start empty.
    gIniSettings.loadList.clear();
    gIniSettings.saveList.clear();
    gIniSettings.palette.clear();
    gIniSettings.saveName.clear();

    // 2. The INI path; the caller's buffer receives as much of it as fits.
    std::string path = (iniPath != nullptr ? std::string(iniPath, strnlen(iniPath, capacity)) : std::string()) +
                       INI_NAME;
    if (iniPath != nullptr && capacity > 0) {
        const size_t kept = path.size() < capacity - 1 ? path.size() : capacity - 1;
        std::memcpy(iniPath, path.data(), kept);
        iniPath[kept] = '\0';
    }

    gIniSettings.iniPath = path;

    // 3, 4. A missing file is made from the template.
    // (a folder of that name opens on Linux but is no INI file).
    if (platform::IsDirectory(path) || !std::ifstream(platform::NativePath(path), std::ios::binary).is_open())
        CreateFromTemplate(path);

    // 5. The reader.
    ConfigurationFileIO ini(path.c_str());
    if (ini.GetConfigurationError() == CONFIG_NO_KEY)
        StartupExit({"Could not find Tessarn3.INI file.", " Please reinstall Tessarn3, or copy default.ini",
                     "  from the CD into your RESOURCE directory.", "The INI file: " + platform::ShownPath(path)});

    // 6, 7. Allegro, the user options, the after-action log.
    StartAllegro();
    ReadUserOptions();
    if (IsUserOptionOn(USER_OPTION_AA_LOG))
        AfterActionLog::SetUpAALog();

    // 8. The keys, in order.
    KeyReader keys(ini, path);
    int32_t number = 0;

    const uint16_t videoMode = keys.Integer("SVGAMode", number) ? static_cast<uint16_t>(number) : DEFAULT_VIDEO_MODE;
    gIniSettings.sound = keys.Integer("Sound", number) ? static_cast<uint8_t>(number) : 0;

    std::string text;
    const bool animations = !(keys.Text("Animations", FLAG_LENGTH, text) && (text == "OFF" || text == "off"));
    const bool animationPersist =
        keys.Text("AnimationPersist", FLAG_LENGTH, text) && platform::EqualIgnoringCase(text, "ON");

    WeaponFireSettings fireSettings = GetWeaponFireSettings();
    WeaponRunSettings runSettings = GetWeaponRunSettings();
    fireSettings.weaponLaunch = keys.OnUnlessOff("WeaponLaunch");
    runSettings.weaponHit = keys.OnUnlessOff("WeaponHit");
    gIniSettings.planeLaunch = keys.OnUnlessOff("PlaneLaunch");
    gIniSettings.planeLand = keys.OnUnlessOff("PlaneLand");
    fireSettings.pointDefense = keys.OnUnlessOff("PointDefense");
    SetWeaponFireSettings(fireSettings);
    SetWeaponRunSettings(runSettings);
    AircraftLogistics::SetOn(AircraftLogistics::Read(ini));

    BuildResourceLoader(ini);

    gIniSettings.musicDir = Directory(keys, "MusicDir");
    gIniSettings.introDir = Directory(keys, "IntroDir");
    gIniSettings.animDir = Directory(keys, "AnimDir");
    gIniSettings.mapDir = keys.Folder("MapDir", text) ? MakeMapDir(text.c_str()) : MakeMapDir(nullptr);
    gIniSettings.scenarioDir = Directory(keys, "ScenarioDir");
    gIniSettings.loadList = keys.WholeOr("LoadList", PATTERN_TEXT_MAX, "pattern", "*.*");
    gIniSettings.saveList = keys.WholeOr("SaveList", PATTERN_TEXT_MAX, "pattern", "*.*");
    gIniSettings.saveName = gIniSettings.saveList;
    ScenarioAdmin::SetMapScratchFile(keys.WholeOr("Scratchfile", SCRATCH_TEXT_MAX, "file name", "temp.map").c_str());

    gIniSettings.mapPreferences =
        (keys.Integer("MapPreferences", number) ? static_cast<uint32_t>(number) : 7u) | MAP_PREFERENCES_ALWAYS;
    gIniSettings.symbolSet = (keys.Integer("SymbolSet", number) && static_cast<uint8_t>(number) != 0) ? 2 : 1;
    gIniSettings.latLonIncrement = keys.Integer("LatLonIncrement", number) ? static_cast<uint8_t>(number) : 0;

    gIniSettings.palette = keys.WholeOr("Palette", PATH_TEXT_MAX, "file name", "default.pal");
    // Only a regular file: opening a named pipe of that name would wait for a
    // writer that never comes.
    if (platform::IsRegularFile(gIniSettings.palette) &&
        std::ifstream(platform::NativePath(gIniSettings.palette), std::ios::binary).is_open())
        StartupCall::LoadPaletteFile(gIniSettings.palette.c_str());
    gIniSettings.defaultPalettes = keys.WholeOr("DefaultPalettes", PATH_TEXT_MAX, "file name", "pal.bin");

    Annex::SetAnnexDir(Directory(keys, "AnnexDir"));
    SetDoctrineDir(keys.Folder("DoctrineDir", text) ? MakeDoctrineDir(text.c_str())
                                                                            : MakeDoctrineDir(nullptr));

    uint16_t boxAppears = keys.Integer("ExecutiveOfficerBoxAppears", number) ? static_cast<uint16_t>(number) : 0xFFFF;
    if ((boxAppears & BOX_APPEARS_8) != 0)
        boxAppears |= BOX_APPEARS_80;
    gIniSettings.executiveOfficerBoxAppears = boxAppears;
    gIniSettings.executiveOfficerAssistance =
        keys.Integer("ExecutiveOfficerAssistance", number) ? static_cast<uint16_t>(number) : 0;
    DetectionOptions::SetChosenRealismLevel(DetectionOptions::ReadRealismLevel(ini));
    gIniSettings.buttonSize = keys.Integer("ButtonSize", number) ? static_cast<uint8_t>(number) : 1;
    gIniSettings.mouseSpeed = keys.Integer("MouseSpeed", number) ? number : 2;
    StartupCall::SetMouseSpeed(gIniSettings.mouseSpeed, gIniSettings.mouseSpeed);

    // 9. The reader closes as it goes out of scope.
    return static_cast<uint32_t>(videoMode) | (animations ? 1u : 0u) << 16 | (animationPersist ? 1u : 0u) << 24;
}
