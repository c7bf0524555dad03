// UnitsFills.cpp: where every call the unit model fills in lands: the
// aircraft's derived-figure hooks of the annex load.
#include "units/UnitsFills.h"

#include "annex/AnnexCalls.h"
#include "units/PlaneAnnexFigures.h"

void InstallAircraftFigures()
{
    // An aircraft type's derived figures of the annex load.
    AnnexCalls hooks = AnnexCallsSeam().Get();
    hooks.usableRange = &plane_annex_figures::UsableRange;
    hooks.buildPerformanceTable = &plane_annex_figures::PerformanceTable;
    AnnexCallsSeam().Set(hooks);
}

void UninstallAircraftFigures()
{
    AnnexCalls hooks = AnnexCallsSeam().Get();
    hooks.usableRange = nullptr;
    hooks.buildPerformanceTable = nullptr;
    AnnexCallsSeam().Set(hooks);
}
