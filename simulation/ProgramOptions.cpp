// ProgramOptions.cpp: the command line.
#include "simulation/ProgramOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engagement/WeaponRun.h"

uint16_t gAutoSaveOff = 1;
uint8_t gShowWeaponAttackResolution = 0;

namespace {

// Copies text into a field of `size` bytes, cutting what does not fit so
// that the field always ends in a zero; answers the length kept.
template <size_t size>
size_t CopyCut(char (&field)[size], const char* text)
{
    const size_t length = std::strlen(text) < size - 1 ? std::strlen(text) : size - 1;
    std::memcpy(field, text, length);
    field[length] = '\0';
    return length;
}

// The INI directory: the text after "-I" with a backslash appended when it is
// not empty and does not end in one. A text too long for the field keeps the
// backslash, so the directory stays a directory.
void SetIniDirectory(char (&field)[sizeof(ProgramOptions::iniDirectory)], const char* text)
{
    size_t length = CopyCut(field, text);
    if (length == 0 || field[length - 1] == '\\')
        return;
    if (length == sizeof(field) - 1)
        --length;
    field[length] = '\\';
    field[length + 1] = '\0';
}

// The decimal value of text as the standard conversion gives it (leading
// digits; 0 when there are none), in the low 16 bits of the field.
uint16_t DecimalValue(const char* text)
{
    return static_cast<uint16_t>(std::atol(text));
}

}  // namespace

void ParseCommandLine(int argc, char** argv, ProgramOptions& options)
{
    options = ProgramOptions();
    for (int index = 1; index < argc; ++index) {
        const char* argument = argv[index];
        if (argument == nullptr)
            continue;
        if (argument[0] != '-') {
            CopyCut(options.fileName, argument);
            continue;
        }
        switch (argument[1]) {
        case '?':
            options.flags |= OPTION_USAGE;
            break;
        case 'A':
        case 'a':
            gAutoSaveOff = 0;
            break;
        case 'I':
            SetIniDirectory(options.iniDirectory, argument + 2);
            break;
        case 'T':
        case 't':
            options.flags |= OPTION_SKIP_INTRO;
            break;
        case 'V':
            options.flags |= OPTION_VERSION;
            break;
        case 'v':
            options.forcedVideoMode = DecimalValue(argument + 2);
            break;
        case 'W':
        case 'w':
            gShowWeaponAttackResolution = 1;
            {
                WeaponRunSettings settings = GetWeaponRunSettings();
                settings.attackResolution = true;
                SetWeaponRunSettings(settings);
            }
            break;
        case 'X':
        case 'x':
            options.flags |= OPTION_XGA;
            break;
        default:   // other letters, a lone "-", and the "--" options read elsewhere
            break;
        }
    }
}

void PrintUsage()
{
    static const char* const lines[] = {
        "Command Line Switches for Tessarn3",
        "------------------------------------",
        "-?           Display this information.",
        "-a or -A     Generate Automatic Save Files.",
        "-I<path>     Specify path to TESSARN3.INI file.",
        "-T or -t     Skip introduction screen.",
        "-v<mode>     Force vesa mode <mode>.",
        "-V           Display version number.",
        "-X or -x     XGA toggle.",
        "-W or -w     Display Weapon Attack Resolution.",
    };
    for (const char* line : lines)
        std::printf("%s\n", line);
    std::fflush(stdout);
}
