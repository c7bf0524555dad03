// IniFileTest.cpp: the INI file made from its template (the "##" mark, the
// '@' working directory, each failure's exit lines), the keys read with their
// defaults and rules, the word handed back, the order of the platform calls,
// and the failures of the reader and of Allegro's start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Path.h"
#include "support/StartupScene.h"

namespace {

constexpr int RETURNED = -1;

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class IniFile : public StartupScene {
protected:
    // Runs ReadIniFile with the INI directory text; the word lands in word.
    int Read(const std::string& directory = "")
    {
        char path[255] = {};
        directory.copy(path, sizeof path - 1);
        const int code = Run([&] { word = ReadIniFile(path, sizeof path); });
        iniPath = path;
        return code;
    }
    void WriteIni(const std::string& body) { tree.File("tessarn3.ini", "[Tessarn3]\n" + body); }

    uint32_t word = 0;
    std::string iniPath;

    // The tail of every start-up exit, after its message lines.
    const std::vector<std::string> exitTail = {"", "", "", "Hit any key to exit"};
    std::vector<std::string> ExitCalls() const
    {
        return {"savePalette ", "exitAllegro", "shutdown", "clearKeys", "waitKey"};
    }
    std::vector<std::string> Lines(std::vector<std::string> message) const
    {
        message.insert(message.end(), exitTail.begin(), exitTail.end());
        return message;
    }
};

// ---- the template ----

struct TemplateCase {
    const char* name;
    std::string templateText;
    std::function<std::string(const std::string& workingDirectory)> expected;
};

TEST_F(IniFile, TheTemplateIsCopiedFromItsMarkOn)
{
    const TemplateCase cases[] = {
        {"## first: from the character after it, line end included", "##\n[Tessarn3]\nSVGAMode 103\n",
         [](const std::string&) { return std::string("\n[Tessarn3]\nSVGAMode 103\n"); }},
        {"no mark: an empty file", "[Tessarn3]\nSVGAMode 103\n# one\n",
         [](const std::string&) { return std::string(); }},
        {"'@' before the mark is dropped, after it the working directory", "@ head @\n##[Tessarn3]\nMapDir @\\maps\n",
         [](const std::string& wd) { return "[Tessarn3]\nMapDir " + wd + "\\maps\n"; }},
        {"a '#' and the character after it are dropped", "#@#a##x#y",
         [](const std::string&) { return std::string("x#y"); }},
        {"a third '#' is copied", "###z", [](const std::string&) { return std::string("#z"); }},
    };
    for (const TemplateCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(tree.root + "/tessarn3.ini");
        delete TheResourceLoader;
        TheResourceLoader = nullptr;
        log.clear();
        tree.File("RESOURCE/default.ini", c.templateText);

        ASSERT_EQ(Read(), RETURNED) << console;
        EXPECT_EQ(ReadText(tree.root + "/tessarn3.ini"), c.expected(platform::CurrentDirectory()));
        EXPECT_EQ(ConsoleLines(),
                  (std::vector<std::string>{
                      "Tessarn3.ini not found.  Creating Tessarn3.ini from default.ini.  On some systems, Tessarn3 "
                      "may exit, or give strange error messages  after creating Tessarn3.ini.  Try running "
                      "Tessarn3 again if this happens.",
                      "", "Hit any key to continue.", "",
                      "Tessarn3.ini has been successfully created.  Attempting to continue now.  If the program "
                      "exits, or gives an error message, please try running it again.",
                      "", "Press any key to continue."}));
        // Both prompts wait for a key before Allegro starts.
        ASSERT_GE(log.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
                  (std::vector<std::string>{"clearKeys", "waitKey", "clearKeys", "waitKey", "startAllegro"}));
    }
}

TEST_F(IniFile, AMissingTemplateEndsWithExitCodeOne)
{
    EXPECT_EQ(Read(), 1);
    const std::vector<std::string> lines = ConsoleLines();
    const std::vector<std::string> expected =
        Lines({"Could not find Tessarn3.ini file.", " Could not find default.ini file in RESOURCE directory.",
               "  Please reinstall Tessarn3, or copy default.ini from", "   the Tessarn3CD into your RESOURCE directory.",
               "The INI file: tessarn3.ini; the template looked for: " + platform::CurrentDirectory() +
                   "/RESOURCE/default.ini"});
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - expected.size(), lines.end()), expected);
    EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()), ExitCalls());
    EXPECT_FALSE(std::filesystem::exists(tree.root + "/tessarn3.ini"));
}

TEST_F(IniFile, AnIniPathThatCannotBeCreatedEndsWithExitCodeOne)
{
    tree.File("RESOURCE/default.ini", "##[Tessarn3]\n");
    tree.Folder("tessarn3.ini");   // a folder opens on Linux, but it is no INI file
    EXPECT_EQ(Read(), 1);
    const std::vector<std::string> lines = ConsoleLines();
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[lines.size() - 8], "Unable to create tessarn3.ini");
    EXPECT_EQ(lines[lines.size() - 7], " even though it doesn't exist?!?!");
    EXPECT_EQ(lines[lines.size() - 6], "");
    EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()), ExitCalls());
}

TEST_F(IniFile, AnIniFileTheReaderCannotOpenEndsWithExitCodeOne)
{
    tree.File("RESOURCE/default.ini", "##[Tessarn3]\n");
    // The file goes away while the user is asked to press a key after making it.
    int waits = 0;
    onWait = [&] {
        if (++waits == 2)
            std::filesystem::remove(tree.root + "/tessarn3.ini");
    };
    EXPECT_EQ(Read(), 1);
    const std::vector<std::string> lines = ConsoleLines();
    const std::vector<std::string> expected =
        Lines({"Could not find Tessarn3.INI file.", " Please reinstall Tessarn3, or copy default.ini",
               "  from the CD into your RESOURCE directory.", "The INI file: tessarn3.ini"});
    ASSERT_GE(lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - expected.size(), lines.end()), expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), "startAllegro"), 0);
}

TEST_F(IniFile, AFailedAllegroStartEndsWithItsText)
{
    WriteIni("");
    allegroStarts = false;
    EXPECT_EQ(Read(), 1);
    EXPECT_EQ(ConsoleLines(),
              Lines({"Could not start Allegro: fake driver: no display", "Tessarn3 needs a display to run.",
                     "Without one, run a scenario with --headless (Tessarn3 --help lists the options)."}));
    std::vector<std::string> calls = {"startAllegro"};
    for (const std::string& call : ExitCalls())
        calls.push_back(call);
    EXPECT_EQ(log, calls);   // no keyboard, mouse or resource loader after it
    EXPECT_EQ(TheResourceLoader, nullptr);
}

// ---- the keys ----

TEST_F(IniFile, AnEmptySectionGivesEveryDefault)
{
    WriteIni("");
    ASSERT_EQ(Read(), RETURNED) << console;
    EXPECT_EQ(word, 0x00010065u);   // mode 101, animations on, persist off
    EXPECT_EQ(console, "");
    EXPECT_EQ(iniPath, "tessarn3.ini");
    EXPECT_NE(TheResourceLoader, nullptr);

    EXPECT_EQ(gIniSettings.sound, 0);
    EXPECT_TRUE(GetWeaponFireSettings().weaponLaunch);
    EXPECT_TRUE(GetWeaponRunSettings().weaponHit);
    EXPECT_TRUE(gIniSettings.planeLaunch);
    EXPECT_TRUE(gIniSettings.planeLand);
    EXPECT_TRUE(GetWeaponFireSettings().pointDefense);
    EXPECT_FALSE(AircraftLogistics::IsOn());
    for (const std::string& dir : {gIniSettings.musicDir, gIniSettings.introDir, gIniSettings.animDir,
                                  gIniSettings.mapDir, gIniSettings.scenarioDir, Annex::GetAnnexDir(),
                                  GetDoctrineDir()})
        EXPECT_EQ(dir, ".\\");
    EXPECT_EQ(gIniSettings.loadList, "*.*");
    EXPECT_EQ(gIniSettings.saveList, "*.*");
    EXPECT_EQ(gIniSettings.saveName, "*.*");
    EXPECT_STREQ(ScenarioAdmin::GetMapScratchFile(), "temp.map");
    EXPECT_EQ(gIniSettings.mapPreferences, 0x18887u);
    EXPECT_EQ(gIniSettings.symbolSet, 1);
    EXPECT_EQ(gIniSettings.latLonIncrement, 0);
    EXPECT_EQ(gIniSettings.palette, "default.pal");
    EXPECT_EQ(gIniSettings.defaultPalettes, "pal.bin");
    EXPECT_EQ(gIniSettings.executiveOfficerBoxAppears, 0xFFFF);
    EXPECT_EQ(gIniSettings.executiveOfficerAssistance, 0);
    EXPECT_EQ(DetectionOptions::GetRealismLevel(), 0);
    EXPECT_EQ(gIniSettings.buttonSize, 1);
    EXPECT_EQ(gIniSettings.mouseSpeed, 2);
    // No palette file: nothing loaded; Allegro, keyboard and mouse before the keys.
    EXPECT_EQ(log, (std::vector<std::string>{"startAllegro", "keyboard", "mouse", "mouseSpeed 2 2"}));
}

struct KeyCase {
    const char* name;
    const char* keys;
    std::function<void(uint32_t word)> check;
};

TEST_F(IniFile, KeysFollowTheirRules)
{
    // Long folders are taken whole (they used to be cut to 100 characters,
    // DoctrineDir to 50, naming other folders). Two blanks after each key:
    // the reader tries a value after a single blank as a key too, and a word
    // that long would end every later search.
    const std::string longDirectories = "MusicDir  " + std::string(150, 'm') + "\nMapDir  " +
                                        std::string(150, 'p') + "\nDoctrineDir  " + std::string(80, 'd') + "\n";
    const KeyCase cases[] = {
        {"Animations Off leaves them on", "Animations Off\n", [](uint32_t w) { EXPECT_EQ(w >> 16 & 0xFF, 1u); }},
        {"Animations off", "Animations off\n", [](uint32_t w) { EXPECT_EQ(w >> 16 & 0xFF, 0u); }},
        {"Animations OFF", "Animations OFF\n", [](uint32_t w) { EXPECT_EQ(w >> 16 & 0xFF, 0u); }},
        {"SVGAMode 105 with AnimationPersist ON", "SVGAMode 105\nAnimationPersist ON\n",
         [](uint32_t w) { EXPECT_EQ(w, 0x01010069u); }},
        {"AnimationPersist oN", "AnimationPersist oN\n", [](uint32_t w) { EXPECT_EQ(w >> 24, 1u); }},
        {"WeaponHit oFf", "WeaponHit oFf\n", [](uint32_t) { EXPECT_FALSE(GetWeaponRunSettings().weaponHit); }},
        {"WeaponLaunch, PlaneLaunch, PlaneLand, PointDefense off",
         "WeaponLaunch OFF\nPlaneLaunch off\nPlaneLand Off\nPointDefense oFF\n",
         [](uint32_t) {
             EXPECT_FALSE(GetWeaponFireSettings().weaponLaunch);
             EXPECT_FALSE(gIniSettings.planeLaunch);
             EXPECT_FALSE(gIniSettings.planeLand);
             EXPECT_FALSE(GetWeaponFireSettings().pointDefense);
         }},
        {"AircraftLogistics On", "AircraftLogistics On\n", [](uint32_t) { EXPECT_TRUE(AircraftLogistics::IsOn()); }},
        {"SymbolSet 2", "SymbolSet 2\n", [](uint32_t) { EXPECT_EQ(gIniSettings.symbolSet, 2); }},
        {"SymbolSet 7", "SymbolSet 7\n", [](uint32_t) { EXPECT_EQ(gIniSettings.symbolSet, 2); }},
        {"SymbolSet 0", "SymbolSet 0\n", [](uint32_t) { EXPECT_EQ(gIniSettings.symbolSet, 1); }},
        {"SymbolSet 256: its low byte is 0", "SymbolSet 256\n", [](uint32_t) { EXPECT_EQ(gIniSettings.symbolSet, 1); }},
        {"ExecutiveOfficerBoxAppears 8", "ExecutiveOfficerBoxAppears 8\n",
         [](uint32_t) { EXPECT_EQ(gIniSettings.executiveOfficerBoxAppears, 0x0088); }},
        {"MapDir maps", "MapDir maps\n", [](uint32_t) { EXPECT_EQ(gIniSettings.mapDir, "maps\\"); }},
        {"directories keep a backslash they have",
         "ScenarioDir scen\\\nIntroDir intro\nAnnexDir annex\\\nDoctrineDir doc\n",
         [](uint32_t) {
             EXPECT_EQ(gIniSettings.scenarioDir, "scen\\");
             EXPECT_EQ(gIniSettings.introDir, "intro\\");
             EXPECT_EQ(Annex::GetAnnexDir(), "annex\\");
             EXPECT_EQ(GetDoctrineDir(), "doc\\");
         }},
        {"long directories are taken whole", longDirectories.c_str(),
         [](uint32_t) {
             EXPECT_EQ(gIniSettings.musicDir, std::string(150, 'm') + "\\");
             EXPECT_EQ(gIniSettings.mapDir, std::string(150, 'p') + "\\");
             EXPECT_EQ(GetDoctrineDir(), std::string(80, 'd') + "\\");
         }},
        {"MapPreferences 7", "MapPreferences 7\n", [](uint32_t) { EXPECT_EQ(gIniSettings.mapPreferences, 0x18887u); }},
        {"MapPreferences 0", "MapPreferences 0\n", [](uint32_t) { EXPECT_EQ(gIniSettings.mapPreferences, 0x18880u); }},
        {"texts to the line's end", "SaveList *.sav\nScratchfile scratch.map\nPalette my.pal\n",
         [](uint32_t) {
             EXPECT_EQ(gIniSettings.saveList, "*.sav");
             EXPECT_EQ(gIniSettings.saveName, "*.sav");
             EXPECT_STREQ(ScenarioAdmin::GetMapScratchFile(), "scratch.map");
             EXPECT_EQ(gIniSettings.palette, "my.pal");
         }},
        {"words", "Sound 260\nExecutiveOfficerAssistance 65539\nRealismLevel 5\nButtonSize 2\n",
         [](uint32_t) {
             EXPECT_EQ(gIniSettings.sound, 4);   // the low 8 bits
             EXPECT_EQ(gIniSettings.executiveOfficerAssistance, 3);
             EXPECT_EQ(DetectionOptions::GetRealismLevel(), 5);
             EXPECT_EQ(DetectionOptions::GetChosenRealismLevel(), 5);
             EXPECT_EQ(gIniSettings.buttonSize, 2);
         }},
        {"a key of another section is not read", "[Other]\nSymbolSet 2\nMapDir maps\n",
         [](uint32_t) {
             EXPECT_EQ(gIniSettings.symbolSet, 1);
             EXPECT_EQ(gIniSettings.mapDir, ".\\");
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        gIniSettings = IniSettings();
        SetWeaponFireSettings(WeaponFireSettings());
        SetWeaponRunSettings(WeaponRunSettings());
        WriteIni(c.keys);
        ASSERT_EQ(Read(), RETURNED) << console;
        c.check(word);
    }
}

TEST_F(IniFile, TheAALogOptionSetsUpTheAfterActionLog)
{
    // The log's set-up makes its folder; with no scenario yet it opens no file.
    const struct {
        const char* name;
        bool optionFile;
    } cases[] = {{"option file present", true}, {"no option file", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(tree.root + "/options");
        std::filesystem::remove_all(tree.root + "/AALogs");
        if (c.optionFile)
            tree.File("options/AALog.opt");
        WriteIni("");
        ASSERT_EQ(Read(), RETURNED) << console;
        EXPECT_EQ(IsUserOptionOn(USER_OPTION_AA_LOG), c.optionFile);
        EXPECT_EQ(std::filesystem::is_directory(tree.root + "/AALogs"), c.optionFile);
    }
}

TEST_F(IniFile, AnExistingPaletteIsLoadedAndTheMouseSpeedSet)
{
    WriteIni("Palette colours\\game.pal\nMouseSpeed 5\n");
    tree.File("colours/game.pal", "palette");
    ASSERT_EQ(Read(), RETURNED) << console;
    EXPECT_EQ(log, (std::vector<std::string>{"startAllegro", "keyboard", "mouse", "loadPalette colours\\game.pal",
                                             "mouseSpeed 5 5"}));
}

TEST_F(IniFile, APaletteThatIsNoRegularFileIsPassedOver)
{
    // A folder, and a named pipe: opening the pipe for reading would wait for
    // a writer. The test holds it open for reading and writing itself, so a
    // reader that opens it anyway fails the test instead of hanging it.
    tree.Folder("colours");
    const std::string pipe = tree.root + "/pipe.pal";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int held = open(pipe.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(held, 0);
    for (const char* name : {"colours", "pipe.pal"}) {
        SCOPED_TRACE(name);
        log.clear();
        WriteIni(std::string("Palette ") + name + "\n");
        ASSERT_EQ(Read(), RETURNED) << console;
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("loadPalette ") + name), 0);
    }
    close(held);
}

// A folder longer than the longest path Linux opens is refused, naming the
// key and the limit, for every folder key: it is not cut to another folder.
TEST_F(IniFile, AFolderLongerThanAPathEndsTheStartNamingItsKey)
{
    for (const char* key : {"MusicDir", "IntroDir", "AnimDir", "MapDir", "ScenarioDir", "AnnexDir", "DoctrineDir"}) {
        SCOPED_TRACE(key);
        WriteIni(std::string(key) + "  " + std::string(4096, 'f') + "\n");
        EXPECT_EQ(Read(), 1);
        const std::vector<std::string> lines = ConsoleLines();
        const std::vector<std::string> expected =
            Lines({"The INI file tessarn3.ini: the folder of the key " + std::string(key) +
                       " is longer than 4095 characters.",
                   " Please give a shorter folder there."});
        ASSERT_GE(lines.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - expected.size(), lines.end()), expected);
    }
    WriteIni("DoctrineDir  " + std::string(4095, 'f') + "\n");
    ASSERT_EQ(Read(), RETURNED) << console;
    EXPECT_EQ(GetDoctrineDir(), std::string(4095, 'f') + "\\");
}

// A file key or list pattern longer than what takes it is refused, naming
// the key and the limit; it used to be cut at 254 characters without a word.
// Refused before the Palette key is read, the exit writes no palette file.
TEST_F(IniFile, AFileKeyLongerThanItsLimitEndsTheStartNamingItsKey)
{
    struct Row {
        const char* key;
        size_t limit;
        const char* what;
        const char* paletteWritten;   // the exit's palette path
    };
    const Row rows[] = {
        {"LoadList", 254, "pattern", ""},
        {"SaveList", 254, "pattern", ""},
        {"Scratchfile", 255, "file name", ""},
        {"Palette", 4095, "file name", ""},
        {"DefaultPalettes", 4095, "file name", "default.pal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        log.clear();
        WriteIni(std::string(row.key) + "  " + std::string(row.limit + 1, 'f') + "\n");
        EXPECT_EQ(Read(), 1);
        const std::vector<std::string> lines = ConsoleLines();
        const std::vector<std::string> expected =
            Lines({"The INI file tessarn3.ini: the " + std::string(row.what) + " of the key " + row.key +
                       " is longer than " + std::to_string(row.limit) + " characters.",
                   " Please give a shorter " + std::string(row.what) + " there."});
        ASSERT_GE(lines.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(lines.end() - expected.size(), lines.end()), expected);
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string("savePalette ") + row.paletteWritten), 1);

        // At the limit the text is taken whole.
        WriteIni(std::string(row.key) + "  " + std::string(row.limit, 'f') + "\n");
        ASSERT_EQ(Read(), RETURNED) << console;
    }
    EXPECT_EQ(gIniSettings.defaultPalettes, std::string(4095, 'f'));
}

// A palette named by a path longer than 254 characters is read from that
// path, and the path is kept whole for the exit's write: it used to be cut,
// the player's palette was never read, and the exit wrote to the cut path.
TEST_F(IniFile, ALongPalettePathIsTakenWhole)
{
    const std::string folder = std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(40, 'c');
    const std::string palette = folder + "/game.pal";
    ASSERT_GT(palette.size(), 254u);
    tree.File(palette, "palette");
    tree.File(palette.substr(0, 254), "a file named by the cut path");
    WriteIni("Palette  " + palette + "\nDefaultPalettes  " + folder + "/sets.bin\n");
    ASSERT_EQ(Read(), RETURNED) << console;
    EXPECT_EQ(gIniSettings.palette, palette);
    EXPECT_EQ(gIniSettings.defaultPalettes, folder + "/sets.bin");
    EXPECT_EQ(std::count(log.begin(), log.end(), "loadPalette " + palette), 1);
}

TEST_F(IniFile, TheCallersBufferReceivesTheFullPath)
{
    tree.Folder("conf");
    tree.File("conf/tessarn3.ini", "[Tessarn3]\nSVGAMode 107\n");
    ASSERT_EQ(Read("conf\\"), RETURNED) << console;
    EXPECT_EQ(iniPath, "conf\\tessarn3.ini");
    EXPECT_EQ(word & 0xFFFF, 107u);
}

TEST_F(IniFile, ALongDirectoryIsReadWhileTheCallersBufferTakesWhatFits)
{
    const std::string folder(245, 'c');
    tree.File(folder + "/tessarn3.ini", "[Tessarn3]\nSVGAMode 107\n");
    // The caller's 255 bytes, then guard bytes that must stay untouched.
    char buffer[255 + 8];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    const std::string directory = folder + "\\";
    directory.copy(buffer, directory.size());
    buffer[directory.size()] = '\0';

    ASSERT_EQ(Run([&] { word = ReadIniFile(buffer, 255); }), RETURNED) << console;
    EXPECT_EQ(word & 0xFFFF, 107u);
    EXPECT_EQ(std::string(buffer), (directory + "tessarn3.ini").substr(0, 254));
    EXPECT_EQ(std::string(buffer + 255, 8), std::string(8, '#'));
}

}  // namespace
