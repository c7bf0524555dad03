// SideManager.cpp: the side list, relation queries, the player's side, the
// sweep over the sides and the side section.
#include "missions/SideManager.h"

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/AllocationCheck.h"
#include "core/FailureCause.h"
#include "core/ResourceText.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/ContactCalls.h"
#include "engagement/EngagementCalls.h"
#include "engagement/SideContacts.h"
#include "engagement/SideContactsList.h"
#include "missions/Doctrine.h"
#include "missions/MissionCalls.h"
#include "missions/MissionsCalls.h"
#include "missions/unit2gam.h"
#include "missions/VictoryManager.h"
#include "units/SideRecords.h"
#include "units/Unit.h"
#include "units/UnitsCalls.h"
#include "world/AreaPolygonList.h"

namespace {

// The answer 0, given for a missing side, matches none of these three values, so such a pair is
// neither hostile, friendly nor neutral.
constexpr uint8_t SIDE_MANAGER_RELATION_HOSTILE = 1;
constexpr uint8_t SIDE_MANAGER_RELATION_FRIENDLY = 2;
constexpr uint8_t RELATION_NEUTRAL = 3;

// The manager the installed side calls answer from.
SideManager* installedManager = nullptr;

// False without a manager. With one, the question goes through RelationOf, which reports a fatal
// error when side a does not exist; InstalledGetRelation answers 0 quietly instead.
bool InstalledAreHostile(uint16_t a, uint16_t b) { return installedManager && installedManager->AreHostile(a, b); }

bool InstalledAreFriendly(uint16_t a, uint16_t b) { return installedManager && installedManager->AreFriendly(a, b); }

Side* InstalledGetSide(uint16_t id) { return installedManager ? installedManager->GetSide(id) : nullptr; }

bool InstalledSideExists(uint16_t id) { return InstalledGetSide(id) != nullptr; }

// The side's doctrine decides; a side that does not exist answers no choice.
int32_t InstalledDoctrineDecision(uint16_t id, const std::vector<DoctrineValue>& factors,
                                  const std::vector<DoctrineValue>& options)
{
    // A missing side still reaches DecideByDoctrine, with a null doctrine, so the no-choice answer
    // is produced in one place.
    const Side* const side = InstalledGetSide(id);
    return DecideByDoctrine(side ? side->GetSideDoctrine() : nullptr, factors, options);
}

const char* InstalledBaseName(uint16_t id)
{
    const Side* const side = InstalledGetSide(id);
    return side ? side->GetBaseName() : nullptr;
}

// The unit calls get this variant, which never answers null; the engagement calls get
// InstalledBaseName, where null tells a missing side or name apart from an empty one.
const char* InstalledBaseNameOrEmpty(uint16_t id)
{
    const char* const text = InstalledBaseName(id);
    return text ? text : "";
}

// Sets only what sideNumber's side holds about the other; the opposite direction is a separate
// relation and needs its own call.
void InstalledSetRelation(uint16_t sideNumber, uint8_t other, uint8_t relation)
{
    if (Side* const side = InstalledGetSide(sideNumber))
        side->SetRelation(other, relation);
}

uint8_t InstalledGetRelation(uint16_t sideNumber, uint8_t other)
{
    const Side* const side = InstalledGetSide(sideNumber);
    return side ? side->GetRelation(other) : 0;
}

}  // namespace

SideManager::SideManager() : sides(std::make_unique<SavedTreeListOf<Side>>())
{
    AllocationCheck(sides.get());
}

SideManager::~SideManager()
{
    // The side calls answer nothing from then on rather than reach a manager
    // that is gone.
    if (installedManager == this)
        installedManager = nullptr;
    // Runs after the installed pointer is cleared, so a side call made while the sides are being
    // deleted finds no manager instead of a half-emptied list.
    sides->DeleteAll();
}

// Null is allowed and leaves no player's side. The current contact picture changes only when the
// new side has a focus unit; without one it stays as it was.
void SideManager::SetPlayerSide(Side* side)
{
    playerSide = side;
    if (!side)
        return;
    const uint16_t focusID = side->GetFocusUnitID();
    if (focusID == 0)
        return;
    const Unit* const unit = gam2arena::FindUnit(focusID);
    // The current picture follows the side entry of the focus unit. A focus id whose unit no
    // longer exists sets it to null.
    gam2arena::SetCurrentSide(unit ? gam2arena::FindSide(unit->sideEntryID) : nullptr);
}

VictoryManager* SideManager::GetSideVictoryManager(uint16_t id) const
{
    const Side* const side = GetSide(id);
    return side ? side->GetVictoryManager() : nullptr;
}

AreaPolygonList* SideManager::GetSideRecord(uint16_t id) const
{
    const Side* const side = GetSide(id);
    return side ? side->GetThreatZones() : nullptr;
}

// Answers how side a regards side b, read from a's own relations; the reverse question may answer
// differently. Side a must exist, otherwise a fatal error is reported.
uint8_t SideManager::RelationOf(uint16_t a, uint16_t b) const
{
    const Side* const side = GetSide(a);
    if (!side) {
        ReportResourceText(TEXT_NO_SIDE, "SideManager", FatalError);
        return 0;
    }
    return side->GetRelation(b);
}

bool SideManager::AreHostile(uint16_t a, uint16_t b) const { return RelationOf(a, b) == SIDE_MANAGER_RELATION_HOSTILE; }

bool SideManager::AreFriendly(uint16_t a, uint16_t b) const { return RelationOf(a, b) == SIDE_MANAGER_RELATION_FRIENDLY; }

bool SideManager::AreNeutral(uint16_t a, uint16_t b) const { return RelationOf(a, b) == RELATION_NEUTRAL; }

// The manager keeps the pointer itself and deletes the side later, in RemoveSide or its
// destructor, so the side must be allocated with new and not deleted by the caller.
void SideManager::AddSide(Side* side)
{
    if (!side)
        return;
    sides->Insert(side);
    // The side's own relations now answer: kept answers no longer hold.
    SideRelations::NoteChange();
    for (Side* other = sides->First(); other; other = other->GetNext()) {
        // The new side is already in the list and must not get a relation to itself. Adding side 3
        // to sides 1 and 2 gives each of them an entry for 3, and gives 3 entries for 1 and 2, all
        // neutral.
        if (other->GetID() == side->GetID())
            continue;
        other->AddRelation(new SideEntry(side->GetID(), RELATION_NEUTRAL));
        side->AddRelation(new SideEntry(other->GetID(), RELATION_NEUTRAL));
    }
}

bool SideManager::RemoveSide(uint16_t id)
{
    Side* const side = GetSide(id);
    if (!side)
        return false;
    // Done first, while GetSide still finds the side and its staff is intact.
    side->ReleaseMissionUnits();
    if (side == cursor) {
        // The sweep would step a deleted side: start it again instead.
        cursor = nullptr;
        updateState = UPDATE_START;
    }
    // The side is unlinked before it is deleted, so the list never holds a dangling pointer.
    sides->Remove(side);
    delete side;
    SideRelations::NoteChange();
    // The player's side becomes the first one left, or null when the list is now empty.
    playerSide = sides->First();
    for (Side* other = sides->First(); other; other = other->GetNext())
        other->RemoveRelation(id);
    return true;
}

// Does one piece of the sweep per call and returns true only on the call that completes it. With
// two sides that each finish in one step, that takes four calls: start, first side, second side,
// then the pictures, which returns true.
bool SideManager::Update(uint16_t step)
{
    switch (updateState) {
    case UPDATE_START:
        cursor = sides->First();
        updateState = cursor ? UPDATE_SIDES : UPDATE_CONTACTS;
        return false;
    case UPDATE_SIDES:
        if (!cursor) {
            updateState = UPDATE_CONTACTS;
            return false;
        }
        // A side that answers false has more to do and is stepped again on the next call; the
        // cursor moves on only when it answers true.
        if (cursor->Step(step)) {
            cursor = cursor->GetNext();
            if (!cursor)
                updateState = UPDATE_CONTACTS;
        }
        return false;
    default:
        // A step of 0 still ends the sweep and resets it, but leaves the contact pictures as they
        // are.
        if (step != 0)
            UpdatePictures();
        cursor = nullptr;
        updateState = UPDATE_START;
        return true;
    }
}

void SideManager::UpdatePictures() const
{
    SideContactsList* const pictures = gam2arena::GetSideList();
    if (!pictures)
        return;
    const SideContacts* const current = gam2arena::GetCurrentSide();
    for (SideContacts* picture = pictures->First(); picture;) {
        // The next picture is fetched before the calls below, so the loop does not depend on this
        // one's link after they have run.
        SideContacts* const next = picture->GetNext();
        // Only the current picture reports its changes, and does so before its contacts are
        // updated.
        if (picture == current)
            picture->ReportChanges(GetPlayerSideID());
        picture->UpdateContacts();
        picture = next;
    }
}

void SideManager::RandomizeStartPositions()
{
    for (Side* side = sides->First(); side; side = side->GetNext())
        side->RandomizeStartPositions();
}

// Load reads these fields back in the same order. The cursor's id is written only in the middle of
// the side sweep, so the section's length depends on the state, and both methods must test the
// same condition.
void SideManager::Save(std::ostream& out) const
{
    sides->Save(out);
    SaveField(out, GetPlayerSideID());
    SaveField(out, updateState);
    if (updateState == UPDATE_SIDES)
        SaveField(out, static_cast<uint16_t>(cursor ? cursor->GetID() : 0));
}

// Compares each side with its direct neighbour, which finds a repeat only where equal ids stand
// next to each other in the list. It also looks for ids this manager already holds, since Load
// adds to the present sides.
bool SideManager::HoldsRepeatedID(const SavedTreeListOf<Side>& read) const
{
    for (const Side* side = read.First(); side; side = side->GetNext()) {
        const Side* const next = side->GetNext();
        if ((next && next->GetID() == side->GetID()) || GetSide(side->GetID()))
            return true;
    }
    return false;
}

std::string SideManager::MissingSideOf(const SavedTreeListOf<Side>& read) const
{
    // A number counts as held when it is not 0 and names a side either just read or already in
    // this manager.
    auto held = [&](uint16_t id) { return id != 0 && (read.Find(id) != nullptr || GetSide(id) != nullptr); };
    for (const Side* side = read.First(); side; side = side->GetNext()) {
        if (side->GetID() == 0)
            return "a side has the number 0, which names no side";
        const VictoryManager* const manager = side->GetVictoryManager();
        if (manager != nullptr && !held(manager->GetSideID()))
            return "the victory conditions of side " + std::to_string(side->GetID()) + " are kept for side "
                   + std::to_string(manager->GetSideID()) + ", which does not exist";
    }
    // An empty text means that nothing is missing; Load takes any other text as the cause of
    // failure.
    return "";
}

// Reads everything into a local list first, and touches the manager's own sides, player and sweep
// only after every check has passed. On failure the manager is unchanged, the stream is marked
// failed and the sides read so far are deleted.
bool SideManager::Load(std::istream& in)
{
    SavedTreeListOf<Side> read;
    uint16_t playerID = 0;
    uint16_t state = 0;
    uint16_t cursorID = 0;
    bool good = read.Load(in) && !HoldsRepeatedID(read);
    if (good) {
        const std::string missing = MissingSideOf(read);
        if (!missing.empty()) {
            NoteFailureCause("SideManager::Load: " + missing);
            good = false;
        }
    }
    // The checks stop at the first failure, so no later field is read from a stream already out of
    // step. A state beyond UPDATE_CONTACTS is refused.
    good = good && LoadField(in, playerID) && LoadField(in, state) && state <= UPDATE_CONTACTS;
    if (good && state == UPDATE_SIDES)
        good = static_cast<bool>(LoadField(in, cursorID));
    if (!good) {
        in.setstate(std::ios::failbit);
        read.DeleteAll();
        return false;
    }
    // Each side leaves the local list before it enters the manager's, so it is never linked in
    // both; the loop ends when the local list is empty.
    while (Side* side = read.First()) {
        read.Remove(side);
        sides->Insert(side);
    }
    SideRelations::NoteChange();
    // Set directly rather than through SetPlayerSide, so loading does not change the current
    // picture here. An id that names no side leaves the player's side null.
    playerSide = playerID != 0 ? GetSide(playerID) : nullptr;
    updateState = state;
    cursor = state == UPDATE_SIDES ? GetSide(cursorID) : nullptr;
    if (state == UPDATE_SIDES && !cursor)
        updateState = UPDATE_START;   // a cursor naming no side starts the sweep again
    return true;
}

// Passing null uninstalls: the entries set here go back to null. The manager is not owned and has
// to outlive its use, though its destructor withdraws it if it is still the installed one.
void InstallSideManagerCalls(SideManager* manager)
{
    installedManager = manager;
    const bool on = manager != nullptr;

    // The whole table is fetched, changed and put back, so that entries installed by others
    // survive; setting a fresh table would wipe them.
    UnitsCalls units = UnitsCallsSeam().Get();
    units.areHostile = on ? &InstalledAreHostile : nullptr;
    units.doctrineDecision = on ? &InstalledDoctrineDecision : nullptr;

    units.areFriendly = on ? &InstalledAreFriendly : nullptr;
    units.getBaseName = on ? &InstalledBaseNameOrEmpty : nullptr;

    units.sideExists = on ? &InstalledSideExists : nullptr;
    UnitsCallsSeam().Set(units);

    EngagementCalls contacts = EngagementCallsSeam().Get();
    contacts.setRelation = on ? &InstalledSetRelation : nullptr;
    contacts.getRelation = on ? &InstalledGetRelation : nullptr;
    contacts.getBaseName = on ? &InstalledBaseName : nullptr;
    EngagementCallsSeam().Set(contacts);
    // Relation answers kept so far came from the former manager, or from none, and must be asked
    // for again.
    SideRelations::NoteChange();
}

// Null before a manager is installed, after null is installed, and once the installed manager has
// been destroyed.
SideManager* InstalledSideManager()
{
    return installedManager;
}
