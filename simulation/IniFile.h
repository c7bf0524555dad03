// IniFile.h: the program's INI file tessarn3.ini: made from the template
// RESOURCE/default.ini when it is missing, then read key by key into the
// settings that the rest of the program reads (gIniSettings); Allegro's
// start, the user options and the resource loader come up on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The values read from the INI file; each field holds its key's default
// until ReadIniFile runs. Directory texts end in '\'.
struct IniSettings {
    std::string mapDir = ".\\";        // MapDir
    std::string scenarioDir = ".\\";   // ScenarioDir
    uint8_t symbolSet = 1;             // SymbolSet: 0 gives set 1, anything else set 2
    uint16_t executiveOfficerAssistance = 0;   // ExecutiveOfficerAssistance
};

extern IniSettings gIniSettings;

// Appends "tessarn3.ini" to the INI directory text in `iniPath` (a buffer of
// `capacity` bytes: the caller's buffer holds the full path afterwards), makes
// the file from the template when it is missing, and reads it. Returns the
// video mode in the low 16 bits, the animations flag in bits 16-23 and the
// animation-persist flag in bits 24-31. Every failure ends the program with
// exit code 1 after its message lines.
uint32_t ReadIniFile(char* iniPath, size_t capacity);
