// CoreCalls.cpp: the installed core calls.
#include "core/CoreCalls.h"

Seam<CoreCalls>& CoreCallsSeam()
{
    static Seam<CoreCalls> seam;
    return seam;
}
