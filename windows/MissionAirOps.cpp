// MissionAirOps.cpp: the air operations window over a mission's aircraft:
// the mission's references turned into a launch list for the window, and the
// edited list turned back into references for the missions' edit copies.
#include "windows/MissionAirOps.h"

#include <algorithm>
#include <memory>

#include "bridge/InterfaceState.h"
#include "bridge/UI2SIDE.h"
#include "bridge/WindowTypes.h"
#include "missions/MissionRecord.h"
#include "missions/PlaneRecRef.h"
#include "widgets/UI_WIDGET.h"
#include "windows/AirOpsWindow.h"
#include "windows/WindowLookup.h"

namespace mission_air_ops {

// The mission the window was opened for, and copies of the references it
// was opened over (their keys are those of the edit copy they came from).
uint16_t gRecordedMission = 0;
std::unique_ptr<PlaneRecRefList> gListed;

// A key no edit copy issues: a reference handed back under it is always
// taken as one the mission did not hold yet.
constexpr uint16_t UNLISTED_KEY = 0;

void CopySubstitutions(const NavIDList& from, NavIDList& to)
{
    for (const NavIDNode* node = static_cast<const NavIDNode*>(from.First()); node; node = node->GetNext())
        to.Insert(new NavIDNode(node->GetKey(), node->GetValue()));
}

LaunchList* ToLaunchList(const PlaneRecRefList& references)
{
    auto* list = new LaunchList;
    for (const PlaneRecRef* reference = references.First(); reference; reference = reference->GetNext()) {
        auto* entry = new LaunchEntry(reference->GetKey());
        entry->unitId = reference->holderID;
        entry->planeRecId = reference->recordID;
        entry->aircraftWanted = reference->count;
        entry->readyState = reference->loadoutID;
        entry->launchFlag = reference->released;
        entry->extra = reference->recordFlags;
        entry->minutesToReady = reference->readyMinutes;
        CopySubstitutions(reference->substitutions, entry->substitutions);
        list->Insert(entry);
    }
    return list;
}

// Leaves out the entries whose aircraft record has left its holder (an
// aircraft in the air): none of them can be assigned from where the
// standing mission lists them, and each showed as an empty row.
void DropEntriesWithoutRecord(LaunchList& list)
{
    LaunchEntry* next = nullptr;
    for (LaunchEntry* entry = list.First(); entry; entry = next) {
        next = entry->GetNext();
        if (entry->FindRecord() != nullptr)
            continue;
        list.Remove(entry);
        delete entry;
    }
}

// The listed reference of the same holder and record, whose stored order and
// state a reference made from the entry keeps; null when none is.
const PlaneRecRef* ListedOf(const LaunchEntry& entry)
{
    if (!gListed)
        return nullptr;
    for (const PlaneRecRef* reference = gListed->First(); reference; reference = reference->GetNext())
        if (reference->holderID == entry.unitId && reference->recordID == entry.planeRecId)
            return reference;
    return nullptr;
}

PlaneRecRef* ToReference(const LaunchEntry& entry, uint16_t key, uint8_t released)
{
    auto* reference = new PlaneRecRef(key);
    if (const PlaneRecRef* listed = ListedOf(entry)) {
        reference->orderState = listed->orderState;
        reference->orderTarget = listed->orderTarget;
        reference->orderValue = listed->orderValue;
        reference->refState = listed->refState;
        reference->recordWord = listed->recordWord;
    }
    reference->holderID = entry.unitId;
    reference->recordID = entry.planeRecId;
    reference->count = entry.aircraftWanted;
    reference->loadoutID = entry.readyState;
    reference->released = released;
    reference->recordFlags = entry.extra;
    reference->readyMinutes = entry.minutesToReady;
    CopySubstitutions(entry.substitutions, reference->substitutions);
    return reference;
}

bool IsListedKey(uint16_t key)
{
    return gListed && key != UNLISTED_KEY && gListed->Find(key) != nullptr;
}

// Mode 2: the ordered aircraft go to the mission as references it did not
// hold; the standing mission's copy gives them up, reference by reference
// of the same holder and record in key order, so that the commit neither
// leaves them in both missions nor drops them.
void Assign(const LaunchList& list, uint16_t missionID)
{
    auto* toMission = new PlaneRecRefList;
    auto* toStanding = new PlaneRecRefList;
    for (const LaunchEntry* entry = list.First(); entry; entry = entry->GetNext()) {
        if (entry->launchFlag == 0 || entry->aircraftWanted == 0)
            continue;
        toMission->Insert(ToReference(*entry, UNLISTED_KEY, 0));
        uint32_t left = entry->aircraftWanted;
        for (const PlaneRecRef* listed = gListed ? gListed->First() : nullptr; listed && left > 0;
             listed = listed->GetNext()) {
            if (listed->holderID != entry->unitId || listed->recordID != entry->planeRecId)
                continue;
            PlaneRecRef* given = toStanding->Find(listed->GetKey());
            if (given == nullptr) {
                given = new PlaneRecRef(*listed);
                toStanding->Insert(given);
            }
            const uint32_t taken = std::min<uint32_t>(given->count, left);
            given->count = static_cast<uint8_t>(given->count - taken);
            left -= taken;
        }
    }
    UI2SIDE::UpdateMissionPlanesChecked(toMission, missionID);
    UI2SIDE::UpdateMissionPlanes(toStanding, STANDING_MISSION_ID);
}

// Mode 4: the whole list goes back to the mission, the ordered aircraft
// released to the standing mission's copy. Entries split off in the window
// go under a key the mission's copy does not hold; a listed reference whose
// entry was merged into another goes back empty.
void Remove(const LaunchList& list, uint16_t missionID)
{
    auto* back = new PlaneRecRefList;
    for (const LaunchEntry* entry = list.First(); entry; entry = entry->GetNext()) {
        const uint16_t key = IsListedKey(entry->GetKey()) ? entry->GetKey() : UNLISTED_KEY;
        back->Insert(ToReference(*entry, key, entry->launchFlag != 0 ? 1 : 0));
    }
    if (gListed) {
        for (const PlaneRecRef* listed = gListed->First(); listed; listed = listed->GetNext()) {
            if (list.Find(listed->GetKey()) != nullptr)
                continue;
            auto* emptied = new PlaneRecRef(*listed);
            emptied->count = 0;
            emptied->released = 0;
            back->Insert(emptied);
        }
    }
    UI2SIDE::UpdateMissionPlanes(back, missionID);
}

}  // namespace mission_air_ops

void OpenMissionAirOps(uint16_t missionID, bool assign)
{
    if (UI_WIDGET::desktop == nullptr || HasWindowOfType(UI_WIDGET::desktop, WINDOW_AIR_OPERATIONS) ||
        missionID <= STANDING_MISSION_ID)
        return;
    std::unique_ptr<PlaneRecRefList> references(UI2SIDE::GetMissionPlanes(assign ? STANDING_MISSION_ID : missionID));
    if (!references || references->First() == nullptr)
        return;
    LaunchList* const list = mission_air_ops::ToLaunchList(*references);
    if (assign)
        mission_air_ops::DropEntriesWithoutRecord(*list);
    if (list->First() == nullptr) {
        delete list;
        return;
    }
    mission_air_ops::gRecordedMission = missionID;
    mission_air_ops::gListed = std::move(references);
    OpenAirOpsWindow(list, assign ? AIR_OPS_ASSIGN_MISSION : AIR_OPS_REMOVE_MISSION);
}

void CommitMissionAssignment(LaunchList* list, bool assign)
{
    const uint16_t missionID = mission_air_ops::gRecordedMission;
    if (list != nullptr && missionID != 0) {
        if (assign)
            mission_air_ops::Assign(*list, missionID);
        else
            mission_air_ops::Remove(*list, missionID);
    }
    delete list;
    mission_air_ops::gRecordedMission = 0;
    mission_air_ops::gListed.reset();
}

uint16_t RecordedAirOpsMission()
{
    return mission_air_ops::gRecordedMission;
}
