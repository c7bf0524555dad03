// LoadoutReport.h: LoadoutReport, the database viewer's table of the weapons
// and stores an aircraft loadout carries. The shared report rules are
// DatabaseReport.h.
#pragma once

#include <cstdint>

// Writes the loadout's table into buffer (length bytes, always zero-
// terminated; length 0 writes nothing): a header, then per weapon record the
// joined weapon name right-aligned in 28 columns and the quantity in 3.
// Records and weapons are searched in the scenario tables, then the viewer's;
// gRecordFromFiles is neither read nor set. A weapon record or weapon that
// neither holds is posted to the message log and ends the text a reader sees
// there (the lines after it stay behind the zero byte); the answer is still
// true. A loadout neither holds (id 0: none) gives "Internal fuel and stores
// only" and false.
bool LoadoutReport(uint16_t loadoutID, char* buffer, uint16_t length);
