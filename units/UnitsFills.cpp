// UnitsFills.cpp: where every call the unit model fills in lands: the
// aircraft's derived-figure hooks of the annex load.
#include "units/UnitsFills.h"

#include "annex/AnnexTables.h"
#include "units/PlaneAnnexFigures.h"

void InstallAircraftFigures()
{
    // An aircraft type's derived figures of the annex load.
    Annex::DerivedFigureHooks hooks = Annex::SetDerivedFigureHooks({});
    hooks.usableRange = &plane_annex_figures::UsableRange;
    hooks.buildPerformanceTable = &plane_annex_figures::PerformanceTable;
    Annex::SetDerivedFigureHooks(hooks);
}

void UninstallAircraftFigures()
{
    Annex::DerivedFigureHooks hooks = Annex::SetDerivedFigureHooks({});
    hooks.usableRange = nullptr;
    hooks.buildPerformanceTable = nullptr;
    Annex::SetDerivedFigureHooks(hooks);
}
