// UnitEvents.cpp: the installed event makers and readers of the unit model.
#include "units/UnitEvents.h"

#include "core/gam2arena.h"
#include "units/Unit.h"

namespace {
UnitEventCalls gUnitEventsCalls;
}  // namespace

UnitEventCalls SetUnitEventCalls(const UnitEventCalls& calls)
{
    const UnitEventCalls previous = gUnitEventsCalls;
    gUnitEventsCalls = calls;
    return previous;
}

Event* MakeSetSpeedEvent(uint16_t unitID, uint16_t knots, GameTime due)
{
    return gUnitEventsCalls.makeSetSpeedEvent != nullptr ? gUnitEventsCalls.makeSetSpeedEvent(unitID, knots, due) : nullptr;
}

Event* MakeDeleteUnitEvent(uint16_t unitID, GameTime due)
{
    return gUnitEventsCalls.makeDeleteUnitEvent != nullptr ? gUnitEventsCalls.makeDeleteUnitEvent(unitID, due) : nullptr;
}

Event* MakeTowedArrayEvent(uint16_t unitID)
{
    return gUnitEventsCalls.makeTowedArrayEvent != nullptr ? gUnitEventsCalls.makeTowedArrayEvent(unitID) : nullptr;
}

Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t state, uint32_t sensorType)
{
    return gUnitEventsCalls.makeSetSensorsEvent != nullptr ? gUnitEventsCalls.makeSetSensorsEvent(unitID, state, sensorType)
                                                 : nullptr;
}

Event* MakeStationEvent(uint8_t typeCode, uint16_t unitID, GameTime due)
{
    return gUnitEventsCalls.makeStationEvent != nullptr ? gUnitEventsCalls.makeStationEvent(typeCode, unitID, due) : nullptr;
}

Event* MakeSetAltitudeEvent(uint16_t unitID, int32_t altitude, GameTime due)
{
    return gUnitEventsCalls.makeSetAltitudeEvent != nullptr ? gUnitEventsCalls.makeSetAltitudeEvent(unitID, altitude, due) : nullptr;
}

Event* MakeLaunchAircraftEvent(uint16_t holderID, uint16_t planeRecID, uint32_t value)
{
    return gUnitEventsCalls.makeLaunchAircraftEvent != nullptr ? gUnitEventsCalls.makeLaunchAircraftEvent(holderID, planeRecID, value)
                                                     : nullptr;
}

Event* FindLaunchEvent(uint16_t holderID, uint16_t planeRecID)
{
    if (gUnitEventsCalls.getLaunchRecordID == nullptr)
        return nullptr;
    for (Event* e = gam2arena::FindEvent(nullptr, EventCode::LAUNCH_AIRCRAFT); e != nullptr;
         e = gam2arena::FindEvent(e, EventCode::LAUNCH_AIRCRAFT)) {
        if (e->GetSubject() == holderID && gUnitEventsCalls.getLaunchRecordID(*e) == planeRecID)
            return e;
    }
    return nullptr;
}

void ReaddressLaunchEvent(Event& event, uint16_t holderID, uint16_t planeRecID)
{
    event.SetSubject(holderID);
    if (gUnitEventsCalls.readdressLaunchEvent != nullptr)
        gUnitEventsCalls.readdressLaunchEvent(event, holderID, planeRecID);
}

uint32_t GetSensorSetting(const Event& event)
{
    return gUnitEventsCalls.getSensorSetting != nullptr ? gUnitEventsCalls.getSensorSetting(event) : 0;
}

Event* MakeMergeUnitEntriesEvent(uint16_t fromKey, uint16_t intoKey)
{
    return gUnitEventsCalls.makeMergeUnitEntriesEvent != nullptr ? gUnitEventsCalls.makeMergeUnitEntriesEvent(fromKey, intoKey) : nullptr;
}

Event* MakeSetCurrentEntryEvent(uint16_t sideNumber)
{
    return gUnitEventsCalls.makeSetCurrentEntryEvent != nullptr ? gUnitEventsCalls.makeSetCurrentEntryEvent(sideNumber) : nullptr;
}

uint32_t GetMultiAction(const Event& event)
{
    return gUnitEventsCalls.getMultiAction != nullptr ? gUnitEventsCalls.getMultiAction(event) : 0;
}

Event* MakeMultiActionEvent(uint16_t unitID, uint32_t action, uint16_t firstAmount, uint16_t secondAmount)
{
    return gUnitEventsCalls.makeMultiActionAmounts != nullptr
               ? gUnitEventsCalls.makeMultiActionAmounts(unitID, action, firstAmount, secondAmount)
               : nullptr;
}

bool SwitchesSensorType(const Event& event, const Unit& unit, uint8_t sensorType)
{
    return gUnitEventsCalls.switchesSensorType != nullptr && gUnitEventsCalls.switchesSensorType(event, unit, sensorType);
}

Event* MakeDropSonobuoyEvent(uint16_t unitID, uint16_t lineID, uint8_t buoyKind)
{
    return gUnitEventsCalls.makeDropSonobuoyEvent != nullptr ? gUnitEventsCalls.makeDropSonobuoyEvent(unitID, lineID, buoyKind) : nullptr;
}

Event* MakeLandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag, uint8_t landFlag)
{
    return gUnitEventsCalls.makeLandOrRefuelEvent != nullptr
               ? gUnitEventsCalls.makeLandOrRefuelEvent(unitID, destinationID, interceptFlag, landFlag)
               : nullptr;
}

Event* MakeLandEvent(uint16_t unitID, uint16_t baseID, GameTime due)
{
    return gUnitEventsCalls.makeLandEvent != nullptr ? gUnitEventsCalls.makeLandEvent(unitID, baseID, due) : nullptr;
}

Event* MakeMissionUnitEvent(uint16_t unitID, GameTime due)
{
    return gUnitEventsCalls.makeMissionUnitEvent != nullptr ? gUnitEventsCalls.makeMissionUnitEvent(unitID, due) : nullptr;
}

Event* MakeUnitReadyEvent(uint16_t planeRecID, uint16_t loadoutID, uint16_t unitID, uint16_t readyValue)
{
    return gUnitEventsCalls.makeUnitReadyEvent != nullptr ? gUnitEventsCalls.makeUnitReadyEvent(planeRecID, loadoutID, unitID, readyValue)
                                                : nullptr;
}

uint16_t GetReadyRecordID(const Event& event)
{
    return gUnitEventsCalls.getReadyRecordID != nullptr ? gUnitEventsCalls.getReadyRecordID(event) : 0;
}

void SetReadyRecordID(Event& event, uint16_t planeRecID)
{
    if (gUnitEventsCalls.setReadyRecordID != nullptr)
        gUnitEventsCalls.setReadyRecordID(event, planeRecID);
}

Event* FindUnitReadyEvent(uint16_t unitID, uint16_t planeRecID)
{
    if (gam2arena::GetArenaAccess() == nullptr)
        return nullptr;
    for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, EventCode::UNIT_READY); e != nullptr;
         e = gam2arena::FindUnitEvent(unitID, e, EventCode::UNIT_READY))
        if (GetReadyRecordID(*e) == planeRecID)
            return e;
    return nullptr;
}

void PostOrDrop(Event* event)
{
    if (event == nullptr)
        return;
    if (gam2arena::GetArenaAccess() != nullptr)
        gam2arena::PostEvent(event);
    else
        delete event;
}

void SetSpeedNow(Unit& unit, uint16_t knots)
{
    if (Event* const event = MakeSetSpeedEvent(unit.GetID(), knots, GameTime(gam2arena::GetGameTime()))) {
        event->HandleEvent();
        delete event;
        return;
    }
    unit.SetSpeed(knots, unit.PositionObject::GetAltitude());
}

Event* MakeMultiActionEvent(uint16_t unitID, uint32_t action, uint16_t value)
{
    return gUnitEventsCalls.makeMultiActionEvent != nullptr ? gUnitEventsCalls.makeMultiActionEvent(unitID, action, value) : nullptr;
}
