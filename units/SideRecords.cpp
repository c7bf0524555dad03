// SideRecords.cpp: the calls to the side contact records, their contacts
// and the sides through UnitsCalls, each answering "none" while not installed.
#include "units/SideRecords.h"

#include "core/Units.h"
#include "units/UnitsCalls.h"

namespace {
// The classification bit that makes an aim's course the bearing toward it.
constexpr uint32_t AIM_COURSE_FROM_BEARING = 0x4;
}  // namespace

namespace gam2arena {

bool SideExists(uint16_t sideNumber)
{
    return UnitsCallsSeam().Get().sideExists != nullptr && UnitsCallsSeam().Get().sideExists(sideNumber);
}

}  // namespace gam2arena

namespace gam2side {

bool IsFocusUnit(uint16_t unitID)
{
    return UnitsCallsSeam().Get().isFocusUnit != nullptr && UnitsCallsSeam().Get().isFocusUnit(unitID);
}

void ClearFocus(uint16_t unitID)
{
    if (UnitsCallsSeam().Get().clearFocus != nullptr)
        UnitsCallsSeam().Get().clearFocus(unitID);
}

}  // namespace gam2side

namespace SideRecord {

uint16_t GetKey(const SideContacts& record)
{
    return UnitsCallsSeam().Get().getKey != nullptr ? UnitsCallsSeam().Get().getKey(record) : 0;
}

void AddUnit(SideContacts& record, Unit& unit)
{
    if (UnitsCallsSeam().Get().addUnit != nullptr)
        UnitsCallsSeam().Get().addUnit(record, unit);
}

void RemoveUnit(SideContacts& record, Unit& unit)
{
    if (UnitsCallsSeam().Get().removeUnit != nullptr)
        UnitsCallsSeam().Get().removeUnit(record, unit);
}

void EvaluateContact(SideContacts& record, uint16_t unitID)
{
    if (UnitsCallsSeam().Get().evaluateContact != nullptr)
        UnitsCallsSeam().Get().evaluateContact(record, unitID);
}

Contact* GetContact(SideContacts& record, uint16_t unitID)
{
    return UnitsCallsSeam().Get().getContact != nullptr ? UnitsCallsSeam().Get().getContact(record, unitID) : nullptr;
}

uint16_t GetContactKey(const Contact& contact)
{
    return UnitsCallsSeam().Get().getContactKey != nullptr ? UnitsCallsSeam().Get().getContactKey(contact) : 0;
}

void GetContactAim(const Contact& contact, ContactAim& aim)
{
    if (UnitsCallsSeam().Get().getContactAim != nullptr)
        UnitsCallsSeam().Get().getContactAim(contact, aim);
}

AimMotion FiringMotion(const ContactAim& aim, const NavVector& toAim)
{
    AimMotion motion;
    motion.speed = aim.speed;
    motion.course = (aim.classification & AIM_COURSE_FROM_BEARING) != 0
                        ? toAim.bearing
                        : ((aim.courseDegrees % 360 + 360) % 360) * ANGLE_PER_DEGREE;
    return motion;
}

void AddContactThreat(Contact& contact, uint16_t count, uint16_t damage)
{
    if (UnitsCallsSeam().Get().addContactThreat != nullptr)
        UnitsCallsSeam().Get().addContactThreat(contact, count, damage);
}

}  // namespace SideRecord
