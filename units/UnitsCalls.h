// UnitsCalls.h: UnitsCalls, every call by which the unit model reaches the
// layers above it (the sides and missions, the simulation's events, the
// bridge and the start-up), filled in at start-up by the layers that
// answer; a null member answers as its wrapper says. The engagement model
// shares the unit model's rank and is called directly: nothing here is its.
// Reached through UnitsCallsSeam().
#pragma once

#include <cstdint>
#include <iosfwd>
#include <vector>

#include "core/Chain.h"
#include "core/GameTime.h"
#include "core/LatLonPoint.h"
#include "core/Seam.h"
#include "units/Mount.h"
#include "units/UnitStatus.h"

class Event;
class PlaneRec;
class PositionNode;
class SignatureRecord;
class SonobuoyLine;
class TimedRecord;
class Unit;
class Weapon;
struct NavVector;
struct SonobuoyLegLaid;

// One contact of a side as the threat axes weigh it.
struct ThreatContact {
    uint16_t contactID = 0;
    LatLonPoint position;
    uint32_t typeFlags = 0;   // the contact's type flags
    uint16_t threat = 0;      // its threat value
    uint16_t sideID = 0;      // its side, when known
    bool sideKnown = false;
    bool hasArea = false;     // an area of uncertainty
};

// A (key, value) pair of the doctrine question.
struct DoctrineValue {
    uint16_t key = 0;
    int32_t value = 0;
};

struct UnitsCalls {
    // The sides (gam2arena.h, gam2side.h): sideExists the side manager's, the
    // focus unit's the missions' (InstallSideMissionCalls,
    // missions/MissionsFills.cpp).
    // gam2arena::GetSide (whether the side of a number exists; also the
    // aircraft records' question) and gam2side::IsFocusUnit.
    bool (*sideExists)(uint16_t sideNumber) = nullptr;
    bool (*isFocusUnit)(uint16_t unitID) = nullptr;
    // gam2side::ClearFocus: the unit's side has no focus unit any more.
    void (*clearFocus)(uint16_t unitID) = nullptr;

    // The aircraft records' reports to the owning side's mission, their
    // entry in a side's mission and the tally of aircraft lost on the ground
    // (gam2side.h, unit2gam.h), filled by the missions (InstallSideMissionCalls
    // and the victory conditions' InstallVictoryBridge,
    // missions/MissionsFills.cpp). Whether a side exists is sideExists above.
    void (*tellMission)(uint16_t missionID, uint16_t unitID, uint16_t key, uint32_t flags) = nullptr;
    void (*tellMissionChanged)(uint16_t unitID, uint16_t key, uint16_t oldMission, uint16_t newMission) = nullptr;
    void (*tellPlaneRecSplit)(uint16_t missionID, uint16_t unitID, uint16_t oldKey, uint16_t newKey,
                              uint8_t newCount) = nullptr;
    void (*tellLoadoutChanged)(uint16_t missionID, uint16_t unitID, uint16_t key, uint16_t loadoutID) = nullptr;
    void (*askMission)(uint16_t missionID, uint16_t unitID, uint16_t keptKey, uint16_t mergedKey) = nullptr;
    // Whether the mission found and removed its reference to the record.
    bool (*missionTest)(uint16_t missionID, uint16_t unitID, uint16_t key) = nullptr;
    void (*addPlaneRecToMission)(PlaneRec& record, uint16_t sourceUnitID, uint16_t unitID) = nullptr;
    // Side::AddPlaneRecID of the holder's side; answers the mission id used.
    // sourceUnitID 0: aircraft set up at the holder.
    uint16_t (*addPlaneRecID)(uint16_t sideID, uint16_t unitID, uint16_t key, uint16_t missionID,
                              uint16_t sourceUnitID) = nullptr;
    void (*checkVictoryConditions2)(uint16_t sideID, uint16_t planeAnnexID, uint8_t code, uint16_t count) = nullptr;

    // A unit built from its platform record joins the sides and the side
    // contact records (UnitCreation.h, gam2side.h), filled by InstallStartupSeams
    // (app/AppFills.cpp) and by the scenario builder.
    // A new side contact record for the unit, under the next free key of the
    // Arena's record list, listing the unit; it becomes the current record
    // when there is none. Answers the record's key (0: none made).
    uint16_t (*openSideRecord)(Unit& unit) = nullptr;
    // Side::AddUnit on the side of that number.
    void (*addUnitToSide)(uint16_t sideID, uint16_t unitID) = nullptr;
    // Side::ProcessUnitMission on the side of that number.
    void (*processUnitMission)(uint16_t sideID, uint16_t unitID, int32_t kind) = nullptr;

    // A group's mission calls, side relations and doctrine answer, the
    // player's view and options, and its side record's contacts and members
    // (gam2side.h, game2ui.h, ui2game.h, UnitEntry below), filled by the side
    // manager, the missions (InstallSideMissionCalls,
    // missions/MissionsFills.cpp: the mission calls), the bridge and the
    // program's start-up (InstallStartupSeams, app/AppFills.cpp). The
    // bridge's (bridge/BridgeFills.cpp): InstallMapObjectCalls the options,
    // InstallWindowServices pathChanged, InstallGroupCalls the contacts. The
    // player's side is the world's (Game2UI2::GetCurrentSideID).
    void (*setUnitGroup)(uint16_t unitID, uint16_t groupID) = nullptr;
    void (*setPlaneMissions)(uint16_t unitID, uint16_t missionID) = nullptr;
    bool (*areHostile)(uint16_t sideA, uint16_t sideB) = nullptr;
    int32_t (*doctrineDecision)(uint16_t sideID, const std::vector<DoctrineValue>& attributes,
                                const std::vector<DoctrineValue>& choices) = nullptr;
    uint16_t (*getGameOptions)() = nullptr;
    void (*pathChanged)(uint16_t unitID) = nullptr;
    // The contacts of a side record (by its key); false when there is none.
    bool (*collectContacts)(uint16_t entryKey, std::vector<ThreatContact>& out) = nullptr;
    // Where a side record's contact on a unit is; false when it has none.
    bool (*findContact)(uint16_t entryKey, uint16_t contactID, LatLonPoint& out) = nullptr;
    // The group enters or leaves a side record's own units.
    void (*entryAddMember)(uint16_t entryKey, uint16_t unitID) = nullptr;
    void (*entryRemoveMember)(uint16_t entryKey, uint16_t unitID) = nullptr;

    // An air group's report to its mission, filled by the missions
    // (InstallSideMissionCalls, missions/MissionsFills.cpp), and the
    // destination of a landing event, filled by the simulation's aircraft
    // events (gam2side.h, GetLandDestination below; InstallAircraftEventMakers, SimulationFills.cpp).
    // The group's report to its mission about its aircraft of a type,
    // loadout and home base: landed 1 when the group has lost its last
    // member, 0 when every member has landed. True when the mission takes
    // the members over.
    bool (*missionUnitEvent)(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID,
                             int32_t lost) = nullptr;
    // The destination unit of a landing event; 0 when it names none.
    uint16_t (*getLandDestination)(const Event& landEvent) = nullptr;

    // An aircraft in flight: messages to the player, side relations and
    // names, its mission and the victory conditions (ui2game.h, gam2side.h,
    // unit2gam.h), filled by the bridge, the side manager, the missions and
    // the victory conditions: the bridge's InstallWindowServices the messages
    // (bridge/BridgeFills.cpp), the missions' InstallSideMissionCalls the
    // mission (missions/MissionsFills.cpp).
    void (*postGameMessage)(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass,
                            char letter) = nullptr;
    bool (*areFriendly)(uint16_t sideA, uint16_t sideB) = nullptr;
    const char* (*getBaseName)(uint16_t sideID) = nullptr;
    const char* (*getUnitMissionInfo)(uint16_t unitID) = nullptr;
    void (*missionReleaseUnit)(uint16_t unitID) = nullptr;
    void (*checkVictoryConditions)(uint16_t unitID) = nullptr;

    // The stations of group members: the intercept solver, navigation paths
    // and sonobuoy legs, a unit's redraw, mission membership, loadout
    // choices, the mission's sensor orders and an aircraft record's
    // capability (engage::ComputeIntercept below, Game2UI.h, Game2UI2.h,
    // gam2side.h, gam2anim.h, UI2SIDE.h), filled by the bridge
    // (bridge/BridgeFills.cpp): InstallGroupCalls the intercept solver,
    // InstallUnitPathCalls the paths, InstallSonobuoyLegCalls the legs,
    // InstallMapObjectCalls the redraw, InstallSideCalls the mission's sensor
    // orders, InstallAnimationCues the loadouts and the capability; the
    // mission membership by the missions (InstallSideMissionCalls,
    // missions/MissionsFills.cpp).
    bool (*computeIntercept)(const LatLonPoint& targetPosition, int32_t targetCourse, int32_t targetSpeed,
                             const LatLonPoint& pursuerPosition, int32_t* outCourse, int32_t interceptSpeed,
                             int32_t* outTime, LatLonPoint* outPoint) = nullptr;
    bool (*buildNavPath)(uint16_t unitID, PositionNode* points) = nullptr;
    PositionNode* (*createSonobuoyLeg)(uint16_t unitID, PositionNode* path, uint16_t buoyClass,
                                       SonobuoyLegLaid* laid) = nullptr;
    uint16_t (*findSonobuoyType)(const Unit& unit, uint16_t buoyClass) = nullptr;
    void (*refreshUnit)(uint16_t unitID) = nullptr;
    uint16_t (*getUnitMissionID)(uint16_t unitID) = nullptr;
    uint16_t (*canUnitEngage)(uint32_t roleBits, uint16_t aircraftType, uint16_t holderID) = nullptr;
    int32_t (*findEngagingMount)(uint16_t loadout, uint16_t aircraftType, uint16_t holderID) = nullptr;
    void (*userSetMissionUnitSensors)(uint16_t unitID) = nullptr;
    uint32_t (*planeCapability)(const PlaneRec& record, uint16_t mission) = nullptr;

    // The side's mission update after a threat zone changed
    // (Game2UI.h), filled by the bridge (InstallUnitPathCalls,
    // bridge/BridgeFills.cpp).
    // Side `sideID` (0: the player's side) brings all its missions up to date.
    void (*updateAllMissions)(uint16_t sideID) = nullptr;

    // The simulation's event classes that the unit model makes or reads
    // (UnitEvents.h); the simulation fills these in (SimulationFills.cpp). New events are owned by
    // the caller; null when the class cannot be made.
    Event* (*makeSetSpeedEvent)(uint16_t unitID, uint16_t knots, GameTime due) = nullptr;
    Event* (*makeDeleteUnitEvent)(uint16_t unitID, GameTime due) = nullptr;
    // The queued attack executions give up their shots at a unit that has
    // left play for good (AttackExecutionEvent::DropTarget).
    void (*dropQueuedAttacksOn)(uint16_t targetID) = nullptr;
    Event* (*makeTowedArrayEvent)(uint16_t unitID) = nullptr;
    // An order to the unit's sensors of a type (0: all of them) to take a
    // state (2 active, 3 passive), for no single sensor and not
    // intermittent.
    Event* (*makeSetSensorsEvent)(uint16_t unitID, uint32_t state, uint32_t sensorType) = nullptr;
    // A station event of type 0x3C (update), 0x3F (move) or 0x40 (set) for
    // the unit, or the member check of a group (0x42); null for another code.
    Event* (*makeStationEvent)(uint8_t typeCode, uint16_t unitID, GameTime due) = nullptr;
    // An order to climb or dive to an altitude (tens of metres).
    Event* (*makeSetAltitudeEvent)(uint16_t unitID, int32_t altitude, GameTime due) = nullptr;
    // The launch of the aircraft of a holder's aircraft record.
    Event* (*makeLaunchAircraftEvent)(uint16_t holderID, uint16_t planeRecID, uint32_t value) = nullptr;
    // The 32-bit setting value of a set-sensors event (0 without the call).
    uint32_t (*getSensorSetting)(const Event& event) = nullptr;
    // The join of two side records: the record `fromKey` is taken into the
    // record `intoKey` when the event is handled.
    Event* (*makeMergeUnitEntriesEvent)(uint16_t fromKey, uint16_t intoKey) = nullptr;
    // The player's current side record chosen again for the side numbered
    // sideNumber.
    Event* (*makeSetCurrentEntryEvent)(uint16_t sideNumber) = nullptr;
    // The action code of a queued multi-action event (0 without the call).
    uint32_t (*getMultiAction)(const Event& event) = nullptr;
    // Whether a queued set-sensors event would switch a sensor of that type
    // of the unit (false without the call).
    bool (*switchesSensorType)(const Event& event, const Unit& unit, uint8_t sensorType) = nullptr;
    // The landing of an aircraft on a base (0x10), and the notice to the
    // unit's mission that it has new orders or none (0x47).
    Event* (*makeLandEvent)(uint16_t unitID, uint16_t baseID, GameTime due) = nullptr;
    Event* (*makeMissionUnitEvent)(uint16_t unitID, GameTime due) = nullptr;
    // The readiness event (0x0E) of a holder's aircraft record armed with a
    // loadout, and the record key a queued one carries (0 without the call).
    Event* (*makeUnitReadyEvent)(uint16_t planeRecID, uint16_t loadoutID, uint16_t unitID,
                                 uint16_t readyValue) = nullptr;
    uint16_t (*getReadyRecordID)(const Event& event) = nullptr;
    void (*setReadyRecordID)(Event& event, uint16_t planeRecID) = nullptr;
    // A damage effect (multi-action event, 0x0A) of an action code on a unit,
    // with a 16-bit value (an amount or a second identifier).
    Event* (*makeMultiActionEvent)(uint16_t unitID, uint32_t action, uint16_t value) = nullptr;
    // The same with both of the event's amount fields given.
    Event* (*makeMultiActionAmounts)(uint16_t unitID, uint32_t action, uint16_t firstAmount,
                                     uint16_t secondAmount) = nullptr;
    // The aircraft record a queued launch event (0x0F) names, and moving it
    // to another holder and record.
    uint16_t (*getLaunchRecordID)(const Event& event) = nullptr;
    void (*readdressLaunchEvent)(Event& event, uint16_t holderID, uint16_t planeRecID) = nullptr;
    // The drop of one sonobuoy (0x45) from the unit, joining sonobuoy line
    // lineID; buoyKind: low four bits the wanted buoy class 1..3, bit 0x10 a
    // directional drop. Due at once.
    Event* (*makeDropSonobuoyEvent)(uint16_t unitID, uint16_t lineID, uint8_t buoyKind) = nullptr;
    // The air order (0x11) to a unit: intercept the destination, land at it
    // (landFlag) or, with both flags 0, refuel from it; due at once.
    Event* (*makeLandOrRefuelEvent)(uint16_t unitID, uint16_t destinationID, uint8_t interceptFlag,
                                    uint8_t landFlag) = nullptr;

    // The interface side of a unit (ui2game.h, Game2UI.h, gam2grp.h,
    // Nav2Game.h, GetMountStatusText below): a changed or lost unit, a
    // planned path handed over, a unit detached from its group, whether a
    // leg suits a unit, and a mount's status text (the platform database's).
    // The bridge fills in the first four (bridge/BridgeFills.cpp:
    // InstallWindowServices, InstallUnitPathCalls, InstallGroupCalls,
    // InstallMapObjectCalls), the start-up the last (InstallStartupSeams,
    // app/AppFills.cpp); without them nothing is shown and no leg suits.
    void (*unitDestroyed)(uint16_t unitID) = nullptr;
    void (*setUnitPath)(uint16_t unitID, const PositionNode* path) = nullptr;
    void (*detachFromGroup)(uint16_t groupID, uint16_t unitID) = nullptr;
    bool (*legValidForUnit)(uint16_t unitID, const LatLonPoint& from, const LatLonPoint& to) = nullptr;
    bool (*getMountStatusText)(const Mount& mount, char* out, uint16_t size) = nullptr;
};

// The installed calls; Set answers the ones it replaces.
Seam<UnitsCalls>& UnitsCallsSeam();

// The wrappers of members that belong to no interface module, each
// answering as said while its member is empty.

namespace engage {
// The meeting of a pursuer with a target on a steady course and speed
// (positions and courses in angle units, speeds in whole knots): true with
// the course, the seconds to the meeting and its point; false without the
// solver.
bool ComputeIntercept(const LatLonPoint& targetPosition, int32_t targetCourse, int32_t targetSpeed,
                      const LatLonPoint& pursuerPosition, int32_t* outCourse, int32_t interceptSpeed,
                      int32_t* outTime, LatLonPoint* outPoint);
}  // namespace engage

// A side record's contacts and own units, by the record's key: false (and
// nothing changed) without the call.
namespace UnitEntry {
bool CollectContacts(uint16_t entryKey, std::vector<ThreatContact>& out);
bool FindContact(uint16_t entryKey, uint16_t contactID, LatLonPoint& out);
void AddMember(uint16_t entryKey, uint16_t unitID);
void RemoveMember(uint16_t entryKey, uint16_t unitID);
}  // namespace UnitEntry

// The destination unit of a landing event; 0 without the call.
uint16_t GetLandDestination(const Event& landEvent);

// The status lines of one mount, magazine or loadout of a unit into out (at
// most size bytes, terminated); true when its record was found. Without the
// call (or with size 0) an empty text and false.
bool GetMountStatusText(const Mount& mount, char* out, uint16_t size);
