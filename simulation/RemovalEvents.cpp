// RemovalEvents.cpp: what the unit deletion and the empty-entry removal do,
// their saved forms, and the interface calls a deletion ends with.
#include "simulation/RemovalEvents.h"

#include <cstdio>
#include <vector>

#include "annex/SignatureRecord.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "simulation/Arena.h"
#include "simulation/SimulationCalls.h"
#include "simulation/gam2side.h"
#include "simulation/ui2game.h"
#include "units/Unit.h"
#include "units/UnitList.h"

namespace {

// Every unit drops the jamming entry that the deleted unit put on it.
void DropJammingEntriesOf(uint16_t unitID)
{
    UnitList* const units = UnitList::GetArenaList();
    if (units == nullptr)
        return;
    for (Unit* unit = units->First(); unit != nullptr; unit = unit->GetNext()) {
        SignatureList& entries = unit->JammingEntries();
        if (SignatureRecord* entry = entries.Find(unitID)) {
            entries.Remove(entry);
            delete entry;
        }
    }
}

// Every entry that saw the unit lately forgets it; an older contact stays
// where the side last knew the unit. In the first RECENT_SECONDS of a game
// every contact counts as recent (the cutoff stays at 0 rather than wrapping
// round to a time no contact can reach).
void DropRecentContactsOn(uint16_t unitID)
{
    SideContactsList* const entries = gam2arena::GetSideList();
    if (entries == nullptr)
        return;
    const uint32_t now = gam2arena::GetGameTime();
    const uint32_t cutoff = now >= DeleteUnitEvent::RECENT_SECONDS ? now - DeleteUnitEvent::RECENT_SECONDS : 0;
    for (SideContacts* entry = entries->First(); entry != nullptr; entry = entry->GetNext()) {
        const Contact* held = entry->GetContact(unitID);
        if (held != nullptr && held->lastDetection.Get() >= cutoff)
            entry->DeleteContacts(unitID);
    }
}

}  // namespace

bool DeleteUnitEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (unit == nullptr)
        return false;
    // The unit's own clean-up also deletes its queued events.
    unit->RemoveFromPlay();
    DropJammingEntriesOf(unitID);
    gam2arena::RemoveUnitEvents(unitID, EventCode::CONTACT_UPDATE);
    DropRecentContactsOn(unitID);
    gam2side::DeleteUnit(unitID);
    ui2game::UnitDeleted(unitID);
    return false;
}

bool DeleteUnitEvent::Describe(char* text, uint16_t size) const
{
    if (text == nullptr || size == 0)
        return false;
    std::snprintf(text, size, "%s", "Delete Unit");
    return true;
}

bool DeleteUnitEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, unitID);
}

void DeleteUnitEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, unitID);
}

RemoveEmptyEntryEvent::RemoveEmptyEntryEvent(uint16_t key) : entryKey(key)
{
    SetDueTime(GameTime(gam2arena::GetGameTime()));
}

bool RemoveEmptyEntryEvent::HandleEvent()
{
    if (gArena != nullptr)
        gArena->RemoveEntryIfEmpty(entryKey);
    return false;
}

bool RemoveEmptyEntryEvent::Load(std::istream& in)
{
    return LoadIdAndBase(in, entryKey);
}

void RemoveEmptyEntryEvent::Save(std::ostream& out) const
{
    SaveIdAndBase(out, entryKey);
}

namespace removal_events {
Event* MakeRemoveEmptyEntry(uint16_t entryKey)
{
    return new RemoveEmptyEntryEvent(entryKey);
}
}  // namespace removal_events
