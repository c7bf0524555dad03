// RecordLookup.cpp: record names, sensor role words and picture resources
// from the scenario's and the viewer's annex tables.
#include "windows/RecordLookup.h"

#include <cstring>
#include <string_view>

#include "annex/AnnexTables.h"
#include "annex/TempAnnex.h"
#include "windows/DatabaseReport.h"

namespace record_lookup {

// Looks up annex records by id and copies a small part of each to the caller: a name, a role word
// or a picture number. Both sensor functions start from FindSensor, while the weapon, plane,
// submarine and ship copies hand their search result, null included, to CopyName. The facility
// copy repeats those steps itself, because it reads the record's name where CopyName reads
// className. Nothing is kept between calls, and the caller owns the buffers.
const SensorAnnex* FindSensor(uint16_t sensorID)
{
    return FindReportRecord(Annex::Tables().Sensors(), TempAnnexSensor(), sensorID);
}

// Writes the name and answers true; false, the buffer untouched, without a
// record.
template <class T>
bool CopyName(const T* record, char* buffer, uint16_t length)
{
    if (record == nullptr)
        return false;
    WriteRecordName(record->className, buffer, length);
    return true;
}

}  // namespace record_lookup

bool FindRecordName(uint16_t sensorID, char* name)
{
    const SensorAnnex* const sensor = record_lookup::FindSensor(sensorID);
    if (sensor == nullptr) {
        name[0] = '\0';
        return false;
    }
    // The full 32 bytes are copied whatever the length of the name, so a smaller buffer would be
    // overrun. Zeroing the last byte ends a name that fills the field, leaving 31 characters.
    std::memcpy(name, sensor->name.Text(), RECORD_NAME_BYTES);
    name[RECORD_NAME_BYTES - 1] = '\0';
    return true;
}

bool GetSensorRoleText(uint16_t sensorID, char* buffer, uint16_t length)
{
    const SensorAnnex* const sensor = record_lookup::FindSensor(sensorID);
    if (sensor == nullptr) {
        if (length > 0)
            buffer[0] = '\0';
        return false;
    }
    if ((sensor->GetSensorType() & 1) == 0)
        return true;
    std::string_view role = "";   // never a null pointer, also when no role word fits
    // Separate ifs, not an else chain, so the last match wins: capabilities 0x3 with no track
    // bands gives "Air Search", and with track bands "Fire Control".
    if ((sensor->capabilities & 0x1) != 0)
        role = "Surface Search";
    if ((sensor->capabilities & 0x2) != 0)
        role = "Air Search";
    if (sensor->trackBands != 0)
        role = "Fire Control";
    // Must come before the count: with length 0, length - 1u would wrap to a huge number.
    if (length == 0)
        return true;
    // For "Surface Search" (14 characters) and length 10, count is 9 and one zero byte follows;
    // with length 32, count is 14 and 18 zero bytes follow.
    const size_t count = role.size() < length ? role.size() : length - 1u;
    std::memcpy(buffer, role.data(), count);
    std::memset(buffer + count, 0, length - count);
    return true;
}

namespace RecordLookup {

bool CopyRecordName(uint16_t weaponID, char* buffer, uint16_t length)
{
    return record_lookup::CopyName(FindReportRecord(Annex::Tables().Weapons(), TempAnnexWeapon(), weaponID), buffer, length);
}

bool CopyPlaneRecordName(uint16_t planeID, char* buffer, uint16_t length)
{
    return record_lookup::CopyName(FindReportRecord(Annex::Tables().Planes(), TempAnnexPlane(), planeID), buffer, length);
}

bool CopySubRecordName(uint16_t subID, char* buffer, uint16_t length)
{
    return record_lookup::CopyName(FindReportRecord(Annex::Tables().Subs(), TempAnnexSub(), subID), buffer, length);
}

bool CopyShipRecordName(uint16_t shipID, char* buffer, uint16_t length)
{
    return record_lookup::CopyName(FindReportRecord(Annex::Tables().Ships(), TempAnnexShip(), shipID), buffer, length);
}

bool CopyFacilityRecordName(uint16_t facilityID, char* buffer, uint16_t length)
{
    const FacilityAnnex* const facility = FindScenarioRecord(Annex::Tables().Facilities(), facilityID);
    if (facility == nullptr)
        return false;
    WriteRecordName(facility->name, buffer, length);
    return true;
}

}  // namespace RecordLookup

int32_t GetPlatformPictureResource(char letter, uint16_t recordID)
{
    const AnnexTables& tables = Annex::Tables();
    // The file ID goes in the high 16 bits and the picture number is added below it: a plane with
    // picture 5 gives 0x000D0005.
    switch (letter) {
    case 'P':
        if (const PlaneAnnex* plane = FindInRecordSet(tables.Planes(), TempAnnexPlane(), recordID))
            return PLANE_PICTURE_FILE * 0x10000 + plane->pictureNumber;
        return 0;
    case 'S':
        if (const ShipAnnex* ship = FindInRecordSet(tables.Ships(), TempAnnexShip(), recordID))
            return SHIP_PICTURE_FILE * 0x10000 + ship->pictureNumber;
        return 0;
    case 'U':
        if (const SubAnnex* sub = FindInRecordSet(tables.Subs(), TempAnnexSub(), recordID))
            return SUB_PICTURE_FILE * 0x10000 + sub->pictureNumber;
        return 0;
    default:
        return 0;
    }
}
