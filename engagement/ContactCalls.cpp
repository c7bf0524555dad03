// ContactCalls.cpp: the installed calls of the contact records, each
// answering "none" while not installed.
#include "engagement/ContactCalls.h"

#include "engagement/Contact.h"

namespace {
ContactCalls gContactCallsCalls;
}  // namespace

uint64_t SideRelations::gChangeCount = 0;

ContactCalls SetContactCalls(const ContactCalls& calls)
{
    const ContactCalls previous = gContactCallsCalls;
    gContactCallsCalls = calls;
    SideRelations::NoteChange();
    return previous;
}

Event* MakeContactUpdateEvent(Contact* contact, uint16_t recordKey)
{
    if (gContactCallsCalls.makeContactUpdateEvent == nullptr) {
        delete contact;
        return nullptr;
    }
    return gContactCallsCalls.makeContactUpdateEvent(contact, recordKey);
}

Event* MakeRemoveEmptyEntryEvent(uint16_t recordKey)
{
    return gContactCallsCalls.makeRemoveEmptyEntryEvent != nullptr ? gContactCallsCalls.makeRemoveEmptyEntryEvent(recordKey) : nullptr;
}

Event* MakeContactAreaEvent(uint16_t recordKey)
{
    return gContactCallsCalls.makeContactAreaEvent != nullptr ? gContactCallsCalls.makeContactAreaEvent(recordKey) : nullptr;
}

namespace SideRelations {

void SetRelation(uint16_t sideNumber, uint8_t otherSide, uint8_t relation)
{
    if (gContactCallsCalls.setRelation != nullptr)
        gContactCallsCalls.setRelation(sideNumber, otherSide, relation);
}

uint8_t GetRelation(uint16_t sideNumber, uint8_t otherSide)
{
    return gContactCallsCalls.getRelation != nullptr ? gContactCallsCalls.getRelation(sideNumber, otherSide) : 0;
}

bool CanSelectUnit(uint16_t sideNumber, uint16_t unitID)
{
    return gContactCallsCalls.canSelectUnit != nullptr && gContactCallsCalls.canSelectUnit(sideNumber, unitID);
}

void NoteChange()
{
    ++gChangeCount;
}

const char* GetBaseName(uint16_t sideID)
{
    return gContactCallsCalls.getBaseName != nullptr ? gContactCallsCalls.getBaseName(sideID) : nullptr;
}

}  // namespace SideRelations

namespace gam2side {

void OnNewContact(uint16_t recordKey, uint16_t unitID)
{
    if (gContactCallsCalls.onNewContact != nullptr)
        gContactCallsCalls.onNewContact(recordKey, unitID);
}

uint8_t GetUnitContactFlags(Unit& unit, Contact& contact)
{
    return gContactCallsCalls.getUnitContactFlags != nullptr ? gContactCallsCalls.getUnitContactFlags(unit, contact) : 0;
}

uint8_t GetPlaneRecContactFlags(Unit& unit, Contact& contact)
{
    return gContactCallsCalls.getPlaneRecContactFlags != nullptr ? gContactCallsCalls.getPlaneRecContactFlags(unit, contact) : 0;
}

bool UnitMayMarkContacts(Unit& unit)
{
    return gContactCallsCalls.unitMayMarkContacts == nullptr || gContactCallsCalls.unitMayMarkContacts(unit);
}

bool PlanesMayMarkContacts(Unit& unit)
{
    return gContactCallsCalls.planesMayMarkContacts == nullptr || gContactCallsCalls.planesMayMarkContacts(unit);
}

}  // namespace gam2side

namespace ui2game {

void PostGameMessage(uint16_t sideID, uint32_t level, char typeLetter, const char* text)
{
    if (gContactCallsCalls.postGameMessage != nullptr)
        gContactCallsCalls.postGameMessage(sideID, level, typeLetter, text);
}

}  // namespace ui2game

namespace unit2gam {

bool GetGameDate(uint32_t seconds, GameClockRecord& record)
{
    return gam2arena::GetGameDateTimeAt(seconds, record);
}

}  // namespace unit2gam
