// ViewerRecordLists.cpp: the database viewer's record lists.
#include "windows/ViewerRecordLists.h"

#include <memory>

#include "annex/AnnexTables.h"
#include "annex/PlatformList.h"
#include "annex/TempAnnex.h"
#include "bridge/MapObjects.h"
#include "core/gam2arena.h"
#include "engagement/SideContacts.h"
#include "units/Unit.h"
#include "windows/DatabaseReport.h"

namespace viewer_record_lists {

// Appends at the tail, so a list keeps the order in which its entries were found. The value
// travels with the text as the ID by which the entry's record can be looked up again.
void AddEntry(Chain<StringNode>& list, const char* text, uint16_t value, size_t size)
{
    list.Append(new StringNode(text, value, size));
}

// Formats the two names into a local buffer that is gone when this returns, then hands it to
// AddEntry with the same size constant, so the buffer and the entry agree on the room for a joined
// name.
void AddJoinedName(Chain<StringNode>& list, const NameString& first, const NameString& second,
                   uint16_t value)
{
    char text[VIEWER_JOINED_TEXT_SIZE];
    ReportStream(text, sizeof text).JoinedName(first, second);
    AddEntry(list, text, value, VIEWER_JOINED_TEXT_SIZE);
}

// What the per-kind lists need of a kind: its unit type letter, its whole
// platform list, and the entry of a class found in its scenario table.
struct KnownKind {
    // Compared with the unit's GetTypeLetter in AddKnownUnit; a unit with another letter adds
    // nothing.
    char letter;
    // Used by ListKnown only when it is given neither a unit nor a selection.
    void (*copyAll)(Chain<StringNode>& out);
    // Answers false, with the list unchanged, when the scenario table has no such class.
    bool (*addClass)(Chain<StringNode>& list, uint16_t recordID);
};

// Looks in the scenario table only, whatever gRecordFromFiles says. The wrappers below name T
// outright, which turns off deduction for the table argument and lets it convert to the const
// pointer.
template <class T>
bool AddJoinedClass(Chain<StringNode>& list, const AnnexTable<T>* table, uint16_t recordID)
{
    const T* const record = FindScenarioRecord(table, recordID);
    if (record == nullptr)
        return false;
    AddJoinedName(list, record->className, record->secondName, recordID);
    return true;
}

// Facilities have a single name rather than a class name and a second name, so they cannot go
// through AddJoinedClass. The entry still gets the joined text size, like those of the other
// kinds.
bool AddFacilityClass(Chain<StringNode>& list, uint16_t recordID)
{
    const FacilityAnnex* const record = FindScenarioRecord(
        static_cast<const AnnexTable<FacilityAnnex>*>(Annex::Tables().Facilities()), recordID);
    if (record == nullptr)
        return false;
    AddEntry(list, record->name.Text(), recordID, VIEWER_JOINED_TEXT_SIZE);
    return true;
}

bool AddPlaneClass(Chain<StringNode>& list, uint16_t id)
{
    return AddJoinedClass<PlaneAnnex>(list, Annex::Tables().Planes(), id);
}
bool AddSubClass(Chain<StringNode>& list, uint16_t id)
{
    return AddJoinedClass<SubAnnex>(list, Annex::Tables().Subs(), id);
}
bool AddShipClass(Chain<StringNode>& list, uint16_t id)
{
    return AddJoinedClass<ShipAnnex>(list, Annex::Tables().Ships(), id);
}
bool AddWeaponClass(Chain<StringNode>& list, uint16_t id)
{
    return AddJoinedClass<WeaponAnnex>(list, Annex::Tables().Weapons(), id);
}

// A unit counts when it is of the player's own view or the current side
// holds a contact on it; with no current side only the first test remains.
void AddKnownUnit(Chain<StringNode>& list, const KnownKind& kind, const SideContacts* side,
                  uint16_t unitID)
{
    // The player's own view is asked first, and the null test must stand before GetContact because
    // ListKnown passes on whatever GetCurrentSide returned.
    const bool known = game2ui_calls::IsContactOfPlayer(unitID)
                       || (side != nullptr && side->GetContact(unitID) != nullptr);
    if (!known)
        return;
    const Unit* const unit = gam2arena::FindUnit(unitID);
    // A known ID may have no unit behind it, hence the null test. The result of addClass is
    // dropped: a class missing from the scenario table is simply left out of the list.
    if (unit != nullptr && unit->GetTypeLetter() == kind.letter)
        kind.addClass(list, unit->GetAnnexID());
}

// With neither a unit nor a selection the whole platform list of the kind is given; otherwise only
// classes of known units. The unit goes first, then the selection in its own order, without a
// check for repeats: unit 5 with a selection of 5 and 7 calls AddKnownUnit for 5, 5 and 7. The
// caller receives the list and is never given null.
Chain<StringNode>* ListKnown(const KnownKind& kind, uint16_t unitID, const IDList* selection)
{
    const SideContacts* const side = gam2arena::GetCurrentSide();
    auto list = std::make_unique<Chain<StringNode>>();
    // Only a null selection counts as none. Unit 0 with a selection that exists but is empty
    // passes this test and ends with an empty list, not the whole one.
    if (unitID == 0 && selection == nullptr) {
        kind.copyAll(*list);
        return list.release();
    }
    if (unitID != 0)
        AddKnownUnit(*list, kind, side, unitID);
    if (selection != nullptr)
        for (const IDNode* id = selection->First(); id != nullptr; id = id->GetNext())
            AddKnownUnit(*list, kind, side, id->GetKey());
    return list.release();
}

// The select routine reports through a pointer reference that starts null. If it leaves it null,
// an empty list stands in, so callers need no null test.
Chain<StringNode>* WithSensors(bool (*select)(const IDList&, Chain<StringNode>*&),
                               const IDList& sensors)
{
    Chain<StringNode>* list = nullptr;
    select(sensors, list);
    return list != nullptr ? list : new Chain<StringNode>();
}

// The sensors or mounts of an ID-value list, by name from `table`.
template <class List, class T>
void AddNamedComponents(Chain<StringNode>& out, const List& ids, const AnnexTable<T>* table)
{
    if (table == nullptr)
        return;
    // IDs without a record in the table are skipped. The node type is left to auto because the
    // lists passed in may have different node types; only GetKey and GetNext are needed.
    for (const auto* id = ids.First(); id != nullptr; id = id->GetNext())
        if (const T* const record = table->Find(id->GetKey()))
            AddEntry(out, record->name.Text(), id->GetKey(), VIEWER_NAME_TEXT_SIZE);
}

// The table of the set that gRecordFromFiles names.
template <class T>
const AnnexTable<T>* RecordSet(const AnnexTable<T>* scenario, const AnnexTable<T>* viewer)
{
    // There is no falling back to the other table: the one chosen is returned even if it is null,
    // which AddNamedComponents accepts.
    return gRecordFromFiles ? viewer : scenario;
}

const AnnexTable<SensorAnnex>* SensorSet()
{
    return RecordSet<SensorAnnex>(Annex::Tables().Sensors(), TempAnnexSensor());
}
const AnnexTable<MountAnnex>* MountSet()
{
    return RecordSet<MountAnnex>(Annex::Tables().Mounts(), TempAnnexMount());
}

// The scenario table goes first and the viewer's second. Both have the same type, so the compiler
// would not notice a swap.
template <class T>
const T* FindInSet(const AnnexTable<T>* scenario, const AnnexTable<T>* viewer, uint16_t id)
{
    return FindInRecordSet<T>(scenario, viewer, id);
}

// This and the three lookups below can give null, so each caller tests the record before reading
// its lists.
const FacilityAnnex* SetFacility(uint16_t id)
{
    return FindInSet<FacilityAnnex>(Annex::Tables().Facilities(), TempAnnexFacility(), id);
}
const PlaneAnnex* SetPlane(uint16_t id)
{
    return FindInSet<PlaneAnnex>(Annex::Tables().Planes(), TempAnnexPlane(), id);
}
const SubAnnex* SetSub(uint16_t id)
{
    return FindInSet<SubAnnex>(Annex::Tables().Subs(), TempAnnexSub(), id);
}
const ShipAnnex* SetShip(uint16_t id)
{
    return FindInSet<ShipAnnex>(Annex::Tables().Ships(), TempAnnexShip(), id);
}

}  // namespace viewer_record_lists

Chain<StringNode>* ListFacilityEntries(const IDList& sensors)
{
    return viewer_record_lists::WithSensors(Annex::FacilitiesWithSensors, sensors);
}
Chain<StringNode>* ListPlaneEntries(const IDList& sensors)
{
    return viewer_record_lists::WithSensors(Annex::PlanesWithSensors, sensors);
}
Chain<StringNode>* ListSubEntries(const IDList& sensors)
{
    return viewer_record_lists::WithSensors(Annex::SubsWithSensors, sensors);
}
Chain<StringNode>* ListShipEntries(const IDList& sensors)
{
    return viewer_record_lists::WithSensors(Annex::ShipsWithSensors, sensors);
}

Chain<StringNode>* ListKnownPlanes(uint16_t unitID, const IDList* selection)
{
    return viewer_record_lists::ListKnown({'P', Annex::GetPlaneButtonList, viewer_record_lists::AddPlaneClass}, unitID, selection);
}
// Submarines have the letter U, since S stands for ships.
Chain<StringNode>* ListKnownSubs(uint16_t unitID, const IDList* selection)
{
    return viewer_record_lists::ListKnown({'U', Annex::GetSubButtonList, viewer_record_lists::AddSubClass}, unitID, selection);
}
Chain<StringNode>* ListKnownFacilities(uint16_t unitID, const IDList* selection)
{
    return viewer_record_lists::ListKnown({'F', Annex::GetFacilityButtonList, viewer_record_lists::AddFacilityClass}, unitID, selection);
}
// Matches units that are themselves of letter W. A selected ship adds nothing here, whatever it
// carries; ListMountWeapons follows what a mount or loadout holds.
Chain<StringNode>* ListKnownWeapons(uint16_t unitID, const IDList* selection)
{
    return viewer_record_lists::ListKnown({'W', Annex::GetWeaponButtonList, viewer_record_lists::AddWeaponClass}, unitID, selection);
}
Chain<StringNode>* ListKnownShips(uint16_t unitID, const IDList* selection)
{
    return viewer_record_lists::ListKnown({'S', Annex::GetShipButtonList, viewer_record_lists::AddShipClass}, unitID, selection);
}

// Takes a class record ID, not a unit ID. An unknown letter or a missing record gives an empty
// list, never null.
Chain<StringNode>* ListPlatformSensors(uint16_t recordID, char typeLetter)
{
    auto list = std::make_unique<Chain<StringNode>>();
    const AnnexTable<SensorAnnex>* const sensors = viewer_record_lists::SensorSet();
    switch (typeLetter) {
    case 'F':
        if (const FacilityAnnex* const record = viewer_record_lists::SetFacility(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->sensors, sensors);
        break;
    case 'P':
        if (const PlaneAnnex* const record = viewer_record_lists::SetPlane(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->sensorIDs, sensors);
        break;
    case 'U':
        if (const SubAnnex* const record = viewer_record_lists::SetSub(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->sensors, sensors);
        break;
    case 'S':
        if (const ShipAnnex* const record = viewer_record_lists::SetShip(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->sensors, sensors);
        break;
    default:
        break;
    }
    return list.release();
}

Chain<StringNode>* ListPlatformMounts(uint16_t recordID, char typeLetter)
{
    auto list = std::make_unique<Chain<StringNode>>();
    const AnnexTable<MountAnnex>* const mounts = viewer_record_lists::MountSet();
    switch (typeLetter) {
    case 'F':
        if (const FacilityAnnex* const record = viewer_record_lists::SetFacility(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->mounts, mounts);
        break;
    // Planes list loadouts where the other kinds list mounts, so the names must come from the
    // loadout table. The entry values are then loadout IDs, and ListMountWeapons needs the letter
    // P to read them as such.
    case 'P':
        if (const PlaneAnnex* const record = viewer_record_lists::SetPlane(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->loadouts,
                                                    viewer_record_lists::RecordSet<LoadoutAnnex>(Annex::Tables().Loadouts(), TempAnnexLoadout()));
        break;
    case 'U':
        if (const SubAnnex* const record = viewer_record_lists::SetSub(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->mounts, mounts);
        break;
    case 'S':
        if (const ShipAnnex* const record = viewer_record_lists::SetShip(recordID))
            viewer_record_lists::AddNamedComponents(*list, record->mounts, mounts);
        break;
    default:
        break;
    }
    return list.release();
}

// Goes from the mount or loadout to its weapon records, and from each of those to the weapon. If
// loadout 12 holds weapon record 40, whose weaponID is 7, the entry shows the names of weapon 7
// and carries the value 7, not 40.
Chain<StringNode>* ListMountWeapons(uint16_t recordID, char typeLetter)
{
    auto list = std::make_unique<Chain<StringNode>>();
    const IDList* weaponRecIDs = nullptr;
    // Only P selects the loadout table; every other letter is taken as a mount, unlike the
    // switches above, where an unknown letter finds nothing.
    if (typeLetter == 'P') {
        if (const LoadoutAnnex* const loadout = viewer_record_lists::FindInSet<LoadoutAnnex>(
                Annex::Tables().Loadouts(), TempAnnexLoadout(), recordID))
            weaponRecIDs = &loadout->weaponRecIDs;
    } else if (const MountAnnex* const mount = viewer_record_lists::FindInSet<MountAnnex>(
                   Annex::Tables().Mounts(), TempAnnexMount(), recordID)) {
        // Points into the mount's record rather than at a copy, so the record has to stay in place
        // until the loop below is done.
        weaponRecIDs = &mount->weaponRecIDs;
    }
    // Still null when the mount or loadout was not found; the caller then gets an empty list.
    if (weaponRecIDs == nullptr)
        return list.release();
    for (const IDNode* id = weaponRecIDs->First(); id != nullptr; id = id->GetNext()) {
        const WeaponRec* const entry = viewer_record_lists::FindInSet<WeaponRec>(
            Annex::Tables().WeaponRecs(), TempAnnexWeapRec(), id->GetKey());
        // A weapon record that cannot be found is passed over and the rest are still listed; the
        // same holds for a missing weapon below.
        if (entry == nullptr)
            continue;
        const WeaponAnnex* const weapon = viewer_record_lists::FindInSet<WeaponAnnex>(
            Annex::Tables().Weapons(), TempAnnexWeapon(), entry->weaponID);
        if (weapon != nullptr)
            viewer_record_lists::AddJoinedName(*list, weapon->className, weapon->secondName, entry->weaponID);
    }
    return list.release();
}
