// SideRecords.cpp: the installed calls to the side contact records, their
// contacts and the sides, each answering "none" while not installed.
#include "units/SideRecords.h"

namespace {
SideCalls gSideRecordsCalls;
}  // namespace

SideCalls SetSideCalls(const SideCalls& calls)
{
    const SideCalls previous = gSideRecordsCalls;
    gSideRecordsCalls = calls;
    return previous;
}

namespace gam2arena {

bool SideExists(uint16_t sideNumber)
{
    return gSideRecordsCalls.sideExists != nullptr && gSideRecordsCalls.sideExists(sideNumber);
}

}  // namespace gam2arena

namespace gam2side {

bool IsFocusUnit(uint16_t unitID)
{
    return gSideRecordsCalls.isFocusUnit != nullptr && gSideRecordsCalls.isFocusUnit(unitID);
}

void ClearFocus(uint16_t unitID)
{
    if (gSideRecordsCalls.clearFocus != nullptr)
        gSideRecordsCalls.clearFocus(unitID);
}

}  // namespace gam2side

namespace SideRecord {

uint16_t GetKey(const SideContacts& record)
{
    return gSideRecordsCalls.getKey != nullptr ? gSideRecordsCalls.getKey(record) : 0;
}

void AddUnit(SideContacts& record, Unit& unit)
{
    if (gSideRecordsCalls.addUnit != nullptr)
        gSideRecordsCalls.addUnit(record, unit);
}

void RemoveUnit(SideContacts& record, Unit& unit)
{
    if (gSideRecordsCalls.removeUnit != nullptr)
        gSideRecordsCalls.removeUnit(record, unit);
}

void EvaluateContact(SideContacts& record, uint16_t unitID)
{
    if (gSideRecordsCalls.evaluateContact != nullptr)
        gSideRecordsCalls.evaluateContact(record, unitID);
}

Contact* GetContact(SideContacts& record, uint16_t unitID)
{
    return gSideRecordsCalls.getContact != nullptr ? gSideRecordsCalls.getContact(record, unitID) : nullptr;
}

uint16_t GetContactKey(const Contact& contact)
{
    return gSideRecordsCalls.getContactKey != nullptr ? gSideRecordsCalls.getContactKey(contact) : 0;
}

void GetContactAim(const Contact& contact, ContactAim& aim)
{
    if (gSideRecordsCalls.getContactAim != nullptr)
        gSideRecordsCalls.getContactAim(contact, aim);
}

void AddContactThreat(Contact& contact, uint16_t count, uint16_t damage)
{
    if (gSideRecordsCalls.addContactThreat != nullptr)
        gSideRecordsCalls.addContactThreat(contact, count, damage);
}

}  // namespace SideRecord
