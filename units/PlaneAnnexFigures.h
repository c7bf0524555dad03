// PlaneAnnexFigures.h: an aircraft type's worked-out figures
// (PlaneAnnex::GetUsableRange and PlaneAnnex::BuildPerformanceTable,
// PlaneAnnexFigures.cpp), the aircraft's derived-figure pass of the annex
// load (installed by InstallAircraftFigures, UnitsFills.h).
#pragma once

#include <cstdint>

class PlaneAnnex;

namespace plane_annex_figures {
// The aircraft derived-figure hooks: the usable range with a loadout, the
// performance table.
uint16_t UsableRange(PlaneAnnex& plane, uint16_t loadoutID);
void PerformanceTable(PlaneAnnex& plane);
}  // namespace plane_annex_figures
