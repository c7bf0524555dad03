// MountReport.h: the two texts of weapon mounts: MountReport, the database
// viewer's page of a mount record, and MountStatusText, the live status table
// of a unit's mount, magazine or aircraft load that the unit status window
// shows (installed for the unit model as its getMountStatusText call).
#pragma once

#include <cstdint>

class Mount;

// Writes the page of mount record mountID (name, rate of fire, capacity) into
// buffer (length bytes, always zero-terminated; length 0 writes nothing),
// from the scenario mount table or else the viewer's, setting
// gRecordFromFiles to tell which. False, with the buffer and the flag
// untouched, when neither holds it. A negative rate byte counts 30-second
// periods per round and shows as seconds (-2 shows 60).
bool MountReport(uint16_t mountID, char* buffer, uint16_t length);

// Writes the status table of a unit's mount object: a header of the record's
// name, rate, rounds held against capacity and the state word (for a loadout
// the name and rounds held only), then one line per weapon entry holding
// rounds whose weapon the scenario has, each line ending "\r\n". Only the
// scenario tables are searched, by the mount's kind bits (loadout, magazine,
// else mount). False, and the empty text, when the record is not there.
bool MountStatusText(const Mount& mount, char* buffer, uint16_t length);
