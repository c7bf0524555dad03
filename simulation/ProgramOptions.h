// ProgramOptions.h: the program's command line: the switches read into a
// ProgramOptions record, the two switches that set globals instead (the
// automatic-save-off word and the show-weapon-attack-resolution byte), and
// the switch table that "-?" prints.
#pragma once

#include <cstdint>

// The flag bits of ProgramOptions::flags.
constexpr uint16_t OPTION_SKIP_INTRO = 0x0001;   // "-T", "-t"
constexpr uint16_t OPTION_VERSION = 0x0100;      // "-V"
constexpr uint16_t OPTION_USAGE = 0x1000;        // "-?"
constexpr uint16_t OPTION_XGA = 0x8000;          // "-X", "-x"

struct ProgramOptions {
    uint16_t forcedVideoMode = 0;   // "-v<mode>"; 0: the INI's mode stays
    uint16_t flags = 0;             // OPTION_*
    char fileName[255] = {};        // the last argument not starting with '-'
    char iniDirectory[255] = {};    // "-I<path>", ending in '\'; "" = working directory
};

// 1 at program start; "-a"/"-A" set it to 0, which turns the automatic save
// of the running game on.
extern uint16_t gAutoSaveOff;
// 0 at program start; "-W"/"-w" set it to 1.
extern uint8_t gShowWeaponAttackResolution;

// Clears the record and reads argv[1..argc-1] into it. Arguments longer than
// a field are cut so that the field stays terminated.
void ParseCommandLine(int argc, char** argv, ProgramOptions& options);

// Writes the ten lines of the switch table to standard output and flushes.
void PrintUsage();
