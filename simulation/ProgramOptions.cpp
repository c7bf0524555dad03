// ProgramOptions.cpp: the command line.
#include "simulation/ProgramOptions.h"

uint16_t gAutoSaveOff = 1;
uint8_t gShowWeaponAttackResolution = 0;

void ParseCommandLine(int, char**, ProgramOptions& options)
{
    options = ProgramOptions();
}

void PrintUsage()
{
}
