// UnitsCalls.h: UnitsCalls, every call by which the unit model reaches the
// layers above it (the side records, missions, contacts, the simulation's
// events and the engagement model), filled in at start-up by the layers that
// answer; a null member answers as its wrapper says. Reached through
// UnitsCallsSeam().
#pragma once

#include <cstdint>
#include <vector>

#include "core/LatLonPoint.h"
#include "core/Seam.h"
#include "units/LaunchEntry.h"

class Contact;
class Event;
class PlaneRec;
class PositionNode;
class SideContacts;
class StationRecord;
class Unit;
class WeaponRec;
struct ContactAim;
struct DoctrineValue;
struct SonobuoyLegLaid;
struct ThreatContact;

struct UnitsCalls {
    // ---- first half ----
    // The side contact records, their contacts and the sides
    // (SideRecords.h): the records' and contacts' operations are the
    // engagement model's, sideExists the side manager's, the focus unit's
    // the bridge's.
    // SideContacts: the key, AddUnit, RemoveUnit, EvaluateContact, GetContact.
    uint16_t (*getKey)(const SideContacts& record) = nullptr;
    void (*addUnit)(SideContacts& record, Unit& unit) = nullptr;
    void (*removeUnit)(SideContacts& record, Unit& unit) = nullptr;
    void (*evaluateContact)(SideContacts& record, uint16_t unitID) = nullptr;
    Contact* (*getContact)(SideContacts& record, uint16_t unitID) = nullptr;
    // Contact: its key (the unit it is on), what an aim takes from it, and
    // the count and damage of the weapons on their way to it added to its
    // threat values (which also sets its band flag).
    uint16_t (*getContactKey)(const Contact& contact) = nullptr;
    void (*getContactAim)(const Contact& contact, ContactAim& aim) = nullptr;
    void (*addContactThreat)(Contact& contact, uint16_t count, uint16_t damage) = nullptr;
    // gam2arena::GetSide (whether the side of a number exists; also the
    // aircraft records' question) and gam2side::IsFocusUnit.
    bool (*sideExists)(uint16_t sideNumber) = nullptr;
    bool (*isFocusUnit)(uint16_t unitID) = nullptr;
    // gam2side::ClearFocus: the unit's side has no focus unit any more.
    void (*clearFocus)(uint16_t unitID) = nullptr;

    // The aircraft records' reports to the owning side's mission, their
    // entry in a side's mission and the tally of aircraft lost on the ground
    // (PlaneRecBridge.h), filled by the bridge and the victory conditions;
    // a weapon load's rating and the launch of a strike, filled by the
    // engagement model. Whether a side exists is sideExists above.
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
    // WeaponRec::CanFireAt, the engagement model's rating of a weapon load
    // against a target mask.
    uint32_t (*canFireAt)(const WeaponRec& record, uint32_t targetMask, bool allowGuns) = nullptr;
    // The engagement model's launch of a list toward a target station; the
    // call owns (and deletes) the list.
    void (*launchStrike)(LaunchList* list, const StationRecord* target) = nullptr;

    // A unit built from its platform record joins the sides and the side
    // contact records (UnitCreation.h), filled at start-up by the program
    // and by the scenario builder.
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
    // (GroupBridge.h), filled by the side manager, the bridge and the
    // program's start-up.
    void (*setUnitGroup)(uint16_t unitID, uint16_t groupID) = nullptr;
    void (*setPlaneMissions)(uint16_t unitID, uint16_t missionID) = nullptr;
    bool (*areHostile)(uint16_t sideA, uint16_t sideB) = nullptr;
    int32_t (*doctrineDecision)(uint16_t sideID, const std::vector<DoctrineValue>& attributes,
                                const std::vector<DoctrineValue>& choices) = nullptr;
    uint16_t (*getCurrentSideID)() = nullptr;
    uint16_t (*getGameOptions)() = nullptr;
    void (*pathChanged)(uint16_t unitID) = nullptr;
    // The contacts of a side record (by its key); false when there is none.
    bool (*collectContacts)(uint16_t entryKey, std::vector<ThreatContact>& out) = nullptr;
    // Where a side record's contact on a unit is; false when it has none.
    bool (*findContact)(uint16_t entryKey, uint16_t contactID, LatLonPoint& out) = nullptr;
    // The group enters or leaves a side record's own units.
    void (*entryAddMember)(uint16_t entryKey, uint16_t unitID) = nullptr;
    void (*entryRemoveMember)(uint16_t entryKey, uint16_t unitID) = nullptr;

    // An air group's report to its mission, filled by the bridge, and the
    // destination of a landing event, filled by the simulation's aircraft
    // events (AirGroupBridge.h).
    // The group's report to its mission about its aircraft of a type,
    // loadout and home base: landed 1 when the group has lost its last
    // member, 0 when every member has landed. True when the mission takes
    // the members over.
    bool (*missionUnitEvent)(uint16_t groupID, uint16_t annexID, uint16_t loadoutID, uint16_t homeBaseID,
                             int32_t lost) = nullptr;
    // The destination unit of a landing event; 0 when it names none.
    uint16_t (*getLandDestination)(const Event& landEvent) = nullptr;

    // An aircraft in flight: messages to the player, side relations and
    // names, its mission, the victory conditions, a record's own units and a
    // contact's classification (PlaneBridge.h), filled by the bridge, the
    // side manager, the victory conditions and the engagement model.
    void (*postGameMessage)(uint16_t sideID, uint16_t entryKey, const char* text, uint16_t messageClass,
                            char letter) = nullptr;
    bool (*areFriendly)(uint16_t sideA, uint16_t sideB) = nullptr;
    const char* (*getBaseName)(uint16_t sideID) = nullptr;
    const char* (*getUnitMissionInfo)(uint16_t unitID) = nullptr;
    void (*missionReleaseUnit)(uint16_t unitID) = nullptr;
    void (*checkVictoryConditions)(uint16_t unitID) = nullptr;
    bool (*isOwnUnit)(const SideContacts& record, uint16_t unitID) = nullptr;
    uint32_t (*getClassification)(const Contact& contact) = nullptr;

    // The stations of group members: the intercept solver, navigation paths
    // and sonobuoy legs, a unit's redraw, mission membership, loadout
    // choices, the mission's sensor orders and an aircraft record's
    // capability (StationBridge.h), all filled by the bridge.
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
    // (ThreatPolyBridge.h), filled by the bridge.
    // Side `sideID` (0: the player's side) brings all its missions up to date.
    void (*updateAllMissions)(uint16_t sideID) = nullptr;
};

// The installed calls of the unit model.
Seam<UnitsCalls>& UnitsCallsSeam();
