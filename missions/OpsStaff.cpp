// OpsStaff.cpp: the ops staff's construction, the creation and deletion of
// missions, the side's mission pass and the saved form. Unit moves and the
// focus unit are OpsStaffUnits.cpp; the forwarders to one mission and the
// mission edit OpsStaffCalls.cpp.
#include "missions/OpsStaff.h"

#include <istream>
#include <ostream>
#include <string>

#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/FerryMission.h"
#include "missions/HoldingMission.h"
#include "missions/InterceptMission.h"
#include "missions/PatrolMission.h"
#include "missions/ReconMission.h"
#include "missions/Side.h"
#include "missions/StandingMission.h"
#include "missions/StrikeMission.h"
#include "missions/SupportMission.h"
#include "missions/TransitMission.h"
#include "units/Unit.h"
#include "units/ui2game.h"
#include "world/game2ui.h"

namespace {

// By creation kind: 1..3 patrol, 4 transit, 5 recon, 6..7 support, 8
// intercept, 9..12 strike, 13 ferry. A null row is a kind whose class the
// program does not have yet: the windows refuse it as an unknown kind.
MissionKindMaker kindMakers[MissionKind::LAST + 1] = {
    nullptr,    // 0: never a kind
    PatrolMission::Make,    // 1 patrol
    PatrolMission::Make,    // 2 patrol
    PatrolMission::Make,    // 3 patrol
    TransitMission::MakeForKind,    // 4 transit
    ReconMission::MakeForKind,   // 5
    SupportMission::MakeForKind,    // 6 support
    SupportMission::MakeForKind,    // 7 support (Recon Ship)
    InterceptMission::MakeForKind,    // 8 intercept
    StrikeMission::MakeForKind,    // 9 strike
    StrikeMission::MakeForKind,    // 10 strike
    StrikeMission::MakeForKind,    // 11 strike
    StrikeMission::MakeForKind,    // 12 strike
    FerryMission::MakeForKind,    // 13 ferry
};


// The target classes a strike kind is after; 0 for any other kind.
uint32_t StrikeClassMask(uint16_t kind)
{
    // The result is ANDed with a target's class bits in IsStrikeTarget, so the 0 for other kinds
    // matches no target at all.
    switch (kind) {
    case 9: return 0x4;             // air
    // Bits 0 to 3, 11 and 12 are clear. A target whose only bit is 0x1 gives 0 and is refused,
    // while one with 0x10 passes.
    case 10: return 0xFFFFE7F0;     // everything but ships, submarines, air and torpedoes
    case 11: return 0x1;            // surface
    case 12: return 0x2;            // subsurface
    default: return 0;
    }
}

// Reports a resource text in an error box.
void ShowErrorText(int32_t number, const char* owner) { ReportResourceText(number, owner, ErrorBox); }

} // namespace

// Null means either a number past the table or an empty row; callers treat both as an unknown
// kind.
MissionKindMaker GetMissionKindMaker(uint16_t kind) { return kind <= MissionKind::LAST ? kindMakers[kind] : nullptr; }

// Returns the maker that was replaced, so that the caller can put it back later. Row 0 cannot be
// filled. The table is shared by every OpsStaff, so a change affects all sides.
MissionKindMaker SetMissionKindMaker(uint16_t kind, MissionKindMaker maker)
{
    if (kind == 0 || kind > MissionKind::LAST)
        return nullptr;
    const MissionKindMaker previous = kindMakers[kind];
    kindMakers[kind] = maker;
    return previous;
}

// holderOfUnit has 65536 entries, one for each possible 16-bit unit id, so an id can index it
// without a range check. The two missions made here have fixed ids that do not come from
// NextMissionID.
OpsStaff::OpsStaff(Side* owner) : MissionList(owner), holderOfUnit(size_t{UINT16_MAX} + 1, 0)
{
    MissionRecord* const standing = new StandingMission(0, ResourceString(STANDING_NAME_TEXT).c_str(), owner);
    standing->SetKey(STANDING_MISSION_ID);
    Insert(standing);
    MissionRecord* const holding = new HoldingMission(0, ResourceString(HOLDING_NAME_TEXT).c_str(), owner);
    holding->SetKey(STANDING_MISSION2_ID);
    Insert(holding);
}

// ---- creation and deletion ----

uint16_t OpsStaff::NextFreeMissionID() const
{
    uint16_t id = NextMissionID;
    // The counter is 32 bits wide because a 16-bit one could never pass 0xFFFF and the loop would
    // not end. The id itself wraps from 65535 to 0, and the test below skips the numbers under
    // FIRST_CREATED_MISSION_ID, so every usable id is tried once.
    for (uint32_t tries = 0; tries <= 0xFFFF; ++tries, ++id) {
        if (id >= FIRST_CREATED_MISSION_ID && !Find(id))
            return id;
    }
    return 0;
}

// On 0 the mission has not been inserted and still belongs to the caller, which has to delete it.
uint16_t OpsStaff::InsertNewMission(MissionRecord* mission)
{
    const uint16_t id = NextFreeMissionID();
    if (id == 0)
        return 0;
    mission->SetKey(id);
    Insert(mission);
    // After id 65535 this becomes 0, which NextFreeMissionID moves up to the first id it may give
    // out.
    NextMissionID = static_cast<uint16_t>(id + 1);
    return id;
}

void OpsStaff::RemoveAndDelete(MissionRecord* mission)
{
    // Remove only unlinks the mission, as Load also relies on, so the delete is needed to free it.
    Remove(mission);
    delete mission;
}

// Takes ownership of the mission: it ends up in the list, or is deleted when it is invalid or no
// id is free. A null mission from a maker gives 0, so makers' results can be passed in directly.
uint16_t OpsStaff::AdmitCreatedMission(MissionRecord* mission, const MissionNameRecord* settings)
{
    if (!mission)
        return 0;
    if (!mission->IsValid()) {
        delete mission;
        return 0;
    }
    if (settings) {
        // The mission works on a copy, so the caller's settings stay unchanged and can serve for
        // another try, as in the ferry loop of CreateTargetedMissions.
        MissionNameRecord copy = *settings;
        mission->ApplySettings(copy);
    }
    const uint16_t id = InsertNewMission(mission);
    if (id == 0) {
        ErrorBox("OpsStaff: every mission id is in use");
        delete mission;
    }
    return id;
}

uint16_t OpsStaff::CreateMission(const char* name, uint16_t kind, const MissionNameRecord* settings, const IDList* ids)
{
    if (!ids)
        return 0;
    // The range is tested here because the table also holds makers for kinds that need targets. A
    // kind in range with an empty row ends in the same error.
    const MissionKindMaker make =
        kind >= MissionKind::FIRST_AREA && kind <= MissionKind::LAST_AREA ? GetMissionKindMaker(kind) : nullptr;
    if (!make) {
        ShowErrorText(BAD_AREA_KIND_TEXT, "OpsStaff::CreateMission");
        return 0;
    }
    return AdmitCreatedMission(make(kind, name, ids, 0, side), settings);
}

// Creates at most one mission. For a ferry the selection takes precedence and singleID is used
// only when nothing is selected; for a strike a nonzero singleID takes precedence and the
// selection is ignored.
uint16_t OpsStaff::CreateTargetedMissions(const char* name, uint16_t kind, const MissionNameRecord* settings,
                                          uint16_t singleID, const IDList* selection)
{
    const bool strike = kind >= MissionKind::FIRST_STRIKE && kind <= MissionKind::LAST_STRIKE;
    const MissionKindMaker make = strike || kind == MissionKind::FERRY ? GetMissionKindMaker(kind) : nullptr;
    if (!make) {
        ShowErrorText(BAD_TARGETED_KIND_TEXT, "OpsStaff::CreateTargetedMissions");
        return 0;
    }
    const bool anySelected = selection && selection->First();
    if (kind == MissionKind::FERRY) {
        if (!anySelected)
            return AdmitCreatedMission(make(kind, name, nullptr, singleID, side), settings);
        // The first destination that makes a valid mission is taken.
        for (const IDNode* node = selection->First(); node; node = node->GetNext()) {
            // A try that fails has already been deleted by AdmitCreatedMission. If destinations
            // 300 and 301 are selected and 300 gives an invalid mission, 301 is tried next.
            if (const uint16_t id = AdmitCreatedMission(make(kind, name, nullptr, node->GetKey(), side), settings))
                return id;
        }
        return 0;
    }

    IDList targets;
    if (singleID != 0) {
        if (IsStrikeTarget(singleID, kind))
            targets.Insert(new IDNode(singleID));
    } else if (anySelected) {
        for (const IDNode* node = selection->First(); node; node = node->GetNext()) {
            if (IsStrikeTarget(node->GetKey(), kind))
                targets.Insert(new IDNode(node->GetKey()));
        }
        // Only a selection in which no entry suits the strike kind is reported to the player.
        // Without a single id or a selection, the maker is called with an empty list.
        if (!targets.First()) {
            const std::string text = ResourceString(NO_STRIKE_TARGET_TEXT);
            ui2game::PostStaffReport(0, 0, text.c_str(), MissionRecord::MISSION_MESSAGE_CLASS, ' ');
            return 0;
        }
    }
    return AdmitCreatedMission(make(kind, name, &targets, 0, side), settings);
}

// Contacts of the player are refused before their class is looked at. A unit in play is then
// judged by its own target mask, and that answer is final; the current side's contact is consulted
// only when no such unit is found.
bool OpsStaff::IsStrikeTarget(uint16_t unitID, uint16_t kind)
{
    const uint32_t mask = StrikeClassMask(kind);
    if (game2ui::IsContactOfPlayer(unitID))
        return false;
    if (const Unit* const unit = gam2arena::FindUnit(unitID))
        return (unit->GetTargetMask() & mask) != 0;
    const SideContacts* const current = gam2arena::GetCurrentSide();
    const Contact* const contact = current ? current->GetContact(unitID) : nullptr;
    return contact && (contact->GetTypeFlags() & mask) != 0;
}

// Inserts the mission before it has any units, because the moves that follow name it by its id.
// Validity is therefore not tested here but in FinishInterceptMission. Null and an id of 0 go
// together.
MissionRecord* OpsStaff::StartInterceptMission(const IDList* targets, uint16_t& id)
{
    id = 0;
    const MissionKindMaker make = GetMissionKindMaker(MissionKind::INTERCEPT);
    if (!make)
        return nullptr;
    const std::string name = ResourceString(INTERCEPT_NAME_TEXT);
    MissionRecord* const mission = make(MissionKind::INTERCEPT, name.c_str(), targets, 0, side);
    if (!mission)
        return nullptr;
    id = InsertNewMission(mission);
    if (id == 0) {
        ErrorBox("OpsStaff: every mission id is in use");
        delete mission;
        return nullptr;
    }
    return mission;
}

void OpsStaff::ApplyInterceptSettings(MissionRecord& mission)
{
    MissionNameRecord settings;
    settings.flagBits = INTERCEPT_FLAGS;
    mission.ApplySettings(settings);
}

// The unit must belong to this staff's side, and the current side's key must match the unit's
// sideEntryID. The intercept methods skip a selected unit that fails either test.
Unit* OpsStaff::FindUnitTakingPart(uint16_t unitID) const
{
    Unit* const unit = gam2arena::FindUnit(unitID);
    if (!unit || !side || unit->GetSideID() != side->GetID())
        return nullptr;
    const SideContacts* const current = gam2arena::GetCurrentSide();
    if (!current || current->GetKey() != unit->sideEntryID)
        return nullptr;
    return unit;
}

// Called once the units have been moved. When it returns 0 the mission has been deleted, and the
// caller's pointer must not be used again.
uint16_t OpsStaff::FinishInterceptMission(MissionRecord* mission, uint16_t id)
{
    if (mission->IsValid())
        return id;
    RemoveAndDelete(mission);
    return 0;
}

uint16_t OpsStaff::CreateInterceptMission(const IDList* selected, const IDList* targets)
{
    uint16_t id = 0;
    MissionRecord* const mission = StartInterceptMission(targets, id);
    if (!mission)
        return 0;
    // Stays true if no selected unit takes part, so a mission that is still valid then gets the
    // intercept settings as well.
    bool allAircraft = true;
    for (const IDNode* node = selected ? selected->First() : nullptr; node; node = node->GetNext()) {
        Unit* const unit = FindUnitTakingPart(node->GetKey());
        if (!unit)
            continue;
        const uint16_t unitID = node->GetKey();
        DetachFromOutsideGroup(*unit, *selected);
        // A group goes through MoveGroup, which is given the mission it is leaving; any other unit
        // is moved alone.
        if (IsGroupLike(*unit))
            MoveGroup(unitID, FindMissionOfUnit(unitID), id);
        else
            MoveUnitToMission(unitID, id);
        const char letter = unit->GetTypeLetter();
        if (letter != 'P' && letter != 'A')
            allAircraft = false;
    }
    const uint16_t answer = FinishInterceptMission(mission, id);
    // The answer is tested first because after a 0 the mission no longer exists. One unit that is
    // neither 'P' nor 'A' is enough to leave the settings out.
    if (answer != 0 && allAircraft)
        ApplyInterceptSettings(*mission);
    return answer;
}

uint16_t OpsStaff::AssignInterceptMission(const IDList* selected, const IDList* targets)
{
    uint16_t id = 0;
    MissionRecord* const mission = StartInterceptMission(targets, id);
    if (!mission)
        return 0;
    // Set before any unit is moved and without conditions, since the loop below admits only 'P'
    // and 'A'. Other selected units stay where they are.
    ApplyInterceptSettings(*mission);
    for (const IDNode* node = selected ? selected->First() : nullptr; node; node = node->GetNext()) {
        Unit* const unit = FindUnitTakingPart(node->GetKey());
        if (!unit)
            continue;
        const uint16_t unitID = node->GetKey();
        const char letter = unit->GetTypeLetter();
        if (letter == 'P') {
            DetachFromOutsideGroup(*unit, *selected);
            MoveUnitToMission(unitID, id);
        } else if (letter == 'A') {
            MoveGroup(unitID, FindMissionOfUnit(unitID), id);
        }
    }
    return FinishInterceptMission(mission, id);
}

// The standing mission is left alone, the holding mission is emptied but kept, and the others are
// emptied and then deleted.
void OpsStaff::DeleteAllMissions()
{
    MissionRecord* mission = First();
    while (mission) {
        const uint16_t type = mission->GetType();
        if (type != MissionType::STANDING)
            mission->ReleaseAllUnits();
        // Read before the mission may be deleted, because the link is gone with it.
        MissionRecord* const next = mission->GetNext();
        if (type != MissionType::STANDING && type != MissionType::HOLDING)
            RemoveAndDelete(mission);
        mission = next;
    }
}

void OpsStaff::DeleteAllUnits()
{
    // Units are scheduled for deletion mission by mission, while the missions and their records
    // remain.
    for (MissionRecord* mission = First(); mission; mission = mission->GetNext())
        mission->DeleteUnits();
    FocusUnitID = 0;
}

void OpsStaff::ReleaseMissionUnits()
{
    // Deletes the unit records directly, without ExtractUnit, so the units themselves are neither
    // stopped nor handed to another mission.
    for (MissionRecord* mission = First(); mission; mission = mission->GetNext())
        mission->units.DeleteAll();
    FocusUnitID = 0;
}

// ---- the side's mission pass ----

MissionRecord* OpsStaff::CursorMission() const { return CursorMissionID != 0 ? Find(CursorMissionID) : First(); }

// A cursor of 0 means the pass begins at the first mission. If mission 7 is last and follows 5,
// moving past 5 stores 7 and answers true; moving past 7 stores 0 and answers false, which ends
// the pass.
bool OpsStaff::MoveCursorPast(const MissionRecord* mission)
{
    const MissionRecord* const next = mission ? mission->GetNext() : nullptr;
    CursorMissionID = next ? next->GetID() : 0;
    return next != nullptr;
}

// Handles one mission per call; true asks the caller to call again. The cursor is the one
// StepMissionChecks uses, so one pass should end before the other begins.
bool OpsStaff::StepMissionPlanning()
{
    MissionRecord* const mission = CursorMission();
    if (mission)
        mission->QueuePlanning();
    return MoveCursorPast(mission);
}

bool OpsStaff::StepMissionChecks()
{
    MissionRecord* const mission = CursorMission();
    // Reached when the list is empty or the cursor names a mission that has since gone. The cursor
    // returns to 0 and the pass ends.
    if (!mission)
        return MoveCursorPast(nullptr);
    const uint16_t type = mission->GetType();
    // The standing missions hold every unit without another mission: a
    // finished flag on them (from a damaged file) is not acted on.
    if (mission->IsFinished() && type != MissionType::STANDING && type != MissionType::HOLDING) {
        mission->ReleaseAllUnits();
        // The cursor has to move on before the deletion, since the next mission is found through
        // this one.
        const bool more = MoveCursorPast(mission);
        RemoveAndDelete(mission);
        return more;
    }
    if (mission->PlanStep()) {
        // The mission has more to do, so the next call returns to it. Storing its id matters when
        // the cursor was 0, which would otherwise mean whichever mission is first by then.
        CursorMissionID = mission->GetID();
        return true;
    }
    return MoveCursorPast(mission);
}

bool OpsStaff::HasAnyUnits() const
{
    for (const MissionRecord* mission = First(); mission; mission = mission->GetNext()) {
        if (mission->FirstUnitID() != 0)
            return true;
    }
    return false;
}

// ---- saved form ----

bool OpsStaff::Save(std::ostream& out) const
{
    // These three ids precede the mission list, and Load reads them in the same order and widths.
    SaveField(out, FocusUnitID);
    SaveField(out, CursorMissionID);
    SaveField(out, NextMissionID);
    return MissionList::Save(out);
}

bool OpsStaff::Load(std::istream& in)
{
    uint16_t focus = 0;
    uint16_t cursor = 0;
    uint16_t next = 0;
    LoadField(in, focus);
    LoadField(in, cursor);
    LoadField(in, next);
    // One test covers all three reads, because a stream that has failed stays failed. The values
    // are still in locals, so this staff is unchanged.
    if (!in)
        return false;
    // Read into a list of its own so that a damaged section leaves this one
    // as it was.
    MissionList loaded(side);
    if (!loaded.Load(in))
        return false;
    // Runs only after the whole section has been read. The standing and holding missions from the
    // constructor go too, so the loaded list is the only source of missions from here on.
    DeleteAll();
    while (MissionRecord* const mission = loaded.First()) {
        // Each mission leaves the temporary list before it enters this one, so it is never linked
        // in both, and the temporary list is empty when it is destroyed.
        loaded.Remove(mission);
        Insert(mission);
    }
    FocusUnitID = focus;
    CursorMissionID = cursor;
    NextMissionID = next;
    return true;
}
