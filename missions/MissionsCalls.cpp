// MissionsCalls.cpp: the installed calls of the missions layer.
#include "missions/MissionsCalls.h"

Seam<MissionsCalls>& MissionsCallsSeam()
{
    static Seam<MissionsCalls> seam;
    return seam;
}
