// ScenarioSource.h: the readable source of a demo scenario (one JSON file
// under data/scenarios/), read into plain records that WorldBuilder.h turns
// into the running world. Units, groups, missions and reference points are
// named in the file and refer to one another by those names.
//
// Source form (degrees north and east positive; every key optional unless
// marked):
//   { "name": text (required, at most 35 characters), "description": text,
//     "date": [year, month, day, hour, minute, second], "seed": number,
//     "realism": number, "timesUp": game seconds from the start (at least 1;
//     the scenario ends then: its event list holds the end of its time),
//     "form": "saved game" (the default: the game starts with the side of
//             "player") | "scenario" (the player chooses among the sides
//             when it opens; the file has no settings and no notes),
//     "map": { "data": "SAMPLE", "outlines": "map/sample.json" (under data/),
//              "area": [north, west, south, east] (whole degrees),
//              "land": height, "sea": depth, "shelf": depth, "shelfEast": lon },
//     "weather": { "grid": kind } | null,
//     "sides": [ { "id": n, "name": text, "orders": text (the side's orders,
//                  shown to its player; its name when left out),
//                  "victory": [ { "targets": [unit name, ...] (required),
//                                 "count": n, "damage": percent } ] } ]
//              (required),
//     "relations": [ [a, b, "hostile" | "friendly" | "neutral"] ]  (both ways),
//     "player": side id,
//     "points": [ { "name": text, "side": id, "at": [lat, lon] } ],
//     "units": [ { "name": text, "kind": "ship" | "sub" | "base" | "plane" |
//                  "weapon", "record": id,
//                  "side": id, "at": [lat, lon], "speed": knots, "depth": metres,
//                  "path": [[lat, lon], ...],
//                  "aircraft": [ { "record": id, "count": n, "loadout": id } ],
//                  "loadout": id, "altitude": metres, "target": unit name,
//                  "emissions": { "all" | "radar" | "sonar" | "ecm":
//                                 "off" | "on" } } ],
//     "groups": [ { "name": text, "side": id, "members": [unit name, ...] } ],
//     "missions": [ { "name": text, "side": id, "kind": "patrol" | "transit" |
//                     "strike", "code": creation kind, "points": [point name],
//                     "targets": [unit name], "units": [unit or group name],
//                     "emissions": { "radar" | "sonar" | "ecm":
//                                    "off" | "on" | "periodic" } } ],
//     "generator": { ... see GeneratorSource },
//     "layout": [ { "type": 2 | 4 | 10 | 13 | 22 | 1000 to 9999 |
//                           30000 to 65000,
//                   "rect": [left, top, width, height],
//                   "minimised": bool, "icon": [left, top, width, height],
//                   "text": text,
//                   "area": [north, west, south, east], "drawing": [left,
//                   top, right, bottom], "grid": degrees, "options": display
//                   options, "title": text,
//                   "formation": group id, "rings": [four ranges],
//                   "show": overlay flags, "axis": threat axis } ] }
// A side's "victory" lists the conditions that win it the scenario, any one
// of them being enough: "count" of its "targets" (all of them when left
// out), ships or submarines of a side hostile to it, damaged to "damage"
// percent or more (100, sunk, when left out). The program announces the victory
// once a condition has held for half an hour of game time.
// A ship's or submarine's "emissions" are its standing sensor orders, given
// in the game's first second in the order listed, as the player's sensor
// orders give them: the sensors of each class named ("all": every sensor) switched on
// (active) or off (passive, receiving only: its ESM and passive sonars
// listen only so).
// A "base" unit is the air base of an installation record (its facilities
// come with it); its "at" is the record's position when left out. A "plane"
// (plane.dat, armed with its "loadout") or a "weapon" (weapon.dat, aimed at
// its "target", a unit named before it) is already in flight at the start:
// it comes into play at "at" and flies its "path" at "altitude".
//
// "layout" lists the windows the scenario opens with, in the order of the
// file's window layout section (the first stands in front): the message log
// (2, with its "text"), the game clock (4) and unit status (13) windows, each
// with its rectangle, whether it is "minimised" and its "icon" rectangle, the
// Order of Battle window (22) with its rectangle alone, and the zoom windows:
// the overview (10) and numbered windows (1000 to 9999, renumbered from 1000
// when the game opens), placed as the clock is, each with the map "area" it
// shows in whole or part degrees (the overview always shows the whole map and
// needs none), its picture's rectangle ("drawing", the window's rectangle
// when left out), its lat/lon grid ("grid": 0, 1, 5 or 10 degrees), display
// "options" and "title" (at most 254 characters; the window's own title when
// left out). The formation windows (30000 to 65000, renumbered from 30000)
// take the same fields, the "area" being the whole map when left out, and
// besides them the group they follow ("formation", its id), their four range
// "rings" (range units, 0 for an empty slot), the overlays they "show" (0x3F
// when left out) and their current threat "axis". Rectangles are
// in pixels of a 640-pixel-wide screen, as the section keeps them (the
// program scales them to its screen); the clock, unit status, zoom and
// formation windows need a width and height of at least 1.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "windows/WindowLayoutRecord.h"

struct SourcePoint {
    double lat = 0;
    double lon = 0;
};

// The missions the generator gives a side's aircraft ("mission" of an
// entry of "carrierAircraft" or "baseAircraft"): combat air patrols over the
// fleets, airborne early warning stations, anti-submarine patrols and air
// strikes. NONE leaves them in the side's standing mission.
enum class AirRole : uint8_t { NONE, CAP, AEW, ASW, STRIKE };

struct SourceAircraft {
    uint16_t record = 0;    // plane.dat
    uint8_t count = 1;
    uint16_t loadout = 0;   // loadout.dat, 0 none
    AirRole role = AirRole::NONE;   // the generator's aircraft only
};

struct SourceUnit {
    std::string name;
    std::string kind;      // ship, sub, base
    uint16_t record = 0;   // ship.dat, sub.dat or installa.dat
    uint16_t side = 0;
    SourcePoint at;
    bool placed = false;   // "at" given
    uint16_t speed = 0;    // knots
    int16_t depth = 0;     // metres below the surface (submarines)
    std::vector<SourcePoint> path;
    std::vector<SourceAircraft> aircraft;
    uint16_t loadout = 0;   // a plane's loadout.dat, 0 none
    int16_t altitude = 0;   // metres, of a plane or weapon in flight
    std::string target;     // the unit a weapon in flight is aimed at
    // The sensor orders it starts with: a sensor type (0 all, 1 radar, 5
    // sonar, 7 ECM) and its state (2 active, 3 passive), in the order given.
    std::vector<std::pair<uint32_t, uint32_t>> emissions;
};

struct SourceGroup {
    std::string name;
    uint16_t side = 0;
    std::vector<std::string> members;
};

struct SourceMission {
    std::string name;    // the key the source refers to it by
    // The name the player reads in the game ("Patrol ASW 2"); empty: name.
    std::string title;
    uint16_t side = 0;
    std::string kind;    // patrol, transit, strike
    uint16_t code = 0;   // the creation kind (1..3 patrol, 4 transit, 9..12 strike)
    std::vector<std::string> points;
    std::vector<std::string> targets;
    std::vector<std::string> units;
    // The emission orders the mission gives its units (MissionFlag bits of
    // MissionFlag::SETTING_BITS); 0: none, the units' sensors stay as built.
    uint32_t emissionBits = 0;
};

struct SourceReferencePoint {
    std::string name;
    uint16_t side = 0;
    SourcePoint at;
    // A fixed point stays when the player's side set-up clears the side's
    // scripted orders and loose points.
    bool fixed = false;
};

// One victory condition of a side: count of the target units (ships or
// submarines of a hostile side, by name) lost at the damage threshold or
// above.
// A victory condition: hostile units to sink or damage ("targets"), or the
// side's own units to keep ("keep": the condition holds until `count` of
// them are sunk or damaged to `damage`).
struct SourceVictory {
    std::vector<std::string> targets;
    bool keep = false;
    uint16_t count = 1;
    uint16_t damage = 100;   // percent; 100: sunk
};

struct SourceSide {
    uint16_t id = 0;
    std::string name;
    std::string orders;   // the side's long text; empty: its name
    std::vector<SourceVictory> victory;   // alternatives; empty: none
};

struct SourceRelation {
    uint16_t a = 0;
    uint16_t b = 0;
    uint8_t relation = 3;   // 1 hostile, 2 friendly, 3 neutral
};

// What one side of a generated scenario holds: counts of each kind, the
// records they are drawn from (the mix), the installations of its bases, the
// aircraft its carriers and bases hold, and the missions made of them.
struct GeneratorSide {
    uint16_t side = 0;
    uint16_t ships = 0;                 // single ships
    uint16_t groups = 0;                // groups of groupSize ships each
    uint16_t groupSize = 0;
    uint16_t carriers = 0;              // carrier record ships, with aircraft
    // "replenishment": the ship record of the replenishment ship that sails
    // with each carrier, beside her and in her mission (0: none).
    uint16_t replenishment = 0;
    uint16_t subs = 0;
    std::vector<uint16_t> shipRecords;
    std::vector<uint16_t> carrierRecords;
    std::vector<uint16_t> subRecords;
    std::vector<uint16_t> installations;    // bases
    std::vector<SourceAircraft> carrierAircraft;
    std::vector<SourceAircraft> baseAircraft;
    uint16_t patrols = 0;               // patrol missions (code 1..3 in turn)
    uint16_t transits = 0;              // transit missions round the island
    uint16_t strikes = 0;               // strike missions against the first hostile side
    // The air missions, each flown by the aircraft of its role ("mission"
    // of the aircraft entries), dealt out record by record in turn:
    // "airPatrols" combat air patrols and "aewStations" early warning
    // stations over the fleets, "aswPatrols" anti-submarine patrols round
    // them, "airStrikes" strikes against the hostile side's ships.
    uint16_t airPatrols = 0;
    uint16_t aewStations = 0;
    uint16_t aswPatrols = 0;
    uint16_t airStrikes = 0;
    uint16_t routed = 0;                // ships given a route round the island
    uint16_t speed = 12;
};

// A seeded generator: units spread at sea over an area (land and ice
// avoided by the map), side by side.
struct GeneratorSource {
    bool present = false;
    uint32_t seed = 1;
    double north = 0, west = 0, south = 0, east = 0;   // the area
    SourcePoint island;                                  // centre of the routes
    double ringLat = 0, ringLon = 0;                     // the routes' half axes
    std::vector<GeneratorSide> sides;
};

struct MapSourcePlan {
    std::string data = "SAMPLE";
    std::string outlines = "map/sample.json";
    int16_t north = 77, west = -5, south = 71, east = 7;
    int16_t land = 40;
    int16_t sea = -2400;
    int16_t shelf = -300;       // depth east of shelfEast
    double shelfEast = 180;     // no shelf unless given
};

struct ScenarioSource {
    std::string name;
    std::string description;
    uint16_t date[6] = {1994, 6, 15, 6, 0, 0};
    uint32_t seed = 1;
    uint16_t realism = 0;
    bool scenarioForm = false;   // "form": "scenario"
    int32_t timesUp = 0;   // 0: the scenario has no end of its time
    MapSourcePlan map;
    bool weather = false;
    uint8_t weatherGrid = 1;
    std::vector<SourceSide> sides;
    std::vector<SourceRelation> relations;
    uint16_t player = 0;
    std::vector<SourceReferencePoint> points;
    std::vector<SourceUnit> units;
    std::vector<SourceGroup> groups;
    std::vector<SourceMission> missions;
    GeneratorSource generator;
    std::vector<LayoutRecord> layout;   // the window records, in file order
};

// Reads a source file; false with the reason (the entry named) in `error`.
bool ReadScenarioSource(const std::string& path, ScenarioSource& source, std::string& error);
