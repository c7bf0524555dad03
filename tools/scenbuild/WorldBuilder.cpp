// WorldBuilder.cpp: the world of a scenario source built through the
// program's classes, and the scenario file written from it.
#include "WorldBuilder.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "annex/AnnexFile.h"
#include "annex/AnnexTables.h"
#include "annex/PlaneAnnex.h"
#include "bridge/BridgeFills.h"
#include "bridge/LaunchList.h"
#include "core/ConfigurationFileIO.h"
#include "core/CoreCalls.h"
#include "core/ErrorReport.h"
#include "core/Event.h"
#include "core/IDList.h"
#include "core/IDNode.h"
#include "core/LatLonRect.h"
#include "core/LaunchListText.h"
#include "core/NavMath.h"
#include "core/RandomGen.h"
#include "core/ResourceLoader.h"
#include "core/Scen2ui.h"
#include "core/ScenarioAdmin.h"
#include "core/Units.h"
#include "core/gam2arena.h"
#include "engagement/Contact.h"
#include "engagement/EngagementFills.h"
#include "engagement/SensorClasses.h"
#include "engagement/SideContacts.h"
#include "engagement/UnitDetection.h"
#include "engagement/WeaponRun.h"
#include "missions/DoctrineDir.h"
#include "missions/MissionRecord.h"
#include "missions/MissionsFills.h"
#include "missions/OpsStaff.h"
#include "missions/Side.h"
#include "simulation/SimulationFills.h"
#include "units/ReferencePoint.h"
#include "missions/SideManager.h"
#include "missions/unit2gam.h"
#include "missions/VictoryCondition.h"
#include "missions/VictoryItem.h"
#include "missions/VictoryItemList.h"
#include "missions/VictoryManager.h"
#include "platform/Clock.h"
#include "simulation/AircraftEvents.h"
#include "simulation/Arena.h"
#include "simulation/MissionEvents.h"
#include "simulation/NewUnitEvent.h"
#include "simulation/RemovalEvents.h"
#include "simulation/ScheduledEvents.h"
#include "simulation/ScenarioFile.h"
#include "simulation/ShareContactsEvent.h"
#include "simulation/TimeCompression.h"
#include "simulation/UnitOrderEvents.h"
#include "simulation/WeaponEvents.h"
#include "simulation/WeaponRunEvents.h"
#include "units/AirBase.h"
#include "units/Facility.h"
#include "units/Group.h"
#include "units/PlaneRec.h"
#include "units/PositionNode.h"
#include "units/Ship.h"
#include "units/Submarine.h"
#include "units/UnitEvents.h"
#include "units/UnitCreation.h"
#include "units/DetectionOptions.h"
#include "units/UnitList.h"
#include "units/UnitsCalls.h"
#include "units/UnitsFills.h"
#include "world/Environment.h"
#include "world/Game2UI2.h"
#include "world/Map.h"
#include "world/MapFileWriter.h"
#include "world/Navigator.h"
#include "world/WorldCalls.h"

namespace {

// The symbol bits of every unit entering play, and the object groups of a
// surface ship, a ship of hull kind 3 (a carrier) and a submarine (bits 9
// to 15 of the state flags).
constexpr uint16_t SYMBOL_BITS = 0x00CF;
constexpr uint16_t SHIP_GROUP = 0x1000;
constexpr uint16_t CARRIER_GROUP = 0x2000;
constexpr uint32_t CARRIER_HULL = 3;
constexpr uint16_t SUBMARINE_GROUP = 0x3000;
// The object group of a group of ships, by which the paths a mission plans
// for it (an approach to a contact) are planned at sea.
constexpr uint16_t GROUP_GROUP = 0x0200;

// A refusal of the source met while building; caught by BuildWorld.
struct BuildRefusal {
    std::string text;
};

[[noreturn]] void Refuse(const std::string& text)
{
    throw BuildRefusal{text};
}

LatLonPoint ToAngle(const SourcePoint& p)
{
    return LatLonPoint(static_cast<int32_t>(std::lround(p.lat * ANGLE_PER_DEGREE)),
                       static_cast<int32_t>(std::lround(p.lon * ANGLE_PER_DEGREE)));
}

// ---- the map's grid rule: land at one height, the sea at one depth, a
// shallower shelf east of a meridian (the source's figures, in grid units),
// the ice pack marked by cell bit 0 (the plan's ice mask).

MapSourcePlan gGrid;

int16_t GridCell(bool land, bool ice, int32_t, int32_t lon)
{
    int16_t cell = gGrid.land;
    if (!land)
        cell = lon >= std::lround(gGrid.shelfEast * ANGLE_PER_DEGREE) ? gGrid.shelf : gGrid.sea;
    return ice ? static_cast<int16_t>(cell | 1) : static_cast<int16_t>(cell & ~1);
}

// ---- the platform database: every record of every file named.

template <class T>
bool NameRecords(const std::string& dir, const char* fileName, Annex::ReferenceList list)
{
    AnnexTable<T> table(fileName);
    if (!ReadAnnexFile(dir + fileName, table, true))
        return false;
    for (const T* r = table.First(); r != nullptr; r = r->GetNext())
        Annex::GetReferenceList(list).Insert(new IDNode(r->GetKey()));
    return true;
}

bool NameEveryRecord(const std::string& dir)
{
    using R = Annex::ReferenceList;
    Annex::ClearReferenceLists();
    return NameRecords<AirFacilityAnnex>(dir, ANNEX_AIRFACIL, R::AirFacility)
        && NameRecords<CommAnnex>(dir, ANNEX_COMM, R::Comm)
        && NameRecords<FacilityAnnex>(dir, ANNEX_FACILITY, R::Facility)
        && NameRecords<FuelAnnex>(dir, ANNEX_FUEL, R::Fuel)
        && NameRecords<InstallationAnnex>(dir, ANNEX_INSTALLA, R::Installation)
        && NameRecords<LoadoutAnnex>(dir, ANNEX_LOADOUT, R::Loadout)
        && NameRecords<MountAnnex>(dir, ANNEX_MOUNT, R::Mount)
        && NameRecords<MountAnnex>(dir, ANNEX_MAGAZINE, R::Magazine)
        && NameRecords<PlaneAnnex>(dir, ANNEX_PLANE, R::Plane)
        && NameRecords<PropulsionAnnex>(dir, ANNEX_PROPULS, R::Propulsion)
        && NameRecords<SensorAnnex>(dir, ANNEX_SENSOR, R::Sensor)
        && NameRecords<ShipAnnex>(dir, ANNEX_SHIP, R::Ship)
        && NameRecords<SubAnnex>(dir, ANNEX_SUB, R::Sub)
        && NameRecords<WeaponAnnex>(dir, ANNEX_WEAPON, R::Weapon)
        && NameRecords<WeaponRec>(dir, ANNEX_WEAPREC, R::WeaponRec)
        && NameRecords<WarheadAnnex>(dir, ANNEX_WARHEAD, R::Warhead);
}

// ---- the calls the program installs at start-up that building reaches.

// The first side contact record opened for each side's units, by side.
std::map<uint16_t, uint16_t>& FirstRecordOfSide()
{
    static std::map<uint16_t, uint16_t> first;
    return first;
}

// The side contact record a unit enters play in: the first opened for its
// side, under the next free key of the Arena's record list, and the one its
// side's later units share; the first opened becomes the current one. A
// side's units thus hold one picture from the start: in records of their
// own, each waiting for a link, a side's ships met its submarines, its
// facilities and one another as contacts, the player's staff reported them
// as new contacts and his airfield's status was a contact's.
uint16_t OpenSideRecord(Unit& unit)
{
    SideContactsList& entries = gArena->GetEntryList();
    const auto first = FirstRecordOfSide().find(unit.GetSideID());
    if (first != FirstRecordOfSide().end()) {
        if (SideContacts* const shared = entries.Find(first->second)) {
            shared->AddUnit(unit.GetID());
            return shared->GetKey();
        }
    }
    auto* record = new SideContacts(entries.NewKey());
    entries.Insert(record);
    record->AddUnit(unit.GetID());
    if (entries.GetCurrent() == nullptr)
        entries.SetCurrent(record);
    FirstRecordOfSide().emplace(unit.GetSideID(), record->GetKey());
    return record->GetKey();
}

// A leg a mission gives a unit while the world is built: the builder plans
// no routes, so the leg is not laid, and the unit's mission would wait for
// good for the notice at its end that brings the next step. The unit takes
// a step of its mission at the start of play instead, where the program's
// navigator lays the leg the mission gives it then.
void StepAtStartForLeg(uint16_t unitID, const PositionNode* path)
{
    if (path != nullptr && gam2arena::FindUnitEvent(unitID, nullptr, EventCode::MISSION_UNIT) == nullptr)
        PostOrDrop(MakeMissionUnitEvent(unitID, GameTime(0)));
}

void InstallModelCalls()
{
    InstallWeaponFlight();
    InstallAircraftFigures();
    InstallVictoryBridge();
    InstallGroupCalls();
    InstallMissionEventMakers();
    InstallAircraftEventMakers();
    InstallRemovalEventMakers();
    InstallShareContactsEventMaker();
    InstallWeaponEvents();
    InstallWeaponRunEvents();
    // A unit's records and sides as in the program, but for the record a
    // facility opens in (OpenSideRecord above). Listed in its lead's record,
    // a group or air base goes along when that record is joined into
    // another (the player's, once its units link up).
    InstallUnitRecordAnswers();
    UnitsCallsSeam().SetMember(&UnitsCalls::openSideRecord, &OpenSideRecord);
    UnitsCallsSeam().SetMember(&UnitsCalls::setUnitPath, &StepAtStartForLeg);
}

// ---- the build itself.

class Builder {
public:
    Builder(const ScenarioSource& source, const BuildFolders& folders) : source_(source), folders_(folders) {}

    void Build()
    {
        FirstRecordOfSide().clear();
        gAdmin = new ScenarioAdmin();
        ScenarioAdmin::SetScenarioName(source_.name.c_str());
        ScenarioAdmin::SetScenarioDescription(source_.description.c_str());
        DetectionOptions::SetRealismLevel(source_.realism);
        BuildMap();
        gEnvironment = new Environment();
        if (source_.weather)
            gEnvironment->SetUpWeather(gMap->Get_LatLonRect(), source_.weatherGrid);
        BuildArena();
        BuildSides();
        BuildPoints();
        for (const SourceUnit& unit : source_.units) {
            BuildUnit(unit);
            TakeSourceName(unit);
        }
        for (const SourceGroup& group : source_.groups)
            BuildGroup(group);
        if (source_.generator.present)
            Generate();
        for (const SourceMission& mission : source_.missions)
            BuildMission(mission);
        for (const SourceMission& mission : generatedMissions_) {
            const uint16_t id = BuildMission(mission);
            const auto flown = missionAircraft_.find(mission.name);
            if (flown != missionAircraft_.end())
                AssignAircraft(mission, id, flown->second);
        }
        BuildVictoryConditions();
        RefuseNamesTwiceInASide();
        // The figures a unit works out again when it is loaded (a vessel's
        // noise by speed), so that the file holds the world as loaded.
        for (Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext())
            unit->UpdateSpecialReach();
        Side* const player = gArena->GetSideManager().GetSide(source_.player);
        if (player == nullptr)
            Refuse("player: no side " + std::to_string(source_.player));
        gArena->GetSideManager().SetPlayerSide(player);
        // The player looks at his own side's picture from the start.
        const auto record = FirstRecordOfSide().find(source_.player);
        if (record != FirstRecordOfSide().end())
            if (SideContacts* const own = gArena->GetEntryList().Find(record->second))
                gArena->GetEntryList().SetCurrent(own);
        gNavigator = new Navigator();
    }

private:
    void BuildMap()
    {
        std::ifstream description(folders_.sources + source_.map.outlines);
        std::string error;
        if (!description.is_open() || !ReadMapSource(description, outlines_, error))
            Refuse("map.outlines: cannot read " + folders_.sources + source_.map.outlines + " " + error);
        gGrid = source_.map;
        MapPlan plan;
        plan.dataName = source_.map.data.c_str();
        plan.north = source_.map.north;
        plan.west = source_.map.west;
        plan.south = source_.map.south;
        plan.east = source_.map.east;
        plan.outlines = &outlines_;
        plan.rule = &GridCell;
        plan.icepackMask = 1;
        gMap = new Map();
        if (!gMap->Build(plan, (folders_.data + "MAPS/").c_str()))
            Refuse("map: the map of " + source_.map.data + " did not build (is the sample data built?)");
    }

    void BuildArena()
    {
        Annex::SetAnnexDir(folders_.data + "ANNEX/");
        SetDoctrineDir(folders_.data + "DOCTRINE/");
        new Arena();   // installs itself as gArena
        // The repeating weather alarm, as the program posts it when it
        // makes its Arena: the file carries it in the event list.
        ScheduleWeatherAlarm();
        if (!NameEveryRecord(Annex::GetAnnexDir()) || !Annex::LoadDatabase())
            Refuse("the platform database of " + Annex::GetAnnexDir() + " did not load");
        gArena->SetStartDate(source_.date[0], static_cast<uint8_t>(source_.date[1]),
                             static_cast<uint8_t>(source_.date[2]), static_cast<uint8_t>(source_.date[3]),
                             static_cast<uint8_t>(source_.date[4]), static_cast<uint8_t>(source_.date[5]));
        // The end of the scenario's time: the program runs the end of the
        // scenario when it comes due.
        if (source_.timesUp > 0) {
            const uint32_t start = gArena->GetGameTime().Get();
            if (start > UINT32_MAX - static_cast<uint32_t>(source_.timesUp))
                Refuse("timesUp: " + std::to_string(source_.timesUp) + " s after the start is past the clock's end");
            auto* const end = new TimesUpEvent();
            end->SetTime(GameTime(start + static_cast<uint32_t>(source_.timesUp)));
            gArena->Queue().Add(end);
        }
    }

    Side& SideOf(uint16_t id, const std::string& where) const
    {
        Side* const side = gArena->GetSideManager().GetSide(id);
        if (side == nullptr)
            Refuse(where + ": no side " + std::to_string(id));
        return *side;
    }

    void BuildSides()
    {
        SideManager& manager = gArena->GetSideManager();
        for (const SourceSide& s : source_.sides) {
            if (manager.GetSide(s.id) != nullptr)
                Refuse("sides: side " + std::to_string(s.id) + " given twice");
            auto* const side = new Side(s.name.c_str(), s.id);
            if (!s.orders.empty())
                side->SetName(s.orders.c_str());
            manager.AddSide(side);
        }
        for (const SourceRelation& r : source_.relations) {
            const std::string where = "relations " + std::to_string(r.a) + "-" + std::to_string(r.b);
            if (r.a == r.b)
                Refuse(where + ": a side toward itself");
            SideOf(r.a, where).SetRelation(r.b, r.relation);
            SideOf(r.b, where).SetRelation(r.a, r.relation);
        }
    }

    // Each side's victory conditions, once the units they name are built:
    // a unit-count condition of hostile sense over the named units.
    void BuildVictoryConditions()
    {
        for (const SourceSide& s : source_.sides) {
            for (size_t i = 0; i < s.victory.size(); ++i)
                AddVictoryCondition(s, s.victory[i], "side " + s.name + " victory[" + std::to_string(i) + "]");
        }
    }

    void AddVictoryCondition(const SourceSide& s, const SourceVictory& v, const std::string& where)
    {
        Side& side = SideOf(s.id, where);
        auto condition = std::make_unique<VictoryCondition>();
        condition->SetSense(v.keep ? 0 : 1);
        condition->SetRequired(v.count);
        condition->SetDamageThreshold(v.damage);
        for (const std::string& name : v.targets) {
            const auto id = unitIDs_.find(name);
            Unit* const unit = id == unitIDs_.end() ? nullptr : gArena->FindUnit(id->second);
            // A group (an air base among them) is no target: it is not lost
            // as its members are.
            if (unit == nullptr || dynamic_cast<Group*>(unit) != nullptr)
                Refuse(where + ": no ship or submarine " + name);
            if (v.keep && unit->GetSideID() != s.id)
                Refuse(where + ": " + name + " is not of " + s.name);
            if (!v.keep && !gArena->GetSideManager().AreHostile(s.id, unit->GetSideID()))
                Refuse(where + ": " + name + " is not of a side hostile to " + s.name);
            condition->GetTargets().Add(new UnitItem(unit->GetID(), unit->GetName().Text()));
        }
        VictoryManager* const manager = side.GetVictoryManager();
        if (manager == nullptr || !manager->AddCondition(condition.release()))
            Refuse(where + ": the side holds no more conditions");
    }

    // A position at sea on the map: refused on land, in the ice or off the map.
    LatLonPoint SeaPosition(const SourcePoint& p, const std::string& where) const
    {
        const LatLonPoint at = ToAngle(p);
        if (!gMap->Is_On_Map(at) || gMap->Is_Land(at) || gMap->Is_Ice(at))
            Refuse(where + ": not at sea on the map");
        return at;
    }

    void AddPoint(const SourceReferencePoint& p)
    {
        const std::string where = "point " + p.name;
        if (points_.count(p.name) != 0)
            Refuse(where + ": named twice");
        Side& side = SideOf(p.side, where);
        const uint16_t id = side.AddPoint(SeaPosition(p.at, where));
        if (ReferencePoint* const point = side.FindReferencePoint(id); point != nullptr && p.fixed)
            point->flag = 1;
        points_[p.name] = {p.side, id};
    }

    void BuildPoints()
    {
        for (const SourceReferencePoint& p : source_.points)
            AddPoint(p);
    }

    // Enters a unit made from its record in the Arena: id, side, position,
    // its own side contact record, the side's standing mission.
    void Enter(Unit* unit, const SourceUnit& s, const std::string& where)
    {
        UnitList& units = gArena->GetUnitList();
        if (unit->GetAnnexID() == 0)
            Refuse(where + ": no record " + std::to_string(s.record));
        unit->SetSideID(s.side);
        unit->SetKey(units.NewKey());
        unit->SetPosition(SeaPosition(s.at, where));
        units.Insert(unit);
        UnitCreation::OpenSideRecord(*unit);
        unitIDs_[s.name] = unit->GetID();
        SideOf(s.side, where).ProcessUnitMission(unit->GetID(), STANDING_MISSION_ID);
    }

    void BuildUnit(const SourceUnit& s)
    {
        const std::string where = "unit " + s.name;
        if (unitIDs_.count(s.name) != 0)
            Refuse(where + ": named twice");
        SideOf(s.side, where);
        if (s.kind == "plane" || s.kind == "weapon") {
            PostInFlight(s, where);
            return;
        }
        Unit* unit = nullptr;
        if (s.kind == "base") {
            unit = BuildBase(s, where);
        } else {
            uint16_t group = SUBMARINE_GROUP;
            if (s.kind == "ship") {
                auto* ship = new Ship(s.record);
                group = ship->classCode == CARRIER_HULL ? CARRIER_GROUP : SHIP_GROUP;
                unit = ship;
            } else {
                auto* sub = new Submarine(s.record);
                unit = sub;
            }
            // A ship or submarine enters play with the sensing, pairing and
            // record-link bits (0x7000) whatever it carries, as NewUnitEvent
            // gives them: without them a record with no sensors or links
            // would never be paired with, so never sensed by, another unit.
            unit->SetFlags(UnitFlag::SEEKER_ON | UnitFlag::SENSES_PAIRS | UnitFlag::LINKS_RECORDS);
            // Its object group too, as a new ship (0x1000, a carrier's hull
            // 0x2000) or submarine (0x3000) gets it beside the symbol bits
            // 0x00CF: the map symbol, and the travel medium its paths are
            // planned for.
            unit->SetStateFlags(static_cast<uint16_t>(unit->GetStateFlags() | SYMBOL_BITS | group));
            Enter(unit, s, where);
            if (s.kind == "sub" && s.depth > 0)
                unit->SetAltitude(static_cast<int16_t>(-(s.depth / 10)));
            // The speed is set even when the source gives none, as
            // NewUnitEvent sets it: that chooses the plant, so a stopped
            // unit enters play idling on it, with a setting and an
            // endurance, as every unit the program brings into play does;
            // without it the unit would have no plant until its first
            // speed order.
            unit->SetSpeed(s.speed, unit->PositionObject::GetAltitude());
            if (!s.path.empty()) {
                PositionNode* first = nullptr;
                for (size_t i = 0; i < s.path.size(); ++i) {
                    auto* node = new PositionNode(SeaPosition(s.path[i], where + " path"));
                    if (first == nullptr) {
                        unit->SetPath(node);
                        first = node;
                    } else {
                        unit->path.Append(node);
                    }
                }
            }
            OrderEmissions(*unit, s);
        }
        AddAircraft(*unit, s.aircraft, where);
    }

    // The unit's standing sensor orders: the same orders the player's sensor
    // dialog gives, so its sensors, emitter bits and emitting state follow as
    // they would in play. They fall due in the game's first second: a game
    // opened paused shows the world as the source lays it out, with no
    // contact made before the player starts the clock.
    void OrderEmissions(const Unit& unit, const SourceUnit& s)
    {
        for (const auto& [sensorType, mode] : s.emissions) {
            auto* const order = new SetSensorsEvent();
            order->SetSubject(unit.GetID());
            order->SetMode(mode);
            order->SetValue(sensorType);
            order->SetTime(GameTime(gArena->GetGameTime() + 1));
            gArena->Queue().Add(order);
        }
    }

    // A ship or submarine the source lists goes by the name the source gives
    // it, as the units the program brings into play go by theirs: made from
    // its record, it was named after its class, and two of a class were
    // named alike (the editors then showed them so). The generator's take
    // their class's names (NameAfterClass).
    void TakeSourceName(const SourceUnit& s)
    {
        if (s.kind != "ship" && s.kind != "sub")
            return;
        if (Unit* const unit = gArena->FindUnit(unitIDs_.at(s.name)))
            unit->SetName(s.name.c_str());
    }

    // An aircraft or weapon already in flight: it comes into play at the
    // start through a new-unit event, at its place and on its route, as a
    // launch would bring it; a weapon with no launcher, aimed at its target.
    void PostInFlight(const SourceUnit& s, const std::string& where)
    {
        const bool plane = s.kind == "plane";
        if (plane ? Annex::Tables().Planes()->Find(s.record) == nullptr : Annex::FindWeapon(s.record) == nullptr)
            Refuse(where + ": no record " + std::to_string(s.record));
        if (plane && s.loadout != 0 && Annex::Tables().Loadouts()->Find(s.loadout) == nullptr)
            Refuse(where + ": no loadout " + std::to_string(s.loadout));
        const uint16_t target = s.target.empty() ? uint16_t{0} : UnitID(s.target, where);
        const auto altitude = static_cast<int16_t>(s.altitude / 10);
        auto* const path = new PositionNode(ToAngle(s.at), altitude);
        PositionNode* last = path;
        for (const SourcePoint& point : s.path) {
            auto* const node = new PositionNode(ToAngle(point), altitude);
            last->SetNext(node);
            node->SetPrev(last);
            last = node;
        }
        auto* event = new NewUnitEvent(s.name.c_str(), plane ? NewUnitEvent::PLANE_LETTER : NewUnitEvent::WEAPON_LETTER,
                                       static_cast<uint8_t>(s.side), s.record, 1, path, 0, target,
                                       plane ? s.loadout : uint16_t{0}, 0);
        event->SetTime(GameTime(gArena->GetGameTime()));
        gArena->Queue().Add(event);
    }

    Unit* BuildBase(const SourceUnit& s, const std::string& where)
    {
        const InstallationAnnex* record =
            Annex::Tables().Installations() ? Annex::Tables().Installations()->Find(s.record) : nullptr;
        if (record == nullptr)
            Refuse(where + ": no installation " + std::to_string(s.record));
        const LatLonPoint at = s.placed ? ToAngle(s.at) : record->position;
        UnitList& units = gArena->GetUnitList();
        auto* base = new AirBase(s.record, at, s.side, units.NewKey());
        base->SetPosition(at);
        units.Insert(base);
        unitIDs_[s.name] = base->GetID();
        SideOf(s.side, where).ProcessUnitMission(base->GetID(), STANDING_MISSION_ID);
        return base;
    }

    // Where the unit's aircraft of a type are held so that they can fly: a
    // ship or submarine holds them itself, an air base on the first of its
    // facilities (in key order) with air facilities of its own from which
    // the program launches that type (PlaneRec::CanLaunchFrom). Null when
    // there is none: held anywhere else they would never leave the ground.
    static Unit* LaunchingHolder(Unit& unit, uint16_t planeAnnexID)
    {
        auto* const base = dynamic_cast<AirBase*>(&unit);
        if (base == nullptr)
            return PlaneRec::CanLaunchFrom(unit, planeAnnexID) ? &unit : nullptr;
        for (const GroupEntry* m = base->members.First(); m != nullptr; m = m->GetNext()) {
            Unit* const member = gArena->FindUnit(m->GetKey());
            if (member != nullptr && member->GetAirFacilityList() != nullptr
                && member->GetAirFacilityList()->First() != nullptr && PlaneRec::CanLaunchFrom(*member, planeAnnexID))
                return member;
        }
        return nullptr;
    }

    // Puts each entry's aircraft where the unit can launch them
    // (LaunchingHolder); a unit that cannot launch an entry's type is
    // refused, naming the type.
    void AddAircraft(Unit& unit, const std::vector<SourceAircraft>& aircraft, const std::string& where)
    {
        for (const SourceAircraft& a : aircraft) {
            const PlaneAnnex* const type = Annex::Tables().Planes()->Find(a.record);
            if (type == nullptr)
                Refuse(where + ": no aircraft record " + std::to_string(a.record));
            if (a.loadout != 0 && Annex::Tables().Loadouts()->Find(a.loadout) == nullptr)
                Refuse(where + ": no loadout " + std::to_string(a.loadout));
            Unit* const holder = LaunchingHolder(unit, a.record);
            if (holder == nullptr)
                Refuse(where + (unit.IsGroup() ? ": no facility of the base can" : ": cannot") + " launch aircraft "
                       + std::to_string(a.record) + " (" + type->className.Text() + ")");
            PlaneRec* const record = holder->GetPlaneRecList()->AddPlaneRec(holder->GetID(), a.record, a.count,
                                                                             a.loadout, 0);
            // The side's missions know the aircraft as the program's own
            // arrival of aircraft makes them known: a reference in the
            // standing mission, from which the mission editor assigns them.
            Side* const side = gArena->GetSideManager().GetSide(holder->GetSideID());
            if (record != nullptr && side != nullptr) {
                side->AddPlaneRecID(holder->GetID(), record->GetKey(), record->missionID, 0);
                if (a.role != AirRole::NONE)
                    airRecords_.push_back({holder->GetSideID(), unit.GetID(), holder->GetID(), record->GetKey(), a.role});
            }
        }
    }

    void BuildGroup(const SourceGroup& g)
    {
        const std::string where = "group " + g.name;
        if (unitIDs_.count(g.name) != 0)
            Refuse(where + ": named twice");
        Side& side = SideOf(g.side, where);
        std::vector<uint16_t> members;
        for (const std::string& name : g.members) {
            const uint16_t id = UnitID(name, where);
            const Unit* unit = gArena->FindUnit(id);
            if (unit->GetSideID() != g.side || unit->GetParentID() != 0 || unit->IsGroup())
                Refuse(where + ": " + name + " cannot join");
            members.push_back(id);
        }
        UnitList& units = gArena->GetUnitList();
        auto* group = new Group();
        // The symbol and object group bits NewUnitEvent gives a new group:
        // without them a mission that sent the group after a contact asked
        // for a path of no travel medium at all.
        group->SetStateFlags(static_cast<uint16_t>(group->GetStateFlags() | SYMBOL_BITS | GROUP_GROUP));
        group->SetKey(units.NewKey());
        group->SetSideID(g.side);
        group->SetName(g.name.c_str());
        group->SetPosition(gArena->FindUnit(members.front())->GetPosition());
        units.Insert(group);
        unitIDs_[g.name] = group->GetID();
        for (uint16_t id : members) {
            side.GetOpsStaff()->RemoveUnit(id);
            group->AddMember(id, nullptr);
        }
        side.ProcessUnitMission(group->GetID(), STANDING_MISSION_ID);
    }

    uint16_t UnitID(const std::string& name, const std::string& where) const
    {
        const auto found = unitIDs_.find(name);
        if (found == unitIDs_.end())
            Refuse(where + ": no unit or group " + name);
        return found->second;
    }

    static const std::string& Title(const SourceMission& m) { return m.title.empty() ? m.name : m.title; }

    // A generated mission's title as the player reads it: the kind as the
    // Create Mission window names it and its number among the side's
    // missions of that kind ("Transit 2"), not the generator's key
    // ("transit-1-2").
    std::string KindTitle(uint16_t side, uint16_t code)
    {
        static const char* const kinds[] = {
            "Mission",      "Patrol AAW",    "Patrol ASu",  "Patrol ASW",  "Transit",   "Recon Ground", "Support",
            "Recon Ship",   "Air Intercept", "Air Intercept", "Ground Strike", "Ship Strike", "Sub Strike", "Ferry",
        };
        const char* const kind = code < std::size(kinds) ? kinds[code] : kinds[0];
        return std::string(kind) + " " + std::to_string(++titlesUsed_[{side, kind}]);
    }

    // Makes the mission and moves its units into it; answers its id.
    uint16_t BuildMission(const SourceMission& m)
    {
        const std::string where = "mission " + m.name;
        Side& side = SideOf(m.side, where);
        MissionNameRecord settings;
        settings.flagBits = m.emissionBits;
        uint16_t id = 0;
        if (m.kind == "strike") {
            IDList targets;
            for (const std::string& name : m.targets)
                targets.Insert(new IDNode(UnitID(name, where)));
            id = side.CreateNewTargetedMission(Title(m).c_str(), m.code, settings, 0, &targets);
        } else {
            IDList ids;
            for (const std::string& name : m.points) {
                const auto found = points_.find(name);
                if (found == points_.end() || found->second.first != m.side)
                    Refuse(where + ": no point " + name + " of its side");
                ids.Insert(new IDNode(found->second.second));
            }
            id = side.CreateNewMission(Title(m).c_str(), m.code, settings, &ids);
        }
        if (id == 0)
            Refuse(where + ": the side refused the mission");
        for (const std::string& name : m.units) {
            const uint16_t unitID = UnitID(name, where);
            if (gArena->FindUnit(unitID)->GetSideID() != m.side)
                Refuse(where + ": " + name + " is of another side");
            side.MoveUnitToMission(unitID, id);
        }
        return id;
    }

    // Gives the mission its aircraft records as the player's mission editor
    // does: every mission opened for editing, the records named to the
    // mission from the standing mission's list (which gives them up), and
    // the edit committed, which moves the aircraft and readies them for it.
    // The editor works on the player's side: the side being edited stands in
    // for it meanwhile.
    void AssignAircraft(const SourceMission& m, uint16_t missionID,
                        const std::vector<std::pair<uint16_t, uint16_t>>& records)
    {
        const std::string where = "mission " + m.name;
        Side& side = SideOf(m.side, where);
        OpsStaff& staff = *side.GetOpsStaff();
        for (const auto& [holderID, recordID] : records) {
            if (staff.Find(STANDING_MISSION_ID)->FindReference(holderID, recordID) == nullptr)
                Refuse(where + ": the standing mission holds no aircraft record " + std::to_string(recordID)
                       + " of unit " + std::to_string(holderID));
        }
        WorldCalls world = WorldCallsSeam().Get();
        const auto installed = world.getCurrentSideID;
        world.getCurrentSideID = nullptr;
        WorldCallsSeam().Set(world);
        const uint16_t player = Game2UI2::GetCurrentSideID();
        Game2UI2::SetCurrentSideID(m.side);
        delete side.GetMissionList();
        const std::unique_ptr<PlaneRecRefList> listed(side.GetMissionUnitCopy(STANDING_MISSION_ID));
        auto* const toMission = new PlaneRecRefList;
        auto* const toStanding = new PlaneRecRefList;
        for (const PlaneRecRef* r = listed ? listed->First() : nullptr; r != nullptr; r = r->GetNext()) {
            if (std::find(records.begin(), records.end(), std::make_pair(r->holderID, r->recordID)) == records.end())
                continue;
            // A reference the mission did not hold goes under key 0; the
            // standing mission's copy of it keeps none of its aircraft.
            auto* const given = new PlaneRecRef(*r);
            given->SetKey(0);
            given->released = 0;
            toMission->Insert(given);
            auto* const left = new PlaneRecRef(*r);
            left->count = 0;
            toStanding->Insert(left);
        }
        side.UnassignMissionUnits(toMission, missionID);
        side.AssignMissionUnits(toStanding, STANDING_MISSION_ID);
        side.StopEditingMissions(1);
        Game2UI2::SetCurrentSideID(player);
        world = WorldCallsSeam().Get();
        world.getCurrentSideID = installed;
        WorldCallsSeam().Set(world);
        const MissionRecord* const mission = staff.Find(missionID);
        for (const auto& [holderID, recordID] : records) {
            if (mission == nullptr || mission->FindReference(holderID, recordID) == nullptr)
                Refuse(where + ": aircraft record " + std::to_string(recordID) + " of unit "
                       + std::to_string(holderID) + " did not join it");
        }
    }

    // Every unit of a side goes by a name of its own there: the player
    // tells his ships apart in the order of battle, the mission editor and
    // the message log by their names alone.
    void RefuseNamesTwiceInASide() const
    {
        std::set<std::pair<uint16_t, std::string>> seen;
        for (const Unit* unit = gArena->GetUnitList().First(); unit != nullptr; unit = unit->GetNext()) {
            if (seen.insert({unit->GetSideID(), unit->GetName().Text()}).second)
                continue;
            const Side* const side = gArena->GetSideManager().GetSide(unit->GetSideID());
            Refuse("side " + std::string(side != nullptr ? side->GetBaseName() : "?") + ": two units named "
                   + unit->GetName().Text());
        }
    }

    // ---- the seeded generator ----

    // A generated unit's own name within its side: the first of a ship's or
    // submarine's class bears the class's name, the others the class's name
    // and their place in it ("Tarnis 2"); a base's facility likewise its
    // record's name and its place among the side's facilities of the record
    // ("Varn Airfield Runway 2"). `built` counts the side's units by the
    // names their records gave them so far.
    static void NameInPlace(Unit& unit, std::map<std::string, int>& built)
    {
        const std::string recordName = unit.GetName().Text();
        const int place = ++built[recordName];
        if (place > 1)
            unit.SetName((recordName + " " + std::to_string(place)).c_str());
    }

    void NameAfterClass(const std::string& key, std::map<std::string, int>& built)
    {
        NameInPlace(*gArena->FindUnit(unitIDs_.at(key)), built);
    }

    // The generator's draws come from the long generator (MPRandom), whose
    // sequence does not come round again within a scenario: the short one's
    // came round after a few hundred draws, and ships of the two navies
    // started on the same spots.
    double Draw(RandomGen& random, double low, double high)
    {
        return low + (high - low) * random.MPRandom(10000) / 10000.0;
    }

    // A point at sea in the generator's area, clear of land and ice.
    SourcePoint SeaPoint(RandomGen& random)
    {
        const GeneratorSource& g = source_.generator;
        for (int attempt = 0; attempt < 1000; ++attempt) {
            const SourcePoint p{Draw(random, g.south, g.north), Draw(random, g.west, g.east)};
            const LatLonPoint at = ToAngle(p);
            if (gMap->Is_On_Map(at) && !gMap->Is_Land(at) && !gMap->Is_Ice(at))
                return p;
        }
        Refuse("generator: no sea in its area");
    }

    // The route round the island: eight points on an ellipse, starting at
    // `first` and running clockwise or not.
    std::vector<SourcePoint> Ring(int first, bool clockwise) const
    {
        const GeneratorSource& g = source_.generator;
        std::vector<SourcePoint> ring;
        for (int k = 0; k < 8; ++k) {
            const int step = clockwise ? first + k : first - k;
            const double angle = (((step % 8) + 8) % 8) * 3.14159265358979 / 4;
            ring.push_back({g.island.lat + g.ringLat * std::sin(angle), g.island.lon + g.ringLon * std::cos(angle)});
        }
        return ring;
    }

    std::string Name(const char* kind, uint16_t side, int n) const
    {
        return std::string(kind) + "-" + std::to_string(side) + "-" + std::to_string(n);
    }

    void Generate()
    {
        const GeneratorSource& g = source_.generator;
        RandomGen random;
        random.SetSeed(g.seed);
        for (const GeneratorSide& s : g.sides) {
            SideOf(s.side, "generator");
            std::vector<std::string> ships, subs, groups, bases, carriers, replenishers;
            std::map<std::string, int> built;   // ships and submarines by class, NameAfterClass
            int n = 0;
            const auto ship = [&](uint16_t record, const SourcePoint& at) {
                SourceUnit u;
                u.name = Name("ship", s.side, ++n);
                u.kind = "ship";
                u.record = record;
                u.side = s.side;
                u.at = at;
                u.placed = true;
                u.speed = s.speed;
                return u;
            };
            for (uint16_t i = 0; i < s.carriers; ++i) {
                SourceUnit u = ship(s.carrierRecords[i % s.carrierRecords.size()], SeaPoint(random));
                u.aircraft = s.carrierAircraft;
                BuildUnit(u);
                NameAfterClass(u.name, built);
                carriers.push_back(u.name);
                if (s.replenishment != 0) {
                    SourceUnit r = ship(s.replenishment, Beside(u.at));
                    BuildUnit(r);
                    NameAfterClass(r.name, built);
                    replenishers.push_back(r.name);
                }
            }
            for (uint16_t i = 0; i < s.ships; ++i) {
                SourceUnit u = ship(s.shipRecords[random.MPRandom(static_cast<uint16_t>(s.shipRecords.size()))],
                                    SeaPoint(random));
                if (i < s.routed) {
                    const int first = random.MPRandom(8);
                    u.path = Ring(first, i % 2 == 0);
                }
                BuildUnit(u);
                NameAfterClass(u.name, built);
                ships.push_back(u.name);
            }
            for (uint16_t i = 0; i < s.groups; ++i) {
                const SourcePoint centre = SeaPoint(random);
                SourceGroup group;
                group.name = Name("group", s.side, i + 1);
                group.side = s.side;
                // One class of ship a group, as the demo scenarios were
                // first built.
                const uint16_t record = s.shipRecords[random.MPRandom(static_cast<uint16_t>(s.shipRecords.size()))];
                for (uint16_t k = 0; k < s.groupSize; ++k) {
                    SourcePoint at{centre.lat + 0.02 * (k % 3), centre.lon + 0.05 * (k / 3)};
                    const LatLonPoint angle = ToAngle(at);
                    if (gMap->Is_Land(angle) || gMap->Is_Ice(angle) || !gMap->Is_On_Map(angle))
                        at = centre;
                    SourceUnit u = ship(record, at);
                    BuildUnit(u);
                    NameAfterClass(u.name, built);
                    group.members.push_back(u.name);
                }
                BuildGroup(group);
                // A group goes by the name of its lead, its first ship.
                Unit* const lead = gArena->FindUnit(unitIDs_.at(group.members.front()));
                gArena->FindUnit(unitIDs_.at(group.name))
                    ->SetName((std::string(lead->GetName().Text()) + " Group").c_str());
                groups.push_back(group.name);
            }
            for (uint16_t i = 0; i < s.subs; ++i) {
                SourceUnit u;
                u.name = Name("sub", s.side, i + 1);
                u.kind = "sub";
                u.record = s.subRecords[random.MPRandom(static_cast<uint16_t>(s.subRecords.size()))];
                u.side = s.side;
                u.at = SeaPoint(random);
                u.placed = true;
                u.depth = 100;
                u.speed = 8;
                BuildUnit(u);
                NameAfterClass(u.name, built);
                subs.push_back(u.name);
            }
            // Each base holds those of the side's base aircraft it can
            // launch; an entry that no base launches is refused.
            std::vector<bool> based(s.baseAircraft.size(), false);
            for (size_t i = 0; i < s.installations.size(); ++i) {
                SourceUnit u;
                u.name = Name("base", s.side, static_cast<int>(i + 1));
                u.kind = "base";
                u.record = s.installations[i];
                u.side = s.side;
                BuildUnit(u);
                bases.push_back(u.name);
                Unit& base = *gArena->FindUnit(unitIDs_.at(u.name));
                for (const GroupEntry* m = static_cast<AirBase&>(base).members.First(); m != nullptr; m = m->GetNext())
                    if (Unit* const facility = gArena->FindUnit(m->GetKey()))
                        NameInPlace(*facility, built);
                std::vector<SourceAircraft> held;
                for (size_t k = 0; k < s.baseAircraft.size(); ++k) {
                    if (LaunchingHolder(base, s.baseAircraft[k].record) != nullptr) {
                        held.push_back(s.baseAircraft[k]);
                        based[k] = true;
                    }
                }
                AddAircraft(base, held, "unit " + u.name);
            }
            for (size_t k = 0; k < s.baseAircraft.size(); ++k) {
                if (based[k] || s.installations.empty())
                    continue;
                const uint16_t record = s.baseAircraft[k].record;
                const PlaneAnnex* const type = Annex::Tables().Planes()->Find(record);
                Refuse("generator: side " + std::to_string(s.side) + ": "
                       + (type == nullptr ? "no aircraft record " + std::to_string(record)
                                          : "no base of the side can launch aircraft " + std::to_string(record) + " ("
                                                + type->className.Text() + ")"));
            }
            GenerateMissions(s, random, ships, subs, groups, carriers, replenishers);
            fleets_[s.side] = FleetCentres(carriers, groups);
        }
        // Strikes need the hostile side's ships, so the air missions come
        // once every side is built.
        for (const GeneratorSide& s : g.sides)
            GenerateAirMissions(s);
    }

    // Where a side's fleets are at the start: its carriers, then its groups.
    std::vector<SourcePoint> FleetCentres(const std::vector<std::string>& carriers,
                                          const std::vector<std::string>& groups) const
    {
        std::vector<SourcePoint> centres;
        for (const auto* names : {&carriers, &groups}) {
            for (const std::string& name : *names) {
                const LatLonPoint at = gArena->FindUnit(unitIDs_.at(name))->GetPosition();
                centres.push_back({static_cast<double>(at.lat) / ANGLE_PER_DEGREE,
                                   static_cast<double>(at.lon) / ANGLE_PER_DEGREE});
            }
        }
        return centres;
    }

    // Four points of a box of half sides `lat` and `lon` degrees round
    // `centre`, a corner off the sea falling back to the centre.
    std::vector<std::string> StationPoints(const std::string& mission, uint16_t side, const SourcePoint& centre,
                                           double lat, double lon)
    {
        std::vector<std::string> names;
        for (int k = 0; k < 4; ++k) {
            SourceReferencePoint p;
            p.name = mission + "-" + std::to_string(k + 1);
            p.side = side;
            p.at = {centre.lat + (k < 2 ? lat : -lat), centre.lon + (k == 0 || k == 3 ? -lon : lon)};
            const LatLonPoint at = ToAngle(p.at);
            if (!gMap->Is_On_Map(at) || gMap->Is_Land(at) || gMap->Is_Ice(at))
                p.at = centre;
            AddPoint(p);
            names.push_back(p.name);
        }
        return names;
    }

    // The side's air missions: patrols and stations over its fleets (the
    // n-th over its n-th fleet, round again when there are more missions
    // than fleets), strikes against the hostile side's ships nearest the
    // strike's first aircraft. The aircraft records of each role go to the
    // missions of the role in turn, carriers' first, whole. Draws nothing
    // from the generator: the rest of the world stays as placed without them.
    void GenerateAirMissions(const GeneratorSide& s)
    {
        struct AirMissionKind {
            AirRole role;
            uint16_t count;
            const char* name;
            const char* kind;
            uint16_t code;
            double lat, lon;   // the station box's half sides, degrees
        };
        // Patrol kinds 1 (air) and 3 (anti-submarine), support kind 6,
        // strike kind 11 (surface targets).
        const AirMissionKind kinds[] = {
            {AirRole::CAP, s.airPatrols, "cap", "patrol", 1, 0.15, 0.5},
            {AirRole::AEW, s.aewStations, "aew", "support", 6, 0.25, 0.8},
            {AirRole::ASW, s.aswPatrols, "asw", "patrol", 3, 0.3, 1.0},
            {AirRole::STRIKE, s.airStrikes, "airstrike", "strike", 11, 0, 0},
        };
        const std::vector<SourcePoint>& centres = fleets_[s.side];
        for (const AirMissionKind& k : kinds) {
            if (k.count == 0)
                continue;
            std::vector<std::vector<std::pair<uint16_t, uint16_t>>> records(k.count);
            std::vector<uint16_t> firstUnit(k.count, 0);
            size_t dealt = 0;
            for (const AirRecord& r : airRecords_) {
                if (r.side != s.side || r.role != k.role)
                    continue;
                const size_t i = dealt++ % k.count;
                records[i].push_back({r.holderID, r.recordKey});
                if (firstUnit[i] == 0)
                    firstUnit[i] = r.unitID;
            }
            for (uint16_t i = 0; i < k.count; ++i) {
                SourceMission m;
                m.name = Name(k.name, s.side, i + 1);
                m.side = s.side;
                m.kind = k.kind;
                m.code = k.code;
                if (k.role == AirRole::STRIKE) {
                    m.targets = NearestHostileShips(s.side, firstUnit[i]);
                    if (m.targets.empty())
                        continue;
                } else {
                    if (centres.empty())
                        Refuse("generator: side " + std::to_string(s.side) + " has no fleet for its " + k.name
                               + " missions");
                    m.points = StationPoints(m.name, s.side, centres[i % centres.size()], k.lat, k.lon);
                }
                if (records[i].empty())
                    Refuse("generator: side " + std::to_string(s.side) + " has no aircraft left for " + m.name);
                missionAircraft_[m.name] = records[i];
                m.title = KindTitle(m.side, m.code);
                generatedMissions_.push_back(m);
            }
        }
    }

    // The hostile side's ships sailing alone nearest the unit, at most three,
    // nearest first (the lower id first at equal ranges).
    std::vector<std::string> NearestHostileShips(uint16_t side, uint16_t unitID) const
    {
        const uint16_t enemy = HostileSideOf(side);
        const Unit* const from = gArena->FindUnit(unitID);
        if (enemy == 0 || from == nullptr)
            return {};
        std::vector<std::pair<int64_t, std::string>> ranked;
        for (const auto& [name, id] : unitIDs_) {
            const Unit* const unit = gArena->FindUnit(id);
            if (unit->GetSideID() != enemy || unit->GetTypeLetter() != 'S' || unit->GetParentID() != 0)
                continue;
            ranked.push_back({NavMath::Get_Range(from->GetPosition(), unit->GetPosition()), name});
        }
        std::sort(ranked.begin(), ranked.end(), [&](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : unitIDs_.at(a.second) < unitIDs_.at(b.second);
        });
        std::vector<std::string> targets;
        for (size_t i = 0; i < ranked.size() && i < 3; ++i)
            targets.push_back(ranked[i].second);
        return targets;
    }

    // The place of a ship in company with one at `at`: two miles south of
    // her, or beside her when that is no sea. Draws nothing from the
    // generator, so that the rest of the world is placed as without her.
    SourcePoint Beside(const SourcePoint& at) const
    {
        constexpr double COMPANY_DEGREES = 2.0 / 60;   // two nautical miles of latitude
        const SourcePoint south{at.lat - COMPANY_DEGREES, at.lon};
        const LatLonPoint angle = ToAngle(south);
        return gMap->Is_On_Map(angle) && !gMap->Is_Land(angle) && !gMap->Is_Ice(angle) ? south : at;
    }

    // The side's missions. A transit takes a carrier in turn, with the
    // replenishment ship that sails with her (replenishers[i] with
    // carriers[i]; the list is empty when the side has none).
    void GenerateMissions(const GeneratorSide& s, RandomGen& random, const std::vector<std::string>& ships,
                          const std::vector<std::string>& subs, const std::vector<std::string>& groups,
                          const std::vector<std::string>& carriers, const std::vector<std::string>& replenishers)
    {
        // Ships and groups not routed are handed out in turn: patrols,
        // transits, then strikes; submarines patrol.
        std::vector<std::string> free(groups.begin(), groups.end());
        free.insert(free.end(), ships.begin() + std::min<size_t>(s.routed, ships.size()), ships.end());
        size_t next = 0;
        const auto take = [&](size_t count) {
            std::vector<std::string> taken;
            for (size_t i = 0; i < count && next < free.size(); ++i)
                taken.push_back(free[next++]);
            return taken;
        };
        const size_t perMission = 3;
        for (uint16_t i = 0; i < s.patrols; ++i) {
            SourceMission m;
            m.name = Name("patrol", s.side, i + 1);
            m.side = s.side;
            m.kind = "patrol";
            m.code = static_cast<uint16_t>(1 + i % 3);
            const SourcePoint centre = SeaPoint(random);
            for (int k = 0; k < 4; ++k) {
                SourceReferencePoint p;
                p.name = m.name + "-" + std::to_string(k + 1);
                p.side = s.side;
                p.at = {centre.lat + (k / 2 == 0 ? 0.1 : -0.1), centre.lon + (k % 3 == 0 ? -0.3 : 0.3)};
                const LatLonPoint at = ToAngle(p.at);
                if (!gMap->Is_On_Map(at) || gMap->Is_Land(at) || gMap->Is_Ice(at))
                    p.at = centre;
                AddPoint(p);
                m.points.push_back(p.name);
            }
            m.units = take(perMission);
            if (m.code == 3 && i / 3 < subs.size())
                m.units.push_back(subs[i / 3]);
            m.title = KindTitle(m.side, m.code);
            generatedMissions_.push_back(m);
        }
        for (uint16_t i = 0; i < s.transits; ++i) {
            SourceMission m;
            m.name = Name("transit", s.side, i + 1);
            m.side = s.side;
            m.kind = "transit";
            m.code = 4;
            int k = 0;
            for (const SourcePoint& at : Ring(i % 8, i % 2 == 0)) {
                SourceReferencePoint p;
                p.name = m.name + "-" + std::to_string(++k);
                p.side = s.side;
                p.at = at;
                AddPoint(p);
                m.points.push_back(p.name);
                if (k == 3)
                    break;
            }
            m.units = take(perMission);
            if (i < carriers.size())
                m.units.push_back(carriers[i]);
            if (i < replenishers.size())
                m.units.push_back(replenishers[i]);
            m.title = KindTitle(m.side, m.code);
            generatedMissions_.push_back(m);
        }
        const uint16_t enemy = HostileSideOf(s.side);
        for (uint16_t i = 0; i < s.strikes && enemy != 0; ++i) {
            SourceMission m;
            m.name = Name("strike", s.side, i + 1);
            m.side = s.side;
            m.kind = "strike";
            m.code = 11;
            for (const auto& [name, id] : unitIDs_) {
                const Unit* unit = gArena->FindUnit(id);
                if (unit->GetSideID() == enemy && unit->GetTypeLetter() == 'S' && unit->GetParentID() == 0
                    && random.MPRandom(8) == 0 && m.targets.size() < 3)
                    m.targets.push_back(name);
            }
            if (m.targets.empty())
                continue;
            m.units = take(perMission);
            m.title = KindTitle(m.side, m.code);
            generatedMissions_.push_back(m);
        }
    }

    uint16_t HostileSideOf(uint16_t side) const
    {
        for (const SourceRelation& r : source_.relations) {
            if (r.relation == 1 && (r.a == side || r.b == side))
                return r.a == side ? r.b : r.a;
        }
        return 0;
    }

    const ScenarioSource& source_;
    const BuildFolders& folders_;
    MapSource outlines_;
    std::map<std::string, uint16_t> unitIDs_;
    std::map<std::string, std::pair<uint16_t, uint16_t>> points_;   // side, point id
    std::vector<SourceMission> generatedMissions_;
    std::map<std::pair<uint16_t, std::string>, int> titlesUsed_;   // side and kind: titles given
    // The generator's aircraft records given a role, in the order built:
    // the unit they came with (a carrier or a base), the unit whose list
    // holds them (the base's facility) and the record's key there.
    struct AirRecord {
        uint16_t side;
        uint16_t unitID;
        uint16_t holderID;
        uint16_t recordKey;
        AirRole role;
    };
    std::vector<AirRecord> airRecords_;
    std::map<uint16_t, std::vector<SourcePoint>> fleets_;   // by side, FleetCentres
    // The aircraft records (holder, key) each generated air mission flies.
    std::map<std::string, std::vector<std::pair<uint16_t, uint16_t>>> missionAircraft_;
};

} // namespace

void FreeWorld()
{
    delete gNavigator;
    gNavigator = nullptr;
    delete gArena;   // clears gArena itself
    delete gEnvironment;
    gEnvironment = nullptr;
    delete gMap;
    gMap = nullptr;
    delete gAdmin;
    gAdmin = nullptr;
}

bool BuildWorld(const ScenarioSource& source, const BuildFolders& folders, std::string& error)
{
    FreeWorld();
    InstallModelCalls();
    try {
        Builder(source, folders).Build();
    } catch (const BuildRefusal& refusal) {
        error = refusal.text;
        FreeWorld();
        return false;
    }
    return true;
}

namespace {

// The data set's resource files as the program reads them, installed as
// TheResourceLoader while a scenario is built: the world's classes take
// texts from them (the standing missions' names, a patrol's or a strike's
// description), which a build without them left empty ("1234" for a patrol
// over points 1 to 4). None when DATA_DIR/RESOURCE holds no text file.
class BuildResources {
public:
    explicit BuildResources(const std::string& dataDir) : previous_(TheResourceLoader)
    {
        const std::string folder = dataDir + "RESOURCE";
        std::error_code ignored;
        if (!std::filesystem::exists(folder + "/TEXT.RES", ignored))
            return;
        // The loader reads its folders from an INI file, which goes again
        // once it is made.
        std::string iniPath = (std::filesystem::temp_directory_path(ignored) / "scenbuild-XXXXXX").string();
        const int file = mkstemp(iniPath.data());
        if (file < 0)
            return;
        const std::string ini = "[Tessarn3]\nResDirCount 1\nResDir1 " + folder + "\n";
        const bool written = write(file, ini.data(), ini.size()) == static_cast<ssize_t>(ini.size());
        close(file);
        if (written) {
            ConfigurationFileIO config(iniPath.c_str());
            loader_ = std::make_unique<ResourceLoader>(config);
            TheResourceLoader = loader_.get();
        }
        std::filesystem::remove(iniPath, ignored);
    }
    ~BuildResources() { TheResourceLoader = previous_; }
    BuildResources(const BuildResources&) = delete;
    BuildResources& operator=(const BuildResources&) = delete;

private:
    ResourceLoader* previous_;
    std::unique_ptr<ResourceLoader> loader_;
};

// The layout list of the scenario being written, for the layout hook.
const std::vector<LayoutRecord>* gSourceLayout = nullptr;

// The window layout section of the source: its records, then the end marker.
bool SaveSourceLayout(std::ostream& out)
{
    if (!out || gSourceLayout == nullptr)
        return false;
    for (const LayoutRecord& record : *gSourceLayout) {
        if (!WriteLayoutRecord(out, record))
            return false;
    }
    const std::string marker(Scen2ui::LAYOUT_END_SIZE, '\0');
    out.write(marker.data(), static_cast<std::streamsize>(marker.size()));
    return static_cast<bool>(out);
}

} // namespace

bool BuildScenarioFile(const ScenarioSource& source, const BuildFolders& folders, const std::string& target,
                       std::string& error)
{
    // The Arena's generator is seeded from the calendar clock: a fixed clock
    // makes it the source's seed.
    platform::FakeClock clock(0, source.seed);
    const BuildResources resources(folders.data);
    if (!BuildWorld(source, folders, error))
        return false;
    gSourceLayout = &source.layout;
    CoreCalls hooks = CoreCallsSeam().Get();
    const auto previousSave = hooks.saveWindowLayout;
    hooks.saveWindowLayout = &SaveSourceLayout;
    CoreCallsSeam().Set(hooks);
    // A saved game carries the order of battle its player's side set-up
    // wrote, which the Order of Battle window shows; one built here has had
    // no set-up, so its player's is written now. A scenario file carries
    // none: its side set-up writes it when the game opens.
    LaunchListText::Set("");
    if (!source.scenarioForm)
        Game2UI2::WriteOrderOfBattle(source.player);
    const bool saved = SaveScenarioFile(
        target.c_str(), source.scenarioForm ? ScenarioFileForm::SCENARIO : ScenarioFileForm::SAVED_GAME);
    hooks = CoreCallsSeam().Get();
    hooks.saveWindowLayout = previousSave;
    CoreCallsSeam().Set(hooks);
    gSourceLayout = nullptr;
    LaunchListText::Set("");
    FreeWorld();
    if (!saved)
        error = "the scenario file " + target + " was not written";
    return saved;
}
