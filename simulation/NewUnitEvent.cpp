// NewUnitEvent.cpp: the new-unit event's fields, saved form and handling:
// the unit built by letter, placed, registered with its side record, its
// side and its mission, and the follow-up events each class needs.
#include "simulation/NewUnitEvent.h"

#include <algorithm>
#include <string>

#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "annex/WeaponAnnex.h"
#include "core/AllocationCheck.h"
#include "core/ErrorReport.h"
#include "core/FailureCause.h"
#include "core/NavMath.h"
#include "core/StreamFields.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/SideContacts.h"
#include "missions/SideUnitCalls.h"
#include "simulation/Arena.h"
#include "simulation/ContactEvents.h"
#include "simulation/GroupEvents.h"
#include "simulation/IniFile.h"
#include "simulation/RequestPathEvent.h"
#include "simulation/UnitRecordAnswers.h"
#include "simulation/WeaponRunEvents.h"
#include "simulation/gam2anim.h"
#include "simulation/ui2game.h"
#include "units/AirBase.h"
#include "units/AirGroup.h"
#include "units/Facility.h"
#include "units/Group.h"
#include "units/Plane.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/Ship.h"
#include "units/SonobuoyLine.h"
#include "units/StationRecord.h"
#include "units/Submarine.h"
#include "units/UnitEvents.h"
#include "units/Weapon.h"
#include "world/Nav2Game.h"
#include "world/gam2anim.h"
#include "world/game2ui.h"

namespace {

// Symbol bits every new unit carries beside its class bits.
constexpr uint16_t SYMBOL_BASE = 0x00CF;
// Unit flags: the sensor, base and record-link bits of a new unit.
constexpr uint32_t FLAGS_MOVING_UNIT = 0x7000;
constexpr uint32_t FLAG_SENSOR = 0x1000;
constexpr uint32_t FLAG_BASE = 0x2000;
constexpr uint32_t FLAG_LINKS = 0x4000;
// A plane whose type has any of these flags shows the second plane symbol.
constexpr uint32_t PLANE_SECOND_SYMBOL = 0x3800;
// Weapon record flags the arrival reads.
constexpr uint32_t WEAPON_LAUNCHER_GUIDED = 0x1;
constexpr uint32_t WEAPON_KEEPS_CLEARANCE = 0x8;
constexpr uint32_t WEAPON_FIXED_POINT_CHECK = 0x2000;
constexpr uint32_t WEAPON_WAKE_HOMING = 0x40000;
constexpr uint32_t WEAPON_STRAIGHT_RUNNING = 0x80000;
// The state a fixed-point weapon's sensors are switched to: active.
constexpr uint32_t SENSORS_ACTIVE = 2;
// The largest speed asked of a weapon: its speed setting answers its best.
constexpr uint16_t SPEED_BEST = 0xFFFF;
// Station kind of the member station of an air group formed from two units.
constexpr uint8_t JOIN_STATION_KIND = 12;
// A sonobuoy leaves play one game hour after it enters.
constexpr uint32_t SONOBUOY_LIFE = 3600;
// The weapon's first move covers its lateness, within these seconds.
constexpr uint32_t LATENESS_LEAST = 1;
constexpr uint32_t LATENESS_MOST = 15;
// The mission a unit goes to when nothing names one.
constexpr uint16_t STANDING_MISSION = 1;

}  // namespace

// What the arrival knows of the unit it is building, beyond the unit.
struct NewUnitEvent::Arrival {
    Unit* unit = nullptr;
    uint16_t symbol = 0;           // class bits, ORed with SYMBOL_BASE
    int16_t altitude = 0;          // tens of metres, negative for depth
    uint16_t speed = 0;            // knots
    bool joinsGroup = false;       // takes a group's record, none of its own
    bool registers = false;        // Side::AddUnit
    bool takesPath = false;        // the start path after its first node
    PlaneRec* record = nullptr;    // the launcher's aircraft record (P, A)
    uint16_t missionID = STANDING_MISSION;
    bool fixedPoint = false;       // a weapon flying to a fixed point
    int16_t cruiseAltitude = 0;    // a weapon's altitude order; 0 none
};

namespace {

// The mission an aircraft record sends its aircraft to: the one it names,
// else the standing mission. A record that names none (id 0) would leave
// them in no mission at all, where the player cannot order them.
uint16_t MissionOfRecord(const PlaneRec& record)
{
    return record.missionID != 0 ? record.missionID : STANDING_MISSION;
}

Group* NewUnitEventGroupOf(uint16_t unitID)
{
    Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    return unit != nullptr && unit->IsGroup() ? dynamic_cast<Group*>(unit) : nullptr;
}

AirGroup* AirGroupOf(uint16_t unitID)
{
    Unit* const unit = unitID != 0 ? gam2arena::FindUnit(unitID) : nullptr;
    return dynamic_cast<AirGroup*>(unit);
}

bool NewUnitEventIsWeapon(const Unit* unit)
{
    return unit != nullptr && unit->GetTypeLetter() == Weapon::TYPE_LETTER;
}

// The record of a launcher's aircraft list under that key; null without
// either.
PlaneRec* FindPlaneRecord(uint16_t launcherID, uint16_t recordKey)
{
    Unit* const launcher = launcherID != 0 ? gam2arena::FindUnit(launcherID) : nullptr;
    PlaneRecList* const list = launcher != nullptr ? launcher->GetPlaneRecList() : nullptr;
    return list != nullptr && recordKey != 0 ? list->Find(recordKey) : nullptr;
}

void ReportMissingPlaneType(uint16_t annexID)
{
    const std::string text = "NewUnitEvent::HandleEvent: Plane AnnexID = " + std::to_string(annexID)
                             + " is not a valid number for this Database.  "
                             + "Most likely, this Scenario was not rebuilt for the current Database.";
    FatalError(text.c_str());
}

// The group the launcher stands for: itself when it is a group, else the
// group it belongs to; null for none.
Group* LauncherGroup(uint16_t launcherID)
{
    Unit* const launcher = launcherID != 0 ? gam2arena::FindUnit(launcherID) : nullptr;
    if (launcher == nullptr)
        return nullptr;
    if (launcher->IsGroup())
        return dynamic_cast<Group*>(launcher);
    return NewUnitEventGroupOf(launcher->GetParentID());
}

uint32_t ClampLateness(uint32_t lateness)
{
    return std::clamp(lateness, LATENESS_LEAST, LATENESS_MOST);
}

}  // namespace

NewUnitEvent::NewUnitEvent(const char* newName, char newLetter, uint8_t side, uint16_t annex, uint8_t spareByte,
                           PositionNode* path, uint16_t first, uint16_t second, uint16_t third, uint16_t fourth)
    : letter(newLetter), annexID(annex), sideID(side), spare(spareByte), firstID(first), secondID(second),
      thirdValue(third), fourthValue(fourth)
{
    if (newName != nullptr)
        name.Set(newName);
    while (path != nullptr && path->GetPrev() != nullptr)
        path = path->GetPrev();
    startPath = path;
}

NewUnitEvent::~NewUnitEvent()
{
    DeletePositionNodes(&startPath);
}

bool NewUnitEvent::GroupMayForm() const
{
    Unit* const first = firstID != 0 ? gam2arena::FindUnit(firstID) : nullptr;
    Unit* const second = secondID != 0 ? gam2arena::FindUnit(secondID) : nullptr;
    if (first == nullptr && annexID == 0)
        return false;
    if (first != nullptr && second != nullptr && first->GetParentID() != 0
        && first->GetParentID() == second->GetParentID())
        return false;
    return !NewUnitEventIsWeapon(first) && !NewUnitEventIsWeapon(second);
}

bool NewUnitEvent::BuildsUnit() const
{
    switch (letter) {
    case AIR_GROUP_LETTER:
    case AIR_BASE_LETTER:
    case FACILITY_LETTER:
    case GROUP_LETTER:
    case PLANE_LETTER:
    case SHIP_LETTER:
    case SUBMARINE_LETTER:
        return true;
    case WEAPON_LETTER:
        return Annex::FindWeapon(annexID) != nullptr;
    default:
        return false;
    }
}

bool NewUnitEvent::HandleEvent()
{
    if (gArena == nullptr)
        return false;
    const LatLonPoint start = startPath != nullptr ? startPath->GetPosition() : LatLonPoint();
    const uint32_t due = GetTime().Get();
    const uint32_t lateness = due != 0 ? gam2arena::GetGameTime() - due : 0;
    if ((letter == GROUP_LETTER || letter == AIR_BASE_LETTER) && !GroupMayForm())
        return false;
    SideManager& sides = gArena->GetSideManager();
    if (sides.GetPlayerSide() == nullptr)
        return false;
    if (letter == PLANE_LETTER
        && (Annex::Tables().Planes() == nullptr || Annex::Tables().Planes()->Find(annexID) == nullptr)) {
        ReportMissingPlaneType(annexID);
        return false;
    }
    // The side is looked up before anything is built: a report that returns
    // leaves no unit, record or base half in play.
    Side* const side = sides.GetSide(sideID);
    if (side == nullptr && BuildsUnit()) {
        FatalError("NewUntEv::HandleEvent: mySide is NULL");
        return false;
    }
    UnitList& units = gArena->GetUnitList();
    const uint16_t newID = units.NewKey();
    Arrival arrival;
    if (newID != 0)
        Build(newID, start, arrival);
    if (arrival.unit != nullptr)
        Place(newID, start, lateness, *side, arrival);
    // With the clock standing no step redraws the windows: the new unit
    // would not show until the player starts it.
    if (gam2arena::GetTimeCompression() == 0)
        ui2game::RefreshGameWindows(0);
    return false;
}

void NewUnitEvent::Build(uint16_t newID, const LatLonPoint& start, Arrival& a)
{
    switch (letter) {
    case AIR_GROUP_LETTER: {
        auto* group = new AirGroup();
        AllocationCheck(group);
        a = {group, 0x0400, 100, 1000, true, false, true};
        a.record = FindPlaneRecord(firstID, secondID);
        if (a.record != nullptr) {
            if (AirGroup* const earlier = AirGroupOf(a.record->airGroupID))
                earlier->SetForming(false);
            a.missionID = MissionOfRecord(*a.record);
            group->SetForming(true);
        }
        break;
    }
    case AIR_BASE_LETTER: {
        AirBase* base = annexID == 0 ? new AirBase() : new AirBase(annexID, start, sideID, newID);
        AllocationCheck(base);
        a = {base, 0x8000, 0, 0, true, true, false};
        break;
    }
    case FACILITY_LETTER: {
        auto* facility = new Facility(annexID);
        AllocationCheck(facility);
        facility->SetFlags(FLAG_BASE);
        if (facility->datalinks.First() != nullptr && facility->datalinks.First()->GetNext() != nullptr)
            facility->SetFlags(FLAG_LINKS);
        if (facility->sensors.First() != nullptr)
            facility->SetFlags(FLAG_SENSOR);
        a = {facility, 0, 0, 0, false, true, false};
        break;
    }
    case GROUP_LETTER: {
        auto* group = new Group();
        AllocationCheck(group);
        a = {group, 0x0200, 0, 15, true, false, true};
        break;
    }
    case PLANE_LETTER:
        BuildPlane(a);
        break;
    case SHIP_LETTER:
    case SUBMARINE_LETTER: {
        Unit* vessel = nullptr;
        if (letter == SHIP_LETTER) {
            auto* ship = new Ship(annexID);
            AllocationCheck(ship);
            a = {ship, static_cast<uint16_t>(ship->classCode == 3 ? 0x2000 : 0x1000), 0, 15, false, true, true};
            vessel = ship;
        } else {
            auto* sub = new Submarine(annexID);
            AllocationCheck(sub);
            a = {sub, 0x3000, -10, 5, false, true, true};
            vessel = sub;
        }
        vessel->SetFlags(FLAGS_MOVING_UNIT);
        if (name.Text()[0] != '\0')
            vessel->SetName(name.Text());
        break;
    }
    case WEAPON_LETTER:
        BuildWeapon(start, a);
        break;
    default:
        break;   // 'L' and every other letter build nothing
    }
}

void NewUnitEvent::BuildPlane(Arrival& a)
{
    auto* plane = new Plane(annexID, thirdValue);
    AllocationCheck(plane);
    int16_t low = 0;
    int16_t high = 0;
    plane->GetAltitudeEnvelope(1, low, high);
    const auto altitude = static_cast<int16_t>((int32_t{low} + high) / 2);
    const uint16_t symbol = (plane->aircraftFlags & PLANE_SECOND_SYMBOL) != 0 ? 0x6000 : 0x5000;
    a = {plane, symbol, altitude, plane->GetMaxSpeedAtAltitude(1, altitude), false, true, true};
    plane->SetFlags(FLAGS_MOVING_UNIT);
    plane->homeBaseID = firstID;
    Unit* const launcher = firstID != 0 ? gam2arena::FindUnit(firstID) : nullptr;
    if (launcher != nullptr && game2ui::IsContactOfPlayer(firstID) && gIniSettings.planeLaunch) {
        const LatLonPoint at = startPath != nullptr ? startPath->GetPosition() : LatLonPoint();
        gam2anim::ShowPlaneLaunchAnimation(launcher->GetTypeLetter(), plane->FindRecord(),
                                           gam2anim::GetLightAt(at));
    }
    a.record = FindPlaneRecord(firstID, secondID);
    if (a.record != nullptr)
        a.missionID = MissionOfRecord(*a.record);
}

void NewUnitEvent::BuildWeapon(const LatLonPoint& start, Arrival& a)
{
    const WeaponAnnex* const record = Annex::FindWeapon(annexID);
    if (record == nullptr)
        return;
    auto* weapon = new Weapon(annexID);
    AllocationCheck(weapon);
    a = {weapon, 0, static_cast<int16_t>(startPath != nullptr ? startPath->GetAltitude() : 0), SPEED_BEST, false,
         false, true};
    bool fixedPoint = (record->weaponFlags & WEAPON_LAUNCHER_GUIDED) != 0;
    const uint32_t kind = record->GetWeaponKind();
    if (kind == WeaponKind::TORPEDO) {
        weapon->SetFlags(FLAG_BASE);
        a.symbol = 0x4000;
        if (a.altitude > 0)
            a.altitude = -1;
        if (fourthValue == 0)
            a.speed = weapon->GetMaxSpeedAtAltitude(1, a.altitude);
    } else if (kind == WeaponKind::SONOBUOY) {
        a.symbol = 0x9000;
        if (a.altitude > 0)
            a.altitude = -1;
    } else {
        weapon->SetFlags(FLAG_BASE);
        a.symbol = 0x7000;
        if (a.altitude < 1)
            a.altitude = 10;
        int16_t low = 0;
        int16_t high = 0;
        weapon->GetAltitudeEnvelope(1, low, high);
        a.altitude = std::clamp(a.altitude, std::min(low, high), std::max(low, high));
        if (!fixedPoint && (record->weaponFlags & WEAPON_FIXED_POINT_CHECK) != 0) {
            const PositionNode* last = startPath;
            while (last != nullptr && last->GetNext() != nullptr)
                last = last->GetNext();
            const int32_t range = last != nullptr ? NavMath::Get_Vector(start, last->GetPosition()).range : 0;
            const uint16_t actual = weapon->SetSpeed(SPEED_BEST, a.altitude);
            fixedPoint = (range >> 2) < int32_t{actual};
            a.speed = actual;
        }
        weapon->guideID = fourthValue;
    }
    const int16_t ground = Nav2Game::GetAltitudeAt(start);
    if (a.altitude <= ground)
        a.altitude = static_cast<int16_t>(ground + 1);
    weapon->launcherID = firstID;
    weapon->targetID = secondID;
    weapon->guideSensorID = thirdValue;
    if (fixedPoint) {
        weapon->SetFlags(FLAG_SENSOR);
        weapon->seekerActive = 1;
        weapon->targetLocked = 1;
        a.fixedPoint = true;
    }
    if ((record->weaponFlags & (WEAPON_WAKE_HOMING | WEAPON_STRAIGHT_RUNNING)) != 0) {
        weapon->seekerActive = 1;
        weapon->ClearFlags(weapon->GetFlags());
        weapon->SetFlags(FLAG_SENSOR);
    }
    if ((record->weaponFlags & WEAPON_KEEPS_CLEARANCE) != 0) {
        a.cruiseAltitude = record->launchAltitude;
    } else {
        const Unit* const target = secondID != 0 ? gam2arena::FindUnit(secondID) : nullptr;
        if (target != nullptr && target->PositionObject::GetAltitude() > a.altitude)
            a.cruiseAltitude = target->PositionObject::GetAltitude();
    }
}

void NewUnitEvent::Place(uint16_t newID, const LatLonPoint& start, uint32_t lateness, Side& side, Arrival& a)
{
    Unit& unit = *a.unit;
    auto* const weapon = dynamic_cast<Weapon*>(&unit);
    // 1. Identity, place, altitude and symbol.
    unit.SetKey(newID);
    unit.SetPosition(start);
    if (startPath != nullptr)
        startPath->SetEventSubjects(newID);
    if (auto* const facility = dynamic_cast<Facility*>(&unit)) {
        facility->SetSymbolKind();
        facility->DeriveCapability();
        facility->PostRadarsActive();
    }
    unit.UpdateXY();
    unit.SetAltitude(a.altitude);
    unit.SetStateFlags(static_cast<uint16_t>(unit.GetStateFlags() | SYMBOL_BASE | a.symbol));
    // 2. A fixed-point weapon's sensors go active.
    if (a.fixedPoint) {
        unit.SetFlags(FLAG_SENSOR);
        PostOrDrop(MakeSetSensorsEvent(newID, SENSORS_ACTIVE, 0));
    }
    // 3. The path after the start point, or none.
    if (a.takesPath && startPath != nullptr) {
        PositionNode* rest = startPath->GetNext();
        if (rest != nullptr) {
            startPath->SetNext(nullptr);
            rest->SetPrev(nullptr);
        }
        delete startPath;
        startPath = nullptr;
        unit.SetPath(rest);
    } else {
        DeletePositionNodes(&startPath);
    }
    // 4. Speed at the altitude.
    unit.SetSpeed(a.speed, a.altitude);
    // 5. Its side record, unless a group's takes it: the one its side's
    // units share (an aircraft its launcher's), else one of its own. In a
    // record of its own until a link joined it, a new aircraft was its own
    // side's contact, reported to the player as a new one. A weapon opens
    // its own, which its data link, when it has one, joins to its
    // launcher's.
    SideContacts* const shared =
        a.joinsGroup || weapon != nullptr ? nullptr : unit_record_answers::SharedSideRecord(sideID, firstID);
    if (shared != nullptr) {
        shared->AddUnit(newID);
        unit.sideEntryID = shared->GetKey();
    } else if (!a.joinsGroup) {
        SideContactsList& entries = gArena->GetEntryList();
        auto* const entry = new SideContacts(entries.NewKey());
        AllocationCheck(entry);
        entry->AddUnit(newID);
        unit.sideEntryID = entry->GetKey();
        entries.Insert(entry);
        if (entries.GetCurrent() == nullptr)
            entries.SetCurrent(entry);
        if (weapon != nullptr && weapon->datalinks.First() != nullptr) {
            if (Unit* const launcher = firstID != 0 ? gam2arena::FindUnit(firstID) : nullptr) {
                const uint16_t word =
                    sideID == gArena->GetSideManager().GetPlayerSideID() ? gam2arena::GetScenarioMode() : 0;
                unit.SetFlags(FLAG_LINKS);
                launcher->UpdateDataLink(unit, 0, 1, 1, word);
                unit.ClearFlags(FLAG_LINKS);
            }
        }
    }
    // 6. Into play.
    unit.SetSideID(sideID);
    gArena->GetUnitList().Insert(&unit);
    // 7. A weapon catches up with its lateness.
    if (weapon != nullptr)
        weapon->Move(static_cast<uint8_t>(ClampLateness(lateness)));
    // The aircraft record a plane takes the last aircraft of leaves its list.
    const bool lastOfRecord = letter == PLANE_LETTER && a.record != nullptr && a.record->count == 0;
    if (lastOfRecord) {
        if (Unit* const launcher = gam2arena::FindUnit(firstID))
            launcher->GetPlaneRecList()->Remove(a.record);
    }
    // 8. Its mission.
    const bool anyGroup = unit.IsGroup();
    if (!anyGroup || letter == AIR_GROUP_LETTER)
        side.ProcessUnitMission(newID, a.missionID);
    else
        side.ProcessUnitMission(newID, side.GetUnitMissionID(firstID));
    // 9. Horizon and caches.
    unit.UpdateSensorReach();
    // 10. A weapon is seen by its launcher and locks on its target.
    if (weapon != nullptr)
        FollowUpWeapon(*weapon, a);
    // 11. Its side learns of it.
    if (a.registers)
        side.AddUnit(newID);
    // 12. A sonobuoy listens and joins its line.
    if (weapon != nullptr && weapon->weaponKind == WeaponKind::SONOBUOY && unit.sideEntryID != 0) {
        unit.SetFlags(FLAG_SENSOR);
        weapon->seekerActive = 1;
        unit.UpdateSensorReach();
        Unit* const line = fourthValue != 0 ? gam2arena::FindUnit(fourthValue) : nullptr;
        if (line != nullptr && line->GetTypeLetter() == SonobuoyLine::TYPE_LETTER)
            static_cast<SonobuoyLine*>(line)->AddBuoy(*weapon);
    }
    // 13. A group takes its members.
    if (anyGroup)
        GatherMembers(newID, a);
    // 14. The aircraft record's mission and group.
    if (a.record != nullptr && (letter == PLANE_LETTER || letter == AIR_GROUP_LETTER))
        SettleAircraft(newID, side, a, lastOfRecord);
    // 15. The threat zones the unit's class minds.
    unit.defaultThreats = Nav2Game::GetDefaultThreats(unit.GetTypeLetter());
    unit.KeepTypeLetter();
    // A sonobuoy lasts an hour.
    if (weapon != nullptr && weapon->weaponKind == WeaponKind::SONOBUOY)
        PostOrDrop(MakeDeleteUnitEvent(newID, GameTime(gam2arena::GetGameTime() + SONOBUOY_LIFE)));
}

void NewUnitEvent::FollowUpWeapon(Weapon& weapon, const Arrival& a)
{
    Unit* const launcher = firstID != 0 ? gam2arena::FindUnit(firstID) : nullptr;
    if (launcher != nullptr) {
        auto* const contact = new Contact(weapon, 0);
        AllocationCheck(contact);
        contact->sideId = sideID;
        auto* const update = new ContactUpdateEvent(contact, launcher->sideEntryID);
        AllocationCheck(update);
        // The queue may take the update into one already queued and delete it.
        PostOrDrop(update);
        if (secondID != 0) {
            weapon.targetID = 0;
            weapon.SetTarget(secondID);
            if ((weapon.weaponFlags & WEAPON_LAUNCHER_GUIDED) == 0)
                weapon.targetLocked = 0;
        }
    }
    if (a.cruiseAltitude != 0)
        PostOrDrop(MakeSetAltitudeEvent(weapon.GetID(), a.cruiseAltitude, GameTime(0)));
    const WeaponAnnex* const record = Annex::FindWeapon(annexID);
    const bool straightRunning = record != nullptr && (record->weaponFlags & WEAPON_STRAIGHT_RUNNING) != 0;
    if (weapon.sensors.First() == nullptr && !straightRunning
        && (weapon.datalinks.First() == nullptr || secondID == 0)) {
        PositionNode* last = weapon.GetPath();
        while (last != nullptr && last->GetNext() != nullptr)
            last = last->GetNext();
        if (last != nullptr) {
            auto* const arrival = new WeaponTargetEvent(weapon);
            AllocationCheck(arrival);
            last->AddEvent(arrival);
        }
    }
}

void NewUnitEvent::GatherMembers(uint16_t newID, const Arrival& a)
{
    auto* const group = dynamic_cast<Group*>(a.unit);
    if (group == nullptr)
        return;
    auto* const airGroup = dynamic_cast<AirGroup*>(group);
    if (airGroup != nullptr) {
        if (a.record != nullptr)
            return;
        StationRecord* const station = StationRecord::CreateStation(JOIN_STATION_KIND);
        AllocationCheck(station);
        airGroup->AddMember(firstID, station);
        if (thirdValue != 0)
            airGroup->AddMember(thirdValue, station);
        delete station;
        return;
    }
    if (firstID != 0)
        group->AddMember(firstID, nullptr);
    if (secondID != 0)
        group->AddMember(secondID, nullptr);
    auto* const review = new GroupReviewEvent(newID);
    AllocationCheck(review);
    gam2arena::PostEvent(review);
    if (review->GetQueue() == nullptr)
        delete review;
}

void NewUnitEvent::SettleAircraft(uint16_t newID, Side& side, Arrival& a, bool lastOfRecord)
{
    PlaneRec& record = *a.record;
    side.ReportLaunchedAircraft(record.missionID, record.unitID, record.GetKey(), newID);
    if (letter == AIR_GROUP_LETTER) {
        record.SetAirGroupID(newID);
        return;
    }
    if (record.GetStation() == nullptr) {
        if (AirGroup* const flight = AirGroupOf(record.airGroupID))
            flight->AddMember(newID, nullptr);
    } else if (Group* const group = LauncherGroup(firstID)) {
        group->AddMember(newID, record.GetStation());
        group->LaunchAirStation(record, newID);
    }
    if (lastOfRecord) {
        if (AirGroup* const flight = AirGroupOf(record.airGroupID))
            flight->SetForming(false);
        delete a.record;
        a.record = nullptr;
    }
}

void NewUnitEvent::Save(std::ostream& out) const
{
    SaveField(out, TypeCode());
    SaveBase(out);
    SaveField(out, static_cast<uint8_t>(letter));
    SaveField(out, annexID);
    SaveField(out, sideID);
    SaveField(out, spare);
    uint16_t nodes = 0;
    for (const PositionNode* node = startPath; node != nullptr; node = node->GetNext())
        ++nodes;
    SaveField(out, nodes);
    for (const PositionNode* node = startPath; node != nullptr; node = node->GetNext())
        node->Save(out);
    name.Save(out);
    SaveField(out, firstID);
    SaveField(out, secondID);
    SaveField(out, thirdValue);
    SaveField(out, fourthValue);
}

bool NewUnitEvent::Load(std::istream& in)
{
    DeletePositionNodes(&startPath);
    name = NameString();
    LoadBase(in);
    uint8_t letterByte = 0;
    LoadField(in, letterByte);
    letter = static_cast<char>(letterByte);
    LoadField(in, annexID);
    LoadField(in, sideID);
    LoadField(in, spare);
    uint16_t nodes = 0;
    LoadField(in, nodes);
    PositionNode* last = nullptr;
    // Each node reads its own record, so a count larger than the stream
    // ends at the first node that cannot be read.
    for (uint16_t i = 0; in && i < nodes; ++i) {
        auto* node = new PositionNode;
        if (!node->Load(in)) {
            delete node;
            break;
        }
        if (last == nullptr) {
            startPath = node;
        } else {
            last->SetNext(node);
            node->SetPrev(last);
        }
        last = node;
    }
    name.Load(in);
    LoadField(in, firstID);
    LoadField(in, secondID);
    LoadField(in, thirdValue);
    LoadField(in, fourthValue);
    if (!in) {
        DeletePositionNodes(&startPath);
        return false;
    }
    // Read into a game (the Arena being loaded holds the sides and the
    // database already), the event must name what it builds from: the
    // side and a plane's record would otherwise end the game when it fires.
    const std::string missing = MissingReference();
    if (!missing.empty()) {
        NoteFailureCause("NewUnitEvent::Load: " + missing);
        DeletePositionNodes(&startPath);
        in.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

std::string NewUnitEvent::MissingReference() const
{
    if (gArena == nullptr)
        return "";
    if (letter == PLANE_LETTER
        && (Annex::Tables().Planes() == nullptr || Annex::Tables().Planes()->Find(annexID) == nullptr))
        return "a new plane of database record " + std::to_string(annexID) + ", which the database does not hold";
    if (BuildsUnit() && gArena->GetSideManager().GetSide(sideID) == nullptr)
        return "a new unit of side " + std::to_string(sideID) + ", which does not exist";
    return "";
}
