// IniFile.h: the program's INI file tessarn3.ini: made from the template
// RESOURCE/default.ini when it is missing, then read key by key into the
// settings that the rest of the program reads (gIniSettings); Allegro's
// start, the user options and the resource loader come up on the way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The template a missing INI file is made from, in the working directory.
constexpr const char* INI_TEMPLATE_PATH = "RESOURCE/default.ini";

// The values read from the INI file; each field holds its key's default
// until ReadIniFile runs (the palette path is empty until then). Directory
// texts end in '\'.
// Keys kept elsewhere: AircraftLogistics (units/AircraftLogistics.h),
// WeaponLaunch and PointDefense (WeaponFireSettings), WeaponHit
// (WeaponRunSettings), Scratchfile (ScenarioAdmin::SetMapScratchFile),
// AnnexDir (SetAnnexDir), DoctrineDir (SetDoctrineDir), RealismLevel
// (DetectionOptions::SetChosenRealismLevel); SVGAMode, Animations and
// AnimationPersist go back to main in ReadIniFile's word.
struct IniSettings {
    std::string iniPath;               // the INI file read, as given ("" until ReadIniFile)
    std::string mapDir = ".\\";        // MapDir
    std::string scenarioDir = ".\\";   // ScenarioDir
    uint8_t symbolSet = 1;             // SymbolSet: 0 gives set 1, anything else set 2
    uint16_t executiveOfficerAssistance = 0;   // ExecutiveOfficerAssistance

    uint8_t sound = 0;                 // Sound: the sound manager's flag word (4: play sounds)
    bool planeLaunch = true;           // PlaneLaunch: aircraft launch cue
    bool planeLand = true;             // PlaneLand: aircraft landing cue
    std::string musicDir = ".\\";      // MusicDir
    std::string introDir = ".\\";      // IntroDir: the title animation and sound
    std::string animDir = ".\\";       // AnimDir: the animation files
    std::string loadList = "*.*";      // LoadList: file pattern of the load dialog
    std::string saveList = "*.*";      // SaveList: file pattern of the save dialog
    std::string saveName;              // the save commands' initial save name (SaveList)
    uint32_t mapPreferences = 7 | 0x18880;   // MapPreferences, with 0x18880 always set
    uint8_t latLonIncrement = 0;       // LatLonIncrement: the map's grid step
    std::string palette;               // Palette: the colour palette file ("" until read)
    std::string defaultPalettes = "pal.bin";   // DefaultPalettes
    uint16_t executiveOfficerBoxAppears = 0xFFFF;   // ExecutiveOfficerBoxAppears
    uint8_t buttonSize = 1;            // ButtonSize: button pictures 0x10000 + 18 x size + n
    int32_t mouseSpeed = 2;            // MouseSpeed, both axes
};

extern IniSettings gIniSettings;

// Appends "tessarn3.ini" to the INI directory text in `iniPath` (a buffer of
// `capacity` bytes: the caller's buffer holds the full path afterwards), makes
// the file from the template when it is missing, and reads it. Returns the
// video mode in the low 16 bits, the animations flag in bits 16-23 and the
// animation-persist flag in bits 24-31. Every failure ends the program with
// exit code 1 after its message lines.
uint32_t ReadIniFile(char* iniPath, size_t capacity);
