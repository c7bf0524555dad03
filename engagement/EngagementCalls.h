// EngagementCalls.h: EngagementCalls, the one record of calls through which
// the engagement model reaches the layers above it (the contact records'
// events and the sides' answers, the sensor lines' names, the launch orders'
// windows, weapon fire and a weapon's run), and its installed value. The
// callers that check each call and stand in for a missing one live beside
// the code they serve (ContactCalls.h, LaunchWindowCalls.h,
// WeaponFireCalls.h, WeaponRun.h). The calls keep the names of the
// operations they stand for.
#pragma once

#include <cstdint>

#include "core/Seam.h"
#include "units/LaunchEntry.h"

class Contact;
class Event;
class Unit;
class WeaponAnnex;
struct LatLonPoint;
struct NewWeaponOrder;
struct RoundTransferOrder;
struct SectorPick;

struct EngagementCalls {
    // ---- The contact records: the events they post (contact update 0x02,
    // empty record 0x50, contact area 0x55), the sides' relations and
    // choices, and the notices to the player. Filled by the simulation's
    // event makers (simulation/SimulationFills.cpp), the sides and missions
    // (SideManager.h; InstallSideMissionCalls, missions/MissionsFills.cpp),
    // the side bridge and the window services (bridge/BridgeFills.cpp:
    // InstallSideCalls, InstallWindowServices); until then no event is made,
    // no side answers and no message goes out.
    // Whoever fills or replaces them notes a change of the relations
    // (SideRelations::NoteChange), so that no answer kept aside outlives
    // the calls it came from. ----
    // New events, owned by the caller; null when the class cannot be made.
    // The contact update takes the contact over.
    Event* (*makeContactUpdateEvent)(Contact* contact, uint16_t recordKey) = nullptr;
    Event* (*makeRemoveEmptyEntryEvent)(uint16_t recordKey) = nullptr;
    Event* (*makeContactAreaEvent)(uint16_t recordKey) = nullptr;
    // Side::SetRelation and Side::GetRelation of the side numbered
    // sideNumber toward another side (1 hostile, 2 friendly, 3 neutral).
    void (*setRelation)(uint16_t sideNumber, uint8_t otherSide, uint8_t relation) = nullptr;
    uint8_t (*getRelation)(uint16_t sideNumber, uint8_t otherSide) = nullptr;
    // The side's own test whether the windows may select its unit.
    bool (*canSelectUnit)(uint16_t sideNumber, uint16_t unitID) = nullptr;
    // gam2side::OnNewContact, GetUnitContactFlags and, ORed over the unit's
    // aircraft records, GetPlaneRecContactFlags.
    void (*onNewContact)(uint16_t recordKey, uint16_t unitID) = nullptr;
    uint8_t (*getUnitContactFlags)(Unit& unit, Contact& contact) = nullptr;
    uint8_t (*getPlaneRecContactFlags)(Unit& unit, Contact& contact) = nullptr;
    // Whether getUnitContactFlags may answer anything but 0 for the unit,
    // whatever the contact: false only when no mission of the unit marks
    // contacts. The evaluation of a record's contacts asks it once a unit.
    bool (*unitMayMarkContacts)(Unit& unit) = nullptr;
    // Whether getPlaneRecContactFlags may answer anything but 0 for the unit,
    // whatever the contact: false only when none of its aircraft records has
    // a strike's reference. Asked once a unit, as unitMayMarkContacts.
    bool (*planesMayMarkContacts)(Unit& unit) = nullptr;
    // ui2game::PostGameMessage: one message to the player.
    void (*postGameMessage)(uint16_t sideID, uint32_t level, char typeLetter, const char* text) = nullptr;
    // Side::GetBaseName of the side from gam2arena::GetSide: its label; null when
    // there is no such side.
    const char* (*getBaseName)(uint16_t sideID) = nullptr;

    // ---- The sensor name and role word lookups of a contact's sensor
    // lines, answered from the scenario's and the viewer's sensor tables.
    // Filled by the windows (windows/WindowsFills.cpp, InstallRecordLookups);
    // until then the lines show the scenario record's name and its sensor
    // type name. ----
    // The sensor's name into a buffer of at least 32 bytes; false and an
    // empty text when no table holds it.
    bool (*findRecordName)(uint16_t sensorID, char* name) = nullptr;
    // The sensor's role word into the buffer; false and an empty text when
    // no table holds it, true and the buffer as it was for a sensor whose
    // type has no role.
    bool (*getSensorRoleText)(uint16_t sensorID, char* buffer, uint16_t length) = nullptr;

    // ---- The windows the launch orders and the launch list need: the
    // sector the player drew in a formation window, the unit a formation
    // window shows, the air operations window that takes a launch list.
    // Filled by InstallWindowServices (bridge/BridgeFills.cpp) for the
    // windows; until then no sector is drawn, no window shows a unit and a
    // launch list handed over is deleted. ----
    // True with the sector of the formation window of that id.
    bool (*getFormationPick)(uint16_t windowID, SectorPick& out) = nullptr;
    // The unit the formation window of that id shows; 0 when none.
    uint16_t (*getFormationUnit)(uint16_t windowID) = nullptr;
    // Opens the air operations window of that mode over the list, which it
    // takes over.
    void (*openAirOperations)(LaunchList* list, uint16_t mode) = nullptr;

    // ---- Weapon fire: the events it posts (a new weapon unit 0x06, gun
    // fire 0x48, the transfer of rounds 0x12), the victory conditions' count
    // of weapons spent and the rules of engagement, and the player's cues.
    // Filled by the simulation's weapon and reload events
    // (simulation/SimulationFills.cpp), the victory bridge
    // (InstallVictoryBridge, missions/MissionsFills.cpp) and the bridge
    // (bridge/BridgeFills.cpp: the arena's step word in
    // InstallBridgeFoundations, the player's contacts and the map's test in
    // InstallMapObjectCalls, the animation cues in InstallAnimationCues);
    // until then no event is made (a launch or gun burst then only spends its
    // rounds), nothing is counted and nothing is shown. ----
    // New events, owned by the caller; null when the class cannot be made
    // (the new-unit event then leaves the path to the caller).
    Event* (*makeNewUnitEvent)(const NewWeaponOrder& order) = nullptr;
    Event* (*makeGunFireEvent)(uint16_t weaponID, uint16_t targetID, uint16_t firingID, uint8_t count) = nullptr;
    Event* (*makeReloadEvent)(const RoundTransferOrder& order) = nullptr;
    // unit2gam::CheckVictoryConditions2: weapons of a side spent.
    void (*checkVictoryConditions2)(uint8_t side, uint16_t weaponID, char letter, uint16_t count) = nullptr;
    // The rules-of-engagement records that the victory manager of side
    // number `side` keeps, for a launch and for a hit alike:
    // VictoryManager::RecordViolation (whether `otherSide` is hostile toward
    // `side`, the violated unit, the violating unit) and RecordUnitEvent, a
    // friendly-fire event naming the two units.
    void (*recordViolation)(uint16_t side, bool hostile, uint16_t otherSide, uint16_t violatedID,
                            uint16_t violatingID) = nullptr;
    void (*recordUnitEvent)(uint16_t side, uint16_t otherSide, uint16_t unitID, uint16_t otherUnitID) = nullptr;
    // game2ui::IsContactOfPlayer.
    bool (*isContactOfPlayer)(uint16_t unitID) = nullptr;
    // gam2anim::ShowWeaponFire and ShowWeaponAnimation with the light at a
    // position.
    void (*showWeaponFire)(char letter, const WeaponAnnex& weapon, const LatLonPoint& at) = nullptr;
    void (*showWeaponAnimation)(char letter, const WeaponAnnex& weapon, const LatLonPoint& at) = nullptr;
    // Nav2Game::PointValidForType (the map's own test without the call).
    bool (*pointValidForType)(const LatLonPoint& point, int16_t type) = nullptr;

    // ---- A weapon's run: the simulation's weapon events, the map's rings
    // and impact marks, the message log. Filled by the simulation's weapon
    // run and damage events (simulation/SimulationFills.cpp),
    // InstallWindowServices (bridge/BridgeFills.cpp) and the map windows (the
    // two log lines by nothing in the program: only tests replace them);
    // until then no event is made and no mark is shown. The map windows'
    // ring: InstallMapWindowSeams (mapwin/MapwinFills.cpp). ----
    // New events for a weapon, owned by the caller; null without the class.
    Event* (*makeWeaponTargetEvent)(uint16_t weaponID, uint16_t targetID) = nullptr;
    Event* (*makeWeaponStepEvent)(uint16_t weaponID) = nullptr;
    Event* (*makeClearPathEvent)(uint16_t weaponID) = nullptr;
    // A damage action (code) for a unit with a second identifier.
    Event* (*makeMultiActionEvent)(uint16_t unitID, uint32_t action, uint16_t secondID) = nullptr;
    // ui2game::ShowWeaponImpact.
    void (*showWeaponImpact)(uint16_t unitID) = nullptr;
    // AddTimedMapRing: a ring at a point, radius in range units, palette
    // index, delay and duration in wall-clock seconds.
    void (*addTimedMapRing)(const LatLonPoint& at, int32_t radius, uint8_t colour, int32_t delay,
                            int32_t duration) = nullptr;
    // Where the after-action log's lines go (AfterActionLog::
    // AddToAALogIfEnabled when null); the message log's go to
    // PostToMessageLog (core/ErrorReport.h).
    void (*addToAALog)(const char* text) = nullptr;
};

// The installed calls: a test replaces them for its scope with
// Seam<EngagementCalls>::Override; an installer reads them, fills its own
// members and sets them back, leaving the other members as they were.
Seam<EngagementCalls>& EngagementCallsSeam();
