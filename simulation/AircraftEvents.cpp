// AircraftEvents.cpp: the launch and landing events, their saved forms, the
// weapons a landing plane gives back, and the makers.
#include "simulation/AircraftEvents.h"

#include <algorithm>
#include <new>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "annex/StockEntry.h"
#include "annex/WeaponAnnex.h"
#include "annex/WeaponRec.h"
#include "core/AllocationCheck.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Intercept.h"
#include "simulation/gam2anim.h"
#include "simulation/IniFile.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/SonobuoyEvents.h"
#include "units/AirGroup.h"
#include "units/AircraftLogistics.h"
#include "units/Facility.h"
#include "units/Group.h"
#include "units/Mount.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/Ship.h"
#include "units/UnitEvents.h"
#include "units/UnitsCalls.h"
#include "units/gam2side.h"
#include "world/gam2anim.h"
#include "world/game2ui.h"

namespace {

// Key and kind of the magazine made for returned weapons on a base that has
// none.
constexpr uint16_t FIRST_MAGAZINE_KEY = 1;
// The carried second value of a weapon entry made for returned weapons.
constexpr uint16_t RETURNED_SECOND_VALUE = 0xFFFF;

uint16_t CountNodes(const PositionNode* first)
{
    uint16_t nodes = 0;
    for (const PositionNode* node = first; node != nullptr; node = node->GetNext())
        ++nodes;
    return nodes;
}

void SavePath(std::ostream& out, const PositionNode* first)
{
    SaveField(out, CountNodes(first));
    for (const PositionNode* node = first; node != nullptr; node = node->GetNext())
        node->Save(out);
}

// Reads a chain of `nodes` nodes into *first; on a short read or a node that
// cannot be read, deletes what was read and answers false.
bool LoadPath(std::istream& in, PositionNode** first)
{
    *first = nullptr;
    uint16_t nodes = 0;
    if (!LoadField(in, nodes))
        return false;
    PositionNode* last = nullptr;
    for (uint16_t i = 0; i < nodes; ++i) {
        auto* const node = new (std::nothrow) PositionNode;
        AllocationCheck(node);
        if (!node->Load(in)) {
            delete node;
            DeletePositionNodes(first);
            in.setstate(std::ios::failbit);
            return false;
        }
        if (last == nullptr) {
            *first = node;
        } else {
            last->SetNext(node);
            node->SetPrev(last);
        }
        last = node;
    }
    return true;
}

// A two-point start path: the first point at `from`, the second `dLat` and
// `dLon` angle units further.
PositionNode* StartPath(const LatLonPoint& from, int32_t dLat, int32_t dLon)
{
    auto* const first = new (std::nothrow) PositionNode(from);
    AllocationCheck(first);
    auto* const second = new (std::nothrow) PositionNode(LatLonPoint(from.lat + dLat, from.lon + dLon));
    AllocationCheck(second);
    first->SetNext(second);
    second->SetPrev(first);
    return first;
}

// The vacated hangar space of a ship or facility (hangar units); null for
// other units.
uint16_t* VacatedSpace(Unit& unit)
{
    if (auto* const ship = dynamic_cast<Ship*>(&unit); ship != nullptr && unit.GetTypeLetter() == 'S')
        return &ship->aircraftRoomCap;
    if (auto* const facility = dynamic_cast<Facility*>(&unit); facility != nullptr && unit.GetTypeLetter() == 'F')
        return &facility->aircraftSpace[0];
    return nullptr;
}

const PlaneAnnex* FindPlaneType(uint16_t planeAnnexID)
{
    const AnnexTable<PlaneAnnex>* const table = Annex::Tables().Planes();
    return table != nullptr ? table->Find(planeAnnexID) : nullptr;
}

Group* AircraftEventsGroupOf(const Unit& unit)
{
    return unit.GetParentID() != 0 ? dynamic_cast<Group*>(gam2arena::FindUnit(unit.GetParentID())) : nullptr;
}

// The weapon entry of a named magazine of a unit that the slot copies: the
// same weapon with the slot's count and capacity. A magazine may hold two
// entries of one weapon (returned weapons that found the first one full go
// into a new entry), so the weapon alone would name the wrong one; entries
// alike in all three are interchangeable.
WeaponRec* FindSlotRecord(const StockEntry& slot)
{
    Unit* const unit = gam2arena::FindUnit(slot.unitID);
    Mount* const magazine = unit != nullptr ? unit->magazines.Find(slot.magazineKey) : nullptr;
    if (magazine == nullptr)
        return nullptr;
    for (WeaponRec* rec = magazine->weapons.First(); rec != nullptr; rec = rec->GetNext())
        if (rec->weaponID == slot.weaponID && rec->shotsLeft == slot.count && rec->secondValue == slot.capacity)
            return rec;
    return nullptr;
}

Mount* FirstMagazine(Unit& base)
{
    if (Mount* const magazine = base.magazines.First())
        return magazine;
    auto* const magazine = new (std::nothrow) Mount(FIRST_MAGAZINE_KEY);
    AllocationCheck(magazine);
    magazine->capabilities = Mount::MAGAZINE;
    magazine->SetOwner(&base);
    base.magazines.Insert(magazine);
    return magazine;
}

// One weapon of the plane's, `rounds` of `weaponID`, back to the base.
void ReturnRounds(StockChain& slots, Unit& base, uint16_t weaponID, uint16_t rounds)
{
    for (StockEntry* slot = slots.First(); slot != nullptr; slot = slot->GetNext()) {
        if (slot->weaponID != weaponID || slot->count >= slot->capacity)
            continue;
        // Summed in 32 bits: a sum past 65535 is capped like any other.
        WeaponRec* const rec = FindSlotRecord(*slot);
        const uint32_t sum = uint32_t{slot->count} + rounds;
        slot->count = static_cast<uint16_t>(std::min<uint32_t>(sum, slot->capacity));
        if (rec != nullptr)
            rec->shotsLeft = slot->count;
        return;
    }
    Mount* const magazine = FirstMagazine(base);
    const uint16_t key = magazine->weapons.NewKey();
    if (key == 0)
        return;   // the magazine's keys are used up (reported)
    auto* const rec = new (std::nothrow) WeaponRec(key);
    AllocationCheck(rec);
    rec->weaponID = weaponID;
    rec->secondValue = RETURNED_SECOND_VALUE;
    rec->shotsLeft = rounds;
    magazine->weapons.Insert(rec);
}

}  // namespace

// ---- LaunchAircraftEvent ----

LaunchAircraftEvent::LaunchAircraftEvent(uint16_t launchingUnit, uint16_t key, PositionNode* startPath)
{
    SetDueTime(GameTime(FIRST_DUE));
    Unit* const unit = gam2arena::FindUnit(launchingUnit);
    PlaneRecList* const records = unit != nullptr ? unit->GetPlaneRecList() : nullptr;
    PlaneRec* const record = records != nullptr ? records->Find(key) : nullptr;
    if (record != nullptr) {
        if (record->onStation == 0)
            record->SetAssigned(1);
        else
            launchingUnit = 0;   // taken by another launch: this one does nothing
    }
    launchingUnitID = launchingUnit;
    recordKey = key;
    // The whole chain from its first node.
    while (startPath != nullptr && startPath->GetPrev() != nullptr)
        startPath = startPath->GetPrev();
    path = startPath;
}

LaunchAircraftEvent::~LaunchAircraftEvent()
{
    DeletePositionNodes(&path);
}

bool LaunchAircraftEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(launchingUnitID);
    PlaneRecList* const records = unit != nullptr ? unit->GetPlaneRecList() : nullptr;
    PlaneRec* const record = records != nullptr ? records->Find(recordKey) : nullptr;
    if (record == nullptr || record->GetSizeClass() > unit->GetMaxAircraftSize(false, true))
        return false;
    if (record->count == 0)
        return false;
    const uint32_t now = gam2arena::GetGameTime();
    if (!record->HasFlags(PlaneRec::READY_FLAGS)) {
        const Event* const ready = FindUnitReadyEvent(launchingUnitID, recordKey);
        if (ready == nullptr)
            return false;
        SetDueTime(GameTime(ready->GetTime().Get() + READY_WAIT));
        return true;
    }
    // A record whose plane type is missing launches nothing: looked up
    // before an air group is formed or an aircraft taken, so that neither
    // an empty air group nor a lost aircraft comes of it.
    const PlaneAnnex* const type = FindPlaneType(record->planeAnnexID);
    if (type == nullptr)
        return false;
    const LatLonPoint from = unit->GetPosition();
    const auto side = static_cast<uint8_t>(unit->GetSideID() & 0xFF);
    // Each flight of a record without a station forms an air group of its
    // own. The record's airGroupID is no test: it names the flight formed
    // last until the record is readied again, so it would fold every later
    // flight into the first. A station's aircraft join the launching
    // group's station instead of an air group.
    if (record->count > 1 && flightSize > 1 && flightPosition == 0 && record->GetStation() == nullptr) {
        auto* const group = new (std::nothrow) NewUnitEvent(
            "AirG", NewUnitEvent::AIR_GROUP_LETTER, side, 0, 1, StartPath(from, START_LEG, START_LEG),
            launchingUnitID, recordKey, record->loadoutID, 0);
        AllocationCheck(group);
        group->SetDueTime(GameTime(0));
        PostOrDrop(group);
    }
    record->SetActive(static_cast<uint8_t>(record->count - 1));
    auto* const plane = new (std::nothrow)
        NewUnitEvent(type->className.Text(), NewUnitEvent::PLANE_LETTER, side, record->planeAnnexID, 1,
                     StartPath(from, START_LEG, 0), launchingUnitID, recordKey, record->loadoutID, 0);
    AllocationCheck(plane);
    plane->SetDueTime(GameTime(now + ENTRY_DELAY));
    if (flightSize != 0 && ++flightPosition >= flightSize)
        flightPosition = 0;
    PostOrDrop(plane);
    if (record->missionID != 0)
        gam2side::TellMission(record->missionID, launchingUnitID, recordKey, 1);
    if (uint16_t* const space = VacatedSpace(*unit))
        *space = static_cast<uint16_t>(*space + PlaneRec::SizeFactorOf(record->planeAnnexID));
    if (record->count == 0)
        return false;
    SetDueTime(GameTime(now + LAUNCH_INTERVAL));
    return true;
}

void LaunchAircraftEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SavePath(out, path);
    SaveField(out, launchingUnitID);
    SaveField(out, recordKey);
    SaveField(out, value3);
    SaveField(out, value4);
    idList.Save(out);
    SaveField(out, flightSize);
    SaveField(out, flightPosition);
}

bool LaunchAircraftEvent::Load(std::istream& in)
{
    GameTime due;
    if (!due.Load(in))
        return false;
    PositionNode* newPath = nullptr;
    if (!LoadPath(in, &newPath))
        return false;
    uint16_t unitID = 0, key = 0, v3 = 0, v4 = 0, size = 0, position = 0;
    IDList ids;
    LoadField(in, unitID);
    LoadField(in, key);
    LoadField(in, v3);
    LoadField(in, v4);
    if (in)
        ids.Load(in);
    LoadField(in, size);
    LoadField(in, position);
    if (!in) {
        DeletePositionNodes(&newPath);
        return false;
    }
    SetDueTime(due);
    DeletePositionNodes(&path);
    path = newPath;
    launchingUnitID = unitID;
    recordKey = key;
    value3 = v3;
    value4 = v4;
    idList.DeleteAll();
    while (IDNode* const node = ids.First()) {
        ids.Remove(node);
        idList.Insert(node);
    }
    flightSize = size;
    flightPosition = position;
    return true;
}

// ---- LandEvent ----

LandEvent::LandEvent(uint16_t plane, uint16_t base, GameTime due) : planeID(plane), baseID(base)
{
    SetDueTime(due);
}

bool LandEvent::HandleEvent()
{
    Unit* const unit = gam2arena::FindUnit(planeID);
    if (unit == nullptr)
        return false;
    if (unit->GetTypeLetter() == 'A') {
        if (auto* const airGroup = dynamic_cast<AirGroup*>(unit))
            airGroup->LandAll(this);
        gam2side::MissionReleaseUnit(planeID);
        return false;
    }
    auto* const plane = dynamic_cast<Plane*>(unit);
    if (plane == nullptr || unit->GetTypeLetter() != 'P')
        return false;
    gam2side::MissionReleaseUnit(planeID);
    // The plane's group hears that its member is coming home (a station
    // asks for relief and is marked landed; an air group counts its members
    // home). The plane stays a member until it lands, when the group lets it
    // go or sends the relief out (RelaunchMember below); dropped now, the
    // group would no longer know its station then.
    if (Group* const group = AircraftEventsGroupOf(*plane))
        group->RecallMember(planeID);
    int16_t transitAltitude = 0;
    const uint16_t transitSpeed = plane->GetTransitProfile(transitAltitude);

    Unit* const base = gam2arena::FindUnit(baseID);
    const char baseLetter = base != nullptr ? base->GetTypeLetter() : 0;
    if (base == nullptr || base->TestFlags(BASE_DESTROYED) || (baseLetter != 'F' && baseLetter != 'S')) {
        plane->ClearFlags(RETURNING);
        plane->homeBaseID = 0;
        return false;
    }
    int32_t course = 0;
    int32_t seconds = 0;
    LatLonPoint meeting = base->GetPosition();
    if (!ComputeIntercept(base->GetPosition(), base->GetCourse(), base->speed, plane->GetPosition(), &course,
                          transitSpeed, &seconds, &meeting))
        return false;
    const uint32_t now = gam2arena::GetGameTime();
    if (seconds >= LANDING_SECONDS) {
        auto* const point = new (std::nothrow) PositionNode(meeting);
        AllocationCheck(point);
        plane->SetPath(point);
        PostOrDrop(MakeSetSpeedEvent(planeID, transitSpeed, GameTime(0)));
        PostOrDrop(MakeSetAltitudeEvent(planeID, transitAltitude, GameTime(0)));
        SetDueTime(GameTime(now + static_cast<uint32_t>(seconds >> 1)));
        return true;
    }

    // The plane lands.
    const uint8_t hangarUnits = PlaneRec::SizeFactorOf(plane->GetAnnexID());
    PlaneRecList* const records = base->GetPlaneRecList();
    PlaneRec* const record =
        records != nullptr ? records->AddPlaneRec(baseID, plane->GetAnnexID(), 1, plane->loadoutID, planeID) : nullptr;
    if (record != nullptr) {
        record->sizeFactor = hangarUnits;
        record->SetMissionID(gam2side::GetUnitMissionID(planeID), false);
    }
    if (AircraftLogistics::IsOn())
        ReturnPlaneWeapons(*plane, *base);
    // The group may send the landed aircraft out again to the station it
    // left (an air group lets it go instead); then the plane, which leaves
    // play, leaves its group too.
    if (Group* const group = AircraftEventsGroupOf(*plane)) {
        group->RelaunchMember(planeID, record);
        if (plane->GetParentID() == group->GetID())
            group->RemoveMember(planeID);
    }
    if (uint16_t* const space = VacatedSpace(*base)) {
        const int32_t room = base->GetAircraftRoom(plane->aircraftFlags);
        // Never below 0: a space already smaller than the aircraft is used up.
        if (hangarUnits < room && *space > hangarUnits)
            *space = static_cast<uint16_t>(*space - hangarUnits);
        else
            *space = 0;
    }
    const PlaneAnnex* const type = FindPlaneType(plane->GetAnnexID());
    if ((game2ui::IsContactOfPlayer(baseID) || game2ui::IsContactOfPlayer(planeID)) && type != nullptr &&
        gIniSettings.planeLand)
        gam2anim::ShowPlaneLandAnimation(baseLetter, type, gam2anim::GetLightAt(base->GetPosition()));
    PostOrDrop(MakeDeleteUnitEvent(planeID, GameTime(0)));
    if (Group* const group = AircraftEventsGroupOf(*base))
        group->RefreshStationPlanFlag();
    return false;
}

void LandEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveField(out, planeID);
    SaveField(out, baseID);
    SaveBase(out);
}

bool LandEvent::Load(std::istream& in)
{
    uint16_t plane = 0;
    uint16_t base = 0;
    GameTime due;
    LoadField(in, plane);
    LoadField(in, base);
    if (!in || !due.Load(in))
        return false;
    planeID = plane;
    baseID = base;
    SetDueTime(due);
    return true;
}

void ReturnPlaneWeapons(const Unit& plane, Unit& base)
{
    StockChain slots;
    bool fetched = false;
    for (const Mount* mount = plane.mounts.First(); mount != nullptr; mount = mount->GetNext()) {
        for (const WeaponRec* rec = mount->weapons.First(); rec != nullptr; rec = rec->GetNext()) {
            if (rec->shotsLeft == 0)
                continue;
            const WeaponAnnex* const weapon = Annex::FindWeapon(rec->weaponID);
            if (weapon == nullptr || !weapon->CheckKind())
                continue;
            if (!fetched) {
                base.CollectWeaponEntries(slots, false);
                fetched = true;
            }
            ReturnRounds(slots, base, rec->weaponID, rec->shotsLeft);
        }
    }
    slots.DeleteAll();
}

namespace aircraft_events {

Event* MakeLandEvent(uint16_t planeID, uint16_t baseID, GameTime due)
{
    auto* const event = new (std::nothrow) LandEvent(planeID, baseID, due);
    AllocationCheck(event);
    return event;
}

// The third value the launch orders pass is the flight size.
Event* MakeLaunchAircraftEvent(uint16_t holderID, uint16_t planeRecID, uint32_t value)
{
    auto* const event = new (std::nothrow) LaunchAircraftEvent(holderID, planeRecID, nullptr);
    AllocationCheck(event);
    event->SetFlightSize(static_cast<uint16_t>(value));
    return event;
}

uint16_t GetLaunchRecordID(const Event& event)
{
    const auto* const launch = dynamic_cast<const LaunchAircraftEvent*>(&event);
    return launch != nullptr ? launch->GetRecordKey() : 0;
}

void ReaddressLaunchEvent(Event& event, uint16_t holderID, uint16_t planeRecID)
{
    if (auto* const launch = dynamic_cast<LaunchAircraftEvent*>(&event)) {
        launch->SetSubject(holderID);
        launch->SetRecordKey(planeRecID);
    }
}

Event* MakeDropSonobuoyEvent(uint16_t unitID, uint16_t lineID, uint8_t buoyKind)
{
    auto* const event = new DropSonobuoyEvent(unitID, lineID, buoyKind);
    AllocationCheck(event);
    return event;
}

// An air group ordered to land sends its aircraft where the order goes.
uint16_t GetLandDestination(const Event& event)
{
    const auto* const land = dynamic_cast<const LandEvent*>(&event);
    return land != nullptr ? land->GetBaseID() : 0;
}

}  // namespace aircraft_events
