// ProgramOptionsTest.cpp: the switch table's lines, the switches read into
// the record and the two globals, file names, and arguments longer than the
// record's fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engagement/WeaponRun.h"
#include "simulation/ProgramOptions.h"

namespace {

// Parsing writes to globals as well as to the record it is given, so the weapon run settings are
// saved here and put back after each test.
class CommandLine : public testing::Test {
protected:
    CommandLine() : savedRun_(GetWeaponRunSettings()) {}
    ~CommandLine() override
    {
        // These two globals go back to fixed values, 1 and 0, which the case table also expects
        // when no switch is given.
        gAutoSaveOff = 1;
        gShowWeaponAttackResolution = 0;
        SetWeaponRunSettings(savedRun_);
    }

    // Parses the arguments after a program name.
    ProgramOptions Parse(std::vector<std::string> arguments)
    {
        // The parser skips the first entry: the case without arguments expects an empty file name
        // although this program name is present. The insert must precede the loop below, since it
        // may move the strings whose addresses argv takes.
        arguments.insert(arguments.begin(), "Tessarn3");
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        ProgramOptions options;
        ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options);
        return options;
    }

private:
    WeaponRunSettings savedRun_;
};

TEST_F(CommandLine, UsagePrintsTheTenLines)
{
    testing::internal::CaptureStdout();
    PrintUsage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Command Line Switches for Tessarn3\n"
              "------------------------------------\n"
              "-?           Display this information.\n"
              "-a or -A     Generate Automatic Save Files.\n"
              "-I<path>     Specify path to TESSARN3.INI file.\n"
              "-T or -t     Skip introduction screen.\n"
              "-v<mode>     Force vesa mode <mode>.\n"
              "-V           Display version number.\n"
              "-X or -x     XGA toggle.\n"
              "-W or -w     Display Weapon Attack Resolution.\n");
}

// autoSaveOff has the reverse sense of its switch: 1 without -a, 0 with it.
struct ParseCase {
    const char* name;
    std::vector<std::string> arguments;
    uint16_t flags;
    uint16_t forcedVideoMode;
    const char* fileName;
    const char* iniDirectory;
    uint16_t autoSaveOff;
    uint8_t showWeaponAttackResolution;
};

TEST_F(CommandLine, SwitchesFillTheRecordAndTheGlobals)
{
    // Switches are matched by their second character alone, and case matters for some: -I sets a
    // directory while -i is ignored. An argument with two dashes therefore matches nothing, and is
    // not taken as a file name either. A bare -I leaves the directory empty instead of making it a
    // lone backslash. The digits after -v are read as a number, so -v104 gives 104 and -vga gives
    // 0.
    const ParseCase cases[] = {
        {"none", {}, 0, 0, "", "", 1, 0},
        {"usage and version", {"-?", "-V"}, OPTION_USAGE | OPTION_VERSION, 0, "", "", 1, 0},
        {"INI directory gets its backslash", {"-Ic:\\games"}, 0, 0, "", "c:\\games\\", 1, 0},
        {"INI directory keeps its backslash", {"-Ic:\\games\\"}, 0, 0, "", "c:\\games\\", 1, 0},
        {"bare -I: the working directory", {"-I"}, 0, 0, "", "", 1, 0},
        {"bare -v: no forced mode", {"-v"}, 0, 0, "", "", 1, 0},
        {"-v104", {"-v104"}, 0, 104, "", "", 1, 0},
        {"-v107 with -X", {"-v107", "-X"}, OPTION_XGA, 107, "", "", 1, 0},
        {"-v with no digits", {"-vga"}, 0, 0, "", "", 1, 0},
        {"only the second character counts", {"-x5"}, OPTION_XGA, 0, "", "", 1, 0},
        {"unknown letters and a lone dash", {"-i", "-Q", "-"}, 0, 0, "", "", 1, 0},
        {"options of the other parser", {"--headless", "--seed=4", "--save=x.sav"}, 0, 0, "", "", 1, 0},
        {"skip in both cases", {"-T", "-t"}, OPTION_SKIP_INTRO, 0, "", "", 1, 0},
        {"the second file name wins", {"first.scn", "-T", "second.scn"}, OPTION_SKIP_INTRO, 0, "second.scn", "", 1, 0},
        {"-a turns the automatic save on", {"-a"}, 0, 0, "", "", 0, 0},
        {"-A too", {"-A"}, 0, 0, "", "", 0, 0},
        {"-W", {"-W"}, 0, 0, "", "", 1, 1},
        {"-w", {"-w"}, 0, 0, "", "", 1, 1},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back for each row, so that -a or -W in one row cannot show up in the next.
        gAutoSaveOff = 1;
        gShowWeaponAttackResolution = 0;
        SetWeaponRunSettings(WeaponRunSettings());
        const ProgramOptions options = Parse(c.arguments);
        EXPECT_EQ(options.flags, c.flags);
        EXPECT_EQ(options.forcedVideoMode, c.forcedVideoMode);
        EXPECT_STREQ(options.fileName, c.fileName);
        EXPECT_STREQ(options.iniDirectory, c.iniDirectory);
        EXPECT_EQ(gAutoSaveOff, c.autoSaveOff);
        EXPECT_EQ(gShowWeaponAttackResolution, c.showWeaponAttackResolution);
        // The switch has to reach two places, the global byte and the settings the weapon run
        // reads.
        EXPECT_EQ(GetWeaponRunSettings().attackResolution, c.showWeaponAttackResolution == 1);
    }
}

TEST_F(CommandLine, ARecordIsClearedBeforeParsing)
{
    // Every field starts with an old value while the command line holds only the program name, so
    // whatever is left afterwards must come from before the call.
    ProgramOptions options;
    options.flags = OPTION_VERSION;
    options.forcedVideoMode = 105;
    std::strcpy(options.fileName, "old.scn");
    std::strcpy(options.iniDirectory, "old\\");
    char program[] = "Tessarn3";
    char* argv[] = {program};
    ParseCommandLine(1, argv, options);
    EXPECT_EQ(options.flags, 0);
    EXPECT_EQ(options.forcedVideoMode, 0);
    EXPECT_STREQ(options.fileName, "");
    EXPECT_STREQ(options.iniDirectory, "");
}

TEST_F(CommandLine, OverLongArgumentsAreCutInsideTheirFields)
{
    // Both arguments are longer than their fields. The expected lengths come from sizeof, so the
    // test follows a change of the field sizes.
    const std::string longName(600, 'n');
    const std::string longDirectory(600, 'd');
    const ProgramOptions options = Parse({longName, "-I" + longDirectory});

    // One byte is kept for the closing zero.
    const size_t room = sizeof(options.fileName) - 1;
    EXPECT_EQ(std::string(options.fileName), longName.substr(0, room));
    // The directory keeps its closing backslash within the field.
    const std::string directory = options.iniDirectory;
    // The last usable character is given up for the backslash: of n characters, n - 1 come from
    // the argument.
    ASSERT_EQ(directory.size(), sizeof(options.iniDirectory) - 1);
    EXPECT_EQ(directory, longDirectory.substr(0, directory.size() - 1) + "\\");
}

}  // namespace
