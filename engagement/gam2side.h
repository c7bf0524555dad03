// gam2side.h: what the contact records ask of the sides' missions above
// them: the news of a new contact, the contact flags a unit's and its
// aircraft records' missions give, and whether they may mark contacts. Each
// is a wrapper of an EngagementCalls member (EngagementCalls.h), which the
// bridge fills at start-up; until then nothing is told, no flag is set and
// every unit may mark. IsKnownToCurrentSide is SensorSettings.h's.
#pragma once

#include <cstdint>

class Contact;
class Unit;

namespace gam2side {
void OnNewContact(uint16_t recordKey, uint16_t unitID);
// 0 without the calls.
uint8_t GetUnitContactFlags(Unit& unit, Contact& contact);
uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact);
// True without the call: every unit is then asked.
bool UnitMayMarkContacts(Unit& unit);
// True without the call: every unit's records are then asked.
bool PlanesMayMarkContacts(Unit& unit);
}  // namespace gam2side
