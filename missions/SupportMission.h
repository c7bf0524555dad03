// SupportMission.h: SupportMission (type 5), units that move about a set of
// the side's reference points, keep watch on the contacts that come near them
// and manage their emissions. Creation kind 6 ("Support") only watches; kind
// 7 ("Recon Ship") also sends idle units to close on contacts nobody has
// identified yet. Construction, points, description, saved form, altitudes,
// emissions and the launch are SupportMission.cpp, the unit step
// SupportStep.cpp, the contacts SupportContacts.cpp.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "core/IDList.h"
#include "core/LatLonPoint.h"
#include "core/Units.h"
#include "missions/MissionRecord.h"

class Contact;
class ReferencePoint;
class SideContacts;
class Unit;

// States of a unit record in a support mission; any other state is left
// alone by the step.
namespace SupportState {
constexpr int16_t ADDED = 0;          // not moved yet: straight to a point
constexpr int16_t TRAVEL = 1;         // legs toward points drawn at random
constexpr int16_t SHADOW = 3;         // shadowing its contact
constexpr int16_t CLOSING = 5;        // closing on its contact
constexpr int16_t WATCHING = 7;       // keeping watch on its contact on the way
constexpr int16_t APPROACHING = 8;    // heading for the contact's plot
constexpr int16_t JOINING = 0x10;     // going back to the group it left
constexpr int16_t SHADOW_BEGUN = 0x13;   // becomes SHADOW at the next step
} // namespace SupportState

class SupportMission : public MissionRecord {
public:
    static constexpr uint16_t TYPE = 5;
    // Creation kinds.
    static constexpr uint16_t KIND_SUPPORT = 6;
    static constexpr uint16_t KIND_RECON_SHIP = 7;
    // Flags of a new mission: radar, sonar and ECM passive.
    static constexpr uint32_t NEW_FLAGS = 0x2402;
    // missionFlags bits of this type beyond the base's.
    static constexpr uint32_t EMISSIONS_MANAGED = MissionFlag::NO_DELAY;   // set by every unit step
    // The point list ran empty: the side pass ends the mission and units
    // that find nothing to do are not stepped again.
    static constexpr uint32_t POINTS_USED_UP = MissionFlag::FINISHED;

    // Texts of the resource files.
    static constexpr int32_t POINTS_GONE_TEXT = 0x7B00DD;    // after the name: no point left
    static constexpr int32_t SUPPORT_TEXT = 0x7B00DE;        // description of kind 6
    static constexpr int32_t RECON_SHIP_TEXT = 0x7B00DF;     // description of kind 7
    static constexpr int32_t OTHER_KIND_TEXT = 0x7B00E1;     // description of any other kind
    // The point list's texts are the base's POINT_TEXTS.

    // Distances (range units).
    static constexpr int32_t SHADOW_REACH = 30 * RANGE_PER_NM;    // a shadowed contact within this is taken on
    static constexpr int32_t NEAR_REACH = RANGE_PER_NM;           // an approach point this close: go to its plot
    static constexpr int32_t JOIN_REACH = 20 * RANGE_PER_NM;      // a meeting this close forms the group
    // "No given destination" of the closing step.
    static constexpr LatLonPoint NO_DESTINATION{INT32_MAX, INT32_MAX};

    // A new mission of creation kind 6 or 7 named nameText for side owner
    // over the reference points of `points` (copied; null for none). Without
    // points it is made all the same: IsValid then refuses it.
    SupportMission(uint16_t kind, const char* nameText, const IDList* points, Side* owner);
    // The ops staff's maker of kinds 6 and 7 (the single id is not used).
    static MissionRecord* MakeForKind(uint16_t kind, const char* nameText, const IDList* points, uint16_t id,
                                      Side* owner);
    // The mission list loader's mission, before Load; the type is not used.
    SupportMission(uint16_t type, Side* owner);
    ~SupportMission() override = default;

    // Saved form, little-endian, after the base record (SaveBase):
    //   SupportPoints   ID list (u16 count, then the ids in ascending order)
    // Load reads the same after LoadBase; the ids are not looked up (a point
    // gone is dropped when it is drawn). A record cut short leaves the stream
    // failed, answers false and keeps nothing half-read.
    bool Load(std::istream& in) override;
    bool Save(std::ostream& out) override;

    // True with points; else the player gets the no-points message.
    bool IsValid() override;
    // Adds the ids not yet present / removes those present; an empty (or
    // null) list only tells the player. The description is rebuilt in every
    // case.
    void AddPoints(IDList* ids) override;
    void RemovePoints(IDList* ids) override;
    IDList* PointList() override { return &SupportPoints; }
    // 2 when the unit's record closes on, watches or approaches that
    // contact; else 0.
    uint16_t QueryUnit(uint16_t unitID, uint16_t contactID) override;
    // A plane gets posture 0; other units are left as they are.
    void SetAircraftPosture(Unit* unit, uint32_t targetClass) override;
    // The step of one unit when its mission-unit event falls due
    // (SupportStep.cpp).
    void StepUnit(uint16_t unitID, uint8_t code) override;
    // START wakes every unit; DELAYED_START holds the mission until a START
    // posted within the low 16 bits of delayTime.
    void HandleMissionEvent(uint16_t code) override;
    // Transit: 0 for ships, groups, bases and facilities, -4 for a
    // submarine, else the top of the envelope at setting 1.
    int16_t GetPatrolAltitude(Unit* unit, uint16_t value) override;
    // Against a contact: class 2 takes the bottom of the envelope (a
    // submarine not below -10); other classes as GetPatrolAltitude.
    int16_t GetTaskAltitude(Unit* unit, uint16_t value, uint32_t targetClass) override;
    // The altitude of a watch leg: 0 for ships, groups, bases and facilities,
    // else the bottom of the envelope at setting 1 (a submarine not below
    // -10).
    static int16_t GetWatchAltitude(Unit* unit);
    void DefaultSettingGroup1() override;
    void DefaultSettingGroup2() override;
    void DefaultSettingGroup3() override;
    // Once per state change: the unit's queued sensor orders go and, once
    // the mission manages emissions, radar, ECM and sonar are ordered.
    void SetUnitPosture(uint16_t unitID, MissionUnitRec* record) override;
    // The kind's text, then the point ids in key order.
    void SaveName() override;
    // Launches the ready aircraft of the references, once.
    void SetAircraftWait() override;
    uint32_t GetUnitRange(Unit* unit, uint32_t targetClass) override;
    uint32_t GetPlaneRange(PlaneRec* record, uint32_t targetClass) override;

    // ---- contacts (SupportContacts.cpp) ----
    // A task after an attack pass: freed, or filed again with the watched.
    void KeepTask(MissionTask* task, uint32_t attackFlags, Contact* contact) override;
    void ScheduleContactCheck(Contact* contact, uint16_t decision) override;
    bool IsContactInReach(Contact* contact, SideContacts* scanned) override;
    // 0 ignore, 1 engage, 2 watch (no side known), 4 watch (out of weapon
    // reach), 5 investigate.
    uint16_t ClassifyContact(Contact* contact, SideContacts* scanned) override;
    MissionTask* MakeTask(Contact* contact) override;
    void ConsiderContact(Contact* contact, SideContacts* scanned) override;
    // Recon Ship: one idle unit per unidentified watched contact is sent to
    // close on it. Support: nothing.
    void OnSideScanned(SideContacts* scanned) override;
    // Whether a unit of the mission has the contact within its weapon reach
    // (and the contact is firm).
    bool IsInWeaponReach(Contact* contact);
    // Units on a contact reported again get their next state and a step.
    void RecheckTaskedUnits(Contact* contact);
    // The closing step's verdict on its contact: 1 give up, 5 keep
    // closing, 7 watch.
    uint16_t TriageClose(Contact* contact, uint16_t unitID);
    // Whether a watched contact has gone unseen past its class's limit.
    static bool IsWatchOverdue(const Contact& contact);

    // ---- the route (SupportStep.cpp) ----
    // The states of the shadow step (KeepShadowing), which a member of a
    // group or base is also stepped in (OpenUnitStep).
    static constexpr ShadowStates SHADOW_STATES{SupportState::SHADOW_BEGUN, SupportState::SHADOW,
                                                SupportState::TRAVEL};
    // A point of SupportPoints drawn at random; null when the list is empty
    // (POINTS_USED_UP set; a log line the first time) or the drawn point is
    // gone (dropped).
    ReferencePoint* DrawDestination();
    // A point low to low + span - 1 percent of the way from `from` to `to`
    // (span cut so that the two stay within 100).
    static LatLonPoint LegPoint(const LatLonPoint& from, const LatLonPoint& to, int32_t low, int32_t span);

    // Handlers of the step by record state.
    void StepTravel(MissionUnitRec* record, Unit* unit);
    void StepShadow(MissionUnitRec* record, Unit* unit);
    void StepClose(MissionUnitRec* record, Unit* unit, const LatLonPoint& destination, int16_t altitude,
                   int16_t setting, uint8_t code);
    void StepWatch(MissionUnitRec* record, Unit* unit);
    void StepApproach(MissionUnitRec* record, Unit* unit);
    void StepJoining(MissionUnitRec* record, Unit* unit, uint8_t code);

    IDList SupportPoints;   // reference point ids of the side, in id order

private:
    // The opening the route steps share: false when the unit follows direct
    // orders or still has a path (then it is stepped on the path's last
    // point).
    bool OpenStep(Unit* unit);
    // Altitude, speed of the setting and a one-point path to the point.
    void OrderMove(Unit* unit, const LatLonPoint& point, int16_t altitude, int16_t setting);
    // The start of a leg toward a point of the mission: the unit's posture,
    // then a point drawn at random; null, the unit requeued, when none.
    const ReferencePoint* StartLegToPoint(uint16_t unitID, MissionUnitRec* record);
    // A step event for the unit at once, unless the points are used up.
    void Requeue(uint16_t unitID);
};
