// gam2side.cpp: the contact records' questions to the sides' missions,
// through EngagementCalls.
#include "engagement/gam2side.h"

#include "engagement/EngagementCalls.h"

namespace gam2side {

void OnNewContact(uint16_t recordKey, uint16_t unitID)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    if (calls.onNewContact != nullptr)
        calls.onNewContact(recordKey, unitID);
}

// No call means 0, so a caller combining flags adds none.
uint8_t GetUnitContactFlags(Unit& unit, Contact& contact)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getUnitContactFlags != nullptr ? calls.getUnitContactFlags(unit, contact) : 0;
}

uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.getPlaneRecContactFlags != nullptr ? calls.getPlaneRecContactFlags(unit, contact) : 0;
}

// The null test must come first: it supplies the permissive answer and keeps the empty pointer
// from being called. Note that the default is the opposite of the flag queries, which answer with
// nothing.
bool UnitMayMarkContacts(Unit& unit)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.unitMayMarkContacts == nullptr || calls.unitMayMarkContacts(unit);
}

// Asked separately from UnitMayMarkContacts, so a unit may be refused while its aircraft records
// are allowed, or the reverse.
bool PlanesMayMarkContacts(Unit& unit)
{
    const EngagementCalls& calls = EngagementCallsSeam().Get();
    return calls.planesMayMarkContacts == nullptr || calls.planesMayMarkContacts(unit);
}

}  // namespace gam2side
