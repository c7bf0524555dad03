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
#include "missions/MissionCalls.h"
#include "missions/Side.h"
#include "units/Group.h"
#include "units/Unit.h"
#include "units/UnitBridge.h"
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

Unit* FindUnitOf(uint16_t unitID)
{
    return unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
}

Group* GroupOf(uint16_t unitID)
{
    Unit* const unit = FindUnitOf(unitID);
    return unit && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}

// The unit leaves the group (the group's detach reports it); a member the
// detach left listed is taken out directly, so that no group keeps a deleted
// unit.
void Detach(uint16_t groupID, uint16_t unitID)
{
    gam2grp::DetachFromGroup(groupID, unitID);
    Group* const group = GroupOf(groupID);
    if (group && group->members.Find(unitID))
        group->RemoveMember(unitID);
}

bool HoldsMembersByLetter(const Unit& unit)
{
    const char letter = unit.GetTypeLetter();
    if (letter != 'A' && letter != 'G' && letter != 'g' && letter != 'B')
        return false;
    const Group* const group = dynamic_cast<const Group*>(&unit);
    return group && group->members.First();
}

}  // namespace

namespace gam2side {

void DeleteUnit(uint16_t unitID)
{
    Unit* const unit = FindUnitOf(unitID);
    if (!unit)
        return;
    if (unit->GetParentID() != 0)
        Detach(unit->GetParentID(), unitID);
    if (HoldsMembersByLetter(*unit)) {
        // The ids are copied first: each detach changes the member list.
        const Group& group = dynamic_cast<const Group&>(*unit);
        std::vector<uint16_t> members;
        for (const GroupEntry* entry = group.members.First(); entry; entry = entry->GetNext())
            members.push_back(entry->GetKey());
        for (const uint16_t member : members)
            Detach(unitID, member);
        return;
    }
    if (Side* const side = gam2arena::GetSide(unit->GetSideID()))
        side->RemoveUnit(unitID);
    if (SideContacts* const record = unit->sideEntryID != 0 ? gam2arena::FindSide(unit->sideEntryID) : nullptr) {
        if (record->ownUnits.Find(unitID))
            record->RemoveUnit(unitID);
        record->DeleteContacts(unitID);
        unit->sideEntryID = 0;
    }
    UnitList* const units = UnitList::GetArenaList();
    if (units && units->Find(unitID) == unit) {
        units->Remove(unit);
        delete unit;
    }
}

}  // namespace gam2side

namespace ui2game {

void UnitDeleted(uint16_t unitID)
{
    if (SimulationCallsSeam().Get().unitDeleted != nullptr)
        SimulationCallsSeam().Get().unitDeleted(unitID);
}

}  // namespace ui2game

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
