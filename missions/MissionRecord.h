// MissionRecord.h: MissionRecord, the base of every mission type: its id,
// type, settings, name texts, unit records, aircraft references and task
// chains; the 51 operations the mission types override; the unit moves, the
// shared routines and the saved base record. Planning against contacts,
// attack allocation, approach planning and the aircraft reference operations
// are members too, in their own sources.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "annex/StockEntry.h"
#include "annex/TimedRecord.h"
#include "core/Chain.h"
#include "core/IDList.h"
#include "core/LatLonPoint.h"
#include "core/LatLonRect.h"
#include "core/ListLink.h"
#include "core/TreeListOf.h"
#include "missions/MissionNameRecord.h"
#include "missions/MissionTask.h"
#include "missions/MissionUnitRec.h"
#include "missions/PlaneRecRef.h"
#include "missions/UnitReachBound.h"

class CommandMessage;
class Contact;
class PlaneRec;
class Side;
class SideContacts;
class StringNode;
class Unit;

// missionFlags bits the base reads or sets.
namespace MissionFlag {
constexpr uint32_t NO_DELAY = 0x1;           // a requested delayed start is not applied
constexpr uint32_t RADAR_OFF = 0x2;
constexpr uint32_t RADAR_ON = 0x4;
constexpr uint32_t RADAR_PERIODIC = 0x8;
constexpr uint32_t FINISHED = 0x10;          // the ops staff deletes the mission
constexpr uint32_t AIRCRAFT_WAIT = 0x80;
constexpr uint32_t DELAYED_START = 0x100;    // waiting for its start event
constexpr uint32_t SONAR_OFF = 0x400;
constexpr uint32_t SONAR_ON = 0x800;
constexpr uint32_t SONAR_PERIODIC = 0x1000;
constexpr uint32_t ECM_OFF = 0x2000;
constexpr uint32_t ECM_ON = 0x4000;
constexpr uint32_t ECM_PERIODIC = 0x8000;
constexpr uint32_t SETTING_BITS = 0xFC0E;    // the nine emission bits above
constexpr uint32_t THIRD_AT_A_TIME = 0x10000;   // creation switch; set on files before 2.1.0.0
} // namespace MissionFlag

// Codes a mission event carries to its mission.
namespace MissionEventCode {
constexpr uint16_t START = 1;            // resume: the units are started
constexpr uint16_t DELAYED_START = 3;    // delayed start
} // namespace MissionEventCode

// The two standing missions every side has; created missions start at 3.
constexpr uint16_t STANDING_MISSION_ID = 1;
constexpr uint16_t STANDING_MISSION2_ID = 2;
constexpr uint16_t FIRST_CREATED_MISSION_ID = 3;

class MissionRecord : public TreeListNode<MissionRecord> {
public:
    // Texts of the resource files the base shows.
    static constexpr int32_t WAITING_TEXT = 0x7B0101;    // a unit's mission while it waits or is done
    static constexpr int32_t NO_POINTS_TEXT = 0x7B0102;  // after the name: the mission takes no points

    // A new mission of creation kind `kind` (0 for the standing missions) for
    // side; name becomes a copy of nameText (none for null).
    MissionRecord(uint16_t kind, const char* nameText, Side* owner);
    // The loader's mission: the same defaults, no name, no side.
    MissionRecord();
    MissionRecord(const MissionRecord&) = delete;
    MissionRecord& operator=(const MissionRecord&) = delete;

    uint16_t GetID() const { return GetKey(); }
    uint16_t GetType() const { return missionType; }

    // The saved base record that every type's Save writes first, little-endian:
    //   missionType u16, mission id u16, creationKind u16, missionFlags u32,
    //   settingCode u16, weaponsFree u8, settingGroup1..3 12 x u16,
    //   delayTime u32, auxValue u16, units (MissionUnitList), planeRefs
    //   (PlaneRecRefList), sideQueue (IDList), targetClasses u32,
    //   name (u16 length with the zero, then the bytes and the zero),
    //   savedName (the same). A missing text is written as the empty text.
    // Answers whether the stream is still good.
    bool SaveBase(std::ostream& out) const;
    // Reads what follows the type code (the mission list has read it), in
    // the layout of the open scenario file's version (before 2.1.0.0: a 16-bit
    // flag word and radar timings only; before 2.1.8.0: texts with signed
    // 8-bit lengths). A record cut short leaves the stream failed and answers
    // false; the lists keep nothing half-read.
    bool LoadBase(std::istream& in);

    // ---- the 51 operations the mission types override ----
    virtual ~MissionRecord();
    virtual bool IsValid();
    virtual bool Load(std::istream& in);
    virtual bool Save(std::ostream& out);
    virtual void AddPoints(IDList* ids);
    virtual void RemovePoints(IDList* ids);
    virtual void OnUnitsChanged();
    virtual void OnAircraftCommitted();
    // The mission's reference points, the keyed list AddPoints and
    // RemovePoints change; null for a kind that keeps none. Not one of the
    // 51: the edit reads it to give a cancelled edit's points back.
    virtual IDList* PointList() { return nullptr; }
    // A role code of the unit in this mission (0: none).
    virtual uint16_t QueryUnit(uint16_t unitID, uint16_t value);
    virtual bool IsUnitLaunchPending(PlaneRecRef* reference, uint32_t value);
    virtual void ReleaseUnit(Unit* unit);
    virtual bool LaunchForUnit(Unit* unit, uint16_t aircraftType, uint16_t loadout, uint16_t holderID, uint8_t force);
    virtual void SetAircraftPosture(Unit* unit, uint32_t kind);
    virtual void StepUnit(uint16_t unitID, uint8_t code);
    virtual void HandleMissionEvent(uint16_t code);
    virtual void ReleaseAllUnits();
    virtual uint32_t AllocateByTime(MissionTask* task, Contact* contact);
    virtual uint32_t AllocateByValue(MissionTask* task, Contact* contact);
    virtual uint32_t AllocateFirstStrike(MissionTask* task, Contact* contact);
    virtual bool IsTaskSatisfied(MissionTask* task, uint32_t targetClass, Unit* unit);
    virtual void EvaluateTasks(SideContacts* side);
    virtual void KeepTask(MissionTask* task, uint32_t targetClass, Contact* contact);
    virtual void ScheduleContactCheck(Contact* contact, uint16_t code);
    virtual bool IsNotFriendlyClass(Contact* contact);
    // Whether the contact lies within the reach of a unit of the mission
    // (GetUnitReach), or, an air, missile or torpedo contact of known
    // course, heads for one; never a lost contact, nor, on the player's own
    // side, one of another class. The contact's position may be drawn from
    // the game's generator (Contact::GetPosition).
    virtual bool IsContactInReach(Contact* contact, SideContacts* side);
    // The base passes over the reach walk of a contact it takes on nowhere
    // (a side not hostile; of no side, no hostile act), though it still
    // draws its position as the reach test would (PlaceForReach): a mission
    // type whose reach test does more overrides both.
    virtual uint16_t ClassifyContact(Contact* contact, SideContacts* side);
    virtual MissionTask* MakeTask(Contact* contact);
    virtual void ConsiderContact(Contact* contact, SideContacts* side);
    virtual bool CanUnitEngageA(MissionUnitRec* record, Unit* unit, Contact* contact);
    virtual bool CanUnitEngageB(MissionUnitRec* record, Unit* unit, Contact* contact);
    virtual void OnSideScanned(SideContacts* side);
    virtual void ReactToTasks(SideContacts* side);
    virtual int16_t GetPatrolAltitude(Unit* unit, uint16_t value);
    virtual int16_t GetTaskAltitude(Unit* unit, uint16_t value, uint32_t targetClass);
    virtual int16_t GetPlaneFigure(PlaneRec* record);
    virtual uint16_t RateUnitForClass(char letter, uint32_t targetClass, uint8_t flag);
    virtual void DefaultSettingGroup1();
    virtual void DefaultSettingGroup2();
    virtual void DefaultSettingGroup3();
    // What the DefaultSettingGroup overrides write: one timing group's first
    // time, its variation, the second time and its variation, in order.
    static void SetSettingGroup(uint16_t (&group)[4], uint16_t firstTime, uint16_t firstVariation,
                                uint16_t secondTime, uint16_t secondVariation);
    virtual void SetUnitPosture(uint16_t unitID, MissionUnitRec* record);
    virtual void SaveName();
    virtual void OnUnitRemoved(MissionUnitRec* record);
    virtual void OnUnitAdded(MissionUnitRec* record);
    virtual uint16_t GetDefaultState(uint16_t value);
    virtual void OnEngageResult(uint16_t unitID, uint8_t clearMark, Contact* contact, uint8_t done);
    virtual void CheckIdleState(MissionUnitRec* record);
    virtual void SetAircraftWait();
    virtual bool LaunchReplacement(Unit* plane, MissionUnitRec* record);
    virtual void ClearReferenceOrder(PlaneRecRef* reference);
    virtual uint32_t GetUnitRange(Unit* unit, uint32_t targetClass);
    virtual uint32_t GetPlaneRange(PlaneRec* record, uint32_t targetClass);

    // ---- settings and texts ----
    void ApplySettings(MissionNameRecord& record);
    void SetName(const char* text);
    const char* GetName() const { return name; }
    const char* GetSavedName() const { return savedName; }
    // The text shown as the unit's mission: WAITING_TEXT while it waits or is
    // done, else the mission name ("" without one).
    std::string GetUnitMissionText(uint16_t unitID) const;
    void SetSetting(uint8_t value) { weaponsFree = value; }
    uint8_t GetSetting() const { return weaponsFree; }
    uint8_t IsFinished() const { return (missionFlags & MissionFlag::FINISHED) ? 1 : 0; }
    uint8_t IsMarkedDeleted() const { return deletedMark; }
    void DropEditSettings();
    void SyncEditReferences();

    // ---- units ----
    bool HasUnit(uint16_t unitID) const { return units.Find(unitID) != nullptr; }
    uint16_t FirstUnitID() const;
    uint16_t FindShipOtherThan(uint16_t unitID) const;
    void MarkUserSensors(uint16_t unitID);
    void SetUnitGroup(uint16_t unitID, uint16_t leader);
    void AddUnit(uint16_t unitID);
    MissionUnitRec* ExtractUnit(uint16_t unitID);
    void AdoptUnit(MissionUnitRec* record);
    void AdoptUnitQuietly(MissionUnitRec* record);
    // The unit of a record moved here from another mission; null when
    // there is no record, or when the unit has left play (the record is
    // then deleted).
    static Unit* UnitOfMovedRecord(MissionUnitRec* record);
    void MoveGroupMembers(uint16_t leader, MissionRecord* target);
    bool RemoveUnit(uint16_t unitID);
    void PostUnitEvents();
    void RefreshUnitPaths();
    void DeleteUnits();

    // ---- orders and sensors ----
    static void CopyIDList(const IDList* source, IDList* target);
    uint16_t OrderUnitSpeed(uint16_t unitID, Unit* unit, int16_t setting, int16_t altitude);
    void OrderUnitAltitude(uint16_t unitID, int16_t altitude);
    // The class of the missions' messages to the player.
    static constexpr uint16_t MISSION_MESSAGE_CLASS = 0x100;
    // The modes of a sensor setting (PostSensorSetting's mode): the sensors
    // of the type on (active), or off (passive).
    static constexpr uint16_t SENSORS_ON = 2;
    static constexpr uint16_t SENSORS_OFF = 3;
    void PostSensorSetting(uint16_t unitID, uint16_t mode, uint32_t value, uint16_t firstTime, uint8_t firstVariation,
                           uint16_t secondTime, uint8_t secondVariation);
    void PostUnitSensorsOn(uint16_t unitID);

    // ---- shared routines ----
    // The first half of the base IsContactInReach: false for a lost contact
    // and, on the player's own side, one not of the air, missile or torpedo
    // classes; otherwise the contact's position (Contact::GetPosition, which
    // may draw from the game's generator) into `where`, and true.
    bool PlaceForReach(const Contact& contact, const SideContacts* scanned, LatLonPoint& where) const;
    // The second half: whether a unit of the mission has `where`, the
    // contact's position, within its reach, or the contact heads for one.
    bool IsPlaceInReach(const Contact& contact, LatLonPoint where);
    static uint32_t GetUnitReach(Unit* unit, uint32_t targetClass);
    // The sensor half of GetUnitReach (range units): the unit's sensor reach
    // at GetUnitReach's scale; 0 without a unit.
    static uint32_t GetUnitSensorReach(Unit* unit, uint32_t targetClass);
    // GetUnitReach of `unit`, the unit of the mission's index-th record
    // (counted from 0) while ScanSide considers contacts: answered from the
    // scan's memo when the memo holds that unit at that place, asked afresh
    // otherwise (outside a scan, or when the list has changed meanwhile).
    uint32_t ScanReach(size_t index, Unit* unit, uint32_t targetClass);
    // Whether NavMath::Get_Range(from, to), read as unsigned, is at most
    // ScanReach(index, unit, targetClass): the same answer, without the
    // arccosine of most long legs while a scan runs.
    bool IsInScanReach(size_t index, Unit* unit, uint32_t targetClass, LatLonPoint from, LatLonPoint to);
    static bool IsBearingWithin5(int32_t bearing, int32_t reference);
    static bool IsTrackClass6000(const Contact* contact);
    static uint16_t AverageOfThree(const uint16_t* values);
    static void SetContactCheck(Contact* contact, uint32_t seconds);
    static bool MayAttack(const Unit* unit, int32_t count);
    static int32_t NextAttackStep(const Unit* unit, int32_t step);
    void NotifyTrackedUnits(const Contact* contact, uint32_t targetClass, const Unit* unit, uint16_t unitID);

    // ---- fields ----
    uint16_t missionType = 0;              // 1..9, set by each type's constructor
    uint16_t creationKind = 0;             // 0 standing, 1..13 the ops staff's kinds
    uint32_t missionFlags = 0;             // MissionFlag bits
    uint16_t settingCode = 0;
    uint8_t weaponsFree = 1;               // 1: units engage hostile contacts on their own
    uint16_t settingGroup1[4] = {};        // radar: first time, variation, second time, variation
    uint16_t settingGroup2[4] = {};        // active sonar, the same order
    uint16_t settingGroup3[4] = {};        // ECM, the same order
    uint32_t delayTime = 0;
    char* name = nullptr;                  // owned, NUL-terminated
    char* savedName = nullptr;             // owned: the description in mission reports
    MissionUnitList units;
    PlaneRecRefList planeRefs;
    uint16_t auxValue = 0;                 // kept for the mission types
    IDList sideQueue;                      // contact-record keys planning has still to visit
    uint32_t targetClasses = 0;            // contact class bits the mission is after
    Side* side = nullptr;                  // owning side; not saved
    Chain<MissionTask> engageTasks;        // highest priority first
    Chain<TimedRecord> timedRecords;
    // The stocks the options of one planning pass draw on: one per shooter,
    // mount and weapon, holding the shots its weapon record has left less
    // those allocated in the pass. Emptied with the options; not saved.
    StockChain optionStocks;
    Chain<ListLink> linkChain;
    Chain<MissionTask> keptTasks;
    IDList extraIDs;
    Chain<MissionTask> watchTasks;         // highest priority first
    uint8_t deletedMark = 0;               // marked deleted while being edited
    MissionNameRecord* editSettings = nullptr;   // owned edit copy of the settings
    std::optional<std::string> editName;   // the name when the edit began
    std::unique_ptr<IDList> editPoints;    // PointList when the edit began
    MissionUnitList editUnits;
    PlaneRecRefList editPlaneRefs;

private:
    // Adds the record's memberCount to its leader's record in this mission.
    void AddToLeader(const MissionUnitRec& record);

    // While ScanSide considers one record's contacts: the mission's units
    // (looked up once) and their reach against each contact class, asked
    // the first time a contact needs it. Considering a contact moves no unit
    // and changes no mount or sensor, so the answers hold for the whole
    // loop; every contact asks the same units again. Null outside the loop.
    class ReachMemo;
    ReachMemo* reachMemo = nullptr;
    // For each contact class, the unit that last had a contact of a scan
    // within its reach: the next scan tries it first. A guess kept from scan
    // to scan, checked against the unit list before use and never saved.
    // Or, when a scan asked every unit and no unit has yet had a contact of
    // the class within reach (no unit to try first), a mark saying so: the
    // next scan asks every unit at once and lets its latitude index answer.
    struct ReachHint {
        uint32_t targetClass = 0;
        size_t index = 0;       // in the mission's unit list, counted from 0
        uint16_t unitID = 0;
        bool noneReached = false;   // index and unitID unused
    };
    std::vector<ReachHint> reachHints;
    // The mission's units (their indices in the unit list) in the order of
    // latitude the last scan sorted them into: where the next scan starts
    // its sort. Never saved.
    std::vector<uint32_t> latitudeOrder;
    // Per unit of the unit list (counted from 0), the bound of its reach from
    // its mount and sensor records, kept while they stand: a scan leaves
    // unasked the units whose bound already puts them beyond every contact
    // of a class. Never saved.
    UnitReachBoundList reachBounds;

public:
    // (the other groups of operations follow, each in its own block)

    // ---- aircraft references ----
    static constexpr int32_t DROPPED_REFERENCE_TEXT = 0x7B0103;   // a line of the dropped-reference log text
    static constexpr uint8_t MAX_AIRCRAFT_COUNT = 255;            // a reference's count is one byte
    PlaneRecRef* FindReference(uint16_t holderID, uint16_t recordID) const;
    static PlaneRec* FindAircraftRecord(uint16_t holderID, uint16_t recordID);
    void AddReference(uint16_t holderID, uint16_t recordID, uint16_t unitID);
    void MergeReferences(uint16_t holderID, uint16_t recordA, uint16_t recordB);
    void SplitReference(uint16_t holderID, uint16_t recordA, uint16_t recordB, uint8_t n);
    void ReduceReference(uint16_t holderID, uint16_t recordID, uint8_t n);
    void SetReferenceLoadout(uint16_t holderID, uint16_t recordID, uint16_t loadout);
    void SetReferenceFlags(uint16_t holderID, uint16_t recordID, uint32_t flags);
    bool RemoveReference(uint16_t holderID, uint16_t recordID);
    PlaneRecRef* DetachReference(uint16_t holderID, uint16_t recordID);
    void AttachReference(PlaneRecRef* reference);
    void RefreshReference(uint16_t holderID, uint16_t recordID);
    static void CompressReferences(PlaneRecRefList& list);
    bool LaunchFromReference(PlaneRecRef* reference, uint8_t n, uint32_t launchValue);
    PlaneRec* CommitReference(PlaneRecRef* reference);
    void ReadyAircraftFor(PlaneRec* record, uint16_t target);
    void ApplyStoredOrder(uint16_t holderID, uint16_t recordID, uint16_t unitID);
    uint32_t CountAircraft() const;
    // Deploys the unit's search sensor: a unit that lays sonobuoys lays
    // them along its path (answer 2); a dipping sonar goes down with force,
    // or while the unit has a path (answer 4); else 0.
    uint16_t DeployUnitSensor(Unit* unit, uint8_t force);
    // Lays a line of sonobuoys from the unit's present position along the
    // first leg of its path (a buoy there and one at each spacing along the
    // leg, none at the leg's end), and gives the unit that path with its
    // drops. A unit without a path, or without a loaded buoy, is left alone.
    void LayBuoysAlongPath(Unit& unit);

    // ---- contact planning and attack allocation ----
    // Queues the contact record of every unit of the mission and of every
    // aircraft reference's holder, once each.
    void QueuePlanning();
    // Scans the next queued record: its contacts due for a look are
    // considered, all are aged, attacks are allocated and units sent; the
    // task chains are emptied. True while records remain queued; on the
    // last (or with none queued) every unit record gets CheckIdleState.
    bool PlanStep();
    // Sets the aged bit (0x40) of the contact's changeBits when it has not
    // been reported within its class's age limit.
    void AgeContact(Contact* contact);
    // The four counts of a task from the contact: wanted by the identified
    // unit's strength or by class and size, allocated from its tallies.
    void FillTaskEstimate(MissionTask* task, Contact* contact, uint32_t targetClass);
    // Asks the unit to engage the contact when it is within `distance`
    // (range units) and, with a known course, ahead of it; answers whether
    // the unit accepted.
    bool EngageIfInReach(MissionUnitRec* record, Unit* unit, Contact* contact, int32_t distance);
    // Inserts into engageTasks by priority; a task for a contact already
    // queued is deleted and the answer is false.
    bool InsertTaskByPriority(MissionTask* task);
    // The attack allocation of one scanned record.
    void PlanAttacks(SideContacts* side);
    // Whether the contact's own estimate already satisfies a task for it.
    bool IsTargetCovered(Contact* contact);
    // An option with no flags is kept where it is (true); any other is
    // taken out of `from` and appended to timedRecords, or deleted when it
    // carries the dropped bits 0x2 or 0x4 (false).
    bool KeepOption(TimedRecordChain& from, TimedRecord* option);

protected:
    // Sets the aircraft-wait flag once and launches every held aircraft
    // reference that carries all of 0x10F and not 0x2000 and whose holder is
    // no group member: its whole count, or a third of it (at least one)
    // under THIRD_AT_A_TIME. Nothing the second time.
    void LaunchHeldAircraftOnce();

    // ---- the parts of the unit step the mission types share (MissionUnitSteps.cpp) ----
    // A mission type's states for the shadow step: `ordered`, a unit just
    // put on its contact, which becomes `shadowing` at its next step, and
    // `travel`, the state with no target of a unit that lets its contact go.
    struct ShadowStates {
        int16_t ordered;
        int16_t shadowing;
        int16_t travel;
    };
    // The shadow step: an `ordered` record only becomes `shadowing`; else
    // the unit stays on the record's target in its contact record while
    // EngageIfInReach takes it on within `reach`, and when the contact is
    // lost or out of reach its record goes to `travel` and the unit stops
    // and is stepped again at once, or, in a group, tells its leader that
    // it let go.
    void KeepShadowing(uint16_t unitID, Unit& unit, MissionUnitRec& record, int32_t reach,
                       const ShadowStates& states);
    // The record and the unit a StepUnit works on; both null when it stops.
    struct SteppedUnit {
        MissionUnitRec* record;
        Unit* unit;
    };
    // The opening of a StepUnit: nothing while the mission is held (any of
    // `heldFlags` set in missionFlags), when the record or the unit of
    // `unitID` is missing, or when the unit is a member of a group or base
    // whose record is not shadowing on its own (`ordered` or `shadowing`):
    // such a member moves with its leader. Otherwise the mission is marked
    // stepped (MissionFlag::NO_DELAY, the bit its emission settings wait
    // for) and the record and unit are answered.
    SteppedUnit OpenUnitStep(uint16_t unitID, const ShadowStates& states, uint32_t heldFlags);
    // A mission type's states for the idle check: a unit `engaged` on its
    // target, or `held` near it (which goes back to `resumed`, the target
    // kept), and the `idle` state with no target.
    struct EngagedStates {
        int16_t engaged;
        int16_t held;
        int16_t resumed;
        int16_t idle;
    };
    // The idle check of an engaged or held record whose unit exists: a unit
    // that can bring no weapon against its targetClass goes `idle`; one with
    // no contacts left goes `idle`, or from `held` back to `resumed`; the
    // record's posture is then to be set again and the unit is answered, for
    // the mission's own follow-up. Null when nothing changed.
    static Unit* ReleaseFromEngagement(MissionUnitRec* record, const EngagedStates& states);
    // Stops the unit (when it exists) and posts its mission-unit event due
    // at once, so that its mission steps it again in its new state.
    static void RestepUnit(uint16_t unitID);

    // ---- the contact handling the mission types share (MissionContactSteps.cpp) ----
    // The start of a KeepTask: false when there is no task, or no contact
    // (the task is then deleted). Otherwise every option of the task that
    // asks for its unit's sensors (0x400) gets them on, `leftOpen` says
    // whether an option was left open for a later attack (0x100), and the
    // task is the caller's to keep or delete.
    bool TurnOnOptionSensors(MissionTask* task, const Contact* contact, bool& leftOpen);
    // Which way the bearing of a scan test is taken: from the contact to
    // the unit, or from the unit to the contact.
    enum class BearingFrom { CONTACT, UNIT };
    // The first record of the mission whose unit has a contact of class
    // `contactClass` at `where` within its scan reach (ScanReach), or, with
    // the contact's course known, whose bearing (taken `bearingFrom`) lies
    // within 5 degrees of that `course` (angle units); without a course only
    // the reach counts. Null when no unit does.
    const MissionUnitRec* FirstUnitScanning(uint32_t contactClass, LatLonPoint where, bool courseKnown, int32_t course,
                                            BearingFrom bearingFrom);
    // A unit chosen to go against `contact` leaves its group, when it is in
    // one (the record keeps the group to rejoin later), and its record goes
    // to `state` with the contact as its target.
    void PutOnContact(MissionUnitRec& record, uint16_t unitID, const Contact& contact, int16_t state);
    // The opening of an OnEngageResult: the record the result goes to (the
    // unit's own or, with `toLeader`, its leader's when the leader is in the
    // mission too, unitID then naming the leader) and that record's unit.
    // False when either is missing; else, with `clearMark`, the record's
    // posture is to be set again.
    bool OpenEngageResult(uint16_t& unitID, uint8_t clearMark, bool toLeader, MissionUnitRec*& record, Unit*& unit);
    // The approach to the record's target in the unit's contact record
    // (PlanApproach with the target's id): the contact when an approach was
    // found, `setting` then the plan's propulsion setting; null when the
    // contact is gone or no approach was found. The planner may change `to`
    // and `altitude` whenever the contact exists.
    Contact* PlanTargetApproach(Unit& unit, const MissionUnitRec& record, LatLonPoint& to, int16_t& setting,
                                int16_t& altitude);
    // Sends units to `contact` one at a time with `sendOne` (answering the
    // weapon strength of the unit it sent, 0 when it sent none) until they
    // bring the contact's threat (the average of its threat words 2 to 4)
    // or none is sent.
    void SendUntilThreatMet(Contact& contact, const std::function<uint16_t(Contact*)>& sendOne);
    // The recheck of the units tasked on a contact (none for null):
    // `recheck` is given each unit record (never null) whose target is the
    // contact, with the contact's id, and answers whether that unit is to be
    // stepped again at once (RestepUnit).
    void RecheckUnitsOn(const Contact* contact, const std::function<bool(MissionUnitRec*, uint16_t)>& recheck);

    // ---- the reference points a mission works over (MissionPointList.cpp) ----
    // The texts (resource ids) of a mission's point list: before the first
    // and before every further id of the description; the no-points message,
    // made of `noneBefore` (0 for none), the mission name, `noneAfter` and
    // `noneLast` (0 for none); and after the name, when the list given to
    // add or to remove is empty.
    struct PointTexts {
        int32_t firstID;
        int32_t nextID;
        int32_t noneBefore;
        int32_t noneAfter;
        int32_t noneLast;
        int32_t nothingToAdd;
        int32_t nothingToRemove;
    };
    // The point-list texts of the recon and support missions; the patrol and
    // transit missions have their own.
    static constexpr PointTexts POINT_TEXTS{0x7B00E2, 0x7B00E3, 0x7B00E4, 0x7B00E5, 0x7B00E6, 0x7B00E7, 0x7B00E8};
    // The IsValid of a mission over `points`: true with points; else the
    // player gets the no-points message, carrying `value`, and false.
    bool HasPointsOrTell(const IDList& points, const PointTexts& texts, uint16_t value) const;
    // The AddPoints and RemovePoints of a mission over `points`: the ids of
    // `ids` that `points` lacks are added, or those it holds are removed;
    // true when `points` changed. An empty (or null) `ids` only tells the
    // player, with `value`.
    bool AddPointIDs(IDList& points, const IDList* ids, const PointTexts& texts, uint16_t value);
    bool RemovePointIDs(IDList& points, const IDList* ids, const PointTexts& texts, uint16_t value);
    // The bounding rectangle of those of `points` that name a reference
    // point of the mission's side (the empty INT32_MIN/INT32_MAX rectangle
    // when none does), the area a patrol or recon mission works in.
    LatLonRect AreaOfPoints(const IDList& points) const;
    // savedName becomes the description of a mission over `points`: the
    // text of `head`, then each id in key order, in decimal, after the
    // firstID text (the first) or the nextID text.
    void DescribePoints(int32_t head, const IDList& points, const PointTexts& texts);
    // The mission name, then `text`, to the player (PostToPlayer).
    void TellAfterName(uint16_t value, const std::string& text) const;
    // A mission message to the player of the mission's side (0 without a
    // side), carrying `value`: the mission type's auxValue or settingCode.
    void PostToPlayer(uint16_t value, const std::string& text) const;
    // savedName becomes an owned copy of `text`.
    void SetSavedName(const std::string& text);

    // The relief launch behind LaunchForUnit: gathers the holder's ready
    // (then any) references of the type and loadout up to GetDefaultState(0)
    // aircraft, merges their records and launches the merged record's
    // reference. Answers NOT_ENOUGH when too few were found and force is
    // clear (the record stays waiting), NO_REFERENCE when no reference of
    // the merged record exists, LAUNCHED otherwise; the record is done in
    // both of the latter.
    enum class ReliefResult { NOT_ENOUGH, NO_REFERENCE, LAUNCHED };
    ReliefResult GatherAndLaunchRelief(MissionUnitRec& record, uint16_t aircraftType, uint16_t loadout,
                                       Unit& holder, uint8_t force);

    void ScanSide(SideContacts& scanned);
    bool OfferOptions(const MissionTask& task, const Contact& contact);
    // Readies the options from `first` to the end of its chain, as a unit's
    // engagement list gave them, for allocation: each that names no stock
    // points at the stock of its shooter, mount and weapon in optionStocks
    // (made with the shots left that the option carries when the pass has
    // none yet) and its count becomes the times it was allocated, 0. An
    // option that is never allocated thus fires nothing, and the options of
    // one weapon record against several targets share its shots. Options
    // that name a stock are left as they are.
    void StockOptions(TimedRecord* first);
    // Deletes the options after `after` (from the first with null) that
    // their evaluation dropped.
    void DropRefusedOptions(const TimedRecord* after = nullptr);
    void GroupOptionsByShooter();
    void AllocateTasks(SideContacts* scanned);
    void PostPlannedAttack();
    void AllocateOption(TimedRecord& option, MissionTask& task, uint8_t clearMark, Contact* contact,
                        bool compareIDs, uint32_t& answer);
    // The three passes of the allocation by value, over timedRecords and
    // the options eligible for the task (aimed at its target, rounds left in
    // their stock, nothing against the shot), each allocated through
    // AllocateOption with `answer`:
    // the valued options, largest value first, until their values reach
    // `need`; the sum is added to the task's allocatedValue and answered.
    int32_t AllocateLargestValues(MissionTask& task, Contact* contact, int32_t need, uint32_t& answer);
    // `want` timed options below the count limit (15000), each the smallest
    // value of at least `threshold`, which halves while none reaches it;
    // each counts in the task's allocatedCount.
    void AllocateSmallestByCount(MissionTask& task, Contact* contact, int32_t want, int32_t threshold,
                                 uint32_t& answer);
    // Fillers in chain order, each taken again while its stock lasts, until
    // their values reach `need`; the sum is added to allocatedValue.
    void AllocateFillers(MissionTask& task, Contact* contact, int32_t need, uint32_t& answer);

public:
    // ---- approach planning ----
    // Where a unit goes against a contact, at which propulsion setting and
    // for how long. The point becomes the contact's position, the altitude
    // GetTaskAltitude(unit, value, class); then an intercept (classes 0x180F)
    // or a direct approach is planned. Time 0: no plan.
    void PlanApproach(Contact* contact, Unit* unit, uint16_t value, uint32_t& setting, int16_t& altitude,
                      uint32_t& time, LatLonPoint& point);
    // With the contact's course and speed held: the first setting (from
    // RateUnitForClass, then NextAttackStep while MayAttack holds) at which
    // an intercept point is found that the unit accepts; the point then moves
    // toward it (a quarter of the way for a meeting over 30 seconds away).
    // Without them: PlanDirectApproach. True when a plan was found.
    bool PlanInterceptApproach(Contact* contact, Unit* unit, uint32_t& setting, int16_t altitude, uint32_t& time,
                               LatLonPoint& point, uint32_t classBits);
    // Straight toward the point until the unit's reach covers it (or away
    // from it when inside its shortest weapon reach); a leg the unit may not
    // take is halved until it may. True when the unit accepts the leg.
    bool PlanDirectApproach(Contact* contact, Unit* unit, uint32_t& setting, int16_t altitude, uint32_t& time,
                            LatLonPoint& point, uint32_t classBits);
    // The opening of a straight approach or run: with both a contact and a
    // unit, `setting` becomes RateUnitForClass's for the class and the answer
    // the unit's top speed at that setting and `altitude` (`time` 0 when that
    // is 0); 0 without either, leaving both untouched.
    uint16_t RateApproachSpeed(const Contact* contact, Unit* unit, uint32_t classBits, int16_t altitude,
                               uint32_t& setting, uint32_t& time);
    // The propulsion setting of a unit closing on, engaging or searching for
    // a target of the class: aircraft 1; against a subsurface target 0;
    // against air or missiles 1; else 0 for a submarine and 1 for others.
    static int16_t CloseSetting(const Unit& unit, uint32_t targetClass);
    // The flight of an aircraft record from its holder to the point at
    // setting 1: the time, and whether the aircraft reach it.
    bool PlanAircraftLeg(PlaneRec* record, Unit* holder, uint32_t& setting, int16_t altitude, uint32_t& time,
                         const LatLonPoint& point, uint32_t classBits);

public:
    // ---- mission edit: the edit copies the mission editor reads and writes ----
    static constexpr int32_t AIRCRAFT_LINE_TEXT = 0x7B0111;      // before the aircraft count
    static constexpr int32_t AIRCRAFT_LINE_END_TEXT = 0x7B0112;  // after it
    static constexpr int32_t EDIT_STATE_TEXT = 0x7B0113;         // an edit record left offered at commit
    static constexpr int32_t NOTHING_GIVEN_TEXT = 0x7B0114;      // before the mission name
    static constexpr int32_t NOTHING_GIVEN_END_TEXT = 0x7B0115;  // after it
    // Edit record states.
    static constexpr int16_t EDIT_ASSIGNED = 0;
    static constexpr int16_t EDIT_OFFERED = 1;    // listed to the editor, not confirmed
    // Clears the deleted mark, keeps the name as it is in editName and a
    // copy of PointList in editPoints, fills
    // editSettings from the settings and editUnits from the units without a
    // leader (state EDIT_ASSIGNED), and editPlaneRefs from planeRefs when it
    // is empty.
    void BeginEdit();
    // The mission's line of the mission list: its name ("[D]" in front while
    // DELAYED_START is set) with the mission id as value. Owned by the caller.
    StringNode* ListEntry() const;
    // The edit units of the current side not yet offered, in unit-id order,
    // each set to EDIT_OFFERED, then the aircraft line (id 0) when the copy
    // holds a not released reference of the current side; null for a
    // mission deleted in the editor. Owned by the caller.
    CommandMessage* ListEditUnits();
    // Every unit id of the message's text list becomes EDIT_ASSIGNED (a new
    // edit record when it has none); the message is deleted.
    void SetEditUnits(CommandMessage* message);
    PlaneRecRefList* GetEditReferences() { return &editPlaneRefs; }
    // The editor's aircraft list back: references new to the copy are added,
    // known ones take the list's count and loadout; released ones go to
    // standingCopy (refState HELD, their holder's queued events removed).
    // The list is deleted. Nothing happens without a list.
    void ApplyAircraftList(PlaneRecRefList* list, PlaneRecRefList* standingCopy);
    // The same, but a released reference keeps its refState and no events
    // are removed; a list that adds or releases nothing is told to the
    // player. Nothing happens when either list is missing.
    void ApplyAircraftListChecked(PlaneRecRefList* list, PlaneRecRefList* standingCopy);
    // Copies of the copy's not released references of the current side;
    // null when the mission has no references at all. Owned by the caller.
    PlaneRecRefList* CopyOwnAircraft();
    // Marks the mission deleted and hands its edit units and aircraft to the
    // standing mission's edit copies.
    void DeleteInEdit(MissionRecord* standing);
    MissionNameRecord* GetEditSettings() { return editSettings; }
    // A new copy (new[]) of savedName; the empty text without one.
    char* CopySavedName() const;
    // Stop editing without commit; CancelEdit also gives the mission back
    // the name and the reference points it had when the edit began (a
    // rename or points added or removed in the editor, which change the
    // mission at once, are dropped with the rest of the edit): the points
    // added since are removed and those removed added again, through
    // RemovePoints and AddPoints, so the mission's area follows.
    void ClearEditReferences();
    void CancelEdit();
    // Forgets the name and points kept at the edit's beginning (the end of
    // every edit).
    void DropEditName();
    // Stop editing with commit, in the order the ops staff runs them.
    void ReturnAircraftToStanding(MissionRecord* standing);
    void TakeEditedAircraft(MissionRecord* standing);
    void ReleaseEditUnits(MissionRecord* standing);
    void CommitEditUnits(MissionRecord* standing);
    // After commit or cancel, on every mission: the copy is emptied and the
    // references left are readied for this mission.
    void FinishEditAircraft();

private:
    // The two aircraft list operations; checked keeps the refState of the
    // released references and removes no events. False when the list added
    // and released nothing.
    bool MergeAircraftList(PlaneRecRefList* list, PlaneRecRefList* standingCopy, bool checked);

public:
    // ---- contact tests of the classification, for the mission types ----
    // Launched: its course is known and it is no missile, or a missile
    // fired from an aircraft or weapon. Plain: no torpedo, and an exact
    // position or a firm or plotted track; false for null.
    static bool IsLaunched(const Contact* contact);
    static bool IsPlainContact(const Contact* contact);

    // ---- firm contacts and leg times of the attack planners ----
    // A contact whose place is firm: class 0x800, or no uncertainty area, or
    // track bit 0x8 or 0x200. Unlike IsPlainContact the class counts as firm.
    // False for null.
    static bool IsFirmContact(const Contact* contact);
    // Seconds a leg of `distance` range units takes at `knots`: 3600 x
    // distance / (knots x 4096), truncated as the Q23 quotient of the fixed-
    // point routines would be, but worked in 64 bits so that a long slow leg
    // is never an overflow. Saturates at INT32_MAX (also for 0 knots); a
    // distance of 0 or less takes 0 seconds.
    static uint32_t LegSeconds(int64_t distance, uint16_t knots);
    // A missile or target worth engaging: its unit exists, it was not
    // launched by a plane or weapon, and it is firm unless creationKind is 1.
    static bool IsStrikeWorthy(const Contact& contact, uint16_t creationKind);

    // ---- interceptor choice ----
    // The unit sent to a contact, as the transit, intercept, recon and
    // support missions choose it among the candidate ids in extraIDs: of the
    // units that pass canEngage, the one of the lowest rank (memberCount;
    // never one above 1000) and, among ranks no worse than the best so far,
    // the shortest planned approach to the contact (PlanApproach with
    // `planValue`), with `legChecked` only one whose leg the navigator
    // accepts. The chosen id leaves extraIDs. unitID is 0 when none was
    // found; record and unit are null when the chosen unit is gone.
    struct InterceptorChoice {
        uint16_t unitID = 0;
        MissionUnitRec* record = nullptr;
        Unit* unit = nullptr;
        uint32_t setting = 0;
        int16_t altitude = 0;
        LatLonPoint point;
    };
    using EngageTest = bool (MissionRecord::*)(MissionUnitRec* record, Unit* unit, Contact* contact);
    InterceptorChoice ChooseInterceptor(Contact& contact, EngageTest canEngage, uint16_t planValue, bool legChecked);
};
