// UserOptions.h: the twelve user options, each turned on by the mere
// existence of a file "<name>.opt" in the folder "options" of the working
// directory: the scan at start-up and the report to the message log. The
// code each option changes reads its flag from here or from the settings
// that start-up fills from it.
#pragma once

#include <cstdint>

// The options in table order; the index of a flag in gUserOptionFlags.
enum UserOption : int {
    USER_OPTION_NO_RANDOM_FRINGE_RADAR = 0,   // VUVNoRandomFringeRadar
    USER_OPTION_NO_3X_EYEBALLS,               // VUVNo3XEyeballs
    USER_OPTION_FIX_THERMAL_LAYER,            // VUVFixThermalLayer
    USER_OPTION_AA_LOG,                       // AALog
    USER_OPTION_RUN_IN_WINDOW,                // RunInWindow
    USER_OPTION_SHOW_POINT_DEFENSE,           // ShowPointDefense
    USER_OPTION_EXTRA_SHORT_POINT_DEFENSE,    // ExtraShortPointDefense
    USER_OPTION_EXTRA_VERBOSE_POINT_DEFENSE,  // ExtraVerbosePointDefense
    USER_OPTION_USE_NUKES,                    // UseNukes
    USER_OPTION_VERBOSE_WEAPON_DETECTION,     // VerboseWeaponDetection
    USER_OPTION_MOVIE_MAKER,                  // MovieMaker
    USER_OPTION_TEMP_ECM_FIX,                 // TempECMFix
    USER_OPTION_COUNT
};

// Each name in a 32-byte slot (text and terminating zero), in table order.
constexpr int USER_OPTION_NAME_SIZE = 32;
extern const char gUserOptionNames[USER_OPTION_COUNT][USER_OPTION_NAME_SIZE];

// One byte per option: 1 on, 0 off; all 0 at program start.
extern uint8_t gUserOptionFlags[USER_OPTION_COUNT];

// True when the option's flag is 1.
bool IsUserOptionOn(UserOption option);

// For each option in table order: the flag becomes 1 when ".\options\" +
// name + ".opt" opens for reading, else 0 (the file is not read). Binds the
// AALog flag to AfterActionLog and hands the flags to the settings of the
// code that tests them.
void ReadUserOptions();

// Posts "User Option '<name>' is on." to the message log for every option
// whose flag is 1, in table order.
void ReportUserOptions();
