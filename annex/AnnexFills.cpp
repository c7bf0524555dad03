// AnnexFills.cpp: where the one call the annex fills in lands: the platform
// list filters' sensor index lookup.
#include "annex/AnnexFills.h"

#include "annex/AnnexCalls.h"
#include "annex/AnnexTables.h"

namespace Annex {

void InstallSensorIndexLookup()
{
    // The platform list filters' lookup of the sensor indexes.
    AnnexCalls calls = AnnexCallsSeam().Get();
    calls.findSensorIndex = &GetSensorIndex;
    AnnexCallsSeam().Set(calls);
}

}  // namespace Annex
