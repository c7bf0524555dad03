// MissionUnits.cpp: the unit records of a mission: adding, taking out and
// adopting units, moving a group's members to another mission, and the
// per-unit calls over every record.
#include "missions/MissionRecord.h"

#include "core/gam2arena.h"
#include "missions/Game2UI2.h"
#include "missions/MissionCalls.h"
#include "units/Game2UI.h"
#include "units/Nav2Game.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/Unit.h"
#include "units/UnitEvents.h"

namespace {

// Matching is by exact letter, so 'G' and 'g' are two separate cases that both count. 'B' is in
// this set and in the stationed set below, so such a unit gets isFormation and the STATIONED state
// when added.
bool IsFormationLetter(char letter) { return letter == 'G' || letter == 'A' || letter == 'g' || letter == 'B'; }

bool IsStationedLetter(char letter) { return letter == 'B' || letter == 'F'; }

// Stamps with newMission every aircraft record of the unit whose mission is
// one of `from` (a set of two ids; pass the same id twice for one).
void StampAircraft(Unit& unit, uint16_t fromA, uint16_t fromB, uint16_t newMission, bool notify)
{
    // A unit without a list of aircraft records is left as it is, so callers need not check first.
    PlaneRecList* const list = unit.GetPlaneRecList();
    if (!list)
        return;
    for (PlaneRec* record = list->First(); record; record = record->GetNext()) {
        // Records assigned to a third mission keep it. With fromA 0 and fromB STANDING_MISSION_ID,
        // only unassigned aircraft and those in the standing mission change over.
        if (record->missionID == fromA || record->missionID == fromB)
            record->SetMissionID(newMission, notify);
    }
}

} // namespace

uint16_t MissionRecord::FirstUnitID() const
{
    const MissionUnitRec* const first = units.First();
    // 0 stands for a mission without units; OpsStaff::HasAnyUnits relies on this.
    return first ? first->GetUnitID() : 0;
}

// Answers the first match in list order: a unit still in play with letter 'S' and flag 0x40 clear.
// 0 means there is none.
uint16_t MissionRecord::FindShipOtherThan(uint16_t unitID) const
{
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext()) {
        if (record->GetUnitID() == unitID)
            continue;
        const Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
        if (unit && unit->GetTypeLetter() == 'S' && !unit->TestFlags(0x40))
            return record->GetUnitID();
    }
    return 0;
}

void MissionRecord::MarkUserSensors(uint16_t unitID)
{
    if (MissionUnitRec* const record = units.Find(unitID))
        record->markBits |= UNIT_USER_SENSORS;
}

void MissionRecord::SetUnitGroup(uint16_t unitID, uint16_t leader)
{
    MissionUnitRec* const record = units.Find(unitID);
    if (!record)
        return;
    // Changes the link only. The memberCount of the old and the new leader is not adjusted here.
    record->leaderID = leader;
    SetUnitPosture(unitID, record);
}

void MissionRecord::AddUnit(uint16_t unitID)
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (!unit || units.Find(unitID))   // a unit is in a mission once
        return;
    MissionUnitRec* const record = new MissionUnitRec(unitID);
    record->state = MissionUnitState::ADDED;
    record->leaderID = unit->GetParentID();
    const char letter = unit->GetTypeLetter();
    // Aircraft are taken over only from units that are not formations, and only when they have no
    // mission or are in the standing one.
    if (IsFormationLetter(letter))
        record->isFormation = 1;
    else
        StampAircraft(*unit, 0, STANDING_MISSION_ID, GetID(), false);
    units.Insert(record);
    OnUnitAdded(record);
    SetAircraftPosture(unit, 0);
    // For 'B' and 'F' the ADDED state lasts through OnUnitAdded and is replaced before the first
    // StepUnit.
    if (IsStationedLetter(letter))
        record->state = MissionUnitState::STATIONED;
    StepUnit(unitID, 0);
}

// Unlinks the record without deleting it, so the caller owns the result and must hand it to an
// adopting mission or delete it. Null means the unit was not in this mission. If the unit has left
// play, its record is still returned, but the steps that need the unit are skipped.
MissionUnitRec* MissionRecord::ExtractUnit(uint16_t unitID)
{
    MissionUnitRec* const record = units.Find(unitID);
    if (!record)
        return nullptr;
    units.Remove(record);
    if (Unit* const unit = gam2arena::FindUnit(unitID)) {
        // Must come before ClearTarget, while the record still holds the target it had in this
        // mission.
        if (unit->GetTypeLetter() == 'P' && record->state != MissionUnitState::DONE)
            LaunchReplacement(unit, record);
        // Read before ClearTarget, so that nothing that call does to the record can alter the
        // decision below.
        const bool wasDone = record->state == MissionUnitState::DONE;
        record->ClearTarget(GetID());
        if (!wasDone) {
            unit->ClearPath();
            Nav2Game::StopUnit(unitID);
            record->DropQueuedEvents();
        }
        StampAircraft(*unit, GetID(), GetID(), STANDING_MISSION_ID, true);
    }
    if (record->leaderID != 0) {
        if (MissionUnitRec* const leader = units.Find(record->leaderID)) {
            // Stops at 0 because the counts are unsigned: 5 less 2 leaves 3, while 1 less 2 would
            // otherwise wrap to 65535.
            leader->memberCount = leader->memberCount > record->memberCount
                                      ? static_cast<uint16_t>(leader->memberCount - record->memberCount)
                                      : 0;
        }
    }
    // Has to follow the subtraction above, which needs the old count. A formation then arrives in
    // its new mission with 0, and its members add their own counts through AddToLeader.
    if (record->isFormation)
        record->memberCount = 0;
    OnUnitRemoved(nullptr);
    return record;
}

// Adds the record's count to its leader's record in this mission.
void MissionRecord::AddToLeader(const MissionUnitRec& record)
{
    if (record.leaderID == 0)
        return;
    // Counts only when the leader's record is already in this mission, so a leader has to be
    // adopted before its members.
    if (MissionUnitRec* const leader = units.Find(record.leaderID))
        leader->memberCount = static_cast<uint16_t>(leader->memberCount + record.memberCount);
}

// Null covers both a null record and a unit that is gone. In the second case the record has been
// freed, so the caller must not touch it again.
Unit* MissionRecord::UnitOfMovedRecord(MissionUnitRec* record)
{
    if (!record)
        return nullptr;
    Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
    if (!unit)   // the unit has left play while its record moved
        delete record;
    return unit;
}

// Takes ownership of the record, which is either inserted or deleted. Null is accepted, so the
// result of ExtractUnit can be passed straight in. Unlike AdoptUnit it calls neither OnUnitAdded
// nor StepUnit.
void MissionRecord::AdoptUnitQuietly(MissionUnitRec* record)
{
    Unit* const unit = UnitOfMovedRecord(record);
    if (unit == nullptr)
        return;
    if (IsStationedLetter(unit->GetTypeLetter()))
        record->state = MissionUnitState::STATIONED;
    record->leaderID = unit->GetParentID();
    units.Insert(record);
    // ExtractUnit left the aircraft in the standing mission, which is why that id is among those
    // picked up here.
    StampAircraft(*unit, 0, STANDING_MISSION_ID, GetID(), true);
    SetAircraftPosture(unit, 0);
    AddToLeader(*record);
}

void MissionRecord::AdoptUnit(MissionUnitRec* record)
{
    Unit* const unit = UnitOfMovedRecord(record);
    if (unit == nullptr)
        return;
    // Kept apart from the record, so that the check after StepUnit can look the unit up without
    // reading a record that may be gone.
    const uint16_t unitID = record->GetUnitID();
    record->leaderID = unit->GetParentID();
    units.Insert(record);
    OnUnitAdded(record);
    if (IsStationedLetter(unit->GetTypeLetter()))
        record->state = MissionUnitState::STATIONED;
    SetAircraftPosture(unit, 0);
    StampAircraft(*unit, 0, STANDING_MISSION_ID, GetID(), true);
    StepUnit(unitID, 0);
    // The step may have moved the unit on; count it only while it is here.
    if (units.Find(unitID) == record)
        AddToLeader(*record);
}

void MissionRecord::MoveGroupMembers(uint16_t leader, MissionRecord* target)
{
    MissionUnitRec* next = nullptr;
    for (MissionUnitRec* record = units.First(); record; record = next) {
        // Read before the move, because ExtractUnit unlinks the record and the target then links
        // it into its own list.
        next = record->GetNext();
        if (Unit* const unit = gam2arena::FindUnit(record->GetUnitID()))
            StampAircraft(*unit, GetID(), GetID(), STANDING_MISSION_ID, true);
        // A target equal to this mission is ruled out, since the record would be reinserted into
        // the list being walked.
        if (record->leaderID == leader && target && target != this) {
            MissionUnitRec* const moved = ExtractUnit(record->GetUnitID());
            target->AdoptUnitQuietly(moved);
        }
    }
}

bool MissionRecord::RemoveUnit(uint16_t unitID)
{
    MissionUnitRec* const record = units.Find(unitID);
    if (!record)
        return false;
    // Drops the record alone: the unit's path and queued events, its aircraft's missions and the
    // leader's count stay as they are, unlike in ExtractUnit.
    units.Remove(record);
    delete record;
    OnUnitRemoved(nullptr);
    return true;
}

void MissionRecord::PostUnitEvents()
{
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext())
        PostOrDrop(MakeMissionUnitEvent(record->GetUnitID(), GameTime(0)));
}

void MissionRecord::RefreshUnitPaths()
{
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext()) {
        const uint16_t unitID = record->GetUnitID();
        if (!gam2arena::FindUnit(unitID))
            continue;
        // The copied path belongs to this method, which frees it after SetUnitPath has returned.
        PositionNode* copy = Game2UI2::CopyUnitPath(unitID);
        Game2UI::SetUnitPath(unitID, copy);
        DeletePositionNodes(&copy);
    }
}

void MissionRecord::DeleteUnits()
{
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext()) {
        // The units are only scheduled for deletion; their records stay in this mission's list, so
        // the walk is not disturbed.
        if (Unit* const unit = gam2arena::FindUnit(record->GetUnitID()))
            unit->ScheduleDeletion(0);
    }
}
