// AnnexFills.cpp: where the one call the annex fills in lands: the platform
// list filters' sensor index lookup.
#include "annex/AnnexFills.h"

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"

namespace Annex {

void InstallSensorIndexLookup()
{
    // The platform list filters' lookup of the sensor indexes.
    SetSensorIndexLookup(&GetSensorIndex);
}

}  // namespace Annex
