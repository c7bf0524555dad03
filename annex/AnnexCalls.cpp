// AnnexCalls.cpp: the installed annex calls.
#include "annex/AnnexCalls.h"

Seam<AnnexCalls>& AnnexCallsSeam()
{
    static Seam<AnnexCalls> seam;
    return seam;
}
