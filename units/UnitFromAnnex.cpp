// UnitFromAnnex.cpp: the shared steps of a unit's build from its record.
#include "units/UnitFromAnnex.h"

#include "units/DatalinkRecord.h"
#include "units/SensorFactory.h"
#include "units/Unit.h"
#include "units/UnitComponents.h"

namespace UnitFromAnnex {

void TakeNames(Unit& unit, const NameString& firstName, const char* label)
{
    unit.SetName(firstName.Text());
    unit.SetClassName(label);
}

void BuildSensorsAndMounts(Unit& unit, const IDRecordList& sensorIDs, const IDRecordList& mountIDs)
{
    BuildSensorList(unit.sensors, sensorIDs, &unit);
    BuildMountList(unit.mounts, mountIDs, &unit);
}

void BuildCommLinks(Unit& unit, const IDList& commIDs)
{
    BuildCommList(unit.datalinks, commIDs);
    // The reaches come from the datalink records, so they are refreshed only after the list is
    // filled.
    unit.RefreshLinkReach();
}

// Looks only at whether the lists are empty, so it must run after the sensors and datalinks are
// built. It sets flags and clears none.
void MarkSensorsAndLinks(Unit& unit)
{
    if (unit.sensors.First() != nullptr)
        unit.SetFlags(UnitFlag::SEEKER_ON | UnitFlag::SENSES_PAIRS);
    if (unit.datalinks.First() != nullptr)
        unit.SetFlags(UnitFlag::LINKS_RECORDS);
}

void BuildStores(Unit& unit, const IDList& fuelIDs, const IDList* magazineIDs)
{
    BuildFuelTanks(unit.fuelTanks, fuelIDs);
    // The list builder adds to what is there, so a unit that kept its magazines would otherwise
    // get a second set.
    if (magazineIDs != nullptr && unit.magazines.First() == nullptr)
        BuildMagazineList(unit.magazines, *magazineIDs);
    // Notes the tanks on the plants, so both must exist by now: the tanks from above, the plants
    // from an earlier step of the build.
    HookUpFuel(unit);
}

void CopyTriples(Unit& unit, const ShortTriple& first, const ShortTriple& second, const ShortTriple& third)
{
    CopyTriple(unit.aspectValues[0], first);
    CopyTriple(unit.aspectValues[1], second);
    CopyTriple(unit.aspectValues[2], third);
}

void ClearComponents(Unit& unit)
{
    // The rebuilt components take their keys from 1 again.
    unit.plants.DeleteAllAndRestartKeys();
    unit.sensors.DeleteAllAndRestartKeys();
    unit.mounts.DeleteAllAndRestartKeys();
    unit.datalinks.DeleteAllAndRestartKeys();
    // BuildFuelTanks only appends, so tanks left here would stay beside the rebuilt ones.
    unit.fuelTanks.DeleteAll();
}

}  // namespace UnitFromAnnex
