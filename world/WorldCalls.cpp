// WorldCalls.cpp: the installed world calls.
#include "world/WorldCalls.h"

Seam<WorldCalls>& WorldCallsSeam()
{
    static Seam<WorldCalls> seam;
    return seam;
}
