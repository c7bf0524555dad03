// FacilityReport.h: the database viewer's page for a facility record: class,
// damage points, hangar space, the largest aircraft its runways take, and
// its description.
#pragma once

#include <cstdint>

// Writes the page into the buffer (never past length bytes). Clears all
// length bytes first. The record comes from the scenario tables, else from
// the annex files through the viewer's facility loader (gRecordFromFiles
// tells which; set to true also when no file holds it). False, the buffer
// all zero, when neither holds the facility.
bool FacilityReport(uint16_t facilityID, char* buffer, uint16_t length);

// The runway line's text for an aircraft size code ("None." for 0 and any
// code that is not one bit of 0x01..0x80).
const char* RunwaySizeText(uint32_t sizeCode);
// A hangar's weight of one aircraft of that size, in halves of a small
// aircraft (0 for 0 and any code that is not one bit of 0x01..0x80).
uint32_t HangarWeight(uint32_t sizeCode);
