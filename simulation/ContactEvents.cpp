// ContactEvents.cpp: what the contact update, the merge of two unit entries
// and the contact-area evaluation do, their saved forms and their makers.
#include "simulation/ContactEvents.h"

#include <new>
#include <typeinfo>

#include "core/AllocationCheck.h"
#include "core/EventList.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/ContactCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "units/UnitEvents.h"

namespace {

// dynamic_cast<T*>(event), answered at once for an event of class T itself;
// the walk of the class hierarchy is left to the others.
template <class T>
T* EventAs(Event* event)
{
    if (event != nullptr && typeid(*event) == typeid(T))
        return static_cast<T*>(event);
    return dynamic_cast<T*>(event);
}

// Takes a queued event out of the queue and deletes it.
void DeleteQueued(Event* event)
{
    if (RemoveQueuedEvent(event))
        delete event;
}

}  // namespace

// ---- ContactUpdateEvent ----

ContactUpdateEvent::ContactUpdateEvent(Contact* held, uint16_t key) : contact(held), entryKey(key)
{
}

ContactUpdateEvent::~ContactUpdateEvent()
{
    delete contact;
}

bool ContactUpdateEvent::HandleEvent()
{
    if (SideContacts* const entry = gam2arena::FindSide(entryKey))
        entry->MergeContact(&contact);   // takes it over and clears the pointer
    delete contact;
    contact = nullptr;
    return false;
}

uint16_t ContactUpdateEvent::GetSubject() const
{
    return contact != nullptr ? contact->GetKey() : 0;
}

void ContactUpdateEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    if (contact != nullptr) {
        contact->Save(out);
    } else {
        const Contact empty;
        empty.Save(out);
    }
    SaveField(out, entryKey);
    SaveBase(out);
}

bool ContactUpdateEvent::Load(std::istream& in)
{
    Contact* const read = new (std::nothrow) Contact();
    AllocationCheck(read);
    if (read == nullptr) {
        in.setstate(std::ios::failbit);   // the rest cannot be read in step
        return false;
    }
    read->Load(in);
    uint16_t key = 0;
    if (!in || !LoadIdAndBase(in, key)) {
        delete read;
        return false;
    }
    delete contact;
    contact = read;
    entryKey = key;
    return true;
}

// ---- MergeUnitEntriesEvent ----

MergeUnitEntriesEvent::MergeUnitEntriesEvent(uint16_t source, uint16_t destination)
    : sourceKey(source), destinationKey(destination)
{
}

bool MergeUnitEntriesEvent::HandleEvent()
{
    // An entry joined into itself would give up its contacts and units to
    // itself and then be deleted while its units still carry its key.
    if (sourceKey == destinationKey)
        return false;
    SideContactsList* const entries = gam2arena::GetSideList();
    SideContacts* const source = gam2arena::FindSide(sourceKey);
    SideContacts* const destination = gam2arena::FindSide(destinationKey);
    if (entries == nullptr || source == nullptr || destination == nullptr)
        return false;

    destination->Absorb(source);
    // The player who watched the source watches the survivor, which now
    // holds the same units and contacts.
    const bool wasCurrent = entries->GetCurrent() == source;
    entries->Remove(source);
    if (wasCurrent)
        entries->SetCurrent(destination);

    // The walk stops behind the last event of the two types: they are
    // posted due at once and stand at the front of a long queue.
    uint32_t left = gam2arena::CountEvents(EventCode::CONTACT_UPDATE)
                    + gam2arena::CountEvents(EventCode::MERGE_UNIT_ENTRIES);
    Event* next = nullptr;
    for (Event* event = left != 0 ? gam2arena::FindEvent(nullptr, EventCode::ANY) : nullptr; event != nullptr;
         event = next) {
        // The type code sorts out the few events of these two classes before
        // any cast: the queue is long, and a cast that fails costs a walk of
        // the class hierarchy.
        const uint8_t code = event->TypeCode();
        if (code == EventCode::CONTACT_UPDATE || code == EventCode::MERGE_UNIT_ENTRIES)
            --left;
        next = left != 0 ? gam2arena::FindEvent(event, EventCode::ANY) : nullptr;
        auto* const update = code == EventCode::CONTACT_UPDATE ? EventAs<ContactUpdateEvent>(event) : nullptr;
        auto* const merge =
            code == EventCode::MERGE_UNIT_ENTRIES ? EventAs<MergeUnitEntriesEvent>(event) : nullptr;
        if (update != nullptr) {
            if (update->GetEntryKey() == sourceKey)
                update->SetEntryKey(destinationKey);
        } else if (merge != nullptr) {
            if (merge->destinationKey == sourceKey)
                merge->destinationKey = destinationKey;
            else if (merge->sourceKey == sourceKey)
                merge->sourceKey = destinationKey;
            // Both keys now name the survivor: nothing is left to join.
            if (merge->sourceKey == merge->destinationKey)
                DeleteQueued(merge);
        }
    }

    delete source;
    return false;
}

void MergeUnitEntriesEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, sourceKey);
    SaveField(out, destinationKey);
    SaveBase(out);
}

bool MergeUnitEntriesEvent::Load(std::istream& in)
{
    uint16_t source = 0;
    uint16_t destination = 0;
    LoadField(in, source);
    if (!LoadIdAndBase(in, destination))
        return false;
    sourceKey = source;
    destinationKey = destination;
    return true;
}

// ---- ContactAreaEvent ----

ContactAreaEvent::ContactAreaEvent(uint16_t key) : entryKey(key)
{
}

bool ContactAreaEvent::HandleEvent()
{
    // The walk stops at the last queued event of the type.
    uint32_t left = gam2arena::CountEvents(EventCode::CONTACT_AREA);
    Event* next = nullptr;
    for (Event* event = left != 0 ? gam2arena::FindEvent(nullptr, EventCode::CONTACT_AREA) : nullptr;
         event != nullptr; event = next) {
        next = --left != 0 ? gam2arena::FindEvent(event, EventCode::CONTACT_AREA) : nullptr;
        const auto* const twin = EventAs<ContactAreaEvent>(event);
        if (twin != nullptr && twin->entryKey == entryKey)
            DeleteQueued(event);
    }
    if (SideContacts* const entry = gam2arena::FindSide(entryKey))
        entry->EvaluateContacts();
    return false;
}

void ContactAreaEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, entryKey);
    SaveBase(out);
}

bool ContactAreaEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, entryKey);
}

// ---- makers ----

namespace {

Event* MakeContactUpdate(Contact* contact, uint16_t entryKey)
{
    Event* const event = new (std::nothrow) ContactUpdateEvent(contact, entryKey);
    AllocationCheck(event);
    if (event == nullptr)
        delete contact;   // the maker was handed the contact
    return event;
}

Event* MakeContactArea(uint16_t entryKey)
{
    Event* const event = new (std::nothrow) ContactAreaEvent(entryKey);
    AllocationCheck(event);
    return event;
}

Event* MakeMerge(uint16_t sourceKey, uint16_t destinationKey)
{
    Event* const event = new (std::nothrow) MergeUnitEntriesEvent(sourceKey, destinationKey);
    AllocationCheck(event);
    return event;
}

void SetMakers(bool on)
{
    ContactCalls contacts = SetContactCalls({});
    contacts.makeContactUpdateEvent = on ? &MakeContactUpdate : nullptr;
    contacts.makeContactAreaEvent = on ? &MakeContactArea : nullptr;
    SetContactCalls(contacts);
    UnitEventCalls units = SetUnitEventCalls({});
    units.makeMergeUnitEntriesEvent = on ? &MakeMerge : nullptr;
    SetUnitEventCalls(units);
}

}  // namespace

void InstallContactEventMakers()
{
    SetMakers(true);
}

void UninstallContactEventMakers()
{
    SetMakers(false);
}
