// LaunchListBuild.cpp: collecting the launchable aircraft records.
#include "engagement/LaunchListBuild.h"

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "core/IDList.h"
#include "core/gam2arena.h"
#include "engagement/LaunchWindowCalls.h"
#include "engagement/ui2game.h"
#include "units/Group.h"
#include "units/PlaneRec.h"
#include "units/Unit.h"
#include "world/game2ui.h"

namespace {

// The window kind the formation window's launch list opens.
constexpr uint16_t FORMATION_LAUNCH_KIND = 3;

// Adds an entry for each record of the unit that qualifies; makes the list
// on the first.
void AddUnitRecords(Unit& unit, LaunchList*& launch)
{
    PlaneRecList* const records = unit.GetPlaneRecList();
    // A unit needs both: the records supply the aircraft, the facilities the size limit.
    if (records == nullptr || unit.GetAirFacilityList() == nullptr)
        return;
    const uint32_t largest = unit.GetMaxAircraftSize(true, false);
    if (largest == 0)
        return;
    const AnnexTable<PlaneAnnex>* const planes = Annex::Tables().Planes();
    if (planes == nullptr)
        return;
    for (const PlaneRec* r = records->First(); r != nullptr; r = r->GetNext()) {
        // A record with onStation set passes only while its ARMING flag is set; one with onStation
        // 0 passes whatever its flags.
        if (r->onStation != 0 && r->GetFlags(PlaneRec::ARMING) == 0)
            continue;
        const PlaneAnnex* const type = planes->Find(r->planeAnnexID);
        // A type exactly at the limit fits: with largest at 3, size 3 is listed and size 4 is
        // skipped.
        if (type == nullptr || type->GetFacilitySize() > largest)
            continue;
        // launch refers to the caller's pointer, so one list gathers the entries of several units,
        // and a pointer still null at the end means no record qualified.
        if (launch == nullptr)
            launch = new LaunchList;
        launch->Insert(new LaunchEntry(launch->NewKey(), *r));
    }
}

// CollectVisibleUnits with the groups already walked, so that a group
// listed among its own members (a damaged saved game) is walked once.
void CollectVisible(uint16_t unitID, IDList& list, IDList& groupsWalked)
{
    // Tested before the members are walked, so a group the player cannot see hides even members
    // that are visible themselves.
    if (unitID == 0 || !game2ui::IsVisibleToPlayer(unitID))
        return;
    Unit* const unit = gam2arena::FindUnit(unitID);
    // An id that finds no unit is kept like a plain unit's; BuildLaunchList passes over it when
    // its own lookup gives null.
    if (unit == nullptr || !unit->IsGroup()) {
        if (list.Find(unitID) == nullptr)
            list.Insert(new IDNode(unitID));
        return;
    }
    if (groupsWalked.Find(unitID) != nullptr)
        return;
    // Entered before the loop, or a group that contains itself would recurse without end.
    groupsWalked.Insert(new IDNode(unitID));
    for (const GroupEntry* e = static_cast<Group*>(unit)->members.First(); e != nullptr; e = e->GetNext())
        CollectVisible(e->GetKey(), list, groupsWalked);
}

}  // namespace

void CollectVisibleUnits(uint16_t unitID, IDList& list)
{
    IDList groupsWalked;
    CollectVisible(unitID, list, groupsWalked);
}

bool BuildLaunchList(uint16_t unitID, const IDList* further, uint16_t windowKind)
{
    IDList collected;
    CollectVisibleUnits(unitID, collected);
    if (further != nullptr)
        for (const IDNode* n = further->First(); n != nullptr; n = n->GetNext())
            CollectVisibleUnits(n->GetKey(), collected);
    LaunchList* launch = nullptr;
    // Records are read only after all ids are in, so a unit named by both unitID and further is
    // listed once.
    for (const IDNode* n = collected.First(); n != nullptr; n = n->GetNext())
        if (Unit* unit = gam2arena::FindUnit(n->GetKey()))
            AddUnitRecords(*unit, launch);
    if (launch == nullptr)
        return false;
    ui2game::OpenAirOperations(launch, windowKind);
    return true;
}

void OpenLaunchListForWindow(uint16_t windowID, int8_t flag)
{
    const uint16_t unitID = ui2game::GetFormationUnit(windowID);
    if (unitID == 0)
        return;
    // Set before the call, which may open the window that reads them; they keep these values even
    // when nothing opens.
    gLaunchWindowUnit = unitID;
    gLaunchWindowFlag = flag;
    BuildLaunchList(unitID, nullptr, FORMATION_LAUNCH_KIND);
}
