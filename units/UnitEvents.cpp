// UnitEvents.cpp: the installed event makers and readers of the unit model.
#include "units/UnitEvents.h"

#include "core/gam2arena.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"

// The table of installed calls is looked up afresh on every use, so a call installed later takes
// effect the next time a maker runs. A null answer needs no test by a caller that hands it to
// PostOrDrop.
Event* MakeSetSpeedEvent(uint16_t unitID, uint16_t knots, GameTime due)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeSetSpeedEvent != nullptr ? calls.makeSetSpeedEvent(unitID, knots, due) : nullptr;
}

Event* MakeDeleteUnitEvent(uint16_t unitID, GameTime due)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeDeleteUnitEvent != nullptr ? calls.makeDeleteUnitEvent(unitID, due) : nullptr;
}

void DropQueuedAttacksOn(uint16_t targetID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.dropQueuedAttacksOn != nullptr)
        calls.dropQueuedAttacksOn(targetID);
}

Event* MakeTowedArrayEvent(uint16_t unitID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeTowedArrayEvent != nullptr ? calls.makeTowedArrayEvent(unitID) : nullptr;
}

Event* MakeSetSensorsEvent(uint16_t unitID, uint32_t state, uint32_t sensorType)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeSetSensorsEvent != nullptr ? calls.makeSetSensorsEvent(unitID, state, sensorType)
                                                : nullptr;
}

// One maker serves several event codes: typeCode goes to the installed call as it is, with no
// check here.
Event* MakeStationEvent(uint8_t typeCode, uint16_t unitID, GameTime due)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeStationEvent != nullptr ? calls.makeStationEvent(typeCode, unitID, due) : nullptr;
}

Event* MakeSetAltitudeEvent(uint16_t unitID, int32_t altitude, GameTime due)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeSetAltitudeEvent != nullptr ? calls.makeSetAltitudeEvent(unitID, altitude, due) : nullptr;
}

Event* MakeLaunchAircraftEvent(uint16_t holderID, uint16_t planeRecID, uint32_t value)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeLaunchAircraftEvent != nullptr ? calls.makeLaunchAircraftEvent(holderID, planeRecID, value)
                                                    : nullptr;
}

// The record of a launch event can be read only through the installed getLaunchRecordID. Without
// it no event can be matched, so the answer is null even when launches are queued.
Event* FindLaunchEvent(uint16_t holderID, uint16_t planeRecID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.getLaunchRecordID == nullptr)
        return nullptr;
    // Each event found is handed back as the place to go on from, so the loop visits the launch
    // events one after another. Holder and record must both match: with launches queued for holder
    // 12, records 3 and 4, a search for (12, 4) passes over the first and answers the second.
    for (Event* e = gam2arena::FindEvent(nullptr, EventCode::LAUNCH_AIRCRAFT); e != nullptr;
         e = gam2arena::FindEvent(e, EventCode::LAUNCH_AIRCRAFT)) {
        if (e->GetSubject() == holderID && calls.getLaunchRecordID(*e) == planeRecID)
            return e;
    }
    return nullptr;
}

// FindLaunchEvent matches on both the subject and the record, so both have to move together for
// the event to be found under its new holder. The subject belongs to the base event and is set
// here; the record is reached only through the installed call.
void ReaddressLaunchEvent(Event& event, uint16_t holderID, uint16_t planeRecID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    event.SetSubject(holderID);
    if (calls.readdressLaunchEvent != nullptr)
        calls.readdressLaunchEvent(event, holderID, planeRecID);
}

// 0 is also the answer when no reader is installed, so a 0 alone does not prove what the event
// holds.
uint32_t GetSensorSetting(const Event& event)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.getSensorSetting != nullptr ? calls.getSensorSetting(event) : 0;
}

Event* MakeMergeUnitEntriesEvent(uint16_t fromKey, uint16_t intoKey)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeMergeUnitEntriesEvent != nullptr ? calls.makeMergeUnitEntriesEvent(fromKey, intoKey) : nullptr;
}

Event* MakeSetCurrentEntryEvent(uint16_t sideNumber)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeSetCurrentEntryEvent != nullptr ? calls.makeSetCurrentEntryEvent(sideNumber) : nullptr;
}

uint32_t GetMultiAction(const Event& event)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.getMultiAction != nullptr ? calls.getMultiAction(event) : 0;
}

// The number of arguments alone chooses between this and the single-value overload. Each goes
// through its own installed call, so one can answer null while the other makes events.
Event* MakeMultiActionEvent(uint16_t unitID, uint32_t action, uint16_t firstAmount, uint16_t secondAmount)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeMultiActionAmounts != nullptr
               ? calls.makeMultiActionAmounts(unitID, action, firstAmount, secondAmount)
               : nullptr;
}

// The null test must come first, as it keeps the missing call from being made. Without the call,
// no event counts as switching a sensor type.
bool SwitchesSensorType(const Event& event, const Unit& unit, uint8_t sensorType)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.switchesSensorType != nullptr && calls.switchesSensorType(event, unit, sensorType);
}

Event* MakeDropSonobuoyEvent(uint16_t unitID, uint16_t lineID, uint8_t buoyKind)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeDropSonobuoyEvent != nullptr ? calls.makeDropSonobuoyEvent(unitID, lineID, buoyKind) : nullptr;
}

// The two IDs share one type and so do the two flags, so the compiler will not notice a swapped
// pair.
Event* MakeLandOrRefuelEvent(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag, uint8_t landFlag)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeLandOrRefuelEvent != nullptr
               ? calls.makeLandOrRefuelEvent(unitID, destinationID, interceptFlag, landFlag)
               : nullptr;
}

Event* MakeLandEvent(uint16_t unitID, uint16_t baseID, GameTime due)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeLandEvent != nullptr ? calls.makeLandEvent(unitID, baseID, due) : nullptr;
}

Event* MakeMissionUnitEvent(uint16_t unitID, GameTime due)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeMissionUnitEvent != nullptr ? calls.makeMissionUnitEvent(unitID, due) : nullptr;
}

// The unit comes third here, not first as in most makers, and all four arguments are uint16_t, so
// a wrong order compiles silently.
Event* MakeUnitReadyEvent(uint16_t planeRecID, uint16_t loadoutID, uint16_t unitID, uint16_t readyValue)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeUnitReadyEvent != nullptr ? calls.makeUnitReadyEvent(planeRecID, loadoutID, unitID, readyValue)
                                               : nullptr;
}

// FindUnitReadyEvent compares this answer with the record it seeks; while no reader is installed,
// every event reads as record 0.
uint16_t GetReadyRecordID(const Event& event)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.getReadyRecordID != nullptr ? calls.getReadyRecordID(event) : 0;
}

void SetReadyRecordID(Event& event, uint16_t planeRecID)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    if (calls.setReadyRecordID != nullptr)
        calls.setReadyRecordID(event, planeRecID);
}

Event* FindUnitReadyEvent(uint16_t unitID, uint16_t planeRecID)
{
    // Without an arena there is no queue to search.
    if (gam2arena::GetArenaAccess() == nullptr)
        return nullptr;
    // The search is already narrowed to the unit, so only the record is compared. With events for
    // records 3 and 5 of one unit, a search for 5 skips the first and answers the second.
    for (Event* e = gam2arena::FindUnitEvent(unitID, nullptr, EventCode::UNIT_READY); e != nullptr;
         e = gam2arena::FindUnitEvent(unitID, e, EventCode::UNIT_READY))
        if (GetReadyRecordID(*e) == planeRecID)
            return e;
    return nullptr;
}

// The event is given up in every case, posted or deleted, so the caller must not use or delete it
// afterwards.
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
    // This event never enters the arena's queue, so nothing else will delete it. It is due at the
    // present game time and handled before the function returns.
    if (Event* const event = MakeSetSpeedEvent(unit.GetID(), knots, GameTime(gam2arena::GetGameTime()))) {
        event->HandleEvent();
        delete event;
        // Leaving here keeps the direct SetSpeed below from running on top of the handled event.
        return;
    }
    // The qualified name takes PositionObject's own altitude, even if a derived class declares
    // another GetAltitude.
    unit.SetSpeed(knots, unit.PositionObject::GetAltitude());
}

Event* MakeMultiActionEvent(uint16_t unitID, uint32_t action, uint16_t value)
{
    const UnitsCalls& calls = UnitsCallsSeam().Get();
    return calls.makeMultiActionEvent != nullptr ? calls.makeMultiActionEvent(unitID, action, value) : nullptr;
}
