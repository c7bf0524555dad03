// MissionEdit.cpp: a mission's side of the mission edit: the edit copies of
// its units, aircraft references and settings, the lists the editor reads
// and writes, deletion in the editor, and the commit or cancel steps the ops
// staff runs in order (OpsStaffEdit.cpp).
#include <cstring>
#include <string>
#include <vector>

#include "core/Chain.h"
#include "core/CommandMessage.h"
#include "core/ErrorReport.h"
#include "core/ResourceText.h"
#include "core/StringNode.h"
#include "core/gam2arena.h"
#include "missions/MissionAircraftCalls.h"
#include "missions/MissionRecord.h"
#include "missions/unit2gam.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "units/ui2game.h"
#include "world/Game2UI2.h"

namespace {

// Message class of the editor's notice to the player.
constexpr uint16_t EDIT_MESSAGE_CLASS = 0x20;
// Put before the name of a mission whose start is delayed in the mission list.
constexpr const char* DELAYED_MARK = "[D]";

// Units the editor shows by their own name alone.
bool IsNamedAlone(char letter) { return letter == 'G' || letter == 'g' || letter == 'A' || letter == 'B' || letter == 'F'; }

// Whether the unit exists and is of the player's current side.
bool IsOfCurrentSide(uint16_t unitID)
{
    const Unit* const unit = gam2arena::FindUnit(unitID);
    // An id with no unit behind it counts as not of the side, so stale ids drop out instead of
    // being dereferenced.
    return unit && unit->GetSideID() == Game2UI2::GetCurrentSideID();
}

// A reference the player may move: not released, held by a unit of the
// current side.
bool IsOwnReference(const PlaneRecRef& reference)
{
    // A released reference fails this test, so aircraft already handed over are neither listed nor
    // copied out a second time.
    return !reference.released && IsOfCurrentSide(reference.holderID);
}

// Copies every reference of `from` into `to`, keys kept.
void CopyReferences(const PlaneRecRefList& from, PlaneRecRefList& to)
{
    // The target is not emptied first. Callers check that it is empty, or the kept keys would
    // appear twice.
    for (const PlaneRecRef* reference = from.First(); reference; reference = reference->GetNext())
        to.Insert(new PlaneRecRef(*reference));
}

// The editor's line of one unit.
std::string UnitLine(const Unit& unit)
{
    if (IsNamedAlone(unit.GetTypeLetter()))
        return unit.GetName().Text();
    return std::string(unit.GetClassName().Text()) + " " + unit.GetName().Text();
}

} // namespace

// Takes the snapshot that CancelEdit restores from (name and points) and builds the working copies
// that the commit steps read. Units are rebuilt on each call, while aircraft copies already
// present are kept.
void MissionRecord::BeginEdit()
{
    deletedMark = 0;
    editUnits.DeleteAll();
    if (name)
        editName = name;
    else
        editName.reset();
    const IDList* const points = PointList();
    // Stays null for a mission without a point list, and CancelEdit then leaves the points alone.
    editPoints.reset(points != nullptr ? ::CopyIDList(points) : nullptr);

    auto* const settings = new MissionNameRecord;
    settings->settingCode = settingCode;
    settings->flagBits = missionFlags & MissionFlag::SETTING_BITS;
    for (int i = 0; i < 4; ++i) {
        // Three groups of four are laid end to end: settingGroup2[1] lands at index 5 and
        // settingGroup3[3] at index 11, the last one.
        settings->settingValues[i] = settingGroup1[i];
        settings->settingValues[4 + i] = settingGroup2[i];
        settings->settingValues[8 + i] = settingGroup3[i];
    }
    delete editSettings;
    editSettings = settings;

    // Units that follow a leader go with it and are not offered.
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext()) {
        if (record->leaderID == 0)
            editUnits.Insert(new MissionUnitRec(record->GetUnitID()));
    }
    // Filled only when empty, so aircraft changes already made in the copies are not overwritten
    // or doubled.
    if (!editPlaneRefs.First())
        CopyReferences(planeRefs, editPlaneRefs);
}

StringNode* MissionRecord::ListEntry() const
{
    // The mark is joined to the name without a space, and a mission without a name still gets an
    // entry, found by its id.
    std::string text = (missionFlags & MissionFlag::DELAYED_START) ? DELAYED_MARK : "";
    text += name ? name : "";
    return new StringNode(text.c_str(), GetID());
}

// Listing also changes state: each unit sent out becomes EDIT_OFFERED and is skipped by the next
// call. SetEditUnits turns the ones that come back to EDIT_ASSIGNED; those that do not come back
// stay offered, which ReleaseEditUnits reads as "let go".
CommandMessage* MissionRecord::ListEditUnits()
{
    if (deletedMark)
        return nullptr;
    auto* const entries = new Chain<StringNode>;
    for (MissionUnitRec* record = editUnits.First(); record; record = record->GetNext()) {
        const Unit* const unit = gam2arena::FindUnit(record->GetUnitID());
        if (!unit || unit->GetSideID() != Game2UI2::GetCurrentSideID() || record->state == EDIT_OFFERED)
            continue;
        record->state = EDIT_OFFERED;
        entries->Append(new StringNode(UnitLine(*unit).c_str(), record->GetUnitID()));
    }
    // One line stands for all the aircraft, so the loop stops at the first reference the player
    // may move. Its value 0 keeps it from being taken for a unit when the list returns.
    for (const PlaneRecRef* reference = editPlaneRefs.First(); reference; reference = reference->GetNext()) {
        if (IsOwnReference(*reference)) {
            const std::string line = ResourceString(AIRCRAFT_LINE_TEXT) + std::to_string(CountAircraft()) +
                                     ResourceString(AIRCRAFT_LINE_END_TEXT);
            entries->Append(new StringNode(line.c_str(), 0));
            break;
        }
    }
    auto* const message = new CommandMessage(0, 0, 0, 0, nullptr, nullptr);
    message->AddTextList(entries);
    return message;
}

// Takes over the message and deletes it, even when it carries no list. Units the list does not
// name keep their present state.
void MissionRecord::SetEditUnits(CommandMessage* message)
{
    if (!message)
        return;
    message->FirstArgument();
    if (const Chain<StringNode>* const entries = message->GetNextTextList()) {
        for (const StringNode* entry = entries->First(); entry; entry = entry->GetNext()) {
            // Unit ids are 16 bits; the aircraft line (0) and anything else
            // name no unit.
            const intptr_t id = entry->GetValue();
            // The range is checked before the cast, since 0x10005 would otherwise be cut to 5 and
            // name another unit.
            if (id <= 0 || id > 0xFFFF)
                continue;
            const auto unitID = static_cast<uint16_t>(id);
            // A unit without an edit copy is new to this mission. It only gets a copy here;
            // CommitEditUnits fetches the real record from the standing mission.
            if (MissionUnitRec* const record = editUnits.Find(unitID))
                record->state = EDIT_ASSIGNED;
            else
                editUnits.Insert(new MissionUnitRec(unitID));
        }
    }
    delete message;
}

// Gives null when the mission has no references at all, but an empty list when it has some and
// none is the player's to move. The caller owns the result.
PlaneRecRefList* MissionRecord::CopyOwnAircraft()
{
    if (!editPlaneRefs.First())
        CopyReferences(planeRefs, editPlaneRefs);
    if (!editPlaneRefs.First())
        return nullptr;
    // Compressed before copying, so that the copies carry the keys the edit list holds from now
    // on; MergeAircraftList finds its entries by those keys.
    CompressReferences(editPlaneRefs);
    auto* const copies = new PlaneRecRefList;
    for (const PlaneRecRef* reference = editPlaneRefs.First(); reference; reference = reference->GetNext()) {
        if (IsOwnReference(*reference))
            copies->Insert(new PlaneRecRef(*reference));
    }
    return copies;
}

void MissionRecord::ApplyAircraftList(PlaneRecRefList* list, PlaneRecRefList* standingCopy)
{
    MergeAircraftList(list, standingCopy, false);
}

void MissionRecord::ApplyAircraftListChecked(PlaneRecRefList* list, PlaneRecRefList* standingCopy)
{
    // New references and releases count as a change. A list that only alters the count or loadout
    // of known references returns false and brings the report.
    if (!MergeAircraftList(list, standingCopy, true)) {
        const std::string text =
            ResourceString(NOTHING_GIVEN_TEXT) + (name ? name : "") + ResourceString(NOTHING_GIVEN_END_TEXT);
        ui2game::PostStaffReport(0, 0, text.c_str(), EDIT_MESSAGE_CLASS, ' ');
    }
}

// Consumes the list: each reference is either deleted or moved into the standing mission's copy,
// so the caller must not touch it afterwards. With checked false, released aircraft are also set
// to HELD and their mission events removed at once.
bool MissionRecord::MergeAircraftList(PlaneRecRefList* list, PlaneRecRefList* standingCopy, bool checked)
{
    if (!list || !standingCopy) {
        delete list;
        return true;   // nothing asked of the player
    }
    if (!editPlaneRefs.First())
        CopyReferences(planeRefs, editPlaneRefs);
    bool changed = false;
    while (PlaneRecRef* const reference = list->First()) {
        // Unlinked before anything else, because the reference may get a new key and enter another
        // chain below. This also moves the loop on.
        list->Remove(reference);
        PlaneRecRef* const own = editPlaneRefs.Find(reference->GetKey());
        if (!own) {
            auto* const copy = new PlaneRecRef(*reference);
            // The key came from another list, so the copy gets one that is free in this one.
            copy->SetKey(editPlaneRefs.NewKey());
            editPlaneRefs.Insert(copy);
            changed = true;
        } else {
            own->count = reference->count;
            own->loadoutID = reference->loadoutID;
            // The mark is only ever set here, so a later list without it does not take a release
            // back.
            if (reference->released) {
                own->released = 1;
                changed = true;
            }
        }
        if (!reference->released) {
            delete reference;
            continue;
        }
        // The released aircraft go to the standing mission's copy.
        reference->SetKey(standingCopy->NewKey());
        // Cleared because the aircraft are available again in the standing copy; IsOwnReference
        // would pass over them otherwise.
        reference->released = 0;
        if (!checked) {
            reference->refState = PlaneRecRef::HELD;
            unit2gam::RemoveMissionEvents(reference->holderID, reference->recordID);
        }
        standingCopy->Insert(reference);
    }
    delete list;
    CompressReferences(editPlaneRefs);
    return changed;
}

// Deletes only in the edit copies: the units turn offered here and assigned in the standing
// mission's copy, and the real records move later in ReleaseEditUnits. The standing mission itself
// cannot be deleted this way.
void MissionRecord::DeleteInEdit(MissionRecord* standing)
{
    if (!standing || standing == this)
        return;
    deletedMark = 1;
    for (MissionUnitRec* record = editUnits.First(); record; record = record->GetNext()) {
        if (record->state != EDIT_ASSIGNED)
            continue;
        record->state = EDIT_OFFERED;
        // An entry the standing copy already has is reused, so that a unit does not appear there
        // twice.
        if (MissionUnitRec* const held = standing->editUnits.Find(record->GetUnitID())) {
            held->state = EDIT_ASSIGNED;
        } else {
            auto* const copy = new MissionUnitRec(*record);
            copy->state = EDIT_ASSIGNED;
            standing->editUnits.Insert(copy);
        }
    }
    // Every reference the player owns is marked released, which makes the merge pass all of them
    // to the standing mission's copy. The merge also frees the list.
    if (PlaneRecRefList* const own = CopyOwnAircraft()) {
        for (PlaneRecRef* reference = own->First(); reference; reference = reference->GetNext())
            reference->released = 1;
        ApplyAircraftList(own, standing->GetEditReferences());
    }
}

// The caller frees the result with delete[]. It is never null: without a saved name it is an empty
// string.
char* MissionRecord::CopySavedName() const
{
    const char* const source = savedName ? savedName : "";
    const size_t length = std::strlen(source);
    char* const copy = new char[length + 1];
    std::memcpy(copy, source, length + 1);
    return copy;
}

void MissionRecord::ClearEditReferences() { editPlaneRefs.DeleteAll(); }

// Name and points were changed on the mission itself during the edit and are put back here. Units
// are only copies and are dropped. The aircraft copies are left for ClearEditReferences.
void MissionRecord::CancelEdit()
{
    editUnits.DeleteAll();
    deletedMark = 0;
    DropEditSettings();
    if (editName)
        SetName(editName->c_str());
    editName.reset();
    if (IDList* const points = PointList(); points != nullptr && editPoints) {
        // Both differences are worked out before either is applied, since applying one changes the
        // list being compared. With points 1 and 2 in the snapshot and 2 and 3 now, 3 is removed
        // and 1 is added back.
        IDList added;
        IDList removed;
        for (const IDNode* node = points->First(); node != nullptr; node = node->GetNext())
            if (editPoints->Find(node->GetKey()) == nullptr)
                added.Insert(new IDNode(node->GetKey()));
        for (const IDNode* node = editPoints->First(); node != nullptr; node = node->GetNext())
            if (points->Find(node->GetKey()) == nullptr)
                removed.Insert(new IDNode(node->GetKey()));
        // Each only when it has points: an empty list tells the player there
        // was nothing to add or remove.
        if (added.First() != nullptr)
            RemovePoints(&added);
        if (removed.First() != nullptr)
            AddPoints(&removed);
    }
    editPoints.reset();
}

// Drops the snapshot without restoring it, so the edited name and points stand and a later
// CancelEdit can no longer undo them.
void MissionRecord::DropEditName()
{
    editName.reset();
    editPoints.reset();
}

// Pools this mission's aircraft in the standing mission. This has to come before
// TakeEditedAircraft, which looks for every edited reference there.
void MissionRecord::ReturnAircraftToStanding(MissionRecord* standing)
{
    if (!standing || standing == this || !editPlaneRefs.First())
        return;
    missionFlags &= ~MissionFlag::AIRCRAFT_WAIT;
    while (PlaneRecRef* const reference = planeRefs.First()) {
        planeRefs.Remove(reference);
        // Keys are unique only within one list, so each reference gets a new one before it joins
        // the other.
        reference->SetKey(standing->planeRefs.NewKey());
        standing->planeRefs.Insert(reference);
    }
}

void MissionRecord::TakeEditedAircraft(MissionRecord* standing)
{
    if (!standing || standing == this)
        return;
    bool committed = false;
    while (PlaneRecRef* const edit = editPlaneRefs.First()) {
        editPlaneRefs.Remove(edit);
        // Released or empty entries are not looked up, so their aircraft simply stay with the
        // standing mission.
        PlaneRecRef* const held = edit->released || edit->count == 0
                                      ? nullptr
                                      : standing->FindReference(edit->holderID, edit->recordID);
        // Split gives none when the standing mission holds fewer aircraft.
        if (PlaneRecRef* const taken = held ? held->Split(*edit) : nullptr) {
            taken->SetKey(planeRefs.NewKey());
            planeRefs.Insert(taken);
            CommitReference(taken);
            committed = true;
        }
        delete edit;
    }
    // Called once after the whole list, and not at all when no reference could be taken.
    if (committed)
        OnAircraftCommitted();
}

void MissionRecord::ReleaseEditUnits(MissionRecord* standing)
{
    if (!standing || standing == this)
        return;
    // Moving a group takes its members along: decide first, then move.
    std::vector<uint16_t> leaving;
    for (const MissionUnitRec* record = units.First(); record; record = record->GetNext()) {
        const MissionUnitRec* const edit = editUnits.Find(record->GetUnitID());
        // A deleted mission lets go of every unit that has an edit copy, otherwise only of those
        // still offered. Followers normally have no copy and leave with their leader below.
        if (edit && (deletedMark || edit->state == EDIT_OFFERED))
            leaving.push_back(record->GetUnitID());
    }
    for (const uint16_t unitID : leaving) {
        // The edit copy goes too, or CommitEditUnits would see the unit as missing from the
        // mission and fetch it back.
        if (MissionUnitRec* const edit = editUnits.Find(unitID)) {
            editUnits.Remove(edit);
            delete edit;
        }
        MissionUnitRec* const record = ExtractUnit(unitID);
        // The record may be gone already, taken along when an earlier unit's group was moved.
        if (!record)
            continue;
        // Read before the record is handed over, as it belongs to the other mission after that.
        const bool formation = record->isFormation != 0;
        standing->AdoptUnit(record);
        if (formation)
            MoveGroupMembers(unitID, standing);
    }
    MissionUnitRec* next = nullptr;
    for (MissionUnitRec* edit = editUnits.First(); edit; edit = next) {
        next = edit->GetNext();
        // What is still offered here has no record in this mission. It must go, because
        // CommitEditUnits treats an offered entry as a fatal error.
        if (edit->state == EDIT_OFFERED) {
            editUnits.Remove(edit);
            delete edit;
        }
    }
}

// Runs after ReleaseEditUnits, since joining units are taken out of the standing mission and must
// have arrived there first. A unit not found there is skipped.
void MissionRecord::CommitEditUnits(MissionRecord* standing)
{
    std::vector<uint16_t> joining;
    for (const MissionUnitRec* edit = editUnits.First(); edit; edit = edit->GetNext()) {
        if (edit->state == EDIT_OFFERED) {
            FatalError(ResourceString(EDIT_STATE_TEXT).c_str());
            continue;
        }
        // Units the mission already holds are left as they are, so an edit that keeps them does
        // not disturb their state.
        if (!units.Find(edit->GetUnitID()))
            joining.push_back(edit->GetUnitID());
    }
    editUnits.DeleteAll();
    bool joined = false;
    for (const uint16_t unitID : joining) {
        // The standing mission would be taking units from itself, so for it, as for a null one,
        // nothing joins.
        MissionUnitRec* const record = standing && standing != this ? standing->ExtractUnit(unitID) : nullptr;
        if (!record)
            continue;
        const bool formation = record->isFormation != 0;
        if (GetID() == STANDING_MISSION2_ID)   // the holding mission does not restart its units
            AdoptUnitQuietly(record);
        else
            AdoptUnit(record);
        if (formation)
            standing->MoveGroupMembers(unitID, this);
        joined = true;
    }
    if (joined)
        OnUnitsChanged();
    // Settings are applied after the units have joined, and a deleted mission keeps its old ones.
    if (!deletedMark && editSettings)
        ApplySettings(*editSettings);
    DropEditSettings();
}

void MissionRecord::FinishEditAircraft()
{
    editPlaneRefs.DeleteAll();
    CompressReferences(planeRefs);
    PlaneRecRef* next = nullptr;
    for (PlaneRecRef* reference = planeRefs.First(); reference; reference = next) {
        // Fetched first, because the current reference may be deleted below.
        next = reference->GetNext();
        if (reference->count == 0) {
            planeRefs.Remove(reference);
            delete reference;
            continue;
        }
        if (PlaneRec* const record = FindAircraftRecord(reference->holderID, reference->recordID)) {
            // The record is pointed at this mission only when it names another, while the ready
            // state is set from the reference's loadout each time.
            if (record->missionID != GetID())
                record->SetMissionID(GetID(), false);
            record->SetReadyState(reference->loadoutID, false, PlaneRec::READY_VALUE);
        }
    }
}
