// UnitsCallsGroups.h: the unit model's calls (units/UnitsCalls.h) with one
// group of them emptied, for a test or benchmark that stands in for that
// group alone: it begins from the installed calls without the group and
// fills in what it needs, so every call of the group it leaves out answers
// as a null call and the other groups stay as they are.
#pragma once

#include "units/UnitsCalls.h"

// The simulation's event makers and readers.
inline UnitsCalls WithoutUnitEvents(UnitsCalls calls)
{
    calls.makeSetSpeedEvent = nullptr;
    calls.makeDeleteUnitEvent = nullptr;
    calls.dropQueuedAttacksOn = nullptr;
    calls.makeTowedArrayEvent = nullptr;
    calls.makeSetSensorsEvent = nullptr;
    calls.makeStationEvent = nullptr;
    calls.makeSetAltitudeEvent = nullptr;
    calls.makeLaunchAircraftEvent = nullptr;
    calls.getSensorSetting = nullptr;
    calls.makeMergeUnitEntriesEvent = nullptr;
    calls.makeSetCurrentEntryEvent = nullptr;
    calls.getMultiAction = nullptr;
    calls.switchesSensorType = nullptr;
    calls.makeLandEvent = nullptr;
    calls.makeMissionUnitEvent = nullptr;
    calls.makeUnitReadyEvent = nullptr;
    calls.getReadyRecordID = nullptr;
    calls.setReadyRecordID = nullptr;
    calls.makeMultiActionEvent = nullptr;
    calls.makeMultiActionAmounts = nullptr;
    calls.getLaunchRecordID = nullptr;
    calls.readdressLaunchEvent = nullptr;
    calls.makeDropSonobuoyEvent = nullptr;
    calls.makeLandOrRefuelEvent = nullptr;
    return calls;
}

// The interface side of a unit.
inline UnitsCalls WithoutUnitBridge(UnitsCalls calls)
{
    calls.unitDestroyed = nullptr;
    calls.setUnitPath = nullptr;
    calls.detachFromGroup = nullptr;
    calls.legValidForUnit = nullptr;
    calls.getMountStatusText = nullptr;
    return calls;
}
