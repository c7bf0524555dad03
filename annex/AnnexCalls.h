// AnnexCalls.h: AnnexCalls, the one record of calls through which the annex
// reaches the layers above it: the derived weapon and aircraft figures of the
// annex load (AnnexTables.h), the sensor indexes the platform list filters
// read, the windows that show the viewer's tables and the release of those
// tables (PlatformList.h), and the watch of the viewer loading's files
// (TempAnnex.h). The callers that null-check them live beside those headers;
// an installer fills its own members and keeps the others.
#pragma once

#include <cstdint>

#include "core/Seam.h"

class PlaneAnnex;
class RecordList;
class WeaponAnnex;

namespace Annex {
enum class PlatformKind;
}  // namespace Annex

struct AnnexCalls {
    // The operations of the derived-figure pass (Annex::ComputeDerivedFigures),
    // which the weapon and aircraft models fill (InstallWeaponFlight,
    // engagement/EngagementFills.cpp; InstallAircraftFigures,
    // units/UnitsFills.cpp): the weapon's flight figures, an aircraft type's
    // usable range with a loadout (0: none) in nautical miles, and its
    // performance table. A null member skips its step, leaving those figures
    // 0.
    void (*computeWeaponPerformance)(WeaponAnnex& weapon) = nullptr;
    uint16_t (*usableRange)(PlaneAnnex& plane, uint16_t loadoutID) = nullptr;
    void (*buildPerformanceTable)(PlaneAnnex& plane) = nullptr;

    // What Annex::FreePlatformLists runs before anything is freed: the
    // windows that show the viewer's tables and lists close (the database
    // viewers). The windows fill it (windows/WindowsFills.cpp); null: no
    // window is closed.
    void (*closeViewerTablesUsers)() = nullptr;
    // What Annex::FreePlatformLists runs next to delete the viewer's
    // on-demand record tables. The viewer loading sets it whenever it makes
    // a table (annex/TempAnnex.cpp); null: there is none to delete.
    void (*releaseViewerTables)() = nullptr;

    // Called for every annex file a viewer load pass tries, before it is read
    // (TempAnnex.h): the file name (as in ANNEX_FILES) and whether it opened.
    // Only tests and benchmarks that count the files read fill it; null:
    // nothing is called.
    void (*tempAnnexOpened)(const char* fileName, bool opened) = nullptr;
};

// The installed annex calls.
Seam<AnnexCalls>& AnnexCallsSeam();
