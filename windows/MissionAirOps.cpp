// MissionAirOps.cpp: the air operations window over a mission's aircraft.
#include "windows/MissionAirOps.h"

void OpenMissionAirOps(uint16_t /*missionID*/, bool /*assign*/)
{
}
