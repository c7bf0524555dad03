// UserOptions.cpp: the user option scan and report.
#include "simulation/UserOptions.h"

const char gUserOptionNames[USER_OPTION_COUNT][USER_OPTION_NAME_SIZE] = {
    "VUVNoRandomFringeRadar", "VUVNo3XEyeballs", "VUVFixThermalLayer", "AALog",
    "RunInWindow", "ShowPointDefense", "ExtraShortPointDefense", "ExtraVerbosePointDefense",
    "UseNukes", "VerboseWeaponDetection", "MovieMaker", "TempECMFix",
};

uint8_t gUserOptionFlags[USER_OPTION_COUNT] = {};

bool IsUserOptionOn(UserOption option)
{
    return option >= 0 && option < USER_OPTION_COUNT && gUserOptionFlags[option] == 1;
}

void ReadUserOptions()
{
}

void ReportUserOptions()
{
}
