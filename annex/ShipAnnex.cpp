// ShipAnnex.cpp: the file layout of a ship.dat record.
#include "annex/ShipAnnex.h"

#include <istream>
#include <ostream>

// Writes and reads one ship record as an unbroken run of fields with no tags between them, so Save
// and Read must name the same fields in the same order. Eight lists of varying length sit among
// the plain fields, and both methods end with a field that depends on the annex version.
void ShipAnnex::Save(std::ostream& out, uint32_t annexVersion) const
{
    SaveKey(out);
    SaveField(out, shipCode);
    typeCode.Save(out);
    SaveField(out, vesselCode1);
    SaveField(out, vesselCode2);
    SaveField(out, vesselCode3);
    SaveField(out, fourthCode);
    SaveField(out, damagePoints);
    // The last fixed offset, byte 29: every later field moves with the length of the lists before
    // it.
    WriteAnnexList(out, airFacilityIDs);
    vesselTriple1.Save(out);
    vesselTriple2.Save(out);
    triple1.Save(out);
    triple2.Save(out);
    triple3.Save(out);
    WriteAnnexList(out, propulsionIDs);
    WriteAnnexList(out, sensors);
    WriteAnnexList(out, mounts);
    WriteAnnexList(out, commIDs);
    WriteAnnexList(out, fuelIDs);
    WriteAnnexList(out, magazineIDs);
    WriteAnnexList(out, eighthIDs);
    SaveField(out, length);
    SaveField(out, displacement);
    SaveField(out, crew);
    SaveField(out, value1);
    SaveField(out, value2);
    SaveField(out, value3);
    SaveField(out, value4);
    SaveField(out, value5);
    SaveField(out, value6);
    SaveField(out, textNumber);
    SaveField(out, pictureNumber);
    className.Save(out);
    secondName.Save(out);
    for (uint8_t byte : bytes)
        SaveField(out, byte);
    // Version 0 ends after the five bytes, so a nonzero lastValue is lost there.
    if (annexVersion != 0)
        SaveField(out, lastValue);
}

bool ShipAnnex::Read(std::istream& in)
{
    airFacilityIDs.DeleteAll();
    propulsionIDs.DeleteAll();
    sensors.DeleteAll();
    mounts.DeleteAll();
    commIDs.DeleteAll();
    fuelIDs.DeleteAll();
    magazineIDs.DeleteAll();
    eighthIDs.DeleteAll();
    // The version test at the end may skip this field, and a reused record would then keep its old
    // value.
    lastValue = 0;

    LoadKey(in);
    LoadField(in, shipCode);
    typeCode.Load(in);
    LoadField(in, vesselCode1);
    LoadField(in, vesselCode2);
    LoadField(in, vesselCode3);
    LoadField(in, fourthCode);
    LoadField(in, damagePoints);
    // One plain ID takes 2 bytes in the file; the entry size lets the count be held against the
    // bytes left.
    ReadAnnexList(in, airFacilityIDs, 2);
    vesselTriple1.Load(in);
    vesselTriple2.Load(in);
    triple1.Load(in);
    triple2.Load(in);
    triple3.Load(in);
    ReadAnnexList(in, propulsionIDs, 2);
    ReadAnnexList(in, sensors, IDRecord::FILE_BYTES);
    ReadAnnexList(in, mounts, IDRecord::FILE_BYTES);
    ReadAnnexList(in, commIDs, 2);
    ReadAnnexList(in, fuelIDs, 2);
    ReadAnnexList(in, magazineIDs, 2);
    ReadAnnexList(in, eighthIDs, 2);
    LoadField(in, length);
    LoadField(in, displacement);
    LoadField(in, crew);
    LoadField(in, value1);
    LoadField(in, value2);
    LoadField(in, value3);
    LoadField(in, value4);
    LoadField(in, value5);
    LoadField(in, value6);
    LoadField(in, textNumber);
    LoadField(in, pictureNumber);
    className.Load(in);
    secondName.Load(in);
    for (uint8_t& byte : bytes)
        LoadField(in, byte);
    // The current version decides here, not the one given to Save: a version 1 record read under
    // version 0 leaves 4 bytes unread, and the next record would start on them.
    if (GetAnnexVersion() != 0)
        LoadField(in, lastValue);
    return static_cast<bool>(in);
}
