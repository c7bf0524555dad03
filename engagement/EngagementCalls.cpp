// EngagementCalls.cpp: the installed calls of the engagement model.
#include "engagement/EngagementCalls.h"

Seam<EngagementCalls>& EngagementCallsSeam()
{
    static Seam<EngagementCalls> seam;
    return seam;
}
