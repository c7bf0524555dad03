// WeaponReport.h: WeaponReport, the database viewer's text page of a weapon
// record: name, speed, size, hit chances, climb rate, warhead, ranges, legal
// targets and description. The shared report rules are DatabaseReport.h.
#pragma once

#include <cstdint>

// Writes the page of weapon weaponID into buffer (length bytes, the text
// always zero-terminated within it; length 0 writes nothing). The record is
// taken from the scenario tables, or else read from the annex files into the
// viewer tables; gRecordFromFiles tells which. Lines of values the record
// leaves at 0 are left out. False, with the buffer and the flag untouched,
// when neither set holds the weapon.
bool WeaponReport(uint16_t weaponID, char* buffer, uint16_t length);
