// TransitMission.h: TransitMission (type 4, creation kind 4), units moving
// leg by leg toward reference points of their side that the player picked,
// emitters off unless the player chose otherwise, dealing with the contacts
// met on the way through the task chains of every mission: aircraft are
// sent to intercept, units close, shadow or fight, and go back to travelling.
// Sources: TransitMission.cpp (construction, points, description, saved
// form, roles, commands), TransitStep.cpp (the unit step and altitudes) and
// TransitContacts.cpp (contacts, tasks, interceptors, target assignment and
// emitters).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "core/IDList.h"
#include "core/LatLonPoint.h"
#include "core/Units.h"
#include "missions/MissionRecord.h"

class Contact;
class ReferencePoint;
class Side;
class SideContacts;
class Unit;

// Duty states of a unit record in a transit mission.
namespace TransitState {
constexpr int16_t NEW = 0;              // travelling, just added
constexpr int16_t TRAVEL = 1;           // travelling after anything else ended
constexpr int16_t INTERCEPT = 2;        // flying to the intercept point of its target
constexpr int16_t SHADOW = 3;           // shadowing its target
constexpr int16_t TRAVEL_TARGET = 6;    // travelling with a target given by OnEngageResult
constexpr int16_t CLOSING = 9;          // closing on where the target was placed
constexpr int16_t RELEASED = 10;        // released, or sent home to land
constexpr int16_t FIGHTING = 11;        // fighting while moving
constexpr int16_t BUOY_RUN = 15;        // a sonobuoy drop waits at its path point
constexpr int16_t JOINING = 16;         // joining the unit named by savedLeaderID
constexpr int16_t APPROACH = 17;        // approaching the target's position
constexpr int16_t SHADOW_BEGUN = 19;    // becomes SHADOW at the next step
constexpr int16_t SEARCH_HOLD = 26;     // a dipping sonar is down: hold, then close
} // namespace TransitState

// missionFlags bits with the transit's own meaning (the emission bits and
// the done bit are the base's).
namespace TransitFlag {
constexpr uint32_t STARTED = MissionFlag::NO_DELAY;      // a unit has been stepped: emitters are set
constexpr uint32_t NO_DESTINATION = MissionFlag::FINISHED;   // a draw found no reference point
constexpr uint32_t TASKED = 0x20;                        // a contact was judged worth a task
constexpr uint32_t DONE = MissionFlag::AIRCRAFT_WAIT;    // the base's SetAircraftWait
constexpr uint32_t SUSPENDED = MissionFlag::DELAYED_START;   // commands 3 and 1
constexpr uint32_t NEW_TRANSIT = 0x2402;                 // radar, sonar and ECM off
} // namespace TransitFlag

// Contact bits the transit reads and marks.
namespace TransitContact {
constexpr uint8_t INTERCEPTOR = 0x08;     // stickyFlags: an interceptor is assigned
constexpr uint32_t NO_TARGET = 0x8;       // conditionBits: no target for this mission
} // namespace TransitContact

// Codes of the mission events a transit handles.
namespace TransitEventCode {
constexpr uint16_t RESUME = 1;    // clear the suspension and step every unit
constexpr uint16_t SUSPEND = 3;   // suspend for a random time, then resume
} // namespace TransitEventCode

class TransitMission : public MissionRecord {
public:
    static constexpr uint16_t TYPE = 4;
    static constexpr uint16_t KIND = 4;
    // Texts of the resource files.
    static constexpr int32_t NO_DESTINATION_TEXT = 0x7B00F0;   // log line after the name: no point left
    static constexpr int32_t DESCRIPTION_TEXT = 0x7B00F1;      // opens the description
    static constexpr int32_t FIRST_POINT_TEXT = 0x7B00F2;      // before the first point id
    static constexpr int32_t NEXT_POINT_TEXT = 0x7B00F3;       // before every further id; also
                                                               // the middle of the no-points notice
    static constexpr int32_t NO_POINTS_HEAD_TEXT = 0x7B00F5;   // no-points notice: before the name
    static constexpr int32_t NO_POINTS_TAIL_TEXT = 0x7B00F6;   // and last
    static constexpr int32_t NOTHING_TO_ADD_TEXT = 0x7B00F7;   // after the name
    static constexpr int32_t NOTHING_TO_REMOVE_TEXT = 0x7B00F8;
    static constexpr PointTexts POINT_TEXTS{FIRST_POINT_TEXT, NEXT_POINT_TEXT, NO_POINTS_HEAD_TEXT, NEXT_POINT_TEXT,
                                            NO_POINTS_TAIL_TEXT, NOTHING_TO_ADD_TEXT, NOTHING_TO_REMOVE_TEXT};
    // The role QueryUnit gives a unit intercepting, closing on or fighting
    // the object asked about.
    static constexpr uint16_t TARGET_ROLE = 8;
    // Distances of the unit step, range units.
    static constexpr int32_t CLOSE_ENOUGH = RANGE_PER_NM;            // an intercept point this near: close
    static constexpr int32_t SHADOW_REACH = 30 * RANGE_PER_NM;       // shadow test and subsurface leg cap
    static constexpr int32_t JOIN_DISTANCE = 20 * RANGE_PER_NM;      // a joiner this near joins the group
    // Seconds a unit with its dipping sonar down waits at its path's end.
    static constexpr uint32_t SEARCH_HOLD_SECONDS = 120;

    // A new transit of creation kind `kind` toward the reference points of
    // `points` (copied; null for none) for side owner. Without points it is
    // made all the same: IsValid then refuses it.
    TransitMission(uint16_t kind, const char* nameText, const IDList* points, Side* owner);
    // The ops staff's maker of creation kind 4 (`id` is not used).
    static MissionRecord* MakeForKind(uint16_t kind, const char* nameText, const IDList* points, uint16_t id,
                                      Side* owner);
    // The mission list loader's transit, before Load.
    TransitMission(uint16_t type, Side* owner);
    ~TransitMission() override;

    // ---- points, description, saved form, roles, commands (TransitMission.cpp) ----
    // Saved form after the base record: the reference points (u16 count,
    // then each u16 id in ascending order). A cut or damaged record leaves
    // the stream failed, answers false and keeps nothing it read.
    bool Save(std::ostream& out) override;
    bool Load(std::istream& in) override;
    // False, after the no-points notice to the player, without a point.
    bool IsValid() override;
    // Adds the ids the list lacks / removes those it holds; an empty (or
    // absent) list tells the player. The description is rebuilt either way.
    void AddPoints(IDList* ids) override;
    void RemovePoints(IDList* ids) override;
    IDList* PointList() override { return &referencePoints; }
    // TARGET_ROLE when the unit intercepts, closes on or fights (states 2,
    // 9, 11) the object `value`; else 0.
    uint16_t QueryUnit(uint16_t unitID, uint16_t value) override;
    // Only the record's state word becomes RELEASED; nothing is posted.
    void ReleaseUnit(Unit* unit) override;
    // Aircraft only: the attack class code of the target class.
    void SetAircraftPosture(Unit* unit, uint32_t kind) override;
    // RESUME: clears the suspension and steps every unit; SUSPEND: suspends
    // and posts RESUME after a random time below the delay setting.
    void HandleMissionEvent(uint16_t code) override;
    // Radar 1800, 40, 120, 50; sonar 900, 50, 60, 50; ECM 900, 50, 120, 50.
    void DefaultSettingGroup1() override;
    void DefaultSettingGroup2() override;
    void DefaultSettingGroup3() override;
    // The description: DESCRIPTION_TEXT, then FIRST_POINT_TEXT and the
    // first id, then NEXT_POINT_TEXT before each further id.
    void SaveName() override;

    // ---- unit step (TransitStep.cpp) ----
    // The states of the shadow step (KeepShadowing), which a member of a
    // group or base is also stepped in (OpenUnitStep).
    static constexpr ShadowStates SHADOW_STATES{TransitState::SHADOW_BEGUN, TransitState::SHADOW,
                                                TransitState::TRAVEL};
    void StepUnit(uint16_t unitID, uint8_t code) override;
    // A reference point of the side drawn at random from the mission's
    // list; null (with NO_DESTINATION and a log line) for an empty list, or
    // null after a drawn id whose point is gone was dropped from the list.
    ReferencePoint* DrawDestination();
    // A point between low and low + spread - 1 percent of the way from
    // `from` to `to`; the spread is held to 100 - low.
    static LatLonPoint LegPoint(const LatLonPoint& from, const LatLonPoint& to, uint16_t lowPercent,
                                uint16_t spreadPercent);
    // The altitude or depth for moving toward the record's target.
    int16_t GetTargetAltitude(const Unit& unit, const MissionUnitRec& record) const;
    // Transit altitude: 0 for ships, groups, bases and facilities, else the
    // unit's envelope at setting 1 (its low value for a submarine).
    int16_t GetPatrolAltitude(Unit* unit, uint16_t value) override;
    // Attack altitude against targetClass; `targetID` is the target
    // contact's id, whose altitude counts against air and missile targets.
    int16_t GetTaskAltitude(Unit* unit, uint16_t targetID, uint32_t targetClass) override;
    // The intercept step (state 2): toward `point`, or with LatLonPoint::None() toward a
    // freshly planned intercept; `hold` set gives the target up.
    void StepIntercept(uint16_t unitID, Unit& unit, MissionUnitRec& record, const LatLonPoint& point,
                       int16_t setting, int16_t altitude, uint8_t hold);

    // ---- contacts, tasks, interceptors, targets, emitters (TransitContacts.cpp) ----
    void KeepTask(MissionTask* task, uint32_t targetClass, Contact* contact) override;
    void ScheduleContactCheck(Contact* contact, uint16_t code) override;
    bool IsContactInReach(Contact* contact, SideContacts* side) override;
    // 0 ignore, 1 engage, 2 intercept, 5 watch.
    uint16_t ClassifyContact(Contact* contact, SideContacts* side) override;
    MissionTask* MakeTask(Contact* contact) override;
    void ConsiderContact(Contact* contact, SideContacts* side) override;
    // Sends free aircraft of the contact record's own units after the
    // intercept tasks.
    void OnSideScanned(SideContacts* side) override;
    // Once per state change of the record: the emitter orders of its state
    // and the mission's bits (posted only once a unit has been stepped).
    void SetUnitPosture(uint16_t unitID, MissionUnitRec* record) override;
    void OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t airOnly) override;
    void CheckIdleState(MissionUnitRec* record) override;
    // The records following the contact as their target react to its news.
    void ReviewContactTargets(Contact* contact);
    // Sends the candidate (extraIDs) of the best rank that meets the contact
    // soonest; answers its attack capacity against the contact's class, 0
    // when none could go.
    uint16_t AssignInterceptor(Contact* contact);
    void SetUnitRadar(uint16_t unitID, int16_t state);
    void SetUnitECM(uint16_t unitID, int16_t state);
    void SetUnitSonar(uint16_t unitID, const MissionUnitRec& record);

    IDList referencePoints;   // reference point ids of the owning side; owned, saved

private:
    // Steps of TransitStep.cpp by record state.
    void StepTravel(uint16_t unitID, Unit& unit, MissionUnitRec& record);
    void StepShadow(uint16_t unitID, Unit& unit, MissionUnitRec& record);
    void StepClosing(uint16_t unitID, Unit& unit, MissionUnitRec& record);
    void StepFighting(uint16_t unitID, Unit& unit, MissionUnitRec& record);
    void StepJoining(uint16_t unitID, Unit& unit, MissionUnitRec& record, uint8_t hold);
    void StepApproach(uint16_t unitID, Unit& unit, MissionUnitRec& record, const LatLonPoint& point,
                      int16_t setting, int16_t altitude, uint8_t hold);
    void StepSearchHold(uint16_t unitID, Unit& unit, MissionUnitRec& record);
    // Requeues the unit unless NO_DESTINATION is set.
    void RequeueUnlessStuck(uint16_t unitID) const;
    // The opening of the intercept and approach runs: false while the unit
    // waits for its path or is woken at its end; else its posture is set.
    bool OpenRun(uint16_t unitID, Unit& unit, MissionUnitRec& record);
    // Altitude and speed orders at `setting`, then the one-point path.
    void MoveTo(uint16_t unitID, Unit& unit, const LatLonPoint& point, int16_t setting, int16_t altitude);
    // Files a task in a chain by priority; a task for a contact already
    // there is deleted.
    static void FileTask(MissionTaskChain& chain, MissionTask* task);
    // The unit drops its orders and is stepped again, or with the record's
    // hand-over byte set, only its emitters are set.
    void FollowUp(uint16_t unitID, Unit& unit, MissionUnitRec& record);
};
