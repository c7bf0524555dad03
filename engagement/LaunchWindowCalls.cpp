// LaunchWindowCalls.cpp: the globals of a pending launch and their defaults.
#include "engagement/LaunchWindowCalls.h"

uint16_t gSectorLaunchGroup = 0;
uint8_t gSectorLaunchKind = 4;
uint16_t gLaunchWindowUnit = 0;
int16_t gLaunchWindowFlag = 0;
