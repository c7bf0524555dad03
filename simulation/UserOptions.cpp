// UserOptions.cpp: the user option scan and report.
#include "simulation/UserOptions.h"

#include <fstream>
#include <string>

#include "core/AfterActionLog.h"
#include "core/ErrorReport.h"
#include "engagement/SensorSettings.h"
#include "engagement/WeaponFireCalls.h"
#include "engagement/WeaponRun.h"
#include "platform/Path.h"

// Turns the presence of option files into one-byte flags, copies those flags into the settings of
// the code that acts on them, and reports the ones that are on. The name table, the flag array and
// the UserOption enum share one index, so an entry added or moved in one must move in all three.
// The scan fills the whole flag array before anything is passed on, and the report reads only the
// flags, so it has to follow the scan to say anything about the files.
const char gUserOptionNames[USER_OPTION_COUNT][USER_OPTION_NAME_SIZE] = {
    "VUVNoRandomFringeRadar", "VUVNo3XEyeballs", "VUVFixThermalLayer", "AALog",
    "RunInWindow", "ShowPointDefense", "ExtraShortPointDefense", "ExtraVerbosePointDefense",
    "UseNukes", "VerboseWeaponDetection", "MovieMaker", "TempECMFix",
};

uint8_t gUserOptionFlags[USER_OPTION_COUNT] = {};

bool IsUserOptionOn(UserOption option)
{
    // The range test comes first because an enum over int can carry a value outside the table,
    // USER_OPTION_COUNT itself included, and the index would then run past the array.
    return option >= 0 && option < USER_OPTION_COUNT && gUserOptionFlags[option] == 1;
}

namespace {

// Hands the flags to the settings of the code that tests them.
void PassOnFlags()
{
    // Each settings group is fetched, changed and stored back whole, so that fields no option
    // governs keep their values.
    SensorSettings sensors = GetSensorSettings();
    sensors.noRandomFringeRadar = IsUserOptionOn(USER_OPTION_NO_RANDOM_FRINGE_RADAR);
    sensors.no3XEyeballs = IsUserOptionOn(USER_OPTION_NO_3X_EYEBALLS);
    sensors.fixThermalLayer = IsUserOptionOn(USER_OPTION_FIX_THERMAL_LAYER);
    SetSensorSettings(sensors);

    WeaponFireSettings fire = GetWeaponFireSettings();
    fire.aaLog = IsUserOptionOn(USER_OPTION_AA_LOG);
    fire.showPointDefense = IsUserOptionOn(USER_OPTION_SHOW_POINT_DEFENSE);
    fire.extraShortPointDefense = IsUserOptionOn(USER_OPTION_EXTRA_SHORT_POINT_DEFENSE);
    fire.extraVerbosePointDefense = IsUserOptionOn(USER_OPTION_EXTRA_VERBOSE_POINT_DEFENSE);
    fire.useNukes = IsUserOptionOn(USER_OPTION_USE_NUKES);
    SetWeaponFireSettings(fire);

    WeaponRunSettings run = GetWeaponRunSettings();
    run.verboseWeaponDetection = IsUserOptionOn(USER_OPTION_VERBOSE_WEAPON_DETECTION);
    SetWeaponRunSettings(run);
}

}  // namespace

void ReadUserOptions()
{
    for (int option = 0; option < USER_OPTION_COUNT; ++option) {
        const std::string path = std::string(".\\options\\") + gUserOptionNames[option] + ".opt";
        // A folder of that name opens on Linux, but it is no option file.
        const bool opens = !platform::IsDirectory(path) &&
                           std::ifstream(platform::NativePath(path), std::ios::binary).is_open();
        // The flag is written in both cases, so a repeated scan also turns off an option whose
        // file has gone.
        gUserOptionFlags[option] = opens ? 1 : 0;
    }
    // The address of the byte is handed over, not its value. The array lasts as long as the
    // program, so the pointer does not dangle.
    AfterActionLog::SetOptionFlag(&gUserOptionFlags[USER_OPTION_AA_LOG]);
    // The settings receive plain copies: a flag changed later does not reach them until this runs
    // again.
    PassOnFlags();
}

void ReportUserOptions()
{
    for (int option = 0; option < USER_OPTION_COUNT; ++option) {
        if (gUserOptionFlags[option] == 1)
            PostToMessageLog((std::string("User Option '") + gUserOptionNames[option] + "' is on.\n").c_str());
    }
}
