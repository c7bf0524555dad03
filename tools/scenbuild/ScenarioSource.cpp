// ScenarioSource.cpp: reading the JSON source of a demo scenario.
#include "ScenarioSource.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "FormationLayoutSource.h"
#include "ZoomLayoutSource.h"
#include "missions/MissionRecord.h"

using nlohmann::json;

namespace {

// A refusal naming the entry; thrown inside the reader, caught at its top.
struct Refusal {
    // Holds place and reason only; ReadScenarioSource puts the file's path in front.
    std::string text;
};

// Never returns, so checks need no error path of their own, and Role and Relation can end in it
// without a return value.
[[noreturn]] void Refuse(const std::string& where, const std::string& what)
{
    throw Refusal{where + ": " + what};
}

// Reads into 64 bits first and compares with the limits of T, so 70000 for a uint16_t is refused
// instead of wrapping to 4464. The types used here have 32 bits at most, so their limits fit
// int64_t. A number written with a fraction, even 5.0, is not whole.
template <class T>
T Integer(const json& value, const std::string& where)
{
    if (!value.is_number_integer())
        Refuse(where, "not a whole number");
    const int64_t n = value.get<int64_t>();
    if (n < int64_t{std::numeric_limits<T>::min()} || n > int64_t{std::numeric_limits<T>::max()})
        Refuse(where, "out of range");
    return static_cast<T>(n);
}

// The fallback stands in for a missing key only; a key that is there with null or a wrong type is
// refused.
template <class T>
T IntegerOr(const json& object, const char* key, T fallback, const std::string& where)
{
    return object.contains(key) ? Integer<T>(object.at(key), where + "." + key) : fallback;
}

// Whole numbers pass as well, so 60 and 60.0 are both good degrees.
double Number(const json& value, const std::string& where)
{
    if (!value.is_number())
        Refuse(where, "not a number");
    return value.get<double>();
}

// Callers hand in value(key, json()) for a required field: a missing key becomes null and is
// refused here, with the field's name in the message.
std::string Text(const json& value, const std::string& where)
{
    if (!value.is_string())
        Refuse(where, "not a text");
    return value.get<std::string>();
}

std::string TextOr(const json& object, const char* key, const std::string& where)
{
    return object.contains(key) ? Text(object.at(key), where + "." + key) : std::string();
}

// A missing key counts as an empty list. The answer is a reference, either into the caller's
// document or to the static empty list, which is why that list must outlive the call.
const json& Array(const json& object, const char* key, const std::string& where)
{
    static const json empty = json::array();
    if (!object.contains(key))
        return empty;
    const json& value = object.at(key);
    if (!value.is_array())
        Refuse(where + "." + key, "not a list");
    return value;
}

// Latitude comes first. The limits themselves, such as 90 and -180, are allowed.
SourcePoint Point(const json& value, const std::string& where)
{
    if (!value.is_array() || value.size() != 2)
        Refuse(where, "not a [lat, lon] pair");
    SourcePoint p{Number(value[0], where), Number(value[1], where)};
    if (p.lat < -90 || p.lat > 90 || p.lon < -180 || p.lon > 180)
        Refuse(where, "off the globe");
    return p;
}

// Checks only that each entry is a text and names the failing one by its position, as in
// "targets[2]"; whether the name belongs to a unit or point is not looked up here.
std::vector<std::string> Names(const json& object, const char* key, const std::string& where)
{
    std::vector<std::string> names;
    const json& list = Array(object, key, where);
    for (size_t i = 0; i < list.size(); ++i)
        names.push_back(Text(list[i], where + "." + key + "[" + std::to_string(i) + "]"));
    return names;
}

// Each entry must fit 16 bits; order and repeats are kept as given.
std::vector<uint16_t> Ids(const json& object, const char* key, const std::string& where)
{
    std::vector<uint16_t> ids;
    const json& list = Array(object, key, where);
    for (size_t i = 0; i < list.size(); ++i)
        ids.push_back(Integer<uint16_t>(list[i], where + "." + key + "[" + std::to_string(i) + "]"));
    return ids;
}

// The words must match exactly, in lower case.
AirRole Role(const json& value, const std::string& where)
{
    const std::string text = Text(value, where);
    if (text == "cap")
        return AirRole::CAP;
    if (text == "aew")
        return AirRole::AEW;
    if (text == "asw")
        return AirRole::ASW;
    if (text == "strike")
        return AirRole::STRIKE;
    Refuse(where, "not cap, aew, asw or strike");
}

// The aircraft entries of `key`; only the generator's (`generated`) may
// name the mission they fly.
std::vector<SourceAircraft> Aircraft(const json& object, const char* key, const std::string& where,
                                     bool generated = false)
{
    std::vector<SourceAircraft> aircraft;
    const json& list = Array(object, key, where);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + "." + key + "[" + std::to_string(i) + "]";
        SourceAircraft a;
        // "record" has no default: a missing one arrives as null and is refused as not a whole
        // number. The other fields of the entry may be left out.
        a.record = Integer<uint16_t>(list[i].value("record", json()), at + ".record");
        a.count = IntegerOr<uint8_t>(list[i], "count", 1, at);
        a.loadout = IntegerOr<uint16_t>(list[i], "loadout", 0, at);
        // Leaving the count out means one aircraft, but a written 0 is taken for a mistake.
        if (a.count == 0)
            Refuse(at + ".count", "no aircraft");
        // Without "mission" the entry keeps the role SourceAircraft starts with, so CheckAirRoles
        // can tell aircraft bound to a mission from the rest.
        if (list[i].contains("mission")) {
            if (!generated)
                Refuse(at + ".mission", "only the generator's aircraft are given missions");
            a.role = Role(list[i].at("mission"), at + ".mission");
        }
        aircraft.push_back(a);
    }
    return aircraft;
}

// Each air mission count of a generated side needs aircraft of its role,
// and aircraft given a role need a mission of it.
void CheckAirRoles(const GeneratorSide& side, const std::string& at)
{
    // Ties a role to the side's mission count for it, the source key that gives the count and the
    // word an aircraft entry uses, the last two for the refusals.
    struct RoleCount {
        AirRole role;
        uint16_t count;
        const char* key;
        const char* name;
    };
    const RoleCount counts[] = {
        {AirRole::CAP, side.airPatrols, "airPatrols", "cap"},
        {AirRole::AEW, side.aewStations, "aewStations", "aew"},
        {AirRole::ASW, side.aswPatrols, "aswPatrols", "asw"},
        {AirRole::STRIKE, side.airStrikes, "airStrikes", "strike"},
    };
    const auto any = [](const std::vector<SourceAircraft>& list, AirRole role) {
        return std::any_of(list.begin(), list.end(), [role](const SourceAircraft& a) { return a.role == role; });
    };
    for (const RoleCount& c : counts) {
        // Two different questions: "given" is whether any aircraft entry names the role, "held"
        // whether a carrier or base exists to carry such aircraft. With airPatrols 2, cap aircraft
        // under carrierAircraft alone and carriers 0, the role is given but not held, and the side
        // is refused.
        const bool given = any(side.carrierAircraft, c.role) || any(side.baseAircraft, c.role);
        const bool held = (side.carriers > 0 && any(side.carrierAircraft, c.role))
                          || (!side.installations.empty() && any(side.baseAircraft, c.role));
        if (c.count > 0 && !held)
            Refuse(at + "." + c.key, std::string("no carrier or base holds aircraft with mission ") + c.name);
        // This test uses "given", so an aircraft entry with an unused role is refused even on a
        // side without carriers or bases.
        if (c.count == 0 && given)
            Refuse(at + "." + c.key, std::string("aircraft have mission ") + c.name + " but the side flies none");
    }
}

// The entry of a table of named entries whose name is `key`; null when none.
template <class Entry, size_t N>
const Entry* NamedEntry(const Entry (&table)[N], const std::string& key)
{
    // Goes through the table in order, which is enough for a handful of entries. The pointer
    // points into the caller's table and is good as long as that table is.
    for (const Entry& entry : table)
        if (key == entry.name)
            return &entry;
    return nullptr;
}

// The object's "emissions" object, named `at` in a refusal; null when it has
// none.
const json* EmissionsOf(const json& object, const std::string& at)
{
    // Null means no orders at all; a key that is there but holds something other than an object is
    // refused, not passed over.
    if (!object.contains("emissions"))
        return nullptr;
    const json& value = object.at("emissions");
    if (!value.is_object())
        Refuse(at, "not an object");
    return &value;
}

// The mission flag bits of "emissions": per sensor class one of off, on
// (active) and periodic; a class left out gets no order.
uint32_t EmissionBits(const json& object, const std::string& where)
{
    const std::string at = where + ".emissions";
    const json* const emissions = EmissionsOf(object, at);
    if (emissions == nullptr)
        return 0;
    const json& value = *emissions;
    struct Class {
        const char* name;
        // One mission flag for each setting the class can be given.
        uint32_t off, on, periodic;
    };
    static const Class CLASSES[] = {
        {"radar", MissionFlag::RADAR_OFF, MissionFlag::RADAR_ON, MissionFlag::RADAR_PERIODIC},
        {"sonar", MissionFlag::SONAR_OFF, MissionFlag::SONAR_ON, MissionFlag::SONAR_PERIODIC},
        {"ecm", MissionFlag::ECM_OFF, MissionFlag::ECM_ON, MissionFlag::ECM_PERIODIC},
    };
    uint32_t bits = 0;
    // An object holds a key once, so at most one of a class's three flags is set. Radar "on" with
    // sonar "off" gives RADAR_ON | SONAR_OFF, and ecm, left out, adds nothing.
    for (const auto& [key, setting] : value.items()) {
        const Class* found = NamedEntry(CLASSES, key);
        if (found == nullptr)
            Refuse(at + "." + key, "not radar, sonar or ecm");
        const std::string text = Text(setting, at + "." + key);
        if (text == "off")
            bits |= found->off;
        else if (text == "on")
            bits |= found->on;
        else if (text == "periodic")
            bits |= found->periodic;
        else
            Refuse(at + "." + key, "not off, on or periodic");
    }
    return bits;
}

// A ship's or submarine's "emissions": per sensor class, or for all of its
// sensors, on (active) or off (passive: receiving only, so that its ESM and
// passive sonars listen), each an order of the sensor type (0 all) and state.
std::vector<std::pair<uint32_t, uint32_t>> UnitEmissions(const json& object, const std::string& where)
{
    std::vector<std::pair<uint32_t, uint32_t>> orders;
    const std::string at = where + ".emissions";
    const json* const emissions = EmissionsOf(object, at);
    if (emissions == nullptr)
        return orders;
    const json& value = *emissions;
    struct Class {
        const char* name;
        uint32_t sensorType;
    };
    // The names differ from the table in EmissionBits: "all" is added here, and the numbers are
    // sensor types, not flag bits.
    static const Class CLASSES[] = {{"all", 0}, {"radar", 1}, {"sonar", 5}, {"ecm", 7}};
    // The JSON library keeps an object's keys sorted, so "all" comes first wherever it stands in
    // the source, and an order for one class follows it. With "radar" on and "all" off the list is
    // (0, 3), then (1, 2).
    for (const auto& [key, setting] : value.items()) {
        const Class* found = NamedEntry(CLASSES, key);
        if (found == nullptr)
            Refuse(at + "." + key, "not all, radar, sonar or ecm");
        // The second number of an order is the state: 2 for on, 3 for off. "periodic" is known to
        // missions only and is refused here.
        const std::string text = Text(setting, at + "." + key);
        if (text == "on")
            orders.emplace_back(found->sensorType, 2);
        else if (text == "off")
            orders.emplace_back(found->sensorType, 3);
        else
            Refuse(at + "." + key, "not off or on");
    }
    return orders;
}

// Turns the word into the number kept in the source's relations list.
uint8_t Relation(const std::string& text, const std::string& where)
{
    if (text == "hostile")
        return 1;
    if (text == "friendly")
        return 2;
    if (text == "neutral")
        return 3;
    Refuse(where, "not hostile, friendly or neutral");
}

// Each key may be left out; the plan then keeps the value it came with.
void ReadMap(const json& map, MapSourcePlan& plan)
{
    const std::string where = "map";
    if (map.contains("data"))
        plan.data = Text(map.at("data"), where + ".data");
    if (map.contains("outlines"))
        plan.outlines = Text(map.at("outlines"), where + ".outlines");
    if (map.contains("area")) {
        // The edges are whole degrees here, while the generator's area also takes fractions.
        const json& area = map.at("area");
        if (!area.is_array() || area.size() != 4)
            Refuse(where + ".area", "not [north, west, south, east]");
        plan.north = Integer<int16_t>(area[0], where + ".area");
        plan.west = Integer<int16_t>(area[1], where + ".area");
        plan.south = Integer<int16_t>(area[2], where + ".area");
        plan.east = Integer<int16_t>(area[3], where + ".area");
    }
    // The plan's own value is the fallback, so its defaults stay in one place, the plan's type.
    plan.land = IntegerOr<int16_t>(map, "land", plan.land, where);
    plan.sea = IntegerOr<int16_t>(map, "sea", plan.sea, where);
    plan.shelf = IntegerOr<int16_t>(map, "shelf", plan.shelf, where);
    if (map.contains("shelfEast"))
        plan.shelfEast = Number(map.at("shelfEast"), where + ".shelfEast");
    // Tested after the defaults are in, so it covers given and default heights alike. 0 is refused
    // on both sides: land is at least 1, sea and shelf at most -1.
    if (plan.land < 1 || plan.sea > -1 || plan.shelf > -1)
        Refuse(where, "land must stand above 0 and the sea below it");
}

// Name, kind, record and side are required. Most other fields have a default, and some are tied to
// the unit's kind.
void ReadUnit(const json& entry, const std::string& where, SourceUnit& unit)
{
    unit.name = Text(entry.value("name", json()), where + ".name");
    unit.kind = Text(entry.value("kind", json()), where + ".kind");
    if (unit.kind != "ship" && unit.kind != "sub" && unit.kind != "base" && unit.kind != "plane"
        && unit.kind != "weapon")
        Refuse(where + ".kind", "not ship, sub, base, plane or weapon");
    unit.record = Integer<uint16_t>(entry.value("record", json()), where + ".record");
    unit.side = Integer<uint16_t>(entry.value("side", json()), where + ".side");
    // A base may leave its position out and then stays unplaced; for every other kind "at" is
    // required.
    if (entry.contains("at")) {
        unit.at = Point(entry.at("at"), where + ".at");
        unit.placed = true;
    } else if (unit.kind != "base") {
        Refuse(where + ".at", "missing");
    }
    unit.speed = IntegerOr<uint16_t>(entry, "speed", 0, where);
    unit.depth = IntegerOr<int16_t>(entry, "depth", 0, where);
    // Depth is a positive number going down: 100 means 100 metres below the surface, and -100 is
    // refused.
    if (unit.depth < 0)
        Refuse(where + ".depth", "a depth is given in metres below the surface");
    const json& path = Array(entry, "path", where);
    // Each point of the path passes the same globe check as the unit's own position.
    for (size_t i = 0; i < path.size(); ++i)
        unit.path.push_back(Point(path[i], where + ".path[" + std::to_string(i) + "]"));
    // Called without the "generated" argument, so an aircraft entry of a single unit that names a
    // mission is refused.
    unit.aircraft = Aircraft(entry, "aircraft", where);
    unit.loadout = IntegerOr<uint16_t>(entry, "loadout", 0, where);
    unit.altitude = IntegerOr<int16_t>(entry, "altitude", 0, where);
    if (entry.contains("target"))
        unit.target = Text(entry.at("target"), where + ".target");
    unit.emissions = UnitEmissions(entry, where);
    // Tests the orders read, not the key: an empty "emissions" object gives none and passes for
    // any kind.
    if (!unit.emissions.empty() && unit.kind != "ship" && unit.kind != "sub")
        Refuse(where + ".emissions", "only a ship or submarine is given sensor orders");
}

// Reads the shared area, island and ring first, then one GeneratorSide for each entry of "sides".
// A side is added to the list only after its counts, aircraft and records have been checked
// against each other.
void ReadGenerator(const json& entry, GeneratorSource& generator)
{
    const std::string where = "generator";
    generator.present = true;
    generator.seed = IntegerOr<uint32_t>(entry, "seed", 1, where);
    // value() returns a copy, which the const reference keeps alive to the end of the function. A
    // missing key gives null, which the array test below refuses.
    const json& area = entry.value("area", json());
    if (!area.is_array() || area.size() != 4)
        Refuse(where + ".area", "not [north, west, south, east]");
    generator.north = Number(area[0], where + ".area");
    generator.west = Number(area[1], where + ".area");
    generator.south = Number(area[2], where + ".area");
    generator.east = Number(area[3], where + ".area");
    // The edges are compared as plain numbers, so an area across the 180th meridian, such as west
    // 170 and east -170, is refused as empty.
    if (generator.north <= generator.south || generator.east <= generator.west)
        Refuse(where + ".area", "empty");
    generator.island = Point(entry.value("island", json()), where + ".island");
    // Two half axes in degrees, latitude first, not a position; so they do not go through Point
    // and its globe check.
    const json& ring = entry.value("ring", json());
    if (!ring.is_array() || ring.size() != 2)
        Refuse(where + ".ring", "not [lat, lon] half axes");
    generator.ringLat = Number(ring[0], where + ".ring");
    generator.ringLon = Number(ring[1], where + ".ring");
    const json& sides = Array(entry, "sides", where);
    for (size_t i = 0; i < sides.size(); ++i) {
        const std::string at = where + ".sides[" + std::to_string(i) + "]";
        const json& s = sides[i];
        GeneratorSide side;
        side.side = Integer<uint16_t>(s.value("side", json()), at + ".side");
        // The counts start at 0: a side gets only what its entry asks for.
        side.ships = IntegerOr<uint16_t>(s, "ships", 0, at);
        side.groups = IntegerOr<uint16_t>(s, "groups", 0, at);
        side.groupSize = IntegerOr<uint16_t>(s, "groupSize", 0, at);
        side.carriers = IntegerOr<uint16_t>(s, "carriers", 0, at);
        side.replenishment = IntegerOr<uint16_t>(s, "replenishment", 0, at);
        side.subs = IntegerOr<uint16_t>(s, "subs", 0, at);
        side.patrols = IntegerOr<uint16_t>(s, "patrols", 0, at);
        side.transits = IntegerOr<uint16_t>(s, "transits", 0, at);
        side.strikes = IntegerOr<uint16_t>(s, "strikes", 0, at);
        side.routed = IntegerOr<uint16_t>(s, "routed", 0, at);
        side.airPatrols = IntegerOr<uint16_t>(s, "airPatrols", 0, at);
        side.aewStations = IntegerOr<uint16_t>(s, "aewStations", 0, at);
        side.aswPatrols = IntegerOr<uint16_t>(s, "aswPatrols", 0, at);
        side.airStrikes = IntegerOr<uint16_t>(s, "airStrikes", 0, at);
        side.speed = IntegerOr<uint16_t>(s, "speed", 12, at);
        // Without "mix" an empty object stands in, so the three record lists come out empty. That
        // is refused further down only where a count needs records.
        const json& mix = s.value("mix", json::object());
        side.shipRecords = Ids(mix, "ships", at + ".mix");
        side.carrierRecords = Ids(mix, "carriers", at + ".mix");
        side.subRecords = Ids(mix, "subs", at + ".mix");
        // The bases are read from the side itself, not from "mix": each number listed is one
        // installation, and CheckCounts counts one unit for it.
        side.installations = Ids(s, "bases", at);
        // "true" allows these entries to name the mission they fly.
        side.carrierAircraft = Aircraft(s, "carrierAircraft", at, true);
        side.baseAircraft = Aircraft(s, "baseAircraft", at, true);
        // Needs the mission counts, carriers, installations and both aircraft lists, so it comes
        // after all of them.
        CheckAirRoles(side, at);
        // Groups draw their ships from the same records as single ships, so either count makes the
        // list necessary.
        if ((side.ships > 0 || side.groups > 0) && side.shipRecords.empty())
            Refuse(at + ".mix.ships", "no records to draw ships from");
        if (side.carriers > 0 && side.carrierRecords.empty())
            Refuse(at + ".mix.carriers", "no records to draw carriers from");
        if (side.subs > 0 && side.subRecords.empty())
            Refuse(at + ".mix.subs", "no records to draw submarines from");
        // groupSize starts at 0, so a side with groups must give it.
        if (side.groups > 0 && side.groupSize < 2)
            Refuse(at + ".groupSize", "a group needs two members at least");
        generator.sides.push_back(side);
    }
}

// What the source asks for must fit the numbers the world gives out: unit
// ids, and each side's reference point and mission numbers (16-bit, the
// first mission numbers the side's own). Counted wide, so that no product
// of counts wraps; a count past them is refused before anything is built.
void CheckCounts(const ScenarioSource& source)
{
    constexpr uint64_t NUMBERS = UINT16_MAX;
    // A group takes a unit id of its own beside those of its members.
    uint64_t units = source.units.size() + source.groups.size();
    // Summed by side number, so listed entries and generator entries of the same side share one
    // total.
    std::map<uint16_t, uint64_t> points, missions;
    for (const SourceReferencePoint& p : source.points)
        ++points[p.side];
    for (const SourceMission& m : source.missions)
        ++missions[m.side];
    for (const GeneratorSide& s : source.generator.sides) {
        // A carrier counts double when the side has replenishment, and each group adds one for
        // itself. 2 carriers with replenishment, 10 ships, 3 groups of 4, 2 submarines and 1 base
        // make 4 + 10 + 15 + 2 + 1 = 32.
        units += uint64_t{s.carriers} * (s.replenishment != 0 ? 2 : 1) + s.ships + uint64_t{s.groups} * (uint64_t{s.groupSize} + 1) + s.subs
                 + s.installations.size();
        // Each of the four patrol kinds counts 4 points and a transit 3; strikes count none. Two
        // patrols and one transit ask for 11. Whoever changes how many points a generated mission
        // gets must change this sum too.
        points[s.side] += 4 * (uint64_t{s.patrols} + s.airPatrols + s.aewStations + s.aswPatrols)
                          + 3 * uint64_t{s.transits};
        missions[s.side] += uint64_t{s.patrols} + s.transits + s.strikes + s.airPatrols + s.aewStations
                            + s.aswPatrols + s.airStrikes;
    }
    if (units > NUMBERS)
        Refuse("units", std::to_string(units) + " asked for, more than the " + std::to_string(NUMBERS) + " unit ids");
    for (const auto& [side, count] : points) {
        if (count > NUMBERS)
            Refuse("points", "side " + std::to_string(side) + " asks for " + std::to_string(count)
                                 + " reference points, more than " + std::to_string(NUMBERS));
    }
    for (const auto& [side, count] : missions) {
        // Created missions are numbered from FIRST_CREATED_MISSION_ID up to 65535, both included,
        // hence the + 1.
        if (count > NUMBERS - FIRST_CREATED_MISSION_ID + 1)
            Refuse("missions", "side " + std::to_string(side) + " asks for " + std::to_string(count)
                                   + " missions, more than it can number");
    }
}

// Takes left, top, width and height. The position may be negative; a size of 0 passes here and is
// refused later, in Layout, for the windows that need room.
LayoutRect Rect(const json& object, const char* key, const std::string& where)
{
    const std::string at = where + "." + key;
    if (!object.contains(key))
        Refuse(at, "missing");
    const json& value = object.at(key);
    if (!value.is_array() || value.size() != 4)
        Refuse(at, "not [left, top, width, height]");
    LayoutRect r;
    r.left = Integer<int16_t>(value[0], at);
    r.top = Integer<int16_t>(value[1], at);
    r.width = Integer<int16_t>(value[2], at);
    r.height = Integer<int16_t>(value[3], at);
    if (r.width < 0 || r.height < 0)
        Refuse(at, "a negative width or height");
    return r;
}

// The fields every map window's record takes from its place in the layout:
// its rectangle, whether it is minimized and its icon's rectangle.
void TakePlacement(const LayoutRecord& placed, MapWindowRecord& r)
{
    // Must run before ReadDrawingArea, whose default is worked out from these values.
    r.left = placed.rect.left;
    r.top = placed.rect.top;
    r.width = placed.rect.width;
    r.height = placed.rect.height;
    r.minimized = placed.minimised;
    r.iconLeft = placed.icon.left;
    r.iconTop = placed.icon.top;
    r.iconWidth = placed.icon.width;
    r.iconHeight = placed.icon.height;
}

// A map window's area in degrees, when the entry gives one ("area").
void ReadShownArea(const json& entry, const std::string& at, SourceShownArea& area)
{
    // Returning early leaves hasArea false, which makes SourceShownArea::WriteWith take the whole
    // map.
    if (!entry.contains("area"))
        return;
    const json& given = entry.at("area");
    if (!given.is_array() || given.size() != 4)
        Refuse(at + ".area", "not [north, west, south, east]");
    area.hasArea = true;
    area.north = Number(given[0], at + ".area");
    area.west = Number(given[1], at + ".area");
    area.south = Number(given[2], at + ".area");
    area.east = Number(given[3], at + ".area");
    // East must be the larger number, so an area written as west 170, east -170 is refused.
    if (area.north <= area.south || area.east <= area.west || area.north > 90 || area.south < -90)
        Refuse(at + ".area", "no area: north must lie above south and east beyond west");
}

// A map window's picture rectangle ("drawing"): the window's rectangle
// unless given.
void ReadDrawingArea(const json& entry, const std::string& at, MapWindowRecord& r)
{
    // The window gives a size, the picture its edges: left 10 and width 200 make a right edge of
    // 210.
    r.drawingArea = XYRect(r.left, r.top, r.left + r.width, r.top + r.height);
    if (entry.contains("drawing")) {
        const json& drawing = entry.at("drawing");
        if (!drawing.is_array() || drawing.size() != 4)
            Refuse(at + ".drawing", "not [left, top, right, bottom]");
        r.drawingArea = XYRect(Integer<int32_t>(drawing[0], at + ".drawing"), Integer<int32_t>(drawing[1], at + ".drawing"),
                               Integer<int32_t>(drawing[2], at + ".drawing"), Integer<int32_t>(drawing[3], at + ".drawing"));
        // Here y grows downwards, as on the screen, so the bottom is the larger number; in the
        // shown area, in map units, the top is.
        if (r.drawingArea.right <= r.drawingArea.left || r.drawingArea.bottom <= r.drawingArea.top)
            Refuse(at + ".drawing", "no room: the right must lie beyond the left and the bottom below the top");
    }
}

// A map window's grid ("grid", degrees), display options ("options") and
// title ("title", at most titleMax characters).
void ReadMapSettings(const json& entry, const std::string& at, size_t titleMax, MapWindowRecord& r)
{
    // 0 is also what a window without "grid" gets.
    r.gridIncrement = IntegerOr<uint8_t>(entry, "grid", 0, at);
    if (r.gridIncrement != 0 && r.gridIncrement != 1 && r.gridIncrement != 5 && r.gridIncrement != 10)
        Refuse(at + ".grid", "not 0, 1, 5 or 10 degrees");
    r.displayOptions = IntegerOr<uint32_t>(entry, "options", 0, at);
    r.title = TextOr(entry, "title", at);
    if (r.title.size() > titleMax || r.title.find('\0') != std::string::npos)
        Refuse(at + ".title", "longer than a title keeps (254), or holding a zero");
}

// A zoom window's own fields: its area in degrees (required but for the
// overview), its picture's rectangle, grid, display options and title.
std::shared_ptr<const MapWindowLayoutValues> ZoomValues(const json& entry, const LayoutRecord& placed,
                                                        const std::string& at)
{
    // Built as the concrete type and handed back as a pointer to its const base, so nothing
    // changes the record through the layout list.
    auto values = std::make_shared<SourceZoomRecord>();
    ZoomwinRecord& r = values->record;
    // The placement goes in first, since ReadDrawingArea falls back on the window's rectangle.
    TakePlacement(placed, r);
    ReadShownArea(entry, at, values->area);
    // Type 10 is the overview, which may leave its area out and then shows the whole map.
    if (!values->area.hasArea && placed.type != 10)
        Refuse(at + ".area", "missing: a numbered zoom window shows a part of the map");
    ReadDrawingArea(entry, at, r);
    ReadMapSettings(entry, at, ZOOM_TITLE_MAX, r);
    return values;
}

// A formation window's own fields: the group it follows ("formation", a
// group's id), the map area it shows in degrees (the whole map when left
// out), its picture's rectangle, grid, display options, title, its four
// range rings ("rings", range units), the overlays shown ("show") and its
// current threat axis ("axis").
std::shared_ptr<const MapWindowLayoutValues> FormationValues(const json& entry, const LayoutRecord& placed,
                                                             const std::string& at)
{
    auto values = std::make_shared<SourceFormationRecord>();
    FormationRecord& r = values->record;
    // As for a zoom window, the placement must be in the record before ReadDrawingArea uses it.
    TakePlacement(placed, r);
    ReadShownArea(entry, at, values->area);
    ReadDrawingArea(entry, at, r);
    r.formation = IntegerOr<uint16_t>(entry, "formation", 0, at);
    ReadMapSettings(entry, at, FORMATION_TITLE_MAX, r);
    // Without "rings" the record keeps the ranges it starts with; when given, the list must be
    // complete.
    if (entry.contains("rings")) {
        const json& rings = entry.at("rings");
        if (!rings.is_array() || rings.size() != FORMATION_RING_COUNT)
            Refuse(at + ".rings", "not four ring ranges");
        for (size_t i = 0; i < rings.size(); ++i) {
            r.rings[i] = Integer<int32_t>(rings[i], at + ".rings");
            if (r.rings[i] < 0)
                Refuse(at + ".rings", "a negative range");
        }
    }
    // 0x3F sets the low six bits of the show flags when the entry names none.
    r.showFlags = IntegerOr<uint16_t>(entry, "show", 0x3F, at);
    r.currentAxis = IntegerOr<uint16_t>(entry, "axis", 0, at);
    return values;
}

// The window records of "layout": types 2, 4, 10, 13, 22, 1000 to 9999 and
// 30000 to 65000,
// the others being windows a scenario does not open with (or whose records
// only their own windows write).
std::vector<LayoutRecord> Layout(const json& root)
{
    // Each entry goes through the same steps: type, rectangle, minimised state and icon, then the
    // fields of its type. A field that belongs to another type is refused, so a misplaced key does
    // not go unnoticed.
    std::vector<LayoutRecord> records;
    const json& list = Array(root, "layout", "");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = "layout[" + std::to_string(i) + "]";
        const json& entry = list[i];
        if (!entry.is_object())
            Refuse(at, "not an object");
        LayoutRecord record;
        record.type = Integer<uint16_t>(entry.value("type", json()), at + ".type");
        const bool zoom = KindOfLayoutRecord(record.type) == LayoutRecordKind::ZOOM;
        const bool formation = KindOfLayoutRecord(record.type) == LayoutRecordKind::FORMATION;
        // The types that can be minimised and have an icon. Type 22 is allowed beside them but
        // keeps its rectangle alone.
        const bool placed = record.type == 2 || record.type == 4 || record.type == 13 || zoom || formation;
        if (!placed && record.type != 22)
            Refuse(at + ".type",
                   "not a window a scenario's layout holds (2, 4, 10, 13, 22, 1000 to 9999 or 30000 to 65000)");
        record.rect = Rect(entry, "rect", at);
        // The program refuses a clock, unit status, zoom or formation window
        // without room.
        if ((record.type == 4 || record.type == 13 || zoom || formation) &&
            (record.rect.width < 1 || record.rect.height < 1))
            Refuse(at + ".rect", "no room: a width or height of 0");
        if (placed) {
            // Tested first because value() on a wrong type would throw the library's own error,
            // which does not name the layout entry.
            if (entry.contains("minimised") && !entry.at("minimised").is_boolean())
                Refuse(at + ".minimised", "not true or false");
            record.minimised = entry.value("minimised", false) ? 1 : 0;
            // A minimised window must give its icon's rectangle; an open one may.
            if (record.minimised != 0 || entry.contains("icon"))
                record.icon = Rect(entry, "icon", at);
        } else if (entry.contains("minimised") || entry.contains("icon")) {
            Refuse(at, "the Order of Battle window keeps its rectangle alone");
        }
        if (record.type == 2) {
            record.text = TextOr(entry, "text", at);
            if (record.text.size() > LAYOUT_LOG_TEXT_MAX || record.text.find('\0') != std::string::npos)
                Refuse(at + ".text", "longer than the log keeps, or holding a zero");
        } else if (entry.contains("text")) {
            Refuse(at + ".text", "only the message log has a text");
        }
        // Both builders copy the rectangle, minimised state and icon out of the record, so those
        // must be filled in by now.
        if (zoom)
            record.mapValues = ZoomValues(entry, record, at);
        else if (formation)
            record.mapValues = FormationValues(entry, record, at);
        else if (entry.contains("area") || entry.contains("drawing") || entry.contains("title"))
            Refuse(at, "only a zoom or formation window shows an area of the map");
        if (!formation && (entry.contains("formation") || entry.contains("rings") || entry.contains("show") ||
                           entry.contains("axis")))
            Refuse(at, "only a formation window follows a formation");
        records.push_back(record);
    }
    return records;
}

// The victory conditions of a side entry ("victory").
std::vector<SourceVictory> Victory(const json& side, const std::string& where)
{
    std::vector<SourceVictory> conditions;
    const json& list = Array(side, "victory", where);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = where + ".victory[" + std::to_string(i) + "]";
        if (!list[i].is_object())
            Refuse(at, "not an object");
        SourceVictory condition;
        // The key itself picks the kind of condition: "keep" lists units that must not be lost,
        // "targets" those to be hit. An entry with neither ends up with an empty list and is
        // refused below.
        condition.keep = list[i].contains("keep");
        if (condition.keep && list[i].contains("targets"))
            Refuse(at, "names both targets and units to keep");
        const char* const field = condition.keep ? "keep" : "targets";
        condition.targets = Names(list[i], field, at);
        if (condition.targets.empty())
            Refuse(at + "." + field, "names no unit");
        // Each name is looked for among those before it, so the second mention is the one refused.
        // A repeat would raise the number of names and let "count" ask for more units than there
        // are.
        for (size_t t = 0; t < condition.targets.size(); ++t) {
            const auto before = condition.targets.begin() + static_cast<std::ptrdiff_t>(t);
            if (std::find(condition.targets.begin(), before, condition.targets[t]) != before)
                Refuse(at + "." + field + "[" + std::to_string(t) + "]", condition.targets[t] + " named twice");
        }
        // All the targets when no count is given; of the units to keep, the
        // first one lost ends the condition.
        const size_t named = condition.targets.size();
        // The count has 16 bits, so a longer list is capped at 65535 instead of wrapping.
        const auto all = static_cast<uint16_t>(std::min<size_t>(named, UINT16_MAX));
        // With three names and no "count", targets need all 3 while units to keep get 1.
        condition.count = IntegerOr<uint16_t>(list[i], "count", condition.keep ? uint16_t{1} : all, at);
        if (condition.count < 1 || condition.count > named)
            Refuse(at + ".count", "must be 1 to " + std::to_string(named) + ", the targets named");
        // Left out, the damage is 100 percent; a written 0 is refused.
        condition.damage = IntegerOr<uint16_t>(list[i], "damage", 100, at);
        if (condition.damage < 1 || condition.damage > 100)
            Refuse(at + ".damage", "must be a percent from 1 to 100");
        conditions.push_back(condition);
    }
    return conditions;
}

// Reads the root object section by section and stops at the first refusal. The order matters in
// two places: the player's side falls back on the first side read, and CheckCounts needs all
// units, groups, points, missions and generator sides.
void Read(const json& root, ScenarioSource& source)
{
    if (!root.is_object())
        Refuse("the file", "not a JSON object");
    source.name = Text(root.value("name", json()), "name");
    // The length is counted in bytes, not in letters.
    if (source.name.empty() || source.name.size() > 35)
        Refuse("name", "must have 1 to 35 characters");
    source.description = TextOr(root, "description", "");
    if (root.contains("date")) {
        const json& date = root.at("date");
        if (!date.is_array() || date.size() != 6)
            Refuse("date", "not [year, month, day, hour, minute, second]");
        for (size_t i = 0; i < 6; ++i)
            source.date[i] = Integer<uint16_t>(date[i], "date");
        if (source.date[0] < 1900 || source.date[0] > 2155 || source.date[1] < 1 || source.date[1] > 12
            || source.date[2] < 1 || source.date[2] > 31 || source.date[3] > 23 || source.date[4] > 59
            || source.date[5] > 59)
            Refuse("date", "not a date and time");
    }
    source.seed = IntegerOr<uint32_t>(root, "seed", 1, "");
    source.realism = IntegerOr<uint16_t>(root, "realism", 0, "");
    // Leaving the form out means the same as "saved game": scenarioForm keeps its starting value.
    const std::string form = TextOr(root, "form", "");
    if (form == "scenario")
        source.scenarioForm = true;
    else if (!form.empty() && form != "saved game")
        Refuse("form", "not \"scenario\" or \"saved game\"");
    if (root.contains("timesUp")) {
        source.timesUp = Integer<int32_t>(root.at("timesUp"), "timesUp");
        if (source.timesUp < 1)
            Refuse("timesUp", "must be a game second after the start");
    }
    if (root.contains("map"))
        ReadMap(root.at("map"), source.map);
    // A weather of null counts as none, while an empty object turns weather on with a grid of 1.
    if (root.contains("weather") && !root.at("weather").is_null()) {
        source.weather = true;
        source.weatherGrid = IntegerOr<uint8_t>(root.at("weather"), "grid", 1, "weather");
    }
    const json& sides = Array(root, "sides", "");
    // Also needed further down, where the player's default is taken from the first side; front()
    // on an empty list is undefined.
    if (sides.empty())
        Refuse("sides", "a scenario needs a side");
    for (size_t i = 0; i < sides.size(); ++i) {
        const std::string at = "sides[" + std::to_string(i) + "]";
        SourceSide side;
        side.id = Integer<uint16_t>(sides[i].value("id", json()), at + ".id");
        side.name = Text(sides[i].value("name", json()), at + ".name");
        side.orders = TextOr(sides[i], "orders", at);
        side.victory = Victory(sides[i], at);
        if (side.id == 0)
            Refuse(at + ".id", "side ids start at 1");
        source.sides.push_back(side);
    }
    const json& relations = Array(root, "relations", "");
    for (size_t i = 0; i < relations.size(); ++i) {
        const std::string at = "relations[" + std::to_string(i) + "]";
        const json& r = relations[i];
        // Two side ids and a word, as in [1, 2, "hostile"]. The pair is stored in the order given,
        // and no reverse entry is added.
        if (!r.is_array() || r.size() != 3)
            Refuse(at, "not [side, side, relation]");
        source.relations.push_back(
            {Integer<uint16_t>(r[0], at), Integer<uint16_t>(r[1], at), Relation(Text(r[2], at), at)});
    }
    // The first side in the source is the player's unless "player" names another.
    source.player = IntegerOr<uint16_t>(root, "player", source.sides.front().id, "");
    const json& points = Array(root, "points", "");
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string at = "points[" + std::to_string(i) + "]";
        SourceReferencePoint p;
        p.name = Text(points[i].value("name", json()), at + ".name");
        p.side = Integer<uint16_t>(points[i].value("side", json()), at + ".side");
        p.at = Point(points[i].value("at", json()), at + ".at");
        // The type is tested before get<bool>(), so that a wrong one is refused with the point's
        // name in the message; left out, the point keeps its starting value.
        if (points[i].contains("fixed")) {
            if (!points[i].at("fixed").is_boolean())
                Refuse(at + ".fixed", "not true or false");
            p.fixed = points[i].at("fixed").get<bool>();
        }
        source.points.push_back(p);
    }
    const json& units = Array(root, "units", "");
    for (size_t i = 0; i < units.size(); ++i) {
        SourceUnit unit;
        ReadUnit(units[i], "units[" + std::to_string(i) + "]", unit);
        source.units.push_back(unit);
    }
    const json& groups = Array(root, "groups", "");
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::string at = "groups[" + std::to_string(i) + "]";
        SourceGroup group;
        group.name = Text(groups[i].value("name", json()), at + ".name");
        group.side = Integer<uint16_t>(groups[i].value("side", json()), at + ".side");
        group.members = Names(groups[i], "members", at);
        if (group.members.size() < 2)
            Refuse(at + ".members", "a group needs two members at least");
        source.groups.push_back(group);
    }
    const json& missions = Array(root, "missions", "");
    for (size_t i = 0; i < missions.size(); ++i) {
        const std::string at = "missions[" + std::to_string(i) + "]";
        const json& m = missions[i];
        SourceMission mission;
        mission.name = Text(m.value("name", json()), at + ".name");
        mission.side = Integer<uint16_t>(m.value("side", json()), at + ".side");
        mission.kind = Text(m.value("kind", json()), at + ".kind");
        mission.code = Integer<uint16_t>(m.value("code", json()), at + ".code");
        // Each kind has its own codes: patrol 1 to 3, transit 4, strike 9 to 12. Any other kind
        // fits no row, so a misspelt kind is refused here as well, through its code.
        const bool codeFits = (mission.kind == "patrol" && mission.code >= 1 && mission.code <= 3)
            || (mission.kind == "transit" && mission.code == 4)
            || (mission.kind == "strike" && mission.code >= 9 && mission.code <= 12);
        if (!codeFits)
            Refuse(at + ".code", "not a creation kind of a " + mission.kind + " mission");
        // All three lists may be left out and are then empty; what a kind of mission needs is not
        // checked here.
        mission.points = Names(m, "points", at);
        mission.targets = Names(m, "targets", at);
        mission.units = Names(m, "units", at);
        mission.emissionBits = EmissionBits(m, at);
        source.missions.push_back(mission);
    }
    if (root.contains("generator"))
        ReadGenerator(root.at("generator"), source.generator);
    source.layout = Layout(root);
    // Comes last because it adds up the listed entries and the generator's sides.
    CheckCounts(source);
}

} // namespace

// Turns both kinds of failure, the library's exceptions and this reader's refusals, into false
// with an error that starts with the path. The source is filled as reading goes on, so it is
// incomplete after a failure; its lists are appended to, so the caller should pass a new one.
bool ReadScenarioSource(const std::string& path, ScenarioSource& source, std::string& error)
{
    std::ifstream in(path);
    if (!in.is_open()) {
        error = "cannot open " + path;
        return false;
    }
    try {
        // Throws on malformed JSON; the same handler catches a wrong type met by value() deeper in
        // the reader.
        const json root = json::parse(in);
        Read(root, source);
    } catch (const json::exception& e) {
        error = path + ": " + e.what();
        return false;
    } catch (const Refusal& refusal) {
        error = path + ": " + refusal.text;
        return false;
    }
    return true;
}
