// RecordLookup.h: the short record lookups over the scenario's and the
// viewer's tables: sensor names and role words, the five record name copies
// the victory texts use, and a platform's picture resource.
#pragma once

#include <cstdint>

// The name buffer of FindRecordName holds at least this many bytes.
constexpr int RECORD_NAME_BYTES = 32;

// The sensor's name (at most 31 characters and the zero byte) from the
// scenario sensor table or, failing that, the viewer's: true. Not found:
// false and an empty text.
bool FindRecordName(uint16_t sensorID, char* name);

// The sensor's role word, looked at only for an odd sensor type code (an
// even one leaves the buffer as it was and answers true): "Surface Search"
// for capability 0x1, "Air Search" for 0x2, "Fire Control" for a track band
// mask, each later one overriding; none gives the empty text. The word is
// cut to length - 1 characters and the rest of the buffer zeroed. A sensor
// neither table holds: false and an empty text.
bool GetSensorRoleText(uint16_t sensorID, char* buffer, uint16_t length);

// The record's first name into the buffer: true. Not found: false and the
// buffer untouched. Weapon, plane, submarine and ship look in the scenario
// table, then the viewer's; a facility in the scenario table only. These are
// what the record name calls of missions/RecordNameCalls.h answer with once
// installed; callers elsewhere go through those.
namespace RecordLookup {
bool CopyRecordName(uint16_t weaponID, char* buffer, uint16_t length);
bool CopyPlaneRecordName(uint16_t planeID, char* buffer, uint16_t length);
bool CopySubRecordName(uint16_t subID, char* buffer, uint16_t length);
bool CopyShipRecordName(uint16_t shipID, char* buffer, uint16_t length);
bool CopyFacilityRecordName(uint16_t facilityID, char* buffer, uint16_t length);
}  // namespace RecordLookup

// Resource file IDs of the platform pictures.
constexpr int32_t SHIP_PICTURE_FILE = 0x0C;
constexpr int32_t PLANE_PICTURE_FILE = 0x0D;
constexpr int32_t SUB_PICTURE_FILE = 0x0E;

// The picture resource of a plane ('P'), ship ('S') or submarine ('U') from
// the table set gRecordFromFiles names; 0 for any other letter or a record
// that set lacks.
int32_t GetPlatformPictureResource(char letter, uint16_t recordID);
