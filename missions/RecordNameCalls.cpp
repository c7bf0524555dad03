// RecordNameCalls.cpp: the forwarders to the installed database name
// lookups; without them no record is found.
#include "missions/RecordNameCalls.h"

#include "core/NameString.h"
#include "missions/MissionsCalls.h"

namespace {

// Bytes of a ship's name as the database writes it.
constexpr uint16_t SHIP_NAME_SIZE = 48;

// Shared guard of the five forwarders below. Each reads its function pointer from the seam at
// every call and passes it in, so null here means that lookup is not installed.
bool AskLookup(bool (*lookup)(uint16_t, char*, uint16_t), uint16_t id, char* buffer, uint16_t length)
{
    // The tests run left to right, so a null lookup is never called, and a refusal here leaves the
    // buffer untouched.
    return lookup != nullptr && buffer != nullptr && length > 0 && lookup(id, buffer, length);
}
}  // namespace

bool CopyRecordName(uint16_t weaponID, char* buffer, uint16_t length)
{
    return AskLookup(MissionsCallsSeam().Get().copyRecordName, weaponID, buffer, length);
}

bool CopyPlaneRecordName(uint16_t planeID, char* buffer, uint16_t length)
{
    return AskLookup(MissionsCallsSeam().Get().copyPlaneRecordName, planeID, buffer, length);
}

bool CopySubRecordName(uint16_t subID, char* buffer, uint16_t length)
{
    return AskLookup(MissionsCallsSeam().Get().copySubRecordName, subID, buffer, length);
}

bool CopyShipRecordName(uint16_t shipID, char* buffer, uint16_t length)
{
    return AskLookup(MissionsCallsSeam().Get().copyShipRecordName, shipID, buffer, length);
}

bool CopyFacilityRecordName(uint16_t facilityID, char* buffer, uint16_t length)
{
    return AskLookup(MissionsCallsSeam().Get().copyFacilityRecordName, facilityID, buffer, length);
}

bool FindClassRecordName(uint32_t letter, uint16_t recordID, std::string& name)
{
    // Every case sets this pointer and the default returns, so the call after the switch never
    // goes through null.
    bool (*lookup)(uint16_t, char*, uint16_t) = nullptr;
    uint16_t size = NameString::SIZE;
    switch (letter) {
    case 'F': lookup = &CopyFacilityRecordName; break;
    case 'P': lookup = &CopyPlaneRecordName; break;
    case 'S': lookup = &CopyShipRecordName; size = SHIP_NAME_SIZE; break;
    case 'U': lookup = &CopySubRecordName; break;
    case 'W': lookup = &CopyRecordName; break;
    default: return false;
    }
    // For a ship the lookup is told 48 bytes, indexes 0 to 47, so index 48 stays zero even if the
    // name fills them all.
    char buffer[SHIP_NAME_SIZE + 1] = {};  // one byte more: always terminated
    if (!lookup(recordID, buffer, size))
        return false;
    // Assigned only after a successful lookup, so a failure keeps the caller's text.
    name = buffer;
    return true;
}
